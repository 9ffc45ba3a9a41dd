#pragma once
#include <string>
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

  // A picture repeated over the whole view behind the world in place of the plain colour, so a
  // view wider than what the scene lays out (a landscape window) never shows bare colour. The
  // tile's size is in world units; one tile's centre fixes where the repeats fall.
  struct Backdrop {
    std::string picture;
    Vector2 tileSize;
    Vector2 tileCentre;
  };
  const Backdrop& GetBackdrop() const { return backdrop_; }
  void SetBackdrop(Backdrop backdrop) { backdrop_ = std::move(backdrop); }

  float orthographicSize = 5.0f;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

private:
  Backdrop backdrop_;
};

} // namespace eng
