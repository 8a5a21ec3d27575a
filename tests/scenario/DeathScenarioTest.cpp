// Death on the real Game scene: a player who drives a little and then
// never eats runs out of food, then of health, and sees the death screen
// with the distance driven; the game is held behind it and the pause key
// cannot resume it. The death screen's continue, clicked with the mouse,
// asks for the rewarded advertisement: before the service is ready nothing
// happens; once it is, the advertisement goes up and the player is revived.
//
// The vitals fall at the rates of the player's data asset over some twenty
// minutes of game time.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ads/AdsService.h"
#include "engine/store/SavedState.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/hooks/TextHook.h"
#include "tests/scenario/Play.h"
#include "tests/support/PointerClick.h"

namespace {

using namespace play;

TEST(DeathScenario, APlayerWhoNeverEatsOrDrinksDiesAndSeesTheDistanceDriven) {
  gametest::GameScene g;
  g.Frame();
  ContinueWithWholeCars(g);
  GameController& game = Game(g);
  Torvend::PlayerVitals& v = Vitals(g);
  const ::PlayerConfig config = game.playerConfig;
  ASSERT_GT(config.foodFall, 0.0f) << "with no food loss nobody dies of neglect";

  // A drive down the road, on the keys.
  GetIntoTheMuscleCar(g);
  CarController& car = g.Car(TypeCar::Muscle);
  g.PlaceOnRoad(TypeCar::Muscle, 580.0f);
  g.Run(0.5f);  // settle on the springs
  g.Press(engine::Key::W);
  g.Run(25.0f);
  g.Release(engine::Key::W);
  g.Press(engine::Key::S);  // brake to a stop
  for (int i = 0; i < 900 && car.SpeedKPH() > 1.0f; ++i) g.Frame();
  g.Release(engine::Key::S);
  const float km = game.odometr;
  ASSERT_GT(km, 0.3f);
  // Out of the car (the get-out key, below 5 mph), to wait on foot.
  g.Hold(engine::Key::G, 2);
  ASSERT_EQ(game.playerActive, PlayerActive::WALK);

  // Then nothing: food (and thirst, where it falls) until one is used up,
  // then health.
  // (The continued game came back with the save's defaults, 50 and 50.)
  const float hpBefore = v.health, foodBefore = v.food, thirstBefore = v.thirst;
  float t = 0.0f;
  bool healthFell = false;
  while (game.gameState == GameState::GAME && t < 3600.0f) {
    g.Run(1.0f);
    t += 1.0f;
    if (v.health < hpBefore) {
      if (!healthFell) {
        EXPECT_TRUE(v.food <= 0.0f || v.thirst <= 0.0f) << "health fell with food and thirst left";
      }
      healthFell = true;
    }
  }
  ASSERT_EQ(game.gameState, GameState::HOLD) << "still alive after an hour";
  EXPECT_LE(v.health, 0.0f);
  // The time it took: until the first of food and thirst ran out, then all
  // of the health there was, at the asset's rates.
  const float usedUp = std::min(foodBefore / config.foodFall,
                                config.thirstFall > 0.0f ? thirstBefore / config.thirstFall : INFINITY);
  const float expected = usedUp + hpBefore / config.hpFall;
  EXPECT_NEAR(t, expected, 1.5f);

  GUIController& gui = Gui();
  EXPECT_TRUE(gui.IsShown(CanvasType::Death));
  g.Run(0.5f);
  EXPECT_FLOAT_EQ(gui.deathGroup->alpha(), 1.0f);
  EXPECT_TRUE(gui.deathGroup->interactable());
  const std::string want = std::string(Torvend::Translate("Distance Driven")) + ": " +
                           std::to_string(static_cast<int>(std::nearbyint(km))) + " km";
  EXPECT_EQ(gui.txtDrivenOver->text(), want);

  // The pause key opens nothing over it and resumes nothing behind it.
  g.Hold(engine::Key::Escape, 2);
  g.Run(0.5f);
  EXPECT_EQ(game.gameState, GameState::HOLD);
  EXPECT_TRUE(gui.IsShown(CanvasType::Death));
  EXPECT_FALSE(gui.IsShown(CanvasType::Pause));
  const float held = v.health;
  g.Run(3.0f);
  EXPECT_FLOAT_EQ(v.health, held) << "the vitals stand still while the game is held";
}

TEST(DeathScenario, ContinueOnTheDeathScreenRevivesWithTheRewardedAdvertisementOnceItIsReady) {
  gametest::GameScene g;
  // The advertising service is slow to answer this time: the player dies
  // before it is ready.
  engine::AdsService& ads = engine::AdsService::Get(g.runtime());
  ads.timing.initSeconds = 2.0f;
  g.Frame();
  // A game saved while starving, a breath from the end.
  engine::SavedState::Get().SetFloat(Torvend::SaveKeys::kFood, 0.0f);
  engine::SavedState::Get().SetFloat(Torvend::SaveKeys::kHp, 0.1f);
  ContinueWithWholeCars(g);
  GameController& game = Game(g);
  Torvend::PlayerVitals& v = Vitals(g);
  for (int i = 0; i < 60 && game.gameState == GameState::GAME; ++i) g.Frame();
  GUIController& gui = Gui();
  ASSERT_TRUE(gui.IsShown(CanvasType::Death));
  ASSERT_EQ(game.gameState, GameState::HOLD);
  ASSERT_NE(gui.btnContinue.get(), nullptr);
  const engine::SceneObject& button = gui.btnContinue->sceneObject();

  // Not ready: the click asks for one and nothing else happens.
  g.Frame(6);
  ASSERT_FALSE(ads.IsInitialized());
  testsupport::ClickAt(button);
  g.Frame();
  g.Run(0.5f);
  EXPECT_TRUE(gui.IsShown(CanvasType::Death));
  EXPECT_EQ(game.gameState, GameState::HOLD);
  EXPECT_LE(v.health, 0.0f);
  EXPECT_FALSE(ads.IsShowing());

  // Ready (the game's advertisements initialise and load their units): the
  // rewarded advertisement goes up and its reward revives the player at once.
  g.Run(3.0f);
  ASSERT_TRUE(ads.IsInitialized());
  ASSERT_TRUE(ads.IsLoaded("Rewarded_Android"));
  testsupport::ClickAt(button);
  g.Frame();
  EXPECT_TRUE(ads.IsShowing());
  EXPECT_EQ(ads.overlay().placement, "Rewarded_Android");
  EXPECT_FALSE(gui.IsShown(CanvasType::Death));
  EXPECT_EQ(game.gameState, GameState::GAME);
  EXPECT_FLOAT_EQ(v.health, v.maxHealth);
  EXPECT_NEAR(v.food, v.maxFood, 0.01f);
  // And lives on: fed, with thirst where it was, health stays.
  g.Run(5.0f);
  EXPECT_FLOAT_EQ(v.health, v.maxHealth);
  EXPECT_EQ(game.gameState, GameState::GAME);
  EXPECT_FALSE(gui.IsShown(CanvasType::Death));
}

}  // namespace
