#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// Waits compare with a small tolerance: five 0.02 s frames must end a 0.1 s
// wait on the fifth, though in floats they add up to a hair less.
bool Ready(RoutinePromise& p, const Clock& k, bool physicsStep) {
  switch (p.wait) {
    case WaitKind::None: return true;
    case WaitKind::Frame: return !physicsStep && k.frameCount > p.frame;
    case WaitKind::PhysicsStep: return physicsStep && k.physicsStepCount > p.frame;
    case WaitKind::Seconds: return !physicsStep && k.time + 1e-6 >= p.until;
    case WaitKind::RealSeconds: return !physicsStep && k.unscaledTime + 1e-6 >= p.until;
    case WaitKind::Condition: return !physicsStep && (p.condition() != p.conditionWhile);
    case WaitKind::Child: return false;
  }
  return false;
}

}  // namespace

Scheduler::Scheduler(const Clock& clock) : clock_(clock) {
  routines_.reserve(256);
  calls_.reserve(256);
  callsAdded_.reserve(64);
}

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  calls_.clear();
  callsAdded_.clear();
}

// --- timed routines ------------------------------------------------------------

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
  if (!routine.Valid()) return {};
  if (!owner.sceneObject().activeInHierarchy() || owner.core().destroyed()) {
    LogWarning("a timed routine cannot start on an inactive object: " + owner.name());
    return {};
  }
  const std::uint64_t id = nextRoutineId_++;
  Routine::Handle h = routine.Release();
  routines_.push_back({id, &owner, owner.life(), h});
  // Run at once up to the first wait.
  h.resume();
  if (h.done()) {
    Finished(id);  // swept later
    return {};
  }
  return {id};
}

void Scheduler::Finished(std::uint64_t id) {
  // The list may have grown while the routine ran: find the entry again.
  for (auto& r : routines_)
    if (r.id == id) r.owner = nullptr;
}

void Scheduler::Stop(RoutineHandle h) {
  if (h) Finished(h.id);
}

void Scheduler::StopAll(const Component& owner) {
  for (auto& r : routines_)
    if (r.owner == &owner) r.owner = nullptr;
}

void Scheduler::StopAll(const SceneObject& owner) {
  for (auto& r : routines_)
    if (r.owner && &r.owner->sceneObject() == &owner) r.owner = nullptr;
}

std::size_t Scheduler::RoutineCount() const {
  std::size_t n = 0;
  for (auto& r : routines_)
    if (r.owner && r.life->alive) ++n;
  return n;
}

// Resumes the innermost waiting routine of a chain when its wait is over;
// returns true when the routine h has finished.
bool Scheduler::Resume(Routine::Handle h, bool physicsStep) {
  RoutinePromise& p = h.promise();
  if (p.wait == WaitKind::Child) {
    if (!Resume(p.child, physicsStep)) return false;
    p.child.destroy();
    p.child = {};
  } else if (!Ready(p, clock_, physicsStep)) {
    return false;
  }
  p.wait = WaitKind::None;
  p.condition = nullptr;
  h.resume();
  return h.done();
}

void Scheduler::RunRoutines(bool physicsStep) {
  const std::size_t n = routines_.size();  // routines started meanwhile wait for the next walk
  for (std::size_t i = 0; i < n; ++i) {
    RoutineEntry& r = routines_[i];
    if (!r.owner || !r.life->alive) continue;
    const std::uint64_t id = r.id;
    if (Resume(r.handle, physicsStep)) Finished(id);
  }
  // Sweep what is finished or stopped; never a frame that is running.
  std::erase_if(routines_, [](RoutineEntry& r) {
    if (r.owner && r.life->alive) return false;
    if (r.handle) r.handle.destroy();
    return true;
  });
}

// --- delayed calls -------------------------------------------------------------

void Scheduler::CallLater(Component& owner, std::string_view name, float seconds, std::function<void()> fn) {
  DelayedCall c{&owner, owner.life(), std::string(name), clock_.time + std::max(0.0f, seconds), std::move(fn)};
  (runningCalls_ ? callsAdded_ : calls_).push_back(std::move(c));
}

void Scheduler::CancelCalls(const Component& owner, std::string_view name) {
  for (auto* v : {&calls_, &callsAdded_})
    for (auto& c : *v)
      if (c.owner == &owner && c.name == name) c.cancelled = true;
}

void Scheduler::CancelAllCalls(const Component& owner) {
  for (auto* v : {&calls_, &callsAdded_})
    for (auto& c : *v)
      if (c.owner == &owner) c.cancelled = true;
}

bool Scheduler::IsCallPending(const Component& owner, std::string_view name) const {
  for (auto* v : {&calls_, &callsAdded_})
    for (auto& c : *v)
      if (!c.cancelled && c.owner == &owner && c.name == name && c.life->alive) return true;
  return false;
}

void Scheduler::RunDelayedCalls() {
  runningCalls_ = true;
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    DelayedCall& c = calls_[i];
    if (c.cancelled) continue;
    if (!c.life->alive) {
      c.cancelled = true;
      continue;
    }
    if (clock_.time + 1e-6 < c.due) continue;
    c.cancelled = true;
    c.fn();
  }
  runningCalls_ = false;
  std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
  for (auto& c : callsAdded_) calls_.push_back(std::move(c));
  callsAdded_.clear();
}

}  // namespace engine
