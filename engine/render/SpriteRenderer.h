#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ResourceRef.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

namespace eng {

class TextureCache;

// Draws a picture at its object's place in the world: pixelsPerUnit picture pixels make one world
// unit, the pivot (0..1 within the picture, from the bottom left) sits on the object's position,
// the object's rotation and scale apply (a negative scale mirrors). Drawn by sorting order, then
// larger z first, then creation order; later ones cover earlier ones.
class SpriteRenderer : public Component {
public:
  SpriteRenderer();
  ~SpriteRenderer() override;
  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

  const PictureRef& Sprite() const { return sprite; }
  void SetSprite(const std::string& picturePath);
  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }
  bool FlipX() const { return flipX; }
  bool FlipY() const { return flipY; }
  void SetFlipX(bool on) { flipX = on; }
  void SetFlipY(bool on) { flipY = on; }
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

  // Render system side: every enabled sprite of active objects, and visibility changes.
  static const std::vector<SpriteRenderer*>& Enabled(const Scene& scene);
  void SetVisible(bool visible);

  PictureRef sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;
  float pixelsPerUnit = 128.0f;
  Vector2 pivot{0.5f, 0.5f};

private:
  const Texture* Resolve(TextureCache& textures);

  uint64_t creationOrder_;
  bool visible_ = false;
  std::shared_ptr<Texture> texture_;
  std::string resolvedPath_;
  const TextureCache* resolvedBy_ = nullptr;
};

} // namespace eng
