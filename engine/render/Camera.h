#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"

namespace eng {

// An orthographic camera looking down the z axis from its object's position. The orthographic size
// is half the view height in world units; the view width follows the screen's aspect ratio.
// Screen points are pixels with the origin at the bottom left, y up.
class Camera : public Component {
public:
  ~Camera() override;
  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

  // The camera the scene's world is drawn through: its enabled one tagged "MainCamera", else its
  // first enabled one; null when there is none.
  static Camera* Main(const Scene& scene);

  float OrthographicSize() const { return orthographicSize; }
  void SetOrthographicSize(float size) { orthographicSize = size; }
  Color BackgroundColor() const { return backgroundColor; }
  void SetBackgroundColor(Color c) { backgroundColor = c; }

  // Pixels per world unit on the current screen.
  float PixelsPerUnit() const;
  Vector2 ViewSize() const; // world units
  // The world rectangle seen (x, y of the bottom left, w, h).
  RectF ViewRect() const;

  Vector2 WorldToScreenPoint(Vector3 world) const;
  // The world point under a screen point, at z 0.
  Vector3 ScreenToWorldPoint(Vector2 screen) const;

  float orthographicSize = 5.0f;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
};

} // namespace eng
