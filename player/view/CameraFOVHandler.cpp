/*
 * Each run start or stop picks a state, and picking a state replaces the single easing routine,
 * which then moves the camera's angle a little every frame until it meets the target. Speed is
 * read from the state every frame, while the target is worked out once per easing.
 */
#include "player/view/CameraFOVHandler.h"

#include <cmath>

#include "engine/core/Maths.h"
#include "engine/core/Runtime.h"
#include "player/entity/Player.h"
#include "player/view/PlayerCamera.h"

namespace Staltor {

float CameraFOVHandler::VerticalFOV(float horizontalDegrees, float aspect) {
  // A degenerate window (zero height or width) is taken as square.
  const float a = aspect > 0.0f ? aspect : 1.0f;
  // At 90 degrees and an aspect of 1.778, the half angle's tangent is 1, divided it is 0.5625, and
  // the result is about 58.7 degrees.
  return 2.0f * std::atan(std::tan(horizontalDegrees * engine::kDeg2Rad * 0.5f) / a) * engine::kRad2Deg;
}

void CameraFOVHandler::OnEntityStart() {
  Staltor::Player* player = Player();
  if (!player) return;
  if (PlayerCamera* view = player->Camera()) m_PlayerCam = engine::Ref<engine::Camera>(view->WorldCamera());
  ChangeFOVState(m_IdleCameraFOV);
  player->Run.AddStartListener(*this, [this] { ChangeFOVState(m_RunCameraFOV); });
  player->Run.AddStopListener(*this, [this] { ChangeFOVState(m_IdleCameraFOV); });
}

void CameraFOVHandler::ChangeFOVState(const FOVCameraState& fovCamState) {
  // Only the address is kept, and the routine reads it in later frames, so the state passed in
  // must outlive the easing.
  m_CurrentFOVState = &fovCamState;
  StopRoutine(m_FOVSetter);
  m_FOVSetter = {};
  if (!sceneObject().activeInHierarchy()) return;  // no easing on a switched-off view
  m_FOVSetter = StartRoutine(C_SetFOV());
}

engine::Routine CameraFOVHandler::C_SetFOV() {
  engine::Camera* cam = m_PlayerCam.get();
  if (!cam || !m_CurrentFOVState) co_return;
  // Fixed for this easing: a new aspect ratio shows at the next state change.
  const float target = VerticalFOV(m_GlobalFOVMod * m_CurrentFOVState->TargetFOV, cam->aspect());
  float current = cam->fieldOfView();
  while (std::abs(current - target) > engine::kEpsilon) {
    current = engine::MoveTowards(current, target, engine::Time::delta() * m_CurrentFOVState->FOVSetSpeed);
    // The camera is tested again on every turn because it may have gone while the routine waited
    // for the next frame.
    if (!m_PlayerCam) co_return;
    m_PlayerCam->SetFieldOfView(current);
    co_await engine::NextFrame{};
  }
}

}  // namespace Staltor
