/*
 * Binds the window's widgets once and fills them from a new offer record at each opening. Init
 * wires the buttons, Open stores the record and chooses which of two rows to show, and the press
 * handlers call back into whoever supplied the record. That record is the shared state: Open sets
 * it and Close drops it, so a press outside that span reaches no callback. Declining closes the
 * window here, while confirming only runs its callback.
 */
#include "ui/UIAdsTips.h"

#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/LoadAssetManager.h"
#include "foundation/ZuHelper.h"
#include "progression/GuideManager.h"
#include "tables/ConfigManager.h"
#include "ui/Button_Zu.h"

namespace {
// A key missing from the language table comes back as the key itself, so the gap shows on screen
// as text.
std::string Lang(const std::string& key) { return ConfigManager::inst().GetLanguage(key).value_or(key); }
constexpr const char* kRow1 = "_Tsfm_Window/Container/_Tsfm_AdsItem1";
constexpr const char* kRow2 = "_Tsfm_Window/Container/_Tsfm_AdsItem2";

// An empty name or a sprite that does not load leaves the image untouched. The native size is
// taken only after a new sprite is set, because it depends on that sprite.
void SetSprite(engine::Image* image, const std::string& name, bool nativeSize) {
  if (!image || name.empty()) return;
  if (auto sprite = LoadAssetManager::inst().LoadUISprite(name)) {
    image->SetSprite(sprite);
    if (nativeSize) image->SetNativeSize();
  }
}
}  // namespace

UIAdsTips_View::UIAdsTips_View(engine::Node* root) : UIView(root, "UIAdsTips") {
  const std::string row1 = kRow1, row2 = kRow2, reward = row1 + "/" + UIAdsTips::kRewardNode;
  _Tsfm_Window = Node("_Tsfm_Window");
  _Btn_Back = Get<Button_Zu>("_Tsfm_Window/_Btn_Back");
  _Text_Title = Get<engine::Text>("_Tsfm_Window/_Text_Title");
  _Tsfm_AdsItem1 = Node(row1);
  _Text_GetTypeName_AdsItem1 = Get<engine::Text>(row1 + "/_Text_GetTypeName_AdsItem1");
  _Img_GetTypeIcon = Get<engine::Image>(reward + "/_Img_GetTypeIcon");
  _Text_GetValue_AdsItem1 = Get<engine::Text>(reward + "/_Text_GetValue_AdsItem1");
  _Tsfm_AdsItem2 = Node(row2);
  _Text_GetTypeName_AdsItem2 = Get<engine::Text>(row2 + "/_Text_GetTypeName_AdsItem2");
  _Text_GetTypeValue_AdsItem2 = Get<engine::Text>(row2 + "/_Text_GetTypeValue_AdsItem2");
  _Text_AdsContent = Get<engine::Text>("_Tsfm_Window/_Text_AdsContent");
  _Img_ContentIcon = Get<engine::Image>("_Tsfm_Window/_Img_ContentIcon");
  _Btn_BtnWatch = Get<Button_Zu>("_Tsfm_Window/_Btn_BtnWatch");
  _Img_BtnWatchIcon = Get<engine::Image>("_Tsfm_Window/_Btn_BtnWatch/bg/_Img_BtnWatchIcon");
  _Text_BtnWatch = Get<engine::Text>("_Tsfm_Window/_Btn_BtnWatch/bg/_Text_BtnWatch");
  _Btn_Cancel = Get<Button_Zu>("_Tsfm_Window/_Btn_Cancel");
  _Text_Cancel = Get<engine::Text>("_Tsfm_Window/_Btn_Cancel/_Text_Cancel");
}

void UIAdsTips::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UIAdsTips_View>(transform);
  // This has to precede UIBase::Init, which copies the flag into the state that Open tests. An
  // incomplete view also skips the wiring below, since some of its widgets may be null.
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
  if (!view->complete()) return;
  engine::Ref<UIAdsTips> self = ref<UIAdsTips>();
  view->_Btn_BtnWatch->AddClickListener([self] {
    if (auto* w = self.get()) w->OnClick();
  });
  for (Button_Zu* b : {view->_Btn_Cancel, view->_Btn_Back})
    b->AddClickListener([self] {
      if (auto* w = self.get()) w->OnClose();
    });
  view->_Text_BtnWatch->SetText(Lang("66"));
  view->_Text_Cancel->SetText(Lang("32"));
}

void UIAdsTips::Open(const runtime::Box& param) {
  if (!IsInitialised()) return;
  // The record is checked before UIBase::Open, so a rejected call changes neither the window nor
  // the record it already holds.
  auto given = param.As<UIAdsTipsInfo>();
  // Without its offer the window could only grant or decline nothing: it stays closed.
  if (!given) {
    engine::Log::Error("UIAdsTips opened without its UIAdsTipsInfo");
    return;
  }
  UIBase::Open(param);
  // Read once per opening and kept, so the caption, the icon and the value handed to the confirm
  // callback agree even if the guide ends while the window is open.
  IsCompleteAllGuide = GuideManager::inst()->IsCompleteAllGuide();
  view->_Text_BtnWatch->SetText(Lang(IsCompleteAllGuide ? "66" : "config:Free"));
  view->_Img_BtnWatchIcon->node()->SetActive(IsCompleteAllGuide);
  info = given;
  ZuHelper::ForceRebuildLayoutImmediate(view->_Text_BtnWatch->node()->parent());
  view->_Text_Title->SetText(info->titleContent);
  view->_Text_AdsContent->SetText(info->centreContent);
  view->_Text_GetTypeName_AdsItem1->SetText(info->moneyName);
  SetSprite(view->_Img_ContentIcon, info->icon, false);
  SetSprite(view->_Img_GetTypeIcon, info->rewardIcon, true);
  view->_Text_GetTypeName_AdsItem2->SetText(info->adsTypeName);
  view->_Text_GetTypeValue_AdsItem2->SetText(info->time);
  // Only DirectGetCoinOrToken shows the first row with its amount; other types show the second
  // with a name and a time.
  const bool reward = info->type == AdsType::DirectGetCoinOrToken;
  if (reward) view->_Text_GetValue_AdsItem1->SetText(info->moneyValue);
  view->_Tsfm_AdsItem1->SetActive(reward);
  view->_Tsfm_AdsItem2->SetActive(!reward);
  if (!reward) ZuHelper::ForceRebuildLayoutImmediate(view->_Tsfm_AdsItem2);
}

void UIAdsTips::OnClick() {
  if (info && info->CallBackSucceedBtn) {
    // The handler is copied because the callback may close this window, and Close drops the record
    // that holds the original while it is still running.
    const runtime::Handler confirm = info->CallBackSucceedBtn;
    confirm(runtime::Box(IsCompleteAllGuide));
  }
}

void UIAdsTips::OnClose() {
  if (info && info->CallBackCloseBtn) {
    const runtime::Handler decline = info->CallBackCloseBtn;
    decline(runtime::Box());
  }
  Close();
}

void UIAdsTips::Close() {
  UIBase::Close();
  // Dropped as the shrink starts, not when it ends, so a press on the shrinking window finds no
  // callback.
  info.reset();
}
