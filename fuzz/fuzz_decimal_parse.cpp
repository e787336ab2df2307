// Decimal and number-text parsers on any bytes. Property: the text of a
// parsed decimal parses back to the same value at the same scale.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/Decimal.h"
#include "runtime/NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  runtime::Decimal d;
  if (runtime::Decimal::TryParse(text, d)) {
    const std::string shown = d.ToString();
    runtime::Decimal back;
    if (!runtime::Decimal::TryParse(shown, back) || !back.SameRepresentation(d) || back.ToString() != shown) {
      std::abort();
    }
    (void)d.ToString("0.##");
    (void)d.ToString("#");
    (void)d.ToDouble();
    (void)d.ToFloat();
    (void)d.Round(2);
    (void)d.Floor();
    runtime::Decimal r;
    (void)runtime::Decimal::Add(d, d, r);
    (void)runtime::Decimal::Subtract(d, runtime::Decimal(1), r);
    (void)runtime::Decimal::Multiply(d, d, r);
    (void)runtime::Decimal::Divide(runtime::Decimal(1), d, r);
    (void)runtime::Decimal::Divide(d, runtime::Decimal(7), r);
    if (runtime::Decimal::Compare(d, back) != 0) std::abort();
  }
  double x = 0;
  if (runtime::TryParseDouble(text, x)) {
    const std::string g = runtime::GeneralText(x);
    // 15 digits of the largest doubles round past the range and do not parse back.
    double y = 0;
    if (runtime::TryParseDouble(g, y) && runtime::GeneralText(y) != g) std::abort();
    (void)runtime::FormatText(x, "0.##");
    runtime::Decimal fromDouble;
    (void)runtime::Decimal::FromDouble(x, fromDouble);
  }
  float f = 0;
  if (runtime::TryParseFloat(text, f)) {
    (void)runtime::GeneralText(f);
    (void)runtime::FormatText(f, "0.##");
    runtime::Decimal fromFloat;
    (void)runtime::Decimal::FromFloat(f, fromFloat);
  }
  std::int32_t n = 0;
  (void)runtime::TryParseInt32(text, n);
  return 0;
}
