/*
 * Sizes and places the root rect of an interface tree and keeps the scene's list of enabled
 * canvases. Layout refreshes the canvas space on each call, but lays the tree out again only when
 * the LayoutKey differs from the one stored after the last pass. A screen canvas has its transform
 * overwritten to fit the window, while a world canvas keeps its own transform and size.
 */
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng {

ENG_REGISTER_COMPONENT(Canvas);

void Canvas::Fields(FieldVisitor& f) {
  f.Field("sortOrder", sortOrder_);
  f.Field("renderMode", renderMode_);
  f.Field("referenceResolution", referenceResolution_);
}

float Canvas::ScaleFor(Vector2 screenSize, Vector2 referenceResolution) {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  // The smaller ratio wins so that both sides fit: a 1920x1080 window with a 1080x1920 reference
  // gives min(1.78, 0.5625) = 0.5625.
  float scale = std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
  // A window with a zero side gives 1, as LayoutTree divides by the result.
  return scale > 0.0f ? scale : 1.0f;
}

RectTransform* Canvas::Rect() const {
  if (auto* rect = GetComponent<RectTransform>()) return rect;
  // A canvas without a rect gets one here, so callers can use the result without a null check.
  return Object().AddComponent<RectTransform>();
}

const std::vector<Canvas*>& Canvas::Enabled(const Scene& scene) { return scene.EnabledOf<Canvas>(); }

void Canvas::OnEnable() {
  auto& all = GetScene().EnabledOf<Canvas>();
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Canvas::OnDisable() { std::erase(GetScene().EnabledOf<Canvas>(), this); }

Canvas::~Canvas() {
  // Covers a canvas destroyed while still listed; the scene is asked for only while attached.
  if (Attached()) std::erase(GetScene().EnabledOf<Canvas>(), this);
}

void Canvas::Awake() {
  // Laid out at once, so components that read positions when they start see the real layout.
  if (UiSystem* ui = GetUi()) Layout(ui->ScreenSize(), ui->View());
}

void Canvas::SetRenderMode(CanvasRenderMode mode) {
  renderMode_ = mode;
  // Only a scale written by LayoutTree is reset; one that the object had of its own is left alone.
  if (mode == CanvasRenderMode::WorldSpace && scaleDriven_) GetTransform().SetLocalScale({1, 1, 1});
  scaleDriven_ = false;
}

Canvas::LayoutKey Canvas::KeyFor(Vector2 screenSize) const {
  const RectTransform* rect = GetComponent<RectTransform>();
  LayoutKey key;
  key.screenSize = screenSize;
  key.referenceResolution = referenceResolution_;
  key.rootSize = rect ? rect->SizeDelta() : Vector2{};
  key.rootPivot = rect ? rect->Pivot() : Vector2{};
  key.renderMode = renderMode_;
  key.hierarchyVersion = Transform::HierarchyVersion();
  key.transformVersion = GetTransform().Version();
  return key;
}

void Canvas::Layout(Vector2 screenSize, const WorldView& view) {
  RectTransform* rect = Rect();
  // Set before the early return, since the camera view can change while the layout still holds.
  space_.world = renderMode_ == CanvasRenderMode::WorldSpace;
  space_.view = view;
  // Laid out only when something it rests on changed since the last time.
  if (everLaidOut_ && rect->IsLaidOut() && KeyFor(screenSize) == laidOutFor_) return;
  LayoutTree(screenSize, rect);
  // Taken after the layout, because LayoutTree writes to the transform and a key from before could
  // fail to match next time.
  laidOutFor_ = KeyFor(screenSize);
  everLaidOut_ = true;
}

void Canvas::LayoutTree(Vector2 screenSize, RectTransform* rect) {
  if (space_.world) {
    scaleFactor_ = 1.0f;
    rect->DriveAsRoot(rect->SizeDelta());
    return;
  }
  scaleFactor_ = ScaleFor(screenSize, referenceResolution_);
  Transform& t = GetTransform();
  Vector2 pivot = rect->Pivot();
  t.SetLocalScale({scaleFactor_, scaleFactor_, 1.0f});
  scaleDriven_ = true;
  t.SetLocalRotation(Quaternion::Identity());
  // The pivot point goes to the same fraction of the screen: pivot (0.5, 0.5) on 1080x1920 gives
  // (540, 960). Depth is kept.
  t.SetPosition({pivot.x * screenSize.x, pivot.y * screenSize.y, t.Position().z});
  // The root covers the whole window in reference units: 1920x1080 at scale 0.5625 becomes about
  // 3413x1920.
  rect->DriveAsRoot(screenSize / scaleFactor_);
}

} // namespace eng
