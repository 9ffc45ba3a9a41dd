/*
 * Connects a component to its scene: the enabled switch, its routines and the engine systems are
 * reached through the object it sits on. SetEnabled and StartRoutine cope with a component that
 * has no object; the other calls that go through GetScene need one.
 */
#include "engine/core/Component.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace eng {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag changes first, so the scene sees the new value. Without an object only the flag is
  // kept.
  if (object_) object_->GetScene().OnComponentEnabledChanged(*this);
}

std::string_view Component::TypeName() const { return ComponentRegistry::Instance().NameOf(*this); }

RoutineHandle Component::StartRoutine(Routine routine) {
  // The enabled flag is not asked, so a disabled component on an active object can still start
  // routines.
  if (!object_ || !object_->ActiveInHierarchy() || destroyed_) return {};
  return GetScene().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { GetScene().Routines().Stop(handle); }

void Component::StopAllRoutines() { GetScene().Routines().StopAllOf(this); }

Time& Component::GetTime() const { return GetScene().GetTime(); }
Input& Component::GetInput() const { return GetScene().GetInput(); }
Random& Component::GetRandom() const { return GetScene().GetRandom(); }
// Returned by value: each call wraps the scene's physics world anew.
Physics Component::GetPhysics() const { return Physics(GetScene().GetPhysicsWorld()); }
Engine& Component::GetEngine() const { return GetScene().GetEngine(); }
UiSystem* Component::GetUi() const { return GetScene().GetUi(); }
RenderSystem* Component::GetRenderer() const { return GetScene().GetRenderer(); }
AudioSystem* Component::GetAudio() const { return GetScene().GetAudio(); }
Camera* Component::MainCamera() const { return Camera::Main(GetScene()); }

} // namespace eng
