// Every row of the reference cases (or of the file named by DECIMAL_CASES).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "runtime/Decimal.h"
#include "runtime/NumberText.h"

namespace {

using runtime::Decimal;
using runtime::DecimalStatus;

// Empty fields are kept: "a\t\tb" gives three and an empty line gives one. For the last field tab
// is npos, and the huge count left after subtracting start is cut by substr to the rest of the
// line.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> f;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    f.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return f;
}

// Any name other than the first three divides, so Evaluate filters op before calling.
std::string Arith(const std::string& op, const Decimal& a, const Decimal& b) {
  Decimal r;
  DecimalStatus st;
  if (op == "add") {
    st = Decimal::Add(a, b, r);
  } else if (op == "sub") {
    st = Decimal::Subtract(a, b, r);
  } else if (op == "mul") {
    st = Decimal::Multiply(a, b, r);
  } else {
    st = Decimal::Divide(a, b, r);
  }
  if (st == DecimalStatus::Overflow) return "OVERFLOW";
  if (st == DecimalStatus::DivideByZero) return "DIVZERO";
  return r.ToString();
}

// The row's answer in the file's notation; "?" for an operand that does not parse.
std::string Evaluate(const std::string& op, const std::string& a, const std::string& b) {
  // These two operations return before the decimal parse because their operands may lie outside
  // the decimal range.
  if (op == "g7") {
    float f;
    return runtime::TryParseFloat(a, f) ? runtime::GeneralText(f) : "?";
  }
  if (op == "g15") {
    double d;
    return runtime::TryParseDouble(a, d) ? runtime::GeneralText(d) : "?";
  }
  Decimal x, y;
  const bool okA = Decimal::TryParse(a, x);
  // Must come before the next check: here a refused operand is an answer the row can expect.
  if (op == "parse") return okA ? x.ToString() : "FAIL";
  if (!okA) return "?";
  if (op == "fmt0.##") return x.ToString("0.##");
  if (op == "fmt#") return x.ToString("#");
  if (op == "todouble") return runtime::GeneralText(x.ToDouble());
  if (op == "tofloat") return runtime::GeneralText(x.ToFloat());
  // Parsed this late so that rows for one-operand operations can leave the third column empty.
  if (!Decimal::TryParse(b, y)) return "?";
  if (op == "cmp") return std::to_string(Decimal::Compare(x, y));
  if (op == "add" || op == "sub" || op == "mul" || op == "div") return Arith(op, x, y);
  return "unknown op " + op;
}

TEST(DecimalReferenceCases, EveryRowHolds) {
  const char* env = std::getenv("DECIMAL_CASES");
  // An empty variable counts as unset. The data directory macro has to expand to a string literal,
  // since it is joined to the path at compile time.
  const std::string path = env && *env ? env : ASHGROVE_TEST_DATA "/decimal/cases.tsv";
  std::ifstream in(path);
  ASSERT_TRUE(in) << "cannot read " << path;
  std::string line;
  int lineNo = 0, rows = 0;
  std::map<std::string, int> perOp;
  while (std::getline(in, line)) {
    ++lineNo;
    // getline removes only the newline, so a file with CRLF endings would otherwise carry the '\r'
    // into the expected text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = SplitTabs(line);
    // Fatal, because the lines below index up to f[3]. A row needs its three tabs even where a
    // field is empty.
    ASSERT_EQ(f.size(), 4u) << path << ":" << lineNo;
    ++rows;
    ++perOp[f[0]];
    EXPECT_EQ(Evaluate(f[0], f[1], f[2]), f[3])
        << path << ":" << lineNo << " " << f[0] << " [" << f[1] << "] [" << f[2] << "]";
  }
  // Keeps a file holding only comments from passing.
  EXPECT_GT(rows, 0) << "no rows in " << path;
}

}  // namespace
