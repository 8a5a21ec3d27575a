#pragma once
// The game's texts are looked up by their English wording. The localisation
// table implements this and registers itself; until it does, every key reads
// as itself (the English text).
//
// Translate returns a view: of the table's own text, or of the key when the
// table has no entry. Nothing is copied, so a label rebuilt every frame does
// not allocate here; keep the key alive while the view is used.

#include <string_view>

namespace Torvend {

class TextHook {
 public:
  TextHook() = default;
  TextHook(const TextHook&) = delete;
  TextHook& operator=(const TextHook&) = delete;
  // A table that goes away unregisters itself.
  virtual ~TextHook();

  // The text for an English key in the game's language; a missing key reads
  // as itself, a blank one as an empty text.
  virtual std::string_view Translate(std::string_view key) const = 0;

  static TextHook* Instance() { return s_Instance; }
  // Registers table (none: unregisters).
  static void SetInstance(TextHook* table) { s_Instance = table; }

 private:
  static inline TextHook* s_Instance = nullptr;
};

// The key through the registered table, or the key itself.
std::string_view Translate(std::string_view key);

}  // namespace Torvend
