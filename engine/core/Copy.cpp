/*
 * Copies an object tree in phases whose order matters. An explicit stack pairs each source object
 * with its new counterpart, and a map records which copy stands for which original part. Once the
 * tree is complete, the fixups use that map to redirect handles; then the root is placed, and the
 * creation steps run last.
 */
#include "engine/core/Copy.h"

#include <unordered_map>
#include <vector>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

SceneObject& CopyTree(const SceneObject& original, Scene& target, Transform* parent, Lifecycle& lifecycle) {
  std::unordered_map<const Object*, Object*> map;  // original part -> its copy
  CopyFixups fixups;
  SceneObject* root = nullptr;
  {
    Lifecycle::HoldSteps hold(lifecycle);
    {
      CopyFixups::Scope scope(fixups);
      struct Item {
        const SceneObject* src;
        SceneObject* dst;
      };
      std::vector<Item> stack;
      root = &target.CreateObject(original.name() + "(Clone)");
      stack.push_back({&original, root});
      while (!stack.empty()) {
        // Taken by value because the push_back calls below may reallocate the stack.
        Item it = stack.back();
        stack.pop_back();
        const SceneObject& s = *it.src;
        SceneObject& d = *it.dst;
        d.SetTag(s.tag());
        d.SetLayer(s.layer());
        d.SetActive(s.activeSelf());
        Transform& dt = d.transform();
        const Transform& st = s.transform();
        dt.SetLocalPosition(st.localPosition());
        dt.SetLocalRotation(st.localRotation());
        dt.SetLocalScale(st.localScale());
        map[&s] = &d;
        map[&st] = &dt;
        for (std::size_t i = 1; i < s.components().size(); ++i) {
          const Component& sc = *s.components()[i];
          if (sc.destroyRequested()) continue;
          const Component::CopyFn copy = Component::CoreSide::CopyFunction(sc);
          if (!copy) {
            LogError("a component of '" + s.name() + "' cannot be copied; the copy goes without it");
            continue;
          }
          map[&sc] = &d.core().Attach(copy(sc), copy);
        }
        // Children are created here in the original's order, although the stack then fills in the
        // last one first.
        for (Transform* child : st.children()) {
          SceneObject& dchild = target.CreateObject(child->sceneObject().name(), &dt);
          stack.push_back({&child->sceneObject(), &dchild});
        }
      }
    }
    // Needs the full map, since a component may refer to an object copied after it.
    fixups.Apply(map);
  }

  // The whole copy exists: now where it hangs, then the creation steps.
  if (parent) {
    root->transform().SetParent(parent, false);
  } else {
    // The root has no parent here, so world scale becomes local scale: 3 under a parent scaled by
    // 2 gives 6.
    root->transform().SetPositionAndRotation(original.transform().position(), original.transform().rotation());
    root->transform().SetLocalScale(original.transform().lossyScale());
  }
  root->core().WakeBuiltTree();
  return *root;
}

}  // namespace engine
