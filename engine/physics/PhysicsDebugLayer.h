#pragma once
#include <functional>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace eng {

class PhysicsWorld;
class Scene;

// Outlines of every collider over the picture: solid ones green, triggers yellow, drawn as rows of
// small squares after the world. World points reach the screen through the main camera (or a
// conversion handed in); with neither, nothing is drawn.
class PhysicsDebugLayer : public DrawLayer {
public:
  using WorldToScreen = std::function<Vector2(Vector2)>;

  explicit PhysicsDebugLayer(PhysicsWorld& world);
  ~PhysicsDebugLayer() override;
  PhysicsDebugLayer(const PhysicsDebugLayer&) = delete;
  PhysicsDebugLayer& operator=(const PhysicsDebugLayer&) = delete;

  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  void SetWorldToScreen(WorldToScreen convert) { worldToScreen_ = std::move(convert); }
  // The scene whose main camera converts world points when no conversion is handed in.
  void SetScene(const Scene* scene) { scene_ = scene; }

  int LayerOrder() const override { return 1000; }
  void DrawLayerContents(Renderer& renderer) override;

private:
  void DrawSegment(Renderer& renderer, const WorldToScreen& toScreen, Vector2 from, Vector2 to, Color color) const;

  PhysicsWorld& world_;
  WorldToScreen worldToScreen_;
  const Scene* scene_ = nullptr;
  bool visible_ = false;
};

} // namespace eng
