#pragma once
// One cartridge of a weapon model, with a full and a spent look: two
// renderers, one shown for each state.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

namespace Staltor::Equipment {

class CartridgeObject : public engine::Component {
 public:
  std::string m_FOVProperty = "_FOV";
  engine::Ref<engine::MeshRenderer> m_ObjectToDisable;
  engine::Ref<engine::MeshRenderer> m_ObjectToEnable;

  // true: m_ObjectToDisable shown and m_ObjectToEnable hidden; false the
  // other way round (each only when set).
  void ChangeState(bool enable);
  // The field of view the weapon's shader draws the cartridge for.
  void SetFOV(float fov);
};

}  // namespace Staltor::Equipment
