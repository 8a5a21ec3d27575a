/*
 * On start, gathers the character's components into a local list first, then calls OnEntityStart
 * on each in the order the search returned them.
 */
#include "player/entity/Entity.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "player/entity/EntityComponent.h"

namespace Staltor {

void Entity::OnStart() {
  std::vector<EntityComponent*> parts;
  sceneObject().GetComponentsInChildren<EntityComponent>(parts, true);
  for (EntityComponent* part : parts) part->OnEntityStart();
}

}  // namespace Staltor
