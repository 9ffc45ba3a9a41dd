#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

class GameManagerScript;
namespace eng {
class RectTransform;
}

// Keeps the heads-up display off what the player must see: a piece of it (the energy bar, the
// cheese counter, a button, the joystick ring) with the mouse, the finish or an uneaten cheese under
// it fades to a light see-through look within a quarter second, and comes back when they have left.
// A faded piece still takes touches: only its look changes.
class HeadsUpFadeScript : public eng::Component {
public:
  std::vector<eng::SceneObject*> pieces;
  float fadedAlpha = 0.35f;
  float fadeSeconds = 0.2f;
  // Half the size, in world units, of what must stay seen around each watched thing's centre.
  float watchedHalfSize = 0.5f;

  void Fields(eng::FieldVisitor& f) override;
  void Start() override;
  void LateUpdate() override;

  // Whether a piece is faded now (it has something under it).
  bool IsFaded(const eng::SceneObject* piece) const;
  // Screen rects (pixels, origin bottom left) of what must stay seen this frame.
  std::vector<eng::RectF> WatchedScreenRects() const;

private:
  void SetFaded(size_t index, bool faded);
  // The piece's rect on the canvas, or nothing when it has none. Kept while the piece's rect
  // component, its transforms up the chain, its pivot and its size stay as they were.
  const eng::RectF* AreaOf(size_t index, eng::SceneObject& piece);

  GameManagerScript* _gameManagerScriptRef = nullptr;
  std::vector<bool> _faded;
  struct PieceArea {
    const eng::SceneObject* object = nullptr;
    uint64_t foundAt = 0; // the scene's find version the rect component was found at
    const eng::RectTransform* rect = nullptr;
    uint64_t placedAt = 0; // the world version of the transforms the area was worked out for
    eng::Vector2 pivot, size;
    eng::RectF area;
  };
  std::vector<PieceArea> _areas;
};
