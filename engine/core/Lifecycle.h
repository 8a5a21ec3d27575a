#pragma once
// The lifecycle: which components' steps run, in what order, and when
// components and objects are destroyed.
//
// Creation and enable steps run when an object becomes active in a live scene
// (Awaken), component by component; disable steps when it stops being active
// (Deactivate). A created component waits in the start list until it is
// active and enabled; RunStarts runs those start steps at the top of the
// frame and before each walk of the physics and frame steps. Each of the physics, frame and after-frame steps has its own
// list of created components in creation order (RunSteps); a component leaves
// a list once it shows it does not use that step, so a frame walks only the
// components that do something in it.
//
// Destroy marks an object or component; ProcessDestroys, at the end of the
// frame, carries out what was marked or is due (a delay in game seconds),
// and what the destroy steps mark in turn, until nothing is left. An object
// goes with its children: every component's disable step first, then the
// children, then its components' destroy steps, last to first.
//
// What the lifecycle asks of a component or object goes through their
// core(); each runs its own steps.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Scheduler;
struct Clock;

class Lifecycle {
 public:
  Lifecycle(const Clock& clock, Scheduler& scheduler);
  Lifecycle(const Lifecycle&) = delete;
  Lifecycle& operator=(const Lifecycle&) = delete;

  // --- creation, enabling, starting, the steps ---
  // o has become active in the hierarchy of a live scene: creation steps of
  // its components not yet created, then enable steps, component by component.
  void Awaken(SceneObject& o);
  // o has stopped being active: its components' disable steps; its timed
  // routines stop.
  void Deactivate(SceneObject& o);
  void RunStarts();
  void RunSteps(StepKind k);

  // While steps are held, objects and components made or switched on wait
  // with their steps: copying holds them until the whole copy exists.
  class HoldSteps {
   public:
    explicit HoldSteps(Lifecycle& l) : l_(l) { ++l_.holdSteps_; }
    ~HoldSteps() { --l_.holdSteps_; }
    HoldSteps(const HoldSteps&) = delete;
    HoldSteps& operator=(const HoldSteps&) = delete;

   private:
    Lifecycle& l_;
  };
  bool stepsHeld() const { return holdSteps_ > 0; }

  // --- destruction ---
  void Destroy(SceneObject& o, float delay = 0);
  void Destroy(Component& c, float delay = 0);
  void ProcessDestroys();
  // At once, with all the steps: for unloading a scene.
  void DestroyNow(SceneObject& o);
  void DestroyNow(Component& c);

 private:
  struct DelayedDestroy {
    Object* target;
    SceneObject* object;  // set when the target is an object
    std::shared_ptr<Life> life;
    double due;
  };

  template <StepKind K> void RunStepList();
  void Create(Component& c);
  // No step of c runs again; routines and calls stop, lists forget it.
  void Forget(Component& c);
  void DropFromSteps(Component& c);
  void CloseStepHoles();

  const Clock& clock_;
  Scheduler& scheduler_;

  std::vector<Component*> steps_[kStepKindCount];
  bool stepHoles_[kStepKindCount] = {false, false, false};
  std::vector<Component*> toStart_;   // created, not yet started
  std::vector<Component*> startBuf_;
  int holdSteps_ = 0;

  std::vector<Object*> toDestroy_;
  std::vector<std::shared_ptr<Life>> toDestroyLife_;
  std::vector<DelayedDestroy> destroyLater_;
};

}  // namespace engine
