#pragma once
// Keeps a window from drawing frames faster than it should: no faster than
// its display refreshes where the swap does not wait for the display itself
// (a still menu would otherwise burn a whole core), and no faster than the
// scene's target frame rate on top.
//
// The pacer only says how long to wait; whoever runs the frame loop sleeps.
// It keeps a schedule of frame starts, one period apart, so that sleeping a
// little long now and then does not pull the average rate under the period;
// a frame that ends more than a period late starts the schedule again rather
// than rushing frames out to catch up.

#include <chrono>

namespace engine {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // The shortest time from one frame's start to the next: the display's
  // period (zero: the display sets no limit) or the target frame rate's
  // (none when 0 or below), whichever is longer.
  static Clock::duration Period(Clock::duration display, int targetFrameRate);

  // A frame ended at `now`: how long to wait before the next one starts to
  // keep frames `period` apart. A zero period asks for no wait and forgets
  // the schedule.
  Clock::duration WaitAfterFrame(Clock::time_point now, Clock::duration period);

 private:
  Clock::time_point due_{};  // when the next frame is due to start
  bool running_ = false;
};

}  // namespace engine
