#pragma once
// Keyed curves for tuning values over time or distance (throttle response,
// fog by hour, damage by speed...).
//
// Between two keys the curve is a cubic Hermite segment shaped by the left
// key's outTangent and the right key's inTangent (slopes in value per unit of
// time). Before the first key it holds the first value, after the last key
// the last value; an empty curve is 0 everywhere. A non-finite tangent on
// either side of a segment makes it a step: it holds the left key's value up
// to the right key.

#include <initializer_list>
#include <span>
#include <vector>

namespace engine {

struct CurveKey {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

class Curve {
 public:
  Curve() = default;
  // Keys in any order; later keys at an already used time are dropped.
  Curve(std::initializer_list<CurveKey> keys);

  // A straight line from (t0, v0) to (t1, v1), held flat outside it. With
  // t0 == t1 there is no line: the curve is v0 everywhere.
  static Curve Linear(float t0, float v0, float t1, float v1);
  // From (t0, v0) to (t1, v1) easing out of the first key and into the last.
  static Curve EaseInOut(float t0, float v0, float t1, float v1);
  // v everywhere, keyed at 0 and 1 so it has the usual 0..1 length.
  static Curve Constant(float v);
  static Curve Constant(float t0, float t1, float v);

  // Inserts key in time order and returns its index, or -1 (curve unchanged)
  // if a key already sits at that time or the time is not finite.
  int AddKey(const CurveKey& key);
  int AddKey(float time, float value) { return AddKey(CurveKey{time, value, 0.0f, 0.0f}); }

  // Never allocates.
  float Evaluate(float t) const;

  std::span<const CurveKey> Keys() const { return keys_; }
  bool Empty() const { return keys_.empty(); }
  // Times of the first and last key (0 for an empty curve).
  float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
  float Length() const { return EndTime() - StartTime(); }

 private:
  std::vector<CurveKey> keys_;  // strictly increasing time
};

}  // namespace engine
