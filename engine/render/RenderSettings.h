#pragma once
// The world's lighting and atmosphere. The sky clock writes it; the renderer
// reads it each frame. Plain data, one per runtime (see Get()).

#include <glm/glm.hpp>

namespace engine {

struct RenderSettings {
  glm::vec3 sunDirection{0.3f, -0.8f, 0.5f};  // the way the light travels, world space
  glm::vec3 sunColor{1.0f, 0.96f, 0.9f};
  float sunIntensity = 1.0f;
  glm::vec3 ambientColor{0.35f, 0.38f, 0.45f};
  glm::vec3 skyColor{0.45f, 0.62f, 0.85f};
  bool fogEnabled = true;
  glm::vec3 fogColor{0.62f, 0.70f, 0.80f};
  float fogDensity = 0.004f;  // exponential-squared fog

  // The settings of the current runtime (made on first use).
  static RenderSettings& Get();
};

}  // namespace engine
