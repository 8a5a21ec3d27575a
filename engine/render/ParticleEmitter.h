#pragma once
// Particles: small camera-facing quads (smoke, sparks, dust) thrown from the
// emitter's object along its forward axis.
//
// The pool is made once, at maxParticles; emission beyond it waits for
// particles to die, so a steady effect allocates nothing. Particles move in
// the frame step with the frame time and are drawn after the transparent
// world. A new emitter plays as soon as it is created, unless settings say
// otherwise or game code has already told it to play or stop.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace engine {

class Texture;

struct ParticleSettings {
  int maxParticles = 200;
  float emissionRate = 10.0f;  // particles per second while playing
  int burst = 0;               // thrown at once by Play()
  bool looping = true;
  float duration = 1.0f;  // seconds of emission when not looping
  float lifetimeMin = 1.0f, lifetimeMax = 2.0f;
  float speedMin = 1.0f, speedMax = 2.0f;  // m/s
  float sizeMin = 0.2f, sizeMax = 0.4f;    // metres across
  float endSizeScale = 1.0f;               // size at death over size at birth
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float gravity = 0.0f;     // multiples of 9.81 m/s^2, pulling down
  float drag = 0.0f;        // per second
  float coneAngle = 25.0f;  // degrees off forward; 180 throws all round
  float radius = 0.0f;      // birth anywhere within this sphere
  bool worldSpace = true;   // false: particles ride along with the object
  bool playOnCreate = true;
  bool additive = false;             // glowing sparks add light; smoke blends
  std::shared_ptr<Texture> texture;  // none: a soft round puff
};

class ParticleEmitter final : public Component {
 public:
  struct Particle {
    glm::vec3 position{0.0f};  // world space, or the object's with worldSpace off
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
  };

  ParticleEmitter();
  explicit ParticleEmitter(const ParticleSettings& s);
  ParticleEmitter(const ParticleEmitter& o);

  // Starts emitting (and throws the burst); running particles go on.
  void Play();
  // Stops emitting; with clear, the living particles go at once too.
  void Stop(bool clear = false);
  void Clear() { count_ = 0; }
  bool isPlaying() const { return playing_; }
  // Playing, or particles still in the air.
  bool isAlive() const { return playing_ || count_ > 0; }

  float emissionRate() const { return settings_.emissionRate; }
  void SetEmissionRate(float perSecond) { settings_.emissionRate = perSecond > 0 ? perSecond : 0.0f; }
  // Throws n particles now, playing or not.
  void Emit(int n);

  int particleCount() const { return count_; }
  const Particle* particles() const { return pool_.data(); }
  // Colour and size of a living particle, by its age.
  glm::vec4 ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  const ParticleSettings& settings() const { return settings_; }
  // Replaces the settings; a new pool size takes effect at once (particles cleared).
  void SetSettings(const ParticleSettings& s);

  // Advances by dt seconds; the frame step calls it with the frame time.
  void Simulate(float dt);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  void Spawn();

  ParticleSettings settings_;
  std::vector<Particle> pool_;  // sized maxParticles; the first count_ are alive
  int count_ = 0;
  bool playing_ = false;
  bool told_ = false;  // game code called Play or Stop before creation
  float emitDebt_ = 0.0f;
  float elapsed_ = 0.0f;
  Random random_;
};

}  // namespace engine
