/*
 * Keeps the current task number and the completion flag of each chapter and answers questions
 * about the current task. The number leads to a config row, the row's type to a task control, and
 * that control measures progress and pays. GetReward moves the chain on: it pays, reports,
 * advances and saves the number, then announces the change. Saved keys contain the chapter id, so
 * chapters progress independently.
 */
#include "progression/TaskManager.h"

#include "club/ChapterControl.h"
#include "club/ChapterManager.h"
#include "engine/Log.h"
#include "foundation/CallRecord.h"
#include "foundation/DataManager.h"
#include "foundation/DataName.h"
#include "foundation/EventManager.h"
#include "foundation/TextParse.h"
#include "foundation/ZuHelper.h"
#include "platform/AttributionEventHelper.h"
#include "runtime/NumberText.h"
#include "tables/ConfigChapter.h"
#include "tables/ConfigManager.h"
#include "tables/ConfigTask.h"

namespace {

const std::string kIsCompleteKey = "TaskManagerIsComplete";

// Replaces every {0}, then every {1}. Stepping past the inserted text keeps the search from
// matching inside it and looping. "{0}/{1}" with 3 and 5 becomes "3/5".
std::string Format2(std::string text, const std::string& a0, const std::string& a1) {
  for (const auto& [mark, with] : {std::pair<std::string, const std::string&>{"{0}", a0}, {"{1}", a1}})
    for (std::size_t at = 0; (at = text.find(mark, at)) != std::string::npos; at += with.size())
      text.replace(at, mark.size(), with);
  return text;
}

// Config text that names no value of the enum is logged and becomes Default, so callers can go on
// without a failure path.
template <class E>
E ParseOrDefault(const std::string& text) {
  if (auto v = ParseEnum<E>(text)) return *v;
  engine::Log::Info("<" + text + "> 转化失败！");
  return E::Default;
}

}  // namespace

void TaskManager::Init() { CallRecord::Add("TaskManager.Init"); }

// Loads the flag once per chapter. The false entry is put in the map before the read, so an absent
// or unreadable flag is remembered as false too.
bool TaskManager::IsComplete() {
  const std::string id = ChapterManager::inst()->GetCurChapterID();
  if (auto it = isComplete.find(id); it != isComplete.end()) return it->second;
  bool& flag = isComplete[id];
  flag = false;
  std::string text;
  const std::string key = id + kIsCompleteKey;
  if (DataManager::inst().GetData(key) && DataManager::inst().GetData(key, text)) {
    if (auto parsed = ParseFlag(text)) flag = *parsed;
  }
  return flag;
}

// Marks the current chapter's chain as finished whatever the argument says; there is no way back
// to false through this call.
void TaskManager::IsComplete(bool) {
  const std::string id = ChapterManager::inst()->GetCurChapterID();
  isComplete[id] = true;
  DataManager::inst().SaveData(id + kIsCompleteKey, "True");
}

// The cache holds one chapter at a time: on a chapter change it is overwritten and the number is
// read again from storage. An advanced number therefore has to be saved before the chapter
// changes, or it is lost.
std::int32_t TaskManager::GetCurTaskProgressIndex() {
  const std::string id = ChapterManager::inst()->GetCurChapterID();
  if (curTaskProgressIndex.key == id) return curTaskProgressIndex.curTaskProgressIndex;
  curTaskProgressIndex.key = id;
  // Stands when nothing is stored or the text is no number.
  curTaskProgressIndex.curTaskProgressIndex = 1;
  std::string text;
  const std::string key = GetDataKey();
  if (DataManager::inst().GetData(key) && DataManager::inst().GetData(key, text)) {
    std::int32_t n = 1;
    if (runtime::TryParseInt32(text, n)) {
      curTaskProgressIndex.curTaskProgressIndex = n;
    } else {
      engine::Log::Info("int<" + text + "> 转化失败！");
    }
  }
  return curTaskProgressIndex.curTaskProgressIndex;
}

std::int32_t TaskManager::GetTaskMaxIndex() {
  const std::string id = ChapterManager::inst()->GetCurChapterID();
  if (auto it = taskMaxIndex.find(id); it != taskMaxIndex.end()) return it->second;
  const ConfigChapter* row = ConfigChapter::Tem(id);
  if (!row) engine::Log::Error("<" + id + "> ConfigChapter is null !");
  // A chapter without a row gets length 0, which is cached as well; any claim then counts as the
  // last.
  return taskMaxIndex[id] = row ? row->taskMaskIndex : 0;
}

std::string TaskManager::GetDataKey() { return DataName::CurTaskProgressIndex + ChapterManager::inst()->GetCurChapterID(); }

bool TaskManager::TryTaskConfig(const std::string& index, const ConfigTask*& row) {
  row = ConfigTask::Tem(ChapterManager::inst()->GetCurChapterID(), index);
  if (row) return true;
  engine::Log::Info(" ConfigTask  < configKey :" + index + "> is null !");
  return false;
}

// Null when the current number has no row, so callers have to test the result.
const ConfigTask* TaskManager::CurConfig() {
  const ConfigTask* row = nullptr;
  TryTaskConfig(std::to_string(GetCurTaskProgressIndex()), row);
  return row;
}

CommonEnum::TaskType TaskManager::GetCurTaskType() {
  const ConfigTask* row = CurConfig();
  return row ? ParseOrDefault<CommonEnum::TaskType>(row->type) : CommonEnum::TaskType::Default;
}

CommonEnum::MoneyType TaskManager::GetCurRewardType() {
  const ConfigTask* row = CurConfig();
  return row ? ParseOrDefault<CommonEnum::MoneyType>(row->rewardType) : CommonEnum::MoneyType::Default;
}

std::string TaskManager::GetCurRewardValue() {
  const ConfigTask* row = CurConfig();
  return row ? row->rewardValue : "0";
}

std::optional<std::string> TaskManager::GetCurDescribe() {
  const ConfigTask* row = CurConfig();
  if (!row) return std::nullopt;
  TaskControl::TaskBase* control = GetCurTaskControl();
  // Without a control for the task's kind the text shows level 0.
  const std::int32_t level = control ? control->GetCurLevel(row->targetValue) : 0;
  const std::string text = ConfigManager::inst().GetLanguage(row->languageKey).value_or("");
  return Format2(text, std::to_string(level), std::to_string(row->value));
}

const TaskManager::TaskControlDic& TaskManager::GetTaskControlDic() {
  if (!taskControlDic) {
    taskControlDic = std::make_unique<TaskControlDic>();
    // One shared rule class serves the kinds numbered 1 to 9; they differ in the type handed in. A
    // kind with a higher number gets no control until this bound is raised.
    for (std::int32_t t = 1; t <= 9; ++t) {
      const auto type = static_cast<CommonEnum::TaskType>(t);
      (*taskControlDic)[type] = std::make_shared<TaskControl::TaskBase>(type);
    }
  }
  return *taskControlDic;
}

// On failure the control is set to null, so GetCurTaskControl can return it without looking at the
// result.
bool TaskManager::TryTaskControl(CommonEnum::TaskType type, TaskControl::TaskBase*& control) {
  control = nullptr;
  const auto& dic = GetTaskControlDic();
  if (auto it = dic.find(type); it != dic.end()) {
    control = it->second.get();
    return true;
  }
  engine::Log::Info(" 当前没有这个 task control <" + EnumName(type) + ">");
  return false;
}

TaskControl::TaskBase* TaskManager::GetCurTaskControl() {
  TaskControl::TaskBase* control = nullptr;
  TryTaskControl(GetCurTaskType(), control);
  return control;
}

// Gives false once the chain is finished, as the control checks completion before comparing
// levels.
bool TaskManager::IsCanGet() {
  const ConfigTask* row = CurConfig();
  if (!row) return false;
  TaskControl::TaskBase* control = GetCurTaskControl();
  return control && control->GetIsCanGet(row->targetValue);
}

// Pays first and advances afterwards, so a refused payment leaves the task current. The tracking
// calls use the claimed task's row and number, before the number moves.
bool TaskManager::GetReward() {
  const ConfigTask* row = CurConfig();
  if (!row) return false;
  TaskControl::TaskBase* control = GetCurTaskControl();
  if (!control || !control->GetReward(GetCurRewardType(), row->rewardValue)) return false;
  const std::int32_t claimed = GetCurTaskProgressIndex();
  if (claimed == 1) AttributionEventHelper::TrackEvent(FileName::Attribution_task_completed);
  ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl();
  ZuHelper::GfTack(FileName::GF_EVENT_TASK, {runtime::Box(ZuHelper::GetCurAccumulativeTime()), runtime::Box(row->soleID),
                                             runtime::Box(chapter ? chapter->soleID : std::string())});
  const std::int32_t next = claimed + 1;
  // Writes straight into the cache; this relies on the read of the claimed number above, which has
  // tied the cache to the current chapter.
  curTaskProgressIndex.curTaskProgressIndex = next;
  // With a chain length of 5, claiming task 4 gives 5 and the chain goes on; claiming task 5 gives
  // 6 and finishes it.
  if (GetTaskMaxIndex() < next) IsComplete(true);
  DataManager::inst().SaveData(GetDataKey(), std::to_string(next));
  // Sent last, so listeners that query the manager find the new number and completion flag.
  EventManager::inst().Dispatch(EventName::REFRESH_TASK_UI);
  return true;
}
