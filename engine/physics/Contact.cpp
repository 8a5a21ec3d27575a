/*
 * Looks up the touched object's tag, with a static empty string as fallback so that the returned
 * reference stays valid.
 */
#include "engine/physics/Contact.h"

#include "engine/core/SceneObject.h"

namespace engine {

const std::string& Contact::tag() const {
  static const std::string kNone;
  return sceneObject ? sceneObject->tag() : kNone;
}

}  // namespace engine
