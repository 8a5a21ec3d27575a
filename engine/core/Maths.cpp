#include "engine/core/Maths.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/noise.hpp>

namespace engine {

namespace {

// Wrapping is done in double: t / length in float loses enough that values
// just below a multiple of length would land at -tiny or exactly length.
double RepeatD(double t, double length) {
  if (!(length > 0.0)) return 0.0;
  double r = t - std::floor(t / length) * length;
  if (r < 0.0) r += length;
  return r;
}

float ToWrapped(double r, float length) {
  float f = static_cast<float>(r);
  // Rounding to float can carry a value just under length up to length itself;
  // modulo length that is 0, and 0 keeps the half-open range.
  return f >= length ? 0.0f : f;
}

double DeltaAngleD(double a, double b) {
  double d = RepeatD(b - a, 360.0);
  if (d > 180.0) d -= 360.0;
  return d;
}

glm::dvec3 D(const glm::vec3& v) { return glm::dvec3(v); }

constexpr double kRad2DegD = 180.0 / 3.14159265358979323846;

template <class V>
V ClampMagnitudeT(const V& v, float maxLength) {
  float m = std::max(maxLength, 0.0f);
  float sq = glm::dot(v, v);
  return sq > m * m ? v * (m / std::sqrt(sq)) : v;
}

// Below this |from| * |to| there is no direction to measure an angle from.
constexpr double kTinyLengthProduct = 1e-15;

}  // namespace

float InverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return Clamp01((v - a) / (b - a));
}

float Repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  return ToWrapped(RepeatD(t, length), length);
}

float PingPong(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  double r = RepeatD(t, 2.0 * length);
  return static_cast<float>(length - std::abs(r - length));
}

float DeltaAngle(float a, float b) { return static_cast<float>(DeltaAngleD(a, b)); }

float LerpAngle(float a, float b, float t) {
  return static_cast<float>(a + DeltaAngleD(a, b) * Clamp01(t));
}

float MoveTowards(float cur, float target, float maxDelta) {
  if (std::abs(target - cur) <= maxDelta) return target;
  return cur + Sign(target - cur) * maxDelta;
}

float MoveTowardsAngle(float cur, float target, float maxDelta) {
  float delta = DeltaAngle(cur, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(cur, cur + delta, maxDelta);
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = t * t * (3.0f - 2.0f * t);
  return to * t + from * (1.0f - t);
}

bool Approximately(float a, float b) {
  if (a == b) return true;
  float scale = std::max(std::abs(a), std::abs(b));
  return std::abs(b - a) < std::max(1e-6f * scale, kEpsilon * 8.0f);
}

float PerlinNoise(float x, float y) {
  // glm's gradient noise is roughly -1..1 (in practice a little inside it);
  // clamp anyway so callers can index tables with the result.
  return Clamp01(0.5f + 0.5f * glm::perlin(glm::vec2(x, y)));
}

glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t) { return a + (b - a) * Clamp01(t); }
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * Clamp01(t); }

glm::vec3 MoveTowards(const glm::vec3& cur, const glm::vec3& target, float maxDelta) {
  glm::vec3 d = target - cur;
  float sq = glm::dot(d, d);
  if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
  return cur + d * (maxDelta / std::sqrt(sq));
}

glm::vec2 ClampMagnitude(const glm::vec2& v, float maxLength) { return ClampMagnitudeT(v, maxLength); }
glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength) { return ClampMagnitudeT(v, maxLength); }

float Angle(const glm::vec3& from, const glm::vec3& to) {
  glm::dvec3 a = D(from);
  glm::dvec3 b = D(to);
  if (std::sqrt(glm::dot(a, a) * glm::dot(b, b)) < kTinyLengthProduct) return 0.0f;
  // atan2 of |cross| and dot stays accurate for nearly parallel vectors, where
  // acos of the normalised dot loses most of its digits.
  return static_cast<float>(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)) * kRad2DegD);
}

float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
  double side = glm::dot(D(axis), glm::cross(D(from), D(to)));
  return Angle(from, to) * (side >= 0.0 ? 1.0f : -1.0f);
}

glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal) {
  float sq = glm::dot(planeNormal, planeNormal);
  if (sq < 1e-30f) return v;
  return v - planeNormal * (glm::dot(v, planeNormal) / sq);
}

float Angle(const glm::quat& a, const glm::quat& b) {
  // The rotation taking a to b is conj(a) * b; its half-angle is the angle
  // between its vector part and its scalar part. |w| picks the shorter of the
  // two equivalent rotations q and -q.
  glm::quat q = glm::conjugate(a) * b;
  double s = glm::length(glm::dvec3(q.x, q.y, q.z));
  double c = std::abs(static_cast<double>(q.w));
  return static_cast<float>(2.0 * std::atan2(s, c) * kRad2DegD);
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
  return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
  t = Clamp01(t);
  glm::quat end = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(a * (1.0f - t) + end * t);
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f || maxDegreesDelta >= angle) return glm::normalize(to);
  // glm::slerp does not clamp, so a negative step turns away from the target.
  return glm::normalize(glm::slerp(from, to, maxDegreesDelta / angle));
}

}  // namespace engine
