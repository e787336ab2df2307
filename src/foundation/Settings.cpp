/*
 * Reads settings from JSON and checks the two cipher texts. ApplyFile parses a file and passes the
 * result to Apply, which refuses unknown keys before it assigns anything. Apply takes cipher texts
 * of any form; CipherIv and CipherKeyValid judge them later, when asked.
 */
#include "foundation/Settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "runtime/Utf8.h"

namespace {

// Every name that Apply reads must be listed here as well, or it is refused as unknown before its
// value is looked at.
constexpr std::string_view kKeys[] = {"appId",        "appKey",      "saveCipherKey", "saveCipherIv", "trackingHost",
                                      "installHost", "privacyHost", "timeHost",      "debug"};

// Edits from one text to the other, letters compared without case.
std::size_t Distance(std::string_view a, std::string_view b) {
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF.
  auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      // One row serves for the whole table: row[j] still holds the value from the row above, row[j
      // - 1] is already new, and diagonal saves the value overwritten one step earlier. "apKey"
      // against "appKey" gives 1.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The known key a slip of the fingers would have made this one, or none when
// every key is further than a third of its length.
std::string_view NearestKey(std::string_view key) {
  std::string_view best;
  std::size_t bestDistance = SIZE_MAX;
  for (std::string_view k : kKeys) {
    const std::size_t d = Distance(key, k);
    // The limit follows the known key's length, with at least one edit allowed: 2 for "timeHost",
    // 1 for "debug". So "timehots" gets a hint and "debgu", two edits away, gets none. On a tie
    // the earlier key stays.
    if (d < bestDistance && d <= std::max<std::size_t>(1, k.size() / 3)) {
      best = k;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace

// Absent keys keep their values. An unknown key changes nothing, but a wrong type found later
// leaves the members before it already assigned: with a good appId and a numeric appKey, appId is
// new although the result is false.
bool Settings::Apply(const nlohmann::json& object, std::string& error) {
  error.clear();
  if (!object.is_object()) {
    error = "settings must be a JSON object";
    return false;
  }
  // A misspelt key would otherwise leave its setting as it was, without a word.
  for (const auto& [key, value] : object.items()) {
    // The match is exact, case included: "appid" is refused, with "appId" as the hint.
    if (std::find(std::begin(kKeys), std::end(kKeys), key) != std::end(kKeys)) continue;
    error = "unknown setting \"" + runtime::EscapeControlBytes(key) + "\"";
    if (const std::string_view near = NearestKey(key); !near.empty())
      error += "; did you mean \"" + std::string(near) + "\"?";
    return false;
  }
  struct TextKey {
    const char* name;
    std::string Settings::*member;
  };
  static constexpr TextKey kTexts[] = {
      {"appId", &Settings::appId},           {"appKey", &Settings::appKey},
      {"saveCipherKey", &Settings::saveCipherKey}, {"saveCipherIv", &Settings::saveCipherIv},
      {"trackingHost", &Settings::trackingHost}, {"installHost", &Settings::installHost},
      {"privacyHost", &Settings::privacyHost}, {"timeHost", &Settings::timeHost},
  };
  for (const auto& k : kTexts) {
    auto it = object.find(k.name);
    if (it == object.end()) continue;
    if (!it->is_string()) {
      error = std::string("setting ") + k.name + " must be a text";
      return false;
    }
    this->*k.member = it->get<std::string>();
  }
  if (auto it = object.find("debug"); it != object.end()) {
    if (!it->is_boolean()) {
      error = "setting debug must be true or false";
      return false;
    }
    debug = it->get<bool>();
  }
  return true;
}

bool Settings::ApplyFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read settings file " + path;
    return false;
  }
  std::stringstream buf;
  buf << in.rdbuf();
  // With exceptions turned off, bad input, an empty file included, comes back as a discarded
  // value.
  const auto j = nlohmann::json::parse(buf.str(), nullptr, false);
  if (j.is_discarded()) {
    error = "settings file " + path + " is not JSON";
    return false;
  }
  return Apply(j, error);
}

std::optional<std::array<std::uint8_t, 8>> Settings::CipherIv() const {
  if (saveCipherIv.size() != 16) return std::nullopt;
  std::array<std::uint8_t, 8> iv{};
  for (std::size_t i = 0; i < 16; ++i) {
    const char c = saveCipherIv[i];
    int v;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    else return std::nullopt;
    // The first digit of a pair is the high one: "1f" makes 1, then 1 * 16 + 15 = 31.
    iv[i / 2] = static_cast<std::uint8_t>(iv[i / 2] * 16 + v);
  }
  return iv;
}

bool Settings::CipherKeyValid() const {
  if (saveCipherKey.size() != 8) return false;
  // Read as unsigned, bytes from 0x80 up fail the upper bound, so no UTF-8 multi-byte character
  // passes.
  for (unsigned char c : saveCipherKey)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}
