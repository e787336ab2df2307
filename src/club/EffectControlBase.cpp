/*
 * Shows one effect on a lazily made node, in one of two ways. A pop-up is placed and activated,
 * and its timer calls Kill, which reports through callBack and hides the node. An emoji bubble
 * runs as a chain of tweens and timers, each step starting the next, until the close step reports
 * and hides it. Timer keys are built from uid, so two live effects must not share one. Delayed
 * steps test alive_ before they touch the object.
 */
#include "club/EffectControlBase.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "foundation/LoadAssetManager.h"
#include "foundation/TimeHelper.h"

using runtime::Box;
using runtime::Handler;

EffectControlBase::EffectControlBase(std::string id, engine::Node* parentNode) : uid(std::move(id)) {
  if (parentNode) parent = parentNode->ref();
}

EffectControlBase::EffectControlBase(std::string id, engine::Node* parentNode, Handler complete, Handler lastEmoji)
    : uid(std::move(id)), onComplete(std::move(complete)), OnComplete_LastEmoji(std::move(lastEmoji)) {
  if (parentNode) parent = parentNode->ref();
}

EffectControlBase::~EffectControlBase() {
  tween.Kill();
  // At shutdown the engine or the timer service may already be gone, and there is then nothing to
  // stop.
  if (engine::Engine::HasCurrent() && TimeHelper::Exists()) {
    TimeHelper::inst()->StopTime(GetTimerKey());
    TimeHelper::inst()->StopTime(GetTimeKey_Emoji());
  }
}

bool EffectControlBase::IsShown() const {
  engine::Node* n = transform.get();
  return n && n->activeSelf();
}

// On failure transform stays empty, so the next Show tries to make the node again.
bool EffectControlBase::MakeNode(const std::string& templateName) {
  auto source = LoadAssetManager::inst().LoadPrefab(templateName, LoadAssetManager::TemplateListType::Game);
  if (!source) {
    engine::Log::Info("<" + templateName + ">配置表出错！");
    return false;
  }
  engine::Node* n = engine::Engine::Current().Instantiate(*source, parent.get());
  n->SetName(uid);
  text = n->GetComponentInChildren<engine::WorldText>(true);
  // Hidden from the start, because the pop-up Show turns away a request whose node is already
  // active.
  n->SetActive(false);
  transform = n->ref();
  return true;
}

void EffectControlBase::Show(const EffectInfo& info, const Handler& cb) {
  if (!transform.get() && !MakeNode(info.templateName)) return;
  engine::Node* n = transform.get();
  // A request that meets a shown effect is dropped whole, and its callback is neither stored nor
  // run.
  if (n->activeSelf()) return;
  callBack = cb;
  n->SetPosition(info.targetPosition);
  n->localScale = {1, 1, 1};
  if (text) text->text = info.message;
  n->SetActive(true);
  if (info.showTime > 0) {
    // The timer holds a bare this; the weak token tells it whether the object still exists.
    std::weak_ptr<int> alive = alive_;
    TimeHelper::inst()->PlayTime(GetTimerKey(), info.showTime, Handler::Lambda([this, alive](const Box&) {
      if (!alive.expired()) Kill();
    }));
  }
}

void EffectControlBase::Kill() {
  // The copy lets the callback assign callBack without destroying the handler that is running.
  // callBack stays set afterwards, so Kill belongs once to each showing.
  Handler cb = callBack;
  if (cb) cb(Box());
  if (engine::Node* n = transform.get()) n->SetActive(false);
}

void EffectControlBase::Show(const std::string& message, const std::shared_ptr<engine::Sprite>& emojiIcon) {
  if (inPlayEmojiAnimation) return;
  if (!transform.get()) {
    if (!MakeNode(emojiEmojiTemplateName)) return;
    engine::Node* n = transform.get();
    n->SetRotation(engine::Quaternion::Euler(0, 180, 0));
    n->localPosition = {};
    n->localScale = {1, 1, 1};
    if (engine::Node* t = n->Find("T/Bg/EmojiText")) emojiText = t->GetComponent<engine::WorldText>();
    if (engine::Node* bg = n->Find("T/Bg")) emojiTextBg = bg->ref();
    if (engine::Node* s = n->Find("T/EmojiSprite")) {
      emojiSpriteNode = s->ref();
      emojiSprite = s->GetComponent<engine::SpriteRenderer>();
    }
  }
  engine::Node* n = transform.get();
  // Set only once the node exists, so a failed template does not block later bubbles.
  inPlayEmojiAnimation = true;
  n->SetActive(true);
  if (emojiText && emojiText->text != message) emojiText->text = message;
  if (emojiSprite && emojiSprite->sprite != emojiIcon) emojiSprite->SetSprite(emojiIcon);
  engine::Node* bg = emojiTextBg.get();
  engine::Node* icon = emojiSpriteNode.get();
  // Both parts start from nothing: the text grows first, and the icon stays invisible until its
  // turn.
  if (bg) bg->localScale = {0, 0, 0};
  if (icon) icon->localScale = {0, 0, 0};

  std::weak_ptr<int> alive = alive_;
  auto& tweens = engine::Engine::Current().tweens();
  // Each step runs only while this effect lives; a missing part is skipped in time.
  auto scale = [&tweens, alive](engine::Ref<engine::Node> target, float to, std::function<void()> next) {
    engine::Tween t;
    if (engine::Node* node = target.get()) {
      t = tweens.Scale(*node, to, durationEmoji);
    } else {
      // An empty tween of equal length stands in for a missing part, so the chain keeps its timing
      // and still reaches close.
      t = tweens.Float(0, 1, durationEmoji, [](float) {});
    }
    t.OnComplete([alive, next] {
      if (!alive.expired()) next();
    });
    return t;
  };
  auto close = [this] {
    // The report goes out while inPlayEmojiAnimation is still true, so a Show called from this
    // handler is ignored.
    if (onComplete) onComplete(Box(uid));
    tween.Kill();
    tween = engine::Tween();
    inPlayEmojiAnimation = false;
    if (engine::Node* node = transform.get()) node->SetActive(false);
  };
  auto hold = [this, alive](std::function<void()> next) {
    TimeHelper::inst()->PlayTime(GetTimeKey_Emoji(), showTimeEmoji, Handler::Lambda([alive, next](const Box&) {
      if (!alive.expired()) next();
    }));
  };
  // The order is text up, hold, text down, icon up to 0.7, hold, icon down, close: four tweens of
  // 0.2 and two holds of 0.5. The lambdas are captured by value because this function returns long
  // before the later steps run.
  tween = scale(emojiTextBg, 1.0f, [this, scale, hold, close] {
    hold([this, scale, hold, close] {
      tween = scale(emojiTextBg, 0.0f, [this, scale, hold, close] {
        tween = scale(emojiSpriteNode, 0.7f, [this, scale, hold, close] {
          hold([this, scale, close] { tween = scale(emojiSpriteNode, 0.0f, close); });
        });
      });
    });
    // Runs when the text has reached full size and its hold has begun, well before onComplete,
    // which waits for the icon to finish.
    if (OnComplete_LastEmoji) OnComplete_LastEmoji(Box(uid));
  });
}
