#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Texture.h"

namespace eng {

// A rectangle in pixels. In screen space the origin is the bottom left of the output, y up.
struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
};

// Draws textured quads and filled rectangles to the output (a window, or an offscreen surface for
// screen captures). The world (sprites through the camera) and the interface (canvases) both draw
// through it.
class Renderer {
public:
  virtual ~Renderer() = default;
  // Size of the output in pixels.
  virtual Vector2 OutputSize() const = 0;
  // A texture from a PNG file; null (and an error line) when it cannot be read.
  virtual std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& file) = 0;
  // A texture from RGBA bytes (width * height * 4), e.g. a rendered text label.
  virtual std::shared_ptr<Texture> CreateTexture(int width, int height, const uint8_t* rgba) = 0;
  // Draws the source rectangle of a texture (texture pixels, origin top left, as in the file) into the
  // destination rectangle (screen space), turned by angleDegrees counter-clockwise about the pivot
  // (0..1 within the destination), tinted and flipped.
  virtual void DrawTexture(const Texture& texture, RectF source, RectF destination, float angleDegrees,
                           Vector2 pivot, Color tint, bool flipX, bool flipY) = 0;
  virtual void FillRect(RectF destination, Color color) = 0;

  // Frame side (the render system): a frame starts by clearing to a colour and ends by being shown.
  virtual void Clear(Color) {}
  virtual void Present() {}
  // The output's pixels as RGBA rows from the top; false when this output has no pixels to read.
  virtual bool ReadPixels(std::vector<uint8_t>& /*rgba*/, int& /*width*/, int& /*height*/) { return false; }
};

// Something drawn after the world each frame, in order (interface canvases, debug overlays).
class DrawLayer {
public:
  virtual ~DrawLayer() = default;
  virtual int LayerOrder() const = 0;
  virtual void DrawLayerContents(Renderer& renderer) = 0;
};

} // namespace eng
