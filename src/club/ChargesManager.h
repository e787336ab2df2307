#pragma once
// Every training device of every chapter, kept for the run in creation order:
// creates a chapter's devices from its layout, shows only the current chapter's,
// hands out idle devices, upgrades and moves them, and runs their tap effect
// and emoji bubbles.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "club/ChargesControl.h"
#include "foundation/Singleton.h"

class ChargesManager : public foundation::SingletonTemplate<ChargesManager> {
 public:
  // Insertion-ordered: the random pick and the emoji draw depend on the order.
  using DeviceList = std::vector<std::pair<std::string, std::unique_ptr<ChargesControl>>>;
  using ChapterList = std::vector<std::pair<std::string, DeviceList>>;

  void Init();
  void SwitchScene(const std::string& chapterID, std::int32_t deviceCount);
  void OnUnlockDevice(const std::string& chapterID, std::int32_t deviceCount);
  bool OnUpgradeDevice(const std::string& chapterID, std::int32_t deviceIndex);
  void RefreshDevicePosition(const std::string& chapterID, const std::string& curChapterModelID);
  // A random idle device of the current chapter; no draw when 0 or 1 are idle.
  ChargesControl* GetIdleControl();
  std::vector<ChargesControl*> GetIdleControls();
  void UseChargesControl(const std::string& uid);
  bool GetChargesControl(const std::string& chapterID, const std::string& uid, ChargesControl*& curControl);
  bool GetChargesControl(const std::string& uid, ChargesControl*& curControl);
  void TouchSpeedUp();
  void ShowEmoji();
  void KillAll();

  // The devices of a chapter (null when it has none yet).
  DeviceList* Devices(const std::string& chapterID);
  const ChapterList& GetChargesControlDic() const { return chargesControlDic; }
  engine::Node* GetObjectParent();

  inline static const std::string objectParentName = "Container_Charges";

  ChapterList chargesControlDic;
  engine::Ref<engine::Node> objectParent;
  std::vector<std::string> inShowEmoji;

 private:
  void CreateAndShow(const std::string& chapterID, std::int32_t deviceCount);
};
