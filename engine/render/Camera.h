#pragma once
// A camera on a scene object: it looks along its object's forward axis (+z)
// with its up axis up.
//
// One camera draws at a time: the one most recently enabled that is still
// active and enabled. Switching a camera off hands the picture back to the
// one enabled before it.
//
// Screen points are pixels with the origin at the bottom-left and y up;
// viewport points run 0..1 the same way. A projected point's z is its
// distance in front of the camera in metres (negative behind it).

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Ray.h"

namespace engine {

class Camera final : public Component {
 public:
  Camera() = default;
  Camera(const Camera& o);

  // The drawing camera of the current runtime, or none.
  static Camera* Current();

  // Vertical field of view in degrees.
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  float nearClip() const { return near_; }
  void SetNearClip(float metres);
  float farClip() const { return far_; }
  void SetFarClip(float metres);
  // Width over height: the screen's unless set.
  float aspect() const;
  void SetAspect(float aspect);
  void ResetAspect() { aspect_ = 0.0f; }

  // Pixels of the screen the camera draws to.
  glm::vec2 pixelSize() const;

  // OpenGL matrices: the view flips z (our world is left-handed, GL's eye
  // space looks down -z), the projection maps depth to -1..1.
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;
  glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

  // Rays from the near plane through a point of the picture.
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  Ray ViewportPointToRay(const glm::vec2& viewport) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  // z is the distance in front of the camera.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  float aspect_ = 0.0f;  // 0: follow the screen
};

}  // namespace engine
