#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tools/check/Problem.h"

namespace contentcheck {

// Loads every template and scene file the game ships (below Prefabs/ and Scenes/ of each asset
// folder) the way the game does, so an unknown component or field, a wrong value, a reference to
// nothing, or a picture, sound, animation or template that does not exist is found before play.
class TemplateCheck {
public:
  std::vector<Problem> CheckAll() const;
  // The resource paths of every file of a kind below a folder of the asset roots ("Prefabs").
  static std::vector<std::string> ResourcePathsBelow(const std::string& folder);
  size_t CheckedCount() const { return checked_; }

private:
  mutable size_t checked_ = 0;
};

} // namespace contentcheck
