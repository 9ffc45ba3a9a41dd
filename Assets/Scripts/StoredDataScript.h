#pragma once
#include "engine/core/Component.h"

// A marker component of the playing scene; it holds nothing and does nothing.
class StoredDataScript : public eng::Component {};
