// The player and the cars on the real Game scene, played only through the
// input devices: getting in and driving off (with the keyboard and the
// mouse, and once with a virtual gamepad), refuelling from a can, taking a
// wheel off and fitting it back, dropping a part and picking it up again,
// the parts and cans that do not fit, and eating food in a house.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/core/Maths.h"
#include "engine/physics/RigidBody.h"
#include "game/flow/PlayerVitals.h"
#include "game/interaction/InteractItem.h"
#include "game/world/DoorHandle.h"
#include "game/world/HouseBuilding.h"
#include "game/world/WorldGenerator.h"
#include "player/movement/PlayerInput_PC.h"
#include "tests/scenario/InteractionScenario.h"

namespace scenario {
namespace {

using Torvend::TypePart;

// Notes where its object stands when it is shown again: the walking player
// when it gets out of a car, before its first step moves it.
class WhereShown final : public engine::Component {
 public:
  glm::vec3 at{std::nanf("")};
  int shown = 0;

 protected:
  void OnEnable() override {
    at = transform().position();
    ++shown;
  }
};

class Interaction : public ::testing::Test {
 protected:
  void SetUp() override {
    pilot_->afterEachFrame = [] { CheckWorld(); };
  }
  // Opens the first car's driver door (when shut) and gets in by its seat.
  void GetIn() {
    CarPart& door = Slot(TypeCar::Muscle, CarParts::doorFrontLeft);
    ToDriverDoor();
    if (!door.isOpened) {
      LookUntilShown(door.offsetObj->position());
      pilot_->Tap(Act::Adjust);
      pilot_->Step(60);
    }
    LookUntilShown(Slot(TypeCar::Muscle, CarParts::seatFrontLeft).offsetObj->position());
    pilot_->Tap(Act::Adjust);
    ASSERT_EQ(Game().playerActive, PlayerActive::DRIVE);
  }
  // Drives the first car down the road (toward -x) on its right lane, at
  // about `kph`, with the keys, until it is past `x`; then brakes to a stop.
  void DriveTo(float x, float kph) {
    auto& car = Car(TypeCar::Muscle);
    bool left = false, right = false, gas = false;
    auto key = [&](engine::Key k, bool& held, bool want) {
      if (held != want) pilot_->Key(k, want);
      held = want;
    };
    for (int frame = 0; frame < 60 * 120 && car.transform().position().x > x; ++frame) {
      const glm::vec3 at = car.transform().position();
      // Steer for a point 25 m ahead on the lane's line.
      const glm::vec3 aim{at.x - 25.0f, at.y, kLaneZ};
      const float error =
          engine::DeltaAngle(OnFootPilot::YawOf(car.transform().forward()), OnFootPilot::YawOf(aim - at));
      key(engine::Key::D, right, error > 2.0f);
      key(engine::Key::A, left, error < -2.0f);
      key(engine::Key::W, gas, car.SpeedKPH() < kph);
      pilot_->Step();
    }
    key(engine::Key::A, left, false);
    key(engine::Key::D, right, false);
    key(engine::Key::W, gas, false);
    pilot_->Key(engine::Key::S, true);
    for (int i = 0; i < 1200 && Stats(TypeCar::Muscle).KMH >= 0.5f; ++i) pilot_->Step();
    pilot_->Key(engine::Key::S, false);
    pilot_->Step(30);
  }

  // Walks to a spot beside the first car's driver door, facing the car.
  void ToDriverDoor() { ASSERT_TRUE(pilot_->WalkPath({kBesideDoor}, 0.15f)) << "at " << Feet(); }
  std::string Feet() const { return FeetOf(*pilot_); }
  // Looks at the target until the look-at ray has shown its take button.
  void LookUntilShown(const glm::vec3& target) { scenario::LookUntilShown(*pilot_, target); }
  // Round the backs of the parked cars and into the garage by its middle
  // aisle, to a point on that aisle or along the back.
  void IntoGarageTo(const glm::vec3& point) {
    ASSERT_TRUE(pilot_->WalkPath({kRoadSide,
                                  kBehindCars,
                                  kBeforeGarage,
                                  kGarageMouth,
                                  {kGarageMouth.x, 0.0f, std::min(point.z, kBackAisleZ)},
                                  point},
                                 0.25f))
        << "at " << Feet();
  }
  void OutOfGarageTo(const glm::vec3& point) {
    ASSERT_TRUE(pilot_->WalkPath(
        {{kGarageMouth.x, 0.0f, pilot_->feet().z}, kGarageMouth, kBeforeGarage, kBehindCars, kRoadSide, point}, 0.25f))
        << "at " << Feet();
  }
  // Picks a loose part up from the spot given, crouched so it is in reach.
  void FetchFromGarage(CarItem& item, const glm::vec3& standAt) {
    IntoGarageTo(standAt);
    pilot_->Tap(Act::Crouch);
    pilot_->Step(kCrouchFrames);
    LookUntilShown(item.transform().position());
    pilot_->Tap(Act::Interact);
    ASSERT_EQ(Game().playerActive, PlayerActive::TAKED);
    ASSERT_EQ(Game().carItem.get(), &item);
    pilot_->Tap(Act::Crouch);
    pilot_->Step(kCrouchFrames);
  }
  // From the back aisle (behind the last row), or from the middle one.
  static glm::vec3 BehindItem(const CarItem& item) { return {item.transform().position().x, 0.0f, kBackAisleZ}; }
  static glm::vec3 BesideItem(const CarItem& item) { return {kGarageMouth.x, 0.0f, item.transform().position().z}; }

  // Fits the carried part into its slot, from a spot beside it, aiming at a
  // point of the slot (crouched to look under a fender).
  void FitInto(CarPart& slot, const glm::vec3& standAt, const glm::vec3& aim, bool crouch = false) {
    ASSERT_TRUE(pilot_->WalkTo(standAt, 0.15f)) << "at " << Feet();
    ASSERT_TRUE(slot.isGreen) << "the empty slot shows green while its part is carried";
    if (crouch) {
      pilot_->Tap(Act::Crouch);
      pilot_->Step(kCrouchFrames);
    }
    LookUntilShown(aim);
    EXPECT_EQ(Look().greenCarPart.get(), &slot)
        << "the slot ray sees " << (Look().greenCarPart ? Look().greenCarPart->sceneObject().name() : "nothing")
        << " from " << Feet() << " eye " << pilot_->eye().y;
    pilot_->Tap(Act::Interact);
    ASSERT_EQ(Game().playerActive, PlayerActive::WALK);
    ASSERT_TRUE(slot.sceneObject().activeSelf());
    ASSERT_FALSE(slot.isGreen);
    if (crouch) {
      pilot_->Tap(Act::Crouch);
      pilot_->Step(kCrouchFrames);
    }
  }
  // The lower half of the first car's front left wheel, clear of its fender.
  static glm::vec3 LowOnFrontLeftWheel() {
    const glm::vec3 hub = Slot(TypeCar::Muscle, CarParts::wheelFrontLeft).offsetObj->position();
    return hub + glm::vec3(0.0f, -0.2f, 0.1f);
  }
  // The top of the first car's engine block, seen from beside the bay with
  // the hood up.
  static glm::vec3 TopOfEngine() {
    const CarPart& engine = Slot(TypeCar::Muscle, CarParts::engine);
    glm::vec3 top = engine.transform().position();
    top.y = 15.56f;
    return top;
  }
  // Opens the first car's hood from beside its front wheel.
  void OpenHood() {
    CarPart& hood = Slot(TypeCar::Muscle, CarParts::hood);
    if (hood.isOpened) return;
    ASSERT_TRUE(pilot_->WalkTo(kBesideBay, 0.15f)) << "at " << Feet();
    LookUntilShown(hood.offsetObj->position());
    ASSERT_EQ(Look().carPart.get(), &hood);
    pilot_->Tap(Act::Adjust);
    pilot_->Step(60);
    ASSERT_TRUE(hood.isOpened);
  }

  void GetInAndDriveOff(bool gamepad);

  // Beside the driver's door of the first car (it stands on the apron
  // facing down the road, its left side toward the road).
  static constexpr glm::vec3 kBesideDoor{600.85f, 0.0f, 7.0f};
  static constexpr glm::vec3 kBesideWheel{599.55f, 0.0f, 6.9f};
  static constexpr glm::vec3 kBesideBay{599.7f, 0.0f, 7.3f};
  static constexpr glm::vec3 kRoadSide{604.8f, 0.0f, 6.8f};
  static constexpr glm::vec3 kBehindCars{604.8f, 0.0f, 11.5f};
  static constexpr glm::vec3 kBeforeGarage{604.8f, 0.0f, 16.0f};
  static constexpr glm::vec3 kGarageMouth{600.4f, 0.0f, 16.3f};
  static constexpr glm::vec3 kGarageAisle{600.4f, 0.0f, 24.3f};
  static constexpr float kBackAisleZ = 24.3f;
  // The right lane down the road (the road runs along x on z = 0).
  static constexpr float kLaneZ = -1.8f;
  // Frames for the view to go down or up (0.525 s) and settle.
  static constexpr int kCrouchFrames = 36;

  std::unique_ptr<gametest::GameScene> g_ = std::make_unique<gametest::GameScene>();
  std::unique_ptr<OnFootPilot> pilot_ = std::make_unique<OnFootPilot>(*g_);
};

// Getting in and driving off, from the door to the road and out again, in a
// game continued with two of the first car's parts in the garage: on foot
// with the keyboard or the gamepad (and the mouse to look), driving with the
// keys or a stick.
void Interaction::GetInAndDriveOff(bool gamepad) {
  // A continued game: the first car lacks its engine and its front left
  // wheel, which lie in the garage.
  ContinueWithLooseParts(*g_, {CarParts::engine, CarParts::wheelFrontLeft});
  pilot_ = std::make_unique<OnFootPilot>(*g_);
  pilot_->afterEachFrame = [] { CheckWorld(); };
  std::unique_ptr<engine::InputFeed::Joystick> stick;
  if (gamepad) {
    pilot_->UseGamepad();
    stick = std::make_unique<engine::InputFeed::Joystick>(2, 4, 0);
    ASSERT_TRUE(pilot_->pad()->ok() && stick->ok()) << "no virtual pads";
  }
  auto drive = [&](float y) {
    if (gamepad)
      stick->Stick({0.0f, y});
    else {
      pilot_->Key(engine::Key::W, y > 0.0f);
      pilot_->Key(engine::Key::S, y < 0.0f);
    }
  };
  GameController& game = Game();
  CarPart& door = Slot(TypeCar::Muscle, CarParts::doorFrontLeft);
  CarPart& seat = Slot(TypeCar::Muscle, CarParts::seatFrontLeft);
  ASSERT_FALSE(Slot(TypeCar::Muscle, CarParts::engine).sceneObject().activeSelf());
  ASSERT_TRUE(door.sceneObject().activeSelf());

  // At the driver's door the button reads "Open".
  ToDriverDoor();
  LookUntilShown(door.offsetObj->position());
  EXPECT_EQ(Look().carPart.get(), &door);
  EXPECT_TRUE(InteractButtonShown());
  EXPECT_EQ(InteractCaption(), "Open");
  EXPECT_FALSE(Label().empty());

  // Adjust swings it open in 1 s.
  const glm::quat shut = door.transform().localRotation();
  pilot_->Tap(Act::Adjust);
  EXPECT_TRUE(door.isOpened);
  pilot_->Step(60);
  const float opened = glm::degrees(glm::angle(glm::inverse(shut) * door.transform().localRotation()));
  EXPECT_NEAR(opened, 70.0f, 0.5f) << "open after a second";

  // At the seat it reads "Get in"; adjust gets the player in.
  LookUntilShown(seat.offsetObj->position());
  EXPECT_EQ(InteractCaption(), "Get in");
  pilot_->Tap(Act::Adjust);
  ASSERT_EQ(game.playerActive, PlayerActive::DRIVE);
  EXPECT_FALSE(game.playerGO->activeSelf()) << "the player is hidden";
  EXPECT_TRUE(game.camCar->sceneObject().activeSelf()) << "the car camera";
  EXPECT_TRUE(Gui().inCar) << "the car canvas";
  EXPECT_FALSE(TakeButtonShown());
  EXPECT_FALSE(door.isOpened) << "open parts close on getting in";

  // Without its engine and a wheel the car names them and stays still.
  EXPECT_FALSE(Stats(TypeCar::Muscle).isStart);
  EXPECT_TRUE(Car(TypeCar::Muscle).Rigidbody()->isKinematic());
  ASSERT_TRUE(Gui().panelDetails && Gui().panelDetails->activeSelf());
  EXPECT_EQ(Gui().txtDetails[0]->text(), game.GetTextPart(CarParts::engine));
  EXPECT_EQ(Gui().txtDetails[1]->text(), game.GetTextPart(CarParts::wheelBackLeft)) << "all wheels as one";
  EXPECT_FALSE(Gui().detailsGO[2]->activeSelf());
  pilot_->Step(30);
  pilot_->Tap(Act::GetOut);  // out again at once: the car stands still
  ASSERT_EQ(game.playerActive, PlayerActive::WALK);

  // Fetch and fit the wheel, then the engine (under the hood).
  FetchFromGarage(Item(TypeCar::Muscle, CarParts::wheelFrontLeft),
                  BehindItem(Item(TypeCar::Muscle, CarParts::wheelFrontLeft)));
  OutOfGarageTo(kBesideWheel);
  FitInto(Slot(TypeCar::Muscle, CarParts::wheelFrontLeft), kBesideWheel, LowOnFrontLeftWheel(), true);
  EXPECT_FALSE(Item(TypeCar::Muscle, CarParts::wheelFrontLeft).sceneObject().activeSelf());
  OpenHood();
  FetchFromGarage(Item(TypeCar::Muscle, CarParts::engine), BesideItem(Item(TypeCar::Muscle, CarParts::engine)));
  OutOfGarageTo(kBesideBay);
  FitInto(Slot(TypeCar::Muscle, CarParts::engine), kBesideBay, TopOfEngine());

  // Through the door and in again: now the engine starts at once and the car
  // comes alive.
  ToDriverDoor();
  LookUntilShown(door.offsetObj->position());
  pilot_->Tap(Act::Adjust);
  pilot_->Step(60);
  LookUntilShown(seat.offsetObj->position());
  pilot_->Tap(Act::Adjust);
  ASSERT_EQ(game.playerActive, PlayerActive::DRIVE);
  EXPECT_TRUE(Stats(TypeCar::Muscle).isStart);
  EXPECT_TRUE(Car(TypeCar::Muscle).enabled());
  EXPECT_TRUE(game.carControlMuscle->enabled());
  EXPECT_FALSE(Car(TypeCar::Muscle).Rigidbody()->isKinematic());
  EXPECT_FALSE(Gui().panelDetails->activeSelf());

  // Drive off down the road: the car moves, fuel burns, the odometer grows.
  const glm::vec3 start = Car(TypeCar::Muscle).transform().position();
  const float fuel = Stats(TypeCar::Muscle).fuelTank;
  drive(1.0f);
  pilot_->Step(180);
  drive(0.0f);
  EXPECT_GT(Car(TypeCar::Muscle).SpeedKPH(), 15.0f);
  EXPECT_GT(glm::distance(Car(TypeCar::Muscle).transform().position(), start), 5.0f);
  EXPECT_LT(Stats(TypeCar::Muscle).fuelTank, fuel);
  EXPECT_GT(game.odometr, 0.0f);
  drive(-1.0f);
  for (int i = 0; i < 600 && Stats(TypeCar::Muscle).KMH >= 1.0f; ++i) pilot_->Step();
  drive(0.0f);
  ASSERT_LT(Stats(TypeCar::Muscle).KMH, GameController::kGetOutMaxMph);

  // Out, 0.3 m above the exit point; the engine keeps running.
  const glm::vec3 exit = Manager(TypeCar::Muscle).getOutPos->position();
  WhereShown& spy = game.playerGO->AddComponent<WhereShown>();
  pilot_->Tap(Act::GetOut);
  ASSERT_EQ(game.playerActive, PlayerActive::WALK);
  EXPECT_TRUE(game.playerGO->activeSelf());
  EXPECT_EQ(spy.shown, 1);
  EXPECT_LT(glm::distance(spy.at, exit + glm::vec3(0.0f, GameController::kGetOutLift, 0.0f)), 1e-4f);
  EXPECT_TRUE(Stats(TypeCar::Muscle).isStart);
  EXPECT_TRUE(Car(TypeCar::Muscle).Rigidbody()->isKinematic());
  EXPECT_FALSE(Car(TypeCar::Muscle).enabled());
}

TEST_F(Interaction, GettingInAndDrivingOffWithTheKeyboardAndMouse) { GetInAndDriveOff(false); }

TEST_F(Interaction, GettingInAndDrivingOffWithAGamepad) { GetInAndDriveOff(true); }

// Refuelling: the petrol can from the garage front to the first car's fuel
// filler, holding the interact key until the tank is full, then letting go.
TEST_F(Interaction, RefuellingFromACan) {
  ContinueWithLooseParts(*g_, {});
  GameController& game = Game();
  Torvend::CarStats& stats = Stats(TypeCar::Muscle);
  // A car that has driven a while.
  stats.fuelTank = 70.0f;
  stats.oilTank = 3.0f;
  CarItem& can = Can(TypeCar::Muscle, TypePart::CANISTER);
  Torvend::InteractItem* fuel = nullptr;
  Torvend::InteractItem* oil = nullptr;
  std::vector<Torvend::InteractItem*> fillers;
  g_->scene().FindObjectsOfType(fillers, true);
  for (Torvend::InteractItem* f : fillers)
    if (f->typeCar == TypeCar::Muscle && f->typeInt == ::TypeInteract::TANK)
      fuel = f;
    else if (f->typeCar == TypeCar::Muscle && f->typeInt == ::TypeInteract::ENGINE)
      oil = f;
  ASSERT_TRUE(fuel && oil);

  // The can lies just inside the garage: crouch to it, pick it up.
  const glm::vec3 canAt = can.transform().position();
  ASSERT_TRUE(pilot_->WalkPath({kRoadSide, kBehindCars, kBeforeGarage, {canAt.x, 0.0f, 16.2f}}, 0.2f)) << Feet();
  pilot_->Tap(Act::Crouch);
  pilot_->Step(kCrouchFrames);
  LookUntilShown(canAt);
  pilot_->Tap(Act::Interact);
  ASSERT_EQ(game.playerActive, PlayerActive::TAKED);
  EXPECT_EQ(game.carItem.get(), &can);
  EXPECT_EQ(game.curPart.get(), nullptr) << "a can selects no slot";
  pilot_->Tap(Act::Crouch);
  pilot_->Step(60);
  EXPECT_EQ(can.transform().parent(), game.pivotHand.get()) << "in hand after the glide";

  // With the can at the filler the can ray sees it; what it sees changes
  // only on every third frame.
  ASSERT_TRUE(pilot_->WalkPath({kBeforeGarage, kBehindCars, kRoadSide, {602.9f, 0.0f, 6.9f}}, 0.15f)) << Feet();
  std::vector<std::int64_t> changes;
  const Torvend::InteractItem* seen = Look().interactItem.get();
  pilot_->afterEachFrame = [&] {
    CheckWorld();
    if (Look().interactItem.get() != seen) {
      changes.push_back(engine::Time::frameCount());
      seen = Look().interactItem.get();
    }
  };
  ASSERT_TRUE(pilot_->LookAt(fuel->transform().position(), 1.0f));
  pilot_->Step(6);
  pilot_->afterEachFrame = [] { CheckWorld(); };
  ASSERT_EQ(Look().interactItem.get(), fuel);
  ASSERT_FALSE(changes.empty());
  for (std::int64_t frame : changes) EXPECT_EQ(frame % Torvend::RaycastManager::kCastEveryFrames, 0) << frame;
  // The label shows the level, formatted as the game formats it; the use
  // button shows because the can fits.
  EXPECT_EQ(Label(), "Fuel 70.0/72.0");
  EXPECT_TRUE(Look().isShowedObj);
  EXPECT_TRUE(TakeButtonShown());

  // Holding the interact key: one step of 0.15 every durationUse.
  const float period = game.inputPlayer->durationUse;
  ASSERT_GT(period, 0.0f);
  std::vector<int> stepFrames;
  float last = stats.fuelTank;
  pilot_->Press(Act::Interact, true);
  const int frames = static_cast<int>(std::lround(3.0f * period / gametest::GameScene::kFrameTime)) + 2;
  for (int i = 0; i < frames; ++i) {
    pilot_->Step();
    if (stats.fuelTank != last) {
      EXPECT_NEAR(stats.fuelTank - last, 0.15f, 1e-4f);
      stepFrames.push_back(i);
      last = stats.fuelTank;
    }
  }
  ASSERT_GE(stepFrames.size(), 3u);
  for (std::size_t i = 1; i < stepFrames.size(); ++i)
    EXPECT_NEAR((stepFrames[i] - stepFrames[i - 1]) * gametest::GameScene::kFrameTime, period, 0.02f);
  EXPECT_TRUE(stats.isOpenCap);
  EXPECT_TRUE(game.carStatsMuscle->capTank->GetBool("capOpen"));
  EXPECT_EQ(Label(), "Fuel " + engine::FormatFixed(stats.fuelTank, 1) + "/72.0") << "the label follows each step";
  // Clamped at the capacity.
  stats.fuelTank = 71.9f;
  pilot_->Step(static_cast<int>(std::lround(2.0f * period / gametest::GameScene::kFrameTime)));
  EXPECT_FLOAT_EQ(stats.fuelTank, 72.0f);
  EXPECT_EQ(Label(), "Fuel 72.0/72.0");

  // Let go: no more steps, and the cap closes 2 s after the last one.
  pilot_->Press(Act::Interact, false);
  stats.fuelTank = 71.0f;
  pilot_->Step(
      static_cast<int>(std::lround((Torvend::CarStats::kCapCloseSeconds - period) / gametest::GameScene::kFrameTime)));
  EXPECT_FLOAT_EQ(stats.fuelTank, 71.0f);
  EXPECT_TRUE(game.carStatsMuscle->capTank->GetBool("capOpen"));
  pilot_->Step(static_cast<int>(std::lround(period / gametest::GameScene::kFrameTime)) + 2);
  EXPECT_FALSE(game.carStatsMuscle->capTank->GetBool("capOpen"));
  EXPECT_EQ(game.playerActive, PlayerActive::TAKED) << "the can is not used up";

  // The petrol can at the oil filler: only the level, no button, no oil.
  ASSERT_TRUE(pilot_->WalkTo({600.3f, 0.0f, 7.1f}, 0.15f)) << Feet();
  ASSERT_TRUE(pilot_->LookAt(oil->transform().position(), 1.0f));
  pilot_->Step(12);
  EXPECT_EQ(Look().interactItem.get(), oil);
  EXPECT_FALSE(Look().isShowedObj);
  EXPECT_EQ(Label(), "Oil 3.0/5.7");
  pilot_->Press(Act::Interact, true);
  pilot_->Step(static_cast<int>(std::lround(3.0f * period / gametest::GameScene::kFrameTime)));
  pilot_->Press(Act::Interact, false);
  EXPECT_FLOAT_EQ(stats.oilTank, 3.0f);
  // Dropped, the can leaves the hand and no filler is refuelled any more.
  pilot_->Tap(Act::Drop);
  EXPECT_EQ(game.playerActive, PlayerActive::WALK);
  EXPECT_EQ(can.transform().parent(), nullptr) << "a dropped petrol can lies under the scene root";
}

// A wheel taken off, carried past the other car (whose wheel of the same id
// is no place for it), fitted back; taken off again and dropped, it falls,
// lies on the apron and is picked up and fitted again.
TEST_F(Interaction, AWheelOffCarriedFittedBackDroppedAndPickedUpAgain) {
  ContinueWithLooseParts(*g_, {});
  GameController& game = Game();
  CarPart& slot = Slot(TypeCar::Muscle, CarParts::wheelFrontLeft);
  CarItem& wheel = Item(TypeCar::Muscle, CarParts::wheelFrontLeft);
  CarPart& otherCars = Slot(TypeCar::SUV, CarParts::wheelFrontLeft);
  engine::SceneObject& brick = *Manager(TypeCar::Muscle).brickGo[0].get();
  ASSERT_FALSE(brick.activeSelf());

  // Off: the slot turns green, the wheel is in hand at once.
  ASSERT_TRUE(pilot_->WalkTo(kBesideWheel, 0.15f)) << Feet();
  pilot_->Tap(Act::Crouch);
  pilot_->Step(kCrouchFrames);
  LookUntilShown(LowOnFrontLeftWheel());
  EXPECT_EQ(Look().carPart.get(), &slot);
  EXPECT_EQ(Label(), game.GetTextPart(CarParts::wheelFrontLeft));
  pilot_->Tap(Act::Interact);
  ASSERT_EQ(game.playerActive, PlayerActive::TAKED);
  EXPECT_TRUE(slot.isGreen);
  EXPECT_EQ(game.carItem.get(), &wheel);
  EXPECT_EQ(wheel.transform().parent(), game.pivotHand.get());
  EXPECT_FALSE(brick.activeSelf()) << "the bricks wait until the slot is finished";
  pilot_->Tap(Act::Crouch);
  pilot_->Step(kCrouchFrames);

  // Between the cars, at the second car's front left wheel: no button, and
  // the interact key fits nothing there.
  ASSERT_TRUE(pilot_->WalkPath({kRoadSide, kBehindCars, {599.6f, 0.0f, 11.6f}}, 0.15f)) << Feet();
  pilot_->Tap(Act::Crouch);
  pilot_->Step(kCrouchFrames);
  const glm::vec3 hub = otherCars.offsetObj->position();
  ASSERT_TRUE(pilot_->LookAt(hub + glm::vec3(0.0f, -0.2f, -0.1f), 1.0f));
  pilot_->Step(12);
  EXPECT_EQ(Look().greenCarPart.get(), &otherCars) << "the slot ray sees the other car's wheel";
  EXPECT_FALSE(Look().isShowedObj);
  pilot_->Tap(Act::Interact);
  EXPECT_EQ(game.playerActive, PlayerActive::TAKED);
  EXPECT_TRUE(slot.isGreen);
  EXPECT_FALSE(otherCars.isGreen);
  pilot_->Tap(Act::Crouch);
  pilot_->Step(kCrouchFrames);

  // Back to its own place: fitted.
  ASSERT_TRUE(pilot_->WalkPath({kBehindCars, kRoadSide}, 0.2f)) << Feet();
  FitInto(slot, kBesideWheel, LowOnFrontLeftWheel(), true);
  EXPECT_FALSE(wheel.sceneObject().activeSelf());
  EXPECT_FALSE(brick.activeSelf());

  // Off again and dropped, facing away from the car: it falls to the apron.
  pilot_->Tap(Act::Crouch);
  pilot_->Step(kCrouchFrames);
  LookUntilShown(LowOnFrontLeftWheel());
  pilot_->Tap(Act::Interact);
  ASSERT_EQ(game.playerActive, PlayerActive::TAKED);
  ASSERT_EQ(game.carItem.get(), &wheel) << game.carItem->sceneObject().name() << " layer " << int(Look().layerType);
  pilot_->Tap(Act::Crouch);
  pilot_->Step(kCrouchFrames);
  // (Down the car's side, toward its front: the apron there is sound.)
  ASSERT_TRUE(pilot_->LookAt(pilot_->eye() + glm::vec3(-3.0f, -0.3f, -0.5f), 2.0f));
  const float handHeight = wheel.transform().position().y;
  pilot_->Tap(Act::Drop);
  EXPECT_EQ(game.playerActive, PlayerActive::WALK);
  EXPECT_FALSE(slot.sceneObject().activeSelf()) << "the part stays off the car";
  EXPECT_TRUE(brick.activeSelf()) << "a brick under the missing wheel";
  EXPECT_EQ(wheel.transform().parent(), game.carParts->turboParent.get());
  pilot_->Step(120);
  const glm::vec3 lies = wheel.transform().position();
  EXPECT_LT(lies.y, handHeight - 0.5f) << "it fell";
  EXPECT_LT(lies.y, 15.2f) << "down to the apron";
  EXPECT_LT(wheel.rb->velocity().y, 0.05f);
  EXPECT_LT(lies.x, kBesideWheel.x - 0.5f) << "thrown forward, the way the player faced";

  // Picked up from the ground: the slot is green again; fitted.
  ASSERT_TRUE(pilot_->WalkTo(lies, 1.1f)) << Feet();
  pilot_->Tap(Act::Crouch);
  pilot_->Step(kCrouchFrames);
  LookUntilShown(wheel.transform().position());
  pilot_->Tap(Act::Interact);
  ASSERT_EQ(game.playerActive, PlayerActive::TAKED);
  EXPECT_TRUE(slot.sceneObject().activeSelf());
  EXPECT_TRUE(slot.isGreen);
  pilot_->Step(60);
  EXPECT_EQ(wheel.transform().parent(), game.pivotHand.get()) << "the glide ended in the hand";
  pilot_->Tap(Act::Crouch);
  pilot_->Step(kCrouchFrames);
  FitInto(slot, kBesideWheel, LowOnFrontLeftWheel(), true);
  EXPECT_FALSE(brick.activeSelf());
}

// Food in a house by the road: drive to the nearest house the road laid
// out, get out, open its front door, walk in and eat.
TEST_F(Interaction, EatingFoodInAHouse) {
  ContinueWithLooseParts(*g_, {});
  GameController& game = Game();
  Torvend::WorldGenerator* road = Torvend::WorldGenerator::Registered();
  ASSERT_NE(road, nullptr);
  Torvend::HouseBuilding* house = nullptr;
  for (const auto& ref : road->houses)
    if (Torvend::HouseBuilding* h = ref.get(); h && h->isInit && h->sceneObject().activeInHierarchy())
      if (!house || h->transform().position().x > house->transform().position().x) house = h;
  ASSERT_NE(house, nullptr) << "the road lays houses out by its first tile";
  Torvend::DoorHandle* front = nullptr;
  for (const auto& ref : house->initDoor)
    if (Torvend::DoorHandle* d = ref.get(); d && !d->isRefrig) front = d;
  ASSERT_NE(front, nullptr);
  const glm::vec3 centre = house->transform().position();
  // The door's outward side: the house's own +z.
  const glm::vec3 out = house->transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 doorway = front->offsetObj->position() - front->transform().right() * 0.4f;

  GetIn();
  DriveTo(centre.x + 6.0f, 60.0f);
  pilot_->Tap(Act::GetOut);
  ASSERT_EQ(game.playerActive, PlayerActive::WALK);

  // Round the house to its front, keeping clear of its walls.
  auto around = [&](float degrees) {
    const glm::vec3 from = pilot_->feet() - centre;
    const float start = OnFootPilot::YawOf(from), goal = OnFootPilot::YawOf(out);
    const float turn = engine::DeltaAngle(start, goal);
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(turn) / degrees)));
    for (int i = 1; i <= steps; ++i) {
      const float yaw = glm::radians(start + turn * static_cast<float>(i) / static_cast<float>(steps));
      ASSERT_TRUE(pilot_->WalkTo(centre + 8.0f * glm::vec3(std::sin(yaw), 0.0f, std::cos(yaw)), 0.6f)) << Feet();
    }
  };
  ASSERT_TRUE(pilot_->WalkTo(centre + 8.0f * glm::normalize(pilot_->feet() - centre), 0.6f)) << Feet();
  around(30.0f);
  const glm::vec3 step{doorway.x + out.x * 1.4f, 0.0f, doorway.z + out.z * 1.4f};
  ASSERT_TRUE(pilot_->WalkTo(step, 0.15f)) << Feet();
  LookUntilShown(front->offsetObj->position());
  EXPECT_EQ(Look().layerType, Torvend::TypeLayer::DOOR);
  EXPECT_EQ(Label(), "Door");
  pilot_->Tap(Act::Interact);
  EXPECT_TRUE(front->isOpen);
  pilot_->Step(100);  // 1.5 s
  EXPECT_FALSE(front->isHandle);

  // In through the middle of the doorway, to the food on the table.
  ASSERT_TRUE(pilot_->WalkTo({doorway.x + out.x * 0.6f, 0.0f, doorway.z + out.z * 0.6f}, 0.08f)) << Feet();
  ASSERT_TRUE(pilot_->WalkTo({doorway.x - out.x * 1.2f, 0.0f, doorway.z - out.z * 1.2f}, 0.2f))
      << Feet() << " doorway " << doorway.x << ", " << doorway.z << " out " << out.x << ", " << out.z << " leaf at "
      << front->transform().position().x << ", " << front->transform().position().z << " leaf right "
      << front->transform().right().x << ", " << front->transform().right().z;
  engine::SceneObject* food = NearestFood(*house, pilot_->eye());
  ASSERT_NE(food, nullptr);
  ASSERT_TRUE(pilot_->WalkTo(food->transform().position(), 1.0f)) << Feet();
  Torvend::PlayerVitals& vitals = *game.vitals.get();
  LookUntilShown(food->transform().position());
  EXPECT_EQ(Label(), "Food");
  const float foodBefore = vitals.Food(), hpBefore = vitals.Health();
  const float restore = food->GetComponent<Torvend::InteractItem>()->hpRestore;
  pilot_->Tap(Act::Interact);
  EXPECT_FALSE(food->activeSelf()) << "eaten";
  EXPECT_GE(vitals.Food(), std::min(foodBefore + restore * 2.0f / 3.0f - 0.5f, vitals.maxFood));
  EXPECT_GT(vitals.Health(), std::min(hpBefore, vitals.maxHealth - 1.0f));
}

}  // namespace
}  // namespace scenario
