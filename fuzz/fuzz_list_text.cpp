// List texts and number lists on any text; the input before its first NUL
// is the list, the rest the key.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "foundation/MathHelper.h"
#include "foundation/ZuHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool once = [] {
    engine::Log::SetEnabled(false);
    engine::Log::SetCaptureLimit(64);
    return true;
  }();
  (void)once;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  const std::string value = input.substr(0, nul);
  const std::string key = nul == std::string::npos ? std::string("1:") : input.substr(nul + 1);
  std::optional<std::string> found;
  (void)ZuHelper::GetValue(value, key, found);
  std::vector<std::string> parts;
  (void)ZuHelper::TryStringToListString(value, parts);
  std::optional<std::map<std::int32_t, std::string>> dic;
  (void)ZuHelper::TryStringToStringDic(value, dic);
  (void)ZuHelper::Adding(parts);
  (void)MathHelper::TryStringListToIntList(parts);
  (void)MathHelper::TryStringListToFloatList(parts);
  (void)MathHelper::TryStringListToDoubleList(parts);
  const std::map<std::string, std::string> map = {{"a", value}};
  std::optional<std::string> hit;
  (void)ZuHelper::TryDictionaryToValue(map, key, hit);
  // Captured log lines are dropped after each input, so no run keeps memory.
  engine::Log::ClearCapture();
  return 0;
}
