#pragma once
// The offline-earnings pop-up of groups A and C: collect plainly (the back
// button too) or three times over after a rewarded video.
#include <memory>

#include "progression/UIOfflineEarningsPopWindowBase.h"
#include "ui/UIView.h"

class Button_Zu;
namespace engine {
class Text;
}

class UIOfflineEarningsPopWindow_View : public UIView {
 public:
  explicit UIOfflineEarningsPopWindow_View(engine::Node* root);
  engine::Node* _Tsfm_Window;
  engine::Text* _Text_Title;
  Button_Zu* _Btn_Back;
  engine::Text* _Text_CurLevel;
  engine::Text* _Text_NextLevel;
  Button_Zu* _Btn_ADsGetCoin;
  engine::Text* _Text_ADsTips;
  engine::Text* _Text_ADsGetCoin;
  Button_Zu* _Btn_CommonGetCoin;
  engine::Text* _Text_CommonGetCoin;
};

class UIOfflineEarningsPopWindow : public UIOfflineEarningsPopWindowBase {
 public:
  void Init(engine::Node* transform, UIType type) override;
  void Close() override;
  std::unique_ptr<UIOfflineEarningsPopWindow_View> view;

 protected:
  void ShowAmounts(const std::string& commonShort, const std::string& adsShort) override;
};
