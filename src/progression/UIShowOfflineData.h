/*
 * Declares the window and its widgets. Init must succeed before Open has any effect, and Open and
 * Close pair up to add and remove the token listener.
 */
#pragma once
// The offline tutor's window: the offline time that tutor grants, and its
// token upgrade; follows the token balance while open.
#include <memory>

#include "ui/UIBase.h"
#include "ui/UIView.h"

class Button_Zu;
class TutorControl;
namespace engine {
class Image;
class Text;
}  // namespace engine

class UIShowOfflineData_View : public UIView {
 public:
  explicit UIShowOfflineData_View(engine::Node* root);
  engine::Node* _Tsfm_Top;
  Button_Zu* _Btn_Close;
  engine::Node* _Tsfm_TopLeft;
  engine::Node* _Tsfm_Content;
  engine::Text* _Text_TypeName;
  engine::Text* _Text_Name;
  engine::Text* _Text_Decripts;
  engine::Text* _Text_BtnLevelUpDecripts;
  engine::Node* _Tsfm_OffleTimeContent;
  engine::Text* _Text_Attribute;
  Button_Zu* _Btn_LevelUp;
  engine::Image* _Img_LevelUpBtnBg;
  engine::Image* _Img_LevelUpBtnBg_NoCant;
  engine::Text* _Text_BtnLevelUp;
  engine::Node* _Tsfm_BtnLevelUpGet;
  engine::Text* _Text_BtnLevelUpGetDiamond;
};

class UIShowOfflineData : public UIBase {
 public:
  // Matched against soleID to find the tutor; the window has nothing to upgrade if no control
  // carries it.
  static constexpr const char* kTutorID = "tutor:1";

  void Init(engine::Node* transform, UIType type) override;
  void Open(const runtime::Box& param) override;
  void Close() override;
  void FlushUI();
  // The default argument lets the same method serve as event handler and as a direct call.
  void FlushToken(const runtime::Box& ignored = runtime::Box());
  void LevelUp();
  std::unique_ptr<UIShowOfflineData_View> view;

 private:
  // May return null; the pointer belongs to TutorManager's list, so use it at once and do not
  // store it.
  static TutorControl* Tutor();
};
