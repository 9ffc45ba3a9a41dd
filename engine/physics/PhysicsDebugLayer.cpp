/*
 * Draws collider outlines on top of the rendered picture. The layer registers itself with
 * RenderSystem for its whole lifetime, and each draw reads the fixtures straight from the world's
 * collider records without syncing them first. Corner points go from body space to world space,
 * then to pixels, and each edge ends up as a row of small squares.
 */
#include "engine/physics/PhysicsDebugLayer.h"

#include <algorithm>
#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <cmath>
#include <numbers>

#include "engine/physics/ColliderRecord.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace eng {
namespace {
constexpr Color kSolid{0.2f, 1.0f, 0.3f, 0.9f};
constexpr Color kTrigger{1.0f, 0.9f, 0.2f, 0.9f};
constexpr float kDot = 2.0f;  // pixels: the size of one square of a line
constexpr int kCircleSides = 24;
constexpr int kMostDots = 4096; // per segment: a line far off screen costs no more than this

Vector2 ToWorld(const b2Body& body, b2Vec2 local) {
  b2Vec2 p = b2Mul(body.GetTransform(), local);
  return {p.x, p.y};
}
} // namespace

PhysicsDebugLayer::PhysicsDebugLayer(PhysicsWorld& world) : world_(world) { RenderSystem::AddLayer(*this); }

PhysicsDebugLayer::~PhysicsDebugLayer() { RenderSystem::RemoveLayer(*this); }

void PhysicsDebugLayer::DrawSegment(Renderer& renderer, const WorldToScreen& toScreen, Vector2 from, Vector2 to,
                                    Color color) const {
  Vector2 a = toScreen(from), b = toScreen(to);
  float length = Vector2::Distance(a, b);
  // A 100 pixel edge gives 50 steps and so 51 squares, touching one another. The lower bound of 1
  // keeps the division below from being 0/0 on a zero-length edge; past 8192 pixels the squares
  // spread apart instead of growing in number.
  int dots = std::clamp(static_cast<int>(length / kDot), 1, kMostDots);
  for (int i = 0; i <= dots; ++i) {
    Vector2 p = Vector2::Lerp(a, b, static_cast<float>(i) / static_cast<float>(dots));
    renderer.FillRect({p.x - kDot * 0.5f, p.y - kDot * 0.5f, kDot, kDot}, color);
  }
}

void PhysicsDebugLayer::DrawLayerContents(Renderer& renderer) {
  if (!visible_) return;
  WorldToScreen toScreen = worldToScreen_;
  if (!toScreen) {
    // Looked up again on each draw, so the lambda's camera pointer is used only within this call.
    Camera* camera = scene_ ? Camera::Main(*scene_) : nullptr;
    if (!camera) return;
    toScreen = [camera](Vector2 p) { return camera->WorldToScreenPoint(Vector3(p)); };
  }
  for (const ColliderRecord* r : world_.Colliders()) {
    // A record has no fixture, and perhaps no body, until the world's next sync attaches it, so
    // this check must come before the body is read.
    if (!r->fixture) continue;
    const b2Body& body = *r->body;
    Color color = r->trigger ? kTrigger : kSolid;
    const b2Shape* shape = r->fixture->GetShape();
    if (shape->GetType() == b2Shape::e_circle) {
      auto* circle = static_cast<const b2CircleShape*>(shape);
      // Corner i lies at i * 15 degrees: corner 6 is at 90, and corner 24 comes back to the start
      // and closes the ring.
      auto around = [&](int i) {
        float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSides;
        return ToWorld(body, circle->m_p + circle->m_radius * b2Vec2{std::cos(a), std::sin(a)});
      };
      for (int i = 0; i < kCircleSides; ++i) DrawSegment(renderer, toScreen, around(i), around(i + 1), color);
    } else if (shape->GetType() == b2Shape::e_polygon) {
      auto* polygon = static_cast<const b2PolygonShape*>(shape);
      // The remainder joins the last corner to the first: with 4 corners, edge 3 runs from corner
      // 3 to corner 0.
      for (int i = 0; i < polygon->m_count; ++i)
        DrawSegment(renderer, toScreen, ToWorld(body, polygon->m_vertices[i]),
                    ToWorld(body, polygon->m_vertices[(i + 1) % polygon->m_count]), color);
    }
  }
}

} // namespace eng
