// Display forms of amounts and durations on any text or number.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/Log.h"
#include "foundation/ZuHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool once = [] {
    engine::Log::SetEnabled(false);
    engine::Log::SetCaptureLimit(64);
    return true;
  }();
  (void)once;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string shown;
  (void)ZuHelper::TryStringToString(text, shown);
  (void)ZuHelper::TryStringToString(std::optional<std::string>(text));
  if (size >= sizeof(double)) {
    double v;
    std::memcpy(&v, data, sizeof v);
    (void)ZuHelper::TryDoubleToString_NotDecimals(v, shown);
    (void)ZuHelper::TryDoubleToString(v, shown);
    std::optional<std::string> duration;
    (void)ZuHelper::TryTimeDoubleToString_Common(v, duration);
    float f;
    std::memcpy(&f, data, sizeof f);
    (void)ZuHelper::TryTimeFloatToString(f);
  }
  (void)ZuHelper::TryStringToDateTime(text);
  // Captured log lines are dropped after each input, so no run keeps memory.
  engine::Log::ClearCapture();
  return 0;
}
