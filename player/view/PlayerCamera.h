#pragma once
// The first-person look: the look input turns the player's root about the up
// axis (yaw) and the look root about its x axis (pitch).
//
// The sensitivity eases between a grounded and an airborne value, the input
// may be smoothed over the last frames, the pitch is held within limits, and
// the player's own sensitivity factor is applied and kept in the saved state.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "player/entity/PlayerComponent.h"
#include "player/view/CameraPhysicsHandler.h"

namespace engine {
class KeyValueStore;
}  // namespace engine

namespace Staltor {

class PlayerCamera : public PlayerComponent {
 public:
  // --- fixed tuning -----------------------------------------------------------------
  // Samples the smoothing may average: 20 frames, a third of a second at
  // 60 Hz; more would be felt as lag.
  static constexpr int kMaxSmoothSteps = 20;
  // Per second, the share of the gap to the target sensitivity closed: about
  // a quarter of a second to ease between the grounded and the airborne
  // value, so a landing never jerks the view.
  static constexpr float kSensitivityEaseRate = 8.0f;
  // The smoothing weight is given per frame at this rate (frames a second)
  // and rescaled to the real frame time, so the smoothing feels the same at
  // any frame rate.
  static constexpr float kSmoothingReferenceRate = 60.0f;
  // The settings slider reaches 0.5..1.5 but the stored factor is kept
  // within 0.2..1.3, which every later start-up applies.
  static constexpr float kMinStoredSensitivity = 0.2f;
  static constexpr float kMaxStoredSensitivity = 1.3f;
  // The saved-state key of the sensitivity factor, spelt as saves have it.
  static constexpr const char* kSensitivityKey = "Sensivity";

  float SensitivityFactor = 1.0f;  // nothing in the game uses it
  // Change of the look angles (pitch, yaw) in the latest frame, degrees.
  glm::vec2 LastMovement{0.0f};

  // Scene set-up.
  void SetLookRoot(engine::Transform* t) { m_LookRoot = engine::Ref<engine::Transform>(t); }
  void SetPlayerRoot(engine::Transform* t) { m_PlayerRoot = engine::Ref<engine::Transform>(t); }
  void SetWorldCamera(engine::Camera* camera) { m_WorldCamera = engine::Ref<engine::Camera>(camera); }
  void SetPhysics(CameraPhysicsHandler* handler) {
    m_CameraPhysicsHandler = engine::Ref<CameraPhysicsHandler>(handler);
  }
  void SetInvert(bool invert) { m_Invert = invert; }
  void SetSensitivities(float grounded, float airborne) {
    m_Sensitivity = grounded;
    m_AirborneSensitivity = airborne;
  }
  void SetRaw(bool raw) { m_Raw = raw; }
  void SetSmoothing(std::int32_t steps, float weight) {
    m_SmoothSteps = steps;
    m_SmoothWeight = weight;
  }
  void SetLookLimits(const glm::vec2& limits) { m_DefaultLookLimits = limits; }
  void SetEquipmentWorldScale(float scale) { m_EquipmentWorldScale = scale; }

  // Applies sens as the user's factor at once (any value) and keeps it, held
  // within kMinStoredSensitivity..kMaxStoredSensitivity, under kSensitivityKey.
  void SetSensitivity(float sens);
  // Adds to pitch and yaw.
  void MoveCamera(float verticalMove, float horizontalMove);
  // The start then keeps the look angles as they are.
  void OnLoad() { m_Loaded = true; }
  // Wraps an angle once into -360..360 and holds it within min..max.
  static float ClampAngle(float angle, float min, float max);

  const glm::vec2& LookAngles() const { return m_LookAngles; }
  void SetLookAngles(const glm::vec2& angles) { m_LookAngles = angles; }
  CameraPhysicsHandler* Physics() const { return m_CameraPhysicsHandler.get(); }
  engine::Camera* WorldCamera() const { return m_WorldCamera.get(); }
  float CurrentSensitivity() const { return m_CurrentSensitivity; }
  float SensitivityMod() const { return m_SensitivityMod; }
  const glm::vec2& CurrentMouseLook() const { return m_CurrentMouseLook; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnAfterFrame() override;

 private:
  void LookAround(float verticalInput, float horizontalInput, float dt);
  glm::vec2 SmoothInput(float verticalInput, float horizontalInput, float dt);

  engine::Ref<engine::Transform> m_LookRoot;
  engine::Ref<engine::Transform> m_PlayerRoot;
  engine::Ref<engine::Camera> m_WorldCamera;
  engine::Ref<CameraPhysicsHandler> m_CameraPhysicsHandler;
  bool m_Invert = false;
  float m_Sensitivity = 5.0f;          // degrees per unit of look input, on the ground
  float m_AirborneSensitivity = 1.5f;  // the same in the air: little turning in a jump
  bool m_Raw = false;                  // true: no smoothing
  std::int32_t m_SmoothSteps = 10;     // samples averaged, 1..kMaxSmoothSteps when used
  float m_SmoothWeight = 0.4f;         // weight of each older sample against the next newer one, per 60 Hz frame
  // Lowest and highest pitch, degrees: 60 up (negative), 90 down, to the feet.
  glm::vec2 m_DefaultLookLimits{-60.0f, 90.0f};
  float m_EquipmentWorldScale = 0.5f;  // uniform local scale of the view object, 0.01..10
  glm::vec2 m_LookAngles{0.0f};        // x pitch, y yaw
  float m_CurrentSensitivity = 0.0f;
  glm::vec2 m_CurrentMouseLook{0.0f};
  glm::vec2 m_SmoothMove{0.0f};
  // Samples, oldest first: at most kMaxSmoothSteps kept plus the newest.
  std::array<glm::vec2, kMaxSmoothSteps + 1> m_SmoothBuffer{};
  int m_SmoothCount = 0;
  float m_SensitivityMod = 1.0f;
  bool m_Loaded = false;
};

}  // namespace Staltor
