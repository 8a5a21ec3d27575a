/*
 * Eases a camera towards a chosen place on the physics step, then turns it to its target, so the
 * aim is taken from the new position.
 */
#include "extras/ai/FollowPlayerAI.h"

#include "engine/core/Clock.h"
#include "engine/core/Maths.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

void FollowPlayerAI::OnStart() {
  if (engine::Camera* camera = GetComponent<engine::Camera>()) camera->SetNearClip(kNearClip);
  if (!camerasPlaces.empty()) cameraTarget = camerasPlaces.front();
}

void FollowPlayerAI::OnPhysicsStep() {
  if (dx < 0 || dx >= static_cast<int>(camerasPlaces.size())) return;
  cameraTarget = camerasPlaces[static_cast<std::size_t>(dx)];
  const engine::Transform* place = cameraTarget.get();
  if (!place) return;
  const glm::vec3 goal = place->position() + dist;
  engine::Transform& t = transform();
  // At sSpeed 10 and a 0.02 s step the camera covers 0.2 of the remaining gap; the clamp keeps a
  // long step from overshooting.
  t.SetPosition(engine::Lerp(t.position(), goal, engine::Clamp01(sSpeed * engine::Time::delta())));
  if (const engine::Transform* look = lookTarget.get()) t.LookAt(look->position());
}
