#pragma once
// The enumerations and small records of the computer-driven car family.

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Mesh;
}

enum class CarDriveTypeAI : std::int32_t { FrontWheelDrive, RearWheelDrive, FourWheelDrive };
enum class SpeedTypeAI : std::int32_t { MPH, KPH };
enum class AxlAI : std::int32_t { Front, Rear };
enum class TypeAI : std::int32_t { Drive, Trailer };
enum class BrakeCondition : std::int32_t { NeverBrake, TargetDirectionDifference, TargetDistance };
enum class ProgressStyle : std::int32_t { SmoothAlongRoute, PointToPoint };

// An extra wheel's visible model.
struct CarWheelsAI {
  engine::Ref<engine::SceneObject> model;
  AxlAI axel = AxlAI::Front;
  TypeAI type = TypeAI::Drive;
};

// An extra wheel's collider object, paired with CarWheelsAI by index.
struct CarWheelsColsAI {
  engine::Ref<engine::SceneObject> collider;
  AxlAI axel = AxlAI::Front;
  TypeAI type = TypeAI::Drive;
};

// A breakable body part for the set-up tool.
struct OptionalMeshesAI {
  std::shared_ptr<engine::Mesh> modelMesh;
  std::int32_t loseAftCollisions = 0;
};

// Speed units: m/s to the car's speed unit.
inline constexpr float kMpsToMph = 2.236936f;
inline constexpr float kMpsToKph = 3.6f;
