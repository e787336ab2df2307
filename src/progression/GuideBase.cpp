/*
 * Runs one tutorial step from its table row. The constructor parses the row's enums and looks up
 * the target element, giving it a GuideComponent that carries the step's index. Once IsTrigger
 * agrees, OnActive opens the guide overlay with a callback to this step and has the component
 * raise the element. OnMethod completes the step: it pays any coins, closes the overlay and tells
 * GuideManager to go on, so it has to run before the next step can take over.
 */
#include "progression/GuideBase.h"

#include "club/ChapterControl.h"
#include "club/ChapterManager.h"
#include "engine/Log.h"
#include "foundation/ZuHelper.h"
#include "platform/AdsManager.h"
#include "progression/AdsItemBase.h"
#include "progression/GuideComponent.h"
#include "progression/GuideManager.h"
#include "progression/UIGuideInfo.h"
#include "runtime/NumberText.h"
#include "tables/ConfigGuide.h"
#include "tables/ConfigManager.h"
#include "ui/UIManager.h"

namespace GuideControl {

namespace {
// Text that does not parse is logged and becomes Default, so a bad row still yields a step.
template <class E>
E ParseOrDefault(const std::string& text, const char* typeName) {
  if (auto parsed = ParseEnum<E>(text)) return *parsed;
  engine::Log::Error("<" + text + "> 强转 " + typeName + " 类型失败！");
  return E::Default;
}
}  // namespace

GuideBase::GuideBase(const ConfigGuide& row) : config(&row), index(row.index), triggerValue(row.triggerValue) {
  guideType = ParseOrDefault<CommonEnum::GuideType>(row.guideType, "CommonEnum.GuideType");
  guideMethodType = ParseOrDefault<CommonEnum::GuideMethodType>(row.methodType, "CommonEnum.GuideMethodType");
  guideTriggerType = ParseOrDefault<CommonEnum::GuideTriggerType>(row.triggerType, "CommonEnum.GuideTriggerType");
  // A step may have no target; guideComponent then stays empty, which is why OnActive and OnKill
  // test it.
  if (row.targetValue.empty()) return;
  engine::Node* root = UIManager::inst()->GetTransform();
  engine::Node* target = root ? root->Find(row.targetValue) : nullptr;
  if (!target) {
    engine::Log::Error("path:<" + row.targetValue + "> is null !!");
    return;
  }
  targetObj = target->ref();
  GuideComponent* component = target->GetComponent<GuideComponent>();
  if (!component) component = target->AddComponent<GuideComponent>();
  component->guideIndex = index;
  guideComponent = component->ref<GuideComponent>();
  // Hides only elements of steps still ahead: at current index 2, step 3 is hidden and step 2 is
  // not. GuideComponent::OnActive shows the element again.
  if (row.isHideButton && GuideManager::inst()->GetCurGuideIndex() < index) target->SetActive(false);
}

// CanChapterLevel and ShowAdsBtn answer at once, skipping the window and threshold checks.
// ChapterLevel and GuideIndex fetch a number that must reach triggerValue while the right window
// is open: with "3", level 2 fails and level 3 passes. Without a current chapter, ChapterLevel
// leaves the number at -1.
bool GuideBase::IsTrigger() {
  GuideManager* manager = GuideManager::inst();
  if (manager->IsCompleteAllGuide()) return false;
  int level = -1;
  switch (guideTriggerType) {
    case CommonEnum::GuideTriggerType::ChapterLevel:
      if (ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl()) level = chapter->GetLevel();
      break;
    case CommonEnum::GuideTriggerType::GuideIndex:
      level = manager->GetCurGuideIndex();
      break;
    case CommonEnum::GuideTriggerType::CanChapterLevel: {
      ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl();
      return chapter && chapter->IsCanLevelUp();
    }
    case CommonEnum::GuideTriggerType::ShowAdsBtn: {
      std::shared_ptr<AdsItemBase> slot;
      if (!AdsManager::inst()->GetAdsControlItem(AdsType::SpeedUp, slot) || !slot) return false;
      return slot->IsCanActive();
    }
    default:
      break;
  }
  const std::string& uiTypeName = config ? config->targetUIType : std::string();
  if (uiTypeName.empty()) {
    engine::Log::Error("配置表内容为空！ ConfigGuide . targetUIType is nul !");
    return false;
  }
  const std::optional<UIType> type = ParseEnum<UIType>(uiTypeName);
  if (!type) {
    engine::Log::Error("转换 ui type 失败 ！ 《" + uiTypeName + "》");
    return false;
  }
  // Default as the target window accepts whichever window is open.
  if (*type != UIType::Default && *type != UIManager::inst()->CurUIType()) return false;
  std::int32_t threshold = 0;
  if (!runtime::TryParseInt32(triggerValue, threshold)) {
    engine::Log::Error("<" + triggerValue + "> triggerValue 转化 int 失败！");
    return false;
  }
  return level >= threshold;
}

void GuideBase::OnActive() {
  if (!IsTrigger()) return;
  GuideManager* manager = GuideManager::inst();
  // OnActive may run again for the same step; the flag limits the tracking event to the first
  // time, while the overlay is opened on every run.
  if (!active) {
    active = true;
    ZuHelper::GfTack(FileName::GF_EVENT_GUIDE,
                     {runtime::Box(manager->GetCurGuideIndex()),
                      runtime::Box(static_cast<std::int32_t>(CommonEnum::GF_source_GuideState::Active))});
  }
  UIManager* ui = UIManager::inst();
  if (config && config->isCloseAllWindow)
    for (UIType type : ui->GetUIType_AfterUIGame()) ui->OnClose(type);
  auto info = std::make_shared<UIGuideInfo>();
  // The overlay's callback holds the step weakly, so it does not keep the step alive and a tap
  // after its end does nothing. This needs the step to be owned by a shared_ptr.
  std::weak_ptr<GuideBase> self = weak_from_this();
  info->callBack = runtime::Handler::Lambda([self](const runtime::Box& b) {
    if (auto step = self.lock()) step->CallBack(b);
  });
  info->description = GetDescription();
  info->showMask = config && config->isShowMask;
  ui->OnOpen(UIType::UIGuide, UILayer::Guide, runtime::Box::Of(info));
  // The index -1 passes the component's check whatever guideIndex it holds.
  if (GuideComponent* c = guideComponent.get()) c->OnActive(-1);
}

void GuideBase::CallBack(const runtime::Box&) {
  // A Force step ignores taps on the overlay; the click on the raised element reports through
  // GuideComponent::OnClick instead.
  if (guideType == CommonEnum::GuideType::Force) return;
  OnMethod();
}

void GuideBase::OnMethod() {
  ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl();
  if (guideMethodType == CommonEnum::GuideMethodType::AddCoin) {
    // With no chapter to receive the coins, the step stays open rather than moving on unpaid.
    if (!chapter) return;
    chapter->AddCoin(config ? config->methodValue : std::string("0"));
  }
  GuideManager* manager = GuideManager::inst();
  // Sent after the payment and before NextGuide, so it reports the coins including the reward and
  // the index as it stood for this step.
  ZuHelper::GfTack(FileName::GF_EVENT_GUIDE,
                   {runtime::Box(manager->GetCurGuideIndex()),
                    runtime::Box(static_cast<std::int32_t>(CommonEnum::GF_source_GuideState::OnClick)),
                    runtime::Box(ChapterManager::inst()->GetToken()),
                    runtime::Box(chapter ? chapter->GetCoin() : std::string("0"))});
  UIManager::inst()->OnClose(UIType::UIGuide);
  manager->NextGuide();
}

void GuideBase::OnKill() {
  if (GuideComponent* c = guideComponent.get()) c->OnKill(-1);
}

std::string GuideBase::GetDescription() {
  // The optional tells "not looked up yet" from "looked up and empty", so an empty text is not
  // fetched again. The text stays as first read, even if the language changes later.
  if (!description) {
    const std::string key = config ? config->cofigLanguageKey : std::string();
    description = key.empty() ? std::string() : ConfigManager::inst().GetLanguage(key).value_or("");
  }
  return *description;
}

}  // namespace GuideControl
