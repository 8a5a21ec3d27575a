// Death on the real Game scene: a player who drives a little and then
// neither eats nor drinks runs out of thirst, then of health, and sees the
// death screen with the distance driven; the game is held behind it and the
// pause key cannot resume it.
//
// The vitals fall at the rates of the player's data asset over some ten
// minutes of game time.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/hooks/TextHook.h"
#include "tests/scenario/Play.h"

namespace {

using namespace play;

TEST(DeathScenario, APlayerWhoNeverEatsOrDrinksDiesAndSeesTheDistanceDriven) {
  gametest::GameScene g;
  g.Frame();
  ContinueWithWholeCars(g);
  GameController& game = Game(g);
  Torvend::PlayerVitals& v = Vitals(g);
  const ::PlayerConfig config = game.playerConfig;
  ASSERT_GT(config.thirstFall, 0.0f) << "with no thirst loss nobody dies of neglect";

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

  // Then nothing: food and thirst fall until one is used up, then health.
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
  const float usedUp = std::min(foodBefore / std::max(config.foodFall, 1e-6f), thirstBefore / config.thirstFall);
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

}  // namespace
