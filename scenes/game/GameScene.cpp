#include "scenes/game/GameScene.h"

#include <array>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/sky/SkyClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "scenes/Stages.h"
#include "scenes/content/GameAudio.h"
#include "game/ads/AdsShow.h"
#include "game/car/CarManager.h"
#include "game/car/CarPartsWorld.h"
#include "game/car/CarStats.h"
#include "game/flow/GameController.h"
#include "game/flow/InputCar.h"
#include "game/flow/PlayerVitals.h"
#include "game/interaction/InteractItem.h"
#include "game/interaction/RaycastManager.h"
#include "game/text/Localization.h"
#include "game/world/DeactivateDelay.h"
#include "game/world/HeightChanger.h"
#include "game/world/HouseBuilding.h"
#include "game/world/ObjectController.h"
#include "game/world/WorldGenerator.h"
#include "player/movement/PlayerInput_PC.h"
#include "player/view/CameraPhysicsHandler.h"
#include "player/view/PlayerCamera.h"
#include "scenes/Layers.h"
#include "scenes/assets/DataAssets.h"
#include "scenes/content/CarModels.h"
#include "scenes/content/Palette.h"
#include "scenes/content/Sounds.h"
#include "scenes/content/Sprites.h"
#include "scenes/content/WorldModels.h"
#include "scenes/prefabs/AiCarPrefab.h"
#include "scenes/prefabs/Canvases.h"
#include "scenes/prefabs/HudStyle.h"
#include "scenes/prefabs/EquipmentRig.h"
#include "scenes/prefabs/GarageKit.h"
#include "scenes/prefabs/CarPrefab.h"
#include "scenes/prefabs/LooseItems.h"
#include "scenes/prefabs/DrivingKit.h"
#include "scenes/prefabs/ModelInstance.h"
#include "scenes/prefabs/PlayerRig.h"
#include "scenes/prefabs/WorldPrefabs.h"
#include "vehicle/cameras/CameraChanger.h"
#include "vehicle/cameras/ChaseCamera.h"
#include "vehicle/cameras/FixedCamera.h"
#include "vehicle/cameras/OrbitCamera.h"
#include "vehicle/common/IntIntPair.h"
#include "vehicle/common/StringIntPair.h"
#include "vehicle/control/PlayerCarControl.h"
#include "vehicle/physics/RoadMaterial.h"
#include "vehicle/physics/RoadMaterialList.h"
#include "vehicle/physics/Wheel.h"

namespace scenes::game {

namespace {

using content::CanKind;
using Torvend::TypeCar;

// Copies of the fitting effect: more than can be shown at once.
constexpr int kFitEffectCopies = 4;
// How far the player reaches with the look-at ray, m.
constexpr float kLookReach = 2.0f;

// What one build carries from stage to stage.
struct Build {
  content::Palette palette;
  content::Sounds sounds;
  content::Sprites sprites;
  assets::DataAssets data;
  content::CarModels muscleModels, suvModels;
  engine::SceneObject* controllerObject = nullptr;
  prefabs::GarageRig garage;
  engine::SceneObject* carCamera = nullptr;
  engine::SceneObject* sky = nullptr;
  engine::SceneObject* carBlock = nullptr;
  engine::SceneObject* inputCar = nullptr;
  prefabs::CarRig muscle, suv;
  prefabs::PlayerRigRefs player;
  prefabs::CanvasRefs canvases;
  std::vector<prefabs::TileRig> tiles;
  std::vector<engine::SceneObject*> roads;
  std::vector<prefabs::HouseRig> houses;
  engine::SceneObject* fitEffect = nullptr;
  engine::SceneObject* carAI = nullptr;
  engine::SceneObject* trigger = nullptr;
  engine::SceneObject* barrier = nullptr;
  engine::SceneObject* muscleItems = nullptr;
  engine::SceneObject* suvItems = nullptr;
};

// Road materials by the ground's tag; entry 1 is the default.
void RoadMaterials(engine::Scene& s) {
  using Pandrel::Vexa::Physics::RoadMaterial;
  auto material = [](const char* name, float mu, float rolling, float bumpPeriod, float bumpAmplitude) {
    RoadMaterial m;
    m.SetName(name);
    m.SetMuCoef(mu);
    m.SetRollingResistanceCoef(rolling);
    m.SetBumpPeriod(bumpPeriod);
    m.SetBumpAmplitude(bumpAmplitude);
    return m;
  };
  auto& list = s.CreateObject("RoadMaterials").AddComponent<Pandrel::Vexa::Physics::RoadMaterialList>();
  // Grass is slippery and soft, dirt a little better, the road grips and rolls.
  list.SetMaterials({material("Grass", 0.7f, 0.06f, 0.4f, 0.03f), material("Asphalt", 1.0f, 0.015f, 0.0f, 0.0f),
                     material("Concrete", 0.95f, 0.015f, 0.0f, 0.0f), material("Dirt", 0.8f, 0.04f, 0.3f, 0.04f)});
  list.SetTagMaterialIndexPairs({{prefabs::kGrassTag, 0},
                                 {prefabs::kRoadTag, 1},
                                 {prefabs::kConcreteTag, 2},
                                 {prefabs::kWoodTag, 2},
                                 {prefabs::kDirtTag, 3}});
}

void StageContent(Build& b, engine::Scene& s) {
  // First object of the scene: the hub registers before anything reports to it.
  b.controllerObject = &s.CreateObject(kGameControllerName);
  b.controllerObject->AddComponent<Torvend::GameController>();
  b.palette = content::Palette::Make();
  b.sounds = content::Sounds::Make();
  b.sprites = content::Sprites::Make();
  b.data = assets::DataAssets::Load();
  // The cars' part slots are there for the look-at rays alone: nothing hears
  // what they overlap, so they meet nothing in the world (else every step
  // tests the slot boxes of both cars against the ground's triangles).
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Get(s.runtime());
  for (int layer = 0; layer < 32; ++layer) physics.SetLayersCollide(scenes::kPartLayer, layer, false);
  b.muscleModels = content::BuildCarModels(prefabs::kMuscleTuning.shape, b.palette,
                                           b.palette.Car(prefabs::kMuscleTuning.paint));
  b.suvModels = content::BuildCarModels(prefabs::kSuvTuning.shape, b.palette, b.palette.Car(prefabs::kSuvTuning.paint));

  // The word table (kept across scene loads by its own component: a later
  // copy in a reloaded scene removes itself) and the scene's sound manager.
  auto& words = s.CreateObject("Localization").AddComponent<Torvend::Localization>();
  words.dict = std::make_shared<const WordsConfig>(b.data.words);
  content::BuildSoundManager(s);
}

void StageWorld(Build& b, engine::Scene& s) {
  b.sky = &s.CreateObject(kSkyName);
  b.sky->AddComponent<engine::SkyClock>().SetHours(kStartLayout.skyHour);
  RoadMaterials(s);

  // The start tile, with its own straight road and the garage.
  const content::GroundShape startGround = content::BuildTile(content::TileKind::Start, b.palette);
  prefabs::TileRig start = prefabs::BuildTile(s, kStartTileName, content::TileKind::Start, startGround, b.palette,
                                              prefabs::TilePosition(0));
  const content::GroundShape straight = content::BuildRoadSegment(content::RoadKind::Straight, b.palette);
  engine::SceneObject& startRoad = prefabs::BuildRoadSegment(s, "StartRoad", straight, glm::vec3(0.0f));
  startRoad.transform().SetParent(&start.tile->transform(), false);
  startRoad.transform().SetLocalPosition({content::kSegmentOffset, content::kRoadLift, content::kRoadLocalZ});
  b.garage = prefabs::BuildGarage(s, *start.tile, b.palette, kStartLayout.garage - prefabs::TilePosition(0));
  prefabs::BuildGarageKit(s, b.garage, b.palette);
  // The computer-driven car's place at the start; its car comes with its scripts.
  b.carAI = &s.CreateObject("CarAI", &start.tile->transform());
  b.carAI->transform().SetLocalPosition(glm::vec3(560.0f, 0.0f, content::kRoadLocalZ - 2.0f));
  prefabs::BuildAiCar(s, *b.carAI, b.palette);
  b.tiles.push_back(start);

  // The tiles and road segments the road generator lays, reuses and
  // removes: off until it lays them, standing where it would lay each first.
  const content::TileKind kinds[kTileCount] = {content::TileKind::Meadow, content::TileKind::Hills,
                                               content::TileKind::Fields};
  for (int i = 0; i < kTileCount; ++i) {
    const content::GroundShape ground = content::BuildTile(kinds[i], b.palette);
    prefabs::TileRig t = prefabs::BuildTile(s, "Tile" + std::to_string(i + 1), kinds[i], ground, b.palette,
                                            prefabs::TilePosition(i + 1));
    t.tile->SetActive(false);
    b.tiles.push_back(t);
  }
  const content::GroundShape bends = content::BuildRoadSegment(content::RoadKind::Bends, b.palette);
  for (int i = 0; i < kRoadSegmentCount; ++i) {
    const content::GroundShape& shape = kRoadSegmentKinds[i] == content::RoadKind::Bends ? bends : straight;
    engine::SceneObject& road =
        prefabs::BuildRoadSegment(s, "Road" + std::to_string(i), shape, prefabs::SegmentPosition(i + 1));
    road.SetActive(false);
    b.roads.push_back(&road);
  }

  b.trigger = &prefabs::BuildRoadTrigger(s, {200.0f - content::kTileLength, content::kTileY, 0.0f});
  // Behind the start: the far end of the start tile, facing the way back.
  b.barrier = &prefabs::BuildRearBarrier(s, b.palette, {content::kTileLength - 5.0f, content::kTileY, 0.0f});
}

engine::SceneObject& LayOutItems(Build& b, engine::Scene& s, const content::CarModels& models, TypeCar car,
                                 const glm::vec4& area, const char* parentName, float cansX) {
  engine::SceneObject& parent = s.CreateObject(parentName);
  std::vector<const content::Model*> list;
  for (const content::PartModel& p : models.parts) list.push_back(&p.model);
  const std::vector<prefabs::LaidOut> spots = prefabs::LayOutParts(list, area, b.garage.floorY);
  for (std::size_t i = 0; i < models.parts.size(); ++i)
    prefabs::BuildLoosePart(s, parent, models.parts[i], car, spots[i].floorPoint, spots[i].yawDegrees);
  // The car's three cans by the garage front.
  const CanKind cans[] = {CanKind::Petrol, CanKind::Oil, CanKind::Coolant};
  for (int i = 0; i < 3; ++i)
    prefabs::BuildCan(s, &parent, cans[i], car, b.palette,
                      {cansX + 0.6f * static_cast<float>(i), b.garage.floorY, kStartLayout.garage.z + 0.5f}, 0.0f);
  return parent;
}

void StageCars(Build& b, engine::Scene& s) {
  b.muscle = prefabs::BuildCar(s, prefabs::kMuscleTuning, TypeCar::Muscle, b.muscleModels, b.palette,
                               {kStartLayout.muscleCar, kStartLayout.carYaw, true});
  b.suv = prefabs::BuildCar(s, prefabs::kSuvTuning, TypeCar::SUV, b.suvModels, b.palette,
                            {kStartLayout.suvCar, kStartLayout.carYaw, true});
  // The driver input bridges, off until the player gets in.
  for (prefabs::CarRig* rig : {&b.muscle, &b.suv}) {
    auto& bridge = rig->root->AddComponent<Pandrel::Vexa::Drive::PlayerCarControl>();
    bridge.SetEnabled(false);
  }
  // The locked second car's sign stands in front of it.
  const float signX = kStartLayout.suvCar.x - prefabs::kSuvTuning.shape.frontZ - 1.0f;
  b.carBlock = &prefabs::PlaceStatic(s, kCarBlockName, nullptr, content::BuildLockSign(b.palette),
                                     {signX, kStartLayout.suvCar.y, kStartLayout.suvCar.z}, 0.0f, prefabs::kWoodTag);
  b.carBlock->SetLayer(kItemLayer);
  engine::SceneObject& signAnchor = s.CreateObject("Anchor", &b.carBlock->transform());
  signAnchor.transform().SetLocalPosition({0.0f, 1.3f, 0.0f});
  auto& sign = b.carBlock->AddComponent<Torvend::InteractItem>();
  sign.typeInt = ::TypeInteract::CARBLOCK;
  sign.typeCar = TypeCar::SUV;
  sign.offsetObj = &signAnchor.transform();

  b.muscleItems =
      &LayOutItems(b, s, b.muscleModels, TypeCar::Muscle, b.garage.muscleArea, kMuscleItemsName, kStartLayout.garage.x - 9.0f);
  b.suvItems = &LayOutItems(b, s, b.suvModels, TypeCar::SUV, b.garage.suvArea, kSuvItemsName, kStartLayout.garage.x + 7.0f);
}

void StageHouses(Build& b, engine::Scene& s) {
  engine::SceneObject& templates = s.CreateObject("HouseTemplates");
  b.houses.push_back(prefabs::BuildHouse(s, "HouseCottage", content::HouseKind::Cottage, b.palette, &templates));
  b.houses.push_back(prefabs::BuildHouse(s, "HouseCabin", content::HouseKind::Cabin, b.palette, &templates));
  // A part fitted to a car flashes for a moment: a burst of sparks that
  // switches itself off.
  content::ModelBuilder flash;
  flash.Use(b.palette.previewGreen);
  for (int i = 0; i < 8; ++i)
    flash.Box(glm::vec3(0.0f), {0.04f, 0.04f, 0.5f}, content::Turn({45.0f * static_cast<float>(i % 4), 45.0f * static_cast<float>(i), 0.0f}));
  b.fitEffect = &prefabs::ModelObject(s, "FitEffect", &templates, flash.Build(), glm::vec3(0.0f));
  b.fitEffect->AddComponent<Torvend::DeactivateDelay>();
  // The pools copy them; the templates themselves stay out of the world.
  templates.SetActive(false);
}

void StagePlayer(Build& b, engine::Scene& s) {
  b.player = prefabs::BuildPlayerRig(s, b.palette, b.sounds, kStartLayout.playerFeet, kStartLayout.playerYaw);
  prefabs::AddEquipmentMotion(s, b.player);
  b.player.camera->sceneObject().AddComponent<engine::AudioListener>();
  // The vehicle cameras: one object that the in-car, chase and orbit cameras
  // move (the changer selects the in-car one on creation, after the game
  // controller has registered), carrying the car camera, which the game
  // shows only while the player drives.
  engine::SceneObject& outside = s.CreateObject("OutsideCameras");
  engine::SceneObject& rig = s.CreateObject(kVehicleCameraName);
  rig.transform().SetPosition(b.muscle.cameraAnchor->position());
  auto& inCar = rig.AddComponent<Pandrel::Vexa::Camera::FixedCamera>();
  inCar.isFixed = true;
  auto& chase = rig.AddComponent<Pandrel::Vexa::Camera::ChaseCamera>();
  auto& orbit = rig.AddComponent<Pandrel::Vexa::Camera::OrbitCamera>();
  auto& changer = rig.AddComponent<Pandrel::Vexa::Camera::CameraChanger>();
  changer.SetCameras({&inCar, &chase, &orbit});
  changer.camParent = {b.muscle.cameraAnchor, &outside.transform()};
  changer.parentHood = {b.muscle.cameraAnchor, b.suv.cameraAnchor};
  b.carCamera = &s.CreateObject(kCarCameraName, &rig.transform());
  auto& cam = b.carCamera->AddComponent<engine::Camera>();
  cam.SetNearClip(0.05f);
  cam.SetFarClip(1200.0f);
  b.carCamera->AddComponent<engine::AudioListener>();
  b.carCamera->SetActive(false);
  b.inputCar = &s.CreateObject("InputCar");
  b.inputCar->AddComponent<Torvend::InputCar>();
  b.canvases = prefabs::BuildCanvases(s, b.sprites);
  prefabs::StyleHud(s, b.canvases);
}

void StageWire(Build& b, engine::Scene& s) {
  prefabs::AddDisplay(b.canvases);

  // The road generator and the object pools (the fitting effect, then the
  // two houses).
  auto& world = s.CreateObject("WorldGenerator").AddComponent<Torvend::WorldGenerator>();
  for (const prefabs::TileRig& t : b.tiles) world.terrain.emplace_back(t.tile);
  for (engine::SceneObject* r : b.roads) world.roadSegments.emplace_back(r);
  world.goNext = b.trigger;
  world.goBack = b.barrier;
  world.carAiGO = b.carAI;
  world.terrainWidth = content::kTileLength;
  world.Validate();
  auto& pools = s.CreateObject("ObjectController").AddComponent<Torvend::ObjectController>();
  pools.objectsPool.push_back({nullptr, b.fitEffect, kFitEffectCopies, 0});
  for (const prefabs::HouseRig& h : b.houses) pools.objectsPool.push_back({nullptr, h.house, 1, 0});
  // A house with cans and nowhere to lay them, or a can without its chance,
  // would read past its lists on the road: refused here, like the road.
  for (const prefabs::HouseRig& h : b.houses) h.building->Validate();
  pools.Validate();

  // The loose items of both cars.
  auto& items = s.CreateObject("CarPartsWorld").AddComponent<Torvend::CarPartsWorld>();
  items.turboParent = &b.muscleItems->transform();
  items.suvParent = &b.suvItems->transform();
  items.Validate();

  // The look-at rays, from the player's view.
  auto& look = s.CreateObject("RaycastManager").AddComponent<Torvend::RaycastManager>();
  look.worldCam = b.player.camera;
  look.rayLength = kLookReach;
  look.layerMask = kWalkingRayMask;
  look.layerPut = kPutRayMask;
  look.layerCanister = kCanRayMask;

  // The crouch lowers the view holder.
  auto& crouch = b.player.view->sceneObject().AddComponent<Torvend::HeightChanger>();
  crouch.camPhysics = b.player.motion;

  auto& vitals = s.CreateObject("PlayerVitals").AddComponent<Torvend::PlayerVitals>();

  // The advertisements.
  Torvend::AdsShow::AddTo(s);

  auto& gc = *b.controllerObject->GetComponent<Torvend::GameController>();
  gc._raycast = &look;
  gc.btnTake = b.canvases.btnTake->sceneObject().GetComponent<engine::RectTransform>();
  gc.btnInteract = b.canvases.btnInteract->sceneObject().GetComponent<engine::RectTransform>();
  gc.carManagerMuscle = b.muscle.manager;
  gc.carManagerSuv = b.suv.manager;
  gc.previewGreen = b.palette.previewGreen;
  gc.camCar = b.carCamera->GetComponent<engine::Camera>();
  gc.playerConfig = b.data.player;
  gc.playerStats = &vitals;
  gc.carStatsMuscle = b.muscle.stats;
  gc.carStatsSUV = b.suv.stats;
  gc.carMuscle = b.muscle.controller;
  gc.carSuv = b.suv.controller;
  gc.carControlMuscle = b.muscle.root->GetComponent<Pandrel::Vexa::Drive::PlayerCarControl>();
  gc.carControlSuv = b.suv.root->GetComponent<Pandrel::Vexa::Drive::PlayerCarControl>();
  gc.pivotHand = b.player.pivotHand;
  gc.pivotCan = b.player.pivotCan;
  gc.pivotCar = b.player.pivotCar;
  gc.playerHands = b.player.hands;
  gc.playerGO = b.player.root;
  gc.heightChanger = &crouch;
  gc.inputCar = b.inputCar->GetComponent<Torvend::InputCar>();
  gc.inputPlayer = b.player.input;
  gc.objController = &pools;
  gc.carParts = &items;
  gc.skyManager = b.sky->GetComponent<engine::SkyClock>();
  gc.initStart = true;
  gc.blockCar = b.carBlock;
  gc._partsName = b.data.names.partNames;

  // Engine sounds, exhausts, wheel effects and the dashboard, with their
  // references into the game.
  prefabs::AddDrivingKit(s, b.muscle, b.suv, b.canvases, b.sprites, gc);
}

}  // namespace

std::vector<engine::SceneStage> GameSceneStages() {
  return StagesSharing<Build>({StageContent, StageWorld, StageCars, StageHouses, StagePlayer, StageWire});
}

}  // namespace scenes::game
