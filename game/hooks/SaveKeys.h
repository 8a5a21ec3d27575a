#pragma once
// The saved state's keys, shared by the menu (which asks for a restore) and
// the game scene (which saves and restores). What each key holds and when it
// is written is told in game/flow/SaveLoad.h.

namespace Torvend::SaveKeys {

inline constexpr const char* kLoadSave = "LoadSave";  // int: above 1, restore at start
inline constexpr int kLoadSaveDefault = -1;
inline constexpr int kLoadSaveDone = -1;              // stored after a restore
inline constexpr const char* kHasSave = "HasSave";    // int: 1 once saved
inline constexpr const char* kHp = "_hp";             // float
inline constexpr float kHpDefault = 50.0f;
inline constexpr const char* kFood = "_food";         // float
inline constexpr float kFoodDefault = 50.0f;
inline constexpr const char* kDays = "_days";         // int
inline constexpr int kDaysDefault = 1;
// The day count stops here rather than overflow: 24-minute days reach it
// after some forty years of play.
inline constexpr int kDaysMost = 999999;
inline constexpr const char* kOdo = "_odo";           // float, km
inline constexpr float kOdoDefault = 0.0f;

}  // namespace Torvend::SaveKeys
