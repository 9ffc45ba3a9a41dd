#pragma once
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

namespace uitest {

// A texture that only knows its size.
class SizedTexture final : public eng::Texture {
public:
  SizedTexture(int w, int h) : w_(w), h_(h) {}
  int Width() const override { return w_; }
  int Height() const override { return h_; }

private:
  int w_, h_;
};

// Keeps every draw call and counts the textures made, so a test reads back what the interface drew.
class RecordingRenderer final : public eng::Renderer {
public:
  struct Call {
    const eng::Texture* texture; // null for a filled rectangle
    eng::RectF source;
    eng::RectF destination;
    eng::Color tint;
  };

  explicit RecordingRenderer(eng::Vector2 size = {540, 960}) : size_(size) {}
  eng::Vector2 OutputSize() const override { return size_; }
  std::shared_ptr<eng::Texture> LoadTexture(const std::filesystem::path&) override {
    ++loaded;
    return std::make_shared<SizedTexture>(pictureSize, pictureSize);
  }
  std::shared_ptr<eng::Texture> CreateTexture(int width, int height, const uint8_t*) override {
    ++created;
    return std::make_shared<SizedTexture>(width, height);
  }
  void DrawTexture(const eng::Texture& t, eng::RectF source, eng::RectF destination, float, eng::Vector2,
                   eng::Color tint, bool, bool) override {
    calls.push_back({&t, source, destination, tint});
  }
  void FillRect(eng::RectF destination, eng::Color color) override { calls.push_back({nullptr, {}, destination, color}); }

  int created = 0;
  int loaded = 0;
  int pictureSize = 32;
  std::vector<Call> calls;

private:
  eng::Vector2 size_;
};

} // namespace uitest
