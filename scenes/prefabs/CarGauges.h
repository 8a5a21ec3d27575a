#pragma once
// The dashboard on the car canvas, at the bottom middle of the screen:
//
//   CarDashboard
//     Tachometer        a dial with its needle (9000 rpm full scale) and the
//       DigitalRPM      revs in tens on three digits
//     Speedmeter        a dial with its needle (200 km/h full scale)
//     DigitalSpeed      the speed on three digits, "km/h" under them
//     Gear              one digit: the gear, "R" in reverse
//     Boostmeter        a small dial of the boost, -1 to 2 bar
//     Pedals            throttle, brake and clutch bars
//     HeadLightIcon, BlinkerIcon   icon buttons, grey until coloured
//
// The needles follow the car the scene gives them (the muscle car); the
// digits and bars follow the car the game binds on getting in.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace Pandrel::Vexa::Physics {
class CarController;
}
namespace Pandrel::Vexa::UI {
class Boostmeter;
class DigitalRPM;
class DigitalSpeedmeter;
class GearIndicator;
class InputSlider;
class Speedmeter;
class Tachometer;
class BlinkerButton;
class HeadLightButton;
}  // namespace Pandrel::Vexa::UI

namespace scenes::content {
struct GaugeSprites;
struct Sprites;
}  // namespace scenes::content

namespace scenes::prefabs {

struct CarGaugesRig {
  engine::SceneObject* dashboard = nullptr;
  Pandrel::Vexa::UI::Boostmeter* boost = nullptr;
  Pandrel::Vexa::UI::Tachometer* tacho = nullptr;
  Pandrel::Vexa::UI::Speedmeter* speed = nullptr;
  Pandrel::Vexa::UI::DigitalSpeedmeter* digitalSpeed = nullptr;
  Pandrel::Vexa::UI::DigitalRPM* digitalRPM = nullptr;
  Pandrel::Vexa::UI::GearIndicator* gear = nullptr;
  Pandrel::Vexa::UI::InputSlider* pedals = nullptr;
  Pandrel::Vexa::UI::HeadLightButton* headLightButton = nullptr;
  Pandrel::Vexa::UI::BlinkerButton* blinkerButton = nullptr;
};

// Builds the dashboard under the car canvas's object; the needles follow
// `needleCar`.
CarGaugesRig BuildCarGauges(engine::Scene& scene, engine::SceneObject& carCanvas, const content::GaugeSprites& gauges,
                            const content::Sprites& sprites, Pandrel::Vexa::Physics::CarController* needleCar);

}  // namespace scenes::prefabs
