/*
 * Chapter controls are built once from the table, and the current chapter id decides which of them
 * runs. PlayGame and SwitchScene resolve that chapter's model id, RefreshObj instantiates the
 * model under the chapter's root node, and ShowModels makes it the visible one. Token balance,
 * pool value and spin count are cached in fields, read from DataManager on demand and saved again
 * by the methods that change them. Floor taps arrive through a trigger that RefreshObj attaches to
 * the model.
 */
#include "club/ChapterManager.h"

#include "club/CameraController_Zu.h"
#include "club/ChargesManager.h"
#include "club/ConsumerManager.h"
#include "club/TriggerCompent.h"
#include "club/TutorManager.h"
#include "engine/Engine.h"
#include "engine/nav/NavSurface.h"
#include "engine/Log.h"
#include "foundation/CallRecord.h"
#include "foundation/DataManager.h"
#include "foundation/DataName.h"
#include "foundation/EventManager.h"
#include "foundation/GameManager.h"
#include "foundation/ZuHelper.h"
#include "runtime/Decimal.h"
#include "runtime/NumberText.h"
#include "tables/ConfigChapter.h"
#include "tables/ConfigManager.h"

using runtime::Box;
using runtime::Handler;
using runtime::Decimal;
using runtime::DecimalStatus;

namespace {
constexpr const char* kFirstChapter = "chapter:1";

// The amount given to a token operation; 0 (logged) when empty or unparsable.
Decimal TokenAmount(const std::optional<std::string>& value) {
  Decimal amount;
  if (!value || value->empty()) {
    engine::Log::Error("传入的数值不可为零！");
  } else if (!Decimal::TryParse(*value, amount)) {
    engine::Log::Info("<" + *value + "> 字符转化不成功！");
    amount = Decimal();
  }
  return amount;
}
}  // namespace

void ChapterManager::Init() { CallRecord::Add("ChapterManager.Init"); }

// Built on first use. The map finds a control by id and the list keeps table order; both share the
// same control objects. The map exists before the loop starts, so a call made while a control is
// being constructed gets the partly filled map instead of building a second one.
const ChapterManager::ChapterControlDic& ChapterManager::GetChapterControlDic() {
  if (!chapterControlDic) {
    chapterControlDic = std::make_unique<ChapterControlDic>();
    for (const ConfigChapter* row : ConfigChapter::Lis("chapter")) {
      auto control = std::make_shared<ChapterControl>(row->chapterID);
      chapterControlList.push_back(control);
      chapterControlDic->emplace(row->chapterID, control);
    }
  }
  return *chapterControlDic;
}

const std::vector<std::shared_ptr<ChapterControl>>& ChapterManager::GetChapterControlList() {
  GetChapterControlDic();
  return chapterControlList;
}

std::string ChapterManager::GetCurChapterID() {
  if (!curChapterId.empty()) return curChapterId;
  std::string stored;
  if (DataManager::inst().GetData(DataName::CurrentChapterID) &&
      DataManager::inst().GetData(DataName::CurrentChapterID, stored) && !stored.empty()) {
    // A stored id that no chapter row has any more would leave the club without a chapter.
    if (GetChapterControlDic().count(stored) != 0) {
      curChapterId = stored;
      return curChapterId;
    }
    engine::Log::Error("<" + stored + "> 不是有效的章节 id ，使用 " + kFirstChapter);
    // Kept in memory but not saved, unlike the default for a first start below, so the stored id
    // stays as it is until SwitchScene saves another.
    curChapterId = kFirstChapter;
    return curChapterId;
  }
  curChapterId = kFirstChapter;
  DataManager::inst().SaveData(DataName::CurrentChapterID, curChapterId);
  return curChapterId;
}

// Null when the id has no control, which can still happen if the table lacks the fallback chapter
// itself. The control stays owned by the dictionary.
ChapterControl* ChapterManager::GetCurChapterControl() {
  const std::string id = GetCurChapterID();
  const auto& dic = GetChapterControlDic();
  auto it = dic.find(id);
  if (it == dic.end()) {
    engine::Log::Info("   " + id + " -- >> cout:" + std::to_string(dic.size()) + " not get cur chapter control !!! ");
    return nullptr;
  }
  return it->second.get();
}

void ChapterManager::PlayGame() {
  CallRecord::Add("ChapterManager.PlayGame");
  ChapterControl* current = GetCurChapterControl();
  if (!current) return;
  const std::string modelID = current->CurChapterModelID();
  const ChapterDate::ChapterInfo* info = nullptr;
  if (!ConfigManager::inst().GetChapterDateItem(modelID, info)) {
    engine::Log::Info("not play game ！！！<" + modelID + ">");
    return;
  }
  // Runs before the controls are switched, so that code started by SetActive can find the model's
  // nodes through GetTargetPosition.
  RefreshObj(modelID);
  for (const auto& chapter : GetChapterControlList()) chapter->SetActive(chapter.get() == current);
}

void ChapterManager::SwitchScene(const std::optional<std::string>& chapterID) {
  if (!chapterID || chapterID->empty()) {
    engine::Log::Error("场景 id 不可以是 null !!!!");
    return;
  }
  const std::string id = *chapterID;
  if (id == GetCurChapterID()) {
    engine::Log::Info("cur chapter id : " + GetCurChapterID() + "  -- >> chapter id : " + id);
    return;
  }
  // Refused before anything changes: a switch to an unknown chapter or to one
  // whose model has no layout would leave the club with nothing to run.
  const auto& dic = GetChapterControlDic();
  auto target = dic.find(id);
  if (target == dic.end()) {
    engine::Log::Error("<" + id + "> 没有这个章节，不能切换！");
    return;
  }
  const std::string modelID = target->second->CurChapterModelID();
  const ChapterDate::ChapterInfo* info = nullptr;
  if (!ConfigManager::inst().GetChapterDateItem(modelID, info)) {
    engine::Log::Error("<" + id + "> -- <" + modelID + "> 没有场景配置，不能切换！");
    return;
  }
  if (CameraController_Zu* camera = GameManager::inst()->GetCameraController()) camera->RefreshPosition();
  // GetCurChapterID above has already filled curChapterId, so it can be read directly. The old id
  // is needed below to tell which chapter goes offline.
  const std::string old = curChapterId;
  // Must change before RefreshObj, which takes the root and model cache to work on from
  // GetCurChapterID; otherwise the new model would be placed under the old chapter.
  curChapterId = id;
  RefreshObj(modelID);
  DataManager::inst().SaveData(DataName::CurrentChapterID, curChapterId);
  // One timestamp serves both sides of the switch. Going from chapter:1 to chapter:2 ends offline
  // earnings for chapter:2 and starts them for chapter:1 at the same moment; other chapters are
  // just deactivated.
  const runtime::DateTime now = GameManager::inst()->GetCurDateTime();
  for (const auto& chapter : GetChapterControlList()) {
    const bool isCurrent = chapter->soleID == curChapterId;
    chapter->SetActive(isCurrent);
    if (isCurrent)
      chapter->EndOfflineEarnings(now);
    else if (chapter->soleID == old)
      chapter->StartOfflineEarnings(now);
  }
}

// Hides rather than destroys: the instances stay in cacheObjDic and the current chapter id is
// kept, so PlayGame can show the same model again.
void ChapterManager::KillAll() {
  RefreshObj(std::nullopt);
  for (const auto& chapter : GetChapterControlList()) chapter->SetActive(false);
}

void ChapterManager::RefreshObj(const std::optional<std::string>& modelID) {
  const std::string chapterID = GetCurChapterID();
  if (!modelID || modelID->empty()) {
    ShowModels(chapterID, "");
    return;
  }
  const std::string& m = *modelID;
  const ChapterDate::ChapterInfo* info = nullptr;
  if (!ConfigManager::inst().GetChapterDateItem(m, info) || !info) {
    engine::Log::Info(" chapter id : " + m + "  get chapter date failed !!!");
    return;
  }
  if (info->assetDates.empty()) {
    engine::Log::Info(" chapter id : " + m + "  get chapter date failed !!! because assetDates is null !!!");
    return;
  }
  // cache points into cacheObjDic, so nothing may be appended to that vector until the new
  // instance has been recorded.
  ModelCache* cache = nullptr;
  for (auto& [id, models] : cacheObjDic)
    if (id == chapterID) cache = &models;
  if (!cache) {
    cacheObjDic.emplace_back(chapterID, ModelCache());
    cache = &cacheObjDic.back().second;
  }
  if (!CachedModel(chapterID, m)) {
    // One instance stands for the whole model. The search takes the layout's objects in order,
    // passes over those without a rootObj, and leaves both loops at the first that has one.
    bool made = false;
    for (const ChapterDate::ObjectData& item : info->assetDates) {
      for (const ChapterDate::Object& object : item.assetDates) {
        if (!object.rootObj) {
          engine::Log::Info("当前" + chapterID + " -->> itemDate.id: " + item.id + " -->> Object.Index: " +
                            std::to_string(object.index) + "  is null !!!");
          continue;
        }
        engine::Node* instance = engine::Engine::Current().Instantiate(*object.rootObj, GetParentTransformItem(chapterID));
        instance->SetName(m);
        // The layout supplies x and z; the model is set at y 0 whatever height is stored there.
        instance->SetPosition({object.position.x, 0, object.position.z});
        instance->SetRotation(object.rotation);
        instance->localScale = object.localScale;
        if (engine::Node* floor = instance->Find(touchSpeedUp_ModelPath)) {
          TriggerCompent* trigger = floor->GetComponent<TriggerCompent>();
          if (!trigger) trigger = floor->AddComponent<TriggerCompent>();
          if (trigger)
            trigger->AddListener_TouchSpeedUp(Handler(this, &ChapterManager::TouchSpeedUp));
          else
            engine::Log::Error("threed_Trigger is null !");
        } else {
          engine::Log::Error("touchObj is null !");
        }
        cache->emplace_back(m, instance->ref());
        made = true;
        break;
      }
      if (made) break;
    }
  }
  ShowModels(chapterID, m);
  TutorManager::inst().ShowModel();
}

// Activates the root of one chapter and deactivates the others, then picks the model within that
// chapter. Models of other chapters keep their own flags, as their inactive roots already hide
// them. A modelID that matches no cached entry hides the chapter's models.
void ChapterManager::ShowModels(const std::string& chapterID, const std::string& modelID) {
  for (auto& [id, root] : parentTransform)
    if (engine::Node* n = root.get(); n && n->activeSelf() != (id == chapterID)) n->SetActive(id == chapterID);
  for (auto& [id, models] : cacheObjDic) {
    if (id != chapterID) continue;
    for (auto& [mid, ref] : models) {
      engine::Node* n = ref.get();
      if (!n) continue;
      const bool shown = mid == modelID;
      if (n->activeSelf() != shown) n->SetActive(shown);
      if (!shown) continue;
      // The agent type follows the shown model's NavSurface, and a model without one passes on the
      // type last used. It is sent even if the model was already visible.
      if (auto* surface = n->GetComponentInChildren<engine::NavSurface>(true)) curAgentTypeID = surface->agentTypeID;
      ConsumerManager::inst()->SetAgentType(curAgentTypeID);
    }
  }
}

engine::Node* ChapterManager::GetParentTransformItem(const std::string& chapterID) {
  for (auto& [id, root] : parentTransform)
    if (id == chapterID)
      if (engine::Node* n = root.get()) return n;
  engine::Node* n = engine::Engine::Current().CreateNode(chapterID);
  n->DontDestroyOnLoad();
  // A chapter whose node has been destroyed gets the new node in its existing entry, so its id is
  // not listed twice.
  for (auto& [id, root] : parentTransform)
    if (id == chapterID) {
      root = n->ref();
      return n;
    }
  parentTransform.emplace_back(chapterID, n->ref());
  return n;
}

engine::Node* ChapterManager::CachedModel(const std::string& chapterID, const std::string& modelID) {
  for (auto& [id, models] : cacheObjDic)
    if (id == chapterID)
      for (auto& [mid, ref] : models)
        if (mid == modelID) return ref.get();
  return nullptr;
}

bool ChapterManager::GetTargetPosition(const std::string& path, engine::Node*& target) {
  target = nullptr;
  ChapterControl* chapter = GetCurChapterControl();
  if (!chapter) {
    engine::Log::Error("没有获取到当前的章节控制器！");
    return false;
  }
  // Looks for the model the chapter uses now, so this fails until RefreshObj has cached that one.
  engine::Node* model = CachedModel(chapter->soleID, chapter->CurChapterModelID());
  if (!model) {
    engine::Log::Info("没有获取到缓存的场景组件！");
    return false;
  }
  target = model->Find(path);
  if (!target) {
    engine::Log::Info("没有找到 <" + path + "> 的组件位置！");
    return false;
  }
  return true;
}

// ---- tokens

std::string ChapterManager::GetToken() {
  // The balance is held as text and loaded on first use. The next line covers a record that was
  // read but holds no text.
  if (curToken.empty() && !DataManager::inst().GetData(DataName::TokenData, curToken)) curToken = "0";
  if (curToken.empty()) curToken = "0";
  return curToken;
}

// Adds with Decimal and stores the sum as text: "100" plus "25" gives "125". A bad amount counts
// as 0, yet the save and the event still take place. isDebugAdd skips just the tracking call,
// which receives the amount text as given along with the new balance.
void ChapterManager::AddToken(const std::optional<std::string>& value, CommonEnum::GF_source_GetDiamond source,
                              const std::optional<std::string>& achievementID, bool isDebugAdd) {
  const Decimal amount = TokenAmount(value);
  Decimal balance;
  if (!Decimal::TryParse(GetToken(), balance)) {
    engine::Log::Info("<" + curToken + "> 字符转化不成功！");
    balance = Decimal();
  }
  Decimal sum;
  // A sum that Decimal cannot hold leaves the balance as it was.
  if (Decimal::Add(balance, amount, sum) != DecimalStatus::Ok) sum = balance;
  curToken = sum.ToString();
  if (!isDebugAdd)
    ZuHelper::GfTack(FileName::GF_EVENT_GET_DIAMOND,
                     {value ? Box(*value) : Box(), Box(static_cast<std::int32_t>(source)), Box(curToken),
                      achievementID ? Box(*achievementID) : Box()});
  DataManager::inst().SaveData(DataName::TokenData, curToken);
  EventManager::inst().Dispatch(EventName::REFRESH_DATA_PLAYER_TOKEN, Box(curToken));
}

void ChapterManager::MinusToken(const std::optional<std::string>& value) {
  const Decimal amount = TokenAmount(value);
  Decimal balance;
  if (!Decimal::TryParse(GetToken(), balance)) {
    engine::Log::Info("<" + curToken + "> 字符转化不成功！");
    balance = Decimal();
  }
  Decimal diff;
  // Spending more than the balance empties it instead of failing: 30 minus 50 leaves "0". A caller
  // that must refuse such a purchase has to ask IsUseToken first.
  if (balance < amount || Decimal::Subtract(balance, amount, diff) != DecimalStatus::Ok)
    curToken = "0";
  else
    curToken = diff.ToString();
  DataManager::inst().SaveData(DataName::TokenData, curToken);
  EventManager::inst().Dispatch(EventName::REFRESH_DATA_PLAYER_TOKEN, Box(curToken));
}

// Tests without spending. An equal balance is enough, so 50 covers a need of 50; a missing or
// unparsable need gives false.
bool ChapterManager::IsUseToken(const std::optional<std::string>& unlockNeed) {
  const std::string balanceText = GetToken();
  Decimal balance, need;
  if (!Decimal::TryParse(balanceText, balance)) {
    engine::Log::Info("<" + balanceText + "> 转化失败");
    return false;
  }
  if (!unlockNeed || !Decimal::TryParse(*unlockNeed, need)) {
    engine::Log::Info("<" + unlockNeed.value_or("") + "> 转化失败");
    return false;
  }
  return balance >= need;
}

// ---- prize-wheel pool and spins

double ChapterManager::GetTokenPoolValue() {
  // Zero doubles as the mark for not loaded, so an emptied pool is looked up in storage again on
  // each call. With no record the pool starts at 10, which is saved at once; a record that does
  // not parse yields 0.
  if (tokenPoolValue <= 0) {
    std::string text;
    if (!DataManager::inst().GetData(DataName::TokenPoolValue)) {
      engine::Log::Error("DataName.TokenPoolValue 没有数据记录！");
      tokenPoolValue = 10.0;
      DataManager::inst().SaveData(DataName::TokenPoolValue, runtime::GeneralText(tokenPoolValue));
    } else if (!DataManager::inst().GetData(DataName::TokenPoolValue, text) ||
               !runtime::TryParseDouble(text, tokenPoolValue)) {
      engine::Log::Info(" <" + text + "> DataName.TokenPoolValue 数据转化失败！");
      tokenPoolValue = 0;
      return 0;
    }
  }
  return tokenPoolValue;
}

void ChapterManager::AddTokenPool(double value) {
  tokenPoolValue = GetTokenPoolValue() + value;
  DataManager::inst().SaveData(DataName::TokenPoolValue, runtime::GeneralText(tokenPoolValue));
}

bool ChapterManager::IsEnforcementGetTokenPool() { return GetTokenPoolValue() >= 200.0; }

void ChapterManager::GetRewardTokenPool() {
  // The pool must be read before it is cleared. Saving "0" keeps a record in place, so the next
  // read gives 0 and not the starting 10.
  AddToken(runtime::GeneralText(GetTokenPoolValue()), CommonEnum::GF_source_GetDiamond::Turntable, std::nullopt, false);
  tokenPoolValue = 0;
  DataManager::inst().SaveData(DataName::TokenPoolValue, "0");
}

std::int32_t ChapterManager::GetTurntableTotalNumber() {
  // Zero also means not yet loaded here, and a failed parse restores it so that the next call
  // tries again.
  if (TurntableTotalNumber != 0) return TurntableTotalNumber;
  std::string text;
  if (!DataManager::inst().GetData(DataName::TurntableTotalNumber)) return 0;
  if (!DataManager::inst().GetData(DataName::TurntableTotalNumber, text) ||
      !runtime::TryParseInt32(text, TurntableTotalNumber)) {
    engine::Log::Info(" <" + text + ">  int 转换失败");
    TurntableTotalNumber = 0;
  }
  return TurntableTotalNumber;
}

// The count is stored before the event goes out, so a listener that asks for the spin total gets
// the new one.
void ChapterManager::AddTurntableTotalNumber() {
  TurntableTotalNumber = GetTurntableTotalNumber() + 1;
  DataManager::inst().SaveData(DataName::TurntableTotalNumber, std::to_string(TurntableTotalNumber));
  EventManager::inst().Dispatch(
      EventName::FLUSH_RED_DOT_UI,
      Box::Enum(CommonEnum::RedDotSystemType::Achievement, std::string(EnumName(CommonEnum::RedDotSystemType::Achievement))));
}

// ---- floor taps

void ChapterManager::TouchSpeedUp(const Box&) {
  const float now = engine::Engine::Current().Time();
  // The gap is measured from the previous tap, not from the first of the series. With the 0.3
  // limit, taps at 1.0, 1.2 and 1.4 count 1, 2 and 3, and the third fires; one at 1.6 fires again,
  // while one at 2.0 starts over at 1.
  if (now - lastTouchTime < touchIntervalTime) {
    touchCount = touchCount + 1;
    if (touchCount >= touchCountMin) {
      ConsumerManager::inst()->TouchSpeedUp();
      ConsumerManager::inst()->RestoreSpeedUp();
      ChargesManager::inst().TouchSpeedUp();
      ChargesManager::inst().ShowEmoji();
    }
  } else {
    touchCount = 1;
  }
  lastTouchTime = engine::Engine::Current().Time();
}
