// Loose car items: the glide to the hand, dropping and putting away, the
// registry's lists, the new-game layout, saving and restoring, the second
// car's items with its lock, and the scene checks of the item parents.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/store/SavedState.h"
#include "tests/game/PlayRig.h"

namespace gametest {
namespace {

// Exercises loose car items by calling CarItem and CarPartsWorld directly, without going through
// the look-at ray. An item is taken with TakeObj, glides while isUpd is set, ends up under the
// hand, and leaves it through DropItem or SetDef. The registry saves and restores which items are
// out and which slots show, using the saved key-value store. Cases that need their state in place
// before the scene's creation steps cannot use this fixture, so they build their own PlayScene
// with a tune function.
struct LooseItems : ::testing::Test {
  PlayScene p;
  GameController& game = p.game();
  CarPartsWorld& items = *p.rig.items;
  void SetUp() override {
    p.rig.AimAway();
    p.Frame(30);
  }
  // Steps the runtime with a chosen frame time in place of the fixture's own, because the expected
  // frame count of the can's glide holds for 0.01 s.
  void FrameAt(float dt, int n = 1) {
    for (int i = 0; i < n; ++i) p.g.rt.Frame(dt);
  }
};

TEST_F(LooseItems, ACanGlidesATenthOfTheWayEachFrameAt100FpsThenTurnsIntoItsCarryingPose) {
  CarItem& can = *p.rig.muscle.coolant;
  // 3 m from the can point.
  p.rig.view->transform().SetPosition(can.transform().position() + glm::vec3(-3.0f, 0.4f, 0.0f) -
                                      (p.rig.pivotCan->position() - p.rig.view->transform().position()));
  const glm::vec3 target = p.rig.pivotCan->position();
  const float start = glm::distance(can.transform().position(), target);
  ASSERT_NEAR(start, 3.0f, 0.05f);
  can.TakeObj();
  EXPECT_TRUE(can.rb->isKinematic());
  EXPECT_FALSE(can.col->enabled());
  FrameAt(0.01f);
  // The start is 3 m across and 0.4 m up, so sqrt(9.16) or about 3.027 m. One 0.01 s frame covers
  // a tenth of what is left, which brings it to 2.724 m.
  EXPECT_NEAR(glm::distance(can.transform().position(), target), 0.9f * start, 1e-3f);
  int frames = 1;
  while (can.isUpd && frames < 200) {
    FrameAt(0.01f);
    ++frames;
  }
  EXPECT_FALSE(can.isUpd);
  EXPECT_LT(glm::distance(can.transform().position(), target), CarItem::kCanArrive);
  EXPECT_EQ(can.transform().parent(), p.rig.pivotHand);
  // From 3.027 m the remainder is 0.217 m after 25 frames and 0.196 m after 26, the first value
  // below 0.2 m.
  EXPECT_EQ(frames, 26) << "0.9^n x 3 m falls below 0.2 m at n = 26";
  EXPECT_TRUE(can.IsTurning());
  FrameAt(0.01f, 27);
  EXPECT_FALSE(can.IsTurning()) << "the turn takes 0.25 s";
  const glm::quat want = engine::QuatFromEuler(can.rotatePos);
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped. The pose is local, relative to the hand the can now hangs under.
  EXPECT_GT(std::abs(glm::dot(can.transform().localRotation(), want)), 0.9999f);
}

TEST_F(LooseItems, APartsGlideEndsWithItsAnchorAtTheCarryingPointWithin08s) {
  CarItem& part = *p.rig.muscle.parts.at(CarParts::battery);
  p.rig.view->transform().SetPosition(part.transform().position() + glm::vec3(-2.0f, 1.0f, 0.0f));
  const glm::quat turn = part.transform().rotation();
  part.TakeObj();
  float t = 0.0f;
  while (part.isUpd && t < 2.0f) {
    p.Frame();
    t += kDt;
  }
  EXPECT_FALSE(part.isUpd);
  EXPECT_LE(t, CarItem::kPartGlideSeconds + 1e-4f);
  // The anchor is what arrives, not the item's origin, which the rig places 0.1 m away from it.
  EXPECT_LT(glm::distance(part.offSetObj->position(), p.rig.pivotCar->position()), CarItem::kPartArrive + 1e-4f);
  EXPECT_EQ(part.transform().parent(), p.rig.pivotHand);
  EXPECT_GT(std::abs(glm::dot(part.transform().rotation(), turn)), 0.9999f) << "the glide moves, it does not turn";
}

TEST_F(LooseItems, DroppingACanMidTurnStopsTheTurn) {
  CarItem& can = *p.rig.muscle.oil;
  p.rig.view->transform().SetPosition(can.transform().position() + glm::vec3(-0.5f, 0.5f, 0.0f));
  can.TakeObj();
  while (can.isUpd) p.Frame();
  ASSERT_TRUE(can.IsTurning());
  // Taken straight after the arrival, when the turn has just begun. Dropping has to undo the
  // kinematic body, the disabled collider and the parent as well.
  can.DropItem(&p.rig.muscle.parent->transform());
  EXPECT_FALSE(can.IsTurning());
  EXPECT_FALSE(can.rb->isKinematic());
  EXPECT_TRUE(can.col->enabled());
  EXPECT_EQ(can.transform().parent(), &p.rig.muscle.parent->transform());
}

TEST_F(LooseItems, PuttingAwayHidesTheItemAtTheOriginUnderItsParent) {
  CarItem& part = *p.rig.suv.parts.at(CarParts::trunk);
  part.TakeObjCar();
  part.SetDef(&p.rig.suv.parent->transform());
  EXPECT_FALSE(part.sceneObject().activeSelf());
  EXPECT_EQ(part.transform().position(), glm::vec3(0.0f));
  EXPECT_EQ(part.transform().parent(), &p.rig.suv.parent->transform());
  EXPECT_FALSE(part.rb->isKinematic());
  EXPECT_TRUE(part.col->enabled());
}

TEST_F(LooseItems, TheRegistryListsEachCarsItemsInChildOrderAndFindsTheItemOfASlot) {
  // The second car has no loose seat: the lists differ in length.
  EXPECT_EQ(items.carItemsMuscle.size(), Slots().size() + 3);
  // The rig leaves out this car's one seat and adds three cans, so the count is slots - 1 + 3.
  EXPECT_EQ(items.carItemsSUV.size(), Slots().size() + 2);
  EXPECT_EQ(items.carItemsMuscle.front().get(), p.rig.muscle.parts.at(Slots().front().id));
  EXPECT_EQ(items.GetItm(*p.g.suv.Part(CarParts::hood)), p.rig.suv.parts.at(CarParts::hood));
  EXPECT_EQ(items.GetItm(*p.g.muscle.Part(CarParts::hood)), p.rig.muscle.parts.at(CarParts::hood));
  EXPECT_EQ(items.GetItm(*p.g.suv.Part(CarParts::seatFrontLeft)), nullptr);
}

TEST_F(LooseItems, TextsNameTheCansAndThePartsInTheGamesLanguage) {
  // Each entry holds the id, the English text and the Russian one, and idLang 1 picks the latter.
  // The trunk has no entry and falls back to its id's own name.
  game._partsName = {{CarParts::hood, "Hood", "Капот"}};
  EXPECT_EQ(p.rig.muscle.oil->GetText(), "Oil");
  EXPECT_EQ(p.rig.muscle.petrol->GetText(), "Gasoline");
  EXPECT_EQ(p.rig.muscle.coolant->GetText(), "Coolant");
  EXPECT_EQ(p.rig.muscle.parts.at(CarParts::hood)->GetText(), "Hood");
  game.idLang = 1;
  EXPECT_EQ(p.rig.muscle.parts.at(CarParts::hood)->GetText(), "Капот");
  EXPECT_EQ(p.rig.muscle.parts.at(CarParts::trunk)->GetText(), "trunk");
}

TEST_F(LooseItems, SavingStoresEachItemLooseOrFittedUnderItsNameAndCar) {
  engine::KeyValueStore& store = engine::SavedState::Get();
  // Every item starts out loose here. Fit the SUV's hood, carry the first
  // car's trunk.
  CarItem& hood = *p.rig.suv.parts.at(CarParts::hood);
  // No slot is touched here: putting the loose item away is enough for it to be stored as fitted.
  hood.SetDef(&p.rig.suv.parent->transform());
  p.rig.muscle.parts.at(CarParts::trunk)->TakeObj();
  items.SaveParts();
  // The key is the object's name followed by its car, so hood and suv make hoodsuv. Two items of
  // one car with equal names would share a key.
  EXPECT_EQ(store.GetInt("hoodsuv", 0), CarPartsWorld::kFitted);
  EXPECT_EQ(store.GetInt("hoodmuscle", 0), CarPartsWorld::kLoose);
  EXPECT_EQ(store.GetInt("trunkmuscle", 0), CarPartsWorld::kLoose) << "carried counts as loose";
  EXPECT_EQ(store.GetInt("CanPetrolsuv", 0), CarPartsWorld::kLoose);
  EXPECT_FALSE(store.HasKey("seatFrontLeftsuv"));
}

TEST_F(LooseItems, RestoringShowsLooseItemsHidesTheirSlotsAndLeavesCansSlotsAlone) {
  engine::KeyValueStore& store = engine::SavedState::Get();
  store.SetInt("wheelFrontLeftmuscle", CarPartsWorld::kFitted);
  store.SetInt("wheelBackRightmuscle", CarPartsWorld::kLoose);
  store.SetInt("CanOilmuscle", CarPartsWorld::kFitted);
  // A can that still has the default slot id 0 must not touch the first
  // door, which its own item puts on the car (the can comes later in the list).
  store.SetInt("doorFrontLeftmuscle", CarPartsWorld::kFitted);
  p.rig.muscle.petrol->carPart = CarParts::doorFrontLeft;
  store.SetInt("CanPetrolmuscle", CarPartsWorld::kLoose);
  items.InitParts();
  EXPECT_TRUE(p.g.muscle.Part(CarParts::wheelFrontLeft)->sceneObject().activeSelf());
  EXPECT_FALSE(p.rig.muscle.parts.at(CarParts::wheelFrontLeft)->sceneObject().activeSelf());
  EXPECT_FALSE(p.g.muscle.Part(CarParts::wheelBackRight)->sceneObject().activeSelf());
  EXPECT_TRUE(p.rig.muscle.parts.at(CarParts::wheelBackRight)->sceneObject().activeSelf());
  // Bricks show where a wheel is off: the first goes with the fitted front left wheel, the fourth
  // stays for the loose back right one.
  EXPECT_FALSE(p.g.muscle.bricks[0]->activeSelf());
  EXPECT_TRUE(p.g.muscle.bricks[3]->activeSelf());
  EXPECT_FALSE(p.rig.muscle.oil->sceneObject().activeSelf());
  EXPECT_TRUE(p.rig.muscle.petrol->sceneObject().activeSelf());
  EXPECT_TRUE(p.g.muscle.Part(CarParts::doorFrontLeft)->sceneObject().activeSelf());
  // Missing keys read as loose.
  EXPECT_FALSE(p.g.suv.Part(CarParts::engine)->sceneObject().activeSelf());
}

// A plain TEST, as initStart and the changed slot ids must be in place before the creation steps
// run, and the second car has to start locked.
TEST(LooseItemsStart, ANewGameLaysEveryItemOutAndStripsBothCarsButLeavesSlotsWithoutItems) {
  PlayScene p(
      {},
      [](PlayScene& s) {
        s.g.game->initStart = true;
        // The second car's first door has no loose item (it stays on), and
        // a can carries the default slot id 0, the first door's.
        s.rig.suv.parts.at(CarParts::doorFrontLeft)->carPart = CarParts::TrunkLow;
        s.rig.suv.oil->carPart = CarParts::doorFrontLeft;
      },
      /*unlocked=*/false);
  p.Frame();
  for (const CarRig* car : {&p.g.muscle, &p.g.suv})
    for (const CarPart* part : car->parts) {
      // A slot keeps its part where the car has no loose item for it: the second car's seat, and
      // its first door, whose item was given another id above.
      const bool keeps =
          car == &p.g.suv && (part->typePart == TypePart::SEAT || part->partCar == CarParts::doorFrontLeft);
      EXPECT_EQ(part->sceneObject().activeSelf(), keeps)
          << car->body->name() << " " << Torvend::ToString(part->partCar);
    }
  for (const auto& [id, item] : p.rig.muscle.parts) EXPECT_TRUE(item->sceneObject().activeSelf());
  for (const CarRig* car : {&p.g.muscle, &p.g.suv})
    for (engine::SceneObject* brick : car->bricks) EXPECT_TRUE(brick->activeSelf());
  // No "_suvCar": the second car's items are hidden with its lock.
  EXPECT_FALSE(p.rig.suv.parent->activeInHierarchy());
  EXPECT_TRUE(p.g.blockCar->activeSelf());
  p.game().UnblockCarRew();
  EXPECT_TRUE(p.rig.suv.parent->activeInHierarchy());
  EXPECT_FALSE(p.g.blockCar->activeSelf());
}

TEST(LooseItemsScene, TheItemParentsAreRefusedForDuplicateNamesMissingItemsOrCansWithSlots) {
  struct Case {
    const char* name;
    std::function<void(PlayScene&)> breakIt;
    const char* expect;  // part of the message; empty: accepted
  };
  // Each case after the first changes one thing in the scene that the first shows to be accepted,
  // so a refusal can be put down to that change.
  const std::vector<Case> cases = {
      {"as built", [](PlayScene&) {}, ""},
      {"two items named hood",
       [](PlayScene& s) { s.rig.muscle.parts.at(CarParts::trunk)->sceneObject().SetName("hood"); },
       "'hood' under 'MuscleItems' shares its name"},
      {"a child without an item",
       [](PlayScene& s) { s.g.building->CreateObject("Rubbish", &s.rig.suv.parent->transform()); },
       "'Rubbish' under 'SuvItems' has no CarItem"},
      {"a can with a slot id", [](PlayScene& s) { s.rig.muscle.oil->carPart = CarParts::doorFrontLeft; },
       "'CanOil' under 'MuscleItems' is a can with the slot id doorFrontLeft"},
      {"a part of the other car", [](PlayScene& s) { s.rig.suv.parts.at(CarParts::hood)->carType = TypeCar::Muscle; },
       "'hood' under 'SuvItems' names the other car"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // breakIt runs as the tune step, after the rig is in and before the creation steps. A new
    // scene for each case keeps the changes apart.
    PlayScene p({}, c.breakIt);
    const std::optional<std::string> error = p.rig.items->ValidationError();
    if (std::string(c.expect).empty()) {
      // The message is streamed only if the check fails, so the empty optional is not read on
      // success.
      EXPECT_FALSE(error) << *error;
      EXPECT_NO_THROW(p.rig.items->Validate());
    } else {
      ASSERT_TRUE(error);
      EXPECT_NE(error->find(c.expect), std::string::npos) << *error;
      EXPECT_THROW(p.rig.items->Validate(), std::invalid_argument);
    }
  }
}

}  // namespace
}  // namespace gametest
