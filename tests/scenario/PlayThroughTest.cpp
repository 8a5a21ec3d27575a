// The whole game as a new player meets it, from the real "menu" scene, with
// nothing but the keyboard and the mouse: New game; into the garage for the
// stripped first car's engine parts, wheels and driver's seat, each carried
// out and fitted; a first start; the three cans carried to their fillers
// and each fluid topped up; a drive of 3 km down the road while it lays new
// tiles ahead; out by a house, in through its door, a meal; pause, save,
// back to the menu; Continue brings back the parts, the vitals, the day,
// the odometer and the sky clock as saved (the fluids start full again, as
// the game keeps no levels); and the car drives on.
//
// The saved state lives in a real SQLite file for the whole story. Every
// frame nothing in the world may turn NaN and no part may be fitted while its
// loose item is out; no error may be logged from start to end.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ads/AdsService.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/sky/SkyClock.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "game/car/CarItem.h"
#include "game/flow/PlayerVitals.h"
#include "game/flow/SaveLoad.h"
#include "game/front/Loader.h"
#include "game/front/MenuManager.h"
#include "game/hud/GameCanvas.h"
#include "game/interaction/InteractItem.h"
#include "game/world/DoorHandle.h"
#include "game/world/HouseBuilding.h"
#include "game/world/WorldGenerator.h"
#include "scenes/menu/MenuScene.h"
#include "tests/scenario/InteractionScenario.h"
#include "tests/scenario/MenuScene.h"
#include "tests/scenario/PlayPilot.h"

namespace scenario {
namespace {

using engine::Key;
using Torvend::TypePart;
namespace keys = Torvend::SaveKeys;
namespace sm = scenes::menu;

// --- the yard: where a player stands to reach things (world x, z) -----------------------------
// The first car stands on the apron facing down the road (-x), its left side
// toward the road; the garage's open front is at z 17, its parts on the
// left half, a walkway up the middle (x 600.4) and another along the back.
constexpr glm::vec3 kRoadSide{604.8f, 0.0f, 6.8f};
constexpr glm::vec3 kBehindCars{604.8f, 0.0f, 11.5f};
constexpr glm::vec3 kBeforeGarage{604.8f, 0.0f, 16.0f};
constexpr glm::vec3 kGarageMouth{600.4f, 0.0f, 16.3f};
constexpr float kMiddleAisleX = 600.4f;
constexpr float kBackAisleZ = 24.3f;
constexpr float kCansZ = 16.2f;       // just outside the garage, before the cans
constexpr float kLeftSideZ = 6.9f;    // beside the first car's left side
constexpr float kRightSideZ = 11.1f;  // between the two cars
constexpr glm::vec3 kBesideDoor{600.85f, 0.0f, 7.0f};
constexpr glm::vec3 kBeforeCarLeft{597.3f, 0.0f, 6.8f};  // off the first car's front left corner
// Frames for the view to go down or up (0.525 s) and settle.
constexpr int kCrouchFrames = 36;

enum class Side { Left, Right, Front };

// Where a part or can is fetched from, and where and how it is fitted.
struct Fit {
  CarParts part;
  glm::vec3 fetchFrom;  // on a walkway of the garage
  bool fromBack;        // reached along the back walkway (else the middle one)
  Side side;            // of the car, to stand at
  glm::vec3 standAt;
  glm::vec3 aimOffset;  // from the slot's anchor
  bool crouch;          // to look under the car's body
};

bool Finite(const Torvend::CarStats& s) {
  return std::isfinite(s.fuelTank) && std::isfinite(s.oilTank) && std::isfinite(s.coolrantTank) &&
         std::isfinite(s.heatEngine) && std::isfinite(s.RPM) && std::isfinite(s.KMH);
}

class PlayThrough : public ::testing::Test {
 protected:
  void SetUp() override {
    // The same world whatever ran before in this program; put back after.
    keptRandom_ = engine::Random::Global().GetState();
    engine::Random::Global().Seed(engine::Random::kDefaultSeed);
    dir_ = std::filesystem::temp_directory_path() / ("road-playthrough-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    file_ = dir_ / "save.db";
    engine::SetLogSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) errors_.emplace_back(text);
      if (level == engine::LogLevel::Warning) ++warnings_;
    });
  }
  void TearDown() override {
    pilot_.reset();
    menu_.reset();
    engine::SetLogSink(nullptr);
    for (const std::string& e : errors_) ADD_FAILURE() << "logged: " << e;
    std::filesystem::remove_all(dir_);
    engine::Random::Global().SetState(keptRandom_);
  }

  // The game started as the executable starts it, its saved state on a file.
  void StartAtTheMenu() {
    menu_ = std::make_unique<menutest::MenuScene>(menutest::MenuOptions{
        .saved = [this](engine::KeyValueStore&) { ASSERT_TRUE(engine::SavedState::Open(file_)); }});
    pilot_ = std::make_unique<PlayPilot>(*menu_);
    pilot_->Step(3);
  }
  // Frames until the loader has finished and the Game scene plays.
  void ThroughTheLoad() {
    Torvend::Loader& loader = *Torvend::Loader::Registered();
    framesInGame_ = 0;
    for (int i = 0; i < 1500 && loader.isLoading; ++i) {
      pilot_->Step();
      if (menu_->scene().name() == scenes::game::kSceneName) ++framesInGame_;
    }
    ASSERT_FALSE(loader.isLoading) << "the load never ended";
    ASSERT_EQ(menu_->scene().name(), scenes::game::kSceneName);
    ASSERT_NE(GameController::Registered(), nullptr);
    ASSERT_EQ(Game().GameState(), Torvend::GameState::GAME);
  }
  // The checks of every frame in the Game scene: nothing turns NaN (the
  // player, the cars, the loose items, the cars' condition, the vitals, the
  // distance) and no part is fitted while its loose item is out.
  void CheckEveryFrame() {
    pilot_->afterEachFrame = [this] {
      if (!GameController::Registered() || menu_->scene().name() != scenes::game::kSceneName) return;
      CheckWorld();
      const GameController& game = Game();
      for (const TypeCar car : {TypeCar::Muscle, TypeCar::SUV}) ASSERT_TRUE(Finite(Stats(car))) << "a car's condition";
      const Torvend::PlayerVitals& v = *game.vitals.get();
      ASSERT_TRUE(std::isfinite(v.health) && std::isfinite(v.food) && std::isfinite(v.thirst)) << "the vitals";
      ASSERT_TRUE(std::isfinite(game.odometr)) << "the odometer";
    };
  }

  std::string Feet() const { return FeetOf(*pilot_); }
  void Crouch() {
    pilot_->Tap(Key::Z);
    pilot_->Step(kCrouchFrames);
  }
  // Looks at the target until the look-at ray has shown its button there.
  void LookUntilShown(const glm::vec3& target) { scenario::LookUntilShown(*pilot_, target); }

  // An advertisement the game's timer put up covers the screen and takes
  // the pointer: a player waits until it has gone.
  void WaitOutAdvertisement() {
    if (engine::AdsService::Get().IsShowing()) ++advertisements_;
    for (int i = 0; i < 60 * 10 && engine::AdsService::Get().IsShowing(); ++i) pilot_->Step();
    ASSERT_FALSE(engine::AdsService::Get().IsShowing()) << "an advertisement that never ends";
  }
  // Clicks a button of the game's screens as a player does; the button
  // must be what the pointer meets there.
  void ClickInGame(const engine::SceneObject& button) {
    WaitOutAdvertisement();
    const glm::vec2 at = menutest::MenuScene::Centre(button);
    const engine::SceneObject* hit = engine::CanvasSystem::Get().Raycast(at);
    EXPECT_TRUE(hit && (hit == &button || hit->transform().IsChildOf(button.transform())))
        << button.name() << " is covered by " << (hit ? hit->name() : "nothing");
    pilot_->Click(button);
  }

  // --- between the car and the garage -------------------------------------------------------
  void ToGarage() {
    const glm::vec3 f = pilot_->feet();
    if (f.z < 8.0f) {
      ASSERT_TRUE(pilot_->WalkPath({{std::min(f.x, 604.8f), 0.0f, 6.8f}, kRoadSide})) << Feet();
    }
    ASSERT_TRUE(pilot_->WalkPath({kBehindCars, kBeforeGarage})) << Feet();
  }
  void IntoGarageTo(const glm::vec3& point, bool fromBack) {
    ToGarage();
    if (fromBack)
      ASSERT_TRUE(
          pilot_->WalkPath({kGarageMouth, {kMiddleAisleX, 0.0f, kBackAisleZ}, {point.x, 0.0f, kBackAisleZ}, point}))
          << Feet();
    else
      ASSERT_TRUE(pilot_->WalkPath({kGarageMouth, {kMiddleAisleX, 0.0f, point.z}, point})) << Feet();
  }
  void OutOfGarage() {
    const glm::vec3 f = pilot_->feet();
    if (f.z > 17.0f) {
      if (f.z > kBackAisleZ - 1.0f) {
        ASSERT_TRUE(pilot_->WalkTo({f.x, 0.0f, kBackAisleZ}, 0.25f)) << Feet();
      }
      ASSERT_TRUE(pilot_->WalkPath({{kMiddleAisleX, 0.0f, pilot_->feet().z}, kGarageMouth})) << Feet();
    }
    ASSERT_TRUE(pilot_->WalkPath({kBeforeGarage, kBehindCars})) << Feet();
  }
  void ToCarSide(Side side, const glm::vec3& standAt) {
    switch (side) {
      case Side::Right:
        ASSERT_TRUE(pilot_->WalkPath({{standAt.x, 0.0f, kRightSideZ}})) << Feet();
        break;
      case Side::Left:
        ASSERT_TRUE(pilot_->WalkPath({kRoadSide, {standAt.x, 0.0f, kLeftSideZ}})) << Feet();
        break;
      case Side::Front:
        ASSERT_TRUE(pilot_->WalkPath({kRoadSide, {599.0f, 0.0f, kLeftSideZ}, kBeforeCarLeft})) << Feet();
        break;
    }
    ASSERT_TRUE(pilot_->WalkTo(standAt, 0.15f)) << Feet();
  }

  // Round the car to its left side, from wherever the pilot stands by it.
  void ToLeftSide() {
    const glm::vec3 f = pilot_->feet();
    if (f.z > 10.0f) {
      ASSERT_TRUE(pilot_->WalkPath({{std::max(f.x, 604.8f), 0.0f, kRightSideZ}, kBehindCars, kRoadSide})) << Feet();
    } else if (f.x < 598.5f) {
      ASSERT_TRUE(pilot_->WalkPath({kBeforeCarLeft, {599.0f, 0.0f, kLeftSideZ}})) << Feet();
    }
  }

  // Picks a loose thing up from where the pilot stands, crouched to reach the floor.
  void PickUp(CarItem& item) {
    Crouch();
    LookUntilShown(item.transform().position());
    ASSERT_EQ(Look().carItm.get(), &item)
        << "the ray sees " << (Look().carItm ? Look().carItm->sceneObject().name() : "nothing");
    pilot_->Tap(Key::F);
    ASSERT_EQ(Game().playerActive, PlayerActive::TAKED);
    ASSERT_EQ(Game().carItem.get(), &item);
    Crouch();  // up again
  }

  // One loose part from the garage to its slot.
  void FetchAndFit(const Fit& f) {
    SCOPED_TRACE(std::string(Torvend::ToString(f.part)));
    CarItem& item = Item(TypeCar::Muscle, f.part);
    CarPart& slot = Slot(TypeCar::Muscle, f.part);
    ASSERT_TRUE(item.sceneObject().activeSelf()) << "it lies loose";
    ASSERT_FALSE(slot.sceneObject().activeSelf()) << "its slot is empty";
    IntoGarageTo(f.fetchFrom, f.fromBack);
    if (HasFatalFailure()) return;
    PickUp(item);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(slot.isGreen) << "the empty slot shows green while its part is carried";
    OutOfGarage();
    if (HasFatalFailure()) return;
    ToCarSide(f.side, f.standAt);
    if (HasFatalFailure()) return;
    if (f.crouch) Crouch();
    LookUntilShown(slot.offsetObj->position() + f.aimOffset);
    if (HasFatalFailure()) return;
    ASSERT_EQ(Look().greenCarPart.get(), &slot)
        << "the slot ray sees " << (Look().greenCarPart ? Look().greenCarPart->sceneObject().name() : "nothing")
        << " from " << Feet();
    pilot_->Tap(Key::F);
    ASSERT_EQ(Game().playerActive, PlayerActive::WALK);
    EXPECT_TRUE(slot.sceneObject().activeSelf());
    EXPECT_FALSE(slot.isGreen);
    EXPECT_FALSE(item.sceneObject().activeSelf()) << "the loose one is put away";
    if (f.crouch) Crouch();
  }

  // Sits in the first car by its seat, with the adjust key.
  void GetIn() {
    ToLeftSide();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(pilot_->WalkTo(kBesideDoor, 0.15f)) << Feet();
    LookUntilShown(Slot(TypeCar::Muscle, CarParts::seatFrontLeft).offsetObj->position());
    if (HasFatalFailure()) return;
    EXPECT_EQ(InteractCaption(), "Get in");
    pilot_->Tap(Key::E);
    ASSERT_EQ(Game().playerActive, PlayerActive::DRIVE);
  }

  // A can from the garage front to its filler, held there until the
  // fluid is full; then dropped, facing away from the car.
  void Refuel(TypePart kind, ::TypeInteract filler, Side side, const glm::vec3& standAt, float& level, float capacity,
              const char* name) {
    SCOPED_TRACE(name);
    CarItem& can = Can(TypeCar::Muscle, kind);
    Torvend::InteractItem* target = nullptr;
    std::vector<Torvend::InteractItem*> all;
    menu_->runtime().FindObjectsOfType(all, true);
    for (Torvend::InteractItem* i : all)
      if (i->typeCar == TypeCar::Muscle && i->typeInt == filler) target = i;
    ASSERT_NE(target, nullptr);
    ToGarage();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(pilot_->WalkTo({can.transform().position().x, 0.0f, kCansZ}, 0.2f)) << Feet();
    PickUp(can);
    if (HasFatalFailure()) return;
    pilot_->Step(30);  // into the hand
    ASSERT_TRUE(pilot_->WalkPath({kBeforeGarage, kBehindCars})) << Feet();
    ToCarSide(side, standAt);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(pilot_->LookAt(target->transform().position(), 1.0f)) << Feet();
    pilot_->Step(12);
    ASSERT_EQ(Look().interactItem.get(), target) << "at " << Feet();
    ASSERT_TRUE(Look().isShowedObj) << "the can fits: its button shows";
    const float before = level;
    EXPECT_LT(before, capacity - 0.2f) << "the running engine has used some";
    float most = before;
    pilot_->Key(Key::F, true);
    for (int i = 0; i < 60 * 40 && most < capacity; ++i) {
      pilot_->Step();
      most = std::max(most, level);
    }
    pilot_->Key(Key::F, false);
    pilot_->Step();
    EXPECT_FLOAT_EQ(most, capacity) << "topped up from " << before;
    EXPECT_EQ(Game().playerActive, PlayerActive::TAKED) << "the can is not used up";
    // Turned away from the car, so the can does not land under it.
    const glm::vec3 away = side == Side::Right ? glm::vec3(0.0f, -0.3f, 3.0f) : glm::vec3(0.0f, -0.3f, -3.0f);
    ASSERT_TRUE(pilot_->LookAt(pilot_->eye() + away, 3.0f));
    pilot_->Tap(Key::G);
    EXPECT_EQ(Game().playerActive, PlayerActive::WALK);
    pilot_->Step(30);
  }

  // Frames each stage took, printed at the end.
  void Stage(const char* name) { stages_ += std::string(name) + " " + std::to_string(pilot_->frames) + "  "; }

  std::string stages_;
  engine::Random::State keptRandom_{};
  std::filesystem::path dir_, file_;
  std::vector<std::string> errors_;
  int framesInGame_ = 0;    // of the last load, since the Game scene started
  int advertisements_ = 0;  // waited out before a click
  int warnings_ = 0;
  std::unique_ptr<menutest::MenuScene> menu_;
  std::unique_ptr<PlayPilot> pilot_;
};

// What a save keeps, read off the running game.
struct Kept {
  std::vector<bool> muscleLoose, suvLoose, muscleSlots;
  PlayerActive activity = PlayerActive::NONE;
  bool carrying = false;
  float health = 0, food = 0, odometr = 0, hours = 0;
  int day = 0, days = 0, months = 0, years = 0;
};

Kept Read() {
  const GameController& game = Game();
  Kept k;
  for (const auto& ref : Items(TypeCar::Muscle)) k.muscleLoose.push_back(ref->sceneObject().activeSelf());
  for (const auto& ref : Items(TypeCar::SUV)) k.suvLoose.push_back(ref->sceneObject().activeSelf());
  for (const auto& ref : Manager(TypeCar::Muscle).carParts)
    k.muscleSlots.push_back(ref && ref->sceneObject().activeSelf() && !ref->isGreen);
  k.activity = game.playerActive;
  k.carrying = game.carItem.get() != nullptr;
  k.health = game.vitals->health;
  k.food = game.vitals->food;
  k.odometr = game.odometr;
  k.day = game.dayPassed;
  const engine::SkyClock& sky = *game.skyManager.get();
  k.hours = sky.hours();
  k.days = sky.days();
  k.months = sky.months();
  k.years = sky.years();
  return k;
}

TEST_F(PlayThrough, ANewPlayerFromTheMenuToASavedGameAndBack) {
  // --- the menu: New game, behind the loading screen ---------------------------------------
  StartAtTheMenu();
  ASSERT_EQ(menu_->scene().name(), sm::kSceneName);
  pilot_->Click(menu_->Object(sm::kNewGameName));
  ASSERT_TRUE(Torvend::Loader::Registered()->isLoading) << "the button took the click";
  ThroughTheLoad();
  CheckEveryFrame();
  GameController& game = Game();
  EXPECT_EQ(game.dayPassed, 1) << "a new game";
  EXPECT_EQ(game.odometr, 0.0f);
  pilot_->Step(30);  // the garage doors roll up
  // A new game: every part of the first car lies in the garage.
  for (const auto& ref : Items(TypeCar::Muscle))
    EXPECT_TRUE(ref->sceneObject().activeSelf()) << ref->sceneObject().name();
  EXPECT_FALSE(Manager(TypeCar::Muscle).CheckEngine());
  Stage("new game");

  // --- every engine part, every wheel and the driver's seat, fetched and fitted ------------
  auto hub = [](CarParts p) { return Slot(TypeCar::Muscle, p).offsetObj->position(); };
  auto behind = [](CarParts p, float z) {
    return glm::vec3(Item(TypeCar::Muscle, p).transform().position().x, 0.0f, z);
  };
  const glm::vec3 low{0.0f, -0.2f, 0.1f}, lowRight{0.0f, -0.2f, -0.1f}, none{0.0f};
  // clang-format off
  const Fit fits[] = {
      // Up the middle walkway: the engine; the battery from behind (a lamp
      // lies between it and the walkway); the seat from where the engine lay.
      {CarParts::engine, {kMiddleAisleX, 0.0f, Item(TypeCar::Muscle, CarParts::engine).transform().position().z}, false,
       Side::Left, {599.7f, 0.0f, 7.3f}, none, false},
      {CarParts::battery, behind(CarParts::battery, 23.4f), true, Side::Left,
       {hub(CarParts::battery).x, 0.0f, 7.4f}, none, false},
      {CarParts::seatFrontLeft, {599.6f, 0.0f, Item(TypeCar::Muscle, CarParts::seatFrontLeft).transform().position().z},
       false, Side::Left, kBesideDoor, none, false},
      // The wheels along the back walkway, fitted crouched below the body.
      {CarParts::wheelFrontLeft, behind(CarParts::wheelFrontLeft, 23.9f), true, Side::Left,
       {hub(CarParts::wheelFrontLeft).x, 0.0f, kLeftSideZ}, low, true},
      {CarParts::wheelFrontRight, behind(CarParts::wheelFrontRight, 23.9f), true, Side::Right,
       {hub(CarParts::wheelFrontRight).x, 0.0f, kRightSideZ}, lowRight, true},
      {CarParts::wheelBackRight, behind(CarParts::wheelBackRight, 23.9f), true, Side::Right,
       {hub(CarParts::wheelBackRight).x, 0.0f, kRightSideZ}, lowRight, true},
      {CarParts::wheelBackLeft, behind(CarParts::wheelBackLeft, kBackAisleZ), true, Side::Left,
       {hub(CarParts::wheelBackLeft).x, 0.0f, kLeftSideZ}, low, true},
      // The coolant bottle lies in the last row, the radiator behind it.
      {CarParts::liquid, behind(CarParts::liquid, kBackAisleZ), true, Side::Right,
       {hub(CarParts::liquid).x, 0.0f, 10.5f}, none, false},
      {CarParts::cooler, behind(CarParts::cooler, 23.7f), true, Side::Front, {597.9f, 0.0f, 9.0f}, none, false},
  };
  // clang-format on
  for (const Fit& f : fits) {
    FetchAndFit(f);
    if (HasFatalFailure()) return;
  }
  // Nothing of the engine or the wheels is missing now.
  for (const auto& ref : Manager(TypeCar::Muscle).carParts)
    if (ref->typePart == TypePart::ENGINE || ref->typePart == TypePart::WHEEL) {
      EXPECT_TRUE(ref->sceneObject().activeSelf()) << ref->sceneObject().name();
    }
  EXPECT_TRUE(Manager(TypeCar::Muscle).CheckEngine());
  for (const auto& brick : Manager(TypeCar::Muscle).brickGo) EXPECT_FALSE(brick->activeSelf()) << "no bricks";
  Stage("fitted");

  // A first start: in, the engine runs; out again, it keeps running.
  GetIn();
  if (HasFatalFailure()) return;
  Torvend::CarStats& stats = Stats(TypeCar::Muscle);
  EXPECT_TRUE(stats.isStart) << "the whole car starts";
  EXPECT_FALSE(Car(TypeCar::Muscle).Rigidbody()->isKinematic());
  pilot_->Step(60);
  pilot_->Tap(Key::G);
  ASSERT_EQ(game.playerActive, PlayerActive::WALK);
  EXPECT_TRUE(stats.isStart);

  // --- the cans: each fluid topped up at its filler ----------------------------------------
  Refuel(TypePart::CANISTER, ::TypeInteract::TANK, Side::Left, {602.9f, 0.0f, kLeftSideZ}, stats.fuelTank,
         stats.fuelTankCapacity, "fuel");
  if (HasFatalFailure()) return;
  Refuel(TypePart::ENGINE, ::TypeInteract::ENGINE, Side::Left, {600.3f, 0.0f, 7.1f}, stats.oilTank, stats.oilCapacity,
         "oil");
  if (HasFatalFailure()) return;
  Refuel(TypePart::COOLRANT, ::TypeInteract::COOLRANT, Side::Right, {600.3f, 0.0f, kRightSideZ}, stats.coolrantTank,
         stats.coolrantCapacity, "coolant");
  if (HasFatalFailure()) return;
  Stage("refuelled");

  // --- 3 km down the road, the road laid ahead ---------------------------------------------
  GetIn();
  if (HasFatalFailure()) return;
  auto& car = Car(TypeCar::Muscle);
  Torvend::WorldGenerator& road = *Torvend::WorldGenerator::Registered();
  const int tilesAtStart = road.countTer;
  const float newestRoadAtStart = road.activeRoads.back()->transform().position().x;
  const float fuelAtStart = stats.fuelTank;
  const glm::vec3 start = car.transform().position();
  float worstOffLane = 0.0f, worstOffCentre = 0.0f;
  for (int frame = 0; frame < 60 * 300 && game.odometr < 3.0f; ++frame) {
    pilot_->DriveFrame(car, 110.0f);
    ASSERT_TRUE(Finite(stats)) << "frame " << frame;
    const glm::vec3 at = car.transform().position();
    if (at.x < 540.0f) {  // off the apron and onto the road
      const float across = at.z - PlayPilot::RoadCentreZ(at.x);
      worstOffCentre = std::max(worstOffCentre, std::abs(across));
      worstOffLane = std::max(worstOffLane, std::abs(across - PlayPilot::kLaneOffset));
    }
  }
  ASSERT_GE(game.odometr, 3.0f) << "driven " << game.odometr << " km, at x " << car.transform().position().x;
  EXPECT_LT(car.transform().position().x, start.x - 2800.0f) << "down the road";
  // The car (2 m wide) stayed on the asphalt all the way.
  EXPECT_LT(worstOffCentre, scenes::content::kRoadHalfWidth - 1.0f) << "kept to the road";
  EXPECT_GE(road.countTer, tilesAtStart + 2) << "new tiles were laid ahead";
  EXPECT_LE(road.activeRoads.back()->transform().position().x, newestRoadAtStart - 2000.0f)
      << "a new road segment with each tile";
  EXPECT_LT(road.activeTerrains.back()->transform().position().x, car.transform().position().x - 100.0f)
      << "the newest tile lies ahead";
  EXPECT_LT(stats.fuelTank, fuelAtStart) << "the drive burned fuel";
  Stage("3 km");
  std::printf("[ measure  ] %.3f km, %d tiles laid, off the centre line at most %.2f m, off the lane's %.2f m\n",
              game.odometr, road.countTer - tilesAtStart, worstOffCentre, worstOffLane);

  // --- out by the next house, in through its door, a meal ----------------------------------
  // The next house at least a braking distance ahead; the road lays more
  // with its next tile.
  auto nextHouse = [&]() -> Torvend::HouseBuilding* {
    Torvend::HouseBuilding* next = nullptr;
    const float x = car.transform().position().x;
    for (const auto& ref : road.houses)
      if (Torvend::HouseBuilding* h = ref.get(); h && h->isInit && h->sceneObject().activeInHierarchy())
        if (const float hx = h->transform().position().x;
            hx < x - 120.0f && (!next || hx > next->transform().position().x))
          next = h;
    return next;
  };
  Torvend::HouseBuilding* house = nextHouse();
  for (int frame = 0; frame < 60 * 120 && !house; ++frame) {
    pilot_->DriveFrame(car, 110.0f);
    house = nextHouse();
  }
  ASSERT_NE(house, nullptr) << "a house along the road ahead";
  const glm::vec3 centre = house->transform().position();
  for (int frame = 0; frame < 60 * 120 && car.transform().position().x > centre.x + 6.0f; ++frame)
    pilot_->DriveFrame(car, car.transform().position().x - centre.x < 150.0f ? 50.0f : 110.0f);
  pilot_->BrakeToStop([&] { return stats.KMH; });
  ASSERT_LT(stats.KMH, GameController::kGetOutMaxMph);
  pilot_->Tap(Key::G);
  ASSERT_EQ(game.playerActive, PlayerActive::WALK);

  engine::SceneObject* food = nullptr;
  WalkIntoHouseToFood(*pilot_, *house, [this] { pilot_->Tap(Key::F); }, food);
  if (HasFatalFailure()) return;
  Torvend::PlayerVitals& vitals = *game.vitals.get();
  const float foodBefore = vitals.Food();
  const float restore = food->GetComponent<Torvend::InteractItem>()->hpRestore;
  pilot_->Tap(Key::F);
  EXPECT_FALSE(food->activeSelf()) << "eaten";
  EXPECT_GE(vitals.Food(), std::min(foodBefore + restore * 2.0f / 3.0f - 0.5f, vitals.maxFood));
  Stage("eaten");
  pilot_->Step(60);

  // --- pause, save, back to the menu -------------------------------------------------------
  pilot_->Tap(Key::Escape);
  Torvend::GUIController& gui = Gui();
  ASSERT_TRUE(gui.IsShown(Torvend::CanvasType::Pause));
  ASSERT_EQ(game.gameState, Torvend::GameState::HOLD);
  ASSERT_NE(gui.btnSave.get(), nullptr);
  WaitOutAdvertisement();
  // The sky's clock runs on while the game is held: its pace, for the
  // frames that will have run by the time the save is back.
  const float hourBefore = game.skyManager->hours();
  pilot_->Step();
  const float hoursPerFrame = game.skyManager->hours() - hourBefore;
  ASSERT_GT(hoursPerFrame, 0.0f);
  const Kept saved = Read();
  const float savedFuel = stats.fuelTank;
  ClickInGame(gui.btnSave->sceneObject());
  EXPECT_FALSE(gui.IsShown(Torvend::CanvasType::Pause)) << "saving closes the pause screen";
  EXPECT_EQ(game.gameState, Torvend::GameState::GAME);
  {
    // On the disk, not just in memory.
    engine::KeyValueStore disk(file_);
    EXPECT_EQ(disk.GetInt(keys::kHasSave, 0), 1);
    EXPECT_FLOAT_EQ(disk.GetFloat(keys::kOdo, -1.0f), saved.odometr);
    EXPECT_EQ(disk.GetInt(keys::kDays, 0), saved.day);
  }
  pilot_->Step(90);  // played on a little: none of this is kept
  pilot_->Tap(Key::Escape);
  ASSERT_TRUE(gui.IsShown(Torvend::CanvasType::Pause));
  auto* onFoot = menu_->Find<Torvend::GameCanvas>();
  ASSERT_TRUE(onFoot && onFoot->btnQuit);
  ClickInGame(onFoot->btnQuit->sceneObject());
  for (int i = 0; i < 1500 && (menu_->scene().name() != sm::kSceneName || Torvend::Loader::Registered()->isLoading);
       ++i)
    pilot_->Step();
  ASSERT_EQ(menu_->scene().name(), sm::kSceneName);
  pilot_->Step(3);
  auto* menu = menu_->Find<Torvend::MenuManager>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->hasSave, 1);
  EXPECT_EQ(menu->drivenKm, static_cast<int>(std::lround(saved.odometr)));
  Stage("saved, at the menu");

  // --- Continue: the game as it was saved --------------------------------------------------
  pilot_->Click(menu_->Object(sm::kContinueName));
  ASSERT_TRUE(Torvend::Loader::Registered()->isLoading);
  ThroughTheLoad();
  GameController& again = Game();
  Stage("continued");
  const Kept back = Read();
  EXPECT_EQ(back.muscleLoose, saved.muscleLoose) << "the first car's loose parts";
  EXPECT_EQ(back.suvLoose, saved.suvLoose) << "the second car's";
  EXPECT_EQ(back.muscleSlots, saved.muscleSlots) << "the first car's fitted parts";
  EXPECT_EQ(back.activity, PlayerActive::WALK);
  EXPECT_FALSE(back.carrying) << "nothing was carried at the save";
  EXPECT_TRUE(Manager(TypeCar::Muscle).CheckEngine());
  // A meal may lift health past its maximum until it next falls; a
  // restore takes it to the maximum, as it takes food to at most 100.
  const Torvend::PlayerVitals& restored = *again.vitals.get();
  EXPECT_FLOAT_EQ(back.health, std::min(saved.health, restored.maxHealth));
  // The food has fallen for the frames of play since the restore.
  const float fallen = again.playerConfig.foodFall * menutest::MenuScene::kFrameTime;
  EXPECT_NEAR(back.food,
              std::min(saved.food, Torvend::PlayerVitals::kFoodCap) - fallen * static_cast<float>(framesInGame_),
              1.5f * fallen)
      << framesInGame_ << " frames since the restore";
  EXPECT_EQ(back.day, saved.day);
  EXPECT_FLOAT_EQ(back.odometr, saved.odometr);
  EXPECT_EQ(back.days, saved.days);
  EXPECT_EQ(back.months, saved.months);
  EXPECT_EQ(back.years, saved.years);
  EXPECT_NEAR(back.hours, saved.hours + hoursPerFrame * static_cast<float>(framesInGame_), 1.5f * hoursPerFrame)
      << "the sky clock, to the frames since";
  // The levels are not kept: a continued car starts with full tanks.
  Torvend::CarStats& fresh = Stats(TypeCar::Muscle);
  EXPECT_LT(savedFuel, fresh.fuelTankCapacity);
  EXPECT_FLOAT_EQ(fresh.fuelTank, fresh.fuelTankCapacity);
  EXPECT_FLOAT_EQ(fresh.oilTank, fresh.oilCapacity);
  EXPECT_FLOAT_EQ(fresh.coolrantTank, fresh.coolrantCapacity);
  const float thirstFallen = again.playerConfig.thirstFall * menutest::MenuScene::kFrameTime;
  EXPECT_NEAR(restored.thirst, again.playerConfig.maxThirst - thirstFallen * static_cast<float>(framesInGame_),
              1.5f * thirstFallen)
      << "thirst is not kept: it starts full";
  EXPECT_EQ(engine::SavedState::Get().GetInt(keys::kLoadSave, 0), keys::kLoadSaveDone);

  // --- and drives on -----------------------------------------------------------------------
  pilot_->Step(30);
  GetIn();
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Stats(TypeCar::Muscle).isStart);
  auto& car2 = Car(TypeCar::Muscle);
  const glm::vec3 from = car2.transform().position();
  for (int frame = 0; frame < 60 * 8; ++frame) pilot_->DriveFrame(car2, 60.0f);
  EXPECT_GT(glm::distance(car2.transform().position(), from), 30.0f) << "the car drives on";
  EXPECT_GT(again.odometr, saved.odometr);
  EXPECT_TRUE(Finite(Stats(TypeCar::Muscle)));
  Stage("driven on");
  std::printf("[ measure  ] frames at the end of each stage: %s\n", stages_.c_str());
  std::printf("[ measure  ] %d advertisements waited out, %d warnings logged\n", advertisements_, warnings_);
}

}  // namespace
}  // namespace scenario
