#pragma once
#include <functional>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace eng {

class PhysicsWorld;

// Outlines of every collider over the picture: solid ones green, triggers yellow, drawn as rows of
// small squares. The camera's world-to-screen conversion is handed in; without one (no camera),
// nothing is drawn.
class PhysicsDebugLayer : public DrawLayer {
public:
  using WorldToScreen = std::function<Vector2(Vector2)>;

  explicit PhysicsDebugLayer(PhysicsWorld& world) : world_(world) {}

  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  void SetWorldToScreen(WorldToScreen convert) { worldToScreen_ = std::move(convert); }

  int LayerOrder() const override { return 1000; }
  void DrawLayerContents(Renderer& renderer) override;

private:
  void DrawSegment(Renderer& renderer, Vector2 from, Vector2 to, Color color) const;

  PhysicsWorld& world_;
  WorldToScreen worldToScreen_;
  bool visible_ = false;
};

} // namespace eng
