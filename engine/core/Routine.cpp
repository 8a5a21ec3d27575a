#include "engine/core/Routine.h"

#include <exception>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

// Frames are kept in sizes of 64 bytes up to 2 KiB; a bigger one (a routine
// with large locals) comes from the heap each time.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameSizes = 32;

struct FreeFrame {
  FreeFrame* next;
};

// Under AddressSanitizer a kept frame is marked unusable until handed out
// again, so that a routine used after it ended is still caught; all but the
// link to the next kept frame, which the leak checker must be able to follow.
#if defined(__SANITIZE_ADDRESS__)
void Hide(void* frame, std::size_t size) {
  ASAN_POISON_MEMORY_REGION(static_cast<char*>(frame) + sizeof(FreeFrame), (size + 1) * kFrameStep - sizeof(FreeFrame));
}
void Show(void* frame, std::size_t size) {
  ASAN_UNPOISON_MEMORY_REGION(static_cast<char*>(frame) + sizeof(FreeFrame), (size + 1) * kFrameStep - sizeof(FreeFrame));
}
#else
void Hide(void*, std::size_t) {}
void Show(void*, std::size_t) {}
#endif

// Routines start and end on the thread that runs the frames: no lock.
FreeFrame* g_freeFrames[kFrameSizes] = {};

std::size_t SizeClass(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kFrameStep; }

}  // namespace

void* RoutinePromise::operator new(std::size_t bytes) {
  const std::size_t size = SizeClass(bytes);
  if (size >= kFrameSizes) return ::operator new(bytes);
  if (FreeFrame* f = g_freeFrames[size]) {
    Show(f, size);
    g_freeFrames[size] = f->next;
    return f;
  }
  return ::operator new((size + 1) * kFrameStep);
}

void RoutinePromise::operator delete(void* frame, std::size_t bytes) noexcept {
  const std::size_t size = SizeClass(bytes);
  if (size >= kFrameSizes) {
    ::operator delete(frame);
    return;
  }
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = g_freeFrames[size];
  g_freeFrames[size] = f;
  Hide(f, size);
}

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
