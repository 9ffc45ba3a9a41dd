#pragma once

// What the mouth asks of a usable object of type A (food or drink) it touches: the object's
// component implements this.
class UsableObjectReactionsToMouse {
public:
  virtual ~UsableObjectReactionsToMouse() = default;
  // A cat eating or drinking it now: the mouse cannot take it.
  virtual bool IsConsumedNowByCat() const = 0;
};
