#pragma once
// The computer-driven car at the start of the road, as the Game scene holds
// it under its place on the start tile (which the road generator switches
// off, with the start tile, once the second tile is laid):
//
//   CarAI                 its place (the scene's), at the start tile's road
//     AiCar               rigid body, body collider, the car model and its
//                         engine sound (layer: car body)
//       Model             the body, and the four wheels the car poses
//       Colliders         FL/FR/BL/BR COL: wheel colliders with their smoke,
//                         skid sound and skid trails; the exhaust; and the
//                         target the driver steers at, made at start
//       Sensors           Front, Right, Left at the front bumper
//     AiRoute             the closed route: down the near lane of the
//                         start tile's road toward -x, round a keyhole turn
//                         on the verge, back up the far lane, and round again
//     SkidTrail           the skid trails' template (off)
//
// It drives its route from the start, at the gentle speed its caution
// gives for a target 20 m ahead (about 20 km/h), on the lanes 3 m either
// side of the road's centre, so that it passes clear of a car driven down
// the middle.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

class AnyCarAI;
class WaypointsPath;

namespace scenes::content {
struct Palette;
}

namespace scenes::prefabs {

// The computer-driven car's numbers, in one place.
struct AiCarTuning {
  // --- the car ---------------------------------------------------------------------
  float mass = 1000.0f;         // kg
  float maxSpeed = 80.0f;       // km/h; the caution holds it near a quarter of this
  float maxSteerAngle = 30.0f;  // degrees at full lock
  float steerHelper = 0.6f;
  float tractionControl = 0.5f;
  float sensorsAngle = 30.0f;        // the slanted rays, degrees out: they keep an obstacle in view alongside
  float lookAhead = 20.0f;           // m: far enough that it comes back to its line gently after one
  float steerSensitivity = 0.02f;
  float lateralWander = 0.4f;        // m either side of its line
  float collisionVolume = 0.8f;
  // --- its shape --------------------------------------------------------------------
  glm::vec3 bodySize{1.8f, 0.7f, 4.2f};  // m
  float track = 1.6f;
  float wheelbase = 2.6f;
  float wheelRadius = 0.35f;
  float wheelWidth = 0.25f;
  float suspension = 0.2f;            // m of travel; it rests at half
  float sensorHeight = 0.3f;          // above the struts' tops: 0.75 m over the road
  float sensorAhead = 2.2f;           // from the centre, at the bumper
  float sensorSpread = 0.8f;          // either side
  // --- its route (world x along the start tile's road, z across it) ------------
  float laneOffset = 3.0f;       // the lanes' distance from the centre line
  float westEnd = 100.0f;        // where it turns round toward +x
  float eastEnd = 545.0f;        // where it turns round toward -x; it starts 2 turn radii short of it
  float turnRadius = 8.0f;       // of the keyhole turns, on the verge
  float nodeSpacing = 20.0f;     // m between the route's nodes on the straights
  float skidTrailSeconds = 10.0f;
};
inline constexpr AiCarTuning kAiCarTuning{};

struct AiCarRig {
  engine::SceneObject* car = nullptr;
  AnyCarAI* ai = nullptr;
  WaypointsPath* route = nullptr;  // none: it stands still
};

// Builds the car, its route and its effects under `place` (an object of the
// start tile).
AiCarRig BuildAiCar(engine::Scene& scene, engine::SceneObject& place, const content::Palette& palette,
                    const AiCarTuning& tuning = kAiCarTuning);

// The car alone, with its effects and its skid trails' template, under
// `place` (none: the scene's root) at `position` (the struts' tops' height),
// driving `route` from the start; with no route it stands still.
AiCarRig AddAiCar(engine::Scene& scene, engine::SceneObject* place, const content::Palette& palette,
                  const AiCarTuning& tuning, WaypointsPath* route, const glm::vec3& position,
                  const glm::quat& rotation);

}  // namespace scenes::prefabs
