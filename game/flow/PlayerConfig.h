#pragma once
// The player's vitals data asset: the maxima and fall rates the vitals start
// from (rates per second). refuelSpeed is carried for the asset's sake; the
// refuel steps are the car's own.
//
// The bars divide by maxHp and maxFood, so both must be above 0: Problem()
// names the first field that is not, and the scene refuses such an asset.

#include <optional>
#include <string>

struct PlayerConfig {
  float maxHp = 0;
  float maxFood = 0;
  float maxThirst = 0;
  float hpFall = 0;
  float foodFall = 0;
  float thirstFall = 0;
  float refuelSpeed = 0;

  // The first field the vitals cannot work with, and why; none when usable.
  std::optional<std::string> Problem() const;
};
