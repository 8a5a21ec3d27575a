/*
 * Sends text lookups to the registered table, and hands the caller's own key back while there is
 * none.
 */
#include "game/hooks/TextHook.h"

namespace Torvend {

TextHook::~TextHook() {
  if (s_Instance == this) s_Instance = nullptr;
}

std::string_view Translate(std::string_view key) {
  const TextHook* table = TextHook::Instance();
  return table ? table->Translate(key) : key;
}

}  // namespace Torvend
