#pragma once
// The achievement window: one row per kind, complete kinds hidden.
#include <memory>
#include <vector>

#include "ui/UIBase.h"
#include "ui/UIView.h"

class Button_Zu;
class UIAchievementItem;
namespace engine {
class Image;
class ScrollView;
class Text;
}  // namespace engine

class UIAchievement_View : public UIView {
 public:
  explicit UIAchievement_View(engine::Node* root);
  engine::Image* _Img_Bg;
  engine::Node* _Tsfm_Window;
  engine::Text* _Text_Title;
  Button_Zu* _Btn_Back;
  engine::ScrollView* _ScrollRect_Content;
  engine::Node* _Tsfm_Items;
};

class UIAchievement : public UIBase {
 public:
  static constexpr const char* itemTemplateName = "_ItemUIAchievementItem";

  void Init(engine::Node* transform, UIType type) override;
  void Open(const runtime::Box& param) override;
  void Close() override;
  // Built on first use, one per kind in the manager's order.
  const std::vector<engine::Ref<UIAchievementItem>>& GetItems();

  std::unique_ptr<UIAchievement_View> view;

 private:
  bool itemsBuilt = false;
  std::vector<engine::Ref<UIAchievementItem>> items;
};
