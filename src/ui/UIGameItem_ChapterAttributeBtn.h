#pragma once
// One attribute row of the main screen (price, speed, devices): its level,
// the price of the next level and a buy button; the device row offers the
// club extension instead when the club is due for it, also by video.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Node.h"
#include "ui/UIGameItem_ChapterAttributeBtnInfo.h"

class Button_Zu;
class UIGame;
namespace engine {
class Image;
class Text;
}  // namespace engine

class UIGameItem_ChapterAttributeBtn {
 public:
  UIGameItem_ChapterAttributeBtn(UIGame& owner, engine::Node* row, std::int32_t uid);

  void FlushUI();
  void OnClick();
  void OnClickAds();
  // The source code of the "useCoin" event for an attribute uid.
  static std::int32_t GetUseCoinSource(std::int32_t uid);

  std::unique_ptr<UIGameItem_ChapterAttributeBtnInfo> info;
  engine::Ref<engine::Node> transform;
  engine::Image* bg = nullptr;
  engine::Text* textName = nullptr;
  engine::Text* textLevel = nullptr;
  engine::Image* imgIcon = nullptr;
  Button_Zu* btn = nullptr;
  engine::Image* imgBtnBg = nullptr;
  engine::Text* textUpgradeNeed = nullptr;
  engine::Node* ImgBtnBg_mask = nullptr;
  Button_Zu* adsBtn = nullptr;
  std::string btnName;
  std::string btnName_Extend;
  bool IsNeedRefreshChapterModel = false;
  std::string curNeedValue;

  static constexpr const char* kExtendIcon = "icon_tubiao04";
  static constexpr const char* kBgRed = "btn_hongse";
  static constexpr const char* kBgGrey = "btn_huise";
  static constexpr const char* kBgDefault = "btn_chengse";

 private:
  void SetIcon(const std::string& name);
  void SetButtonLook(bool canUpgrade, const std::string& bgName);
  bool Bound() const;
  UIGame& owner_;
};
