#include "engine/core/Component.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace eng {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_) object_->GetScene().OnComponentEnabledChanged(*this);
}

std::string_view Component::TypeName() const { return ComponentRegistry::Instance().NameOf(*this); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!object_ || !object_->ActiveInHierarchy() || destroyed_) return {};
  return GetScene().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { GetScene().Routines().Stop(handle); }

void Component::StopAllRoutines() { GetScene().Routines().StopAllOf(this); }

} // namespace eng
