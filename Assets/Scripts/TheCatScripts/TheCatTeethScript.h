#pragma once
#include "engine/core/Component.h"

class GameManagerScript;
class TheCatScript;

// The cat's mouth, a trigger ahead of its body and active exactly while the cat is dangerous: it
// catches the mouse, takes food, drink and the things that daze or tangle the cat, tells the cat
// it has reached its markers, and notices when a hunting cat keeps pushing against a wall.
class TheCatTeethScript : public eng::Component {
public:
  static constexpr float kStuckAfterSeconds = 0.5f;
  static constexpr int kUsedObjectLayer = 15;

  eng::SceneObject* catBody = nullptr;
  TheCatScript* catScriptRef = nullptr;
  GameManagerScript* gameManagerScript = nullptr;
  bool isStucked = false;
  float stuckedCounter = 0.0f;

  void Fields(eng::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerStay(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

private:
  void React(eng::Collider& other);
  void ReachMarker(eng::SceneObject& object);
  void TakeTypeA(eng::SceneObject& object);
  void TakeTypeB(eng::SceneObject& object);
  void DazeBy(eng::SceneObject& object);
  void TangleIn(eng::SceneObject& object);
  static void MarkUsed(eng::SceneObject& object);
};
