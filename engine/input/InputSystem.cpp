#include "engine/input/InputSystem.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"

namespace eng {

// Nothing pressed outlives the engine that saw it, nor reaches one that did not.
InputSystem::InputSystem(Scene& scene) : scene_(scene) { Input::Reset(); }
InputSystem::~InputSystem() { Input::Reset(); }

void InputSystem::BeginFrame() {
  Input::BeginFrame();
  for (bool focused : Input::FocusChanges()) scene_.BroadcastFocus(focused);
}

} // namespace eng
