// Saving and continuing on the real scenes: the player plays a while (a
// drive, a part on the car, a day passing), opens the pause screen with the
// pause key, saves, quits to the menu and continues; the game comes back
// with the same parts on the cars, the same health and food, day, distance
// and sky clock. A store whose "LoadSave" asks for a restore but whose keys
// are missing or damaged, or a save file that is damaged outright, starts a
// game that plays on.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/sky/SkyClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/front/MenuManager.h"
#include "game/hud/GameCanvas.h"
#include "game/hooks/TextHook.h"
#include "scenes/menu/MenuScene.h"
#include "tests/scenario/Play.h"

namespace {

using namespace play;
namespace keys = Torvend::SaveKeys;

struct Snapshot {
  std::vector<bool> muscleLoose, suvLoose;
  float health = 0, food = 0, odometr = 0, hours = 0;
  int day = 0, days = 0, months = 0, years = 0;
};

Snapshot Take(const gametest::GameScene& g) {
  const GameController& game = Game(g);
  Snapshot s;
  for (const auto& ref : game.carParts->carItemsMuscle) s.muscleLoose.push_back(ref->sceneObject().activeSelf());
  for (const auto& ref : game.carParts->carItemsSUV) s.suvLoose.push_back(ref->sceneObject().activeSelf());
  s.health = game.vitals->health;
  s.food = game.vitals->food;
  s.odometr = game.odometr;
  s.day = game.dayPassed;
  const engine::SkyClock& sky = *game.skyManager.get();
  s.hours = sky.hours();
  s.days = sky.days();
  s.months = sky.months();
  s.years = sky.years();
  return s;
}

// Frames until the Game scene is up again after a load behind the loading screen.
void RunUntilGameStarts(gametest::GameScene& g) {
  for (int i = 0; i < 2000; ++i) {
    g.Frame();
    if (g.scene().name() == scenes::game::kSceneName && GameController::Registered() &&
        GameController::Registered()->gameState != GameState::NONE)
      return;
  }
  FAIL() << "the Game scene never came back";
}

TEST(SaveContinueScenario, PauseSaveQuitAndContinueBringBackTheSameGame) {
  gametest::GameScene g;
  g.Frame();
  GameController& game = Game(g);
  // A part put on the first car, as fitting it leaves things.
  Torvend::CarItem& hood = *game.carParts->carItemsMuscle.at(0).get();
  ASSERT_FALSE(hood.IsCan());
  hood.sceneObject().SetActive(false);
  game.SetStart(hood, true);
  // A day passes on the sky's clock, the vitals fall for a while, a drive.
  engine::SkyClock& sky = *game.skyManager.get();
  sky.SetHours(23.99f);
  g.Run(2.0f);
  ASSERT_EQ(game.dayPassed, 2);
  game.odometr = 3.75f;  // the distance of a drive gone before
  g.Run(5.0f);

  // The pause key, then the save button.
  g.Hold(engine::Key::Escape, 2);
  GUIController& gui = Gui();
  ASSERT_TRUE(gui.IsShown(CanvasType::Pause));
  ASSERT_EQ(game.gameState, GameState::HOLD);
  EXPECT_EQ(gui.txtDriven->text(), std::string(Torvend::Translate("Distance Driven")) + ": 4 km");
  const Snapshot saved = Take(g);
  gui.btnSave->onClick.Invoke();
  EXPECT_FALSE(gui.IsShown(CanvasType::Pause));
  EXPECT_EQ(game.gameState, GameState::GAME);
  EXPECT_EQ(engine::SavedState::Get().GetInt(keys::kHasSave, 0), 1);

  // Play on after saving: none of this is kept.
  g.Run(3.0f);
  game.odometr = 9.0f;
  // Quit to the menu from the pause screen, and continue there.
  g.Hold(engine::Key::Escape, 2);
  Torvend::GameCanvas& onFoot = *g.Find<Torvend::GameCanvas>();
  onFoot.btnQuit->onClick.Invoke();
  g.Frame(2);
  ASSERT_EQ(g.scene().name(), scenes::menu::kSceneName);
  Torvend::MenuManager& menu = *g.Find<Torvend::MenuManager>();
  g.Frame();
  EXPECT_EQ(menu.hasSave, 1);
  EXPECT_EQ(menu.drivenKm, 4);
  menu.btnContinue->onClick.Invoke();
  EXPECT_EQ(engine::SavedState::Get().GetInt(keys::kLoadSave, 0), 2);
  RunUntilGameStarts(g);

  const Snapshot back = Take(g);
  EXPECT_EQ(back.muscleLoose, saved.muscleLoose);
  EXPECT_FALSE(back.muscleLoose.at(0)) << "the hood is on the car again";
  EXPECT_EQ(back.suvLoose, saved.suvLoose);
  EXPECT_FLOAT_EQ(back.health, saved.health);
  // The first frame's fall has run since the restore.
  const GameController& again = *GameController::Registered();
  const float oneFrame = again.playerConfig.foodFall * gametest::GameScene::kFrameTime;
  EXPECT_NEAR(back.food, saved.food - oneFrame, 1e-4f);
  EXPECT_EQ(back.day, 2);
  EXPECT_FLOAT_EQ(back.odometr, 3.75f);
  // The clock's date exactly, its hour to the frame that has run since.
  EXPECT_EQ(back.days, saved.days);
  EXPECT_EQ(back.months, saved.months);
  EXPECT_EQ(back.years, saved.years);
  EXPECT_NEAR(back.hours, saved.hours, 1e-3f);
  EXPECT_EQ(Gui().txtDay->text(), std::string(Torvend::Translate("Day")) + ": 2");
  EXPECT_EQ(engine::SavedState::Get().GetInt(keys::kLoadSave, 0), -1);
  // Thirst is not saved: it starts full.
  EXPECT_NEAR(again.vitals->thirst, again.playerConfig.maxThirst, 0.01f);
}

// --- restores that find a damaged store ------------------------------------------------------

struct Damage {
  const char* name;
  std::function<void(engine::KeyValueStore&)> fill;
};

class DamagedSave : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSave, StartsAGameThatPlaysOn) {
  gametest::GameScene g;
  g.Frame();
  engine::KeyValueStore& store = engine::SavedState::Get();
  store.DeleteAll();
  store.SetInt(keys::kLoadSave, 2);
  GetParam().fill(store);
  ASSERT_NE(g.runtime().LoadSceneNow(scenes::game::kSceneName), nullptr);
  g.Frame();
  const GameController& game = Game(g);
  const Torvend::PlayerVitals& v = *game.vitals.get();
  EXPECT_EQ(game.gameState, GameState::GAME);
  EXPECT_EQ(game.playerActive, PlayerActive::WALK);
  EXPECT_TRUE(std::isfinite(v.health) && v.health > 0.0f && v.health <= v.maxHealth);
  EXPECT_TRUE(std::isfinite(v.food) && v.food <= 100.0f);
  EXPECT_TRUE(std::isfinite(game.odometr));
  EXPECT_EQ(store.GetInt(keys::kLoadSave, 0), -1);
  g.Run(2.0f);
  EXPECT_EQ(game.gameState, GameState::GAME) << "the game plays on";
  // The screens still work.
  g.Hold(engine::Key::Escape, 2);
  EXPECT_TRUE(Gui().IsShown(CanvasType::Pause));
  EXPECT_EQ(Gui().txtDriven->text().rfind(std::string(Torvend::Translate("Distance Driven")) + ": ", 0), 0u);
}

std::string DamageName(const ::testing::TestParamInfo<Damage>& p) { return p.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Keys, DamagedSave,
    ::testing::Values(
        Damage{"everyKeyMissing", [](engine::KeyValueStore&) {}},
        Damage{"keysOfTheWrongType",
               [](engine::KeyValueStore& s) {
                 s.SetString(keys::kHp, "full");
                 s.SetInt(keys::kFood, 70);
                 s.SetString(keys::kDays, "Tuesday");
                 s.SetInt(keys::kOdo, 12);
                 s.SetString("Time_Hours", "late");
                 s.SetString("Time_Days", "x");
                 s.SetFloat("cur_time", 1.5f);
                 s.SetString("Hoodmuscle", "fitted");
               }},
        Damage{"valuesOutOfRange",
               [](engine::KeyValueStore& s) {
                 s.SetFloat(keys::kHp, 1e30f);
                 s.SetFloat(keys::kFood, 1e30f);
                 s.SetInt(keys::kDays, -7);
                 s.SetFloat(keys::kOdo, 3e38f);
                 s.SetFloat("Time_Hours", -1e9f);
                 s.SetInt("Time_Days", 100000);
                 s.SetInt("Time_Months", -3);
                 s.SetInt("Hoodmuscle", 1000000);
               }}),
    DamageName);

TEST(DamagedSaveFile, IsSetAsideAndAFreshGameStarts) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("road-damaged-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "save.db";
  {
    // A save that asks for a restore, then its file cut short mid-page.
    engine::KeyValueStore s(file);
    s.SetInt(keys::kLoadSave, 2);
    s.SetInt(keys::kHasSave, 1);
    s.SetFloat(keys::kOdo, 40.0f);
    ASSERT_TRUE(s.Save());
  }
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2 + 7);
  {
    gametest::GameScene g;
    ASSERT_TRUE(engine::SavedState::Open(file));
    ASSERT_NE(g.runtime().LoadSceneNow(scenes::game::kSceneName), nullptr);
    g.Frame();
    const GameController& game = Game(g);
    EXPECT_EQ(game.gameState, GameState::GAME);
    EXPECT_FLOAT_EQ(game.odometr, 0.0f) << "nothing of the damaged file is restored";
    g.Run(1.0f);
    EXPECT_EQ(game.gameState, GameState::GAME);
  }
  bool setAside = false;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    setAside = setAside || e.path().filename().string().find("corrupt") != std::string::npos;
  EXPECT_TRUE(setAside) << "the damaged file is kept beside, not deleted";
  std::filesystem::remove_all(dir);
}

}  // namespace
