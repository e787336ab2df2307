/*
 * Gives the game's parts one shared set of numbers and texts. The enumerations are nested in a
 * class used purely as a scope, and each has a fixed 32-bit type with its numbers written out.
 * Seven of them, from RedDotSystemType to GuideMethodType, also convert to and from text through
 * EnumName and ParseEnum; the others are only numbers. The texts in FileName are compile-time
 * constants, except the privacy addresses, which depend on a setting and are built when called.
 */
#pragma once
// Enumerations shared by several parts of the game, the identified-object
// record and the name constants.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Node.h"
#include "runtime/EnumNames.h"

// It has no data, so no instance is needed. The numbers are not shared between the nested
// enumerations: Turntable is 2 in GF_source_GetDiamond but 5 in GF_source_AdsType, so never cast
// one to another.
class CommonEnum {
 public:
  // Adding a member to this or one of the next six enumerations also means adding a row to its
  // table in CommonEnum.cpp, or the member has no text.
  enum class RedDotSystemType : std::int32_t { Default = 0, ChapterUnlock = 1, Achievement = 2, ChapterItemLevelUp = 3 };
  enum class AchievementType : std::int32_t {
    Default = 0, TurntableNumber = 1, WatchAdsNumber = 2, UnlockTutor = 3, UnlockConsumer = 4, UpgradeTutor = 5,
    UpgradeConsumer = 6, MiniGamesWinTimes = 7
  };
  // The values are not the item numbers. Item1 is 5, and casting the number 1 gives Item101, so go
  // by enumerator or by name.
  enum class TaskType : std::int32_t {
    Default = 0, Item101 = 1, Item102 = 2, Item103 = 3, ChapterLevel = 4, Item1 = 5, Item2 = 6, Item3 = 7, Item4 = 8,
    Item5 = 9
  };
  enum class MoneyType : std::int32_t { Default = 0, Coin = 1, Token = 2 };
  enum class GuideType : std::int32_t { Default = 0, Force = 1, Supple = 2, Narrate = 3 };
  enum class GuideTriggerType : std::int32_t { Default = 0, ChapterLevel = 1, GuideIndex = 2, CanChapterLevel = 3, ShowAdsBtn = 4 };
  enum class GuideMethodType : std::int32_t { Default = 0, AddCoin = 1, InheritedOnClick = 2, ClickSpeedUp = 3 };
  // Exercise is 3 here but 2 in ChargesState, which has no Move.
  enum class ConsumerState : std::int32_t { Default = 0, Idle = 1, Move = 2, Exercise = 3 };
  enum class ChargesState : std::int32_t { Default = 0, Idle = 1, Exercise = 2 };
  // Numbering starts at 1 with no Default, so a zero-initialised value matches no member.
  enum class GF_source_GetDiamond : std::int32_t { Ads = 1, Turntable = 2, Gift = 3, Achievement = 4, ChapterComplete = 5, MiniGames = 6 };
  // DrawACard_10 has the value 4; the suffix is not the number.
  enum class GF_source_UseDiamondType : std::int32_t {
    UpgradeConsumer = 1, UpgradeTutor = 2, DrawACard_1 = 3, DrawACard_10 = 4, OfflineReward = 5
  };
  // Default is 1 here, while in the other enumerations that have a Default it is 0.
  enum class GF_source_LevelUp : std::int32_t { Default = 1, OnClickAdsBtn = 2, WatchAdsComplete = 3 };
  // Close to TaskType but not in step with it: without a ChapterLevel in between, AttributeItem1
  // is 4 where TaskType::Item1 is 5. Converting needs a mapping, not a cast.
  enum class GF_source_UseCoin : std::int32_t {
    AttributeItem101 = 1, AttributeItem102 = 2, AttributeItem103 = 3, AttributeItem1 = 4, AttributeItem2 = 5,
    AttributeItem3 = 6, AttributeItem4 = 7, AttributeItem5 = 8, ChapterUpgradeModel = 9
  };
  // Zero is a real member here, so a value left at zero reads as PopUp.
  enum class GF_source_OfflineRevenue : std::int32_t {
    PopUp = 0, OnClickDefault = 1, OnClickWatchAds = 2, WatchAdsComplete = 3, UseDiamond = 4
  };
  enum class GF_source_Turntable : std::int32_t { RightDown = 1, LeftTop = 2 };
  enum class GF_GetRewardType_Turntable : std::int32_t { ImmediateGet = 1, OutputUp = 2, GetPool = 3 };
  // Here suffix and value do agree: Item_3 is 3.
  enum class GF_StatusRecordType : std::int32_t { Default = 0, Item_1 = 1, Item_2 = 2, Item_3 = 3, Item_4 = 4, Item_5 = 5 };
  enum class GF_source_AdsType : std::int32_t {
    OnClickRightTop_GetCoin = 1, OnClickRightTop_SpeedUp = 2, OnClickRightTop_ExpUp = 3, LevelUp = 4, Turntable = 5,
    OffLineReceive = 6, Extend = 7, MiniGames = 8
  };
  // As with PopUp above, zero has a meaning: Active.
  enum class GF_source_GuideState : std::int32_t { Active = 0, OnClick = 1 };
};

// Enumerator names, for the table columns that name a member as text and for
// texts built from a member's name (runtime/EnumNames.h).
std::string EnumName(CommonEnum::RedDotSystemType v);
// One overload per enumeration that has a name table; a new one also needs the table and a
// ParseEnum specialisation.
std::string EnumName(CommonEnum::AchievementType v);
std::string EnumName(CommonEnum::TaskType v);
std::string EnumName(CommonEnum::MoneyType v);
std::string EnumName(CommonEnum::GuideType v);
std::string EnumName(CommonEnum::GuideTriggerType v);
std::string EnumName(CommonEnum::GuideMethodType v);

// These specialisations must be declared before their first use, so code that parses one of these
// types has to include this header.
template <> std::optional<CommonEnum::RedDotSystemType> ParseEnum(std::string_view text);
template <> std::optional<CommonEnum::AchievementType> ParseEnum(std::string_view text);
template <> std::optional<CommonEnum::TaskType> ParseEnum(std::string_view text);
template <> std::optional<CommonEnum::MoneyType> ParseEnum(std::string_view text);
template <> std::optional<CommonEnum::GuideType> ParseEnum(std::string_view text);
template <> std::optional<CommonEnum::GuideTriggerType> ParseEnum(std::string_view text);
template <> std::optional<CommonEnum::GuideMethodType> ParseEnum(std::string_view text);

// Base record of the identified objects of the club scene.
class CommonObjectBase {
 public:
  // Virtual, so that a derived object can be destroyed through a pointer to this base.
  virtual ~CommonObjectBase() = default;
  // Both identifiers are text and start empty; nothing in this record fills them or checks that
  // they are unique.
  std::string soleID;
  std::string configID;
  // Objects start locked until something sets this.
  bool isUnlock = false;
  std::string name;
  engine::Ref<engine::Node> transform;
};

// Only static members, so it is used as a scope like CommonEnum. Use the constants rather than
// retyping the texts, because a name does not always predict its value: GF_EVENT_GUIDE is
// "newGuide".
struct FileName {
  static constexpr const char* btnBgOn = "btn_chengse";
  static constexpr const char* btnBgOff = "btn_huise";
  static constexpr const char* btnIconOther_UpgradeChapterModel = "icon_tubiao04";
  static constexpr const char* btnBgOther_UpgradeChapterModel = "btn_hongse";
  static constexpr const char* runAnimName_Consumer = "run";
  static constexpr const char* idleAnimaName_Consumer = "idle";
  static constexpr const char* templateName_UseDeviceTimeEffect = "effect_UseDeviceTime";
  static constexpr const char* GF_EVENT_LEVEL_UP = "levelUp";
  static constexpr const char* GF_EVENT_GET_DIAMOND = "getDiamond";
  static constexpr const char* GF_EVENT_USE_DIAMOND = "useDiamond";
  static constexpr const char* GF_EVENT_USE_COIN = "useCoin";
  // Case matters in these texts: the l after "character" is small, unlike the capital in
  // "levelUp".
  static constexpr const char* GF_EVENT_CHARACTER_LEVEL_UP = "characterlevelUp";
  static constexpr const char* GF_EVENT_TASK = "task";
  static constexpr const char* GF_EVENT_ACHIEVEMENT = "achievement";
  static constexpr const char* GF_EVENT_OFFLINE_REVENUE = "offlineRevenue";
  static constexpr const char* GF_EVENT_SPIN_RESULT = "spinResult";
  static constexpr const char* GF_EVENT_STATUS_RECORD = "statusRecord";
  static constexpr const char* GF_EVENT_UNLOCK_MAP = "unlockMap";
  static constexpr const char* GF_EVENT_VENDINGMACHINE = "vendingMachine";
  static constexpr const char* GF_EVENT_GUIDE = "newGuide";
  static constexpr const char* GF_EVENT_MINI_GAME_START = "minigameStart";
  static constexpr const char* GF_EVENT_MINI_GAME_END = "minigameEnd";
  // The Attribution texts use underscores, while the GF_EVENT ones above run words together.
  static constexpr const char* Attribution_guide_start = "guide_start";
  static constexpr const char* Attribution_guide_end = "guide_end";
  static constexpr const char* Attribution_video_view = "video_view";
  static constexpr const char* Attribution_get_rewards = "get_rewards";
  static constexpr const char* Attribution_task_completed = "task_completed";
  // The privacy pages' site is a setting (privacyHost); these are the addresses on it.
  static std::string urlPrivacyPolicy_En();
  // Returns a new string on each call; it cannot be constexpr like the others because the host is
  // known only at run time.
  static std::string urlPrivacyPolicy_Cn();
};
