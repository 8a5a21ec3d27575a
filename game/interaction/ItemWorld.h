#pragma once
// A marker for scene objects of the world; it has no fields and does
// nothing.

#include "engine/core/Component.h"

namespace Torvend {

class ItemWorld : public engine::Component {};

}  // namespace Torvend
