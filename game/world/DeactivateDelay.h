#pragma once
// Switches its scene object off 2 s after every time it is enabled (an
// effect taken from a pool goes back by itself).

#include "engine/core/Component.h"

namespace Torvend {

class DeactivateDelay : public engine::Component {
 public:
  static constexpr float kDelaySeconds = 2.0f;

  void Disable();

 protected:
  void OnEnable() override;
};

}  // namespace Torvend
