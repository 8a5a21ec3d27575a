/*
 * The first table to register installs itself as the TextHook and fills its map once; after that,
 * lookups only read. OnCreate hinges on registered_: a rejected copy returns before it touches the
 * hook, the map or the scene-load flag.
 */
#include "game/text/Localization.h"

#include <algorithm>

#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace Torvend {

using Slot = engine::InstanceSlot<Localization>;

namespace {

bool Blank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

}  // namespace

Localization& Localization::Instance() { return Slot::GetOrCreate(""); }

Localization* Localization::Registered() { return Slot::Get(); }

void Localization::OnCreate() {
  registered_ = Slot::RegisterOrDestroySelf(*this);
  if (!registered_) return;
  engine::KeepAcrossLoads(sceneObject());
  TextHook::SetInstance(this);
  AddWords();
}

void Localization::OnDestroy() {
  // Rejected copies are destroyed too, so the hook is cleared only by the table it still points
  // at.
  if (registered_ && TextHook::Instance() == this) TextHook::SetInstance(nullptr);
}

void Localization::AddWords() {
  if (!dict) return;
  dictionary_.reserve(dict->words.size());
  for (const WordsItems& w : dict->words) {
    const bool added = dictionary_.try_emplace(w.english, std::array<std::string, 2>{w.english, w.russian}).second;
    if (!added) engine::LogWarning("the word list holds \"" + w.english + "\" more than once; the first entry is kept");
  }
}

// Translate uses this number unchecked as an index into a two-element array, so the clamp keeps it
// in range: 5 becomes 1, -3 becomes 0.
void Localization::SetLangID(int id) { langID_ = std::clamp(id, kEnglish, kRussian); }

std::string_view Localization::Translate(std::string_view key) const {
  if (Blank(key)) return {};
  const auto it = dictionary_.find(key);
  if (it == dictionary_.end()) return key;
  return it->second[static_cast<std::size_t>(langID_)];
}

}  // namespace Torvend
