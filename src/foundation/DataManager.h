#pragma once
// The save store: text keys to text values in the engine's preference store,
// each key and each value enciphered on its own, durable with the rest of
// the frame that wrote it. It
// keeps no cache; every read deciphers again.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Singleton.h"
#include "runtime/Handler.h"

namespace engine {
class PreferenceStore;
}

namespace foundation {
// The running engine's preference store.
engine::PreferenceStore& SaveStorePrefs();
}  // namespace foundation

class DataManager : public foundation::SingletonTemplate<DataManager> {
 public:
  inline static const std::string commonDebugCharacter = "<color=red> (数据管理类) -->> </color>";

  void SaveData(std::string_view key, std::string_view value);
  // Whether an entry is stored under the key.
  bool GetData(std::string_view key);
  // The stored value, deciphered; false (logged) when there is none.
  bool GetData(std::string_view key, std::string& value);
  // Deletes the entry (durable with the rest of the frame).
  bool RemoveData(std::string_view key);

  // The unlocked-chapter record, in order.
  std::vector<std::string> GetUnlockChapterID();
  // False (logged) when the id is already recorded.
  bool SaveUnlockChapterID(std::string_view id);

  // The developer wipe: every entry goes, then the display language and the
  // A/B group are stored again; the callback (when given) gets no payload.
  bool RemoveLocalData(const runtime::Handler& callBack = {});
};
