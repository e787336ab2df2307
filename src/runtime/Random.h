#pragma once
// A seedable random generator whose draws are the same on every machine
// (the standard distributions are not specified bit for bit).
#include <cstdint>

namespace runtime {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint64_t Next();
  // Uniform integer in [minInclusive, maxExclusive); min when the range is empty.
  std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Uniform double in [0, 1).
  double NextDouble();

 private:
  std::uint64_t s_[4];
};

}  // namespace runtime
