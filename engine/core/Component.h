#pragma once
// Components: the behaviours that live on scene objects.
//
// The runtime calls the steps a component overrides, in this order: creation
// (once, when its object first becomes active), enable and disable (each time
// the component becomes active-and-enabled or stops being so), start (once,
// before its first frame or physics step), then every physics step, every
// frame and after every frame, and destroy. A step that a class leaves alone
// costs nothing after its first call.
//
// A component keeps its own place in that order. The lifecycle
// (engine/core/Lifecycle.h) decides when each step is due and asks for it
// through core(); the component runs a step only in its turn.

#include <cstdint>
#include <functional>
#include <memory>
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

// The steps that run every physics step or frame; each has its own list in
// the lifecycle, so a frame walks only the components that use it.
enum class StepKind : std::uint8_t { Physics, Frame, AfterFrame };
inline constexpr std::size_t kStepKindCount = 3;

class Component : public Object {
 public:
  // Makes a fresh copy of a component of the same class (set by AddComponent).
  using CopyFn = std::unique_ptr<Component> (*)(const Component&);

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
  // Destroy() was asked for; the component goes at the end of the frame.
  bool destroyRequested() const { return destroyRequested_; }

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

  // The side of a component that only the core's own pieces use (below).
  class CoreSide;
  CoreSide core();

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual void OnFrame() { unused_ |= Bit(StepKind::Frame); }
  virtual void OnPhysicsStep() { unused_ |= Bit(StepKind::Physics); }
  virtual void OnAfterFrame() { unused_ |= Bit(StepKind::AfterFrame); }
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
  static constexpr std::uint8_t Bit(StepKind k) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(k)); }

  SceneObject* owner_ = nullptr;
  CopyFn copyFn_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyRequested_ = false;
  bool destroyed_ = false;
  std::uint8_t unused_ = 0;  // steps the class has shown it leaves alone, by Bit()
  std::int32_t stepIndex_[kStepKindCount] = {-1, -1, -1};  // place in each of the lifecycle's step lists
};

// What the core's pieces (the lifecycle, scene objects, copying) ask of a
// component beyond its public face. Each step runs only in its turn and once
// per turn, so a call out of turn does nothing; game code has no use for it.
class Component::CoreSide {
 public:
  explicit CoreSide(Component& c) : c_(c) {}

  // Joins the object it was made for, once; copyFn makes copies of it (none:
  // its class cannot be copied).
  void Join(SceneObject& owner, CopyFn copyFn);
  // The transform is part of its object from the start: created and started,
  // with no steps to run.
  void JoinAsBuiltIn(SceneObject& owner);
  static CopyFn CopyFunction(const Component& c) { return c.copyFn_; }

  bool created() const { return c_.created_; }
  bool destroyed() const { return c_.destroyed_; }

  // Its creation step, once.
  void Create();
  // Its enable step, when it is created, enabled and active and its enable
  // step has not run since the last disable.
  void Enable();
  // Its disable step, when its enable step ran last.
  void Disable();
  // Its start step, once.
  void Start();
  // Its physics, frame or after-frame step when it is started, enabled and
  // active. False once the class has shown that it leaves that step alone:
  // the list may drop it. Defined in SceneObject.h, where the object is known.
  template <StepKind K> bool Step();
  // Destroy() was asked; false when it already had been.
  bool MarkForDestroy();
  // Its destroy step, once, if it was ever created.
  void DestroyStep();
  // From here on it is gone in all but memory: no step runs again.
  void MarkDestroyed() { c_.destroyed_ = true; }

  // Its place in one of the lifecycle's step lists (-1: not in it).
  std::int32_t& stepIndex(StepKind k) { return c_.stepIndex_[static_cast<std::size_t>(k)]; }

 private:
  Component& c_;
};

inline Component::CoreSide Component::core() { return CoreSide(*this); }

}  // namespace engine
