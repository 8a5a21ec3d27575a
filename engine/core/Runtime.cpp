/*
 * Runs the frame loop and backs the free functions game code calls on the current runtime. Frame
 * takes the clock, services, lifecycle and scheduler through a fixed order, with marked
 * destruction and scene changes last. inFrame_ is set while the steps run, so that a request for a
 * new scene can be told to wait.
 */
#include "engine/core/Runtime.h"

#include <cassert>

#include "engine/core/Copy.h"

namespace engine {

// Runtimes nest: one made while another exists takes its place and hands it back when destroyed,
// so they must end in reverse order of making.
Runtime::Runtime() : previous_(current_) { current_ = this; }

Runtime::~Runtime() {
  // Scene objects go while the scheduler and services still exist, and current_ changes last, so
  // CurrentRuntime() still finds this runtime during the teardown.
  scenes_.DestroyAll();
  scheduler_.Clear();
  scenes_.Clear();
  services_.Clear();
  current_ = previous_;
}

Runtime& CurrentRuntime() {
  assert(Runtime::Current() && "no engine::Runtime exists");
  return *Runtime::Current();
}

void Runtime::Frame(float dt) {
  inFrame_ = true;
  clock_.BeginFrame(dt);
  services_.BeginFrame();
  lifecycle_.RunStarts();

  const float fixed = clock_.AccumulateFixedTime();
  while (clock_.BeginFixedStep(fixed)) {
    lifecycle_.RunStarts();
    lifecycle_.RunSteps(StepKind::Physics);
    services_.PhysicsStep(fixed);
    scheduler_.RunRoutines(true);
    clock_.EndFixedStep();
  }

  lifecycle_.RunStarts();
  lifecycle_.RunSteps(StepKind::Frame);
  scheduler_.RunRoutines(false);
  scheduler_.RunDelayedCalls();
  services_.AfterFrameSteps();
  lifecycle_.RunSteps(StepKind::AfterFrame);
  services_.Draw();
  ProcessDestroys();
  // Cleared before EndOfFrame, so inside that call NewScene passes its assert and LoadSceneNow is
  // told no frame is running.
  inFrame_ = false;

  scenes_.EndOfFrame();
}

void Runtime::ProcessDestroys() {
  lifecycle_.ProcessDestroys();
  scenes_.RemoveDestroyed();
}

Scene& Runtime::NewScene(std::string name) {
  // Only for tests and start-up, outside a frame (see LoadSceneNow).
  assert(!inFrame_ && "NewScene during a frame");
  return scenes_.NewScene(std::move(name));
}

SceneObject& Runtime::Copy(const SceneObject& original, Transform* parent) {
  // The parent's scene wins over the active one, so a copy placed under a kept object is kept too.
  Scene& target = parent ? parent->sceneObject().scene() : scenes_.active();
  return CopyTree(original, target, parent, lifecycle_);
}

// --- free functions ----------------------------------------------------------

SceneObject& CreateObject(std::string name, Transform* parent) {
  Runtime& rt = CurrentRuntime();
  Scene& s = parent ? parent->sceneObject().scene() : rt.activeScene();
  return s.CreateObject(std::move(name), parent);
}
void Destroy(SceneObject& o, float delay) { CurrentRuntime().Destroy(o, delay); }
void Destroy(Component& c, float delay) { CurrentRuntime().Destroy(c, delay); }
SceneObject& Copy(const SceneObject& original, Transform* parent) { return CurrentRuntime().Copy(original, parent); }
SceneObject& Copy(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation, Transform* parent) {
  SceneObject& c = CurrentRuntime().Copy(original, parent);
  c.transform().SetPositionAndRotation(position, rotation);
  return c;
}
void KeepAcrossLoads(SceneObject& o) { CurrentRuntime().KeepAcrossLoads(o); }
SceneObject* FindObject(std::string_view name) { return CurrentRuntime().Find(name); }

}  // namespace engine
