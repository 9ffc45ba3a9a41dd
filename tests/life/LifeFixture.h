#pragma once
#include "cat/CatFixture.h"

#include "LevelGeneratorScript.h"
#include "ObjectScripts/GrassAllScript.h"
#include "ObjectScripts/InsectScript.h"
#include "ObjectScripts/ObstacleScript.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Animator.h"

namespace lifetest {

// The cat bench with the maze's life built from the shipped templates, and a level generator that
// does not build (the test is the level) but places push waves and tells the theme.
class LifeFixture : public cattest::CatFixture {
protected:
  static constexpr const char* kElements = "Prefabs/_Scene Elements/";

  void SetUp() override {
    CatFixture::SetUp();
    BuildLevel();
    generator = scene().CreateObject("Level Generator")->AddComponent<LevelGeneratorScript>();
    generator->SetEnabled(false);
  }

  eng::SceneObject* Place(const std::string& path, eng::Vector2 at, eng::SceneObject* parent = nullptr) {
    return eng::Prefabs::Instantiate(scene(), kElements + path, {at.x, at.y, 0}, {},
                                     parent ? &parent->GetTransform() : nullptr);
  }
  ObstacleScript* Obstacle(eng::Vector2 at, const std::string& direction = "Right") {
    return Place("_Obstacle/Obstacle A/Obstacle A " + direction + " Variant", at)->GetComponent<ObstacleScript>();
  }
  InsectScript* Insect(const std::string& kind, eng::Vector2 at) {
    return Place("_Insects/Insect " + kind, at)->GetComponent<InsectScript>();
  }
  // A flight target, with a vanishing trigger on it when asked.
  eng::SceneObject* FlightTarget(int number, eng::Vector2 at, bool vanishing = false) {
    auto* target = scene().CreateObject("Fortune Point (" + std::to_string(number) + ")");
    target->GetTransform().SetPosition({at.x, at.y, 0});
    if (vanishing) {
      auto* point = scene().CreateObject("Fortune Point A (" + std::to_string(number) + ")", &target->GetTransform());
      point->SetLayer(2);
      auto* circle = point->AddComponent<eng::CircleCollider>();
      circle->SetRadius(0.5f);
      circle->SetTrigger(true);
    }
    return target;
  }
  // Something moving on its own body, named and tagged as asked.
  eng::SceneObject* Body(const std::string& name, const std::string& tag, eng::Vector2 at, int layer = 0) {
    auto* o = scene().CreateObject(name);
    o->SetTag(tag);
    o->SetLayer(layer);
    o->GetTransform().SetPosition({at.x, at.y, 0});
    o->AddComponent<eng::RigidBody>()->SetBodyType(eng::RigidBodyType::Kinematic);
    o->AddComponent<eng::CircleCollider>()->SetRadius(0.3f);
    return o;
  }
  int Warnings(const std::string& part) {
    int n = 0;
    for (const auto& line : harness.Logs().Lines())
      if (line.level >= eng::LogLevel::Warning && line.text.find(part) != std::string::npos) ++n;
    return n;
  }
  int CountNamed(const std::string& name) {
    int n = 0;
    for (auto& o : scene().Objects())
      if (o->Name().rfind(name, 0) == 0 && o->ActiveInHierarchy()) ++n; // copies may carry a suffix
    return n;
  }

  static bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

  LevelGeneratorScript* generator = nullptr;
};

} // namespace lifetest
