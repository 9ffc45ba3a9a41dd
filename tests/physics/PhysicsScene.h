#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/Harness.h"

namespace physicstest {

// Every contact event heard by any ContactJournal, as "Heard: kind Other".
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> lines;
  return lines;
}

// Writes the contact events its object hears to the journal.
class ContactJournal : public eng::Component {
public:
  void OnTriggerEnter(eng::Collider& other) override { Note("enter", other); }
  void OnTriggerStay(eng::Collider& other) override { Note("stay", other); }
  void OnTriggerExit(eng::Collider& other) override { Note("exit", other); }
  void OnCollisionEnter(const eng::Collision& c) override {
    Journal().push_back(Name() + ": collision " + c.gameObject->Name());
    last = c;
  }
  eng::Collision last;

private:
  void Note(const char* kind, eng::Collider& other) { Journal().push_back(Name() + ": " + kind + " " + other.Name()); }
};

enum class Body { Dynamic, Kinematic, Static, None };

inline const char* BodyName(Body b) {
  switch (b) {
  case Body::Dynamic: return "dynamic";
  case Body::Kinematic: return "kinematic";
  case Body::Static: return "static";
  case Body::None: return "no body";
  }
  return "?";
}

// A headless engine with the physics system, one fixed step per frame (0.02 s), and helpers that
// build the few objects a test needs.
class PhysicsScene : public ::testing::Test {
public:
  PhysicsScene() : harness(0.02f) {
    physics = harness.GetEngine().AddSystem(std::make_unique<eng::PhysicsSystem>());
    Journal().clear();
  }

  eng::Scene& GetScene() { return harness.GetScene(); }

  eng::SceneObject* Object(const std::string& name, eng::Vector2 at, eng::Transform* parent = nullptr) {
    eng::SceneObject* o = GetScene().CreateObject(name, parent);
    o->GetTransform().SetPosition(at);
    o->AddComponent<ContactJournal>();
    return o;
  }
  eng::RigidBody* AddBody(eng::SceneObject* o, Body kind) {
    if (kind == Body::None) return nullptr;
    auto* rb = o->AddComponent<eng::RigidBody>();
    rb->SetBodyType(kind == Body::Dynamic ? eng::RigidBodyType::Dynamic
                    : kind == Body::Kinematic ? eng::RigidBodyType::Kinematic
                                              : eng::RigidBodyType::Static);
    return rb;
  }
  eng::CircleCollider* Circle(eng::SceneObject* o, float radius, bool trigger) {
    auto* c = o->AddComponent<eng::CircleCollider>();
    c->SetRadius(radius);
    c->SetTrigger(trigger);
    return c;
  }
  eng::BoxCollider* Box(eng::SceneObject* o, eng::Vector2 size, bool trigger) {
    auto* c = o->AddComponent<eng::BoxCollider>();
    c->SetSize(size);
    c->SetTrigger(trigger);
    return c;
  }
  // A static one-unit wall (no rigid body), as the level builds them.
  eng::SceneObject* Wall(const std::string& name, eng::Vector2 at) {
    eng::SceneObject* o = Object(name, at);
    Box(o, {1, 1}, false);
    return o;
  }

  // The journal lines since the last call.
  std::vector<std::string> Heard() {
    auto lines = Journal();
    Journal().clear();
    return lines;
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  eng::Harness harness;
  eng::PhysicsSystem* physics = nullptr;
};

} // namespace physicstest
