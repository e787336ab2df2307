/*
 * Keeps a world label showing the current chapter's queue count against its places. Enabling
 * subscribes to the flush event and draws once straight away, so changes made while it was
 * disabled show up. The handler ignores the event's payload and reads the chapter afresh.
 * Disabling and destroying share one path that unsubscribes.
 */
#include "club/AutoShowCurrentQueueNumber.h"

#include "club/ChapterManager.h"
#include "foundation/EventManager.h"

engine::WorldText* AutoShowCurrentQueueNumber::Label() {
  // A failed lookup is not cached, so the next flush searches again.
  if (engine::WorldText* t = queueLabel.get()) return t;
  engine::WorldText* t = node()->GetComponent<engine::WorldText>();
  if (t) queueLabel = t->ref<engine::WorldText>();
  return t;
}

void AutoShowCurrentQueueNumber::OnEnable() {
  if (!subscribed_) {
    EventManager::inst().AddListener(EventName::FlushCurQueueNumber,
                                     runtime::Handler(this, &AutoShowCurrentQueueNumber::FlushCurQueueNumber));
    subscribed_ = true;
  }
  FlushCurQueueNumber();
}

void AutoShowCurrentQueueNumber::OnDisable() {
  if (!subscribed_) return;
  EventManager::inst().RemoveListener(EventName::FlushCurQueueNumber,
                                      runtime::Handler(this, &AutoShowCurrentQueueNumber::FlushCurQueueNumber));
  subscribed_ = false;
}

void AutoShowCurrentQueueNumber::OnDestroy() { OnDisable(); }

void AutoShowCurrentQueueNumber::FlushCurQueueNumber(const runtime::Box&) {
  engine::WorldText* label = Label();
  ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl();
  if (!label || !chapter) return;
  Chapter::AttributeBase* places = chapter->GetAttribute("1");
  const std::string count = chapter->GetCurQueueNumber();
  // Three standing students and an attribute value of "5" give "3/5"; without the attribute the
  // text is "3/".
  const std::string text = count + "/" + (places ? places->GetOtherValue().value.value_or("") : std::string());
  // The colour depends on the count inside the text, so an unchanged text leaves it alone.
  if (label->text == text) return;
  label->text = text;
  const engine::Color color = count == "0" ? red : green;
  if (!(label->color == color)) label->color = color;
}
