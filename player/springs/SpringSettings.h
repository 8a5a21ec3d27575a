#pragma once
// Stiffness and damping of a position spring and a rotation spring.

#include "player/springs/Spring.h"

namespace Staltor {

struct SpringSettings {
  Spring::Data Position;
  Spring::Data Rotation;

  static SpringSettings Default() { return {Spring::Data::Default(), Spring::Data::Default()}; }
};

}  // namespace Staltor
