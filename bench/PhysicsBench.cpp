// One physics step of a level-sized world, through the engine and in bare Box2D with the same
// fixtures and the same moves, so the cost of our sync and trigger tracking shows as a ratio.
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

// Listens to every contact and does nothing, as a component that ignores most of what it meets.
class IgnoringListener : public eng::Component {
public:
  void OnTriggerEnter(eng::Collider&) override { ++heard; }
  void OnTriggerStay(eng::Collider&) override { ++heard; }
  void OnTriggerExit(eng::Collider&) override { ++heard; }
  void OnCollisionEnter(const eng::Collision&) override { ++heard; }
  static inline long heard = 0;
};

void BM_PhysicsStepLevel(benchmark::State& state) {
  eng::Engine engine;
  auto* physics = engine.AddSystem(std::make_unique<eng::PhysicsSystem>());
  eng::Scene& scene = engine.GetScene();
  eng::SceneObject* level = scene.CreateObject("Level");
  for (int i = 0; i < kWalls; ++i) {
    auto* wall = scene.CreateObject("Wall", &level->GetTransform());
    wall->GetTransform().SetLocalPosition(WallAt(i));
    wall->AddComponent<eng::BoxCollider>();
  }
  std::vector<eng::Transform*> dynamic, kinematic;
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
  int frame = 0;
  IgnoringListener::heard = 0;
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < kDynamic; ++i) dynamic[static_cast<size_t>(i)]->SetPosition(DynamicAt(i, frame));
    for (int i = 0; i < kKinematic; ++i) kinematic[static_cast<size_t>(i)]->SetPosition(KinematicAt(i, frame));
    physics->FixedStep(kStep);
  }
  state.counters["trigger_pairs"] = static_cast<double>(physics->World().TriggerPairCount());
  state.counters["events_per_step"] = static_cast<double>(IgnoringListener::heard) / static_cast<double>(frame);
}
BENCHMARK(BM_PhysicsStepLevel)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepBareBox2D(benchmark::State& state) {
  b2World world({0.0f, 0.0f});
  world.SetContinuousPhysics(false); // as the engine's world
  auto addBody = [&](b2BodyType type, eng::Vector2 at) {
    b2BodyDef def;
    def.type = type;
    def.position = {at.x, at.y};
    def.fixedRotation = type == b2_dynamicBody;
    return world.CreateBody(&def);
  };
  auto addCircle = [](b2Body* body, float radius, bool sensor) {
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef def;
    def.shape = &circle;
    def.isSensor = sensor;
    def.density = sensor ? 0.0f : 1.0f;
    def.friction = 0.4f;
    body->CreateFixture(&def);
  };
  auto addBox = [](b2Body* body, bool sensor) {
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    b2FixtureDef def;
    def.shape = &box;
    def.isSensor = sensor;
    def.friction = 0.4f;
    body->CreateFixture(&def);
  };
  for (int i = 0; i < kWalls; ++i) addBox(addBody(b2_staticBody, WallAt(i)), false);
  std::vector<b2Body*> dynamic, kinematic;
  for (int i = 0; i < kDynamic; ++i) {
    dynamic.push_back(addBody(b2_dynamicBody, DynamicAt(i, 0)));
    addCircle(dynamic.back(), 0.3f, false);
  }
  for (int i = 0; i < kKinematic; ++i) {
    kinematic.push_back(addBody(b2_kinematicBody, KinematicAt(i, 0)));
    addCircle(kinematic.back(), 0.2f, true);
  }
  for (int i = 0; i < kStaticTriggers; ++i) addBox(addBody(b2_staticBody, StaticTriggerAt(i)), true);
  int frame = 0;
  // Moved bodies are woken, as the engine does, so Box2D keeps their contacts up to date.
  for (auto _ : state) {
    ++frame;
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
  state.counters["contacts"] = static_cast<double>(world.GetContactCount());
}
BENCHMARK(BM_PhysicsStepBareBox2D)->Unit(benchmark::kMicrosecond);

} // namespace
