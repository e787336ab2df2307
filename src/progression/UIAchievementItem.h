#pragma once
// One row of the achievement window: the current tier of one kind, its
// progress, its token reward and the claim button, which claims on press.
#include <memory>

#include "engine/Node.h"
#include "runtime/Box.h"
#include "ui/UIView.h"

class AchievementBase;
class Button_Zu;
namespace engine {
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

class UIAchievementItem_View : public UIView {
 public:
  explicit UIAchievementItem_View(engine::Node* root);
  engine::Text* _Text_Describe;
  engine::Image* _Img_MoneyIcon;
  engine::ParticleSystem* _ParticleSystem_Effect_GetReward;
  engine::Text* _Text_MoneyName;
  engine::Text* _Text_MoneyValue;
  engine::Image* _Img_ProgressBar;
  engine::Text* _Text_ProgressValue;
  engine::Node* _GO_RewrdProgressComplet;
  Button_Zu* _Btn_GetRewrd;
  engine::Image* _Img_BtnBg;
  engine::Text* _Text_BtnGetReward;
};

class UIAchievementItem : public engine::Component {
 public:
  // False when a view path is missing: the row stays inert.
  bool Init(AchievementBase* control);
  void FlushUI(bool isOpen);
  void OnGetReward();
  AchievementBase* control() const { return control_; }
  std::string GetTimeKey() const;

  std::unique_ptr<UIAchievementItem_View> view;

 private:
  void Hide(const runtime::Box& ignored);
  AchievementBase* control_ = nullptr;
};
