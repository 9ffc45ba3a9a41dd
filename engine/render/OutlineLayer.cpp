/*
 * Turns segments handed in by a source into rows of filled squares on the screen. The layer
 * registers itself on construction and unregisters on destruction, so the render system holds it
 * only while it exists. Each draw settles the conversion first, then runs the source with a
 * callback that draws every segment.
 */
#include "engine/render/OutlineLayer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace eng {
namespace {
constexpr Color kSolid{0.2f, 1.0f, 0.3f, 0.9f};
constexpr Color kTrigger{1.0f, 0.9f, 0.2f, 0.9f};
constexpr float kDot = 2.0f;    // pixels: the size of one square of a line
constexpr int kMostDots = 4096; // per segment: a line far off screen costs no more than this

void DrawDots(Renderer& renderer, Vector2 a, Vector2 b, Color color) {
  float length = Vector2::Distance(a, b);
  // A line of 10 pixels gives 5 steps and so 6 squares, both ends included. The minimum of 1 keeps
  // the division below from being by zero.
  int dots = std::clamp(static_cast<int>(length / kDot), 1, kMostDots);
  for (int i = 0; i <= dots; ++i) {
    Vector2 p = Vector2::Lerp(a, b, static_cast<float>(i) / static_cast<float>(dots));
    renderer.FillRect({p.x - kDot * 0.5f, p.y - kDot * 0.5f, kDot, kDot}, color);
  }
}
} // namespace

OutlineLayer::OutlineLayer(const Scene& scene, Source source) : scene_(scene), source_(std::move(source)) {
  RenderSystem::AddLayer(*this);
}

OutlineLayer::~OutlineLayer() { RenderSystem::RemoveLayer(*this); }

void OutlineLayer::DrawLayerContents(Renderer& renderer) {
  if (!visible_ || !source_) return;
  WorldToScreen toScreen = worldToScreen_;
  if (!toScreen) {
    Camera* camera = Camera::Main(scene_);
    if (!camera) return;
    toScreen = [camera](Vector2 p) { return camera->WorldToScreenPoint(Vector3(p)); };
  }
  source_([&](Vector2 from, Vector2 to, bool trigger) {
    DrawDots(renderer, toScreen(from), toScreen(to), trigger ? kTrigger : kSolid);
  });
}

} // namespace eng
