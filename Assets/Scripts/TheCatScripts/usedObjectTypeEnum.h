#pragma once
#include "engine/assets/FieldVisitor.h"

// The kind of object a cat is busy with: food and drink it eats, and the things that tangle it.
enum class usedObjectTypeEnum {
  NONE = 0,
  LIQUID = 1,
  FOOD = 2,
  BALL_OF_WOOL_BLUE = 3,
  BALL_OF_WOOL_RED = 4,
  SPOOL_OF_WOOL_RED = 5,
  TOILET_PAPER_WHITE = 6,
  BUBBLE_GUM = 7,
};

ENG_ENUM_NAMES(usedObjectTypeEnum, "NONE", "LIQUID", "FOOD", "BALL_OF_WOOL_BLUE", "BALL_OF_WOOL_RED",
               "SPOOL_OF_WOOL_RED", "TOILET_PAPER_WHITE", "BUBBLE_GUM");
