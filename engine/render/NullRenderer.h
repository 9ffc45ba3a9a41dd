#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

// Draws nothing: for runs and tests without pictures. It still reads picture sizes (so sprites
// know their bounds) and keeps the draw calls of the current frame, which tests read back.
class NullRenderer final : public Renderer {
public:
  struct DrawCall {
    const Texture* texture = nullptr; // null for a filled rectangle
    RectF source;
    RectF destination;
    float angleDegrees = 0;
    Vector2 pivot;
    Color tint;
    bool flipX = false;
    bool flipY = false;
  };

  explicit NullRenderer(Vector2 outputSize = {540, 960}) : outputSize_(outputSize) {}

  Vector2 OutputSize() const override { return outputSize_; }
  void SetOutputSize(Vector2 size) { outputSize_ = size; }
  std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& file) override;
  std::shared_ptr<Texture> CreateTexture(int width, int height, const uint8_t* rgba) override;
  void DrawTexture(const Texture& texture, RectF source, RectF destination, float angleDegrees, Vector2 pivot,
                   Color tint, bool flipX, bool flipY) override;
  void FillRect(RectF destination, Color color) override;
  void Clear(Color) override { calls_.clear(); }

  const std::vector<DrawCall>& Calls() const { return calls_; }

private:
  Vector2 outputSize_;
  std::vector<DrawCall> calls_;
};

} // namespace eng
