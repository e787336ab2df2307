#pragma once
// The prize wheel: one spin per rewarded video; a sector pays tokens, banks
// double income in the gift bag, or pays out the token pool. Below the wheel,
// the double-income time left and the gift bag's watch-count row.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/tween/Tweens.h"
#include "foundation/CommonEnum.h"
#include "foundation/Singleton.h"
#include "runtime/Handler.h"
#include "ui/UIBase.h"
#include "ui/UIView.h"

class AdsItem_GiftBag;
class Animator_Zu;
class Button_Zu;
struct ConfigTurntable;
namespace engine {
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

class UITurntable_View : public UIView {
 public:
  explicit UITurntable_View(engine::Node* root);
  engine::Node* _Tsfm_Window;
  engine::Node* _Tsfm_Turntable;
  Animator_Zu* _Anim_DiamondBox;
  engine::Node* _Tsfm_TokenPool;
  engine::Text* _Text_JackpotValue;
  engine::Text* _Text_Jackpot;
  engine::ParticleSystem* _ParticleSystem_GetDiamond_Item;
  Button_Zu* _Btn_Back;
  engine::Node* _Tsfm_Time;
  engine::Image* _Img_Bar;
  engine::Text* _Text_Time;
  engine::Text* _Text_Content_Item1;
  Button_Zu* _Btn_WatchAds;
  engine::Image* _Img_WatchAdsBtnBg;
  engine::Text* _Text_CommonGetCoin;
  engine::Text* _Text_GiftBagContent;
  engine::ParticleSystem* _ParticleSystem_GetDiamond_Pool;
  engine::Node* _Tsfm_DownType_WatchAds;
  engine::Text* _Text_Content_Item2;
  engine::Node* _Tsfm_WatchNumber_Content;
  engine::Node* _Tsfm_DownType_Get;
  Button_Zu* _Btn_GetGiftBag;
  engine::Text* _Text_GetGiftBag;
  engine::Node* _Tsfm_DownType_CD;
  engine::Text* _Text_NotWatchAds;
  engine::Text* _Text_WatchAdsNumberCdDate;
};

class UITurntable : public UIBase {
 public:
  enum class AreaType : std::int32_t { Default = 0, OutputUp = 1, ImmediateGet = 2, GetPool = 3 };

  // One sector of the wheel.
  class Item {
   public:
    Item(engine::Node* transform, const ConfigTurntable* config);
    // Pays the sector; showEffect tells whether the token particles should play.
    void OnClick(CommonEnum::GF_source_Turntable source, bool& showEffect);

    engine::Ref<engine::Node> transform;
    const ConfigTurntable* config = nullptr;
    AreaType type = AreaType::Default;
    engine::Text* textName = nullptr;
    engine::Image* icon = nullptr;
    engine::Vector3 endValues{};
  };

  static constexpr const char* animName_GetDiamond = "het";
  static constexpr const char* configLanguageKey_prefix = "turntable";
  static constexpr float runTurntableDuration = 3.0f;
  static constexpr int giftBagAdsMaxCount = 5;
  static constexpr const char* timeKey_DoubleAds = "UIturntable_GetTimeKey_DoubleAds";
  static constexpr const char* timeKey_WatchCD = "GetTimeKey_AdsWatchesNumber_CD";

  // The draw of a spin: an integer in [0, max). The engine's seeded stream unless replaced.
  using DrawSource = std::function<std::int32_t(std::int32_t max)>;
  static void SetDrawSource(DrawSource source);
  // The sector a draw r picks: the first whose running weight total exceeds r; sector 0 when none.
  static std::int32_t SectorOf(const std::vector<const ConfigTurntable*>& rows, std::int32_t r);

  // The claim cool-down as hours and minutes within one day, seconds dropped.
  static std::string CdDateText(double seconds);

  void Init(engine::Node* transform, UIType type) override;
  void Open(const runtime::Box& param) override;
  void Close() override;

  void OnRunTurntable();
  void GetReward_WatchAdsMaxNumber();
  void RefreshTokenPool(const runtime::Box& payload);
  void RefreshActiveTime(const runtime::Box& payload);
  void RefreshAdsWatchesNumber();

  // For the front end and tests: a rotation is under way.
  bool IsSpinning() const { return rotation_.IsActive(); }
  bool IsCanRunTurntable() const { return isCanRunTurntable; }
  const std::map<std::int32_t, Item>& GetItems() const { return items; }

  std::unique_ptr<UITurntable_View> view;
  std::shared_ptr<AdsItem_GiftBag> adsItem;
  CommonEnum::GF_source_Turntable onClickType = CommonEnum::GF_source_Turntable::RightDown;
  std::vector<engine::Image*> watchNumber_ContentList;
  std::map<std::int32_t, Item> items;
  bool isCanRunTurntable = true;
  std::int32_t randomAreaIndexMax = 0;

 private:
  void BuildItems();
  void RunTurntable();
  void OnSpinEnd(std::int32_t areaIndex);
  void DrawActiveTime(double seconds);
  void DrawWatchesNumber(double cdSeconds);
  void Subscribe();
  void Unsubscribe();
  runtime::Handler PoolHandler();
  runtime::Handler ActiveTimeHandler();
  runtime::Handler WatchesHandler();

  std::vector<const ConfigTurntable*> rows_;
  engine::Tween rotation_;
  bool built_ = false;
  bool subscribed_ = false;
  std::string activeTimeEvent_, watchesEvent_;
};

struct TurntableDraw : foundation::SingletonTemplate<TurntableDraw> {
  UITurntable::DrawSource source;
};

std::string EnumName(UITurntable::AreaType type);
template <> std::optional<UITurntable::AreaType> ParseEnum(std::string_view text);
