// The menu as a player uses it, from the real "menu" scene with the mouse
// on the canvas: a new game and a continued one reached behind the loading
// screen, the language switch, the distance driven, the privacy page, and
// the way back from the game to the menu.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/App.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/flow/SaveLoad.h"
#include "game/front/DollyZoom.h"
#include "game/front/Loader.h"
#include "game/front/MenuManager.h"
#include "game/text/LocalTranslate.h"
#include "game/text/Localization.h"
#include "scenes/assets/DataAssets.h"
#include "scenes/game/GameScene.h"
#include "tests/scenario/MenuScene.h"

namespace {

using menutest::MenuOptions;
using menutest::MenuScene;
using Torvend::GameController;
using Torvend::Loader;
using Torvend::MenuManager;
namespace sm = scenes::menu;
namespace keys = Torvend::SaveKeys;

// Until the game scene is live and the loading screen has gone, watching
// the bar, the screen and the moment the scene changed.
struct LoadWatch {
  // One sample of the bar for each frame of the load, in order, so a test can check that it never
  // runs backwards.
  std::vector<float> fills;
  // Means something only once framesToSwitch is above 0; it stays false when no switch was seen.
  bool coveredAtSwitch = false;
  // Counted from 1, so -1 can only mean that the game scene never became active.
  int framesToSwitch = -1;
};

// Call it with a load already running: the condition is checked before the first frame, so with
// isLoading false it returns at once with no fills. The limit of 1200 frames is 20 seconds of game
// time at 1/60 s a frame. Running out of it is not reported here; callers find out from their own
// checks.
LoadWatch PlayThroughTheLoad(MenuScene& m) {
  LoadWatch w;
  Loader& loader = *Loader::Registered();
  // Bar and screen are looked up once and read on both sides of the scene change, so they have to
  // outlive the menu scene.
  engine::Image& bar = *m.Object(sm::kLoadingBarName).GetComponent<engine::Image>();
  engine::SceneObject& screen = m.Object(sm::kLoadingScreenName);
  int frames = 0;
  // The watcher runs after each frame, so the last sample comes from the very frame in which
  // isLoading turned false.
  m.Until(
      1200, [&] { return !loader.isLoading; },
      [&] {
        ++frames;
        w.fills.push_back(bar.fillAmount());
        // The test for a negative count keeps the first frame in the game scene; later frames
        // there must not overwrite it.
        if (w.framesToSwitch < 0 && m.scene().name() == scenes::game::kSceneName) {
          w.framesToSwitch = frames;
          w.coveredAtSwitch = screen.GetComponent<engine::Canvas>()->enabled() &&
                              screen.GetComponent<engine::CanvasGroup>()->alpha() > 0.999f;
        }
      });
  return w;
}

TEST(MenuScenario, NewGameWritesAFreshStartAndReachesTheGameBehindTheLoadingScreen) {
  // This runs before the scenes are registered and the menu is built, so the menu starts with
  // these keys already in place.
  MenuScene m({.saved = [](engine::KeyValueStore& s) {
    s.SetInt(keys::kHasSave, 1);
    s.SetInt(keys::kLoadSave, 7);
  }});
  m.Frame(3);
  auto* menu = m.Find<MenuManager>();
  ASSERT_NE(menu, nullptr);
  auto& panel = *m.Object(sm::kPanelName).GetComponent<engine::RectTransform>();
  EXPECT_EQ(panel.anchoredPosition(), glm::vec2(0.0f));

  m.Click(sm::kNewGameName);
  // Click also runs the frame that takes the press, so the written key and the loading flag can be
  // read straight away.
  EXPECT_EQ(m.saved().GetInt(keys::kLoadSave, -1), MenuManager::kNewGame);
  ASSERT_NE(Loader::Registered(), nullptr);
  EXPECT_TRUE(Loader::Registered()->isLoading);
  EXPECT_TRUE(menu->sourceUI->IsPlaying()) << "the click";
  EXPECT_TRUE(menu->dolly->isInit) << "the camera's dolly zoom runs";
  m.Frame(30);
  // The panel stood at 0 before the click; about half a second later it must be more than 100
  // units lower.
  EXPECT_LT(panel.anchoredPosition().y, -100.0f) << "the buttons slide away";

  const LoadWatch w = PlayThroughTheLoad(m);
  ASSERT_GT(w.framesToSwitch, 0) << "the Game scene was reached";
  EXPECT_TRUE(w.coveredAtSwitch) << "the scene changed behind the full loading screen";
  ASSERT_FALSE(w.fills.empty());
  for (std::size_t i = 1; i < w.fills.size(); ++i) ASSERT_GE(w.fills[i], w.fills[i - 1]) << "frame " << i;
  // Compared exactly: the bar has to be completely full in the frame that ends the load, not
  // merely close to it.
  EXPECT_EQ(w.fills.back(), 1.0f);
  EXPECT_FALSE(m.Object(sm::kLoadingScreenName).GetComponent<engine::Canvas>()->enabled());

  GameController* game = GameController::Registered();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GameState(), Torvend::GameState::GAME);
  EXPECT_EQ(game->dayPassed, 1) << "a new game";
  // A new game leaves the key as the press wrote it, whereas a restored save changes it to
  // kLoadSaveDone.
  EXPECT_EQ(m.saved().GetInt(keys::kLoadSave, -1), MenuManager::kNewGame);
}

// Both cases store day 7 and 42 km and differ only in kHasSave. Without that flag the stored
// values must be ignored, and Continue gives day 1 and 0 km.
TEST(MenuScenario, ContinueRestoresASaveAndWithoutOneStartsANewGame) {
  struct Case {
    const char* what;
    int hasSave;
    // The key's value right after the click, before the game scene has been loaded and could
    // change it.
    int loadSaveWritten;
    int dayInGame;
    float odometer;
  };
  const Case cases[] = {
      {"with a save", 1, MenuManager::kContinue, 7, 42.0f},
      {"without a save", 0, MenuManager::kNewGame, 1, 0.0f},
  };
  for (const Case& c : cases) {
    MenuScene m({.saved = [&](engine::KeyValueStore& s) {
      s.SetInt(keys::kHasSave, c.hasSave);
      s.SetInt(keys::kDays, 7);
      s.SetFloat(keys::kOdo, 42.0f);
    }});
    m.Frame(3);
    m.Click(sm::kContinueName);
    EXPECT_EQ(m.saved().GetInt(keys::kLoadSave, -5), c.loadSaveWritten) << c.what;
    PlayThroughTheLoad(m);
    GameController* game = GameController::Registered();
    ASSERT_NE(game, nullptr) << c.what;
    EXPECT_EQ(game->dayPassed, c.dayInGame) << c.what;
    EXPECT_NEAR(game->odometr, c.odometer, 1e-3f) << c.what;
    // A restored save is marked done, so a restart after death is new.
    if (c.hasSave) {
      EXPECT_EQ(m.saved().GetInt(keys::kLoadSave, -5), keys::kLoadSaveDone) << c.what;
    }
  }
}

// A save exists here, so a press that reaches Continue writes kContinue. That makes the key tell
// which of the two buttons was answered.
TEST(MenuScenario, OnceALoadRunsTheLoadingScreenTakesThePointerAndASecondPressLoadsNothingMore) {
  MenuScene m({.saved = [](engine::KeyValueStore& s) { s.SetInt(keys::kHasSave, 1); }});
  m.Frame(3);
  auto* menu = m.Find<MenuManager>();
  m.Click(sm::kNewGameName);
  m.Frame(10);
  // The player's click lands on the loading screen coming up, not the menu.
  m.Click(sm::kContinueName);
  // Still the value from New game, which shows that the click never got through to Continue.
  EXPECT_EQ(m.saved().GetInt(keys::kLoadSave, -5), MenuManager::kNewGame);
  // Pressed all the same (as a second tap the same frame would be): the key
  // is the last press's, and the loader drops the second load.
  menu->ContinueGame();
  // The direct call goes round the canvas, so the loading screen cannot stop it and the key does
  // change this time.
  EXPECT_EQ(m.saved().GetInt(keys::kLoadSave, -5), MenuManager::kContinue);
  EXPECT_TRUE(menu->dolly->isInit) << "the zoom starts again";
  int switches = 0;
  // Starts from the scene active now, so going from the menu to the game counts as one switch.
  std::string last = m.scene().name();
  m.Until(
      1200, [&] { return !Loader::Registered()->isLoading; },
      [&] {
        if (m.scene().name() != last) ++switches;
        last = m.scene().name();
      });
  EXPECT_EQ(m.scene().name(), scenes::game::kSceneName);
  EXPECT_EQ(switches, 1) << "one load";
  // The load was started by New game, yet the save is restored: the game goes by the key as it
  // stands when its scene is built, not by the press that began the load.
  EXPECT_EQ(m.saved().GetInt(keys::kLoadSave, -5), keys::kLoadSaveDone) << "the save was restored";
}

// Every translated label of the menu and of the loading screen, with the key
// it was built with.
struct Label {
  // Not owned: it is good only while the scene holding the text lives, so collect the labels again
  // after a scene change.
  engine::Text* text;
  std::string key;
};
// Entries without a text are left out. The key is copied, so it can still be compared after the
// shown text has been translated.
std::vector<Label> Labels(MenuScene& m) {
  std::vector<Torvend::LocalTranslate*> all;
  m.runtime().FindObjectsOfType(all, true);
  std::vector<Label> labels;
  for (Torvend::LocalTranslate* l : all)
    if (l->text) labels.push_back({l->text.get(), l->str});
  return labels;
}

TEST(MenuScenario, TheLanguageButtonRetranslatesEveryLabelAtOnceAndBack) {
  MenuScene m({.saved = [](engine::KeyValueStore& s) { s.SetFloat(keys::kOdo, 3.0f); }});
  m.Frame(3);
  auto* menu = m.Find<MenuManager>();
  const Torvend::Localization& table = *Torvend::Localization::Registered();
  std::vector<Label> labels = Labels(m);
  ASSERT_GE(labels.size(), 6u) << "title, four buttons and the loading screen";
  // The keys are the English texts themselves, so in English each label shows its own key.
  for (const Label& l : labels) EXPECT_EQ(l.text->text(), l.key) << "English at first";
  EXPECT_EQ(menu->idLang, 0);
  engine::Image& flag = *m.Object(sm::kFlagName).GetComponent<engine::Image>();
  EXPECT_EQ(flag.sprite().texture, menu->flags[0].texture);

  struct Step {
    int lang;
    const char* driven;
  };
  // The order matters, as each press moves on from the language in use: the first goes from 0 to
  // 1, the second back to 0.
  for (Step s : {Step{1, "Пройдено: 3 km"}, Step{0, "Distance Driven: 3 km"}}) {
    m.Click(sm::kLanguageName);
    EXPECT_EQ(menu->idLang, s.lang);
    EXPECT_EQ(table.langID(), s.lang);
    EXPECT_EQ(flag.sprite().texture, menu->flags[static_cast<std::size_t>(s.lang)].texture);
    for (const Label& l : labels) {
      EXPECT_EQ(l.text->text(), std::string(table.Translate(l.key))) << l.key << " in language " << s.lang;
      // Only Russian can be checked this way, since an English text equals its key.
      if (s.lang == 1) {
        EXPECT_NE(l.text->text(), l.key) << l.key << " has a Russian text";
      }
    }
    EXPECT_EQ(menu->txtDriven->text(), s.driven);
  }
}

TEST(MenuScenario, ARussianDeviceStartsTheMenuInRussianAndTheGameFollows) {
  // The locale is put in the environment before the runtime exists, so the menu's first language
  // comes from it without a press of the button.
  MenuScene m({.language = "ru_RU.UTF-8"});
  m.Frame(3);
  auto* menu = m.Find<MenuManager>();
  EXPECT_EQ(menu->idLang, 1);
  EXPECT_EQ(m.Object(sm::kFlagName).GetComponent<engine::Image>()->sprite().texture, menu->flags[1].texture);
  for (const Label& l : Labels(m)) EXPECT_NE(l.text->text(), l.key) << l.key;
  m.Click(sm::kNewGameName);
  PlayThroughTheLoad(m);
  GameController* game = GameController::Registered();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->idLang, 1) << "the game copies the menu's language";
  // Part names and plain words are asked for by different calls, so both are checked.
  EXPECT_EQ(game->GetTextPart(Torvend::CarParts::hood), "Капот");
  EXPECT_EQ(Torvend::Translate("Fuel"), "Топливо");
  // The game's screens speak Russian too: every label written as a word is
  // in the word list and shows its Russian text (labels the display fills
  // itself at start, numbers and symbols aside).
  m.Frame(3);
  const Torvend::Localization& table = *Torvend::Localization::Registered();
  // In UTF-8 the Cyrillic letters begin with a byte from 0xD0 up, while ASCII and continuation
  // bytes lie below that. The cast is needed where char is signed: there 0xD0 would be -48 and
  // never pass.
  auto cyrillic = [](const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xD0; });
  };
  int words = 0;
  for (const Label& l : Labels(m)) {
    // The length is in bytes: a key such as "km" is passed over as a symbol, and so is any key
    // with a digit in it, while "Fuel" would be checked.
    const bool symbol = l.key.size() <= 2 || std::any_of(l.key.begin(), l.key.end(), ::isdigit);
    if (symbol || cyrillic(l.key)) continue;
    ++words;
    EXPECT_TRUE(table.dictionary().contains(l.key)) << "\"" << l.key << "\" is not in the word list";
    EXPECT_TRUE(cyrillic(l.text->text())) << l.key << " shows \"" << l.text->text() << "\"";
  }
  // Keeps the loop from passing without having checked anything, should the filters drop every
  // label.
  EXPECT_GT(words, 10) << "the game's screens have their labels";
}

TEST(MenuScenario, TheDistanceDrivenShowsTheOdometerInWholeKilometres) {
  struct Case {
    float odo;
    const char* shown;
  };
  // Halves go to the even kilometre: 12.5 shows 12 and 13.5 shows 14. Rounding halves up would
  // give 13 for the first, and cutting off the fraction would give 13 for the second.
  for (Case c : {Case{0.0f, "Distance Driven: 0 km"}, Case{12.5f, "Distance Driven: 12 km"},
                 Case{13.5f, "Distance Driven: 14 km"}, Case{0.49f, "Distance Driven: 0 km"},
                 Case{1234.6f, "Distance Driven: 1235 km"}}) {
    // A new menu for each distance, because the odometer is stored before the menu is built.
    MenuScene m({.saved = [&](engine::KeyValueStore& s) { s.SetFloat(keys::kOdo, c.odo); }});
    m.Frame(2);
    EXPECT_EQ(m.Object(sm::kDrivenName).GetComponentInChildren<engine::Text>()->text(), c.shown) << c.odo;
  }
}

TEST(MenuScenario, ThePrivacyButtonOpensOnlyAPlainWebAddress) {
  std::vector<std::string> opened;
  // Stands in for the browser: it notes the address and reports success, so the test opens no real
  // page.
  engine::App::SetWebOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  std::vector<std::string> log;
  engine::SetLogSink([&](engine::LogLevel, std::string_view t) { log.emplace_back(t); });
  struct Case {
    const char* url;
    bool opens;
  };
  // Refused are the empty address, one with a scheme other than the web's, and a web address with
  // a space in it.
  for (Case c : {Case{"", false}, Case{"https://example.org/privacy", true}, Case{"file:///etc/passwd", false},
                 Case{"https://example.org/a b", false}}) {
    MenuScene m;
    m.Frame(2);
    // Set on the finished menu, so the address has to be read when the button is pressed.
    m.Find<MenuManager>()->privacyUrl = c.url;
    opened.clear();
    // Building the menu may log lines of its own; clearing here leaves only those of the click to
    // be counted.
    log.clear();
    m.Click(sm::kPrivacyName);
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
    if (c.opens) {
      EXPECT_EQ(opened[0], c.url);
    }
    EXPECT_EQ(log.size(), c.opens ? 0u : 1u) << c.url << ": one line when nothing opens";
    EXPECT_EQ(m.scene().name(), sm::kSceneName) << "the menu stays";
  }
  // The sink and the opener hold references to this test's local vectors, so both must be taken
  // out before those go.
  engine::SetLogSink(nullptr);
  engine::App::SetWebOpener(nullptr);
}

TEST(MenuScenario, BackFromTheGameTheMenuIsBuiltAgainWithTheRunsOneLoaderAndTable) {
  MenuScene m;
  m.Frame(3);
  // Taken before the trip, to be compared by address afterwards: the same address means the same
  // object served both menus.
  engine::Ref<Loader> loader(Loader::Registered());
  engine::Ref<Torvend::Localization> table(Torvend::Localization::Registered());
  m.Click(sm::kNewGameName);
  PlayThroughTheLoad(m);
  ASSERT_EQ(m.scene().name(), scenes::game::kSceneName);
  Loader::Instance().LoadScene(Loader::kMenuScene);
  PlayThroughTheLoad(m);
  m.Until(600, [&] { return m.scene().name() == sm::kSceneName && !Loader::Registered()->isLoading; });
  ASSERT_EQ(m.scene().name(), sm::kSceneName);
  m.Frame(3);
  EXPECT_EQ(Loader::Registered(), loader.get());
  EXPECT_EQ(Torvend::Localization::Registered(), table.get());
  std::vector<Loader*> loaders;
  m.runtime().FindObjectsOfType(loaders, true);
  // Building the menu a second time must not leave a second loader beside the one that was kept.
  EXPECT_EQ(loaders.size(), 1u);
  // The menu works again: its buttons lead back into the game.
  m.Click(sm::kNewGameName);
  EXPECT_TRUE(Loader::Registered()->isLoading);
}

// The assets are checked when the game starts; one broken afterwards (the
// vitals, read only as the game scene is built) must not take the game down
// when the player presses New game: one message says what is wrong, and the
// player is still in the menu when the loading screen has gone.
TEST(MenuScenario, ANewGameWhoseSceneCannotBeBuiltLeavesThePlayerInTheMenuWithOneMessage) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("road-broken-assets-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  for (const char* name : {"NamesConfig.json", "WordsConfig.json", "PlayerConfig.json"})
    std::filesystem::copy_file(scenes::assets::AssetsFolder() / name, dir / name);
  const char* was = std::getenv("GAME_ASSETS_DIR");
  // Copied because setenv may invalidate the pointer getenv returned; afterwards the pointer only
  // tells whether the variable was set.
  const std::string previous = was ? was : "";
  setenv("GAME_ASSETS_DIR", dir.c_str(), 1);
  {
    // The inner block ends the menu before the variable is put back and the folder deleted, so it
    // never runs without its assets.
    MenuScene m;
    m.Frame(3);
    // 1e400 is well-formed JSON but beyond the largest double, about 1.8e308, so reading the
    // number fails. The temporary stream closes at the end of the statement, so the file is
    // complete before the click.
    std::ofstream(dir / "PlayerConfig.json", std::ios::trunc) << "{\"maxHp\": 1e400}";
    std::vector<std::string> errors;
    engine::SetLogSink([&](engine::LogLevel level, std::string_view t) {
      if (level == engine::LogLevel::Error) errors.emplace_back(t);
    });
    m.Click(sm::kNewGameName);
    ASSERT_TRUE(Loader::Registered()->isLoading);
    PlayThroughTheLoad(m);
    m.Frame(3);
    EXPECT_EQ(m.scene().name(), sm::kSceneName);
    EXPECT_FALSE(Loader::Registered()->isLoading);
    EXPECT_FALSE(m.Object(sm::kLoadingScreenName).GetComponent<engine::Canvas>()->enabled());
    EXPECT_EQ(GameController::Registered(), nullptr) << "nothing of the half-built scene is left";
    // The buttons slide back, and New game can be pressed again.
    m.Frame(60);
    EXPECT_FLOAT_EQ(m.Object(sm::kPanelName).GetComponent<engine::RectTransform>()->anchoredPosition().y, 0.0f);
    m.Click(sm::kNewGameName);
    EXPECT_TRUE(Loader::Registered()->isLoading) << "the menu answers again";
    // The file is still broken, so this load fails as well and must again end in the menu, adding
    // the second message.
    PlayThroughTheLoad(m);
    m.Frame(3);
    EXPECT_EQ(m.scene().name(), sm::kSceneName);
    // The sink refers to the errors vector of this block, so it is removed before a failed
    // assertion below could leave the function.
    engine::SetLogSink(nullptr);
    ASSERT_EQ(errors.size(), 2u) << "one message for each failed load";
    EXPECT_NE(errors[0].find("PlayerConfig.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("number overflow"), std::string::npos) << errors[0];
  }
  if (was) setenv("GAME_ASSETS_DIR", previous.c_str(), 1);
  else unsetenv("GAME_ASSETS_DIR");
  std::filesystem::remove_all(dir);
}

}  // namespace
