#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/SoundClip.h"

namespace eng {

// The sound clips of a run by resource path ("Audio/FX-GAME-Walking" is
// <assets>/Audio/FX-GAME-Walking.wav): each file's header is read once, when the clip is first
// asked for, its samples when it first plays; one that is missing or broken is one warning and
// stays silent (null) from then on.
class SoundLibrary {
public:
  std::shared_ptr<const SoundClip> Get(std::string_view path);
  // Finds the file without reading it (a source being set up, which may never play): a missing one
  // is said now, as Get would say it. False when the clip is known to stay silent.
  bool Find(std::string_view path);
  void Clear() { clips_.clear(); }

  // The clip's name: the last part of its path ("FX-GAME-Walking").
  static std::string NameOf(std::string_view path);

private:
  struct Entry {
    std::string file; // where it was found; empty once opened, or when missing
    std::shared_ptr<const SoundClip> clip;
  };
  Entry& EntryOf(std::string_view path);
  std::shared_ptr<const SoundClip> Open(const std::string& path, const std::string& file) const;

  std::map<std::string, Entry, std::less<>> clips_;
};

} // namespace eng
