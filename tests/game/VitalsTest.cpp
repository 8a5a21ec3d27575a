// The player's vitals, started and stepped by the real game controller in a
// small headless scene: how food and thirst fall, when health falls, the
// floors and caps, eating, the revive, death, the bars' fill amounts, and
// the configurations the vitals refuse.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "tests/game/SurvivalScene.h"

namespace survival {
namespace {

SurvivalOptions Config(float maxHp, float maxFood, float hpFall, float foodFall, float thirstFall,
                       float maxThirst = 100.0f) {
  SurvivalOptions o;
  o.config = ::PlayerConfig{maxHp, maxFood, maxThirst, hpFall, foodFall, thirstFall, 0.15f};
  return o;
}

// --- the fall ---------------------------------------------------------------------------------

struct FallCase {
  const char* name;
  float foodFall, thirstFall, hpFall;
  float usedUpAt;   // seconds of play until food or thirst first reaches 0
  float deadAt;     // seconds until health reaches 0 (100 at the start)
};

class VitalsFall : public ::testing::TestWithParam<FallCase> {};

std::string FallName(const ::testing::TestParamInfo<FallCase>& p) { return p.param.name; }

TEST_P(VitalsFall, HealthFallsOnlyOnceFoodOrThirstIsUsedUpAndThenUntilDeath) {
  const FallCase c = GetParam();
  SurvivalScene g(Config(100.0f, 100.0f, c.hpFall, c.foodFall, c.thirstFall));
  // Frames of a tenth of a second: the vitals go by the frame time.
  const float dt = 0.1f;
  g.Frame(1, dt);  // start: full
  ASSERT_FLOAT_EQ(g.vitals->health, 100.0f);
  float t = 0.0f, usedUp = -1.0f, firstLoss = -1.0f, dead = -1.0f;
  while (t < c.deadAt + 20.0f && g.game->gameState == GameState::GAME) {
    const float before = g.vitals->health;
    g.Frame(1, dt);
    t += dt;
    if (usedUp < 0.0f && (g.vitals->food <= 0.0f || g.vitals->thirst <= 0.0f)) usedUp = t;
    if (firstLoss < 0.0f && g.vitals->health < before) firstLoss = t;
    if (dead < 0.0f && g.vitals->health <= 0.0f) dead = t;
  }
  // Food and thirst fall linearly: used up when their time is over, within a
  // couple of frames and what thousands of float steps add up to (0.05%).
  EXPECT_NEAR(usedUp, c.usedUpAt, 2.0f * dt + 5e-4f * c.usedUpAt);
  EXPECT_FLOAT_EQ(firstLoss, usedUp) << "health starts to fall on the frame food or thirst is used up";
  EXPECT_NEAR(dead, c.deadAt, 3.0f * dt + 5e-4f * c.deadAt);
  // Death shows the death screen, which holds the game: the vitals stand still.
  EXPECT_TRUE(g.gui->IsShown(CanvasType::Death));
  EXPECT_EQ(g.game->gameState, GameState::HOLD);
  const float held = g.vitals->health;
  g.Run(5.0f);
  EXPECT_FLOAT_EQ(g.vitals->health, held);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, VitalsFall,
    ::testing::Values(FallCase{"foodFirst", 0.1f, 0.05f, 0.5f, 1000.0f, 1200.0f},
                      FallCase{"thirstFirst", 0.02f, 0.5f, 1.0f, 200.0f, 300.0f},
                      FallCase{"both", 1.0f, 1.0f, 4.0f, 100.0f, 125.0f}),
    FallName);

TEST(Vitals, NeverFallBelowMinusOne) {
  SurvivalScene g(Config(100.0f, 100.0f, 50.0f, 50.0f, 50.0f));
  g.Frame();
  g.game->SetPause(true);  // the controller's own step stands still
  for (int i = 0; i < 200; ++i) g.vitals->UpdVitals();
  // Each step takes a frame's worth; far more than enough steps to pass -1.
  g.vitals->SetHealth(-40.0f);
  g.vitals->SetFood(-40.0f);
  g.vitals->SetThirst(-40.0f);
  for (int i = 0; i < 200; ++i) g.vitals->UpdVitals();
  EXPECT_FLOAT_EQ(g.vitals->health, -1.0f);
  EXPECT_FLOAT_EQ(g.vitals->food, -1.0f);
  EXPECT_FLOAT_EQ(g.vitals->thirst, -1.0f);
}

TEST(Vitals, StandStillWhileTheGameIsHeld) {
  SurvivalScene g;
  g.Frame();
  g.gui->ShowCanvas(CanvasType::Pause);
  const float food = g.vitals->food, thirst = g.vitals->thirst;
  g.Run(10.0f);
  EXPECT_FLOAT_EQ(g.vitals->food, food);
  EXPECT_FLOAT_EQ(g.vitals->thirst, thirst);
  g.gui->HideCanvas(CanvasType::Pause);
  g.Run(1.0f);
  EXPECT_LT(g.vitals->food, food);
}

// --- eating, damage, the revive -----------------------------------------------------------------

TEST(Vitals, EatingAddsWithoutAClampUntilTheNextFallStep) {
  SurvivalScene g;
  g.Frame();
  g.game->SetPause(true);
  g.vitals->SetFood(95.0f);
  g.game->AddVitals(0.0f, 20.0f, 0.0f);  // eating, as the look-at interaction does it
  EXPECT_FLOAT_EQ(g.vitals->food, 115.0f);
  g.vitals->UpdVitals();
  EXPECT_FLOAT_EQ(g.vitals->food, 100.0f);
  // Amounts of 0 or less are ignored.
  g.game->AddVitals(-5.0f, -5.0f, -5.0f);
  EXPECT_FLOAT_EQ(g.vitals->food, 100.0f);
}

TEST(Vitals, EatingAtFullHealthLiftsItAboveTheMaximumUntilItNextFalls) {
  SurvivalScene g(Config(100.0f, 100.0f, 1.0f, 0.0f, 0.0f));
  g.Frame();
  g.Run(1.0f);
  g.vitals->AddVitals(15.0f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(g.vitals->health, 115.0f);
  g.Run(1.0f);  // the bar glides there and clamps at full
  EXPECT_FLOAT_EQ(g.hp->fillAmount(), 1.0f);
  EXPECT_GT(g.vitals->oldHp, 100.0f);
  // Nothing is used up: it stays above. The first starving frame takes it
  // back to the maximum at once.
  EXPECT_FLOAT_EQ(g.vitals->health, 115.0f);
  g.vitals->SetThirst(0.0f);
  g.Frame();
  EXPECT_FLOAT_EQ(g.vitals->health, 100.0f);
}

TEST(Vitals, OneHitNeverTakesMoreThanTheMaximumLessThirty) {
  SurvivalScene g;
  g.Frame();
  g.vitals->OnDamage(1000.0f);
  EXPECT_FLOAT_EQ(g.vitals->health, 30.0f);
  g.vitals->OnDamage(-5.0f);
  EXPECT_FLOAT_EQ(g.vitals->health, 30.0f);
  g.vitals->OnDamage(10.0f);
  EXPECT_FLOAT_EQ(g.vitals->health, 20.0f);
}

TEST(Vitals, TheReviveFillsFoodAndHealthButNotThirstSoHealthFallsAgainAtOnce) {
  SurvivalScene g(Config(100.0f, 100.0f, 20.0f, 0.0f, 10.0f));
  g.Frame();
  g.Run(16.0f);  // thirst gone at 10 s, health at 15 s
  ASSERT_TRUE(g.gui->IsShown(CanvasType::Death));
  ASSERT_EQ(g.game->gameState, GameState::HOLD);
  g.game->ContinueRew("reward");
  EXPECT_FLOAT_EQ(g.vitals->food, 100.0f);
  EXPECT_FLOAT_EQ(g.vitals->health, 100.0f);
  EXPECT_LE(g.vitals->thirst, 0.0f);
  EXPECT_FALSE(g.gui->IsShown(CanvasType::Death));
  EXPECT_EQ(g.game->gameState, GameState::GAME);
  g.Frame();
  EXPECT_LT(g.vitals->health, 100.0f);
}

TEST(Vitals, DeathShowsTheScreenOnce) {
  SurvivalScene g(Config(100.0f, 100.0f, 100.0f, 100.0f, 0.0f));
  g.Frame();
  int shown = 0;
  bool wasShown = false;
  for (int i = 0; i < 200; ++i) {
    g.Frame();
    if (g.gui->IsShown(CanvasType::Death) && !wasShown) ++shown;
    wasShown = g.gui->IsShown(CanvasType::Death);
  }
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(g.game->IsHeldBy(CanvasType::Death));
}

// --- the bars -------------------------------------------------------------------------------------

TEST(VitalsBars, FillByShareOfTheMaximumAndTheHealthBarGlides) {
  SurvivalScene g(Config(80.0f, 150.0f, 0.0f, 0.0f, 0.0f));
  g.Frame();
  // A maxFood above 100 starts food at 100: the bar two thirds full.
  EXPECT_FLOAT_EQ(g.vitals->food, 100.0f);
  EXPECT_NEAR(g.food->fillAmount(), 100.0f / 150.0f, 1e-6f);
  // The health bar glides up from 0 over half a second.
  g.Frame();
  EXPECT_GT(g.hp->fillAmount(), 0.0f);
  EXPECT_LT(g.hp->fillAmount(), 1.0f);
  g.Run(0.6f);
  EXPECT_FLOAT_EQ(g.hp->fillAmount(), 1.0f);

  struct BarCase {
    float health, food, hpBar, foodBar;
  };
  const BarCase table[] = {
      {80.0f, 150.0f, 1.0f, 100.0f / 150.0f},  // food held to 100
      {40.0f, 75.0f, 0.5f, 0.5f},
      {20.0f, 15.0f, 0.25f, 0.1f},
      {-1.0f, -1.0f, 0.0f, 0.0f},  // below empty reads empty
  };
  for (const BarCase& c : table) {
    SCOPED_TRACE(c.health);
    g.vitals->LoadVitals(c.food, c.health);
    EXPECT_NEAR(g.food->fillAmount(), c.foodBar, 1e-6f) << "the food bar is set at once";
    g.Run(0.6f);
    EXPECT_NEAR(g.hp->fillAmount(), c.hpBar, 1e-5f);
  }
  // Thirst has no bar.
  EXPECT_FLOAT_EQ(g.thirst->fillAmount(), 1.0f);
}

// --- what the vitals refuse -------------------------------------------------------------------------

TEST(VitalsConfig, RefusesAMaximumTheBarsWouldDivideBy) {
  struct Refused {
    float maxHp, maxFood;
    const char* field;
  };
  const Refused table[] = {{0.0f, 100.0f, "maxHp"}, {-5.0f, 100.0f, "maxHp"}, {100.0f, 0.0f, "maxFood"},
                           {100.0f, -1.0f, "maxFood"}, {NAN, 100.0f, "maxHp"}};
  for (const Refused& r : table) {
    SCOPED_TRACE(r.field);
    ::PlayerConfig config{r.maxHp, r.maxFood, 100.0f, 1.0f, 1.0f, 1.0f, 0.15f};
    ASSERT_TRUE(config.Problem());
    EXPECT_EQ(config.Problem()->rfind(r.field, 0), 0u) << *config.Problem();

    std::vector<std::string> errors;
    engine::SetLogSink([&](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    SurvivalOptions o = Config(r.maxHp, r.maxFood, 1.0f, 1.0f, 1.0f);
    SurvivalScene g(o);
    g.Run(2.0f);
    engine::SetLogSink(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(r.field), std::string::npos) << errors[0];
    EXPECT_FALSE(g.vitals->initialised());
    // Nothing falls and nobody dies of a configuration.
    EXPECT_EQ(g.game->gameState, GameState::GAME);
    EXPECT_FALSE(g.gui->IsShown(CanvasType::Death));
    EXPECT_FLOAT_EQ(g.hp->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(g.food->fillAmount(), 1.0f);
  }
  EXPECT_EQ((::PlayerConfig{100.0f, 100.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}).Problem(), std::nullopt);
}

}  // namespace
}  // namespace survival
