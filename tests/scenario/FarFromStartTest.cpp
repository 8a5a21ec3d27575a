// Far from the start: three hours of driving put the car some 300 km down
// the road, where a float coordinate resolves only about 3 cm. The same run
// (the same tile and straight segment, laid by the road generator by its own
// rules, the muscle car placed 15 m into the tile and driven on a steady
// part throttle) is made at the start of the road and at x = -300 km, and
// the wheels' ground contact and suspension are compared step by step.
//
// Measured per physics step, over the last eight seconds of a twelve-second
// pull: how often each wheel is on the ground, the mean suspension
// compression, the step-to-step jitter of compression and of wheel load
// (the RMS of the second difference, which a smooth motion keeps near zero),
// how far the contact normal leans from straight up, and the body's pitch
// and roll rates. The numbers are printed and recorded.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/physics/RigidBody.h"
#include "tests/scenario/Play.h"

namespace {

using namespace play;
using Pandrel::Vexa::Physics::Wheel;

struct RunStats {
  float grounded = 0;          // share of steps with all four wheels on the ground
  float compression = 0;       // mean suspension compression, m
  float compressionJitter = 0; // RMS second difference per step, m
  float loadJitter = 0;        // RMS second difference per step, N
  float normalLean = 0;        // largest lean of a contact normal from up, degrees
  float pitchRoll = 0;         // RMS of the body's pitch and roll rates, rad/s
  float kph = 0;               // speed at the end
  float lateral = 0;           // largest distance from the centre line, m
  float poseStep = 0;          // RMS of (the body's x step - speed x step time), m: its x resolution
};

// Tile k of the road, with the straight segment, laid by the generator.
void LayTile(Torvend::WorldGenerator& road, gametest::GameScene& g, int k) {
  road.roadSegments = {&g.Object("Road0")};
  road.lastRoadIndex = -1;
  road.countTer = k;
  road.curTer = 1;
  road.SetNextTerrain();
  g.Frame();
}

RunStats Drive(int tile) {
  gametest::GameScene g;
  g.Frame();
  Torvend::WorldGenerator& road = Road();
  LayTile(road, g, tile);
  const float tileX = -1000.0f * static_cast<float>(tile);
  EXPECT_FLOAT_EQ(g.Object("Tile1").transform().position().x, tileX);
  g.Release(TypeCar::Muscle);
  const float startX = tileX + 985.0f;
  g.PlaceOnRoad(TypeCar::Muscle, startX);
  CarController& car = g.Car(TypeCar::Muscle);
  g.Run(1.0f);
  car.SetThrottleInput(0.6f);
  g.Run(4.0f);

  RunStats s;
  std::array<std::vector<float>, 4> comp, load;
  std::vector<float> rates;
  double poseSum = 0;
  int poseN = 0;
  float lastX = car.transform().position().x;
  int steps = 0, allDown = 0;
  const std::int64_t endFrame = engine::Time::frameCount() + static_cast<std::int64_t>(8.0f * 60.0f);
  std::int64_t seenSteps = g.runtime().clock().physicsStepCount;
  while (engine::Time::frameCount() < endFrame) {
    g.Frame();
    if (g.runtime().clock().physicsStepCount == seenSteps) continue;  // no step this frame
    seenSteps = g.runtime().clock().physicsStepCount;
    ++steps;
    const auto wheels = car.Wheels();
    bool down = true;
    for (std::size_t i = 0; i < 4; ++i) {
      const Wheel& w = *wheels[i];
      down = down && w.Grounded();
      comp[i].push_back(w.SuspensionCompression());
      load[i].push_back(w.Load());
      if (w.Grounded()) {
        const float lean = std::acos(std::clamp(w.GroundNormal().y, -1.0f, 1.0f)) * 57.29578f;
        s.normalLean = std::max(s.normalLean, lean);
      }
    }
    allDown += down ? 1 : 0;
    const glm::vec3 w = car.transform().InverseTransformDirection(car.Rigidbody()->angularVelocity());
    rates.push_back(w.x * w.x + w.z * w.z);
    s.lateral = std::max(s.lateral, std::abs(car.transform().position().z));
    // One step's travel along x against what the body's speed says it was.
    const float x = car.transform().position().x;
    const double expected = static_cast<double>(car.Rigidbody()->velocity().x) * engine::Time::fixedDelta();
    const double err = static_cast<double>(x - lastX) - expected;
    if (std::abs(x - lastX) < 2.0f) {  // one step, not a frame that took two
      poseSum += err * err;
      ++poseN;
    }
    lastX = x;
  }
  s.poseStep = poseN ? static_cast<float>(std::sqrt(poseSum / poseN)) : 0.0f;
  auto secondDiffRms = [](const std::vector<float>& v) {
    double sum = 0;
    int n = 0;
    for (std::size_t i = 2; i < v.size(); ++i) {
      const double d = static_cast<double>(v[i]) - 2.0 * v[i - 1] + v[i - 2];
      sum += d * d;
      ++n;
    }
    return n ? static_cast<float>(std::sqrt(sum / n)) : 0.0f;
  };
  double compSum = 0;
  int compN = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    for (float c : comp[i]) compSum += c, ++compN;
    s.compressionJitter += secondDiffRms(comp[i]) / 4.0f;
    s.loadJitter += secondDiffRms(load[i]) / 4.0f;
  }
  s.compression = compN ? static_cast<float>(compSum / compN) : 0.0f;
  s.grounded = steps ? static_cast<float>(allDown) / static_cast<float>(steps) : 0.0f;
  double r = 0;
  for (float x : rates) r += x;
  s.pitchRoll = rates.empty() ? 0.0f : static_cast<float>(std::sqrt(r / static_cast<double>(rates.size())));
  s.kph = car.SpeedKPH();
  EXPECT_LT(car.transform().position().x, startX - 50.0f) << "the car drove down the road";
  return s;
}

void Report(const char* where, const RunStats& s) {
  std::printf(
      "[ measure  ] %-6s grounded %.4f  compression %.5f m  jitter %.3g m  load jitter %.4g N  normal lean %.4f deg  "
      "pitch/roll rate %.4g rad/s  %.1f km/h  off centre %.3f m  x step error %.3g m\n",
      where, s.grounded, s.compression, s.compressionJitter, s.loadJitter, s.normalLean, s.pitchRoll, s.kph, s.lateral,
      s.poseStep);
}

TEST(FarFromStart, TheCarDrivesAsWellThreeHundredKilometresDownTheRoad) {
  const RunStats near = Drive(2);
  const RunStats far = Drive(300);
  Report("start", near);
  Report("300 km", far);
  for (const auto& [name, s] : {std::pair{"start", near}, std::pair{"far", far}}) {
    RecordProperty(std::string(name) + "_grounded", std::to_string(s.grounded));
    RecordProperty(std::string(name) + "_compression_m", std::to_string(s.compression));
    RecordProperty(std::string(name) + "_compression_jitter_m", std::to_string(s.compressionJitter));
    RecordProperty(std::string(name) + "_load_jitter_N", std::to_string(s.loadJitter));
    RecordProperty(std::string(name) + "_normal_lean_deg", std::to_string(s.normalLean));
    RecordProperty(std::string(name) + "_pitch_roll_rate", std::to_string(s.pitchRoll));
    RecordProperty(std::string(name) + "_kph", std::to_string(s.kph));
    RecordProperty(std::string(name) + "_x_step_error_m", std::to_string(s.poseStep));
  }
  // Every wheel on the ground all the way, at both places.
  EXPECT_FLOAT_EQ(near.grounded, 1.0f);
  EXPECT_FLOAT_EQ(far.grounded, 1.0f);
  // The same ride: the springs sit the same, within a millimetre, the car
  // reaches the same speed, and the step-to-step noise of the suspension
  // and of the body is no more than twice that of the start (plus a floor
  // for numbers that are near zero at the start).
  EXPECT_NEAR(far.compression, near.compression, 1e-3f);
  EXPECT_NEAR(far.kph, near.kph, 0.02f * near.kph + 0.5f);
  EXPECT_LE(far.compressionJitter, 2.0f * near.compressionJitter + 1e-4f);
  EXPECT_LE(far.loadJitter, 2.0f * near.loadJitter + 20.0f);
  EXPECT_LE(far.normalLean, near.normalLean + 0.5f);
  EXPECT_LE(far.pitchRoll, 2.0f * near.pitchRoll + 1e-3f);
  EXPECT_LE(far.lateral, near.lateral + 0.5f);
}

}  // namespace
