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

  // The side of a scene that only the core's own pieces use (below).
  class CoreSide;
  CoreSide core();

 private:
  void Adopt(std::unique_ptr<SceneObject> o);

  Runtime* runtime_;
  std::string name_;
  bool live_ = false;
  bool hasHoles_ = false;  // objects handed over or destroyed left empty places
  std::vector<std::unique_ptr<SceneObject>> objects_;
};

// What the core's pieces (scene loading, the lifecycle, scene objects) ask of
// a scene beyond its public face; game code has no use for it.
class Scene::CoreSide {
 public:
  explicit CoreSide(Scene& s) : s_(s) {}

  // The scene goes live: creation and enable steps of every active object,
  // object by object, each parent before its children.
  void GoLive();
  // Destroys every object at once, with its steps (the scene is being
  // unloaded); the scene is no longer live.
  void DestroyAll();
  // Hands an object over; its place stays empty until RemoveDestroyed.
  std::unique_ptr<SceneObject> Release(SceneObject& o);
  // Moves an object and everything under it from its scene into this one.
  void AdoptTree(SceneObject& top);
  // Closes the places that objects handed over or destroyed left empty.
  void RemoveDestroyed();

 private:
  Scene& s_;
};

inline Scene::CoreSide Scene::core() { return CoreSide(*this); }

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
  for (auto& o : objects_) {
    if (!o || o->destroyRequested() || (!includeInactive && !o->activeInHierarchy())) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
void Scene::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
  for (auto& o : objects_) {
    if (!o || o->destroyRequested() || (!includeInactive && !o->activeInHierarchy())) continue;
    o->GetComponents<T>(out);
  }
}

}  // namespace engine
