#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ResourceRef.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/TransformObserver.h"
#include "engine/render/Renderer.h"

namespace eng {

class SpriteIndex;
class SpriteWatcher;
class TextureCache;

// Draws a picture at its object's place in the world: pixelsPerUnit picture pixels make one world
// unit, the pivot (0..1 within the picture, from the bottom left) sits on the object's position,
// the object's rotation and scale apply (a negative scale mirrors). Drawn by sorting order, then
// larger z first, then creation order; later ones cover earlier ones. Its placement is kept and
// worked out again only when its transform chain, picture or drawing fields changed; change the
// picture, flips, pivot and size through the setters, so a sprite out of view hears of it too.
class SpriteRenderer : public Component, private TransformObserver {
public:
  SpriteRenderer();
  ~SpriteRenderer() override;
  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

  const PictureRef& Sprite() const { return sprite; }
  // A picture set here is looked up once; the field is read afresh only when this is called (or
  // before the sprite is first placed).
  void SetSprite(const std::string& picturePath);
  // Counts the pictures set, so whoever set one can tell it is still the one shown.
  uint64_t PictureChanges() const { return pictureChanges_; }
  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }
  bool FlipX() const { return flipX; }
  bool FlipY() const { return flipY; }
  void SetFlipX(bool on);
  void SetFlipY(bool on);
  void SetPixelsPerUnit(float value);
  void SetPivot(Vector2 value);
  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int order) { sortingOrder = order; }
  // Whether the picture was inside the main camera's view when the world was last drawn.
  bool IsVisible() const { return visible_; }
  uint64_t CreationOrder() const { return creationOrder_; }

  // Where the picture lies in the world this frame.
  struct Placement {
    Vector2 pivotPosition; // world
    Vector2 size;          // world units, positive
    Vector2 pivot;         // within the picture, mirrored when flipped
    float angleDegrees = 0;
    bool flipX = false;
    bool flipY = false;
  };
  // False while the sprite has no picture.
  bool Place(TextureCache& textures, Placement& out);
  static RectF WorldBounds(const Placement& placement);
  const Texture* CurrentTexture() const { return texture_.get(); }

  // The kept placement, its world bounds and the object's world z, brought up to date if anything
  // they rest on changed; false while the sprite has no picture. Sets changed when it had to be
  // worked out again.
  bool UpdatePlacement(TextureCache& textures, bool& changed);
  const Placement& KeptPlacement() const { return placed_.placement; }
  const RectF& KeptBounds() const { return placed_.bounds; }
  float KeptZ() const { return placed_.z; }
  // Whether the kept placement is that of a picture and still matches everything it rests on.
  bool PlacementCurrent() const;

  // Render system side: the enabled sprites of active objects, and visibility changes.
  static SpriteIndex& Index(const Scene& scene);
  bool InIndex() const { return index_.index != nullptr; }
  // Kept still long enough to sit in the index's grid: nothing it is placed from has changed since
  // (through the setters), so its kept bounds are where drawing looks for it.
  bool Settled() const { return index_.inGrid; }
  uint64_t EnableOrder() const { return index_.order; }
  void SetVisible(bool visible);
  // Watchers are told of every change to where the sprite lies or whether it is drawn at all
  // (see SpriteWatcher); one that is told is dropped, and watches again if it still cares.
  void AddWatcher(SpriteWatcher& watcher);
  void RemoveWatcher(SpriteWatcher& watcher);

  PictureRef sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;
  float pixelsPerUnit = 128.0f;
  Vector2 pivot{0.5f, 0.5f};

private:
  friend class SpriteIndex;
  friend class RenderSystem;
  const Texture* Resolve(TextureCache& textures);
  // For a sprite sitting in its index's grid: its transform chain and the setters tell the index of
  // every change (taking it out of the grid), so only drawing fields written directly need comparing.
  bool SettledPlacementHolds(const TextureCache& textures) const {
    return placed_.valid && placed_.placeable && resolvedBy_ == &textures && resolvedChange_ == pictureChanges_ &&
           placed_.pixelsPerUnit == pixelsPerUnit && placed_.pivot == pivot && placed_.flipX == flipX &&
           placed_.flipY == flipY;
  }
  void TransformChanged(Transform& transform) override;
  void DrawingFieldChanged();
  void TellWatchers();

  // Where the sprite stands in its scene's index.
  struct IndexEntry {
    static constexpr size_t kNone = ~size_t{0};
    SpriteIndex* index = nullptr;
    uint64_t order = 0; // enable order
    size_t movingAt = kNone;
    size_t shownAt = kNone;
    int stillFrames = 0;
    bool changed = false;
    bool large = false;
    bool inGrid = false;
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1; // grid cells it is listed in
  };
  // What the index's collections last made of it (kept apart from the entry, beside the fields a
  // collection reads, so that a sprite in view costs it as few memory lines as can be).
  struct ViewMarks {
    uint64_t seen = 0;   // the last collection that looked at it
    uint64_t inView = 0; // the last collection that found it in view
  };
  // The placement as last worked out and what it was worked out from.
  // What a frame reads of a still sprite in view comes first.
  struct Placed {
    bool valid = false;
    bool placeable = false;
    bool flipX = false, flipY = false;
    float pixelsPerUnit = 0.0f;
    Vector2 pivot{};
    RectF bounds;
    uint64_t worldVersion = 0;
    const Texture* texture = nullptr;
    Placement placement;
    float z = 0.0f;
  };

  // In the order a frame reads them for a sprite in view, after the drawing fields above.
  bool visible_ = false;
  uint64_t pictureChanges_ = 0;
  uint64_t resolvedChange_ = 0; // the picture change the texture was looked up for
  const TextureCache* resolvedBy_ = nullptr;
  ViewMarks marks_;
  Placed placed_;
  IndexEntry index_;
  uint64_t creationOrder_;
  std::shared_ptr<Texture> texture_;
  // Where drawing last put it in its order, and in which sort (the next sort starts from there).
  uint32_t drawRank_ = 0;
  uint64_t drawRankSort_ = 0;
  std::vector<SpriteWatcher*> watchers_;
};

} // namespace eng
