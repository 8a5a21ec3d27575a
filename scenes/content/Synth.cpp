#include "scenes/content/Synth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Maths.h"

namespace scenes::content::synth {

namespace {

constexpr float kTwoPi = 2.0f * engine::kPi;
// ln(1000): a level falls by 60 dB when exp(-k t / t60) reaches 1/1000.
constexpr float kT60 = 6.9077553f;

// Rises linearly over attack, then falls by 60 dB over decay; 0 after that.
float Envelope(float t, float attack, float decay) {
  if (t < 0.0f) return 0.0f;
  if (t < attack) return t / attack;
  const float u = t - attack;
  return u > decay ? 0.0f : std::exp(-kT60 * u / decay);
}

}  // namespace

// --- filters ----------------------------------------------------------------------------

Biquad Biquad::LowPass(float hz, float q, int rate) {
  const float w = kTwoPi * hz / static_cast<float>(rate), c = std::cos(w), alpha = std::sin(w) / (2.0f * q);
  const float a0 = 1.0f + alpha;
  Biquad f;
  f.b0_ = (1.0f - c) * 0.5f / a0;
  f.b1_ = (1.0f - c) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2.0f * c / a0;
  f.a2_ = (1.0f - alpha) / a0;
  return f;
}

Biquad Biquad::HighPass(float hz, float q, int rate) {
  const float w = kTwoPi * hz / static_cast<float>(rate), c = std::cos(w), alpha = std::sin(w) / (2.0f * q);
  const float a0 = 1.0f + alpha;
  Biquad f;
  f.b0_ = (1.0f + c) * 0.5f / a0;
  f.b1_ = -(1.0f + c) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2.0f * c / a0;
  f.a2_ = (1.0f - alpha) / a0;
  return f;
}

Biquad Biquad::BandPass(float hz, float q, int rate) {
  const float w = kTwoPi * hz / static_cast<float>(rate), c = std::cos(w), alpha = std::sin(w) / (2.0f * q);
  const float a0 = 1.0f + alpha;
  Biquad f;
  f.b0_ = alpha / a0;
  f.b1_ = 0.0f;
  f.b2_ = -alpha / a0;
  f.a1_ = -2.0f * c / a0;
  f.a2_ = (1.0f - alpha) / a0;
  return f;
}

void Biquad::TakeCoefficients(const Biquad& o) {
  b0_ = o.b0_;
  b1_ = o.b1_;
  b2_ = o.b2_;
  a1_ = o.a1_;
  a2_ = o.a2_;
}

float Biquad::Step(float x) {
  const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

// --- the buffer -------------------------------------------------------------------------

Buffer::Buffer(float seconds, int rate)
    : s_(static_cast<std::size_t>(std::max(seconds, 0.0f) * static_cast<float>(rate)), 0.0f), rate_(rate) {}

void Buffer::Add(float t, float v) {
  const int i = Index(t);
  if (i >= 0 && static_cast<std::size_t>(i) < s_.size()) s_[static_cast<std::size_t>(i)] += v;
}

void Buffer::Impact(float at, const std::vector<Mode>& modes, float level, float click) {
  const int start = Index(at);
  const int clickSamples = std::max(1, static_cast<int>(click * static_cast<float>(rate_)));
  for (const Mode& m : modes) {
    if (m.hz * 2.0f >= static_cast<float>(rate_) || m.t60 <= 0.0f) continue;
    // A decaying sine r^n sin(wn) by its two-term recurrence: no sine or
    // exponential per sample.
    const float w = kTwoPi * m.hz / static_cast<float>(rate_);
    const float r = std::exp(-kT60 / (m.t60 * static_cast<float>(rate_)));
    const float a = 2.0f * r * std::cos(w), b = -r * r;
    float y1 = 0.0f, y0 = r * std::sin(w);
    const int n = static_cast<int>(m.t60 * static_cast<float>(rate_));
    for (int k = 1; k < n; ++k) {
      const int i = start + k;
      if (static_cast<std::size_t>(std::max(i, 0)) >= s_.size()) break;
      // A strike is never instant: the mode comes up over the contact time.
      const float onset =
          k < clickSamples
              ? 0.5f - 0.5f * std::cos(engine::kPi * static_cast<float>(k) / static_cast<float>(clickSamples))
              : 1.0f;
      if (i >= 0) s_[static_cast<std::size_t>(i)] += level * m.level * onset * y0;
      const float y = a * y0 + b * y1;
      y1 = y0;
      y0 = y;
    }
  }
}

void Buffer::NoiseBand(float at, float attack, float decay, float hz, float q, float level, engine::Random& rng,
                       float hzEnd) {
  const float length = attack + decay;
  const int start = Index(at), n = static_cast<int>(length * static_cast<float>(rate_));
  Biquad f = Biquad::BandPass(hz, q, rate_);
  for (int k = 0; k < n; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(rate_);
    if (hzEnd > 0.0f && (k & 31) == 0) {
      // A sweep: a new centre every 32 samples keeps the filter's state.
      f.TakeCoefficients(Biquad::BandPass(hz + (hzEnd - hz) * t / length, q, rate_));
    }
    const float v = f.Step(rng.Range(-1.0f, 1.0f)) * Envelope(t, attack, decay);
    const int i = start + k;
    if (i >= 0 && static_cast<std::size_t>(i) < s_.size()) s_[static_cast<std::size_t>(i)] += level * v;
  }
}

void Buffer::NoiseLow(float at, float attack, float decay, float hz, float level, engine::Random& rng) {
  const int start = Index(at), n = static_cast<int>((attack + decay) * static_cast<float>(rate_));
  Biquad f = Biquad::LowPass(hz, 0.707f, rate_);
  for (int k = 0; k < n; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(rate_);
    const float v = f.Step(rng.Range(-1.0f, 1.0f)) * Envelope(t, attack, decay);
    const int i = start + k;
    if (i >= 0 && static_cast<std::size_t>(i) < s_.size()) s_[static_cast<std::size_t>(i)] += level * v;
  }
}

void Buffer::Thump(float at, float attack, float decay, float hz, float hzEnd, float level) {
  const float length = attack + decay;
  const int start = Index(at), n = static_cast<int>(length * static_cast<float>(rate_));
  float phase = 0.0f;
  for (int k = 0; k < n; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(rate_);
    // The pitch falls quickly at first, as a struck membrane's does.
    const float f = hzEnd + (hz - hzEnd) * std::exp(-t / (0.25f * length));
    phase += kTwoPi * f / static_cast<float>(rate_);
    const int i = start + k;
    if (i >= 0 && static_cast<std::size_t>(i) < s_.size())
      s_[static_cast<std::size_t>(i)] += level * Envelope(t, attack, decay) * std::sin(phase);
  }
}

void Buffer::Creak(float at, float length, float rateLo, float rateHi, const std::vector<Mode>& body, float level,
                   engine::Random& rng) {
  const int start = Index(at), n = static_cast<int>(length * static_cast<float>(rate_));
  std::vector<Biquad> modes;
  std::vector<float> makeUp;
  for (const Mode& m : body) {
    // A resonance's Q from how long it rings: Q = pi f t60 / ln(1000).
    const float q = std::max(engine::kPi * m.hz * m.t60 / kT60, 0.5f);
    modes.push_back(Biquad::BandPass(m.hz, q, rate_));
    // A band-pass answers a single impulse with a ring only alpha / (1 +
    // alpha) high; scaled back up, each catch of the hinge rings at about
    // the mode's level.
    const float alpha = std::sin(kTwoPi * m.hz / static_cast<float>(rate_)) / (2.0f * q);
    makeUp.push_back((1.0f + alpha) / alpha);
  }
  float rate = 0.5f * (rateLo + rateHi), next = 0.0f;
  const float edge = std::min(0.05f, 0.25f * length);
  for (int k = 0; k < n; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(rate_);
    float x = 0.0f;
    if (t >= next) {
      // The hinge catches and slips: an impulse, then a wait set by the
      // wandering rate.
      x = rng.Range(0.6f, 1.0f);
      rate = engine::Clamp(rate + rng.Range(-0.25f, 0.25f) * (rateHi - rateLo), rateLo, rateHi);
      next = t + 1.0f / rate;
    }
    float v = 0.0f;
    for (std::size_t m = 0; m < modes.size(); ++m) v += body[m].level * makeUp[m] * modes[m].Step(x);
    const float fade = std::min({1.0f, t / edge, (length - t) / edge});
    const int i = start + k;
    if (i >= 0 && static_cast<std::size_t>(i) < s_.size()) s_[static_cast<std::size_t>(i)] += level * fade * v;
  }
}

void Buffer::Pluck(float at, float hz, float ring, float level, float brightness, engine::Random& rng) {
  // The loop's delay is one period; the averaging filter adds half a sample
  // and a first-order all-pass the fraction left, so the pitch is true.
  const float period = static_cast<float>(rate_) / hz;
  const int delay = std::max(2, static_cast<int>(period - 0.5f));
  const float frac = std::clamp(period - 0.5f - static_cast<float>(delay), 0.0f, 0.999f);
  const float c = (1.0f - frac) / (1.0f + frac);
  std::vector<float> line(static_cast<std::size_t>(delay));
  float smooth = 0.0f;
  for (float& v : line) {
    // The pick: noise, dulled by how soft the pluck is.
    smooth += (1.0f - 0.8f * (1.0f - brightness)) * (rng.Range(-1.0f, 1.0f) - smooth);
    v = smooth;
  }
  // Fall by 60 dB over `ring`: hz periods a second, each scaled by g.
  const float g = std::pow(10.0f, -3.0f / (ring * hz));
  const int start = Index(at), n = static_cast<int>(ring * static_cast<float>(rate_));
  std::size_t p = 0;
  float apX = 0.0f, apY = 0.0f;
  for (int k = 0; k < n; ++k) {
    const std::size_t q = (p + 1) % line.size();
    const float avg = g * 0.5f * (line[p] + line[q]);
    const float y = c * avg + apX - c * apY;
    apX = avg;
    apY = y;
    const float out = line[p];
    line[p] = y;
    p = q;
    const int i = start + k;
    if (i >= 0 && static_cast<std::size_t>(i) < s_.size()) s_[static_cast<std::size_t>(i)] += level * out;
  }
}

void Buffer::Tone(float at, float length, float hz, float level, float attack, float release, float warmth) {
  const int start = Index(at), n = static_cast<int>((length + release) * static_cast<float>(rate_));
  // A rotating phasor gives the sine; the harmonics follow from it.
  const float w = kTwoPi * hz / static_cast<float>(rate_), cw = std::cos(w), sw = std::sin(w);
  float c = 1.0f, sn = 0.0f;
  for (int k = 0; k < n; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(rate_);
    float env = t < attack ? 0.5f - 0.5f * std::cos(engine::kPi * t / attack) : 1.0f;
    if (t > length) env *= 0.5f + 0.5f * std::cos(engine::kPi * std::min((t - length) / release, 1.0f));
    const float s2 = 2.0f * sn * c, s3 = sn * (3.0f - 4.0f * sn * sn);
    const float v = sn + warmth * (0.5f * s2 + 0.25f * s3);
    const int i = start + k;
    if (i >= 0 && static_cast<std::size_t>(i) < s_.size()) s_[static_cast<std::size_t>(i)] += level * env * v;
    const float nc = c * cw - sn * sw;
    sn = sn * cw + c * sw;
    c = nc;
    if ((k & 1023) == 0) {
      // Rounding would let the phasor's length drift.
      const float len = std::sqrt(c * c + sn * sn);
      c /= len;
      sn /= len;
    }
  }
}

void Buffer::LowPassAll(float hz) {
  Biquad f = Biquad::LowPass(hz, 0.707f, rate_);
  for (float& v : s_) v = f.Step(v);
}

void Buffer::WrapTail(float loopEnd) {
  const std::size_t end = std::min(s_.size(), static_cast<std::size_t>(Index(loopEnd)));
  if (end == 0) return;
  for (std::size_t i = end; i < s_.size(); ++i) s_[(i - end) % end] += s_[i];
  s_.resize(end);
}

void Buffer::Normalise(float peak) {
  float hi = 0.0f;
  for (float v : s_) hi = std::max(hi, std::abs(v));
  if (hi <= 0.0f) return;
  const float k = peak / hi;
  for (float& v : s_) v *= k;
}

std::shared_ptr<engine::AudioClip> Buffer::Clip(const std::string& name) const {
  return engine::AudioClip::FromSamples(name, s_, 1, rate_);
}

float Note(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

}  // namespace scenes::content::synth
