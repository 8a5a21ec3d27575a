#include "player/surfaces/Extensions.h"

#include "engine/core/Transform.h"

namespace Staltor {

void Extensions::ResetLocal(engine::Transform& transform, bool clearParent) {
  // Detaching comes first, so whatever local pose it leaves is overwritten below.
  if (clearParent) transform.SetParent(nullptr);
  transform.SetLocalPosition(glm::vec3(0.0f));
  // glm::quat takes w first, so this is the identity.
  transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  transform.SetLocalScale(glm::vec3(1.0f));
}

}  // namespace Staltor
