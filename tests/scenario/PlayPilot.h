#pragma once
// A player's hands on a game started from the real "menu" scene: only the
// keyboard and the mouse on SDL's queue, one fixed 1/60 s frame at a time.
// On foot it turns the view with mouse moves until the view centre points at
// a world point, walks with W toward a point and taps the game's keys; in
// the car it holds throttle, brake and steering keys to follow the road's
// centre line down its lane; on a canvas it clicks a button where it is drawn.
//
// It reads the game's state to steer (where the feet, the view and the car
// are, where the road's bends run), as a player reads the screen; it never
// sets any of it.
// Its aiming is the shared ViewAim.

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Maths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Controls.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/flow/GameController.h"
#include "game/world/WorldGenerator.h"
#include "scenes/content/WorldModels.h"
#include "scenes/game/GameScene.h"
#include "tests/scenario/MenuScene.h"
#include "tests/scenario/ViewAim.h"
#include "tests/support/PointerClick.h"
#include "vehicle/physics/CarController.h"

namespace scenario {

class PlayPilot : public ViewAim {
 public:
  // The right-hand lane down the road (toward -x), off the centre line.
  static constexpr float kLaneOffset = -1.8f;
  // A run gives way to a walk this far from where the walk ends, m.
  static constexpr float kWalkLastMetres = 2.5f;

  explicit PlayPilot(menutest::MenuScene& menu) : m_(menu) {}
  ~PlayPilot() { ReleaseAll(); }
  PlayPilot(const PlayPilot&) = delete;
  PlayPilot& operator=(const PlayPilot&) = delete;

  // Called after every frame the pilot steps (checks that must hold all along).
  std::function<void()> afterEachFrame;
  // Runs on the long stretches of a walk.
  bool run = true;
  long frames = 0;  // stepped so far

  void Step(int n = 1) override {
    for (int i = 0; i < n; ++i) {
      m_.Frame();
      ++frames;
      if (afterEachFrame) afterEachFrame();
    }
  }

  // --- keys and the pointer -------------------------------------------------------------
  void Key(engine::Key key, bool down) {
    engine::InputFeed::SetKey(key, down);
    held_[Index(key)] = down;
  }
  // One press and release, a frame each.
  void Tap(engine::Key key) {
    Key(key, true);
    Step();
    Key(key, false);
    Step();
  }
  void ReleaseAll() {
    for (int i = 0; i < kKeys; ++i)
      if (held_[i]) {
        engine::InputFeed::SetKey(static_cast<engine::Key>(i), false);
        held_[i] = false;
      }
  }
  // The mouse moves to the button where the canvas lays it out, presses and
  // lets go; then the frame that takes the click runs.
  void Click(const engine::SceneObject& button) {
    testsupport::ClickAt(button);
    Step();
  }

  // --- in the car -----------------------------------------------------------------------
  // The road's centre line (world z) at world x: the start tile's road is
  // straight; further on, the laid segment under x says where its bends run.
  static float RoadCentreZ(float x) {
    const Torvend::WorldGenerator* road = Torvend::WorldGenerator::Registered();
    if (!road) return 0.0f;
    for (const auto& ref : road->activeRoads) {
      const engine::SceneObject* segment = ref.get();
      if (!segment || !segment->activeInHierarchy()) continue;
      const float local = x - segment->transform().position().x;
      if (local < -scenes::content::kSegmentOffset ||
          local > -scenes::content::kSegmentOffset + scenes::content::kTileLength)
        continue;
      const std::string& name = segment->name();  // "Road<i>": its kind by the scene's list
      const int i = name.size() > 4 ? name.back() - '0' : -1;
      if (i < 0 || i >= scenes::game::kRoadSegmentCount) continue;
      return segment->transform().position().z +
             scenes::content::RoadCentreOffset(scenes::game::kRoadSegmentKinds[i], local);
    }
    return 0.0f;
  }

  // One frame of driving down the road (toward -x) in its lane at about
  // `kph`: steer for a point ahead on the lane's line, throttle below the
  // speed, lift above it.
  void DriveFrame(const Pandrel::Vexa::Physics::CarController& car, float kph) {
    const glm::vec3 at = car.transform().position();
    const float speed = car.SpeedKPH() / 3.6f;
    // Further ahead at speed, and far off the lane (leaving the apron), so
    // the car eases onto the line instead of swinging across it; but not
    // much more than 0.8 s of travel ahead, since a point far along a bend
    // steers the car along the chord, off the lane (aiming 1.1 s ahead at
    // 110 km/h took it up to 1.5 m off its lane on the road's bends, its
    // wheels to the asphalt's edge).
    const float offLane = std::abs(at.z - RoadCentreZ(at.x) - kLaneOffset);
    const float ahead = std::max(14.0f, speed * 0.8f) + 3.0f * offLane;
    const glm::vec3 aim{at.x - ahead, at.y, RoadCentreZ(at.x - ahead) + kLaneOffset};
    const float error = engine::DeltaAngle(YawOf(car.transform().forward()), YawOf(aim - at));
    Hold(engine::Key::D, error > 1.5f);
    Hold(engine::Key::A, error < -1.5f);
    Hold(engine::Key::W, car.SpeedKPH() < kph);
    Step();
  }
  // Brakes to a stop (below half a mile an hour, as the game measures it).
  void BrakeToStop(const std::function<float()>& mph, int maxFrames = 1200) {
    Hold(engine::Key::W, false);
    Hold(engine::Key::A, false);
    Hold(engine::Key::D, false);
    Hold(engine::Key::S, true);
    for (int i = 0; i < maxFrames && mph() >= 0.5f; ++i) Step();
    Hold(engine::Key::S, false);
    Step(30);
  }

 private:
  static constexpr int kKeys = 512;
  static int Index(engine::Key key) { return std::clamp(static_cast<int>(key), 0, kKeys - 1); }
  // The key held or let go, sent only when it changes.
  void Hold(engine::Key key, bool down) {
    if (held_[Index(key)] != down) Key(key, down);
  }
  // On foot: W and D; runs (shift) on the long straight stretches, as
  // players do, and walks the last metres to stop where meant.
  void Forward(bool go) override { Key(engine::Key::W, go); }
  void Side(bool go) override { Key(engine::Key::D, go); }
  void Pace(bool forward, float metresLeft, float yawError) override {
    Hold(engine::Key::LeftShift, run && forward && metresLeft > kWalkLastMetres && std::abs(yawError) < 15.0f);
  }

  menutest::MenuScene& m_;
  bool held_[kKeys] = {};
};

}  // namespace scenario
