// The digit-string numbers on any two texts (split at the first NUL).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "foundation/ComputeStringInt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool once = [] {
    engine::Log::SetEnabled(false);
    engine::Log::SetCaptureLimit(64);
    return true;
  }();
  (void)once;
  if (size > 4096) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  const std::string a = input.substr(0, nul);
  const std::string b = nul == std::string::npos ? std::string("3") : input.substr(nul + 1);

  const Sqrt::ComputeStringInt x(a), y(b);
  (void)(x + y), (void)(x - y), (void)(x * y), (void)(x / y), (void)(x % y);
  (void)(x < y), (void)(x == y);
  (void)x.Length(), (void)x.Item(0), (void)x.Absolute();

  const Sqrt::ComputeStringFloat p(a), q(b);
  (void)(p + q), (void)(p - q), (void)(p * q), (void)(p / q);
  (void)(p >= q), (void)(p != q);
  (void)p.IntPart(), (void)p.FloatPart(), (void)p.FloatPartLength(), (void)p.ToComputeStringInt();
  // Normal forms are fixed points.
  if (Sqrt::ComputeStringFloat(p.Body()).Body() != p.Body()) __builtin_trap();
  if (Sqrt::ComputeStringInt(x.Body()).Body() != x.Body()) __builtin_trap();
  // Captured log lines are dropped after each input, so no run keeps memory.
  engine::Log::ClearCapture();
  return 0;
}
