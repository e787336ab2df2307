#pragma once
// The store product catalogue (its own persistent object).
class IapManager {
 public:
  static constexpr const char* kObjectName = "__IAP_MANAGER__";
  static void Init();
};
