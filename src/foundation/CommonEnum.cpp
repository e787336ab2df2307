#include "foundation/CommonEnum.h"

#include <array>
#include <utility>

#include "foundation/Settings.h"

namespace {

template <class E, std::size_t N>
std::string_view NameOf(const std::array<std::pair<E, std::string_view>, N>& names, E v) {
  for (const auto& [e, n] : names)
    if (e == v) return n;
  return {};
}
template <class E, std::size_t N>
std::optional<E> Parse(const std::array<std::pair<E, std::string_view>, N>& names, std::string_view text) {
  for (const auto& [e, n] : names)
    if (n == text) return e;
  return std::nullopt;
}

using C = CommonEnum;
constexpr std::array<std::pair<C::RedDotSystemType, std::string_view>, 4> kRedDot{{
    {C::RedDotSystemType::Default, "Default"}, {C::RedDotSystemType::ChapterUnlock, "ChapterUnlock"},
    {C::RedDotSystemType::Achievement, "Achievement"}, {C::RedDotSystemType::ChapterItemLevelUp, "ChapterItemLevelUp"}}};
constexpr std::array<std::pair<C::AchievementType, std::string_view>, 8> kAchievement{{
    {C::AchievementType::Default, "Default"}, {C::AchievementType::TurntableNumber, "TurntableNumber"},
    {C::AchievementType::WatchAdsNumber, "WatchAdsNumber"}, {C::AchievementType::UnlockTutor, "UnlockTutor"},
    {C::AchievementType::UnlockConsumer, "UnlockConsumer"}, {C::AchievementType::UpgradeTutor, "UpgradeTutor"},
    {C::AchievementType::UpgradeConsumer, "UpgradeConsumer"}, {C::AchievementType::MiniGamesWinTimes, "MiniGamesWinTimes"}}};
constexpr std::array<std::pair<C::TaskType, std::string_view>, 10> kTask{{
    {C::TaskType::Default, "Default"}, {C::TaskType::Item101, "Item101"}, {C::TaskType::Item102, "Item102"},
    {C::TaskType::Item103, "Item103"}, {C::TaskType::ChapterLevel, "ChapterLevel"}, {C::TaskType::Item1, "Item1"},
    {C::TaskType::Item2, "Item2"}, {C::TaskType::Item3, "Item3"}, {C::TaskType::Item4, "Item4"}, {C::TaskType::Item5, "Item5"}}};
constexpr std::array<std::pair<C::MoneyType, std::string_view>, 3> kMoney{{
    {C::MoneyType::Default, "Default"}, {C::MoneyType::Coin, "Coin"}, {C::MoneyType::Token, "Token"}}};
constexpr std::array<std::pair<C::GuideType, std::string_view>, 4> kGuide{{
    {C::GuideType::Default, "Default"}, {C::GuideType::Force, "Force"}, {C::GuideType::Supple, "Supple"},
    {C::GuideType::Narrate, "Narrate"}}};
constexpr std::array<std::pair<C::GuideTriggerType, std::string_view>, 5> kTrigger{{
    {C::GuideTriggerType::Default, "Default"}, {C::GuideTriggerType::ChapterLevel, "ChapterLevel"},
    {C::GuideTriggerType::GuideIndex, "GuideIndex"}, {C::GuideTriggerType::CanChapterLevel, "CanChapterLevel"},
    {C::GuideTriggerType::ShowAdsBtn, "ShowAdsBtn"}}};
constexpr std::array<std::pair<C::GuideMethodType, std::string_view>, 4> kMethod{{
    {C::GuideMethodType::Default, "Default"}, {C::GuideMethodType::AddCoin, "AddCoin"},
    {C::GuideMethodType::InheritedOnClick, "InheritedOnClick"}, {C::GuideMethodType::ClickSpeedUp, "ClickSpeedUp"}}};

}  // namespace

std::string_view EnumName(C::RedDotSystemType v) { return NameOf(kRedDot, v); }
std::string_view EnumName(C::AchievementType v) { return NameOf(kAchievement, v); }
std::string_view EnumName(C::TaskType v) { return NameOf(kTask, v); }
std::string_view EnumName(C::MoneyType v) { return NameOf(kMoney, v); }
std::string_view EnumName(C::GuideType v) { return NameOf(kGuide, v); }
std::string_view EnumName(C::GuideTriggerType v) { return NameOf(kTrigger, v); }
std::string_view EnumName(C::GuideMethodType v) { return NameOf(kMethod, v); }

template <> std::optional<C::RedDotSystemType> ParseEnum(std::string_view t) { return Parse(kRedDot, t); }
template <> std::optional<C::AchievementType> ParseEnum(std::string_view t) { return Parse(kAchievement, t); }
template <> std::optional<C::TaskType> ParseEnum(std::string_view t) { return Parse(kTask, t); }
template <> std::optional<C::MoneyType> ParseEnum(std::string_view t) { return Parse(kMoney, t); }
template <> std::optional<C::GuideType> ParseEnum(std::string_view t) { return Parse(kGuide, t); }
template <> std::optional<C::GuideTriggerType> ParseEnum(std::string_view t) { return Parse(kTrigger, t); }
template <> std::optional<C::GuideMethodType> ParseEnum(std::string_view t) { return Parse(kMethod, t); }

std::string FileName::urlPrivacyPolicy_En() { return Settings::inst().privacyHost + "/privacy_policy.html"; }
std::string FileName::urlPrivacyPolicy_Cn() { return Settings::inst().privacyHost + "/privacy_policy_zh.html"; }
