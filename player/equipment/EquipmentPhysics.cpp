/*
 * Both refreshes work from what the handler itself holds; without one, nothing happens.
 */
#include "player/equipment/EquipmentPhysics.h"

namespace Staltor::Equipment {

void EquipmentPhysics::OnValidate() {
  EquipmentPhysicsHandler* handler = m_EPhysicsHandler.get();
  if (!handler) return;
  handler->ReadjustSprings();
  handler->SetOffset();
}

}  // namespace Staltor::Equipment
