#pragma once
// Timed routines and delayed calls: what is waiting, and running what is due.
//
// A routine runs at once up to its first wait (Start); the frame loop then
// resumes routines whose wait is over after each physics step's work
// (RunRoutines(true): those waiting for a physics step) and after the frame
// steps (RunRoutines(false): the rest), then runs the delayed calls that are
// due. Both belong to a component and end with it; a routine also ends when
// its object is switched off. Waits compare with the game or the unscaled
// clock with a small tolerance, so that whole frames end a wait of the same
// length on time.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class SceneObject;
struct Clock;

class Scheduler {
 public:
  explicit Scheduler(const Clock& clock);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // --- timed routines ---
  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle h);
  void StopAll(const Component& owner);
  void StopAll(const SceneObject& owner);
  std::size_t RoutineCount() const;
  void RunRoutines(bool physicsStep);

  // --- delayed calls ---
  void CallLater(Component& owner, std::string_view name, float seconds, std::function<void()> fn);
  void CancelCalls(const Component& owner, std::string_view name);
  void CancelAllCalls(const Component& owner);
  bool IsCallPending(const Component& owner, std::string_view name) const;
  void RunDelayedCalls();

  // Drops every routine and call at once (the runtime is going).
  void Clear();

 private:
  struct RoutineEntry {
    std::uint64_t id;
    const Component* owner;  // none once stopped or finished: swept after the next walk
    std::shared_ptr<Life> life;
    Routine::Handle handle;
  };
  struct DelayedCall {
    const Component* owner;
    std::shared_ptr<Life> life;
    std::string name;
    double due;
    std::function<void()> fn;
    bool cancelled = false;
  };

  bool Resume(Routine::Handle h, bool physicsStep);
  void Finished(std::uint64_t id);

  const Clock& clock_;
  std::vector<RoutineEntry> routines_;
  std::uint64_t nextRoutineId_ = 1;
  std::vector<DelayedCall> calls_;
  std::vector<DelayedCall> callsAdded_;  // made while calls run; they wait for the next walk
  bool runningCalls_ = false;
};

}  // namespace engine
