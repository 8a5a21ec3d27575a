#pragma once
// Eases the view camera's field of view toward a target per player state:
// idle, or running while the run activity is on. Targets are horizontal
// angles, turned into the camera's vertical field of view at its aspect ratio
// when an easing starts.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "player/entity/PlayerComponent.h"

namespace Staltor {

class CameraFOVHandler : public PlayerComponent {
 public:
  struct FOVCameraState {
    float FOVSetSpeed = 30.0f;  // degrees of vertical field of view per second, 0..100
    float TargetFOV = 90.0f;    // horizontal field of view, degrees, 30..120
  };

  // Scene set-up.
  void SetGlobalFOVMod(float mod) { m_GlobalFOVMod = mod; }
  void SetStates(const FOVCameraState& idle, const FOVCameraState& run) {
    m_IdleCameraFOV = idle;
    m_RunCameraFOV = run;
  }
  void SetAimState(const FOVCameraState& aim) { m_AimCameraFOV = aim; }
  void SetCamera(engine::Camera* camera) { m_PlayerCam = engine::Ref<engine::Camera>(camera); }

  // Starts easing toward the state's target from wherever the field of view
  // stands, replacing an easing in progress.
  void ChangeFOVState(const FOVCameraState& fovCamState);

  const FOVCameraState* CurrentState() const { return m_CurrentFOVState; }
  const FOVCameraState& IdleState() const { return m_IdleCameraFOV; }
  const FOVCameraState& RunState() const { return m_RunCameraFOV; }
  engine::Camera* PlayerCam() const { return m_PlayerCam.get(); }
  // The vertical field of view that shows horizontalDegrees at aspect.
  static float VerticalFOV(float horizontalDegrees, float aspect);

  void OnEntityStart() override;

 private:
  engine::Routine C_SetFOV();

  float m_GlobalFOVMod = 1.0f;
  FOVCameraState m_IdleCameraFOV;
  FOVCameraState m_RunCameraFOV;
  FOVCameraState m_AimCameraFOV;  // nothing selects it
  engine::Ref<engine::Camera> m_PlayerCam;
  const FOVCameraState* m_CurrentFOVState = nullptr;
  engine::RoutineHandle m_FOVSetter;
};

}  // namespace Staltor
