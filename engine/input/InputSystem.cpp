/*
 * Starts the input's frame, then passes each focus change to the scene in the order it happened.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"

namespace eng {

InputSystem::InputSystem(Scene& scene) : scene_(scene) {}
InputSystem::~InputSystem() = default;

void InputSystem::BeginFrame() {
  Input& input = scene_.GetInput();
  input.BeginFrame();
  for (bool focused : input.FocusChanges()) scene_.BroadcastFocus(focused);
}

} // namespace eng
