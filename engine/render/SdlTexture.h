#pragma once
#include <memory>

#include "engine/render/Texture.h"

struct SDL_Texture;

namespace eng {

// A texture of an SDL renderer. The renderer frees all its textures when it goes, so a texture
// that outlives it (held by a component) only forgets its handle.
class SdlTexture final : public Texture {
public:
  SdlTexture(SDL_Texture* texture, int width, int height, std::weak_ptr<void> rendererAlive);
  ~SdlTexture() override;
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // Null once the renderer that made it is gone.
  SDL_Texture* Handle() const { return rendererAlive_.expired() ? nullptr : texture_; }

private:
  SDL_Texture* texture_;
  int width_;
  int height_;
  std::weak_ptr<void> rendererAlive_;
};

} // namespace eng
