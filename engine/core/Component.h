#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace eng {

class AudioSystem;
class Camera;
class Collider;
struct Collision;
class Engine;
class FieldVisitor;
class Input;
class Physics;
class Random;
class RenderSystem;
class Time;
class UiSystem;

// Base of every engine and game component. Hooks are called by the scene at the moments their
// names say; a component overrides only the ones it needs.
class Component {
public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& Object() const { return *object_; }
  // False only for a component made but never put on an object (the content check makes those).
  bool Attached() const { return object_ != nullptr; }
  Transform& GetTransform() const { return object_->GetTransform(); }
  const std::string& Name() const { return object_->Name(); }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return enabled_ && object_ && object_->ActiveInHierarchy(); }
  bool IsDestroyed() const { return destroyed_; }

  // Within one phase components run by this order (lower first), then in scene order.
  virtual int ExecutionOrder() const { return 0; }
  // The component's wired fields: loading, the content check and debug dumps all read this one list.
  virtual void Fields(FieldVisitor&) {}
  // The registered class name ("SpriteRenderer", "GameManagerScript").
  std::string_view TypeName() const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { lacksHooks_ |= kLacksUpdate; }
  virtual void LateUpdate() { lacksHooks_ |= kLacksLateUpdate; }
  virtual void FixedUpdate() { lacksHooks_ |= kLacksFixedUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Contact hooks (the physics module calls them).
  virtual void OnTriggerEnter(Collider&) { lacksHooks_ |= kLacksTriggerEnter; }
  virtual void OnTriggerStay(Collider&) { lacksHooks_ |= kLacksTriggerStay; }
  virtual void OnTriggerExit(Collider&) { lacksHooks_ |= kLacksTriggerExit; }
  virtual void OnCollisionEnter(const Collision&) { lacksHooks_ |= kLacksCollisionEnter; }
  // Drawing and window hooks.
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  virtual void OnApplicationFocus(bool) {}

  // Delayed routines owned by this component; they end with its object.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  template <class T> T* GetComponent() const { return object_->GetComponent<T>(); }

  // The engine systems of this component's scene: its clocks, input, random source, physics
  // queries and engine always; the interface, drawing and sound when the program installed them (null otherwise);
  // the camera the world is drawn through, or null.
  Time& GetTime() const;
  Input& GetInput() const;
  Random& GetRandom() const;
  Physics GetPhysics() const;
  Engine& GetEngine() const;
  UiSystem* GetUi() const;
  RenderSystem* GetRenderer() const;
  AudioSystem* GetAudio() const;
  Camera* MainCamera() const;

protected:
  Scene& GetScene() const { return object_->GetScene(); }

private:
  friend class Scene;
  friend class SceneObject;
  friend class ContactDispatcher;
  SceneObject* object_ = nullptr;
  uint64_t serial_ = 0;
  int mergedOrder_ = 0; // ExecutionOrder as it was when the component joined the scene's list
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool enableNotified_ = false; // OnEnable delivered and no OnDisable since
  bool destroyed_ = false;
  bool startQueued_ = false;
  // Per-frame and contact hooks found not overridden (the engine's own empty ones mark it), so the
  // scene and the contact dispatch stop calling them.
  static constexpr uint8_t kLacksUpdate = 1, kLacksLateUpdate = 2, kLacksFixedUpdate = 4;
  static constexpr uint8_t kLacksTriggerEnter = 8, kLacksTriggerStay = 16, kLacksTriggerExit = 32,
                           kLacksCollisionEnter = 64;
  uint8_t lacksHooks_ = 0;
};

} // namespace eng
