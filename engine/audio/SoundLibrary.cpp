#include "engine/audio/SoundLibrary.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace eng {

std::shared_ptr<const SoundClip> SoundLibrary::Get(std::string_view path) {
  if (path.empty()) return nullptr;
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  std::string key(path);
  auto clip = Load(key);
  clips_.emplace(std::move(key), clip);
  return clip;
}

std::shared_ptr<const SoundClip> SoundLibrary::Load(const std::string& path) const {
  auto file = Assets::Instance().Locate(ResourceKind::Sound, path);
  std::string shown = path + ResourceExtension(ResourceKind::Sound);
  if (!file) {
    Log::Warning("Sound: " + shown + " not found; its sources stay silent");
    return nullptr;
  }
  std::string error;
  auto clip = SoundClip::OpenWav(file->string(), NameOf(path), &error);
  if (!clip) Log::Warning("Sound: " + shown + " cannot be read (" + error + "); its sources stay silent");
  return clip;
}

std::string SoundLibrary::NameOf(std::string_view path) {
  size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace eng
