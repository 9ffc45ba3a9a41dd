#pragma once
#include "engine/ui/PointerEvent.h"

namespace eng {

// Implemented by components that react to pointers on their object's interface rect. Events go to
// the nearest object, from the topmost raycast target under the pointer up through its parents,
// that carries an enabled handler: down, click (released over the object it went down on), up and
// drag (to the object it went down on), enter and exit (the pointer reached or left the object, or
// the object was switched off under it).
class PointerHandler {
public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnPointerDrag(const PointerEvent&) {}
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
};

} // namespace eng
