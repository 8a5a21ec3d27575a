#pragma once
// The saved state's keys (held in game/hooks/SaveKeys.h, where the menu
// reads them too), and the scene component SaveLoad, which a scene may carry
// and which does nothing (saving and restoring are the game controller's and
// the loose items' own operations).
//
// A game is saved only from the pause screen. Saving writes every loose
// item's key (its name followed by "muscle" or "suv": -1 loose, 2 on the
// car), then "HasSave" 1, "_hp", "_food", "_days", "_odo", then the sky
// clock's own keys, and commits them to the file in one transaction before
// the pause screen closes: a game killed at any moment keeps either the
// whole previous save or the whole new one. The game scene restores the
// save at the end of its start-up when "LoadSave" (the menu's choice) is
// above 1, then stores -1 so that a restart after death is a new game.
//
// Absent keys, and keys of the wrong type, read as the defaults beside the
// keys (a key of the wrong type also logs a line; an int where a float is
// kept reads as that number); readers test ranges (above 1, above 0), never
// exact values. The day is restored within 1..kDaysMost and stops counting
// there, the odometer at 0 or more. Thirst, the cars' fluids and heat, every
// position, the road, the lights, the current car, the language and the
// advertisement timer are not stored.

#include "engine/core/Component.h"
#include "game/hooks/SaveKeys.h"

namespace Torvend {

class SaveLoad : public engine::Component {};

}  // namespace Torvend
