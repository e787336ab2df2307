/*
 * Produces reproducible random numbers: Seed expands one 64-bit value into four state words, and
 * the range methods shape the output of Next, which advances that state. The results depend on the
 * seed and on the order of calls.
 */
#include "runtime/Random.h"

namespace runtime {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// k must lie between 1 and 63; a shift by 64 would be undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(std::uint64_t seed) {
  for (auto& s : s_) s = SplitMix(seed);
}

// xoshiro256**
std::uint64_t Random::Next() {
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

std::int32_t Random::Range(std::int32_t minInclusive, std::int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, as the full 32-bit span would overflow a signed int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps the draw unbiased.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // For span 10, limit ends in 610 and the top six values are redrawn, leaving equal shares per
  // remainder.
  std::uint64_t r;
  do r = Next();
  while (r >= limit);
  return static_cast<std::int32_t>(minInclusive + static_cast<std::int64_t>(r % span));
}

double Random::NextDouble() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

float Random::Range(float minInclusive, float maxInclusive) {
  const float t = static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24);  // [0, 1]
  return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace runtime
