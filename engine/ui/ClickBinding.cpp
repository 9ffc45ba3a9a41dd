/*
 * Hands the binding's target, operation and argument to a field visitor by name.
 */
#include "engine/ui/ClickBinding.h"

#include "engine/assets/FieldVisitor.h"

namespace eng {

void ClickBinding::Fields(FieldVisitor& f) {
  f.Field("target", target);
  f.Field("operation", operation);
  f.Field("argument", argument);
}

} // namespace eng
