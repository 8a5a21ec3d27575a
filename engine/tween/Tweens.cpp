/*
 * Runs tweens out of a pool of reusable slots. The makers fill a slot through Make and return a
 * handle carrying its index and generation. AfterFrameSteps walks the slots, and Step runs down
 * the delay, reads the start value in Begin, writes the eased value through Apply and ends the
 * tween in Finish. Callbacks may kill tweens or make new ones, so Step checks that its slot is
 * still its own after running them, and slots ended during a pass are recycled only after it.
 */
#include "engine/tween/Tweens.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Maths.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Non-finite and negative times count as 0.
float NonNegative(float s) { return s > 0.0f ? s : 0.0f; }

}  // namespace

Tweens::Tweens() : self_(std::make_shared<Tweens*>(this)) {
  free_.reserve(256);
  endedInPass_.reserve(256);
}

// Handles hold self_ weakly: they read as inactive from here on.
Tweens::~Tweens() = default;

Tweens& Tweens::Get() { return Get(CurrentRuntime()); }

Tweens& Tweens::Get(Runtime& runtime) {
  if (auto* t = runtime.service<Tweens>()) return *t;
  return runtime.AddService<Tweens>();
}

// --- making ------------------------------------------------------------------

Tween Tweens::Make(Kind kind, const Object* target, float duration) {
  // Takes a freed slot before growing the pool. The generation is left as Finish raised it, so
  // handles to the slot's earlier tween do not match the new one.
  std::uint32_t i;
  if (!free_.empty()) {
    i = free_.back();
    free_.pop_back();
  } else {
    i = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[i];
  s.live = true;
  s.started = false;
  s.unscaled = false;
  s.kind = kind;
  s.ease = kDefaultEase;
  s.mode = RotateMode::Shortest;
  s.hasTarget = target != nullptr;
  // The handle only watches the target's life; nothing is written through it
  // that the caller did not hand over as writable.
  s.target = Ref<Object>(const_cast<Object*>(target));
  s.duration = NonNegative(duration);
  s.delay = 0.0f;
  s.elapsed = 0.0f;
  s.madeInFrame = Runtime::Current() ? Time::frameCount() : 0;
  return Tween(self_, i, s.generation);
}

// No start value is stored here: Begin asks get for it once the delay is over.
Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                 const Object* owner) {
  Tween t = Make(Kind::Float, owner, duration);
  Slot& s = slots_[t.slot_];
  s.get = std::move(get);
  s.set = std::move(set);
  s.to = to;
  return t;
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> set, const Object* owner) {
  Tween t = Make(Kind::Float, owner, duration);
  Slot& s = slots_[t.slot_];
  s.set = std::move(set);
  s.from = from;
  s.to = to;
  return t;
}

Tween Tweens::LocalMoveY(Transform& target, float to, float duration) {
  Tween t = Make(Kind::LocalY, &target, duration);
  slots_[t.slot_].to = to;
  return t;
}

Tween Tweens::LocalRotate(Transform& target, const glm::vec3& toEuler, float duration, RotateMode mode) {
  Tween t = Make(Kind::Rotate, &target, duration);
  Slot& s = slots_[t.slot_];
  s.mode = mode;
  s.eulerTo = toEuler;
  // Both forms of the end are kept, as Apply uses one or the other by mode. Going from 0 to 360
  // degrees, Shortest does not visibly turn, while the Euler path passes 180 halfway and makes a
  // full turn.
  s.rotTo = QuatFromEuler(toEuler);
  return t;
}

Tween Tweens::Volume(AudioSource& target, float to, float duration) {
  Tween t = Make(Kind::Volume, &target, duration);
  slots_[t.slot_].to = to;
  return t;
}

// --- finding and killing -----------------------------------------------------

Tweens::Slot* Tweens::Find(std::uint32_t slot, std::uint32_t generation) {
  if (slot >= slots_.size()) return nullptr;
  Slot& s = slots_[slot];
  return (s.live && s.generation == generation) ? &s : nullptr;
}

const Tweens::Slot* Tweens::Find(std::uint32_t slot, std::uint32_t generation) const {
  return const_cast<Tweens*>(this)->Find(slot, generation);
}

int Tweens::Kill(const Object& target, bool complete) {
  int n = 0;
  // The size is read again on every turn, because a completion callback may add slots.
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].live || slots_[i].target.get() != &target) continue;
    Finish(i, complete ? End::JumpToEnd : End::Quietly);
    ++n;
  }
  return n;
}

void Tweens::KillAll() {
  for (std::uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].live) Finish(i, End::Quietly);
}

bool Tweens::IsTweening(const Object& target) const {
  for (const Slot& s : slots_)
    if (s.live && s.target.get() == &target) return true;
  return false;
}

int Tweens::activeCount() const {
  int n = 0;
  for (const Slot& s : slots_)
    if (s.live && !TargetGone(s)) ++n;
  return n;
}

// --- stepping ----------------------------------------------------------------

void Tweens::Begin(Slot& s) {
  switch (s.kind) {
    case Kind::Float:
      // Tweens from Value have no get, so the start they were given stands.
      if (s.get) s.from = s.get();
      break;
    case Kind::LocalY:
      s.from = static_cast<Transform*>(s.target.get())->localPosition().y;
      break;
    case Kind::Rotate: {
      const Transform& t = *static_cast<Transform*>(s.target.get());
      s.rotFrom = t.localRotation();
      s.eulerFrom = t.localEulerAngles();
      break;
    }
    case Kind::Volume:
      s.from = static_cast<AudioSource*>(s.target.get())->volume();
      break;
  }
}

// Unclamped because Back and Elastic leave 0..1: from 0 to 10, an eased 1.1 writes 11.
void Tweens::Apply(Slot& s, float eased, bool atEnd) {
  // The end value exactly, not whatever from + (to - from) * 1 rounds to.
  const float v = atEnd ? s.to : LerpUnclamped(s.from, s.to, eased);
  switch (s.kind) {
    case Kind::Float:
      if (s.set) s.set(v);
      break;
    case Kind::LocalY: {
      Transform& t = *static_cast<Transform*>(s.target.get());
      glm::vec3 p = t.localPosition();
      p.y = v;
      t.SetLocalPosition(p);
      break;
    }
    case Kind::Rotate: {
      Transform& t = *static_cast<Transform*>(s.target.get());
      if (s.mode == RotateMode::Shortest)
        t.SetLocalRotation(atEnd ? s.rotTo : glm::slerp(s.rotFrom, s.rotTo, eased));
      else
        t.SetLocalEulerAngles(atEnd ? s.eulerTo : s.eulerFrom + (s.eulerTo - s.eulerFrom) * eased);
      break;
    }
    case Kind::Volume:
      static_cast<AudioSource*>(s.target.get())->SetVolume(v);
      break;
  }
}

void Tweens::AfterFrameSteps() {
  if (slots_.empty()) return;
  const float dt = Time::delta();
  const float unscaledDt = Time::unscaledDelta();
  const std::int64_t frame = Time::frameCount();
  // While this is set, Finish only queues ended slots. None is reused in mid-pass, and a callback
  // that kills its own tween does not have its function destroyed while it runs.
  stepping_ = true;
  // Tweens made during the pass sit past n or were made this frame: their
  // first step is next frame.
  const auto n = static_cast<std::uint32_t>(slots_.size());
  for (std::uint32_t i = 0; i < n; ++i) {
    const Slot& s = slots_[i];
    if (!s.live || s.madeInFrame == frame) continue;
    Step(i, s.unscaled ? unscaledDt : dt);
  }
  stepping_ = false;
  for (std::uint32_t i : endedInPass_) Recycle(i);
  endedInPass_.clear();
}

void Tweens::Step(std::uint32_t i, float dt) {
  Slot& s = slots_[i];
  const std::uint32_t generation = s.generation;
  auto stillMine = [&] { return s.live && s.generation == generation; };
  if (TargetGone(s)) {
    Finish(i, End::Quietly);
    return;
  }
  if (s.delay > 0.0f) {
    s.delay -= dt;
    if (s.delay > 0.0f) return;
    // With 0.05 s of delay left and a step of 0.08 s, delay becomes -0.03 and the tween moves by
    // 0.03 s at once, so a delay does not stretch to whole frames.
    dt = -s.delay;  // what is left of this frame after the delay
    s.delay = 0.0f;
  }
  if (!s.started) {
    s.started = true;
    Begin(s);
    // Begin may have called the caller's get, which can kill this tween.
    if (!stillMine()) return;
  }
  s.elapsed += dt;
  // Written as a negation so that a zero duration ends on its first step, before the division
  // below.
  const bool atEnd = !(s.elapsed < s.duration);
  const float t = atEnd ? 1.0f : s.elapsed / s.duration;
  Apply(s, EaseValue(s.ease, t), atEnd);
  if (!stillMine()) return;
  if (s.onUpdate) {
    s.onUpdate();
    if (!stillMine()) return;
  }
  // Apply has already written the exact end value, so Finish is told Reached and does not write it
  // or call onUpdate again.
  if (atEnd) Finish(i, End::Reached);
}

// Ends a live slot in a fixed order: mark it dead, write the end value if jumping there, free or
// queue the slot, and call the completion last. A quiet end or a lost target skips both the value
// and the callback.
void Tweens::Finish(std::uint32_t i, End how) {
  Slot& s = slots_[i];
  if (!s.live) return;
  // Dead before any callback runs: a callback that kills it again, or asks
  // its handle, finds it over.
  s.live = false;
  // Makes existing handles stale even after the slot is live again: one holding generation 4 no
  // longer matches 5.
  ++s.generation;
  std::function<void()> done;
  if (how != End::Quietly && !TargetGone(s)) {
    if (how == End::JumpToEnd) {
      Apply(s, 1.0f, true);
      if (s.onUpdate) s.onUpdate();
    }
    // Moved out because Recycle clears the slot's functions before the callback is called.
    done = std::move(s.onComplete);
  }
  if (stepping_)
    endedInPass_.push_back(i);
  else
    Recycle(i);
  // Last, since the callback may start a new tween, which outside a pass can take this very slot.
  if (done) done();
}

// Make does not reset the functions, so they must be cleared here: a get left behind would replace
// the start value of a later Value tween in this slot. Clearing also releases whatever the
// callbacks captured.
void Tweens::Recycle(std::uint32_t i) {
  Slot& s = slots_[i];
  s.get = nullptr;
  s.set = nullptr;
  s.onUpdate = nullptr;
  s.onComplete = nullptr;
  s.target.reset();
  free_.push_back(i);
}

}  // namespace engine
