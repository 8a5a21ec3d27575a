// The JSON data assets: the shipped files read and hold what the game needs,
// and every way a file can be broken stops the read with a message naming the
// file and the fault.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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
// Texts a player would not see in a message as they are: a new line, a
// terminal's colour code, a name far too long to read.
const std::string kPartWithNewLine =
    AllNamesBut(-1, R"(, {"carpart": "wi\nng", "nameEng": "Wing", "nameRu": "Крыло"})");
const std::string kWordWithEscapeTwice = AllWordsBut(
    "", R"(, {"english": "\u001b[31mRed", "russian": "Красный"}, {"english": "\u001b[31mRed", "russian": "Алый"})");
const std::string kLongPart =
    AllNamesBut(-1, (R"(, {"carpart": ")" + std::string(100000, 'w') + R"(", "nameEng": "W", "nameRu": "Ш"})").c_str());
const std::string kUnterminated = R"({"partNames": [{"carpart": ")" + std::string(3 << 20, 'a');
// Every field of the vitals, the one `field` names written as it says.
std::string Vitals(const std::string& field) {
  std::string s = "{";
  for (const char* name : {"maxHp", "maxFood", "maxThirst", "hpFall", "foodFall", "thirstFall", "refuelSpeed"}) {
    const std::string quoted = "\"" + std::string(name) + "\"";
    if (s.size() > 1) s += ", ";
    s += field.starts_with(quoted) ? field : quoted + ": 1";
  }
  return s + "}";
}
const std::string kHugeForADouble = Vitals(R"("maxHp": 1e400)");
const std::string kHugeHp = Vitals(R"("maxHp": 1e39)");
const std::string kHugeFood = Vitals(R"("maxFood": 3.5e38)");
const std::string kHugeFall = Vitals(R"("hpFall": 1e300)");
const std::string kHugeNegative = Vitals(R"("refuelSpeed": -1e39)");
const std::string kHpTwice = R"({"maxHp": 100, "maxHp": 1e9, "maxFood": 100, "maxThirst": 100, "hpFall": 1,
    "foodFall": 1, "thirstFall": 1, "refuelSpeed": 1})";
const std::string kNameTwice =
    AllNamesBut(0, R"(, {"carpart": "Wheel1", "nameEng": "Wheel", "nameRu": "Колесо", "nameEng": "Tyre"})");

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
    // One line of a length a player can read, whatever the file holds.
    EXPECT_EQ(what.find_first_of("\n\r\x1b"), std::string::npos) << what;
    EXPECT_LT(what.size(), 1000u) << what.substr(0, 1000);
  } catch (const std::exception& e) {
    ADD_FAILURE() << "not an AssetError: " << std::string(e.what()).substr(0, 1000);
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
    {"partTwice", "NamesConfig", kHoodTwice.c_str(), "'hood' a second time"},
    {"partUnknown", "NamesConfig", kUnknownPart.c_str(), "names no car part: 'wing'"},
    {"blankName", "NamesConfig", R"({"partNames": [{"carpart": "hood", "nameEng": "  ", "nameRu": "Капот"}]})",
     "partNames[0] field \"nameEng\" is blank"},
    {"wordsMissing", "WordsConfig", nullptr, "cannot be opened"},
    {"wordMissing", "WordsConfig", kNoFuel.c_str(), "no entry for \"Fuel\""},
    {"wordTwice", "WordsConfig", kDayTwice.c_str(), "repeats the English text 'Day'"},
    {"wordNoRussian", "WordsConfig", R"({"words": [{"english": "Day"}]})", "words[0] has no field \"russian\""},
    {"tooLargeForADouble", "PlayerConfig", kHugeForADouble.c_str(), "number overflow"},
    {"hpBeyondAFloat", "PlayerConfig", kHugeHp.c_str(), "\"maxHp\" is 1e+39, beyond the range of a float"},
    {"foodBeyondAFloat", "PlayerConfig", kHugeFood.c_str(), "\"maxFood\" is 3.5e+38, beyond the range of a float"},
    {"fallBeyondAFloat", "PlayerConfig", kHugeFall.c_str(), "\"hpFall\" is 1e+300, beyond the range of a float"},
    {"negativeBeyondAFloat", "PlayerConfig", kHugeNegative.c_str(), "\"refuelSpeed\" is -1e+39, beyond"},
    {"partWithNewLine", "NamesConfig", kPartWithNewLine.c_str(), "names no car part: 'wi\\nng'"},
    {"wordWithEscapeTwice", "WordsConfig", kWordWithEscapeTwice.c_str(), "repeats the English text '\\x1B[31mRed'"},
    {"partFarTooLong", "NamesConfig", kLongPart.c_str(), "names no car part: 'wwww"},
    {"unterminatedText", "NamesConfig", kUnterminated.c_str(), "is not valid JSON"},
    {"keyTwice", "PlayerConfig", kHpTwice.c_str(), "holds the key 'maxHp' twice"},
    {"keyTwiceInAPart", "NamesConfig", kNameTwice.c_str(), "holds the key 'nameEng' twice"},
};

INSTANTIATE_TEST_SUITE_P(Assets, BrokenAsset, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<Broken>& p) { return std::string(p.param.name); });

// What is not a file to read, or too much of one, is refused for what it is,
// before a byte is read: a pipe would hang the read and a device fill the
// memory.
TEST(AssetFile, OnlyARegularFileOfAFewMegabytesIsRead) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("road-survival-asset-files-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "folder.json");
  ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "zeros.json");
  {
    // Valid JSON, but beyond any asset.
    std::ofstream big(dir / "big.json");
    big << "{" << std::string(sa::kMostAssetBytes, ' ') << "}";
  }
  {
    std::ofstream fine(dir / "link-target.json");
    fine << Vitals(R"("maxHp": 80)");
  }
  std::filesystem::create_symlink(dir / "link-target.json", dir / "link.json");
  const std::pair<const char*, const char*> refused[] = {{"folder.json", "is a folder"},
                                                         {"pipe.json", "is a pipe"},
                                                         {"zeros.json", "is a character device"},
                                                         {"big.json", "larger than the 4 MB"}};
  for (const auto& [name, says] : refused) {
    SCOPED_TRACE(name);
    try {
      sa::ReadPlayerConfig(dir / name);
      ADD_FAILURE() << "read";
    } catch (const sa::AssetError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find((dir / name).string()), std::string::npos) << what;
      EXPECT_NE(what.find(says), std::string::npos) << what;
    }
  }
  EXPECT_FLOAT_EQ(sa::ReadPlayerConfig(dir / "link.json").maxHp, 80.0f) << "a link to a file is that file";
  std::filesystem::remove_all(dir);
}

TEST(AssetFile, AByteOrderMarkIsAccepted) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("road-survival-bom-" + std::to_string(::getpid()) + ".json");
  std::ofstream(file) << "\xEF\xBB\xBF" << Vitals(R"("maxHp": 90)");
  EXPECT_FLOAT_EQ(sa::ReadPlayerConfig(file).maxHp, 90.0f);
  std::filesystem::remove(file);
}

}  // namespace
