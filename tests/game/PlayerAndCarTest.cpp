// The player-and-car operations in the fixture scene, driven through the
// look-at ray: taking a fitted part off, picking up, fitting, dropping,
// refuelling from a can, adjusting doors, crouching, and everything a held
// game (an overlay screen up) must refuse.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/input/Controls.h"
#include "tests/game/PlayRig.h"

namespace gametest {
namespace {

using Torvend::GameState;
using Torvend::SoundHook;

// Checks the player-and-car operations by putting the view where a player would look, running
// frames until the look-at button is in, then calling the controller or pressing a key. The
// results are read back from slots, loose items, tanks, sounds and display calls. The look helpers
// rest on LookAtPoint, and PickUp and TakeOff add the interaction to them. Looking must come
// before acting, because the controller acts on the target that the raycast manager has on record.
// Several tests therefore force or outdate that record by hand to show that the controller refuses
// by itself.
struct PlayerAndCar : ::testing::Test {
  // Stays first: members are initialised in declaration order, and the three references below are
  // bound through it.
  PlayScene p;
  FakeDisplay& display = *p.g.display;
  RaycastManager& look = p.look();
  GameController& game = p.game();

  void SetUp() override {
    p.rig.AimAway();
    p.Frame(30);  // the loose items settle
  }
  // Looks at a thing until its button is fully in.
  void LookAtPoint(const glm::vec3& eye, const glm::vec3& target) {
    p.rig.Aim(eye, target);
    p.ToNextCast();  // the new target is classified
    // Waits at most 60 frames, so a target that never gets a button fails at the assertion below
    // instead of hanging the test.
    for (int i = 0; i < 60 && !(look.isShowedObj && look.isComplete); ++i) p.Frame();
    // ASSERT macros return from the function they stand in, so this helper and those like it must
    // return void.
    ASSERT_TRUE(look.isShowedObj);
  }
  void LookAtItem(const CarItem& item) {
    const glm::vec3 at = item.transform().position();
    // The eye stands to one side and above, exactly 1 unit away (0.8 and 0.6 are the sides of a
    // right triangle with hypotenuse 1), so the ray slopes down onto an item on the ground.
    LookAtPoint(at + glm::vec3(-0.8f, 0.6f, 0.0f), at);
  }
  void LookAtSlot(const CarPart& slot) {
    const glm::vec3 at = slot.transform().position();
    // Same distance of 1 unit, but level with the slot.
    LookAtPoint(at - glm::vec3(1.0f, 0.0f, 0.0f), at);
  }
  void LookAtFiller(const InteractItem& filler) {
    const glm::vec3 at = filler.transform().position();
    LookAtPoint(at - glm::vec3(1.0f, 0.0f, 0.0f), at);
  }
  void PickUp(CarItem& item) {
    LookAtItem(item);
    game.SetInteract();
    ASSERT_EQ(game.playerActive, PlayerActive::TAKED);
    // A loose item glides to the hand, and this second lets it arrive before the caller goes on.
    p.Run(1.0f);
  }
  // Needs no wait at the end, unlike PickUp: a part taken off a car is at its carrying point at
  // once.
  void TakeOff(const CarRig& car, CarParts id) {
    LookAtSlot(*car.Part(id));
    game.SetInteract();
    ASSERT_EQ(game.playerActive, PlayerActive::TAKED);
  }
  // Marks a car as running, as getting into a complete car leaves it.
  static void Running(const CarRig& car) {
    car.stats->isStart = true;
    car.car->SetEnabled(true);
    car.bridge->SetEnabled(true);
  }
  // Needs all three flags, so a false result means at least one of them went off, not that all
  // did.
  static bool IsRunning(const CarRig& car) {
    return car.stats->isStart && car.car->enabled() && car.bridge->enabled();
  }
};

// --- taking off, fitting, dropping ----------------------------------------------------

TEST_F(PlayerAndCar, TakingAWheelOffStopsThatCarsEngineAndPutsTheWheelInHand) {
  Running(p.g.muscle);
  Running(p.g.suv);
  // The current car is deliberately the other one: the engine that stops must follow from the part
  // taken, not from curType.
  game.curType = TypeCar::Muscle;
  CarItem& wheel = *p.rig.suv.parts.at(CarParts::wheelBackLeft);
  CarPart& slot = *p.g.suv.Part(CarParts::wheelBackLeft);
  const std::size_t soundsBefore = p.hooks->sounds.size();
  // Brick 2 goes with the back left wheel, as 0 and 1 go with the front left and front right
  // wheels in the tests below. Its state is remembered because the check is that nothing changes.
  const bool brickBefore = p.g.suv.bricks[2]->activeSelf();
  TakeOff(p.g.suv, CarParts::wheelBackLeft);

  EXPECT_EQ(game.curType, TypeCar::SUV);
  EXPECT_FALSE(IsRunning(p.g.suv));
  EXPECT_TRUE(IsRunning(p.g.muscle)) << "the other car's engine runs on";
  EXPECT_TRUE(slot.isGreen);
  EXPECT_TRUE(slot.sceneObject().activeSelf()) << "the green slot stays in place";
  EXPECT_EQ(game.curPart.get(), &slot);
  EXPECT_EQ(game.carItem.get(), &wheel);
  EXPECT_TRUE(wheel.sceneObject().activeSelf());
  EXPECT_EQ(wheel.transform().parent(), p.rig.pivotHand);
  // Measures from the item's anchor, not its origin: the item is a child of the hand pivot, yet is
  // placed so that its anchor meets the car-part pivot.
  const glm::vec3 anchorGap = wheel.offSetObj->position() - p.rig.pivotCar->position();
  EXPECT_LT(glm::length(anchorGap), 1e-3f) << "its anchor sits at the part-carrying point at once";
  EXPECT_TRUE(wheel.rb->isKinematic());
  EXPECT_FALSE(wheel.col->enabled());
  EXPECT_EQ(display.calls.back(), "DropButton on");
  EXPECT_EQ(p.hooks->sounds.size(), soundsBefore) << "taking a part off plays nothing";
  EXPECT_EQ(p.g.suv.bricks[2]->activeSelf(), brickBefore) << "the bricks wait until the slot is finished";
  EXPECT_EQ(look.carPart.get(), &slot);
}

TEST_F(PlayerAndCar, TheFirstCarsSeatComesOffTheSecondCarsNever) {
  // The button does show at this seat, as LookAtSlot requires, so the refusal comes from the
  // interaction and not from the targeting.
  LookAtSlot(*p.g.suv.Part(CarParts::seatFrontLeft));
  game.SetInteract();
  EXPECT_EQ(game.playerActive, PlayerActive::WALK);
  EXPECT_FALSE(p.g.suv.Part(CarParts::seatFrontLeft)->isGreen);
  TakeOff(p.g.muscle, CarParts::seatFrontLeft);
  EXPECT_EQ(game.carItem.get(), p.rig.muscle.parts.at(CarParts::seatFrontLeft));
}

TEST_F(PlayerAndCar, FittingShowsTheSlotTwoEffectsAndPlaysTheFitSound) {
  CarPart& slot = *p.g.muscle.Part(CarParts::wheelFrontRight);
  CarItem& wheel = *p.rig.muscle.parts.at(CarParts::wheelFrontRight);
  TakeOff(p.g.muscle, CarParts::wheelFrontRight);
  // Cleared after the part is off, so the counts below cover the fitting alone.
  p.hooks->sounds.clear();
  p.hooks->pools.clear();
  // Looks at the same slot again so that a new cast classifies it in its green state.
  LookAtSlot(slot);
  game.SetInteract();

  EXPECT_EQ(game.playerActive, PlayerActive::WALK);
  EXPECT_TRUE(slot.sceneObject().activeSelf());
  EXPECT_FALSE(slot.isGreen);
  // Green is shown by swapping the renderer's material, so fitting must put the remembered one
  // back.
  EXPECT_EQ(slot.rend[0]->sharedMaterial(), slot.oldMaterial[0]);
  EXPECT_EQ(game.curPart.get(), nullptr);
  EXPECT_EQ(game.carItem.get(), &wheel) << "the fitted item stays named until the next pick-up";
  // A part has two objects, the slot on the car and the loose item. Once fitted, the slot is shown
  // and the item is hidden, back under its car's parent and parked at the origin.
  EXPECT_FALSE(wheel.sceneObject().activeSelf());
  EXPECT_EQ(wheel.transform().parent(), &p.rig.muscle.parent->transform());
  EXPECT_EQ(wheel.transform().position(), glm::vec3(0.0f));
  EXPECT_EQ(p.hooks->pools, (std::vector<int>{0, 0})) << "the effect twice";
  for (engine::SceneObject* fx : p.rig.effects) {
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_LT(glm::distance(fx->transform().position(), slot.offsetObj->position()), 1e-4f);
  }
  ASSERT_EQ(p.hooks->sounds.size(), 1u);
  // Two neighbouring sound ids count as the fit sound, and either may be played.
  EXPECT_TRUE(p.hooks->sounds[0] == SoundHook::kFit || p.hooks->sounds[0] == SoundHook::kFit + 1);
  EXPECT_FALSE(p.g.muscle.bricks[1]->activeSelf());
  EXPECT_EQ(display.calls.back(), "DropButton off");
}

TEST_F(PlayerAndCar, DroppingAPartHidesItsSlotShowsTheBrickAndItCanBePickedUpAgain) {
  CarPart& slot = *p.g.muscle.Part(CarParts::wheelFrontLeft);
  CarItem& wheel = *p.rig.muscle.parts.at(CarParts::wheelFrontLeft);
  TakeOff(p.g.muscle, CarParts::wheelFrontLeft);
  // Read before the drop, as the direction the throw is measured against.
  const glm::vec3 forward = p.rig.pivotHand->forward();
  game.DropItem();
  EXPECT_EQ(game.playerActive, PlayerActive::WALK);
  EXPECT_EQ(game.carItem.get(), nullptr);
  EXPECT_FALSE(slot.sceneObject().activeSelf());
  EXPECT_FALSE(slot.isGreen);
  EXPECT_TRUE(p.g.muscle.bricks[0]->activeSelf());
  EXPECT_EQ(wheel.transform().parent(), &p.rig.muscle.parent->transform());
  EXPECT_FALSE(wheel.rb->isKinematic());
  EXPECT_TRUE(wheel.col->enabled());
  // The dot product gives the speed along the throw direction. No frame has run since the drop, so
  // gravity has not yet changed it.
  EXPECT_NEAR(glm::dot(wheel.rb->velocity(), forward), CarItem::kThrowSpeed, 1e-3f);
  EXPECT_EQ(p.hooks->sounds.back(), SoundHook::kDrop);

  // It falls to the ground and lies there to be picked up again.
  p.Run(3.0f);
  EXPECT_LT(wheel.transform().position().y, 0.3f);
  PickUp(wheel);
  // Picking up undoes what the drop did to the slot: it is shown again, green, and becomes the
  // current part, ready for fitting.
  EXPECT_TRUE(slot.sceneObject().activeSelf());
  EXPECT_TRUE(slot.isGreen);
  EXPECT_EQ(game.curPart.get(), &slot);
  EXPECT_TRUE(SoundHook::kPickUp == p.hooks->sounds.back() || SoundHook::kPickUp + 1 == p.hooks->sounds.back());
  EXPECT_EQ(wheel.transform().parent(), p.rig.pivotHand) << "the glide ended in the hand";
}

TEST_F(PlayerAndCar, DroppingACanChangesNoPartAndThePetrolCanLiesUnderTheSceneRoot) {
  struct Case {
    CarItem* can;
    engine::Transform* parent;
  };
  // Each can is paired with the parent expected after a drop; a null parent means the scene root.
  const std::vector<Case> cases = {{p.rig.muscle.petrol, nullptr},
                                   {p.rig.muscle.oil, &p.rig.muscle.parent->transform()},
                                   {p.rig.muscle.coolant, &p.rig.muscle.parent->transform()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.can->sceneObject().name());
    // Looks away first so that the button of the previous can is gone before the next one is
    // targeted.
    p.rig.AimAway();
    p.Run(0.3f);
    PickUp(*c.can);
    EXPECT_EQ(game.curPart.get(), nullptr) << "a can selects no slot";
    EXPECT_EQ(c.can->transform().parent(), p.rig.pivotHand);
    for (const CarPart* part : p.g.muscle.parts) EXPECT_FALSE(part->isGreen);
    game.DropItem();
    EXPECT_EQ(c.can->transform().parent(), c.parent);
    // The counterpart of dropping a part: with no slot selected, none may be hidden.
    for (const CarPart* part : p.g.muscle.parts) EXPECT_TRUE(part->sceneObject().activeSelf());
    p.Run(2.0f);
  }
}

TEST_F(PlayerAndCar, APartOfOneCarIsNeverFittedToTheOther) {
  TakeOff(p.g.muscle, CarParts::wheelFrontLeft);
  p.hooks->pools.clear();
  CarPart& other = *p.g.suv.Part(CarParts::wheelFrontLeft);
  // Aims directly instead of through LookAtSlot, which would fail the test when no button appears.
  p.rig.AimFromLeft(other.transform().position());
  p.Run(0.5f);
  EXPECT_FALSE(look.isShowedObj) << "no button at the other car's slot";
  // Even offered that slot, nothing is fitted there.
  look.greenCarPart = &other;
  look.isShowedObj = true;
  look.layerType = TypeLayer::PART;
  game.SetInteract();
  EXPECT_EQ(game.playerActive, PlayerActive::TAKED);
  EXPECT_EQ(game.carItem.get(), p.rig.muscle.parts.at(CarParts::wheelFrontLeft));
  EXPECT_TRUE(p.g.muscle.Part(CarParts::wheelFrontLeft)->isGreen);
  EXPECT_TRUE(other.sceneObject().activeSelf());
  EXPECT_TRUE(p.hooks->pools.empty());
}

TEST_F(PlayerAndCar, ASlotWithoutItsLooseItemStaysOnTheCar) {
  // The hood's loose item is gone (a broken scene): there is nothing to take.
  engine::SceneObject& hoodItem = p.rig.muscle.parts.at(CarParts::hood)->sceneObject();
  engine::Destroy(hoodItem);
  p.Frame();
  // Makes sure of the precondition: the slot no longer leads to an item. LookAtSlot below still
  // gets its button, so it is SetInteract that has to cope with the null item.
  ASSERT_EQ(p.rig.items->GetItm(*p.g.muscle.Part(CarParts::hood)), nullptr);
  LookAtSlot(*p.g.muscle.Part(CarParts::hood));
  game.SetInteract();
  EXPECT_EQ(game.playerActive, PlayerActive::WALK);
  EXPECT_FALSE(p.g.muscle.Part(CarParts::hood)->isGreen);
  EXPECT_TRUE(p.g.muscle.Part(CarParts::hood)->sceneObject().activeSelf());
}

// --- refuelling ---------------------------------------------------------------------------

struct Refuel : PlayerAndCar {
  // The can in hand, its fitting filler looked at with the button in.
  void Ready(CarItem& can, InteractItem& filler) {
    // The can comes first, because a filler gets its button only while a can of its kind is
    // carried.
    PickUp(can);
    LookAtFiller(filler);
    ASSERT_EQ(game.itm.get(), &filler);
    // True only when a refuelling step would be accepted now; a held game or a filler of another
    // kind makes it false.
    ASSERT_TRUE(game.CheckEngine());
  }
};

TEST_F(Refuel, AStepClampsToTheCapacityAndStillOpensTheCap) {
  Ready(*p.rig.muscle.petrol, *p.rig.muscle.fillers[0]);
  CarStats& stats = *p.g.muscle.stats;
  // One step adds 0.15, as the other refuelling tests show, so 71.9 would become 72.05 and must
  // stop at 72.0.
  stats.fuelTank = 71.9f;
  game.RefuelCar();
  EXPECT_FLOAT_EQ(stats.fuelTank, 72.0f);
  EXPECT_TRUE(p.g.muscle.capTank->GetBool("capOpen"));
  EXPECT_TRUE(stats.isOpenCap);
  p.Run(1.0f);
  EXPECT_GT(stats.timerCap, 0.9f);
  // The tank is already full, so this step adds nothing, yet it still restarts the timer and keeps
  // the cap open.
  game.RefuelCar();
  EXPECT_FLOAT_EQ(stats.fuelTank, 72.0f);
  EXPECT_FLOAT_EQ(stats.timerCap, 0.0f) << "the cap timer restarts";
  EXPECT_EQ(display.targetText, "Fuel 72.0/72.0");
  // The cap closes 2 s after the last step.
  p.Run(1.9f);
  EXPECT_TRUE(p.g.muscle.capTank->GetBool("capOpen"));
  // Brings the time since the last step from 1.9 s to 2.1 s, so the two checks lie on either side
  // of the limit.
  p.Run(0.2f);
  EXPECT_FALSE(p.g.muscle.capTank->GetBool("capOpen"));
}

TEST_F(Refuel, TheSecondCarsFillerRefuelsTheSecondCarWhicheverCarIsCurrent) {
  Ready(*p.rig.suv.coolant, *p.rig.suv.fillers[2]);
  // Both tanks start equal, so a step credited to the wrong car would show in either check.
  p.g.suv.stats->coolrantTank = 10.0f;
  p.g.muscle.stats->coolrantTank = 10.0f;
  game.curType = TypeCar::Muscle;
  game.RefuelCar();
  EXPECT_FLOAT_EQ(p.g.suv.stats->coolrantTank, 10.15f);
  EXPECT_FLOAT_EQ(p.g.muscle.stats->coolrantTank, 10.0f);
}

TEST_F(Refuel, ACanRefuelsOnlyAFillerOfItsKind) {
  PickUp(*p.rig.muscle.petrol);
  // Fillers are indexed 0 for petrol, 1 for oil and 2 for coolant; these are the two that do not
  // match the petrol can.
  for (InteractItem* filler : {p.rig.muscle.fillers[1], p.rig.muscle.fillers[2]}) {
    p.rig.AimFromLeft(filler->transform().position());
    p.Run(0.5f);
    EXPECT_FALSE(look.isShowedObj);
    EXPECT_FALSE(game.CheckEngine());
    // Even with the filler on record and the button forced up.
    game.itm = filler;
    look.isShowedObj = true;
    const float oil = p.g.muscle.stats->oilTank = 3.0f;
    const float coolant = p.g.muscle.stats->coolrantTank = 3.0f;
    game.RefuelCar();
    EXPECT_FLOAT_EQ(p.g.muscle.stats->oilTank, oil);
    EXPECT_FLOAT_EQ(p.g.muscle.stats->coolrantTank, coolant);
    // Takes the forced button away again, or the next round would find it still set.
    look.isShowedObj = false;
  }
}

TEST_F(Refuel, AFillerRecordedForAnEarlierCanRefuelsNothing) {
  Ready(*p.rig.muscle.oil, *p.rig.muscle.fillers[1]);
  game.DropItem();
  ASSERT_EQ(game.itm.get(), p.rig.muscle.fillers[1]) << "the record stays after the can is dropped";
  // On foot, with some other button up, the held use reaches RefuelCar.
  LookAtItem(*p.rig.muscle.parts.at(CarParts::battery));
  p.g.muscle.stats->oilTank = 2.0f;
  game.RefuelCar();
  EXPECT_FLOAT_EQ(p.g.muscle.stats->oilTank, 2.0f);
  // Carrying a part, with its slot's button up: nothing either.
  game.SetInteract();
  ASSERT_EQ(game.playerActive, PlayerActive::TAKED);
  LookAtSlot(*p.g.muscle.Part(CarParts::battery));
  // Set again by hand, so the check does not depend on what the looks in between left on record.
  game.itm = p.rig.muscle.fillers[1];
  game.RefuelCar();
  EXPECT_FLOAT_EQ(p.g.muscle.stats->oilTank, 2.0f);
}

// --- doors of the car and of the house -------------------------------------------------

TEST_F(PlayerAndCar, ADoorMovesOnlyWhileItIsTheShownTarget) {
  CarPart& door = *p.g.muscle.Part(CarParts::doorFrontLeft);
  LookAtSlot(door);
  game.SetAdjust();
  EXPECT_TRUE(door.isOpened);
  p.Run(1.2f);
  p.rig.AimAway();
  p.Run(0.5f);
  ASSERT_FALSE(look.isShowedObj);
  // The part record outlives the button, so SetAdjust has to check that the button is shown and
  // not merely that a part is recorded.
  ASSERT_EQ(look.carPart.get(), &door) << "still on record";
  game.SetAdjust();
  EXPECT_TRUE(door.isOpened) << "looked away: the door stays as it is";

  const glm::vec3 handle = p.rig.door->offsetObj->position();
  // The house door is approached along the z axis, unlike the items and slots of the cars.
  LookAtPoint(handle + glm::vec3(0.0f, 0.0f, -1.2f), handle);
  game.SetInteract();
  EXPECT_TRUE(p.rig.door->isOpen);
  p.Run(2.0f);
  p.rig.AimAway();
  p.Run(0.5f);
  look.layerType = TypeLayer::DOOR;  // a stale record with the button gone
  game.SetInteract();
  EXPECT_TRUE(p.rig.door->isOpen);
}

TEST_F(PlayerAndCar, TheCrouchActsOnFootAndCarryingButNotWhileDriving) {
  game.PlayerSitChange();
  // The flag reads opposite to its name: it is true while crouched and false while standing.
  EXPECT_TRUE(p.rig.height->isUp);
  // Lets the change of height finish before the next toggle.
  p.Run(0.6f);
  game.PlayerSitChange();
  EXPECT_FALSE(p.rig.height->isUp);
  p.Run(0.6f);
  game.GetInCar();
  ASSERT_EQ(game.playerActive, PlayerActive::DRIVE);
  game.PlayerSitChange();
  EXPECT_FALSE(p.rig.height->isUp);
  // Still complete, so the refused toggle did not even start a movement.
  EXPECT_TRUE(p.rig.height->isComplete);
}

// --- a held game ----------------------------------------------------------------------------

TEST_F(PlayerAndCar, WhileTheGameIsHeldInteractAdjustDropCrouchAndUseDoNothing) {
  Devices devices(p.g.input);
  // One frame with the key down and one with it up, so that each call is a separate key press.
  auto press = [&](engine::Key key) {
    devices.Key(key, true);
    p.Frame();
    devices.Key(key, false);
    p.Frame();
  };
  CarItem& can = *p.rig.muscle.petrol;
  // Interact (F) at a loose item, held: nothing is picked up.
  LookAtItem(can);
  display.ShowCanvas(Torvend::CanvasType::Pause);
  ASSERT_EQ(game.gameState, GameState::HOLD);
  press(engine::Key::F);
  EXPECT_EQ(game.playerActive, PlayerActive::WALK);
  // Crouch (Z), held: the view stays up.
  press(engine::Key::Z);
  EXPECT_FALSE(p.rig.height->isUp);
  // Adjust (E) at the seat, held: nobody gets in.
  LookAtSlot(*p.g.muscle.Part(CarParts::seatFrontLeft));
  press(engine::Key::E);
  EXPECT_EQ(game.playerActive, PlayerActive::WALK);

  // Resumed, the same keys act.
  display.HideCanvas(Torvend::CanvasType::Pause);
  ASSERT_EQ(game.gameState, GameState::GAME);
  LookAtItem(can);
  press(engine::Key::F);
  ASSERT_EQ(game.playerActive, PlayerActive::TAKED);
  p.Run(1.0f);
  LookAtFiller(*p.rig.muscle.fillers[0]);
  p.g.muscle.stats->fuelTank = 10.0f;

  // Held again: no refuelling step and no drop (G).
  display.ShowCanvas(Torvend::CanvasType::Death);
  EXPECT_FALSE(game.CheckEngine());
  game.RefuelCar();
  EXPECT_FLOAT_EQ(p.g.muscle.stats->fuelTank, 10.0f);
  press(engine::Key::G);
  EXPECT_EQ(game.playerActive, PlayerActive::TAKED);
  display.HideCanvas(Torvend::CanvasType::Death);
  // The same call as before the resume now adds its 0.15, which shows that the hold alone had
  // stopped it.
  game.RefuelCar();
  EXPECT_FLOAT_EQ(p.g.muscle.stats->fuelTank, 10.15f);
  press(engine::Key::G);
  EXPECT_EQ(game.playerActive, PlayerActive::WALK);
}

}  // namespace
}  // namespace gametest
