#include "engine/PreferenceStore.h"

#include <map>

namespace engine {
namespace {

// Lives only as long as the run: what tests and tools use.
class MemoryPreferenceStore final : public PreferenceStore {
 public:
  void SetString(std::string_view key, std::string_view value) override {
    Put(key, Entry{Type::Text, std::string(value), 0, 0});
  }
  std::string GetString(std::string_view key, std::string_view fallback) const override {
    const Entry* e = Find(key, Type::Text);
    return e ? e->text : std::string(fallback);
  }
  void SetInt(std::string_view key, std::int32_t value) override { Put(key, Entry{Type::Int, {}, value, 0}); }
  std::int32_t GetInt(std::string_view key, std::int32_t fallback) const override {
    const Entry* e = Find(key, Type::Int);
    return e ? e->i : fallback;
  }
  void SetFloat(std::string_view key, float value) override { Put(key, Entry{Type::Float, {}, 0, value}); }
  float GetFloat(std::string_view key, float fallback) const override {
    const Entry* e = Find(key, Type::Float);
    return e ? e->f : fallback;
  }
  bool HasKey(std::string_view key) const override { return entries_.find(key) != entries_.end(); }
  void DeleteKey(std::string_view key) override {
    auto it = entries_.find(key);
    if (it != entries_.end()) entries_.erase(it);
  }
  void DeleteAll() override { entries_.clear(); }
  bool Flush() override { return true; }
  std::size_t Count() const override { return entries_.size(); }

 private:
  enum class Type { Text, Int, Float };
  struct Entry {
    Type type;
    std::string text;
    std::int32_t i;
    float f;
  };

  void Put(std::string_view key, Entry entry) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
      entries_.emplace(std::string(key), std::move(entry));
    } else {
      it->second = std::move(entry);
    }
  }
  const Entry* Find(std::string_view key, Type type) const {
    auto it = entries_.find(key);
    return it != entries_.end() && it->second.type == type ? &it->second : nullptr;
  }

  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace

std::unique_ptr<PreferenceStore> MakeMemoryPreferenceStore() { return std::make_unique<MemoryPreferenceStore>(); }

}  // namespace engine
