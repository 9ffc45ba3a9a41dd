#pragma once
#include <filesystem>
#include <memory>

#include "engine/render/Texture.h"

struct SDL_Texture;

namespace eng {

// A texture of an SDL renderer. The renderer frees all its textures when it goes, so a texture
// that outlives it (held by a component) only forgets its handle.
//
// A texture may also be only a picture file and its size until it is first drawn (headless runs,
// which draw only for screen captures): the renderer decodes it then.
class SdlTexture final : public Texture {
public:
  SdlTexture(SDL_Texture* texture, int width, int height, std::weak_ptr<void> rendererAlive);
  SdlTexture(std::filesystem::path file, int width, int height, std::weak_ptr<void> rendererAlive);
  ~SdlTexture() override;
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // Null once the renderer that made it is gone, and while the picture waits to be decoded.
  SDL_Texture* Handle() const { return rendererAlive_.expired() ? nullptr : texture_; }
  // The file still to decode at the first draw (empty once decoded, or when the decoding failed).
  const std::filesystem::path& PendingFile() const { return pendingFile_; }
  // The decoded picture (null when it could not be decoded: it is not tried again).
  void Decoded(SDL_Texture* texture) const;

private:
  mutable SDL_Texture* texture_;
  mutable std::filesystem::path pendingFile_;
  int width_;
  int height_;
  std::weak_ptr<void> rendererAlive_;
};

} // namespace eng
