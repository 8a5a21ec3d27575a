#pragma once
// A sound of the equipment that plays a while after it is asked for (a
// shell landing after the shot), and one waiting for its time.

#include "player/surfaces/SoundPlayer.h"

namespace Staltor::Equipment {

struct DelayedSound {
  float Delay = 0.0f;  // seconds
  SoundPlayer Sound;
};

class QueuedSound {
 public:
  QueuedSound(const Equipment::DelayedSound& sound, float playTime) : m_DelayedSound(sound), m_PlayTime(playTime) {}
  const Equipment::DelayedSound& DelayedSound() const { return m_DelayedSound; }
  // Game time at which it is due.
  float PlayTime() const { return m_PlayTime; }

 private:
  Equipment::DelayedSound m_DelayedSound;
  float m_PlayTime;
};

}  // namespace Staltor::Equipment
