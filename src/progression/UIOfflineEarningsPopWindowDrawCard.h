#pragma once
// The offline-earnings pop-up of group B: collect plainly, three times over
// after a video or for 20 tokens; it shows how long the club kept working and
// may work offline, and points to the offline tutor.
#include <memory>

#include "progression/UIOfflineEarningsPopWindowBase.h"
#include "ui/UIView.h"

class Button_Zu;
namespace engine {
class Image;
class Text;
}  // namespace engine

class UIOfflineEarningsPopWindowDrawCard_View : public UIView {
 public:
  explicit UIOfflineEarningsPopWindowDrawCard_View(engine::Node* root);
  engine::Node* _Tsfm_Top;
  engine::Text* _Text_Title;
  engine::Text* _Text_Describe_Top;
  engine::Text* _Text_GetCoinTitle;
  engine::Text* _Text_GetCoinValue;
  Button_Zu* _Btn_ADsGetCoin;
  engine::Text* _Text_ADsGetCoin;
  Button_Zu* _Btn_DiamondGetCoin;
  engine::Image* _Img_DiamondGetCoinBg;
  engine::Image* _Img_DiamondGetCoinBg_NoCant;
  engine::Text* _Text_DiamondGetCoin;
  engine::Text* _Text_DiamondGetCoinBtn;
  engine::Node* _Tsfm_Down;
  engine::Text* _Text_Describe_CurTime;
  engine::Text* _Text_CurTime;
  engine::Text* _Text_MaxTime;
  Button_Zu* _Btn_GetTutor;
  engine::Text* _Text_GetTutor;
  engine::Text* _Text_TypeName;
  engine::Text* _Text_TutorName;
  engine::Text* _Text_TutorDescribe;
  Button_Zu* _Btn_CommonGetCoin;
  engine::Image* _Img_CommonGetCoinBg;
  engine::Text* _Text_CommonGetCoin;
};

class UIOfflineEarningsPopWindowDrawCard : public UIOfflineEarningsPopWindowBase {
 public:
  inline static const std::string DiamondGetValue = "20";

  void Init(engine::Node* transform, UIType type) override;
  void Open(const runtime::Box& param) override;
  void Close() override;
  void DiamondGet();
  std::unique_ptr<UIOfflineEarningsPopWindowDrawCard_View> view;

 protected:
  void ShowAmounts(const std::string& commonShort, const std::string& adsShort) override;

 private:
  void FlushDiamondButton();
};
