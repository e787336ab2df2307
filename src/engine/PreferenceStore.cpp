#include "engine/PreferenceStore.h"

#include "engine/PreferenceMirror.h"

namespace engine {
namespace {

// Lives only as long as the run: what tests and tools use.
class MemoryPreferenceStore final : public MirroredPreferenceStore {
 public:
  bool Flush() override { return true; }
};

}  // namespace

std::unique_ptr<PreferenceStore> MakeMemoryPreferenceStore() { return std::make_unique<MemoryPreferenceStore>(); }

}  // namespace engine
