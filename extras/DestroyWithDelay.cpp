/*
 * Hands the owning object and its delay to the engine's destroy call.
 */
#include "extras/DestroyWithDelay.h"

#include "engine/core/Runtime.h"

void DestroyWithDelay::OnStart() { engine::Destroy(sceneObject(), m_Delay); }
