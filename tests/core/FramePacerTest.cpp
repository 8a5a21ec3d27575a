// The frame pacer on a clock of its own: how long it has the loop wait after
// each frame, for frames that take a known time and sleeps that overrun.

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/core/FramePacer.h"

namespace {

using engine::FramePacer;
using namespace std::chrono_literals;
using Duration = FramePacer::Clock::duration;
using std::chrono::duration_cast;
using std::chrono::microseconds;

constexpr Duration k60Hz = duration_cast<Duration>(std::chrono::duration<double>(1.0 / 60.0));

long Us(Duration d) { return static_cast<long>(duration_cast<microseconds>(d).count()); }

TEST(FramePacer, PeriodIsTheDisplaysOrTheTargetRatesWhicheverIsLonger) {
  struct Case {
    const char* name;
    Duration display;
    int fps;
    long us;
  };
  const Case cases[] = {
      {"a 60 Hz display, no target", k60Hz, -1, 16667},
      {"a 144 Hz display under a target of 60", duration_cast<Duration>(std::chrono::duration<double>(1.0 / 144)), 60,
       16667},
      {"a 60 Hz display over a target of 120", k60Hz, 120, 16667},
      {"a swap that waits for the display, a target of 30", 0s, 30, 33333},
      {"a swap that waits, no target", 0s, 0, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(Us(FramePacer::Period(c.display, c.fps)), c.us, 1) << c.name;
}

// Frames of `work` each, the loop sleeping what the pacer says plus
// `oversleep`: the start of every frame.
std::vector<FramePacer::Clock::time_point> FrameStarts(FramePacer& pacer, int frames, Duration work, Duration period,
                                                       Duration oversleep = 0s) {
  FramePacer::Clock::time_point t{1000s};
  std::vector<FramePacer::Clock::time_point> starts;
  for (int i = 0; i < frames; ++i) {
    starts.push_back(t);
    t += work;
    const Duration wait = pacer.WaitAfterFrame(t, period);
    EXPECT_GE(wait, 0s);
    if (wait > 0s) t += wait + oversleep;
  }
  return starts;
}

TEST(FramePacer, QuickFramesStartOnePeriodApart) {
  FramePacer pacer;
  const auto starts = FrameStarts(pacer, 61, 2ms, k60Hz);
  // The pacer first hears of the loop at the end of a frame, whose start it
  // does not know: the schedule starts there.
  EXPECT_EQ(starts[1] - starts[0], 2ms);
  for (std::size_t i = 2; i < starts.size(); ++i) EXPECT_NEAR(Us(starts[i] - starts[i - 1]), 16667, 1) << i;
}

TEST(FramePacer, SleepsThatOverrunDoNotSlowTheAverageRate) {
  FramePacer pacer;
  // Every sleep a millisecond long: a second of frames still holds 60 of them.
  const auto starts = FrameStarts(pacer, 601, 2ms, k60Hz, 1ms);
  EXPECT_NEAR(Us(starts.back() - starts.front()), 10'000'000, 20'000);
}

TEST(FramePacer, AFrameSlowerThanThePeriodIsNotWaitedFor) {
  FramePacer pacer;
  FramePacer::Clock::time_point t{1000s};
  pacer.WaitAfterFrame(t, k60Hz);
  // 25 ms of drawing: behind the schedule by less than a period, so no wait,
  // and the next quick frame only waits out the rest of its own slot.
  t += 25ms;
  EXPECT_EQ(pacer.WaitAfterFrame(t, k60Hz), 0s);
  t += 2ms;
  EXPECT_NEAR(Us(pacer.WaitAfterFrame(t, k60Hz)), 2 * 16667 - 25000 - 2000, 2);
  // A hitch of half a second: the schedule starts again from its end
  // instead of rushing frames out to catch up.
  t += 500ms;
  EXPECT_EQ(pacer.WaitAfterFrame(t, k60Hz), 0s);
  t += 2ms;
  EXPECT_NEAR(Us(pacer.WaitAfterFrame(t, k60Hz)), 16667 - 2000, 2);
}

TEST(FramePacer, NoPeriodNoWaitAndTheScheduleStartsAfresh) {
  FramePacer pacer;
  FrameStarts(pacer, 5, 2ms, k60Hz);
  FramePacer::Clock::time_point t{2000s};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(pacer.WaitAfterFrame(t += 1ms, 0s), 0s);
  EXPECT_EQ(pacer.WaitAfterFrame(t += 1ms, k60Hz), 0s);
  EXPECT_NEAR(Us(pacer.WaitAfterFrame(t += 1ms, k60Hz)), 16667 - 1000, 2);
}

}  // namespace
