#pragma once
// Values read back from a save that someone may have edited by hand, for the
// code that restores a game from the key-value store.
//
// Each read gives the value when the key holds one of the type asked for, and
// nothing when the key is absent or holds something else. A key of another
// type is a damaged save: it logs one line naming the key and the type it
// held, so the damage shows in the log while the caller keeps its fallback.
// An int where a float is read is the same number written without a point
// (70 for 70.0) and reads as that float; the store itself keeps types apart.
// Ranges are the caller's: only it knows what its value means.

#include <optional>
#include <string_view>

namespace engine {

class KeyValueStore;

struct SavedValue {
  static std::optional<int> Int(const KeyValueStore& store, std::string_view key);
  // A finite float, or an int as a float; a NaN or an infinity reads as nothing.
  static std::optional<float> Float(const KeyValueStore& store, std::string_view key);
  // `value` when it lies within lo..hi, else nothing.
  template <class T>
  static std::optional<T> Within(std::optional<T> value, T lo, T hi) {
    return value && *value >= lo && *value <= hi ? value : std::nullopt;
  }
};

}  // namespace engine
