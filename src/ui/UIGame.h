/*
 * Declares the table of scene nodes and the screen class that draws on it. The screen owns its
 * attribute rows and ad buttons through unique_ptr and hands them out as plain pointers, looked up
 * by uid or by AdsType. The rows and buttons keep a reference to the screen in their callbacks and
 * ask it for themselves when a callback fires, so these lookups are the path that clicks and ad
 * results take back into the UI.
 */
#pragma once
// The main game screen over the club scene, on layer Down: the token and
// coin counters, the chapter level button with its experience bar, the three
// attribute rows, the ad offers and the buttons to the other windows. It
// keeps no game state: it redraws from the current chapter.
#include <map>
#include <memory>
#include <vector>

#include "engine/tween/Tweens.h"
#include "platform/AdsManager.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "ui/UIView.h"

class Button_Zu;
class UIGameItem_AdsBtn;
class UIGameItem_ChapterAttributeBtn;
class UIGameTopObjComponent;
namespace engine {
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

// Plain pointers into the node tree, with no initialisers and no ownership. The constructor has to
// set each of them, because a pointer it skipped would hold an indeterminate value rather than
// null.
class UIGame_View : public UIView {
 public:
  explicit UIGame_View(engine::Node* root);
  engine::Node* _Tsfm_Top;
  engine::Node* _GO_TopContainerLeft;
  engine::Text* _Text_TopLeftNumber;
  Button_Zu* _Btn_TopLeftBtn;
  engine::Node* _GO_Effect_GetDiamond_Wind;
  engine::Node* _GO_TopContainerMiddle;
  engine::Text* _Text_TopMiddleNumber;
  Button_Zu* _Btn_LevelUp;
  engine::Image* _Img_TopRight_Bar;
  engine::Text* _Text_TopRight_LevelNumber;
  engine::Image* _Img_Red_LevelUp;
  engine::Node* _GO_DoubleExp;
  engine::Text* _Text_;
  engine::Node* _GO_BtnLevelUp_ImgBtnBg_mask;
  engine::Node* _Tsfm_TopRightADs;
  engine::Node* _Tsfm_TopLeft;
  Button_Zu* _Btn_Setting;
  engine::Image* _Img_Red_Setting;
  Button_Zu* _Btn_WitchScene;
  engine::Image* _Img_Red_WitchScene;
  Button_Zu* _Btn_Achievement;
  engine::Image* _Img_Red_Achievement;
  Button_Zu* _Btn_MoreWonderful;
  engine::Text* _Text_BtnName_MoreWonderful;
  engine::Node* _Tsfm_Down;
  engine::Node* _Tsfm_DownBtns;
  Button_Zu* _Btn_ShowOfflineData;
  engine::Text* _Text_BtnName_ShowOfflineData;
  engine::Node* _Tsfm_ADs2Mulriple;
  engine::Node* _Tsfm_ADs2MulripleTime;
  engine::Text* _Text_ADs2Mulriple;
  Button_Zu* _Btn_ADs2Mulriple;
  engine::ParticleSystem* _ParticleSystem_ADs2Mulriple;
  engine::Image* _Img_Red_ADs2Mulriple;
  engine::Node* _Tsfm_OtherLevelUpPop;
  Button_Zu* _Btn_OtherLevelUpPop;
  engine::Image* _Img_Red_OtherLevelUpPop;
  engine::Node* _Tsfm_MiniGames;
  engine::Node* _Tsfm_MiniGamesTime;
  engine::Text* _Text_MiniGames;
  Button_Zu* _Btn_MiniGames;
  Button_Zu* _Btn_DrawACard;
  engine::Text* _Text_BtnName_DrawACard;
  engine::ParticleSystem* _ParticleSystem_Effect_GetReward;
  engine::Node* _Tsfm_RewardCoinEffect;
  engine::Node* _GO_Effect_SpeedUp_UseDevice;
};

class UIGame : public UIBase, public UIBalanceReceiver {
 public:
  static constexpr const char* kAdsDoubleTimerKey = "GetLocalDataKey_AdsDouble_UIGame";
  static constexpr float kPulseScale = 1.1f;
  static constexpr float kPulseSeconds = 0.3f;

  UIGame();
  ~UIGame() override;

  void Init(engine::Node* transform, UIType type) override;
  void Open(const runtime::Box& param) override;
  void Close() override;

  void RefreshDataPlayerCoin(const runtime::Box& coinNumber) override;
  void RefreshDataPlayerToken(const runtime::Box& curToken) override;
  void RefreshDataPlayerLevel(const runtime::Box& curLevel) override;
  void RefreshDataPlayerExp(const runtime::Box& fillAmount) override;
  void ShowDiamondEffect();

  void ShowEffect_RewardCoin(const runtime::Box& param);
  void UseDeviceSpeedUp(const runtime::Box& isOn);
  void AdsDoubleExp(const runtime::Box& isOn);
  void SetTopObjHierarchy(const runtime::Box& isActive);
  void RefreshActiveTime_AdsItem_AdsDouble(const runtime::Box& seconds);

  // Made on first use, in child order of their parents.
  std::vector<std::unique_ptr<UIGameItem_ChapterAttributeBtn>>& GetChapterAttributeBtns();
  // The map key allows one button for each AdsType. Ad callbacks carry the type rather than a
  // button pointer and come back through it.
  std::map<AdsType, std::unique_ptr<UIGameItem_AdsBtn>>& GetAdsItems();
  std::vector<UIGameTopObjComponent*>& GetTopObjComponents();
  // Null when the screen has no row or button of that kind (yet).
  UIGameItem_ChapterAttributeBtn* GetChapterAttributeBtn(int uid);
  // The pointer belongs to the map entry. Callbacks in UIGameItem_AdsBtn look it up afresh each
  // time and test it for null, which is the pattern to keep for new ones.
  UIGameItem_AdsBtn* GetAdsBtn(AdsType type);
  void RefreshChapterAttributeBtns();
  void RefreshAdsBtns();

  // Null until it is assigned, and released together with the screen.
  std::unique_ptr<UIGame_View> view;
  bool isCanLevelUp = false;
  bool isTopObjOnActive = false;
  // Fixed for the life of the screen. A type added here also needs its cases in
  // UIGameItem_AdsBtn::OnClick and GetVideoAdsType; without them its window opens with no icon or
  // title and its video uses the Default placement.
  const std::vector<AdsType> sortAdsItem{AdsType::DirectGetCoinOrToken, AdsType::ExpUp, AdsType::SpeedUp};
  // Hands out a reference, so a caller acts on the screen's own tween and not on a copy.
  engine::Tween& LevelUpBtnAnimation() { return levelUpBtnAnimation; }

 private:
  void WireButtons();
  void OnClickLevelUp();
  void PlayLevelPulse(bool on);
  void RedrawAdsDouble(double seconds);
  void RedrawAdsDoubleTick(const runtime::Box& seconds);
  std::shared_ptr<AdsItemBase> GiftBag();
  void SetCounter(engine::Text* label, const runtime::Box& payload, bool asError);

  std::vector<UIGameTopObjComponent*> uiGameTopObjComponents;
  std::vector<engine::ParticleSystem*> particleSystems_RewardCoin;
  bool rewardCoinCollected = false;
  engine::Tween levelUpBtnAnimation;
  std::vector<std::unique_ptr<UIGameItem_ChapterAttributeBtn>> chapterAttributeBtns;
  // Kept apart from the vector, because an empty vector alone cannot tell rows not made yet from a
  // screen that has none. The same holds for adsItemsMade and its map.
  bool attributeBtnsMade = false;
  std::map<AdsType, std::unique_ptr<UIGameItem_AdsBtn>> adsItems;
  bool adsItemsMade = false;
  std::string activeTimeEventKey;
};
