/*
 * Registers an empty marker component and adds no behaviour.
 */
#include "StoredDataScript.h"

#include "engine/assets/ComponentRegistry.h"

ENG_REGISTER_COMPONENT(StoredDataScript);
