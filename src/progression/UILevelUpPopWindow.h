#pragma once
// The chapter level-up pop-up: levels the current chapter up and collects its
// reward plainly, or three times over after a rewarded video. It has no close
// button: it closes after a successful level-up.
#include <memory>

#include "ui/UIBase.h"
#include "ui/UIView.h"

class Button_Zu;
namespace engine {
class Text;
}

class UILevelUpPopWindow_View : public UIView {
 public:
  explicit UILevelUpPopWindow_View(engine::Node* root);
  engine::Node* _Tsfm_Window;
  Button_Zu* _Btn_Back;
  engine::Text* _Text_Title;
  engine::Text* _Text_CurLevel;
  engine::Text* _Text_NextLevel;
  Button_Zu* _Btn_ADsGetCoin;
  engine::Text* _Text_ADsGetCoin;
  engine::Text* _Text_ADsTips;
  Button_Zu* _Btn_CommonGetCoin;
  engine::Text* _Text_CommonGetCoin;
};

class UILevelUpPopWindow : public UIBase {
 public:
  void Init(engine::Node* transform, UIType type) override;
  void Open(const runtime::Box& param) override;
  void Close() override;
  void UpgradeCallBack(const runtime::Box& done);

  void OnClickAdsGet();
  void OnClickCommonGet();

  std::unique_ptr<UILevelUpPopWindow_View> view;
  bool isWatchAds = false;

 private:
  // The chapter may level up now: it has the experience and is below its top level.
  static bool CanLevelUpNow();
};
