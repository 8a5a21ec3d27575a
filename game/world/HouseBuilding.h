#pragma once
// One house beside the road: its food, its doors and the cans that may lie
// in it. The road generator lays a house out (SetInit) when it places it by a
// new tile, and clears it (SetOff) before the next tile.
//
// Laying out: every food item switched on, every door shut, then each can in
// turn is there by its own chance: a draw r in 0..1 and a can point drawn at
// random; when the can's canPercent is above r the can lies at that point,
// nudged by up to 1 m sideways and up to 1 m up (so two cans on one point
// do not start inside each other) and turned to a whole-degree yaw in
// -100..99; otherwise it is switched off. Clearing switches the cans off and
// leaves food and doors as they are: eaten food stays eaten until the house
// is laid out again.
//
// Scene-set: initFood, initDoor, canister, pointsCan, canPercent (one per
// can, 0..1), offsetStart (the house's offset from the point it is placed
// at). At start a house does nothing.

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/world/DoorHandle.h"  // whole: the pools copy houses, doors and all

namespace Torvend {

class HouseBuilding : public engine::Component {
 public:
  // A laid-out can lies up to this far from its point, each way along x and
  // z, and up to this far above it, m.
  static constexpr float kCanScatter = 1.0f;
  // A can's yaw: a whole number of degrees from kCanYawMin up to but not
  // including kCanYawEnd.
  static constexpr int kCanYawMin = -100;
  static constexpr int kCanYawEnd = 100;

  std::vector<engine::Ref<engine::SceneObject>> initFood;
  std::vector<engine::Ref<DoorHandle>> initDoor;
  std::vector<engine::Ref<engine::SceneObject>> canister;
  std::vector<engine::Ref<engine::SceneObject>> pointsCan;
  std::vector<float> canPercent;
  glm::vec3 offsetStart{0.0f};
  bool isInit = false;

  // The first problem with the house's lists (a can without a chance, cans
  // with no place to lie), naming the house; none when usable. Validate()
  // throws std::invalid_argument with that text: call it when the scene is
  // built.
  std::optional<std::string> ValidationError() const;
  void Validate() const;

  void SetInit();
  void SetOff();
};

}  // namespace Torvend
