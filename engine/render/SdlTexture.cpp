#include "engine/render/SdlTexture.h"

#include <SDL.h>

namespace eng {

SdlTexture::SdlTexture(SDL_Texture* texture, int width, int height, std::weak_ptr<void> rendererAlive)
    : texture_(texture), width_(width), height_(height), rendererAlive_(std::move(rendererAlive)) {}

SdlTexture::~SdlTexture() {
  if (texture_ && !rendererAlive_.expired()) SDL_DestroyTexture(texture_);
}

} // namespace eng
