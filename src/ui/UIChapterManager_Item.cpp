/*
 * Supplies what the rows of the three lists share: writes that skip unchanged widgets, layout
 * rebuilding, release of the model icon and the purchase press. A button press arrives through
 * WirePress at the virtual OnClick, from which a row can call PressRoster. That method relies on
 * FlushUI to bring message_OnClick and isUnlock up to date before it decides anything.
 */
#include "ui/UIChapterManager_Item.h"

#include "club/CommonControlBase.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "foundation/ZuHelper.h"
#include "runtime/Box.h"
#include "tables/ConfigManager.h"
#include "ui/Button_Zu.h"
#include "ui/ModelToIcon.h"
#include "ui/UIManager.h"

namespace UIChapterManager_Item {

ItemBase::ItemBase(engine::Node* row) {
  if (!row) return;
  transform = row->ref();
  info.transform = row;
  std::vector<engine::LayoutGroup*> groups;
  row->GetComponentsInChildren<engine::LayoutGroup>(groups, true);
  for (engine::LayoutGroup* g : groups) layoutGroups.push_back(g->node()->ref());
}

ItemBase::~ItemBase() { KillIcon(); }

void ItemBase::WirePress(const std::shared_ptr<ItemBase>& item, Button_Zu* button) {
  if (!item || !button) return;
  std::weak_ptr<ItemBase> weak = item;
  // The row reacts when the pointer goes down, not on release. The weak pointer keeps the button
  // from owning the row.
  button->callBackOnPointerDown.Add([weak] {
    if (auto row = weak.lock()) row->OnClick();
  });
}

bool ItemBase::SetActive(const std::string& contentType) {
  const bool shown = info.contentType == contentType;
  SetRowActive(shown);
  if (!shown) KillIcon();
  return shown;
}

void ItemBase::SetRowActive(bool on) { Show(row(), on); }

void ItemBase::SetLayout() {
  // Innermost first, so an outer group places children of their final size.
  for (auto it = layoutGroups.rbegin(); it != layoutGroups.rend(); ++it)
    if (engine::Node* n = it->get()) ZuHelper::ForceRebuildLayoutImmediate(n);
}

void ItemBase::KillIcon() {
  if (!modelToIcon) return;
  // Kill has to come before the reset, since it is what destroys the rig and releases its texture.
  modelToIcon->Kill();
  modelToIcon.reset();
}

void ItemBase::Show(engine::Node* node, bool on) {
  if (node && node->activeSelf() != on) node->SetActive(on);
}

void ItemBase::Label(engine::Text* text, const std::string& value) {
  if (text && text->text() != value) text->SetText(value);
}

void ItemBase::Tint(engine::Text* text, engine::Color color) {
  if (text && !(text->color == color)) text->color = color;
}

void ItemBase::Sprite(engine::Image* image, const std::string& name) {
  if (image && image->spriteName() != name) image->SetSpriteName(name);
}

std::string ItemBase::CostText(const std::optional<std::string>& cost) {
  std::string shown;
  if (!ZuHelper::TryStringToString(cost, shown)) engine::Log::Error("<" + cost.value_or("") + ">转化失败");
  return shown;
}

void ItemBase::PressRoster(CommonControlBase& model, const std::function<bool()>& stillPressable) {
  // Both values are saved before FlushUI can overwrite them. If the player saw no message but the
  // redraw sets one, the press ends there with the row corrected and nothing bought.
  const std::optional<std::string> shownMessage = message_OnClick;
  const bool shownUnlock = isUnlock;
  FlushUI();
  if (message_OnClick != shownMessage || isUnlock != shownUnlock) return;
  if (stillPressable && !stillPressable()) return;
  if (message_OnClick) {
    UIManager::inst()->OnOpen(UIType::UITip, UILayer::Top, runtime::Box(*message_OnClick));
    return;
  }
  // A refused purchase only redraws the row. On success the saved flag still tells which action
  // ran, even if the purchase itself caused a redraw: text "38" follows an upgrade and "37" an
  // unlock.
  if (!(shownUnlock ? model.Upgrade() : model.Unlock())) {
    FlushUI();
    return;
  }
  UIManager::inst()->OnOpen(UIType::UITip, UILayer::Top,
                            runtime::Box(Format(Lang(shownUnlock ? "38" : "37"), model.GetName())));
  FlushUI();
}

std::string ItemBase::Lang(const std::string& key) { return ConfigManager::inst().GetLanguage(key).value_or(""); }

std::string ItemBase::Format(std::string pattern, const std::string& a0, const std::string& a1) {
  for (const auto& [mark, value] : {std::pair<std::string, const std::string*>{"{0}", &a0}, {"{1}", &a1}}) {
    // The search resumes behind the inserted value, so a value containing its own mark cannot loop
    // forever: "{0}-{0}" with "{0}!" gives "{0}!-{0}!".
    for (std::size_t at = pattern.find(mark); at != std::string::npos; at = pattern.find(mark, at + value->size()))
      pattern.replace(at, mark.size(), *value);
  }
  return pattern;
}

}  // namespace UIChapterManager_Item
