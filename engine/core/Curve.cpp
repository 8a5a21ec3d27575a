/*
 * Builds keyed curves and samples them. The factories and the list constructor insert through
 * AddKey, which keeps key times finite, sorted and unique. Evaluate relies on that for its binary
 * search and for dividing by the gap between neighbouring keys.
 */
#include "engine/core/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

Curve::Curve(std::initializer_list<CurveKey> keys) {
  keys_.reserve(keys.size());
  for (const CurveKey& k : keys) AddKey(k);
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  Curve c;
  if (t0 == t1) {
    c.AddKey(t0, v0);
    return c;
  }
  // The same slope at both ends reduces the cubic to a line; swapped times work too, as AddKey
  // sorts.
  float slope = (v1 - v0) / (t1 - t0);
  c.keys_.reserve(2);
  c.AddKey({t0, v0, slope, slope});
  c.AddKey({t1, v1, slope, slope});
  return c;
}

// Zero tangents flatten both ends: from (0, 0) to (1, 1), a quarter of the way gives 0.15625.
Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
  Curve c;
  c.keys_.reserve(2);
  c.AddKey(t0, v0);
  c.AddKey(t1, v1);
  return c;
}

Curve Curve::Constant(float v) { return Constant(0.0f, 1.0f, v); }

Curve Curve::Constant(float t0, float t1, float v) { return EaseInOut(t0, v, t1, v); }

int Curve::AddKey(const CurveKey& key) {
  if (!std::isfinite(key.time)) return -1;
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const CurveKey& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) return -1;
  it = keys_.insert(it, key);
  return static_cast<int>(it - keys_.begin());
}

float Curve::Evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  const CurveKey& first = keys_.front();
  // Written so that NaN also reads as "before the first key".
  if (!(t > first.time)) return first.value;
  const CurveKey& last = keys_.back();
  if (t >= last.time) return last.value;

  // First key strictly after t: neither the first key nor past the end, given
  // the checks above.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), t,
                             [](float x, const CurveKey& k) { return x < k.time; });
  // At a key's exact time that key is k0, so a step takes its new value there.
  const CurveKey& k1 = *it;
  const CurveKey& k0 = *(it - 1);

  float dt = k1.time - k0.time;
  // Tangents are per unit of time while s runs from 0 to 1, hence the scaling by dt.
  float m0 = k0.outTangent * dt;
  float m1 = k1.inTangent * dt;
  if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;

  float s = (t - k0.time) / dt;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  float h10 = s3 - 2.0f * s2 + s;
  float h01 = -2.0f * s3 + 3.0f * s2;
  float h11 = s3 - s2;
  return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

}  // namespace engine
