/*
 * Walks the transform tree depth first, so a match precedes its own matching descendants.
 */
#include "vehicle/gauges/ChildFinder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Pandrel::Vexa::UI {

void ChildFinder::FindChildrenByName(const engine::SceneObject& start, const std::regex& pattern,
                                     std::vector<engine::SceneObject*>& result) {
  for (engine::Transform* child : start.transform().children()) {
    engine::SceneObject& o = child->sceneObject();
    // Matches are appended, so entries already in the list stay; a child that fails is still
    // searched.
    if (std::regex_search(o.name(), pattern)) result.push_back(&o);
    FindChildrenByName(o, pattern, result);
  }
}

}  // namespace Pandrel::Vexa::UI
