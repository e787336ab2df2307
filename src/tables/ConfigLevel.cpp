/*
 * Builds the level table, one row of text cells per level, from a rule for each column.
 * MakeColumns lists the columns as pairs of name and rule; LevelColumns keeps that list, and both
 * the column set and BuildRows read it, so a cell's position means the same to writer and reader.
 * BuildRows calls every rule for each level and stores the text it returns, while Cell and the
 * Read methods turn a column name back into a position. Position 0 is the key, so the first cell
 * belongs to column 1.
 */
#include "tables/ConfigLevel.h"

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

// Every column follows a rule over the level n (0..100). Numbers are worked in
// 64-bit integers (thousandths, hundredths or tenths where a decimal is
// needed) and written by hand, so no cell text ever goes through floating
// point. Forms that break a rule ("02", "04", "0.0", "17") are literals.

namespace {

// Raising this adds rows in which the rules without a limit go on, while the capped ones stay
// empty.
constexpr std::int64_t kLastLevel = 100;
// The numbers that end the _Ati_ column names; each chapter item gets one value and one price
// column per number, in this order.
constexpr int kUids[] = {1, 2, 3, 4, 5, 101, 102, 103};

using Rule = std::function<std::string(std::int64_t n)>;

// A rule must own what it captures or refer to statics, since it outlives MakeColumns.
struct LevelColumn {
  std::string name;
  Rule rule;
};

std::string Int(std::int64_t v) { return std::to_string(v); }

// value / 10^places in its shortest form: "0.105", "0.1", "1", "0".
std::string Decimal(std::int64_t value, int places) {
  // The value must not be negative, as the sign would end up behind the point.
  std::int64_t scale = 1;
  for (int i = 0; i < places; ++i) scale *= 10;
  std::string text = Int(value / scale);
  std::int64_t frac = value % scale;
  if (frac == 0) return text;
  std::string digits = Int(frac);
  // Puts back the leading zeros that a plain number loses: 5 with two places has the single digit
  // 5, padded to 05 and written 0.05.
  digits.insert(0, static_cast<std::size_t>(places) - digits.size(), '0');
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  return text + "." + digits;
}

// Always one decimal, as the falling price-ratio series write it: "10.0", "0.8".
std::string OneDecimal(std::int64_t tenths) { return Int(tenths / 10) + "." + Int(tenths % 10); }

// v x ratio / 100, rounded half away from zero to four significant digits
// (to a whole number below 10000; the chains only meet exact products there).
std::int64_t TimesToFourDigits(std::int64_t v, std::int64_t ratioHundredths) {
  const std::int64_t hundredths = v * ratioHundredths;
  std::int64_t unit = 100;
  // The unit grows tenfold for each digit beyond four. 16320 x 140 is 2284800 hundredths, or
  // 22848, which has one digit too many, so the unit is 1000 hundredths and the result 22850.
  for (std::int64_t whole = hundredths / 100; whole >= 10000; whole /= 10) unit *= 10;
  return (hundredths + unit / 2) / unit * unit / 100;
}

// A price chain: the first value at `first`, then each level the one before
// times the step's ratio, four significant digits; where a fixed value is
// given the chain takes it and goes on from it. Levels before `first` are 0.
std::vector<std::int64_t> Chain(std::int64_t first, std::int64_t firstValue, std::int64_t last,
                                const std::function<std::int64_t(std::int64_t fromLevel)>& ratioHundredths,
                                const std::map<std::int64_t, std::int64_t>& fixed) {
  std::vector<std::int64_t> values(static_cast<std::size_t>(last + 1), 0);
  values[static_cast<std::size_t>(first)] = firstValue;
  for (std::int64_t n = first + 1; n <= last; ++n) {
    // A fixed value is stored like a product, so the next level builds on it: the main price is
    // set to 4000 at level 6, and level 7 is 4000 x 1.7 = 6800.
    auto it = fixed.find(n);
    values[static_cast<std::size_t>(n)] =
        it != fixed.end() ? it->second
                          : TimesToFourDigits(values[static_cast<std::size_t>(n - 1)], ratioHundredths(n - 1));
  }
  return values;
}

// A rising integer series through given points, filled in linearly (rounded down).
std::vector<std::int64_t> Through(const std::map<std::int64_t, std::int64_t>& points) {
  // Needs at least one point; the map keeps them sorted, so the last key ends the series.
  const std::int64_t last = points.rbegin()->first;
  std::vector<std::int64_t> values(static_cast<std::size_t>(last + 1), 0);
  for (auto it = points.begin(); std::next(it) != points.end(); ++it) {
    auto next = std::next(it);
    const std::int64_t span = next->first - it->first;
    // Stops short of the next point, which opens the following span. Multiplying before dividing
    // loses only the final fraction: between 12340 at level 40 and 18590 at 48, level 41 gets
    // 12340 + 6250 / 8 = 13121.
    for (std::int64_t n = it->first; n < next->first; ++n)
      values[static_cast<std::size_t>(n)] = it->second + (next->second - it->second) * (n - it->first) / span;
  }
  // The last point opens no span, so the loop does not write it.
  values[static_cast<std::size_t>(last)] = points.rbegin()->second;
  return values;
}

// A series given up to its last level, empty above it.
Rule Series(std::vector<std::int64_t> values) {
  return [values = std::move(values)](std::int64_t n) {
    return n < static_cast<std::int64_t>(values.size()) ? Int(values[static_cast<std::size_t>(n)]) : std::string();
  };
}

Rule Level() {
  return [](std::int64_t n) { return Int(n); };
}

// f(n) for n up to `last`, empty above.
Rule UpTo(std::int64_t last, std::function<std::string(std::int64_t)> f) {
  // The limit is tested first, so f is not called above `last`; the rule that reads kValues needs
  // this to stay inside the array.
  return [last, f = std::move(f)](std::int64_t n) { return n <= last ? f(n) : std::string(); };
}

// The chapter price ratio series: 20.2 - 0.2 x n, one decimal.
std::string FallingRatio(std::int64_t n) { return OneDecimal(202 - 2 * n); }

// The falling ratio with its exceptions: levels 0 and 1 give 20, and levels 16 and 21 leave off
// the .0 that FallingRatio would write.
std::string ChapterTwoRatio(std::int64_t n) {
  if (n <= 1) return "20";
  if (n == 16) return "17";
  if (n == 21) return "16";
  return FallingRatio(n);
}

// The order of the add calls fixes each cell's index in every row. The names must match what other
// tables write after ConfigLevel:, such as consumer_Output_Item1, and must differ from one
// another, since lookup goes by name.
std::vector<LevelColumn> MakeColumns() {
  std::vector<LevelColumn> c;
  c.reserve(ConfigLevel::kCellCount);
  auto add = [&c](std::string name, Rule rule) { c.push_back({std::move(name), std::move(rule)}); };

  // Student output.
  for (int k = 1; k <= 10; ++k) {
    // Items 1 and 2 stay at 0 through level 1, where items 3 and 4 already have 0.05; from level 2
    // all four follow 0.05 x n up to 1 at level 20. Later items hold the level itself.
    Rule rule;
    if (k <= 2)
      rule = UpTo(20, [](std::int64_t n) { return n <= 1 ? std::string("0") : Decimal(n * 5, 2); });
    else if (k <= 4)
      rule = UpTo(20, [](std::int64_t n) { return Decimal(n * 5, 2); });
    else
      rule = Level();
    add("consumer_Output_Item" + Int(k), rule);
  }
  // Student effect (plain).
  for (int k = 1; k <= 10; ++k) add("consumer_effectItem_Item" + Int(k), Level());
  // Student upgrade need.
  for (int k = 1; k <= 10; ++k) {
    // Level 1 has a value of its own, 25; 10 x n takes over at level 2 with 20 and ends at level
    // 20 with 200.
    Rule rule = k <= 5 ? UpTo(20, [](std::int64_t n) { return n == 0 ? std::string("0") : n == 1 ? std::string("25") : Int(10 * n); })
                       : Level();
    add("consumer_UpgradeNeed_Item" + Int(k), rule);
  }
  // Tutor first effect.
  add("tutor_effectItem1_Item1", UpTo(30, [](std::int64_t n) { return Int(60 + 10 * n); }));
  add("tutor_effectItem1_Item2", UpTo(10, [](std::int64_t n) { return Int(50 * n); }));
  add("tutor_effectItem1_Item3", UpTo(10, [](std::int64_t n) { return Int(2 * n); }));
  add("tutor_effectItem1_Item4", UpTo(10, [](std::int64_t n) { return Int(2 * n); }));
  // Levels 0 and 1 both give 60.
  add("tutor_effectItem1_Item5", [](std::int64_t n) { return n == 0 ? std::string("60") : Int(60 * n); });
  add("tutor_effectItem1_Item6", Level());
  // Tutor second effect.
  for (int k = 1; k <= 6; ++k) add("tutor_effectItem2_Item" + Int(k), Level());
  // Chapter upgrade need.
  add("chapter_UpgradeNeed_Item1",
      Series(Through({{0, 0},     {1, 0},     {2, 10},    {3, 40},    {4, 90},    {5, 180},   {6, 310},
                      {7, 470},   {8, 660},   {9, 880},   {10, 1130}, {20, 3620}, {30, 7210}, {40, 12340},
                      {48, 18590}, {49, 45600}, {50, 48860}, {60, 64650}, {72, 85530}})));
  // Joins text instead of multiplying, so level 5 gives 500 but level 0 gives 000.
  for (int k = 2; k <= 3; ++k) add("chapter_UpgradeNeed_Item" + Int(k), [](std::int64_t n) { return Int(n) + "00"; });

  // Chapter attribute values.
  for (int item = 1; item <= 3; ++item) {
    // A number added to kUids without a case of its own would silently take the default rule of
    // its switch.
    for (int u : kUids) {
      Rule rule;
      if (item == 1) {
        switch (u) {
          case 1:
            rule = UpTo(95, [](std::int64_t n) { return n == 0 ? std::string("0") : Int(n <= 21 ? n + 4 : n); });
            break;
          case 2: {
            // Static, so that the rule can still read it after MakeColumns has returned; one entry
            // for each level from 0 to 20.
            static const char* const kValues[] = {"0.5",  "0.55", "0.6",  "0.675", "0.75", "0.85", "0.95",
                                                  "1.075", "1.2", "1.35", "1.5",  "1.675", "1.85", "2.05",
                                                  "2.25", "2.5",  "2.75", "3.05", "3.35", "3.7",  "4.05"};
            rule = UpTo(20, [](std::int64_t n) { return std::string(kValues[n]); });
            break;
          }
          case 3:
            rule = UpTo(20, [](std::int64_t n) { return Int(50 * n); });
            break;
          case 4:
          case 5: {
            // The two attributes differ only in their step; from level 21 to 35 both give the
            // fixed text 1.1.
            const std::int64_t step = u == 4 ? 50 : 500;
            rule = UpTo(35, [step](std::int64_t n) { return n <= 20 ? Int(step * n) : std::string("1.1"); });
            break;
          }
          case 101: {
            std::vector<std::int64_t> v = {0, 20, 42, 67, 93, 120};
            // Each level adds a fifth to the one before, already rounded down: 120, 144, 172 (from
            // 172.8), 206 (from 206.4).
            for (std::int64_t n = 6; n <= 72; ++n) v.push_back(v.back() * 12 / 10);
            rule = Series(std::move(v));
            break;
          }
          case 102:
            rule = UpTo(97, [](std::int64_t n) {
              if (n == 0) return std::string("0");
              // Up to level 48 the ratio drops once every five levels; the falling series takes
              // over at 49 with 10.4. Level 96 is written 1 where that series has 1.0.
              if (n <= 48) {
                // 20 / 1.05^k = 20 x 20^k / 21^k, to two decimals.
                std::int64_t num = 2000, den = 1;
                // Both sides of the fraction are multiplied out so that rounding happens once, at
                // the end: level 5 has k = 1 and 40000 / 21, which rounds to 1905 and is written
                // 19.05. As k is at most 9 here, the products fit in 64 bits.
                for (std::int64_t k = n / 5; k > 0; --k) num *= 20, den *= 21;
                return Decimal((2 * num + den) / (2 * den), 2);
              }
              return n == 96 ? std::string("1") : FallingRatio(n);
            });
            break;
          default:  // 103
            rule = UpTo(72, Level());
            break;
        }
      } else {
        switch (u) {
          case 1:
            // Counts up to 24 and stays there through level 36.
            rule = UpTo(36, [](std::int64_t n) { return Int(n <= 24 ? n : 24); });
            break;
          case 2:
            // Item 2 rises by 1 from 60 to 93 at level 34, then jumps to 110 at level 35 and rises
            // by 2. Item 3 rises by 1 from 12 at level 1.
            if (item == 2)
              rule = UpTo(40, [](std::int64_t n) { return n == 0 ? std::string("60") : Int(n <= 34 ? n + 59 : 2 * n + 40); });
            else
              rule = UpTo(79, [](std::int64_t n) { return n == 0 ? std::string("02") : Int(n + 11); });
            break;
          case 102:
            // Item 2 ends at level 72 with 6.0, where the falling series would give 5.8; item 3
            // runs on to level 97.
            if (item == 2)
              rule = UpTo(72, [](std::int64_t n) { return n == 72 ? std::string("6.0") : ChapterTwoRatio(n); });
            else
              rule = UpTo(97, [](std::int64_t n) {
                if (n <= 71) return ChapterTwoRatio(n);
                return n == 96 ? std::string("1") : FallingRatio(n);
              });
            break;
          case 103:
            // Starts again after level 23: level 24 gives 1 and level 36 gives 13.
            rule = UpTo(36, [](std::int64_t n) { return Int(n <= 23 ? n : n - 23); });
            break;
          default:  // 3, 4, 5, 101
            rule = UpTo(36, [](std::int64_t n) { return n == 0 ? std::string("0.0") : std::string("1.1"); });
            break;
        }
      }
      add("chapter_Item" + Int(item) + "_otherValue_Ati_" + Int(u), rule);
    }
  }

  // Chapter attribute prices.
  const std::vector<std::int64_t> mainPrice = Chain(
      2, 300, 48,
      [](std::int64_t from) -> std::int64_t {
        static const std::int64_t kEarly[] = {200, 195, 190, 180, 170, 160, 150, 140};  // from levels 2..9
        // The index stays in range because the chain starts at level 2 and asks for no earlier
        // step.
        if (from <= 9) return kEarly[from - 2];
        return from < 15 ? 130 : 128;
      },
      {{6, 4000}, {20, 291450}, {30, 3440500}, {40, 40610000}, {48, 292800000}});
  for (int item = 1; item <= 3; ++item) {
    for (int u : kUids) {
      Rule rule;
      if (item != 1) {
        // Joined as text, so level 7 gives 70 and level 0 gives 00.
        rule = [](std::int64_t n) { return Int(n) + "0"; };
      } else if (u <= 5) {
        // Steps count from the chain's own first level, so attribute 1 runs 1500, 2700, 4050, 5670
        // over levels 2 to 5.
        auto ratio = [](std::int64_t step) -> std::int64_t { return step == 1 ? 180 : step == 2 ? 150 : 140; };
        static const std::int64_t kFirstValue[] = {1500, 1000, 2000, 5000, 50000};
        const std::int64_t first = u == 1 ? 2 : 1;
        std::map<std::int64_t, std::int64_t> fixed;
        // The fixed values replace what the chain would reach by itself: 11110 for attribute 1 at
        // level 7, and 7409 for attribute 2 at level 6.
        if (u == 1) fixed[7] = 11000;
        if (u == 2) fixed[6] = 7400;
        rule = Series(Chain(first, kFirstValue[u - 1], 20, [first, ratio](std::int64_t from) { return ratio(from - first + 1); },
                            fixed));
      } else if (u == 101) {
        rule = Series(mainPrice);
      } else {
        // Attributes 102 and 103 take 4 and 6 tenths of the finished main price, rounded down to a
        // whole number: 2223 gives 889 and 1333.
        const std::int64_t tenths = u == 102 ? 4 : 6;
        std::vector<std::int64_t> v;
        for (std::int64_t p : mainPrice) v.push_back(p * tenths / 10);
        rule = Series(std::move(v));
      }
      add("chapter_Item" + Int(item) + "_upgradeNeed_Ati_" + Int(u), rule);
    }
  }

  // Tutor upgrade need.
  add("tutor_upgradeNeed_Item1", UpTo(31, [](std::int64_t n) { return n <= 1 ? std::string("0") : Int(20 * n + 10); }));
  // Like item 1, this runs one level past the matching tutor_effectItem1 column, 11 against 10; it
  // goes from 100 at level 2 to 370.
  add("tutor_upgradeNeed_Item2", UpTo(11, [](std::int64_t n) { return n <= 1 ? std::string("0") : Int(30 * n + 40); }));
  for (int k = 3; k <= 4; ++k)
    add("tutor_upgradeNeed_Item" + Int(k), UpTo(11, [](std::int64_t n) { return n <= 1 ? std::string("0") : Int(50 * n + 100); }));
  // Level 0 is a fixed text outside the rule; level 1 gives 14 here and 15 in the next column.
  add("tutor_upgradeNeed_Item5", [](std::int64_t n) { return n == 0 ? std::string("04") : Int(n + 13); });
  add("tutor_upgradeNeed_Item6", [](std::int64_t n) { return n == 0 ? std::string("05") : Int(n + 14); });

  // Student coin and experience effects: n x the type's growth factor (thousandths).
  static const std::int64_t kCoinFactor[] = {0, 0, 30, 20, 35, 15, 40, 10, 45, 5};
  // From the third type on, the coin and experience factors of a type add up to 50; the first two
  // types have 0 in both. Item 3 at level 7 gets 0.21 for coins and 0.14 for experience.
  static const std::int64_t kExpFactor[] = {0, 0, 20, 30, 15, 35, 10, 40, 5, 45};
  for (int k = 1; k <= 10; ++k) {
    const std::int64_t f = kCoinFactor[k - 1];
    add("consumer_effectItem1_Item" + Int(k), UpTo(20, [f](std::int64_t n) { return Decimal(n * f, 3); }));
  }
  for (int k = 1; k <= 10; ++k) {
    const std::int64_t f = kExpFactor[k - 1];
    add("consumer_effectItem2_Item" + Int(k), UpTo(20, [f](std::int64_t n) { return Decimal(n * f, 3); }));
  }

  // Device model names; level 0 is never resolved and holds its own odd names.
  static const char* const kLevelZeroModel[3][4] = {
      {"device_0.0a", "device_0.2a", "device_0.3a", "device_0.4a"},
      {"device_2.0a", "device_2.2a", "device_2.3a", "device_2.4a"},
      {"device_3.0a", "device_3.2a", "device_3.3a", "device_3.4a"}};
  for (int ch = 1; ch <= 3; ++ch) {
    for (int s = 1; s <= 4; ++s) {
      // Levels 1 to 3 add a, b or c to the stem, so place 1.2 runs device_1.2a, device_1.2b,
      // device_1.2c. The rule copies both strings, which end with this pass of the loop.
      const std::string stem = "device_" + Int(ch) + "." + Int(s);
      const std::string zero = kLevelZeroModel[ch - 1][s - 1];
      add("deviceModelNameItem" + Int(ch) + "_" + Int(s), UpTo(3, [stem, zero](std::int64_t n) {
            return n == 0 ? zero : stem + static_cast<char>('a' + (n - 1));
          }));
    }
  }
  // Device strengthening values.
  for (int ch = 1; ch <= 3; ++ch)
    for (int s = 1; s <= 4; ++s)
      add("deviceintensifyOtherValueItem" + Int(ch) + "_" + Int(s),
          UpTo(2, [](std::int64_t n) { return std::string(n <= 1 ? "2" : "3"); }));

  // Chapter level-up reward: 500 x m(n), m(n) = m(n - 1) + n / 2 + 1.
  {
    // Level 0 is 0 and level 1 starts m at 1. As n / 2 rounds down, m runs 1, 3, 5, 8 and the
    // rewards 500, 1500, 2500, 4000.
    std::vector<std::int64_t> v = {0};
    std::int64_t m = 1;
    v.push_back(500 * m);
    for (std::int64_t n = 2; n <= 72; ++n) {
      m += n / 2 + 1;
      v.push_back(500 * m);
    }
    add("UpgradeRewardValue_ChapterItem1", Series(std::move(v)));
  }
  for (int k = 2; k <= 3; ++k) add("UpgradeRewardValue_ChapterItem" + Int(k), UpTo(72, Level()));

  // Chapter offline earning.
  add("OfflineEarningValue_ChapterItem1", Level());
  // Levels 0 and 1 share a value: 2 here, 3 in the next column.
  add("OfflineEarningValue_ChapterItem2", [](std::int64_t n) { return Int(n == 0 ? 2 : n + 1); });
  add("OfflineEarningValue_ChapterItem3", [](std::int64_t n) { return Int(n == 0 ? 3 : n + 2); });
  return c;
}

// The list is built on the first call and kept, so later calls return the same columns in the same
// order.
const std::vector<LevelColumn>& LevelColumns() {
  static const std::vector<LevelColumn> columns = MakeColumns();
  return columns;
}

std::vector<std::string> CellNames() {
  std::vector<std::string> names;
  for (const LevelColumn& c : LevelColumns()) names.push_back(c.name);
  return names;
}

}  // namespace

// Puts key at index 0 ahead of the cell names, so index i stands for cell i - 1; Read and Cell
// undo this shift.
ConfigLevelColumns::ConfigLevelColumns(const std::vector<std::string>& cellNames) {
  names_.reserve(cellNames.size() + 1);
  names_.push_back("key");
  names_.insert(names_.end(), cellNames.begin(), cellNames.end());
  // The name views point into names_, which no longer grows.
  for (std::size_t i = 0; i < names_.size(); ++i) {
    columns_.push_back({names_[i], i});
    index_.emplace(names_[i], i);
  }
}

// Gives nullptr for an unknown name, otherwise a pointer into columns_ that must not outlive the
// set.
const ConfigLevelColumns::Column* ConfigLevelColumns::Find(std::string_view name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : &columns_[it->second];
}

// The column must come from this table's set, as its index is used as it stands.
runtime::Box ConfigLevelColumns::Read(const ConfigLevel& row, const Column& c) {
  return runtime::Box(c.index == 0 ? row.key : row.cells[c.index - 1]);
}

// An unknown name returns false and leaves `out` as it was. Unlike Cell, this also reads key.
bool ConfigLevelColumns::Read(const ConfigLevel& row, std::string_view name, runtime::Box& out) const {
  const Column* c = Find(name);
  if (!c) return false;
  out = Read(row, *c);
  return true;
}

// Made on first use from the same list that BuildRows fills the cells from, which keeps names and
// cells in step.
const ConfigLevelColumns& ConfigLevel::Columns() {
  static const ConfigLevelColumns set(CellNames());
  return set;
}

// Gives nullptr for key as well as for unknown names, since key is not a cell. An empty cell gives
// a pointer to an empty string, so a caller can tell the cases apart. The pointer refers into this
// row and must not outlive it.
const std::string* ConfigLevel::Cell(std::string_view name) const {
  const ConfigLevelColumns::Column* c = Columns().Find(name);
  if (!c || c->index == 0) return nullptr;
  return &cells[c->index - 1];
}

std::vector<ConfigLevel> ConfigLevel::BuildRows() {
  const std::vector<LevelColumn>& columns = LevelColumns();
  // Levels 0 to 100 sit at the index equal to their level, and one more row follows them: 102 in
  // all.
  std::vector<ConfigLevel> rows(static_cast<std::size_t>(kLastLevel) + 2);
  for (std::int64_t n = 0; n <= kLastLevel; ++n) {
    ConfigLevel& row = rows[static_cast<std::size_t>(n)];
    row.key = "level:" + Int(n);
    // The cells are assigned by index, so the row must already have a place for each column.
    for (std::size_t i = 0; i < columns.size(); ++i) row.cells[i] = columns[i].rule(n);
  }
  rows.back().key = ":";  // every cell stays empty
  return rows;
}
