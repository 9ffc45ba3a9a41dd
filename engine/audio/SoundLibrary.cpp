/*
 * Caches one entry per resource path. Find and Get both go through EntryOf, which locates the file
 * and remembers the outcome; Get then opens the file the first time and keeps the clip.
 */
#include "engine/audio/SoundLibrary.h"

#include <utility>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace eng {

std::shared_ptr<const SoundClip> SoundLibrary::Get(std::string_view path) {
  if (path.empty()) return nullptr;
  Entry& entry = EntryOf(path);
  // The file name is emptied before the open, so an unreadable file is tried once and later calls
  // return the null clip without another warning.
  if (!entry.file.empty()) entry.clip = Open(std::string(path), std::exchange(entry.file, std::string()));
  return entry.clip;
}

bool SoundLibrary::Find(std::string_view path) {
  if (path.empty()) return false;
  Entry& entry = EntryOf(path);
  // A file not yet opened counts as found, so the answer can turn false after Get fails on it.
  return entry.clip || !entry.file.empty();
}

SoundLibrary::Entry& SoundLibrary::EntryOf(std::string_view path) {
  // References into a std::map stay valid when other paths are added later.
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  std::string key(path);
  Entry entry;
  if (auto file = Assets::Instance().Locate(ResourceKind::Sound, path)) entry.file = file->string();
  else Log::Warning("Sound: " + key + ResourceExtension(ResourceKind::Sound) + " not found; its sources stay silent");
  // Missing files get an entry as well, with both fields empty, which keeps their warning to one
  // until Clear.
  return clips_.emplace(std::move(key), std::move(entry)).first->second;
}

std::shared_ptr<const SoundClip> SoundLibrary::Open(const std::string& path, const std::string& file) const {
  std::string error;
  auto clip = SoundClip::OpenWav(file, NameOf(path), &error);
  if (!clip)
    Log::Warning("Sound: " + path + ResourceExtension(ResourceKind::Sound) + " cannot be read (" + error +
                 "); its sources stay silent");
  return clip;
}

std::string SoundLibrary::NameOf(std::string_view path) {
  size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace eng
