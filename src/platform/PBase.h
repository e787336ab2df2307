#pragma once
// A scene component that keeps a banner shown at its position and sends the
// quit confirmation on Escape.
#include <string_view>

#include "engine/Node.h"
#include "platform/CommonAds.h"

class PBase : public engine::Component {
 public:
  static constexpr double kBannerCheckSeconds = 2.0;

  void Awake() override { SuperAwake(); }
  void Start() override { SuperStart(); }
  void LateUpdate() override;
  void OnDestroy() override { SuperDestroy(); }
  // "mAdPos": "Top" or "Bottom" (or 0 and 1).
  void Load(const nlohmann::json& fields) override;
  // "OnBannerShow", the repeating banner check, by name.
  bool OnMessage(std::string_view method, const std::string& argument) override;

  virtual void SuperAwake() {}
  // Shows the banner at once, then checks it every 2 s.
  virtual void SuperStart();
  // Stops every tween and every sound effect.
  virtual void SuperDestroy();

  // Shows the banner whenever the library says none is visible.
  void OnBannerShow();
  void ShowBanner();
  void HideAds();
  void RemoveBanner();

  CommonAds::AdsPosition mAdPos = CommonAds::AdsPosition::Bottom;
};
