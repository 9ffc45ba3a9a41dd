/*
 * Places an object over a world point: Follow picks the target's position or the fixed point, maps
 * it into the canvas's coordinates, then adds the offset and writes the transform.
 */
#include "engine/ui/WorldPointFollower.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace eng {

ENG_REGISTER_COMPONENT(WorldPointFollower);

void WorldPointFollower::Fields(FieldVisitor& f) {
  f.Field("target", target_);
  f.Field("worldPoint", worldPoint_);
  f.Field("offset", offset_);
}

void WorldPointFollower::Follow() {
  UiSystem* ui = GetUi();
  Canvas* canvas = Object().GetComponentInParent<Canvas>();
  if (!ui || !canvas) return;
  Vector3 world = target_ ? target_->GetTransform().Position() : worldPoint_;
  float scale = canvas->ScaleFactor();
  Vector2 at = canvas->RenderMode() == CanvasRenderMode::WorldSpace ? Vector2{world.x, world.y}
                                                                    : ui->View().ToScreen({world.x, world.y});
  Transform& t = GetTransform();
  // The offset grows with the canvas: at scale 2, an offset of 10 moves the object 20. Its own z
  // is kept.
  t.SetPosition({at.x + offset_.x * scale, at.y + offset_.y * scale, t.Position().z});
}

} // namespace eng
