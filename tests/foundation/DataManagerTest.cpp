/*
 * Pins down the save format and the calls built on it: keys and values are enciphered, kept as
 * text in a preference store and read back through DataManager. The main fixture wraps an
 * in-memory store in a counter, so tests can tell which operations reached it and when it was
 * flushed, while captured log lines show failures that return values do not. Cipher settings,
 * singletons and the log are shared by the whole process, so the fixture sets them again around
 * each test. The wipe test at the end has its own fixture and works on a file.
 */
#include "foundation/DataManager.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "foundation/AESEncryption.h"
#include "foundation/CryptUtils.h"
#include "foundation/DataName.h"
#include "foundation/GameSetting.h"
#include "foundation/Singleton.h"
#include "runtime/Crypto.h"
#include "support/GameFixture.h"

namespace {

using engine::Log;
using engine::LogLevel;

// The stored texts written out in the tests below depend on this key text and on the vector under
// it; changing either one breaks them.
constexpr const char* kKeyText = "q7Lm2Xw9";
constexpr std::array<std::uint8_t, 8> kIv{1, 2, 3, 4, 5, 6, 7, 8};
// Log lines are compared whole, so this has to match the logged prefix byte for byte, spaces
// included.
const std::string kPrefix = "<color=red> (数据管理类) -->> </color>";

// Counts what reaches the preference store, so tests can tell it was left alone.
class CountingStore final : public engine::PreferenceStore {
 public:
  explicit CountingStore(std::unique_ptr<engine::PreferenceStore> inner) : inner_(std::move(inner)) {}
  void SetString(std::string_view k, std::string_view v) override {
    ++calls;
    inner_->SetString(k, v);
  }
  std::string GetString(std::string_view k, std::string_view f) const override {
    ++calls;
    return inner_->GetString(k, f);
  }
  void SetInt(std::string_view k, std::int32_t v) override {
    ++calls;
    inner_->SetInt(k, v);
  }
  std::int32_t GetInt(std::string_view k, std::int32_t f) const override {
    ++calls;
    return inner_->GetInt(k, f);
  }
  void SetFloat(std::string_view k, float v) override {
    ++calls;
    inner_->SetFloat(k, v);
  }
  float GetFloat(std::string_view k, float f) const override {
    ++calls;
    return inner_->GetFloat(k, f);
  }
  bool HasKey(std::string_view k) const override {
    ++calls;
    return inner_->HasKey(k);
  }
  void DeleteKey(std::string_view k) override {
    ++calls;
    inner_->DeleteKey(k);
  }
  void DeleteAll() override {
    ++calls;
    inner_->DeleteAll();
  }
  bool Flush() override {
    // A flush raises both counters, so calls alone is enough to show that the store was left
    // untouched.
    ++calls;
    ++flushes;
    return inner_->Flush();
  }
  // Left out of the count, so a test can ask for the number of entries without disturbing calls.
  std::size_t Count() const override { return inner_->Count(); }

  // Mutable because the const reads are counted too.
  mutable int calls = 0;
  int flushes = 0;

 private:
  std::unique_ptr<engine::PreferenceStore> inner_;
};

// Lets a plain text hold the tabs and line breaks that separate fields and lines in the case file.
// An escaped n or t becomes the control character, another escaped character stands for itself,
// and a lone backslash at the very end is kept.
std::string Unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      const char c = s[++i];
      out.push_back(c == 'n' ? '\n' : c == 't' ? '\t' : c);
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

struct CipherCase {
  std::string plain, stored;
};

// A line holds the escaped plain text, a tab and the stored text, and is cut at its first tab.
// Lines without a tab are skipped. A file that cannot be opened gives an empty list and no error,
// so the caller has to check the count.
std::vector<CipherCase> ReadCases(const std::string& path) {
  std::vector<CipherCase> cases;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    cases.push_back({Unescape(line.substr(0, tab)), line.substr(tab + 1)});
  }
  return cases;
}

class DataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    foundation::SingletonRegistry::Reset();
    AESEncryption::Configure(kKeyText, kIv);
    // Capturing goes on while the log is disabled; the tests count captured lines in this state.
    Log::SetEnabled(false);
    Log::ClearCapture();
    StartEngine(engine::MakeMemoryPreferenceStore());
  }
  void TearDown() override {
    engine_.reset();
    foundation::SingletonRegistry::Reset();
    // Some tests configure another key or vector, which would otherwise carry over into the next
    // test.
    AESEncryption::Configure(kKeyText, kIv);
    Log::SetEnabled(true);
  }
  // Also plays the part of a restart: the old engine goes first, and the store it owned goes with
  // it.
  void StartEngine(std::unique_ptr<engine::PreferenceStore> inner) {
    engine_.reset();
    auto counting = std::make_unique<CountingStore>(std::move(inner));
    // Taken before ownership moves into the engine. The pointer is valid only as long as engine_
    // lives.
    store_ = counting.get();
    engine::Engine::Options options;
    options.prefs = std::move(counting);
    engine_ = std::make_unique<engine::Engine>(std::move(options));
  }
  std::size_t Errors() const {
    std::size_t n = 0;
    for (const auto& l : Log::Captured()) n += l.level == LogLevel::Error;
    return n;
  }

  DataManager& data() { return DataManager::inst(); }
  engine::PreferenceStore& prefs() { return *store_; }
  std::unique_ptr<engine::Engine> engine_;
  CountingStore* store_ = nullptr;
};

TEST_F(DataManagerTest, CipherMatchesReferenceCasesBothWays) {
  // The variable points the same test at another file of cases.
  const char* other = std::getenv("SAVE_CIPHER_CASES");
  const auto cases = ReadCases(other ? other : ASHGROVE_TEST_DATA "/save-cipher/cases.tsv");
  // Without a minimum, a missing or shortened file would pass with few comparisons or none.
  ASSERT_GE(cases.size(), 19u);
  for (const auto& c : cases) {
    EXPECT_EQ(AESEncryption::AESEncrypt(c.plain), c.stored) << c.plain;
    EXPECT_EQ(AESEncryption::AESDecrypt(c.stored), c.plain) << c.stored;
  }
  // A failed decipher hands back its input, so the log is checked as well.
  EXPECT_EQ(Errors(), 0u);
}

TEST_F(DataManagerTest, OnlyTheFirstEightCharactersOfTheKeyTextCount) {
  const std::string reference = AESEncryption::AESEncrypt("True");
  AESEncryption::Configure("q7Lm2Xw9-and-more", kIv);
  // The whole text is kept and returned, although the cipher uses only its first eight characters.
  EXPECT_EQ(AESEncryption::GetKeys(), "q7Lm2Xw9-and-more");
  EXPECT_EQ(AESEncryption::AESEncrypt("True"), reference);
  // Same key, reversed vector: the result has to change, which shows that the vector takes part.
  AESEncryption::Configure(kKeyText, {8, 7, 6, 5, 4, 3, 2, 1});
  EXPECT_NE(AESEncryption::AESEncrypt("True"), reference);
}

TEST_F(DataManagerTest, UnusableKeyTextPassesTextsThroughWithoutShowingTheKey) {
  // Too short; eight characters that are not eight bytes.
  for (std::string keyText : {std::string("short"), std::string("\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87" "abcd")}) {
    Log::ClearCapture();
    AESEncryption::Configure(keyText, kIv);
    EXPECT_EQ(AESEncryption::AESEncrypt("value"), "value");
    EXPECT_EQ(AESEncryption::AESDecrypt("nJlx4vpJ7oM="), "nJlx4vpJ7oM=");
    EXPECT_TRUE(Log::Has(LogLevel::Error, "AESEncrypt error! value:<value>"));
    EXPECT_TRUE(Log::Has(LogLevel::Error, "Decrypt error! value:<nJlx4vpJ7oM=>"));
    // The error lines quote the value, and must not quote the key text along with it.
    for (const auto& l : Log::Captured()) EXPECT_EQ(l.text.find(keyText), std::string::npos) << l.text;
  }
}

TEST_F(DataManagerTest, UndecipherableTextsComeBackUnchangedWithOneErrorLine) {
  // The first cipher block of "12345678" alone deciphers to a block with no valid padding.
  runtime::Bytes cipher;
  // Eight bytes fill a block, so the padding takes a second one and the cipher is 16 bytes long.
  // The first block ends in the character 8, byte value 56, while a padding length lies between 1
  // and 8.
  ASSERT_TRUE(runtime::Base64Decode(AESEncryption::AESEncrypt("12345678"), cipher));
  const std::string wrongPadding = runtime::Base64Encode(std::span(cipher).first(8));
  // Four base64 characters carry three bytes and eight carry six, neither of them a whole block of
  // 8. The two after those lack the closing = or have a line break behind it.
  for (std::string text : {std::string(""), std::string("plain text"), std::string("QUJD"), std::string("Zm9vYmFy"),
                           std::string("nJlx4vpJ7oM"), std::string("nJlx4vpJ7oM=\n"), wrongPadding}) {
    Log::ClearCapture();
    EXPECT_EQ(AESEncryption::AESDecrypt(text), text);
    EXPECT_EQ(Log::Count(LogLevel::Error, "Decrypt error! value:<" + text + ">"), 1u) << text;
    EXPECT_EQ(Log::Captured().size(), 1u);
  }
}

TEST_F(DataManagerTest, DecipheredBytesThatAreNotUtf8AreReplaced) {
  // Enciphering takes the bytes as they are. Reading back turns the lone FF into the three-byte
  // replacement character, so three bytes go in and five come out, and no error is logged.
  const std::string stored = AESEncryption::AESEncrypt("a\xFF" "b");
  EXPECT_EQ(AESEncryption::AESDecrypt(stored), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(Errors(), 0u);
}

// The writes are visible at once; the frame commits them, once, at its end.
TEST_F(DataManagerTest, SaveDataStoresEncipheredKeyAndValueForTheFrameToCommit) {
  data().SaveData(DataName::TokenData, "120");
  const std::string storedKey = AESEncryption::AESEncrypt("TokenData");
  EXPECT_EQ(store_->Count(), 1u);
  EXPECT_EQ(prefs().GetString(storedKey), AESEncryption::AESEncrypt("120"));
  data().SaveData(DataName::TokenData, "3702.00");
  // Still one entry: the same key text always enciphers to the same stored key. Lookups depend on
  // that, because the key is enciphered again for them.
  EXPECT_EQ(store_->Count(), 1u);
  // Written out rather than computed, so a change made to both directions of the cipher at once
  // still fails.
  EXPECT_EQ(prefs().GetString(storedKey), "vxzjViQyE7c=");
  EXPECT_EQ(store_->flushes, 0);
  engine_->Frame(1.0f / 60.0f);
  EXPECT_EQ(store_->flushes, 1);
  // A value set beforehand shows that GetData really writes its output. The tests below use it the
  // same way for empty results.
  std::string value = "stale";
  EXPECT_TRUE(data().GetData(DataName::TokenData, value));
  EXPECT_EQ(value, "3702.00");
  EXPECT_TRUE(data().GetData(DataName::TokenData));
  EXPECT_EQ(Log::Captured().size(), 0u);
}

TEST_F(DataManagerTest, EmptyValueIsOnePaddingBlockAndReadsBackEmpty) {
  data().SaveData("CurGuideIndex", "");
  const std::string stored = prefs().GetString(AESEncryption::AESEncrypt("CurGuideIndex"));
  // One block of 8 bytes takes three base64 groups of four characters. An empty value is therefore
  // stored as a text that is not empty, and stays distinct from a key never written.
  EXPECT_EQ(stored.size(), 12u);
  std::string value = "stale";
  EXPECT_TRUE(data().GetData("CurGuideIndex", value));
  EXPECT_EQ(value, "");
  EXPECT_EQ(Errors(), 0u);
}

TEST_F(DataManagerTest, NeverWrittenKeyWarnsWithLogicalAndStoredKey) {
  std::string value = "stale";
  EXPECT_FALSE(data().GetData("ChapterCurLevelchapter:9", value));
  EXPECT_EQ(value, "");
  // The warning names the key twice, as the caller gave it and as it is stored, so an entry can be
  // found in the store from the log.
  const std::string line = kPrefix + "<color=yellow><ChapterCurLevelchapter:9></color>key:<" +
                           AESEncryption::AESEncrypt("ChapterCurLevelchapter:9") + "> not playerprefs !!!!";
  EXPECT_EQ(Log::Count(LogLevel::Warning, line), 1u);
  EXPECT_EQ(Log::Captured().size(), 1u);
  // The plain existence check says nothing.
  Log::ClearCapture();
  EXPECT_FALSE(data().GetData("ChapterCurLevelchapter:9"));
  EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(DataManagerTest, EmptyKeyIsAnErrorAndLeavesTheStoreAlone) {
  data().SaveData("x", "1");
  // Taken after a real save, so the comparison covers only the calls with an empty key.
  const int before = store_->calls;
  std::string value = "stale";
  EXPECT_FALSE(data().GetData("", value));
  EXPECT_EQ(value, "");
  EXPECT_FALSE(data().GetData(""));
  EXPECT_EQ(store_->calls, before);
  // Two lines, because the plain existence check reports an empty key as well, though it stays
  // silent about a missing one.
  EXPECT_EQ(Log::Count(LogLevel::Error, kPrefix + "<color=yellow><></color> is null !!!"), 2u);
  EXPECT_EQ(Log::Captured().size(), 2u);
}

TEST_F(DataManagerTest, PlainStoredValueReadsBackUnchangedWithOneDecryptError) {
  // Goes past DataManager to leave the value plain. The key still has to be enciphered, or GetData
  // would not find the entry.
  prefs().SetString(AESEncryption::AESEncrypt("installTime"), "12/27/2026 13:05:09");
  std::string value;
  // The result is true although deciphering failed; only the log line tells the difference.
  EXPECT_TRUE(data().GetData("installTime", value));
  EXPECT_EQ(value, "12/27/2026 13:05:09");
  EXPECT_EQ(Log::Count(LogLevel::Error, "Decrypt error! value:<12/27/2026 13:05:09>"), 1u);
  EXPECT_EQ(Log::Captured().size(), 1u);
}

TEST_F(DataManagerTest, RemoveDataDeletesWithoutFlushing) {
  data().SaveData("AdsActiveTime_Interstitial", "12/27/2026 13:05:09");
  const int flushes = store_->flushes;
  EXPECT_TRUE(data().RemoveData("AdsActiveTime_Interstitial"));
  EXPECT_FALSE(data().GetData("AdsActiveTime_Interstitial"));
  EXPECT_EQ(store_->Count(), 0u);
  // Removing a key that is no longer there returns false.
  EXPECT_FALSE(data().RemoveData("AdsActiveTime_Interstitial"));
  EXPECT_EQ(store_->flushes, flushes);
}

TEST_F(DataManagerTest, UnlockedChapterRecord) {
  // With nothing saved yet, the first chapter counts as unlocked. The first save then writes it
  // into the record together with the new id.
  EXPECT_EQ(data().GetUnlockChapterID(), (std::vector<std::string>{"chapter:1"}));
  EXPECT_TRUE(data().SaveUnlockChapterID("chapter:2"));
  std::string record;
  ASSERT_TRUE(data().GetData(DataName::currentChapterType, record));
  EXPECT_EQ(record, "chapter:1;chapter:2;");
  EXPECT_EQ(data().GetUnlockChapterID(), (std::vector<std::string>{"chapter:1", "chapter:2"}));

  Log::ClearCapture();
  // A repeated id is refused with an error line, and this includes chapter:1, which was never
  // saved by a call of its own.
  EXPECT_FALSE(data().SaveUnlockChapterID("chapter:2"));
  EXPECT_FALSE(data().SaveUnlockChapterID("chapter:1"));
  EXPECT_EQ(Log::Count(LogLevel::Error, "chapter:2 这个id已经记录进入存档中！！！"), 1u);
  EXPECT_EQ(Log::Count(LogLevel::Error, "chapter:1 这个id已经记录进入存档中！！！"), 1u);

  // Empty parts are dropped, and a record without its last separator does not run ids together.
  data().SaveData(DataName::currentChapterType, ";chapter:1;;chapter:3");
  EXPECT_EQ(data().GetUnlockChapterID(), (std::vector<std::string>{"chapter:1", "chapter:3"}));
  EXPECT_TRUE(data().SaveUnlockChapterID("chapter:4"));
  ASSERT_TRUE(data().GetData(DataName::currentChapterType, record));
  // The record comes out tidied, without empty parts. Adding to the raw text would have produced
  // chapter:3chapter:4.
  EXPECT_EQ(record, "chapter:1;chapter:3;chapter:4;");
}

TEST_F(DataManagerTest, KeyNamesAreExact) {
  // Names are part of the save format: one changed letter or space enciphers to a different stored
  // key, and saved values are no longer found. This constant ends in a space, while
  // ChapterCurCoinValue below does not.
  EXPECT_EQ(DataName::AchievementGetRewardProgress + "TurntableNumber", "AchievementGetRewardProgress TurntableNumber");
  // 44 characters are padded to 48 bytes, which base64 turns into 64 characters.
  EXPECT_EQ(AESEncryption::AESEncrypt(DataName::AchievementGetRewardProgress + "TurntableNumber"),
            "u9obT1LXPaK2V7Wl3A/yVST4fVwoD7w09XeLBC67BdzS3jDwug0amu1PybnnAsZw");
  EXPECT_EQ(DataName::ChapterCurCoinValue + "chapter:1", "ChapterCurCoinValuechapter:1");
  // The text does not always follow the constant's name: this one starts in lower case, and the
  // next drops the word Level.
  EXPECT_EQ(DataName::TokenPoolValue, "tokenPoolValue");
  EXPECT_EQ(DataName::ChapterAttributeLevel, "ChapterAttribute");
  EXPECT_EQ(DataName::currentChapterType, "CurrentChapterType");
  EXPECT_EQ(DataName::intervalChars, ";");
}

TEST_F(DataManagerTest, GameSettingEntriesArePlain) {
  GameSetting::SetConfig("installTime", "12/27/2026 13:05:09");
  GameSetting::SetConfig("count", 5);
  GameSetting::SetConfig("ratio", 0.25f);
  EXPECT_EQ(store_->flushes, 0);
  // Neither key nor value is enciphered here, so an entry saved under the same name through
  // DataManager is a separate one.
  EXPECT_EQ(prefs().GetString("installTime"), "12/27/2026 13:05:09");
  EXPECT_EQ(GameSetting::GetConfig("installTime", "none"), "12/27/2026 13:05:09");
  EXPECT_EQ(GameSetting::GetConfig("GameSetting_voice", "1"), "1");
  EXPECT_EQ(GameSetting::GetConfig_Int("count", 0), 5);
  // 0.25 has an exact binary form, so plain equality holds.
  EXPECT_EQ(GameSetting::GetConfig_Float("ratio", 0), 0.25f);
  // The entry exists but holds a text that is not a number, and the caller's default comes back.
  EXPECT_EQ(GameSetting::GetConfig_Int("installTime", -1), -1);
}

TEST_F(DataManagerTest, Md5IsUpperCaseHex) {
  EXPECT_EQ(VARNIK::CryptUtils::Md5("abc"), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(VARNIK::CryptUtils::Md5(""), "D41D8CD98F00B204E9800998ECF8427E");
}

TEST_F(DataManagerTest, ValuesSurviveARestartOnTheFileStore) {
  std::string pattern = (std::filesystem::path(::testing::TempDir()) / "ashgrove-save-XXXXXX").string();
  // mkdtemp replaces the six X in place, so it needs a writable buffer, and pattern holds the
  // directory's real name afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string file = pattern + "/prefs.db";
  std::string error;
  auto opened = engine::OpenSqlitePreferenceStore(file, error);
  ASSERT_TRUE(opened) << error;
  StartEngine(std::move(opened));
  data().SaveData(DataName::ChapterCurCoinValue + "chapter:1", "1000");
  ASSERT_TRUE(data().SaveUnlockChapterID("chapter:2"));
  engine_->Frame(1.0f / 60.0f);  // commits: the store is read again while this engine still runs

  // Drops the DataManager used so far, so the values read below have to come from the file.
  foundation::SingletonRegistry::Reset();
  opened = engine::OpenSqlitePreferenceStore(file, error);
  ASSERT_TRUE(opened) << error;
  StartEngine(std::move(opened));
  std::string value;
  EXPECT_TRUE(data().GetData(DataName::ChapterCurCoinValue + "chapter:1", value));
  EXPECT_EQ(value, "1000");
  EXPECT_EQ(data().GetUnlockChapterID(), (std::vector<std::string>{"chapter:1", "chapter:2"}));
  // The engine owns the open database, so it goes before the directory is removed.
  engine_.reset();
  std::error_code ec;
  // With an error code given, a failed removal is not thrown and does not fail the test.
  std::filesystem::remove_all(pattern, ec);
}

}  // namespace

namespace {

class DataManagerWipeTest : public testing_support::EngineTest {};

TEST_F(DataManagerWipeTest, RemoveLocalDataLeavesOnlyLanguageAndGroupOnDisk) {
  std::string pattern = (std::filesystem::path(::testing::TempDir()) / "ashgrove-wipe-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string file = pattern + "/prefs.db";
  std::string error;
  BootOptions options;
  options.prefs = engine::OpenSqlitePreferenceStore(file, error);
  ASSERT_TRUE(options.prefs) << error;
  MakeEngine(std::move(options));

  // One enciphered entry and two plain ones, so the wipe is shown to clear both kinds.
  DataManager::inst().SaveData(DataName::TokenData, "50");
  eng().Prefs().SetString("FirstIn_Destroy", "False");
  eng().Prefs().SetInt("A_BTEST1.1.9", 1);
  int calls = 0;
  std::size_t entriesSeen = 0;
  // Starts as a text, so a null afterwards proves that the callback was handed a null box.
  runtime::Box payload = "not called";
  const bool answered = DataManager::inst().RemoveLocalData(runtime::Handler::Lambda([&](const runtime::Box& b) {
    ++calls;
    payload = b;
    // Counted inside the callback: two entries at that moment mean that the store was already
    // wiped, and language and group written again, before the callback ran.
    entriesSeen = eng().Prefs().Count();
  }));
  EXPECT_TRUE(answered);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(payload.IsNull());
  EXPECT_EQ(entriesSeen, 2u);
  EXPECT_TRUE(DataManager::inst().RemoveLocalData());  // no callback

  // What a restart finds.
  engine_.reset();
  foundation::SingletonRegistry::Reset();
  auto reopened = engine::OpenSqlitePreferenceStore(file, error);
  ASSERT_TRUE(reopened) << error;
  EXPECT_EQ(reopened->Count(), 2u);
  // The language is enciphered, key and value alike, while the group name below is plain. These
  // two account for the count of 2, so the participation mark is gone as well.
  EXPECT_EQ(AESEncryption::AESDecrypt(reopened->GetString(AESEncryption::AESEncrypt(DataName::CurSystemLanguage))),
            "English");
  EXPECT_EQ(reopened->GetString("curAbType_Debug"), "C");
  EXPECT_FALSE(reopened->HasKey("FirstIn_Destroy"));
  // Closes the database before its directory is deleted.
  reopened.reset();
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
}

}  // namespace
