/*
 * Forces change the velocity and move the raw position at once, FixedUpdate feeds in queued shares
 * and pulls toward rest, and Update eases a second, smoothed position after the raw one and writes
 * it to the transform. The raw state therefore changes only through forces, physics steps and
 * Reset, while the frame step just reads it.
 */
#include "player/springs/Spring.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Maths.h"
#include "engine/core/Runtime.h"

namespace Staltor {
namespace {

// Shares smaller than this count as an empty queue place.
constexpr float kZeroSqr = 9.99999944e-11f;

// Compares the squared length, so vectors shorter than about 0.00001 count as zero.
bool IsZero(const glm::vec3& v) { return glm::dot(v, v) < kZeroSqr; }

std::string VectorText(const glm::vec3& v) {
  return "(" + engine::FormatFixed(v.x, 2) + ", " + engine::FormatFixed(v.y, 2) + ", " + engine::FormatFixed(v.z, 2) +
         ")";
}

}  // namespace

std::string Spring::Data::ToString() const {
  return "Stiffness: " + VectorText(Stiffness) + " | Damping: " + VectorText(Damping);
}

// Stiffness and damping start at zero; until Adjust sets them, the spring neither pulls back nor
// loses velocity.
Spring::Spring(Type type, engine::Transform* transform, const glm::vec3& restVector, float lerpSpeed)
    : LerpSpeed(lerpSpeed), m_Type(type), m_Transform(transform), m_RestPosition(restVector) {}

void Spring::Reset() {
  m_Position = glm::vec3(0.0f);
  m_Velocity = glm::vec3(0.0f);
  m_DistributedForce.fill(glm::vec3(0.0f));
}

void Spring::Adjust(const glm::vec3& stiffness, const glm::vec3& damping) {
  m_Stiffness = stiffness;
  m_Damping = damping;
}

void Spring::AdvancePosition() {
  // Scale multiplies the whole position, not just the new movement, so a value below 1 shrinks it
  // again at every advance.
  m_Position = (m_Position + m_Velocity) * Scale;
  // A NaN would stick for good and throw the view off; an infinity is left to
  // show itself.
  for (int i = 0; i < 3; ++i)
    if (std::isnan(m_Position[i])) m_Position[i] = 0.0f;
}

void Spring::FixedUpdate() {
  if (!IsZero(m_DistributedForce[0])) {
    m_Velocity += m_DistributedForce[0];
    AdvancePosition();
    // Shift only as far as the queue holds anything.
    for (int i = 0; i < kQueueLength; ++i) {
      m_DistributedForce[static_cast<std::size_t>(i)] =
          i + 1 < kQueueLength ? m_DistributedForce[static_cast<std::size_t>(i + 1)] : glm::vec3(0.0f);
      // With shares in places 0 to 2, place 2 takes the empty place 3 and the loop ends there.
      if (IsZero(m_DistributedForce[static_cast<std::size_t>(i)])) break;
    }
  }
  // From position 1 at rest 0 with stiffness 0.1, damping 0.25 and Scale 1, a still spring gets
  // velocity -0.1, damped to -0.075, and moves to 0.925.
  m_Velocity += (m_RestPosition - m_Position) * m_Stiffness;
  m_Velocity *= glm::vec3(1.0f) - m_Damping;
  AdvancePosition();
}

void Spring::Update() { Update(engine::Time::delta()); }

void Spring::Update(float dt) {
  if (LerpSpeed > 0.0f) {
    // The clamp keeps a long frame from overshooting: 0.1 s at speed 25 gives 2.5, cut to 1, which
    // lands on the raw position.
    const float t = engine::Clamp01(dt * LerpSpeed);
    m_LerpedPosition += (m_Position - m_LerpedPosition) * t;
  } else {
    m_LerpedPosition = m_Position;
  }
  engine::Transform* tr = m_Transform.get();
  if (!tr) return;
  switch (m_Type) {
    case Type::DontUpdate:
      break;
    case Type::OverrideLocalPosition:
      tr->SetLocalPosition(m_LerpedPosition);
      break;
    case Type::AddToLocalPosition:
      // The add modes build on the transform's current value, so the offset piles up each frame
      // unless something else sets the base value again.
      tr->SetLocalPosition(tr->localPosition() + m_LerpedPosition);
      break;
    case Type::OverrideLocalRotation:
      tr->SetLocalEulerAngles(m_LerpedPosition);
      break;
    case Type::AddToLocalRotation:
      tr->SetLocalEulerAngles(tr->localEulerAngles() + m_LerpedPosition);
      break;
    case Type::OverrideLocalScale:
      tr->SetLocalScale(m_LerpedPosition);
      break;
    case Type::AddToLocalScale:
      tr->SetLocalScale(tr->localScale() + m_LerpedPosition);
      break;
  }
}

void Spring::AddForce(const glm::vec3& forceVector) {
  m_Velocity += forceVector;
  AdvancePosition();
}

void Spring::AddForce(const glm::vec3& forceVector, std::int32_t distribution) {
  if (distribution >= 2)
    AddDistributedForce(forceVector, distribution);
  else
    AddForce(forceVector);
}

void Spring::AddDistributedForce(const glm::vec3& force, std::int32_t distribution) {
  const int n = std::clamp<std::int32_t>(distribution, 1, kQueueLength);
  const glm::vec3 share = force / static_cast<float>(n);
  m_Velocity += share;
  AdvancePosition();
  // The first share has already acted, so n - 1 are queued: a force of 8 over 4 steps adds 2 now
  // and 2 in each of places 0 to 2. Shares of overlapping forces add up.
  for (int i = 0; i < n - 1; ++i) m_DistributedForce[static_cast<std::size_t>(i)] += share;
}

}  // namespace Staltor
