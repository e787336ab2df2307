/*
 * Binds the settings window to its node tree, draws three on/off switches from flags kept by
 * GameManager, and wires the privacy button and the developer panel. Init sets texts and listeners
 * once and stops early when a path is missing; Open then reads the flags afresh and draws them. A
 * tap on a switch flips the window's copy, hands it to GameManager and redraws through FlushUI.
 * Developer tools that need an answer go through OpenDialog, whose handler checks the reply with
 * Confirmed or DebugAmount. Switches and developer rows are matched to their methods by array
 * position, so those lists must keep the same order.
 */
#include "ui/UISettings.h"

#include "club/ChapterControl.h"
#include "club/ChapterManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/CommonEnum.h"
#include "foundation/DataManager.h"
#include "foundation/GameManager.h"
#include "platform/ActiveReporterCompent.h"
#include "platform/QPUtils.h"
#include "runtime/Decimal.h"
#include "tables/ConfigManager.h"
#include "ui/Button_Zu.h"
#include "ui/UICommonPopWindow.h"
#include "ui/UIManager.h"

namespace {
// Path prefixes below the window's root; each ends in a slash so a child path can be appended
// directly.
const std::string kBg = "_Tsfm_Window/_Img_Bg/";
const std::string kContent = "_Tsfm_Window/_Img_Bg/_Tsfm_Content/";
const std::string kDebug = "_Tsfm_Window/_Img_Bg/_GO_ScrollView_Debug/";

// A key with no entry gives an empty text, so a missing translation shows as a blank label and not
// as a failure.
std::string Lang(const std::string& key) { return ConfigManager::inst().GetLanguage(key).value_or(""); }

// Two label nodes do not follow the pattern of the others: "AddCoin" gives
// "_Text_ItemAddCoinName", but these two lack the "Name" ending and one has an extra underscore. A
// wrong name here is a miss in the view, which makes the whole settings window unusable, not just
// the one row.
std::string DebugLabelPath(const std::string& row) {
  if (row == "OpenLogError") return "_Text_ItemOpenLogError";
  if (row == "SetAbTestType") return "_Text_Item_SetAbTestType";
  return "_Text_Item" + row + "Name";
}

// Maps a row to its key in the language table. Rows not listed use their own name as the key, so
// "SwitchLanguage" is looked up as "SwitchLanguage".
std::string DebugLabelKey(const std::string& row) {
  if (row == "DeleteLocalData") return "29";
  if (row == "AddCoin") return "AddCoinName";
  if (row == "AddToken") return "AddTokenName";
  if (row == "UnlockNextChapter") return "UnlockNextChapterName";
  if (row == "UpgradeLevel") return "UpgradeLevelName";
  return row;
}

// Accepts a null node, and leaves a node alone that is already in the wanted state.
void Show(engine::Node* node, bool on) {
  if (node && node->activeSelf() != on) node->SetActive(on);
}

// Returns as soon as the popup is requested; the reply comes later through the handler. Handlers
// passed in must therefore not capture locals of the caller by reference.
void OpenDialog(const std::string& title, const std::string& message, runtime::Handler answer) {
  auto info = std::make_shared<UICommonPopWindowInfo>();
  info->title = title;
  info->message = message;
  info->textBtnName_Ok = Lang("31");
  info->textBtnName_Cancel = Lang("32");
  info->callBack = std::move(answer);
  UIManager::inst()->OnOpen(UIType::UICommonPopWindow, UILayer::Top, runtime::Box::Of(info));
}

// The kind is tested before the value is read, so a reply that is not a flag counts as a no.
bool Confirmed(const runtime::Box& answer) { return answer.Is(runtime::Box::Kind::Flag) && answer.AsFlag(); }

// The entered amount, or none (logged) when it is not one the tools take.
std::optional<std::string> DebugAmount(const runtime::Box& answer) {
  // A reply that is not text, or is empty, ends the tool silently; only a non-empty text that
  // fails the check is logged.
  if (!answer.Is(runtime::Box::Kind::Text)) return std::nullopt;
  const std::string& text = answer.AsText();
  if (text.empty()) return std::nullopt;
  if (!UISettings::IsDebugAmount(text)) {
    engine::Log::Warning("UISettings: <" + text + "> is not a non-negative amount");
    return std::nullopt;
  }
  return text;
}
}  // namespace

// One miss on any path makes the view incomplete, even for a field the window never reads
// afterwards, such as _Img_Panel. Renaming a node in the layout therefore needs the same change
// here.
UISettings_View::UISettings_View(engine::Node* root) : UIView(root, "UISettings") {
  _Img_Panel = Get<engine::Image>("_Img_Panel");
  _Tsfm_Window = Node("_Tsfm_Window");
  _Img_Bg = Get<engine::Image>("_Tsfm_Window/_Img_Bg");
  _Text_Title = Get<engine::Text>(kBg + "Top/_Text_Title");
  _Btn_Back = Get<Button_Zu>(kBg + "Top/_Btn_Back");
  _Text_BtnBack = Get<engine::Text>(kBg + "Top/_Btn_Back/_Text_BtnBack");
  _Img_BackBtnBg = Get<engine::Image>(kBg + "Top/_Btn_Back/_Img_BackBtnBg");
  _Tsfm_Content = Node("_Tsfm_Window/_Img_Bg/_Tsfm_Content");
  // Row k lands in rows[k - 1]. For k = 2 the button is "_Tsfm_Item2/_Btn_Item2" below the content
  // node and its off state "_Tsfm_Itme2Off" below that button. The spelling "Itme" is part of the
  // node names and must match the layout.
  for (int k = 1; k <= 3; ++k) {
    const std::string n = std::to_string(k);
    const std::string item = kContent + "_Tsfm_Item" + n + "/";
    const std::string button = item + "_Btn_Item" + n + "/";
    SwitchRow& r = rows[static_cast<std::size_t>(k - 1)];
    r._Tsfm_Item = Node(kContent + "_Tsfm_Item" + n);
    r._Text_ItemName = Get<engine::Text>(item + "_Text_Item" + n + "Name");
    r._Btn_Item = Get<Button_Zu>(item + "_Btn_Item" + n);
    r._Tsfm_ItmeOff = Node(button + "_Tsfm_Itme" + n + "Off");
    r._Img_ItemOffPoint = Get<engine::Image>(button + "_Tsfm_Itme" + n + "Off/_Img_Item" + n + "OffPoint");
    r._Text_ItemOffBtnName = Get<engine::Text>(button + "_Tsfm_Itme" + n + "Off/_Text_Item" + n + "OffBtnName");
    r._Tsfm_ItmeOn = Node(button + "_Tsfm_Itme" + n + "On");
    r._Img_ItemOnPoint = Get<engine::Image>(button + "_Tsfm_Itme" + n + "On/_Img_Item" + n + "OnPoint");
    r._Text_ItemOnBtnName = Get<engine::Text>(button + "_Tsfm_Itme" + n + "On/_Text_Item" + n + "OnBtnName");
  }
  _Tsfm_Item4 = Node(kContent + "_Tsfm_Item4");
  _Btn_Item4 = Get<Button_Zu>(kContent + "_Tsfm_Item4/_Btn_Item4");
  _Text_Item4Name = Get<engine::Text>(kContent + "_Tsfm_Item4/_Btn_Item4/_Text_Item4Name");
  _GO_ScrollView_Debug = Node("_Tsfm_Window/_Img_Bg/_GO_ScrollView_Debug");
  // For "AddCoin" the button is "_Tsfm_Item_AddCoin/_Btn_Item_AddCoin", with the label as its
  // child. These rows are bound with the debug setting off too, so the layout must contain them in
  // either case.
  for (std::size_t i = 0; i < kDebugRows.size(); ++i) {
    const std::string name = kDebugRows[i];
    const std::string item = kDebug + "Viewport/Content/_Tsfm_Item_" + name;
    DebugRow& r = debugRows[i];
    r._Tsfm_Item = Node(item);
    r._Btn_Item = Get<Button_Zu>(item + "/_Btn_Item_" + name);
    r._Text_Name = Get<engine::Text>(item + "/_Btn_Item_" + name + "/" + DebugLabelPath(name));
  }
}

void UISettings::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UISettings_View>(transform);
  // The window is marked before the base Init runs. The base Init still runs with an incomplete
  // view, but nothing after it does, because the bound pointers may be null.
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
  if (!view->complete()) return;
  // The listeners hold this reference instead of a bare this and test it at each tap, so a tap
  // that arrives after the window is gone does nothing.
  engine::Ref<UISettings> self = ref<UISettings>();
  view->_Btn_Back->AddClickListener([self] {
    if (auto* w = self.get()) w->Close();
  });
  view->_Text_Title->SetText(Lang("SettingUITitle"));
  // Both lists follow the order of view->rows: index 0 is sound effects, 1 music, 2 vibration.
  // FlushUI relies on the same order.
  const char* names[] = {"sound", "music", "haptic"};
  void (UISettings::*ops[])() = {&UISettings::SettingSound, &UISettings::SettingMusic, &UISettings::SettingHaptic};
  for (std::size_t i = 0; i < view->rows.size(); ++i) {
    auto& r = view->rows[i];
    r._Text_ItemOffBtnName->SetText(Lang("Off"));
    r._Text_ItemOnBtnName->SetText(Lang("On"));
    r._Text_ItemName->SetText(Lang(names[i]));
    auto op = ops[i];
    r._Btn_Item->AddClickListener([self, op] {
      if (auto* w = self.get()) (w->*op)();
    });
  }
  view->_Tsfm_Item4->SetActive(true);
  // The label is chosen once, here, while the address is worked out at each tap.
  view->_Text_Item4Name->SetText(PrivacyLabel());
  view->_Btn_Item4->AddClickListener([self] {
    if (auto* w = self.get()) QPUtils::OpenURL(w->PrivacyUrl(), true);
  });
  // The vibration row is shown on iPhones only. It is still bound and wired elsewhere, so its
  // nodes must exist on every platform.
  Show(view->rows[2]._Tsfm_Item, QPUtils::IsIPhone());
  if (GameManager::GetIsDebug()) {
    InitDebugPanel();
  } else {
    Show(view->_GO_ScrollView_Debug, false);
  }
}

// With the debug setting on, the language comes from GameManager, so the developer language switch
// also changes the privacy page. Otherwise the engine's language decides, and both Chinese scripts
// as well as the general value count as Chinese.
bool UISettings::IsChinese() const {
  if (GameManager::GetIsDebug())
    return GameManager::inst()->GetCurSystemLanguage() == GameManager::SystemLanguage::Chinese;
  switch (engine().Language()) {
    case engine::SystemLanguage::Chinese:
    case engine::SystemLanguage::ChineseSimplified:
    case engine::SystemLanguage::ChineseTraditional:
      return true;
    default:
      return false;
  }
}

std::string UISettings::PrivacyUrl() const {
  return IsChinese() ? FileName::urlPrivacyPolicy_Cn() : FileName::urlPrivacyPolicy_En();
}

std::string UISettings::PrivacyLabel() const { return IsChinese() ? "隐私政策" : "Privacy Policy"; }

void UISettings::Open(const runtime::Box& param) {
  UIBase::Open(param);
  // An unusable window stops here, before the flags are read or drawn.
  if (!IsInitialised()) return;
  GameManager* gm = GameManager::inst();
  // The flags are read again at every opening, so a change made elsewhere while the window was
  // closed shows up. The overloads without an argument read a setting; the ones with an argument
  // store it.
  isHaptic = gm->CurSettingHaptic();
  isSound = gm->CurSettingSound();
  isBgSound = gm->CurSettingBgSound();
  FlushUI();
}

void UISettings::Close() { UIBase::Close(); }

// The local flag is flipped first, then stored, then drawn. Since the new value derives from the
// local copy and not from GameManager, Open must have filled that copy before a tap counts.
void UISettings::SettingSound() {
  isSound = !isSound;
  GameManager::inst()->CurSettingSound(isSound);
  FlushUI();
}

void UISettings::SettingMusic() {
  isBgSound = !isBgSound;
  GameManager::inst()->CurSettingBgSound(isBgSound);
  FlushUI();
}

void UISettings::SettingHaptic() {
  isHaptic = !isHaptic;
  GameManager::inst()->CurSettingHaptic(isHaptic);
  FlushUI();
}

void UISettings::FlushUI() {
  // The method is public, so it may be called before Init or with an incomplete view; both cases
  // draw nothing.
  if (!view || !view->complete()) return;
  // Same order as view->rows. Exactly one of the two state nodes ends up active in each row: with
  // isSound true, row 0 hides its off node and shows its on node.
  const bool states[] = {isSound, isBgSound, isHaptic};
  for (std::size_t i = 0; i < view->rows.size(); ++i) {
    Show(view->rows[i]._Tsfm_ItmeOff, !states[i]);
    Show(view->rows[i]._Tsfm_ItmeOn, states[i]);
  }
}

void UISettings::InitDebugPanel() {
  Show(view->_GO_ScrollView_Debug, true);
  // The order must match kDebugRows entry by entry, since only the index links a button to its
  // tool. A row inserted in one list alone would make the buttons after it run the wrong tool.
  void (UISettings::*ops[])() = {&UISettings::Debug_DeleteLocalData,  &UISettings::Debug_UpgradeLevel,
                                 &UISettings::Debug_AddToken,         &UISettings::Debug_AddCoin,
                                 &UISettings::Debug_UnlockNextChapter, &UISettings::Debug_SwitchLanguage,
                                 &UISettings::Debug_OpenLogError,     &UISettings::Debug_SetAbTestType};
  engine::Ref<UISettings> self = ref<UISettings>();
  for (std::size_t i = 0; i < view->debugRows.size(); ++i) {
    auto& r = view->debugRows[i];
    r._Text_Name->SetText(Lang(DebugLabelKey(UISettings_View::kDebugRows[i])));
    auto op = ops[i];
    r._Btn_Item->AddClickListener([self, op] {
      if (auto* w = self.get()) (w->*op)();
    });
  }
}

// Accepts "12" and "12.5". It refuses "-5" at the sign, "1.2.3" at the second point, and "." or an
// empty text because no digit was seen.
bool UISettings::IsDebugAmount(const std::string& text) {
  bool digit = false, point = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // The scan checks only the form; the parse also has to succeed, which refuses a text that looks
  // right but that Decimal cannot take.
  runtime::Decimal value;
  return digit && runtime::Decimal::TryParse(text, value);
}

void UISettings::Debug_DeleteLocalData() {
  // The handlers capture the engine and not the window, so they do not depend on this window still
  // existing when the reply comes.
  engine::Engine* eng = &engine();
  OpenDialog(Lang("29"), Lang("30"), runtime::Handler::Lambda([eng](const runtime::Box& answer) {
               if (Confirmed(answer)) {
                 // The quit is passed in as a handler instead of following the call, and a false
                 // return is logged as a failed deletion.
                 if (!DataManager::inst().RemoveLocalData(
                         runtime::Handler::Lambda([eng](const runtime::Box&) { eng->Quit(); })))
                   engine::Log::Error("删除数据失败！！！");
               }
             }));
}

void UISettings::Debug_AddCoin() {
  OpenDialog(Lang("AddCoinName"), "input", runtime::Handler::Lambda([](const runtime::Box& answer) {
               // A refused amount or a missing current chapter ends the tool before anything is
               // added.
               const std::optional<std::string> amount = DebugAmount(answer);
               if (!amount) return;
               ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl();
               if (!chapter) return;
               // The same amount goes to both coins and experience: an input of "500" adds 500 to
               // each, and the toast then ends in "-->> 500".
               chapter->AddCoin(amount);
               chapter->AddExp(amount);
               UIManager::inst()->OnOpen(UIType::UITip, UILayer::Top,
                                         runtime::Box(Lang("AddCoinName") + " -->> " + *amount));
             }));
}

void UISettings::Debug_AddToken() {
  OpenDialog(Lang("AddTokenName"), "input", runtime::Handler::Lambda([](const runtime::Box& answer) {
               const std::optional<std::string> amount = DebugAmount(answer);
               if (!amount) return;
               // A developer's add is no player income: no "getDiamond".
               ChapterManager::inst()->AddToken(amount, CommonEnum::GF_source_GetDiamond::Ads, std::nullopt, true);
             }));
}

void UISettings::Debug_UnlockNextChapter() { UIManager::inst()->OnOpen(UIType::UITip, UILayer::Top); }

// Does nothing when there is no current chapter.
void UISettings::Debug_UpgradeLevel() {
  if (ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl()) chapter->Debug_UpgradeLevel();
}

void UISettings::Debug_SwitchLanguage() {
  // The language the switch would lead to, worked out here just for the question; the switch
  // itself is made by GameManager after a yes.
  const GameManager::SystemLanguage other =
      GameManager::inst()->GetCurSystemLanguage() == GameManager::SystemLanguage::Chinese
          ? GameManager::SystemLanguage::English
          : GameManager::SystemLanguage::Chinese;
  std::string message = Lang("SwitchLanguageMessage");
  // Only the first "{0}" is replaced, with 3 being its length. A message without the mark is shown
  // unchanged.
  if (std::size_t at = message.find("{0}"); at != std::string::npos) message.replace(at, 3, EnumName(other));
  engine::Engine* eng = &engine();
  OpenDialog(Lang("SwitchLanguage"), message, runtime::Handler::Lambda([eng](const runtime::Box& answer) {
               // Any reply but a yes leaves the language as it is; after a yes the game quits once
               // the switch is made.
               if (!Confirmed(answer)) return;
               GameManager::inst()->SwitchSystemLanguage();
               eng->Quit();
             }));
}

void UISettings::Debug_OpenLogError() {
  // The flag starts false, so the first press passes true to the reporter and the second passes
  // false. It lives in this window and is not stored with the settings.
  isOpenLogError = !isOpenLogError;
  if (ActiveReporterCompent* reporter = ActiveReporterCompent::inst()) reporter->Active(isOpenLogError);
}

void UISettings::Debug_SetAbTestType() { UIManager::inst()->OnOpen(UIType::UISettingAbTest, UILayer::Top); }
