#pragma once
// Every built-in table as tab-separated text: a header with the column names
// in declaration order, then one line per row in table order. The dump tool
// prints it and the tests compare it with the checked-in copies.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tables {

// The table names, sorted.
std::vector<std::string> DumpNames();
// False (nothing written) for a name that is no table.
bool DumpTable(std::string_view name, std::ostream& out);

}  // namespace tables
