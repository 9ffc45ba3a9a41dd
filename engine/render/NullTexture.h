#pragma once
#include "engine/render/Texture.h"

namespace eng {

// A texture that is only a size (the null renderer's).
class NullTexture final : public Texture {
public:
  NullTexture(int width, int height) : width_(width), height_(height) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }

private:
  int width_;
  int height_;
};

} // namespace eng
