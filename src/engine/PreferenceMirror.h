/*
 * Keeps each preference as one typed entry in a sorted map and answers every read from that map.
 * Setters go through Put and the typed getters through Find, which treats an entry of another type
 * as missing. Once the map has changed, Put and the delete methods call Changed or ClearedAll, so
 * a derived store can note what to persist and look up the new state through entries().
 */
#pragma once
// The typed in-memory entries every preference store reads and writes; a
// backend that persists them learns of each change through two hooks.
#include <charconv>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/PreferenceStore.h"

namespace engine {

enum class PreferenceType : int { Text = 0, Int = 1, Float = 2 };

struct PreferenceEntry {
  PreferenceType type = PreferenceType::Text;
  std::string text;
  std::int32_t i = 0;
  float f = 0;
};

class MirroredPreferenceStore : public PreferenceStore {
 public:
  void SetString(std::string_view key, std::string_view value) override {
    Put(key, PreferenceEntry{PreferenceType::Text, std::string(value)});
  }
  std::string GetString(std::string_view key, std::string_view fallback) const override {
    const PreferenceEntry* e = Find(key, PreferenceType::Text);
    return e ? e->text : std::string(fallback);
  }
  void SetInt(std::string_view key, std::int32_t value) override {
    Put(key, PreferenceEntry{PreferenceType::Int, {}, value});
  }
  std::int32_t GetInt(std::string_view key, std::int32_t fallback) const override {
    const PreferenceEntry* e = Find(key, PreferenceType::Int);
    return e ? e->i : fallback;
  }
  void SetFloat(std::string_view key, float value) override {
    Put(key, PreferenceEntry{PreferenceType::Float, {}, 0, value});
  }
  float GetFloat(std::string_view key, float fallback) const override {
    const PreferenceEntry* e = Find(key, PreferenceType::Float);
    return e ? e->f : fallback;
  }
  bool HasKey(std::string_view key) const override { return entries_.find(key) != entries_.end(); }
  void DeleteKey(std::string_view key) override {
    auto it = entries_.find(key);
    if (it != entries_.end()) entries_.erase(it);
    // Runs even when the key was absent, so a backend also hears of deletes that changed nothing
    // here.
    Changed(key);
  }
  void DeleteAll() override {
    entries_.clear();
    ClearedAll();
  }
  std::size_t Count() const override { return entries_.size(); }
  std::vector<std::pair<std::string, std::string>> Listing() const override {
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(entries_.size());
    for (const auto& [key, e] : entries_) {
      if (e.type == PreferenceType::Text) {
        out.emplace_back(key, e.text);
      } else if (e.type == PreferenceType::Int) {
        out.emplace_back(key, std::to_string(e.i));
      } else {
        char buf[32];
        // Gives the shortest decimal text that reads back as the same float: 0.1f becomes 0.1,
        // where std::to_string would give 0.100000. No terminator is written, so r.ptr marks the
        // end.
        const auto r = std::to_chars(buf, buf + sizeof buf, e.f);
        out.emplace_back(key, std::string(buf, r.ptr));
      }
    }
    return out;
  }

 protected:
  // A key whose entry was set or deleted.
  virtual void Changed(std::string_view) {}
  virtual void ClearedAll() {}
  // Edits made through this reference bypass the hooks, so a backend can load stored rows without
  // marking them as changed.
  std::map<std::string, PreferenceEntry, std::less<>>& entries() { return entries_; }

 private:
  void Put(std::string_view key, PreferenceEntry entry) {
    auto it = entries_.find(key);
    if (it != entries_.end()) {
      // Replaces type and value together: after SetInt on a text key, GetString answers its
      // fallback.
      it->second = std::move(entry);
    } else {
      entries_.emplace(std::string(key), std::move(entry));
    }
    Changed(key);
  }
  const PreferenceEntry* Find(std::string_view key, PreferenceType type) const {
    auto it = entries_.find(key);
    return it != entries_.end() && it->second.type == type ? &it->second : nullptr;
  }

  // std::less<> lets find take a string_view without building a string.
  std::map<std::string, PreferenceEntry, std::less<>> entries_;
};

}  // namespace engine
