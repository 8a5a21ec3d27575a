/*
 * Each enable schedules a delayed call that deactivates the whole scene object, not just this
 * component.
 */
#include "game/world/DeactivateDelay.h"

#include "engine/core/SceneObject.h"

namespace Torvend {

void DeactivateDelay::OnEnable() { CallLater("Disable", kDelaySeconds, [this] { Disable(); }); }

void DeactivateDelay::Disable() { sceneObject().SetActive(false); }

}  // namespace Torvend
