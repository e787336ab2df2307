/*
 * Keeps the roster of student types and answers for the unlocked ones: a random draw, their count
 * and their summed output, besides the current chapter's speed and device time. The roster is
 * built from the config table on first use, and unlocked types add themselves to the unlocked list
 * as they are constructed. The methods here that read that list therefore call
 * GetControlAttributes first.
 */
#include "club/ConsumerManager.h"

#include "club/ChapterManager.h"
#include "club/ConsumerAttribute.h"
#include "club/Item102.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/CallRecord.h"
#include "tables/ConfigConsumer.h"

void ConsumerManager::Awake() { CallRecord::Add("ConsumerManager.Create"); }

const std::vector<std::shared_ptr<ConsumerAttribute>>& ConsumerManager::GetControlAttributes() {
  if (!built_) {
    // Set before the loop, so a nested call during construction returns the partly filled roster
    // and does not build it again.
    built_ = true;
    for (const ConfigConsumer* row : ConfigConsumer::Lis("actor"))
      controlAttributes_.push_back(std::make_shared<ConsumerAttribute>(row, ConsumerAttribute::CommonType::Consumer));
  }
  return controlAttributes_;
}

// The roster keeps ownership of the result; an unknown id is logged and leaves the pointer null.
bool ConsumerManager::GetControlAttributeItem(const std::string& soleID, ConsumerAttribute*& control) {
  control = nullptr;
  const auto& all = GetControlAttributes();
  for (const auto& c : all) {
    if (c->soleID == soleID) {
      control = c.get();
      return true;
    }
  }
  engine::Log::Error("<" + soleID + "> 没有找到 ConsumerAttribute ！count:<" + std::to_string(all.size()) + ">");
  return false;
}

ConsumerAttribute* ConsumerManager::GetCreateConsumer_Random() {
  GetControlAttributes();
  if (unlockConsumer_.empty()) return nullptr;
  const std::int32_t index =
      engine::Engine::Current().Random().Range(0, static_cast<std::int32_t>(unlockConsumer_.size()));
  return unlockConsumer_[static_cast<std::size_t>(index)];
}

runtime::Decimal ConsumerManager::GetAllOutput() {
  GetControlAttributes();
  runtime::Decimal sum(0);
  for (ConsumerAttribute* c : unlockConsumer_) runtime::Decimal::Add(sum, c->GetCurOutputValue(), sum);
  return sum;
}

// For an unknown chapter each type logs an error and adds 0, so the total is 0.
runtime::Decimal ConsumerManager::GetSpecifiedAllOutput(const std::string& chapterID) {
  GetControlAttributes();
  runtime::Decimal sum(0);
  for (ConsumerAttribute* c : unlockConsumer_) runtime::Decimal::Add(sum, c->GetSpecifiedCurOutputValue(chapterID), sum);
  return sum;
}

runtime::Decimal ConsumerManager::GetCurUnlockCount() {
  GetControlAttributes();
  return runtime::Decimal(static_cast<std::int32_t>(unlockConsumer_.size()));
}

float ConsumerManager::GetCurMoveSpeed() {
  ChapterControl* cur = ChapterManager::inst()->GetCurChapterControl();
  if (!cur) {
    engine::Log::Error("没有获取到速度参数");
    return 1.0f;
  }
  const Chapter::AttributeInfoDic& dic = cur->GetAttributeInfoDic();
  // The speed comes from the chapter's entry "102"; without it the keys present are logged and 1
  // is used.
  if (Chapter::Item102* speed = dic.Get<Chapter::Item102>("102")) return speed->GetCurMoveSpeed();
  std::string keys;
  for (const auto& entry : dic) keys += (keys.empty() ? "" : ",") + entry.first;
  engine::Log::Error("没有获取到速度参数 <" + keys + "> !");
  return 1.0f;
}

float ConsumerManager::GetCurUseDeviceTime() {
  ChapterControl* cur = ChapterManager::inst()->GetCurChapterControl();
  if (!cur) {
    engine::Log::Error("没有获取到速度参数");
    return 1.0f;
  }
  return cur->GetOtherValue_UseDeviceTime();
}

