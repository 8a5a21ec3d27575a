#pragma once
// What the player on foot deals with, added to the game-logic fixture scene
// (tests/game/GameScene.h): the view camera with the look-at manager and its
// two buttons on the game's own canvases, the carrying anchors under the view, trigger
// colliders on each car's part slots (in a row along the roof line), each
// car's three fillers, a loose item for every slot that comes off and three
// cans per car, a piece of food, a house door and a fridge door, and the
// crouch on the view holder. Layers as the game's scenes have them.
//
// Everything goes in through the fixture's tune step, so it exists before
// any creation step runs, as in the game. Tests aim the view with Aim() and
// step frames; the rays run in the game controller's frame step.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/store/SavedState.h"
#include "engine/ui/Graphic.h"  // before Button.h
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/car/CarItem.h"
#include "game/car/CarPartsWorld.h"
#include "game/hooks/PoolHook.h"
#include "game/hooks/SoundHook.h"
#include "game/hooks/VitalsHook.h"
#include "game/interaction/InteractItem.h"
#include "game/interaction/RaycastManager.h"
#include "game/world/DoorHandle.h"
#include "game/world/HeightChanger.h"
#include "scenes/content/Sprites.h"
#include "scenes/prefabs/Canvases.h"
#include "tests/game/GameScene.h"

namespace gametest {

using Torvend::CarItem;
using Torvend::CarPartsWorld;
using Torvend::DoorHandle;
using Torvend::HeightChanger;
using Torvend::InteractItem;
using Torvend::RaycastManager;
using Torvend::TypeLayer;

inline constexpr int kItemLayer = 9;
inline constexpr int kPartLayer = 10;
inline constexpr int kFillerLayer = 11;
inline constexpr int kDoorLayer = 12;
inline constexpr std::uint32_t LayerBit(int layer) { return 1u << static_cast<unsigned>(layer); }

// Slot i of a car sits at this local point: a row along z over the roof.
inline glm::vec3 SlotPoint(std::size_t i) { return {0.0f, 1.4f, -1.8f + 0.3f * static_cast<float>(i)}; }
// The fillers: fuel, oil, coolant on the car's left side.
inline glm::vec3 FillerPoint(int i) { return {-1.1f, 0.7f, -1.2f + 0.6f * static_cast<float>(i)}; }

// Records the other sounds, the pool asks and the vitals gained.
class Recorders final : public Torvend::SoundHook, public Torvend::PoolHook, public Torvend::VitalsHook {
 public:
  Recorders() {
    Torvend::SoundHook::SetInstance(this);
    Torvend::PoolHook::SetInstance(this);
    Torvend::VitalsHook::SetInstance(this);
  }
  void PlaySoundOther(int clip, float volume) override {
    sounds.push_back(clip);
    volumes.push_back(volume);
  }
  engine::SceneObject* GetObjPool(int id) override {
    pools.push_back(id);
    // Only the fitting effect: the houses are the road's business.
    if (id != Torvend::PoolHook::kFitEffectPool || effects.empty()) return nullptr;
    engine::SceneObject* o = effects[next++ % effects.size()];
    o->transform().SetPosition(glm::vec3(0.0f));
    o->SetActive(true);
    return o;
  }
  void AddVitals(float hp, float food, float thirst) override { vitals.push_back({hp, food, thirst}); }

  std::vector<int> sounds;
  std::vector<float> volumes;
  std::vector<int> pools;
  std::vector<engine::SceneObject*> effects;
  std::size_t next = 0;
  std::vector<glm::vec3> vitals;
};

struct CarItems {
  engine::SceneObject* parent = nullptr;
  std::map<CarParts, CarItem*> parts;
  CarItem* petrol = nullptr;
  CarItem* oil = nullptr;
  CarItem* coolant = nullptr;
  // Fuel, oil, coolant.
  std::array<InteractItem*, 3> fillers{};
};

struct PlayRig {
  engine::SceneObject* view = nullptr;
  engine::Camera* cam = nullptr;
  RaycastManager* look = nullptr;
  engine::RectTransform* take = nullptr;
  engine::RectTransform* interact = nullptr;
  engine::Transform* pivotHand = nullptr;
  engine::Transform* pivotCan = nullptr;
  engine::Transform* pivotCar = nullptr;
  CarPartsWorld* items = nullptr;
  CarItems muscle, suv;
  InteractItem* food = nullptr;
  InteractItem* sign = nullptr;
  DoorHandle* door = nullptr;
  engine::SceneObject* doorPivot = nullptr;
  DoorHandle* fridge = nullptr;
  engine::SceneObject* fridgePivot = nullptr;
  HeightChanger* height = nullptr;
  std::vector<engine::SceneObject*> effects;

  // Puts the view at `eye` looking at `target`.
  void Aim(const glm::vec3& eye, const glm::vec3& target) const {
    view->transform().SetPosition(eye);
    view->transform().LookAt(target);
  }
  // Looks at a point from `distance` away along -x (from the car's left).
  void AimFromLeft(const glm::vec3& target, float distance = 1.0f) const {
    Aim(target - glm::vec3(distance, 0.0f, 0.0f), target);
  }
  // Looks straight down at the sky: nothing to hit.
  void AimAway() const { Aim(glm::vec3(-30.0f, 5.0f, -30.0f), glm::vec3(-30.0f, 50.0f, -30.1f)); }
};

inline engine::SceneObject& Box(engine::Scene& s, const std::string& name, engine::Transform* parent, glm::vec3 at,
                                glm::vec3 size, int layer, bool trigger) {
  engine::SceneObject& o = s.CreateObject(name, parent);
  o.transform().SetLocalPosition(at);
  o.SetLayer(layer);
  auto& box = o.AddComponent<engine::BoxCollider>(size);
  box.SetTrigger(trigger);
  return o;
}

inline CarItem& LooseItem(engine::Scene& s, engine::SceneObject& parent, const std::string& name, glm::vec3 at,
                          CarParts id, Torvend::TypePart role, TypeCar car) {
  engine::SceneObject& o = Box(s, name, &parent.transform(), at, glm::vec3(0.3f), kItemLayer, false);
  auto& rb = o.AddComponent<engine::RigidBody>();
  rb.SetMass(5.0f);
  engine::SceneObject& anchor = s.CreateObject("Anchor", &o.transform());
  anchor.transform().SetLocalPosition({0.0f, 0.1f, 0.0f});
  auto& item = o.AddComponent<CarItem>();
  item.carPart = id;
  item.typePart = role;
  item.carType = car;
  item.offSetObj = &anchor.transform();
  item.rotatePos = glm::vec3(0.0f, 90.0f, 0.0f);
  return item;
}

// Adds everything to the scene being built; call from the fixture's tune.
inline void AddPlayRig(GameScene& g, engine::Scene& s, PlayRig& r) {
  GameController& gc = *g.game;
  // The view, its carrying anchors and its crouch.
  r.view = &s.CreateObject("View");
  r.view->transform().SetPosition({-5.0f, 1.6f, 0.0f});
  r.cam = &r.view->AddComponent<engine::Camera>();
  r.height = &r.view->AddComponent<HeightChanger>();
  auto pivot = [&](const char* name, glm::vec3 at) {
    engine::SceneObject& o = s.CreateObject(name, &r.view->transform());
    o.transform().SetLocalPosition(at);
    return &o.transform();
  };
  r.pivotHand = pivot("PivotHand", {0.25f, -0.35f, 0.55f});
  r.pivotCan = pivot("PivotCan", {0.25f, -0.4f, 0.6f});
  r.pivotCar = pivot("PivotCar", {0.0f, -0.3f, 1.2f});

  // The take and use buttons, on the game's own canvases.
  const scenes::prefabs::CanvasRefs canvases = scenes::prefabs::BuildCanvases(s, scenes::content::Sprites::Make());
  r.take = canvases.btnTake->sceneObject().GetComponent<engine::RectTransform>();
  r.interact = canvases.btnInteract->sceneObject().GetComponent<engine::RectTransform>();

  engine::SceneObject& lookObject = s.CreateObject("Raycast");
  r.look = &lookObject.AddComponent<RaycastManager>();
  r.look->worldCam = r.cam;
  r.look->layerMask = LayerBit(kItemLayer) | LayerBit(kPartLayer) | LayerBit(kDoorLayer) | LayerBit(kFillerLayer);
  r.look->layerPut = LayerBit(kPartLayer);
  r.look->layerCanister = LayerBit(kFillerLayer);

  // Slot colliders and fillers.
  auto dress = [&](CarRig& car, CarItems& items, TypeCar type, float itemsX) {
    if (!car.body) return;
    for (std::size_t i = 0; i < car.parts.size(); ++i) {
      engine::SceneObject& o = car.parts[i]->sceneObject();
      o.transform().SetLocalPosition(SlotPoint(i));
      o.SetLayer(kPartLayer);
      o.AddComponent<engine::BoxCollider>(glm::vec3(0.2f)).SetTrigger(true);
    }
    const char* fillerNames[3] = {"Fuel", "Oil", "Coolant"};
    const ::TypeInteract kinds[3] = {::TypeInteract::TANK, ::TypeInteract::ENGINE, ::TypeInteract::COOLRANT};
    for (int i = 0; i < 3; ++i) {
      engine::SceneObject& f = Box(s, car.body->name() + fillerNames[i], &car.body->transform(), FillerPoint(i),
                                   glm::vec3(0.14f), kFillerLayer, false);
      auto& filler = f.AddComponent<InteractItem>();
      filler.typeInt = kinds[i];
      filler.typeCar = type;
      items.fillers[static_cast<std::size_t>(i)] = &filler;
    }
    // Loose items on the ground beside the car, one per slot (not the second
    // car's seats, which never come off), then the cans.
    engine::SceneObject& parent = s.CreateObject(type == TypeCar::SUV ? "SuvItems" : "MuscleItems");
    items.parent = &parent;
    float z = -6.0f;
    for (const SlotSpec& spec : Slots()) {
      if (type == TypeCar::SUV && spec.role == TypePart::SEAT) continue;
      // A loose engine part is no oil can: it takes no can's role.
      const TypePart role = spec.role == TypePart::ENGINE ? TypePart::NONE : spec.role;
      items.parts[spec.id] =
          &LooseItem(s, parent, std::string(Torvend::ToString(spec.id)), {itemsX, 0.2f, z}, spec.id, role, type);
      z += 0.8f;
    }
    items.petrol = &LooseItem(s, parent, "CanPetrol", {itemsX - 1.5f, 0.2f, -2.0f}, CarParts::None,
                              TypePart::CANISTER, type);
    items.oil = &LooseItem(s, parent, "CanOil", {itemsX - 1.5f, 0.2f, -1.0f}, CarParts::None, TypePart::ENGINE, type);
    items.coolant = &LooseItem(s, parent, "CanCoolant", {itemsX - 1.5f, 0.2f, 0.0f}, CarParts::None,
                               TypePart::COOLRANT, type);
  };
  dress(g.muscle, r.muscle, TypeCar::Muscle, -4.0f);
  dress(g.suv, r.suv, TypeCar::SUV, 16.0f);
  engine::SceneObject& worldObject = s.CreateObject("CarPartsWorld");
  r.items = &worldObject.AddComponent<CarPartsWorld>();
  r.items->turboParent = &r.muscle.parent->transform();
  if (r.suv.parent) r.items->suvParent = &r.suv.parent->transform();

  // Food, the sign at the second car, a house door and a fridge door, far
  // from the cars.
  engine::SceneObject& food = Box(s, "Food", nullptr, {-20.0f, 1.0f, 10.0f}, glm::vec3(0.2f), kItemLayer, true);
  r.food = &food.AddComponent<InteractItem>();
  r.food->typeInt = ::TypeInteract::FOOD;
  r.food->hpRestore = 30.0f;
  engine::SceneObject& sign = Box(s, "Sign", nullptr, {-20.0f, 1.0f, 14.0f}, glm::vec3(0.4f), kItemLayer, false);
  r.sign = &sign.AddComponent<InteractItem>();
  r.sign->typeInt = ::TypeInteract::CARBLOCK;

  auto door = [&](const char* name, glm::vec3 at, bool fridge, engine::SceneObject*& pivotOut) {
    engine::SceneObject& pivotObject = s.CreateObject(std::string(name) + "Pivot");
    pivotObject.transform().SetPosition(at);
    engine::SceneObject& leaf =
        Box(s, name, &pivotObject.transform(), {0.45f, 1.0f, 0.0f}, {0.9f, 2.0f, 0.05f}, kDoorLayer, false);
    engine::SceneObject& anchor = s.CreateObject("Anchor", &leaf.transform());
    anchor.transform().SetLocalPosition({0.3f, 0.0f, 0.0f});
    auto& handle = leaf.AddComponent<DoorHandle>();
    handle.doorParent = &pivotObject.transform();
    handle.offsetObj = &anchor.transform();
    handle.isRefrig = fridge;
    pivotOut = &pivotObject;
    return &handle;
  };
  r.door = door("Door", {-30.0f, 0.0f, 10.0f}, false, r.doorPivot);
  r.fridge = door("Fridge", {-30.0f, 0.0f, 20.0f}, true, r.fridgePivot);

  // Two fitting effects for the pool stand-in, switched off.
  for (int i = 0; i < 2; ++i) {
    engine::SceneObject& fx = s.CreateObject("FitEffect" + std::to_string(i));
    fx.SetActive(false);
    r.effects.push_back(&fx);
  }

  gc._raycast = r.look;
  gc.btnTake = r.take;
  gc.btnInteract = r.interact;
  gc.pivotHand = r.pivotHand;
  gc.pivotCan = r.pivotCan;
  gc.pivotCar = r.pivotCar;
  gc.carParts = r.items;
  gc.heightChanger = r.height;
}

// The fixture scene with the rig; `tune` runs after the rig is in.
struct PlayScene {
  std::unique_ptr<Recorders> hooks = std::make_unique<Recorders>();
  PlayRig rig;
  GameScene g;

  // unlocked: "_suvCar" stored as 2, so the second car's items are out.
  explicit PlayScene(SceneOptions o = {}, std::function<void(PlayScene&)> tune = {}, bool unlocked = true)
      : g(With(o, this, std::move(tune), unlocked)) {
    hooks->effects = rig.effects;
  }

  GameController& game() const { return *g.game; }
  RaycastManager& look() const { return *rig.look; }
  void Frame(int n = 1) { g.Frame(n); }
  void Run(float seconds) { g.Run(seconds); }
  // Frames until the next one casts a ray (frame count a multiple of 3) has run.
  void ToNextCast() {
    do {
      g.Frame();
    } while (engine::Time::frameCount() % RaycastManager::kCastEveryFrames != 0);
  }
  // Frames until the next frame will cast.
  void ToBeforeCast() {
    while ((engine::Time::frameCount() + 1) % RaycastManager::kCastEveryFrames != 0) g.Frame();
  }
  int Count(int sound) const { return static_cast<int>(std::count(hooks->sounds.begin(), hooks->sounds.end(), sound)); }

 private:
  static SceneOptions With(SceneOptions o, PlayScene* self, std::function<void(PlayScene&)> tune, bool unlocked) {
    auto previous = o.tune;
    o.tune = [self, previous, tune, unlocked](GameScene& g) {
      if (unlocked) engine::SavedState::Get().SetInt(GameController::kSuvCarKey, GameController::kSuvUnlocked);
      AddPlayRig(g, *g.building, self->rig);
      if (previous) previous(g);
      if (tune) tune(*self);
    };
    return o;
  }
};

}  // namespace gametest
