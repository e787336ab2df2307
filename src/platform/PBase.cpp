/*
 * Shows the banner at start and again whenever a repeating check finds no ad visible, and passes a
 * released Escape key on as a quit request. Destruction cancels the repeating check before tweens
 * and sound effects are stopped.
 */
#include "platform/PBase.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Invoke.h"
#include "engine/tween/Tweens.h"
#include "platform/QPSound2D.h"
#include "platform/QPUtils.h"

void PBase::Load(const nlohmann::json& fields) {
  auto it = fields.find("mAdPos");
  if (it == fields.end()) return;
  // The type is checked before the value; anything unrecognised leaves the position as it was.
  if ((it->is_string() && *it == "Top") || (it->is_number_integer() && *it == 0)) mAdPos = CommonAds::AdsPosition::Top;
  if ((it->is_string() && *it == "Bottom") || (it->is_number_integer() && *it == 1))
    mAdPos = CommonAds::AdsPosition::Bottom;
}

void PBase::SuperStart() {
  OnBannerShow();
  // The repeat arrives by name, so this text must match the one in OnMessage.
  engine::InvokeRepeating(*this, "OnBannerShow", kBannerCheckSeconds, kBannerCheckSeconds);
}

bool PBase::OnMessage(std::string_view method, const std::string&) {
  if (method != "OnBannerShow") return false;
  OnBannerShow();
  return true;
}

void PBase::LateUpdate() {
  if (engine().GetKeyUp(engine::Key::Escape)) QPUtils::CallAction_Void(QPUtils::ACTION_VOID_CONFIRM_QUIT, "");
}

void PBase::SuperDestroy() {
  engine::CancelInvoke(*this);
  engine().tweens().KillAll();
  QPSound2D::StopAllEffect();
}

void PBase::OnBannerShow() {
  if (!QPUtils::IsAdsVisible()) ShowBanner();
}

void PBase::ShowBanner() { CommonAds::ShowBanner(mAdPos); }
void PBase::HideAds() { QPUtils::HideAds(); }
void PBase::RemoveBanner() { QPUtils::RemoveAds(); }
