#pragma once
// Random numbers for gameplay.
//
// Everything random in the game draws from a Random so a run can be repeated:
// seed Random::Global() (or the instance a system owns) and the same calls
// give the same numbers on every machine. The generator is xoshiro256**,
// seeded through splitmix64; a draw is a few arithmetic operations and never
// allocates. Not thread-safe: give each worker thread its own instance.

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

class Random {
 public:
  // The seed used by a default-constructed Random and by Global() until
  // somebody seeds it; the game seeds Global() itself at startup if it wants
  // a different world each run.
  static constexpr std::uint64_t kDefaultSeed = 0x5EED;

  struct State {
    std::uint64_t s[4];
    friend bool operator==(const State&, const State&) = default;
  };

  explicit Random(std::uint64_t seed = kDefaultSeed) { Seed(seed); }

  // The game-wide source (main thread).
  static Random& Global();

  void Seed(std::uint64_t seed);
  // For saving and restoring the exact position in the sequence. An all-zero
  // state (which the generator could never leave) is taken as Seed(0).
  State GetState() const { return state_; }
  void SetState(const State& state);

  std::uint64_t NextU64();
  std::uint32_t NextU32() { return static_cast<std::uint32_t>(NextU64() >> 32); }

  // In [0, 1], both ends included.
  float Value();
  // In [lo, hi], both ends included (either order).
  float Range(float lo, float hi);
  // In [lo, hi): never returns hi. lo >= hi returns lo. Every value equally
  // likely.
  int Range(int lo, int hi);
  // True with probability p (p <= 0 never, p >= 1 always).
  bool Chance(float p);

  // Uniform over the solid ball / the sphere / the disc of radius 1.
  glm::vec3 InsideUnitSphere();
  glm::vec3 OnUnitSphere();
  glm::vec2 InsideUnitCircle();

 private:
  // In [0, 1), on a grid of 2^-24, so that floats represent every value exactly.
  float Unit();

  State state_{};
};

}  // namespace engine
