// The --clock option's reader on any text. Properties: what it accepts is a
// real date-time with an offset within a day, and writing that back in the
// plain form reads the same again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "frontend/Ashgrove.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = frontend::ParseClock(text);
  if (!parsed) return 0;
  const auto& [start, offset] = *parsed;
  if (offset < -14 * 60 || offset > 14 * 60) std::abort();
  char plain[64];
  const int minutes = offset < 0 ? -offset : offset;
  std::snprintf(plain, sizeof plain, "%04d-%02d-%02d %02d:%02d:%02d%c%02d:%02d", start.Year(), start.Month(),
                start.Day(), start.Hour(), start.Minute(), start.Second(), offset < 0 ? '-' : '+', minutes / 60,
                minutes % 60);
  const auto again = frontend::ParseClock(plain);
  if (!again || again->second != offset || again->first.ToString() != start.ToString()) std::abort();
  return 0;
}
