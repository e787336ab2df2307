#pragma once
// Facts about the phone around the engine, as the native library reports them.
#include <set>
#include <string>
#include <vector>

namespace device {

struct DeviceFacts {
  std::string deviceUid = "5c2e9a7f1b3d4608";  // advertising id (query 105); may be empty
  std::string androidId;                       // vendor id (query 112), the fallback
  std::string osText = "Android OS 11 / API-30";
  std::string model = "Headless";
  std::string deviceType = "Headless_Phone";  // the maker's BI-style device type (query 107)
  std::string channelName = "PK_HEADLESS";    // distribution channel (query 126)
  int nativeVersion = 2;                      // the native library's version (query 136)
  int systemMemoryMb = 4096;

  // Graphics facts for the device report.
  std::string graphicsDeviceName = "Headless Renderer";
  int graphicsMemoryMb = 1024;
  std::string graphicsDeviceType = "Null";
  std::vector<int> supportedTextureFormats = {1, 2, 3, 4, 5, 7, 10, 12};
  int maxTextureSize = 4096;
  int graphicsShaderLevel = 45;
  std::string processorType = "ARM64 FP ASIMD AES";

  // Ads.
  bool videoReady = true;                   // query 52, for every lock key but those below
  std::set<std::string> videoNotReadyKeys;  // lock keys without a video
  bool interstitialReady = true;            // query 118
  bool bannerVisible = false;               // query 36; action 12 shows, 13 and 35 hide

  // The application's folders on the phone.
  std::string persistentDataPath;
  std::string streamingAssetsPath;
};

}  // namespace device
