/*
 * Works out where a sprite lies in the world and keeps the answer until something it rests on
 * changes. The setters and the transform observer only notify the scene's SpriteIndex, through
 * DrawingFieldChanged; the work waits until UpdatePlacement compares the kept inputs with the
 * current ones and, on a mismatch, runs Place and then WorldBounds. Resolve supplies the texture
 * for both steps and remembers its last lookup. While a sprite is enabled, index_.index links it
 * to the index, and that pointer decides whether notifications go anywhere.
 */
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/render/SpriteIndex.h"
#include "engine/render/SpriteWatcher.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

// Counts from 1 across all scenes, so a sprite constructed later has the larger number and two
// sprites never tie.
uint64_t NextCreationOrder() {
  static uint64_t next = 0;
  return ++next;
}

constexpr float kDegreesToRadians = 0.017453292519943295f;

} // namespace

ENG_REGISTER_COMPONENT(SpriteRenderer);

SpriteRenderer::SpriteRenderer() : creationOrder_(NextCreationOrder()) {}

// The index holds raw pointers, so a sprite still listed must leave before its memory goes.
// Watchers are told while the sprite's own members still exist.
SpriteRenderer::~SpriteRenderer() {
  if (index_.index) index_.index->Remove(*this);
  TellWatchers();
}

// There is no duplicate check: a watcher added twice is told twice, and RemoveWatcher takes out
// one entry per call.
void SpriteRenderer::AddWatcher(SpriteWatcher& watcher) { watchers_.push_back(&watcher); }

void SpriteRenderer::RemoveWatcher(SpriteWatcher& watcher) {
  auto at = std::find(watchers_.begin(), watchers_.end(), &watcher);
  if (at != watchers_.end()) watchers_.erase(at);
}

void SpriteRenderer::TellWatchers() {
  if (watchers_.empty()) return;
  // A watcher told stops watching (it may drop itself from this list while told).
  std::vector<SpriteWatcher*> told;
  // Swapping empties watchers_ before the first call, so a watcher that adds itself again waits
  // for the next change and the loop's own list never grows.
  told.swap(watchers_);
  for (SpriteWatcher* watcher : told) watcher->SpriteChanged(*this);
}

void SpriteRenderer::Fields(FieldVisitor& f) {
  f.Field("sprite", sprite);
  f.Field("color", color);
  f.Field("flipX", flipX);
  f.Field("flipY", flipY);
  f.Field("sortingOrder", sortingOrder);
  f.Field("pixelsPerUnit", pixelsPerUnit);
  f.Field("pivot", pivot);
}

void SpriteRenderer::OnEnable() {
  // Already indexed means already observing, so a repeated enable adds neither a second time.
  if (index_.index) return;
  Index(GetScene()).Add(*this);
  GetTransform().AddObserver(*this);
}

void SpriteRenderer::OnDisable() {
  if (index_.index) {
    GetTransform().RemoveObserver(*this);
    index_.index->Remove(*this);
  }
  SetVisible(false);
}

SpriteIndex& SpriteRenderer::Index(const Scene& scene) { return scene.StateOf<SpriteIndex>(); }

void SpriteRenderer::TransformChanged(Transform&) { DrawingFieldChanged(); }

void SpriteRenderer::DrawingFieldChanged() {
  if (index_.index) index_.index->Changed(*this);
}

void SpriteRenderer::SetSprite(const std::string& picturePath) {
  sprite.path = picturePath;
  // Resolve compares this counter, not the path, so even setting the same path again causes a new
  // lookup.
  ++pictureChanges_;
  DrawingFieldChanged();
}

void SpriteRenderer::SetFlipX(bool on) {
  flipX = on;
  DrawingFieldChanged();
}

void SpriteRenderer::SetFlipY(bool on) {
  flipY = on;
  DrawingFieldChanged();
}

void SpriteRenderer::SetPixelsPerUnit(float value) {
  pixelsPerUnit = value;
  DrawingFieldChanged();
}

void SpriteRenderer::SetPivot(Vector2 value) {
  pivot = value;
  DrawingFieldChanged();
}

void SpriteRenderer::SetVisible(bool visible) {
  // Without this check, handlers would hear of a change on every call rather than only when the
  // flag flips.
  if (visible == visible_) return;
  visible_ = visible;
  if (index_.index) index_.index->VisibilityChanged(*this, visible);
  // Those the object had when this began: a handler may add components (they go at the end).
  size_t count = Object().Components().size();
  // The size is read again each turn because a handler may also shorten the list; count alone
  // could then run past its end.
  for (size_t i = 0; i < count && i < Object().Components().size(); ++i) {
    Component* c = Object().Components()[i].get();
    if (c->IsDestroyed()) continue;
    if (visible) c->OnBecameVisible();
    else c->OnBecameInvisible();
  }
}

// The result is kept per cache and picture change, null included, so a failed lookup is not
// repeated. On a new sprite both counters are 0, and it is the null resolvedBy_ that forces the
// first lookup.
const Texture* SpriteRenderer::Resolve(TextureCache& textures) {
  if (resolvedBy_ != &textures || resolvedChange_ != pictureChanges_) {
    texture_ = sprite.path.empty() ? nullptr : textures.Picture(sprite.path);
    resolvedChange_ = pictureChanges_;
    resolvedBy_ = &textures;
  }
  return texture_.get();
}

// For example, a texture 256 pixels wide at 128 pixels per unit under an x scale of -2 becomes 2 *
// 256 / 128 = 4 units wide. With flipX off it is drawn mirrored, and a pivot.x of 0.25 becomes
// 0.75. A pixelsPerUnit of zero or less gives false, which also keeps the division valid.
bool SpriteRenderer::Place(TextureCache& textures, Placement& out) {
  const Texture* texture = Resolve(textures);
  if (!texture || pixelsPerUnit <= 0.0f) return false;
  const Transform& t = GetTransform();
  Vector3 scale = t.LossyScale();
  out.pivotPosition = t.Position().xy();
  out.size = {std::fabs(scale.x) * static_cast<float>(texture->Width()) / pixelsPerUnit,
              std::fabs(scale.y) * static_cast<float>(texture->Height()) / pixelsPerUnit};
  // A flip and a negative scale cancel out: the picture is mirrored only when exactly one of them
  // applies.
  out.flipX = flipX != (scale.x < 0.0f);
  out.flipY = flipY != (scale.y < 0.0f);
  out.pivot = {out.flipX ? 1.0f - pivot.x : pivot.x, out.flipY ? 1.0f - pivot.y : pivot.y};
  out.angleDegrees = t.EulerZ();
  return true;
}

// An unplaceable result is kept as well, so changed is true once for it and false until an input
// differs. In that case bounds and z keep their earlier values, so check the return value before
// using them.
bool SpriteRenderer::UpdatePlacement(TextureCache& textures, bool& changed) {
  changed = false;
  const Texture* texture = Resolve(textures);
  uint64_t version = GetTransform().WorldVersion();
  if (placed_.valid && placed_.worldVersion == version && placed_.texture == texture &&
      placed_.pixelsPerUnit == pixelsPerUnit && placed_.pivot == pivot && placed_.flipX == flipX && placed_.flipY == flipY)
    return placed_.placeable;
  changed = true;
  placed_.valid = true;
  placed_.worldVersion = version;
  placed_.texture = texture;
  placed_.pixelsPerUnit = pixelsPerUnit;
  placed_.pivot = pivot;
  placed_.flipX = flipX;
  placed_.flipY = flipY;
  placed_.placeable = Place(textures, placed_.placement);
  if (placed_.placeable) {
    placed_.bounds = WorldBounds(placed_.placement);
    placed_.z = GetTransform().Position().z;
  }
  return placed_.placeable;
}

// Takes no cache, so it cannot look a picture up; a picture set but not yet resolved shows as a
// counter mismatch and gives false.
bool SpriteRenderer::PlacementCurrent() const {
  return placed_.valid && placed_.placeable && resolvedBy_ && resolvedChange_ == pictureChanges_ &&
         placed_.texture == texture_.get() && placed_.worldVersion == GetTransform().WorldVersion() &&
         placed_.pixelsPerUnit == pixelsPerUnit && placed_.pivot == pivot && placed_.flipX == flipX && placed_.flipY == flipY;
}

RectF SpriteRenderer::WorldBounds(const Placement& p) {
  // The turned rectangle's corners relative to the pivot, then their enclosing box.
  float c = std::cos(p.angleDegrees * kDegreesToRadians);
  float s = std::sin(p.angleDegrees * kDegreesToRadians);
  float left = -p.pivot.x * p.size.x, right = left + p.size.x;
  float bottom = -p.pivot.y * p.size.y, top = bottom + p.size.y;
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (float x : {left, right}) {
    for (float y : {bottom, top}) {
      float wx = x * c - y * s, wy = x * s + y * c;
      minX = std::min(minX, wx);
      maxX = std::max(maxX, wx);
      minY = std::min(minY, wy);
      maxY = std::max(maxY, wy);
    }
  }
  return {p.pivotPosition.x + minX, p.pivotPosition.y + minY, maxX - minX, maxY - minY};
}

} // namespace eng
