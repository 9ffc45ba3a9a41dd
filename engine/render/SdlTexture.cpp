/*
 * Keeps an SDL texture handle, or a picture file waiting to be decoded, together with its size and
 * a weak link to its renderer.
 */
#include "engine/render/SdlTexture.h"

#include <SDL.h>
#include "engine/platform/SdlFunctions.h"

namespace eng {

SdlTexture::SdlTexture(SDL_Texture* texture, int width, int height, std::weak_ptr<void> rendererAlive)
    : texture_(texture), width_(width), height_(height), rendererAlive_(std::move(rendererAlive)) {}

SdlTexture::SdlTexture(std::filesystem::path file, int width, int height, std::weak_ptr<void> rendererAlive)
    : texture_(nullptr), pendingFile_(std::move(file)), width_(width), height_(height),
      rendererAlive_(std::move(rendererAlive)) {}

void SdlTexture::Decoded(SDL_Texture* texture) const {
  texture_ = texture;
  pendingFile_.clear();
}

SdlTexture::~SdlTexture() {
  // A gone renderer has already freed the handle, so destroying it here would free it twice.
  if (texture_ && !rendererAlive_.expired()) Sdl().DestroyTexture(texture_);
}

} // namespace eng
