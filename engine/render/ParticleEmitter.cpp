/*
 * Ages, moves and emits the particles of one effect in a pool whose first count_ slots are the
 * living. Spawn fills the next free slot, and Simulate moves the last living particle into the
 * slot of one that dies. OnFrame drives Simulate, which ages the living first and emits
 * afterwards; the Renderer then reads the pool, ColorOf and SizeOf to draw. Spawn does not check
 * for room, so its callers compare count_ with the pool size first.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Maths.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
// Each emitter draws from its own sequence: how many puffs of smoke were
// shown must never shift the numbers that game rules draw.
std::uint64_t NextSeed() {
  static std::uint64_t n = 0;
  return 0x9A271C1E5ull + ++n;
}
}  // namespace

ParticleEmitter::ParticleEmitter() : random_(NextSeed()) {}

ParticleEmitter::ParticleEmitter(const ParticleSettings& s) : settings_(s), random_(NextSeed()) {}

ParticleEmitter::ParticleEmitter(const ParticleEmitter& o)
    : Component(o), settings_(o.settings_), playing_(o.playing_), told_(o.told_), random_(NextSeed()) {}

void ParticleEmitter::SetSettings(const ParticleSettings& s) {
  const bool resize = s.maxParticles != settings_.maxParticles;
  settings_ = s;
  if (resize && !pool_.empty()) {
    pool_.assign(static_cast<std::size_t>(std::max(settings_.maxParticles, 0)), Particle{});
    count_ = 0;
  }
}

void ParticleEmitter::OnCreate() {
  pool_.assign(static_cast<std::size_t>(std::max(settings_.maxParticles, 0)), Particle{});
  if (!told_ && settings_.playOnCreate) Play();
}

void ParticleEmitter::Play() {
  told_ = true;
  if (!playing_) {
    playing_ = true;
    elapsed_ = 0.0f;
    emitDebt_ = 0.0f;
  }
  // Outside the test above: Play on a running emitter throws another burst but does not restart
  // its duration.
  if (settings_.burst > 0) Emit(settings_.burst);
}

void ParticleEmitter::Stop(bool clear) {
  told_ = true;
  playing_ = false;
  emitDebt_ = 0.0f;
  if (clear) count_ = 0;
}

void ParticleEmitter::Emit(int n) {
  if (pool_.empty()) pool_.assign(static_cast<std::size_t>(std::max(settings_.maxParticles, 0)), Particle{});
  for (int i = 0; i < n && count_ < static_cast<int>(pool_.size()); ++i) Spawn();
}

void ParticleEmitter::Spawn() {
  const ParticleSettings& s = settings_;
  Particle& p = pool_[static_cast<std::size_t>(count_++)];
  // A direction in the cone round +z: uniform over the cap of the sphere.
  const float cosMax = std::cos(glm::radians(std::clamp(s.coneAngle, 0.0f, 180.0f)));
  // Area on a sphere goes with the span of the cosine, so an even draw of cosT spreads directions
  // evenly: a cone of 60 degrees draws from 1 down to 0.5.
  const float cosT = LerpUnclamped(1.0f, cosMax, random_.Value());
  const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
  const float phi = random_.Range(0.0f, 2.0f * kPi);
  glm::vec3 dir(sinT * std::cos(phi), sinT * std::sin(phi), cosT);
  glm::vec3 pos = s.radius > 0 ? random_.InsideUnitSphere() * s.radius : glm::vec3(0.0f);
  if (s.worldSpace) {
    const Transform& t = transform();
    dir = t.rotation() * dir;
    pos = t.position() + t.rotation() * pos;
  }
  p.position = pos;
  p.velocity = dir * random_.Range(s.speedMin, s.speedMax);
  p.age = 0.0f;
  // ColorOf and SizeOf divide by the lifetime, so it must not be 0.
  p.lifetime = std::max(random_.Range(s.lifetimeMin, s.lifetimeMax), 1e-3f);
  p.size = random_.Range(s.sizeMin, s.sizeMax);
}

void ParticleEmitter::Simulate(float dt) {
  if (dt <= 0) return;
  // The living age first; those born this step start at age 0 where the
  // emitter is now.
  const glm::vec3 gravity(0.0f, -9.81f * settings_.gravity, 0.0f);
  // Dividing keeps the factor above 0 however long the step: drag 4 at dt 0.5 gives 1/3, where 1 -
  // drag * dt would give -1 and reverse the motion.
  const float keep = settings_.drag > 0 ? 1.0f / (1.0f + settings_.drag * dt) : 1.0f;
  for (int i = 0; i < count_;) {
    Particle& p = pool_[static_cast<std::size_t>(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // i stays put, so the particle moved in is aged in this same pass.
      p = pool_[static_cast<std::size_t>(--count_)];  // order does not matter: the last takes the slot
      continue;
    }
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!playing_) return;
  if (pool_.empty()) pool_.assign(static_cast<std::size_t>(std::max(settings_.maxParticles, 0)), Particle{});
  float span = dt;
  if (!settings_.looping) {
    span = std::min(dt, std::max(0.0f, settings_.duration - elapsed_));
    elapsed_ += dt;
  }
  emitDebt_ += settings_.emissionRate * span;
  // At rate 10 and dt 0.03 the debt grows by 0.3 a step: the fourth reaches 1.2, throws one and
  // keeps 0.2. Births that find the pool full are dropped, not owed.
  const int n = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(n);
  for (int i = 0; i < n && count_ < static_cast<int>(pool_.size()); ++i) Spawn();
  if (!settings_.looping && elapsed_ >= settings_.duration) playing_ = false;
}

glm::vec4 ParticleEmitter::ColorOf(const Particle& p) const {
  const float t = Clamp01(p.age / p.lifetime);
  return settings_.startColor + (settings_.endColor - settings_.startColor) * t;
}

float ParticleEmitter::SizeOf(const Particle& p) const {
  const float t = Clamp01(p.age / p.lifetime);
  return p.size * LerpUnclamped(1.0f, settings_.endSizeScale, t);
}

void ParticleEmitter::OnFrame() { Simulate(Time::delta()); }

void ParticleEmitter::OnEnable() { Renderer::Get().Add(*this); }

void ParticleEmitter::OnDisable() {
  // Looks the service up instead of calling Renderer::Get, which would make a renderer just to
  // leave it.
  if (auto* r = sceneObject().scene().runtime().service<Renderer>()) r->Remove(*this);
}

}  // namespace engine
