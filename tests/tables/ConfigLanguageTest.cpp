/*
 * Holds the ConfigLanguage table to expectations spelled out here: its columns, its full key set,
 * the shape of its texts and the exact wording of chosen cells. Tem fetches one row by key and
 * gives null on a miss, while Dic supplies the rows for the sweeps over the whole table. The
 * helpers ahead of the tests scan texts and build the expected keys, so adding or removing a key
 * means changing ExpectedKeys and the pinned total together. The tests only read the table and
 * keep no state of their own between them.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Columns.h"
#include "runtime/Box.h"
#include "tables/ConfigLanguage.h"

namespace {

// Slides a three-byte window over the text and keeps each window that is a brace, one digit and a
// brace. The set drops repeats and order, so two languages may use the same arguments in a
// different order or number of times and still compare equal. For example, "({1}/{2})" gives {1}
// and {2}, while "{10}" matches nothing because its index has two digits.
std::set<std::string> Placeholders(std::string_view text) {
  std::set<std::string> found;
  // Adding 2 to i, rather than subtracting 2 from the unsigned size, keeps texts shorter than
  // three bytes from wrapping to a huge bound.
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    if (text[i] == '{' && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] == '}') {
      found.insert(std::string(text.substr(i, 3)));
    }
  }
  return found;
}

// Walks the text one character at a time: the lead byte tells how many continuation bytes follow,
// and each of those must have the bit form 10xxxxxx. A stray continuation byte in lead position,
// or a lead of 0xC0, 0xC1 or above 0xF4, is refused. For example, "价" is E4 BB B7, so its lead
// asks for two more bytes and i then moves on by 3.
bool IsValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t extra = 0;
    if (c < 0x80) {
      extra = 0;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
    } else {
      return false;
    }
    // Refuses a character cut off by the end of the text before the loop below reads past it. With
    // 2 bytes left at i = 0 and extra = 2, the sum 2 reaches the size and the text fails.
    if (i + extra >= s.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

// Restarts one byte after each hit, so overlapping hits would count separately. The tags searched
// for here can't overlap themselves, so the result is the plain number of tags.
std::size_t Count(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Builds the key families from their number ranges and adds the single keys by name. The sizes are
// 67 plain numbers, 48 tutor and actor keys, 5 chapters, 8 turntable items, 16 guide lines, 36
// Eonji keys, 32 mini-game dialogues, 16 achievement and task keys and 51 others, 279 in all.
std::set<std::string> ExpectedKeys() {
  std::set<std::string> keys;
  for (int n = 1; n <= 67; ++n) keys.insert(std::to_string(n));
  for (const char* suffix : {"Name", "Description", "Param"}) {
    for (int n = 1; n <= 6; ++n) keys.insert("tutor:" + std::to_string(n) + suffix);
    for (int n = 1; n <= 10; ++n) keys.insert("actor:" + std::to_string(n) + suffix);
  }
  for (int n = 1; n <= 5; ++n) keys.insert("chapter:" + std::to_string(n));
  for (int n = 1; n <= 8; ++n) keys.insert("turntableitem" + std::to_string(n));
  for (int n = 1; n <= 17; ++n) {
    // The guide numbering has a gap at 9, which KeysAreExactAndCaseSensitive also checks from the
    // other side.
    if (n != 9) keys.insert("GuideIndex" + std::to_string(n));
  }
  for (int c = 1; c <= 3; ++c) {
    for (int s = 1; s <= 4; ++s) {
      for (int v = 1; v <= 3; ++v) {
        keys.insert("Eonji" + std::to_string(c) + "." + std::to_string(s) + "." + std::to_string(v));
      }
    }
  }
  for (int n = 1; n <= 16; ++n) {
    keys.insert("gameStartDialogue_miniGames:" + std::to_string(n));
    keys.insert("gameStopDialogue_miniGames:" + std::to_string(n));
  }
  for (const char* k :
       {"AchievementTypeTurntableNumber", "AchievementTypeWatchAdsNumber", "AchievementTypeUnlockTutor",
        "AchievementTypeUnlockConsumer", "AchievementTypeUpgradeTutor", "AchievementTypeUpgradeConsumer",
        "AchievementTypeMiniGamesWinTimes", "TaskTypeItem101", "TaskTypeItem102", "TaskTypeItem103",
        "TaskTypeChapterLevel", "TaskTypeItem1", "TaskTypeItem2", "TaskTypeItem3", "TaskTypeItem4",
        "TaskTypeItem5"}) {
    keys.insert(k);
  }
  for (const char* k :
       {"notGet", "UIAchievementTitle", "UIAchievementItemBtnName", "SettingUITitle", "On", "Off", "haptic",
        "sound", "music", "AddCoinName", "AddTokenName", "UnlockNextChapterName", "UpgradeLevelName",
        "SwitchLanguage", "SwitchLanguageMessage", "OpenLogError", "config:Free", "NotOpenedChapter",
        "chapterOutputParamValue", "BtnName_extend", "NetworkNotReachable", "UIExitPopWindowTitle",
        "UIExitPopWindowContent", "UIExitPopWindowExit", "UIExitPopWindowCancel", "ChapterUnlockCondition",
        "loading", "GOTO", "Ok", "No", "exitContent", "gameOver", "gameWin", "miniGamesSurplus",
        "clickStartGame", "notUnlock", "miniGamesUnlockChapter", "miniGamesUnlockLevel",
        "miniGamesAllLevelsHaveBeenCompleted", "miniGamesOverBtnExit", "miniGamesOver", "OfflineTopDescribe",
        "OfflineTitleEarning", "OfflineGetBtnContent", "OfflineTimeTitle", "OfflineCurTimeDesctibe",
        "showOfflineData_Descripts", "showOfflineData_BtnDescripts", "UIDrawACard_BtnName_Draw1",
        "UIDrawACard_BtnName_Draw10", "UIGetCardShow_NewGet"}) {
    keys.insert(k);
  }
  return keys;
}

TEST(ConfigLanguage, ColumnsAreKeyChineseEnglishTexts) {
  const auto& cols = ConfigLanguage::Columns();
  ASSERT_EQ(cols.size(), 3u);
  const char* names[] = {"key", "Chinese", "English"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(cols.at(i).name, names[i]);
    EXPECT_EQ(cols.at(i).type(), foundation::ColumnType::Text);
  }
  runtime::Box out;
  ASSERT_TRUE(cols.Read(*ConfigLanguage::Tem("2"), "English", out));
  EXPECT_TRUE(out.Is(runtime::Box::Kind::Text));
  EXPECT_EQ(out.AsText(), "Price");
  EXPECT_FALSE(cols.Read(*ConfigLanguage::Tem("2"), "english", out));
}

// Readers form keys from ids and literal names; a missing or misspelt key
// silently shows the key itself, so the key set must be exactly this.
TEST(ConfigLanguage, KeySetIsExactlyTheKnownFamilies) {
  const std::set<std::string> expected = ExpectedKeys();
  // Checks the expectation itself first: a key listed twice would vanish in the set and show up
  // here as a smaller total.
  ASSERT_EQ(expected.size(), 279u);
  std::set<std::string> actual;
  for (const ConfigLanguage* row : ConfigLanguage::Dic()) actual.insert(row->key);
  // Comparing in both directions names every missing and every unexpected key, where comparing the
  // two sets whole would bury the difference in a long dump.
  for (const std::string& k : expected) EXPECT_TRUE(actual.count(k)) << "missing <" << k << ">";
  for (const std::string& k : actual) EXPECT_TRUE(expected.count(k)) << "unexpected <" << k << ">";
}

TEST(ConfigLanguage, KeysAreExactAndCaseSensitive) {
  // Many of these are near misses of real keys: another letter case, a number just past its range
  // such as GuideIndex18, or a blank at either end. They show that a lookup neither folds case nor
  // trims.
  for (const char* miss : {"ok", "OK", "ON", "Loading", "not token!", "SetAbTestType", "GuideIndex9", "GuideIndex18",
                           "Eonji4.1.1", "gameStartDialogue_miniGames:17", "tutor:1name", " 1", "1 ", ""}) {
    EXPECT_EQ(ConfigLanguage::Tem(miss), nullptr) << "<" << miss << ">";
  }
}

// Readers fill the placeholders with the same arguments whatever the language.
TEST(ConfigLanguage, BothLanguagesHoldTheSamePlaceholders) {
  std::size_t withPlaceholders = 0;
  for (const ConfigLanguage* row : ConfigLanguage::Dic()) {
    const auto zh = Placeholders(row->Chinese);
    EXPECT_EQ(zh, Placeholders(row->English)) << "<" << row->key << ">";
    // p has the form "{d}", so p[1] is the digit. The bound means that no text asks for more than
    // the three arguments {0} to {2}.
    for (const std::string& p : zh) EXPECT_LE(p[1], '2') << "<" << row->key << "> " << p;
    if (!zh.empty()) ++withPlaceholders;
  }
  // Two empty sets compare equal, so this count is what notices placeholders lost from both
  // languages at once.
  EXPECT_EQ(withPlaceholders, 60u);
}

TEST(ConfigLanguage, TextsAreWellFormed) {
  // The rows whose English text ends in a blank. The check at the end of the loop works both ways:
  // a blank elsewhere fails, and so does losing one of these three.
  const std::set<std::string> trailingBlank = {"59", "GuideIndex6", "GuideIndex14"};
  for (const ConfigLanguage* row : ConfigLanguage::Dic()) {
    SCOPED_TRACE("<" + row->key + ">");
    for (const std::string* text : {&row->Chinese, &row->English}) {
      // This has to stop the test, because front() and back() below are undefined on an empty
      // string.
      ASSERT_FALSE(text->empty());
      EXPECT_TRUE(IsValidUtf8(*text));
      // A line break written as an escape would show as a backslash.
      EXPECT_EQ(text->find('\\'), std::string::npos);
      // The opening pattern includes "=", so it can't match the closing tag. Only the numbers of
      // tags are compared, not their nesting.
      EXPECT_EQ(Count(*text, "<color="), Count(*text, "</color>"));
      EXPECT_EQ(Count(*text, "<size="), Count(*text, "</size>"));
      EXPECT_NE(text->front(), ' ');
    }
    EXPECT_NE(row->Chinese.back(), ' ');
    EXPECT_EQ(row->English.back() == ' ', trailingBlank.count(row->key) == 1);
  }
}

struct Cell {
  const char* key;
  const char* chinese;
  const char* english;
};

// Cells whose odd forms readers and players see as they are.
TEST(ConfigLanguage, CellsKeepTheirExactForms) {
  // Blanks, line breaks and full-width signs are part of the expected value. Row 59, for one, ends
  // in a blank in English, and row 36 keeps a full-width colon there.
  const Cell cells[] = {
      {"2", "价格", "Price"},
      {"12", "+", "+"},
      {"23", "排队：当前人数{0}", "Queue:  {0}"},
      {"24", "招揽速度：+{0}%", "Recruit Disciples: \n+{0}%"},
      {"30", "确定清理本地存档数据？！\n此操作将会自动关闭游戏。",
       "Are you sure to clean up local archived data?!\nThis action will automatically close the game."},
      {"36", "通关奖励", "Reward："},
      {"45", "转动{0}次转盘，获取<color=#FC00F2>一袋钻石</color>。",
       "Spin the Lucky Wheel {0} times for a bag of <color=#FC00F2>diamonds</color>."},
      {"49", "{0}时 {1}分", "{0}h {1}m"},
      {"52", "速度×2", "Double Speed"},
      {"59", "加速训练", "Double Speed "},
      {"tutor:1Param", "{0}<size=50>分钟</size>", "{0}<size=50>min</size>"},
      {"tutor:2Description", "饮料机额外收入提升", "Extra \nVending Machine Revenue"},
      {"tutor:5Name", "塔维克", "Tavik"},
      {"actor:10Name", "生化人", "Rivetlord"},
      {"chapter:4", "赛伯朋克城市", "Cyberpunk City"},
      {"AchievementTypeUpgradeTutor", "升级师傅<color=#F9A804>{0}</color>至（{1}/{2}）级",
       "Upgrade Master <color=#F9A804>{0}</color> to level ({1}/{2})."},
      {"AchievementTypeMiniGamesWinTimes", "击败<color=#F9A804>踵帮忍者</color>共（{0}/{1}）次",
       "Defeat the <color=#F9A804>Heel Gang</color>  ({0}/{1})."},
      {"TaskTypeItem3", "将<color=#F9A804>饮料机</color>升级到（{0}/{1}）级",
       "Upgrade the <color=#F9A804> Vending machine </color> ({0}/{1} times."},
      {"turntableitem7", "{0}<size=70>分钟</size>", "{0}<size=70>min</size>"},
      {"turntableitem8", "领取", "Get"},
      {"UIExitPopWindowExit", "是", "ok"},
      {"Ok", "是", "OK"},
      {"OpenLogError", "打开日志显示界面", "OpenLogError"},
      {"NetworkNotReachable", "网络连接失败", "Internet connection lost, please check it out and try again..."},
      {"miniGamesAllLevelsHaveBeenCompleted", "未完待续", "To Be\nContinued"},
      {"miniGamesOver", "你被踵帮的忍者打败！\n武馆亦因此蒙羞。",
       "You are defeated by the ninjas in the heelgang! \nAshgrove Club was also as hamed of this."},
      {"OfflineGetBtnContent", "获取×{0}", "Get x{0}"},
      {"OfflineCurTimeDesctibe", "在您离开时，武馆持续授课 <color=red>{0}</color>。",
       "Your martial arts school has opened <color=red>{0}</color>."},
      {"GuideIndex10", "嗨，谢谢你愿意接手这家武馆。\n我是塔维克，很高兴见到你。\n别担心，让我来帮助你一起经营它。",
       "Hey, thank you for buying Ashgrove Club. \nI'm Tavik, nice to meet you.\nLet's run it together."},
      {"GuideIndex14", "点击获取自动加速效果。", "Tap the button to speed up. "},
  };
  for (const Cell& c : cells) {
    const ConfigLanguage* row = ConfigLanguage::Tem(c.key);
    // A missing key ends the test here, since the next lines read through the pointer. A wrong
    // text only records a failure, so the remaining cells are still compared.
    ASSERT_NE(row, nullptr) << "<" << c.key << ">";
    EXPECT_EQ(row->Chinese, c.chinese) << "<" << c.key << ">";
    EXPECT_EQ(row->English, c.english) << "<" << c.key << ">";
  }
}

TEST(ConfigLanguage, FirstMiniGameLineNamesTheHeelGang) {
  const ConfigLanguage* row = ConfigLanguage::Tem("gameStartDialogue_miniGames:1");
  ASSERT_NE(row, nullptr);
  // Searches for the name inside the line, so the rest of the dialogue can be reworded without
  // touching this test.
  EXPECT_NE(row->Chinese.find("踵帮"), std::string::npos);
  EXPECT_NE(row->English.find("Heel Gang"), std::string::npos);
}

}  // namespace
