#pragma once
// The head-lamp icon button: a ButtonBase with nothing of its own.

#include "vehicle/gauges/ButtonBase.h"

namespace Pandrel::Vexa::UI {

class HeadLightButton : public ButtonBase {
 public:
  HeadLightButton() = default;
};

}  // namespace Pandrel::Vexa::UI
