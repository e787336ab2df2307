#pragma once
// Facts about the phone around the engine, as the native library reports them.
#include <string>

namespace device {

struct DeviceFacts {
  std::string deviceUid = "5c2e9a7f1b3d4608";  // answer to the device-id query; may be empty
  std::string androidId;   // fallback id
  std::string osText = "Android OS 11 / API-30";
  std::string model = "Headless";
  int systemMemoryMb = 4096;
};

}  // namespace device
