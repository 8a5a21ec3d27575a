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
  o.sceneIndex_ = objects_.size() - 1;
  if (parent) o.transform().SetParent(parent, false);
  return o;
}

SceneObject* Scene::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (o && !o->destroyRequested() && o->activeInHierarchy() && o->name() == name) return o.get();
  return nullptr;
}

void Scene::GetRootObjects(std::vector<SceneObject*>& out) const {
  for (auto& o : objects_)
    if (o && !o->transform().parent()) out.push_back(o.get());
}

void Scene::GoLive() {
  live_ = true;
  std::vector<SceneObject*> roots;
  GetRootObjects(roots);
  std::vector<Ref<SceneObject>> order;
  for (SceneObject* r : roots) {
    std::vector<SceneObject*> stack{r};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      order.emplace_back(o);
      auto& ch = o->transform().children();
      for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->sceneObject());
    }
  }
  for (auto& ref : order) {
    SceneObject* o = ref.get();
    if (o && !o->destroyRequested() && o->activeInHierarchy()) runtime_->Awaken(*o);
  }
}

void Scene::DestroyAll() {
  std::vector<SceneObject*> roots;
  GetRootObjects(roots);
  std::vector<Ref<SceneObject>> refs(roots.begin(), roots.end());
  for (auto& r : refs)
    if (SceneObject* o = r.get()) runtime_->DestroyNow(*o);
  RemoveDestroyed();
  live_ = false;
}

std::unique_ptr<SceneObject> Scene::Take(SceneObject& o) {
  if (o.sceneIndex_ >= objects_.size() || objects_[o.sceneIndex_].get() != &o) return nullptr;
  hasDestroyed_ = true;
  return std::move(objects_[o.sceneIndex_]);
}

void Scene::Adopt(std::unique_ptr<SceneObject> o) {
  if (!o) return;
  o->scene_ = this;
  o->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(o));
}

void Scene::RemoveDestroyed() {
  if (!hasDestroyed_) return;
  std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& p) { return !p; });
  for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneIndex_ = i;
  hasDestroyed_ = false;
}

}  // namespace engine
