/*
 * Lays out a house and clears its cans again. SetInit switches the listed food on, shuts the doors
 * and draws for each can whether it appears and at which point; SetOff hides the cans but leaves
 * food and doors as they are. ValidationError describes a setup the draws cannot serve, and
 * Validate throws that description.
 */
#include "game/world/HouseBuilding.h"

#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "game/world/DoorHandle.h"

namespace Torvend {

std::optional<std::string> HouseBuilding::ValidationError() const {
  const std::string where = "HouseBuilding on '" + name() + "'";
  // Chances are matched to cans by index, so 3 cans with 2 chances are refused, while spare
  // chances do no harm.
  if (canPercent.size() < canister.size())
    return where + ": " + std::to_string(canister.size()) + " cans but only " + std::to_string(canPercent.size()) +
           " chances (canPercent): every can needs one";
  if (!canister.empty() && pointsCan.empty()) return where + ": cans but no can points (pointsCan) to lay them at";
  return std::nullopt;
}

void HouseBuilding::Validate() const {
  if (std::optional<std::string> error = ValidationError()) throw std::invalid_argument(*error);
}

void HouseBuilding::SetInit() {
  isInit = true;
  for (const engine::Ref<engine::SceneObject>& food : initFood)
    if (engine::SceneObject* f = food.get()) f->SetActive(true);
  for (const engine::Ref<DoorHandle>& door : initDoor)
    if (DoorHandle* d = door.get()) d->SetInit();

  engine::Random& random = engine::Random::Global();
  for (std::size_t i = 0; i < canister.size(); ++i) {
    engine::SceneObject* can = canister[i].get();
    // Refused at build; here a can with no chance or nowhere to lie stays away.
    if (i >= canPercent.size() || pointsCan.empty()) {
      if (can) can->SetActive(false);
      continue;
    }
    // The can appears when its chance is above the draw: a chance of 0.3 passes with r at 0.1 and
    // fails at 0.5.
    const float r = random.Value();
    // Each can draws its point independently, so two cans may get the same one.
    const engine::SceneObject* point = pointsCan[static_cast<std::size_t>(random.Range(0, static_cast<int>(pointsCan.size())))].get();
    if (canPercent[i] > r && point) {
      // The vertical nudge is never negative, so a can is not pushed below its point.
      const glm::vec3 nudge{random.Range(-kCanScatter, kCanScatter), random.Range(0.0f, kCanScatter),
                            random.Range(-kCanScatter, kCanScatter)};
      const float yaw = static_cast<float>(random.Range(kCanYawMin, kCanYawEnd));
      // Checked after the draws, so an empty entry uses up as many random numbers as a present
      // can.
      if (!can) continue;
      can->transform().SetPositionAndRotation(point->transform().position() + nudge,
                                              engine::QuatFromEuler({0.0f, yaw, 0.0f}));
      // A can laid out anew lies still, whatever it was doing when cleared.
      if (engine::RigidBody* body = can->GetComponent<engine::RigidBody>()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
      }
      can->SetActive(true);
    } else if (can) {
      can->SetActive(false);
    }
  }
}

void HouseBuilding::SetOff() {
  isInit = false;
  for (const engine::Ref<engine::SceneObject>& can : canister)
    if (engine::SceneObject* c = can.get()) c->SetActive(false);
}

}  // namespace Torvend
