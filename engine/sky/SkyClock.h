#pragma once
// The day-night clock: time of day and a calendar date, a day-passed event,
// the sun, sky and fog that go with the hour, and saving and loading of the
// clock in the key-value store.
//
// Time runs on the game clock: a day lasts settings.dayLengthSeconds of it
// (real seconds at time scale 1). Holding the game leaves the time scale
// alone, so the sky keeps turning behind the pause screen.
//
// The store keys and their types are fixed, since saves of the game hold
// them: "Time_Hours" (float, 0..24), "Time_Days", "Time_Months",
// "Time_Years" and "cur_time" (ints). Loading restores each of the first
// four only when the store has it within its range (the hours 0 up to 24,
// an int read as hours too; the day and month within the calendar; the year
// 1..kMostYears) and keeps the value held otherwise, and always sets
// "cur_time", to 3 when it is missing. A key of another type is logged.
//
// "cur_time" is the clock's own stored setting. The game gives it no
// meaning: it writes it with the rest of the clock when it saves and reads it
// back (3 when missing) when it restores, and nothing in the game reads the
// value. This clock keeps it (curTime()), hands it back unchanged, and runs
// the same whatever it holds.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class KeyValueStore;

class SkyClock final : public Component {
 public:
  static constexpr const char* kHoursKey = "Time_Hours";
  static constexpr const char* kDaysKey = "Time_Days";
  static constexpr const char* kMonthsKey = "Time_Months";
  static constexpr const char* kYearsKey = "Time_Years";
  static constexpr const char* kCurTimeKey = "cur_time";
  static constexpr int kCurTimeDefault = 3;
  // The calendar stops at this year rather than overflow: 24-minute days
  // reach it after some ten million years of play.
  static constexpr int kMostYears = 1000000;

  struct Settings {
    // Seconds of game clock per day; 24 minutes of play. 0 or less stops
    // the clock. At most 1000 days pass in one frame.
    float dayLengthSeconds = 1440.0f;
    int daysPerMonth = 30;
    int monthsPerYear = 12;
    // How far the sun's path leans away from straight overhead, towards -z
    // (south when z is north): at noon the sun stands 90 - tilt degrees high.
    float sunPathTilt = 35.0f;
    // Write the sun, sky and fog into the render settings every frame.
    bool driveLighting = true;
  };

  SkyClock() = default;
  // A copy has the settings and the time, and no listeners.
  SkyClock(const SkyClock& o)
      : Component(o), settings(o.settings), hours_(o.hours_), days_(o.days_), months_(o.months_), years_(o.years_),
        curTime_(o.curTime_) {}

  Settings settings;
  // Raised once for every day that passes, after the date has moved on. A
  // frame that spans several days raises it once for each.
  Event<> dayPassed;

  float hours() const { return hours_; }
  int days() const { return days_; }
  int months() const { return months_; }
  int years() const { return years_; }
  int curTime() const { return curTime_; }
  // Hours wrap into 0..24 (no day passes); days and months are clamped to
  // the calendar, years to 1..kMostYears.
  void SetHours(float hours);
  void SetDate(int days, int months, int years);
  void SetCurTime(int value) { curTime_ = value; }

  // Writes the five keys; the store itself decides when they reach the disk.
  void Save(KeyValueStore& store) const;
  void Load(const KeyValueStore& store);

  // The way sunlight travels at an hour (unit length, pointing down by day).
  glm::vec3 SunDirectionAt(float hours) const;
  // Writes sun, sky and fog of the present hour into the render settings.
  void ApplyLighting() const;

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  void NextDay();

  float hours_ = 8.0f;
  int days_ = 1;
  int months_ = 1;
  int years_ = 1;
  int curTime_ = kCurTimeDefault;
};

}  // namespace engine
