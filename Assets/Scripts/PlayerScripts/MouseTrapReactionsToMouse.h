#pragma once

namespace eng {
class SceneObject;
}

// What the dying mouse asks of the trap that caught it: the trap's component implements this.
class MouseTrapReactionsToMouse {
public:
  virtual ~MouseTrapReactionsToMouse() = default;
  // Where the caught mouse is drawn to while it dies.
  virtual eng::SceneObject* DeadMausePlace() const = 0;
};
