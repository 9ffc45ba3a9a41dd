#pragma once
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

// Makes the floor beyond the level's limit walls read as outside: once the level is built, four
// wide shade pictures darken the floor all around the walled area (above the floor, below every
// wall and element), so the band under the joystick no longer looks like more maze.
class OutsideFloorShadeScript : public eng::Component {
public:
  float reach = 60.0f; // how far the shade runs out beyond the limit walls, in world units
  int sortingOrder = -50;

  void Fields(eng::FieldVisitor& f) override;
  int ExecutionOrder() const override { return 30; }
  void Start() override;

  // The walled area (between the limit walls' centres) found at the start; empty without limit walls.
  eng::RectF Inside() const { return _inside; }

private:
  void AddShade(float left, float bottom, float width, float height);
  eng::RectF _inside{};
};
