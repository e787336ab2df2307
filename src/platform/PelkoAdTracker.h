#pragma once
// Receiver of the native ad-revenue messages (its own persistent object).
class PelkoAdTracker {
 public:
  static constexpr const char* kObjectName = "__PELKO_AD_TRACKER__";
  static void Init();
};
