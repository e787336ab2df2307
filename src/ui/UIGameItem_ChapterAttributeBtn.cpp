/*
 * Draws one attribute row and spends the chapter's coins when it is tapped. FlushUI is the centre:
 * it binds the row to the current chapter, picks between the normal upgrade and the chapter
 * extension, and stores the outcome in info->canUpgrade and IsNeedRefreshChapterModel. Both click
 * handlers call it first and then decide from those two fields, so they must not be reordered.
 * Coins are taken inside the callbacks of the upgrade calls, using the price the callback
 * delivers.
 */
#include "ui/UIGameItem_ChapterAttributeBtn.h"

#include "club/AttributeBase.h"
#include "club/ChapterControl.h"
#include "club/ChapterManager.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/CommonEnum.h"
#include "foundation/LoadAssetManager.h"
#include "foundation/ZuHelper.h"
#include "platform/AttributionEventHelper.h"
#include "platform/ZuAdsManager.h"
#include "tables/ConfigManager.h"
#include "ui/Button_Zu.h"
#include "ui/UIGame.h"

namespace {
std::string Lang(const std::string& key) { return ConfigManager::inst().GetLanguage(key).value_or(key); }

// Logs the path and the row name when the child or its component is missing and returns null, so a
// broken layout shows in the log and Bound then keeps the row from drawing.
template <class T>
T* ChildComponent(engine::Node* row, const char* path) {
  engine::Node* n = row ? row->Find(path) : nullptr;
  T* c = n ? n->GetComponent<T>() : nullptr;
  if (!c) engine::Log::Error("<UIGameItem_ChapterAttributeBtn> no <" + std::string(path) + "> below <" +
                             (row ? row->name() : std::string("null")) + ">");
  return c;
}

ChapterControl* Current() { return ChapterManager::inst()->GetCurChapterControl(); }
}  // namespace

// The attribute table is keyed by the decimal text of the uid, so 103 is looked up as "103". With
// no chapter or no such entry the attribute and the icon stay empty, and FlushUI leaves the row as
// it is.
UIGameItem_ChapterAttributeBtnInfo::UIGameItem_ChapterAttributeBtnInfo(std::int32_t id, ChapterControl* c)
    : uid(id), control(c) {
  if (control) attribute = control->GetAttributeInfoDic().Find(std::to_string(uid));
  if (attribute) icon = attribute->iconName;
}

UIGameItem_ChapterAttributeBtn::UIGameItem_ChapterAttributeBtn(UIGame& owner, engine::Node* row, std::int32_t uid)
    : owner_(owner) {
  info = std::make_unique<UIGameItem_ChapterAttributeBtnInfo>(uid, Current());
  if (row) transform = row->ref();
  bg = ChildComponent<engine::Image>(row, "Imagebg");
  textName = ChildComponent<engine::Text>(row, "Text_Name");
  textLevel = ChildComponent<engine::Text>(row, "Text_Level");
  imgIcon = ChildComponent<engine::Image>(row, "ImageIcon");
  btn = ChildComponent<Button_Zu>(row, "Btn");
  imgBtnBg = ChildComponent<engine::Image>(row, "Btn/ImgBtnBg");
  textUpgradeNeed = ChildComponent<engine::Text>(row, "Btn/TextUpgradeNeed");
  // The mask and the ad button are optional: they are looked up without an error and are not part
  // of Bound, so each use tests them for null.
  ImgBtnBg_mask = row ? row->Find("ImgBtnBg_mask") : nullptr;
  if (engine::Node* ads = row ? row->Find("AdsButton") : nullptr) adsBtn = ads->GetComponent<Button_Zu>();
  // The name's language key is the uid less 99: 101 reads "2" and 103 reads "4".
  btnName = Lang(std::to_string(uid - 99));
  btnName_Extend = Lang("BtnName_extend");

  // The row lives as long as the screen; its listeners find it through the screen.
  engine::Ref<UIGame> screen = owner.ref<UIGame>();
  auto find = [screen, uid]() -> UIGameItem_ChapterAttributeBtn* {
    UIGame* g = screen.get();
    return g ? g->GetChapterAttributeBtn(uid) : nullptr;
  };
  if (btn)
    btn->AddClickListener([find] {
      if (auto* b = find()) b->OnClick();
    });
  if (adsBtn)
    adsBtn->AddClickListener([find] {
      if (auto* b = find()) b->OnClickAds();
    });
}

// Covers the seven parts that FlushUI and SetButtonLook use without a null test. A part added
// there without a test belongs in this list too.
bool UIGameItem_ChapterAttributeBtn::Bound() const {
  return bg && textName && textLevel && imgIcon && btn && imgBtnBg && textUpgradeNeed;
}

void UIGameItem_ChapterAttributeBtn::FlushUI() {
  if (!Bound()) return;
  ChapterControl* cur = Current();
  // Chapters are compared by soleID, and a different one rebuilds info with its own attribute and
  // icon. When there is no current chapter the old info is kept.
  if (cur && (!info->control || info->control->soleID != cur->soleID))
    info = std::make_unique<UIGameItem_ChapterAttributeBtnInfo>(info->uid, cur);
  ChapterControl* chapter = info->control;
  Chapter::AttributeBase* attribute = info->attribute;
  if (!chapter || !attribute) return;

  const std::string level = "Lv." + std::to_string(attribute->GetLevel());
  // Row 103 doubles as the extension button: while the chapter model is due for a refresh, it
  // shows the extension's name, icon and price in place of its own.
  if (info->uid == 103 && chapter->IsNeedRefreshChapterModel()) {
    if (textName->text() != btnName_Extend) textName->SetText(btnName_Extend);
    IsNeedRefreshChapterModel = true;
    SetIcon(kExtendIcon);
    const std::string price = chapter->GetCurExpandNeedValue().ToString();
    info->canUpgrade = attribute->GetCanUpgrade(chapter->GetCoin(), price);
    SetButtonLook(info->canUpgrade, kBgRed);
    // Equal values mean the ad button is in the wrong state. Affordable and visible hides it; not
    // affordable and hidden shows it; the other two cases need no change.
    if (adsBtn && adsBtn->node()->activeSelf() == info->canUpgrade) adsBtn->node()->SetActive(!info->canUpgrade);
    if (textLevel->text() != level) textLevel->SetText(level);
    // The raw price goes into the affordability check above, and the label gets the formatted
    // text.
    curNeedValue = ZuHelper::TryStringToString(price);
  } else {
    if (textName->text() != btnName) textName->SetText(btnName);
    if (adsBtn && adsBtn->node()->activeSelf()) adsBtn->node()->SetActive(false);
    IsNeedRefreshChapterModel = false;
    SetIcon(info->icon);
    // Starts empty and is read after GetCanUpgrade has had it; if it is still empty, the price
    // label is blank.
    std::optional<std::string> need;
    info->canUpgrade = attribute->GetCanUpgrade(chapter->GetCoin(), need);
    curNeedValue = need.value_or("");
    SetButtonLook(info->canUpgrade, "");
    if (textLevel->text() != level) textLevel->SetText(level);
  }
  if (textUpgradeNeed->text() != curNeedValue) textUpgradeNeed->SetText(curNeedValue);
}

// An empty name keeps the present icon. If the sprite fails to load, the old one stays and its
// name still differs, so the next flush tries again. The native size is set after the sprite
// because it depends on it.
void UIGameItem_ChapterAttributeBtn::SetIcon(const std::string& name) {
  if (!imgIcon || name.empty() || imgIcon->spriteName() == name) return;
  if (auto sprite = LoadAssetManager::inst().LoadUISprite(name)) {
    imgIcon->SetSprite(sprite);
    imgIcon->SetNativeSize();
  }
}

void UIGameItem_ChapterAttributeBtn::SetButtonLook(bool canUpgrade, const std::string& bgName) {
  if (ImgBtnBg_mask && ImgBtnBg_mask->activeSelf() != canUpgrade) ImgBtnBg_mask->SetActive(canUpgrade);
  if (btn->interactable() != canUpgrade) btn->SetInteractable(canUpgrade);
  // Grey wins over the requested background, so the red of the extension appears just when it can
  // be paid for. An empty name stands for the default background.
  const std::string wanted = !canUpgrade ? kBgGrey : (bgName.empty() ? kBgDefault : bgName);
  if (imgBtnBg->spriteName() == wanted) return;
  if (auto sprite = LoadAssetManager::inst().LoadUISprite(wanted)) imgBtnBg->SetSprite(sprite);
}

// Gives the analytics source for a coin spend. A uid outside the list reports 0.
std::int32_t UIGameItem_ChapterAttributeBtn::GetUseCoinSource(std::int32_t uid) {
  using S = CommonEnum::GF_source_UseCoin;
  switch (uid) {
    case 101: return static_cast<std::int32_t>(S::AttributeItem101);
    case 102: return static_cast<std::int32_t>(S::AttributeItem102);
    case 103: return static_cast<std::int32_t>(S::AttributeItem103);
    case 1: return static_cast<std::int32_t>(S::AttributeItem1);
    case 2: return static_cast<std::int32_t>(S::AttributeItem2);
    case 3: return static_cast<std::int32_t>(S::AttributeItem3);
    case 4: return static_cast<std::int32_t>(S::AttributeItem4);
    case 5: return static_cast<std::int32_t>(S::AttributeItem5);
    default: return 0;
  }
}

void UIGameItem_ChapterAttributeBtn::OnClick() {
  // Coins can change, or the chapter switch, while the screen shows the row: decide on what holds now.
  FlushUI();
  if (!info->canUpgrade || !info->control || !info->attribute) return;
  ChapterControl* chapter = info->control;
  // The callbacks get copies of the id and uid, because a later FlushUI can replace info while an
  // upgrade is still under way.
  const std::string soleID = chapter->soleID;
  engine::Ref<UIGame> screen = owner_.ref<UIGame>();
  const std::int32_t uid = info->uid;
  if (IsNeedRefreshChapterModel) {
    // Nothing is deducted before the call: the coins go when UpgradeChapterModel reports its
    // price. The row is then redrawn, as the extension may no longer be due.
    chapter->UpgradeChapterModel(runtime::Handler::Lambda([chapter, soleID, screen, uid](const runtime::Box& price) {
      chapter->MinusCoin(price.ToString());
      ZuHelper::GfTack(FileName::GF_EVENT_USE_COIN,
                       {runtime::Box(price.ToString()),
                        runtime::Box(static_cast<std::int32_t>(CommonEnum::GF_source_UseCoin::ChapterUpgradeModel)),
                        runtime::Box(soleID)});
      if (UIGame* g = screen.get())
        if (auto* b = g->GetChapterAttributeBtn(uid)) b->FlushUI();
    }));
    return;
  }
  const std::int32_t source = GetUseCoinSource(uid);
  // The cost is whatever Upgrade reports, not the formatted label text, which is meant for
  // display.
  info->attribute->Upgrade(runtime::Handler::Lambda([chapter, soleID, source](const runtime::Box& cost) {
    chapter->MinusCoin(cost.ToString());
    ZuHelper::GfTack(FileName::GF_EVENT_USE_COIN,
                     {runtime::Box(cost.ToString()), runtime::Box(source), runtime::Box(soleID)});
  }));
}

void UIGameItem_ChapterAttributeBtn::OnClickAds() {
  // The video button stands only while the extension is due and not affordable; check that again.
  FlushUI();
  // Repeats the conditions under which FlushUI shows the ad button, so a tap that arrives after
  // the coins became sufficient starts no video.
  if (!IsNeedRefreshChapterModel || info->canUpgrade || !info->control) return;
  AttributionEventHelper::TrackEvent(FileName::Attribution_video_view);
  ChapterControl* chapter = info->control;
  engine::Ref<UIGame> screen = owner_.ref<UIGame>();
  const std::int32_t uid = info->uid;
  const std::string key = ZuAdsManager::EnumName(ZuAdsManager::AdsType::Extend);
  ZuAdsManager::inst().PlayAdsRewardVideo(
      key, ZuAdsManager::AdsType::Extend, runtime::Handler::Lambda([chapter, screen, uid] {
        chapter->UpgradeChapterModel(runtime::Handler::Lambda([screen, uid] {
          AttributionEventHelper::TrackEvent(FileName::Attribution_get_rewards);
          if (UIGame* g = screen.get())
            if (auto* b = g->GetChapterAttributeBtn(uid)) b->FlushUI();
        }));
      }),
      nullptr, nullptr);
}
