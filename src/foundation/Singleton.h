#pragma once
// Per-run singletons. Every instance lives in one registry that a test resets,
// so each test starts from a fresh game; nothing is kept in function statics.
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace foundation {

class SingletonRegistry {
 public:
  // Drops every plain singleton, newest first, and starts a new run.
  static void Reset();
  static std::uint64_t Generation() { return generation_; }

  template <class T>
  static T* Find() {
    auto it = Map().find(std::type_index(typeid(T)));
    return it == Map().end() ? nullptr : static_cast<T*>(it->second);
  }
  template <class T>
  static T* Add(std::shared_ptr<T> instance) {
    T* raw = instance.get();
    Map()[std::type_index(typeid(T))] = raw;
    Owned().push_back(std::move(instance));
    return raw;
  }

 private:
  static std::unordered_map<std::type_index, void*>& Map();
  static std::vector<std::shared_ptr<void>>& Owned();
  inline static std::uint64_t generation_ = 1;
};

// The plain kind: made once per run with its default constructor.
template <class T>
class SingletonTemplate {
 public:
  static T& inst() {
    if (cachedGeneration_ == SingletonRegistry::Generation() && cached_) return *cached_;
    T* found = SingletonRegistry::Find<T>();
    if (!found) found = SingletonRegistry::Add(std::make_shared<T>());
    cached_ = found;
    cachedGeneration_ = SingletonRegistry::Generation();
    return *found;
  }
  // Whether this run has made the instance yet.
  static bool Exists() { return SingletonRegistry::Find<T>() != nullptr; }

 protected:
  SingletonTemplate() = default;

 private:
  inline static T* cached_ = nullptr;
  inline static std::uint64_t cachedGeneration_ = 0;
};

}  // namespace foundation
