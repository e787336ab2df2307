#pragma once
// The key-value preference store: texts, integers and floats under text keys.
// Writes are visible at once and durable at Flush, which the engine runs once
// at the end of every frame (and of start-up): game code never flushes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual void SetString(std::string_view key, std::string_view value) = 0;
  // An entry of another type answers the fallback.
  virtual std::string GetString(std::string_view key, std::string_view fallback = "") const = 0;
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual float GetFloat(std::string_view key, float fallback = 0) const = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Makes every change so far durable; false (logged) when the backend failed.
  virtual bool Flush() = 0;
  virtual std::size_t Count() const = 0;
  // Why the latest Flush failed; empty after one that succeeded.
  virtual std::string LastFlushError() const { return {}; }
  // Every entry as text, sorted by key, for tools that show the whole store:
  // texts as stored, integers and floats in decimal. Empty when the store cannot list.
  virtual std::vector<std::pair<std::string, std::string>> Listing() const { return {}; }
};

// A store that passes every call on to another: a wrapper that watches or
// changes a few calls overrides only those.
class ForwardingPreferenceStore : public PreferenceStore {
 public:
  explicit ForwardingPreferenceStore(std::shared_ptr<PreferenceStore> inner) : inner_(std::move(inner)) {}

  void SetString(std::string_view key, std::string_view value) override { inner_->SetString(key, value); }
  std::string GetString(std::string_view key, std::string_view fallback = "") const override {
    return inner_->GetString(key, fallback);
  }
  void SetInt(std::string_view key, std::int32_t value) override { inner_->SetInt(key, value); }
  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override {
    return inner_->GetInt(key, fallback);
  }
  void SetFloat(std::string_view key, float value) override { inner_->SetFloat(key, value); }
  float GetFloat(std::string_view key, float fallback = 0) const override { return inner_->GetFloat(key, fallback); }
  bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
  void DeleteKey(std::string_view key) override { inner_->DeleteKey(key); }
  void DeleteAll() override { inner_->DeleteAll(); }
  bool Flush() override { return inner_->Flush(); }
  std::size_t Count() const override { return inner_->Count(); }
  std::string LastFlushError() const override { return inner_->LastFlushError(); }
  std::vector<std::pair<std::string, std::string>> Listing() const override { return inner_->Listing(); }

 protected:
  PreferenceStore& inner() const { return *inner_; }

 private:
  std::shared_ptr<PreferenceStore> inner_;
};

// Why a store file could not be opened: Damaged when what lies at the path is
// not a readable store of ours (foreign bytes or tables, a cut-off file, a
// damaged page, a folder), so only starting over can help; Other for everything
// else (locks, permissions).
enum class StoreOpenFailure { None, Damaged, Other };

// What marks a store file as ours (SQLite's application id).
inline constexpr std::int32_t kPreferenceStoreApplicationId = 0x50524546;

std::unique_ptr<PreferenceStore> MakeMemoryPreferenceStore();
// Opens (creating when needed) the store file; null with a reason on failure.
// An existing file is first read without writing: anything but a sound store
// of ours (its one table and columns, its application id or none, a passing
// quick_check) is refused as Damaged and left byte for byte as it was.
std::unique_ptr<PreferenceStore> OpenSqlitePreferenceStore(const std::string& path, std::string& error,
                                                           StoreOpenFailure* failure = nullptr);

}  // namespace engine
