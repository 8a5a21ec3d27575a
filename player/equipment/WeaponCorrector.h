#pragma once
// Makes a weapon model agree with its ammunition: after a reload, shows as
// many full cartridges as went in; while the weapon is empty, holds its
// moving parts (slide, bolt) in their open pose.
//
// A moving part's open pose is its rest pose (as the corrector starts) plus
// its empty offsets. It is set, not added to, so however long the weapon
// stays empty and however many times it is reloaded the part never leaves
// those two poses; a reload puts it back at rest. Whoever knows the weapon is
// empty says so with m_UpdateMovingParts (and the time from which the parts
// may move); nothing in the game does.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "player/equipment/CartridgeObject.h"

namespace Staltor::Equipment {

struct MovingPart {
  engine::Ref<engine::Transform> MovingPartTransform;
  glm::vec3 EmptyPosition{0.0f};  // local offset while empty, m
  glm::vec3 EmptyRotation{0.0f};  // local Euler offset while empty, degrees
};

struct MovingPartsCorrector {
  float MoveDelay = 0.1f;  // seconds
  std::vector<MovingPart> MovingParts;
};

struct CartridgeCorrector {
  std::vector<engine::Ref<CartridgeObject>> Cartridges;
  engine::Ref<CartridgeObject> CartridgeTemplate;
  std::vector<engine::Ref<engine::Transform>> CartridgeTransforms;
  bool ReloadReverseOrderUpdate = false;
  float ReloadUpdateDelay = 0.5f;  // seconds after a reload begins
};

class WeaponCorrector : public engine::Component {
 public:
  // A magazine shows at most this many cartridges.
  static constexpr std::int32_t kMaxShownCartridges = 10;

  MovingPartsCorrector m_MovingPartsCorrector;
  CartridgeCorrector m_CartridgeCorrector;
  float m_CanUpdateMovingPartsTime = 0.0f;  // game time
  bool m_UpdateMovingParts = false;

  // ammo left in the weapon as the reload begins, sizeMag the magazine's.
  void OnReload(std::int32_t ammo, std::int32_t sizeMag);
  void OnAmmoChanged(std::int32_t /*ammo*/, std::int32_t /*curMag*/) {}

 protected:
  void OnStart() override;
  void OnAfterFrame() override;

 private:
  struct RestPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  void RememberRestPoses();
  void PutPartsAtRest();
  engine::Routine C_UpdateCartridges(std::int32_t currentInMag, std::int32_t reloadingAmount);

  std::vector<RestPose> m_RestPoses;  // by moving part
};

}  // namespace Staltor::Equipment
