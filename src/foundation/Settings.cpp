#include "foundation/Settings.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

bool Settings::Apply(const nlohmann::json& object, std::string& error) {
  error.clear();
  if (!object.is_object()) {
    error = "settings must be a JSON object";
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
    iv[i / 2] = static_cast<std::uint8_t>(iv[i / 2] * 16 + v);
  }
  return iv;
}

bool Settings::CipherKeyValid() const {
  if (saveCipherKey.size() != 8) return false;
  for (unsigned char c : saveCipherKey)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}
