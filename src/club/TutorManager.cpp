/*
 * Builds the tutor list on first use and answers lookups, bonus queries and unlock checks from it.
 * The other methods reach the tutors through GetControls, so whichever is called first triggers
 * the build. The unlock checks take positions counted from 1, while the list is indexed from 0.
 */
#include "club/TutorManager.h"

#include "club/TutorControl.h"
#include "engine/Log.h"
#include "tables/ConfigManager.h"
#include "tables/ConfigTutor.h"

namespace {

// One table serves both directions, so a kind's name and its parsing cannot drift apart. A new
// kind needs a row here.
constexpr std::pair<TutorManager::ExtraValueType, std::string_view> kExtraNames[] = {
    {TutorManager::ExtraValueType::VendingOutput, "VendingOutput"},
    {TutorManager::ExtraValueType::SolicitConsumer, "SolicitConsumer"},
    {TutorManager::ExtraValueType::UseDeviceTime, "UseDeviceTime"},
    {TutorManager::ExtraValueType::ConsumerOutput, "ConsumerOutput"},
    {TutorManager::ExtraValueType::OffLineOutput, "OffLineOutput"},
    {TutorManager::ExtraValueType::AdsOutput, "AdsOutput"},
};

}  // namespace

std::string_view EnumName(TutorManager::ExtraValueType type) {
  for (const auto& [value, name] : kExtraNames)
    if (value == type) return name;
  return {};
}

// The match is exact, including case; anything else gives nullopt.
std::optional<TutorManager::ExtraValueType> ParseExtraValueType(std::string_view text) {
  for (const auto& [value, name] : kExtraNames)
    if (name == text) return value;
  return std::nullopt;
}

const std::vector<std::shared_ptr<TutorControl>>& TutorManager::GetControls() {
  if (!built_) {
    // Set before the loop, so an empty table is not read again and a call made during the build
    // gets the list as it stands.
    built_ = true;
    for (const ConfigTutor* row : ConfigTutor::Lis(configKey))
      controls_.push_back(std::make_shared<TutorControl>(row, TutorControl::CommonType::Tutor));
  }
  return controls_;
}

// The manager keeps ownership of the returned pointer. On failure it is null.
bool TutorManager::GetControlItem(const std::string& soleID, TutorControl*& control) {
  control = nullptr;
  for (const auto& c : GetControls()) {
    if (c->soleID == soleID) {
      control = c.get();
      return true;
    }
  }
  engine::Log::Error(" 没有找到<" + soleID + "> 的控制器！");
  return false;
}

runtime::Decimal TutorManager::GetValueExtra(ExtraValueType type) {
  TutorControl* found = nullptr;
  for (const auto& c : GetControls())
    if (c->extraValueType == type) found = c.get();
  if (!found) {
    engine::Log::Warning("<" + std::string(EnumName(type)) + "> 没有此类型 控制器");
    return runtime::Decimal(0);
  }
  switch (type) {
    case ExtraValueType::VendingOutput:
    case ExtraValueType::UseDeviceTime:
    case ExtraValueType::ConsumerOutput:
    case ExtraValueType::OffLineOutput: {
      runtime::Decimal value;
      if (!runtime::Decimal::TryParse(found->GetEffectValue(), value)) return runtime::Decimal(0);
      return value;
    }
    // The remaining kinds, SolicitConsumer and AdsOutput, give 0 here even when a tutor of that
    // kind exists.
    default:
      return runtime::Decimal(0);
  }
}

bool TutorManager::IsTheTopTwoUnlock(std::int32_t curIndex) {
  // Positions 1 and 2 pass freely; later ones need the tutor two places earlier unlocked. Position
  // 5 checks index 2, the third tutor.
  if (curIndex < 3) return true;
  const auto& controls = GetControls();
  const std::size_t at = static_cast<std::size_t>(curIndex - 3);
  return at < controls.size() && controls[at]->GetIsUnlock();
}

bool TutorManager::IsLastUnlock(std::int32_t curIndex, std::array<std::optional<std::string>, 2>& texts) {
  // Both texts are reset first. The first receives this tutor's unlock price, the second is filled
  // only when the previous tutor is still locked.
  texts = {};
  const auto& controls = GetControls();
  if (curIndex >= 1 && static_cast<std::size_t>(curIndex - 1) < controls.size())
    texts[0] = controls[curIndex - 1]->GetUnlockNeedValue();
  if (curIndex < 2) return true;
  // Position 3 has its own tutor at index 2, so the one before it is at index 1.
  const std::size_t previous = static_cast<std::size_t>(curIndex - 2);
  if (previous >= controls.size()) return false;
  if (controls[previous]->GetIsUnlock()) return true;
  std::string text = ConfigManager::inst().GetLanguage(std::string("40")).value_or("");
  const std::string name = controls[previous]->GetName();
  // Only the first mark is replaced by the previous tutor's name.
  if (std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, name);
  texts[1] = text;
  return false;
}

void TutorManager::ShowModel() {
  for (const auto& c : GetControls())
    if (c->GetIsUnlock()) c->ShowModel();
}

void TutorManager::KillAll() {
  for (const auto& c : GetControls())
    if (c->GetIsUnlock()) c->Active(false);
}
