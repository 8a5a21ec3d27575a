// The dashboard: needle angles for given speeds, revs and boost, the
// needle's damped and wrapped step, the seven-segment digits for given
// speeds, revs and gears, the pedal bars, the icon colours and the child
// search. The readings come from a real car on real Bullet.

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "CarScene.h"
#include "engine/core/Maths.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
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

namespace {

using namespace Pandrel::Vexa::UI;
using Pandrel::Vexa::Physics::Transmission;

// Angles fall as a needle turns clockwise, so a full 270 degree sweep ends at 225 - 270 = -45.
constexpr float kRest = 225.0f;  // every needle's rest angle here

// Thirteen sprites told apart by where their region starts.
std::vector<engine::Sprite> DigitSprites() {
  // One texel per sprite: sprite i starts at x = i, so its left edge is i/13 of the width. The 13
  // here, the sprite count and the factor in SpriteShown have to agree.
  auto t = std::make_shared<engine::Texture>(13, 1);
  std::vector<engine::Sprite> s;
  for (int i = 0; i < SevenSegment::kSpriteCount; ++i) s.push_back(engine::Sprite::Region(t, i, 0, 1, 1));
  return s;
}
// Turns the shown picture back into its index: the left edge times 13 gives the number that
// DigitSprites started from. Rounding rather than truncating matters, since 7/13 * 13 may come out
// just under 7 in floats.
int SpriteShown(const SevenSegment& d) {
  return static_cast<int>(std::lround(d.Image()->sprite().uvMin.x * 13.0f));
}

// A real car, and a dashboard of every gauge bound to it.
struct Dash {
  // Owns the scene that the raw pointers below point into, so they are good just as long as this
  // runtime keeps that scene loaded.
  engine::Runtime rt;
  cartest::CarRig car;
  Speedmeter* speed = nullptr;
  Tachometer* tacho = nullptr;
  Boostmeter* boost = nullptr;
  DigitalSpeedmeter* digitalSpeed = nullptr;
  DigitalRPM* digitalRPM = nullptr;
  GearIndicator* gear = nullptr;
  InputSlider* pedals = nullptr;
  // Index 0 is the units place and index 2 the highest one, so these run right to left as seen on
  // the dashboard.
  std::vector<SevenSegment*> speedDigits, rpmDigits;
  SevenSegment* gearDigit = nullptr;
  engine::Slider *throttle = nullptr, *brake = nullptr, *clutch = nullptr;
  engine::SceneObject* panel = nullptr;

  // Builds the gauges while the car scene is being set up, and binds them to the car afterwards:
  // the rig is assigned from LoadCarScene's return value, so the car pointer is not there yet
  // inside the callback.
  Dash() {
    car = cartest::LoadCarScene(rt, {}, [this](engine::Scene& s) {
      cartest::AddFlatGround(s);
      panel = &s.CreateObject("Dash");
      // Makes a needle that already stands at the rest angle when a gauge receives it. The needle
      // tests expect each gauge to take that angle as its own zero point.
      auto needle = [&](const char* name) {
        auto& rect = s.CreateObject(std::string(name) + "Needle", &panel->transform()).AddComponent<engine::RectTransform>();
        rect.SetRotation(kRest);
        return &rect;
      };
      // Makes one digit. The image sits on the same object and is added first, because the digit
      // draws through it and SpriteShown reads the picture back from there.
      auto digit = [&](const std::string& name) {
        engine::SceneObject& o = s.CreateObject(name, &panel->transform());
        o.AddComponent<engine::Image>();
        auto& d = o.AddComponent<SevenSegment>();
        d.SetSprites(DigitSprites());
        return &d;
      };
      speed = &s.CreateObject("Speed", &panel->transform()).AddComponent<Speedmeter>();
      speed->SetNeedle(needle("Speed"));
      tacho = &s.CreateObject("Tacho", &panel->transform()).AddComponent<Tachometer>();
      tacho->SetNeedle(needle("Tacho"));
      boost = &s.CreateObject("Boost", &panel->transform()).AddComponent<Boostmeter>();
      boost->SetNeedle(needle("Boost"));
      // The gauges take lists of references, while the tests keep plain pointers to the same
      // digits. Both are filled in one order, so index 0 means the units on either side.
      std::vector<engine::Ref<SevenSegment>> sd, rd;
      for (int i = 0; i < 3; ++i) {
        speedDigits.push_back(digit("SpeedDigit" + std::to_string(i)));
        sd.emplace_back(speedDigits.back());
        rpmDigits.push_back(digit("RpmDigit" + std::to_string(i)));
        rd.emplace_back(rpmDigits.back());
      }
      digitalSpeed = &s.CreateObject("DigitalSpeed", &panel->transform()).AddComponent<DigitalSpeedmeter>();
      digitalSpeed->SetSevenSegments(sd);
      digitalRPM = &s.CreateObject("DigitalRPM", &panel->transform()).AddComponent<DigitalRPM>();
      digitalRPM->SetSevenSegments(rd);
      gearDigit = digit("GearDigit");
      gear = &s.CreateObject("Gear", &panel->transform()).AddComponent<GearIndicator>();
      gear->SetDigit(gearDigit);
      auto slider = [&](const char* name) { return &s.CreateObject(name, &panel->transform()).AddComponent<engine::Slider>(); };
      throttle = slider("Throttle");
      brake = slider("Brake");
      clutch = slider("Clutch");
      pedals = &s.CreateObject("Pedals", &panel->transform()).AddComponent<InputSlider>();
      pedals->SetSliders(throttle, brake, clutch);
    });
    // The list type is spelled out because the pointers have different types, from which a braced
    // list cannot deduce a common base.
    for (GaugeBase* g : std::initializer_list<GaugeBase*>{speed, tacho, boost, digitalSpeed, digitalRPM, gear, pedals})
      g->SetTargetCar(car.car);
  }

  // Sets the body's velocity directly, in metres per second along z: 100 km/h becomes about 27.8.
  // The tests read the gauges without a physics step in between, so nothing slows the car first.
  void SetKPH(float kph) { car.rigidbody->SetVelocity({0.0f, 0.0f, kph / 3.6f}); }
  void SetBoost(float bar) {
    // With no spool the manifold sits at the throttle-off pressure.
    car.car->Engine().Turbocharger().SetThrottleOffBoostPressure(bar);
  }
  // Walks the digits from the highest place down, so a speed of 88 reads "088". It joins the
  // stored characters, not the pictures, and so includes characters that have no picture, such as
  // a minus sign.
  static std::string Shown(const std::vector<SevenSegment*>& digits) {
    std::string s;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) s += (*it)->Character();
    return s;  // the leftmost digit first
  }
};

// Compares angles around the circle, so that -45 and 315 count as the same direction. A plain
// subtraction would report 360 for a needle that points exactly right.
float Gap(float a, float b) { return std::abs(engine::DeltaAngle(a, b)); }

// --- needles ---------------------------------------------------------------------------------------

TEST(NeedleGauges, PointClockwiseFromRestByTheShareOfFullScale) {
  enum Kind { Speed, Revs, Boost };
  struct Case {
    Kind kind;
    float reading;
    float sweep;  // degrees clockwise from rest
  };
  // Dash sets no scales, so these rows also pin the gauges' defaults: 0 to 9000 rpm, 0 to 200 km/h
  // and -1 to 2 bar. Boost does not start at zero: 0 bar is (0 + 1) / 3 of the scale, or 90
  // degrees. Readings beyond either end hold at that end.
  const Case cases[] = {
      {Revs, 0.0f, 0.0f},     {Revs, 4500.0f, 135.0f},  {Revs, 9000.0f, 270.0f}, {Revs, 12000.0f, 270.0f},
      {Speed, 0.0f, 0.0f},    {Speed, 100.0f, 135.0f},  {Speed, 200.0f, 270.0f}, {Speed, 260.0f, 270.0f},
      {Boost, -1.0f, 0.0f},   {Boost, 0.0f, 90.0f},     {Boost, 2.0f, 270.0f},   {Boost, 3.0f, 270.0f},
      {Boost, -2.0f, 0.0f},
  };
  Dash d;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " reading " << c.reading);
    // The three gauges are unrelated pointer types to the conditional operator, so one side of
    // each choice is cast to the shared base.
    NeedleGauge* g = c.kind == Speed ? static_cast<NeedleGauge*>(d.speed)
                                     : (c.kind == Revs ? static_cast<NeedleGauge*>(d.tacho) : d.boost);
    if (c.kind == Speed) d.SetKPH(c.reading);
    if (c.kind == Revs) d.car.car->Engine().SetRPM(c.reading);
    if (c.kind == Boost) d.SetBoost(c.reading);
    // Checked in every case, after earlier ones have moved the needle: the rest angle must stay as
    // first taken and not be read again from the needle, or the sweeps would add up.
    EXPECT_FLOAT_EQ(g->InitialNeedleAngle(), kRest);
    // The target is not wrapped and may be negative, so it is compared as a plain number. The
    // needle's rotation below goes through Gap instead.
    EXPECT_NEAR(g->TargetAngle(*d.car.car), kRest - c.sweep, 1e-3f);
    g->UpdateNeedle(0.02f);  // 0.02 s or longer: there in one frame
    EXPECT_LT(Gap(g->Needle()->rotation(), kRest - c.sweep), 1e-3f);
  }
}

// A scale with no width would divide by zero: for boost, (0.5 - 1) / (1 - 1). Each gauge has to
// give its rest angle instead of an infinite or undefined one, which would then spoil the needle's
// rotation.
TEST(NeedleGauges, AnEmptyScaleReadsZero) {
  Dash d;
  d.tacho->SetMaxRPM(0.0f);
  d.car.car->Engine().SetRPM(5000.0f);
  d.speed->SetMaxSpeedKPH(0.0f);
  d.SetKPH(80.0f);
  d.boost->SetMinBar(1.0f);
  d.boost->SetMaxBar(1.0f);
  d.SetBoost(0.5f);
  for (NeedleGauge* g : std::initializer_list<NeedleGauge*>{d.tacho, d.speed, d.boost})
    EXPECT_FLOAT_EQ(g->TargetAngle(*d.car.car), kRest);
}

TEST(NeedleGauges, StepTheShorterWayByTheirDampingShare) {
  struct Case {
    float current, target, dt, expect;
  };
  // The share covered is 50 times the frame time. From 350 to 10 the gap is 20 degrees through
  // 360, so half of it lands on 0. An exact half turn is a tie, and the last row settles it
  // upwards: 90, not 270.
  const Case cases[] = {
      {90.0f, 0.0f, 1.0f / 60.0f, 15.0f},  // 5/6 of the gap at 60 frames a second
      {350.0f, 10.0f, 1.0f / 100.0f, 0.0f},  // half way, up through 360
      {350.0f, 10.0f, 0.02f, 10.0f},
      {10.0f, 350.0f, 0.01f, 0.0f},          // and down through it
      {0.0f, 180.0f, 0.01f, 90.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
    EXPECT_LT(Gap(NeedleGauge::StepAngle(c.current, c.target, 50.0f * c.dt), c.expect), 1e-3f);
  }
  // The needle itself, over frames: the revs at 4500 from rest.
  Dash d;
  // The target is 225 - 135 = 90. The first frame covers 5/6 of the gap and reaches 112.5; the
  // second covers 5/6 of what is left, leaving 1/36 of the gap, and reaches 93.75.
  d.car.car->Engine().SetRPM(4500.0f);
  d.tacho->UpdateNeedle(1.0f / 60.0f);
  EXPECT_NEAR(d.tacho->Needle()->rotation(), kRest - 135.0f * 5.0f / 6.0f, 1e-3f);
  d.tacho->UpdateNeedle(1.0f / 60.0f);
  EXPECT_NEAR(d.tacho->Needle()->rotation(), kRest - 135.0f * 35.0f / 36.0f, 1e-3f);
}

TEST(NeedleGauges, StandStillWithoutACarOrANeedle) {
  Dash d;
  d.car.car->Engine().SetRPM(9000.0f);
  // The revs ask for full scale, so a needle still at rest shows that the update was skipped, not
  // that there was nothing to show.
  d.tacho->SetTargetCar(nullptr);
  d.tacho->UpdateNeedle(0.02f);
  EXPECT_FLOAT_EQ(d.tacho->Needle()->rotation(), kRest);
  d.speed->SetNeedle(nullptr);
  d.speed->UpdateNeedle(0.02f);  // nothing to move, nothing breaks
}

// --- digits --------------------------------------------------------------------------------------------

TEST(SevenSegment, PicksTheImageOfItsCharacter) {
  struct Case {
    char c;
    int sprite;  // -1: the previous one stays
  };
  const Case cases[] = {{'0', 0}, {'7', 7}, {'9', 9}, {'R', 10}, {'r', 10}, {'N', 11},
                        {'n', 11}, {' ', 12}, {'-', -1}, {'x', -1}, {'.', -1}};
  Dash d;
  SevenSegment& digit = *d.gearDigit;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    // Puts a known picture up before each case. Without it, a character that has no picture would
    // be judged against whatever the case before it left behind.
    digit.SetCharacter('4');
    digit.SetCharacter(c.c);
    EXPECT_EQ(digit.Character(), c.c) << "stored whatever it is";
    EXPECT_EQ(SpriteShown(digit), c.sprite < 0 ? 4 : c.sprite);
  }
}

TEST(DigitalSpeedmeter, ShowsKilometresPerHourZeroPadded) {
  struct Case {
    float kph;
    const char* shown;  // hundreds, tens, units
  };
  // The speed is rounded, not cut: 87.6 gives 088 and 99.5 gives 100. From 1000 on, the first
  // three characters are kept, so 999.7 rounds to 1000 and shows 100, and 1234 shows 123.
  const Case cases[] = {{0.0f, "000"},   {0.4f, "000"},   {5.0f, "005"},   {87.6f, "088"},  {87.4f, "087"},
                        {99.5f, "100"},  {204.0f, "204"}, {999.7f, "100"}, {1000.0f, "100"}, {1234.0f, "123"}};
  Dash d;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kph);
    d.SetKPH(c.kph);
    d.digitalSpeed->UpdateDisplay();
    EXPECT_EQ(Dash::Shown(d.speedDigits), c.shown);
  }
}

TEST(DigitalSpeedmeter, DrivesOnlyExactlyThreeDigits) {
  Dash d;
  d.SetKPH(123.0f);
  for (std::size_t n : {0u, 2u, 4u}) {
    SCOPED_TRACE(n);
    std::vector<engine::Ref<SevenSegment>> digits;
    // The fourth entry borrows a digit of the rev display as filler, which leaves the three speed
    // digits as the ones to watch.
    for (std::size_t i = 0; i < n; ++i) digits.emplace_back(i < 3 ? d.speedDigits[i] : d.rpmDigits[0]);
    d.digitalSpeed->SetSevenSegments(digits);
    d.digitalSpeed->UpdateDisplay();
    // The digits start out as blanks, so three blanks at 123 km/h prove that no digit was written,
    // not even the first two of a list that is too short.
    EXPECT_EQ(Dash::Shown(d.speedDigits), "   ");
  }
}

TEST(DigitalRPM, ShowsThousandsHundredsAndTens) {
  struct Case {
    float rpm;
    const char* shown;  // thousands, hundreds, tens
  };
  // The revs are rounded to a whole number, padded to four places and cut to the first three: 850
  // becomes 0850 and shows 085. The 999.5 row tells rounding from cutting, as 0999 would show 099.
  const Case cases[] = {{850.0f, "085"},  {850.6f, "085"}, {6544.0f, "654"}, {0.0f, "000"},
                        {999.5f, "100"},  {7000.0f, "700"}, {12345.0f, "123"}};
  Dash d;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rpm);
    d.car.car->Engine().SetRPM(c.rpm);
    d.digitalRPM->UpdateDisplay();
    EXPECT_EQ(Dash::Shown(d.rpmDigits), c.shown);
  }
  // A clutch dragging the engine backwards gives a minus sign, which no
  // digit shows: the thousands keep their last picture.
  d.car.car->Engine().SetRPM(-50.0f);
  // The padding counts digits without the sign, so -50 is written -0050 and its first three
  // characters are "-00". The picture expected for the thousands is the 1 left by 12345, the last
  // case above, so that row has to stay last.
  d.digitalRPM->UpdateDisplay();
  EXPECT_EQ(d.rpmDigits[2]->Character(), '-');
  EXPECT_EQ(SpriteShown(*d.rpmDigits[2]), 1);
  EXPECT_EQ(Dash::Shown(d.rpmDigits), "-00");
}

TEST(GearIndicator, ShowsTheGearOrRForReverse) {
  struct Case {
    int gear;
    char shown;
  };
  const Case cases[] = {{Transmission::ReverseGear, 'R'}, {0, '0'}, {1, '1'}, {5, '5'}, {6, '6'}};
  Dash d;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gear);
    d.car.car->Transmission().SetGear(c.gear);
    d.gear->UpdateDisplay();
    EXPECT_EQ(d.gearDigit->Character(), c.shown);
  }
  // Asked of the class directly, with no car, so the gears need not exist in the test car's
  // gearbox.
  EXPECT_EQ(GearIndicator::GearCharacter(10), '1') << "a gear of 10 or more: its first digit";
  EXPECT_EQ(GearIndicator::GearCharacter(12), '1');
}

TEST(DigitalDisplays, KeepTheirDigitsWithoutACar) {
  Dash d;
  d.SetKPH(42.0f);
  d.digitalSpeed->UpdateDisplay();
  // The speed changes before the car is taken away, so a display that still read the car would
  // show 150 instead of 042.
  d.SetKPH(150.0f);
  d.digitalSpeed->SetTargetCar(nullptr);
  d.digitalSpeed->UpdateDisplay();
  EXPECT_EQ(Dash::Shown(d.speedDigits), "042");
  d.gear->SetTargetCar(nullptr);
  d.gear->UpdateDisplay();
  // This digit has not been updated since it was made, so it still holds its starting blank.
  EXPECT_EQ(d.gearDigit->Character(), ' ');
}

// --- pedals, icons, display, search ----------------------------------------------------------------------

TEST(InputSlider, ThePedalBarsFollowTheCarsInputsAndTheAppliedClutch) {
  Dash d;
  auto& car = *d.car.car;
  car.SetThrottleInput(0.75f);
  car.SetBrakeInput(0.25f);
  // Sets a target for the clutch only. No physics step has run before the first reading, so the
  // applied clutch has not reached 0.6 and the two values can be told apart.
  car.SetTargetClutchInput(0.6f);
  d.pedals->UpdateDisplay();
  EXPECT_FLOAT_EQ(d.throttle->value(), 0.75f);
  EXPECT_FLOAT_EQ(d.brake->value(), 0.25f);
  EXPECT_FLOAT_EQ(d.clutch->value(), car.ClutchInput());
  EXPECT_NE(d.clutch->value(), 0.6f) << "the clutch as applied, not the driver's target";
  cartest::Step(d.rt, 1);
  d.pedals->UpdateDisplay();
  EXPECT_FLOAT_EQ(d.clutch->value(), car.ClutchInput());
}

TEST(ButtonBase, ColoursItsIconGreenWhenOnAndGreyWhenOff) {
  engine::Runtime rt;
  BlinkerButton* blinker = nullptr;
  HeadLightButton* lamp = nullptr;
  engine::Image* icon = nullptr;
  rt.RegisterScene("b", [&](engine::Scene& s) {
    engine::SceneObject& o = s.CreateObject("Blinker");
    // The blinker finds a button on its own object, while the lamp below is made without one, so
    // both outcomes of the lookup are covered.
    o.AddComponent<engine::Button>();
    blinker = &o.AddComponent<BlinkerButton>();
    icon = &s.CreateObject("Icon", &o.transform()).AddComponent<engine::Image>();
    blinker->SetIconImage(icon);
    lamp = &s.CreateObject("Lamp").AddComponent<HeadLightButton>();
  });
  rt.LoadSceneNow("b");
  EXPECT_NE(blinker->Button(), nullptr);
  EXPECT_EQ(lamp->Button(), nullptr);
  blinker->SetIconColor(true);
  EXPECT_EQ(icon->color(), glm::vec4(0, 1, 0, 1));
  blinker->SetIconColor(false);
  EXPECT_EQ(icon->color(), glm::vec4(0.5f, 0.5f, 0.5f, 1));
  lamp->SetIconColor(true);  // no icon: nothing
  EXPECT_EQ(lamp->OnColor(), glm::vec4(0, 1, 0, 1));
}

TEST(GaugeBase, DisplayShowsAndHidesTheGaugeObject) {
  Dash d;
  EXPECT_TRUE(d.gear->Display());
  d.gear->SetDisplay(false);
  EXPECT_FALSE(d.gear->Display());
  // Hiding works by switching off the gauge's own object, so it is the object's own flag that is
  // checked here. After showing it again the test looks at the whole parent chain, which must be
  // active too.
  EXPECT_FALSE(d.gear->sceneObject().activeSelf());
  d.gear->SetDisplay(true);
  EXPECT_TRUE(d.gear->sceneObject().activeInHierarchy());
}

TEST(ChildFinder, CollectsMatchingDescendantsDepthFirstButNotTheStart) {
  engine::Runtime rt;
  engine::Scene& s = rt.NewScene();
  // The start's own name matches the first pattern on purpose, so a search that included it would
  // be caught.
  engine::SceneObject& top = s.CreateObject("Digit top");
  engine::SceneObject& a = s.CreateObject("SpeedDigit0", &top.transform());
  s.CreateObject("Label", &a.transform());
  engine::SceneObject& a2 = s.CreateObject("inner Digit", &a.transform());
  engine::SceneObject& b = s.CreateObject("Frame", &top.transform());
  engine::SceneObject& b1 = s.CreateObject("SpeedDigit1", &b.transform());
  std::vector<engine::SceneObject*> found;
  // The pattern may match anywhere in a name. The search goes on below a match, finding "inner
  // Digit" under SpeedDigit0, and below objects that do not match, finding SpeedDigit1 under
  // Frame.
  ChildFinder::FindChildrenByName(top, std::regex("Digit"), found);
  EXPECT_EQ(found, (std::vector<engine::SceneObject*>{&a, &a2, &b1}));
  found.clear();
  // Anchors in the pattern are honoured: SpeedDigit0 fails at the end and "inner Digit" at the
  // beginning, which leaves one match.
  ChildFinder::FindChildrenByName(top, std::regex("^Speed.*1$"), found);
  EXPECT_EQ(found, (std::vector<engine::SceneObject*>{&b1}));
}

}  // namespace
