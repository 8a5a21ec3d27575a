#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
  auto t = std::make_unique<Transform>();
  t->core().JoinAsBuiltIn(*this);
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
  if (layer == layer_) return;
  layer_ = layer;
  transform_->NotifyWatches();  // physics sorts its colliders by layer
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
  Lifecycle& lifecycle = scene_->runtime().lifecycle();
  if (scene_->live() && !lifecycle.stepsHeld()) {
    if (now)
      lifecycle.Awaken(*this);
    else
      lifecycle.Deactivate(*this);
  }
  // A step above may have switched this object again; children follow what it is now.
  for (std::size_t i = 0; i < transform_->children().size(); ++i)
    transform_->children()[i]->sceneObject().UpdateActiveInHierarchy(activeInHierarchy_);
}

void SceneObject::ParentChanged() {
  const Transform* p = transform_->parent();
  // A child lives in its parent's scene (kept objects take their children along).
  if (p && &p->sceneObject().scene() != scene_) p->sceneObject().scene().core().AdoptTree(*this);
  UpdateActiveInHierarchy(p ? p->sceneObject().activeInHierarchy_ : true);
}

Component& SceneObject::Attach(std::unique_ptr<Component> c, Component::CopyFn copyFn) {
  c->core().Join(*this, copyFn);
  Component& ref = *c;
  components_.push_back(std::move(c));
  Lifecycle& lifecycle = scene_->runtime().lifecycle();
  if (scene_->live() && activeInHierarchy_ && !lifecycle.stepsHeld()) lifecycle.Awaken(*this);
  return ref;
}

// --- the core's side ---------------------------------------------------------

bool SceneObject::CoreSide::MarkForDestroy() {
  if (o_.destroyRequested_) return false;
  o_.destroyRequested_ = true;
  return true;
}

void SceneObject::CoreSide::RemoveComponent(const Component& c) {
  auto& comps = o_.components_;
  for (auto it = comps.begin(); it != comps.end(); ++it)
    if (it->get() == &c) {
      comps.erase(it);  // deletes c
      return;
    }
}

void SceneObject::CoreSide::WakeBuiltTree() {
  // Every object reads inactive first, so that switching the top on reaches
  // each active one and runs its steps, parents before children.
  std::vector<SceneObject*> all{&o_};
  for (std::size_t i = 0; i < all.size(); ++i)
    for (Transform* c : all[i]->transform_->children()) all.push_back(&c->sceneObject());
  for (SceneObject* o : all) o->activeInHierarchy_ = false;
  const Transform* p = o_.transform_->parent();
  o_.UpdateActiveInHierarchy(p ? p->sceneObject().activeInHierarchy_ : true);
}

}  // namespace engine
