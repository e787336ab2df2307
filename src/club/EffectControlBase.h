#pragma once
// One world effect: a pooled pop-up (coin, device unlock, tap) or a device's
// two-step emoji bubble. Its node is made from the first request's template
// and reused.
#include <functional>
#include <memory>
#include <string>

#include "club/EffectInfo.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/tween/Tweens.h"
#include "runtime/Handler.h"

namespace engine {
class WorldText;
class SpriteRenderer;
}  // namespace engine

class EffectControlBase {
 public:
  EffectControlBase(std::string uid, engine::Node* parent);
  EffectControlBase(std::string uid, engine::Node* parent, runtime::Handler onComplete,
                    runtime::Handler OnComplete_LastEmoji);
  ~EffectControlBase();

  // Pop-up: shown at the request's place; hides after its show time.
  void Show(const EffectInfo& info, const runtime::Handler& callBack);
  void Kill();
  // Emoji bubble: text, then icon; ignored while one plays.
  void Show(const std::string& message, const std::shared_ptr<engine::Sprite>& emojiIcon);

  std::string GetTimerKey() const { return "EffectControl:" + uid; }
  std::string GetTimeKey_Emoji() const { return "GetTimeKey_Emoji:" + uid; }
  bool IsShown() const;

  engine::Ref<engine::Node> transform;
  engine::WorldText* text = nullptr;
  runtime::Handler callBack;
  std::string uid;
  engine::Ref<engine::Node> parent;
  static constexpr float durationEmoji = 0.2f;
  static constexpr float showTimeEmoji = 0.5f;
  inline static const std::string emojiEmojiTemplateName = "effect_Emoji";
  runtime::Handler onComplete;
  runtime::Handler OnComplete_LastEmoji;
  bool inPlayEmojiAnimation = false;
  engine::WorldText* emojiText = nullptr;
  engine::Ref<engine::Node> emojiTextBg;
  engine::SpriteRenderer* emojiSprite = nullptr;
  engine::Ref<engine::Node> emojiSpriteNode;
  engine::Tween tween;

 private:
  bool MakeNode(const std::string& templateName);
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
