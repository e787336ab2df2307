#pragma once
// Plain preference entries: neither name nor value is enciphered.
#include <cstdint>
#include <string>
#include <string_view>

class GameSetting {
 public:
  // Each stores the entry, durable with the rest of the frame.
  static void SetConfig(std::string_view name, std::string_view value);
  static void SetConfig(std::string_view name, std::int32_t value);
  static void SetConfig(std::string_view name, float value);

  // The stored value, or the default when there is none of that type.
  static std::string GetConfig(std::string_view name, std::string_view defaultValue);
  static std::int32_t GetConfig_Int(std::string_view name, std::int32_t defaultValue);
  static float GetConfig_Float(std::string_view name, float defaultValue);
};
