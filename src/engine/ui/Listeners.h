#pragma once
// An ordered list of listeners, each called through the engine's guard so one
// that throws is logged and the others still run.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Engine.h"

namespace engine {

using ListenerId = std::uint64_t;

template <class... Args>
class Listeners {
 public:
  explicit Listeners(const char* where = "UI listener") : where_(where) {}

  // Listeners run in the order they were added; the id removes this one later.
  ListenerId Add(std::function<void(Args...)> fn) {
    if (!fn) return 0;
    entries_.push_back({next_, std::move(fn)});
    return next_++;
  }
  bool Remove(ListenerId id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->id == id) {
        entries_.erase(it);
        return true;
      }
    return false;
  }
  void Clear() { entries_.clear(); }
  std::size_t Count() const { return entries_.size(); }

  // Listeners added or removed while running take effect from the next call.
  void Invoke(Args... args) const {
    const auto copy = entries_;
    for (const auto& e : copy) Engine::Guard(where_, [&] { e.fn(args...); });
  }

 private:
  struct Entry {
    ListenerId id;
    std::function<void(Args...)> fn;
  };
  const char* where_;
  std::vector<Entry> entries_;
  ListenerId next_ = 1;
};

}  // namespace engine
