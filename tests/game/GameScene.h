#pragma once
// A headless game scene for the game-logic tests: real Bullet, flat
// tessellated ground, two cars (body, four physics wheels, car controller,
// driver input bridge, condition with needles, lamp and caps, part slots with
// opening records and wheel bricks), the driving-input reader, the walking
// bridge, a player object, the in-car camera, a sky clock and the game
// controller wired to all of them, and a recording stand-in for the display.
//
// The scene is built through the runtime's registry, so every object and
// reference exists before any creation step runs, as in the game. The
// controller and the driving reader come first, so the reader's record of a
// frame reaches the bridges in the same frame.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "tests/support/GridMesh.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ControlPath.h"
#include "engine/input/Controls.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sky/SkyClock.h"
#include "game/car/CarManager.h"
#include "game/car/CarPart.h"
#include "game/car/CarSettings.h"
#include "game/car/CarStats.h"
#include "game/hooks/DisplayHook.h"
#include "game/flow/GameController.h"
#include "game/hooks/GameTypes.h"
#include "game/flow/InputCar.h"
#include "player/movement/PlayerInput_PC.h"
#include "vehicle/control/PlayerCarControl.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace gametest {

using Pandrel::Vexa::Drive::PlayerCarControl;
using Pandrel::Vexa::Physics::CarController;
using Pandrel::Vexa::Physics::Wheel;
using Torvend::CanvasType;
using Torvend::CarManager;
using Torvend::CarPart;
using Torvend::CarParts;
using Torvend::CarSettings;
using Torvend::CarStats;
using Torvend::DynamicPart;
using Torvend::GameController;
using Torvend::InputCar;
using Torvend::PlayerActive;
using Torvend::TypeCar;
using Torvend::TypePart;

inline constexpr float kDt = 0.02f;
inline constexpr float kMass = 1200.0f;
inline constexpr float kWheelbase = 2.5f;
inline constexpr float kTrack = 1.5f;
inline constexpr int kCarLayer = 2;  // the wheels' default mask leaves it out
// Anchor height above flat ground with each spring at its static load.
inline constexpr float kRideHeight = 0.125f - 0.0971f + 0.3f;
inline constexpr float kHeatNormal = 130.0f;
inline constexpr float kHeatMax = 150.0f;

// Rest angles of the needles as the fixture's dashboard has them.
inline constexpr float kRpmRest = 200.0f;
inline constexpr float kKmhRest = 210.0f;
inline constexpr float kFuelRest = 30.0f;
inline constexpr float kHeatX = 10.0f;
inline constexpr float kOilX = 5.0f;

// The slots of each car, in slot order: opening body parts, engine parts
// and wheels mixed, and the driver's seat.
struct SlotSpec {
  CarParts id;
  TypePart role;
  bool canInteract;
};
inline const std::vector<SlotSpec>& Slots() {
  static const std::vector<SlotSpec> slots = {
      {CarParts::doorFrontLeft, TypePart::NONE, true},   {CarParts::hood, TypePart::NONE, true},
      {CarParts::trunk, TypePart::NONE, true},           {CarParts::engine, TypePart::ENGINE, false},
      {CarParts::wheelFrontLeft, TypePart::WHEEL, false}, {CarParts::wheelFrontRight, TypePart::WHEEL, false},
      {CarParts::cooler, TypePart::ENGINE, false},       {CarParts::wheelBackLeft, TypePart::WHEEL, false},
      {CarParts::wheelBackRight, TypePart::WHEEL, false}, {CarParts::battery, TypePart::ENGINE, false},
      {CarParts::liquid, TypePart::ENGINE, false},       {CarParts::seatFrontLeft, TypePart::SEAT, true},
      {CarParts::bumperBackMain, TypePart::NONE, false},
  };
  return slots;
}

// A door that opens 70 degrees about y, a hood with two records (the first,
// 45 about x, counts), a trunk whose record names plane z (turns about y).
inline std::vector<DynamicPart> OpeningRecords() {
  DynamicPart door;
  door.carPartType = CarParts::doorFrontLeft;
  door.minRotationAngle = 0.0f;
  door.maxRotationAngle = 70.0f;
  door.rotationPlane = DynamicPart::RotationPlane::y;
  DynamicPart hood;
  hood.carPartType = CarParts::hood;
  hood.minRotationAngle = 0.0f;
  hood.maxRotationAngle = 45.0f;
  hood.rotationPlane = DynamicPart::RotationPlane::x;
  DynamicPart hood2 = hood;
  hood2.maxRotationAngle = 80.0f;
  DynamicPart trunk;
  trunk.carPartType = CarParts::trunk;
  trunk.minRotationAngle = 0.0f;
  trunk.maxRotationAngle = 60.0f;
  trunk.rotationPlane = DynamicPart::RotationPlane::z;
  return {door, hood, hood2, trunk};
}

struct CarRig {
  engine::SceneObject* body = nullptr;
  engine::RigidBody* rb = nullptr;
  CarController* car = nullptr;
  PlayerCarControl* bridge = nullptr;
  CarStats* stats = nullptr;
  CarManager* manager = nullptr;
  CarSettings* settings = nullptr;
  std::vector<CarPart*> parts;  // slot order
  std::array<engine::SceneObject*, 4> bricks{};
  engine::SceneObject* getOut = nullptr;
  engine::SceneObject* rpmNeedle = nullptr;
  engine::SceneObject* kmhNeedle = nullptr;
  engine::SceneObject* heatNeedle = nullptr;
  engine::SceneObject* fuelNeedle = nullptr;
  engine::SceneObject* oilNeedle = nullptr;
  engine::SceneObject* brakeLamp = nullptr;
  engine::Animator* capOil = nullptr;
  engine::Animator* capTank = nullptr;
  engine::Animator* capCoolant = nullptr;

  CarPart* Part(CarParts id) const {
    for (CarPart* p : parts)
      if (p->partCar == id) return p;
    return nullptr;
  }
  void Fit(CarParts id, bool fitted) const { Part(id)->sceneObject().SetActive(fitted); }
  float NeedleZ(engine::SceneObject* needle) const { return needle->transform().localEulerAngles().z; }
};

using testsupport::GridMesh;

inline engine::SceneObject& Child(engine::Scene& s, const std::string& name, engine::SceneObject& parent,
                                  const glm::vec3& at = glm::vec3(0.0f)) {
  engine::SceneObject& o = s.CreateObject(name, &parent.transform());
  o.transform().SetLocalPosition(at);
  return o;
}

inline void AddCar(engine::Scene& s, CarRig& rig, TypeCar type, const glm::vec3& position) {
  const std::string prefix = type == TypeCar::Muscle ? "Muscle" : "Suv";
  engine::SceneObject& body = s.CreateObject(prefix);
  body.SetLayer(kCarLayer);
  body.transform().SetPosition(position);
  auto& rb = body.AddComponent<engine::RigidBody>();
  rb.SetMass(kMass);
  // The shell sits clear of the wheels' casts and of the ground.
  body.AddComponent<engine::BoxCollider>(glm::vec3(1.7f, 0.5f, 4.0f), glm::vec3(0.0f, 0.5f, 0.0f));
  const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  const glm::vec3 at[4] = {{-kTrack / 2, 0, kWheelbase / 2},
                           {kTrack / 2, 0, kWheelbase / 2},
                           {-kTrack / 2, 0, -kWheelbase / 2},
                           {kTrack / 2, 0, -kWheelbase / 2}};
  Wheel* wheels[4] = {};
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject& wo = Child(s, names[i], body, at[i]);
    wo.SetLayer(kCarLayer);
    wheels[i] = &wo.AddComponent<Wheel>();
  }
  auto& car = body.AddComponent<CarController>();
  car.SetWheelFrontLeft(wheels[0]);
  car.SetWheelFrontRight(wheels[1]);
  car.SetWheelRearLeft(wheels[2]);
  car.SetWheelRearRight(wheels[3]);
  // The game switches the physics root and the bridge on when the player
  // gets into a complete car.
  car.SetEnabled(false);
  auto& bridge = body.AddComponent<PlayerCarControl>();
  bridge.SetEnabled(false);

  // Dashboard.
  auto& stats = body.AddComponent<CarStats>();
  stats.heatEngineNormal = kHeatNormal;
  stats.heatEngineMax = kHeatMax;
  auto needle = [&](const char* name, const glm::vec3& euler) {
    engine::SceneObject& n = Child(s, prefix + name, body);
    n.transform().SetLocalEulerAngles(euler);
    return &n;
  };
  rig.rpmNeedle = needle("RPMNeedle", {0, 0, kRpmRest});
  rig.kmhNeedle = needle("KMHNeedle", {0, 0, kKmhRest});
  rig.fuelNeedle = needle("FuelNeedle", {0, 0, kFuelRest});
  rig.heatNeedle = needle("HeatNeedle", {kHeatX, 0, 0});
  rig.oilNeedle = needle("OilNeedle", {kOilX, 0, 0});
  rig.brakeLamp = &Child(s, prefix + "BrakeLamp", body);
  stats.RPMNeedle = rig.rpmNeedle;
  stats.KMHNeedle = rig.kmhNeedle;
  stats.fuelNeedle = rig.fuelNeedle;
  stats.heatNeedle = rig.heatNeedle;
  stats.oilNeedle = rig.oilNeedle;
  stats.brakeGO = rig.brakeLamp;
  rig.capOil = &Child(s, prefix + "CapOil", body).AddComponent<engine::Animator>();
  rig.capTank = &Child(s, prefix + "CapTank", body).AddComponent<engine::Animator>();
  rig.capCoolant = &Child(s, prefix + "CapCoolant", body).AddComponent<engine::Animator>();
  stats.capOil = rig.capOil;
  stats.capTank = rig.capTank;
  stats.capCoolant = rig.capCoolant;

  // Part slots on an object of their own, with the opening records.
  engine::SceneObject& partsRoot = Child(s, prefix + "Parts", body);
  auto& settings = partsRoot.AddComponent<CarSettings>();
  settings.dynamicParts = OpeningRecords();
  auto& manager = partsRoot.AddComponent<CarManager>();
  manager.carType = type;
  for (const SlotSpec& spec : Slots()) {
    engine::SceneObject& o = Child(s, prefix + std::string(Torvend::ToString(spec.id)), partsRoot);
    auto& r = o.AddComponent<engine::MeshRenderer>(nullptr, engine::Material::Make(glm::vec4(0.5f, 0.5f, 0.5f, 1)));
    auto& part = o.AddComponent<CarPart>();
    part.partCar = spec.id;
    part.typePart = spec.role;
    part.canInteract = spec.canInteract;
    part.offsetObj = &o.transform();
    part.rend.push_back(&r);
    manager.carParts.push_back(&part);
    rig.parts.push_back(&part);
  }
  for (int i = 0; i < 4; ++i) {
    rig.bricks[static_cast<std::size_t>(i)] = &Child(s, prefix + "Brick" + std::to_string(i), partsRoot);
    manager.brickGo[static_cast<std::size_t>(i)] = rig.bricks[static_cast<std::size_t>(i)];
  }
  rig.getOut = &Child(s, prefix + "GetOut", body, glm::vec3(-2.0f, 0.5f, 0.0f));
  manager.getOutPos = &rig.getOut->transform();

  rig.body = &body;
  rig.rb = &rb;
  rig.car = &car;
  rig.bridge = &bridge;
  rig.stats = &stats;
  rig.manager = &manager;
  rig.settings = &settings;
}

// Stands in for the head-up display: records what it is asked, and holds
// and resumes the game for its overlay screens as the display does.
class FakeDisplay final : public Torvend::DisplayHook {
 public:
  FakeDisplay() { SetInstance(this); }

  void ShowCanvas(CanvasType type) override {
    calls.push_back("ShowCanvas " + Name(type));
    if (Holds(type)) GameController::Instance().SetPause(type, true);
  }
  void HideCanvas(CanvasType type) override {
    calls.push_back("HideCanvas " + Name(type));
    if (Holds(type)) GameController::Instance().SetPause(type, false);
  }
  void SetDay(int day) override { calls.push_back("SetDay " + std::to_string(day)); }
  void SetBrakeUI(bool isOn) override {
    brakeIcon = isOn;
    ++brakeCalls;
  }
  void ShowCarCanvas() override { calls.push_back("ShowCarCanvas"); }
  void HideCarCanvas() override { calls.push_back("HideCarCanvas"); }
  void DetailsActive(int count, const std::array<std::string, 3>& names) override {
    calls.push_back("DetailsActive " + std::to_string(count));
    detailCount = count;
    details = names;
  }
  void DetailsDeactive() override { calls.push_back("DetailsDeactive"); }
  void CloseRew() override {
    calls.push_back("CloseRew");
    HideCanvas(CanvasType::Reward);
  }
  void SetDropButton(bool shown) override { calls.push_back(shown ? "DropButton on" : "DropButton off"); }
  void ShowTarget(bool isShow, std::string_view name) override {
    targetShown = isShow;
    targetText.assign(name);
    ++targetCalls;
  }
  void UpdTextTarget(std::string_view name) override { targetText.assign(name); }
  void UpdTextInteractBtn(std::string_view key) override { interactCaption.assign(key); }
  void SetLightUI(bool isActive) override {
    lightIcon = isActive;
    calls.push_back(isActive ? "LightUI on" : "LightUI off");
  }
  void SetFillHp(float hp) override { hpFill = hp; }
  void SetFillFood(float food) override { foodFill = food; }

  int Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
  static std::string Name(CanvasType t) {
    switch (t) {
      case CanvasType::Game: return "Game";
      case CanvasType::Pause: return "Pause";
      case CanvasType::Death: return "Death";
      case CanvasType::Car: return "Car";
      case CanvasType::Reward: return "Reward";
    }
    return "?";
  }
  static bool Holds(CanvasType t) {
    return t == CanvasType::Pause || t == CanvasType::Death || t == CanvasType::Reward;
  }

  std::vector<std::string> calls;
  bool targetShown = false;
  std::string targetText;
  int targetCalls = 0;
  std::string interactCaption;
  bool lightIcon = false;
  bool brakeIcon = false;
  int brakeCalls = 0;
  // The bars' last shares, or -1 before any.
  float hpFill = -1.0f;
  float foodFill = -1.0f;
  int detailCount = -1;
  std::array<std::string, 3> details;
};

// Collects what the code under test logs.
class LogCapture {
 public:
  LogCapture() {
    engine::SetLogSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
      else if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
  }
  ~LogCapture() { engine::SetLogSink(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::vector<std::string> warnings, errors;
};

struct GameScene;

struct SceneOptions {
  bool display = true;
  bool secondCar = true;
  glm::vec3 musclePosition{0.0f, kRideHeight, 0.0f};
  glm::vec3 suvPosition{10.0f, kRideHeight, 0.0f};
  // Runs on the built scene before it goes live (tuning, removing references).
  std::function<void(GameScene&)> tune;
};

// Keys and sticks the way a player would work them: keys go onto SDL's
// queue through the input feed, as a real keyboard's would; the stick is a
// virtual device of the input system, read like a physical joystick but
// without its dead zone.
class Devices {
 public:
  explicit Devices(engine::InputSystem& input)
      : input_(input), joystick_(input.AddVirtualDevice(engine::DeviceLayout::Joystick, "test stick")) {
    engine::InputFeed::Clear();
  }
  ~Devices() {
    for (engine::Key k : down_) engine::InputFeed::SetKey(k, false);
    input_.RemoveVirtualDevice(joystick_);
  }
  Devices(const Devices&) = delete;
  Devices& operator=(const Devices&) = delete;

  void Key(engine::Key key, bool down) {
    engine::InputFeed::SetKey(key, down);
    if (down) down_.push_back(key);
  }
  void Stick(glm::vec2 v) { input_.WriteControl(joystick_, *engine::ControlPath::Parse("<Joystick>/stick"), v); }

 private:
  engine::InputSystem& input_;
  int joystick_;
  std::vector<engine::Key> down_;
};

struct GameScene {
  engine::Runtime rt;
  engine::InputSystem& input = engine::InputSystem::Get();
  std::unique_ptr<FakeDisplay> display;
  CarRig muscle, suv;
  GameController* game = nullptr;
  InputCar* inputCar = nullptr;
  Staltor::PlayerInput_PC* walking = nullptr;
  engine::SceneObject* player = nullptr;
  engine::Camera* camCar = nullptr;
  engine::SkyClock* sky = nullptr;
  engine::SceneObject* blockCar = nullptr;
  std::shared_ptr<engine::Material> green = engine::Material::Make(glm::vec4(0, 1, 0, 0.5f));
  // The scene being built, while the tune step runs.
  engine::Scene* building = nullptr;

  explicit GameScene(SceneOptions o = {}) {
    if (o.display) display = std::make_unique<FakeDisplay>();
    rt.RegisterScene("Game", [this, o](engine::Scene& s) {
      engine::SceneObject& hub = s.CreateObject("GameController");
      game = &hub.AddComponent<GameController>();
      engine::SceneObject& reader = s.CreateObject("InputCar");
      inputCar = &reader.AddComponent<InputCar>();
      engine::SceneObject& ground = s.CreateObject("Ground");
      ground.AddComponent<engine::MeshCollider>(GridMesh(600.0f));
      AddCar(s, muscle, TypeCar::Muscle, o.musclePosition);
      if (o.secondCar) AddCar(s, suv, TypeCar::SUV, o.suvPosition);

      player = &s.CreateObject("Player");
      player->transform().SetPosition(glm::vec3(-5.0f, 1.0f, 0.0f));
      walking = &s.CreateObject("PlayerInput").AddComponent<Staltor::PlayerInput_PC>();
      engine::SceneObject& cam = s.CreateObject("CarCamera");
      camCar = &cam.AddComponent<engine::Camera>();
      cam.SetActive(false);
      sky = &s.CreateObject("Sky").AddComponent<engine::SkyClock>();
      sky->settings.driveLighting = false;
      blockCar = &s.CreateObject("BlockCar");

      game->carManagerMuscle = muscle.manager;
      game->carStatsMuscle = muscle.stats;
      game->carMuscle = muscle.car;
      game->carControlMuscle = muscle.bridge;
      if (o.secondCar) {
        game->carManagerSuv = suv.manager;
        game->carStatsSUV = suv.stats;
        game->carSuv = suv.car;
        game->carControlSuv = suv.bridge;
      }
      game->previewGreen = green;
      game->camCar = camCar;
      game->playerGO = player;
      game->inputCar = inputCar;
      game->inputPlayer = walking;
      game->skyManager = sky;
      game->blockCar = blockCar;
      building = &s;
      if (o.tune) o.tune(*this);
      building = nullptr;
    });
    rt.LoadSceneNow("Game");
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) rt.Frame(kDt);
  }
  // Seconds of frames.
  void Run(float seconds) { Frame(static_cast<int>(std::lround(seconds / kDt))); }
};

inline float Wrap(float degrees) { return engine::Repeat(degrees, 360.0f); }
inline float AngleGap(float a, float b) { return std::abs(engine::DeltaAngle(a, b)); }

}  // namespace gametest
