#pragma once
// Collects the descendants of a scene object whose names match a regular
// expression anywhere in the name: each child in order is tested, appended
// when it matches, and then searched the same way; the starting object
// itself is not tested. For scene set-up (the regular expression allocates),
// never for a frame step.

#include <regex>
#include <vector>

namespace engine {
class SceneObject;
}

namespace Pandrel::Vexa::UI {

struct ChildFinder {
  static void FindChildrenByName(const engine::SceneObject& start, const std::regex& pattern,
                                 std::vector<engine::SceneObject*>& result);
};

}  // namespace Pandrel::Vexa::UI
