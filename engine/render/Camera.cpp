/*
 * Keeps each scene's list of enabled cameras and converts between world units and pixels. Enabling
 * adds a camera to the list, disabling or destroying takes it out, and Main chooses from that
 * list. The conversions put the camera's position at the middle of the screen and share one scale
 * for both axes.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"

namespace eng {
ENG_REGISTER_COMPONENT(Camera);

Camera::~Camera() {
  if (Attached()) std::erase(GetScene().EnabledOf<Camera>(), this);
}

void Camera::Fields(FieldVisitor& f) {
  f.Field("orthographicSize", orthographicSize);
  f.Field("backgroundColor", backgroundColor);
}

void Camera::OnEnable() {
  auto& cameras = GetScene().EnabledOf<Camera>();
  if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

void Camera::OnDisable() { std::erase(GetScene().EnabledOf<Camera>(), this); }

Camera* Camera::Main(const Scene& scene) {
  // The first camera is only remembered, since a tagged one may still come later in the list.
  Camera* first = nullptr;
  for (Camera* c : scene.EnabledOf<Camera>()) {
    if (c->Object().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::PixelsPerUnit() const {
  // The floor keeps the division finite for a size of zero or less. Size 5 on a screen 960 high
  // gives 960 / 10 = 96.
  float size = std::max(orthographicSize, 1e-4f);
  return static_cast<float>(Screen::Height()) / (2.0f * size);
}

Vector2 Camera::ViewSize() const {
  float height = 2.0f * orthographicSize;
  float aspect = Screen::Height() > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()) : 1.0f;
  return {height * aspect, height};
}

RectF Camera::ViewRect() const {
  Vector2 centre = GetTransform().Position().xy();
  Vector2 size = ViewSize();
  return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector2 offset = world.xy() - GetTransform().Position().xy();
  return Screen::Size() * 0.5f + offset * PixelsPerUnit();
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
  Vector2 offset = (screen - Screen::Size() * 0.5f) / PixelsPerUnit();
  return {GetTransform().Position().xy() + offset, 0.0f};
}

} // namespace eng
