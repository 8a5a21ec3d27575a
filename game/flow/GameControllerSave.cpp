// The game controller's saving and restoring, and the revive: the
// controller's operations that read and write the saved state (the keys and
// their meaning are in SaveLoad.h). Kept apart from GameController.cpp so
// that the format of the save reads in one place.

#include "engine/core/Log.h"
#include "engine/sky/SkyClock.h"
#include "engine/store/SavedState.h"
#include "game/car/CarPartsWorld.h"
#include "game/hooks/DisplayHook.h"
#include "game/flow/GameController.h"
#include "game/flow/PlayerVitals.h"
#include "game/flow/RestoredVitals.h"
#include "game/flow/SaveLoad.h"

namespace Torvend {

void GameController::SaveParts() {
  if (Detached("saving")) return;
  if (CarPartsWorld* items = carParts.get()) items->SaveParts();
  SaveVitals();
  // Everything above reaches the file in one transaction, before the pause
  // screen closes: a game killed at any moment keeps the old save or the
  // new one whole. A store with no file (a test, or a folder that cannot be
  // written, already reported at start) keeps the values for this run only.
  engine::KeyValueStore& store = engine::SavedState::Get();
  if (store.IsPersistent() && !store.Save()) engine::LogError("the game was not saved: " + store.LastError());
}

void GameController::SaveVitals() {
  engine::KeyValueStore& store = engine::SavedState::Get();
  store.SetInt(SaveKeys::kHasSave, 1);
  if (const PlayerVitals* v = vitals.get()) {
    store.SetFloat(SaveKeys::kHp, v->health);
    store.SetFloat(SaveKeys::kFood, v->food);
  }
  store.SetInt(SaveKeys::kDays, dayPassed);
  store.SetFloat(SaveKeys::kOdo, odometr);
  if (const engine::SkyClock* sky = skyManager.get()) sky->Save(store);
}

void GameController::InitLoad() {
  engine::KeyValueStore& store = engine::SavedState::Get();
  if (store.GetInt(SaveKeys::kLoadSave, SaveKeys::kLoadSaveDefault) > 1) {
    LoadParts();
    // A restart after death does not pass the menu: it must start afresh.
    store.SetInt(SaveKeys::kLoadSave, SaveKeys::kLoadSaveDone);
  } else if (initStart) {
    if (CarPartsWorld* items = carParts.get()) items->InitPartsStart();
  }
  // The second car's lock comes last, after any restore.
  if (store.GetInt(kSuvCarKey, -1) > 1)
    UnblockCarRew();
  else
    BlockCarRew();
}

void GameController::LoadParts() {
  if (CarPartsWorld* items = carParts.get()) items->InitParts();
  LoadVitals();
}

void GameController::LoadVitals() {
  const engine::KeyValueStore& store = engine::SavedState::Get();
  const RestoredVitals r = RestoredVitals::Read(store);
  if (PlayerVitals* v = vitals.get()) v->LoadVitals(r.food, r.health);
  dayPassed = r.days;
  if (DisplayHook* d = DisplayHook::Instance()) d->SetDay(dayPassed);
  odometr = r.odometer;
  if (engine::SkyClock* sky = skyManager.get()) sky->Load(store);
}

void GameController::ContinueRew(std::string_view) {
  if (PlayerVitals* v = vitals.get()) v->SetReward();
  if (DisplayHook* d = DisplayHook::Instance()) d->HideCanvas(CanvasType::Death);
}

}  // namespace Torvend
