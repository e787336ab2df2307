/*
 * Checks how a device lands in group A, B or C, from the last hex digit of its id and a
 * participation mark in the preferences. The id and the mark have to be in place before LoginInit
 * or InstallInit runs, because those calls work out the group that GetTestType then returns.
 */
#include <gtest/gtest.h>

#include "foundation/AbTest.h"
#include "platform/QPUtils.h"
#include "support/GameFixture.h"

using namespace testing_support;

namespace {

class AbGroup : public EngineTest {};

TEST_F(AbGroup, ParticipantsSplitByTheLastHexDigit) {
  struct Case {
    const char* id;
    ABTestType group;
  };
  // Upper and lower case digits count alike: 12345F and abcdef both go to B.
  for (const Case& c : {Case{"xxxxa1c3f0", ABTestType::A}, Case{"ff00000b", ABTestType::B},
                        Case{"12345F", ABTestType::B}, Case{"abcdef", ABTestType::B}, Case{"000000", ABTestType::A}}) {
    PlatformFacts::inst().facts.deviceUid = c.id;
    eng().Prefs().SetInt(AbTest::ABTESTSIGN, 1);
    AbTest::LoginInit();
    EXPECT_EQ(AbTest::GetTestType(), c.group) << c.id;
  }
}

TEST_F(AbGroup, ShortOrNonHexIdsGoToAWithAWarning) {
  eng().Prefs().SetInt(AbTest::ABTESTSIGN, 1);
  // An empty id, one that is too short, and one of six characters whose last is not a hex digit.
  for (const char* id : {"", "abc", "12345g"}) {
    PlatformFacts::inst().facts.deviceUid = id;
    PlatformFacts::inst().facts.androidId = "";
    AbTest::LoginInit();
    EXPECT_EQ(AbTest::GetTestType(), ABTestType::A) << id;
  }
  // Looked at once after the loop, so a warning from one of the ids is enough.
  EXPECT_TRUE(engine::Log::HasContaining(engine::LogLevel::Warning, "AbTest"));
}

TEST_F(AbGroup, WithoutTheParticipationMarkTheGroupIsC) {
  PlatformFacts::inst().facts.deviceUid = "00000b";
  AbTest::LoginInit();
  EXPECT_EQ(AbTest::GetTestType(), ABTestType::C);
  EXPECT_EQ(AbTest::GetConfVersion(), "1192");
  // LoginInit left the group at C although the id ends in b. InstallInit writes the mark and
  // groups the device again, which also changes the configuration version.
  AbTest::InstallInit();
  EXPECT_EQ(eng().Prefs().GetInt(AbTest::ABTESTSIGN), 1);
  EXPECT_EQ(AbTest::GetTestType(), ABTestType::B);
  EXPECT_EQ(AbTest::GetConfVersion(), "1191");
}

TEST_F(AbGroup, TheDeveloperToolForcesAndWritesTheName) {
  AbTest::SaveData_AbTestType(ABTestType::B);
  EXPECT_EQ(AbTest::GetTestType(), ABTestType::B);
  EXPECT_EQ(eng().Prefs().GetString(AbTest::curAbType_Debug), "B");
}

}  // namespace
