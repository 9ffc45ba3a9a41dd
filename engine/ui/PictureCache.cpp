/*
 * Hands out textures by picture path, loading on first request and remembering successes and
 * failures alike until Clear runs or another renderer asks.
 */
#include "engine/ui/PictureCache.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace eng {

std::shared_ptr<Texture> PictureCache::Get(Renderer& renderer, const std::string& picturePath) {
  // Cached textures came from the previous renderer, so a new one starts empty. Clear resets
  // renderer_, hence the assignment after it.
  if (&renderer != renderer_) {
    Clear();
    renderer_ = &renderer;
  }
  if (picturePath.empty() || failed_.count(picturePath)) return nullptr;
  if (auto it = textures_.find(picturePath); it != textures_.end()) return it->second;
  std::shared_ptr<Texture> texture;
  if (auto file = Assets::Instance().Locate(ResourceKind::Picture, picturePath)) {
    texture = renderer.LoadTexture(*file);
  } else {
    Log::Error("Interface picture \"" + picturePath + "\" not found");
  }
  if (!texture) {
    failed_.insert(picturePath);
    return nullptr;
  }
  textures_[picturePath] = texture;
  return texture;
}

void PictureCache::Clear() {
  textures_.clear();
  failed_.clear();
  renderer_ = nullptr;
}

} // namespace eng
