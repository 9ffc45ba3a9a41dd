#pragma once

namespace eng {

struct SceneSystems;

// A module of the engine (input, physics, animation, drawing, sound) that joins the frame at fixed
// points. Systems run in the order they were added.
class EngineSystem {
public:
  virtual ~EngineSystem() = default;
  // Joining an engine: a system that components reach puts itself into its scene's systems.
  virtual void JoinScene(SceneSystems& /*systems*/) {}
  // Phase 1: window, focus and input events.
  virtual void BeginFrame() {}
  // Phase 2: after the components' fixed update, once per fixed step.
  virtual void FixedStep(float /*step*/) {}
  // Phase 5: after late update (animators advance here).
  virtual void AfterLateUpdate() {}
  // Phase 5: drawing the frame.
  virtual void Draw() {}
  // After end-of-frame routines (screen captures).
  virtual void EndOfFrame() {}
  // The scene's objects were replaced by a scene load.
  virtual void SceneLoaded() {}
};

} // namespace eng
