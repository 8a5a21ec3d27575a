#pragma once
// The game clock as the first-person record stamps its activities and
// messages with. Outside a running runtime (a record poked by a plain unit
// test) the clock reads 0 rather than asserting.

#include "engine/core/Runtime.h"

namespace Staltor {

inline float GameTime() {
  const engine::Runtime* rt = engine::Runtime::Current();
  return rt ? static_cast<float>(rt->clock().time) : 0.0f;
}

}  // namespace Staltor
