/*
 * Runs one device of a chapter: the model for its level, its play animation, the tap effect and
 * the emoji bubble. Construction and OnUpgrade both go through RefreshModel, which hides the
 * models and reveals the right one from a timer. ControlAnimator sets isPlayAnimation, which must
 * be true before TouchSpeedUp or ShowEmoji does anything, and SetTouchSpeedUpActive(false) clears
 * it when use ends. Timer, tween and bubble callbacks hold a weak reference to alive_ and do
 * nothing once the device is gone.
 */
#include "club/ChargesControl.h"

#include <cmath>

#include "club/ChargesManager.h"
#include "club/ConsumerStateControl.h"
#include "club/EffectControlBase.h"
#include "club/EffectInfo.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/LoadAssetManager.h"
#include "foundation/TimeHelper.h"
#include "runtime/NumberText.h"
#include "tables/ConfigCharges.h"
#include "tables/ConfigEmoji.h"
#include "tables/ConfigManager.h"

using runtime::Box;
using runtime::Handler;

namespace {
constexpr float kModelRevealDelay = 0.3f;
constexpr float kUnlockEffectTime = 0.5f;
const char* const kUnlockEffectTemplate = "effect_UnlockDevice";
const char* const kTouchEffectTemplate = "effect_TouchSpeedUp";

std::string Replace(std::string text, char from, char to) {
  for (char& c : text)
    if (c == from) c = to;
  return text;
}
}  // namespace

// ---- ChargesBase

const ConfigCharges* ChargesBase::Config() {
  if (!configRead) {
    // Marked before the lookup, so a missing row is searched for once and the null is remembered.
    // configID therefore has to be set before the first call.
    configRead = true;
    config = configID.empty() ? nullptr : ConfigCharges::Tem(configID);
  }
  return config;
}

// Table row and slot index together keep the timers of two devices of the same type apart: row id
// "a" in slot 3 gives "Charges:a:3".
std::string ChargesBase::GetTimerKey() {
  const ConfigCharges* row = Config();
  return "Charges:" + (row ? row->soleID : std::string()) + ":" + soleID;
}

// Builds the root on demand from name, soleID, position and rotation, so the constructor sets
// these before it asks for a node. A root that was destroyed is built anew by the next call.
engine::Node* ChargesBase::GetTransform() {
  if (engine::Node* n = rootTransform.get()) return n;
  engine::Node* n = engine::Engine::Current().CreateNode(name + soleID, ChargesManager::inst().GetObjectParent());
  n->SetPosition(position);
  n->SetRotation(rotation);
  rootTransform = n->ref();
  transform = rootTransform;
  return n;
}

engine::Vector3 ChargesBase::GetPosition() { return GetTransform()->position(); }
engine::Quaternion ChargesBase::GetRotate() { return GetTransform()->rotation(); }

std::optional<std::string> ChargesBase::GetCurAnimName() {
  if (!curAnimName.empty()) return curAnimName;
  // The table key is derived from the prefab name: "a_1_" becomes "a:1:" and loses its last
  // character to give "a:1". A failed lookup is not cached.
  std::string key = Replace(name, '_', ':');
  if (!key.empty()) key.pop_back();
  const ConfigCharges* row = ConfigCharges::Tem(key);
  if (!row) {
    engine::Log::Info("<" + key + "> not  get ");
    return std::nullopt;
  }
  curAnimName = row->animationName;
  return curAnimName;
}

std::string ChargesBase::GetCurModelName() {
  const ConfigCharges* row = Config();
  if (!row) return curModelName;
  if (level <= 0) {
    curModelName = row->defaultModelName;
    return curModelName;
  }
  std::optional<std::string> value;
  // If the table has no model for this level, the last name found stays in use.
  if (ConfigManager::inst().GetLevelConfigValue(level, row->modelName, value) && value && !value->empty())
    curModelName = *value;
  else
    engine::Log::Info("<" + row->modelName + " - " + std::to_string(level) + " >");
  return curModelName;
}

// ---- ChargesControl

ChargesControl::ChargesControl(const std::string& chapter, const ChapterDate::ObjectData& slot) : chapterID(chapter) {
  isUnlock = true;
  inUse = false;
  soleID = std::to_string(slot.index);
  configID = slot.id;
  if (!slot.assetDates.empty()) {
    const ChapterDate::Object& o = slot.assetDates.front();
    position = o.position;
    rotation = o.rotation;
    localSacle = o.localScale;
    if (o.rootObj) name = o.rootObj->name();
  }
  level = 1;
  std::string stored;
  if (DataManager::inst().GetData(GetDataKey()) && DataManager::inst().GetData(GetDataKey(), stored)) {
    if (!runtime::TryParseInt32(stored, level)) {
      // Nothing stored means level 1, but stored text that does not parse means level 0, for which
      // GetCurModelName picks the default model.
      level = 0;
      engine::Log::Info("<" + std::to_string(level) + ">");
    }
  }
  RefreshModel(false);
}

ChargesControl::~ChargesControl() = default;

engine::Node* ChargesControl::GetModelItem(const std::string& modelName) {
  auto it = modelDic.find(modelName);
  if (it != modelDic.end()) return it->second.get();
  engine::Node* instance = nullptr;
  std::shared_ptr<engine::Node> source =
      modelName.empty() ? nullptr : LoadAssetManager::inst().LoadPrefab(modelName, LoadAssetManager::TemplateListType::Game);
  if (!source) {
    engine::Log::Error("device model <" + modelName + "> is missing");
  } else {
    instance = engine::Engine::Current().Instantiate(*source, GetTransform());
    instance->localPosition = {};
    instance->localRotation = {};
    instance->localScale = localSacle;
  }
  // A failed load is remembered as an empty reference, so it is not retried or logged again until
  // modelDic is cleared.
  modelDic[modelName] = instance ? instance->ref() : engine::Ref<engine::Node>();
  return instance;
}

engine::Node* ChargesControl::CurModel() { return GetModelItem(GetCurModelName()); }

engine::Animator* ChargesControl::GetAnimator() {
  if (animator) return animator;
  engine::Node* cur = CurModel();
  animator = cur ? cur->GetComponentInChildren<engine::Animator>(true) : nullptr;
  return animator;
}

bool ChargesControl::IsActive() {
  // Reads the reference directly, since GetTransform would create the root just to answer the
  // question.
  engine::Node* root = rootTransform.get();
  return root && root->activeSelf();
}

// Swaps models in two steps. CurModel creates the one for the present level, the cached models are
// hidden and the unlock effect is announced at the model's position with y 0; the timer then
// reveals the model after 0.3 seconds. For an upgrade, the trainee at the device is sent to
// MoveEnd at that point.
void ChargesControl::RefreshModel(bool isUpgrade) {
  engine::Node* cur = CurModel();
  for (auto& [modelName, ref] : modelDic)
    if (engine::Node* n = ref.get(); n && n->activeSelf()) n->SetActive(false);
  animator = cur ? cur->GetComponentInChildren<engine::Animator>(true) : nullptr;
  // A model without its "Model" marker still places the effect: at its own root.
  engine::Vector3 p = cur ? cur->position() : GetTransform()->position();
  if (cur)
    if (engine::Node* marker = cur->Find("Model")) p = marker->position();
  p.y = 0;
  auto info = std::make_shared<EffectInfo>();
  info->showTime = kUnlockEffectTime;
  info->templateName = kUnlockEffectTemplate;
  info->targetPosition = p;
  info->targetRotation = engine::Quaternion::Euler(0, -45, 0);
  EventManager::inst().Dispatch(EventName::SHOW_DEVICE_EFFECT_UNLOCK, Box::Of(info));

  std::weak_ptr<int> alive = alive_;
  TimeHelper::inst()->PlayTime(GetTimerKey(), kModelRevealDelay, Handler::Lambda([this, alive, isUpgrade](const Box&) {
    if (alive.expired()) return;
    // Asks for the model again when the timer fires, so a level gained during the delay shows the
    // newer one.
    if (engine::Node* model = CurModel()) model->SetActive(true);
    if (!isUpgrade) return;
    if (auto trainee = consumerControl.lock()) trainee->TransState(Consumer::ConsumerStateType::MoveEnd);
  }));
}

void ChargesControl::StopUseDevice() {
  if (!inUse) return;
  inUse = false;
  SetTouchSpeedUpActive(false);
}

void ChargesControl::ControlAnimator(bool isPlay, float blend) {
  // A device put to use before the reveal timer has fired must not animate a hidden model.
  if (engine::Node* cur = CurModel(); cur && !cur->activeSelf()) cur->SetActive(true);
  // Recorded before the animator is looked up, so taps and emojis work even for a model that has
  // none. playBlend later serves as the key for the emoji variant.
  isPlayAnimation = isPlay;
  playBlend = runtime::GeneralText(static_cast<double>(blend));
  engine::Animator* a = GetAnimator();
  if (!a) return;
  const std::string tag = isPlay ? "play" : "idle";
  if (a->GetCurrentAnimatorStateInfo(0).IsTag(tag)) return;
  a->SetTrigger(tag);
  if (isPlay) a->SetFloat("playBlend", blend);
}

void ChargesControl::SetAnimationSpeed(float speed) {
  engine::Animator* a = GetAnimator();
  if (!a) return;
  // Speeds below 1 are raised: 0.5 plays at 1, while 2.5 stays 2.5.
  const float s = std::max(speed, 1.0f);
  if (a->speed != s) a->speed = s;
}

void ChargesControl::SetActive(bool isActive) {
  engine::Node* root = GetTransform();
  if (root->activeSelf() == isActive) return;
  if (!isActive) {
    if (GetAnimator()) {
      for (auto& [modelName, ref] : modelDic)
        if (engine::Node* n = ref.get()) engine::Engine::Current().Destroy(n);
      modelDic.clear();
      animator = nullptr;
    }
    // Without this, a pending reveal would call CurModel and load a model for a device that is
    // switched off.
    TimeHelper::inst()->StopTime(GetTimerKey());
    root->SetActive(false);
    if (inUse) {
      inUse = false;
      SetTouchSpeedUpActive(false);
    }
  } else {
    root->SetActive(true);
  }
}

void ChargesControl::RefreshPosition(const ChapterDate::ObjectData& slot) {
  if (slot.assetDates.empty()) return;
  engine::Node* root = GetTransform();
  root->SetPosition(slot.assetDates.front().position);
  root->SetRotation(slot.assetDates.front().rotation);
}

bool ChargesControl::OnUpgrade() {
  level = level + 1;
  DataManager::inst().SaveData(GetDataKey(), std::to_string(level));
  RefreshModel(true);
  return true;
}

// ---- tap effect

void ChargesControl::TouchSpeedUp() {
  if (!isPlayAnimation) return;
  // The first tap opens the effect; further taps while it is open just call PlayTime again under
  // the same key.
  if (!inTouchSpeedUp) {
    SetTouchSpeedUpActive(true);
    PlayScaleTween(1.0f, intervalTime_OpenOrCloseEmojiEffect, nullptr);
  }
  std::weak_ptr<int> alive = alive_;
  TimeHelper::inst()->PlayTime(GetTouchTimerKey(), showTime_ShowEmojiEffect, Handler::Lambda([this, alive](const Box&) {
    if (alive.expired() || !inTouchSpeedUp) return;
    // Cleared before the shrink starts, so a tap during it opens the effect again, growing from
    // the size reached. The completion step uses the flag as it stands by then.
    inTouchSpeedUp = false;
    PlayScaleTween(0.0f, intervalTime_OpenOrCloseEmojiEffect, [this, alive] {
      if (alive.expired()) return;
      if (engine::Node* fx = touchSpeedUpEffectObj.get()) fx->SetActive(inTouchSpeedUp);
    });
  }));
}

void ChargesControl::PlayScaleTween(float endValue, float duration, std::function<void()> onComplete) {
  // Two tweens must not write startValue together. The new one starts from the last value written,
  // so a change of direction at 0.6 runs on from 0.6 without a jump.
  tween.Kill();
  std::weak_ptr<int> alive = alive_;
  tween = engine::Engine::Current().tweens().Float(startValue, endValue, duration, [this, alive](float v) {
    if (alive.expired()) return;
    startValue = v;
    if (engine::Node* fx = touchSpeedUpEffectObj.get()) fx->localScale = {v, v, v};
  });
  tween.OnComplete([this, alive, onComplete] {
    if (alive.expired()) return;
    // Reset before onComplete, which might start a new tween that this line would otherwise drop.
    tween = engine::Tween();
    if (onComplete) onComplete();
  });
}

void ChargesControl::SetTouchSpeedUpActive(bool isActive) {
  inTouchSpeedUp = isActive;
  engine::Node* fx = touchSpeedUpEffectObj.get();
  if (!fx && isActive) {
    if (auto source = LoadAssetManager::inst().LoadPrefab(kTouchEffectTemplate, LoadAssetManager::TemplateListType::Game)) {
      fx = engine::Engine::Current().Instantiate(*source, GetTransform());
      fx->localPosition = {};
      fx->localScale = {startValue, startValue, startValue};
      touchSpeedUpEffectObj = fx->ref();
    } else {
      engine::Log::Error(std::string("<") + kTouchEffectTemplate + ">配置表出错！");
    }
  }
  if (fx && fx->activeSelf() != isActive) fx->SetActive(isActive);
  if (!isActive) {
    // Closing also ends the play state, so later taps and emojis are ignored until ControlAnimator
    // starts play again.
    isPlayAnimation = false;
    TimeHelper::inst()->StopTime(GetTouchTimerKey());
    if (tween.IsActive()) {
      tween.Pause();
      tween.Kill();
    }
    tween = engine::Tween();
  }
}

// ---- emoji bubble

void ChargesControl::ShowEmoji(const Handler& onComplete) {
  if (!isPlayAnimation) return;
  onComplete_Emoji = onComplete;
  if (!emojiRead) {
    emojiRead = true;
    for (const ConfigEmoji* row : ConfigEmoji::Lis(configID)) {
      // A key is the config id, one separator and the variant: with id "a:1", the key "a:1:2"
      // gives substr(4), which is "2". A key with nothing after the separator is skipped.
      if (row->key.size() <= configID.size() + 1) continue;
      const std::string variant = row->key.substr(configID.size() + 1);
      emojiTextDic[variant] = ConfigManager::inst().GetLanguage(row->text).value_or(row->text);
      emojiSpriteDic[variant] = LoadAssetManager::inst().LoadUISprite(row->sprite);
    }
  }
  if (!emojiEffectControl) {
    std::weak_ptr<int> alive = alive_;
    emojiEffectControl = std::make_unique<EffectControlBase>(
        soleID, GetTransform(), Handler::Lambda([this, alive](const Box& b) {
          if (!alive.expired()) OnComplete_Emoji(b);
        }),
        Handler());
  }
  // Text and sprite are looked up when unset and cleared on completion, so a bubble still showing
  // keeps its own even if the blend has changed.
  if (curEmojiText.empty() && !playBlend.empty())
    if (auto it = emojiTextDic.find(playBlend); it != emojiTextDic.end()) curEmojiText = it->second;
  if (!curEmojiSprite && !playBlend.empty())
    if (auto it = emojiSpriteDic.find(playBlend); it != emojiSpriteDic.end()) curEmojiSprite = it->second;
  emojiEffectControl->Show(curEmojiText, curEmojiSprite);
  // A bubble that could not be made never closes: release its mark at once.
  if (!emojiEffectControl->inPlayEmojiAnimation) OnComplete_Emoji(Box());
}

void ChargesControl::OnComplete_Emoji(const Box&) {
  // Cleared before the callback runs, so that a ShowEmoji made from it picks by the current blend.
  curEmojiText.clear();
  curEmojiSprite = nullptr;
  if (onComplete_Emoji) onComplete_Emoji(Box(soleID));
}
