#pragma once
#include <functional>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace eng {

class Scene;

// Lines over the picture (the physics world's collider outlines, for one): solid ones green,
// triggers yellow, drawn as rows of small squares after the world and the interface. A source hands
// in the segments, in world units, each time it is drawn; they reach the screen through the
// scene's main camera (or a conversion handed in), and with neither nothing is drawn.
class OutlineLayer : public DrawLayer {
public:
  using Segment = std::function<void(Vector2 from, Vector2 to, bool trigger)>;
  using Source = std::function<void(const Segment&)>;
  using WorldToScreen = std::function<Vector2(Vector2)>;

  OutlineLayer(const Scene& scene, Source source);
  ~OutlineLayer() override;
  OutlineLayer(const OutlineLayer&) = delete;
  OutlineLayer& operator=(const OutlineLayer&) = delete;

  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  void SetWorldToScreen(WorldToScreen convert) { worldToScreen_ = std::move(convert); }

  int LayerOrder() const override { return 1000; }
  void DrawLayerContents(Renderer& renderer) override;

private:
  const Scene& scene_;
  Source source_;
  WorldToScreen worldToScreen_;
  bool visible_ = false;
};

} // namespace eng
