/*
 * Passes typed reads and writes of named settings to the store that SaveStorePrefs() returns, and
 * keeps no copy of its own.
 */
#include "foundation/GameSetting.h"

#include "engine/PreferenceStore.h"
#include "foundation/DataManager.h"

namespace {

engine::PreferenceStore& Prefs() { return foundation::SaveStorePrefs(); }

}  // namespace

void GameSetting::SetConfig(std::string_view name, std::string_view value) {
  Prefs().SetString(name, value);
}

// The argument type picks the overload, so read the entry with the matching getter: an integer
// stored here needs GetConfig_Int, while GetConfig_Float would give its default.
void GameSetting::SetConfig(std::string_view name, std::int32_t value) {
  Prefs().SetInt(name, value);
}

void GameSetting::SetConfig(std::string_view name, float value) {
  Prefs().SetFloat(name, value);
}

std::string GameSetting::GetConfig(std::string_view name, std::string_view defaultValue) {
  return Prefs().GetString(name, defaultValue);
}

std::int32_t GameSetting::GetConfig_Int(std::string_view name, std::int32_t defaultValue) {
  return Prefs().GetInt(name, defaultValue);
}

float GameSetting::GetConfig_Float(std::string_view name, float defaultValue) {
  return Prefs().GetFloat(name, defaultValue);
}
