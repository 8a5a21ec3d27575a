#pragma once
// Timed routines: sequences that wait a frame, some seconds or a condition and
// then go on. They are C++20 coroutines returning Routine:
//
//   engine::Routine Blink(Lamp& lamp) {
//     for (;;) { lamp.Toggle(); co_await engine::Seconds(0.5f); }
//   }
//   StartRoutine(Blink(lamp));
//
// A routine runs at once up to its first wait, then is resumed by the runtime
// after the frame steps. It stops when stopped by handle, when its owner is
// destroyed, or when its owner's scene object is deactivated.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind : std::uint8_t { None, Frame, Seconds, RealSeconds, Condition, PhysicsStep, Child };

struct RoutinePromise;

class Routine {
 public:
  using promise_type = RoutinePromise;
  using Handle = std::coroutine_handle<RoutinePromise>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Handing the coroutine over to the scheduler.
  Handle Release() { return std::exchange(h_, {}); }
  bool Valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine runs it as a child; the parent goes on when it ends.
  bool await_ready() const noexcept { return !h_; }
  bool await_suspend(std::coroutine_handle<RoutinePromise> parent);
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

struct RoutinePromise {
  // A routine's frame comes from those of routines that have ended, kept by
  // size for the program's life: routines are started in play (a door, the
  // road's removals), and once one of a size has run, the next asks the heap
  // for nothing.
  static void* operator new(std::size_t bytes);
  static void operator delete(void* frame, std::size_t bytes) noexcept;

  WaitKind wait = WaitKind::None;
  double until = 0;             // clock value to reach for Seconds / RealSeconds
  std::int64_t frame = 0;       // frame or physics-step count at the wait
  std::function<bool()> condition;
  bool conditionWhile = false;  // wait while the condition holds, not until
  Routine::Handle child;        // a child routine being awaited

  Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept;
};

// Awaitables.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept;
  void await_resume() const noexcept {}
};

struct NextPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept;
  void await_resume() const noexcept {}
};

// Game-clock seconds (follow the time scale).
struct Seconds {
  explicit Seconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept;
  void await_resume() const noexcept {}
};

// Unscaled seconds (go on while the time scale is 0).
struct RealSeconds {
  explicit RealSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept;
  void await_resume() const noexcept {}
};

struct Until {
  explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
  void await_resume() const noexcept {}
};

struct While {
  explicit While(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const { return !condition(); }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
  void await_resume() const noexcept {}
};

// A started routine, for stopping it. Reads as stopped once it ends.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace engine
