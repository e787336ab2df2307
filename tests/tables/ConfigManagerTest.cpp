/*
 * Checks how ConfigManager turns table cells into answers: texts in the device language, cells
 * that refer to a level column, chapter values found by column name, and chapter records from a
 * JSON asset. Apart from the language lookup, the getters return a bool for success and fill an
 * out parameter on failure too, so the tests check both along with the captured log. Chapter cells
 * may hold level references, which then pass through the level lookup. The asset tests use a
 * derived fixture that boots the engine on a temporary content root before a record is asked for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <unistd.h>

#include "engine/Log.h"
#include "support/GameFixture.h"
#include "tables/ConfigLanguage.h"
#include "tables/ConfigManager.h"

namespace {

using engine::Log;
using engine::LogLevel;
using engine::SystemLanguage;
using Text = std::optional<std::string>;

// Log assertions in these tests read lines captured since the last clear, so a test that makes
// several failing calls has to clear the capture between them or count the lines.
class ConfigManagerTest : public testing_support::EngineTest {
 protected:
  ConfigManager& cm() { return ConfigManager::inst(); }
};

// ---- texts in the device language ----

TEST_F(ConfigManagerTest, LanguageFollowsTheDeviceAtEveryCall) {
  // The row is read directly first, so a wrong text further down points at the choice of language
  // and not at the table.
  const ConfigLanguage* price = ConfigLanguage::Tem("2");
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(price->Chinese, "价格");
  EXPECT_EQ(price->English, "Price");
  // The three Chinese settings share the Chinese column. English, Japanese and Unknown get the
  // English one, which makes English the fallback for a language without a column.
  const std::pair<SystemLanguage, const char*> cases[] = {
      {SystemLanguage::Chinese, "价格"},           {SystemLanguage::ChineseSimplified, "价格"},
      {SystemLanguage::ChineseTraditional, "价格"}, {SystemLanguage::English, "Price"},
      {SystemLanguage::Japanese, "Price"},          {SystemLanguage::Unknown, "Price"},
  };
  for (const auto& [language, text] : cases) {
    // The language changes between calls on the same manager, so a text remembered from the
    // previous round would fail here.
    eng().SetLanguage(language);
    EXPECT_EQ(cm().GetLanguage("2"), Text(text)) << static_cast<int>(language);
  }
  EXPECT_TRUE(Log::Captured().empty());
}

// A key without a row is returned as its own text and logs nothing, so callers may pass plain text
// through. An empty or null key gives null instead, with one error for each call, hence the count
// of two.
TEST_F(ConfigManagerTest, LanguageOfAMissingOrEmptyKey) {
  EXPECT_EQ(cm().GetLanguage("not token!"), Text("not token!"));
  EXPECT_TRUE(Log::Captured().empty());
  EXPECT_EQ(cm().GetLanguage(""), std::nullopt);
  EXPECT_EQ(cm().GetLanguage(std::nullopt), std::nullopt);
  EXPECT_EQ(Log::Count(LogLevel::Error, "查找字符的时候，传入的key值为空！！！！"), 2u);
}

// ---- level references ----

TEST_F(ConfigManagerTest, LevelReferencesResolveAtTheLevel) {
  // One lookup: the level and the cell go in, and the returned flag and the text left in the out
  // parameter come back. A plain cell returns false yet still delivers its text, so false alone
  // does not mean failure.
  struct Case {
    int level;
    const char* cell;
    bool resolved;
    const char* text;
  };
  // Level 0 has a row of its own, and an empty column still counts as resolved, as with
  // deviceModelNameItem2_3, which is filled at level 2 and empty at level 4. The prefix must match
  // in case and stand at the start of the cell; otherwise the whole cell is the value.
  const Case cases[] = {
      {5, "ConfigLevel:tutor_effectItem1_Item1", true, "110"},
      {5, "ConfigLevel:deviceModelNameItem1_1", true, ""},
      {2, "ConfigLevel:deviceModelNameItem2_3", true, "device_2.3b"},
      {4, "ConfigLevel:deviceModelNameItem2_3", true, ""},
      {3, "ConfigLevel:consumer_effectItem1_Item5", true, "0.105"},
      {10, "ConfigLevel:tutor_effectItem1_Item3", true, "20"},
      {0, "ConfigLevel:chapter_UpgradeNeed_Item2", true, "000"},
      // Every occurrence of the prefix is removed, not only the first.
      {0, "ConfigLevel:ConfigLevel:tutor_upgradeNeed_Item5", true, "04"},
      // Plain cells are their own value.
      {5, "50", false, "50"},
      {5, "", false, ""},
      {5, "configLevel:tutor_effectItem1_Item1", false, "configLevel:tutor_effectItem1_Item1"},
      {5, "x ConfigLevel:tutor_effectItem1_Item1", false, "x ConfigLevel:tutor_effectItem1_Item1"},
  };
  for (const Case& c : cases) {
    // Starting from a text that no case expects shows that the getter writes the out parameter on
    // both the true and the false path.
    Text out = "stale";
    EXPECT_EQ(cm().GetLevelConfigValue(c.level, c.cell, out), c.resolved) << c.cell << "@" << c.level;
    EXPECT_EQ(out, Text(c.text)) << c.cell << "@" << c.level;
  }
  EXPECT_TRUE(Log::Captured().empty());

  // A null cell is the one plain cell without a text: the old content is cleared to null.
  Text out = "stale";
  EXPECT_FALSE(cm().GetLevelConfigValue(1, std::nullopt, out));
  EXPECT_EQ(out, std::nullopt);
}

// With no row for the level, the out parameter keeps the full reference including its prefix,
// while the log names the bare column. Levels 101 and -1 fall off either end of the level table.
TEST_F(ConfigManagerTest, LevelReferenceWithoutARowKeepsTheCellAndLogs) {
  Text out;
  EXPECT_FALSE(cm().GetLevelConfigValue(101, "ConfigLevel:tutor_effectItem1_Item1", out));
  EXPECT_EQ(out, Text("ConfigLevel:tutor_effectItem1_Item1"));
  EXPECT_TRUE(Log::Has(LogLevel::Error, "配置表<ConfigLevel>中的变量名<tutor_effectItem1_Item1>为空！"));
  // Without this the line from level 101 would be counted too, and the count for level -1 would be
  // 2.
  Log::ClearCapture();
  EXPECT_FALSE(cm().GetLevelConfigValue(-1, "ConfigLevel:tutor_effectItem1_Item1", out));
  EXPECT_EQ(Log::Count(LogLevel::Error, "配置表<ConfigLevel>中的变量名<tutor_effectItem1_Item1>为空！"), 1u);
}

// A missing column differs from a missing row: the row for level 5 exists, so the cell is not
// handed back and the answer is null.
TEST_F(ConfigManagerTest, LevelReferenceToAnUnknownColumnAnswersNull) {
  Text out;
  EXPECT_FALSE(cm().GetLevelConfigValue(5, "ConfigLevel:levelMax", out));
  EXPECT_EQ(out, std::nullopt);
  EXPECT_FALSE(Log::Captured().empty());  // the column read writes its own line
}

// ---- chapter values by column name ----

TEST_F(ConfigManagerTest, ChapterCountsAndLimits) {
  // No expected result is -7, so the first check cannot pass on an untouched variable.
  std::int32_t value = -7;
  EXPECT_TRUE(cm().GetChapterLevelMax("chapter:1", value));
  EXPECT_EQ(value, 48);
  EXPECT_TRUE(cm().GetChapterLevelMax("chapter:2", value));
  EXPECT_EQ(value, 72);
  EXPECT_TRUE(cm().GetChapterInitDeviceUnlockCount("chapter:1", value));
  EXPECT_EQ(value, 1);
  EXPECT_TRUE(cm().GetChapterDeviceMaxCount("chapter:3", value));
  EXPECT_EQ(value, 24);
  // The second argument is the attribute number. These run from 1 to 5 and then from 101 to 103,
  // as the icon list of chapter 2 shows, so they cannot be used as a dense index.
  EXPECT_TRUE(cm().GetAttributeUnlockNeedLevel("chapter:1", 5, value));
  EXPECT_EQ(value, 15);
  EXPECT_TRUE(cm().GetChapterAttributeLevelMax("chapter:2", 2, value));
  EXPECT_EQ(value, 40);
  EXPECT_TRUE(cm().GetChapterAttributeLevelMax("chapter:1", 103, value));
  EXPECT_EQ(value, 48);
  EXPECT_TRUE(Log::Captured().empty());
}

// A chapter without a row: the first value stays, with the getter's own line.
TEST_F(ConfigManagerTest, ChapterWithoutARow) {
  // Wraps each getter in a callable of one signature, so that a single loop can check the value
  // left behind and the logged line. Getters that take an attribute or a level have those
  // arguments bound in the lambda.
  struct Case {
    const char* name;
    std::function<bool(std::int32_t&)> call;
    std::int32_t first;
    std::string line;
  };
  const std::string id = "chapter:4";
  // The value left behind is 1 for the first four getters and 0 for the attribute maximum. The log
  // wording varies as well: the unlock level names the table and gives the chapter as key, while
  // the others put the chapter where the table name goes and give the column as key. The attribute
  // maximum logs its column stem without the attribute number.
  const Case cases[] = {
      {"levelMax", [&](std::int32_t& v) { return cm().GetChapterLevelMax(id, v); }, 1,
       "配置表<chapter:4>中的key<levelMax>为空！"},
      {"init", [&](std::int32_t& v) { return cm().GetChapterInitDeviceUnlockCount(id, v); }, 1,
       "配置表<chapter:4>中的key<initDeviceUnlockCount>为空！"},
      {"deviceMax", [&](std::int32_t& v) { return cm().GetChapterDeviceMaxCount(id, v); }, 1,
       "配置表<chapter:4>中的key<deviceMaxCount>为空！"},
      {"unlockLevel", [&](std::int32_t& v) { return cm().GetAttributeUnlockNeedLevel(id, 1, v); }, 1,
       "配置表<ConfigChapter>中的key<chapter:4>为空！"},
      {"attributeMax", [&](std::int32_t& v) { return cm().GetChapterAttributeLevelMax(id, 1, v); }, 0,
       "配置表<chapter:4>中的key<maxLevel_Ati_>为空！"},
  };
  for (const Case& c : cases) {
    Log::ClearCapture();
    std::int32_t value = -7;
    EXPECT_FALSE(c.call(value)) << c.name;
    EXPECT_EQ(value, c.first) << c.name;
    EXPECT_TRUE(Log::Has(LogLevel::Error, c.line)) << c.name;
  }

  // The same check for getters that answer with text, where the value left behind can be null or a
  // real "0".
  struct TextCase {
    const char* name;
    std::function<bool(Text&)> call;
    Text first;
    std::string line;
  };
  // The two values that depend on attribute and level fall back to "0"; the icon list and the
  // chapter price fall back to null. A caller therefore cannot treat null as the only sign of
  // failure.
  const TextCase textCases[] = {
      {"icon", [&](Text& v) { return cm().GetChapterAttributeIconName(id, 1, v); }, std::nullopt,
       "配置表<chapter:4>中的key<attributeIconName>为空！"},
      {"other", [&](Text& v) { return cm().GetChapterAttributeOtherValue(id, 1, 1, v); }, "0",
       "配置表<ConfigChapter>中的key<chapter:4>为空！"},
      {"upgrade", [&](Text& v) { return cm().GetChapterAttributeUpgradeNeed(id, 1, 1, v); }, "0",
       "配置表<chapter:4>中的key<upgradeNeed>为空！"},
      {"chapterNeed", [&](Text& v) { return cm().GetChapterUpgradeNeedValue(id, 1, v); }, std::nullopt,
       "配置表<chapter:4>中的key<chapter_UpgradeNeed>为空！"},
  };
  for (const TextCase& c : textCases) {
    // The line expected for "other" is the same one that "unlockLevel" logged in the loop above,
    // so a capture left uncleared could satisfy this check by mistake.
    Log::ClearCapture();
    Text value = "stale";
    EXPECT_FALSE(c.call(value)) << c.name;
    EXPECT_EQ(value, c.first) << c.name;
    EXPECT_TRUE(Log::Has(LogLevel::Error, c.line)) << c.name;
  }

  Log::ClearCapture();
  // The map starts with an entry to show that a failed lookup drops the whole map and does not
  // leave or merge old content.
  std::optional<std::map<std::int32_t, std::string>> models = std::map<std::int32_t, std::string>{{1, "x"}};
  EXPECT_FALSE(cm().GetChapterModelID(id, models));
  EXPECT_EQ(models, std::nullopt);
  EXPECT_TRUE(Log::Has(LogLevel::Error, "配置表<chapter:4>中的key<modelID>为空！"));

  // A null id finds no row either, and logs with an empty id.
  Log::ClearCapture();
  std::int32_t value = -7;
  EXPECT_FALSE(cm().GetChapterLevelMax(std::nullopt, value));
  EXPECT_EQ(value, 1);
  EXPECT_TRUE(Log::Has(LogLevel::Error, "配置表<>中的key<levelMax>为空！"));
}

// The icon getter returns the whole list of number and icon pairs, not just the entry for
// attribute 102. The model getter delivers a parsed map, whose keys for chapter 3 go up in steps
// of six from 0.
TEST_F(ConfigManagerTest, ChapterTextsAndModels) {
  Text icons;
  EXPECT_TRUE(cm().GetChapterAttributeIconName("chapter:2", 102, icons));
  EXPECT_EQ(icons, Text("1:icon_tu01;2:icon_tu02;3:icon_tu03;4:icon_tu04;5:icon_tu05;101:icon_tubiao01;"
                        "102:icon_tubiao02;103:icon_tubiao03"));

  std::optional<std::map<std::int32_t, std::string>> models;
  EXPECT_TRUE(cm().GetChapterModelID("chapter:3", models));
  EXPECT_EQ(models, (std::map<std::int32_t, std::string>{
                        {0, "chapter:3.1"}, {6, "chapter:3.2"}, {12, "chapter:3.3"}, {18, "chapter:3.4"}}));
  EXPECT_TRUE(Log::Captured().empty());
}

// The attribute and chapter columns hold level references, resolved at the level.
TEST_F(ConfigManagerTest, ChapterLevelValuesResolveThroughTheLevelTable) {
  // The arguments run chapter, level, attribute. Level 72 is accepted for chapter 1 although that
  // chapter's own maximum is 48, so the getter does not clamp the level. Results are compared as
  // text, which makes the leading zeros at level 0 significant.
  Text v;
  EXPECT_TRUE(cm().GetChapterAttributeOtherValue("chapter:1", 72, 101, v));
  EXPECT_EQ(v, Text("23897782"));
  EXPECT_TRUE(cm().GetChapterAttributeOtherValue("chapter:3", 0, 2, v));
  EXPECT_EQ(v, Text("02"));
  EXPECT_TRUE(cm().GetChapterAttributeUpgradeNeed("chapter:1", 20, 5, v));
  EXPECT_EQ(v, Text("41150000"));
  EXPECT_TRUE(cm().GetChapterAttributeUpgradeNeed("chapter:2", 0, 103, v));
  EXPECT_EQ(v, Text("00"));
  EXPECT_TRUE(cm().GetChapterUpgradeNeedValue("chapter:1", 48, v));
  EXPECT_EQ(v, Text("18590"));
  EXPECT_TRUE(cm().GetChapterUpgradeNeedValue("chapter:2", 0, v));
  EXPECT_EQ(v, Text("000"));
  EXPECT_TRUE(Log::Captured().empty());

  // Above the level table the reference stays as it was.
  EXPECT_FALSE(cm().GetChapterUpgradeNeedValue("chapter:1", 101, v));
  EXPECT_EQ(v, Text("ConfigLevel:chapter_UpgradeNeed_Item1"));
  EXPECT_TRUE(Log::Has(LogLevel::Error, "配置表<ConfigLevel>中的变量名<chapter_UpgradeNeed_Item1>为空！"));
}

// Here the chapter has a row but attribute 6 has no column. The text getters now answer null where
// a missing chapter gave "0", and the unlock level becomes 0 where a missing chapter gave 1. The
// log lines keep the same form as for a missing row, so they do not tell the two cases apart.
TEST_F(ConfigManagerTest, AttributeWithoutAColumn) {
  Text v = "stale";
  EXPECT_FALSE(cm().GetChapterAttributeOtherValue("chapter:1", 1, 6, v));
  EXPECT_EQ(v, std::nullopt);
  EXPECT_TRUE(Log::Has(LogLevel::Error, "配置表<ConfigChapter>中的key<chapter:1>为空！"));
  Log::ClearCapture();
  EXPECT_FALSE(cm().GetChapterAttributeUpgradeNeed("chapter:1", 1, 6, v));
  EXPECT_EQ(v, std::nullopt);
  EXPECT_TRUE(Log::Has(LogLevel::Error, "配置表<chapter:1>中的key<upgradeNeed>为空！"));
  std::int32_t n = -7;
  EXPECT_FALSE(cm().GetChapterAttributeLevelMax("chapter:1", 6, n));
  EXPECT_EQ(n, 0);
  EXPECT_FALSE(cm().GetAttributeUnlockNeedLevel("chapter:1", 6, n));
  EXPECT_EQ(n, 0);
}

// Neither argument names actor:1, yet the call succeeds with it.
TEST_F(ConfigManagerTest, ConsumerIdIsAlwaysTheFirst) {
  Text id;
  EXPECT_TRUE(cm().GetChapterCreateConsumerID_Random("config:9", "anything", id));
  EXPECT_EQ(id, Text("actor:1"));
}

// ---- the chapter layout asset ----

class ConfigManagerLayoutTest : public ConfigManagerTest {
 protected:
  // Gives each test its own content root and boots the engine on it. The Config directory is
  // created without the layout file, so a test decides whether and when the asset exists by
  // calling WriteLayout. The capture is cleared last, which keeps lines logged during the boot out
  // of the counts.
  void SetUp() override {
    ConfigManagerTest::SetUp();
    // Process id and test name together keep tests that run at the same time in separate
    // directories.
    root_ = std::filesystem::temp_directory_path() /
            ("ashgrove-layout-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears remains of an earlier run that had the same process id; a path that does not exist is
    // no error.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "Config");
    BootOptions options;
    options.contentRoot = root_.string();
    MakeEngine(std::move(options));
    Log::ClearCapture();
  }
  // The base fixture is torn down first, while the directory its engine was given still exists.
  void TearDown() override {
    ConfigManagerTest::TearDown();
    std::filesystem::remove_all(root_);
  }
  // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
  // closed before a test goes on to read it. The stream does not create directories and relies on
  // SetUp having made Config.
  void WriteLayout() {
    std::ofstream(root_ / "Config" / "ChapterDate.json")
        << R"({"type": "ChapterDate", "Infos": [{"name": "one", "index": 0, "chapterId": "chapter:1.1"},
                                                 {"name": "two", "index": 1, "chapterId": "chapter:1.2"}]})";
  }
  std::filesystem::path root_;
};

// The file is present, so a cache that is still null afterwards shows that the id is checked
// before any load.
TEST_F(ConfigManagerLayoutTest, EmptyIdDoesNotTouchTheAsset) {
  WriteLayout();
  const ChapterDate::ChapterInfo stale;
  // Pointing at a real object first proves that the getter resets the pointer to null when it
  // refuses an id.
  const ChapterDate::ChapterInfo* date = &stale;
  EXPECT_FALSE(cm().GetChapterDateItem("", date));
  EXPECT_EQ(date, nullptr);
  EXPECT_FALSE(cm().GetChapterDateItem(std::nullopt, date));
  EXPECT_EQ(Log::Count(LogLevel::Info, "get chapter date item failed  !!! because chapter id is null !"), 2u);
  EXPECT_EQ(cm().cacheChapterDate, nullptr);
}

TEST_F(ConfigManagerLayoutTest, RecordsComeFromTheAssetLoadedOnce) {
  WriteLayout();
  const ChapterDate::ChapterInfo* date = nullptr;
  ASSERT_TRUE(cm().GetChapterDateItem("chapter:1.2", date));
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->name, "two");
  // Kept to compare after the second lookup: an id that is not in the asset must leave the cached
  // object in place, neither dropping nor reloading it.
  const auto asset = cm().cacheChapterDate;
  ASSERT_NE(asset, nullptr);

  Log::ClearCapture();
  EXPECT_FALSE(cm().GetChapterDateItem("chapter:9.9", date));
  EXPECT_EQ(date, nullptr);
  // The message must match letter for letter, spelling included. It also tells an unknown id from
  // an asset that could not be loaded, which logs a line starting with the id.
  EXPECT_TRUE(Log::Has(LogLevel::Info, "get chapter datet item failed !!!"));
  EXPECT_EQ(cm().cacheChapterDate, asset);
}

// A failed load is not remembered. The cache stays null, so once the file appears the same id is
// found on the same engine without a restart.
TEST_F(ConfigManagerLayoutTest, AMissingAssetIsTriedAgainAtTheNextCall) {
  const ChapterDate::ChapterInfo* date = nullptr;
  EXPECT_FALSE(cm().GetChapterDateItem("chapter:1.1", date));
  EXPECT_EQ(date, nullptr);
  EXPECT_TRUE(Log::Has(LogLevel::Info, "id: chapter:1.1 get chapter date item failed  !!!"));
  EXPECT_EQ(cm().cacheChapterDate, nullptr);

  WriteLayout();
  EXPECT_TRUE(cm().GetChapterDateItem("chapter:1.1", date));
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->name, "one");
}

}  // namespace
