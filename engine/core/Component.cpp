#include "engine/core/Component.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!created_ || !owner_->activeInHierarchy() || destroyRequested_) return;
  Runtime& rt = owner_->scene().runtime();
  if (enabled && !enabledCalled_)
    rt.RunEnable(*this);
  else if (!enabled && enabledCalled_)
    rt.RunDisable(*this);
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

}  // namespace engine
