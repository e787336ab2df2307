/*
 * Checks the sound table by key, by walking all rows and by map lookup, so that rows read without
 * a null check exist and a row that departs from the common defaults is noticed.
 */
#include <gtest/gtest.h>

#include "tables/ConfigSound.h"

namespace {

TEST(SoundTable, BackgroundRowExistsBecauseItsReaderDoesNotCheck) {
  const ConfigSound* bg = ConfigSound::Tem("Common:bg");
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->Name, "bg");
  EXPECT_TRUE(bg->IsLoop);
}

// The row names its own key as the mutex sound and leaves the stopping variant empty. The volume
// matches exactly because both sides come from the same float value.
TEST(SoundTable, CoinSoundExcludesItselfAtSevenTenthsVolume) {
  const ConfigSound* coin = ConfigSound::Tem("Common:getCoin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->MutexSoundID, "Common:getCoin");
  EXPECT_EQ(coin->MutexAndStopSoundID, "");
  EXPECT_EQ(coin->Volume, 0.7f);
  EXPECT_FALSE(coin->IsLoop);
}

TEST(SoundTable, EveryRowNamesOneClipAfterItsKeyWithNoDelay) {
  // The coin sound is the one exception for mutex and volume, and the background the one for
  // looping. A new row that needs other settings has to be added to these conditions.
  for (const ConfigSound* row : ConfigSound::Dic()) {
    SCOPED_TRACE(row->key);
    EXPECT_EQ("Common:" + row->Name, row->key);  // one clip, no ':' list
    EXPECT_EQ(row->Delay, 0.0f);
    if (row->key != "Common:getCoin") {
      EXPECT_EQ(row->MutexSoundID, "");
      EXPECT_EQ(row->Volume, 1.0f);
    }
    EXPECT_EQ(row->IsLoop, row->key == "Common:bg");
  }
}

TEST(SoundTable, UnknownKeysAreMissesInTheMap) {
  // The button component asks for a key that has no row; the unused attack sound does have one.
  EXPECT_FALSE(ConfigSound::Dic().ContainsKey("SFX:button"));
  const ConfigSound* row = nullptr;
  EXPECT_TRUE(ConfigSound::Dic().TryGetValue("Common:attack", row));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Name, "attack");
  // Keys are case-sensitive. The pointer still holds the attack row from before, so the null check
  // below shows that a miss overwrites it.
  EXPECT_FALSE(ConfigSound::Dic().TryGetValue("Common:Bg", row));
  EXPECT_EQ(row, nullptr);
}

}  // namespace
