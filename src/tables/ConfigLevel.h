#pragma once
// Values that depend on a level, one row per level ("level:0".."level:100",
// then ":"), one text column per value series. Other tables name a column
// with "ConfigLevel:<column>"; the columns are only ever read by name, so the
// row holds its 149 texts as cells behind a name table instead of fields.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/Columns.h"
#include "runtime/Box.h"
#include "tables/Table.h"

struct ConfigLevel;

// Column access by exact name for ConfigLevel, in the same shape as
// foundation::ColumnSet, so generic column readers treat it as any other row.
class ConfigLevelColumns {
 public:
  struct Column {
    std::string_view name;
    std::size_t index = 0;  // 0 is `key`, i > 0 is cell i - 1
    foundation::ColumnType type() const { return foundation::ColumnType::Text; }
  };

  explicit ConfigLevelColumns(const std::vector<std::string>& cellNames);

  std::size_t size() const { return columns_.size(); }
  const Column& at(std::size_t i) const { return columns_[i]; }
  const std::vector<Column>& columns() const { return columns_; }
  const Column* Find(std::string_view name) const;
  static runtime::Box Read(const ConfigLevel& row, const Column& c);
  bool Read(const ConfigLevel& row, std::string_view name, runtime::Box& out) const;

 private:
  std::vector<std::string> names_;
  std::vector<Column> columns_;
  std::unordered_map<std::string_view, std::size_t> index_;
};

struct ConfigLevel {
  static constexpr std::size_t kCellCount = 149;

  std::string key;
  std::array<std::string, kCellCount> cells;

  // The cell of a column by its exact name; null for `key` or an unknown name.
  const std::string* Cell(std::string_view name) const;

  static const ConfigLevelColumns& Columns();
  ASHGROVE_TABLE(ConfigLevel)
};
