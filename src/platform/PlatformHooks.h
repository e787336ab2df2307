#pragma once
// Every platform service the start-up reaches.
#include "platform/ActiveReporterCompent.h"
#include "platform/AdsManager.h"
#include "platform/AttributionEventHelper.h"
#include "platform/Common.h"
#include "platform/IapManager.h"
#include "platform/PelkoAdTracker.h"
#include "platform/Voice.h"
#include "platform/ZuAdsManager.h"
