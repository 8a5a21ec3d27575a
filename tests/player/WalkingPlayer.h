/*
 * Builds a complete walking player in code, so that scene tests can step it without a window or a
 * sound device. The constructor prepares the environment and services, registers Build as a scene
 * and loads it at once, so the pointers are ready when it returns. Options decide whether the
 * input bridge and the sound objects exist; their pointers stay null otherwise. A test usually
 * adds obstacles with Box, calls Settle to let the player land, then alternates input with Frame
 * and reads the record, the capsule or Feet.
 */
#pragma once
// The walking player as the game scene puts it together, on a static floor,
// in a headless runtime stepped at 50 frames a second:
//
//   Player (record, capsule, movement[, input bridge][, sounds])
//     View (look, camera, field of view)
//       Camera (view motion)
//
// plus the scene's pooling and surface managers when sounds are on. The floor
// is 40 x 40 m with its top at y = 0, tagged "Grass".

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "player/entity/Player.h"
#include "player/movement/PlayerInput_PC.h"
#include "player/movement/PlayerMovement.h"
#include "player/pooling/PoolingManager.h"
#include "player/surfaces/PlayerAudio.h"
#include "player/surfaces/SurfaceManager.h"
#include "player/view/CameraFOVHandler.h"
#include "player/view/CameraPhysicsHandler.h"
#include "player/view/PlayerCamera.h"

namespace Staltor::testing {

inline std::shared_ptr<engine::AudioClip> Beep(const char* name) {
  // 441 samples at 44100 a second make a clip of 10 ms, at a constant level of 0.25.
  std::vector<float> samples(441, 0.25f);
  return engine::AudioClip::FromSamples(name, samples, 1, 44100);
}

struct WalkingPlayer {
  struct Options {
    bool bridge = false;  // read the actions (needs SDL's event queue)
    bool sounds = false;  // footsteps on surfaces
    glm::vec3 spawn{0.0f, 0.1f, 0.0f};
  };

  // Holds the scene that the raw pointers below refer to, so they are valid only as long as this
  // object and that scene are.
  engine::Runtime rt;
  engine::SceneObject* root = nullptr;
  Player* player = nullptr;
  engine::CharacterController* capsule = nullptr;
  PlayerMovement* movement = nullptr;
  PlayerInput_PC* bridge = nullptr;
  PlayerAudio* audio = nullptr;
  PlayerCamera* view = nullptr;
  engine::Camera* camera = nullptr;
  CameraFOVHandler* fov = nullptr;
  CameraPhysicsHandler* motion = nullptr;
  Pooling::PoolingManager* pools = nullptr;
  Surfaces::SurfaceManager* surfaces = nullptr;
  std::shared_ptr<Surfaces::SurfaceInfo> grass, concrete;

  explicit WalkingPlayer(Options o) {
    // Set before anything here starts SDL or the audio system. The last argument, 0, keeps a value
    // already present in the environment, so a caller can still choose another driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // Added before the scene loads, so the audio components find the service in place.
    if (o.sounds) rt.AddService<engine::AudioSystem>(engine::AudioSettings{.output = engine::AudioOutput::Loopback});
    // Called before any collider or character controller is created; the returned world is not
    // needed here.
    engine::PhysicsWorld::Get(rt);
    // Build writes to the members through this, so the object must not be moved or copied after
    // construction. The options are copied into the callback.
    rt.RegisterScene("walk", [this, o](engine::Scene& s) { Build(s, o); });
    rt.LoadSceneNow("walk");
  }

  void Build(engine::Scene& s, const Options& o) {
    engine::SceneObject& floor = s.CreateObject("Floor");
    floor.SetTag("Grass");
    // The box is 1 m high and centred at -0.5, which puts its top at 0.
    floor.transform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
    floor.AddComponent<engine::BoxCollider>(glm::vec3(40.0f, 1.0f, 40.0f));

    if (o.sounds) {
      pools = &s.CreateObject("Pools").AddComponent<Pooling::PoolingManager>();
      grass = std::make_shared<Surfaces::SurfaceInfo>("Grass");
      grass->RegisteredTags = {"Grass", "Grass"};
      grass->SoftFootstepEffect.AudioEffect.SetClips({Beep("grass1"), Beep("grass2")});
      concrete = std::make_shared<Surfaces::SurfaceInfo>("Concrete");
      concrete->RegisteredTags = {"Concrete"};
      concrete->SoftFootstepEffect.AudioEffect.SetClips({Beep("concrete")});
      surfaces = &s.CreateObject("Surfaces").AddComponent<Surfaces::SurfaceManager>();
      // The order matters to tests that look surfaces up by index: 0 is grass, 1 is concrete.
      surfaces->SetSurfaces({grass, concrete});
      // Concrete is the fallback, so a footstep on ground whose tag was not matched shows up in
      // the concrete pool instead of passing as grass.
      surfaces->SetDefaultSurface(concrete);
    }

    root = &s.CreateObject("Player");
    root->transform().SetPosition(o.spawn);
    player = &root->AddComponent<Player>();
    capsule = &root->AddComponent<engine::CharacterController>();
    capsule->SetHeight(1.8f);
    capsule->SetRadius(0.35f);
    // Half the height, so the capsule's bottom sits at the object's origin; Feet relies on this.
    capsule->SetCenter(glm::vec3(0.0f, 0.9f, 0.0f));
    // Lets the capsule climb a 0.2 m step, while a wall taller than 0.3 m stops it.
    capsule->SetStepOffset(0.3f);
    movement = &root->AddComponent<PlayerMovement>();
    movement->SetController(capsule);
    if (o.bridge) {
      bridge = &root->AddComponent<PlayerInput_PC>();
      bridge->durationUse = 0.5f;
    }
    if (o.sounds) {
      audio = &root->AddComponent<PlayerAudio>();
      audio->SetAudioSource(&root->AddComponent<engine::AudioSource>());
      audio->MovementAudio().JumpAudio.SetClips({Beep("jump")});
    }

    engine::SceneObject& v = s.CreateObject("View", &root->transform());
    v.transform().SetLocalPosition(glm::vec3(0.0f, 1.6f, 0.0f));
    view = &v.AddComponent<PlayerCamera>();
    // The view object is its own look root: it takes the pitch, while the player root takes the
    // yaw and turns the whole body.
    view->SetLookRoot(&v.transform());
    view->SetPlayerRoot(&root->transform());
    camera = &v.AddComponent<engine::Camera>();
    camera->SetAspect(16.0f / 9.0f);
    view->SetWorldCamera(camera);
    fov = &v.AddComponent<CameraFOVHandler>();
    // Idle keeps its default values; only the run target is changed.
    CameraFOVHandler::FOVCameraState idle, run;
    run.TargetFOV = 110.0f;
    fov->SetStates(idle, run);

    engine::SceneObject& c = s.CreateObject("Camera", &v.transform());
    motion = &c.AddComponent<CameraPhysicsHandler>();
    // A preset with default values.
    motion->SetPreset(std::make_shared<CameraPhysicsPreset>());
    view->SetPhysics(motion);
    player->SetCamera(view);
  }

  void Frame(int n = 1) {
    // 50 frames make one second of game time.
    for (int i = 0; i < n; ++i) rt.Frame(0.02f);
  }
  // Frames until the record is on the ground (at most n).
  void Settle(int n = 20) {
    for (int i = 0; i < n && !capsule->isGrounded(); ++i) Frame();
    // One more frame after the capsule touches down, so that the player record can catch up with
    // it. It runs even if the player was already grounded or n ran out, so up to n + 1 frames
    // pass, and a player still in the air is not reported.
    Frame();
  }
  glm::vec3 Feet() const { return root->transform().position(); }
  // Adds an obstacle to the running scene. Size is the full extent: a centre at y = 0.1 with a
  // height of 0.2 spans 0 to 0.2. No tag is set, so a box that should sound like grass needs
  // SetTag on its object.
  engine::BoxCollider& Box(const glm::vec3& centre, const glm::vec3& size, const char* name = "box") {
    engine::SceneObject& b = rt.activeScene().CreateObject(name);
    b.transform().SetPosition(centre);
    return b.AddComponent<engine::BoxCollider>(size);
  }
};

}  // namespace Staltor::testing
