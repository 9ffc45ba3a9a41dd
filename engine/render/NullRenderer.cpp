/*
 * Answers drawing calls by recording them, and makes textures that hold no pixels. Each draw or
 * fill appends one record, and the list grows until Clear empties it. Loading logs an error and
 * returns null when no size can be had.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"
#include "engine/platform/SdlFunctions.h"
#include "engine/render/NullTexture.h"
#include "engine/render/PictureHeader.h"
#include "engine/render/SdlImageFunctions.h"

namespace eng {

// Only the size is needed: a PNG's comes from its header; other files are decoded for it.
std::shared_ptr<Texture> NullRenderer::LoadTexture(const std::filesystem::path& file) {
  PictureHeader header;
  std::string error;
  switch (PictureHeader::Read(file, header, &error)) {
  case PictureHeader::Result::Read: return std::make_shared<NullTexture>(header.width, header.height);
  // A broken PNG ends here; only files that are not PNG go on to the decoder.
  case PictureHeader::Result::Broken:
    Log::Error("Cannot read the picture \"" + file.string() + "\": " + error);
    return nullptr;
  case PictureHeader::Result::NotPng: break;
  }
  SDL_Surface* loaded = SdlImageFunctions::Decode(file, error);
  if (!loaded) {
    Log::Error("Cannot read the picture \"" + file.string() + "\": " + error);
    return nullptr;
  }
  auto texture = std::make_shared<NullTexture>(loaded->w, loaded->h);
  // The size has been copied by now, so the surface can be released.
  Sdl().FreeSurface(loaded);
  return texture;
}

std::shared_ptr<Texture> NullRenderer::CreateTexture(int width, int height, const uint8_t*) {
  return std::make_shared<NullTexture>(width, height);
}

void NullRenderer::DrawTexture(const Texture& texture, RectF source, RectF destination, float angleDegrees,
                               Vector2 pivot, Color tint, bool flipX, bool flipY) {
  // The record holds the texture's bare address and does not keep it alive.
  calls_.push_back({&texture, source, destination, angleDegrees, pivot, tint, flipX, flipY});
}

void NullRenderer::FillRect(RectF destination, Color color) {
  calls_.push_back({nullptr, {}, destination, 0, {}, color, false, false});
}

} // namespace eng
