// Table costs: the cold build of each table's rows, and the two lookups on
// the largest tables beside plain containers holding the same keys.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "tables/ConfigAchievement.h"
#include "tables/ConfigAds.h"
#include "tables/ConfigCard.h"
#include "tables/ConfigChapter.h"
#include "tables/ConfigCharges.h"
#include "tables/ConfigConsumer.h"
#include "tables/ConfigDirectGetCoinOrToken.h"
#include "tables/ConfigEmoji.h"
#include "tables/ConfigGuide.h"
#include "tables/ConfigLanguage.h"
#include "tables/ConfigLevel.h"
#include "tables/ConfigMiniGamesCommon.h"
#include "tables/ConfigMiniGamesEnemy.h"
#include "tables/ConfigMiniGamesMainPlayer.h"
#include "tables/ConfigRedDotSystem.h"
#include "tables/ConfigSound.h"
#include "tables/ConfigTask.h"
#include "tables/ConfigTurntable.h"
#include "tables/ConfigTutor.h"
#include "tables/ConfigValueBase.h"
#include "tables/ConfigValueGrowthFactor.h"
#include "tables/ConfigValueStudent.h"
#include "tables/ConfigValueTutor.h"
#include "tables/MessageTemplate.h"

namespace {

// A table is built once per run, so the cold build is measured as making its rows.
template <class Row>
void BuildRows(benchmark::State& state) {
  // Each pass makes a fresh vector and destroys it at the closing brace, so the time covers both
  // making and freeing the rows.
  for (auto _ : state) {
    std::vector<Row> rows = Row::BuildRows();
    // Handing over the data pointer and then clobbering memory makes the compiler treat the row
    // contents as read, so it can't drop the writes that fill them.
    benchmark::DoNotOptimize(rows.data());
    benchmark::ClobberMemory();
  }
  // This builds the rows once more, after the timed loop has ended, because the vectors made
  // inside the loop are gone by now.
  state.counters["rows"] = static_cast<double>(Row::BuildRows().size());
}

// Times one build of all 24 tables together. Each vector is a temporary freed at the end of its
// own statement, so the rows of two tables are not held at once. Summing the sizes gives every
// build a result that reaches DoNotOptimize. The 24 in the registered name is plain text, so a
// table added here needs that name changed too.
void AllTables(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t rows = 0;
    rows += ConfigLanguage::BuildRows().size();
    rows += MessageTemplate::BuildRows().size();
    rows += ConfigLevel::BuildRows().size();
    rows += ConfigChapter::BuildRows().size();
    rows += ConfigValueBase::BuildRows().size();
    rows += ConfigValueGrowthFactor::BuildRows().size();
    rows += ConfigSound::BuildRows().size();
    rows += ConfigMiniGamesCommon::BuildRows().size();
    rows += ConfigMiniGamesEnemy::BuildRows().size();
    rows += ConfigMiniGamesMainPlayer::BuildRows().size();
    rows += ConfigTask::BuildRows().size();
    rows += ConfigAchievement::BuildRows().size();
    rows += ConfigGuide::BuildRows().size();
    rows += ConfigRedDotSystem::BuildRows().size();
    rows += ConfigCharges::BuildRows().size();
    rows += ConfigEmoji::BuildRows().size();
    rows += ConfigConsumer::BuildRows().size();
    rows += ConfigValueStudent::BuildRows().size();
    rows += ConfigTutor::BuildRows().size();
    rows += ConfigValueTutor::BuildRows().size();
    rows += ConfigAds::BuildRows().size();
    rows += ConfigDirectGetCoinOrToken::BuildRows().size();
    rows += ConfigTurntable::BuildRows().size();
    rows += ConfigCard::BuildRows().size();
    benchmark::DoNotOptimize(rows);
  }
}

// Collects the keys in the order Dic() iterates them, as strings the vector owns. Callers run it
// before their timed loop, which also keeps the first use of Dic() out of the timing.
template <class Row>
std::vector<std::string> KeysOf() {
  std::vector<std::string> keys;
  for (const Row* row : Row::Dic()) keys.push_back(row->key);
  return keys;
}

// Tem over every key of the table in turn.
template <class Row>
void Tem(benchmark::State& state) {
  // The table must have at least one row, since the first pass reads keys[0] before any check.
  const std::vector<std::string> keys = KeysOf<Row>();
  std::size_t i = 0;
  for (auto _ : state) {
    const Row* row = Row::Tem(keys[i]);
    benchmark::DoNotOptimize(row);
    // The index wraps by a compare and reset, which keeps the cost of a division out of a loop
    // that times a single lookup. With three keys it runs 0, 1, 2, 0.
    if (++i == keys.size()) i = 0;
  }
}

// The baseline of Tem: a plain map from the same keys to the same rows.
template <class Row>
void PlainMap(benchmark::State& state) {
  const std::vector<std::string> keys = KeysOf<Row>();
  std::unordered_map<std::string, const Row*> map;
  // If two rows shared a key, emplace would keep the first and ignore the later one.
  for (const Row* row : Row::Dic()) map.emplace(row->key, row);
  std::size_t i = 0;
  for (auto _ : state) {
    auto it = map.find(keys[i]);
    // The keys come from the table itself, so every find hits; the null branch is there to give
    // the same kind of result as a Tem call, a row pointer.
    const Row* row = it == map.end() ? nullptr : it->second;
    benchmark::DoNotOptimize(row);
    if (++i == keys.size()) i = 0;
  }
}

// Times one prefix query, with the key segments passed as separate values. The returned vector is
// built and freed inside each pass, so its allocation is part of the cost, as it is in PrefixScan.
template <class Row, class... Parts>
void Lis(benchmark::State& state, Parts... parts) {
  // The result is dropped on purpose: touching the table here keeps its first-use work out of the
  // first timed pass.
  Row::Dic();
  std::size_t found = 0;
  for (auto _ : state) {
    std::vector<const Row*> rows = Row::Lis(parts...);
    // Assigned rather than added, so the counter shows the rows of one query whatever the number
    // of passes.
    found = rows.size();
    benchmark::DoNotOptimize(rows.data());
  }
  state.counters["rows"] = static_cast<double>(found);
}

// The baseline of Lis: one pass over the keys comparing whole segments.
template <class Row>
void PrefixScan(benchmark::State& state, std::string prefix) {
  const std::vector<std::string> keys = KeysOf<Row>();
  // This runs parallel to keys: the scan takes rows[i] as the row of keys[i], so Rows() has to
  // give the same order as iterating Dic().
  std::vector<const Row*> rows(Row::Dic().Rows());
  // With the colon added, prefix.size() - 1 is the length of the bare prefix and also the index
  // where a longer key must have its separator. "chapter:1" becomes 10 characters, so 9 are
  // compared and k[9] is examined.
  prefix += ':';
  std::size_t found = 0;
  for (auto _ : state) {
    std::vector<const Row*> out;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const std::string& k = keys[i];
      // For "chapter:1", the key "chapter:1" passes as an exact match and "chapter:1:2" passes
      // because k[9] is a colon, while "chapter:10" fails because k[9] is '0'. Shorter keys such
      // as "chapter" fail the length test first. The exact-length test must stay ahead of the
      // k[prefix.size() - 1] read, which then happens just for keys long enough to have that
      // character.
      if (k.size() + 1 >= prefix.size() && k.compare(0, prefix.size() - 1, prefix, 0, prefix.size() - 1) == 0 &&
          (k.size() + 1 == prefix.size() || k[prefix.size() - 1] == ':'))
        out.push_back(rows[i]);
    }
    found = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  // Same counter name as in Lis, so the two results of a pair can be checked for finding the same
  // number of rows.
  state.counters["rows"] = static_cast<double>(found);
}

// Registered by hand: the captures and template arguments do not fit the macros.
const bool kRegistered = [] {
  // These calls run while the program's statics are initialised, ahead of main; the returned true
  // merely gives the constant a value.
  benchmark::RegisterBenchmark("Tables/BuildRows/All24", AllTables);
  benchmark::RegisterBenchmark("Tables/BuildRows/ConfigLanguage", BuildRows<ConfigLanguage>);
  benchmark::RegisterBenchmark("Tables/BuildRows/ConfigLevel", BuildRows<ConfigLevel>);
  benchmark::RegisterBenchmark("Tables/BuildRows/ConfigTask", BuildRows<ConfigTask>);
  benchmark::RegisterBenchmark("Tables/BuildRows/ConfigValueBase", BuildRows<ConfigValueBase>);
  benchmark::RegisterBenchmark("Tables/BuildRows/ConfigAchievement", BuildRows<ConfigAchievement>);
  benchmark::RegisterBenchmark("Tables/BuildRows/ConfigValueGrowthFactor", BuildRows<ConfigValueGrowthFactor>);
  benchmark::RegisterBenchmark("Tables/BuildRows/ConfigEmoji", BuildRows<ConfigEmoji>);
  benchmark::RegisterBenchmark("Tables/BuildRows/ConfigGuide", BuildRows<ConfigGuide>);
  benchmark::RegisterBenchmark("Tables/BuildRows/ConfigChapter", BuildRows<ConfigChapter>);

  // Each lookup is followed by its baseline under the same name plus a suffix, so a name filter
  // picks up both.
  benchmark::RegisterBenchmark("Tables/Tem/ConfigLanguage", Tem<ConfigLanguage>);
  benchmark::RegisterBenchmark("Tables/Tem/ConfigLanguage/unordered_map", PlainMap<ConfigLanguage>);
  benchmark::RegisterBenchmark("Tables/Tem/ConfigTask", Tem<ConfigTask>);
  benchmark::RegisterBenchmark("Tables/Tem/ConfigTask/unordered_map", PlainMap<ConfigTask>);
  benchmark::RegisterBenchmark("Tables/Tem/ConfigLevel", Tem<ConfigLevel>);
  benchmark::RegisterBenchmark("Tables/Tem/ConfigLevel/unordered_map", PlainMap<ConfigLevel>);

  // The lambdas bind the extra arguments. Lis gets the segments apart, "chapter" and 1, while the
  // scan gets them already joined as "chapter:1"; a pair must describe the same prefix or its
  // times can't be compared.
  benchmark::RegisterBenchmark("Tables/Lis/ConfigTask/chapter:1", [](benchmark::State& s) { Lis<ConfigTask>(s, "chapter", 1); });
  benchmark::RegisterBenchmark("Tables/Lis/ConfigTask/chapter:1/prefix_scan",
                               [](benchmark::State& s) { PrefixScan<ConfigTask>(s, "chapter:1"); });
  benchmark::RegisterBenchmark("Tables/Lis/ConfigTask/chapter", [](benchmark::State& s) { Lis<ConfigTask>(s, "chapter"); });
  benchmark::RegisterBenchmark("Tables/Lis/ConfigTask/chapter/prefix_scan",
                               [](benchmark::State& s) { PrefixScan<ConfigTask>(s, "chapter"); });
  benchmark::RegisterBenchmark("Tables/Lis/ConfigLanguage/tutor", [](benchmark::State& s) { Lis<ConfigLanguage>(s, "tutor"); });
  benchmark::RegisterBenchmark("Tables/Lis/ConfigLanguage/tutor/prefix_scan",
                               [](benchmark::State& s) { PrefixScan<ConfigLanguage>(s, "tutor"); });
  benchmark::RegisterBenchmark("Tables/Lis/ConfigLevel/level", [](benchmark::State& s) { Lis<ConfigLevel>(s, "level"); });
  benchmark::RegisterBenchmark("Tables/Lis/ConfigLevel/level/prefix_scan",
                               [](benchmark::State& s) { PrefixScan<ConfigLevel>(s, "level"); });
  return true;
}();

}  // namespace
