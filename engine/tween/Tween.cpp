/*
 * Every call on a handle looks its tween up afresh: Runner locks the weak pointer to the Tweens
 * that made it, then Find matches slot and generation. When either fails, the setters change
 * nothing but still return the handle, so a chain of calls goes on. Settings are written straight
 * into the slot, while Kill goes through Tweens::Finish.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Maths.h"
#include "engine/tween/Tweens.h"

namespace engine {

Tweens* Tween::Runner() const {
  auto p = owner_.lock();
  return p ? *p : nullptr;
}

bool Tween::IsActive() const {
  Tweens* r = Runner();
  return r && r->Find(slot_, generation_);
}

Tween& Tween::SetEase(Ease ease) {
  if (Tweens* r = Runner())
    if (auto* s = r->Find(slot_, generation_)) s->ease = ease;
  return *this;
}

// Ignored once the delay has run out and the tween has started; a negative or NaN wait becomes 0.
Tween& Tween::SetDelay(float seconds) {
  if (Tweens* r = Runner())
    if (auto* s = r->Find(slot_, generation_); s && !s->started) s->delay = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
  if (Tweens* r = Runner())
    if (auto* s = r->Find(slot_, generation_)) s->unscaled = unscaled;
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (Tweens* r = Runner())
    if (auto* s = r->Find(slot_, generation_)) s->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (Tweens* r = Runner())
    if (auto* s = r->Find(slot_, generation_)) s->onComplete = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  if (Tweens* r = Runner())
    if (r->Find(slot_, generation_)) r->Finish(slot_, complete ? Tweens::End::JumpToEnd : Tweens::End::Quietly);
}

float Tween::duration() const {
  Tweens* r = Runner();
  const auto* s = r ? r->Find(slot_, generation_) : nullptr;
  return s ? s->duration : 0.0f;
}

float Tween::progress() const {
  Tweens* r = Runner();
  const auto* s = r ? r->Find(slot_, generation_) : nullptr;
  if (!s) return 1.0f;
  if (!s->started) return 0.0f;
  // A started tween of zero duration reads as over, which also avoids dividing by 0.
  return s->duration > 0.0f ? Clamp01(s->elapsed / s->duration) : 1.0f;
}

}  // namespace engine
