#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class SceneObject;

// Finds a named operation that a component offers through its Fields ("Operation", or
// "Component.Operation" to pick the component), so a file can wire a button to it.
class OperationCall {
public:
  using Op = std::function<void(std::string_view)>;
  // The operation on the object's components, or an empty function.
  static Op Find(SceneObject& object, std::string_view name);
};

} // namespace eng
