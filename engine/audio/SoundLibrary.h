#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/SoundClip.h"

namespace eng {

// The sound clips of a run by resource path ("Audio/FX-GAME-Walking" is
// <assets>/Audio/FX-GAME-Walking.wav): each file's header is read once, its samples when it first
// plays; one that is missing or broken is one warning and stays silent (null) from then on.
class SoundLibrary {
public:
  std::shared_ptr<const SoundClip> Get(std::string_view path);
  void Clear() { clips_.clear(); }

  // The clip's name: the last part of its path ("FX-GAME-Walking").
  static std::string NameOf(std::string_view path);

private:
  std::shared_ptr<const SoundClip> Load(const std::string& path) const;

  std::map<std::string, std::shared_ptr<const SoundClip>, std::less<>> clips_;
};

} // namespace eng
