#include "engine/sky/SkyClock.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Maths.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SavedValue.h"

namespace engine {
namespace {

// The look of the sky through the day, keyed by hour and blended linearly
// between keys. By night the light is the moon's: dim and cold, from the
// other side of the sky. The light is faint right at sunrise and sunset,
// where it passes from moon to sun and back. A night is some ten minutes
// of play, so it is dim, not black: the road, its lines and the grass
// beside it stay readable by moonlight and the sky's glow, and dusk and
// dawn are no darker than the night.
struct SkyKey {
  float hour;
  glm::vec3 sky, fog, ambient, light;
  float intensity;
  float fogDensity;
};

constexpr glm::vec3 kNightSky{0.05f, 0.07f, 0.14f}, kNightFog{0.06f, 0.08f, 0.13f}, kNightAmbient{0.20f, 0.22f, 0.32f},
    kMoon{0.55f, 0.62f, 0.85f};
constexpr float kMoonIntensity = 0.28f;
constexpr glm::vec3 kDaySky{0.45f, 0.62f, 0.85f}, kDayFog{0.62f, 0.70f, 0.80f}, kDayAmbient{0.35f, 0.38f, 0.45f},
    kSun{1.0f, 0.96f, 0.90f};

constexpr SkyKey kKeys[] = {
    {0.0f, kNightSky, kNightFog, kNightAmbient, kMoon, kMoonIntensity, 0.006f},
    {4.5f, kNightSky, kNightFog, kNightAmbient, kMoon, kMoonIntensity, 0.006f},
    {6.0f, {0.45f, 0.35f, 0.40f}, {0.50f, 0.40f, 0.38f}, {0.26f, 0.24f, 0.30f}, {1.0f, 0.50f, 0.30f}, 0.10f, 0.006f},
    {7.5f, {0.45f, 0.58f, 0.80f}, {0.60f, 0.66f, 0.74f}, {0.32f, 0.34f, 0.40f}, {1.0f, 0.85f, 0.70f}, 0.80f, 0.0045f},
    {9.0f, kDaySky, kDayFog, kDayAmbient, kSun, 1.0f, 0.004f},
    {16.5f, kDaySky, kDayFog, kDayAmbient, kSun, 1.0f, 0.004f},
    {18.0f, {0.55f, 0.38f, 0.35f}, {0.55f, 0.42f, 0.38f}, {0.27f, 0.23f, 0.27f}, {1.0f, 0.45f, 0.25f}, 0.10f, 0.005f},
    {19.5f, kNightSky, kNightFog, kNightAmbient, kMoon, kMoonIntensity, 0.006f},
    {24.0f, kNightSky, kNightFog, kNightAmbient, kMoon, kMoonIntensity, 0.006f},
};

SkyKey LookAt(float hour) {
  std::size_t k = 0;
  while (k + 2 < std::size(kKeys) && hour >= kKeys[k + 1].hour) ++k;
  const SkyKey& a = kKeys[k];
  const SkyKey& b = kKeys[k + 1];
  const float t = InverseLerp(a.hour, b.hour, hour);
  return {hour,
          glm::mix(a.sky, b.sky, t),
          glm::mix(a.fog, b.fog, t),
          glm::mix(a.ambient, b.ambient, t),
          glm::mix(a.light, b.light, t),
          Lerp(a.intensity, b.intensity, t),
          Lerp(a.fogDensity, b.fogDensity, t)};
}

}  // namespace

void SkyClock::SetHours(float hours) { hours_ = std::isfinite(hours) ? Repeat(hours, 24.0f) : 0.0f; }

void SkyClock::SetDate(int days, int months, int years) {
  days_ = Clamp(days, 1, std::max(1, settings.daysPerMonth));
  months_ = Clamp(months, 1, std::max(1, settings.monthsPerYear));
  years_ = Clamp(years, 1, kMostYears);
}

void SkyClock::NextDay() {
  if (++days_ > std::max(1, settings.daysPerMonth)) {
    days_ = 1;
    if (++months_ > std::max(1, settings.monthsPerYear)) {
      months_ = 1;
      if (years_ < kMostYears) ++years_;
    }
  }
}

void SkyClock::OnStart() {
  if (settings.driveLighting) ApplyLighting();
}

void SkyClock::OnFrame() {
  if (settings.dayLengthSeconds > 0.0f) {
    // An absurdly short day must not hang the frame in the loop below.
    constexpr float kMostHoursPerFrame = 24.0f * 1000.0f;
    const float add = 24.0f * Time::delta() / settings.dayLengthSeconds;
    hours_ += add < kMostHoursPerFrame ? add : kMostHoursPerFrame;
    while (hours_ >= 24.0f) {
      hours_ -= 24.0f;
      NextDay();
      dayPassed.Invoke();
    }
  }
  if (settings.driveLighting) ApplyLighting();
}

glm::vec3 SkyClock::SunDirectionAt(float hours) const {
  // The sun climbs from the east (+x) at six, stands highest at noon and
  // sets in the west at eighteen; its path leans towards -z by the tilt.
  const float around = (Repeat(hours, 24.0f) / 24.0f * 360.0f - 90.0f) * kDeg2Rad;
  const float tilt = settings.sunPathTilt * kDeg2Rad;
  const glm::vec3 toSun(std::cos(around), std::sin(around) * std::cos(tilt), -std::sin(around) * std::sin(tilt));
  return -toSun;
}

void SkyClock::ApplyLighting() const {
  const SkyKey look = LookAt(hours_);
  glm::vec3 light = SunDirectionAt(hours_);
  // Below the horizon the moon, opposite the sun, gives the light.
  if (light.y > 0.0f) light = -light;
  RenderSettings& r = RenderSettings::Get();
  r.sunDirection = light;
  r.sunColor = look.light;
  r.sunIntensity = look.intensity;
  r.ambientColor = look.ambient;
  r.skyColor = look.sky;
  r.fogColor = look.fog;
  r.fogDensity = look.fogDensity;
}

void SkyClock::Save(KeyValueStore& store) const {
  store.SetFloat(kHoursKey, hours_);
  store.SetInt(kDaysKey, days_);
  store.SetInt(kMonthsKey, months_);
  store.SetInt(kYearsKey, years_);
  store.SetInt(kCurTimeKey, curTime_);
}

void SkyClock::Load(const KeyValueStore& store) {
  // A field absent, of another type or outside its range keeps the value
  // held, each on its own: one damaged field costs only itself.
  if (const auto h = SavedValue::Float(store, kHoursKey); h && *h >= 0.0f && *h < 24.0f) hours_ = *h;
  const auto d = SavedValue::Within(SavedValue::Int(store, kDaysKey), 1, std::max(1, settings.daysPerMonth));
  const auto m = SavedValue::Within(SavedValue::Int(store, kMonthsKey), 1, std::max(1, settings.monthsPerYear));
  const auto y = SavedValue::Within(SavedValue::Int(store, kYearsKey), 1, kMostYears);
  SetDate(d.value_or(days_), m.value_or(months_), y.value_or(years_));
  curTime_ = SavedValue::Int(store, kCurTimeKey).value_or(kCurTimeDefault);
  if (settings.driveLighting && Runtime::Current()) ApplyLighting();
}

}  // namespace engine
