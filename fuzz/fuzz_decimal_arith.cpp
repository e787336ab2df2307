// Decimal arithmetic on any two operands against the slow reference it
// replaced. Property: add, subtract, multiply, divide and compare give the
// reference's status, coefficient, scale and sign bit, and leave the result
// alone on failure. The one deliberate difference: a quotient the reference
// left at a negative scale is an overflow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "../tests/runtime/DecimalSlowReference.h"
#include "runtime/Decimal.h"

namespace {

using runtime::Decimal;
using runtime::DecimalStatus;
namespace ref = decimal_reference;
using u128 = unsigned __int128;

// 13 bytes: 12 of coefficient (folded below 2^96 by a shift when the top bit
// is set) and one of scale and sign.
Decimal Take(const std::uint8_t* p) {
  u128 c = 0;
  for (int i = 11; i >= 0; --i) c = (c << 8) | p[i];
  if (c > Decimal::kMaxCoefficient) c >>= 1;
  const int scale = (p[12] & 0x7F) % (Decimal::kMaxScale + 1);
  Decimal d;
  Decimal::FromParts(c, scale, (p[12] & 0x80) != 0, d);
  return d;
}

void Check(DecimalStatus st, const Decimal& out, ref::Result want) {
  if (want.status == DecimalStatus::Ok && want.scale < 0) want = ref::Result{DecimalStatus::Overflow, 0, 0, false};
  if (st != want.status) std::abort();
  if (st != DecimalStatus::Ok) {
    if (out.Coefficient() != 7 || out.Scale() != 0 || out.IsNegative()) std::abort();
    return;
  }
  if (out.Coefficient() != want.coef || out.Scale() != want.scale || out.IsNegative() != want.negative) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 26) return 0;
  const Decimal a = Take(data), b = Take(data + 13);
  Decimal out = Decimal(7);
  Check(Decimal::Add(a, b, out), out, ref::Add(a, b));
  out = Decimal(7);
  Check(Decimal::Subtract(a, b, out), out, ref::Subtract(a, b));
  out = Decimal(7);
  Check(Decimal::Multiply(a, b, out), out, ref::Multiply(a, b));
  out = Decimal(7);
  Check(Decimal::Divide(a, b, out), out, ref::Divide(a, b));
  if (Decimal::Compare(a, b) != ref::Compare(a, b)) std::abort();
  return 0;
}
