#pragma once
#include <string>

namespace eng {

class FieldVisitor;
class SceneObject;

// A click handler written in a file: a named operation of a component on some object, with an
// optional text argument.
struct ClickBinding {
  SceneObject* target = nullptr;
  std::string operation;
  std::string argument;

  void Fields(FieldVisitor& f);
};

} // namespace eng
