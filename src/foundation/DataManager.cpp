/*
 * Stores text values in the engine's preference store, with key and value both passed through
 * AESEncrypt. A lookup enciphers the key again and searches for the result, so it depends on
 * AESEncrypt giving the same output for the same key. The unlocked-chapter list is one such entry:
 * RecordOrDefault fetches it, SplitRecord takes it apart and SaveUnlockChapterID writes it back
 * whole.
 */
#include "foundation/DataManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/AESEncryption.h"
#include "foundation/AbTest.h"
#include "foundation/DataName.h"
#include "foundation/GameManager.h"

namespace foundation {

engine::PreferenceStore& SaveStorePrefs() { return engine::Engine::Current().Prefs(); }

}  // namespace foundation

namespace {

std::string RecordOrDefault(DataManager& store) {
  std::string record;
  // The default is returned but not stored; it makes "chapter:1" count as unlocked before anything
  // was saved.
  if (!store.GetData(DataName::currentChapterType, record)) record = "chapter:1" + DataName::intervalChars;
  return record;
}

std::vector<std::string> SplitRecord(std::string_view record) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= record.size()) {
    std::size_t end = record.find(DataName::intervalChars, start);
    if (end == std::string_view::npos) end = record.size();
    // Skips empty pieces, so "a;b" and "a;;b;" both give a and b.
    if (end > start) parts.emplace_back(record.substr(start, end - start));
    // Moves past size() after the last piece, which ends the loop.
    start = end + DataName::intervalChars.size();
  }
  return parts;
}

void LogEmptyKey(std::string_view key) {
  engine::Log::Error(DataManager::commonDebugCharacter + "<color=yellow><" + std::string(key) +
                     "></color> is null !!!");
}

}  // namespace

void DataManager::SaveData(std::string_view key, std::string_view value) {
  engine::PreferenceStore& prefs = foundation::SaveStorePrefs();
  prefs.SetString(AESEncryption::AESEncrypt(key), AESEncryption::AESEncrypt(value));
}

bool DataManager::GetData(std::string_view key) {
  if (key.empty()) {
    LogEmptyKey(key);
    return false;
  }
  return foundation::SaveStorePrefs().HasKey(AESEncryption::AESEncrypt(key));
}

bool DataManager::GetData(std::string_view key, std::string& value) {
  // Cleared first, so a false return leaves no old value behind.
  value.clear();
  if (key.empty()) {
    LogEmptyKey(key);
    return false;
  }
  engine::PreferenceStore& prefs = foundation::SaveStorePrefs();
  const std::string storedKey = AESEncryption::AESEncrypt(key);
  // Tells a missing entry from a stored empty value.
  if (!prefs.HasKey(storedKey)) {
    engine::Log::Warning(commonDebugCharacter + "<color=yellow><" + std::string(key) + "></color>key:<" + storedKey +
                         "> not playerprefs !!!!");
    return false;
  }
  value = AESEncryption::AESDecrypt(prefs.GetString(storedKey));
  return true;
}

bool DataManager::RemoveData(std::string_view key) {
  engine::PreferenceStore& prefs = foundation::SaveStorePrefs();
  const std::string storedKey = AESEncryption::AESEncrypt(key);
  if (!prefs.HasKey(storedKey)) return false;
  prefs.DeleteKey(storedKey);
  return true;
}

std::vector<std::string> DataManager::GetUnlockChapterID() { return SplitRecord(RecordOrDefault(*this)); }

bool DataManager::SaveUnlockChapterID(std::string_view id) {
  // Starts from the default when nothing is stored: adding "chapter:2" then writes
  // "chapter:1;chapter:2;", and adding "chapter:1" is refused.
  const std::vector<std::string> parts = SplitRecord(RecordOrDefault(*this));
  for (const std::string& p : parts) {
    if (p == id) {
      engine::Log::Error(std::string(id) + " 这个id已经记录进入存档中！！！");
      return false;
    }
  }
  // Rebuilt from its parts, so a record that lost its last separator cannot
  // run two ids together.
  std::string record;
  for (const std::string& p : parts) record += p + DataName::intervalChars;
  // An id must not contain the separator, or the next read would split it in two.
  record += std::string(id) + DataName::intervalChars;
  SaveData(DataName::currentChapterType, record);
  return true;
}

bool DataManager::RemoveLocalData(const runtime::Handler& callBack) {
  engine::PreferenceStore& prefs = foundation::SaveStorePrefs();
  // Must come before the two saves below, whose entries it would otherwise erase.
  prefs.DeleteAll();
  GameManager::inst()->Debug_SaveLanguageData();
  AbTest::SaveData_AbTestType();
  if (callBack) callBack(runtime::Box());
  return true;
}
