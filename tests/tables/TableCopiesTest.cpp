// Every built table, cell by cell, against its checked-in dump in
// tests/data/tables. A deliberate data change rewrites the copy in the same
// commit: scripts/dump-tables NAME > tests/data/tables/NAME.tsv
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameFixture.h"
#include "tables/TableDump.h"

namespace {

const std::filesystem::path kCopies = std::filesystem::path(ASHGROVE_TEST_DATA) / "tables";

// Splits at newlines and drops them: "a\nb\n" and "a\nb" both give two lines, and an empty text
// gives none.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class TableCopies : public testing_support::EngineTest {};

TEST_F(TableCopies, EveryTableMatchesItsCopyWhole) {
  const std::vector<std::string> names = tables::DumpNames();
  // An empty name list would let the loop below pass without checking anything.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::ostringstream built;
    ASSERT_TRUE(tables::DumpTable(name, built));
    // Binary mode keeps line endings as stored, so the comparison is of bytes. A missing copy ends
    // the test here, while a differing one is reported further down and the loop goes on.
    std::ifstream file(kCopies / (name + ".tsv"), std::ios::binary);
    ASSERT_TRUE(file) << "no copy: scripts/dump-tables " << name << " > tests/data/tables/" << name << ".tsv";
    std::ostringstream copy;
    copy << file.rdbuf();
    if (built.str() == copy.str()) continue;
    // Name the first line that differs rather than printing whole tables.
    const std::vector<std::string> got = Lines(built.str()), want = Lines(copy.str());
    std::size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
    ADD_FAILURE() << name << " differs from its copy at line " << i + 1 << "\n  built: "
                  << (i < got.size() ? got[i] : "(end)") << "\n  copy:  " << (i < want.size() ? want[i] : "(end)");
  }
}

TEST_F(TableCopies, NoCopyWithoutATable) {
  const std::vector<std::string> names = tables::DumpNames();
  // The reverse direction of the test above: a copy whose table was renamed or removed would never
  // be opened there. A set makes each file's lookup direct.
  const std::set<std::string> known(names.begin(), names.end());
  for (const auto& entry : std::filesystem::directory_iterator(kCopies)) {
    const std::filesystem::path p = entry.path();
    // Both parts must hold, so a file with another extension fails even when its stem is a known
    // table name.
    EXPECT_TRUE(p.extension() == ".tsv" && known.count(p.stem().string())) << "stale copy: " << p.filename();
  }
}

}  // namespace
