/*
 * Passes a tagged collider's entry to the one generator, which is made if none exists.
 */
#include "game/world/TriggerGenerator.h"

#include "engine/physics/Collider.h"
#include "game/world/WorldGenerator.h"

namespace Torvend {

void TriggerGenerator::OnTriggerEnter(engine::Collider& other) {
  if (other.sceneObject().CompareTag(kPlayerTag)) WorldGenerator::Instance().SetNextTerrain();
}

}  // namespace Torvend
