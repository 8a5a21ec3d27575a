#pragma once
// The language button's flags, painted in code at 3:2 (Russia's tricolour)
// and 2:1 (the Union Jack, for English), each in its own colours.

#include "engine/ui/Sprite.h"

namespace scenes::menu {

// Pixels across; the height follows each flag's proportions.
inline constexpr int kFlagWidth = 96;

engine::Sprite EnglishFlag();
engine::Sprite RussianFlag();

}  // namespace scenes::menu
