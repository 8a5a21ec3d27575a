#pragma once
// One running camera shake: pushes the view's two shake springs along a
// sine/cosine path that fades over the shake's life.

#include "player/springs/Spring.h"
#include "player/view/CameraShakeSettings.h"

namespace Staltor {

class CameraShake {
 public:
  // Draws the three signs from the game's random source and ends Duration
  // seconds from now.
  CameraShake(const CameraShakeSettings& settings, Spring& positionSpring, Spring& rotationSpring, float scale);

  bool IsDone() const;
  // Adds this physics step's forces.
  void Update();

 private:
  CameraShakeSettings m_Settings;
  Spring* m_PositionSpring;
  Spring* m_RotationSpring;
  float m_Speed;
  float m_Scale;
  float xSign;
  float ySign;
  float zSign;
  float m_EndTime;
};

}  // namespace Staltor
