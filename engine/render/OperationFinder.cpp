/*
 * Runs the Fields of each component not destroyed with a visitor that ignores values and keeps the
 * first operation whose name matches, then stops looking.
 */
#include "engine/render/OperationFinder.h"

#include "engine/core/Component.h"

namespace eng {

OperationFinder::Operation OperationFinder::Find(SceneObject& object, std::string_view name) {
  OperationFinder finder(name);
  for (auto& component : object.Components()) {
    if (component->IsDestroyed()) continue;
    component->Fields(finder);
    if (finder.found_) break;
  }
  return finder.found_;
}

void OperationFinder::VisitOperation(const char* name, Operation op) {
  if (!found_ && name && name_ == name) found_ = std::move(op);
}

} // namespace eng
