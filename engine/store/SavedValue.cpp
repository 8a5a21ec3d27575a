/*
 * Reads typed values out of the store as optionals, asking TypeName first because the store's
 * getters answer a wrong type with a default that looks like a real value.
 */
#include "engine/store/SavedValue.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
namespace {

void LogWrongType(const KeyValueStore& store, std::string_view key, std::string_view wanted) {
  LogWarning("the save's \"" + std::string(key) + "\" holds " + std::string(store.TypeName(key)) + ", not " +
             std::string(wanted) + ": its default is used");
}

}  // namespace

std::optional<int> SavedValue::Int(const KeyValueStore& store, std::string_view key) {
  const std::string_view type = store.TypeName(key);
  if (type.empty()) return std::nullopt;
  if (type != "int") {
    LogWrongType(store, key, "an int");
    return std::nullopt;
  }
  return store.GetInt(key);
}

std::optional<float> SavedValue::Float(const KeyValueStore& store, std::string_view key) {
  const std::string_view type = store.TypeName(key);
  if (type.empty()) return std::nullopt;
  // Exact up to 2^24 only: beyond it the nearest float is taken, so 16777217 reads as 16777216.
  if (type == "int") return static_cast<float>(store.GetInt(key));
  if (type != "float") {
    LogWrongType(store, key, "a float");
    return std::nullopt;
  }
  const float v = store.GetFloat(key);
  // A NaN or infinity has the right type, so it gives nothing without a log line.
  if (std::isfinite(v)) return v;
  return std::nullopt;
}

}  // namespace engine
