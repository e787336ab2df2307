// Product lists are files the native library writes: any bytes must either
// read as an array of product entries or be refused whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/IapManager.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<IapManager::ProductEntry> entries;
  std::string error;
  const bool ok =
      IapManager::ParseProductList(std::string_view(reinterpret_cast<const char*>(data), size), entries, error);
  Check(ok ? error.empty() : entries.empty() && !error.empty());
  return 0;
}
