/*
 * Looks up the hierarchy for the car once, at start.
 */
#include "extras/ai/EngineAudioAI.h"

#include "engine/core/SceneObject.h"
#include "extras/ai/AnyCarAI.h"

void EngineAudioAI::OnStart() { carAI = GetComponentInParent<AnyCarAI>(true); }
