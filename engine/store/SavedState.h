#pragma once
// The one key-value store the game's components reach: the saved state.
//
// The app opens it on the player's file at start; until then (and in tests
// that never open a file) it is a store in memory, so every component can read
// and write without wiring. One per runtime.

#include <filesystem>

#include "engine/store/KeyValueStore.h"

namespace engine {

struct SavedState {
  static KeyValueStore& Get();
  // Opens the current runtime's store on a file (see KeyValueStore::Open).
  static bool Open(const std::filesystem::path& file);
};

}  // namespace engine
