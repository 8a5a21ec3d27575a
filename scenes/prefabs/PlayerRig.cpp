/*
 * Builds the walking player as a chain of scene objects, body, view, camera and hands, and wires
 * the components on them to one another by pointer. BuildPlayerRig first has Surfaces put the
 * effect pools and the tag-to-sound table into the scene, then works from the body downwards,
 * since a child needs its parent's transform and a setter needs a component that already exists.
 * The pointers it gathers on the way go back to the caller in one struct of plain pointers, which
 * owns nothing.
 */
#include "scenes/prefabs/PlayerRig.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "player/entity/Player.h"
#include "player/movement/PlayerInput_PC.h"
#include "player/movement/PlayerMovement.h"
#include "player/pooling/PoolingManager.h"
#include "player/surfaces/PlayerAudio.h"
#include "player/surfaces/SurfaceInfo.h"
#include "player/surfaces/SurfaceManager.h"
#include "player/view/CameraFOVHandler.h"
#include "player/view/CameraPhysicsHandler.h"
#include "player/view/CameraPhysicsPreset.h"
#include "player/view/PlayerCamera.h"
#include "scenes/Layers.h"
#include "scenes/content/MeshBuilder.h"
#include "scenes/content/Palette.h"
#include "scenes/content/Sounds.h"
#include "scenes/prefabs/ModelInstance.h"
#include "scenes/prefabs/WorldPrefabs.h"

namespace scenes::prefabs {

namespace {

// Footstep surfaces by the tags of the ground.
void Surfaces(engine::Scene& s, const content::Sounds& sounds) {
  s.CreateObject("Pools").AddComponent<Staltor::Pooling::PoolingManager>();
  // Makes a fresh SurfaceInfo on each call. The kind indexes both the step and the landing sounds,
  // so both need an entry for every StepSurface used below; steps take a list of clips, a landing
  // one clip wrapped in a list.
  auto surface = [&](const char* name, std::vector<std::string> tags, content::StepSurface kind) {
    auto info = std::make_shared<Staltor::Surfaces::SurfaceInfo>(name);
    info->RegisteredTags = std::move(tags);
    info->SoftFootstepEffect.AudioEffect.SetClips(sounds.steps[static_cast<int>(kind)]);
    info->FallImpactEffect.AudioEffect.SetClips({sounds.land[static_cast<int>(kind)]});
    return info;
  };
  auto grass = surface("Grass", {kGrassTag}, content::StepSurface::Grass);
  // Two tags share one surface, so the garage's concrete sounds the same underfoot as the road.
  auto hard = surface("Hard", {kRoadTag, kConcreteTag}, content::StepSurface::Hard);
  auto wood = surface("Wood", {kWoodTag}, content::StepSurface::Wood);
  auto dirt = surface("Dirt", {kDirtTag}, content::StepSurface::Dirt);
  auto& manager = s.CreateObject("Surfaces").AddComponent<Staltor::Surfaces::SurfaceManager>();
  manager.SetSurfaces({grass, hard, wood, dirt});
  // The default is the same shared object as the list's first entry, so a change to the grass
  // effects shows in both.
  manager.SetDefaultSurface(grass);
}

// A Use holds for the boxes after it: the two forearms take the seat fabric, the two hands in
// front of them the plaster. Each loop mirrors its box about x = 0.
content::Model HandsModel(const content::Palette& p) {
  content::ModelBuilder b;
  b.Use(p.seatFabric);
  for (float x : {-0.22f, 0.22f}) b.Box({x, -0.05f, 0.15f}, {0.08f, 0.08f, 0.34f});
  b.Use(p.plaster);
  for (float x : {-0.22f, 0.22f}) b.Box({x, -0.05f, 0.35f}, {0.07f, 0.05f, 0.1f});
  return b.Build();
}

}  // namespace

PlayerRigRefs BuildPlayerRig(engine::Scene& s, const content::Palette& palette, const content::Sounds& sounds,
                             const glm::vec3& feet, float yawDegrees) {
  const PlayerTuning& t = kPlayerTuning;
  Surfaces(s, sounds);
  PlayerRigRefs r;
  engine::SceneObject& root = s.CreateObject("Player");
  root.SetTag("Player");
  root.SetLayer(kPlayerLayer);
  root.transform().SetPositionAndRotation(feet, content::Turn({0.0f, yawDegrees, 0.0f}));
  r.root = &root;
  r.player = &root.AddComponent<Staltor::Player>();
  r.capsule = &root.AddComponent<engine::CharacterController>();
  r.capsule->SetHeight(t.height);
  r.capsule->SetRadius(t.radius);
  // Half the height, 0.9 of 1.8, so the capsule spans 0 to 1.8 above the root and the root's
  // origin lies at the feet. The feet position passed in and the eye height both count from there.
  r.capsule->SetCenter(glm::vec3(0.0f, 0.5f * t.height, 0.0f));
  r.capsule->SetStepOffset(t.stepOffset);
  r.movement = &root.AddComponent<Staltor::PlayerMovement>();
  r.movement->SetController(r.capsule);
  r.input = &root.AddComponent<Staltor::PlayerInput_PC>();
  r.input->durationUse = t.useSeconds;
  auto& audio = root.AddComponent<Staltor::PlayerAudio>();
  audio.SetAudioSource(&root.AddComponent<engine::AudioSource>());
  audio.MovementAudio().JumpAudio.SetClips({sounds.jump});
  // Every layer but these two: a probe for the ground must not find the player's own body or a
  // trigger volume such as the road's.
  audio.Footsteps().GroundMask = ~(Bit(kPlayerLayer) | Bit(kTriggerLayer));

  engine::SceneObject& v = s.CreateObject("View", &root.transform());
  v.SetLayer(kPlayerLayer);
  v.transform().SetLocalPosition({0.0f, t.eyeHeight, 0.0f});
  r.view = &v.AddComponent<Staltor::PlayerCamera>();
  r.view->SetLookRoot(&v.transform());
  r.view->SetPlayerRoot(&root.transform());
  r.camera = &v.AddComponent<engine::Camera>();
  r.camera->SetNearClip(0.05f);
  r.camera->SetFarClip(1200.0f);
  r.view->SetWorldCamera(r.camera);
  auto& fov = v.AddComponent<Staltor::CameraFOVHandler>();
  // Idle keeps its default values; the tuning changes the running state alone.
  Staltor::CameraFOVHandler::FOVCameraState idle, run;
  run.TargetFOV = t.runFOV;
  fov.SetStates(idle, run);

  // The engine camera sits on View; this object, despite its name, carries the motion handler, and
  // the hands and pivots hang under it. That is why SetPhysics has to wait until here.
  engine::SceneObject& c = s.CreateObject("Camera", &v.transform());
  c.SetLayer(kPlayerLayer);
  r.motion = &c.AddComponent<Staltor::CameraPhysicsHandler>();
  r.motion->SetPreset(std::make_shared<Staltor::CameraPhysicsPreset>());
  r.view->SetPhysics(r.motion);
  r.player->SetCamera(r.view);

  // Hands in front of the view; a carried thing hangs under PivotHand, a can
  // glides to PivotCan, a part's anchor to PivotCar. Both lie low at the
  // right, below and beside the middle of the view, and a part further out
  // (an engine is most of a metre across): what is carried shows at the
  // view's bottom right corner and leaves its middle and the way ahead clear.
  engine::SceneObject& hands = ModelObject(s, "Hands", &c, HandsModel(palette), {0.0f, -0.25f, 0.1f});
  hands.SetLayer(kPlayerLayer);
  r.hands = &hands.AddComponent<engine::Animator>();
  // The first pose repeats the position Hands was placed at, so change the two together or the
  // hands shift away from their placement. The second is 0.15 lower, 0.05 nearer and tipped by 25
  // degrees.
  r.hands->BindPose("Run", hands.transform(), engine::AnimPose{{0.0f, -0.25f, 0.1f}, {0, 0, 0}},
                    engine::AnimPose{{0.0f, -0.4f, 0.05f}, {25.0f, 0, 0}});
  r.hands->SetBool("Hands", true);
  // Pivots hang beside Hands, not under it, so lowering the hands for a run leaves a carried thing
  // where it is.
  auto pivot = [&](const char* name, glm::vec3 at) {
    engine::SceneObject& o = s.CreateObject(name, &c.transform());
    o.transform().SetLocalPosition(at);
    return &o.transform();
  };
  r.pivotHand = pivot("PivotHand", {0.4f, -0.45f, 0.8f});
  r.pivotCan = pivot("PivotCan", {0.8f, -1.05f, 1.1f});
  r.pivotCar = pivot("PivotCar", {1.0f, -0.9f, 1.5f});
  return r;
}

}  // namespace scenes::prefabs
