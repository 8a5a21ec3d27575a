// The sky clock stepped by a real runtime, saved to and loaded from a real
// store file.
#include "engine/sky/SkyClock.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Frames of 1/8 s against a 12 s day: a quarter of an hour per frame, exactly.
constexpr float kFrame = 0.125f;

// Fixture that drives one SkyClock through a real Runtime and checks its hours, calendar, saved
// values and lighting. SetUp puts the clock in a new scene with a 12 s day, and the tests then
// move it only through its setters, Load and Frames. With that day length 96 frames make one day,
// so expected hours and dates can be counted in frames. GoogleTest builds a new fixture for each
// test, but RenderSettings is reached through a global accessor, so the lighting tests read and
// write state outside the fixture.
class SkyClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = &rt.NewScene();
    clock = &scene->CreateObject("Sky").AddComponent<SkyClock>();
    clock->settings.dayLengthSeconds = 12.0f;
    // The process id keeps test processes running at the same time out of each other's store
    // files.
    dir = fs::temp_directory_path() / ("sky-clock-test-" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(kFrame);
  }

  // The scene and clock pointers below don't own anything; both objects are reached through this
  // runtime and must not be used after it is gone.
  Runtime rt;
  Scene* scene = nullptr;
  SkyClock* clock = nullptr;
  fs::path dir;
};

// The handler copies the date while the event is being raised, so the 2 it records shows that the
// calendar had already moved on from day 1.
TEST_F(SkyClockTest, TheDayPassedEventFiresOncePerDayAfterTheDateMoves) {
  clock->SetHours(0.0f);
  int passed = 0, dayWhenRaised = 0;
  clock->dayPassed.Add([&] {
    ++passed;
    dayWhenRaised = clock->days();
  });
  Frames(95);  // 23.75 h
  EXPECT_EQ(passed, 0);
  EXPECT_FLOAT_EQ(clock->hours(), 23.75f);
  Frames(1);
  EXPECT_EQ(passed, 1);
  EXPECT_EQ(dayWhenRaised, 2);
  // Exact equality works because every quarter-hour step is a binary fraction: 95 steps give
  // 23.75, and the 96th gives 24, which wraps to 0 with no remainder.
  EXPECT_EQ(clock->hours(), 0.0f);
  // One frame short of two more days: the second day has passed and the third is still a frame
  // away.
  Frames(96 * 2 - 1);
  EXPECT_EQ(passed, 2);
  Frames(1);
  EXPECT_EQ(passed, 3);
  EXPECT_EQ(clock->days(), 4);
}

// The first frame covers 60 hours: two midnights and 12 hours left over. The second adds 60 to
// those 12, making 72, so three more midnights bring the count to 5.
TEST_F(SkyClockTest, AFrameSpanningSeveralDaysRaisesTheEventForEach) {
  clock->settings.dayLengthSeconds = 0.05f;  // 2.5 days in one frame of 1/8 s
  clock->SetHours(0.0f);
  int passed = 0;
  clock->dayPassed.Add([&] { ++passed; });
  Frames(1);
  EXPECT_EQ(passed, 2);
  EXPECT_NEAR(clock->hours(), 12.0f, 1e-3f);
  Frames(1);
  EXPECT_EQ(passed, 5);
}

TEST_F(SkyClockTest, TheCalendarRollsOverMonthsAndYears) {
  clock->settings.daysPerMonth = 30;
  clock->SetDate(30, 12, 7);
  // One frame adds 0.25 h, taking 23.9 past midnight, so day, month and year all have to carry in
  // the same step.
  clock->SetHours(23.9f);
  Frames(1);
  EXPECT_EQ(clock->days(), 1);
  EXPECT_EQ(clock->months(), 1);
  EXPECT_EQ(clock->years(), 8);

  clock->SetDate(45, 0, 3);  // out of the calendar: clamped
  EXPECT_EQ(clock->days(), 30);
  EXPECT_EQ(clock->months(), 1);
  clock->SetHours(-1.0f);  // wraps without a day passing
  EXPECT_FLOAT_EQ(clock->hours(), 23.0f);
}

TEST_F(SkyClockTest, TheClockStandsWithoutADayLengthOrWhileSwitchedOff) {
  clock->SetHours(10.0f);
  clock->settings.dayLengthSeconds = 0.0f;
  Frames(10);
  EXPECT_EQ(clock->hours(), 10.0f);
  clock->settings.dayLengthSeconds = 12.0f;
  clock->SetEnabled(false);
  Frames(10);
  EXPECT_EQ(clock->hours(), 10.0f);
  clock->SetEnabled(true);
  // Four frames add exactly one hour to the 10 held, so the ten frames spent switched off are not
  // caught up.
  Frames(4);
  EXPECT_EQ(clock->hours(), 11.0f);
}

TEST_F(SkyClockTest, SaveAndLoadRoundTripTheFiveKeysThroughAStoreFile) {
  clock->SetHours(17.5f);
  clock->SetDate(12, 3, 7);
  clock->SetCurTime(5);
  {
    // The inner scope ends this store before the next one opens the same path, so the values
    // checked below come from the file and not from this object.
    KeyValueStore store(dir / "save.db");
    clock->Save(store);
    ASSERT_TRUE(store.Save());
  }
  KeyValueStore store(dir / "save.db");
  // The types are part of the save format.
  EXPECT_EQ(store.GetFloat("Time_Hours", -1), 17.5f);
  EXPECT_EQ(store.GetInt("Time_Days", -1), 12);
  EXPECT_EQ(store.GetInt("Time_Months", -1), 3);
  EXPECT_EQ(store.GetInt("Time_Years", -1), 7);
  EXPECT_EQ(store.GetInt("cur_time", -1), 5);
  // The hour is kept as a float, and asking for it as an int gives the fallback.
  EXPECT_EQ(store.GetInt("Time_Hours", -1), -1);

  auto& restored = scene->CreateObject("Sky 2").AddComponent<SkyClock>();
  restored.Load(store);
  EXPECT_EQ(restored.hours(), 17.5f);
  EXPECT_EQ(restored.days(), 12);
  EXPECT_EQ(restored.months(), 3);
  EXPECT_EQ(restored.years(), 7);
  EXPECT_EQ(restored.curTime(), 5);
}

// Each case stores a different subset of the keys. A missing hour, day, month or year leaves the
// clock's own value, while a missing cur_time replaces the 7 held with 3.
TEST_F(SkyClockTest, LoadKeepsWhatTheStoreLacksButAlwaysSetsCurTime) {
  struct Case {
    const char* what;
    bool hours, days, months, years, curTime;
  };
  const Case cases[] = {
      {"an empty store", false, false, false, false, false},
      {"only the day", false, true, false, false, false},
      {"all but cur_time", true, true, true, true, false},
      {"only cur_time", false, false, false, false, true},
  };
  for (const Case& c : cases) {
    KeyValueStore store;  // in memory
    if (c.hours) store.SetFloat("Time_Hours", 3.25f);
    if (c.days) store.SetInt("Time_Days", 20);
    if (c.months) store.SetInt("Time_Months", 6);
    if (c.years) store.SetInt("Time_Years", 2);
    if (c.curTime) store.SetInt("cur_time", 9);
    // The clock is shared by all the cases, so it is set again each time, to values that differ
    // from every stored one; otherwise a kept value could pass for a loaded one.
    clock->SetHours(14.0f);
    clock->SetDate(5, 4, 1);
    clock->SetCurTime(7);
    clock->Load(store);
    EXPECT_EQ(clock->hours(), c.hours ? 3.25f : 14.0f) << c.what;
    EXPECT_EQ(clock->days(), c.days ? 20 : 5) << c.what;
    EXPECT_EQ(clock->months(), c.months ? 6 : 4) << c.what;
    EXPECT_EQ(clock->years(), c.years ? 2 : 1) << c.what;
    EXPECT_EQ(clock->curTime(), c.curTime ? 9 : 3) << c.what;
  }
}

// Each case stores a single key, so the other fields must also come through unchanged. A rejected
// value is dropped, not clamped: month 13 leaves month 4, where SetDate would pull it into range.
TEST_F(SkyClockTest, LoadKeepsTheValueHeldForEachFieldOutOfItsRange) {
  struct Case {
    const char* what;
    const char* key;
    float hours;  // a float field, or an int one below
    int value;
    bool isFloat;
    float wantHours;
    int wantDays, wantMonths, wantYears;
  };
  // The clock holds 14:00 on day 5 of month 4 of year 2; a 30-day month, 12 months.
  const Case cases[] = {
      {"the last year there is", "Time_Years", 0, SkyClock::kMostYears, false, 14.0f, 5, 4, SkyClock::kMostYears},
      {"a year that would overflow", "Time_Years", 0, 2147483647, false, 14.0f, 5, 4, 2},
      {"year 0", "Time_Years", 0, 0, false, 14.0f, 5, 4, 2},
      {"a negative year", "Time_Years", 0, -3, false, 14.0f, 5, 4, 2},
      {"month 13", "Time_Months", 0, 13, false, 14.0f, 5, 4, 2},
      {"month 0", "Time_Months", 0, 0, false, 14.0f, 5, 4, 2},
      {"day 31", "Time_Days", 0, 31, false, 14.0f, 5, 4, 2},
      {"day -1", "Time_Days", 0, -1, false, 14.0f, 5, 4, 2},
      {"hour 24", "Time_Hours", 24.0f, 0, true, 14.0f, 5, 4, 2},
      {"a negative hour", "Time_Hours", -0.5f, 0, true, 14.0f, 5, 4, 2},
      {"a huge hour", "Time_Hours", 3e38f, 0, true, 14.0f, 5, 4, 2},
      {"the last minute", "Time_Hours", 23.99f, 0, true, 23.99f, 5, 4, 2},
      {"a whole hour kept as an int", "Time_Hours", 0, 9, false, 9.0f, 5, 4, 2},
  };
  for (const Case& c : cases) {
    KeyValueStore store;
    // Picks the stored type as well as the value, which lets the last case put the hour in as an
    // int and expect 9.0 back.
    if (c.isFloat) store.SetFloat(c.key, c.hours);
    else store.SetInt(c.key, c.value);
    clock->SetHours(14.0f);
    clock->SetDate(5, 4, 2);
    clock->Load(store);
    EXPECT_EQ(clock->hours(), c.wantHours) << c.what;
    EXPECT_EQ(clock->days(), c.wantDays) << c.what;
    EXPECT_EQ(clock->months(), c.wantMonths) << c.what;
    EXPECT_EQ(clock->years(), c.wantYears) << c.what;
  }
}

TEST_F(SkyClockTest, TheCalendarStopsAtItsLastYearRatherThanOverflow) {
  KeyValueStore store;
  store.SetInt("Time_Years", SkyClock::kMostYears);
  store.SetInt("Time_Months", 12);
  store.SetInt("Time_Days", 30);
  store.SetFloat("Time_Hours", 23.75f);
  clock->Load(store);
  // 23.75 h plus a quarter hour reaches midnight on 30/12, so day and month roll to 1 while the
  // year stays at its limit.
  Frames(1);  // the last day of the last year passes
  EXPECT_EQ(clock->days(), 1);
  EXPECT_EQ(clock->months(), 1);
  EXPECT_EQ(clock->years(), SkyClock::kMostYears);
  clock->SetDate(1, 1, 2147483647);
  EXPECT_EQ(clock->years(), SkyClock::kMostYears);
}

// Plain mean of the channels, enough to rank two colours as lighter or darker.
float Brightness(const glm::vec3& c) { return (c.r + c.g + c.b) / 3.0f; }

TEST_F(SkyClockTest, TheHourDrivesTheSunTheSkyAndTheFog) {
  const RenderSettings& r = RenderSettings::Get();
  struct Look {
    float sunDown, intensity, sky;
  };
  // The frame is needed because the render settings are read after the clock has updated them. The
  // result is a copy, so looks taken at different hours can be compared later.
  auto at = [&](float hours) {
    clock->SetHours(hours);
    clock->settings.dayLengthSeconds = 0.0f;  // hold the hour
    Frames(1);
    // The sun direction is the way the light travels, so y is negated to make light from above
    // positive.
    return Look{-r.sunDirection.y, r.sunIntensity, Brightness(r.skyColor)};
  };
  const Look noon = at(12.0f), midnight = at(0.0f), dawn = at(6.5f), morning = at(9.0f);
  EXPECT_GT(noon.sunDown, 0.8f);  // high overhead, shining down
  EXPECT_GT(noon.intensity, 0.9f);
  EXPECT_GT(noon.sky, 0.5f);
  EXPECT_LT(midnight.intensity, 0.3f);  // only moonlight
  EXPECT_GT(midnight.sunDown, 0.0f);    // still from above
  EXPECT_LT(midnight.sky, 0.1f);
  EXPECT_LT(dawn.sunDown, 0.3f);  // low in the sky
  EXPECT_GT(dawn.sky, midnight.sky);
  EXPECT_LT(dawn.sky, noon.sky);
  EXPECT_GT(morning.intensity, dawn.intensity);

  // East in the morning, west in the afternoon: the light travels the other way.
  EXPECT_LT(clock->SunDirectionAt(9.0f).x, 0.0f);
  EXPECT_GT(clock->SunDirectionAt(15.0f).x, 0.0f);
  EXPECT_NEAR(glm::length(clock->SunDirectionAt(13.3f)), 1.0f, 1e-5f);

  // The fog thickens and darkens at night.
  at(12.0f);
  const float dayFog = r.fogDensity;
  // Copied by value, since r refers to the live settings and the next call to at changes them.
  const glm::vec3 dayFogColour = r.fogColor;
  at(1.0f);
  EXPECT_GT(r.fogDensity, dayFog);
  EXPECT_LT(Brightness(r.fogColor), Brightness(dayFogColour));
}

// Midnight would darken the sky if the clock drove it, so the marker colour surviving three frames
// shows that nothing was written over it.
TEST_F(SkyClockTest, WithoutLightingTheRenderSettingsAreLeftAlone) {
  RenderSettings& r = RenderSettings::Get();
  clock->settings.driveLighting = false;
  clock->SetHours(0.0f);
  r.skyColor = {0.1f, 0.2f, 0.3f};
  Frames(3);
  EXPECT_EQ(r.skyColor, glm::vec3(0.1f, 0.2f, 0.3f));
}

}  // namespace
}  // namespace engine
