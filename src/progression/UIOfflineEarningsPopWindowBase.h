#pragma once
// What both offline-earnings pop-ups share: the amounts read from the opening
// parameter ("coins:seconds") and the plain and video collects. The amounts
// are emptied at every opening and after a collect, so one absence pays once.
#include <memory>
#include <string>

#include "ui/UIBase.h"

class ChapterControl;

class UIOfflineEarningsPopWindowBase : public UIBase {
 public:
  static constexpr int kAdsMultiple = 3;

  void Open(const runtime::Box& param) override;
  virtual void CommonGet();
  virtual void AdsGet();

  std::weak_ptr<ChapterControl> chapterControl;
  std::string commonEarning;
  std::string offlinTime;
  std::string adsEarning;

 protected:
  // Fills the window's labels once the amounts are read (short forms given).
  virtual void ShowAmounts(const std::string& commonShort, const std::string& adsShort) = 0;
  // Pays the amount kept for that kind (emptied first) and tells tracking the source.
  void Collect(bool ads);
  void TrackRevenue(std::int32_t source);
  void ClearAmounts();
  void FinishCollect(std::int32_t source);
};
