#pragma once
#include "engine/assets/FieldVisitor.h"

// The one-shot pictures an effect object can play.
enum class effectTypeEnum { VARIANT_1 = 0 };

ENG_ENUM_NAMES(effectTypeEnum, "VARIANT_1");
