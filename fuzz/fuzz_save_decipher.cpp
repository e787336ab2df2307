// Stored texts come from a file anyone can edit: whatever is there, reading it
// back must neither crash nor hand out anything but the text itself or a
// well-formed deciphered text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/AESEncryption.h"
#include "foundation/DataManager.h"
#include "runtime/Utf8.h"

namespace {

engine::Engine* g_engine = nullptr;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEnabled(false);
  engine::Log::SetCaptureLimit(64);
  AESEncryption::Configure("q7Lm2Xw9", {1, 2, 3, 4, 5, 6, 7, 8});
  g_engine = new engine::Engine(engine::Engine::Options{});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::PreferenceStore& prefs = g_engine->Prefs();

  engine::Log::ClearCapture();
  const std::string plain = AESEncryption::AESDecrypt(text);
  const bool failed = engine::Log::Count(engine::LogLevel::Error, "Decrypt error! value:<" + text + ">") == 1;
  if (failed) {
    Check(plain == text);
  } else {
    Check(engine::Log::Captured().empty());
    Check(runtime::Utf8IsValid(plain));
    Check(AESEncryption::AESDecrypt(AESEncryption::AESEncrypt(plain)) == plain);
  }

  // The same text found in the store under a known key.
  DataManager& store = DataManager::inst();
  prefs.SetString(AESEncryption::AESEncrypt("fuzz"), text);
  std::string value;
  Check(store.GetData("fuzz", value));
  Check(value == plain);

  // The text as a logical key and value.
  store.SaveData(text, text);
  const bool found = store.GetData(text, value);
  Check(found == !text.empty());
  if (found) Check(value == runtime::Utf8Decode(text));
  prefs.DeleteAll();
  return 0;
}
