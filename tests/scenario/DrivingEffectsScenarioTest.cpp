// Driving the real Game scene with its effects, cameras and gauges, headless
// on real Bullet, input through the action system: the camera action cycles
// the vehicle cameras in the scene's order and the look input turns them; a
// hard stop and a handbrake turn leave skid marks on the road in a ring that
// never grows; the engine's note, measured in the mixed sound, rises through
// each gear and falls at each shift; the dashboard shows the true speed.
// Then two pictures, offscreen: the chase camera behind the muscle car with
// its marks on the road, and the driver's view with the dashboard.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Maths.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Window.h"
#include "game/flow/GameController.h"
#include "scenes/content/CarSounds.h"
#include "scenes/content/WorldModels.h"
#include "scenes/game/GameScene.h"
#include "tests/support/GameScene.h"
#include "vehicle/cameras/CameraChanger.h"
#include "vehicle/cameras/ChaseCamera.h"
#include "vehicle/cameras/FixedCamera.h"
#include "vehicle/cameras/OrbitCamera.h"
#include "vehicle/drive/Transmission.h"
#include "vehicle/effects/EngineSound.h"
#include "vehicle/effects/SkidmarkMesh.h"
#include "vehicle/gauges/DigitalRPM.h"
#include "vehicle/gauges/DigitalSpeedmeter.h"
#include "vehicle/gauges/GearIndicator.h"
#include "vehicle/gauges/SevenSegment.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"
#include "tests/support/Picture.h"

namespace {

using engine::Key;
using Pandrel::Vexa::Camera::CameraChanger;
using Pandrel::Vexa::Camera::ChaseCamera;
using Pandrel::Vexa::Camera::FixedCamera;
using Pandrel::Vexa::Camera::OrbitCamera;
using Pandrel::Vexa::Effect::EngineSound;
using Pandrel::Vexa::Effect::SkidmarkMesh;
using Pandrel::Vexa::Physics::CarController;
using Torvend::GameController;
using Torvend::GameState;
using Torvend::TypeCar;

namespace sg = scenes::game;

// Near the far end of the start tile's road, heading down it (towards -x):
// kilometres of asphalt ahead.
constexpr float kStartX = 985.0f;
constexpr float kRoadY = scenes::content::kTileY + scenes::content::kRoadLift;

// The player sits in the whole muscle car on the road with its engine
// running: a new game that keeps the cars' parts on, the get-in step, then
// the car put on the road.
struct Driving {
  gametest::GameScene game;
  GameController& gc;
  CarController& car;

  explicit Driving(gametest::GameSceneOptions o = {})
      : game(o), gc(*game.Find<GameController>()), car(game.Car(TypeCar::Muscle)) {
    gc.initStart = false;  // both cars keep their parts
    game.Frame();
    gc.curType = TypeCar::Muscle;
    gc.GetInCar();
    game.Frame();
    game.PlaceOnRoad(TypeCar::Muscle, kStartX);
    game.Run(0.5f);  // settle on the springs
  }
  CameraChanger& changer() const { return *game.Find<CameraChanger>(); }
  engine::Transform& cameraRig() const { return changer().transform(); }
  float Kph() const { return car.SpeedKPH(); }
  // Holds a key until the car is past a speed (or the time runs out).
  void DriveUpTo(Key key, float kph, float maxSeconds) {
    game.Press(key);
    for (float t = 0.0f; Kph() < kph && t < maxSeconds; t += gametest::GameScene::kFrameTime) game.Frame();
    game.Release(key);
  }
  void Tap(Key key) {
    game.Hold(key, 2);
  }
};

std::string Shown(const std::vector<engine::Ref<Pandrel::Vexa::UI::SevenSegment>>& digits) {
  std::string s;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) s += (*it)->Character();
  return s;  // the leftmost digit first
}

// --- the cameras ------------------------------------------------------------------------------------

TEST(DrivingScenario, TheCameraActionCyclesTheCamerasInTheScenesOrderAndLookInputTurnsThem) {
  Driving d;
  CameraChanger& changer = d.changer();
  ASSERT_EQ(changer.Cameras().size(), 3u);
  EXPECT_EQ(changer.TargetCar(), &d.car) << "getting in gave the cameras the car";
  const engine::Transform* anchor = d.game.Object(sg::kMuscleCarName).transform().Find("CameraAnchor");
  ASSERT_NE(anchor, nullptr);

  // In the driver's seat first.
  EXPECT_EQ(changer.SelectedCameraIndex(), 0);
  EXPECT_TRUE(changer.SelectedCamera()->isFixed);
  EXPECT_EQ(d.cameraRig().parent(), anchor);
  EXPECT_LT(glm::distance(d.cameraRig().position(), anchor->position()), 1e-4f);

  // Behind the car.
  d.Tap(Key::C);
  d.game.Run(2.0f);
  EXPECT_EQ(changer.SelectedCameraIndex(), 1);
  EXPECT_NE(dynamic_cast<ChaseCamera*>(changer.SelectedCamera()), nullptr);
  const glm::vec3 fromCar = d.cameraRig().position() - d.car.transform().position();
  EXPECT_LT(glm::dot(fromCar, d.car.transform().forward()), -4.0f) << "behind the car";
  EXPECT_GT(fromCar.y, 1.0f) << "and above it";

  // Round the car: the look input turns the orbit 2 degrees per unit, and
  // the mouse's motion reaches it at a fifth.
  d.Tap(Key::C);
  d.game.Run(1.0f);
  EXPECT_EQ(changer.SelectedCameraIndex(), 2);
  auto* orbit = dynamic_cast<OrbitCamera*>(changer.SelectedCamera());
  ASSERT_NE(orbit, nullptr);
  const glm::vec3 before = d.cameraRig().position() - d.car.transform().position();
  const float yaw = orbit->HorizontalAngle();
  for (int i = 0; i < 10; ++i) {
    d.game.MoveMouse({20, 0});
    d.game.Frame();
  }
  EXPECT_NEAR(engine::DeltaAngle(yaw, orbit->HorizontalAngle()), 10 * 20 * 0.2f * 2.0f, 1e-3f);
  d.game.Run(1.0f);
  const glm::vec3 after = d.cameraRig().position() - d.car.transform().position();
  EXPECT_GT(engine::Angle(glm::vec3(before.x, 0, before.z), glm::vec3(after.x, 0, after.z)), 30.0f)
      << "the camera went round the car";
  EXPECT_NEAR(glm::length(glm::vec2(after.x, after.z)), orbit->Distance() * std::cos(glm::radians(orbit->VerticalAngle())), 0.5f);

  // And back in the seat, where the look input turns the head within limits.
  d.Tap(Key::C);
  d.game.Frame();
  EXPECT_EQ(changer.SelectedCameraIndex(), 0);
  EXPECT_EQ(d.cameraRig().parent(), anchor);
  auto* inCar = dynamic_cast<FixedCamera*>(changer.SelectedCamera());
  ASSERT_NE(inCar, nullptr);
  for (int i = 0; i < 30; ++i) {
    d.game.MoveMouse({30, 0});
    d.game.Frame();
  }
  EXPECT_FLOAT_EQ(inCar->orbitX, 40.0f) << "the head turns 40 degrees at most";
}

TEST(DrivingScenario, TheOnFootButtonsLeaveTheScreenWhileDriving) {
  {
    gametest::GameScene onFoot;
    onFoot.Frame(2);
    for (const char* name : {"BtnJump", "BtnRun", "BtnCrouch"})
      EXPECT_TRUE(onFoot.Object(name).activeInHierarchy()) << name << " shows on foot";
  }
  Driving d;
  d.game.Frame(2);
  // Crouch among them: in the car its key works the clutch.
  for (const char* name : {"BtnJump", "BtnRun", "BtnCrouch"})
    EXPECT_FALSE(d.game.Object(name).activeInHierarchy()) << name << " is hidden in the car";
}

TEST(DrivingScenario, ThePauseKeyFreezesTheInCarViewUntilTheGameResumes) {
  Driving d;
  auto* inCar = dynamic_cast<FixedCamera*>(d.changer().SelectedCamera());
  ASSERT_NE(inCar, nullptr);
  const auto turn = [&](int frames) {
    const float from = inCar->orbitX;
    for (int i = 0; i < frames; ++i) {
      d.game.MoveMouse({10, 0});
      d.game.Frame();
    }
    return inCar->orbitX - from;
  };
  EXPECT_GT(turn(3), 0.0f) << "driving, the mouse turns the head";

  d.Tap(Key::Escape);
  d.game.Frame(2);
  ASSERT_EQ(d.gc.GameState(), GameState::HOLD);
  EXPECT_TRUE(inCar->isViewLock);
  EXPECT_FLOAT_EQ(turn(5), 0.0f) << "held, the view stays where it was";

  d.Tap(Key::Escape);
  d.game.Frame(2);
  ASSERT_EQ(d.gc.GameState(), GameState::GAME);
  EXPECT_FALSE(inCar->isViewLock);
  EXPECT_GT(turn(3), 0.0f) << "resumed, it turns again";
}

// --- skid marks --------------------------------------------------------------------------------------

TEST(DrivingScenario, AHardStopAndAHandbrakeTurnLeaveMarksOnTheRoadInARingThatNeverGrows) {
  Driving d;
  SkidmarkMesh* ring = d.game.Find<SkidmarkMesh>();
  ASSERT_NE(ring, nullptr);
  const engine::MeshVertex* vertices = ring->Mesh()->vertices.data();
  const std::size_t vertexCount = ring->Mesh()->vertices.size();
  const auto* sections = ring->Sections().data();
  EXPECT_EQ(vertexCount, 4u * static_cast<std::size_t>(ring->MaxSections())) << "the whole ring is there from the start";

  d.DriveUpTo(Key::W, 90.0f, 20.0f);
  ASSERT_GT(d.Kph(), 85.0f);
  const std::int32_t start = ring->HeadSectionIndex();
  d.game.Press(Key::S);
  d.game.Run(1.5f);
  d.game.Release(Key::S);
  const std::int32_t afterStop = ring->HeadSectionIndex();
  RecordProperty("sections_hard_stop", afterStop - start);

  d.DriveUpTo(Key::W, 60.0f, 15.0f);
  d.game.Press(Key::Space);
  d.game.Press(Key::D);
  d.game.Run(1.5f);
  d.game.Release(Key::D);
  d.game.Release(Key::Space);
  d.game.Run(0.5f);
  const std::int32_t afterTurn = ring->HeadSectionIndex();
  RecordProperty("sections_handbrake_turn", afterTurn - afterStop);
  EXPECT_GT(afterStop - start, 5) << "the hard stop marks the road";
  EXPECT_GT(afterTurn - afterStop, 20) << "the handbrake turn draws long marks";

  // Every mark lies on the asphalt, a centimetre up, within the road.
  for (std::int32_t i = start; i < afterTurn; ++i) {
    const auto& s = ring->Sections()[static_cast<std::size_t>(i % ring->MaxSections())];
    EXPECT_NEAR(s.Position().y, kRoadY + 0.01f, 0.05f) << "section " << i;
    EXPECT_LT(std::abs(s.Position().z), 8.0f) << "section " << i;
  }
  // Drawn where they are: the mesh's box holds them, far from the origin.
  ASSERT_TRUE(ring->BoundsSet());
  const engine::Bounds b = ring->Mesh()->bounds();
  for (std::int32_t i = start; i < afterTurn; ++i) {
    const auto& s = ring->Sections()[static_cast<std::size_t>(i)];
    if (s.LastIndex() < 0) continue;  // a strip's first section draws nothing of its own
    EXPECT_TRUE(b.Contains(s.PositionLeft()) && b.Contains(s.PositionRight()))
        << "section " << i << " at " << s.Position().x << ", " << s.Position().y << ", " << s.Position().z << "; box "
        << b.min().x << ".." << b.max().x << ", " << b.min().y << ".." << b.max().y << ", " << b.min().z << ".." << b.max().z;
  }
  // The same arrays as at the start: nothing grew.
  EXPECT_EQ(ring->Mesh()->vertices.data(), vertices);
  EXPECT_EQ(ring->Mesh()->vertices.size(), vertexCount);
  EXPECT_EQ(ring->Sections().data(), sections);
}

// --- the engine's note ----------------------------------------------------------------------------------

// The strongest frequency of a window of sound between lo and hi (Hz): a
// Hann-windowed scan in 0.25 Hz steps, then the peak's parabola.
float PeakHz(const std::vector<float>& s, std::size_t from, std::size_t n, float lo, float hi, int rate) {
  auto power = [&](float hz) {
    const double w = 2.0 * 3.141592653589793 * hz / rate, c = 2.0 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2.0 * 3.141592653589793 * static_cast<double>(i) / static_cast<double>(n - 1));
      const double s0 = s[from + i] * hann + c * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
  };
  const float step = 0.25f;
  float best = lo;
  double bestPower = -1.0;
  for (float hz = lo; hz <= hi; hz += step) {
    const double p = power(hz);
    if (p > bestPower) {
      bestPower = p;
      best = hz;
    }
  }
  const double a = power(best - step), c = power(best + step);
  const double denom = a - 2.0 * bestPower + c;
  return denom < 0.0 ? best + step * static_cast<float>(0.5 * (a - c) / denom) : best;
}

TEST(DrivingScenario, TheEnginesNoteRisesThroughEachGearAndFallsAtEachShift) {
  Driving d({.loopbackAudio = true});
  engine::AudioSystem& audio = engine::AudioSystem::Get();
  ASSERT_EQ(audio.output(), engine::AudioOutput::Loopback);
  auto* engineSound = d.car.GetComponentInChildren<EngineSound>();
  ASSERT_NE(engineSound, nullptr);
  ASSERT_TRUE(engineSound->isStarting) << "getting in started the engine";
  // Only the engine is heard: the music, the tyres and everything else are quiet.
  std::vector<engine::AudioSource*> sources;
  auto quietOthers = [&] {
    sources.clear();
    d.game.scene().FindObjectsOfType(sources);
    for (engine::AudioSource* s : sources)
      if (s != engineSound->Source()) s->SetVolume(0.0f);
  };

  const int rate = audio.sampleRate();
  const std::size_t perFrame = static_cast<std::size_t>(rate / 60);
  std::vector<float> mixed(2 * perFrame), mono;
  struct Reading {
    float hz, expectHz;
    int gearFrom, gearTo;
    float kph;
    float sweep;    // how far the pitch moved within the window: highest / lowest - 1
    bool clutchIn;  // all through the window: the revs follow the road speed
  };
  std::vector<Reading> readings;
  std::vector<int> gears;
  std::vector<float> pitches, clutches;
  const float firingHz = scenes::content::CarSounds::FiringHz(scenes::content::kMuscleVoice);
  const std::size_t window = 8192;
  d.game.Press(Key::W);
  for (int frame = 0; frame < 60 * 22; ++frame) {
    quietOthers();
    d.game.Frame();
    gears.push_back(d.car.Transmission().Gear());
    pitches.push_back(engineSound->Source()->pitch());
    clutches.push_back(d.car.ClutchInput());
    audio.Render(mixed);
    for (std::size_t i = 0; i < perFrame; ++i) mono.push_back(0.5f * (mixed[2 * i] + mixed[2 * i + 1]));
    if (frame % 6 == 0 && mono.size() >= window && frame > 30) {
      const int span = static_cast<int>(window / perFrame) + 1;
      Reading r;
      r.hz = PeakHz(mono, mono.size() - window, window, 0.4f * firingHz, 1.6f * firingHz, rate);
      // The pitch moves during the window: its mean over the window's frames.
      float pitch = 0.0f, lowest = INFINITY, highest = 0.0f, clutch = 0.0f;
      for (int k = 1; k <= span; ++k) {
        const float p = pitches[pitches.size() - static_cast<std::size_t>(k)];
        pitch += p;
        lowest = std::min(lowest, p);
        highest = std::max(highest, p);
        clutch = std::max(clutch, clutches[clutches.size() - static_cast<std::size_t>(k)]);
      }
      r.expectHz = firingHz * pitch / static_cast<float>(span);
      r.sweep = highest / lowest - 1.0f;
      r.clutchIn = clutch == 0.0f;
      r.gearFrom = gears[gears.size() - static_cast<std::size_t>(span)];
      r.gearTo = gears.back();
      r.kph = d.Kph();
      readings.push_back(r);
    }
  }
  d.game.Release(Key::W);

  // The note is the one the sound was pitched to, wherever it holds still
  // long enough to be measured: not across a shift, nor while the revs
  // sweep (pulling away, the engine flares with the clutch slipping and
  // falls as it bites and the traction control holds the wheels).
  int checked = 0;
  for (const Reading& r : readings)
    if (r.gearFrom == r.gearTo && r.sweep < 0.1f) {
      EXPECT_NEAR(r.hz, r.expectHz, 0.05f * r.expectHz) << "at " << r.kph << " km/h";
      ++checked;
    }
  EXPECT_GT(checked, 50);

  // Within each gear, once the clutch is in, the note rises; from one gear
  // to the next it falls.
  struct GearSpan {
    int gear;
    float firstHz, lastHz;
  };
  std::vector<GearSpan> spans;
  for (const Reading& r : readings) {
    if (r.gearFrom != r.gearTo || r.gearTo < 1 || !r.clutchIn) continue;
    if (spans.empty() || spans.back().gear != r.gearTo)
      spans.push_back({r.gearTo, r.hz, r.hz});
    else
      spans.back().lastHz = r.hz;
  }
  ASSERT_GE(spans.size(), 3u) << "at least three gears on the way";
  std::string trace;
  for (const GearSpan& s : spans) trace += "gear " + std::to_string(s.gear) + ": " + std::to_string(s.firstHz) + " -> " + std::to_string(s.lastHz) + " Hz; ";
  RecordProperty("note_by_gear", trace);
  for (std::size_t i = 0; i < spans.size(); ++i) {
    SCOPED_TRACE(trace);
    if (i + 1 < spans.size()) {
      EXPECT_GT(spans[i].lastHz, spans[i].firstHz * 1.04f) << "rises through gear " << spans[i].gear;
      EXPECT_EQ(spans[i + 1].gear, spans[i].gear + 1) << "one gear up at a time";
      EXPECT_LT(spans[i + 1].firstHz, spans[i].lastHz * 0.95f) << "falls at the shift into " << spans[i + 1].gear;
    }
  }
}

// --- the dashboard -------------------------------------------------------------------------------------

TEST(DrivingScenario, TheDashboardShowsTheTrueSpeedTheRevsAndTheGear) {
  Driving d;
  auto* speed = d.game.Find<Pandrel::Vexa::UI::DigitalSpeedmeter>();
  auto* rpm = d.game.Find<Pandrel::Vexa::UI::DigitalRPM>();
  auto* gear = d.game.Find<Pandrel::Vexa::UI::GearIndicator>();
  ASSERT_NE(speed, nullptr);
  ASSERT_NE(rpm, nullptr);
  ASSERT_NE(gear, nullptr);
  EXPECT_EQ(speed->TargetCar(), &d.car) << "getting in bound the digital gauges";
  EXPECT_EQ(gear->TargetCar(), &d.car);
  d.game.Press(Key::W);
  int seen = 0;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    d.game.Frame();
    if (frame % 30 != 0) continue;
    char want[8];
    std::snprintf(want, sizeof want, "%03ld", std::lround(d.gc.GetKMHTrue()));
    EXPECT_EQ(Shown(speed->SevenSegments()), std::string(want).substr(0, 3)) << "at " << d.gc.GetKMHTrue() << " km/h";
    std::snprintf(want, sizeof want, "%04ld", std::lround(d.car.Engine().RPM()));
    EXPECT_EQ(Shown(rpm->SevenSegments()), std::string(want).substr(0, 3)) << "at " << d.car.Engine().RPM() << " rpm";
    EXPECT_EQ(gear->Digit()->Character(), static_cast<char>('0' + d.car.Transmission().Gear()));
    ++seen;
  }
  d.game.Release(Key::W);
  EXPECT_GT(d.gc.GetKMHTrue(), 100.0f) << "the digits were read over a real run";
  EXPECT_EQ(seen, 24);
}

// --- pictures ---------------------------------------------------------------------------------------------

using testsupport::Picture;
using testsupport::Rgb;

Picture Take(gametest::GameScene& game, const std::string& name) {
  Picture pic;
  pic.width = game.window()->size().x;
  pic.height = game.window()->size().y;
  EXPECT_TRUE(game.window()->ReadPixels(pic.rgba));
  const std::filesystem::path png = std::filesystem::current_path() / "screens" / name;
  std::filesystem::create_directories(png.parent_path());
  EXPECT_TRUE(game.window()->Screenshot(png.string()));
  ::testing::Test::RecordProperty(name, png.string());
  return pic;
}

bool Reddish(glm::ivec3 c) { return c.r > c.g + 40 && c.r > c.b + 40; }
int Brightness(glm::ivec3 c) { return (c.r + c.g + c.b) / 3; }

TEST(DrivingScenario, PicturesOfTheChaseCameraWithMarksAndOfTheDriversSeatWithTheDashboard) {
  Driving d({.draw = true, .size = {1280, 720}});
  ASSERT_NE(d.game.window(), nullptr);
  SkidmarkMesh* ring = d.game.Find<SkidmarkMesh>();
  ASSERT_NE(ring, nullptr);
  // A burst of speed, then the handbrake with a flick of the wheel: the car
  // slides round on the road and comes to rest facing back along its marks.
  d.DriveUpTo(Key::W, 55.0f, 15.0f);
  d.game.Press(Key::Space);
  d.game.Press(Key::A);
  d.game.Run(0.7f);
  d.game.Release(Key::A);
  d.game.Run(2.5f);
  d.game.Release(Key::Space);
  ASSERT_GT(ring->HeadSectionIndex(), 20);
  ASSERT_LT(d.Kph(), 3.0f);

  d.Tap(Key::C);  // the chase camera
  d.game.Run(2.5f);
  const engine::Camera* cam = engine::Camera::Current();
  ASSERT_NE(cam, nullptr);
  Picture chase = Take(d.game, "drive-chase-skidmarks.png");
  const glm::vec3 carAt = cam->WorldToScreenPoint(d.car.Rigidbody()->worldCenterOfMass());
  ASSERT_GT(carAt.z, 0.0f);
  EXPECT_GE(chase.Count(glm::vec2(carAt), 12, Reddish), 60) << "the muscle car in the middle of the picture";
  // The marks: darker than the road beside them wherever a committed quad
  // is in view.
  int marksInView = 0, darker = 0;
  for (std::int32_t i = 2; i < ring->HeadSectionIndex(); ++i) {
    const auto& s = ring->Sections()[static_cast<std::size_t>(i)];
    if (s.LastIndex() < 0 || s.Color().a < 0.15f) continue;
    const glm::vec3 p = cam->WorldToScreenPoint(s.Position());
    if (p.z < 1.0f || p.x < 5 || p.y < 5 || p.x > chase.width - 5 || p.y > chase.height - 5) continue;
    ++marksInView;
    const glm::vec3 side = cam->WorldToScreenPoint(s.Position() + s.Tangent() * 1.0f);
    if (Brightness(chase.At(static_cast<int>(p.x), static_cast<int>(p.y))) + 8 <
        Brightness(chase.At(static_cast<int>(side.x), static_cast<int>(side.y))))
      ++darker;
  }
  RecordProperty("marks_in_view", marksInView);
  EXPECT_GT(marksInView, 5) << "the slide's marks are in the chase view";
  EXPECT_GT(darker, marksInView / 2) << "and show darker than the road";

  // The driver's seat: two more presses come round to the in-car camera.
  d.Tap(Key::C);
  d.Tap(Key::C);
  d.game.Run(1.0f);
  EXPECT_EQ(d.changer().SelectedCameraIndex(), 0);
  Picture seat = Take(d.game, "drive-in-car-gauges.png");
  // The dashboard's dials sit 180 canvas units either side of the middle,
  // 150 up, the speed's digits 32 below its middle; on this 1280 x 720 screen
  // a unit is a pixel.
  auto light = [](glm::ivec3 c) { return Brightness(c) > 170; };
  auto green = [](glm::ivec3 c) { return c.g > 150 && c.g > c.r + 40 && c.g > c.b + 40; };
  EXPECT_GE(seat.Count({640.0f - 180.0f, 150.0f}, 80, light), 300) << "the rev counter's face and ticks";
  EXPECT_GE(seat.Count({640.0f + 180.0f, 150.0f}, 80, light), 300) << "the speedometer's";
  EXPECT_GE(seat.Count({640.0f, 150.0f - 32.0f}, 45, green), 100) << "the speed's lit digits";
}

}  // namespace
