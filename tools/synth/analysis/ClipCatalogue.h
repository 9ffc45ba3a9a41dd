#pragma once

#include <string>
#include <vector>

// Every clip name the game asks the audio manager for.
class ClipCatalogue {
 public:
  static const std::vector<std::string>& gameClipNames();
};
