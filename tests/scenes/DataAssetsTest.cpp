// The JSON data assets: the shipped files read and hold what the game needs,
// and every way a file can be broken stops the read with a message naming the
// file and the fault.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "scenes/assets/DataAssets.h"

namespace sa = scenes::assets;

namespace {

bool HasCyrillic(const std::string& s) {
  // Cyrillic letters are two bytes in UTF-8, the first 0xD0 or 0xD1.
  for (unsigned char c : s)
    if (c == 0xD0 || c == 0xD1) return true;
  return false;
}

TEST(ShippedAssets, ReadAndHoldTheVitalsEveryPartsNamesAndTheGamesWords) {
  const sa::DataAssets a = sa::DataAssets::Load();
  EXPECT_GT(a.player.maxHp, 0.0f);
  EXPECT_GT(a.player.maxFood, 0.0f);
  // Food runs out, slowly enough for a first game: half an hour from full
  // at least, time to fit the first car and reach the first house's food.
  EXPECT_GT(a.player.foodFall, 0.0f);
  EXPECT_GE(a.player.maxFood / a.player.foodFall, 30.0f * 60.0f);
  // Thirst stands still: nothing in the game drinks and it has no bar, so a
  // falling thirst would starve every player whatever they did.
  EXPECT_EQ(a.player.thirstFall, 0.0f);
  ASSERT_EQ(a.names.partNames.size(), 32u);
  std::set<std::string> english;
  for (const PartName& p : a.names.partNames) {
    SCOPED_TRACE(std::string(Torvend::ToString(p.carpart)));
    EXPECT_TRUE(english.insert(p.nameEng).second) << "two parts share the English name " << p.nameEng;
    EXPECT_FALSE(HasCyrillic(p.nameEng));
    EXPECT_TRUE(HasCyrillic(p.nameRu));
  }
  for (const sa::WordsItems& w : a.words.words) {
    SCOPED_TRACE(w.english);
    EXPECT_TRUE(HasCyrillic(w.russian));
  }
}

// A broken asset, written to a temporary file, and what the error must say.
struct Broken {
  const char* name;
  const char* file;  // PlayerConfig, NamesConfig or WordsConfig
  const char* text;  // the file's contents; null: no file at all
  const char* says;  // a piece of the message
};

std::string AllNamesBut(int skip, const char* extra = "") {
  std::string s = R"({"partNames": [)";
  bool first = true;
  for (int k = 0; k < 32; ++k) {
    if (k == skip) continue;
    if (!first) s += ",";
    first = false;
    s += R"({"carpart": ")" + std::string(Torvend::ToString(static_cast<Torvend::CarParts>(k))) +
         R"(", "nameEng": "A part", "nameRu": "Деталь"})";
  }
  return s + extra + "]}";
}

std::string AllWordsBut(const char* skip, const char* extra = "") {
  std::string s = R"({"words": [)";
  bool first = true;
  for (const char* k : sa::kRequiredWords) {
    if (std::string(k) == skip) continue;
    if (!first) s += ",";
    first = false;
    s += R"({"english": ")" + std::string(k) + R"(", "russian": "Слово"})";
  }
  return s + extra + "]}";
}

const std::string kNoRoof = AllNamesBut(31);
const std::string kHoodTwice = AllNamesBut(-1, R"(, {"carpart": "hood", "nameEng": "Bonnet", "nameRu": "Капот"})");
const std::string kUnknownPart = AllNamesBut(-1, R"(, {"carpart": "wing", "nameEng": "Wing", "nameRu": "Крыло"})");
const std::string kNoFuel = AllWordsBut("Fuel");
const std::string kDayTwice = AllWordsBut("", R"(, {"english": "Day", "russian": "Сутки"})");

class BrokenAsset : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenAsset, StopsTheReadWithAClearMessage) {
  const Broken& b = GetParam();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "road-survival-assets-test";
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / (std::string(b.name) + ".json");
  std::filesystem::remove(file);
  if (b.text) std::ofstream(file) << b.text;
  std::function<void()> read;
  const std::string kind = b.file;
  if (kind == "PlayerConfig") read = [&] { sa::ReadPlayerConfig(file); };
  if (kind == "NamesConfig") read = [&] { sa::ReadNamesConfig(file); };
  if (kind == "WordsConfig") read = [&] { sa::ReadWordsConfig(file); };
  ASSERT_TRUE(read);
  try {
    read();
    ADD_FAILURE() << "no error for " << b.name;
  } catch (const sa::AssetError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find(file.string()), std::string::npos) << what;
    EXPECT_NE(what.find(b.says), std::string::npos) << what;
  }
  std::filesystem::remove(file);
}

const Broken kBroken[] = {
    {"missing", "PlayerConfig", nullptr, "cannot be opened"},
    {"notJson", "PlayerConfig", R"({"maxHp": 100,)", "is not valid JSON"},
    {"notObject", "PlayerConfig", "[1, 2, 3]", "is not a JSON object"},
    {"noField", "PlayerConfig",
     R"({"maxHp": 100, "maxFood": 100, "maxThirst": 100, "hpFall": 1, "foodFall": 1, "refuelSpeed": 1})",
     "\"thirstFall\""},
    {"textNumber", "PlayerConfig",
     R"({"maxHp": "lots", "maxFood": 100, "maxThirst": 100, "hpFall": 1, "foodFall": 1, "thirstFall": 1, "refuelSpeed": 1})",
     "\"maxHp\" is not a number"},
    {"zeroMax", "PlayerConfig",
     R"({"maxHp": 0, "maxFood": 100, "maxThirst": 100, "hpFall": 1, "foodFall": 1, "thirstFall": 1, "refuelSpeed": 1})",
     "maxHp must be above 0"},
    {"negativeRate", "PlayerConfig",
     R"({"maxHp": 100, "maxFood": 100, "maxThirst": 100, "hpFall": 1, "foodFall": -1, "thirstFall": 1, "refuelSpeed": 1})",
     "must not be negative"},
    {"namesMissing", "NamesConfig", nullptr, "cannot be opened"},
    {"namesNotList", "NamesConfig", R"({"partNames": {}})", "\"partNames\" is not a list"},
    {"partMissing", "NamesConfig", kNoRoof.c_str(), "no name for \"Roof\""},
    {"partTwice", "NamesConfig", kHoodTwice.c_str(), "\"hood\" a second time"},
    {"partUnknown", "NamesConfig", kUnknownPart.c_str(), "names no car part: \"wing\""},
    {"blankName", "NamesConfig", R"({"partNames": [{"carpart": "hood", "nameEng": "  ", "nameRu": "Капот"}]})",
     "partNames[0] field \"nameEng\" is blank"},
    {"wordsMissing", "WordsConfig", nullptr, "cannot be opened"},
    {"wordMissing", "WordsConfig", kNoFuel.c_str(), "no entry for \"Fuel\""},
    {"wordTwice", "WordsConfig", kDayTwice.c_str(), "repeats the English text \"Day\""},
    {"wordNoRussian", "WordsConfig", R"({"words": [{"english": "Day"}]})", "words[0] has no field \"russian\""},
};

INSTANTIATE_TEST_SUITE_P(Assets, BrokenAsset, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<Broken>& p) { return std::string(p.param.name); });

}  // namespace
