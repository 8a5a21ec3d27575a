/*
 * Holds each moving part at rest pose plus offset while m_UpdateMovingParts is set, and fills in
 * cartridges after a reload. The rest poses are captured at start, before the late per-frame step
 * first writes to the parts, and both that step and the reload work from them by index. A reload
 * clears the flag, restores the poses and leaves the cartridges to a delayed routine.
 */
#include "player/equipment/WeaponCorrector.h"

#include <algorithm>

#include "player/entity/GameTime.h"

namespace Staltor::Equipment {

void WeaponCorrector::OnStart() { RememberRestPoses(); }

void WeaponCorrector::RememberRestPoses() {
  m_RestPoses.clear();
  for (const MovingPart& part : m_MovingPartsCorrector.MovingParts) {
    RestPose pose;
    // A part without a transform still gets a default entry, so index i means the same part in
    // both lists.
    if (const engine::Transform* t = part.MovingPartTransform.get()) pose = {t->localPosition(), t->localRotation()};
    m_RestPoses.push_back(pose);
  }
}

void WeaponCorrector::OnAfterFrame() {
  if (!m_UpdateMovingParts || !(m_CanUpdateMovingPartsTime < GameTime())) return;
  if (m_RestPoses.size() != m_MovingPartsCorrector.MovingParts.size()) RememberRestPoses();
  for (std::size_t i = 0; i < m_MovingPartsCorrector.MovingParts.size(); ++i) {
    const MovingPart& part = m_MovingPartsCorrector.MovingParts[i];
    engine::Transform* t = part.MovingPartTransform.get();
    if (!t) continue;
    const RestPose& rest = m_RestPoses[i];
    // A zero offset leaves that channel unwritten, so a part that only slides keeps whatever
    // rotation it has.
    if (part.EmptyPosition != glm::vec3(0.0f)) t->SetLocalPosition(rest.position + part.EmptyPosition);
    if (part.EmptyRotation != glm::vec3(0.0f))
      t->SetLocalRotation(engine::QuatFromEuler(engine::EulerFromQuat(rest.rotation) + part.EmptyRotation));
  }
}

void WeaponCorrector::PutPartsAtRest() {
  for (std::size_t i = 0; i < m_MovingPartsCorrector.MovingParts.size() && i < m_RestPoses.size(); ++i)
    if (engine::Transform* t = m_MovingPartsCorrector.MovingParts[i].MovingPartTransform.get()) {
      t->SetLocalPosition(m_RestPoses[i].position);
      t->SetLocalRotation(m_RestPoses[i].rotation);
    }
}

void WeaponCorrector::OnReload(std::int32_t ammo, std::int32_t sizeMag) {
  // Cleared before the parts are put back, otherwise the next OnAfterFrame would open them again.
  m_UpdateMovingParts = false;
  PutPartsAtRest();
  StartRoutine(C_UpdateCartridges(ammo, std::min(sizeMag, kMaxShownCartridges)));
}

engine::Routine WeaponCorrector::C_UpdateCartridges(std::int32_t currentInMag, std::int32_t reloadingAmount) {
  co_await engine::Seconds(m_CartridgeCorrector.ReloadUpdateDelay);
  const auto cartridges = static_cast<std::int32_t>(m_CartridgeCorrector.Cartridges.size());
  // With 3 rounds left and a magazine of 30, capped to 10 by OnReload, this gives 10 - 3 + 1 = 8
  // cartridges. The clamp turns a negative result into none and keeps the index inside the list.
  const std::int32_t count = std::clamp(reloadingAmount - currentInMag + 1, 0, cartridges);
  for (std::int32_t i = 0; i < count; ++i)
    if (CartridgeObject* c = m_CartridgeCorrector.Cartridges[static_cast<std::size_t>(i)].get()) c->ChangeState(true);
}

}  // namespace Staltor::Equipment
