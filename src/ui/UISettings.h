#pragma once
// The settings window: the sound-effect, music and vibration switches (the
// settings flags), the privacy page, and with the debug setting on a panel
// of developer tools.
#include <array>
#include <memory>
#include <string>

#include "ui/UIBase.h"
#include "ui/UIView.h"

class Button_Zu;
namespace engine {
class Image;
class Text;
}  // namespace engine

class UISettings_View : public UIView {
 public:
  struct SwitchRow {
    engine::Node* _Tsfm_Item = nullptr;
    engine::Text* _Text_ItemName = nullptr;
    Button_Zu* _Btn_Item = nullptr;
    engine::Node* _Tsfm_ItmeOff = nullptr;
    engine::Image* _Img_ItemOffPoint = nullptr;
    engine::Text* _Text_ItemOffBtnName = nullptr;
    engine::Node* _Tsfm_ItmeOn = nullptr;
    engine::Image* _Img_ItemOnPoint = nullptr;
    engine::Text* _Text_ItemOnBtnName = nullptr;
  };
  struct DebugRow {
    engine::Node* _Tsfm_Item = nullptr;
    Button_Zu* _Btn_Item = nullptr;
    engine::Text* _Text_Name = nullptr;
  };
  // The developer rows, in panel order.
  static constexpr std::array<const char*, 8> kDebugRows = {
      "DeleteLocalData", "UpgradeLevel", "AddToken", "AddCoin", "UnlockNextChapter", "SwitchLanguage", "OpenLogError",
      "SetAbTestType"};

  explicit UISettings_View(engine::Node* root);
  engine::Image* _Img_Panel;
  engine::Node* _Tsfm_Window;
  engine::Image* _Img_Bg;
  engine::Text* _Text_Title;
  Button_Zu* _Btn_Back;
  engine::Text* _Text_BtnBack;
  engine::Image* _Img_BackBtnBg;
  engine::Node* _Tsfm_Content;
  std::array<SwitchRow, 3> rows;  // sound effects, music, vibration
  engine::Node* _Tsfm_Item4;
  Button_Zu* _Btn_Item4;
  engine::Text* _Text_Item4Name;
  engine::Node* _GO_ScrollView_Debug;
  std::array<DebugRow, 8> debugRows;
};

class UISettings : public UIBase {
 public:
  void Init(engine::Node* transform, UIType type) override;
  void Open(const runtime::Box& param) override;
  void Close() override;

  void SettingSound();
  void SettingMusic();
  void SettingHaptic();
  void FlushUI();

  void Debug_DeleteLocalData();
  void Debug_AddCoin();
  void Debug_AddToken();
  void Debug_UnlockNextChapter();
  void Debug_UpgradeLevel();
  void Debug_SwitchLanguage();
  void Debug_OpenLogError();
  void Debug_SetAbTestType();

  // The privacy page and its label for the display language.
  std::string PrivacyUrl() const;
  std::string PrivacyLabel() const;
  // What the developer amount inputs take: plain digits with at most one decimal point.
  static bool IsDebugAmount(const std::string& text);

  std::unique_ptr<UISettings_View> view;
  bool isHaptic = false;
  bool isSound = false;
  bool isBgSound = false;
  bool isOpenLogError = false;

 private:
  bool IsChinese() const;
  void InitDebugPanel();
};
