#pragma once
// Aiming the walking player's view the way a person does: with mouse moves
// on SDL's queue, a frame at a time. The view answers the mouse through its
// smoothing, so turning is a closed loop: each frame a share of the
// remaining angle is sent as whole pixels, then the view is left to settle
// and checked again. Walking steers the same way. The pilots that walk the
// player share it; each says how a frame is stepped and which keys walk.

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <initializer_list>

#include "engine/core/Maths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Camera.h"
#include "game/flow/GameController.h"

namespace scenario {

class ViewAim {
 public:
  // The view turns about 1.5 degrees for a pixel of mouse travel (the look
  // action's 0.3 scale times the view's 5 degrees per unit).
  static constexpr float kDegreesPerPixel = 1.5f;

  virtual ~ViewAim() = default;
  // Frames of the game, with whatever the pilot checks after each.
  virtual void Step(int frames) = 0;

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
          engine::InputFeed::MoveMouse({yawError > 0.0f ? 1 : -1, 0});
        else
          engine::InputFeed::MoveMouse({0, pitchError > 0.0f ? 1 : -1});
      } else {
        engine::InputFeed::MoveMouse(px);
      }
      Step(1);
      ++frame;
    }
    return AngleTo(target) < toleranceDegrees * 1.5f;
  }

  // Walks toward a point (its height ignored) until the feet are within
  // stopDistance of it, steering with the mouse and keeping the view level
  // so that the look-at ray stays quiet; sidesteps when stuck.
  bool WalkTo(const glm::vec3& target, float stopDistance, int maxFrames = 2400) {
    glm::vec3 last = feet();
    int still = 0;
    bool forward = false;
    for (int frame = 0; frame < maxFrames; ++frame) {
      glm::vec3 d = target - feet();
      d.y = 0.0f;
      const float left = glm::length(d);
      if (left < stopDistance) {
        Pace(false, left, 0.0f);
        Forward(false);
        Step(10);  // come to a stop
        return true;
      }
      const float yawError = engine::DeltaAngle(yaw(), YawOf(d));
      const int px = std::clamp(static_cast<int>(std::lround(yawError / kDegreesPerPixel * 0.25f)), -20, 20);
      const int py = std::clamp(static_cast<int>(std::lround(-pitch() / kDegreesPerPixel * 0.25f)), -20, 20);
      if (px != 0 || py != 0) engine::InputFeed::MoveMouse({px, py});
      const bool go = std::abs(yawError) < 35.0f;
      if (go != forward) {
        Forward(go);
        forward = go;
      }
      Pace(forward, left, yawError);
      Step(1);
      glm::vec3 moved = feet() - last;
      moved.y = 0.0f;
      still = forward && glm::length(moved) < 0.004f ? still + 1 : 0;
      last = feet();
      if (still > 20) {  // against something: a step aside, and on
        Side(true);
        Step(25);
        Side(false);
        still = 0;
      }
    }
    Pace(false, 0.0f, 0.0f);
    Forward(false);
    return false;
  }
  // Walks through each point in turn.
  bool WalkPath(std::initializer_list<glm::vec3> points, float stopDistance = 0.25f) {
    for (const glm::vec3& p : points)
      if (!WalkTo(p, stopDistance)) return false;
    return true;
  }

 protected:
  // How the pilot walks forward and steps aside (to the right).
  virtual void Forward(bool go) = 0;
  virtual void Side(bool go) = 0;
  // Each walking frame, with how far is left and how far off the heading
  // is (degrees); a pilot that runs on long stretches says so here.
  virtual void Pace(bool /*forward*/, float /*metresLeft*/, float /*yawError*/) {}

  // Mouse pixels for a share of an angle, limited to a hand's flick.
  static int Pixels(float degrees) {
    return std::clamp(static_cast<int>(std::lround(degrees / kDegreesPerPixel * 0.3f)), -40, 40);
  }
};

}  // namespace scenario
