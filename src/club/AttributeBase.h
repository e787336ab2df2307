#pragma once
// The eight upgradable attributes of a chapter: a level bought with the
// chapter's coins, a price for the next level and an effect value that the
// rest of the club reads. Prices, values and display texts are each worked
// out once per level and kept.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/CommonEnum.h"
#include "runtime/Handler.h"

struct ConfigValueBase;

namespace Chapter {

// A text kept for the level it was computed for (-1: not yet).
struct Value {
  std::int32_t level = -1;
  std::optional<std::string> value;
};

class AttributeBase {
 public:
  virtual ~AttributeBase() = default;

  std::int32_t uid = 0;
  std::string chapterID;
  std::string configID;
  std::int32_t unlockNeedLevel = -1;
  std::int32_t level = 0;
  bool isUnlock = false;
  Value upgradeNeed;
  std::string iconName;
  Value otherValue;
  CommonEnum::GF_StatusRecordType gF_StatusRecordType = CommonEnum::GF_StatusRecordType::Default;
  runtime::Handler OnUpgrade;

  void Init(std::int32_t uid, const std::string& chapterID, const std::string& configID,
            const runtime::Handler& OnUpgrade);

  // The kept table rows; null when the row is missing.
  const ConfigValueBase* GetConfig();
  const ConfigValueBase* GetMainNeed();
  const ConfigValueBase* GetAuxiliaryNeed();
  const ConfigValueBase* GetUpgradeReward();

  // "ChapterAttribute:<chapter id>:<uid>"
  std::string GetDataKey() const;
  std::int32_t GetLevel() const { return level; }
  bool GetIsUnlock() const { return isUnlock; }
  // maxLevel of the row, -1 without one.
  std::int32_t GetLevelMax();

  bool GetCanUnlock(std::int32_t curLevel) const { return curLevel >= unlockNeedLevel; }
  void AutoUnlock(std::int32_t level);

  // targetValue: the short form of the price, or the "MAX" text at the top level.
  bool GetCanUpgrade(const std::optional<std::string>& curCoin, std::optional<std::string>& targetValue);
  bool GetCanUpgrade(const std::optional<std::string>& curCoin, const std::string& needCoin);
  bool GetCanUpgrade(const std::optional<std::string>& curCoin);

  // The price of the next level, an amount string.
  virtual const Value& GetUpgradeNeed();
  virtual void Unlock(const runtime::Handler& callBack = {});
  // At the top level it does nothing: no change, no callback, no event.
  virtual void Upgrade(const runtime::Handler& callBack = {});
  virtual const Value& GetOtherValue();
  virtual std::string GetOtherValue_UI();

 protected:
  explicit AttributeBase(CommonEnum::GF_StatusRecordType type) : gF_StatusRecordType(type) {}

  // Main price rule up to `upTo` (the attributes 101, 102 and 103).
  std::string MainNeedText(std::int32_t upTo);
  const Value& MainUpgradeNeed();
  // Steps 1 to 7 of an upgrade; false (nothing done) at the top level.
  bool UpgradeCommon(const runtime::Handler& callBack);
  // "{uid},{text}" to the chapter.
  void Report(const std::string& text);

 private:
  bool configRead_ = false;
  const ConfigValueBase* configValueBase_ = nullptr;
  bool mainRead_ = false;
  const ConfigValueBase* mainNeedConfig_ = nullptr;
  bool auxiliaryRead_ = false;
  const ConfigValueBase* auxiliaryNeedConfig_ = nullptr;
  bool rewardRead_ = false;
  const ConfigValueBase* upgradeRewardConfig_ = nullptr;
};

// Attribute uid text to attribute, in the order the attributes were added.
class AttributeInfoDic {
 public:
  using Entry = std::pair<std::string, std::shared_ptr<AttributeBase>>;

  // The eight attributes of a chapter: "101", "102", "103", "1" .. "5".
  static AttributeInfoDic Create(const std::string& chapterID, const runtime::Handler& onUpgrade);

  void Add(std::string key, std::shared_ptr<AttributeBase> attribute);
  AttributeBase* Find(std::string_view key) const;
  bool TryGetValue(std::string_view key, AttributeBase*& attribute) const;
  bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
  template <class T>
  T* Get(std::string_view key) const {
    return dynamic_cast<T*>(Find(key));
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

// The price rules on their own, for tests and the benchmark: the price of
// leaving `level` from the initial level i0 with the base N x B.
std::string MainNeedPrice(float needValue, float base, std::int32_t i0, std::int32_t level);
std::string AuxiliaryNeedPrice(float needValue, float base, std::int32_t i0, std::int32_t level);

}  // namespace Chapter
