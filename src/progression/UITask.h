#pragma once
// The task bar on layer Down: the current task of the chapter, its coin
// reward and the claim button, tappable only while the task is met.
#include <memory>
#include <vector>

#include "ui/UIBase.h"
#include "ui/UIView.h"

class Button_Zu;
namespace engine {
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

class UITask_View : public UIView {
 public:
  explicit UITask_View(engine::Node* root);
  engine::Text* _Text_Describe;
  engine::Text* _Text_RewardTypeName;
  engine::Text* _Text_RewardValue;
  Button_Zu* _Btn_GetReward;
  engine::Image* _Img_BtnGetRewardBg;
  engine::Text* _Text_BtnGetReward;
  engine::Node* _Tsfm_RewardCoinEffect;
};

class UITask : public UIBase {
 public:
  static constexpr const char* btnOn = "btn_get";
  static constexpr const char* btnOff = "btn_get2";

  void Init(engine::Node* transform, UIType type) override;
  void Open(const runtime::Box& param) override;
  void Close() override;
  void FlushUI(const runtime::Box& ignored = runtime::Box());
  void OnGetReward();

  std::unique_ptr<UITask_View> view;

 private:
  const std::vector<engine::ParticleSystem*>& RewardEffects();
  std::vector<engine::Ref<engine::ParticleSystem>> rewardEffects;
  bool effectsCollected = false;
  std::vector<engine::ParticleSystem*> effectsNow;
};
