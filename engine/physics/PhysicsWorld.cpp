#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/MoveSweeper.h"
#include "engine/physics/RigidBody.h"

namespace eng {
namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A body frozen completely weighs this many times its mass, so the solver moves the others.
constexpr float kFrozenMassFactor = 1e6f;
constexpr float kFriction = 0.4f;

// Which ancestors an object has: a re-parented collider may belong to another body now.
uintptr_t ChainKeyOf(const Transform& t) {
  uintptr_t key = 0;
  for (const Transform* p = &t; p; p = p->Parent()) key = key * 1000003u ^ reinterpret_cast<uintptr_t>(p);
  return key;
}

struct Pose {
  Vector2 position;
  float angle; // radians
};

Pose WorldPose(const Transform& t) { return {t.Position().xy(), t.EulerZ() / kDegrees}; }

ColliderRecord* RecordOf(b2Fixture* fixture) { return reinterpret_cast<ColliderRecord*>(fixture->GetUserData().pointer); }

// A kinematic body of triggers alone that does not move of itself (a cat's sense carried by the
// cat, a sight ray flown by its script) gives the solver nothing to do: triggers make no Box2D
// contacts, and without velocity its step leaves it exactly where it was set. It sleeps, so that
// the steps do not go over it; Box2D wakes it itself when it is given a velocity or a solid shape.
bool RestsWhenCarried(const b2Body& body) {
  if (body.GetType() != b2_kinematicBody || body.GetContactList() || body.GetJointList()) return false;
  if (body.GetLinearVelocity() != b2Vec2{0.0f, 0.0f} || body.GetAngularVelocity() != 0.0f) return false;
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
    if (!f->IsSensor()) return false;
  return true;
}


bool Accepts(const ColliderRecord& r, uint32_t layerMask, bool hitTriggers) {
  return ((layerMask >> r.layer) & 1u) && (hitTriggers || !r.trigger);
}

class ClosestRay : public b2RayCastCallback {
public:
  ClosestRay(uint32_t mask, bool triggers) : mask_(mask), triggers_(triggers) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    ColliderRecord* r = RecordOf(fixture);
    if (!r || !Accepts(*r, mask_, triggers_)) return -1.0f;
    hit = r;
    hitPoint = point;
    hitNormal = normal;
    hitFraction = fraction;
    return fraction;
  }
  ColliderRecord* hit = nullptr;
  b2Vec2 hitPoint, hitNormal;
  float hitFraction = 1.0f;

private:
  uint32_t mask_;
  bool triggers_;
};

class ShapeOverlaps : public b2QueryCallback {
public:
  ShapeOverlaps(const b2Shape& shape, const b2Transform& xf, uint32_t mask, bool triggers)
      : shape_(shape), xf_(xf), mask_(mask), triggers_(triggers) {}
  bool ReportFixture(b2Fixture* fixture) override {
    ColliderRecord* r = RecordOf(fixture);
    if (r && Accepts(*r, mask_, triggers_) && b2TestOverlap(&shape_, 0, fixture->GetShape(), 0, xf_, fixture->GetBody()->GetTransform()))
      found.push_back(r);
    return true;
  }
  std::vector<ColliderRecord*> found;

private:
  const b2Shape& shape_;
  b2Transform xf_;
  uint32_t mask_;
  bool triggers_;
};

} // namespace

PhysicsWorld::PhysicsWorld(PhysicsLayers layers) : layers_(std::move(layers)), world_(std::make_unique<b2World>(b2Vec2{0.0f, 0.0f})) {
  // Things move by their transforms or slowly, far less than a wall's width per step: continuous
  // collision would only cost time (it is most of a step's cost in a full level).
  world_->SetContinuousPhysics(false);
  world_->SetContactFilter(&recorder_);
  world_->SetContactListener(&recorder_);
  b2BodyDef ground;
  ground.type = b2_staticBody;
  ground_ = world_->CreateBody(&ground);
  ground_->SetEnabled(false);
  walls_ = world_->CreateBody(&ground);
}

PhysicsWorld::~PhysicsWorld() {
  // The records go with their pools; the transforms they watch may outlive the world.
  for (ColliderRecord* r : colliders_) r->collider->GetTransform().RemoveObserver(*r);
  for (BodyRecord* b : bodies_) b->rigid->GetTransform().RemoveObserver(*b);
}

void PhysicsWorld::SetLayers(PhysicsLayers layers) {
  layers_ = std::move(layers);
  // The next sync sees every layer as new and refilters.
  for (ColliderRecord* r : colliders_) {
    r->layer = -1;
    Queue(*r);
  }
}

BodyRecord* PhysicsWorld::LiveBody(PhysicsHandle handle) const {
  BodyRecord* record = bodyPool_.Find(handle);
  if (!record && handle.Valid()) Log::Warning("Physics: refused a stale rigid body handle (the body left the world)");
  return record;
}

ColliderRecord* PhysicsWorld::LiveCollider(PhysicsHandle handle) const {
  ColliderRecord* record = colliderPool_.Find(handle);
  if (!record && handle.Valid()) Log::Warning("Physics: refused a stale collider handle (the collider left the world)");
  return record;
}

void PhysicsWorld::Queue(ColliderRecord& r) {
  if (r.queued) return;
  r.queued = true;
  queue_.colliders.push_back(&r);
}

void PhysicsWorld::Touch(ColliderRecord& r) {
  if (r.touchedStep == triggerStep_) return;
  r.touchedStep = triggerStep_;
  touched_.push_back(&r);
}

// ---- bodies ----

PhysicsHandle PhysicsWorld::AddBody(RigidBody& rigid) {
  Transform& t = rigid.GetTransform();
  Pose pose = WorldPose(t);
  b2BodyDef def;
  def.type = Box2DType(rigid.BodyType());
  def.position = {pose.position.x, pose.position.y};
  def.angle = pose.angle;
  Vector2 velocity = rigid.Velocity();
  def.linearVelocity = {velocity.x, velocity.y};
  def.angularVelocity = rigid.AngularVelocity() / kDegrees;
  def.linearDamping = rigid.LinearDamping();
  def.angularDamping = rigid.AngularDamping();
  def.fixedRotation = rigid.Constraints() != RigidBodyConstraints::None;
  auto owned = std::make_unique<BodyRecord>();
  BodyRecord& record = *owned;
  record.handle = bodyPool_.Create(std::move(owned));
  record.rigid = &rigid;
  record.body = world_->CreateBody(&def);
  record.index = bodies_.size();
  record.position = pose.position;
  record.angle = pose.angle;
  record.tracked = record.body->GetTransform();
  record.queue = &queue_;
  bodies_.push_back(&record);
  t.AddObserver(record);
  MarkMassDirty(record);
  // Colliders below it now belong to it (or still to a nearer body).
  std::vector<Collider*> below;
  rigid.Object().GetComponentsInChildren(below);
  for (Collider* c : below)
    if (ColliderRecord* r = colliderPool_.Find(c->Handle())) {
      r->needsAttach = true;
      Queue(*r);
    }
  return record.handle;
}

void PhysicsWorld::RemoveBody(PhysicsHandle handle) {
  BodyRecord* record = LiveBody(handle);
  if (!record) return;
  // Its colliders find another body (or become walls) at the next sync; Box2D drops their fixtures.
  for (ColliderRecord* c : record->colliders) {
    c->fixture = nullptr;
    c->body = nullptr;
    c->rigid = nullptr;
    c->needsAttach = true;
    Queue(*c);
    Touch(*c);
  }
  std::erase(proxiesStale_, record->body);
  std::erase_if(frozen_, [&](const FrozenPose& f) { return f.body == record; });
  std::erase(queue_.bodies, record);
  std::erase(massQueue_, record);
  record->rigid->GetTransform().RemoveObserver(*record);
  world_->DestroyBody(record->body);
  bodies_.back()->index = record->index;
  bodies_[record->index] = bodies_.back();
  bodies_.pop_back();
  bodyPool_.Release(handle);
}

b2Body* PhysicsWorld::BodyOf(PhysicsHandle handle) const {
  BodyRecord* record = LiveBody(handle);
  return record ? record->body : nullptr;
}

void PhysicsWorld::MarkMassDirty(BodyRecord& b) {
  b.massDirty = true;
  if (b.massQueued) return;
  b.massQueued = true;
  massQueue_.push_back(&b);
}

void PhysicsWorld::BodyMassChanged(PhysicsHandle handle) {
  if (BodyRecord* record = LiveBody(handle)) MarkMassDirty(*record);
}

void PhysicsWorld::SettleMass(PhysicsHandle handle) {
  if (BodyRecord* record = LiveBody(handle); record && record->massDirty) ApplyMass(*record);
}

void PhysicsWorld::SyncBody(BodyRecord& b) {
  Transform& t = b.rigid->GetTransform();
  Pose pose = WorldPose(t);
  if (pose.position == b.position && pose.angle == b.angle) return;
  b.position = pose.position;
  b.angle = pose.angle;
  b2Vec2 to{pose.position.x, pose.position.y};
  if (b.body->GetType() == b2_dynamicBody) {
    b2Vec2 from = b.body->GetPosition();
    if (MoveSweeper::NeedsSweep(b, (to - from).Length())) to = MoveSweeper(*world_).End(b, from, to, pose.angle);
  }
  // The transform keeps the asked pose until the step: the write-back then shows where it ended.
  b.body->SetTransform(to, pose.angle);
  if (b.body->GetType() != b2_staticBody) b.body->SetAwake(!RestsWhenCarried(*b.body));
}

void PhysicsWorld::ApplyMass(BodyRecord& b) {
  b.massDirty = false;
  if (b.body->GetType() != b2_dynamicBody) return;
  b.body->ResetMassData();
  b2MassData mass;
  b.body->GetMassData(&mass);
  float wanted = std::max(b.rigid->Mass(), 1e-4f);
  if (mass.mass > 0.0f) {
    // Inertia about the centre scales with the mass; GetMassData gives it about the origin.
    float aboutCenter = mass.I - mass.mass * b2Dot(mass.center, mass.center);
    float scaled = aboutCenter * wanted / mass.mass;
    mass.mass = wanted;
    mass.I = scaled + wanted * b2Dot(mass.center, mass.center);
  } else {
    mass = {wanted, {0.0f, 0.0f}, wanted * 0.5f};
  }
  if (b.rigid->Constraints() == RigidBodyConstraints::FreezeAll) {
    mass.mass *= kFrozenMassFactor;
    mass.I *= kFrozenMassFactor;
  }
  b.body->SetMassData(&mass);
}

// ---- colliders ----

PhysicsHandle PhysicsWorld::AddCollider(Collider& collider) {
  auto owned = std::make_unique<ColliderRecord>();
  ColliderRecord& r = *owned;
  r.handle = colliderPool_.Create(std::move(owned));
  r.collider = &collider;
  r.id = nextColliderId_++;
  r.index = colliders_.size();
  r.queue = &queue_;
  colliders_.push_back(&r);
  collider.GetTransform().AddObserver(r);
  Queue(r);
  return r.handle;
}

// Out of the world and of every dispatch under way.
void PhysicsWorld::UnlinkCollider(ColliderRecord& r) {
  dispatcher_.Drop(r.collider);
  Detach(r);
  std::erase(queue_.colliders, &r);
  std::erase(touched_, &r);
  r.collider->GetTransform().RemoveObserver(r);
  colliders_.back()->index = r.index;
  colliders_[r.index] = colliders_.back();
  colliders_.pop_back();
  colliderPool_.Release(r.handle);
}

void PhysicsWorld::RemoveCollider(PhysicsHandle handle) {
  ColliderRecord* r = LiveCollider(handle);
  if (!r) return;
  std::vector<ContactEvent> exits;
  triggers_.Forget(*r, exits);
  // A pair nobody has heard begin yet ends unheard.
  std::erase_if(exits, [&](const ContactEvent& e) { return dispatcher_.EnterWaiting(e.a, e.b); });
  UnlinkCollider(*r);
  // Handlers may destroy anything, this collider too: nothing of it is touched after this.
  dispatcher_.Deliver(exits);
}

void PhysicsWorld::ForgetCollider(PhysicsHandle handle) {
  ColliderRecord* r = LiveCollider(handle);
  if (!r) return;
  std::vector<ContactEvent> ignored;
  triggers_.Forget(*r, ignored);
  UnlinkCollider(*r);
}

void PhysicsWorld::ColliderChanged(PhysicsHandle handle) {
  ColliderRecord* r = LiveCollider(handle);
  if (!r) return;
  r->shapeDirty = true;
  Queue(*r);
}

b2Fixture* PhysicsWorld::FixtureOf(PhysicsHandle handle) const {
  ColliderRecord* r = LiveCollider(handle);
  return r ? r->fixture : nullptr;
}

RigidBody* PhysicsWorld::AttachedBodyOf(PhysicsHandle handle) const {
  ColliderRecord* r = LiveCollider(handle);
  return r && r->rigid ? r->rigid->rigid : nullptr;
}

BodyRecord* PhysicsWorld::FindBody(const Collider& collider) const {
  for (const Transform* t = &collider.GetTransform(); t; t = t->Parent())
    for (const auto& c : t->Object().Components())
      if (auto* rigid = dynamic_cast<RigidBody*>(c.get()))
        if (BodyRecord* record = bodyPool_.Find(rigid->Handle()); record && record->rigid == rigid) return record;
  return nullptr;
}

void PhysicsWorld::Detach(ColliderRecord& r) {
  if (r.rigid) {
    std::erase(r.rigid->colliders, &r);
    MarkMassDirty(*r.rigid);
  }
  if (r.fixture) r.body->DestroyFixture(r.fixture);
  if (r.groundProxy >= 0) groundTriggers_.Remove(r.groundProxy);
  r.groundProxy = -1;
  r.fixture = nullptr;
  r.body = nullptr;
  r.rigid = nullptr;
}

bool PhysicsWorld::BelongsOnGround(const ColliderRecord& r) const { return !r.rigid && r.collider->IsTrigger(); }

namespace {
// Where the collider's object sits on its body, in the body's space.
ColliderFrame FrameOf(const ColliderRecord& r) {
  const Transform& t = r.collider->GetTransform();
  ColliderFrame frame;
  frame.scale = t.LossyScale().xy();
  if (!r.rigid) {
    // On the ground or the walls' body, in world coordinates.
    Pose own = WorldPose(t);
    frame.position = own.position;
    frame.angle = own.angle;
    return frame;
  }
  if (&r.rigid->rigid->Object() == &r.collider->Object()) return frame;
  Pose own = WorldPose(t);
  float c = std::cos(r.rigid->angle), s = std::sin(r.rigid->angle);
  Vector2 d = own.position - r.rigid->position;
  frame.position = {c * d.x + s * d.y, -s * d.x + c * d.y};
  frame.angle = own.angle - r.rigid->angle;
  return frame;
}
} // namespace

void PhysicsWorld::RebuildShape(ColliderRecord& r) {
  r.collider->BuildGeometry(r.frame, r.geometry);
  r.shapeDirty = false;
}

void PhysicsWorld::Attach(ColliderRecord& r) {
  Detach(r);
  Touch(r);
  Collider& c = *r.collider;
  r.rigid = FindBody(c);
  if (r.rigid) {
    r.body = r.rigid->body;
    r.rigid->colliders.push_back(&r);
    MarkMassDirty(*r.rigid);
  } else if (c.IsTrigger()) {
    r.body = ground_;
  } else {
    r.body = walls_;
  }
  r.chainKey = ChainKeyOf(c.GetTransform());
  r.layer = c.Object().Layer();
  r.layerMask = layers_.MaskOf(r.layer);
  r.trigger = c.IsTrigger();
  r.frame = FrameOf(r);
  RebuildShape(r);
  b2FixtureDef def;
  def.shape = &r.geometry.Shape();
  def.isSensor = r.trigger;
  def.density = r.trigger ? 0.0f : 1.0f;
  def.friction = kFriction;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
  r.fixture = r.body->CreateFixture(&def);
  if (r.body == ground_) {
    b2AABB box;
    def.shape->ComputeAABB(&box, ground_->GetTransform(), 0);
    r.groundProxy = groundTriggers_.Add(r, box);
  }
  r.needsAttach = false;
}

void PhysicsWorld::SyncCollider(ColliderRecord& r) {
  Collider& c = *r.collider;
  if (r.needsAttach || ChainKeyOf(c.GetTransform()) != r.chainKey || (r.body == ground_) != BelongsOnGround(r)) {
    Attach(r);
    return;
  }
  Touch(r);
  int layer = c.Object().Layer();
  if (layer != r.layer) {
    r.layer = layer;
    r.layerMask = layers_.MaskOf(layer);
    r.fixture->Refilter();
  }
  if (c.IsTrigger() != r.trigger) {
    r.trigger = c.IsTrigger();
    r.fixture->SetSensor(r.trigger);
    r.fixture->SetDensity(r.trigger ? 0.0f : 1.0f);
    r.fixture->Refilter();
    if (r.rigid) MarkMassDirty(*r.rigid);
  }
  ColliderFrame frame = FrameOf(r);
  if (frame == r.frame && !r.shapeDirty) return;
  // A ground fixture is made again where it now is: refreshing it in place would refresh every
  // fixture on the ground. Triggers have no Box2D contacts to lose.
  if (r.body == ground_) {
    Attach(r);
    return;
  }
  r.frame = frame;
  RebuildShape(r);
  // The fixture keeps its contacts: only its shape changes in place.
  b2Shape* shape = r.fixture->GetShape();
  if (r.geometry.isCircle && shape->GetType() == b2Shape::e_circle) {
    *static_cast<b2CircleShape*>(shape) = r.geometry.circle;
  } else if (!r.geometry.isCircle && shape->GetType() == b2Shape::e_polygon) {
    *static_cast<b2PolygonShape*>(shape) = r.geometry.polygon;
  } else {
    Attach(r);
    return;
  }
  proxiesStale_.push_back(r.body);
  if (r.rigid) MarkMassDirty(*r.rigid);
}

void PhysicsWorld::RefreshProxies() {
  std::sort(proxiesStale_.begin(), proxiesStale_.end());
  proxiesStale_.erase(std::unique(proxiesStale_.begin(), proxiesStale_.end()), proxiesStale_.end());
  // Setting a body where it is recomputes its fixtures' bounds in the broad phase.
  for (b2Body* body : proxiesStale_) {
    body->SetTransform(body->GetPosition(), body->GetAngle());
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
  }
  proxiesStale_.clear();
}

void PhysicsWorld::Sync() {
  size_t count = queue_.bodies.size() + queue_.colliders.size() + massQueue_.size() + proxiesStale_.size();
  lastSyncCount_ = count;
  if (count == 0) return;
  // Bodies first: a collider's place on its body is worked out from the body's new pose.
  // Taken out of the queues first (the lists keep their room for the next sync).
  syncingBodies_.swap(queue_.bodies);
  for (BodyRecord* b : syncingBodies_) {
    b->queued = false;
    SyncBody(*b);
  }
  syncingBodies_.clear();
  syncingColliders_.swap(queue_.colliders);
  for (ColliderRecord* r : syncingColliders_) {
    r->queued = false;
    SyncCollider(*r);
  }
  syncingColliders_.clear();
  syncingBodies_.swap(massQueue_);
  for (BodyRecord* b : syncingBodies_) {
    b->massQueued = false;
    if (b->massDirty) ApplyMass(*b);
  }
  syncingBodies_.clear();
  RefreshProxies();
}

// ---- the step ----

void PhysicsWorld::HoldFrozenBodies() {
  frozen_.clear();
  for (BodyRecord* b : bodies_) {
    if (b->rigid->Constraints() != RigidBodyConstraints::FreezeAll || b->body->GetType() != b2_dynamicBody) continue;
    b->body->SetLinearVelocity({0.0f, 0.0f});
    b->body->SetAngularVelocity(0.0f);
    b2Vec2 p = b->body->GetPosition();
    frozen_.push_back({b, p.x, p.y, b->body->GetAngle()});
  }
}

void PhysicsWorld::ReleaseFrozenBodies() {
  for (const FrozenPose& f : frozen_) {
    b2Body* body = f.body->body;
    body->SetLinearVelocity({0.0f, 0.0f});
    body->SetAngularVelocity(0.0f);
    if (body->GetPosition() != b2Vec2{f.x, f.y} || body->GetAngle() != f.angle) body->SetTransform({f.x, f.y}, f.angle);
  }
  frozen_.clear();
}

void PhysicsWorld::WriteBackMoves() {
  for (BodyRecord* b : bodies_) {
    b2Body* body = b->body;
    if (body->GetType() == b2_staticBody || !body->IsAwake()) continue;
    b2Vec2 p = body->GetPosition();
    float angle = body->GetAngle();
    bool moved = p.x != b->position.x || p.y != b->position.y;
    bool turned = b->rigid->Constraints() == RigidBodyConstraints::None && angle != b->angle;
    if (!moved && !turned) continue;
    Transform& t = b->rigid->GetTransform();
    // The body and what rides on it stay as the solver left them: only bodies of their own below
    // it (a cat's senses) hear of the move.
    queue_.riding = b;
    if (moved) t.SetPosition({p.x, p.y, t.Position().z});
    if (turned) t.SetEulerZ(angle * kDegrees);
    queue_.riding = nullptr;
    b->position = {p.x, p.y};
    b->angle = turned ? angle : b->angle;
  }
}

// Colliders on bodies that moved since the last trigger update (by the solver, a velocity or the
// game) must be paired again; the rest keep their pairs.
void PhysicsWorld::TouchMovedBodies() {
  for (BodyRecord* b : bodies_) {
    const b2Transform& now = b->body->GetTransform();
    if (now.p == b->tracked.p && now.q.s == b->tracked.q.s && now.q.c == b->tracked.q.c) continue;
    b->tracked = now;
    for (ColliderRecord* c : b->colliders) Touch(*c);
  }
}

void PhysicsWorld::Step(float seconds) {
  Sync();
  HoldFrozenBodies();
  world_->Step(seconds, kVelocityIterations, kPositionIterations);
  ReleaseFrozenBodies();
  WriteBackMoves();
  TouchMovedBodies();
  events_.clear();
  triggers_.Update(*world_, groundTriggers_, touched_, triggerStep_, events_);
  touched_.clear();
  ++triggerStep_;
  recorder_.TakeBegun(events_);
  dispatcher_.Deliver(events_);
  events_.clear();
}

// ---- queries ----

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask,
                                                bool hitTriggers) {
  Sync();
  Vector2 dir = direction.Normalized();
  if (dir.SquaredLength() == 0.0f || !(distance > 0.0f)) return std::nullopt;
  distance = std::min(distance, 1e6f);
  Vector2 end = origin + dir * distance;
  ClosestRay ray(layerMask, hitTriggers);
  world_->RayCast(&ray, {origin.x, origin.y}, {end.x, end.y});
  if (hitTriggers) groundTriggers_.RayCast(ray, {origin.x, origin.y}, {end.x, end.y}, ray.hit ? ray.hitFraction : 1.0f);
  if (!ray.hit) return std::nullopt;
  return RaycastHit{ray.hit->collider, {ray.hitPoint.x, ray.hitPoint.y}, {ray.hitNormal.x, ray.hitNormal.y},
                    ray.hitFraction * distance};
}

std::vector<Collider*> PhysicsWorld::OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask, bool hitTriggers) {
  Sync();
  b2CircleShape circle;
  circle.m_radius = std::max(radius, 0.0f);
  b2Transform xf;
  xf.Set({center.x, center.y}, 0.0f);
  ShapeOverlaps query(circle, xf, layerMask, hitTriggers);
  b2AABB box;
  circle.ComputeAABB(&box, xf, 0);
  world_->QueryAABB(&query, box);
  if (hitTriggers) groundTriggers_.Query(query, box);
  std::sort(query.found.begin(), query.found.end(), [](ColliderRecord* a, ColliderRecord* b) { return a->id < b->id; });
  std::vector<Collider*> out;
  for (ColliderRecord* r : query.found) out.push_back(r->collider);
  return out;
}

Collider* PhysicsWorld::OverlapCircle(Vector2 center, float radius, uint32_t layerMask, bool hitTriggers) {
  auto all = OverlapCircleAll(center, radius, layerMask, hitTriggers);
  return all.empty() ? nullptr : all.front();
}

Collider* PhysicsWorld::OverlapPoint(Vector2 point, uint32_t layerMask, bool hitTriggers) {
  Sync();
  class PointQuery : public b2QueryCallback {
  public:
    PointQuery(b2Vec2 p, uint32_t mask, bool triggers) : p_(p), mask_(mask), triggers_(triggers) {}
    bool ReportFixture(b2Fixture* fixture) override {
      ColliderRecord* r = RecordOf(fixture);
      if (r && Accepts(*r, mask_, triggers_) && fixture->TestPoint(p_) && (!best || r->id < best->id)) best = r;
      return true;
    }
    ColliderRecord* best = nullptr;

  private:
    b2Vec2 p_;
    uint32_t mask_;
    bool triggers_;
  } query({point.x, point.y}, layerMask, hitTriggers);
  b2AABB box{{point.x, point.y}, {point.x, point.y}};
  world_->QueryAABB(&query, box);
  if (hitTriggers) groundTriggers_.Query(query, box);
  return query.best ? query.best->collider : nullptr;
}

// ---- outlines ----

void PhysicsWorld::DrawOutlines(const OutlineSegment& segment) const {
  constexpr int kCircleSides = 24;
  for (const ColliderRecord* r : colliders_) {
    if (!r->fixture) continue;
    const b2Transform& xf = r->body->GetTransform();
    auto toWorld = [&](b2Vec2 local) {
      b2Vec2 p = b2Mul(xf, local);
      return Vector2{p.x, p.y};
    };
    const b2Shape* shape = r->fixture->GetShape();
    if (shape->GetType() == b2Shape::e_circle) {
      auto* circle = static_cast<const b2CircleShape*>(shape);
      auto around = [&](int i) {
        float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSides;
        return toWorld(circle->m_p + circle->m_radius * b2Vec2{std::cos(a), std::sin(a)});
      };
      for (int i = 0; i < kCircleSides; ++i) segment(around(i), around(i + 1), r->trigger);
    } else if (shape->GetType() == b2Shape::e_polygon) {
      auto* polygon = static_cast<const b2PolygonShape*>(shape);
      for (int i = 0; i < polygon->m_count; ++i)
        segment(toWorld(polygon->m_vertices[i]), toWorld(polygon->m_vertices[(i + 1) % polygon->m_count]), r->trigger);
    }
  }
}

} // namespace eng
