#pragma once
// The game's data assets, kept as JSON files beside this header:
//
//   PlayerConfig.json  the vitals' maxima and fall rates
//   NamesConfig.json   every car part's display name, in English and Russian
//   WordsConfig.json   the word list: each English text with its Russian one
//
// Reading a missing, unreadable or malformed file throws AssetError with the
// file's path and what is wrong with it (the JSON parser's position, a number
// JSON or the field's type cannot hold, a missing or mistyped field, a key
// twice in one object, a part named twice or not at all), so a broken asset
// stops the game with a message rather than a game without names. The
// message is one line of bounded length: every text from the file, and the
// path, is escaped and cut short (engine/core/MessageText.h). Only a regular
// file (or a link to one) of at most kMostAssetBytes is read: a pipe, a
// folder or a device is refused for what it is. The game reads all three at
// start, before the menu, so that a broken one stops it there.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/hooks/GameTypes.h"
#include "game/flow/PlayerConfig.h"
#include "game/text/WordsConfig.h"

namespace scenes::assets {

// Far more than any asset needs (the largest is a few kB).
inline constexpr std::uintmax_t kMostAssetBytes = 4 * 1024 * 1024;
// Enough of a path to find the file by.
inline constexpr std::size_t kMostPathBytes = 300;

class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The game's own asset types; the part names have none yet, so the reader
// keeps its own list type.
using PlayerConfig = ::PlayerConfig;
using WordsItems = ::WordsItems;
using WordsConfig = ::WordsConfig;

struct NamesConfig {
  std::vector<PartName> partNames;
};

// Where the assets are read from: $GAME_ASSETS_DIR when set, else this
// source folder (the game runs from its build tree).
std::filesystem::path AssetsFolder();

PlayerConfig ReadPlayerConfig(const std::filesystem::path& file);
NamesConfig ReadNamesConfig(const std::filesystem::path& file);
WordsConfig ReadWordsConfig(const std::filesystem::path& file);

// The three assets from AssetsFolder().
struct DataAssets {
  PlayerConfig player;
  NamesConfig names;
  WordsConfig words;
  static DataAssets Load();
};

// The English keys the game's code looks up; the word list must hold each.
inline constexpr const char* kRequiredWords[] = {"Day",  "Distance Driven", "Open", "Get in",   "Door", "Drop",
                                                 "Fuel", "Oil",             "Coolant", "Gasoline", "Food", "Unlock"};

}  // namespace scenes::assets
