#pragma once
#include "engine/assets/FieldVisitor.h"

// How a type B object answers the mouse pushing it: not at all, by spinning, or by turning its
// front away from the mouse part that pushes it.
enum class pushingTypeEnum { NONE = 0, ROTATING = 1, POINTING = 2 };

ENG_ENUM_NAMES(pushingTypeEnum, "NONE", "ROTATING", "POINTING");
