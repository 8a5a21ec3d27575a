/*
 * Runs one car's slots as a set, with a slot's own active flag standing for whether its part is
 * fitted. OnCreate copies the opening records into dynamicPartsDic, and OpenPart looks up the
 * angles there by part id. CheckEngine, CheckDetails and CheckWheel only read the active flags,
 * while SetInitPart and SetGreen change them through SearchPart. Engine bay and lights calls are
 * passed on, and do nothing when the reference is unset.
 */
#include "game/car/CarManager.h"

#include <glm/glm.hpp>

#include "engine/tween/Tweens.h"
#include "game/car/CarItem.h"
#include "game/car/EngineManager.h"
#include "game/car/LightsManager.h"
#include "game/hooks/SoundHook.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace Torvend {

// The map holds copies, so the open flag that OpenPart writes stays here and does not reach the
// CarSettings records. Without a CarSettings the map is empty and no part swings.
void CarManager::OnCreate() {
  carSettings = GetComponent<CarSettings>();
  if (const CarSettings* settings = carSettings.get())
    for (const DynamicPart& record : settings->DynamicParts())
      dynamicPartsDic.try_emplace(record.carPartType, record);  // the first record of an id counts
}

void CarManager::OnFrame() {
  if (EngineManager* bay = engineManager.get()) bay->UpdEngine();
}

void CarManager::Init(Pandrel::Vexa::Physics::CarController& carC) {
  if (LightsManager* lights = lightManager.get()) lights->Init(carC);
}

void CarManager::StartEng(bool isStart) {
  if (EngineManager* bay = engineManager.get()) bay->SetStarted(isStart);
}

void CarManager::SetLightCover() {
  if (LightsManager* lights = lightManager.get()) lights->SetCovers();
}

void CarManager::InitParts() {
  for (const engine::Ref<CarPart>& part : carParts)
    if (part) part->Init(carType);
}

void CarManager::OpenPart(CarPart& curPart) {
  auto it = dynamicPartsDic.find(curPart.partCar);
  if (it == dynamicPartsDic.end()) return;
  DynamicPart& record = it->second;
  const glm::vec3 axis =
      record.rotationPlane == DynamicPart::RotationPlane::x ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  SoundHook::PlayOtherPair(SoundHook::kCarDoor);
  // The present state picks the end to turn to: a shut part with angles 0 and 70 about y goes to
  // the local rotation (0, 70, 0), an open one to (0, 0, 0).
  const float angle = curPart.isOpened ? record.minRotationAngle : record.maxRotationAngle;
  // The target replaces the whole local rotation. A second swing during the
  // first is made later and so wins: the part turns back from where it is.
  engine::Tweens::Get().LocalRotate(curPart.transform(), axis * angle, kSwingSeconds, engine::RotateMode::Shortest);
  // The flags flip when the swing starts, not when it ends, so a second call during the swing
  // picks the opposite angle.
  const bool opened = !curPart.isOpened;
  record.isOpenned = opened;
  curPart.isOpened = opened;
}

// OpenPart is a toggle, so the isOpened test is what keeps shut parts from being opened here.
void CarManager::CloseParts() {
  for (const engine::Ref<CarPart>& part : carParts)
    if (part && part->canInteract && part->isOpened) OpenPart(*part);
}

namespace {
// Seats and body parts are left out, so a car without them can still start.
bool CountsForEngine(const CarPart& p) { return p.typePart == TypePart::ENGINE || p.typePart == TypePart::WHEEL; }
bool Fitted(const CarPart& p) { return p.sceneObject().activeSelf(); }
}  // namespace

// Empty references are skipped, and a car with no slot that counts passes.
bool CarManager::CheckEngine() const {
  for (const engine::Ref<CarPart>& part : carParts)
    if (part && CountsForEngine(*part) && !Fitted(*part)) return false;
  return true;
}

// With the front left wheel, an engine part and the back right wheel missing, in that slot order,
// the result is wheelBackLeft, the engine part's id, None. The second wheel adds no entry.
std::array<CarParts, 3> CarManager::CheckDetails() const {
  std::array<CarParts, 3> missing{CarParts::None, CarParts::None, CarParts::None};
  std::size_t filled = 0;
  bool wheelNamed = false;
  for (const engine::Ref<CarPart>& ref : carParts) {
    // Stops once the three entries are filled; a further missing part would write past the end of
    // the array.
    if (filled >= missing.size()) break;
    const CarPart* part = ref.get();
    if (!part || !CountsForEngine(*part) || Fitted(*part)) continue;
    if (part->typePart == TypePart::ENGINE) {
      missing[filled++] = part->partCar;
    } else if (!wheelNamed) {
      // All missing wheels are one entry, named after the back left one.
      wheelNamed = true;
      missing[filled++] = CarParts::wheelBackLeft;
    }
  }
  return missing;
}

void CarManager::CheckWheel() {
  for (const engine::Ref<CarPart>& ref : carParts) {
    const CarPart* part = ref.get();
    if (!part || part->typePart != TypePart::WHEEL) continue;
    // The brick is chosen by part id, so the order of the slots in carParts does not matter, but
    // the order of brickGo does. A wheel slot with another id keeps -1 and is skipped.
    int brick = -1;
    switch (part->partCar) {
      case CarParts::wheelFrontLeft: brick = 0; break;
      case CarParts::wheelFrontRight: brick = 1; break;
      case CarParts::wheelBackLeft: brick = 2; break;
      case CarParts::wheelBackRight: brick = 3; break;
      default: break;
    }
    if (brick < 0) continue;
    if (engine::SceneObject* b = brickGo[static_cast<std::size_t>(brick)].get()) b->SetActive(!Fitted(*part));
  }
}

CarPart* CarManager::SearchPart(const CarPart& itm) const {
  for (const engine::Ref<CarPart>& part : carParts)
    if (part && part->partCar == itm.partCar) return part.get();
  return nullptr;
}

CarPart* CarManager::SearchPart(const CarItem& itm) const {
  if (itm.IsCan()) return nullptr;
  for (const engine::Ref<CarPart>& part : carParts)
    if (part && part->partCar == itm.carPart) return part.get();
  return nullptr;
}

void CarManager::SetInitPart(const CarItem& itm, bool toggle) {
  if (CarPart* slot = SearchPart(itm)) slot->sceneObject().SetActive(toggle);
}

// Returns the slot so that the caller can go on working with it; it stays active and green until
// something calls SetDef on it or hides it.
CarPart* CarManager::SetGreen(const CarItem& itm) {
  CarPart* slot = SearchPart(itm);
  if (!slot) return nullptr;
  slot->sceneObject().SetActive(true);
  slot->SetGreen();
  return slot;
}

}  // namespace Torvend
