/*
 * Renders the whole preference store as sorted text, leaving the store unchanged. ListStore builds
 * one Decipher from the game settings, passes each key and value through it, sorts the results and
 * escapes them last, so the order follows the real text and not its escaped form.
 */
#include "frontend/StoreView.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "engine/PreferenceStore.h"
#include "foundation/Settings.h"
#include "runtime/Crypto.h"
#include "runtime/Utf8.h"

namespace frontend {
namespace {

// The store's own cipher, read without the game's error log: a text in clear
// is no error here.
class Decipher {
 public:
  Decipher() {
    const Settings& s = Settings::inst();
    std::string first;
    const auto iv = s.CipherIv();
    // Without an IV, or a key prefix of exactly eight bytes, des_ stays empty and every text is
    // returned as stored.
    if (iv && runtime::Utf16Prefix(runtime::Utf8Decode(s.saveCipherKey), 8, first) && first.size() == 8) {
      runtime::DesKey key;
      std::memcpy(key.data(), first.data(), key.size());
      des_.emplace(key);
      iv_ = *iv;
    }
  }
  std::string operator()(const std::string& text) const {
    runtime::Bytes cipher, plain;
    // Any step that fails gives back the input itself, which is how entries in clear come through.
    if (!des_ || !runtime::Base64Decode(text, cipher) || !des_->Decrypt(cipher, iv_, plain)) return text;
    return runtime::Utf8Decode(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
  }

 private:
  std::optional<runtime::DesCbc> des_;
  runtime::DesIv iv_{};
};

std::string Escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Doubled so that a backslash followed by the letter n in the text cannot be mistaken for an
    // escaped line break.
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string ListStore(const engine::PreferenceStore& store) {
  const Decipher decipher;
  std::vector<std::pair<std::string, std::string>> entries;
  for (const auto& [key, value] : store.Listing()) entries.emplace_back(decipher(key), decipher(value));
  // Pairs compare by key, then by value, so entries with equal keys also have a fixed order.
  std::sort(entries.begin(), entries.end());
  std::string out;
  for (const auto& [key, value] : entries) out += Escaped(key) + "\t" + Escaped(value) + "\n";
  return out;
}

}  // namespace frontend
