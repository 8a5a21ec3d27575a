// The soak: the real Game scene played for many simulated minutes at the
// fixed 1/60 s step, headless, by a seeded random player who reaches the
// game only through its input devices (keys, the mouse on the canvas, a
// virtual gamepad and stick). Every few seconds the player picks something
// to do: wander about (walking, running, jumping, crouching, looking
// round), open and shut the car's doors and hood, take parts off the car,
// carry them, drop them, pick them up and fit them back, fetch a fluid can
// and refuel, get in and drive about the start tile (throttle, brake,
// steering, handbrake, the camera, the lights), get out, pause and resume,
// save from the pause screen; and when hunger wins, back to the menu and
// continue from the last save. Each kind of thing is counted and printed.
// The player's choices come from its own generator, seeded like the game's.
//
// Held all along, every frame: nothing the game simulates turns NaN or
// infinite (the player, both cars and their wheels, engines and fluids, the
// loose items, the vitals, the odometer, the sky's clock); no part is fitted
// while its loose item is out (carried or lying about); nothing is logged
// as an error. Every few frames: neither car nor the player is below the
// ground under it (the highest road or grass face a ray finds straight down
// there), and the middle of a loose item lying free is not below it for
// longer than a few seconds (a car can push one through; the game must bring
// it back, or it is lost). Once a simulated minute the heap
// in use is sampled, when that minute ends in the game (the menu holds no
// game scene, so a sample there would hide any growth): from the first to
// the last sample it may grow by at most kHeapGrowthBound (not checked
// under AddressSanitizer, whose allocator keeps freed memory aside).
//
// Length: SOAK_MINUTES simulated minutes (default kDefaultMinutes, or
// kDefaultMinutesSanitized in a sanitizer build, so that CI stays short);
// SOAK_SEED picks another player; SOAK_TRACE prints each thing tried;
// SOAK_KEEP_GOING plays on past a fault, printing each. The full hour, by hand:
//   SOAK_MINUTES=60 ./build/tests/soak_tests
// (The tests carry the CTest label "soak": ctest -L soak, or -LE soak.)

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "engine/sky/SkyClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/PlayerVitals.h"
#include "game/hud/GameOverCanvas.h"
#include "game/hud/PauseCanvas.h"
#include "game/interaction/InteractItem.h"
#include "scenes/Layers.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/prefabs/WorldPrefabs.h"
#include "tests/scenario/InteractionScenario.h"
#include "tests/scenario/Play.h"
#include "vehicle/drive/Engine.h"
#include "tests/support/PointerClick.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_UNDER_ASAN 1
#endif
#endif
#ifndef SOAK_UNDER_ASAN
#define SOAK_UNDER_ASAN 0
#endif

namespace scenario {
namespace {

using Torvend::CanvasType;
using Torvend::GameState;
using Torvend::TypePart;

// The short form CI runs: long enough to starve once and come back through
// the menu, and for the heap to be sampled past its first minute many times;
// well under the test timeout (measured: about 1 s a simulated minute in
// the optimised build, about 20 s under the sanitizers).
constexpr int kDefaultMinutes = 20;
constexpr int kDefaultMinutesSanitized = 4;
// A run this long is sure to have done each kind of thing; a shorter one
// (the sanitizer form) only prints what it did.
constexpr int kEveryKindMinutes = 10;
constexpr std::uint64_t kDefaultSeed = 19;
// The heap in use may grow this much from minute 1 to the end: room for
// the allocator's own bookkeeping and a few late first uses, far below what
// anything kept per frame, per tile or per scene load would add over an hour.
constexpr long kHeapGrowthBound = 4L * 1024 * 1024;  // bytes
// Below the ground by more than this counts as through it, m: an origin
// may sit a little under the surface it rests on (a car's origin with its
// springs squashed, an item's middle as it settles on the grass's faces).
constexpr float kBelowGroundTolerance = 0.3f;
constexpr int kGroundCheckEveryFrames = 4;
// A loose item pushed under the ground must be back on it within this long.
constexpr int kItemBelowGroundFrames = 5 * 60;
constexpr int kFramesPerMinute = 3600;

// The start tile's stretch of road and grass the player keeps to: the cars
// and the garage stand at about x 600, the road runs along z = 0, and the
// flat corridor either side of it is 45 m wide.
constexpr float kDriveMinX = 300.0f, kDriveMaxX = 585.0f, kDriveHalfWidth = 25.0f;
constexpr glm::vec3 kHome{590.0f, 0.0f, 2.0f};
constexpr glm::vec3 kBeforeGarage{604.8f, 0.0f, 15.8f};
// The garage: its open front at z 16.3, a middle aisle along x = 600.4 and
// a back aisle along z = 24.3, between the rows of parts a new game lays out.
constexpr glm::vec3 kGarageMouth{600.4f, 0.0f, 16.3f};
constexpr float kGarageFrontZ = 16.3f, kGarageBackAisleZ = 24.3f, kGarageHalfWidth = 12.0f;
bool InGarage(const glm::vec3& p) {
  return p.z > kGarageFrontZ + 0.2f && std::abs(p.x - kGarageMouth.x) < kGarageHalfWidth;
}

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  return std::max(1, std::atoi(v));
}

long HeapInUse() { return static_cast<long>(mallinfo2().uordblks); }

bool Finite(float v) { return std::isfinite(v); }
bool Finite3(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

glm::vec3 Flat(glm::vec3 v) {
  v.y = 0.0f;
  return v;
}

// What the player did, counted when it was done (not when tried).
enum Did : int {
  kWander,
  kRun,
  kJump,
  kCrouch,
  kLookAround,
  kGamepadWalk,
  kOpenShut,
  kTakePart,
  kFitPart,
  kDrop,
  kPickUpPart,
  kPickUpCan,
  kRefuel,
  kGetIn,
  kGetInMissingParts,
  kDrive,
  kHandbrake,
  kCamera,
  kLights,
  kGetOut,
  kPause,
  kResume,
  kSave,
  kDeath,
  kContinueFromMenu,
  kDidCount
};
constexpr std::array<const char*, kDidCount> kDidNames{
    "wander",       "run",          "jump",      "crouch",   "look around",
    "walk on the pad", "open/shut", "take part", "fit part", "drop",
    "pick up part", "pick up can",  "refuel",    "get in",   "get in (parts missing)",
    "drive",        "handbrake",    "camera",    "lights",   "get out",
    "pause",        "resume",       "save",      "death",    "continue from the menu"};

class Soak {
 public:
  Soak(std::uint64_t seed, int minutes)
      : g_({.seed = seed}), rng_(seed), budget_(minutes * kFramesPerMinute), keys_(g_), pad_(g_) {
    heap_.reserve(static_cast<std::size_t>(minutes) + 2);
    hits_.reserve(64);
    faulted_.reserve(64);
    engine::SetLogSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) {
        ++errors_;
        if (firstError_.empty()) firstError_ = std::string(text);
      } else if (level == engine::LogLevel::Warning) {
        ++warnings_;
      }
    });
    g_.Frame();
    // A game continued from a save in which both cars are whole, as the
    // menu's continue brings it back.
    play::ContinueWithWholeCars(g_);
    pad_.UseGamepad();
    stick_ = std::make_unique<engine::InputFeed::Joystick>(2, 4, 0);
    keys_.afterEachFrame = [this] { AfterFrame(); };
    pad_.afterEachFrame = [this] { AfterFrame(); };
  }
  ~Soak() {
    keys_.ReleaseAll();
    pad_.ReleaseAll();
    engine::SetLogSink({});
  }
  Soak(const Soak&) = delete;
  Soak& operator=(const Soak&) = delete;

  void Play() {
    while (!Over()) {
      if (InMenu()) {
        ContinueFromMenu();
        continue;
      }
      GameController& game = Game();
      Torvend::GUIController& gui = Gui();
      if (gui.IsShown(CanvasType::Death)) {
        BackToTheMenu();
      } else if (game.gameState == GameState::HOLD) {
        PauseMenu();
      } else if (game.playerActive == PlayerActive::DRIVE) {
        DriveAbout();
      } else if (game.playerActive == PlayerActive::TAKED) {
        Carrying();
      } else {
        OnFoot();
      }
    }
  }

  // --- the report ------------------------------------------------------------------------------
  int frames() const { return frames_; }
  const std::array<int, kDidCount>& did() const { return did_; }
  const std::array<int, kDidCount>& tried() const { return tried_; }
  const std::vector<long>& heap() const { return heap_; }
  int errors() const { return errors_; }
  int warnings() const { return warnings_; }
  const std::string& firstError() const { return firstError_; }
  int faults() const { return faults_; }
  int broughtBack() const { return broughtBack_; }
  const std::string& firstFault() const { return firstFault_; }
  float kilometres() const { return kilometres_; }

 private:
  // --- every frame -----------------------------------------------------------------------------
  bool Over() const { return OutOfTime() || (faults_ > 0 && !keepGoing_); }
  // The run's time is spent: a wait it cuts short has not failed, it has
  // only not been seen to the end.
  bool OutOfTime() const { return frames_ >= budget_; }
  bool InMenu() const { return g_.scene().name() == scenes::menu::kSceneName; }
  bool InGame() const {
    const GameController* game = GameController::Registered();
    return g_.scene().name() == scenes::game::kSceneName && game && game->gameState != GameState::NONE;
  }

  // A fault, once for each thing it is about (an item that fell through
  // the ground stays fallen; it is one fault, not one a frame).
  void Fault(const std::string& what, const void* about = nullptr) {
    if (about) {
      if (std::find(faulted_.begin(), faulted_.end(), about) != faulted_.end()) return;
      faulted_.push_back(about);
    }
    if (keepGoing_) std::printf("[ fault    ] frame %d: %s\n", frames_, what.c_str());
    if (faults_++ > 0) return;
    firstFault_ = "at frame " + std::to_string(frames_) + " (" + std::to_string(frames_ / 60) + " s): " + what;
  }

  void AfterFrame() {
    ++frames_;
    if (!InGame()) return;
    if (frames_ % kFramesPerMinute == 0) heap_.push_back(HeapInUse());
    CheckFinite();
    CheckParts();
    if (frames_ % kGroundCheckEveryFrames == 0) CheckGround();
  }

  void CheckFinite() {
    GameController& game = Game();
    if (!Finite3(game.playerGO->transform().position())) Fault("the player's position is not finite");
    if (const auto* body = game.playerGO->GetComponent<engine::CharacterController>())
      if (!Finite3(body->velocity())) Fault("the player's velocity is not finite");
    if (const engine::Camera* view = game.WorldCam())
      if (!Finite3(view->transform().position()) || !Finite3(view->transform().forward()))
        Fault("the view is not finite");
    for (const TypeCar type : {TypeCar::Muscle, TypeCar::SUV}) {
      const auto& car = Car(type);
      const char* name = type == TypeCar::SUV ? "the second car" : "the first car";
      if (!Finite3(car.transform().position())) Fault(std::string(name) + "'s position is not finite");
      if (const engine::RigidBody* rb = car.Rigidbody())
        if (!Finite3(rb->velocity()) || !Finite3(rb->angularVelocity()))
          Fault(std::string(name) + "'s velocity is not finite");
      if (!Finite(car.Engine().RPM())) Fault(std::string(name) + "'s engine speed is not finite");
      for (const auto* w : car.Wheels())
        if (!Finite(w->AngularVelocity()) || !Finite(w->Load()) || !Finite(w->SuspensionCompression()))
          Fault(std::string(name) + "'s wheel state is not finite");
      const Torvend::CarStats& s = Stats(type);
      for (const float v : {s.fuelTank, s.oilTank, s.coolrantTank, s.heatEngine, s.RPM, s.KMH})
        if (!Finite(v)) Fault(std::string(name) + "'s fluids or gauges are not finite");
      for (const auto& ref : Items(type))
        if (const CarItem* item = ref.get(); item && !Finite3(item->transform().position()))
          Fault(item->sceneObject().name() + "'s position is not finite");
    }
    const Torvend::PlayerVitals& v = *game.vitals.get();
    if (!Finite(v.health) || !Finite(v.food) || !Finite(v.thirst)) Fault("the vitals are not finite");
    if (!Finite(game.odometr)) Fault("the odometer is not finite");
    if (const engine::SkyClock* sky = game.skyManager.get(); sky && !Finite(sky->hours()))
      Fault("the sky's clock is not finite");
  }

  // A part counts as fitted while its slot is active and not the green
  // preview; its loose item must then be put away, carried or not.
  void CheckParts() {
    GameController& game = Game();
    for (const TypeCar type : {TypeCar::Muscle, TypeCar::SUV})
      for (const auto& ref : Items(type)) {
        const CarItem* item = ref.get();
        if (!item || item->IsCan() || !item->sceneObject().activeSelf()) continue;
        const CarPart* slot = Manager(type).SearchPart(*item);
        if (slot && slot->sceneObject().activeSelf() && !slot->isGreen)
          Fault(item->sceneObject().name() + (game.carItem.get() == item ? " is carried" : " is out") +
                " and fitted at once");
      }
    if (game.playerActive == PlayerActive::TAKED && !game.carItem.get()) Fault("carrying nothing");
  }

  // The highest road or grass face straight down through a point's column;
  // false when there is none (off the laid world).
  bool GroundUnder(const glm::vec3& p, float& ground) {
    hits_.clear();
    engine::PhysicsWorld::Get(g_.runtime())
        .RaycastAll({p.x, p.y + 200.0f, p.z}, {0.0f, -1.0f, 0.0f}, 600.0f, hits_,
                    static_cast<std::uint32_t>(scenes::kWheelGroundMask), engine::TriggerPolicy::Ignore);
    bool found = false;
    for (const engine::RaycastHit& h : hits_) {
      const std::string& tag = h.tag();
      if (tag != scenes::prefabs::kRoadTag && tag != scenes::prefabs::kGrassTag) continue;
      ground = found ? std::max(ground, h.point.y) : h.point.y;
      found = true;
    }
    return found;
  }
  // True when it is above the ground under it (within the tolerance).
  bool AboveGround(const glm::vec3& p) {
    float ground = 0.0f;
    return GroundUnder(p, ground) && p.y >= ground - kBelowGroundTolerance;
  }
  void CheckAboveGround(const glm::vec3& p, std::string_view what, const void* about) {
    float ground = 0.0f;
    const bool found = GroundUnder(p, ground);
    if (found && p.y >= ground - kBelowGroundTolerance) return;
    char at[160];
    std::snprintf(at, sizeof at, " at (%.2f, %.2f, %.2f) %s %.2f; the first car %.1f m away",
                  static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z),
                  found ? "is below the ground at" : "has no ground under it", static_cast<double>(ground),
                  static_cast<double>(glm::distance(p, Car(TypeCar::Muscle).transform().position())));
    Fault(std::string(what) + at, about);
  }
  void CheckGround() {
    GameController& game = Game();
    if (game.playerGO->activeSelf())
      CheckAboveGround(game.playerGO->transform().position(), "the player", game.playerGO.get());
    for (const TypeCar type : {TypeCar::Muscle, TypeCar::SUV}) {
      CheckAboveGround(Car(type).transform().position(), type == TypeCar::SUV ? "the second car" : "the first car",
                       &Car(type));
      for (const auto& ref : Items(type)) {
        const CarItem* item = ref.get();
        if (!item || !item->sceneObject().activeInHierarchy() || item == game.carItem.get()) continue;
        if (item->rb && item->rb->isKinematic()) continue;  // in hand or gliding there
        // Its middle (a part's origin may lie well off its shape). A car
        // rolling onto a part can push it through the ground's triangles;
        // the game then brings it back up, so an item may be under the
        // ground for a moment but never stay there (it would be lost).
        const engine::Transform* middle = item->offSetObj.get();
        const glm::vec3 at = (middle ? *middle : item->transform()).position();
        auto below = std::find_if(itemsBelow_.begin(), itemsBelow_.end(), [item](const auto& b) { return b.first == item; });
        if (AboveGround(at)) {
          if (below != itemsBelow_.end()) {
            ++broughtBack_;
            itemsBelow_.erase(below);
          }
          continue;
        }
        if (below == itemsBelow_.end()) {
          itemsBelow_.emplace_back(item, frames_);
        } else if (frames_ - below->second > kItemBelowGroundFrames) {
          CheckAboveGround(at, item->sceneObject().name() + " (for " + std::to_string(kItemBelowGroundFrames / 60) + " s)",
                           item);
        }
      }
    }
  }

  // --- little helpers --------------------------------------------------------------------------
  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
  int Between(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
  bool Chance(float p) { return Uniform(0.0f, 1.0f) < p; }
  OnFootPilot& Pilot() { return usePad_ ? pad_ : keys_; }
  void Step(int n = 1) { keys_.Step(n); }
  void Count(Did d) { ++did_[d]; }
  void Try(Did d) {
    ++tried_[d];
    if (trace_ && !InGame()) std::printf("[ trace    ] %6d %s\n", frames_, kDidNames[static_cast<std::size_t>(d)]);
    if (trace_ && InGame()) {
      const glm::vec3 f = Game().playerGO->transform().position();
      const glm::vec3 c = Car(TypeCar::Muscle).transform().position();
      std::printf("[ trace    ] %6d %-22s player (%.1f, %.1f, %.1f) car (%.1f, %.1f, %.1f)\n", frames_,
                  kDidNames[static_cast<std::size_t>(d)], static_cast<double>(f.x), static_cast<double>(f.y),
                  static_cast<double>(f.z), static_cast<double>(c.x), static_cast<double>(c.y),
                  static_cast<double>(c.z));
    }
  }

  // The player clicks a canvas element: the mouse moves there, presses and
  // lets go, and the frame that takes it runs.
  void Click(const engine::SceneObject& o) {
    testsupport::ClickAt(o);
    Step();
  }
  void TapKey(engine::Key k, int frames = 2) {
    keys_.Key(k, true);
    Step(frames);
    keys_.Key(k, false);
    Step();
  }

  // Looks at a point until the look-at ray shows its button there.
  bool LookUntilShown(const glm::vec3& target) {
    if (!Pilot().LookAt(target, 1.0f, 300)) return false;
    Step(Torvend::RaycastManager::kCastEveryFrames + 1);
    for (int i = 0; i < 60 && !(Look().isShowedObj && Look().isComplete); ++i) Step();
    return Look().isShowedObj;
  }
  void SetCrouch(bool down) {
    if (crouched_ == down) return;
    Pilot().Tap(Act::Crouch);
    Step(36);
    crouched_ = down;
    Count(kCrouch);
  }

  // Where to stand to reach a point on the car: beside it for points off
  // the car's centre line, before or behind it for the rest.
  glm::vec3 StandFor(const glm::vec3& aim, TypeCar type, float distance = 1.05f) {
    const engine::Transform& car = Car(type).transform();
    const glm::vec3 right = glm::normalize(Flat(car.right()));
    const glm::vec3 fwd = glm::normalize(Flat(car.forward()));
    const glm::vec3 d = Flat(aim - car.position());
    const float side = glm::dot(d, right), along = glm::dot(d, fwd);
    if (std::abs(side) > 0.45f) return Flat(aim) + right * (side > 0.0f ? distance : -distance);
    return Flat(aim) + fwd * (along > 0.0f ? distance : -distance);
  }
  // Out of the garage by its middle aisle and its mouth, when inside it.
  bool LeaveGarage() {
    if (!InGarage(Pilot().feet())) return true;
    return Pilot().WalkPath({{kGarageMouth.x, 0.0f, Pilot().feet().z}, kGarageMouth, kBeforeGarage}, 0.4f);
  }

  // Walks to a spot beside a car, round one of its ends (not through it)
  // when the spot is on its other side.
  bool WalkToCarSpot(const glm::vec3& spot, TypeCar type) {
    const engine::Transform& car = Car(type).transform();
    const glm::vec3 centre = Flat(car.position());
    const glm::vec3 right = glm::normalize(Flat(car.right()));
    const glm::vec3 fwd = glm::normalize(Flat(car.forward()));
    auto local = [&](const glm::vec3& p) {
      const glm::vec3 d = Flat(p) - centre;
      return glm::vec2(glm::dot(d, fwd), glm::dot(d, right));
    };
    auto world = [&](glm::vec2 l) { return centre + fwd * l.x + right * l.y; };
    if (!LeaveGarage()) return false;
    const glm::vec2 from = local(Pilot().feet()), to = local(spot);
    constexpr float kEnd = 3.6f, kSide = 1.6f;
    const bool otherSide = from.y * to.y < 0.0f && std::abs(from.x) < kEnd && std::abs(from.y) < 6.0f;
    if (otherSide) {
      const float end = (std::abs(from.x + kEnd) < std::abs(from.x - kEnd) ? -kEnd : kEnd);
      const float mine = from.y > 0.0f ? kSide : -kSide;
      if (!Pilot().WalkTo(world({from.x, mine}), 0.4f, 900)) return false;
      if (!Pilot().WalkTo(world({end, mine}), 0.5f, 900)) return false;
      if (!Pilot().WalkTo(world({end, -mine}), 0.5f, 900)) return false;
    }
    return Pilot().WalkTo(spot, 0.15f, 900);
  }

  // --- on foot ---------------------------------------------------------------------------------
  void OnFoot() {
    usePad_ = Chance(0.25f);
    if (usePad_) Count(kGamepadWalk);
    const bool whole = Manager(TypeCar::Muscle).CheckEngine();
    const CarItem* loose = NearestLoose(false, 60.0f);
    const CarItem* can = NearestLoose(true, 50.0f);
    // Weights of what to do next.
    std::array<float, 8> w{
        2.0f,                          // wander
        1.0f,                          // look around
        1.0f,                          // open or shut a door or the hood
        1.5f,                          // take a part off the car
        loose ? (whole ? 2.0f : 6.0f) : 0.0f,  // pick up a loose part
        can ? 1.5f : 0.0f,             // pick up a can
        whole ? 3.0f : 0.5f,           // get in (and drive)
        1.5f,                          // pause
    };
    const int choice = std::discrete_distribution<int>(w.begin(), w.end())(rng_);
    switch (choice) {
      case 0: Wander(); break;
      case 1: LookAround(); break;
      case 2: OpenOrShut(); break;
      case 3: TakePart(); break;
      case 4: PickUp(*loose); break;
      case 5: PickUp(*can); break;
      case 6: GetIn(); break;
      default: Pause(); break;
    }
    SetCrouch(false);
    Pilot().ReleaseAll();
    keys_.ReleaseAll();
  }

  // Keys held at random for a few seconds, the view turned at random; back
  // toward the car when the player has strayed.
  void Wander() {
    Try(kWander);
    if (!LeaveGarage()) return;
    const glm::vec3 feet = Pilot().feet();
    const glm::vec3 car = Car(TypeCar::Muscle).transform().position();
    if (glm::distance(Flat(feet), Flat(car)) > 30.0f || feet.z > 40.0f || feet.z < -40.0f) {
      if (Pilot().WalkTo(car, 4.0f, 1800)) Count(kWander);
      return;
    }
    const int seconds = Between(2, 6);
    for (int s = 0; s < seconds && !Over(); ++s) {
      const bool run = Chance(0.3f);
      const engine::Key move[] = {engine::Key::W, engine::Key::A, engine::Key::S, engine::Key::D};
      const engine::Key k = move[Chance(0.6f) ? 0 : Between(1, 3)];
      if (usePad_) {
        const float a = Uniform(-3.1416f, 3.1416f);
        Pilot().pad()->LeftStick({std::sin(a), std::cos(a)});
        if (run) Pilot().pad()->Button(engine::GamepadButton::East, true);
      } else {
        keys_.Key(k, true);
        if (run) keys_.Key(engine::Key::LeftShift, true);
      }
      if (run) Count(kRun);
      const glm::ivec2 turn(Between(-6, 6), Between(-2, 2));
      for (int f = 0; f < 60; ++f) {
        g_.MoveMouse(turn);
        if (f == 20 && Chance(0.2f)) {
          if (usePad_)
            Pilot().pad()->Button(engine::GamepadButton::West, true);
          else
            keys_.Key(engine::Key::Space, true);
          Count(kJump);
        }
        if (f == 23) {
          if (usePad_)
            Pilot().pad()->Button(engine::GamepadButton::West, false);
          else
            keys_.Key(engine::Key::Space, false);
        }
        Step();
      }
      if (usePad_) {
        Pilot().pad()->LeftStick(glm::vec2(0.0f));
        Pilot().pad()->Button(engine::GamepadButton::East, false);
      } else {
        keys_.Key(k, false);
        keys_.Key(engine::Key::LeftShift, false);
      }
    }
    if (Chance(0.2f)) SetCrouch(!crouched_);
    Count(kWander);
  }

  void LookAround() {
    Try(kLookAround);
    const int frames = Between(60, 180);
    const glm::ivec2 turn(Between(-15, 15), Between(-4, 4));
    for (int f = 0; f < frames && !Over(); ++f) {
      g_.MoveMouse(f < frames / 2 ? turn : -turn);
      Step();
    }
    Count(kLookAround);
  }

  // The slots of the first car the player may work on from outside it.
  static constexpr std::array<CarParts, 13> kOuterParts{
      CarParts::doorFrontLeft,  CarParts::doorBackLeft,  CarParts::doorFrontRight, CarParts::doorBackRight,
      CarParts::wheelFrontLeft, CarParts::wheelBackLeft, CarParts::wheelFrontRight, CarParts::wheelBackRight,
      CarParts::hood,           CarParts::trunk,         CarParts::bumperFrontMain, CarParts::bumperBackMain,
      CarParts::FenderLeft};

  void OpenOrShut() {
    Try(kOpenShut);
    const std::array<CarParts, 4> hinged{CarParts::doorFrontLeft, CarParts::doorBackLeft, CarParts::hood,
                                         CarParts::trunk};
    CarPart& part = Slot(TypeCar::Muscle, hinged[static_cast<std::size_t>(Between(0, 3))]);
    if (!part.sceneObject().activeSelf() || part.isGreen || !part.offsetObj) return;
    const glm::vec3 aim = part.offsetObj->position();
    if (!WalkToCarSpot(StandFor(aim, TypeCar::Muscle, 1.2f), TypeCar::Muscle)) return;
    if (!LookUntilShown(aim) || Look().carPart.get() != &part) return;
    const bool was = part.isOpened;
    Pilot().Tap(Act::Adjust);
    Step(60);
    if (part.isOpened != was) Count(kOpenShut);
  }

  void TakePart() {
    Try(kTakePart);
    CarPart& part = Slot(TypeCar::Muscle, kOuterParts[static_cast<std::size_t>(Between(0, kOuterParts.size() - 1))]);
    if (!part.sceneObject().activeSelf() || part.isGreen || !part.offsetObj) return;
    glm::vec3 aim = part.offsetObj->position();
    const bool wheel = part.typePart == TypePart::WHEEL;
    if (wheel) aim += glm::vec3(0.0f, -0.2f, 0.0f) + glm::normalize(Flat(StandFor(aim, TypeCar::Muscle) - Flat(aim))) * 0.1f;
    if (!WalkToCarSpot(StandFor(aim, TypeCar::Muscle), TypeCar::Muscle)) return;
    SetCrouch(aim.y < Car(TypeCar::Muscle).transform().position().y + 0.7f);
    if (!LookUntilShown(aim)) return;
    Pilot().Tap(Act::Interact);
    if (Game().playerActive == PlayerActive::TAKED) Count(kTakePart);
    SetCrouch(false);
  }

  // The nearest loose item lying free (a can, or a part), within reach of a walk.
  const CarItem* NearestLoose(bool can, float within) const {
    const CarItem* best = nullptr;
    float bestDistance = within;
    const glm::vec3 feet = Flat(Game().playerGO->transform().position());
    for (const auto& ref : Items(TypeCar::Muscle)) {
      const CarItem* item = ref.get();
      if (!item || item->IsCan() != can || !item->sceneObject().activeInHierarchy()) continue;
      if (item->rb && item->rb->isKinematic()) continue;
      const glm::vec3 p = item->transform().position();
      if (std::abs(p.z) > 40.0f) continue;  // off into the hills
      const float d = glm::distance(Flat(p), feet);
      if (d < bestDistance) {
        bestDistance = d;
        best = item;
      }
    }
    return best;
  }

  void PickUp(const CarItem& item) {
    const bool can = item.IsCan();
    Try(can ? kPickUpCan : kPickUpPart);
    const glm::vec3 at = item.transform().position();
    if (InGarage(at)) {
      // In by the mouth, to the aisle beside it or the one behind it (the
      // cans just inside the front are reached from the front itself).
      if (!LeaveGarage() || !Pilot().WalkTo(kBeforeGarage, 0.5f, 1800)) return;
      glm::vec3 stand{at.x, 0.0f, kGarageFrontZ - 0.1f};
      if (at.z > kGarageFrontZ + 1.6f)
        stand = std::abs(at.x - kGarageMouth.x) < 2.5f ? glm::vec3(kGarageMouth.x, 0.0f, at.z)
                                                       : glm::vec3(at.x, 0.0f, kGarageBackAisleZ);
      if (stand.z > kGarageFrontZ &&
          !Pilot().WalkPath({kGarageMouth, {kGarageMouth.x, 0.0f, std::min(stand.z, kGarageBackAisleZ)}, stand}, 0.25f))
        return;
      if (stand.z <= kGarageFrontZ && !Pilot().WalkTo(stand, 0.3f, 1800)) return;
    } else {
      if (!LeaveGarage() || !Pilot().WalkTo(at, 1.0f, 1800)) return;
    }
    SetCrouch(true);
    if (!LookUntilShown(item.transform().position())) return;
    Pilot().Tap(Act::Interact);
    if (Game().playerActive == PlayerActive::TAKED) Count(can ? kPickUpCan : kPickUpPart);
    SetCrouch(false);
    Step(40);  // the glide to the hand
  }

  void GetIn() {
    Try(kGetIn);
    CarPart& door = Slot(TypeCar::Muscle, CarParts::doorFrontLeft);
    CarPart& seat = Slot(TypeCar::Muscle, CarParts::seatFrontLeft);
    const glm::vec3 seatAt = seat.offsetObj->position();
    if (!WalkToCarSpot(StandFor(door.offsetObj ? door.offsetObj->position() : seatAt, TypeCar::Muscle, 1.05f),
                       TypeCar::Muscle))
      return;
    const bool doorOn = door.sceneObject().activeSelf() && !door.isGreen;
    if (doorOn && !door.isOpened) {
      if (!LookUntilShown(door.offsetObj->position()) || Look().carPart.get() != &door) return;
      Pilot().Tap(Act::Adjust);
      Step(60);
      if (door.isOpened) Count(kOpenShut);
    }
    if (!LookUntilShown(seatAt) || Look().carPart.get() != &seat) return;
    Pilot().Tap(Act::Adjust);
    if (Game().playerActive != PlayerActive::DRIVE) return;
    if (Stats(TypeCar::Muscle).isStart) {
      Count(kGetIn);
    } else {
      Count(kGetInMissingParts);
      Step(Between(30, 120));
      TapKey(engine::Key::G);
      if (Game().playerActive == PlayerActive::WALK) Count(kGetOut);
    }
  }

  // --- carrying --------------------------------------------------------------------------------
  void Carrying() {
    usePad_ = Chance(0.25f);
    CarItem* item = Game().carItem.get();
    if (!item) return;
    std::array<float, 4> w{item->IsCan() ? 4.0f : 4.0f,  // to the slot / the filler
                           1.0f,                         // drop it
                           1.0f,                         // walk about with it
                           0.3f};                        // pause
    switch (std::discrete_distribution<int>(w.begin(), w.end())(rng_)) {
      case 0:
        if (item->IsCan())
          Refuel(*item);
        else
          Fit(*item);
        break;
      case 1: Drop(); break;
      case 2: Wander(); break;
      default: Pause(); break;
    }
    SetCrouch(false);
    Pilot().ReleaseAll();
    keys_.ReleaseAll();
  }

  void Drop() {
    Try(kDrop);
    // Face somewhere open: level, a random way round.
    LookAround();
    Pilot().Tap(Act::Drop);
    if (Game().playerActive == PlayerActive::WALK) Count(kDrop);
    Step(60);
  }

  void Fit(CarItem& item) {
    Try(kFitPart);
    CarPart* slot = Manager(item.carType).SearchPart(item);
    if (!slot || !slot->offsetObj) return;
    glm::vec3 aim = slot->offsetObj->position();
    if (slot->typePart == TypePart::WHEEL)
      aim += glm::vec3(0.0f, -0.2f, 0.0f) + glm::normalize(StandFor(aim, item.carType) - Flat(aim)) * 0.1f;
    if (!WalkToCarSpot(StandFor(aim, item.carType), item.carType)) return;
    SetCrouch(aim.y < Car(item.carType).transform().position().y + 0.7f);
    if (!LookUntilShown(aim)) return;
    Pilot().Tap(Act::Interact);
    if (Game().playerActive == PlayerActive::WALK) Count(kFitPart);
    SetCrouch(false);
  }

  void Refuel(CarItem& can) {
    Try(kRefuel);
    const ::TypeInteract kind = can.typePart == TypePart::CANISTER ? ::TypeInteract::TANK
                                : can.typePart == TypePart::ENGINE  ? ::TypeInteract::ENGINE
                                                                     : ::TypeInteract::COOLRANT;
    Torvend::InteractItem* filler = nullptr;
    fillers_.clear();
    g_.scene().FindObjectsOfType(fillers_, true);
    for (Torvend::InteractItem* f : fillers_)
      if (f->typeCar == TypeCar::Muscle && f->typeInt == kind) filler = f;
    if (!filler) return;
    const glm::vec3 aim = filler->transform().position();
    if (!WalkToCarSpot(StandFor(aim, TypeCar::Muscle, 1.1f), TypeCar::Muscle)) return;
    if (!Pilot().LookAt(aim, 1.0f, 300)) return;
    Step(12);
    if (Look().interactItem.get() != filler || !Look().isShowedObj) return;
    // Held for one to four seconds: a step of the level each use period
    // (up to the brim; driving burns it down again).
    Pilot().Press(Act::Interact, true);
    Step(Between(60, 240));
    Pilot().Press(Act::Interact, false);
    Step();
    Count(kRefuel);
    if (Chance(0.7f)) Drop();
  }

  // --- driving ---------------------------------------------------------------------------------
  void DriveAbout() {
    Try(kDrive);
    auto& car = Car(TypeCar::Muscle);
    const bool pad = Chance(0.3f);
    bool gas = false, brake = false, left = false, right = false;
    auto key = [&](engine::Key k, bool& held, bool want) {
      if (held != want) keys_.Key(k, want);
      held = want;
    };
    const int legs = Between(1, 4);
    float driven = 0.0f;
    for (int leg = 0; leg < legs && !Over(); ++leg) {
      // A point to drive to: home before the garage now and then, else
      // anywhere on the stretch of road and grass.
      const glm::vec3 target = leg == legs - 1 && Chance(0.5f)
                                   ? kHome
                                   : glm::vec3(Uniform(kDriveMinX, kDriveMaxX), 0.0f,
                                               Uniform(-kDriveHalfWidth, kDriveHalfWidth));
      const float kph = Uniform(20.0f, 90.0f);
      int stuck = 0;
      for (int frame = 0; frame < 60 * 40 && !Over(); ++frame) {
        if (Game().playerActive != PlayerActive::DRIVE || Game().gameState != GameState::GAME) break;
        const glm::vec3 at = car.transform().position();
        const glm::vec3 to = Flat(target - at);
        if (glm::length(to) < 6.0f) break;
        const float error = engine::DeltaAngle(OnFootPilot::YawOf(car.transform().forward()), OnFootPilot::YawOf(to));
        // Slow for the turn, and near the target.
        const float want =
            std::min(kph, std::abs(error) > 60.0f ? 14.0f : std::abs(error) > 25.0f ? 30.0f : kph);
        const float steer = std::clamp(error / 30.0f, -1.0f, 1.0f);  // full lock 30 degrees off
        const bool go = car.SpeedKPH() < want;
        const bool slow = car.SpeedKPH() > want + 10.0f;
        if (pad) {
          stick_->Stick({steer, go ? 1.0f : slow ? -1.0f : 0.0f});
        } else {
          key(engine::Key::D, right, steer > 0.15f);
          key(engine::Key::A, left, steer < -0.15f);
          key(engine::Key::W, gas, go);
          key(engine::Key::S, brake, slow);
        }
        if (trace_ && frame % 120 == 0)
          std::printf("[ trace    ] %6d   driving at (%.0f, %.1f, %.0f) to (%.0f, %.0f), %.0f km/h, %.0f deg off%s\n",
                      frames_, static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z),
                      static_cast<double>(target.x), static_cast<double>(target.z),
                      static_cast<double>(car.SpeedKPH()), static_cast<double>(error), pad ? " (stick)" : "");
        if (frame % 180 == 90) {
          if (Chance(0.08f)) {
            TapKey(engine::Key::C);
            Count(kCamera);
          } else if (Chance(0.05f)) {
            TapKey(engine::Key::L);
            Count(kLights);
          } else if (Chance(0.1f)) {
            TapKey(engine::Key::Space, Between(10, 40));
            Count(kHandbrake);
          } else if (Chance(0.1f)) {
            for (int f = 0; f < 30; ++f) {
              g_.MoveMouse({Between(-10, 10), 0});
              Step();
            }
          } else if (Chance(0.02f)) {
            // A pause mid-drive: the pause screen's choices come next.
            stick_->Stick({0.0f, 0.0f});
            key(engine::Key::W, gas, false);
            key(engine::Key::A, left, false);
            key(engine::Key::D, right, false);
            key(engine::Key::S, brake, false);
            TapKey(engine::Key::Escape);
            return;
          }
        }
        Step();
        // Stuck against something: back off, the wheel the other way.
        stuck = go && car.SpeedKPH() < 2.0f ? stuck + 1 : 0;
        if (stuck > 150) {
          key(engine::Key::W, gas, false);
          key(engine::Key::D, right, false);
          key(engine::Key::A, left, false);
          stick_->Stick({0.0f, 0.0f});
          key(engine::Key::S, brake, true);
          keys_.Key(steer > 0.0f ? engine::Key::A : engine::Key::D, true);
          Step(120);
          keys_.Key(engine::Key::A, false);
          keys_.Key(engine::Key::D, false);
          key(engine::Key::S, brake, false);
          if (Stats(TypeCar::Muscle).KMH < 2.0f) TapKey(engine::Key::R, 40);  // the reset key
          stuck = 0;
        }
        driven += car.SpeedKPH() * gametest::GameScene::kFrameTime / 3600.0f;
      }
    }
    stick_->Stick({0.0f, 0.0f});
    key(engine::Key::W, gas, false);
    key(engine::Key::A, left, false);
    key(engine::Key::D, right, false);
    key(engine::Key::S, brake, false);
    if (driven > 0.01f) Count(kDrive);
    kilometres_ += driven;
    // To a stop, then out: the brake (the key that drives the other way)
    // against the way it rolls, let go before it reverses.
    for (int i = 0; i < 900 && !Over(); ++i) {
      const float forward = car.ForwardSpeedKPH();
      if (std::abs(forward) < 1.0f) break;
      keys_.Key(engine::Key::S, forward > 0.0f);
      keys_.Key(engine::Key::W, forward < 0.0f);
      Step();
    }
    keys_.Key(engine::Key::S, false);
    keys_.Key(engine::Key::W, false);
    Step(30);
    if (Chance(0.85f)) {
      if (pad)
        pad_.Tap(Act::GetOut);
      else
        TapKey(engine::Key::G);
      if (Game().playerActive == PlayerActive::WALK) Count(kGetOut);
    }
  }

  // --- the screens -----------------------------------------------------------------------------
  void Pause() {
    Try(kPause);
    TapKey(engine::Key::Escape);
    if (Game().gameState == GameState::HOLD && Gui().IsShown(CanvasType::Pause)) Count(kPause);
  }

  void PauseMenu() {
    Torvend::GUIController& gui = Gui();
    if (!gui.IsShown(CanvasType::Pause)) {  // held by another screen: let it go
      TapKey(engine::Key::Escape);
      Step(30);
      return;
    }
    Step(Between(30, 150));  // the screen fades in; the player reads it
    const Torvend::PlayerVitals& v = *Game().vitals.get();
    // A careful player saves only while well fed: a save made just before
    // starving would bring back a game that is over again at once.
    const bool canSave = v.health > 0.25f * v.maxHealth && v.food > 10.0f && v.thirst > 10.0f;
    const int choice = Between(0, 3);
    if (choice <= 1 && canSave && gui.btnSave) {
      Try(kSave);
      Click(gui.btnSave->sceneObject());
      if (Game().gameState == GameState::GAME) Count(kSave);
    } else if (choice == 2) {
      Try(kResume);
      auto* pause = g_.Find<::PauseCanvas>();
      if (pause && pause->btnClose) Click(pause->btnClose->sceneObject());
      if (Game().gameState == GameState::GAME) Count(kResume);
    } else {
      Try(kResume);
      TapKey(engine::Key::Escape);
      if (Game().gameState == GameState::GAME) Count(kResume);
    }
    Step(30);
    if (Game().gameState == GameState::HOLD && gui.IsShown(CanvasType::Pause)) TapKey(engine::Key::Escape);
  }

  // Starved: the death screen's menu button, then the menu's continue.
  void BackToTheMenu() {
    Count(kDeath);
    Step(90);
    auto* over = g_.Find<Torvend::GameOverCanvas>();
    if (!over || !over->btnQuit) {
      Fault("the death screen has no menu button");
      return;
    }
    Click(over->btnQuit->sceneObject());
    for (int i = 0; i < 1200 && !InMenu() && !Over(); ++i) Step();
    if (!InMenu() && !OutOfTime()) Fault("the death screen's menu button did not reach the menu");
  }
  void ContinueFromMenu() {
    Try(kContinueFromMenu);
    Step(60);
    engine::SceneObject* button = g_.FindObject(scenes::menu::kContinueName);
    if (!button) {
      Fault("the menu has no continue button");
      return;
    }
    Click(*button);
    for (int i = 0; i < 2400 && !(InGame() && Game().gameState == GameState::GAME) && !Over(); ++i) Step();
    if (OutOfTime()) return;
    if (!InGame()) {
      Fault("continuing from the menu did not bring the game back");
      return;
    }
    Step(60);
    crouched_ = false;
    faulted_.clear();  // a new scene: its objects may stand where the old ones were
    Count(kContinueFromMenu);
  }

  gametest::GameScene g_;
  std::mt19937_64 rng_;
  int budget_;
  OnFootPilot keys_;
  OnFootPilot pad_;
  std::unique_ptr<engine::InputFeed::Joystick> stick_;
  bool usePad_ = false;
  bool trace_ = std::getenv("SOAK_TRACE") != nullptr;  // each thing tried, as it starts
  std::vector<const void*> faulted_;
  bool keepGoing_ = std::getenv("SOAK_KEEP_GOING") != nullptr;  // every fault printed, none ends the run
  bool crouched_ = false;
  int frames_ = 0;
  std::array<int, kDidCount> did_{};
  std::array<int, kDidCount> tried_{};
  std::vector<long> heap_;
  std::vector<engine::RaycastHit> hits_;
  std::vector<std::pair<const CarItem*, int>> itemsBelow_;  // and the frame each went under
  int broughtBack_ = 0;
  std::vector<Torvend::InteractItem*> fillers_;
  int errors_ = 0, warnings_ = 0, faults_ = 0;
  std::string firstError_, firstFault_;
  float kilometres_ = 0.0f;
};

TEST(Soak, SeededRandomPlayKeepsTheGameSound) {
  const int minutes = EnvInt("SOAK_MINUTES", SOAK_UNDER_ASAN ? kDefaultMinutesSanitized : kDefaultMinutes);
  const auto seed = static_cast<std::uint64_t>(EnvInt("SOAK_SEED", static_cast<int>(kDefaultSeed)));
  const auto started = std::chrono::steady_clock::now();
  Soak soak(seed, minutes);
  soak.Play();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  std::printf("[ soak     ] %d simulated minutes (seed %llu): %d frames in %.1f s of wall time, %.1f km driven\n",
              minutes, static_cast<unsigned long long>(seed), soak.frames(), seconds,
              static_cast<double>(soak.kilometres()));
  for (std::size_t i = 0; i < kDidCount; ++i) {
    std::printf("[ soak     ]   %-24s %5d", kDidNames[i], soak.did()[i]);
    if (soak.tried()[i] > 0) std::printf(" (tried %d)", soak.tried()[i]);
    std::printf("\n");
  }
  std::printf("[ soak     ] warnings logged: %d, errors logged: %d\n", soak.warnings(), soak.errors());
  std::printf("[ soak     ] loose items pushed under the ground and brought back: %d\n", soak.broughtBack());

  EXPECT_EQ(soak.faults(), 0) << soak.firstFault();
  EXPECT_EQ(soak.errors(), 0) << "the first: " << soak.firstError();
  // Each kind of play came up.
  if (minutes >= kEveryKindMinutes) {
    for (const Did d : {kWander, kLookAround, kOpenShut, kTakePart, kFitPart, kDrop, kPickUpCan, kRefuel, kGetIn,
                        kDrive, kGetOut, kPause, kResume, kSave})
      EXPECT_GT(soak.did()[d], 0) << kDidNames[d] << " never happened";
  }

  const std::vector<long>& heap = soak.heap();
  std::string samples;
  for (const long h : heap) samples += " " + std::to_string(h / 1024);
  std::printf("[ soak     ] heap in use each minute ending in the game, KiB:%s\n", samples.c_str());
  if (heap.size() >= 2) {
    const long growth = heap.back() - heap.front();
    std::printf("[ soak     ] heap growth over %zu samples: %+ld KiB (bound %ld KiB)%s\n", heap.size(),
                growth / 1024, kHeapGrowthBound / 1024, SOAK_UNDER_ASAN ? ", not checked under the sanitizer" : "");
    RecordProperty("heap_growth_bytes", std::to_string(growth));
    if (!SOAK_UNDER_ASAN) {
      EXPECT_LE(growth, kHeapGrowthBound);
    }
  }
}

}  // namespace
}  // namespace scenario
