#pragma once
#include "engine/assets/FieldVisitor.h"

// What made a cat dizzy: a blow, a battery's shock, or something hot or poisonous it ate.
enum class dizzynessTriggerEnum { KINETIC = 0, ELECTRIC = 1, POISON = 2 };

ENG_ENUM_NAMES(dizzynessTriggerEnum, "KINETIC", "ELECTRIC", "POISON");
