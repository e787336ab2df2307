/*
 * Checks that text keys held in the game's configuration tables lead to a row of ConfigLanguage.
 * One template walks the rows of a table, takes a key from each through a small function and
 * collects those that have no text. The single test calls it once per table and key column, and
 * also for keys put together from a row's own key and a suffix. The expected result is an empty
 * set, so a failure prints the offending rows.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tables/ConfigAchievement.h"
#include "tables/ConfigChapter.h"
#include "tables/ConfigConsumer.h"
#include "tables/ConfigDirectGetCoinOrToken.h"
#include "tables/ConfigEmoji.h"
#include "tables/ConfigGuide.h"
#include "tables/ConfigLanguage.h"
#include "tables/ConfigMiniGamesCommon.h"
#include "tables/ConfigTask.h"
#include "tables/ConfigTurntable.h"
#include "tables/ConfigTutor.h"

namespace {

// Text keys that other tables hold must name a row of the text table, or the
// player sees the bare key.
template <class Row, class Get>
std::set<std::string> MissingKeys(Get get) {
  // Entries read "row key -> text key", so the same missing text used by two rows is reported for
  // both, and the set prints in sorted order.
  std::set<std::string> missing;
  for (const Row* row : Row::Dic()) {
    const std::string key = get(*row);
    // An empty key or the word "null" counts as no reference and is skipped.
    if (!key.empty() && key != "null" && !ConfigLanguage::Tem(key)) missing.insert(row->key + " -> " + key);
  }
  return missing;
}

TEST(TextKeys, EveryReferencedTextHasARow) {
  const std::set<std::string> none;
  // The row type has to be spelled out because it cannot be deduced from the lambda; only Get is.
  EXPECT_EQ(MissingKeys<ConfigGuide>([](const ConfigGuide& r) { return r.cofigLanguageKey; }), none);
  EXPECT_EQ(MissingKeys<ConfigEmoji>([](const ConfigEmoji& r) { return r.text; }), none);
  EXPECT_EQ(MissingKeys<ConfigMiniGamesCommon>([](const ConfigMiniGamesCommon& r) { return r.gameStartDialogue; }), none);
  EXPECT_EQ(MissingKeys<ConfigMiniGamesCommon>([](const ConfigMiniGamesCommon& r) { return r.gameStopDialogue; }), none);
  EXPECT_EQ(MissingKeys<ConfigTask>([](const ConfigTask& r) { return r.languageKey; }), none);
  EXPECT_EQ(MissingKeys<ConfigAchievement>([](const ConfigAchievement& r) { return r.languageKey; }), none);
  EXPECT_EQ(MissingKeys<ConfigTurntable>([](const ConfigTurntable& r) { return r.languageKey; }), none);
  EXPECT_EQ(MissingKeys<ConfigDirectGetCoinOrToken>([](const ConfigDirectGetCoinOrToken& r) { return r.languageKey; }), none);
  EXPECT_EQ(MissingKeys<ConfigConsumer>([](const ConfigConsumer& r) { return r.paramLanguageKey; }), none);
  EXPECT_EQ(MissingKeys<ConfigTutor>([](const ConfigTutor& r) { return r.paramLanguageKey; }), none);
  // Here the row's own key is itself the text key.
  EXPECT_EQ(MissingKeys<ConfigChapter>([](const ConfigChapter& r) { return r.key; }), none);
  // Composed keys are never empty because of the suffix, so the skip for unset keys cannot apply
  // and each row needs its texts: a tutor with key "A" needs both "AName" and "ADescription".
  EXPECT_EQ(MissingKeys<ConfigTutor>([](const ConfigTutor& r) { return r.key + "Name"; }), none);
  EXPECT_EQ(MissingKeys<ConfigTutor>([](const ConfigTutor& r) { return r.key + "Description"; }), none);
  EXPECT_EQ(MissingKeys<ConfigConsumer>([](const ConfigConsumer& r) { return r.key + "Name"; }), none);
}

}  // namespace
