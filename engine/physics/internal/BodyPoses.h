#pragma once
// The step's results back in the scene: dynamic bodies write their stepped
// poses to their transforms, and bodies with interpolation on are drawn
// between their last two steps.
//
// Per frame: RestoreStepped (before anything steps or reads the bodies), then
// for each fixed step BeforeStep, Bullet's step, AfterStep; DrawBetween once
// the frame steps have run.

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class RigidBody;
}  // namespace engine

namespace engine::internal {

class BodyPoses {
 public:
  explicit BodyPoses(const std::vector<RigidBody*>& bodies) : bodies_(bodies) {}

  // Bodies drawn between steps go back to their true pose.
  void RestoreStepped();
  // Who is awake and how fast each moves as the step begins: impact speeds
  // are taken from these.
  void BeforeStep();
  // Writes the stepped poses; a body whose state is no longer finite is put
  // back where it was, at rest.
  void AfterStep();
  // `alpha`: how far the frame has come from the last step toward the next, 0..1.
  void DrawBetween(float alpha);

 private:
  static void Write(RigidBody& b, const glm::vec3& position, const glm::quat& rotation);

  const std::vector<RigidBody*>& bodies_;
};

}  // namespace engine::internal
