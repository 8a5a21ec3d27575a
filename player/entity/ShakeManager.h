#pragma once
// The class-wide shake message: a camera shake at a place, felt within a
// radius. The view motion and the footstep sounds listen to it.

#include <glm/glm.hpp>

#include "player/entity/Message.h"

namespace Staltor {

enum class ShakeType : int { Explosion = 0 };

class ShakeEventData {
 public:
  ShakeEventData(const glm::vec3& position, float radius, float scale, ShakeType shakeType)
      : m_Position(position), m_Radius(radius), m_Scale(scale), m_ShakeType(shakeType) {}

  const glm::vec3& Position() const { return m_Position; }
  float Radius() const { return m_Radius; }
  float Scale() const { return m_Scale; }
  Staltor::ShakeType ShakeType() const { return m_ShakeType; }

 private:
  glm::vec3 m_Position;
  float m_Radius;
  float m_Scale;
  Staltor::ShakeType m_ShakeType;
};

class ShakeManager {
 public:
  // Made on first use; lives as long as the program.
  static Message<ShakeEventData>& ShakeEvent();
};

}  // namespace Staltor
