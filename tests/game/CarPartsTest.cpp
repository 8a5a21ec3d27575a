// Part slots: the engine-start check and the missing-parts list on getting
// in, the wheel bricks, the opening parts and the preview pulse.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/GameScene.h"

namespace gametest {
namespace {

using Torvend::GameState;

// Drives the part slots of one car through its CarManager and the game controller, in a scene
// without the second car. Tests take parts off with Missing, then call the check, open or preview
// methods and read the results from the recorded display, the part flags, the transforms and the
// materials. Swings and pulses advance only as frames are run, so each timed expectation follows a
// g.Run or g.Frame call.
struct PartsTest : ::testing::Test {
  GameScene g{{.secondCar = false}};
  // Refers into g, so g must stay declared above it to be constructed first.
  CarManager& manager = *g.muscle.manager;
  void SetUp() override {
    // Only two parts get names here. The others show their id's own name, which is why the cases
    // below expect "cooler" and "battery" in lower case. The wheels' name is filed under
    // wheelBackLeft, the id that stands for all four.
    g.game->_partsName = {{CarParts::engine, "Engine", "Двигатель"}, {CarParts::wheelBackLeft, "Wheels", "Колёса"}};
    g.Frame();
  }
  // Takes the listed parts off and puts none back, so a test that loops over cases must first make
  // every part active again.
  void Missing(const std::vector<CarParts>& ids) {
    for (CarParts id : ids) g.muscle.Fit(id, false);
  }
};

// --- the engine-start check -------------------------------------------------------------

TEST_F(PartsTest, GettingIntoACompleteCarStartsIt) {
  EXPECT_TRUE(manager.CheckEngine());
  g.game->GetInCar();
  EXPECT_EQ(g.game->playerActive, PlayerActive::DRIVE);
  EXPECT_FALSE(g.inputCar->isPause);
  EXPECT_TRUE(g.muscle.stats->isStart);
  EXPECT_TRUE(g.muscle.car->enabled());
  EXPECT_TRUE(g.muscle.bridge->enabled());
  EXPECT_FALSE(g.muscle.rb->isKinematic());
  EXPECT_FALSE(g.player->activeSelf());
  EXPECT_TRUE(g.camCar->sceneObject().activeSelf());
  EXPECT_EQ(g.display->Count("ShowCarCanvas"), 1);
  EXPECT_EQ(g.display->Count("DetailsDeactive"), 1);
  EXPECT_EQ(g.display->Count("DetailsActive 3"), 0);
  // Still -1, the same mark the next test sets before getting in, so no list was sent to the
  // display.
  EXPECT_EQ(g.display->detailCount, -1);
}

TEST_F(PartsTest, TheMissingPartsListNamesUpToThreeInSlotOrderWithAllWheelsAsOne) {
  struct Case {
    const char* name;
    std::vector<CarParts> missing;
    std::array<CarParts, 3> ids;
    int count;
    std::array<std::string, 3> names;
  };
  // The missing parts are given out of slot order on purpose. In "mixed", liquid, a back right
  // wheel, battery and cooler come out as cooler, wheelBackLeft, battery: the wheel is reported
  // under the common id, and liquid, fourth in slot order, no longer fits.
  const std::vector<Case> cases = {
      {"one wheel", {CarParts::wheelFrontRight}, {CarParts::wheelBackLeft, CarParts::None, CarParts::None}, 1,
       {"Wheels", "", ""}},
      {"three wheels", {CarParts::wheelFrontLeft, CarParts::wheelBackLeft, CarParts::wheelBackRight},
       {CarParts::wheelBackLeft, CarParts::None, CarParts::None}, 1, {"Wheels", "", ""}},
      {"two wheels and the engine", {CarParts::wheelBackLeft, CarParts::wheelFrontRight, CarParts::engine},
       {CarParts::engine, CarParts::wheelBackLeft, CarParts::None}, 2, {"Engine", "Wheels", ""}},
      {"four engine parts", {CarParts::engine, CarParts::cooler, CarParts::battery, CarParts::liquid},
       {CarParts::engine, CarParts::cooler, CarParts::battery}, 3, {"Engine", "cooler", "battery"}},
      {"mixed", {CarParts::liquid, CarParts::wheelBackRight, CarParts::battery, CarParts::cooler},
       {CarParts::cooler, CarParts::wheelBackLeft, CarParts::battery}, 3, {"cooler", "Wheels", "battery"}},
      {"engine parts before the first wheel fill it", {CarParts::engine, CarParts::cooler, CarParts::wheelBackLeft,
                                                       CarParts::battery},
       {CarParts::engine, CarParts::cooler, CarParts::wheelBackLeft}, 3, {"Engine", "cooler", "Wheels"}},
      {"body parts do not count", {CarParts::hood, CarParts::bumperBackMain, CarParts::seatFrontLeft},
       {CarParts::None, CarParts::None, CarParts::None}, 0, {"", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (CarPart* p : g.muscle.parts) p->sceneObject().SetActive(true);
    Missing(c.missing);
    EXPECT_EQ(manager.CheckDetails(), c.ids);
    // The engine check and the list must agree: the car may start exactly when no part is listed,
    // so missing body parts do not stop it.
    EXPECT_EQ(manager.CheckEngine(), c.count == 0);
    // With nothing missing the car would start, and the expectations below are for one that does
    // not.
    if (c.count == 0) continue;

    // Clears the count left by the previous case, so the value read below comes from this
    // GetInCar.
    g.display->detailCount = -1;
    g.game->GetInCar();
    EXPECT_EQ(g.game->playerActive, PlayerActive::DRIVE);
    EXPECT_EQ(g.display->detailCount, c.count);
    EXPECT_EQ(g.display->details, c.names);
    // The car stays still: kinematic, physics and bridge off, engine off.
    EXPECT_TRUE(g.muscle.rb->isKinematic());
    EXPECT_FALSE(g.muscle.car->enabled());
    EXPECT_FALSE(g.muscle.bridge->enabled());
    EXPECT_FALSE(g.muscle.stats->isStart);
    // Five frames would let a body under physics move; a kinematic one keeps its ride height.
    g.Frame(5);
    EXPECT_NEAR(g.muscle.body->transform().position().y, kRideHeight, 1e-4f);
    // Standing: the exit action gets the player out at once.
    g.game->SetAdjust();
    // Also readies the next case, since GetInCar works only from WALK.
    EXPECT_EQ(g.game->playerActive, PlayerActive::WALK);
  }
}

TEST_F(PartsTest, TheNamesFollowTheLanguage) {
  // Language 1 picks the second name of each _partsName row. The front left wheel still finds its
  // name through wheelBackLeft.
  g.game->idLang = 1;
  Missing({CarParts::engine, CarParts::wheelFrontLeft});
  g.game->GetInCar();
  EXPECT_EQ(g.display->details, (std::array<std::string, 3>{"Двигатель", "Колёса", ""}));
}

TEST_F(PartsTest, GettingInClosesOpenPartsAndOnlyFromWalking) {
  manager.OpenPart(*g.muscle.Part(CarParts::doorFrontLeft));
  manager.OpenPart(*g.muscle.Part(CarParts::hood));
  // While something is carried, GetInCar must do nothing at all: the state stays TAKED and the
  // door opened above stays open.
  g.game->SetActivity(PlayerActive::TAKED);
  g.game->GetInCar();
  EXPECT_EQ(g.game->playerActive, PlayerActive::TAKED);  // carrying: no getting in
  EXPECT_TRUE(g.muscle.Part(CarParts::doorFrontLeft)->isOpened);
  g.game->SetActivity(PlayerActive::WALK);
  g.game->GetInCar();
  EXPECT_FALSE(g.muscle.Part(CarParts::doorFrontLeft)->isOpened);
  EXPECT_FALSE(g.muscle.Part(CarParts::hood)->isOpened);
}

// --- the wheel bricks ------------------------------------------------------------------

TEST_F(PartsTest, ABrickStandsUnderEachMissingWheel) {
  struct Case {
    std::vector<CarParts> missing;
    std::array<bool, 4> bricks;  // front left, front right, back left, back right
  };
  const std::vector<Case> cases = {
      {{}, {false, false, false, false}},
      {{CarParts::wheelFrontRight}, {false, true, false, false}},
      {{CarParts::wheelBackLeft, CarParts::wheelFrontLeft}, {true, false, true, false}},
      {{CarParts::wheelFrontLeft, CarParts::wheelFrontRight, CarParts::wheelBackLeft, CarParts::wheelBackRight},
       {true, true, true, true}},
  };
  for (const Case& c : cases) {
    for (CarPart* p : g.muscle.parts) p->sceneObject().SetActive(true);
    // Starts all the bricks opposite to the first expected one, so leaving them alone cannot pass.
    // For {true, false, true, false} all start off, and the first and third must be switched on.
    for (engine::SceneObject* b : g.muscle.bricks) b->SetActive(!c.bricks[0]);  // CheckWheel must set every one
    Missing(c.missing);
    manager.CheckWheel();
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(g.muscle.bricks[i]->activeSelf(), c.bricks[i]) << i;
  }
}

// --- opening parts -----------------------------------------------------------------------

TEST_F(PartsTest, OpeningPartsSwingAboutTheirRecordsAxisInOneSecond) {
  struct Case {
    CarParts id;
    glm::vec3 open;  // local Euler angles once open
  };
  for (const Case c : {Case{CarParts::doorFrontLeft, {0, 70, 0}}, Case{CarParts::hood, {45, 0, 0}},  // first record
                       Case{CarParts::trunk, {0, 60, 0}}}) {                                            // plane z: y
    SCOPED_TRACE(Torvend::ToString(c.id));
    CarPart& part = *g.muscle.Part(c.id);
    manager.OpenPart(part);
    // The flag changes as soon as the swing is asked for, before any frame has run, and the
    // manager's own record changes with it.
    EXPECT_TRUE(part.isOpened);
    EXPECT_TRUE(manager.dynamicPartsDic.at(c.id).isOpenned);
    // A little more than the one second a swing takes, so the part has come to rest.
    g.Run(1.1f);
    const glm::quat expected = engine::QuatFromEuler(c.open);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(part.transform().localRotation(), expected)), 1.0f, 1e-4f);
    manager.OpenPart(part);
    EXPECT_FALSE(part.isOpened);
    g.Run(1.1f);
    // The closed pose is no rotation, whose quaternion has a w of 1 or -1.
    EXPECT_NEAR(std::abs(part.transform().localRotation().w), 1.0f, 1e-4f);
  }
}

TEST_F(PartsTest, ASecondSwingDuringTheFirstTurnsThePartBackFromWhereItIs) {
  CarPart& door = *g.muscle.Part(CarParts::doorFrontLeft);
  manager.OpenPart(door);
  g.Run(0.5f);
  const float halfway = door.transform().localEulerAngles().y;
  // The bounds are loose because only being part of the way to 70 degrees matters, not the exact
  // curve of the swing.
  EXPECT_GT(halfway, 10.0f);
  EXPECT_LT(halfway, 69.0f);
  manager.OpenPart(door);
  EXPECT_FALSE(door.isOpened);
  g.Frame(2);
  // A return that began from the fully open pose would jump to about 70 degrees here; the door may
  // not rise more than a degree above where it was caught.
  EXPECT_LT(door.transform().localEulerAngles().y, halfway + 1.0f);
  g.Run(1.1f);
  // An angle just short of zero can read as nearly 360, so the gap between the angles is compared
  // and not the raw value.
  EXPECT_NEAR(AngleGap(door.transform().localEulerAngles().y, 0.0f), 0.0f, 0.01f);
}

TEST_F(PartsTest, APartWithoutARecordDoesNotSwingAndKeepsItsFlag) {
  CarPart& bumper = *g.muscle.Part(CarParts::bumperBackMain);
  const glm::quat before = bumper.transform().localRotation();
  manager.OpenPart(bumper);
  g.Run(1.1f);
  EXPECT_FALSE(bumper.isOpened);
  // Exact equality is intended: the rotation must not have been written at all.
  EXPECT_EQ(bumper.transform().localRotation(), before);
  bumper.isOpened = true;  // set by hand: CloseParts skips it, it has no record
  bumper.canInteract = true;
  // The trunk has a record, so its closing below proves that CloseParts ran while the bumper was
  // left alone.
  manager.OpenPart(*g.muscle.Part(CarParts::trunk));
  manager.CloseParts();
  EXPECT_TRUE(bumper.isOpened);
  EXPECT_FALSE(g.muscle.Part(CarParts::trunk)->isOpened);
}

TEST_F(PartsTest, SearchFindsTheFirstSlotWithTheSameId) {
  CarPart& hood = *g.muscle.Part(CarParts::hood);
  EXPECT_EQ(manager.SearchPart(hood), &hood);
  engine::SceneObject& o = g.rt.activeScene().CreateObject("Loose");
  CarPart& other = o.AddComponent<CarPart>();
  // No slot of this car has this id, so the search must come back with null.
  other.partCar = CarParts::Roof;
  EXPECT_EQ(manager.SearchPart(other), nullptr);
}

// --- the preview --------------------------------------------------------------------------

TEST_F(PartsTest, ThePreviewPulsesTheFirstRenderersOpacityAndEndsWithItsOwnMaterials) {
  CarPart& part = *g.muscle.Part(CarParts::cooler);
  auto& second = part.sceneObject().AddComponent<engine::MeshRenderer>(
      nullptr, engine::Material::Make(glm::vec4(1, 0, 0, 1)));
  part.rend.push_back(&second);
  // Runs again after the second renderer is added, so that the materials SetDef later puts back
  // are recorded for both.
  part.Init(TypeCar::Muscle);
  const auto own0 = part.rend[0]->sharedMaterial();
  const auto own1 = second.sharedMaterial();

  part.SetGreen();
  EXPECT_TRUE(part.isGreen);
  EXPECT_TRUE(part.isInit);
  EXPECT_FLOAT_EQ(part.timer, CarPart::kPulseLow);
  EXPECT_EQ(part.rend[0]->sharedMaterial(), g.green);
  EXPECT_EQ(second.sharedMaterial(), g.green);
  // A fresh slot holds 0.15 s before it first writes the opacity.
  g.Frame(7);
  EXPECT_FALSE(part.rend[0]->sharedMaterial()->HasFloat("_Opacity"));
  g.Frame(2);
  // An assertion and not an expectation, because the sampling loop below reads this value on every
  // frame.
  ASSERT_TRUE(part.rend[0]->sharedMaterial()->HasFloat("_Opacity"));
  EXPECT_FALSE(g.green->HasFloat("_Opacity"));  // the slot's own copy pulses
  EXPECT_FALSE(second.sharedMaterial()->HasFloat("_Opacity"));

  float lo = 1.0f, hi = 0.0f;
  // Enough frames for the pulse to reach both its low and its high end.
  for (int i = 0; i < 200; ++i) {
    g.Frame();
    const float o = part.rend[0]->sharedMaterial()->GetFloat("_Opacity");
    lo = std::min(lo, o);
    hi = std::max(hi, o);
  }
  // 0.5 and 2 timer units, a step past each at most.
  EXPECT_NEAR(lo, CarPart::OpacityOf(0.5f), CarPart::OpacityOf(1.7f * kDt) + 1e-4f);
  // The tolerance is the opacity of one frame's timer step, because the timer turns round only
  // after passing its limit, plus a little for rounding.
  EXPECT_NEAR(hi, CarPart::OpacityOf(2.0f), CarPart::OpacityOf(1.7f * kDt) + 1e-4f);

  part.SetDef();
  EXPECT_FALSE(part.isGreen);
  EXPECT_FALSE(part.isInit);
  EXPECT_EQ(part.rend[0]->sharedMaterial(), own0);
  EXPECT_EQ(second.sharedMaterial(), own1);
  // The pulse must stop with the preview: ten more frames may not move the timer.
  const float timer = part.timer;
  g.Frame(10);
  EXPECT_FLOAT_EQ(part.timer, timer);
}

TEST_F(PartsTest, ASlotWithoutARendererTakesThePreviewFlagsButNoMaterialOrPulse) {
  engine::SceneObject& o = g.rt.activeScene().CreateObject("BareSlot");
  CarPart& bare = o.AddComponent<CarPart>();
  bare.Init(TypeCar::SUV);
  EXPECT_EQ(bare.typeCar, TypeCar::SUV);
  // With no renderer there is no material to keep, yet Init still records the car type.
  EXPECT_TRUE(bare.oldMaterial.empty());
  bare.SetGreen();
  EXPECT_TRUE(bare.isGreen);
  g.Frame(30);
  // Thirty frames are far beyond the hold seen above, so an unmoved timer means the pulse never
  // ran.
  EXPECT_FLOAT_EQ(bare.timer, CarPart::kPulseLow);
  bare.SetDef();
  EXPECT_FALSE(bare.isGreen);

  // A renderer that has gone reads as none.
  CarPart& cooler = *g.muscle.Part(CarParts::cooler);
  // Destroys the renderer while the slot's list still has an entry for it. The frame that follows
  // lets the removal take effect, and the calls after it pass simply by not crashing.
  engine::Destroy(*cooler.rend[0].get());
  g.Frame();
  cooler.SetGreen();
  g.Frame(30);
  cooler.SetDef();
}

TEST_F(PartsTest, APreviewWithoutAMaterialFetchesTheControllers) {
  CarPart& part = *g.muscle.Part(CarParts::engine);
  // SetGreen must notice the empty field, take the game controller's material and keep it in the
  // slot, so both the field and the renderer are checked.
  part.greenMat = nullptr;
  part.SetGreen();
  EXPECT_EQ(part.greenMat, g.green);
  EXPECT_EQ(part.rend[0]->sharedMaterial(), g.green);
}

}  // namespace
}  // namespace gametest
