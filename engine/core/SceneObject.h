#pragma once
// Scene objects: named things in a scene with a transform and components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class SceneObject final : public Object {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);  // 0..31

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }

  template <class T, class... A>
  T& AddComponent(A&&... args);

  template <class T> T* GetComponent() const;
  template <class T> void GetComponents(std::vector<T*>& out) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool destroyRequested() const { return destroyRequested_; }

  // The side of a scene object that only the core's own pieces use (below).
  class CoreSide;
  CoreSide core();

 private:
  Component& Attach(std::unique_ptr<Component> c, Component::CopyFn copyFn);
  void UpdateActiveInHierarchy(bool parentActive);
  void ParentChanged();

  Scene* scene_;
  std::size_t sceneIndex_ = 0;  // place in the scene's list, for constant-time removal
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
};

// What the core's pieces (scenes, transforms, the lifecycle, copying) ask of
// a scene object beyond its public face; game code has no use for it.
class SceneObject::CoreSide {
 public:
  explicit CoreSide(SceneObject& o) : o_(o) {}

  // Where the object sits in its scene's list; the scene keeps it up to date.
  void PlaceIn(Scene& scene, std::size_t index) {
    o_.scene_ = &scene;
    o_.sceneIndex_ = index;
  }
  std::size_t sceneIndex() const { return o_.sceneIndex_; }

  // Its transform has a new parent: the object follows the parent's scene
  // and whether it is active.
  void ParentChanged() { o_.ParentChanged(); }

  // Destroy() was asked; false when it already had been.
  bool MarkForDestroy();
  // Puts a component made elsewhere (a copy) on the object, as AddComponent does.
  Component& Attach(std::unique_ptr<Component> c, Component::CopyFn copyFn) { return o_.Attach(std::move(c), copyFn); }
  // Deletes a component whose destroy steps have run.
  void RemoveComponent(const Component& c);

  // The object and everything under it were built while steps were held
  // (a copy): each knows whether it is active, but nothing has run. Runs
  // their creation and enable steps as if the object had just been switched on.
  void WakeBuiltTree();

 private:
  SceneObject& o_;
};

inline SceneObject::CoreSide SceneObject::core() { return CoreSide(*this); }

template <StepKind K>
bool Component::CoreSide::Step() {
  if (c_.unused_ & Bit(K)) return false;
  if (!c_.started_ || !c_.enabled_ || !c_.owner_->activeInHierarchy() || c_.destroyed_) return true;
  if constexpr (K == StepKind::Physics)
    c_.OnPhysicsStep();
  else if constexpr (K == StepKind::Frame)
    c_.OnFrame();
  else
    c_.OnAfterFrame();
  return true;
}

// --- templates -------------------------------------------------------------

template <class T, class... A>
T& SceneObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  Component::CopyFn copyFn = nullptr;
  if constexpr (std::is_copy_constructible_v<T>) {
    copyFn = [](const Component& src) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(src));
    };
  }
  return static_cast<T&>(Attach(std::move(c), copyFn));
}

template <class T>
T* SceneObject::GetComponent() const {
  for (auto& c : components_)
    if (!c->destroyRequested())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
  for (auto& c : components_)
    if (!c->destroyRequested())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    const SceneObject& o = t->sceneObject();
    if (!includeInactive && !o.activeInHierarchy()) continue;
    if (T* found = o.GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* found = GetComponent<T>()) return found;
  for (Transform* child : transform_->children())
    if (T* found = child->sceneObject().GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  GetComponents<T>(out);
  for (Transform* child : transform_->children()) child->sceneObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return owner_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}

inline Transform& Component::transform() const { return owner_->transform(); }
inline const std::string& Component::name() const { return owner_->name(); }

}  // namespace engine
