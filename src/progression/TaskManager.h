#pragma once
// The task chain of each chapter: one current task at a time, claimed for
// its coin reward, then the next, until the chapter's chain length; after
// that the chain is finished for good. Everything works on the current chapter.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/CommonEnum.h"
#include "foundation/SingletonBehaviour.h"
#include "progression/TaskBase.h"

struct ConfigTask;

class TaskManager : public foundation::SingletonBehaviour<TaskManager> {
 public:
  // The current task number of one chapter, cached.
  struct Value {
    std::optional<std::string> key;
    std::string value;
    std::int32_t curTaskProgressIndex = 1;
  };
  using TaskControlDic = std::map<CommonEnum::TaskType, std::shared_ptr<TaskControl::TaskBase>>;

  void Init();

  bool IsComplete();
  void IsComplete(bool value);
  std::int32_t GetCurTaskProgressIndex();
  std::int32_t GetTaskMaxIndex();
  std::string GetDataKey();
  bool TryTaskConfig(const std::string& index, const ConfigTask*& row);
  CommonEnum::TaskType GetCurTaskType();
  CommonEnum::MoneyType GetCurRewardType();
  std::string GetCurRewardValue();
  std::optional<std::string> GetCurDescribe();
  const TaskControlDic& GetTaskControlDic();
  bool TryTaskControl(CommonEnum::TaskType type, TaskControl::TaskBase*& control);
  TaskControl::TaskBase* GetCurTaskControl();
  bool IsCanGet();
  // Claims the current task; it does not test IsCanGet (the task bar does).
  bool GetReward();

  std::map<std::string, std::int32_t> taskMaxIndex;
  Value curTaskProgressIndex;
  std::map<std::string, bool> isComplete;

 private:
  const ConfigTask* CurConfig();
  std::unique_ptr<TaskControlDic> taskControlDic;
};
