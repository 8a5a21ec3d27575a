#pragma once
// Unit constants of the vehicle code. Everything inside the car runs in SI
// units (m, s, kg, N, rad/s); rpm, km/h and mph appear only where a value
// leaves the simulation (gauges, sounds, the game's speed checks).

namespace Pandrel::Common {

class KelvMath {
 public:
  KelvMath() = delete;

  // 60 / (2 pi): one radian per second is 9.55 revolutions per minute.
  static constexpr float RPSToRPM = 9.549296f;
  // 2 pi / 60.
  static constexpr float RPMToRPS = 0.10471976f;
  // 3600 s per hour / 1000 m per km.
  static constexpr float MPSToKPH = 3.6f;
  static constexpr float KPHToMPS = 0.2777778f;
};

}  // namespace Pandrel::Common
