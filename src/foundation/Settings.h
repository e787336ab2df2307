#pragma once
// What the game takes from content/settings.json: ids, keys, hosts and the
// debug switch. Kept out of code so that keys and hosts are configuration.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "foundation/Singleton.h"

class Settings : public foundation::SingletonTemplate<Settings> {
 public:
  std::string appId;
  std::string appKey;  // signs tracking requests; never logged or shown
  std::string saveCipherKey;
  std::string saveCipherIv;  // 16 hexadecimal digits
  std::string trackingHost;
  std::string installHost;
  std::string privacyHost;
  std::string timeHost;
  bool debug = false;

  // Lays the members of a JSON object over the current values; false with a
  // reason for a member of the wrong type or a text that is not JSON.
  bool Apply(const nlohmann::json& object, std::string& error);
  bool ApplyFile(const std::string& path, std::string& error);

  // The cipher vector's bytes, or none when the text is not 16 hex digits.
  std::optional<std::array<std::uint8_t, 8>> CipherIv() const;
  // 8 ASCII characters, as the save store's cipher needs.
  bool CipherKeyValid() const;
};
