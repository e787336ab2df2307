#pragma once
// One training device: its stored level, the model that level picks, the
// animator the trainee drives, its reservation, tap effect and emoji bubble.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "foundation/ChapterDate.h"
#include "foundation/CommonEnum.h"
#include "runtime/Handler.h"
#include "engine/tween/Tweens.h"

namespace engine {
class Animator;
}
namespace Consumer {
class ConsumerStateControl;
}
struct ConfigCharges;
class EffectControlBase;

class ChargesBase : public CommonObjectBase {
 public:
  virtual std::string GetTimerKey();
  std::int32_t GetLevel() const { return level; }
  engine::Vector3 GetPosition();
  engine::Quaternion GetRotate();
  // The device type's exercise trigger, e.g. "anim_1.1"; none without a type row.
  std::optional<std::string> GetCurAnimName();
  std::string GetCurModelName();
  // The device's root node below "Container_Charges", made on first use.
  engine::Node* GetTransform();

  std::int32_t level = 1;
  bool inUse = false;
  std::string curModelName;
  engine::Vector3 position;
  engine::Quaternion rotation;
  engine::Vector3 localSacle{1, 1, 1};
  engine::Ref<engine::Node> rootTransform;
  std::string curAnimName;
  const ConfigCharges* config = nullptr;
  bool configRead = false;

 protected:
  const ConfigCharges* Config();
};

class ChargesControl : public ChargesBase {
 public:
  ChargesControl(const std::string& chapterID, const ChapterDate::ObjectData& slot);
  ~ChargesControl() override;

  void StopUseDevice();
  // The trainee starts (isPlay) or ends its exercise; playBlend 1..3 picks the variant.
  void ControlAnimator(bool isPlay, float playBlend);
  void SetAnimationSpeed(float speed);
  void SetActive(bool isActive);
  void RefreshPosition(const ChapterDate::ObjectData& slot);
  bool OnUpgrade();
  void TouchSpeedUp();
  void ShowEmoji(const runtime::Handler& onComplete);
  void RefreshModel(bool isUpgrade);
  engine::Node* GetModelItem(const std::string& modelName);
  engine::Animator* GetAnimator();
  engine::Node* CurModel();
  bool IsActive();
  std::string GetDataKey() const { return name + soleID; }
  std::string GetTouchTimerKey() const { return soleID + "timeKeyToucheSpeedUp"; }

  std::string chapterID;
  // Weak: the student may be removed while the device lives on.
  std::weak_ptr<Consumer::ConsumerStateControl> consumerControl;
  std::map<std::string, engine::Ref<engine::Node>> modelDic;
  std::string playBlend;
  engine::Animator* animator = nullptr;
  bool isPlayAnimation = false;
  std::map<std::string, std::string> emojiTextDic;
  std::map<std::string, std::shared_ptr<engine::Sprite>> emojiSpriteDic;
  bool emojiRead = false;
  std::string curEmojiText;
  std::shared_ptr<engine::Sprite> curEmojiSprite;
  runtime::Handler onComplete_Emoji;
  std::unique_ptr<EffectControlBase> emojiEffectControl;
  static constexpr float intervalTime_OpenOrCloseEmojiEffect = 0.2f;
  static constexpr float showTime_ShowEmojiEffect = 0.5f;
  engine::Ref<engine::Node> touchSpeedUpEffectObj;
  engine::Tween tween;
  float startValue = 0;
  bool inTouchSpeedUp = false;

  void SetTouchSpeedUpActive(bool isActive);
  void PlayScaleTween(float endValue, float duration, std::function<void()> onComplete);
  void OnComplete_Emoji(const runtime::Box& ignored);

 private:
  // Guards timer and tween callbacks: they must not reach a destroyed device.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
