#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {

class TextureCache;

// The enabled sprites of one scene, arranged so that a frame finds those in view without looking
// at the rest: sprites that have stayed put for a while sit in a grid of square cells by their
// world bounds; sprites whose transform chain, picture or drawing fields changed lately are kept in
// a list of moving ones and placed again each frame (as are sprites without a picture yet, so a
// picture set directly shows up). Sprites too large for a few cells (the
// backgrounds) are always looked at. Enable order is kept, so whoever reports visibility changes
// can report them in the order the sprites were switched on.
class SpriteIndex {
public:
  static constexpr float kCellSize = 4.0f;
  // A sprite still for this many frames joins the grid.
  static constexpr int kSettleFrames = 30;
  // A sprite over more cells than this is looked at every frame instead.
  static constexpr int kMaxCells = 64;

  SpriteIndex() = default;
  SpriteIndex(const SpriteIndex&) = delete;
  SpriteIndex& operator=(const SpriteIndex&) = delete;

  void Add(SpriteRenderer& sprite);
  void Remove(SpriteRenderer& sprite);
  // Its placement may have changed: it moves to the moving list.
  void Changed(SpriteRenderer& sprite);
  // Its visible flag changed (kept so that hiding what left the view needs no search).
  void VisibilityChanged(SpriteRenderer& sprite, bool visible);

  // Every placeable sprite whose world bounds meet the view, in no set order (each sprite's enable
  // order tells the order they were switched on).
  void Collect(TextureCache& textures, const RectF& view, std::vector<SpriteRenderer*>& inView);
  // Whether the sprite was among those in view at the last collection.
  bool InLastView(const SpriteRenderer& sprite) const { return sprite.marks_.inView == collectStamp_; }
  // The sprites whose visible flag is on.
  const std::vector<SpriteRenderer*>& Shown() const { return shown_; }
  size_t Count() const { return count_; }
  size_t MovingCount() const { return moving_.size(); }

private:
  static uint64_t CellKey(int x, int y);
  void Settle(TextureCache& textures);
  void InsertStill(SpriteRenderer& sprite);
  void RemoveStill(SpriteRenderer& sprite);
  void AddMoving(SpriteRenderer& sprite);
  void RemoveMoving(SpriteRenderer& sprite);
  void Show(SpriteRenderer& sprite, std::vector<SpriteRenderer*>& inView);
  void Consider(SpriteRenderer& sprite, const RectF& view, std::vector<SpriteRenderer*>& inView);

  size_t count_ = 0;
  uint64_t nextOrder_ = 1;
  uint64_t collectStamp_ = 1;
  std::vector<SpriteRenderer*> moving_;
  std::vector<SpriteRenderer*> large_;
  // A still sprite as its cells list it: its bounds and first cell are kept beside it, so a frame
  // passes over the sprites of the cells it reaches without reading the sprites themselves.
  struct CellEntry {
    SpriteRenderer* sprite;
    RectF bounds;
    int x0, y0;
  };
  std::unordered_map<uint64_t, std::vector<CellEntry>> cells_;
  std::vector<SpriteRenderer*> shown_;
};

} // namespace eng
