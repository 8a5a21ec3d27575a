#pragma once
// The pedal bars: throttle, brake and clutch, each 0..1, following the
// car's inputs every frame. The clutch bar shows the clutch as applied (after
// the car's own clutch automation), not the driver's target.

#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "vehicle/gauges/GaugeBase.h"

namespace Pandrel::Vexa::UI {

class InputSlider : public GaugeBase {
 public:
  InputSlider() = default;

  engine::Slider* ThrottleSlider() const { return _throttleSlider.get(); }
  engine::Slider* BrakeSlider() const { return _brakeSlider.get(); }
  engine::Slider* ClutchSlider() const { return _clutchSlider.get(); }
  void SetSliders(engine::Slider* throttle, engine::Slider* brake, engine::Slider* clutch);

  void UpdateDisplay();

 protected:
  void OnFrame() override { UpdateDisplay(); }

 private:
  engine::Ref<engine::Slider> _throttleSlider;
  engine::Ref<engine::Slider> _brakeSlider;
  engine::Ref<engine::Slider> _clutchSlider;
};

}  // namespace Pandrel::Vexa::UI
