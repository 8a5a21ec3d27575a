/*
 * Saves the local poses of head and view when the entity starts, runs the death as a routine over
 * several frames, and undoes it in Respawn from those poses. OnEntityStart must therefore run
 * before a respawn. The head is optional: without it the view stays where it is and the respawn
 * delay still runs.
 */
#include "player/view/PlayerDeath.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "player/entity/Player.h"
#include "player/view/PlayerCamera.h"

namespace Staltor {

engine::Transform* PlayerDeath::View() const {
  const Staltor::Player* player = Player();
  PlayerCamera* camera = player ? player->Camera() : nullptr;
  return camera ? &camera->transform() : nullptr;
}

void PlayerDeath::OnEntityStart() {
  if (engine::RigidBody* head = m_Head.get()) {
    head->SetKinematic(true);
    head->sceneObject().SetActive(false);
    m_HeadStartPosition = head->transform().localPosition();
    m_HeadStartRotation = head->transform().localRotation();
  }
  if (engine::Transform* view = View()) {
    m_CameraStartRotation = view->localRotation();
    m_CameraStartPosition = view->localPosition();
    m_CameraStartParent = view->parent();
  }
}

void PlayerDeath::OnChanged_Health(float health) {
  if (health == 0.0f) StartRoutine(C_OnDeath());
}

engine::Routine PlayerDeath::C_OnDeath() {
  co_await engine::NextFrame{};

  for (const engine::Ref<engine::SceneObject>& o : m_ObjectsToDisable) {
    if (engine::SceneObject* obj = o.get())
      obj->SetActive(false);
    else
      engine::LogWarning("Check out PlayerDeath for missing references, an object reference was found null!");
  }
  for (const engine::Ref<engine::Component>& b : m_BehavioursToDisable) {
    if (engine::Component* behaviour = b.get())
      behaviour->SetEnabled(false);
    else
      engine::LogWarning("Check out PlayerDeath for missing references, a behaviour reference was found null!");
  }
  for (const engine::Ref<engine::Collider>& c : m_CollidersToDisable) {
    if (engine::Collider* collider = c.get())
      collider->SetEnabled(false);
    else
      engine::LogWarning("Check out PlayerDeath for missing references, a collider reference was found null!");
  }

  engine::RigidBody* head = m_Head.get();
  if (head) {
    // The view is attached while the head is still inactive and kinematic, before physics can move
    // it.
    if (engine::Transform* view = View()) view->SetParent(&head->transform(), true);
    head->sceneObject().SetActive(true);
    head->SetKinematic(false);
    glm::vec3 force = (Player() ? Player()->Velocity.Get() : glm::vec3(0.0f)) * kHeadForceShare;
    // A 30 m/s fall gives a force of 15, cut to 10 in the same direction. Only a vector longer
    // than 10 is normalized, so a zero velocity never is.
    if (glm::dot(force, force) > kMaxHeadForce * kMaxHeadForce) force = glm::normalize(force) * kMaxHeadForce;
    head->AddForce(force, engine::ForceMode::Force);
    engine::Random& random = engine::Random::Global();
    // Drawn in separate statements because C++ does not fix the order in which call arguments are
    // evaluated; this way each draw keeps its axis. A draw of 0.9 gives 0.4 * 35 = 14.
    const float r1 = random.Value();
    const float r2 = random.Value();
    const float r3 = random.Value();
    head->AddRelativeTorque(glm::vec3(r1 - 0.5f, r2 - 0.5f, r3 - 0.5f) * kHeadTorqueScale, engine::ForceMode::Force);
  }

  if (!m_Respawn) co_return;
  co_await engine::Seconds(m_RespawnDuration);
  Respawn();
}

void PlayerDeath::Respawn() {
  if (m_RestartSceneOnRespawn) return;
  if (engine::Transform* view = View()) {
    // The parent comes first, because the saved position and rotation are local to it.
    view->SetParent(m_CameraStartParent.get(), false);
    view->SetLocalRotation(m_CameraStartRotation);
    view->SetLocalPosition(m_CameraStartPosition);
  }
  if (engine::RigidBody* head = m_Head.get()) {
    // Made kinematic before its pose is restored, so the simulation no longer drives it.
    head->SetKinematic(true);
    head->transform().SetLocalPosition(m_HeadStartPosition);
    head->transform().SetLocalRotation(m_HeadStartRotation);
    head->sceneObject().SetActive(false);
  }
  // Entries are switched on whatever their state before the death, so one that was already off
  // comes on too.
  for (const engine::Ref<engine::SceneObject>& o : m_ObjectsToDisable)
    if (engine::SceneObject* obj = o.get()) obj->SetActive(true);
  for (const engine::Ref<engine::Component>& b : m_BehavioursToDisable)
    if (engine::Component* behaviour = b.get()) behaviour->SetEnabled(true);
  for (const engine::Ref<engine::Collider>& c : m_CollidersToDisable)
    if (engine::Collider* collider = c.get()) collider->SetEnabled(true);
  // Clears the move input left from before, so the player does not walk off on respawning.
  if (Staltor::Player* player = Player()) player->MoveInput.Set(glm::vec2(0.0f));
}

}  // namespace Staltor
