// The player and the cars on the real Game scene, played only through the
// input devices: getting in and driving off (with the keyboard and the
// mouse, and once with a virtual gamepad), refuelling from a can, taking a
// wheel off and fitting it back, dropping a part and picking it up again,
// the parts and cans that do not fit, and eating food in a house.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Maths.h"
#include "engine/physics/RigidBody.h"
#include "tests/scenario/InteractionScenario.h"

namespace scenario {
namespace {

using Torvend::TypePart;

class Interaction : public ::testing::Test {
 protected:
  void SetUp() override {
    pilot_->afterEachFrame = [] { CheckWorld(); };
  }
  // Walks to a spot beside the first car's driver door, facing the car.
  void ToDriverDoor() {
    ASSERT_TRUE(pilot_->WalkPath({kBesideDoor}, 0.15f)) << "at " << Feet();
  }
  std::string Feet() const {
    const glm::vec3 f = pilot_->feet();
    return std::to_string(f.x) + ", " + std::to_string(f.z);
  }
  // Looks at the target until the look-at ray has shown its take button.
  void LookUntilShown(const glm::vec3& target) {
    ASSERT_TRUE(pilot_->LookAt(target, 1.0f)) << "could not aim";
    for (int i = 0; i < 60 && !(Look().isShowedObj && Look().isComplete); ++i) pilot_->Step();
    ASSERT_TRUE(Look().isShowedObj) << "no button at the target";
  }
  // Walks into the garage by its middle, then along the back to a point.
  void ToGarageBack(float x) {
    ASSERT_TRUE(pilot_->WalkPath({kGarageMouth, kGarageAisle, {x, 0.0f, kBackAisleZ}}, 0.25f)) << "at " << Feet();
  }
  void OutOfGarageTo(const glm::vec3& point) {
    ASSERT_TRUE(pilot_->WalkPath({{pilot_->feet().x, 0.0f, kBackAisleZ}, kGarageAisle, kGarageMouth, point}, 0.25f))
        << "at " << Feet();
  }
  // Picks a loose part up from the back aisle, crouched so it is in reach.
  void FetchFromGarage(CarItem& item) {
    ToGarageBack(item.transform().position().x);
    pilot_->Tap(Act::Crouch);
    pilot_->Step(30);
    LookUntilShown(item.transform().position());
    pilot_->Tap(Act::Interact);
    ASSERT_EQ(Game().playerActive, PlayerActive::TAKED);
    ASSERT_EQ(Game().carItem.get(), &item);
    pilot_->Tap(Act::Crouch);
    pilot_->Step(30);
  }
  // Fits the carried part into its slot on the first car, from beside it.
  void FitInto(CarPart& slot, const glm::vec3& standAt) {
    ASSERT_TRUE(pilot_->WalkTo(standAt, 0.2f)) << "at " << Feet();
    ASSERT_TRUE(slot.isGreen) << "the empty slot shows green while its part is carried";
    LookUntilShown(slot.offsetObj->position());
    pilot_->Tap(Act::Interact);
    ASSERT_EQ(Game().playerActive, PlayerActive::WALK);
    ASSERT_TRUE(slot.sceneObject().activeSelf());
    ASSERT_FALSE(slot.isGreen);
  }

  // Beside the driver's door of the first car (it stands on the apron
  // facing down the road, its left side toward the road).
  static constexpr glm::vec3 kBesideDoor{600.85f, 0.0f, 7.0f};
  static constexpr glm::vec3 kGarageMouth{600.4f, 0.0f, 15.5f};
  static constexpr glm::vec3 kGarageAisle{600.4f, 0.0f, 24.3f};
  static constexpr float kBackAisleZ = 24.3f;

  std::unique_ptr<gametest::GameScene> g_ = std::make_unique<gametest::GameScene>();
  std::unique_ptr<OnFootPilot> pilot_ = std::make_unique<OnFootPilot>(*g_);
};

TEST_F(Interaction, GettingInAndDrivingOffWithTheKeyboardAndMouse) {
  // A continued game: the first car lacks its battery and its front left
  // wheel, which lie in the garage.
  ContinueWithLooseParts(*g_, {CarParts::battery, CarParts::wheelFrontLeft});
  pilot_ = std::make_unique<OnFootPilot>(*g_);
  pilot_->afterEachFrame = [] { CheckWorld(); };
  GameController& game = Game();
  CarPart& door = Slot(TypeCar::Muscle, CarParts::doorFrontLeft);
  CarPart& seat = Slot(TypeCar::Muscle, CarParts::seatFrontLeft);
  ASSERT_FALSE(Slot(TypeCar::Muscle, CarParts::battery).sceneObject().activeSelf());
  ASSERT_TRUE(door.sceneObject().activeSelf());

  // 1. At the driver's door the button reads "Open".
  ToDriverDoor();
  LookUntilShown(door.offsetObj->position());
  EXPECT_EQ(Look().carPart.get(), &door);
  EXPECT_TRUE(InteractButtonShown());
  EXPECT_EQ(InteractCaption(), "Open");
  EXPECT_FALSE(Label().empty());

  // 2. Adjust swings it open in 1 s.
  const glm::quat shut = door.transform().localRotation();
  pilot_->Tap(Act::Adjust);
  EXPECT_TRUE(door.isOpened);
  pilot_->Step(60);
  const float opened = glm::degrees(glm::angle(glm::inverse(shut) * door.transform().localRotation()));
  EXPECT_NEAR(opened, 70.0f, 0.5f) << "open after a second";

  // 3. At the seat it reads "Get in"; adjust gets the player in.
  LookUntilShown(seat.offsetObj->position());
  EXPECT_EQ(InteractCaption(), "Get in");
  pilot_->Tap(Act::Adjust);
  ASSERT_EQ(game.playerActive, PlayerActive::DRIVE);
  EXPECT_FALSE(game.playerGO->activeSelf()) << "the player is hidden";
  EXPECT_TRUE(game.camCar->sceneObject().activeSelf()) << "the car camera";
  EXPECT_TRUE(Gui().inCar) << "the car canvas";
  EXPECT_FALSE(TakeButtonShown());
  EXPECT_FALSE(door.isOpened) << "open parts close on getting in";

  // 4. Without its battery and a wheel the car names them and stays still.
  EXPECT_FALSE(Stats(TypeCar::Muscle).isStart);
  EXPECT_TRUE(Car(TypeCar::Muscle).Rigidbody()->isKinematic());
  ASSERT_TRUE(Gui().panelDetails && Gui().panelDetails->activeSelf());
  EXPECT_EQ(Gui().txtDetails[0]->text(), game.GetTextPart(CarParts::battery));
  EXPECT_EQ(Gui().txtDetails[1]->text(), game.GetTextPart(CarParts::wheelBackLeft)) << "all wheels as one";
  EXPECT_FALSE(Gui().detailsGO[2]->activeSelf());
  pilot_->Step(30);
  pilot_->Tap(Act::Adjust);  // out again at once: the car stands still
  ASSERT_EQ(game.playerActive, PlayerActive::WALK);

  // Fetch and fit the wheel, then the battery.
  FetchFromGarage(Item(TypeCar::Muscle, CarParts::wheelFrontLeft));
  OutOfGarageTo({599.55f, 0.0f, 6.9f});
  FitInto(Slot(TypeCar::Muscle, CarParts::wheelFrontLeft), {599.55f, 0.0f, 6.9f});
  EXPECT_FALSE(Item(TypeCar::Muscle, CarParts::wheelFrontLeft).sceneObject().activeSelf());
  FetchFromGarage(Item(TypeCar::Muscle, CarParts::battery));
  OutOfGarageTo({598.6f, 0.0f, 7.0f});
  FitInto(Slot(TypeCar::Muscle, CarParts::battery), {598.6f, 0.0f, 7.0f});

  // 2-4 again: now the engine starts at once and the car comes alive.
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

  // 5-6. Drive off down the road: the car moves, fuel burns, the odometer grows.
  const glm::vec3 start = Car(TypeCar::Muscle).transform().position();
  const float fuel = Stats(TypeCar::Muscle).fuelTank;
  pilot_->Key(engine::Key::W, true);
  pilot_->Step(180);
  pilot_->Key(engine::Key::W, false);
  EXPECT_GT(Car(TypeCar::Muscle).SpeedKPH(), 15.0f);
  EXPECT_GT(glm::distance(Car(TypeCar::Muscle).transform().position(), start), 5.0f);
  EXPECT_LT(Stats(TypeCar::Muscle).fuelTank, fuel);
  EXPECT_GT(game.odometr, 0.0f);
  pilot_->Key(engine::Key::S, true);
  for (int i = 0; i < 600 && Stats(TypeCar::Muscle).KMH >= 1.0f; ++i) pilot_->Step();
  pilot_->Key(engine::Key::S, false);
  ASSERT_LT(Stats(TypeCar::Muscle).KMH, GameController::kGetOutMaxMph);

  // 7. Out, 0.3 m above the exit point; the engine keeps running.
  const glm::vec3 exit = Manager(TypeCar::Muscle).getOutPos->position();
  pilot_->Tap(Act::GetOut);
  ASSERT_EQ(game.playerActive, PlayerActive::WALK);
  EXPECT_TRUE(game.playerGO->activeSelf());
  const glm::vec3 feet = pilot_->feet();
  EXPECT_NEAR(feet.x, exit.x, 0.05f);
  EXPECT_NEAR(feet.z, exit.z, 0.05f);
  EXPECT_NEAR(feet.y, exit.y + GameController::kGetOutLift, 0.1f);
  EXPECT_TRUE(Stats(TypeCar::Muscle).isStart);
  EXPECT_TRUE(Car(TypeCar::Muscle).Rigidbody()->isKinematic());
  EXPECT_FALSE(Car(TypeCar::Muscle).enabled());
}

}  // namespace
}  // namespace scenario
