#pragma once

namespace eng {

class SpriteRenderer;

// Relies on what it last read of a sprite's place (its kept bounds, whether it is switched on and
// settled): told when the sprite is switched on or off, is destroyed, or anything it is placed from
// changes (its transform chain, picture, flips, pivot or size through the setters).
class SpriteWatcher {
public:
  virtual void SpriteChanged(SpriteRenderer& sprite) = 0;

protected:
  ~SpriteWatcher() = default;
};

} // namespace eng
