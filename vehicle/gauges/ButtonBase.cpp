/*
 * Looks up its button at creation and tints the icon, which has to be set from outside.
 */
#include "vehicle/gauges/ButtonBase.h"

#include "engine/core/SceneObject.h"

namespace Pandrel::Vexa::UI {

void ButtonBase::OnCreate() { _button = GetComponent<engine::Button>(); }

void ButtonBase::SetIconColor(bool on) {
  if (engine::Image* icon = _iconImage.get()) icon->SetColor(on ? _onColor : _offColor);
}

}  // namespace Pandrel::Vexa::UI
