#pragma once
// The shape every built-in table shares: rows built once on first use, kept
// in table order at stable addresses, looked up by exact key (Tem) or by whole
// key segments (Lis).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tables {

// One part of a key: a text stands for itself, an integer gives its digits.
// A text part only views its argument, so a lookup copies nothing.
class KeyPart {
 public:
  KeyPart(std::string_view text) : view_(text) {}
  KeyPart(const char* text) : view_(text ? text : "") {}
  KeyPart(const std::string& text) : view_(text) {}
  KeyPart(std::int32_t number) : owned_(std::to_string(number)), view_(owned_) {}
  KeyPart(const KeyPart& other) : owned_(other.owned_), view_(other.owned_.empty() ? other.view_ : std::string_view(owned_)) {}
  KeyPart& operator=(const KeyPart&) = delete;
  std::string_view text() const { return view_; }

 private:
  std::string owned_;
  std::string_view view_;
};

// The key-to-row map of one table; iteration follows table order.
template <class Row>
class TableMap {
 public:
  using const_iterator = typename std::vector<const Row*>::const_iterator;

  const Row* Find(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : it->second;
  }
  bool TryGetValue(std::string_view key, const Row*& row) const {
    row = Find(key);
    return row != nullptr;
  }
  bool ContainsKey(std::string_view key) const { return index_.count(key) != 0; }
  std::size_t size() const { return order_.size(); }
  const_iterator begin() const { return order_.begin(); }
  const_iterator end() const { return order_.end(); }
  const std::vector<const Row*>& Rows() const { return order_; }

  // Rows keep their addresses: the storage is filled once and never grows after.
  void Build(std::vector<Row> rows) {
    storage_ = std::make_unique<std::vector<Row>>(std::move(rows));
    order_.reserve(storage_->size());
    index_.reserve(storage_->size());
    for (const Row& r : *storage_) {
      index_.emplace(std::string_view(r.key), &r);
      order_.push_back(&r);
    }
  }

 private:
  std::unique_ptr<std::vector<Row>> storage_;
  std::vector<const Row*> order_;
  std::unordered_map<std::string_view, const Row*> index_;
};

template <class Row>
class Table {
 public:
  static const TableMap<Row>& Dic() {
    if (!msIsInit) {
      msIsInit = true;  // set before the first row, so the build runs once
      msData.Build(Row::BuildRows());
    }
    return msData;
  }

  template <class... Parts>
  static const Row* Tem(const KeyPart& first, const Parts&... rest) {
    const TableMap<Row>& map = Dic();
    if constexpr (sizeof...(rest) == 0) {
      return map.Find(first.text());
    } else {
      std::string key(first.text());
      ((key += ':', key += KeyPart(rest).text()), ...);
      return map.Find(key);
    }
  }

  template <class... Parts>
  static std::vector<const Row*> Lis(const Parts&... parts) {
    const TableMap<Row>& map = Dic();
    std::string prefix;
    ((prefix += KeyPart(parts).text(), prefix += ':'), ...);
    std::vector<const Row*> out;
    for (const Row* row : map) {
      // The key followed by ':' must begin with the prefix, so whole segments match.
      const std::string& key = row->key;
      if (prefix.empty()) {
        out.push_back(row);
      } else if (key.size() + 1 >= prefix.size() &&
                 std::string_view(key).substr(0, prefix.size() - 1) == std::string_view(prefix).substr(0, prefix.size() - 1) &&
                 (key.size() + 1 == prefix.size() || key[prefix.size() - 1] == ':')) {
        out.push_back(row);
      }
    }
    return out;
  }

  static bool IsInit() { return msIsInit; }

 private:
  inline static TableMap<Row> msData;
  inline static bool msIsInit = false;
};

}  // namespace tables

// Inside a row type: the three table operations, forwarded to tables::Table.
// The row type defines `static std::vector<Row> BuildRows();` in its unit.
#define ASHGROVE_TABLE(Row)                                                            \
  static const ::tables::TableMap<Row>& Dic() { return ::tables::Table<Row>::Dic(); } \
  template <class... P>                                                                \
  static const Row* Tem(const ::tables::KeyPart& first, const P&... rest) {            \
    return ::tables::Table<Row>::Tem(first, rest...);                                  \
  }                                                                                    \
  template <class... P>                                                                \
  static std::vector<const Row*> Lis(const P&... parts) {                              \
    return ::tables::Table<Row>::Lis(parts...);                                        \
  }                                                                                    \
  static std::vector<Row> BuildRows();
