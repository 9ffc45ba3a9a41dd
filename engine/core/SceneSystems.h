#pragma once

namespace eng {

class AudioSystem;
class Engine;
class Input;
class PhysicsWorld;
class Random;
class RenderSystem;
class Time;
class UiSystem;

// The engine systems a scene's components reach, handed to the scene by its engine: the clocks,
// input and random source always, the others when the program installed them (null otherwise).
// Nothing here is process-wide, so two engines side by side never see each other's world.
struct SceneSystems {
  Engine* engine = nullptr;
  Time* time = nullptr;
  Input* input = nullptr;
  Random* random = nullptr;
  PhysicsWorld* physics = nullptr;
  UiSystem* ui = nullptr;
  RenderSystem* render = nullptr;
  AudioSystem* audio = nullptr;
};

} // namespace eng
