#pragma once
// One card of the world map: a chapter's picture and name, and either its
// income, construction progress and completion reward (open chapter) or the
// condition that opens it (closed chapter); with no chapter, the placeholder
// for locations still to come.
#include <memory>
#include <optional>
#include <string>

#include "engine/Node.h"
#include "runtime/Box.h"
#include "runtime/Handler.h"
#include "ui/UIView.h"

class Button_Zu;
class ChapterControl;
namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

class UIWorldMapItem_View : public UIView {
 public:
  explicit UIWorldMapItem_View(engine::Node* root);
  engine::Node* _GO_IsOn;
  engine::Image* _Img_Icon;
  engine::Text* _Text_Title;
  engine::Node* _GO_Unlock_Mask;
  engine::Node* _Tsfm_CurSelectAndOutput;
  engine::Node* _GO_CurSelect;
  engine::Text* _Text_CurSelect;
  engine::Text* _Text_OutputTypeName;
  engine::Text* _Text_OutputValue;
  engine::Text* _Text_ProgressTitle;
  engine::Image* _Img_ProgressBg;
  engine::Image* _Img_ProgressFli;
  engine::Text* _Text_ProgressValue;
  engine::Node* _GO_Reward;
  engine::Node* _GO_CanGetReward;
  Button_Zu* _Btn_Reward;
  engine::Node* _GO_NotGetReward;
  engine::Text* _Text_BtnReward;
  engine::Image* _Img_BtnRewardTypeIcon;
  engine::Node* _GO_Btn_LoaaScene;
  Button_Zu* _Btn_LoaaScene;
  engine::Text* _Text_Btn_LoaaScene;
  engine::Node* _GO_NotUnlock;
  engine::Text* _Text_UnlockCondition;
  Button_Zu* _Btn_Unlock;
  engine::Image* _Img_BtnUnlockBG;
  engine::Text* _Text_BtnUnlock;
  engine::Node* _GO_NotScene;
  engine::Text* _Text_NotScene;
};

// What a card shows of one chapter, worked out afresh at every redraw.
struct UIWorldMapItemInfo {
  std::string chapterID;
  std::string title;
  bool unlock = false;
  std::string iconName;
  std::string unlockCondition;
  std::string outputValue;
  std::string rewardValue;
  std::string SteroidsValue;
  bool isCanUnlock = false;
  bool isCanGetReward = false;
  bool isGetCompleteReward = false;
  bool isOn = false;
  runtime::Handler OnEnter;
  runtime::Handler GetUnlockReward;

  static UIWorldMapItemInfo Make(const std::shared_ptr<ChapterControl>& chapter);
};

class UIWorldMapItem : public std::enable_shared_from_this<UIWorldMapItem> {
 public:
  static std::shared_ptr<UIWorldMapItem> Make(engine::Node* card);
  explicit UIWorldMapItem(engine::Node* card);

  void Show(const std::optional<UIWorldMapItemInfo>& info);
  void OnUnlock();
  void GetReward();
  static void PlayAdsInterstitial();

  engine::Node* card() const { return card_.get(); }
  // The progress bar's fill for a "current/maximum" text; 0 when it cannot be read.
  static float ProgressFill(const std::string& steroidsValue);

  std::unique_ptr<UIWorldMapItem_View> view;
  runtime::Handler OnEnter;
  runtime::Handler GetUnlockReward;
  engine::Animator* canRewardAnim = nullptr;
  std::optional<std::string> chapterOutputParamValue;

 private:
  // The card's chapter as it is now; none for the placeholder or a chapter gone.
  std::optional<UIWorldMapItemInfo> Fresh();
  engine::Ref<engine::Node> card_;
  engine::Ref<engine::Animator> animRef_;
  std::weak_ptr<ChapterControl> chapter_;
};
