#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// A thing the mouse pushes into a cat's way that dazes it ("-D-": a balloon, a banana, soap, chili,
// a mushroom, a battery) or tangles it ("-T-": wool, toilet paper, bubble gum). Six seconds after
// a cat is tangled in it, the cat stops blocking the way.
class ObjectTypeB_Script : public eng::Component {
public:
  static constexpr float kTangledFinalDelay = 6.0f;

  bool isObjectBeingUsedByCatNow = false;
  eng::SceneObject* CatWhichGotThisObject = nullptr;
  bool isDischarged = false;
  bool hasExploded = false;

  // The cat's mouth took it.
  void TakenByCat(eng::SceneObject* catBody);
  void BaloonExplossion();
  void BatteryDischarge();

private:
  eng::Routine FinishTanglingLater(float delay);
};
