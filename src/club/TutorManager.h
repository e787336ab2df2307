#pragma once
// The tutor roster and the club-wide bonus of each kind.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Singleton.h"
#include "runtime/Decimal.h"

class TutorControl;

class TutorManager : public foundation::SingletonTemplate<TutorManager> {
 public:
  enum class ExtraValueType : std::int32_t {
    VendingOutput = 0, SolicitConsumer = 1, UseDeviceTime = 2, ConsumerOutput = 3, OffLineOutput = 4, AdsOutput = 5
  };
  static constexpr const char* configKey = "tutor";

  // Built on first use, one per tutor row in table order.
  const std::vector<std::shared_ptr<TutorControl>>& GetControls();
  bool GetControlItem(const std::string& soleID, TutorControl*& control);
  // The bonus of a kind: the last tutor of that kind decides, locked or not.
  runtime::Decimal GetValueExtra(ExtraValueType type);
  bool IsTheTopTwoUnlock(std::int32_t curIndex);
  bool IsLastUnlock(std::int32_t curIndex, std::array<std::optional<std::string>, 2>& texts);
  // Places every unlocked tutor's model in the shown chapter model.
  void ShowModel();
  void KillAll();

 private:
  bool built_ = false;
  std::vector<std::shared_ptr<TutorControl>> controls_;
};

std::string_view EnumName(TutorManager::ExtraValueType type);
std::optional<TutorManager::ExtraValueType> ParseExtraValueType(std::string_view text);
