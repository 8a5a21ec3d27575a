#pragma once
// Components: the behaviours that live on scene objects.
//
// The runtime calls the steps a component overrides, in this order: creation
// (once, when its object first becomes active), enable and disable (each time
// the component becomes active-and-enabled or stops being so), start (once,
// before its first frame or physics step), then every physics step, every
// frame and after every frame, and destroy. A step that a class leaves alone
// costs nothing after its first call.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Runtime;
class Collider;
struct Contact;

class Component : public Object {
 public:
  Component() = default;
  // A copied component is a fresh, not yet created one on another object.
  Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  SceneObject& sceneObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy, and created.
  bool IsActiveAndEnabled() const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

  // Timed routines owned by this component.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Delayed calls, named so that they can be cancelled and asked about.
  void CallLater(std::string_view name, float seconds, std::function<void()> fn);
  void CancelCalls(std::string_view name);
  void CancelAllCalls();
  bool IsCallPending(std::string_view name) const;

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual void OnFrame() { unused_ |= kFrameStep; }
  virtual void OnPhysicsStep() { unused_ |= kPhysicsStep; }
  virtual void OnAfterFrame() { unused_ |= kAfterFrameStep; }
  virtual void OnDestroy() {}

 public:
  // Contact and trigger notifications, delivered by the physics service after
  // its step to every component on the objects involved.
  virtual void OnContactEnter(const Contact&) {}
  virtual void OnContactStay(const Contact&) {}
  virtual void OnContactExit(const Contact&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

 private:
  friend class SceneObject;
  friend class Runtime;

  enum : std::uint8_t { kFrameStep = 1, kPhysicsStep = 2, kAfterFrameStep = 4 };

  SceneObject* owner_ = nullptr;
  std::unique_ptr<Component> (*copyFn_)(const Component&) = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyRequested_ = false;
  bool destroyed_ = false;
  std::uint8_t unused_ = 0;
  std::int32_t stepIndex_[3] = {-1, -1, -1};  // place in each of the runtime's step lists
};

}  // namespace engine
