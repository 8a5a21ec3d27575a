#pragma once
// The runtime: the frame loop, and the one place that holds the core's
// pieces together: the clock (Clock.h), the services (Service.h), timed
// routines and delayed calls (Scheduler.h), the lifecycle and its step lists
// (Lifecycle.h), scene loading (SceneLoader.h) and copying (Copy.h).
//
// One frame:
//   1. services begin the frame (devices polled, input actions updated);
//   2. fixed steps while the accumulator allows: components' physics steps,
//      then each service's physics step (the physics world steps and reports
//      contacts), then routines waiting for a physics step; inside a fixed
//      step the frame time reads as the fixed step;
//   3. frame steps, then due routines and delayed calls, then services'
//      after-frame-step work (tweens);
//   4. after-frame steps (cameras);
//   5. services draw; what was marked for destruction goes; a scene asked
//      for during the frame loads, or a background load takes its next stage.
// Start steps of components that are due run before each walk of the steps.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Service.h"

namespace engine {

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime in use: the most recently made one that still exists.
  static Runtime* Current() { return current_; }

  // --- services (see ServiceSlots) ---
  template <class S, class... A>
  S& AddService(A&&... args) { return services_.Add<S>(std::forward<A>(args)...); }
  template <class S>
  S* service() const { return services_.Get<S>(); }

  // --- scenes ---
  void RegisterScene(std::string name, std::vector<SceneStage> stages) { scenes_.Register(std::move(name), std::move(stages)); }
  void RegisterScene(std::string name, SceneStage builder) { RegisterScene(std::move(name), std::vector<SceneStage>{std::move(builder)}); }
  bool HasScene(std::string_view name) const { return scenes_.Has(name); }
  // Replaces the active scene at once (outside a frame: tests and start-up).
  // Names match without regard to case. Returns none for an unknown name.
  // Asked during a frame, it loads at the end of that frame, as LoadScene
  // does, and returns none: the frame's steps still walk the old scene.
  Scene* LoadSceneNow(std::string_view name) { return scenes_.LoadNow(name, inFrame_); }
  // An empty live scene that replaces the active one; for tests.
  Scene& NewScene(std::string name = "scene");
  // Replaces the active scene at the end of this frame.
  bool LoadScene(std::string_view name) { return scenes_.Load(name); }
  // Builds the scene one stage a frame and switches to it when done.
  std::shared_ptr<const SceneLoad> LoadSceneInBackground(std::string_view name) { return scenes_.LoadInBackground(name); }
  Scene& activeScene() { return scenes_.active(); }
  Scene& keptScene() { return scenes_.kept(); }
  void KeepAcrossLoads(SceneObject& o) { scenes_.KeepAcrossLoads(o); }

  // --- the loop ---
  void Frame(float dt);
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }

  // --- objects ---
  void Destroy(SceneObject& o, float delay = 0) { lifecycle_.Destroy(o, delay); }
  void Destroy(Component& c, float delay = 0) { lifecycle_.Destroy(c, delay); }
  SceneObject& Copy(const SceneObject& original, Transform* parent = nullptr);
  SceneObject* Find(std::string_view name) const { return scenes_.Find(name); }
  template <class T> T* FindObjectOfType(bool includeInactive = false) const {
    if (T* t = scenes_.active().FindObjectOfType<T>(includeInactive)) return t;
    return scenes_.kept().FindObjectOfType<T>(includeInactive);
  }
  template <class T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    scenes_.active().FindObjectsOfType<T>(out, includeInactive);
    scenes_.kept().FindObjectsOfType<T>(out, includeInactive);
  }

  // --- routines and delayed calls (used through Component) ---
  RoutineHandle StartRoutine(Component& owner, Routine routine) { return scheduler_.Start(owner, std::move(routine)); }
  void StopRoutine(RoutineHandle h) { scheduler_.Stop(h); }
  void StopRoutines(const Component& owner) { scheduler_.StopAll(owner); }
  void StopRoutines(const SceneObject& owner) { scheduler_.StopAll(owner); }
  std::size_t RoutineCount() const { return scheduler_.RoutineCount(); }
  void CallLater(Component& owner, std::string_view name, float seconds, std::function<void()> fn) {
    scheduler_.CallLater(owner, name, seconds, std::move(fn));
  }
  void CancelCalls(const Component& owner, std::string_view name) { scheduler_.CancelCalls(owner, name); }
  void CancelAllCalls(const Component& owner) { scheduler_.CancelAllCalls(owner); }
  bool IsCallPending(const Component& owner, std::string_view name) const { return scheduler_.IsCallPending(owner, name); }

  // The lifecycle, for the core's own pieces (scenes and scene objects).
  Lifecycle& lifecycle() { return lifecycle_; }

 private:
  // Destroys what is marked or due, and closes the places it leaves.
  void ProcessDestroys();

  static inline Runtime* current_ = nullptr;
  Runtime* previous_ = nullptr;

  // In the order they lean on each other; the destructor takes them down
  // in its own order.
  Clock clock_;
  ServiceSlots services_;
  Scheduler scheduler_{clock_};
  Lifecycle lifecycle_{clock_, scheduler_};
  SceneLoader scenes_{*this, services_, lifecycle_};
  bool inFrame_ = false;
};

// --- the free functions game code calls -----------------------------------

Runtime& CurrentRuntime();

SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
void Destroy(SceneObject& o, float delay = 0);
void Destroy(Component& c, float delay = 0);
SceneObject& Copy(const SceneObject& original, Transform* parent = nullptr);
SceneObject& Copy(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                  Transform* parent = nullptr);
void KeepAcrossLoads(SceneObject& o);
SceneObject* FindObject(std::string_view name);
template <class T> T* FindObjectOfType(bool includeInactive = false) {
  return CurrentRuntime().FindObjectOfType<T>(includeInactive);
}
template <class T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
  CurrentRuntime().FindObjectsOfType<T>(out, includeInactive);
}

}  // namespace engine
