/*
 * Swaps a cartridge between its two looks by visibility alone. The field of view goes to the
 * materials of both renderers, the hidden one included, so a later swap already has it.
 */
#include "player/equipment/CartridgeObject.h"

#include "engine/render/Material.h"

namespace Staltor::Equipment {

void CartridgeObject::ChangeState(bool enable) {
  if (engine::MeshRenderer* r = m_ObjectToDisable.get()) r->SetVisible(enable);
  if (engine::MeshRenderer* r = m_ObjectToEnable.get()) r->SetVisible(!enable);
}

void CartridgeObject::SetFOV(float fov) {
  for (engine::MeshRenderer* r : {m_ObjectToDisable.get(), m_ObjectToEnable.get()})
    if (r && r->sharedMaterial()) r->sharedMaterial()->SetFloat(m_FOVProperty, fov);
}

}  // namespace Staltor::Equipment
