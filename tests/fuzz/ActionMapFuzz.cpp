// The input description parser on any text: it builds a set or throws
// ActionSetError with one bounded line, never anything else.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/input/ActionSet.h"
#include "input/PlayerInput.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::WriteSeed("gameplay.json", PlayerInput::Description());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    engine::ActionSet set(text);
  } catch (const engine::ActionSetError& e) {
    fuzz::CheckMessage(e.what());
  }
  return 0;
}
