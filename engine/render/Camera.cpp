/*
 * Turns lens settings and the object's transform into view and projection matrices, and maps
 * points between world, viewport and pixels. The screen functions only scale by the pixel size and
 * leave the rest to the viewport ones. Rays and projected points go through the matrices, while
 * ViewportToWorldPoint works from the field of view directly. A camera joins the renderer when
 * enabled and leaves it when disabled, and Current asks that renderer for its camera.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

namespace engine {

Camera::Camera(const Camera& o)
    : Component(o), fieldOfView_(o.fieldOfView_), near_(o.near_), far_(o.far_), aspect_(o.aspect_) {}

Camera* Camera::Current() {
  Runtime* rt = Runtime::Current();
  Renderer* r = rt ? rt->service<Renderer>() : nullptr;
  return r ? r->camera() : nullptr;
}

void Camera::SetFieldOfView(float degrees) { fieldOfView_ = std::clamp(degrees, 0.01f, 179.0f); }
void Camera::SetNearClip(float metres) { near_ = std::max(metres, 1e-4f); }
void Camera::SetFarClip(float metres) { far_ = std::max(metres, 1e-3f); }
// Zero, negatives and NaN all become 0, which aspect() reads as unset.
void Camera::SetAspect(float aspect) { aspect_ = aspect > 0 ? aspect : 0.0f; }

glm::vec2 Camera::pixelSize() const { return glm::vec2(Renderer::CurrentScreenSize()); }

float Camera::aspect() const {
  if (aspect_ > 0) return aspect_;
  const glm::vec2 s = pixelSize();
  return s.y > 0 ? s.x / s.y : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  // The conjugate inverts only a unit quaternion, hence the normalize first.
  const glm::mat4 r = glm::mat4_cast(glm::conjugate(glm::normalize(t.rotation())));
  const glm::mat4 world = glm::translate(r, -t.position());
  // Our z points into the picture; GL's eye looks down -z.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * world;
}

glm::mat4 Camera::projectionMatrix() const {
  // Keeps far beyond near whatever order the setters were called in: near 10 with far 5 gives
  // 10.01. Equal planes would make the projection divide by zero.
  const float n = near_, f = std::max(far_, near_ * 1.001f);
  return glm::perspective(glm::radians(fieldOfView_), aspect(), n, f);
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
  const glm::mat4 inv = glm::inverse(viewProjectionMatrix());
  const glm::vec2 ndc = viewport * 2.0f - 1.0f;
  // The same picture point at both ends of GL's depth range, -1 and 1; dividing by w afterwards
  // undoes the perspective.
  glm::vec4 a = inv * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 b = inv * glm::vec4(ndc, 1.0f, 1.0f);
  const glm::vec3 nearPoint = glm::vec3(a) / a.w, farPoint = glm::vec3(b) / b.w;
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const { return ViewportPointToRay(screen / pixelSize()); }

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec4 clip = viewProjectionMatrix() * glm::vec4(world, 1.0f);
  // w is the distance in front of the eye; keep the division defined on the eye plane.
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  const glm::vec2 ndc = glm::vec2(clip) / w;
  // Measured along the forward axis in metres, since clip depth is not linear in distance.
  const float depth = glm::dot(world - transform().position(), transform().forward());
  return {ndc * 0.5f + 0.5f, depth};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec3 v = WorldToViewportPoint(world);
  return {glm::vec2(v) * pixelSize(), v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  // Through the eye (not the near plane), scaled to the asked depth.
  const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
  const glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
  // The picture point at depth 1: with 60 degrees and viewport y = 1, local y is tan 30° = 0.577.
  // Multiplying by viewport.z then reaches the asked depth.
  const glm::vec3 local(ndc.x * tanHalf * aspect(), ndc.y * tanHalf, 1.0f);
  const Transform& t = transform();
  return t.position() + t.rotation() * (local * viewport.z);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint({glm::vec2(screen) / pixelSize(), screen.z});
}

void Camera::OnEnable() { Renderer::Get().Add(*this); }

void Camera::OnDisable() {
  if (auto* r = sceneObject().scene().runtime().service<Renderer>()) r->Remove(*this);
}

}  // namespace engine
