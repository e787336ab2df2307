#pragma once
// What every benchmark's game starts from: fresh singletons, the log off, the
// test cipher settings and a fixed device clock.
#include "engine/Log.h"
#include "foundation/Boot.h"
#include "foundation/Settings.h"
#include "foundation/Singleton.h"
#include "runtime/DateTime.h"

namespace bench {

inline BootOptions QuietStart() {
  foundation::SingletonRegistry::Reset();
  engine::Log::SetEnabled(false);
  engine::Log::SetCaptureLimit(256);
  Settings::inst().saveCipherKey = "q7Lm2Xw9";
  Settings::inst().saveCipherIv = "0102030405060708";
  BootOptions options;
  options.clockStart = runtime::DateTime::FromParts(2026, 3, 14, 9, 30, 0);
  return options;
}

}  // namespace bench
