#pragma once
// Every number of the two cars, in one place: body outline, paint, mass and
// balance, wheels and tyres, suspension, anti-roll bars, steering, brakes,
// engine, clutch, gearbox and final drives, and drag.
//
// Both cars are tuned to drive well with these aims, which the scene tests
// check on the real Game scene:
//   * on flat ground neither rolls over at full lock at any speed it reaches:
//     road tyres (peak grip 1.1 to 1.2) slide before the lateral load can lift
//     the inner wheels, with the centre of mass low and the anti-roll bars
//     stiff enough to keep the body flat;
//   * the muscle car reaches 100 km/h from standstill in under 12 s;
//   * both stop from 100 km/h in under 45 m (anti-lock on, brakes strong
//     enough to reach the tyres' limit);
//   * both pull away on half throttle: the clutch bites only once the engine
//     passes its peak-torque rpm, so half the torque curve must still beat
//     the engine's own friction there.

#include <array>
#include <string_view>

#include <glm/glm.hpp>

#include "scenes/content/CarModels.h"
#include "vehicle/physics/CarController.h"

namespace scenes::prefabs {

struct SuspensionTuning {
  float travel;          // m
  float frequency;       // Hz, ride frequency of the sprung mass
  float bumpDamping;     // share of critical damping
  float reboundDamping;
};

struct CarTuning {
  std::string_view name;
  content::CarShape shape;
  content::CarPaint paint;

  // --- body -------------------------------------------------------------------------
  float mass;                  // kg
  float centerOfMassHeight;    // m above the ground, in the body's frame
  float massDistribution;      // share on the front axle
  Pandrel::Vexa::Physics::DriveType driveType;
  glm::vec3 dragCoefs;         // N per (m/s)², right, up, forward

  // --- wheels and tyres ---------------------------------------------------------------
  float wheelInertia;          // kg·m²
  float tyreGrip;              // the tyre's peak friction coefficient (the formula's D)
  float tyreStiffness;         // the formula's B
  float tyreShape;             // C
  float tyreCurvature;         // E

  // --- chassis -------------------------------------------------------------------------
  SuspensionTuning front, rear;
  float frontAntiRoll, rearAntiRoll;  // N per unit of compression-rate difference
  float maxSteerAngle;                // degrees at full lock
  float maxBrakeTorque;               // N·m scale of the pedal
  float brakeBalance;                 // front share
  float handbrakeTorque;              // N·m

  // --- engine and drivetrain --------------------------------------------------------------
  float idleRPM, idleTorque;
  float peakRPM, peakTorque;
  float revLimitRPM, revLimitTorque;
  float minFrictionTorque, maxFrictionTorque;
  float engineInertia;                // kg·m²
  float clutchTorque;                 // N·m the plates hold
  std::array<float, 6> gearRatios;    // 0 ends the list early
  float reverseRatio;
  float finalDrive;
  float centerSplit;                  // AWD: share of torque to the rear axle
  float shiftUpRPM;
  float shiftTime;                    // s

  // --- traction control ---------------------------------------------------------------
  bool tractionControl;               // cuts the throttle while a driven wheel spins
  float tcsThreshold;                 // the slip ratio above which it cuts

  // Where a wheel's anchor (the top of its suspension) sits above the ground
  // once the spring carries its share of the weight: the set-up gives each
  // spring the rate (2 pi f)^2 m of its quarter car, so it sags g / (2 pi f)^2
  // whatever the mass.
  constexpr float AnchorHeight(bool frontAxle) const {
    const SuspensionTuning& s = frontAxle ? front : rear;
    const float w = 2.0f * 3.14159265f * s.frequency;
    return shape.wheelRadius + s.travel - kGravity / (w * w);
  }
  static constexpr float kGravity = 9.81f;
};

// A rear-driven coupé-shaped saloon with a big V8: long hood, chrome, stripes.
inline constexpr CarTuning kMuscleTuning{
    .name = "Muscle",
    .shape =
        {
            .width = 1.90f,
            .frontZ = 2.45f,
            .rearZ = -2.40f,
            .frontAxleZ = 1.45f,
            .rearAxleZ = -1.35f,
            .track = 1.58f,
            .wheelRadius = 0.34f,
            .wheelWidth = 0.27f,
            .archRadius = 0.42f,
            .sillY = 0.24f,
            .beltY = 0.92f,
            .roofY = 1.34f,
            .hoodRearZ = 0.70f,
            .roofFrontZ = 0.05f,
            .roofRearZ = -0.85f,
            .rearGlassBaseZ = -1.55f,
            .frontDoorZ = 0.85f,
            .doorSplitZ = -0.12f,
            .rearDoorRearZ = -0.88f,
            .greenhouseInset = 0.14f,
            .bumperY = 0.36f,
            .bumperHeight = 0.14f,
            .roundHeadlamps = true,
            .hoodScoop = true,
            .tailgate = false,
            .roofRack = false,
            .vEngine = true,
            .chromeBumpers = true,
        },
    .paint = {.body = {0.72f, 0.16f, 0.06f}, .trim = {0.06f, 0.06f, 0.06f}},
    .mass = 1550.0f,
    .centerOfMassHeight = 0.42f,
    .massDistribution = 0.55f,
    .driveType = Pandrel::Vexa::Physics::DriveType::RWD,
    .dragCoefs = {1.35f, 1.6f, 0.45f},
    .wheelInertia = 1.2f,
    .tyreGrip = 1.2f,
    .tyreStiffness = 10.0f,
    .tyreShape = 1.9f,
    .tyreCurvature = 0.97f,
    .front = {.travel = 0.18f, .frequency = 1.5f, .bumpDamping = 0.35f, .reboundDamping = 0.45f},
    .rear = {.travel = 0.18f, .frequency = 1.6f, .bumpDamping = 0.35f, .reboundDamping = 0.45f},
    .frontAntiRoll = 9000.0f,
    .rearAntiRoll = 5000.0f,
    .maxSteerAngle = 34.0f,
    .maxBrakeTorque = 2000.0f,
    .brakeBalance = 0.65f,
    .handbrakeTorque = 8000.0f,
    .idleRPM = 850.0f,
    .idleTorque = 220.0f,
    .peakRPM = 4600.0f,
    .peakTorque = 540.0f,
    .revLimitRPM = 6200.0f,
    .revLimitTorque = 420.0f,
    .minFrictionTorque = 25.0f,
    .maxFrictionTorque = 110.0f,
    .engineInertia = 0.28f,
    .clutchTorque = 900.0f,
    .gearRatios = {2.66f, 1.78f, 1.30f, 1.00f, 0.80f, 0.0f},
    .reverseRatio = 2.90f,
    .finalDrive = 3.55f,
    .centerSplit = 0.5f,
    .shiftUpRPM = 5600.0f,
    .shiftTime = 0.3f,
    .tractionControl = true,
    .tcsThreshold = 0.15f,
};

// An all-wheel-driven square off-roader: tall, tailgate with a spare wheel,
// roof rails, black bumpers, a straight six.
inline constexpr CarTuning kSuvTuning{
    .name = "SUV",
    .shape =
        {
            .width = 1.96f,
            .frontZ = 2.35f,
            .rearZ = -2.35f,
            .frontAxleZ = 1.40f,
            .rearAxleZ = -1.35f,
            .track = 1.64f,
            .wheelRadius = 0.39f,
            .wheelWidth = 0.28f,
            .archRadius = 0.48f,
            .sillY = 0.42f,
            .beltY = 1.12f,
            .roofY = 1.82f,
            .hoodRearZ = 1.10f,
            .roofFrontZ = 0.55f,
            .roofRearZ = -2.15f,
            .rearGlassBaseZ = -2.30f,
            .frontDoorZ = 0.85f,
            .doorSplitZ = -0.10f,
            .rearDoorRearZ = -0.85f,
            .greenhouseInset = 0.10f,
            .bumperY = 0.50f,
            .bumperHeight = 0.20f,
            .roundHeadlamps = false,
            .hoodScoop = false,
            .tailgate = true,
            .roofRack = true,
            .vEngine = false,
            .chromeBumpers = false,
        },
    .paint = {.body = {0.20f, 0.34f, 0.24f}, .trim = {0.12f, 0.12f, 0.12f}},
    .mass = 1950.0f,
    .centerOfMassHeight = 0.55f,
    .massDistribution = 0.53f,
    .driveType = Pandrel::Vexa::Physics::DriveType::AWD,
    .dragCoefs = {1.6f, 1.8f, 0.62f},
    .wheelInertia = 1.6f,
    .tyreGrip = 1.1f,
    .tyreStiffness = 10.0f,
    .tyreShape = 1.9f,
    .tyreCurvature = 0.97f,
    .front = {.travel = 0.22f, .frequency = 1.35f, .bumpDamping = 0.35f, .reboundDamping = 0.45f},
    .rear = {.travel = 0.22f, .frequency = 1.45f, .bumpDamping = 0.35f, .reboundDamping = 0.45f},
    .frontAntiRoll = 16000.0f,
    .rearAntiRoll = 9000.0f,
    .maxSteerAngle = 34.0f,
    .maxBrakeTorque = 2600.0f,
    .brakeBalance = 0.62f,
    .handbrakeTorque = 9000.0f,
    .idleRPM = 800.0f,
    .idleTorque = 220.0f,
    .peakRPM = 3800.0f,
    .peakTorque = 440.0f,
    .revLimitRPM = 5600.0f,
    .revLimitTorque = 340.0f,
    .minFrictionTorque = 25.0f,
    .maxFrictionTorque = 100.0f,
    .engineInertia = 0.3f,
    .clutchTorque = 800.0f,
    .gearRatios = {3.55f, 2.20f, 1.45f, 1.00f, 0.80f, 0.0f},
    .reverseRatio = 3.50f,
    .finalDrive = 3.90f,
    .centerSplit = 0.6f,
    .shiftUpRPM = 5000.0f,
    .shiftTime = 0.3f,
    .tractionControl = true,
    .tcsThreshold = 0.15f,
};

}  // namespace scenes::prefabs
