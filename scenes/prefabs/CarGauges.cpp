/*
 * Lays out the car's dashboard as canvas elements and connects each gauge component to the images,
 * digits and sliders it drives. BuildCarGauges makes the panel first and then places everything
 * else under it through a few helpers: Dial for needle gauges, DigitRow for numbers, PedalBar for
 * the pedal bars and Label for captions. Each gauge sits on the object whose parts it moves, and
 * its pointer goes into the returned rig. Pictures and captions let the pointer through, so the
 * panel doesn't block touches meant for what lies beneath it. Only the three needle gauges get a
 * car here.
 */
#include "scenes/prefabs/CarGauges.h"

#include <regex>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scenes/content/GaugeSprites.h"
#include "scenes/content/Sprites.h"
#include "scenes/prefabs/CanvasElements.h"
#include "vehicle/gauges/BlinkerButton.h"
#include "vehicle/gauges/Boostmeter.h"
#include "vehicle/gauges/ChildFinder.h"
#include "vehicle/gauges/DigitalRPM.h"
#include "vehicle/gauges/DigitalSpeedmeter.h"
#include "vehicle/gauges/GearIndicator.h"
#include "vehicle/gauges/HeadLightButton.h"
#include "vehicle/gauges/InputSlider.h"
#include "vehicle/gauges/SevenSegment.h"
#include "vehicle/gauges/Speedmeter.h"
#include "vehicle/gauges/Tachometer.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace scenes::prefabs {

namespace {

using namespace Pandrel::Vexa::UI;

// --- layout, in the 1280 x 720 reference canvas ---------------------------------------------
// The panel sits low in the middle, above the handbrake and lamp icons and
// between the steering stick on the left and the buttons on the right, clear
// of the car that the chase camera shows above it.
constexpr glm::vec2 kPanelCentre{0.0f, 150.0f};  // from the bottom middle
// The big dials fit with little to spare: centred 180 from the middle and 166 across, they reach
// out to 263 of the panel's half width of 270, and to 83 of its half height of 88. Check both when
// changing a size.
constexpr glm::vec2 kPanelSize{540.0f, 176.0f};
constexpr float kDialSize = 166.0f;
constexpr float kDialX = 180.0f;
constexpr glm::vec2 kNeedleSize{10.0f, 76.0f};
// A needle at rest points at the dial's first tick, lower left: 135 degrees
// anticlockwise from upright.
constexpr float kNeedleRest = 135.0f;
constexpr glm::vec2 kBigDigit{28.0f, 45.0f};
constexpr glm::vec2 kGearDigit{40.0f, 64.0f};
constexpr glm::vec2 kSmallDigit{15.0f, 24.0f};

constexpr glm::vec4 kPanelColour{0.02f, 0.02f, 0.03f, 0.6f};
constexpr glm::vec4 kDialColour{0.92f, 0.92f, 0.88f, 0.95f};
constexpr glm::vec4 kNeedleColour{1.0f, 0.32f, 0.1f, 1.0f};
constexpr glm::vec4 kDigitColour{0.55f, 1.0f, 0.6f, 1.0f};  // a green display
constexpr glm::vec4 kGearColour{1.0f, 0.8f, 0.3f, 1.0f};
constexpr glm::vec4 kLabelColour{0.85f, 0.85f, 0.85f, 0.9f};

// A centred caption, placed from the middle of its parent. It is no raycast target, so it never
// takes a touch.
void Label(engine::SceneObject& parent, const char* name, glm::vec2 at, glm::vec2 size, const char* text, float fontSize) {
  engine::SceneObject& o = Element(parent, name, {0.5f, 0.5f}, at, size);
  auto& t = o.AddComponent<engine::Text>(text, fontSize);
  t.SetColor(kLabelColour);
  t.SetAlignment(engine::TextAlign::Center);
  t.SetRaycastTarget(false);
}

// A dial with its needle; the gauge goes on the dial's object.
template <class Gauge>
Gauge& Dial(engine::SceneObject& panel, const char* name, glm::vec2 at, float size, const content::GaugeSprites& g) {
  // The dial's picture is made before the needle, which becomes its child and so moves with it.
  engine::SceneObject& dial = Element(panel, name, {0.5f, 0.5f}, at, {size, size});
  Picture(dial, g.dial, kDialColour, Pointer::PassesThrough);
  // Needle size is given for a full-size dial and shrinks with it: the boost dial of 74 has a
  // scale of about 0.446, so its needle is about 4.5 by 34 instead of 10 by 76.
  const float scale = size / kDialSize;
  // The needle sits at the dial's centre with its pivot at kNeedlePivot along its length, so a
  // rotation swings it about the hub and not about its own middle.
  engine::SceneObject& needle = Element(dial, "Needle", {0.5f, 0.5f}, {0.0f, 0.0f}, kNeedleSize * scale,
                                        {0.5f, content::GaugeSprites::kNeedlePivot});
  Picture(needle, g.needle, kNeedleColour, Pointer::PassesThrough);
  auto& rect = *needle.GetComponent<engine::RectTransform>();
  rect.SetRotation(kNeedleRest);
  auto& gauge = dial.AddComponent<Gauge>();
  // The gauge turns this rect from now on; the rest angle set above is what shows until it does.
  gauge.SetNeedle(&rect);
  return gauge;
}

// A row of digits named "Digit<i>", entry 0 the rightmost; the display goes
// on the row's object, which finds its digits by name.
std::vector<engine::Ref<SevenSegment>> DigitRow(engine::SceneObject& row, int count, glm::vec2 digit,
                                                const content::GaugeSprites& g, glm::vec4 colour) {
  const float gap = digit.x * 0.12f;
  for (int i = 0; i < count; ++i) {
    // Centres the row on its parent and counts from right to left. With three digits 28 wide the
    // gap is 3.36, so digit 0 stands at 31.36, digit 1 at 0 and digit 2 at -31.36.
    const float x = (0.5f * static_cast<float>(count - 1) - static_cast<float>(i)) * (digit.x + gap);
    engine::SceneObject& d = Element(row, "Digit" + std::to_string(i), {0.5f, 0.5f}, {x, 0.0f}, digit);
    // Digits start on the blank sprite, so the display is dark until a gauge writes to it.
    Picture(d, g.digits[SevenSegment::kBlankSprite], colour, Pointer::PassesThrough);
    auto& seg = d.AddComponent<SevenSegment>();
    seg.SetSprites({g.digits.begin(), g.digits.end()});
  }
  std::vector<engine::SceneObject*> found;
  // The pattern is anchored at both ends, so only names made of "Digit" and a number match.
  // Renaming the digits above means changing it too.
  ChildFinder::FindChildrenByName(row, std::regex("^Digit[0-9]+$"), found);
  std::vector<engine::Ref<SevenSegment>> digits;
  for (engine::SceneObject* o : found) digits.emplace_back(o->GetComponent<SevenSegment>());
  return digits;
}

// A bar 12 by 100 with a faint background and a coloured fill that grows from the bottom. The
// returned slider is moved by code, not by the player.
engine::Slider& PedalBar(engine::SceneObject& parent, const char* name, glm::vec2 at, const content::Sprites& sp,
                         glm::vec4 colour) {
  engine::SceneObject& bar = Element(parent, name, {0.5f, 0.5f}, at, {12.0f, 100.0f});
  Picture(bar, sp.bar, {1.0f, 1.0f, 1.0f, 0.18f}, Pointer::PassesThrough);
  engine::SceneObject& fill = parent.scene().CreateObject("Fill", &bar.transform());
  auto& fr = fill.AddComponent<engine::RectTransform>();
  // The fill spans the bar's full width and starts with no height, as both anchors lie on the
  // bottom edge. With a zero size delta its size comes from the anchors alone; the slider
  // stretches it, so a value of 0.25 covers 25 of the 100 units.
  fr.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  fr.SetSizeDelta({0.0f, 0.0f});
  Picture(fill, sp.bar, colour, Pointer::PassesThrough);
  auto& slider = bar.AddComponent<engine::Slider>();
  slider.SetDirection(engine::SliderDirection::BottomToTop);
  slider.SetRange(0.0f, 1.0f);
  slider.SetInteractable(false);  // a display: the pedals are the car's
  slider.SetFillRect(&fr);
  return slider;
}

}  // namespace

// The scene parameter is unnamed because new objects are made through their parent. The needleCar
// pointer is passed on to the three needle gauges as it is.
CarGaugesRig BuildCarGauges(engine::Scene&, engine::SceneObject& carCanvas, const content::GaugeSprites& g,
                            const content::Sprites& sp, Pandrel::Vexa::Physics::CarController* needleCar) {
  CarGaugesRig rig;
  engine::SceneObject& panel = Element(carCanvas, "CarDashboard", {0.5f, 0.0f}, kPanelCentre, kPanelSize);
  Picture(panel, sp.panel, kPanelColour, Pointer::PassesThrough);
  rig.dashboard = &panel;

  rig.tacho = &Dial<Tachometer>(panel, "Tachometer", {-kDialX, 0.0f}, kDialSize, g);
  rig.speed = &Dial<Speedmeter>(panel, "Speedmeter", {kDialX, 0.0f}, kDialSize, g);
  rig.boost = &Dial<Boostmeter>(panel, "Boostmeter", {80.0f, 40.0f}, 74.0f, g);
  Label(panel, "BoostLabel", {80.0f, -4.0f}, {80.0f, 16.0f}, "boost", 12.0f);
  // The list names its type because the three pointers have different classes; each converts to
  // the shared base NeedleGauge.
  for (NeedleGauge* n : std::initializer_list<NeedleGauge*>{rig.tacho, rig.speed, rig.boost}) n->SetTargetCar(needleCar);

  // A child of the tachometer's dial, not of the panel, so its position counts from the dial's
  // centre.
  engine::SceneObject& rpmRow = Element(rig.tacho->sceneObject(), "DigitalRPM", {0.5f, 0.5f}, {0.0f, -44.0f},
                                        {60.0f, 26.0f});
  rig.digitalRPM = &rpmRow.AddComponent<DigitalRPM>();
  // Three digits hold up to 999, which is why the revs are shown in tens: 3450 rpm reads 345.
  rig.digitalRPM->SetSevenSegments(DigitRow(rpmRow, 3, kSmallDigit, g, kDigitColour));
  Label(rig.tacho->sceneObject(), "RpmLabel", {0.0f, -64.0f}, {80.0f, 16.0f}, "rpm x10", 11.0f);

  engine::SceneObject& speedRow = Element(panel, "DigitalSpeed", {0.5f, 0.5f}, {0.0f, -32.0f}, {100.0f, 48.0f});
  rig.digitalSpeed = &speedRow.AddComponent<DigitalSpeedmeter>();
  // Three big digits take about 91 units and fit the row's width of 100.
  rig.digitalSpeed->SetSevenSegments(DigitRow(speedRow, 3, kBigDigit, g, kDigitColour));
  Label(panel, "SpeedLabel", {0.0f, -69.0f}, {80.0f, 18.0f}, "km/h", 13.0f);

  engine::SceneObject& gearObject = Element(panel, "Gear", {0.5f, 0.5f}, {0.0f, 38.0f}, kGearDigit);
  Picture(gearObject, g.digits[SevenSegment::kBlankSprite], kGearColour, Pointer::PassesThrough);
  auto& gearDigit = gearObject.AddComponent<SevenSegment>();
  gearDigit.SetSprites({g.digits.begin(), g.digits.end()});
  // The indicator shares its object with the one digit it writes to, so there is no row to search.
  rig.gear = &gearObject.AddComponent<GearIndicator>();
  rig.gear->SetDigit(&gearDigit);

  engine::SceneObject& pedals = Element(panel, "Pedals", {0.5f, 0.5f}, {-80.0f, 6.0f}, {70.0f, 110.0f});
  engine::Slider& throttle = PedalBar(pedals, "Throttle", {19.0f, 0.0f}, sp, {0.3f, 0.9f, 0.35f, 1.0f});
  engine::Slider& brake = PedalBar(pedals, "Brake", {0.0f, 0.0f}, sp, {0.95f, 0.25f, 0.2f, 1.0f});
  engine::Slider& clutch = PedalBar(pedals, "Clutch", {-19.0f, 0.0f}, sp, {0.3f, 0.55f, 1.0f, 1.0f});
  rig.pedals = &pedals.AddComponent<InputSlider>();
  // The three sliders have the same type, so the compiler won't notice a swapped order: throttle,
  // brake, clutch. On screen they run the other way from left to right, like the pedals in a car.
  rig.pedals->SetSliders(&throttle, &brake, &clutch);

  // The button's class comes in through an empty type_identity argument, since a lambda's template
  // type can't be named neatly at the call. The icon starts in the off colour, and the button is
  // not interactable, so it serves as a lamp and not as a control.
  auto iconButton = [&](auto tag, const char* name, glm::vec2 at, const engine::Sprite& sprite) {
    using B = typename decltype(tag)::type;
    engine::SceneObject& o = Element(panel, name, {0.5f, 0.5f}, at, {24.0f, 24.0f});
    engine::Image& icon = Picture(o, sprite, ButtonBase::kDefaultOffColor, Pointer::PassesThrough);
    o.AddComponent<engine::Button>().SetInteractable(false);
    B& b = o.AddComponent<B>();
    b.SetIconImage(&icon);
    return &b;
  };
  rig.headLightButton = iconButton(std::type_identity<HeadLightButton>{}, "HeadLightIcon", {-36.0f, 74.0f}, g.headLamp);
  rig.blinkerButton = iconButton(std::type_identity<BlinkerButton>{}, "BlinkerIcon", {36.0f, 74.0f}, g.blinker);
  return rig;
}

}  // namespace scenes::prefabs
