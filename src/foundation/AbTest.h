#pragma once
// The install's A/B-test group, fixed once per run from the participation
// mark and the device identifier.
#include <cstdint>
#include <string>

#include "runtime/EnumNames.h"

enum class ABTestType : std::int32_t { A = 1190, B = 1191, C = 1192 };

std::string EnumName(ABTestType type);
template <> std::optional<ABTestType> ParseEnum(std::string_view text);

class AbTest {
 public:
  static constexpr const char* ABTESTSIGN = "A_BTEST1.1.9";
  static constexpr const char* curAbType_Debug = "curAbType_Debug";

  static void InstallInit();
  static void LoginInit();
  static ABTestType GetTestType();
  static bool IsOn();
  static std::string GetConfVersion();
  static void SaveData_AbTestType(ABTestType type);
  static void SaveData_AbTestType();
  // The group a participating device id gives: odd last hex digit B, else A.
  static ABTestType GroupOfDevice(const std::string& deviceId);
};
