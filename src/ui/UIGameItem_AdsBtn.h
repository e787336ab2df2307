#pragma once
// One rewarded-ad offer on the main screen: shown exactly while its slot
// offers itself; a tap opens the confirmation window for it.
#include <memory>

#include "engine/Node.h"
#include "platform/AdsManager.h"
#include "platform/ZuAdsManager.h"
#include "runtime/Box.h"

class AdsItemBase;
class Button_Zu;
class UIGame;

class UIGameItem_AdsBtn {
 public:
  UIGameItem_AdsBtn(UIGame& owner, AdsType type, engine::Node* node);

  void FlushUI(const runtime::Box& paramNull = runtime::Box());
  void OnClick();
  void CallBackSucceedBtn(const runtime::Box& isCompleteAllGuide);
  void CallBackCloseBtn(const runtime::Box& paramNull);
  void CallBackVideoComplete(const runtime::Box& paramNull = runtime::Box());
  void CallBackVideoClose(const runtime::Box& paramNull = runtime::Box());
  void CallBackVideoStart(const runtime::Box&) {}
  ZuAdsManager::AdsType GetVideoAdsType();

  AdsType type;
  std::shared_ptr<AdsItemBase> adsItemBase;
  engine::Ref<engine::Node> transform;
  Button_Zu* button = nullptr;
  engine::Ref<engine::Node> effectObj;

 private:
  bool IsShowing() const;
  // The tutorial offers the speed-up at its step while the slot itself still waits.
  bool IsOfferedByTutorial() const;
  bool openedByTutorial_ = false;
  // A handler that reaches this button through the screen while the screen lives.
  runtime::Handler Through(void (UIGameItem_AdsBtn::*op)(const runtime::Box&), int which);
  UIGame& owner_;
};
