#pragma once
// Maths helpers the game code leans on: scalar easing and wrapping, angles in
// degrees, noise, and a few vector/quaternion helpers on top of glm.
//
// Conventions, because game code ported from elsewhere depends on them:
//   * angles are in degrees unless a name says otherwise;
//   * Lerp clamps t to 0..1, LerpUnclamped does not;
//   * Sign(0) is 1, not 0;
//   * nothing here returns NaN for finite input (zero vectors, a == b ranges
//     and zero lengths all have a defined answer).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// The smallest positive float. "x > kEpsilon" reads as "x is not zero"; for a
// tolerance use Approximately.
inline constexpr float kEpsilon = 1.40129846e-45f;

// --- Scalars ----------------------------------------------------------------

// Expects lo <= hi. NaN passes through.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

// Where v lies between a and b, clamped to 0..1. An empty range (a == b) gives
// 0 rather than NaN.
float InverseLerp(float a, float b, float v);

// t wrapped into [0, length): Repeat(-1, 360) is 359. length must be > 0; a
// non-positive length gives 0.
float Repeat(float t, float length);

// Goes 0 -> length -> 0 as t goes 0 -> length -> 2 * length, and so on.
float PingPong(float t, float length);

// Shortest signed turn from a to b, in degrees, in [-180, 180].
float DeltaAngle(float a, float b);

// Lerp between angles (degrees) the shorter way round; t is clamped. The
// result is not wrapped: LerpAngle(350, 10, 0.5) is 360.
float LerpAngle(float a, float b, float t);

// Steps cur towards target by at most maxDelta, never past it. A negative
// maxDelta moves away.
float MoveTowards(float cur, float target, float maxDelta);

// MoveTowards for angles in degrees, going the shorter way round.
float MoveTowardsAngle(float cur, float target, float maxDelta);

// Interpolates from -> to with an ease-in/ease-out curve (3t^2 - 2t^3) over
// t in 0..1 (clamped). Note the argument order: the ends, then t.
float SmoothStep(float from, float to, float t);

constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

// True when a and b differ by less than a millionth of the larger magnitude.
// The tolerance is relative, so Approximately(1e-10f, 0) is false: compare
// near-zero values against an explicit tolerance instead.
bool Approximately(float a, float b);

// Smooth gradient noise in 0..1; 0.5 on integer coordinates. The same (x, y)
// always gives the same value.
float PerlinNoise(float x, float y);

// --- Vectors ----------------------------------------------------------------

glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t);
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);

// Moves cur straight towards target by at most maxDelta, never past it.
glm::vec3 MoveTowards(const glm::vec3& cur, const glm::vec3& target, float maxDelta);

// v shortened to at most maxLength (a negative maxLength counts as 0).
glm::vec2 ClampMagnitude(const glm::vec2& v, float maxLength);
glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength);

// Unsigned angle between two directions in degrees, 0..180. 0 if either is
// (nearly) zero.
float Angle(const glm::vec3& from, const glm::vec3& to);

// Angle from -> to in degrees, negative when the turn is clockwise looking
// down axis (i.e. when cross(from, to) points away from axis).
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);

// v with its component along planeNormal removed. planeNormal need not be unit
// length; a zero normal leaves v unchanged.
glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal);

// --- Rotations ---------------------------------------------------------------

// Angle in degrees (0..180) of the rotation taking a to b.
float Angle(const glm::quat& a, const glm::quat& b);

// Both take the shorter way round, clamp t to 0..1 and return a unit
// quaternion. Lerp is the cheaper, non-constant-speed one.
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);

// Rotates from towards to by at most maxDegreesDelta, never past it.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta);

}  // namespace engine
