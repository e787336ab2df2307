// The decimal's speed beside plain machine integers of the same digits. Each
// decimal benchmark reports `x_base`: its time per operation over that of the
// baseline (unsigned __int128 arithmetic, std::from_chars / std::to_chars of
// an int64 of the same digits), both timed in one loop shape, and `ns_base`.
// Goals: add, subtract, compare within 3x; multiply 6x; divide 8x; parse
// and text 3x.
//
// The running-total rows (`acc += a * b`, `acc += a + b`, operands of 6
// decimals) time a total of about 25 digits, whose every step overflows 96 bits
// and rounds, against the same loop on a total small enough to stay exact:
// there `x_base` is rounding path over fast path (goal: within 3x).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ZuHelper.h"
#include "runtime/Decimal.h"
#include "runtime/Random.h"

namespace {

using runtime::Decimal;
using u128 = unsigned __int128;

constexpr std::size_t kCount = 1024;  // a power of two

std::string Digits(runtime::Random& rng, int n) {
  std::string s(1, static_cast<char>('1' + rng.Range(0, 9)));
  for (int i = 1; i < n; ++i) s.push_back(static_cast<char>('0' + rng.Range(0, 10)));
  return s;
}

std::string WithScale(std::string digits, int scale) {
  const auto n = static_cast<std::size_t>(scale);
  if (digits.size() <= n) digits.insert(digits.begin(), n + 1 - digits.size(), '0');
  if (scale > 0) digits.insert(digits.end() - static_cast<std::ptrdiff_t>(n), '.');
  return digits;
}

struct Operands {
  std::vector<Decimal> a, b, factor;           // amounts, amounts, small multipliers and divisors
  std::vector<u128> ua, ub, ufactor;           // the same coefficients
  std::vector<std::string> text18;             // amounts of 18 digits, scale 0..4
  std::vector<std::string> int18;              // the same digits without the point
  std::vector<Decimal> dec18;
  std::vector<std::int64_t> i18;
  std::vector<std::string> amount20;           // 20-digit amounts for the short form
  std::vector<Decimal> rate, count;            // 6-decimal operands of the running totals
  Decimal total25, total15;                    // a total that rounds on every step, one that never does
};

const Operands& Data() {
  static const Operands ops = [] {
    Operands o;
    runtime::Random rng(2024);
    for (std::size_t i = 0; i < kCount; ++i) {
      for (auto* v : {&o.a, &o.b}) {
        Decimal d;
        Decimal::TryParse(WithScale(Digits(rng, rng.Range(10, 26)), rng.Range(0, 5)), d);
        v->push_back(d);
      }
      Decimal f;
      Decimal::TryParse(WithScale(Digits(rng, rng.Range(1, 7)), rng.Range(0, 3)), f);
      o.factor.push_back(f);
      o.ua.push_back(o.a.back().Coefficient());
      o.ub.push_back(o.b.back().Coefficient());
      o.ufactor.push_back(f.Coefficient());
      const std::string d18 = Digits(rng, 18);
      o.int18.push_back(d18);
      o.text18.push_back(WithScale(d18, rng.Range(0, 5)));
      Decimal d;
      Decimal::TryParse(o.text18.back(), d);
      o.dec18.push_back(d);
      o.i18.push_back(std::stoll(d18));
      o.amount20.push_back(Digits(rng, 20));
      for (auto* v : {&o.rate, &o.count}) {
        Decimal r;
        Decimal::TryParse(WithScale(Digits(rng, rng.Range(7, 11)), 6), r);
        v->push_back(r);
      }
    }
    // Led by a 9 so that even the first step cannot widen it to 6 decimals.
    Decimal::TryParse(WithScale("9" + Digits(rng, 24), 2), o.total25);
    Decimal::TryParse(WithScale(Digits(rng, 15), 2), o.total15);
    return o;
  }();
  return ops;
}

// Nanoseconds per call, best of a few rounds, in one loop shape for both
// sides of a ratio.
template <class F>
double NsPerCall(F& op) {
  constexpr std::size_t kReps = 1 << 16;
  const auto t0 = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < kReps; ++i) op(i & (kCount - 1));
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / kReps;
}

// Runs the decimal operation in the benchmark loop, then times it and the
// baseline alternately in the same loop and reports the ratio.
template <class Op, class Base>
void Compare(benchmark::State& state, Op&& op, Base&& base) {
  std::size_t i = 0;
  for (auto _ : state) {
    op(i);
    i = (i + 1) & (kCount - 1);
  }
  double opNs = 1e30, baseNs = 1e30;
  for (int round = 0; round < 7; ++round) {
    opNs = std::min(opNs, NsPerCall(op));
    baseNs = std::min(baseNs, NsPerCall(base));
  }
  state.counters["ns_base"] = baseNs;
  state.counters["x_base"] = opNs / baseNs;
}

void BM_DecimalAdd(benchmark::State& state) {
  const Operands& d = Data();
  Compare(
      state,
      [&](std::size_t i) {
        Decimal r;
        benchmark::DoNotOptimize(Decimal::Add(d.a[i], d.b[i], r));
        benchmark::DoNotOptimize(r);
      },
      [&](std::size_t i) {
        u128 r = d.ua[i] + d.ub[i];
        benchmark::DoNotOptimize(r);
      });
}
BENCHMARK(BM_DecimalAdd);

void BM_DecimalSubtract(benchmark::State& state) {
  const Operands& d = Data();
  Compare(
      state,
      [&](std::size_t i) {
        Decimal r;
        benchmark::DoNotOptimize(Decimal::Subtract(d.a[i], d.b[i], r));
        benchmark::DoNotOptimize(r);
      },
      [&](std::size_t i) {
        u128 r = d.ua[i] - d.ub[i];
        benchmark::DoNotOptimize(r);
      });
}
BENCHMARK(BM_DecimalSubtract);

void BM_DecimalCompare(benchmark::State& state) {
  const Operands& d = Data();
  Compare(
      state, [&](std::size_t i) { benchmark::DoNotOptimize(Decimal::Compare(d.a[i], d.b[i])); },
      [&](std::size_t i) { benchmark::DoNotOptimize(d.ua[i] < d.ub[i]); });
}
BENCHMARK(BM_DecimalCompare);

void BM_DecimalMultiply(benchmark::State& state) {
  const Operands& d = Data();
  Compare(
      state,
      [&](std::size_t i) {
        Decimal r;
        benchmark::DoNotOptimize(Decimal::Multiply(d.a[i], d.factor[i], r));
        benchmark::DoNotOptimize(r);
      },
      [&](std::size_t i) {
        u128 r = d.ua[i] * d.ufactor[i];
        benchmark::DoNotOptimize(r);
      });
}
BENCHMARK(BM_DecimalMultiply);

void BM_DecimalDivide(benchmark::State& state) {
  const Operands& d = Data();
  Compare(
      state,
      [&](std::size_t i) {
        Decimal r;
        benchmark::DoNotOptimize(Decimal::Divide(d.a[i], d.factor[i], r));
        benchmark::DoNotOptimize(r);
      },
      [&](std::size_t i) {
        u128 r = d.ua[i] / d.ufactor[i];
        benchmark::DoNotOptimize(r);
      });
}
BENCHMARK(BM_DecimalDivide);

// acc = f(acc, i) from `start` again every kCount steps, so that neither
// total drifts out of its range however long the run.
template <class Step>
void RunningTotal(benchmark::State& state, Step step) {
  const Operands& d = Data();
  Decimal rounding = d.total25, exact = d.total15;
  Compare(
      state,
      [&](std::size_t i) {
        if (i == 0) rounding = d.total25;
        step(rounding, i);
        benchmark::DoNotOptimize(rounding);
      },
      [&](std::size_t i) {
        if (i == 0) exact = d.total15;
        step(exact, i);
        benchmark::DoNotOptimize(exact);
      });
}

void BM_DecimalTotalPlusProduct(benchmark::State& state) {
  const Operands& d = Data();
  RunningTotal(state, [&](Decimal& acc, std::size_t i) {
    Decimal p;
    Decimal::Multiply(d.rate[i], d.count[i], p);
    Decimal::Add(acc, p, acc);
  });
}
BENCHMARK(BM_DecimalTotalPlusProduct);

void BM_DecimalTotalPlusSum(benchmark::State& state) {
  const Operands& d = Data();
  RunningTotal(state, [&](Decimal& acc, std::size_t i) {
    Decimal s;
    Decimal::Add(d.rate[i], d.count[i], s);
    Decimal::Add(acc, s, acc);
  });
}
BENCHMARK(BM_DecimalTotalPlusSum);

void BM_DecimalParse(benchmark::State& state) {
  const Operands& d = Data();
  Compare(
      state,
      [&](std::size_t i) {
        Decimal r;
        benchmark::DoNotOptimize(Decimal::TryParse(d.text18[i], r));
        benchmark::DoNotOptimize(r);
      },
      [&](std::size_t i) {
        std::int64_t v = 0;
        const std::string& s = d.int18[i];
        benchmark::DoNotOptimize(std::from_chars(s.data(), s.data() + s.size(), v));
        benchmark::DoNotOptimize(v);
      });
}
BENCHMARK(BM_DecimalParse);

void BM_DecimalText(benchmark::State& state) {
  const Operands& d = Data();
  Compare(
      state,
      [&](std::size_t i) {
        std::string s = d.dec18[i].ToString();
        benchmark::DoNotOptimize(s);
      },
      [&](std::size_t i) {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, d.i18[i]);
        std::string s(buf, r.ptr);
        benchmark::DoNotOptimize(s);
      });
}
BENCHMARK(BM_DecimalText);

void BM_ShortNumberForm20Digits(benchmark::State& state) {
  const Operands& d = Data();
  std::size_t i = 0;
  for (auto _ : state) {
    std::string s = ZuHelper::TryStringToString(d.amount20[i]);
    benchmark::DoNotOptimize(s);
    i = (i + 1) & (kCount - 1);
  }
}
BENCHMARK(BM_ShortNumberForm20Digits);

}  // namespace
