// The saved values as the game restores them, from a store holding anything:
// each input is a list of entries (a key of the save, a type, a value) put in
// a store, then read back by the vitals' and the sky clock's restore, and the
// clock run on for a thousand days. Every restored value lies in its range,
// and nothing overflows on the days after (UBSan watches the counts).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/sky/SkyClock.h"
#include "engine/store/KeyValueStore.h"
#include "game/flow/RestoredVitals.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

namespace keys = Torvend::SaveKeys;
using engine::SkyClock;

constexpr const char* kKeys[] = {keys::kHp,          keys::kFood,          keys::kDays,
                                 keys::kOdo,         SkyClock::kHoursKey,  SkyClock::kDaysKey,
                                 SkyClock::kMonthsKey, SkyClock::kYearsKey, SkyClock::kCurTimeKey};
enum Type : std::uint8_t { kInt, kFloat, kText };

// One entry: key index, type, then 4 bytes of int or float, or a length byte
// and that many bytes of text.
void Fill(engine::KeyValueStore& store, std::string_view in) {
  while (in.size() >= 2) {
    const char* key = kKeys[static_cast<std::uint8_t>(in[0]) % std::size(kKeys)];
    const auto type = static_cast<Type>(static_cast<std::uint8_t>(in[1]) % 3);
    in.remove_prefix(2);
    if (type == kText) {
      if (in.empty()) return;
      const std::size_t n = std::min<std::size_t>(static_cast<std::uint8_t>(in[0]), in.size() - 1);
      store.SetString(key, in.substr(1, n));
      in.remove_prefix(1 + n);
      continue;
    }
    if (in.size() < 4) return;
    if (type == kInt) {
      std::int32_t v;
      std::memcpy(&v, in.data(), 4);
      store.SetInt(key, v);
    } else {
      float v;
      std::memcpy(&v, in.data(), 4);
      store.SetFloat(key, v);  // refuses what is not finite, as for a real save
    }
    in.remove_prefix(4);
  }
}

std::string Entry(const char* key, Type type, const void* value) {
  std::string e;
  for (std::size_t i = 0; i < std::size(kKeys); ++i)
    if (std::string_view(kKeys[i]) == key) e += static_cast<char>(i);
  e += static_cast<char>(type);
  e.append(static_cast<const char*>(value), 4);
  return e;
}

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "restored out of range: %s\n", what);
  std::abort();
}

struct Sky {
  engine::Runtime rt;
  SkyClock* clock = nullptr;
  Sky() {
    clock = &rt.NewScene("Sky").CreateObject("Sky").AddComponent<SkyClock>();
    clock->settings.driveLighting = false;
  }
};

void CheckClock(const SkyClock& c) {
  Check(c.hours() >= 0.0f && c.hours() < 24.0f, "hours");
  Check(c.days() >= 1 && c.days() <= c.settings.daysPerMonth, "day of the month");
  Check(c.months() >= 1 && c.months() <= c.settings.monthsPerYear, "month");
  Check(c.years() >= 1 && c.years() <= SkyClock::kMostYears, "year");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Messages from the restore would drown the fuzzer's own; each must still
  // be one bounded line.
  engine::SetLogSink([](engine::LogLevel, std::string_view text) { fuzz::CheckMessage(text); });
  const float hp = 80.5f, odo = 345.6f, hours = 13.5f;
  const std::int32_t food = 70, days = 12, day = 5, month = 3, year = 2, curTime = 3;
  fuzz::WriteSeed("save", Entry(keys::kHp, kFloat, &hp) + Entry(keys::kFood, kInt, &food) +
                              Entry(keys::kDays, kInt, &days) + Entry(keys::kOdo, kFloat, &odo) +
                              Entry(SkyClock::kHoursKey, kFloat, &hours) + Entry(SkyClock::kDaysKey, kInt, &day) +
                              Entry(SkyClock::kMonthsKey, kInt, &month) + Entry(SkyClock::kYearsKey, kInt, &year) +
                              Entry(SkyClock::kCurTimeKey, kInt, &curTime));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::KeyValueStore store;  // in memory, as the game's after Open
  Fill(store, std::string_view(reinterpret_cast<const char*>(data), size));

  const Torvend::RestoredVitals v = Torvend::RestoredVitals::Read(store);
  Check(std::isfinite(v.health) && std::isfinite(v.food), "vitals");
  Check(v.days >= 1 && v.days <= keys::kDaysMost, "day count");
  Check(std::isfinite(v.odometer) && v.odometer >= 0.0f, "odometer");

  static Sky sky;
  SkyClock& c = *sky.clock;
  c.settings.dayLengthSeconds = 1440.0f;
  c.SetHours(8.0f);
  c.SetDate(1, 1, 1);
  c.Load(store);
  CheckClock(c);
  // The most days one frame may pass.
  c.settings.dayLengthSeconds = 1e-6f;
  sky.rt.Frame(1.0f / 60.0f);
  CheckClock(c);
  return 0;
}
