#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

uint64_t NextCreationOrder() {
  static uint64_t next = 0;
  return ++next;
}

constexpr float kDegreesToRadians = 0.017453292519943295f;

} // namespace

ENG_REGISTER_COMPONENT(SpriteRenderer);

SpriteRenderer::SpriteRenderer() : creationOrder_(NextCreationOrder()) {}

SpriteRenderer::~SpriteRenderer() {
  if (Attached()) std::erase(GetScene().EnabledOf<SpriteRenderer>(), this);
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
  auto& sprites = GetScene().EnabledOf<SpriteRenderer>();
  if (std::find(sprites.begin(), sprites.end(), this) == sprites.end()) sprites.push_back(this);
}

void SpriteRenderer::OnDisable() {
  std::erase(GetScene().EnabledOf<SpriteRenderer>(), this);
  SetVisible(false);
}

const std::vector<SpriteRenderer*>& SpriteRenderer::Enabled(const Scene& scene) {
  return scene.EnabledOf<SpriteRenderer>();
}

void SpriteRenderer::SetSprite(const std::string& picturePath) { sprite.path = picturePath; }

void SpriteRenderer::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  // Copied: a handler may add components to the object.
  std::vector<Component*> components;
  for (auto& c : Object().Components()) components.push_back(c.get());
  for (Component* c : components) {
    if (c->IsDestroyed()) continue;
    if (visible) c->OnBecameVisible();
    else c->OnBecameInvisible();
  }
}

const Texture* SpriteRenderer::Resolve(TextureCache& textures) {
  if (resolvedBy_ != &textures || resolvedPath_ != sprite.path) {
    texture_ = sprite.path.empty() ? nullptr : textures.Picture(sprite.path);
    resolvedPath_ = sprite.path;
    resolvedBy_ = &textures;
  }
  return texture_.get();
}

bool SpriteRenderer::Place(TextureCache& textures, Placement& out) {
  const Texture* texture = Resolve(textures);
  if (!texture || pixelsPerUnit <= 0.0f) return false;
  const Transform& t = GetTransform();
  Vector3 scale = t.LossyScale();
  out.pivotPosition = t.Position().xy();
  out.size = {std::fabs(scale.x) * static_cast<float>(texture->Width()) / pixelsPerUnit,
              std::fabs(scale.y) * static_cast<float>(texture->Height()) / pixelsPerUnit};
  out.flipX = flipX != (scale.x < 0.0f);
  out.flipY = flipY != (scale.y < 0.0f);
  out.pivot = {out.flipX ? 1.0f - pivot.x : pivot.x, out.flipY ? 1.0f - pivot.y : pivot.y};
  out.angleDegrees = t.EulerZ();
  return true;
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
