/*
 * Keeps raw component pointers in one list per step kind and in a start queue. A component that
 * goes is overwritten with null rather than erased, so a walk in progress keeps its indexes. Each
 * component remembers its slot in each step list, and CloseStepHoles, at the end of
 * ProcessDestroys, compacts the lists and renumbers the slots. Destroy with no delay marks and
 * queues; ProcessDestroys drains the queue through DestroyNow, which runs the steps and frees.
 * Queued targets travel with a shared Life, whose alive flag is read before the pointer is
 * followed.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SceneObject.h"

namespace engine {

Lifecycle::Lifecycle(const Clock& clock, Scheduler& scheduler) : clock_(clock), scheduler_(scheduler) {
  for (auto& v : steps_) v.reserve(4096);
  toStart_.reserve(1024);
  startBuf_.reserve(1024);
  toDestroy_.reserve(256);
  destroyLater_.reserve(256);
}

// --- creation, enabling, starting --------------------------------------------

void Lifecycle::Create(Component& c) {
  // The slot is the list's size before the push, so the first component gets 0. A new component
  // joins every list, used or not; RunStepList drops it from those it does not need. Listing comes
  // before core().Create(), so whatever that call creates lands behind c.
  for (std::size_t k = 0; k < kStepKindCount; ++k) {
    c.core().stepIndex(static_cast<StepKind>(k)) = static_cast<std::int32_t>(steps_[k].size());
    steps_[k].push_back(&c);
  }
  toStart_.push_back(&c);
  c.core().Create();
}

void Lifecycle::Awaken(SceneObject& o) {
  // Steps may add components or switch the object off; re-check each time.
  const auto& comps = o.components();
  for (std::size_t i = 0; i < comps.size(); ++i) {
    Component& c = *comps[i];
    if (c.destroyRequested() || !o.activeInHierarchy()) continue;
    // An object switched off and on again skips this and only has its components enabled.
    if (!c.core().created()) Create(c);
    c.core().Enable();
  }
}

void Lifecycle::Deactivate(SceneObject& o) {
  // By index: a disable step may add a component.
  const auto& comps = o.components();
  for (std::size_t i = 0; i < comps.size(); ++i) comps[i]->core().Disable();
  scheduler_.StopAll(o);
}

void Lifecycle::RunStarts() {
  // Starting one component may make others; they start in the same pass.
  for (int pass = 0; pass < 16 && !toStart_.empty(); ++pass) {
    // Walking a separate buffer leaves toStart_ free to collect components created by the start
    // steps. What is still queued after the sixteenth pass waits for the next call, so a chain of
    // components making components cannot hang the frame.
    startBuf_.swap(toStart_);
    toStart_.clear();
    bool any = false;
    for (std::size_t i = 0; i < startBuf_.size(); ++i) {
      Component* c = startBuf_[i];
      if (!c) continue;
      if (c->core().destroyed() || c->destroyRequested()) continue;
      if (!c->IsActiveAndEnabled()) {
        // Still waiting, so it goes back in the queue without counting as progress. A pass that
        // starts nothing ends the loop instead of going over the same ones again.
        toStart_.push_back(c);
        continue;
      }
      any = true;
      c->core().Start();
    }
    startBuf_.clear();
    if (!any) break;
  }
}

void Lifecycle::RunSteps(StepKind k) {
  // One loop per kind, so that the step to call is known in the loop.
  switch (k) {
    case StepKind::Physics: RunStepList<StepKind::Physics>(); break;
    case StepKind::Frame: RunStepList<StepKind::Frame>(); break;
    case StepKind::AfterFrame: RunStepList<StepKind::AfterFrame>(); break;
  }
}

template <StepKind K>
void Lifecycle::RunStepList() {
  constexpr auto list = static_cast<std::size_t>(K);
  auto& v = steps_[list];
  const std::size_t n = v.size();  // components made during the walk wait for the next one
  for (std::size_t i = 0; i < n; ++i) {
    // Read through v afresh each time, as a step may add components and make the vector
    // reallocate.
    Component* c = v[i];
    // False means the component does not use this step. Its slot is only nulled here, since
    // erasing would shift the entries still to be walked.
    if (!c || c->core().Step<K>()) continue;
    v[i] = nullptr;
    c->core().stepIndex(K) = -1;
    stepHoles_[list] = true;
  }
}

void Lifecycle::DropFromSteps(Component& c) {
  for (std::size_t k = 0; k < kStepKindCount; ++k) {
    std::int32_t& i = c.core().stepIndex(static_cast<StepKind>(k));
    // The slot is trusted only if it is in range and still holds c; otherwise another component's
    // entry could be nulled.
    if (i >= 0 && static_cast<std::size_t>(i) < steps_[k].size() && steps_[k][i] == &c) {
      steps_[k][i] = nullptr;
      stepHoles_[k] = true;
    }
    i = -1;
  }
}

void Lifecycle::CloseStepHoles() {
  for (std::size_t k = 0; k < kStepKindCount; ++k) {
    if (!stepHoles_[k]) continue;
    auto& v = steps_[k];
    // Erasing keeps creation order, but later entries move down: from A, null, C the list becomes
    // A, C, and C's slot must change from 2 to 1.
    std::erase(v, nullptr);
    for (std::size_t i = 0; i < v.size(); ++i) v[i]->core().stepIndex(static_cast<StepKind>(k)) = static_cast<std::int32_t>(i);
    stepHoles_[k] = false;
  }
}

// --- destruction -------------------------------------------------------------

void Lifecycle::Destroy(SceneObject& o, float delay) {
  if (delay > 0) {
    const double due = clock_.time + delay;
    // The alive test keeps a dead target's entry from matching a new object that was given the
    // same address.
    for (auto& d : destroyLater_)
      if (d.target == &o && d.life->alive) {
        d.due = std::min(d.due, due);  // the earliest deadline wins
        return;
      }
    destroyLater_.push_back({&o, &o, o.life(), due});
    return;
  }
  if (!o.core().MarkForDestroy()) return;
  // toDestroy_ and toDestroyLife_ must grow together: ProcessDestroys pairs them by index.
  toDestroy_.push_back(&o);
  toDestroyLife_.push_back(o.life());
}

void Lifecycle::Destroy(Component& c, float delay) {
  if (&c == &c.sceneObject().transform()) {
    LogError("a transform goes only with its object");
    return;
  }
  if (delay > 0) {
    const double due = clock_.time + delay;
    for (auto& d : destroyLater_)
      if (d.target == &c && d.life->alive) {
        d.due = std::min(d.due, due);
        return;
      }
    destroyLater_.push_back({&c, nullptr, c.life(), due});
    return;
  }
  if (!c.core().MarkForDestroy()) return;
  toDestroy_.push_back(&c);
  toDestroyLife_.push_back(c.life());
}

void Lifecycle::ProcessDestroys() {
  if (!destroyLater_.empty()) {
    for (auto& d : destroyLater_) {
      // The small tolerance absorbs rounding in the summed clock: a target due at 12 goes at
      // 11.9999995 rather than a frame later.
      if (!d.life->alive || d.due < 0 || clock_.time + 1e-6 < d.due) continue;
      // Marks the entry as spent for the erase below. The calls that follow pass no delay, so they
      // never add to destroyLater_ while it is being walked.
      d.due = -1;
      if (d.object)
        Destroy(*d.object);
      else
        Destroy(*static_cast<Component*>(d.target));
    }
    std::erase_if(destroyLater_, [](const DelayedDestroy& d) { return d.due < 0 || !d.life->alive; });
  }
  // Destroying may mark more (OnDestroy steps destroying others): go until quiet.
  while (!toDestroy_.empty()) {
    // The batch is taken out first, because destroy steps may push to the queue. An earlier entry
    // may also take a later one with it, as a parent does its child; the shared Life outlives the
    // target and tells.
    std::vector<Object*> batch;
    std::vector<std::shared_ptr<Life>> lives;
    batch.swap(toDestroy_);
    lives.swap(toDestroyLife_);
    for (std::size_t i = 0; i < batch.size(); ++i) {
      if (!lives[i]->alive) continue;
      if (auto* o = dynamic_cast<SceneObject*>(batch[i]))
        DestroyNow(*o);
      else
        DestroyNow(*static_cast<Component*>(batch[i]));
    }
    if (toDestroy_.empty()) {
      // Give the capacity back for the next frame.
      batch.clear();
      lives.clear();
      toDestroy_.swap(batch);
      toDestroyLife_.swap(lives);
    }
  }
  CloseStepHoles();
}

void Lifecycle::Forget(Component& c) {
  scheduler_.StopAll(c);
  scheduler_.CancelAllCalls(c);
  DropFromSteps(c);
  // Nulled, not erased: RunStarts may be partway through startBuf_ when a start step leads here.
  std::replace(toStart_.begin(), toStart_.end(), &c, static_cast<Component*>(nullptr));
  std::replace(startBuf_.begin(), startBuf_.end(), &c, static_cast<Component*>(nullptr));
}

void Lifecycle::DestroyNow(Component& c) {
  if (c.core().destroyed()) return;
  c.core().MarkForDestroy();
  // Disable comes before the destroy step, and both need c whole. Forget must come before
  // RemoveComponent, or the lists and the scheduler would be left with a pointer to freed memory.
  c.core().Disable();
  if (&c != &c.sceneObject().transform()) c.core().DestroyStep();
  c.core().MarkDestroyed();
  Forget(c);
  c.sceneObject().core().RemoveComponent(c);  // deletes c
}

void Lifecycle::DestroyNow(SceneObject& o) {
  // A copy, since the transform's own list changes as children are destroyed. The Refs read as
  // null for a child that a step has already destroyed.
  std::vector<Ref<SceneObject>> children;
  for (Transform* t : o.transform().children()) children.emplace_back(&t->sceneObject());
  o.core().MarkForDestroy();
  const auto& comps = o.components();
  for (std::size_t i = 0; i < comps.size(); ++i) comps[i]->core().Disable();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (SceneObject* ch = it->get()) DestroyNow(*ch);
  // With three components this visits 2, then 1. The range check inside covers a destroy step that
  // shrinks the list.
  for (std::size_t i = comps.size(); i-- > 1;) {  // the transform, first, has no destroy step
    if (i >= comps.size()) continue;
    comps[i]->core().DestroyStep();
  }
  // Done only after the last destroy step, so those steps still find their sibling components not
  // marked destroyed.
  for (auto& c : comps) {
    c->core().MarkDestroyed();
    Forget(*c);
  }
  // Off its parent; nothing of this object runs any more, so the move
  // reaches no step.
  o.transform().SetParent(nullptr, false);
  // The scene gives up ownership and the object is deleted here; o and comps must not be used
  // afterwards.
  std::unique_ptr<SceneObject> owned = o.scene().core().Release(o);
  owned.reset();
}

}  // namespace engine
