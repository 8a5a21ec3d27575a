#pragma once
// The yardstick for our car's physics step: Bullet's own btRaycastVehicle on
// the same chassis and the same ground, in a bare Bullet world of its own.
//
// Only the benchmarks use it, and only its source sees Bullet: the engine
// keeps Bullet to itself. Units are the game's: metres, kilograms, newtons,
// seconds; axes x right, y up, z forward.

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include <glm/glm.hpp>

namespace bench {

struct ReferenceCarSetup {
  float mass = 1200.0f;                // kg, the whole chassis
  glm::vec3 shellSize{1.0f};           // m, the one box the chassis is
  glm::vec3 shellCenter{0.0f};         // m, in the car's frame
  glm::vec3 centerOfMass{0.0f};        // m, in the car's frame
  glm::vec3 start{0.0f};               // m, where the car's frame starts in the world
  std::array<glm::vec3, 4> anchors{};  // m, suspension tops in the car's frame: front left, front right, rear left, rear right
  float wheelRadius = 0.3f;            // m
  float travel = 0.125f;               // m of suspension travel
  float springRate = 36383.0f;         // N/m
  float compressionDamping = 2533.0f;  // N·s/m
  float reboundDamping = 3257.0f;      // N·s/m
  float frictionSlip = 1.5f;           // btRaycastVehicle's tyre grip
  float gravity = 9.81f;               // m/s², down
};

class BulletVehicle {
 public:
  // The ground is a static triangle mesh of these vertices and triangles
  // (three indices each), copied.
  BulletVehicle(std::span<const glm::vec3> groundVertices, std::span<const std::uint32_t> groundIndices,
                const ReferenceCarSetup& setup);
  ~BulletVehicle();
  BulletVehicle(const BulletVehicle&) = delete;
  BulletVehicle& operator=(const BulletVehicle&) = delete;

  // One world step of `dt` seconds, as one fixed step.
  void Step(float dt);

  float chassisHeight() const;  // m, the centre of mass above zero
  int wheelsOnGround() const;

 private:
  struct World;
  std::unique_ptr<World> world_;
};

}  // namespace bench
