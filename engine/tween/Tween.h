#pragma once
// A handle to one running tween, for shaping it as it is made and for
// killing it later:
//
//   Tweens::Get().LocalMoveY(holder, 0.8f, 0.525f).OnComplete([this] { done = true; });
//
// A handle is small and may be kept. Once its tween has finished, has been
// killed or has lost its target, the handle reads as inactive and every call
// on it does nothing; it never reaches a later tween that reuses the place.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

class Tweens;

class Tween {
 public:
  Tween() = default;

  // Running (or waiting out its delay).
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }

  Tween& SetEase(Ease ease);
  // Seconds to wait before starting; the start value is read when it starts.
  Tween& SetDelay(float seconds);
  // Runs on the unscaled clock: on while the time scale is 0 (pause screens).
  Tween& SetUnscaledTime(bool unscaled = true);
  // Called after every step of the value, the last one included.
  Tween& OnUpdate(std::function<void()> fn);
  // Called once, after the end value is set. Not called when the tween is
  // killed without completing or loses its target.
  Tween& OnComplete(std::function<void()> fn);

  // Stops the tween. complete: first jump to the end value and call the
  // completion callback.
  void Kill(bool complete = false);

  float duration() const;
  // 0..1 in time (before easing); 0 while delayed, 1 once over.
  float progress() const;

 private:
  friend class Tweens;
  Tweens* Runner() const;
  Tween(std::weak_ptr<Tweens*> owner, std::uint32_t slot, std::uint32_t generation)
      : owner_(std::move(owner)), slot_(slot), generation_(generation) {}

  std::weak_ptr<Tweens*> owner_;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
