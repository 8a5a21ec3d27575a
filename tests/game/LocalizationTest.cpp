// The two-language table and the labels that use it: lookups of blank,
// missing and present keys in both languages, one table for the whole run,
// a word list with a text twice, the language number held to 0 or 1, the
// labels' set-up and retranslation, and the shipped word list and part
// names read as the game reads them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/text/LocalTranslate.h"
#include "game/text/Localization.h"
#include "game/hooks/TextHook.h"
#include "scenes/assets/DataAssets.h"

namespace Torvend {
namespace {

std::shared_ptr<const WordsConfig> Words(std::vector<WordsItems> words) {
  return std::make_shared<const WordsConfig>(WordsConfig{std::move(words)});
}

const std::vector<WordsItems> kSmallList = {{"Door", "Дверь"}, {"Get in", "Сесть"}, {"Day", "День"}};

// A Russian text holds at least one Cyrillic letter (U+0400..U+04FF, whose
// UTF-8 lead byte is 0xD0..0xD3).
bool HasCyrillic(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0xD0 && c <= 0xD3) return true;
  return false;
}

class LocalizationTest : public ::testing::Test {
 protected:
  // The word list is set before the table is created, as the scene does it:
  // the object waits inactive meanwhile.
  Localization& Table(std::shared_ptr<const WordsConfig> dict, const char* name = "Localization") {
    engine::SceneObject& o = scene.CreateObject(name);
    o.SetActive(false);
    Localization& t = o.AddComponent<Localization>();
    t.dict = std::move(dict);
    o.SetActive(true);
    return t;
  }

  engine::Runtime rt;
  engine::Scene& scene = rt.NewScene("menu");
};

TEST_F(LocalizationTest, TranslatesPresentKeysAndLeavesBlankAndMissingOnes) {
  Localization& t = Table(Words(kSmallList));
  ASSERT_EQ(&Localization::Instance(), &t);
  struct Case {
    const char* key;
    int lang;
    const char* shown;
  };
  const Case cases[] = {
      {"Door", 0, "Door"},       {"Door", 1, "Дверь"},     {"Get in", 1, "Сесть"},   {"Get in", 0, "Get in"},
      {"Nowhere", 0, "Nowhere"}, {"Nowhere", 1, "Nowhere"}, {"door", 1, "door"},      // keys match exactly
      {"", 0, ""},               {"", 1, ""},               {"   ", 1, ""},           {" \t\n", 0, ""},
      {" Door", 1, " Door"},  // not blank, not a key: unchanged
  };
  for (const Case& c : cases) {
    t.SetLangID(c.lang);
    EXPECT_EQ(t.Translate(c.key), c.shown) << "\"" << c.key << "\" in language " << c.lang;
    // The game's code reaches the same table through the text hook.
    EXPECT_EQ(Torvend::Translate(c.key), c.shown) << "\"" << c.key << "\" through the hook";
  }
}

TEST_F(LocalizationTest, TheLanguageNumberIsHeldToEnglishOrRussian) {
  Localization& t = Table(Words(kSmallList));
  struct Case {
    int asked, held;
    const char* door;
  };
  for (Case c : {Case{0, 0, "Door"}, Case{1, 1, "Дверь"}, Case{2, 1, "Дверь"}, Case{-1, 0, "Door"},
                 Case{1000, 1, "Дверь"}}) {
    t.SetLangID(c.asked);
    EXPECT_EQ(t.langID(), c.held) << c.asked;
    EXPECT_EQ(t.Translate("Door"), c.door) << c.asked;
  }
}

TEST_F(LocalizationTest, ATextTwiceInTheWordListKeepsTheFirstAndSaysSoOnce) {
  std::vector<std::string> warnings;
  engine::SetLogSink([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
  });
  Localization& t = Table(Words({{"Day", "День"}, {"Food", "Еда"}, {"Day", "Сутки"}}));
  engine::SetLogSink(nullptr);
  t.SetLangID(1);
  EXPECT_EQ(t.Translate("Day"), "День");
  EXPECT_EQ(t.Translate("Food"), "Еда");
  EXPECT_EQ(t.dictionary().size(), 2u);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"Day\""), std::string::npos) << warnings[0];
}

TEST_F(LocalizationTest, ASecondTableInALaterSceneIsDestroyedAndTheFirstStaysInForce) {
  Localization& first = Table(Words(kSmallList));
  first.SetLangID(1);
  engine::Ref<Localization> kept(first);
  rt.RegisterScene("again", [](engine::Scene& s) {
    auto& copy = s.CreateObject("Localization").AddComponent<Localization>();
    copy.dict = Words({{"Door", "Калитка"}});
  });
  rt.LoadSceneNow("again");
  rt.Frame(1.0f / 60.0f);
  ASSERT_TRUE(kept) << "the first table survives the scene load";
  EXPECT_EQ(&Localization::Instance(), kept.get());
  EXPECT_EQ(kept->langID(), 1);
  EXPECT_EQ(Torvend::Translate("Door"), "Дверь");
  std::vector<Localization*> tables;
  engine::FindObjectsOfType(tables, true);
  EXPECT_EQ(tables.size(), 1u) << "the copy destroyed its own object";
}

TEST_F(LocalizationTest, TheAccessorMakesAnEmptyTableWhenNoneIsThere) {
  Localization& t = Localization::Instance();
  EXPECT_EQ(t.sceneObject().name(), "");
  EXPECT_EQ(t.dictionary().size(), 0u);
  t.SetLangID(1);
  EXPECT_EQ(t.Translate("Door"), "Door");
  EXPECT_EQ(t.Translate("  "), "");
  EXPECT_EQ(&Localization::Instance(), &t);
}

// --- the labels ------------------------------------------------------------------------

engine::Text& Labelled(engine::Scene& s, const char* name, const char* text) {
  return s.CreateObject(name).AddComponent<engine::Text>(text);
}

TEST_F(LocalizationTest, LabelsAreTranslatedOneFrameAfterStartAndKeepTheirKeys) {
  Localization& t = Table(Words(kSmallList));
  t.SetLangID(1);
  engine::Text& door = Labelled(scene, "door", "Door");
  auto& single = door.sceneObject().AddComponent<LocalTranslate>();
  engine::Text& odd = Labelled(scene, "odd", "Not a word");
  odd.sceneObject().AddComponent<LocalTranslate>();
  auto& bare = scene.CreateObject("bare").AddComponent<LocalTranslate>();  // no label at all
  engine::Text& a = Labelled(scene, "a", "Get in");
  engine::Text& b = Labelled(scene, "b", "Day");
  auto& multi = scene.CreateObject("list").AddComponent<LocalTranslate>();
  multi.texts = {&a, &b};

  rt.Frame(1.0f / 60.0f);  // start
  EXPECT_EQ(door.text(), "Door") << "not before the frame after start";
  rt.Frame(1.0f / 60.0f);
  EXPECT_EQ(door.text(), "Дверь");
  EXPECT_EQ(single.str, "Door");
  EXPECT_FALSE(single.isMulti);
  EXPECT_EQ(odd.text(), "Not a word") << "a label not in the list keeps its text";
  EXPECT_FALSE(bare.text);
  EXPECT_EQ(a.text(), "Сесть");
  EXPECT_EQ(b.text(), "День");
  EXPECT_TRUE(multi.isMulti);
  EXPECT_EQ(multi.strM, (std::vector<std::string>{"Get in", "Day"}));

  // Back to English: a change of language alone leaves the labels alone; the
  // retranslation uses the keys read at set-up, not the Russian now shown.
  t.SetLangID(0);
  rt.Frame(1.0f / 60.0f);
  EXPECT_EQ(door.text(), "Дверь");
  single.TranslateImmdetiatly();
  multi.TranslateImmdetiatly();
  bare.TranslateImmdetiatly();
  EXPECT_EQ(door.text(), "Door");
  EXPECT_EQ(a.text(), "Get in");
  EXPECT_EQ(b.text(), "Day");
}

// --- the shipped assets -----------------------------------------------------------------

TEST(ShippedWords, EveryKeyTheCodePassesIsThereWithARussianText) {
  const WordsConfig words = scenes::assets::ReadWordsConfig(scenes::assets::AssetsFolder() / "WordsConfig.json");
  engine::Runtime rt;
  engine::Scene& s = rt.NewScene("menu");
  engine::SceneObject& o = s.CreateObject("Localization");
  o.SetActive(false);
  Localization& t = o.AddComponent<Localization>();
  t.dict = std::make_shared<const WordsConfig>(words);
  o.SetActive(true);
  ASSERT_EQ(t.dictionary().size(), words.words.size()) << "no English text twice";
  t.SetLangID(1);
  for (const char* key : scenes::assets::kRequiredWords) {
    ASSERT_TRUE(t.dictionary().contains(key)) << key;
    const std::string ru(t.Translate(key));
    EXPECT_TRUE(HasCyrillic(ru)) << key << " reads \"" << ru << "\" in Russian";
  }
  for (const WordsItems& w : words.words) {
    EXPECT_FALSE(w.russian.empty()) << w.english;
    EXPECT_TRUE(HasCyrillic(w.russian)) << w.english << " -> " << w.russian;
  }
}

TEST(ShippedPartNames, EveryPartIsNamedInTheGamesLanguage) {
  const scenes::assets::NamesConfig names =
      scenes::assets::ReadNamesConfig(scenes::assets::AssetsFolder() / "NamesConfig.json");
  engine::Runtime rt;
  rt.NewScene("Game");
  GameController& gc = GameController::Instance();
  gc._partsName = names.partNames;
  struct Case {
    CarParts part;
    int lang;
    const char* name;
  };
  const Case cases[] = {
      {CarParts::hood, 0, "Hood"},
      {CarParts::hood, 1, "Капот"},
      {CarParts::engine, 1, "Двигатель"},
      {CarParts::wheelFrontLeft, 0, "Front left wheel"},
      {CarParts::None, 1, "None"},  // no entry: the value's own name
  };
  for (const Case& c : cases) {
    gc.idLang = c.lang;
    EXPECT_EQ(gc.GetTextPart(c.part), c.name) << ToString(c.part) << " in language " << c.lang;
  }
  for (int k = 0; k < 32; ++k) {
    const auto part = static_cast<CarParts>(k);
    gc.idLang = 0;
    const std::string en = gc.GetTextPart(part);
    gc.idLang = 1;
    const std::string ru = gc.GetTextPart(part);
    EXPECT_FALSE(en.empty()) << ToString(part);
    EXPECT_TRUE(HasCyrillic(ru)) << ToString(part) << " reads \"" << ru << "\" in Russian";
  }
  // A list without an entry for a part names it by the value's name.
  gc._partsName.erase(gc._partsName.begin());
  gc.idLang = 1;
  EXPECT_EQ(gc.GetTextPart(CarParts::doorFrontLeft), "doorFrontLeft");
}

}  // namespace
}  // namespace Torvend
