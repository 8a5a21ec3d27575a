#pragma once
// The runtime: one frame loop over the live scenes, the clocks, the timed
// routines and delayed calls, and the services (physics, drawing, sound,
// input) that plug into the loop without the core knowing them.
//
// One frame:
//   1. services begin the frame (devices polled, input actions updated);
//   2. fixed steps while the accumulator allows: components' physics steps,
//      then each service's physics step (the physics world steps and reports
//      contacts); inside a fixed step the frame time reads as the fixed step;
//   3. frame steps, then due routines and delayed calls, then services'
//      after-frame-step work (tweens);
//   4. after-frame steps (cameras);
//   5. services draw; what was marked for destruction goes; scene loads.

#include <array>
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Service.h"

namespace engine {

// A scene is built by stages; a background load runs one stage a frame.
using SceneStage = std::function<void(Scene&)>;

struct SceneLoad {
  std::string name;
  float progress = 0;   // 0..1; reaches 1 when the new scene is live
  bool isDone = false;
  bool failed = false;  // no scene of that name
};

struct Clock {
  float timeScale = 1;
  float fixedDelta = 0.02f;
  float maxDelta = 1.0f / 3.0f;  // a long hitch never runs more than this much game time
  float delta = 0;
  float unscaledDelta = 0;
  double time = 0;
  double unscaledTime = 0;
  double fixedTime = 0;
  double accumulator = 0;
  std::int64_t frameCount = 0;
  std::int64_t physicsStepCount = 0;
  bool inPhysicsStep = false;
  int targetFrameRate = -1;
};

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime in use: the most recently made one that still exists.
  static Runtime* Current() { return current_; }

  // --- services ---
  // Each service type has one slot, its S::kServiceOrder; adding a second
  // one of a type replaces nothing and returns the first. Two types in one
  // slot is a programming error.
  template <class S, class... A>
  S& AddService(A&&... args) {
    const auto i = static_cast<std::size_t>(S::kServiceOrder);
    if (!services_[i]) {
      services_[i] = std::make_unique<S>(std::forward<A>(args)...);
      serviceTypes_[i] = ServiceTag<S>();
    }
    assert(serviceTypes_[i] == ServiceTag<S>() && "two service types share one ServiceOrder slot");
    return static_cast<S&>(*services_[i]);
  }
  template <class S>
  S* service() const {
    const auto i = static_cast<std::size_t>(S::kServiceOrder);
    return serviceTypes_[i] == ServiceTag<S>() ? static_cast<S*>(services_[i].get()) : nullptr;
  }

  // --- scenes ---
  void RegisterScene(std::string name, std::vector<SceneStage> stages);
  void RegisterScene(std::string name, SceneStage builder) { RegisterScene(std::move(name), std::vector<SceneStage>{std::move(builder)}); }
  bool HasScene(std::string_view name) const;
  // Replaces the active scene at once (outside a frame: tests and start-up).
  // Names match without regard to case. Returns none for an unknown name.
  // Asked during a frame, it loads at the end of that frame, as LoadScene
  // does, and returns none: the frame's steps still walk the old scene.
  Scene* LoadSceneNow(std::string_view name);
  // An empty live scene that replaces the active one; for tests.
  Scene& NewScene(std::string name = "scene");
  // Replaces the active scene at the end of this frame.
  bool LoadScene(std::string_view name);
  // Builds the scene one stage a frame and switches to it when done.
  std::shared_ptr<const SceneLoad> LoadSceneInBackground(std::string_view name);
  Scene& activeScene() { return *active_; }
  Scene& keptScene() { return *kept_; }
  void KeepAcrossLoads(SceneObject& o);

  // --- the loop ---
  void Frame(float dt);
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }

  // --- objects ---
  void Destroy(SceneObject& o, float delay = 0);
  void Destroy(Component& c, float delay = 0);
  SceneObject& Copy(const SceneObject& original, Transform* parent = nullptr);
  SceneObject* Find(std::string_view name) const;
  template <class T> T* FindObjectOfType(bool includeInactive = false) const {
    if (T* t = active_->FindObjectOfType<T>(includeInactive)) return t;
    return kept_->FindObjectOfType<T>(includeInactive);
  }
  template <class T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    active_->FindObjectsOfType<T>(out, includeInactive);
    kept_->FindObjectsOfType<T>(out, includeInactive);
  }

  // --- routines and delayed calls (used through Component) ---
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineHandle h);
  void StopRoutines(const Component& owner);
  void StopRoutines(const SceneObject& owner);
  std::size_t RoutineCount() const;
  void CallLater(Component& owner, std::string_view name, float seconds, std::function<void()> fn);
  void CancelCalls(const Component& owner, std::string_view name);
  void CancelAllCalls(const Component& owner);
  bool IsCallPending(const Component& owner, std::string_view name) const;

 private:
  friend class SceneObject;
  friend class Component;
  friend class Scene;

  enum StepList { kFrameList, kPhysicsList, kAfterFrameList };

  struct RoutineEntry {
    std::uint64_t id;
    Component* owner;
    std::shared_ptr<Life> life;
    Routine::Handle handle;
  };
  struct DelayedCall {
    Component* owner;
    std::shared_ptr<Life> life;
    std::string name;
    double due;
    std::function<void()> fn;
    bool cancelled = false;
  };
  struct DelayedDestroy {
    Object* target;
    SceneObject* object;  // set when the target is an object
    std::shared_ptr<Life> life;
    double due;
  };
  struct BackgroundLoad {
    std::shared_ptr<SceneLoad> state;
    std::vector<SceneStage> stages;
    std::unique_ptr<Scene> scene;
    std::size_t next = 0;
  };

  // Component bookkeeping.
  void Created(Component& c);
  void RunCreate(Component& c);
  void RunEnable(Component& c);
  void RunDisable(Component& c);
  void RunStarts();
  void RunStep(StepList list, std::uint8_t unusedBit, void (Component::*step)());
  void DropFromSteps(Component& c);
  // Creation and enable steps of an object that is active in the hierarchy.
  void Awaken(SceneObject& o);
  bool stepsHeld() const { return holdSteps_ > 0; }

  void RunRoutines(bool physicsStep);
  bool ResumeRoutine(Routine::Handle h, bool physicsStep);
  void RunDelayedCalls();
  void ProcessDestroys();
  void DestroyNow(SceneObject& o);
  void DestroyNow(Component& c);
  void SwitchTo(std::unique_ptr<Scene> next);
  const std::vector<SceneStage>* FindStages(std::string_view name, std::string* canonical) const;

  static inline Runtime* current_ = nullptr;
  Runtime* previous_ = nullptr;

  Clock clock_;
  // Walked in ServiceOrder; an empty slot is a service nobody has used.
  std::array<std::unique_ptr<Service>, kServiceCount> services_;
  std::array<const void*, kServiceCount> serviceTypes_{};
  template <class S> static const void* ServiceTag() {
    static const char tag = 0;
    return &tag;
  }

  std::vector<std::pair<std::string, std::vector<SceneStage>>> sceneRegistry_;
  std::unique_ptr<Scene> kept_;
  std::unique_ptr<Scene> active_;
  std::string pendingLoad_;
  std::unique_ptr<BackgroundLoad> background_;

  // Created components in creation order, one list per step (frame, physics,
  // after-frame). A component leaves a list once it shows it does not use
  // that step, so a frame walks only the components that do something in it.
  std::vector<Component*> steps_[3];
  bool stepHoles_[3] = {false, false, false};
  std::vector<Component*> toStart_;   // created, not yet started
  std::vector<Component*> startBuf_;
  int holdSteps_ = 0;
  bool inFrame_ = false;

  std::vector<RoutineEntry> routines_;
  std::uint64_t nextRoutineId_ = 1;
  std::vector<DelayedCall> calls_;
  std::vector<DelayedCall> callsAdded_;
  bool runningCalls_ = false;

  std::vector<Object*> toDestroy_;
  std::vector<std::shared_ptr<Life>> toDestroyLife_;
  std::vector<DelayedDestroy> destroyLater_;
};

// --- the free functions game code calls -----------------------------------

Runtime& CurrentRuntime();

struct Time {
  static float delta();          // frame time; the fixed step inside a physics step
  static float fixedDelta();
  static float unscaledDelta();
  static float time();           // game clock, seconds
  static double timeAsDouble();
  static float unscaledTime();
  static float fixedTime();
  static float timeScale();
  static void SetTimeScale(float s);
  static std::int64_t frameCount();
  static bool inPhysicsStep();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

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
