// Delayed self-destruction and the min-max attribute.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "extras/DestroyWithDelay.h"
#include "extras/MinMaxAttribute.h"

namespace {

// Holds an object that destroys itself and a child under it. The two references turn false on
// destruction, but `destroyer` is a plain pointer and may be used only while the object lives. The
// build function captures `this`, so the struct must not be moved.
struct DelayScene {
  engine::Runtime rt;
  engine::Ref<engine::SceneObject> doomed;
  engine::Ref<engine::SceneObject> child;
  DestroyWithDelay* destroyer = nullptr;
  double startedAt = 0;

  explicit DelayScene(float delay) {
    rt.RegisterScene("delay", [this, delay](engine::Scene& s) {
      engine::SceneObject& o = s.CreateObject("Smoke");
      destroyer = &o.AddComponent<DestroyWithDelay>();
      destroyer->m_Delay = delay;
      child = &s.CreateObject("Puff", &o.transform());
      doomed = &o;
    });
    rt.LoadSceneNow("delay");
    rt.Frame(0.02f);  // the start step runs in the first frame
    // Read after the start frame, so times given to RunUntil count from when the delay began.
    startedAt = rt.clock().time;
  }
  // Steps whole 0.02 s frames until `seconds` have passed since start.
  void RunUntil(double seconds) {
    while (rt.clock().time - startedAt < seconds - 1e-6) rt.Frame(0.02f);
  }
};

TEST(DestroyWithDelay, GoneAfterItsDelayAndNotBefore) {
  struct Case {
    float delay;
    double stillThereAt;
    double goneAt;
  } cases[] = {
      {2.5f, 2.4, 2.5},
      {0.5f, 0.48, 0.5},
      {0.1f, 0.08, 0.1},
  };
  for (const Case& c : cases) {
    DelayScene s(c.delay);
    s.RunUntil(c.stillThereAt);
    EXPECT_TRUE(s.doomed) << c.delay << " s at " << c.stillThereAt;
    s.RunUntil(c.goneAt);
    EXPECT_FALSE(s.doomed) << c.delay << " s at " << c.goneAt;
    EXPECT_FALSE(s.child) << "the object goes with what hangs under it";
  }
}

TEST(DestroyWithDelay, NoDelayGoesAtTheEndOfTheFirstFrame) {
  // The constructor already runs the first frame, so the object is gone before the test looks.
  DelayScene s(0.0f);
  EXPECT_FALSE(s.doomed);
}

TEST(DestroyWithDelay, TheDelayIsTakenOnceAtStart) {
  DelayScene s(1.0f);
  // Lengthened after the start, the delay still ends at 1 s.
  s.destroyer->m_Delay = 10.0f;
  s.RunUntil(1.0);
  EXPECT_FALSE(s.doomed);
}

TEST(MinMaxAttribute, CarriesItsLimitsAndDrawsTheRangeUnlessTold) {
  constexpr MinMaxAttribute unit(0.0f, 1.0f);
  static_assert(unit.DrawRangeValue);
  EXPECT_EQ(unit.MinLimit, 0.0f);
  EXPECT_EQ(unit.MaxLimit, 1.0f);
  constexpr MinMaxAttribute backwards(5.0f, -5.0f, false);  // nothing checks the order
  EXPECT_EQ(backwards.MinLimit, 5.0f);
  EXPECT_EQ(backwards.MaxLimit, -5.0f);
  EXPECT_FALSE(backwards.DrawRangeValue);
}

}  // namespace
