// The game's one random generator (xoshiro256**): the same seed gives the same draws on
// every platform, which the replay of a round relies on.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace bt {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : m_baseSeed(seed) { Seed(seed); }
  void Seed(uint64_t seed);
  /// The seed given last.
  uint64_t LastSeed() const { return m_seed; }
  /// The seed the generator was made with: the run's seed, which a round's report names.
  uint64_t BaseSeed() const { return m_baseSeed; }
  uint64_t NextU64();
  /// Integer in [a, b): b is excluded; returns a when b <= a.
  int Range(int a, int b);
  /// Float in [a, b]: both ends included.
  float Range(float a, float b);
  /// Float in [0, 1], both ends included.
  float Value();
  Vector2 InsideUnitCircle();
  Vector3 InsideUnitSphere();
  Vector3 OnUnitSphere();

 private:
  uint64_t m_state[4] = {};
  uint64_t m_seed = 1;
  uint64_t m_baseSeed = 1;
};

}  // namespace bt
