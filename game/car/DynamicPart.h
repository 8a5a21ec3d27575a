#pragma once
// How one opening part (a door, the hood, the trunk) swings: the angles of
// its shut and open poses about one of its local axes.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/hooks/GameTypes.h"

namespace Torvend {

struct DynamicPart {
  // x: the part's local x axis; y and z both its local y (up) axis.
  enum class RotationPlane : std::int32_t { x = 0, y = 1, z = 2 };

  CarParts carPartType = CarParts::None;
  // Held for the scene; nothing reads it.
  std::vector<engine::Ref<engine::Transform>> carPartTransforms;
  float minRotationAngle = 0.0f;  // degrees, shut
  float maxRotationAngle = 0.0f;  // degrees, open
  RotationPlane rotationPlane = RotationPlane::x;
  // Mirrors the part's open flag after each swing; nothing reads it.
  bool isOpenned = false;
};

}  // namespace Torvend
