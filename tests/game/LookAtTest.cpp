// Look-at interaction in the fixture scene with real Bullet rays: what the
// view centre classifies, when the take button pops in and out, the part aim
// radius, the interact captions, the fillers' level labels on foot and with a
// can in hand, the slot ray while a part is carried, eating, and the sign at
// the locked car.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "tests/game/PlayRig.h"

namespace gametest {
namespace {

using Torvend::GameState;

// Drives the look-at logic from outside: a test typically places the camera with Aim or
// AimFromLeft, steps frames until a ray has been cast, then compares the target held by the
// RaycastManager with the button objects and the texts the fake display recorded. Casts run on
// frames whose count is a multiple of three, and a new target normally needs two of them: the
// first records it, the second shows its button. So the order is to aim, wait for the casts,
// check, and then act through the game controller. Carrying adds a pick-up along the same path.
struct LookAt : ::testing::Test {
  // Must stay the first member: members are initialised in declaration order, and the two
  // references below point into the scene that p builds.
  PlayScene p;
  FakeDisplay& display = *p.g.display;
  RaycastManager& look = p.look();

  void SetUp() override {
    p.rig.AimAway();
    p.Frame(4);
  }
  glm::vec3 Slot(CarParts id, const CarRig& car) const { return car.Part(id)->transform().position(); }
  glm::vec3 ItemPoint(const CarItem& item) const { return item.transform().position(); }
  bool TakeShown() const { return p.rig.take->sceneObject().activeSelf(); }
  bool InteractShown() const { return p.rig.interact->sceneObject().activeSelf(); }
  float TakeScale() const { return p.rig.take->scale().x; }
};

TEST_F(LookAt, ALooseItemPopsInAtTheSecondCastThatHitsItAndIsFullyIn035sLater) {
  CarItem& item = *p.rig.muscle.parts.at(CarParts::engine);
  p.Frame(30);  // let it settle on the ground
  p.rig.Aim(ItemPoint(item) + glm::vec3(-0.8f, 0.6f, 0.0f), ItemPoint(item));
  p.ToNextCast();
  EXPECT_EQ(look.layerType, TypeLayer::INTERACT);
  EXPECT_EQ(look.carItm.get(), &item);
  EXPECT_FALSE(look.isShowedObj) << "first seen after a pop-out: the looking flag is clear";
  EXPECT_FALSE(TakeShown());
  // The frame count was just a multiple of three, so these two frames cast nothing and the state
  // has to stay as it was.
  p.Frame(2);
  EXPECT_FALSE(look.isShowedObj);
  p.Frame();  // the second cast
  EXPECT_TRUE(look.isShowedObj);
  EXPECT_TRUE(TakeShown());
  EXPECT_TRUE(display.targetShown);
  EXPECT_EQ(display.targetText, "engine") << "no part names given: the id's own name";
  // Linear over 0.35 s: half way after 0.18 s, fully in after 0.36 s.
  // The pop-in frame itself takes the first step.
  p.Run(0.16f);
  EXPECT_NEAR(TakeScale(), 0.18f / 0.35f, 0.01f);
  EXPECT_FALSE(look.isComplete);
  p.Run(0.2f);
  EXPECT_TRUE(look.isComplete);
  EXPECT_GT(TakeScale(), 0.98f);
}

// The ray keeps hitting the hood's collider throughout. What changes is where offsetObj appears on
// screen, so the classification and the button are checked apart.
TEST_F(LookAt, AnOffCentrePartAnchorGetsNoButtonUntilItIsWithin022OfTheCentre) {
  CarPart& hood = *p.g.muscle.Part(CarParts::hood);
  engine::SceneObject& anchor = p.g.rt.activeScene().CreateObject("HoodAnchor", &hood.transform());
  hood.offsetObj = &anchor.transform();
  p.rig.AimFromLeft(Slot(CarParts::hood, p.g.muscle));
  auto placeAnchor = [&](float viewportX) {
    // Worked out from the camera's current pose, so it has to run after the aim. Depth 1 matches
    // the 1 m from which AimFromLeft looks.
    anchor.transform().SetPosition(p.rig.cam->ViewportToWorldPoint({viewportX, 0.5f, 1.0f}));
  };
  placeAnchor(0.75f);  // 0.25 off the centre
  p.ToNextCast();
  EXPECT_EQ(look.layerType, TypeLayer::PART);
  // Thirty frames hold ten casts, so a button that was merely late would show up here.
  for (int i = 0; i < 30; ++i) {
    p.Frame();
    ASSERT_FALSE(look.isShowedObj) << "frame " << i;
  }
  placeAnchor(0.71f);  // 0.21: inside the radius
  p.ToNextCast();
  EXPECT_TRUE(look.isShowedObj);
  EXPECT_TRUE(TakeShown());
}

TEST_F(LookAt, PartsThatOpenShowTheInteractButtonCaptionedGetInForASeatAndOpenOtherwise) {
  struct Case {
    CarParts id;
    bool interact;
    std::string caption;
  };
  const std::vector<Case> cases = {{CarParts::seatFrontLeft, true, "Get in"},
                                   {CarParts::hood, true, "Open"},
                                   {CarParts::engine, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Torvend::ToString(c.id));
    // Without this the hood's "Open" would still stand in the fake display when the engine, which
    // expects no caption, is checked.
    display.interactCaption.clear();
    p.rig.AimAway();
    p.Run(0.5f);
    ASSERT_FALSE(look.isShowedObj);
    p.rig.AimFromLeft(Slot(c.id, p.g.muscle));
    p.ToNextCast();
    p.ToNextCast();
    EXPECT_TRUE(look.isShowedObj);
    EXPECT_EQ(look.carPart.get(), p.g.muscle.Part(c.id));
    EXPECT_EQ(InteractShown(), c.interact);
    EXPECT_EQ(display.interactCaption, c.caption);
  }
}

TEST_F(LookAt, LookingStraightFromADoorToALooseItemDropsTheDoorsOpenButton) {
  CarItem& item = *p.rig.muscle.parts.at(CarParts::wheelFrontLeft);
  p.Frame(30);
  p.rig.AimFromLeft(Slot(CarParts::doorFrontLeft, p.g.muscle));
  p.ToNextCast();
  p.ToNextCast();
  ASSERT_TRUE(InteractShown());
  // Turned between two frames, just before a cast: the door's looking flag
  // still stands when the item is first hit.
  p.ToBeforeCast();
  p.rig.Aim(ItemPoint(item) + glm::vec3(-0.8f, 0.6f, 0.0f), ItemPoint(item));
  p.Frame();
  EXPECT_EQ(look.carItm.get(), &item);
  EXPECT_TRUE(look.isShowedObj) << "straight after a shown target the new one pops in at once";
  EXPECT_EQ(look.layerType, TypeLayer::INTERACT);
  // The looking flag stands before and after the change, so it cannot tell the two targets apart;
  // the button itself has to be checked.
  EXPECT_FALSE(InteractShown());
}

TEST_F(LookAt, AFillerOnFootShowsItsLevelInTheLabelAndNoButton) {
  p.rig.AimFromLeft(p.rig.muscle.fillers[0]->transform().position());
  p.ToNextCast();
  EXPECT_EQ(look.interactItem.get(), p.rig.muscle.fillers[0]);
  EXPECT_EQ(look.layerType, TypeLayer::NONE);
  EXPECT_TRUE(display.targetShown);
  EXPECT_EQ(display.targetText, "Fuel 72.0/72.0");
  p.Run(1.0f);
  EXPECT_FALSE(look.isShowedObj);
  EXPECT_FALSE(TakeShown());
  // The oil filler of the second car makes that car current.
  p.rig.AimFromLeft(p.rig.suv.fillers[1]->transform().position());
  p.ToNextCast();
  EXPECT_EQ(display.targetText, "Oil 5.7/5.7");
  EXPECT_EQ(p.game().curType, TypeCar::SUV);
}

// Adds the state in which an item is in hand. The rays at slots and fillers then answer whether
// the carried item fits, so a test calls PickUp before it aims at one.
struct Carrying : LookAt {
  // Picks up `item` through the look-at ray and the interact operation.
  void PickUp(CarItem& item) {
    p.Frame(30);
    p.rig.Aim(ItemPoint(item) + glm::vec3(-0.8f, 0.6f, 0.0f), ItemPoint(item));
    p.ToNextCast();
    p.ToNextCast();
    ASSERT_TRUE(look.isShowedObj);
    p.game().SetInteract();
    ASSERT_EQ(p.game().playerActive, PlayerActive::TAKED);
    ASSERT_EQ(p.game().carItem.get(), &item);
    p.Run(1.0f);  // the glide
  }
};

TEST_F(Carrying, TheOilCanGetsTheButtonAtTheOilFillerAndOnlyTheLevelAtTheCoolantOne) {
  PickUp(*p.rig.muscle.oil);
  InteractItem& oil = *p.rig.muscle.fillers[1];
  InteractItem& coolant = *p.rig.muscle.fillers[2];
  p.rig.AimFromLeft(oil.transform().position());
  p.ToNextCast();
  EXPECT_EQ(look.interactItem.get(), &oil);
  EXPECT_EQ(p.game().itm.get(), &oil);
  EXPECT_FALSE(look.isShowedObj) << "the first cast only records the filler";
  p.ToNextCast();
  EXPECT_TRUE(look.isShowedObj) << "the second cast shows the button: the can fits";
  EXPECT_EQ(display.targetText, "Oil 5.7/5.7");
  EXPECT_TRUE(p.game().CheckEngine());

  // Straight across to the coolant filler: the button goes, the level stays.
  p.rig.AimFromLeft(coolant.transform().position());
  // Twelve frames contain four casts. The label is checked in each frame from the one in which the
  // target changes, so oil text left over for even one frame fails. The check after the loop makes
  // sure that the target did change.
  for (int i = 0; i < 12; ++i) {
    p.Frame();
    if (look.interactItem.get() == &coolant) {
      EXPECT_EQ(display.targetText, "Coolant 15.0/15.0");
    }
  }
  EXPECT_EQ(look.interactItem.get(), &coolant);
  EXPECT_FALSE(look.isShowedObj);
  EXPECT_TRUE(display.targetShown);
  EXPECT_EQ(display.targetText, "Coolant 15.0/15.0");
  EXPECT_FALSE(p.game().CheckEngine());
}

TEST_F(Carrying, AWheelShowsTheButtonOnlyAtItsOwnSlotNotAnotherNorTheOtherCarsOfTheSameId) {
  PickUp(*p.rig.muscle.parts.at(CarParts::wheelFrontLeft));
  CarPart* own = p.g.muscle.Part(CarParts::wheelFrontLeft);
  EXPECT_EQ(look.carPart.get(), own);
  EXPECT_TRUE(own->isGreen);
  struct Case {
    const char* name;
    CarPart* slot;
    bool shown;
  };
  // The wheel's own slot comes first and last, so the button must go at the wrong slots and also
  // come back.
  const std::vector<Case> cases = {{"its own slot", own, true},
                                   {"another slot", p.g.muscle.Part(CarParts::wheelFrontRight), false},
                                   {"the other car's slot of its id", p.g.suv.Part(CarParts::wheelFrontLeft), false},
                                   {"its own slot again", own, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.rig.AimFromLeft(c.slot->transform().position());
    p.ToNextCast();
    p.Run(0.4f);
    // greenCarPart follows the slot under the ray even where the wheel does not fit; it is the
    // button that depends on both id and car.
    EXPECT_EQ(look.greenCarPart.get(), c.slot);
    EXPECT_EQ(look.isShowedObj, c.shown);
    EXPECT_EQ(TakeScale() > 0.98f, c.shown);
  }
}

TEST_F(LookAt, FoodGivesBackClampedHealthAndFoodDrawnBetweenTwoThirdsAndOneAndAHalf) {
  struct Case {
    float hpRestore;
    float hp;
    float foodMin, foodMax;
  };
  // Health is hpRestore held between 1 and 20: 30 gives 20, 0 gives 1 and 6 stays 6. Food is
  // bounded by two thirds and one and a half times the unclamped value: 30 gives 20 to 45, 6 gives
  // 4 to 9 and 0 gives 0.
  const std::vector<Case> cases = {{30.0f, 20.0f, 20.0f, 45.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {6.0f, 6.0f, 4.0f, 9.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hpRestore);
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      // Food is a random draw; twenty fixed seeds try its range in a repeatable way.
      engine::Random::Global().Seed(seed);
      p.rig.food->sceneObject().SetActive(true);
      p.rig.food->hpRestore = c.hpRestore;
      p.hooks->vitals.clear();
      p.rig.food->GetInteract();
      ASSERT_EQ(p.hooks->vitals.size(), 1u);
      const glm::vec3 v = p.hooks->vitals[0];
      EXPECT_FLOAT_EQ(v.x, c.hp);
      EXPECT_GE(v.y, c.foodMin);
      EXPECT_LE(v.y, c.foodMax);
      EXPECT_FLOAT_EQ(v.z, 0.0f);
      EXPECT_FALSE(p.rig.food->sceneObject().activeSelf());
    }
  }
}

TEST_F(LookAt, EatingGoesThroughTheRayAndTheInteractAction) {
  p.rig.Aim(p.rig.food->transform().position() + glm::vec3(-1.0f, 0.2f, 0.0f), p.rig.food->transform().position());
  p.ToNextCast();
  p.ToNextCast();
  ASSERT_EQ(look.layerType, TypeLayer::ITEM);
  ASSERT_TRUE(look.isShowedObj);
  EXPECT_EQ(display.targetText, "Food");
  p.game().SetInteract();
  EXPECT_EQ(p.hooks->vitals.size(), 1u);
  EXPECT_FALSE(p.rig.food->sceneObject().activeSelf());
  p.ToNextCast();
  EXPECT_FALSE(look.isShowedObj) << "eaten food is gone from the ray";
}

TEST_F(LookAt, TheSignAtTheLockedCarOpensTheOfferScreen) {
  // The rig adds the sign whether or not the second car is stored as unlocked, so the default
  // scene serves here.
  p.rig.Aim(p.rig.sign->transform().position() + glm::vec3(-1.0f, 0.0f, 0.0f), p.rig.sign->transform().position());
  p.ToNextCast();
  p.ToNextCast();
  EXPECT_EQ(display.targetText, "Unlock");
  p.game().SetInteract();
  EXPECT_EQ(display.Count("ShowCanvas Reward"), 1);
  EXPECT_EQ(p.game().gameState, GameState::HOLD);
}

TEST_F(LookAt, AThingWithNoneOfTheFourKindsCountsAsNoHit) {
  // On the item layer, so the ray's mask lets it be hit, but with no component added besides its
  // collider.
  engine::SceneObject& crate =
      Box(p.g.rt.activeScene(), "Crate", nullptr, p.rig.door->transform().position() + glm::vec3(-0.5f, 0.0f, 0.0f),
          glm::vec3(0.1f, 0.3f, 0.3f), kItemLayer, false);
  crate.SetActive(false);
  const glm::vec3 handle = p.rig.door->offsetObj->position();
  p.rig.Aim(handle + glm::vec3(0.0f, 0.0f, -1.2f), handle);
  p.ToNextCast();
  p.ToNextCast();
  ASSERT_TRUE(look.isShowedObj);
  ASSERT_EQ(look.layerType, TypeLayer::DOOR);
  // A crate in front of the door: nothing to act on.
  crate.transform().SetPosition(handle + glm::vec3(0.0f, 0.0f, -0.5f));
  // With a depth of 0.3 m the crate fills the stretch from 0.35 m to 0.65 m before the handle,
  // well inside the 1.2 m to the eye.
  crate.SetActive(true);
  p.ToNextCast();
  EXPECT_FALSE(look.isShowedObj);
  EXPECT_EQ(look.layerType, TypeLayer::NONE);
  EXPECT_FALSE(display.targetShown);
  p.game().SetInteract();
  p.Run(0.5f);
  EXPECT_FALSE(p.rig.door->isOpen) << "the door behind the crate was not the target";
}

TEST_F(LookAt, GettingInClearsTheLookAtDisplay) {
  p.rig.AimFromLeft(Slot(CarParts::seatFrontLeft, p.g.muscle));
  p.ToNextCast();
  p.ToNextCast();
  ASSERT_TRUE(look.isShowedObj);
  ASSERT_TRUE(InteractShown());
  // No frame runs between this call and the checks, so the clearing has to happen inside it: the
  // scale is 0 at once instead of shrinking over a pop-out.
  p.game().SetAdjust();
  EXPECT_EQ(p.game().playerActive, PlayerActive::DRIVE);
  EXPECT_FALSE(look.isShowedObj);
  EXPECT_FALSE(TakeShown());
  EXPECT_FALSE(InteractShown());
  EXPECT_FLOAT_EQ(TakeScale(), 0.0f);
  EXPECT_FALSE(display.targetShown);
  EXPECT_EQ(look.layerType, TypeLayer::NONE);
}

}  // namespace
}  // namespace gametest
