#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
  auto t = std::make_unique<Transform>();
  t->owner_ = this;
  t->created_ = true;
  t->started_ = true;
  t->unused_ = Component::kFrameStep | Component::kPhysicsStep | Component::kAfterFrameStep;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

SceneObject::~SceneObject() {
  // Components go before the object reads as none, transform last, so that a
  // component's destructor may still look at its object.
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    LogError("layer must be 0..31; kept the old one");
    return;
  }
  layer_ = layer;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  const Transform* p = transform_->parent();
  UpdateActiveInHierarchy(p ? p->sceneObject().activeInHierarchy_ : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_ || destroyRequested_) return;
  activeInHierarchy_ = now;
  Runtime& rt = scene_->runtime();
  if (scene_->live() && !rt.stepsHeld()) {
    if (now) {
      rt.Awaken(*this);
    } else {
      for (auto& c : components_)
        if (c->enabledCalled_) rt.RunDisable(*c);
      rt.StopRoutines(*this);
    }
  }
  // A step above may have switched this object again; children follow what it is now.
  for (std::size_t i = 0; i < transform_->children().size(); ++i)
    transform_->children()[i]->sceneObject().UpdateActiveInHierarchy(activeInHierarchy_);
}

void SceneObject::ParentChanged() {
  const Transform* p = transform_->parent();
  if (p && &p->sceneObject().scene() != scene_) {
    // A child lives in its parent's scene (kept objects take their children along).
    Scene& from = *scene_;
    Scene& to = p->sceneObject().scene();
    std::vector<SceneObject*> subtree{this};
    for (std::size_t i = 0; i < subtree.size(); ++i)
      for (Transform* c : subtree[i]->transform_->children()) subtree.push_back(&c->sceneObject());
    for (SceneObject* o : subtree) to.Adopt(from.Take(*o));
  }
  UpdateActiveInHierarchy(p ? p->sceneObject().activeInHierarchy_ : true);
}

Component& SceneObject::Attach(std::unique_ptr<Component> c, std::unique_ptr<Component> (*copyFn)(const Component&)) {
  c->owner_ = this;
  c->copyFn_ = copyFn;
  Component& ref = *c;
  components_.push_back(std::move(c));
  Runtime& rt = scene_->runtime();
  if (scene_->live() && activeInHierarchy_ && !rt.stepsHeld()) rt.Awaken(*this);
  return ref;
}

}  // namespace engine
