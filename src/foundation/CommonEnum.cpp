/*
 * Holds the text of the enumerators that tables refer to by name, and builds the privacy page
 * addresses. Each of seven enumerations has one constant table, used both by EnumName to go from
 * value to text and by ParseEnum to go back, so the two directions cannot disagree. The other
 * enumerations of CommonEnum have no table here and so no text form.
 */
#include "foundation/CommonEnum.h"

#include "foundation/Settings.h"

namespace {

using C = CommonEnum;
// The number in the type is the row count. A new enumerator needs its own row and a higher count
// here, besides its line in the header.
constexpr runtime::EnumNameTable<C::RedDotSystemType, 4> kRedDot{{
    {C::RedDotSystemType::Default, "Default"}, {C::RedDotSystemType::ChapterUnlock, "ChapterUnlock"},
    {C::RedDotSystemType::Achievement, "Achievement"}, {C::RedDotSystemType::ChapterItemLevelUp, "ChapterItemLevelUp"}}};
// The strings are separate literals, so renaming an enumerator does not change the text that
// stands for it in data.
constexpr runtime::EnumNameTable<C::AchievementType, 8> kAchievement{{
    {C::AchievementType::Default, "Default"}, {C::AchievementType::TurntableNumber, "TurntableNumber"},
    {C::AchievementType::WatchAdsNumber, "WatchAdsNumber"}, {C::AchievementType::UnlockTutor, "UnlockTutor"},
    {C::AchievementType::UnlockConsumer, "UnlockConsumer"}, {C::AchievementType::UpgradeTutor, "UpgradeTutor"},
    {C::AchievementType::UpgradeConsumer, "UpgradeConsumer"}, {C::AchievementType::MiniGamesWinTimes, "MiniGamesWinTimes"}}};
// Rows follow the numeric values, not the item numbers: Item1 comes after ChapterLevel because its
// value is 5.
constexpr runtime::EnumNameTable<C::TaskType, 10> kTask{{
    {C::TaskType::Default, "Default"}, {C::TaskType::Item101, "Item101"}, {C::TaskType::Item102, "Item102"},
    {C::TaskType::Item103, "Item103"}, {C::TaskType::ChapterLevel, "ChapterLevel"}, {C::TaskType::Item1, "Item1"},
    {C::TaskType::Item2, "Item2"}, {C::TaskType::Item3, "Item3"}, {C::TaskType::Item4, "Item4"}, {C::TaskType::Item5, "Item5"}}};
constexpr runtime::EnumNameTable<C::MoneyType, 3> kMoney{{
    {C::MoneyType::Default, "Default"}, {C::MoneyType::Coin, "Coin"}, {C::MoneyType::Token, "Token"}}};
constexpr runtime::EnumNameTable<C::GuideType, 4> kGuide{{
    {C::GuideType::Default, "Default"}, {C::GuideType::Force, "Force"}, {C::GuideType::Supple, "Supple"},
    {C::GuideType::Narrate, "Narrate"}}};
// ChapterLevel is also a TaskType name; the tables are separate, so the same text gives a value of
// whichever enumeration is asked for.
constexpr runtime::EnumNameTable<C::GuideTriggerType, 5> kTrigger{{
    {C::GuideTriggerType::Default, "Default"}, {C::GuideTriggerType::ChapterLevel, "ChapterLevel"},
    {C::GuideTriggerType::GuideIndex, "GuideIndex"}, {C::GuideTriggerType::CanChapterLevel, "CanChapterLevel"},
    {C::GuideTriggerType::ShowAdsBtn, "ShowAdsBtn"}}};
constexpr runtime::EnumNameTable<C::GuideMethodType, 4> kMethod{{
    {C::GuideMethodType::Default, "Default"}, {C::GuideMethodType::AddCoin, "AddCoin"},
    {C::GuideMethodType::InheritedOnClick, "InheritedOnClick"}, {C::GuideMethodType::ClickSpeedUp, "ClickSpeedUp"}}};

}  // namespace

// The overloads are chosen by the argument's type, so a plain integer must be cast to its
// enumeration first.
std::string EnumName(C::RedDotSystemType v) { return runtime::NameIn(kRedDot, v); }
std::string EnumName(C::AchievementType v) { return runtime::NameIn(kAchievement, v); }
std::string EnumName(C::TaskType v) { return runtime::NameIn(kTask, v); }
std::string EnumName(C::MoneyType v) { return runtime::NameIn(kMoney, v); }
std::string EnumName(C::GuideType v) { return runtime::NameIn(kGuide, v); }
std::string EnumName(C::GuideTriggerType v) { return runtime::NameIn(kTrigger, v); }
std::string EnumName(C::GuideMethodType v) { return runtime::NameIn(kMethod, v); }

// Text alone does not tell which enumeration is meant, so the caller names it, as in
// ParseEnum<CommonEnum::MoneyType>("Coin"), and the matching specialisation picks the table.
template <> std::optional<C::RedDotSystemType> ParseEnum(std::string_view t) { return runtime::ParseIn(kRedDot, t); }
template <>
std::optional<C::AchievementType> ParseEnum(std::string_view t) {
  return runtime::ParseIn(kAchievement, t);
}
template <> std::optional<C::TaskType> ParseEnum(std::string_view t) { return runtime::ParseIn(kTask, t); }
template <> std::optional<C::MoneyType> ParseEnum(std::string_view t) { return runtime::ParseIn(kMoney, t); }
template <> std::optional<C::GuideType> ParseEnum(std::string_view t) { return runtime::ParseIn(kGuide, t); }
template <> std::optional<C::GuideTriggerType> ParseEnum(std::string_view t) { return runtime::ParseIn(kTrigger, t); }
template <> std::optional<C::GuideMethodType> ParseEnum(std::string_view t) { return runtime::ParseIn(kMethod, t); }

// The host is read from the settings on each call. The path brings its own leading slash, so
// privacyHost should not end with one.
std::string FileName::urlPrivacyPolicy_En() { return Settings::inst().privacyHost + "/privacy_policy.html"; }
// The Chinese page differs only in its _zh suffix.
std::string FileName::urlPrivacyPolicy_Cn() { return Settings::inst().privacyHost + "/privacy_policy_zh.html"; }
