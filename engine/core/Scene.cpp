/*
 * Owns a scene's objects in one flat list and keeps each object's stored index equal to its place
 * there. Release leaves a null hole instead of shifting the rest; RemoveDestroyed later closes the
 * holes and renumbers, so walks in between must allow for null. CoreSide wakes a built scene,
 * tears it down and moves trees between scenes.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

Scene::Scene(Runtime& runtime, std::string name) : runtime_(&runtime), name_(std::move(name)) {}

Scene::~Scene() {
  // Children before parents, so no transform outlives its parent's bookkeeping.
  while (!objects_.empty()) objects_.pop_back();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& o = *objects_.back();
  o.core().PlaceIn(*this, objects_.size() - 1);
  if (parent) o.transform().SetParent(parent, false);
  return o;
}

SceneObject* Scene::Find(std::string_view name) const {
  // Of several objects with one name, the first in the list wins.
  for (auto& o : objects_)
    if (o && !o->destroyRequested() && o->activeInHierarchy() && o->name() == name) return o.get();
  return nullptr;
}

void Scene::GetRootObjects(std::vector<SceneObject*>& out) const {
  for (auto& o : objects_)
    if (o && !o->transform().parent()) out.push_back(o.get());
}

void Scene::Adopt(std::unique_ptr<SceneObject> o) {
  if (!o) return;
  o->core().PlaceIn(*this, objects_.size());
  objects_.push_back(std::move(o));
}

// --- the core's side ---------------------------------------------------------

void Scene::CoreSide::GoLive() {
  // Objects handed over while the scene was built leave no holes behind for
  // its first steps to stumble on.
  RemoveDestroyed();
  s_.live_ = true;
  std::vector<SceneObject*> roots;
  s_.GetRootObjects(roots);
  // Weak handles, because waking one object may destroy another still waiting here; that one then
  // reads as none.
  std::vector<Ref<SceneObject>> order;
  for (SceneObject* r : roots) {
    std::vector<SceneObject*> stack{r};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      order.emplace_back(o);
      auto& ch = o->transform().children();
      // Pushed in reverse so that they pop in order: the first child and all below it come before
      // the second.
      for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->sceneObject());
    }
  }
  Lifecycle& lifecycle = s_.runtime_->lifecycle();
  for (auto& ref : order) {
    SceneObject* o = ref.get();
    if (o && !o->destroyRequested() && o->activeInHierarchy()) lifecycle.Awaken(*o);
  }
}

void Scene::CoreSide::DestroyAll() {
  std::vector<SceneObject*> roots;
  s_.GetRootObjects(roots);
  std::vector<Ref<SceneObject>> refs(roots.begin(), roots.end());
  Lifecycle& lifecycle = s_.runtime_->lifecycle();
  for (auto& r : refs)
    if (SceneObject* o = r.get()) lifecycle.DestroyNow(*o);
  RemoveDestroyed();
  s_.live_ = false;
}

std::unique_ptr<SceneObject> Scene::CoreSide::Release(SceneObject& o) {
  const std::size_t i = o.core().sceneIndex();
  if (i >= s_.objects_.size() || s_.objects_[i].get() != &o) return nullptr;
  // The slot stays as a null hole, so the other objects' indexes remain right until
  // RemoveDestroyed runs.
  s_.hasHoles_ = true;
  return std::move(s_.objects_[i]);
}

void Scene::CoreSide::AdoptTree(SceneObject& top) {
  Scene& from = top.scene();
  if (&from == &s_) return;
  std::vector<SceneObject*> subtree{&top};
  // The list grows while it is walked, hence the index; the whole subtree is gathered before any
  // object changes scene.
  for (std::size_t i = 0; i < subtree.size(); ++i)
    for (Transform* c : subtree[i]->transform().children()) subtree.push_back(&c->sceneObject());
  for (SceneObject* o : subtree) s_.Adopt(from.core().Release(*o));
}

void Scene::CoreSide::RemoveDestroyed() {
  if (!s_.hasHoles_) return;
  auto& v = s_.objects_;
  std::erase_if(v, [](const std::unique_ptr<SceneObject>& p) { return !p; });
  // Objects after a hole have moved down: in [A, null, B], B goes from 2 to 1, and with the old
  // index Release would return null for it.
  for (std::size_t i = 0; i < v.size(); ++i) v[i]->core().PlaceIn(s_, i);
  s_.hasHoles_ = false;
}

}  // namespace engine
