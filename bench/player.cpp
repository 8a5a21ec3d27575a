// The walking player, one frame with one physics step as the game runs it:
// the input bridge reading W and the mouse from virtual devices, movement on
// the capsule, the look, the field of view, the view springs, footsteps from
// the surface pools and the Bullet step of a small world (target: under 10
// microseconds together). The player walks in a circle so it never leaves the
// floor. Heap allocations per frame are counted as well; a steady frame makes
// none.
#include "player/entity/Player.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "engine/input/ControlPath.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "player/movement/PlayerInput_PC.h"
#include "player/movement/PlayerMovement.h"
#include "player/pooling/PoolingManager.h"
#include "player/surfaces/PlayerAudio.h"
#include "player/surfaces/SurfaceManager.h"
#include "player/view/CameraFOVHandler.h"
#include "player/view/CameraPhysicsHandler.h"
#include "player/view/PlayerCamera.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace Staltor;

std::shared_ptr<engine::AudioClip> Beep(const char* name) {
  std::vector<float> samples(441, 0.25f);
  return engine::AudioClip::FromSamples(name, samples, 1, 44100);
}

// full: the game's set-up, with the input bridge and the sounds. Otherwise
// only the player's own steps and the physics: move and look input are
// written into the record and nothing is heard.
struct WalkingWorld {
  engine::Runtime rt;
  engine::SceneObject* root = nullptr;
  Player* player = nullptr;
  bool full;

  explicit WalkingWorld(bool withInputAndSound) : full(withInputAndSound) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (full) rt.AddService<engine::AudioSystem>(engine::AudioSettings{.output = engine::AudioOutput::Loopback});
    engine::PhysicsWorld::Get(rt);
    rt.RegisterScene("walk", [this](engine::Scene& s) { Build(s); });
    rt.LoadSceneNow("walk");
    if (full) {
      engine::InputSystem& input = engine::InputSystem::Get();
      const int keys = input.AddVirtualDevice(engine::DeviceLayout::Keyboard, "keys");
      const int mouse = input.AddVirtualDevice(engine::DeviceLayout::Mouse, "mouse");
      input.WriteControl(keys, *engine::ControlPath::Parse("<Keyboard>/w"), {1.0f, 0.0f});
      input.WriteControl(mouse, *engine::ControlPath::Parse("<Mouse>/delta"), {4.0f, 0.0f});
    } else {
      player->MoveInput.Set(glm::vec2(0.0f, 1.0f));
      player->LookInput.Set(glm::vec2(1.2f, 0.0f));
    }
    for (int i = 0; i < 500; ++i) rt.Frame(0.02f);  // pools warm, every voice used once
  }

  void Build(engine::Scene& s) {
    engine::SceneObject& floor = s.CreateObject("Floor");
    floor.SetTag("Grass");
    floor.transform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
    floor.AddComponent<engine::BoxCollider>(glm::vec3(40.0f, 1.0f, 40.0f));

    s.CreateObject("Pools").AddComponent<Pooling::PoolingManager>();
    auto grass = std::make_shared<Surfaces::SurfaceInfo>("Grass");
    grass->RegisteredTags = {"Grass"};
    grass->SoftFootstepEffect.AudioEffect.SetClips({Beep("step1"), Beep("step2"), Beep("step3")});
    auto& surfaces = s.CreateObject("Surfaces").AddComponent<Surfaces::SurfaceManager>();
    surfaces.SetSurfaces({grass});
    surfaces.SetDefaultSurface(grass);

    root = &s.CreateObject("Player");
    root->transform().SetPosition(glm::vec3(0.0f, 0.1f, 0.0f));
    player = &root->AddComponent<Player>();
    auto& capsule = root->AddComponent<engine::CharacterController>();
    capsule.SetHeight(1.8f);
    capsule.SetRadius(0.35f);
    capsule.SetCenter(glm::vec3(0.0f, 0.9f, 0.0f));
    root->AddComponent<PlayerMovement>().SetController(&capsule);
    if (full) {
      root->AddComponent<PlayerInput_PC>().durationUse = 0.5f;
      auto& audio = root->AddComponent<PlayerAudio>();
      audio.SetAudioSource(&root->AddComponent<engine::AudioSource>());
    }

    engine::SceneObject& v = s.CreateObject("View", &root->transform());
    v.transform().SetLocalPosition(glm::vec3(0.0f, 1.6f, 0.0f));
    auto& view = v.AddComponent<PlayerCamera>();
    view.SetLookRoot(&v.transform());
    view.SetPlayerRoot(&root->transform());
    view.SetRaw(false);
    auto& camera = v.AddComponent<engine::Camera>();
    view.SetWorldCamera(&camera);
    v.AddComponent<CameraFOVHandler>();
    auto preset = std::make_shared<CameraPhysicsPreset>();
    preset->WalkState.StepForce.PositionForce = SpringForce(glm::vec3(0, -1, 0), 3);
    preset->WalkState.Noise.PosNoiseAmplitude = glm::vec3(1.0f);
    preset->Sway.LookRotationSway = glm::vec3(1.0f);
    auto& motion = s.CreateObject("Camera", &v.transform()).AddComponent<CameraPhysicsHandler>();
    motion.SetPreset(preset);
    view.SetPhysics(&motion);
    player->SetCamera(&view);
  }
};

void Run(benchmark::State& state, bool full) {
  WalkingWorld world(full);
  int steps = 0;
  world.player->MoveCycleEnded.AddListener(engine::EventKey{&steps, 0}, [&steps] { ++steps; });
  const std::size_t before = testsupport::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    world.rt.Frame(0.02f);  // one fixed step and one frame
    ++frames;
  }
  const double n = static_cast<double>(frames);
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(testsupport::AllocationCount() - before) / n);
  // About 2.5 m/s over 1.2 m steps: one step every 24 frames.
  state.counters["frames/step"] = benchmark::Counter(steps > 0 ? n / steps : 0.0);
}

// The game's set-up: input actions, player, view, sounds, physics.
void BM_WalkingPlayerFrame(benchmark::State& state) { Run(state, true); }
// The player's own steps and the physics step alone.
void BM_WalkingPlayerFrameNoInputNoSound(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_WalkingPlayerFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkingPlayerFrameNoInputNoSound)->Unit(benchmark::kMicrosecond);

}  // namespace
