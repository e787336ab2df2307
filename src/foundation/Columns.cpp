/*
 * Turns a column type into lowercase text, with "?" for a value outside the enumeration.
 */
#include "foundation/Columns.h"

namespace foundation {

const char* ColumnTypeName(ColumnType type) {
  switch (type) {
    case ColumnType::Text: return "text";
    case ColumnType::Int: return "int";
    case ColumnType::Float: return "float";
    case ColumnType::Bool: return "bool";
  }
  return "?";
}

}  // namespace foundation
