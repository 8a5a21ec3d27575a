// Saving and restoring through the real game controller in a small headless
// scene: every key the save writes, what a restore brings back and clamps,
// the defaults of keys that are missing or damaged, when a restore happens
// at all, and that the pause screen's save is on the file before the screen
// closes.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

#include "engine/store/KeyValueStore.h"
#include "engine/store/SavedState.h"
#include "game/flow/SaveLoad.h"
#include "tests/game/SurvivalScene.h"

namespace survival {
namespace {

namespace keys = Torvend::SaveKeys;

// Runs the game controller's save and restore in a headless SurvivalScene and checks the result
// from both ends: live objects against store keys, and store keys against live objects. Restore
// tests fill the store through WithStore while the scene is being built, then step one frame and
// read the vitals, day, odometer, items and sky clock. Save tests set live state, trigger a save
// and read the keys back. The store belongs to the scene's runtime, so it is read while that scene
// is still alive.
engine::KeyValueStore& Store() { return engine::SavedState::Get(); }

// A scene whose store holds `fill` before it goes live (the store belongs to
// the scene's runtime).
SurvivalOptions WithStore(std::function<void(engine::KeyValueStore&)> fill) {
  // The lambda holds its own copy of `fill`, since it runs after this function has returned. The
  // scene calls `tune` as the last step of building, when its objects and references exist.
  SurvivalOptions o;
  o.tune = [fill](SurvivalScene&) { fill(Store()); };
  return o;
}

TEST(Save, WritesEveryItemTheVitalsTheDayTheOdometerAndTheSkyClock) {
  SurvivalScene g;
  g.Frame();
  // An inactive item counts as fitted and is saved as 2; an active one is loose and saved as -1.
  // Index 1 is "Hood" in the scene's default list, and its key is that name plus "muscle".
  g.muscleItems[1]->SetActive(false);  // the hood is on the car
  g.suvItems[0]->SetActive(false);
  g.vitals->SetHealth(42.5f);
  g.vitals->SetFood(17.25f);
  g.game->dayPassed = 6;
  g.game->odometr = 123.75f;
  g.sky->SetHours(19.5f);
  g.sky->SetDate(12, 4, 3);
  g.sky->SetCurTime(7);
  g.game->SaveParts();
  const engine::KeyValueStore& s = Store();
  // The fallback 0 is neither -1 nor 2, so a key that was not written fails here instead of
  // passing as loose or fitted.
  EXPECT_EQ(s.GetInt("Wheel1muscle", 0), -1);
  EXPECT_EQ(s.GetInt("Hoodmuscle", 0), 2);
  EXPECT_EQ(s.GetInt("Seatmuscle", 0), -1);
  EXPECT_EQ(s.GetInt("Wheel1suv", 0), 2);
  EXPECT_EQ(s.GetInt("Doorsuv", 0), -1) << "an item of the locked car is saved all the same";
  EXPECT_EQ(s.GetInt(keys::kHasSave, 0), 1);
  EXPECT_FLOAT_EQ(s.GetFloat(keys::kHp, 0.0f), 42.5f);
  EXPECT_FLOAT_EQ(s.GetFloat(keys::kFood, 0.0f), 17.25f);
  EXPECT_EQ(s.GetInt(keys::kDays, 0), 6);
  EXPECT_FLOAT_EQ(s.GetFloat(keys::kOdo, 0.0f), 123.75f);
  EXPECT_FLOAT_EQ(s.GetFloat("Time_Hours", 0.0f), 19.5f);
  EXPECT_EQ(s.GetInt("Time_Days", 0), 12);
  EXPECT_EQ(s.GetInt("Time_Months", 0), 4);
  EXPECT_EQ(s.GetInt("Time_Years", 0), 3);
  EXPECT_EQ(s.GetInt("cur_time", 0), 7);
  // Neither thirst nor the menu's or the unlock's keys.
  EXPECT_FALSE(s.HasKey("_thirst"));
  EXPECT_FALSE(s.HasKey(keys::kLoadSave));
  EXPECT_FALSE(s.HasKey("_suvCar"));
}

TEST(Restore, BringsBackWhatWasSavedClampedToTheVitalsLimits) {
  SurvivalScene g(WithStore([](engine::KeyValueStore& s) {
    // The load flag has to be above 1 for a restore to happen; without it the keys below would be
    // ignored.
    s.SetInt(keys::kLoadSave, 2);
    s.SetInt("Hoodmuscle", 2);
    s.SetInt("Wheel1suv", 2);
    s.SetFloat(keys::kHp, 250.0f);  // above the maximum
    s.SetFloat(keys::kFood, 120.0f);
    s.SetInt(keys::kDays, 9);
    s.SetFloat(keys::kOdo, 87.5f);
    s.SetFloat("Time_Hours", 21.25f);
    s.SetInt("Time_Days", 5);
    s.SetInt("Time_Months", 2);
    s.SetInt("Time_Years", 4);
    s.SetInt("cur_time", 1);
  }));
  g.Frame();
  EXPECT_FALSE(g.muscleItems[1]->activeSelf()) << "the hood was on the car";
  EXPECT_TRUE(g.muscleItems[0]->activeSelf());
  EXPECT_FALSE(g.suvItems[0]->activeSelf());
  EXPECT_FLOAT_EQ(g.vitals->health, 100.0f);
  // (The first frame's fall has run since: a frame's worth less.)
  constexpr float kFrameFall = 0.1f / 60.0f + 1e-4f;
  // At 0.1 a second, one 1/60 s frame takes about 0.0017, so 120 is first held to 100 and then
  // reads about 99.998.
  EXPECT_NEAR(g.vitals->food, 100.0f, kFrameFall);
  EXPECT_NEAR(g.vitals->thirst, 100.0f, kFrameFall) << "thirst starts full, never saved";
  EXPECT_EQ(g.game->dayPassed, 9);
  EXPECT_EQ(g.txtDay->text(), "Day: 9");
  EXPECT_FLOAT_EQ(g.game->odometr, 87.5f);
  EXPECT_NEAR(g.sky->hours(), 21.25f, 0.01f);
  EXPECT_EQ(g.sky->days(), 5);
  EXPECT_EQ(g.sky->months(), 2);
  EXPECT_EQ(g.sky->years(), 4);
  EXPECT_EQ(g.sky->curTime(), 1);
  EXPECT_EQ(Store().GetInt(keys::kLoadSave, 0), -1) << "a restart after death is a new game";
}

TEST(Restore, HappensOnlyWhenTheMenuAskedForIt) {
  struct Case {
    const char* name;
    bool set;
    int loadSave;
    bool restored;
  };
  // The threshold lies between 1 and 2: 1 still starts a new game, while 2 and 5 both restore. The
  // -1 row is the value a finished restore leaves behind.
  const Case table[] = {{"absent", false, 0, false}, {"newGame", true, 0, false}, {"afterRestore", true, -1, false},
                        {"continue", true, 2, true}, {"aboveOne", true, 5, true}, {"one", true, 1, false}};
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    SurvivalScene g(WithStore([c](engine::KeyValueStore& s) {
      if (c.set) s.SetInt(keys::kLoadSave, c.loadSave);
      // The saved values differ from a new game's (day 4 against 1, odometer 10 against 0, food 30
      // against 100), so each check can tell which path ran.
      s.SetInt(keys::kDays, 4);
      s.SetFloat(keys::kOdo, 10.0f);
      s.SetFloat(keys::kFood, 30.0f);
    }));
    g.Frame();
    EXPECT_EQ(g.game->dayPassed, c.restored ? 4 : 1);
    EXPECT_FLOAT_EQ(g.game->odometr, c.restored ? 10.0f : 0.0f);
    EXPECT_NEAR(g.vitals->food, c.restored ? 30.0f : 100.0f, 0.1f / 60.0f + 1e-4f);  // less a frame's fall
    if (c.restored) {
      EXPECT_EQ(Store().GetInt(keys::kLoadSave, 0), -1);
    }
  }
}

TEST(Restore, MissingOrDamagedKeysReadAsTheirDefaults) {
  struct Case {
    const char* name;
    std::function<void(engine::KeyValueStore&)> fill;
  };
  const Case table[] = {
      {"missing", [](engine::KeyValueStore&) {}},
      // Keys of the wrong type, as a file written by something else would hold.
      {"wrongTypes",
       [](engine::KeyValueStore& s) {
         s.SetString(keys::kHp, "lots");
         // Text is not parsed as a number, even when it looks like one: food comes back as the
         // default 50, not 80.
         s.SetString(keys::kFood, "80");
         // A fractional value under a whole-number key is rejected, not truncated: the day becomes
         // 1, not 4.
         s.SetFloat(keys::kDays, 4.5f);
         s.SetString(keys::kOdo, "far");
         s.SetString("Hoodmuscle", "on");
         s.SetString("Time_Hours", "noon");
         s.SetFloat("cur_time", 2.0f);
       }},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    // Capturing by reference is enough here because `table` outlives the scene made in each pass.
    SurvivalScene g(WithStore([&c](engine::KeyValueStore& s) {
      s.SetInt(keys::kLoadSave, 2);
      c.fill(s);
    }));
    const float hoursBefore = g.sky->hours();
    g.Frame();
    EXPECT_FLOAT_EQ(g.vitals->health, 50.0f);
    // The default for a missing key in a restore is 50, which differs from the full 100 a new game
    // starts with.
    EXPECT_NEAR(g.vitals->food, 50.0f, 0.1f / 60.0f + 1e-4f);  // less a frame's fall
    EXPECT_EQ(g.game->dayPassed, 1);
    EXPECT_FLOAT_EQ(g.game->odometr, 0.0f);
    for (engine::SceneObject* item : g.muscleItems) EXPECT_TRUE(item->activeSelf()) << "missing reads as loose";
    EXPECT_NEAR(g.sky->hours(), hoursBefore, 0.01f) << "a clock key that is not there leaves the clock";
    EXPECT_EQ(g.sky->curTime(), 3);
    // And the game plays on.
    EXPECT_EQ(g.game->gameState, GameState::GAME);
    g.Run(1.0f);
    EXPECT_LT(g.vitals->food, 50.0f);
  }
}

TEST(Restore, HoldsTheDayWithinItsRangeAndStopsCountingAtTheLast) {
  struct Case {
    const char* name;
    int saved;
    int restored;
  };
  // Both ends of the range are tested on and just beyond the limit. The largest int also shows
  // that the value is clamped before counting, as adding one to it would overflow.
  const Case table[] = {{"zero", 0, 1},
                        {"negative", -7, 1},
                        {"first", 1, 1},
                        {"last", keys::kDaysMost, keys::kDaysMost},
                        {"pastTheLast", keys::kDaysMost + 1, keys::kDaysMost},
                        {"largestInt", 2147483647, keys::kDaysMost}};
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    SurvivalScene g(WithStore([c](engine::KeyValueStore& s) {
      s.SetInt(keys::kLoadSave, 2);
      s.SetInt(keys::kDays, c.saved);
    }));
    g.Frame();
    EXPECT_EQ(g.game->dayPassed, c.restored);
    EXPECT_EQ(g.txtDay->text(), "Day: " + std::to_string(c.restored));
    // A day passes: the count moves on, but never past the last day.
    g.sky->settings.dayLengthSeconds = 1.0f;
    // With a day lasting one second, a 1/60 s frame moves the clock 0.4 hours, so 23.9 passes
    // midnight within the single frame below.
    g.sky->SetHours(23.9f);
    g.Frame();
    const int next = c.restored < keys::kDaysMost ? c.restored + 1 : keys::kDaysMost;
    EXPECT_EQ(g.game->dayPassed, next);
    EXPECT_EQ(g.txtDay->text(), "Day: " + std::to_string(next));
  }
}

TEST(Restore, ANegativeOdometerReadsAsNoDistance) {
  SurvivalScene g(WithStore([](engine::KeyValueStore& s) {
    s.SetInt(keys::kLoadSave, 2);
    s.SetFloat(keys::kOdo, -500.0f);
  }));
  g.Frame();
  EXPECT_FLOAT_EQ(g.game->odometr, 0.0f);
  g.game->SaveParts();
  // The fallback -1 tells a missing key from a stored zero, so this shows that the save replaced
  // the -500 in the store.
  EXPECT_FLOAT_EQ(Store().GetFloat(keys::kOdo, -1.0f), 0.0f);
}

TEST(Restore, EachKeyOfTheWrongTypeLogsOneLineAndAWholeNumberReadsAsItself) {
  std::vector<std::string> lines;
  // The sink is set before the scene exists so that messages from the restore are caught. Each
  // text is copied into a string because a string_view does not own its characters.
  engine::SetLogSink([&lines](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
  {
    // The inner block ends the scene while the sink is still in place, so lines logged during
    // teardown are collected too.
    SurvivalScene g(WithStore([](engine::KeyValueStore& s) {
      s.SetInt(keys::kLoadSave, 2);
      s.SetString(keys::kHp, "full");
      s.SetFloat(keys::kDays, 5.7f);
      s.SetString(keys::kOdo, "12");
      s.SetString("Hoodmuscle", "on");
      s.SetString("Time_Years", "MMXX");
      // A whole number converts to float without loss, so it is accepted as 70 and, as the last
      // loop checks, logs nothing.
      s.SetInt(keys::kFood, 70);  // a float written without its point
    }));
    g.Frame();
    EXPECT_FLOAT_EQ(g.vitals->health, keys::kHpDefault);
    EXPECT_NEAR(g.vitals->food, 70.0f, 0.1f / 60.0f + 1e-4f);  // less a frame's fall
    EXPECT_EQ(g.game->dayPassed, keys::kDaysDefault);
    EXPECT_FLOAT_EQ(g.game->odometr, keys::kOdoDefault);
    EXPECT_TRUE(g.muscleItems[1]->activeSelf()) << "the hood's damaged key reads as loose";
  }
  // The sink refers to the local `lines`, so it is removed before that vector goes out of scope.
  engine::SetLogSink({});
  struct Want {
    const char* key;
    const char* type;
  };
  // The quotes are part of the search text, so a key matches only as a whole quoted name and not
  // as a piece of a longer one.
  const Want wants[] = {{"\"_hp\"", "text"},      {"\"_days\"", "float"},     {"\"_odo\"", "text"},
                        {"\"Hoodmuscle\"", "text"}, {"\"Time_Years\"", "text"}};
  for (const Want& w : wants) {
    int found = 0;
    for (const std::string& line : lines)
      if (line.find(w.key) != std::string::npos) {
        ++found;
        EXPECT_NE(line.find(std::string("holds ") + w.type), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
      }
    // Exactly one line is expected per key: zero would mean the damage went unreported, two that
    // it was reported twice.
    EXPECT_EQ(found, 1) << w.key;
  }
  for (const std::string& line : lines) EXPECT_EQ(line.find("_food"), std::string::npos) << line;
}

TEST(Save, IsOnTheFileBeforeThePauseScreenCloses) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("road-save-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "save.db";
  std::filesystem::remove(file);
  {
    SurvivalOptions o;
    // The file is opened during scene building, so the store is already backed by it when the game
    // goes live and later saves.
    o.tune = [file](SurvivalScene&) { ASSERT_TRUE(engine::SavedState::Open(file)); };
    SurvivalScene g(o);
    g.Frame();
    g.game->odometr = 55.5f;
    g.gui->ShowCanvas(CanvasType::Pause);
    bool closedWithSaveOnDisk = false;
    // The screen's close runs inside the click: look at the file from a
    // second store the moment the click is over, before any other frame.
    g.Click(*g.btnSave);
    {
      engine::KeyValueStore other(file);
      // The three conditions are read together right after the click: screen closed, save flag
      // present, odometer written. 55.5 is exact in binary, so comparing with == is sound.
      closedWithSaveOnDisk = !g.gui->IsShown(CanvasType::Pause) && other.GetInt(keys::kHasSave, 0) == 1 &&
                             other.GetFloat(keys::kOdo, 0.0f) == 55.5f;
    }
    EXPECT_TRUE(closedWithSaveOnDisk);
    EXPECT_FALSE(Store().HasUnsavedChanges());
  }
  // The directory is removed only after the scene's block has ended and its runtime, which owns
  // the store, is gone.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace survival
