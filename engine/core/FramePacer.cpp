/*
 * Turns a frame period into waits by advancing a stored due time one period per frame.
 */
#include "engine/core/FramePacer.h"

#include <algorithm>

namespace engine {

FramePacer::Clock::duration FramePacer::Period(Clock::duration display, int targetFrameRate) {
  Clock::duration period = std::max(display, Clock::duration::zero());
  if (targetFrameRate > 0)
    period = std::max(period, std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate)));
  return period;
}

FramePacer::Clock::duration FramePacer::WaitAfterFrame(Clock::time_point now, Clock::duration period) {
  if (period <= Clock::duration::zero()) {
    running_ = false;
    return Clock::duration::zero();
  }
  // With a 10 ms period and a frame due at 100, ending at 104 waits 0 and makes 110 next; ending
  // at 111 restarts from there.
  if (!running_ || now - due_ > period) {
    due_ = now;
    running_ = true;
  }
  const Clock::duration wait = std::max(due_ - now, Clock::duration::zero());
  due_ += period;
  return wait;
}

}  // namespace engine
