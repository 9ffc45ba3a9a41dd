#pragma once
#include <string>

namespace eng {
class SceneObject;
}

// What the mouse asks of a cat whose body it meets: the cat's component on "Cat Body" implements
// this, so the mouse's side works the moment cats exist in a level.
class CatReactionsToMouse {
public:
  virtual ~CatReactionsToMouse() = default;
  // The cat's mode string ("Idle", "Hunt", "Consume", ...).
  virtual const std::string& CatMode() const = 0;
  virtual void StartSuccededMode() = 0;
  virtual void SetCatToBeDangerous(bool isDangerous) = 0;
  virtual void StartIdleMode() = 0;
  virtual void StartHuntMode(float givenSpeed) = 0;
  // The point a hunting cat runs to; a squeak moves it to the mouse.
  virtual eng::SceneObject* HuntDestination() const = 0;
  // A rescued mouse's killer is stunned (a kinetic dizziness that does not count as the cat's own).
  virtual void StunAfterMouseRescue() = 0;
};
