// Prints one built-in table as tab-separated text: a header with the column
// names in declaration order, then one line per row in table order.
#include <iostream>
#include <string>
#include <string_view>

#include "tables/TableDump.h"

namespace {

void Usage(std::ostream& out) {
  out << "usage: ashgrove_dump_tables NAME\n       ashgrove_dump_tables --list\ntables:";
  for (const std::string& name : tables::DumpNames()) out << ' ' << name;
  out << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    Usage(std::cerr);
    return 2;
  }
  const std::string_view name = argv[1];
  if (name == "--list") {
    for (const std::string& table : tables::DumpNames()) std::cout << table << '\n';
    return 0;
  }
  if (name == "--help" || name == "-h") {
    Usage(std::cout);
    return 0;
  }
  std::ios::sync_with_stdio(false);
  if (!tables::DumpTable(name, std::cout)) {
    std::cerr << "unknown table: " << name << '\n';
    Usage(std::cerr);
    return 2;
  }
  std::cout.flush();
  return std::cout ? 0 : 1;
}
