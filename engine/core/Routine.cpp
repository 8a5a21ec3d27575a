#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

void RoutinePromise::unhandled_exception() noexcept {
  // Nothing in the game steers by exceptions; one escaping a routine is a bug.
  LogError("a timed routine threw; it is stopped");
}

bool Routine::await_suspend(std::coroutine_handle<RoutinePromise> parent) {
  Handle child = Release();
  child.resume();
  if (child.done()) {
    child.destroy();
    return false;
  }
  parent.promise().wait = WaitKind::Child;
  parent.promise().child = child;
  return true;
}

void NextFrame::await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
  h.promise().wait = WaitKind::Frame;
  h.promise().frame = CurrentRuntime().clock().frameCount;
}

void NextPhysicsStep::await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
  h.promise().wait = WaitKind::PhysicsStep;
  h.promise().frame = CurrentRuntime().clock().physicsStepCount;
}

void Seconds::await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
  h.promise().wait = WaitKind::Seconds;
  h.promise().until = CurrentRuntime().clock().time + static_cast<double>(seconds);
}

void RealSeconds::await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
  h.promise().wait = WaitKind::RealSeconds;
  h.promise().until = CurrentRuntime().clock().unscaledTime + static_cast<double>(seconds);
}

void Until::await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
  h.promise().wait = WaitKind::Condition;
  h.promise().condition = std::move(condition);
  h.promise().conditionWhile = false;
}

void While::await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
  h.promise().wait = WaitKind::Condition;
  h.promise().condition = std::move(condition);
  h.promise().conditionWhile = true;
}

}  // namespace engine
