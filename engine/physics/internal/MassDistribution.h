#pragma once
// How a body's mass spreads over its colliders: shared by volume, which gives
// the centre of mass, and the inertia tensor about it, whose principal axes
// and moments the body is built on.

#include <span>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::internal {

// One collider of the body, in the body's object frame.
struct MassPart {
  glm::vec3 centroid{0.0f};                    // m
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // of the collider's own axes
  float volume = 0.0f;                         // m³
  glm::vec3 unitInertia{0.0f};                 // principal moments per kilogram about the centroid, own axes
};

struct MassDistribution {
  glm::vec3 centre{0.0f};                       // centre of mass, object frame
  glm::quat principal{1.0f, 0.0f, 0.0f, 0.0f};  // principal axes, object frame
  glm::vec3 unitInertia{0.1f};                  // principal moments per kilogram
};

// `mass` in kg, above zero. `centre` replaces the centre the shapes give, when
// set. With no parts the body is a small ball about its origin.
MassDistribution Distribute(float mass, std::span<const MassPart> parts, const glm::vec3* centre);

}  // namespace engine::internal
