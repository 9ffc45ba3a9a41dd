#include "engine/ui/SliceBorder.h"

#include "engine/assets/FieldVisitor.h"

namespace eng {

void SliceBorder::Fields(FieldVisitor& f) {
  f.Field("left", left);
  f.Field("right", right);
  f.Field("top", top);
  f.Field("bottom", bottom);
}

} // namespace eng
