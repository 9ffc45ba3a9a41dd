#pragma once
#include "engine/core/EngineSystem.h"

namespace eng {

class Scene;

// Turns the input events queued since the last frame into this frame's state of the engine's
// Input and tells the scene's components when focus changed. Add it after the window system, whose event pump feeds
// Input::HandleSdlEvent, and before the interface, which reads the touches.
class InputSystem : public EngineSystem {
public:
  explicit InputSystem(Scene& scene);
  ~InputSystem() override;

  void BeginFrame() override;

private:
  Scene& scene_;
};

} // namespace eng
