#pragma once
// A first-person death: configured objects, behaviours and colliders are
// switched off, the view is hung on a loose head that is thrown with the
// player's momentum and a random spin, and after a delay everything is put
// back.
//
// Its health listener starts the death when a health value reaches exactly
// zero. The game's own death is the vitals' and the death screen's; the
// walking player's record carries no health, so in the game nothing starts
// this one.
// The component still prepares its head when the record starts: a scene
// that holds it gets a hidden, kinematic head.

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "player/entity/Player.h"
#include "player/entity/PlayerComponent.h"

namespace Staltor {

class PlayerDeath : public PlayerComponent {
 public:
  // The head is thrown with half the player's velocity as a force...
  static constexpr float kHeadForceShare = 0.5f;
  // ... never more than this (N), so a death in a fast fall does not fire
  // the head off across the map.
  static constexpr float kMaxHeadForce = 10.0f;
  // Each axis of the head's spin is a random share (-0.5..0.5) of this, N·m.
  static constexpr float kHeadTorqueScale = 35.0f;
  static constexpr float kDefaultRespawnDuration = 5.0f;

  // Scene settings.
  std::vector<engine::Ref<engine::SceneObject>> m_ObjectsToDisable;
  std::vector<engine::Ref<engine::Component>> m_BehavioursToDisable;
  std::vector<engine::Ref<engine::Collider>> m_CollidersToDisable;
  engine::Ref<engine::RigidBody> m_Head;
  bool m_Respawn = true;
  float m_RespawnDuration = kDefaultRespawnDuration;  // game seconds
  // When set, the respawn is the scene's to do and this does nothing.
  bool m_RestartSceneOnRespawn = false;

  void OnEntityStart() override;
  // Starts the death when health is exactly 0.
  void OnChanged_Health(float health);
  void Respawn();

  // The view's and the head's poses as the record started.
  engine::Transform* CameraStartParent() const { return m_CameraStartParent.get(); }
  const glm::vec3& CameraStartPosition() const { return m_CameraStartPosition; }

 private:
  engine::Routine C_OnDeath();
  engine::Transform* View() const;

  engine::Ref<engine::Transform> m_CameraStartParent;
  glm::quat m_CameraStartRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 m_CameraStartPosition{0.0f};
  glm::vec3 m_HeadStartPosition{0.0f};
  glm::quat m_HeadStartRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Staltor
