// One physics step and one ray cast of a level-sized world, through the engine and in bare Box2D
// with the same fixtures and the same moves, so the cost of our sync and trigger tracking shows as
// a ratio; and the same step with a thousand static trigger tiles under the moving bodies.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

namespace {

// 25 rows of 60 one-unit walls, rows 3 units apart; bodies run along the corridors between them.
constexpr int kWalls = 1500;
constexpr int kWallsPerRow = 60;
constexpr int kRowSpacing = 3;
constexpr int kDynamic = 30;
constexpr int kKinematic = 40;
constexpr int kStaticTriggers = 10;
constexpr int kTriggerTiles = 1000;
constexpr float kStep = 0.02f;

eng::Vector2 WallAt(int i) { return {static_cast<float>(i % kWallsPerRow), static_cast<float>(i / kWallsPerRow * kRowSpacing)}; }
float CorridorY(int i) { return static_cast<float>((i % 24) * kRowSpacing) + 1.5f; }

// Dynamic bodies bob across their corridor into the walls; kinematic triggers sweep along it.
eng::Vector2 DynamicAt(int i, int frame) {
  return {3.0f + static_cast<float>(i % 10) * 5.5f, CorridorY(i) + 1.3f * std::sin(0.15f * static_cast<float>(frame + i))};
}
eng::Vector2 KinematicAt(int i, int frame) {
  return {30.0f + 25.0f * std::sin(0.02f * static_cast<float>(frame) + static_cast<float>(i)),
          CorridorY(i + 7) + 0.9f * std::cos(0.1f * static_cast<float>(frame + i))};
}
eng::Vector2 StaticTriggerAt(int i) { return {5.0f + static_cast<float>(i) * 5.0f, CorridorY(i * 2)}; }
// Floor tiles (markers, traps, the finish) along the corridors, one unit apart.
eng::Vector2 TileAt(int i) { return {static_cast<float>(i % kWallsPerRow), CorridorY(i / kWallsPerRow)}; }

// Listens to every contact and does nothing, as a component that ignores most of what it meets.
class IgnoringListener : public eng::Component {
public:
  void OnTriggerEnter(eng::Collider&) override { ++heard; }
  void OnTriggerStay(eng::Collider&) override { ++heard; }
  void OnTriggerExit(eng::Collider&) override { ++heard; }
  void OnCollisionEnter(const eng::Collision&) override { ++heard; }
  static inline long heard = 0;
};

// The level world through the engine: walls under a level object, as the level generator builds
// them, moving mice and sight triggers, a few cheese triggers and optionally floor trigger tiles.
struct EngineLevel {
  explicit EngineLevel(int tiles = 0) : physics(engine.AddSystem(std::make_unique<eng::PhysicsSystem>())) {
    eng::Scene& scene = engine.GetScene();
    eng::SceneObject* level = scene.CreateObject("Level");
    for (int i = 0; i < kWalls; ++i) {
      auto* wall = scene.CreateObject("Wall", &level->GetTransform());
      wall->GetTransform().SetLocalPosition(WallAt(i));
      wall->AddComponent<eng::BoxCollider>();
    }
    for (int i = 0; i < kDynamic; ++i) {
      auto* o = scene.CreateObject("Mouse");
      o->GetTransform().SetPosition(DynamicAt(i, 0));
      o->AddComponent<eng::RigidBody>()->SetConstraints(eng::RigidBodyConstraints::FreezeRotation);
      o->AddComponent<eng::CircleCollider>()->SetRadius(0.3f);
      o->AddComponent<IgnoringListener>();
      dynamic.push_back(&o->GetTransform());
    }
    for (int i = 0; i < kKinematic; ++i) {
      auto* o = scene.CreateObject("Ray");
      o->GetTransform().SetPosition(KinematicAt(i, 0));
      o->AddComponent<eng::RigidBody>()->SetBodyType(eng::RigidBodyType::Kinematic);
      auto* c = o->AddComponent<eng::CircleCollider>();
      c->SetRadius(0.2f);
      c->SetTrigger(true);
      o->AddComponent<IgnoringListener>();
      kinematic.push_back(&o->GetTransform());
    }
    for (int i = 0; i < kStaticTriggers; ++i) {
      auto* o = scene.CreateObject("Cheese");
      o->GetTransform().SetPosition(StaticTriggerAt(i));
      o->AddComponent<eng::BoxCollider>()->SetTrigger(true);
      o->AddComponent<IgnoringListener>();
    }
    for (int i = 0; i < tiles; ++i) {
      auto* tile = scene.CreateObject("Tile", &level->GetTransform());
      tile->GetTransform().SetLocalPosition(TileAt(i));
      auto* box = tile->AddComponent<eng::BoxCollider>();
      box->SetSize({0.5f, 0.5f});
      box->SetTrigger(true);
    }
  }
  // Kept out of line, as the bare world's, so a profiler can count one step of each alone
  // (valgrind --tool=callgrind, inclusive cost of MoveAndStep per call).
  [[gnu::noinline]] void MoveAndStep(int frame) {
    for (int i = 0; i < kDynamic; ++i) dynamic[static_cast<size_t>(i)]->SetPosition(DynamicAt(i, frame));
    for (int i = 0; i < kKinematic; ++i) kinematic[static_cast<size_t>(i)]->SetPosition(KinematicAt(i, frame));
    physics->FixedStep(kStep);
  }

  eng::Engine engine;
  eng::PhysicsSystem* physics;
  std::vector<eng::Transform*> dynamic, kinematic;
};

void StepLevel(benchmark::State& state, int tiles) {
  EngineLevel level(tiles);
  int frame = 0;
  IgnoringListener::heard = 0;
  for (auto _ : state) level.MoveAndStep(++frame);
  state.counters["trigger_pairs"] = static_cast<double>(level.physics->World().TriggerPairCount());
  state.counters["events_per_step"] = static_cast<double>(IgnoringListener::heard) / static_cast<double>(frame);
}

void BM_PhysicsStepLevel(benchmark::State& state) { StepLevel(state, 0); }
BENCHMARK(BM_PhysicsStepLevel)->Unit(benchmark::kMicrosecond);

// The same world with and without a thousand static trigger tiles: tiles cost only where
// something moves over them.
void BM_PhysicsStepNoTriggers(benchmark::State& state) { StepLevel(state, 0); }
BENCHMARK(BM_PhysicsStepNoTriggers)->Unit(benchmark::kMicrosecond);
void BM_PhysicsStepStaticTriggers(benchmark::State& state) { StepLevel(state, kTriggerTiles); }
BENCHMARK(BM_PhysicsStepStaticTriggers)->Unit(benchmark::kMicrosecond);

// The level world in bare Box2D: the same fixtures on bodies of the same kinds, the map's walls
// on one static body as a Box2D user builds a tile map.
struct BareLevel {
  BareLevel() : world({0.0f, 0.0f}) {
    world.SetContinuousPhysics(false); // as the engine's world
    b2Body* walls = AddBody(b2_staticBody, {0.0f, 0.0f});
    for (int i = 0; i < kWalls; ++i) AddBox(walls, false, WallAt(i));
    for (int i = 0; i < kDynamic; ++i) {
      dynamic.push_back(AddBody(b2_dynamicBody, DynamicAt(i, 0)));
      AddCircle(dynamic.back(), 0.3f, false);
    }
    for (int i = 0; i < kKinematic; ++i) {
      kinematic.push_back(AddBody(b2_kinematicBody, KinematicAt(i, 0)));
      AddCircle(kinematic.back(), 0.2f, true);
    }
    for (int i = 0; i < kStaticTriggers; ++i) AddBox(AddBody(b2_staticBody, StaticTriggerAt(i)), true, {0.0f, 0.0f});
  }
  b2Body* AddBody(b2BodyType type, eng::Vector2 at) {
    b2BodyDef def;
    def.type = type;
    def.position = {at.x, at.y};
    def.fixedRotation = type == b2_dynamicBody;
    return world.CreateBody(&def);
  }
  static void AddCircle(b2Body* body, float radius, bool sensor) {
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef def;
    def.shape = &circle;
    def.isSensor = sensor;
    def.density = sensor ? 0.0f : 1.0f;
    def.friction = 0.4f;
    body->CreateFixture(&def);
  }
  static void AddBox(b2Body* body, bool sensor, eng::Vector2 at) {
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f, {at.x, at.y}, 0.0f);
    b2FixtureDef def;
    def.shape = &box;
    def.isSensor = sensor;
    def.friction = 0.4f;
    body->CreateFixture(&def);
  }
  // Moved bodies are woken, as the engine does, so Box2D keeps their contacts up to date.
  [[gnu::noinline]] void MoveAndStep(int frame) {
    for (int i = 0; i < kDynamic; ++i) {
      eng::Vector2 p = DynamicAt(i, frame);
      dynamic[static_cast<size_t>(i)]->SetTransform({p.x, p.y}, 0.0f);
      dynamic[static_cast<size_t>(i)]->SetAwake(true);
    }
    for (int i = 0; i < kKinematic; ++i) {
      eng::Vector2 p = KinematicAt(i, frame);
      kinematic[static_cast<size_t>(i)]->SetTransform({p.x, p.y}, 0.0f);
      kinematic[static_cast<size_t>(i)]->SetAwake(true);
    }
    world.Step(kStep, 8, 3);
  }

  b2World world;
  std::vector<b2Body*> dynamic, kinematic;
};

void BM_PhysicsStepBareBox2D(benchmark::State& state) {
  BareLevel level;
  int frame = 0;
  for (auto _ : state) level.MoveAndStep(++frame);
  state.counters["contacts"] = static_cast<double>(level.world.GetContactCount());
}
BENCHMARK(BM_PhysicsStepBareBox2D)->Unit(benchmark::kMicrosecond);

// A ray down across a corridor into the next row of walls, a little further along each time (a
// cat looking for the mouse), between steps in which nothing but the ray changes.
eng::Vector2 RayOrigin(int i) { return {0.25f + static_cast<float>(i % 230) * 0.25f, CorridorY(i % 24) + 1.0f}; }
constexpr float kRayLength = 3.0f;

void BM_RaycastLevel(benchmark::State& state) {
  EngineLevel level;
  for (int frame = 1; frame <= 3; ++frame) level.MoveAndStep(frame);
  eng::PhysicsWorld& world = level.physics->World();
  int i = 0, hits = 0;
  for (auto _ : state) {
    auto hit = world.Raycast(RayOrigin(++i), {0, -1}, kRayLength);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_RaycastLevel);

// The closest solid fixture, as the engine's ray cast finds it (triggers are passed through).
class BareClosestRay : public b2RayCastCallback {
public:
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float fraction) override {
    if (fixture->IsSensor()) return -1.0f;
    hit = fixture;
    hitPoint = point;
    return fraction;
  }
  b2Fixture* hit = nullptr;
  b2Vec2 hitPoint{};
};

void BM_RaycastBareBox2D(benchmark::State& state) {
  BareLevel level;
  for (int frame = 1; frame <= 3; ++frame) level.MoveAndStep(frame);
  int i = 0, hits = 0;
  for (auto _ : state) {
    eng::Vector2 from = RayOrigin(++i);
    BareClosestRay ray;
    level.world.RayCast(&ray, {from.x, from.y}, {from.x, from.y - kRayLength});
    hits += ray.hit != nullptr;
    benchmark::DoNotOptimize(ray.hitPoint);
  }
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_RaycastBareBox2D);

} // namespace
