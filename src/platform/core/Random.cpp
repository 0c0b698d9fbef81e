/*
 * Integer, float and vector draws are all shaped from NextU64, which steps the four state words
 * that Seed fills. They share one sequence, so adding, dropping or reordering draws changes what
 * later callers get.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace bt {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
  m_seed = seed;
  uint64_t s = seed;
  // SplitMix moves s on each time, so the words differ even for seed 0; an all-zero state would
  // yield only zeros.
  for (auto& word : m_state) word = SplitMix(s);
}

uint64_t Random::NextU64() {
  uint64_t result = Rotl(m_state[1] * 5, 7) * 9;
  uint64_t t = m_state[1] << 17;
  m_state[2] ^= m_state[0];
  m_state[3] ^= m_state[1];
  m_state[1] ^= m_state[2];
  m_state[0] ^= m_state[3];
  m_state[2] ^= t;
  m_state[3] = Rotl(m_state[3], 45);
  return result;
}

int Random::Range(int a, int b) {
  // An empty range consumes no draw.
  if (b <= a) return a;
  // Widened first because b - a can overflow int: -2000000000 to 2000000000 spans 4000000000.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  // Rejection keeps every value equally likely.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = NextU64(); while (r >= limit);
  return static_cast<int>(a + static_cast<int64_t>(r % span));
}

float Random::Value() {
  // 24 random bits mapped onto [0, 1] with both ends reachable.
  uint32_t bits = static_cast<uint32_t>(NextU64() >> 40);
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

Vector2 Random::InsideUnitCircle() {
  float angle = Range(0.0f, 2.0f * kPi);
  // The root evens out area: Value() 0.25 gives radius 0.5, enclosing a quarter of the disc.
  float r = std::sqrt(Value());
  return {Mathf::Cos(angle) * r, Mathf::Sin(angle) * r};
}

Vector3 Random::OnUnitSphere() {
  // Equal steps of z cover equal sphere area, so points don't crowd the poles.
  float z = Range(-1.0f, 1.0f);
  float angle = Range(0.0f, 2.0f * kPi);
  float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
  return {r * Mathf::Cos(angle), r * Mathf::Sin(angle), z};
}

// The cube root evens out volume: 0.125 gives radius 0.5, an eighth of the ball.
Vector3 Random::InsideUnitSphere() { return OnUnitSphere() * Mathf::Cbrt(Value()); }

}  // namespace bt
