#pragma once
// The ad confirmation window on layer Centre: the reward of one offer, a
// button that plays the video (or, during the tutorial, grants it for free)
// and two that decline.
#include <memory>

#include "ui/UIAdsTipsInfo.h"
#include "ui/UIBase.h"
#include "ui/UIView.h"

class Button_Zu;
namespace engine {
class Image;
class Text;
}  // namespace engine

class UIAdsTips_View : public UIView {
 public:
  explicit UIAdsTips_View(engine::Node* root);
  engine::Node* _Tsfm_Window;
  Button_Zu* _Btn_Back;
  engine::Text* _Text_Title;
  engine::Node* _Tsfm_AdsItem1;
  engine::Text* _Text_GetTypeName_AdsItem1;
  engine::Image* _Img_GetTypeIcon;
  engine::Text* _Text_GetValue_AdsItem1;
  engine::Node* _Tsfm_AdsItem2;
  engine::Text* _Text_GetTypeName_AdsItem2;
  engine::Text* _Text_GetTypeValue_AdsItem2;
  engine::Text* _Text_AdsContent;
  engine::Image* _Img_ContentIcon;
  Button_Zu* _Btn_BtnWatch;
  engine::Image* _Img_BtnWatchIcon;
  engine::Text* _Text_BtnWatch;
  Button_Zu* _Btn_Cancel;
  engine::Text* _Text_Cancel;
};

class UIAdsTips : public UIBase {
 public:
  static constexpr const char* kRewardNode = "Reward";

  void Init(engine::Node* transform, UIType type) override;
  void Open(const runtime::Box& param) override;
  void Close() override;

  std::unique_ptr<UIAdsTips_View> view;
  std::shared_ptr<UIAdsTipsInfo> info;
  bool IsCompleteAllGuide = false;

 private:
  void OnClick();
  void OnClose();
};
