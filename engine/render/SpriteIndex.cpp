/*
 * Finds the sprites that overlap the view without testing each still one. Every added sprite is
 * either moving or still: Settle updates the moving ones and hands the quiet ones to a grid of
 * cells, or to a separate list if they span too many, and Changed sends them back. Collect runs
 * Settle first, then searches the moving list, the large list and the cells under the view, with a
 * stamp that stops a sprite from being looked at twice. The list of visible sprites is kept
 * independently of this.
 */
#include "engine/render/SpriteIndex.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteRenderer.h"

namespace eng {
namespace {

// Rectangles that only touch do not overlap: one spanning x 0 to 10 misses one that starts at 10.
bool Overlaps(const RectF& a, const RectF& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Floor, not a plain cast, keeps cells equal in size across zero: half a cell left of the origin
// is cell -1, where a cast would give 0.
int CellOf(float coordinate) { return static_cast<int>(std::floor(coordinate / SpriteIndex::kCellSize)); }

// Removes by swapping the last one in; the moved one's place is written back through slot.
template <class Slot> void SwapRemove(std::vector<SpriteRenderer*>& list, size_t at, Slot slot) {
  // If the removed sprite is itself the last, its slot is written with its old place again, so
  // callers must clear that slot afterwards, not before.
  list[at] = list.back();
  slot(*list[at]) = at;
  list.pop_back();
}

} // namespace

uint64_t SpriteIndex::CellKey(int x, int y) {
  // Going through uint32_t stops a negative y from spreading its sign bits over x: cell (1, -1)
  // gives 0x00000001FFFFFFFF.
  return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
}

void SpriteIndex::Add(SpriteRenderer& sprite) {
  auto& entry = sprite.index_;
  // The sprite must not be listed already, as its record is wiped here without leaving any list.
  entry = {};
  sprite.marks_ = {};
  entry.index = this;
  entry.order = nextOrder_++;
  ++count_;
  sprite.TellWatchers();
  AddMoving(sprite);
  if (sprite.visible_) {
    entry.shownAt = shown_.size();
    shown_.push_back(&sprite);
  }
}

void SpriteIndex::Remove(SpriteRenderer& sprite) {
  auto& entry = sprite.index_;
  if (entry.index != this) return;
  if (entry.movingAt != SpriteRenderer::IndexEntry::kNone) RemoveMoving(sprite);
  else RemoveStill(sprite);
  if (entry.shownAt != SpriteRenderer::IndexEntry::kNone)
    SwapRemove(shown_, entry.shownAt, [](SpriteRenderer& s) -> size_t& { return s.index_.shownAt; });
  entry = {};
  sprite.marks_ = {};
  --count_;
  sprite.TellWatchers();
}

void SpriteIndex::Changed(SpriteRenderer& sprite) {
  auto& entry = sprite.index_;
  sprite.TellWatchers();
  // Set even for a sprite that is already moving, so the next Settle starts its quiet count again.
  entry.changed = true;
  entry.stillFrames = 0;
  if (entry.movingAt != SpriteRenderer::IndexEntry::kNone) return;
  RemoveStill(sprite);
  AddMoving(sprite);
}

void SpriteIndex::VisibilityChanged(SpriteRenderer& sprite, bool visible) {
  auto& entry = sprite.index_;
  bool listed = entry.shownAt != SpriteRenderer::IndexEntry::kNone;
  if (visible && !listed) {
    entry.shownAt = shown_.size();
    shown_.push_back(&sprite);
  } else if (!visible && listed) {
    SwapRemove(shown_, entry.shownAt, [](SpriteRenderer& s) -> size_t& { return s.index_.shownAt; });
    entry.shownAt = SpriteRenderer::IndexEntry::kNone;
  }
}

void SpriteIndex::AddMoving(SpriteRenderer& sprite) {
  sprite.index_.movingAt = moving_.size();
  sprite.index_.changed = true;
  moving_.push_back(&sprite);
}

void SpriteIndex::RemoveMoving(SpriteRenderer& sprite) {
  SwapRemove(moving_, sprite.index_.movingAt, [](SpriteRenderer& s) -> size_t& { return s.index_.movingAt; });
  sprite.index_.movingAt = SpriteRenderer::IndexEntry::kNone;
}

void SpriteIndex::InsertStill(SpriteRenderer& sprite) {
  auto& entry = sprite.index_;
  const RectF& b = sprite.KeptBounds();
  // The cell range is stored because RemoveStill may run after the bounds were recomputed, and
  // must still find the cells the sprite was put in.
  entry.x0 = CellOf(b.x);
  entry.y0 = CellOf(b.y);
  entry.x1 = CellOf(b.x + b.w);
  entry.y1 = CellOf(b.y + b.h);
  // Both ends count: cells 0..2 by 0..1 make 3 * 2 = 6. The 64-bit sums keep far-apart corners
  // from overflowing.
  int64_t cells = (static_cast<int64_t>(entry.x1) - entry.x0 + 1) * (static_cast<int64_t>(entry.y1) - entry.y0 + 1);
  entry.inGrid = true;
  if (cells > kMaxCells || cells <= 0) {
    entry.large = true;
    large_.push_back(&sprite);
    return;
  }
  for (int x = entry.x0; x <= entry.x1; ++x)
    for (int y = entry.y0; y <= entry.y1; ++y) cells_[CellKey(x, y)].push_back({&sprite, b, entry.x0, entry.y0});
}

void SpriteIndex::RemoveStill(SpriteRenderer& sprite) {
  auto& entry = sprite.index_;
  if (!entry.inGrid) return;
  entry.inGrid = false;
  if (entry.large) {
    std::erase(large_, &sprite);
    entry.large = false;
    return;
  }
  for (int x = entry.x0; x <= entry.x1; ++x)
    for (int y = entry.y0; y <= entry.y1; ++y) {
      auto cell = cells_.find(CellKey(x, y));
      // An emptied cell stays in the map: Collect may be walking this very list by reference when
      // a sprite leaves it.
      if (cell != cells_.end()) std::erase_if(cell->second, [&](const CellEntry& e) { return e.sprite == &sprite; });
    }
}

// The moving sprites are placed again; those that kept still long enough join the grid.
void SpriteIndex::Settle(TextureCache& textures) {
  for (size_t i = 0; i < moving_.size();) {
    SpriteRenderer& sprite = *moving_[i];
    auto& entry = sprite.index_;
    bool recomputed = false;
    bool placeable = sprite.UpdatePlacement(textures, recomputed);
    // A newly added sprite arrives with changed set, so its first Settle counts as zero and it can
    // join the grid kSettleFrames calls later at the earliest. One that cannot be placed stays
    // among the moving ones however long it is quiet.
    if (recomputed || entry.changed) entry.stillFrames = 0;
    else ++entry.stillFrames;
    entry.changed = false;
    if (placeable && entry.stillFrames >= kSettleFrames) {
      RemoveMoving(sprite);
      InsertStill(sprite);
      continue; // the last one was swapped into this place
    }
    ++i;
  }
}

void SpriteIndex::Consider(SpriteRenderer& sprite, const RectF& view, std::vector<SpriteRenderer*>& inView) {
  if (sprite.marks_.seen == collectStamp_) return;
  sprite.marks_.seen = collectStamp_;
  if (Overlaps(sprite.KeptBounds(), view)) Show(sprite, inView);
}

void SpriteIndex::Show(SpriteRenderer& sprite, std::vector<SpriteRenderer*>& inView) {
  sprite.marks_.inView = collectStamp_;
  inView.push_back(&sprite);
}

void SpriteIndex::Collect(TextureCache& textures, const RectF& view, std::vector<SpriteRenderer*>& inView) {
  inView.clear();
  // A new stamp makes all marks of earlier calls out of date at once, with no need to clear them.
  ++collectStamp_;
  Settle(textures);
  for (SpriteRenderer* sprite : moving_)
    if (sprite->placed_.placeable) Consider(*sprite, view, inView);
  // Still sprites in view: their fields are checked again, as a drawn sprite's must be current.
  auto consider = [&](SpriteRenderer* sprite) {
    if (sprite->marks_.seen == collectStamp_) return;
    if (sprite->SettledPlacementHolds(textures)) return Consider(*sprite, view, inView);
    bool recomputed = false;
    if (!sprite->UpdatePlacement(textures, recomputed)) {
      sprite->marks_.seen = collectStamp_;
      Changed(*sprite); // lost its picture: watched among the moving ones
      return;
    }
    if (recomputed) {
      // Changed appends the sprite to the moving list, whose loop has already ended, so it is
      // tested against the view right here and not left for the next call.
      sprite->marks_.seen = collectStamp_;
      Changed(*sprite);
      if (Overlaps(sprite->KeptBounds(), view)) Show(*sprite, inView);
      return;
    }
    Consider(*sprite, view, inView);
  };
  for (size_t i = 0; i < large_.size();) {
    SpriteRenderer* sprite = large_[i];
    consider(sprite);
    // If consider moved the sprite out, the next one has slid into place i, so the index stays.
    if (i < large_.size() && large_[i] == sprite) ++i;
  }
  int x0 = CellOf(view.x), x1 = CellOf(view.x + view.w), y0 = CellOf(view.y), y1 = CellOf(view.y + view.h);
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) {
      auto cell = cells_.find(CellKey(x, y));
      if (cell == cells_.end()) continue;
      // A sprite found changed leaves the cell: walked by index.
      auto& list = cell->second;
      for (size_t i = 0; i < list.size();) {
        const CellEntry& e = list[i];
        // One listed in several cells is looked at from the first of them the view reaches; one
        // whose kept bounds miss the view is passed over (its fields are looked at when in view).
        if (x != std::max(e.x0, x0) || y != std::max(e.y0, y0) || !Overlaps(e.bounds, view)) {
          ++i;
          continue;
        }
        SpriteRenderer* sprite = e.sprite;
        // Only this cell looks at it, and only the moving and large lists were looked at before.
        if (sprite->SettledPlacementHolds(textures)) {
          sprite->marks_.seen = collectStamp_;
          Show(*sprite, inView);
          ++i;
          continue;
        }
        consider(sprite);
        // As with the large list, the index advances only if the sprite is still at this place.
        if (i < list.size() && list[i].sprite == sprite) ++i;
      }
    }
}

} // namespace eng
