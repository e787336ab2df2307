#pragma once
// Records calls into managers whose behaviour lives in later parts of the
// game, so the start-up order can be observed.
#include <string>
#include <vector>

#include "engine/Log.h"
#include "foundation/Singleton.h"

class CallRecord : public foundation::SingletonTemplate<CallRecord> {
 public:
  static void Add(std::string call) {
    engine::Log::Info("call " + call);
    auto& calls = inst().calls;
    if (calls.size() >= kLimit) calls.erase(calls.begin(), calls.begin() + kLimit / 2);  // bounded on long runs
    calls.push_back(std::move(call));
  }
  static constexpr std::size_t kLimit = 100000;
  std::vector<std::string> calls;
};
