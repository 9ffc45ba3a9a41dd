/*
 * Looks textures up in two layers: Picture turns a resource path into a file and passes it to
 * File, which asks the renderer to load it on the first request.
 */
#include "engine/render/TextureCache.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace eng {

std::shared_ptr<Texture> TextureCache::Picture(std::string_view resourcePath) {
  if (auto it = byPath_.find(resourcePath); it != byPath_.end()) return it->second;
  std::shared_ptr<Texture> texture;
  if (auto file = Assets::Instance().Locate(ResourceKind::Picture, resourcePath)) {
    texture = File(*file);
  } else {
    Log::Error("No picture \"" + std::string(resourcePath) + "\" among the resources");
  }
  // Null is stored too, so a missing picture is searched for and logged once until Clear.
  byPath_.emplace(std::string(resourcePath), texture);
  return texture;
}

std::shared_ptr<Texture> TextureCache::File(const std::filesystem::path& file) {
  // Normalising lets "a/./b.png" and "a/b.png" share one entry.
  std::string key = file.lexically_normal().string();
  if (auto it = byFile_.find(key); it != byFile_.end()) return it->second;
  auto texture = renderer_->LoadTexture(file);
  byFile_.emplace(key, texture);
  return texture;
}

} // namespace eng
