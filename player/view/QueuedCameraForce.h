#pragma once
// A delayed camera force waiting for its time.

#include "player/view/DelayedCameraForce.h"

namespace Staltor::Equipment {

class QueuedCameraForce {
 public:
  QueuedCameraForce(const DelayedCameraForce& force, float playTime) : m_DelayedForce(force), m_PlayTime(playTime) {}

  const DelayedCameraForce& DelayedForce() const { return m_DelayedForce; }
  // Game time at which it is due.
  float PlayTime() const { return m_PlayTime; }

 private:
  DelayedCameraForce m_DelayedForce;
  float m_PlayTime;
};

}  // namespace Staltor::Equipment
