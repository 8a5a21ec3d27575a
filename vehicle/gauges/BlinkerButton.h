#pragma once
// The blinker icon button: a ButtonBase with nothing of its own.

#include "vehicle/gauges/ButtonBase.h"

namespace Pandrel::Vexa::UI {

class BlinkerButton : public ButtonBase {
 public:
  BlinkerButton() = default;
};

}  // namespace Pandrel::Vexa::UI
