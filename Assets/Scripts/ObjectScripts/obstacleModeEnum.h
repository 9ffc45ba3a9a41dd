#pragma once
#include "engine/assets/FieldVisitor.h"

// An obstacle's state: armed and waiting for someone to walk in, hitting, or busy and cooling down.
enum class obstacleModeEnum { IDLE = 0, ACTIVE = 1, NON_RESPONSIVE = 2 };

ENG_ENUM_NAMES(obstacleModeEnum, "IDLE", "ACTIVE", "NON_RESPONSIVE");
