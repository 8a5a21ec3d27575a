/*
 * Keeps a component's place in its lifecycle through flags that each step tests before running.
 * CoreSide sets or clears a step's flag before calling the overridable method, so a nested request
 * for the same step finds it already taken. SetEnabled goes through the same guarded steps, while
 * routines and delayed calls are forwarded to the runtime of the owner's scene and so need a
 * joined owner.
 */
#include "engine/core/Component.h"

#include <cassert>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Until creation, or on an inactive object, only the flag changes, and Enable reads it later.
  // Testing created_ first also keeps a component that has not joined from reaching its null
  // owner_.
  if (!created_ || !owner_->activeInHierarchy() || destroyRequested_) return;
  if (enabled)
    core().Enable();
  else
    core().Disable();
}

bool Component::IsActiveAndEnabled() const { return created_ && enabled_ && owner_->activeInHierarchy() && !destroyed_; }

RoutineHandle Component::StartRoutine(Routine routine) { return owner_->scene().runtime().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle h) { owner_->scene().runtime().StopRoutine(h); }
void Component::StopAllRoutines() { owner_->scene().runtime().StopRoutines(*this); }

void Component::CallLater(std::string_view name, float seconds, std::function<void()> fn) {
  owner_->scene().runtime().CallLater(*this, name, seconds, std::move(fn));
}
void Component::CancelCalls(std::string_view name) { owner_->scene().runtime().CancelCalls(*this, name); }
void Component::CancelAllCalls() { owner_->scene().runtime().CancelAllCalls(*this); }
bool Component::IsCallPending(std::string_view name) const { return owner_->scene().runtime().IsCallPending(*this, name); }

// --- the core's side ---------------------------------------------------------

void Component::CoreSide::Join(SceneObject& owner, CopyFn copyFn) {
  assert(!c_.owner_ && "a component joins one object only");
  c_.owner_ = &owner;
  c_.copyFn_ = copyFn;
}

void Component::CoreSide::JoinAsBuiltIn(SceneObject& owner) {
  Join(owner, nullptr);
  c_.created_ = true;
  c_.started_ = true;
  // Marks the repeating steps as unused from the start, instead of letting a first call of each
  // default method do it.
  c_.unused_ = Bit(StepKind::Physics) | Bit(StepKind::Frame) | Bit(StepKind::AfterFrame);
}

void Component::CoreSide::Create() {
  if (c_.created_) return;
  c_.created_ = true;
  c_.OnCreate();
}

void Component::CoreSide::Enable() {
  if (!c_.created_ || !c_.enabled_ || c_.enabledCalled_ || c_.destroyRequested_ || !c_.owner_->activeInHierarchy()) return;
  c_.enabledCalled_ = true;
  c_.OnEnable();
}

void Component::CoreSide::Disable() {
  // Looks only at whether OnEnable ran, since enabled_ is already false when SetEnabled gets here.
  if (!c_.enabledCalled_) return;
  c_.enabledCalled_ = false;
  c_.OnDisable();
}

void Component::CoreSide::Start() {
  if (c_.started_) return;
  c_.started_ = true;
  c_.OnStart();
}

bool Component::CoreSide::MarkForDestroy() {
  if (c_.destroyRequested_) return false;
  c_.destroyRequested_ = true;
  return true;
}

// Does not set destroyed_ itself; until MarkDestroyed is called, a second call would run OnDestroy
// again.
void Component::CoreSide::DestroyStep() {
  if (!c_.created_ || c_.destroyed_) return;
  c_.OnDestroy();
}

}  // namespace engine
