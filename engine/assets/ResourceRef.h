#pragma once
#include <string>

namespace eng {

// What a resource path in a file names; decides where the file is looked for and its extension.
enum class ResourceKind { Template, Picture, Animation, Sound, Map, Scene, Data };

// A resource named by path in a template or scene field ("Sprites/Mouse/Idle 0",
// "Prefabs/_Scene Elements/_Waves/Sound Wave"). Empty means none.
struct ResourceRef {
  ResourceKind kind;
  std::string path;

  explicit ResourceRef(ResourceKind k, std::string p = {}) : kind(k), path(std::move(p)) {}
  bool Empty() const { return path.empty(); }
  bool operator==(const ResourceRef&) const = default;
};

struct TemplateRef : ResourceRef {
  TemplateRef(std::string p = {}) : ResourceRef(ResourceKind::Template, std::move(p)) {}
};
struct PictureRef : ResourceRef {
  PictureRef(std::string p = {}) : ResourceRef(ResourceKind::Picture, std::move(p)) {}
};
struct AnimationRef : ResourceRef {
  AnimationRef(std::string p = {}) : ResourceRef(ResourceKind::Animation, std::move(p)) {}
};
// A map image whose pixels are read ("Maps/3"); its name is the last part of the path.
struct MapRef : ResourceRef {
  MapRef(std::string p = {}) : ResourceRef(ResourceKind::Map, std::move(p)) {}
  std::string Name() const { return path.substr(path.find_last_of('/') + 1); }
};
struct SoundRef : ResourceRef {
  SoundRef(std::string p = {}) : ResourceRef(ResourceKind::Sound, std::move(p)) {}
};

const char* ResourceExtension(ResourceKind kind);
const char* ResourceKindName(ResourceKind kind);

} // namespace eng
