// The game controller: its start order, registration, holding and resuming,
// the odometer and the day counter, in a headless scene with real Bullet.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Instance.h"
#include "engine/store/SavedState.h"
#include "player/GameHost.h"
#include "tests/game/GameScene.h"
#include "vehicle/VehicleHost.h"

namespace gametest {
namespace {

using Torvend::GameState;

TEST(GameControllerStart, RunsItsStepsInOrderBeforeTheFirstFrameStep) {
  // Building the scene runs the creation steps but no frame, so these first checks see the
  // controller before its start.
  GameScene g;
  // Created, not yet started: a fresh controller holds nothing.
  EXPECT_EQ(g.game->playerActive, PlayerActive::NONE);
  EXPECT_EQ(g.game->gameState, GameState::NONE);
  EXPECT_EQ(g.game->dayPassed, 0);
  EXPECT_EQ(GameController::Registered(), g.game);
  // One controller serves as host for the player and vehicle modules too, so all three accessors
  // must lead to the same object.
  EXPECT_EQ(Staltor::GameHost::Instance(), g.game);
  EXPECT_EQ(Pandrel::Vexa::VehicleHost::Instance(), g.game);

  g.Frame();
  EXPECT_EQ(engine::Time::targetFrameRate(), GameController::kTargetFrameRate);
  EXPECT_EQ(g.game->txtDetails, std::vector<std::string>(3));
  EXPECT_EQ(g.game->playerActive, PlayerActive::WALK);
  // Starting on foot pauses the driving reader; GetInCar is what later sets it going.
  EXPECT_TRUE(g.inputCar->isPause);
  EXPECT_EQ(g.game->gameState, GameState::GAME);
  EXPECT_EQ(g.game->curType, TypeCar::Muscle);
  EXPECT_FLOAT_EQ(g.game->odometr, 0.0f);
  EXPECT_EQ(g.game->dayPassed, 1);
  EXPECT_TRUE(engine::App::CursorLocked());
  EXPECT_FALSE(engine::App::CursorVisible());
  // The display saw the drop button hidden (the walking activity) before the day.
  EXPECT_EQ(g.display->calls, (std::vector<std::string>{"DropButton off", "SetDay 1"}));

  // The start prepares both cars, not just the current one: each is frozen, switched off, and has
  // its needles' rest angles recorded.
  for (const CarRig* rig : {&g.muscle, &g.suv}) {
    SCOPED_TRACE(rig->body->name());
    EXPECT_TRUE(rig->rb->isKinematic());
    EXPECT_FALSE(rig->stats->isStart);
    EXPECT_EQ(rig->stats->carCont.get(), rig->car);
    EXPECT_FALSE(rig->brakeLamp->activeSelf());
    EXPECT_FLOAT_EQ(rig->stats->_initialNeedleAngleRPM, kRpmRest);
    EXPECT_FLOAT_EQ(rig->stats->_initialNeedleAngleKMH, kKmhRest);
    EXPECT_FLOAT_EQ(rig->stats->_initialNeedleAngleFuel, kFuelRest);
    // The heat and oil needles turn about x in this dashboard, the other three about z.
    EXPECT_NEAR(rig->stats->_initialNeedleAngleHeatX, kHeatX, 1e-3f);
    EXPECT_NEAR(rig->stats->_initoilX, kOilX, 1e-3f);
    // The fixture sets the type only on each car's manager, so a part that knows its type was
    // given it during the start.
    const TypeCar expected = rig == &g.muscle ? TypeCar::Muscle : TypeCar::SUV;
    for (const CarPart* p : rig->parts) {
      EXPECT_EQ(p->typeCar, expected);
      EXPECT_EQ(p->greenMat, g.green);
      // Stops the test here if the list is empty, since the next line indexes it.
      ASSERT_EQ(p->oldMaterial.size(), 1u);
      EXPECT_EQ(p->oldMaterial[0], p->rend[0]->sharedMaterial());
    }
  }
  // No "_suvCar" stored: the second car is locked.
  EXPECT_TRUE(g.blockCar->activeSelf());
}

TEST(GameControllerStart, AStoredUnlockFreesTheSecondCarOnEveryStart) {
  // -1 stands for nothing stored, because the tune step then skips the write. 1 still leaves the
  // car locked and 2 frees it.
  for (const int stored : {-1, 1, 2}) {
    SCOPED_TRACE(stored);
    GameScene g({.tune = [stored](GameScene&) {
      if (stored != -1) engine::SavedState::Get().SetInt(GameController::kSuvCarKey, stored);
    }});
    // Set to the opposite of what is expected: off for -1 and 1, on for 2. The check below can
    // then pass only if the start changed it.
    g.blockCar->SetActive(stored <= 1 ? false : true);  // the start decides either way
    g.Frame();
    EXPECT_EQ(g.blockCar->activeSelf(), stored <= 1);
  }
}

TEST(GameControllerStart, WorksWithoutDisplayOrSecondCar) {
  // No display means no display instance is registered, and the controller's four references to
  // the second car stay null.
  GameScene g({.display = false, .secondCar = false});
  g.Frame(3);
  EXPECT_EQ(g.game->gameState, GameState::GAME);
  EXPECT_TRUE(g.muscle.rb->isKinematic());
  g.game->curType = TypeCar::SUV;  // no second car: nothing to get into
  g.game->GetInCar();
  // The activity changes even though there is no car behind it; speeds then read 0, and the frames
  // that follow must cope with the same state.
  EXPECT_EQ(g.game->playerActive, PlayerActive::DRIVE);
  EXPECT_FLOAT_EQ(g.game->GetKMHTrue(), 0.0f);
  g.Frame(3);
}

// --- registration ---------------------------------------------------------------------

TEST(GameControllerAccessor, MakesABareControllerWhoseStartAndSceneOperationsDoNothing) {
  engine::Runtime rt;
  rt.NewScene("empty");
  // Installed before the controller is made, so that a warning from any point of its life is
  // counted.
  LogCapture log;
  GameController& made = GameController::Instance();
  EXPECT_EQ(made.name(), "GameController");
  EXPECT_EQ(&GameController::Instance(), &made);
  EXPECT_EQ(GameController::Registered(), &made);
  rt.Frame(kDt);
  rt.Frame(kDt);
  EXPECT_EQ(made.playerActive, PlayerActive::NONE);
  EXPECT_EQ(made.gameState, GameState::NONE);
  EXPECT_EQ(made.dayPassed, 0);
  // Each of these would reach for a car, camera or reader that this controller was never given.
  made.GetInCar();
  made.SetActivity(PlayerActive::DRIVE);
  made.SetAdjust();
  made.ResetCar();
  made.GetOutCar();
  made.UpdOdo();
  EXPECT_FLOAT_EQ(made.GetKmh(), 0.0f);
  EXPECT_FLOAT_EQ(made.GetKMHTrue(), 0.0f);
  EXPECT_EQ(made.DrivingInput(), nullptr);
  rt.Frame(kDt);
  // One warning covers the start and all the calls above; they do not add one each. The assert
  // also guards the index on the next line.
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find("GameController"), std::string::npos);
}

TEST(GameControllerAccessor, TheDrivingReadersActionsReachABareControllerSafely) {
  engine::Runtime rt;
  LogCapture log;
  InputCar* reader = nullptr;
  // The scene holds a reader and no controller, so a controller can only appear when one of the
  // reader's actions asks the accessor for it.
  rt.RegisterScene("reader",
                   [&reader](engine::Scene& s) { reader = &s.CreateObject("Reader").AddComponent<InputCar>(); });
  rt.LoadSceneNow("reader");
  Devices keys(engine::InputSystem::Get());
  rt.Frame(kDt);
  // A paused reader ignores the keys, and there is no controller here to resume it.
  reader->isPause = false;
  keys.Key(engine::Key::G, true);  // get out
  rt.Frame(kDt);
  keys.Key(engine::Key::G, false);
  // Each key is down for one frame and released before the next, so the two actions arrive as
  // separate presses.
  keys.Key(engine::Key::R, true);  // reset
  rt.Frame(kDt);
  keys.Key(engine::Key::R, false);
  rt.Frame(kDt);
  ASSERT_NE(GameController::Registered(), nullptr);
  EXPECT_EQ(GameController::Registered()->name(), "GameController");
  EXPECT_EQ(log.warnings.size(), 1u);
}

TEST(GameControllerAccessor, KeepsTheFirstAndRegistersAfreshAfterAReload) {
  engine::Runtime rt;
  LogCapture log;
  GameController* first = nullptr;
  GameController* second = nullptr;
  // A is created before B, so A registers first and B must not displace it.
  rt.RegisterScene("two", [&](engine::Scene& s) {
    first = &s.CreateObject("A").AddComponent<GameController>();
    second = &s.CreateObject("B").AddComponent<GameController>();
  });
  rt.LoadSceneNow("two");
  EXPECT_EQ(GameController::Registered(), first);
  EXPECT_EQ(Staltor::GameHost::Instance(), first);
  EXPECT_TRUE(second->IsAlive());  // left in place
  rt.Frame(kDt);
  EXPECT_EQ(log.warnings.size(), 2u);  // neither has the scene's references: one warning each

  GameController* again = nullptr;
  rt.RegisterScene("one", [&](engine::Scene& s) { again = &s.CreateObject("C").AddComponent<GameController>(); });
  // Loading replaces the scene and both earlier controllers with it, so all three accessors have
  // to move on to the new one rather than keep a stale pointer.
  rt.LoadSceneNow("one");
  EXPECT_EQ(GameController::Registered(), again);
  EXPECT_EQ(Staltor::GameHost::Instance(), again);
  EXPECT_EQ(Pandrel::Vexa::VehicleHost::Instance(), again);
}

// --- holding and resuming -----------------------------------------------------------------

TEST(GameControllerHold, ResumesOnlyWhenNoScreenHoldsTheGameAnyMore) {
  GameScene g;
  g.Frame();
  g.display->ShowCanvas(CanvasType::Pause);
  EXPECT_EQ(g.game->gameState, GameState::HOLD);
  EXPECT_FALSE(engine::App::CursorLocked());
  EXPECT_TRUE(engine::App::CursorVisible());
  EXPECT_TRUE(g.walking->isViewLock);
  g.display->ShowCanvas(CanvasType::Death);
  g.display->HideCanvas(CanvasType::Pause);  // the death screen is still up
  EXPECT_EQ(g.game->gameState, GameState::HOLD);
  EXPECT_TRUE(g.walking->isViewLock);
  EXPECT_FALSE(g.game->IsHeldBy(CanvasType::Pause));
  EXPECT_TRUE(g.game->IsHeldBy(CanvasType::Death));
  // Releasing a screen that never held must not use up the hold of another; a plain count of holds
  // would wrongly reach zero here.
  g.display->HideCanvas(CanvasType::Reward);  // never up: changes nothing
  EXPECT_EQ(g.game->gameState, GameState::HOLD);
  g.display->HideCanvas(CanvasType::Death);
  EXPECT_EQ(g.game->gameState, GameState::GAME);
  EXPECT_TRUE(engine::App::CursorLocked());
  EXPECT_FALSE(engine::App::CursorVisible());
  EXPECT_FALSE(g.walking->isViewLock);
  // The plain form resumes outright.
  g.display->ShowCanvas(CanvasType::Reward);
  g.display->ShowCanvas(CanvasType::Death);
  // Without a screen type the call drops every holder at once, so the game resumes although two
  // screens are up.
  g.game->SetPause(false);
  EXPECT_EQ(g.game->gameState, GameState::GAME);
  EXPECT_FALSE(g.game->IsHeldBy(CanvasType::Death));
}

TEST(GameControllerHold, ThePauseKeyOverTheDeathScreenKeepsTheGameHeld) {
  GameScene g;
  Devices keys(g.input);
  g.Frame();
  g.display->ShowCanvas(CanvasType::Death);
  keys.Key(engine::Key::Escape, true);
  g.Frame();
  keys.Key(engine::Key::Escape, false);
  g.Frame();
  // With the game already held, the key asks to hide the pause screen. That screen was not
  // holding, so the death screen's hold remains.
  EXPECT_EQ(g.display->Count("HideCanvas Pause"), 1);
  EXPECT_EQ(g.game->gameState, GameState::HOLD);
}

TEST(GameControllerHold, HoldingWhileDrivingZeroesTheDrivingInputOnFootItDoesNot) {
  GameScene g;
  Devices keys(g.input);
  g.Frame();
  // On foot the reader is paused and its record frozen; holding leaves it.
  g.inputCar->moveCar = {1.0f, 0.0f};
  g.inputCar->lookCar = {2.0f, 3.0f};
  g.display->ShowCanvas(CanvasType::Pause);
  EXPECT_EQ(g.inputCar->moveCar, glm::vec2(1.0f, 0.0f));
  EXPECT_EQ(g.inputCar->lookCar, glm::vec2(2.0f, 3.0f));
  g.display->HideCanvas(CanvasType::Pause);

  // Getting in sets the reader going, so the next frame replaces the values written by hand above
  // with those of the real keys.
  g.game->GetInCar();
  keys.Key(engine::Key::W, true);
  keys.Key(engine::Key::Space, true);
  g.Frame();
  EXPECT_EQ(g.inputCar->moveCar, glm::vec2(0.0f, 1.0f));
  g.display->ShowCanvas(CanvasType::Pause);
  // Zeroed within the ShowCanvas call itself; no frame has run since.
  EXPECT_EQ(g.inputCar->moveCar, glm::vec2(0.0f));
  EXPECT_EQ(g.inputCar->lookCar, glm::vec2(0.0f));
  EXPECT_FLOAT_EQ(g.inputCar->handbr, 1.0f);  // kept
  EXPECT_TRUE(g.inputCar->isPause);
  // W is still down during these frames, so the zero shows that the keys are not read while held,
  // and the frame after resuming picks W up again without a new press.
  g.Frame(3);
  EXPECT_EQ(g.inputCar->moveCar, glm::vec2(0.0f));  // held: not read
  g.display->HideCanvas(CanvasType::Pause);
  g.Frame();
  EXPECT_EQ(g.inputCar->moveCar, glm::vec2(0.0f, 1.0f));
  keys.Key(engine::Key::W, false);
  keys.Key(engine::Key::Space, false);
}

// --- the odometer, speeds and days -------------------------------------------------------

// The car floats in the air with gravity off: nothing touches it, so it
// keeps the speed it is given.
SceneOptions Floating() {
  // The cars hang 50 m up and 20 m apart, clear of the ground and of each other. Gravity is
  // switched off in the tune step, before the scene goes live.
  return {.musclePosition = {0.0f, 50.0f, 0.0f},
          .suvPosition = {20.0f, 50.0f, 0.0f},
          .tune = [](GameScene&) { engine::PhysicsWorld::Get().SetGravity(glm::vec3(0.0f)); }};
}

TEST(GameControllerOdometer, GrowsByKilometresPerHourTimesHoursWhileDriving) {
  struct Case {
    float kph;
  };
  for (const Case c : {Case{0.0f}, Case{36.0f}, Case{72.0f}, Case{108.0f}}) {
    SCOPED_TRACE(c.kph);
    GameScene g(Floating());
    // The start freezes both cars, so it has to run before GetInCar frees the current one.
    g.Frame();
    g.game->GetInCar();
    ASSERT_FALSE(g.muscle.rb->isKinematic());
    // The body takes metres per second: 36 km/h becomes 10. A kinematic body would not coast at
    // this speed, hence the assert above.
    g.muscle.rb->SetVelocity(glm::vec3(0.0f, 0.0f, c.kph / 3.6f));
    g.Run(1.0f);
    // 36 km/h: 0.01 km a second.
    EXPECT_NEAR(g.game->odometr, c.kph / 3600.0f, 1e-5f);
    EXPECT_FLOAT_EQ(g.game->GetOdo(), g.game->odometr);
  }
}

TEST(GameControllerOdometer, StandsStillOnFootAndWhileCarryingThoughACarRolls) {
  for (const PlayerActive activity : {PlayerActive::WALK, PlayerActive::TAKED}) {
    GameScene g(Floating());
    g.Frame();
    g.game->SetActivity(activity);
    // Frees the car directly through its condition, without GetInCar, which would switch the
    // activity to driving.
    g.muscle.stats->SetInCar();
    g.muscle.rb->SetVelocity(glm::vec3(0.0f, 0.0f, 10.0f));
    g.Run(1.0f);
    // 10 m/s is 36 km/h, so the car really is moving and the odometer stands still because of the
    // activity alone.
    EXPECT_GT(g.game->GetKMHTrue(), 30.0f);
    EXPECT_FLOAT_EQ(g.game->odometr, 0.0f);
  }
}

TEST(GameControllerOdometer, SpeedsFollowTheCurrentCar) {
  GameScene g(Floating());
  g.Frame();
  // The second car moves while the first is still current, so both speeds must read 0 until
  // curType changes.
  g.suv.stats->SetInCar();
  g.suv.rb->SetVelocity(glm::vec3(20.0f, 0.0f, 0.0f));
  g.Frame();
  EXPECT_FLOAT_EQ(g.game->GetKMHTrue(), 0.0f);
  EXPECT_FLOAT_EQ(g.game->GetKmh(), 0.0f);
  g.game->curType = TypeCar::SUV;
  // 20 m/s is 72 km/h. Changing curType is enough; no frame is needed for the readers to follow.
  EXPECT_NEAR(g.game->GetKMHTrue(), 72.0f, 0.01f);
  EXPECT_NEAR(g.game->GetKmh(), 72.0f * CarController::kKPHToMph, 0.01f);  // mph
  EXPECT_EQ(g.game->CurStats(), g.suv.stats);
  EXPECT_EQ(g.game->CurCar(), g.suv.car);
  EXPECT_EQ(g.game->CurManager(), g.suv.manager);
  EXPECT_EQ(g.game->CurCarControl(), g.suv.bridge);
}

TEST(GameControllerDays, CountEveryDayOfTheSkyClockAlsoWhileHeld) {
  GameScene g({.tune = [](GameScene& s) {
    // A day lasts one second and starts at hour 0, so 1.05 s crosses one day's end with a little
    // to spare, and the further second below crosses the next.
    s.sky->settings.dayLengthSeconds = 1.0f;
    s.sky->SetHours(0.0f);
  }});
  g.Frame();
  g.Run(1.05f);
  EXPECT_EQ(g.game->dayPassed, 2);
  EXPECT_EQ(g.display->Count("SetDay 2"), 1);
  g.display->ShowCanvas(CanvasType::Pause);
  g.Run(1.0f);
  EXPECT_EQ(g.game->dayPassed, 3);
  EXPECT_EQ(g.display->Count("SetDay 3"), 1);
}

// --- smaller operations ------------------------------------------------------------------

TEST(GameControllerSecondCar, UnlockStoresItShowsTheCarAndClosesTheOffer) {
  GameScene g;
  g.Frame();
  g.game->ShowUnblockCar();
  EXPECT_EQ(g.game->gameState, GameState::HOLD);
  g.game->UnblockCarSet();
  // The default of -1 comes back only if nothing was stored, so a missing write cannot pass for an
  // unlock.
  EXPECT_EQ(engine::SavedState::Get().GetInt(GameController::kSuvCarKey, -1), GameController::kSuvUnlocked);
  EXPECT_FALSE(g.blockCar->activeSelf());
  EXPECT_EQ(g.display->Count("CloseRew"), 1);
  // The hold ends through the display: CloseRew hides the reward screen, which releases its hold
  // on the controller.
  EXPECT_EQ(g.game->gameState, GameState::GAME);
}

TEST(GameControllerText, PartNamesFollowTheLanguageAndFallBackToTheIdsName) {
  GameScene g;
  // Two entries share an id to show that the first one found is used. The language index picks the
  // second or third field.
  g.game->_partsName = {{CarParts::engine, "Engine", "Двигатель"}, {CarParts::engine, "Second", "Второй"}};
  EXPECT_EQ(g.game->GetTextPart(CarParts::engine), "Engine");
  g.game->idLang = 1;
  EXPECT_EQ(g.game->GetTextPart(CarParts::engine), "Двигатель");
  // No entry exists for these ids, so the id's own name is returned even with the second language
  // chosen.
  EXPECT_EQ(g.game->GetTextPart(CarParts::hood), "hood");
  EXPECT_EQ(g.game->GetTextPart(CarParts::wheelBackLeft), "wheelBackLeft");
}

TEST(GameControllerHands, TheRunFlagFollowsOnlyWhileWalking) {
  GameScene g;
  auto& hands = g.player->AddComponent<engine::Animator>();
  g.game->playerHands = &hands;
  g.Frame();
  g.game->SetAnimCheck("Run", true);
  EXPECT_TRUE(hands.GetBool("Run"));
  g.game->SetActivity(PlayerActive::TAKED);
  // Ignored because the player is carrying, so the flag keeps its old value. SetBoolAnimHands
  // below writes it whatever the activity is.
  g.game->SetAnimCheck("Run", false);
  EXPECT_TRUE(hands.GetBool("Run"));
  g.game->SetBoolAnimHands("Run", false);
  EXPECT_FALSE(hands.GetBool("Run"));
  EXPECT_FALSE(g.game->CheckSet());
}

}  // namespace
}  // namespace gametest
