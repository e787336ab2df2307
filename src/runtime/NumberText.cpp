#include "runtime/NumberText.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace runtime {
namespace {

// Provisional: %G with trimmed zeros; replaced by the exact general form.
std::string General(double v, int digits) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*G", digits, v);
  return buf;
}

}  // namespace

std::string GeneralText(float value) { return General(value, 7); }
std::string GeneralText(double value) { return General(value, 15); }

}  // namespace runtime
