// Store messages come from the native library: any text must be handled or
// turned away without a crash, and only the three result codes are handed on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/Boot.h"
#include "platform/IapManager.h"
#include "platform/QPUtils.h"

namespace {

engine::Engine* g_engine = nullptr;
char g_folder[] = "/tmp/ashgrove-fuzz-store-XXXXXX";

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEnabled(false);
  engine::Log::SetCaptureLimit(64);
  g_engine = CreateGameEngine(BootOptions{}).release();
  // A store copy to read on every sync message.
  if (mkdtemp(g_folder)) {
    PlatformFacts::inst().facts.persistentDataPath = g_folder;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(g_folder, ec);
    });
  }
  IapManager::Init();
  std::ofstream(IapManager::remoteIapFile())
      << "<plist><array><dict><key>productID</key><string>ashgrove.club.noads</string>"
         "<key>productPrice</key><string>$2.99</string></dict></array></plist>";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  int handed = -1;
  IapManager::purchaseFinishDelegate() = [&handed](const std::string&, std::int32_t result) { handed = result; };
  IapManager::Iap_Native_Callback(text);
  Check(handed == -1 || handed == 0 || handed == 100 || handed == 400);
  engine::Log::ClearCapture();
  return 0;
}
