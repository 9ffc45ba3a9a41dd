#pragma once
#include <vector>
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/ui/CanvasSpace.h"

namespace eng {

class RectTransform;

enum class CanvasRenderMode { ScreenSpace, WorldSpace };

// The root of an interface tree. A screen canvas covers the window: its rects are laid out at the
// reference resolution scaled to the window (matching width or height, whichever keeps everything
// on screen). A world-space canvas stands in the world (its rect size is its own) and is seen
// through the main camera. Canvases draw after the world, lower sort order first.
class Canvas : public Component {
public:
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;

  int SortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }
  CanvasRenderMode RenderMode() const { return renderMode_; }
  void SetRenderMode(CanvasRenderMode mode);
  Vector2 ReferenceResolution() const { return referenceResolution_; }
  float ScaleFactor() const { return scaleFactor_; }

  // The scale that fits the reference resolution into the screen.
  static float ScaleFor(Vector2 screenSize, Vector2 referenceResolution);

  // Lays out the whole tree for a screen of this size (and, for world canvases, this view).
  void Layout(Vector2 screenSize, const WorldView& view);
  CanvasSpace Space() const { return space_; }
  RectTransform* Rect() const;

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  ~Canvas() override;

  // Every enabled canvas on an active object, in the order they were enabled; the interface reads
  // this a few times a frame, so it is kept rather than searched for.
  static const std::vector<Canvas*>& Enabled(const Scene& scene);

private:
  int sortOrder_ = 0;
  CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpace;
  Vector2 referenceResolution_{kReferenceWidth, kReferenceHeight};
  float scaleFactor_ = 1.0f;
  bool scaleDriven_ = false; // the transform carries the screen scale, not a scale of its own
  CanvasSpace space_{};
  // What the last layout was made for: while all of it holds, the tree stands as laid out (a rect
  // changed through its setters lays itself out at once; a new rect does when it wakes).
  struct LayoutKey {
    Vector2 screenSize{-1.0f, -1.0f};
    Vector2 referenceResolution{};
    Vector2 rootSize{};
    Vector2 rootPivot{};
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    uint64_t hierarchyVersion = 0;
    uint64_t transformVersion = 0;
    bool operator==(const LayoutKey&) const = default;
  };
  LayoutKey KeyFor(Vector2 screenSize) const;
  void LayoutTree(Vector2 screenSize, RectTransform* rect);
  LayoutKey laidOutFor_{};
  bool everLaidOut_ = false;
};

} // namespace eng

ENG_ENUM_NAMES(eng::CanvasRenderMode, "ScreenSpace", "WorldSpace");
