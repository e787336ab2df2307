/*
 * Decides which A/B group this install belongs to and holds it in one shared state object for the
 * run. InstallInit stores a participation mark and goes on to LoginInit, which works the group out
 * again from the mark and the device id. The same id therefore gives the same group at a later
 * start, without the group itself being read from the preferences.
 */
#include "foundation/AbTest.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/Singleton.h"
#include "platform/Common.h"
#include "platform/QPUtils.h"

namespace {
struct AbState : foundation::SingletonTemplate<AbState> {
  // While this is false, InstallInit stores no mark and LoginInit leaves the group as it is.
  bool IsOn_ABTest = true;
  ABTestType ABTYPE = ABTestType::C;
};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

namespace {
constexpr runtime::EnumNameTable<ABTestType, 3> kABTestTypeNames{{
    {ABTestType::A, "A"}, {ABTestType::B, "B"}, {ABTestType::C, "C"}}};
}  // namespace

std::string EnumName(ABTestType value) { return runtime::NameIn(kABTestTypeNames, value); }
template <>
std::optional<ABTestType> ParseEnum(std::string_view text) {
  return runtime::ParseIn(kABTestTypeNames, text);
}

void AbTest::InstallInit() {
  if (!IsOn()) return;
  // Stored before LoginInit, which reads the mark back and would otherwise put a fresh install in
  // group C.
  engine::Engine::Current().Prefs().SetInt(ABTESTSIGN, 1);
  LoginInit();
}

ABTestType AbTest::GroupOfDevice(const std::string& deviceId) {
  if (deviceId.size() < 6) {
    engine::Log::Warning("AbTest: device id <" + deviceId + "> is too short; group A");
    return ABTestType::A;
  }
  // Each of the last six characters must be a hex digit, but only the final one decides: "00012b"
  // ends in 11, which is odd and gives B; "00012c" ends in 12 and gives A. The length test above
  // keeps size() - 6 from wrapping around.
  int last = 0;
  for (std::size_t i = deviceId.size() - 6; i < deviceId.size(); ++i) {
    last = HexValue(deviceId[i]);
    if (last < 0) {
      engine::Log::Warning("AbTest: device id <" + deviceId + "> does not end in hexadecimal digits; group A");
      return ABTestType::A;
    }
  }
  return (last & 1) ? ABTestType::B : ABTestType::A;
}

void AbTest::LoginInit() {
  auto& s = AbState::inst();
  if (!s.IsOn_ABTest) return;
  ABTestType group = ABTestType::C;
  // An audit package stays in C even when the mark is set, as does an install without the mark;
  // the device id is not asked for in either case.
  if (!Common::IsAuditPackage() && engine::Engine::Current().Prefs().GetInt(ABTESTSIGN, 0) != 0)
    group = GroupOfDevice(QPUtils::GetDeviceUID());
  s.ABTYPE = group;
}

ABTestType AbTest::GetTestType() { return AbState::inst().ABTYPE; }
bool AbTest::IsOn() { return AbState::inst().IsOn_ABTest; }
std::string AbTest::GetConfVersion() { return std::to_string(static_cast<std::int32_t>(GetTestType())); }

// LoginInit does not read the name saved here, so running it afterwards replaces this choice with
// the computed group.
void AbTest::SaveData_AbTestType(ABTestType type) {
  AbState::inst().ABTYPE = type;
  SaveData_AbTestType();
}

void AbTest::SaveData_AbTestType() {
  auto& prefs = engine::Engine::Current().Prefs();
  prefs.SetString(curAbType_Debug, EnumName(GetTestType()));
}
