/*
 * Turns three JSON files into typed configs and refuses one that breaks a rule. Each reader calls
 * Parse, which takes size-limited bytes from ReadBytes and hands back an object without repeated
 * keys, and then pulls its values out through Field, Number, Text and List. Those helpers check
 * presence and type, while the readers add the rules that span fields or entries. Problems found
 * here go through Fail, so a caller gets either a complete config or an AssetError.
 */
#include "scenes/assets/DataAssets.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/MessageText.h"

namespace scenes::assets {

namespace {

using nlohmann::json;
using engine::Quoted;

// The text in what enters the message as it is, so a caller must first pass anything taken from a
// file through Quoted or Printable. Being noreturn lets Parse end in its handlers without a value
// to return.
[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
  throw AssetError(Quoted(file.string(), kMostPathBytes) + ": " + what);
}

// What a path names, when it is not a file to read.
const char* NotAFile(std::filesystem::file_type type) {
  using std::filesystem::file_type;
  switch (type) {
    case file_type::directory: return "is a folder, not a file";
    case file_type::fifo: return "is a pipe, not a file";
    case file_type::character: return "is a character device, not a file";
    case file_type::block: return "is a block device, not a file";
    case file_type::socket: return "is a socket, not a file";
    default: return "is not a regular file";
  }
}

// The file's bytes; only a regular file (or a link to one) of at most
// kMostAssetBytes is read, so a pipe cannot hang the read nor a device fill
// the memory.
std::string ReadBytes(const std::filesystem::path& file) {
  // The error-code forms keep filesystem_error from escaping. status follows links, so a link to a
  // regular file passes the type test below.
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(file, ec);
  if (ec || st.type() == std::filesystem::file_type::not_found)
    Fail(file, "cannot be opened (missing or unreadable)");
  if (st.type() != std::filesystem::file_type::regular) Fail(file, NotAFile(st.type()));
  auto tooLarge = [&] {
    Fail(file, "is larger than the " + std::to_string(kMostAssetBytes / (1024 * 1024)) + " MB a data asset may hold");
  };
  // On failure file_size returns the largest uintmax_t, which also exceeds the limit; the test of
  // ec keeps that from being reported as a large file.
  if (std::filesystem::file_size(file, ec) > kMostAssetBytes && !ec) tooLarge();
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail(file, "cannot be opened (missing or unreadable)");
  // The file may grow while it is read: the limit holds for what is read.
  std::string text;
  char chunk[64 * 1024];
  // The last read usually comes up short and sets the fail bit, yet its bytes count. A file of
  // 100000 bytes gives 65536, then 34464, then 0, which ends the loop.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMostAssetBytes) tooLarge();
  }
  if (in.bad()) Fail(file, "cannot be read");
  return text;
}

json Parse(const std::filesystem::path& file) {
  const std::string text = ReadBytes(file);
  // The keys met so far in each object being read, innermost last: a key met
  // twice would otherwise silently keep the last value.
  std::vector<std::set<std::string, std::less<>>> open;
  // Keys are compared within their own object: {"a": {"a": 1}} opens two sets and passes, while
  // {"a": 1, "a": 2} fails at the second key. Fail throws straight out of json::parse, and
  // AssetError, not being a json::exception, passes both handlers below.
  const json::parser_callback_t noteKeys = [&](int, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::object_start) open.emplace_back();
    else if (event == json::parse_event_t::object_end && !open.empty()) open.pop_back();
    else if (event == json::parse_event_t::key && !open.empty() && !open.back().insert(parsed.get<std::string>()).second)
      Fail(file, "holds the key " + Quoted(parsed.get<std::string>()) + " twice in one object");
    return true;
  };
  try {
    json j = json::parse(text, noteKeys);
    if (!j.is_object()) Fail(file, "is not a JSON object");
    return j;
  } catch (const json::parse_error& e) {
    Fail(file, "is not valid JSON: " + engine::Printable(e.what(), engine::kMostLibraryBytes));
  } catch (const json::exception& e) {
    // A number too large for a double, which the library reports with no place.
    Fail(file, "is not valid JSON" + engine::JsonErrorSpot(text) + ": " +
                   engine::Printable(e.what(), engine::kMostLibraryBytes));
  }
}

// The result refers into j, so j must outlive it. The prefix in where is empty for a top-level
// field or comes from Entry for a list item.
const json& Field(const std::filesystem::path& file, const json& j, const char* name, const std::string& where) {
  const auto it = j.find(name);
  if (it == j.end()) Fail(file, where + "has no field \"" + name + "\"");
  return *it;
}

float Number(const std::filesystem::path& file, const json& j, const char* name) {
  const json& v = Field(file, j, name, "");
  if (!v.is_number()) Fail(file, std::string("field \"") + name + "\" is not a number");
  const double d = v.get<double>();
  if (!std::isfinite(d)) Fail(file, std::string("field \"") + name + "\" is not a finite number");
  // Beyond a float's range the conversion itself is undefined, and in
  // practice gives an infinity.
  if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    Fail(file, std::string("field \"") + name + "\" is " + engine::Printable(v.dump()) +
                   ", beyond the range of a float (about 3.4e38)");
  return static_cast<float>(d);
}

std::string Text(const std::filesystem::path& file, const json& j, const char* name, const std::string& where) {
  const json& v = Field(file, j, name, where);
  if (!v.is_string()) Fail(file, where + "field \"" + name + "\" is not a string");
  // The text is returned untrimmed, so blanks at its ends count when the readers compare ids and
  // keys.
  std::string s = v.get<std::string>();
  if (s.find_first_not_of(" \t\r\n") == std::string::npos) Fail(file, where + "field \"" + name + "\" is blank");
  return s;
}

const json& List(const std::filesystem::path& file, const json& j, const char* name) {
  const json& v = Field(file, j, name, "");
  if (!v.is_array()) Fail(file, std::string("field \"") + name + "\" is not a list");
  return v;
}

// Entry("words", 3) gives "words[3] "; the trailing blank joins it to the rest of the message.
std::string Entry(const char* list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "] "; }

}  // namespace

std::filesystem::path AssetsFolder() {
  if (const char* dir = std::getenv("GAME_ASSETS_DIR"); dir && *dir) return dir;
  return std::filesystem::path(__FILE__).parent_path();
}

PlayerConfig ReadPlayerConfig(const std::filesystem::path& file) {
  const json j = Parse(file);
  PlayerConfig c;
  c.maxHp = Number(file, j, "maxHp");
  c.maxFood = Number(file, j, "maxFood");
  c.maxThirst = Number(file, j, "maxThirst");
  c.hpFall = Number(file, j, "hpFall");
  c.foodFall = Number(file, j, "foodFall");
  c.thirstFall = Number(file, j, "thirstFall");
  c.refuelSpeed = Number(file, j, "refuelSpeed");
  // The bars divide by the maxima; a negative rate would fill the vitals up.
  if (const std::optional<std::string> problem = c.Problem()) Fail(file, *problem);
  if (!(c.maxThirst > 0)) Fail(file, "maxThirst must be above 0");
  if (c.hpFall < 0 || c.foodFall < 0 || c.thirstFall < 0) Fail(file, "the fall rates must not be negative");
  return c;
}

NamesConfig ReadNamesConfig(const std::filesystem::path& file) {
  const json j = Parse(file);
  const json& list = List(file, j, "partNames");
  NamesConfig c;
  std::array<bool, 32> seen{};
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = Entry("partNames", i);
    if (!list[i].is_object()) Fail(file, where + "is not an object");
    const std::string id = Text(file, list[i], "carpart", where);
    PartName p;
    // The match is exact, case included. An id that matches nothing leaves p.carpart as it was
    // constructed, so the test after the loop relies on a new PartName starting as None.
    for (int k = 0; k < 32; ++k)
      if (Torvend::ToString(static_cast<Torvend::CarParts>(k)) == id) p.carpart = static_cast<Torvend::CarParts>(k);
    if (p.carpart == Torvend::CarParts::None) Fail(file, where + "names no car part: " + Quoted(id));
    // Looked up after the None check, so the index is a matched number from 0 to 31 and stays
    // inside the array.
    bool& once = seen[static_cast<std::size_t>(p.carpart)];
    if (once) Fail(file, where + "names " + Quoted(id) + " a second time");
    once = true;
    p.nameEng = Text(file, list[i], "nameEng", where);
    p.nameRu = Text(file, list[i], "nameRu", where);
    c.partNames.push_back(std::move(p));
  }
  // With repeats refused above and gaps refused here, the result holds exactly 32 entries. They
  // stand in the file's order, not by part number.
  for (int k = 0; k < 32; ++k)
    if (!seen[static_cast<std::size_t>(k)])
      Fail(file, "has no name for \"" + std::string(Torvend::ToString(static_cast<Torvend::CarParts>(k))) + "\"");
  return c;
}

WordsConfig ReadWordsConfig(const std::filesystem::path& file) {
  const json j = Parse(file);
  const json& list = List(file, j, "words");
  WordsConfig c;
  // The transparent std::less<> lets contains take the plain C strings of kRequiredWords without
  // building a std::string for each.
  std::set<std::string, std::less<>> english;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = Entry("words", i);
    if (!list[i].is_object()) Fail(file, where + "is not an object");
    WordsItems w;
    w.english = Text(file, list[i], "english", where);
    w.russian = Text(file, list[i], "russian", where);
    if (!english.insert(w.english).second) Fail(file, where + "repeats the English text " + Quoted(w.english));
    c.words.push_back(std::move(w));
  }
  for (const char* key : kRequiredWords)
    if (!english.contains(key)) Fail(file, std::string("has no entry for \"") + key + "\", which the game looks up");
  return c;
}

DataAssets DataAssets::Load() {
  const std::filesystem::path dir = AssetsFolder();
  // Braced initialisers run left to right, so with several broken files the player config is the
  // one reported, and no half-filled DataAssets is returned.
  return {ReadPlayerConfig(dir / "PlayerConfig.json"), ReadNamesConfig(dir / "NamesConfig.json"),
          ReadWordsConfig(dir / "WordsConfig.json")};
}

}  // namespace scenes::assets
