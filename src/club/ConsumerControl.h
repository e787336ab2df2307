#pragma once
// One student of the current chapter: its type, its model and its visit.
#include <memory>
#include <optional>
#include <string>

#include "club/ConsumerStateControl.h"
#include "runtime/Decimal.h"

class ConsumerAttribute;

class ConsumerControl : public Consumer::ConsumerStateControl {
 public:
  // Makes the model and runs the set-up; without isInit the student enters
  // Start before this returns. ready() is false when it could not be set up.
  static std::shared_ptr<ConsumerControl> Create(const std::string& uid, bool isInit);

  void Kill() override;
  void InitState() override;
  void InitCurState() override;
  void TransState(Consumer::ConsumerStateType stateType) override;
  template <class S>
  S* State(Consumer::ConsumerStateType t) const {
    auto it = actorStateDic.find(t);
    return it == actorStateDic.end() ? nullptr : static_cast<S*>(it->second.get());
  }
  std::shared_ptr<Consumer::ConsumerStateBase> StateShared(Consumer::ConsumerStateType t) const {
    auto it = actorStateDic.find(t);
    return it == actorStateDic.end() ? nullptr : it->second;
  }
  std::shared_ptr<ConsumerControl> self() {
    return std::static_pointer_cast<ConsumerControl>(shared_from_this());
  }

  // Pays the visit to the current chapter; the out value stays empty.
  bool Output(std::optional<std::string>& outputValue);
  runtime::Decimal GetCurOutputValue();
  std::int32_t Ads2Multiplying();
  bool ready() const { return ready_; }

  std::string consumerID;
  ConsumerAttribute* consumerAttribute = nullptr;
  std::string outputCoefficient;
  static constexpr double expValueBase = 10;

 private:
  bool ready_ = false;
};
