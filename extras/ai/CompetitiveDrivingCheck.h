#pragma once
// Marks the colliders of a computer-driven car, so that the sensors of the
// others do not take it for an obstacle. It does nothing itself.

#include "engine/core/Component.h"

class CompetitiveDrivingCheck : public engine::Component {};
