/*
 * Carries out the steps that involve several parts of one car, so that callers need not know their
 * order. Each reference is fetched and tested on its own, so a partly filled record still does
 * what it can, but Init does nothing without the physics root.
 */
#include "game/flow/CarRecord.h"

#include "game/car/CarManager.h"
#include "game/car/CarStats.h"
#include "game/car/EngineManager.h"
#include "vehicle/control/PlayerCarControl.h"
#include "vehicle/physics/CarController.h"

namespace Torvend {

using Pandrel::Vexa::Drive::PlayerCarControl;
using Pandrel::Vexa::Physics::CarController;

bool CarRecord::AnySet() const { return manager || stats || car || control; }

void CarRecord::Init() {
  CarController* body = car.get();
  if (!body) return;
  if (CarStats* s = stats.get()) s->Init(*body);
  if (CarManager* m = manager.get()) m->Init(*body);
}

void CarRecord::StartEngine() {
  if (CarManager* m = manager.get())
    if (EngineManager* bay = m->engineManager.get()) bay->SetStarted(true);
  CarStats* s = stats.get();
  if (s) s->isStart = true;
  if (CarController* body = car.get()) body->SetEnabled(true);
  if (PlayerCarControl* bridge = control.get()) bridge->SetEnabled(true);
  // Runs last, so that isStart is set and the physics and bridge are enabled by the time SetInCar
  // is called.
  if (s) s->SetInCar();
}

void CarRecord::StopEngine() {
  // Driver input goes first, so the bridge is already off when the physics root is disabled.
  if (PlayerCarControl* bridge = control.get()) bridge->SetEnabled(false);
  if (CarController* body = car.get()) body->SetEnabled(false);
  if (CarManager* m = manager.get())
    if (EngineManager* bay = m->engineManager.get()) bay->SetStarted(false);
  if (CarStats* s = stats.get()) s->isStart = false;
}

void CarRecord::SetStart(const CarItem& item, bool isActive) {
  if (CarManager* m = manager.get()) {
    m->SetInitPart(item, isActive);
    m->CheckWheel();
  }
}

}  // namespace Torvend
