/*
 * Maps column names to typed members of a row without any run-time reflection. The macros at the
 * end turn a field list into Column entries, each pairing the field's spelling with a pointer to
 * that member. Columns() holds them in one function-local static ColumnSet per row type, built on
 * the first call. A read then goes from name to Column to member pointer to a boxed value; the set
 * stores no row data, so the row is passed in on each read.
 */
#pragma once
// Column access by exact name for table rows. A row type declares its columns
// once, beside its fields, with ASHGROVE_COLUMNS(Row, field, ...): the names
// are the field names themselves, so they cannot drift from the fields.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "runtime/Box.h"

namespace foundation {

// The order must match the alternatives of ColumnSet::Member, because Column::type() casts the
// variant's index straight to this enumeration.
enum class ColumnType : std::uint8_t { Text, Int, Float, Bool };

// The name is a string literal, so the pointer stays valid and must not be freed.
const char* ColumnTypeName(ColumnType type);

// The columns of one row type, in declaration order, with an index by name. A field can be listed
// only if its type is std::string, std::int32_t, float or bool, since Member has no alternative
// for others and the list would not compile. To support another type, extend Member, ColumnType
// and ColumnTypeName together, keeping the first two in the same order.
template <class Row>
class ColumnSet {
 public:
  using Member = std::variant<std::string Row::*, std::int32_t Row::*, float Row::*, bool Row::*>;
  struct Column {
    // A view, not a copy: the text must outlive the set. The macro passes string literals, which
    // last for the whole program.
    std::string_view name;
    Member member;
    // For a float member the variant holds its third alternative, so index() is 2, which is
    // ColumnType::Float.
    ColumnType type() const { return static_cast<ColumnType>(member.index()); }
  };

  // The index holds positions rather than pointers, so a copied set does not refer to the vector
  // of the set it came from. emplace keeps the first entry if a name is listed twice; the second
  // is then reachable only by position.
  ColumnSet(std::initializer_list<Column> columns) : columns_(columns) {
    for (std::size_t i = 0; i < columns_.size(); ++i) index_.emplace(columns_[i].name, i);
  }

  std::size_t size() const { return columns_.size(); }
  // There is no range check; i must be below size().
  const Column& at(std::size_t i) const { return columns_[i]; }
  const std::vector<Column>& columns() const { return columns_; }
  // The match is exact and case-sensitive. The result points into this set and is null for an
  // unknown name.
  const Column* Find(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &columns_[it->second];
  }
  // The cell as a boxed value of the column's own type.
  static runtime::Box Read(const Row& row, const Column& c) {
    // The generic lambda is compiled once for each member pointer type, so row.*m has the field's
    // real type and Box is built from that type without a conversion to text.
    return std::visit([&](auto m) { return runtime::Box(row.*m); }, c.member);
  }
  // For an unknown name it returns false and leaves out as it was, so a caller can set a default
  // beforehand.
  bool Read(const Row& row, std::string_view name, runtime::Box& out) const {
    const Column* c = Find(name);
    if (!c) return false;
    out = Read(row, *c);
    return true;
  }

 private:
  // Filled once by the constructor; no method changes it afterwards, so pointers from Find stay
  // good as long as the set itself is not moved, assigned to or destroyed.
  std::vector<Column> columns_;
  std::unordered_map<std::string_view, std::size_t> index_;
};

}  // namespace foundation

// Makes one entry from a field: level becomes Column{"level", &Row::level}. The trailing comma
// lets entries simply follow one another, and a braced list allows it after the last one.
#define ASHGROVE_COL_ONE(Row, f) ::foundation::ColumnSet<Row>::Column{#f, &Row::f},
// Forces one more macro scan. Some preprocessors pass __VA_ARGS__ on as a single argument, and the
// extra scan splits it at its commas again.
#define ASHGROVE_COL_EXPAND(x) x
// Counts the arguments by pushing the descending numbers to the right. With three fields, 64 lands
// in place 4 and 3 lands in place 65, the one ASHGROVE_COL_NTH returns. An empty list would also
// count as 1, so at least one field is needed.
#define ASHGROVE_COL_COUNT(...) ASHGROVE_COL_EXPAND(ASHGROVE_COL_NTH(__VA_ARGS__, 64, 63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1))
// Returns its 65th argument and drops the rest. Up to 64 fields that is a number; with more it
// would be one of the fields, and the name pasted from it would not exist.
#define ASHGROVE_COL_NTH(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, _38, _39, _40, _41, _42, _43, _44, _45, _46, _47, _48, _49, _50, _51, _52, _53, _54, _55, _56, _57, _58, _59, _60, _61, _62, _63, _64, n, ...) n
// The extra step expands the arguments before they are pasted, because operands of ## are not
// expanded. Pasting directly would join the text ASHGROVE_COL_COUNT instead of its result; this
// way three fields give ASHGROVE_COL_3.
#define ASHGROVE_COL_CAT(a, b) ASHGROVE_COL_CAT_(a, b)
#define ASHGROVE_COL_CAT_(a, b) a##b
// End of the chain: one field left, nothing more to pass on.
#define ASHGROVE_COL_1(R, f) ASHGROVE_COL_ONE(R, f)
// Each numbered macro emits its first field and hands the others to the macro one lower.
// ASHGROVE_COL_3(Row, a, b, c) emits a, then calls ASHGROVE_COL_2 with b and c, so the entries
// keep the declared order. Separate macros are needed because a macro is not expanded again inside
// its own expansion.
#define ASHGROVE_COL_2(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_1(R, __VA_ARGS__))
#define ASHGROVE_COL_3(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_2(R, __VA_ARGS__))
#define ASHGROVE_COL_4(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_3(R, __VA_ARGS__))
#define ASHGROVE_COL_5(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_4(R, __VA_ARGS__))
#define ASHGROVE_COL_6(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_5(R, __VA_ARGS__))
#define ASHGROVE_COL_7(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_6(R, __VA_ARGS__))
#define ASHGROVE_COL_8(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_7(R, __VA_ARGS__))
#define ASHGROVE_COL_9(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_8(R, __VA_ARGS__))
#define ASHGROVE_COL_10(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_9(R, __VA_ARGS__))
#define ASHGROVE_COL_11(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_10(R, __VA_ARGS__))
#define ASHGROVE_COL_12(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_11(R, __VA_ARGS__))
#define ASHGROVE_COL_13(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_12(R, __VA_ARGS__))
#define ASHGROVE_COL_14(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_13(R, __VA_ARGS__))
#define ASHGROVE_COL_15(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_14(R, __VA_ARGS__))
#define ASHGROVE_COL_16(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_15(R, __VA_ARGS__))
#define ASHGROVE_COL_17(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_16(R, __VA_ARGS__))
#define ASHGROVE_COL_18(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_17(R, __VA_ARGS__))
#define ASHGROVE_COL_19(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_18(R, __VA_ARGS__))
#define ASHGROVE_COL_20(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_19(R, __VA_ARGS__))
#define ASHGROVE_COL_21(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_20(R, __VA_ARGS__))
#define ASHGROVE_COL_22(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_21(R, __VA_ARGS__))
#define ASHGROVE_COL_23(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_22(R, __VA_ARGS__))
#define ASHGROVE_COL_24(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_23(R, __VA_ARGS__))
#define ASHGROVE_COL_25(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_24(R, __VA_ARGS__))
#define ASHGROVE_COL_26(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_25(R, __VA_ARGS__))
#define ASHGROVE_COL_27(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_26(R, __VA_ARGS__))
#define ASHGROVE_COL_28(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_27(R, __VA_ARGS__))
#define ASHGROVE_COL_29(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_28(R, __VA_ARGS__))
#define ASHGROVE_COL_30(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_29(R, __VA_ARGS__))
#define ASHGROVE_COL_31(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_30(R, __VA_ARGS__))
#define ASHGROVE_COL_32(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_31(R, __VA_ARGS__))
#define ASHGROVE_COL_33(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_32(R, __VA_ARGS__))
#define ASHGROVE_COL_34(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_33(R, __VA_ARGS__))
#define ASHGROVE_COL_35(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_34(R, __VA_ARGS__))
#define ASHGROVE_COL_36(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_35(R, __VA_ARGS__))
#define ASHGROVE_COL_37(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_36(R, __VA_ARGS__))
#define ASHGROVE_COL_38(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_37(R, __VA_ARGS__))
#define ASHGROVE_COL_39(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_38(R, __VA_ARGS__))
#define ASHGROVE_COL_40(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_39(R, __VA_ARGS__))
#define ASHGROVE_COL_41(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_40(R, __VA_ARGS__))
#define ASHGROVE_COL_42(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_41(R, __VA_ARGS__))
#define ASHGROVE_COL_43(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_42(R, __VA_ARGS__))
#define ASHGROVE_COL_44(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_43(R, __VA_ARGS__))
#define ASHGROVE_COL_45(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_44(R, __VA_ARGS__))
#define ASHGROVE_COL_46(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_45(R, __VA_ARGS__))
#define ASHGROVE_COL_47(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_46(R, __VA_ARGS__))
#define ASHGROVE_COL_48(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_47(R, __VA_ARGS__))
#define ASHGROVE_COL_49(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_48(R, __VA_ARGS__))
#define ASHGROVE_COL_50(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_49(R, __VA_ARGS__))
#define ASHGROVE_COL_51(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_50(R, __VA_ARGS__))
#define ASHGROVE_COL_52(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_51(R, __VA_ARGS__))
#define ASHGROVE_COL_53(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_52(R, __VA_ARGS__))
#define ASHGROVE_COL_54(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_53(R, __VA_ARGS__))
#define ASHGROVE_COL_55(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_54(R, __VA_ARGS__))
#define ASHGROVE_COL_56(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_55(R, __VA_ARGS__))
#define ASHGROVE_COL_57(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_56(R, __VA_ARGS__))
#define ASHGROVE_COL_58(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_57(R, __VA_ARGS__))
#define ASHGROVE_COL_59(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_58(R, __VA_ARGS__))
#define ASHGROVE_COL_60(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_59(R, __VA_ARGS__))
#define ASHGROVE_COL_61(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_60(R, __VA_ARGS__))
#define ASHGROVE_COL_62(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_61(R, __VA_ARGS__))
#define ASHGROVE_COL_63(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_62(R, __VA_ARGS__))
// The longest list supported. To raise the limit, add the next numbered macro, a parameter before
// n in ASHGROVE_COL_NTH and the new highest number at the front of the list in ASHGROVE_COL_COUNT;
// all three must agree.
#define ASHGROVE_COL_64(R, f, ...) ASHGROVE_COL_ONE(R, f) ASHGROVE_COL_EXPAND(ASHGROVE_COL_63(R, __VA_ARGS__))

// Inside the row type: declares static Columns() over the listed fields.
#define ASHGROVE_COLUMNS(Row, ...)                                                     \
  static const ::foundation::ColumnSet<Row>& Columns() {                              \
    static const ::foundation::ColumnSet<Row> set{                                   \
        ASHGROVE_COL_EXPAND(ASHGROVE_COL_CAT(ASHGROVE_COL_, ASHGROVE_COL_COUNT(__VA_ARGS__))(Row, __VA_ARGS__))}; \
    return set;                                                                       \
  }
