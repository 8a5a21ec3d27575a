#pragma once
// Plays the walking player of the real Game scene the way a person does:
// only through the input devices (keys and the mouse on SDL's queue, or a
// virtual gamepad), stepping the fixture's fixed frames. It turns the view
// with mouse moves until the view centre points at a world point, walks with
// W (or the left stick) toward a point, and taps the game's actions.
//
// The view answers the mouse through its smoothing, so turning is a closed
// loop: each frame a share of the remaining angle is sent as whole pixels,
// then the view is left to settle and checked again.

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/Maths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Controls.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Camera.h"
#include "game/flow/GameController.h"
#include "tests/support/GameScene.h"

namespace scenario {

// The game's on-foot actions, by what the player means.
enum class Act { Interact, Adjust, Drop, Crouch, Use, GetOut };

class OnFootPilot {
 public:
  // The view turns about 1.5 degrees for a pixel of mouse travel (the look
  // action's 0.3 scale times the view's 5 degrees per unit).
  static constexpr float kDegreesPerPixel = 1.5f;

  explicit OnFootPilot(gametest::GameScene& game) : g_(game) {}
  // Called after every frame the pilot steps (checks that must hold all along).
  std::function<void()> afterEachFrame;

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      g_.Frame();
      if (afterEachFrame) afterEachFrame();
    }
  }
  ~OnFootPilot() { ReleaseAll(); }
  OnFootPilot(const OnFootPilot&) = delete;
  OnFootPilot& operator=(const OnFootPilot&) = delete;

  // From now on move and the actions go through a virtual gamepad (the look
  // stays on the mouse: the map binds no pad stick to it).
  void UseGamepad() {
    pad_ = std::make_unique<engine::InputFeed::Gamepad>();
    Step(2);  // plugged in
  }
  bool gamepad() const { return pad_ != nullptr; }
  engine::InputFeed::Gamepad* pad() const { return pad_.get(); }

  Torvend::GameController& game() const { return *Torvend::GameController::Registered(); }
  engine::Camera& view() const { return *game().WorldCam(); }
  glm::vec3 eye() const { return view().transform().position(); }
  glm::vec3 feet() const { return game().playerGO->transform().position(); }

  // Yaw (degrees about +y from +z toward +x) and pitch (down positive) of
  // the view, and of the direction from the eye to a point.
  static float YawOf(const glm::vec3& d) { return glm::degrees(std::atan2(d.x, d.z)); }
  static float PitchOf(const glm::vec3& d) {
    return glm::degrees(std::asin(std::clamp(-d.y / glm::length(d), -1.0f, 1.0f)));
  }
  float yaw() const { return YawOf(view().transform().forward()); }
  float pitch() const { return PitchOf(view().transform().forward()); }

  // The angle between the view centre and the point, degrees.
  float AngleTo(const glm::vec3& target) const {
    const glm::vec3 f = glm::normalize(view().transform().forward());
    const glm::vec3 d = glm::normalize(target - eye());
    return glm::degrees(std::acos(std::clamp(glm::dot(f, d), -1.0f, 1.0f)));
  }

  // Turns the view until its centre is within tolerance of the point.
  bool LookAt(const glm::vec3& target, float toleranceDegrees = 1.0f, int maxFrames = 600) {
    for (int frame = 0; frame < maxFrames;) {
      const glm::vec3 d = target - eye();
      const float yawError = engine::DeltaAngle(yaw(), YawOf(d));
      const float pitchError = PitchOf(d) - pitch();
      if (std::abs(yawError) < toleranceDegrees && std::abs(pitchError) < toleranceDegrees) {
        // Settled? Wait for the smoothing to run out, then look again.
        Step(12);
        frame += 12;
        if (AngleTo(target) < toleranceDegrees * 1.5f) return true;
        continue;
      }
      const glm::ivec2 px(Pixels(yawError), Pixels(pitchError));
      if (px == glm::ivec2(0)) {
        Step(12);  // under a pixel: let the last moves arrive
        frame += 12;
        if (AngleTo(target) < toleranceDegrees * 1.5f) return true;
        // Too close for the share to make a pixel, yet outside the
        // tolerance: a pixel along the axis that is further off.
        if (std::abs(yawError) >= std::abs(pitchError))
          g_.MoveMouse({yawError > 0.0f ? 1 : -1, 0});
        else
          g_.MoveMouse({0, pitchError > 0.0f ? 1 : -1});
      } else {
        g_.MoveMouse(px);
      }
      Step();
      ++frame;
    }
    return AngleTo(target) < toleranceDegrees * 1.5f;
  }

  // Walks toward a point (its height ignored) until the feet are within
  // stopDistance of it, steering with the mouse; sidesteps when stuck.
  bool WalkTo(const glm::vec3& target, float stopDistance, int maxFrames = 2400) {
    glm::vec3 last = feet();
    int still = 0;
    bool forward = false;
    for (int frame = 0; frame < maxFrames; ++frame) {
      glm::vec3 d = target - feet();
      d.y = 0.0f;
      if (glm::length(d) < stopDistance) {
        Forward(false);
        Step(10);  // come to a stop
        return true;
      }
      const float yawError = engine::DeltaAngle(yaw(), YawOf(d));
      const int px = std::clamp(static_cast<int>(std::lround(yawError / kDegreesPerPixel * 0.25f)), -20, 20);
      // Keep the view level while walking, so the look-at ray stays quiet.
      const int py = std::clamp(static_cast<int>(std::lround(-pitch() / kDegreesPerPixel * 0.25f)), -20, 20);
      if (px != 0 || py != 0) g_.MoveMouse({px, py});
      const bool go = std::abs(yawError) < 35.0f;
      if (go != forward) {
        Forward(go);
        forward = go;
      }
      Step();
      glm::vec3 moved = feet() - last;
      moved.y = 0.0f;
      still = forward && glm::length(moved) < 0.004f ? still + 1 : 0;
      last = feet();
      if (still > 20) {
        // Stuck against something: step aside and go on.
        Side(true);
        Step(25);
        Side(false);
        still = 0;
      }
    }
    Forward(false);
    return false;
  }

  // Walks through each point in turn.
  bool WalkPath(std::initializer_list<glm::vec3> points, float stopDistance = 0.3f) {
    for (const glm::vec3& p : points)
      if (!WalkTo(p, stopDistance)) return false;
    return true;
  }

  // One press and release of an action, a frame each.
  void Tap(Act act) {
    Press(act, true);
    Step();
    Press(act, false);
    Step();
  }
  void Press(Act act, bool down) {
    if (pad_) {
      using B = engine::GamepadButton;
      switch (act) {
        case Act::Interact: pad_->Button(B::South, down); return;
        case Act::Adjust: pad_->Button(B::LeftShoulder, down); return;
        case Act::Drop: pad_->Button(B::RightShoulder, down); return;
        case Act::Use: pad_->Button(B::North, down); return;
        case Act::GetOut: pad_->Button(B::DpadLeft, down); return;
        case Act::Crouch: break;  // no pad button: the key
      }
    }
    switch (act) {
      case Act::Interact: Key(engine::Key::F, down); return;
      case Act::Adjust: Key(engine::Key::E, down); return;
      case Act::Drop: Key(engine::Key::G, down); return;
      case Act::Crouch: Key(engine::Key::Z, down); return;
      case Act::GetOut: Key(engine::Key::G, down); return;
      case Act::Use: return;  // the use action has no key: hold interact instead
    }
  }
  void Key(engine::Key key, bool down) {
    if (down)
      g_.Press(key);
    else
      g_.Release(key);
  }
  void ReleaseAll() {
    for (engine::Key k : {engine::Key::W, engine::Key::A, engine::Key::S, engine::Key::D, engine::Key::F,
                          engine::Key::E, engine::Key::G, engine::Key::Z})
      g_.Release(k);
    if (pad_) pad_->LeftStick(glm::vec2(0.0f));
  }

 private:
  static int Pixels(float degrees) {
    return std::clamp(static_cast<int>(std::lround(degrees / kDegreesPerPixel * 0.3f)), -40, 40);
  }
  void Forward(bool go) {
    if (pad_)
      pad_->LeftStick(go ? glm::vec2(0.0f, 1.0f) : glm::vec2(0.0f));
    else
      Key(engine::Key::W, go);
  }
  void Side(bool go) {
    if (pad_)
      pad_->LeftStick(go ? glm::vec2(1.0f, 0.0f) : glm::vec2(0.0f));
    else
      Key(engine::Key::D, go);
  }

  gametest::GameScene& g_;
  std::unique_ptr<engine::InputFeed::Gamepad> pad_;
};

}  // namespace scenario
