#include "player/view/CameraShake.h"

#include <cmath>

#include "engine/core/Random.h"
#include "player/entity/GameTime.h"

namespace Staltor {
namespace {

// Each axis of a shake gets its own sign, drawn once as the shake starts: a
// draw in 0..99 above 50 is +1. That is 49 in 100, a hair in favour of -1,
// which the shakes were tuned with; from the seeded source, so a test sees
// the same shake every run.
constexpr int kSignDraws = 100;
constexpr int kPositiveAbove = 50;

float RandomSign() { return engine::Random::Global().Range(0, kSignDraws) > kPositiveAbove ? 1.0f : -1.0f; }

}  // namespace

CameraShake::CameraShake(const CameraShakeSettings& settings, Spring& positionSpring, Spring& rotationSpring,
                         float scale)
    : m_Settings(settings),
      m_PositionSpring(&positionSpring),
      m_RotationSpring(&rotationSpring),
      m_Speed(settings.Speed),
      m_Scale(scale),
      xSign(RandomSign()),
      ySign(RandomSign()),
      zSign(RandomSign()),
      m_EndTime(GameTime() + settings.Duration) {}

bool CameraShake::IsDone() const { return GameTime() > m_EndTime; }

void CameraShake::Update() {
  const float remaining = m_EndTime - GameTime();
  const float phase = remaining * m_Speed;
  // A shake with no length sits at the end of its decay instead of dividing by 0.
  const float life = m_Settings.Duration > 0.0f ? 1.0f - remaining / m_Settings.Duration : 1.0f;
  const float decay = m_Settings.Decay.Evaluate(life);
  const glm::vec3 path(xSign * std::sin(phase), ySign * std::cos(phase), zSign * std::sin(phase));
  m_PositionSpring->AddForce(m_Settings.PositionAmplitude * path * m_Scale * decay);
  m_RotationSpring->AddForce(m_Settings.RotationAmplitude * path * m_Scale * decay);
}

}  // namespace Staltor
