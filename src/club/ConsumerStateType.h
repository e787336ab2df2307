#pragma once
#include <cstdint>

namespace Consumer {
// The road of one visit; the values are stored nowhere but kept stable.
enum class ConsumerStateType : std::int32_t { Default = 0, Start = 1, Queue = 2, MoveEnter = 3, Fitness = 4, MoveEnd = 5 };
const char* StateName(ConsumerStateType type);
}  // namespace Consumer
