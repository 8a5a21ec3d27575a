#pragma once
// A scene owns its scene objects. While it is being built nothing runs; once
// it goes live every object's creation and enable steps run, object by object.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

class Runtime;

class Scene {
 public:
  Scene(Runtime& runtime, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Runtime& runtime() const { return *runtime_; }
  bool live() const { return live_; }

  SceneObject& CreateObject(std::string name, Transform* parent = nullptr);

  // Active objects only, as the game expects of a search by name.
  SceneObject* Find(std::string_view name) const;
  template <class T> T* FindObjectOfType(bool includeInactive = false) const;
  template <class T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;

  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
  void GetRootObjects(std::vector<SceneObject*>& out) const;

 private:
  friend class Runtime;
  friend class SceneObject;

  void GoLive();
  void DestroyAll();
  std::unique_ptr<SceneObject> Take(SceneObject& o);
  void Adopt(std::unique_ptr<SceneObject> o);
  void RemoveDestroyed();

  Runtime* runtime_;
  std::string name_;
  bool live_ = false;
  bool hasDestroyed_ = false;
  std::vector<std::unique_ptr<SceneObject>> objects_;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
  for (auto& o : objects_) {
    if (o->destroyRequested() || (!includeInactive && !o->activeInHierarchy())) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
void Scene::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
  for (auto& o : objects_) {
    if (o->destroyRequested() || (!includeInactive && !o->activeInHierarchy())) continue;
    o->GetComponents<T>(out);
  }
}

}  // namespace engine
