/*
 * Checks the device table and the emoji table, and that they agree with each other. A device key
 * such as "device:2.3" is the link: names in its own row are built from the part after the colon,
 * and the same key used as a prefix selects its emoji rows. Loops over Dic cover every device,
 * while fixed keys pin row counts, order and missing entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tables/ConfigCharges.h"
#include "tables/ConfigEmoji.h"

namespace {

// The member pointer picks which text column to copy, so one helper serves both tables. Values
// come out in row order, which lets the tests compare order as well as content.
template <class Row>
std::vector<std::string> Column(const std::vector<const Row*>& rows, std::string Row::*field) {
  std::vector<std::string> out;
  for (const Row* r : rows) out.push_back(r->*field);
  return out;
}

TEST(DeviceTable, RowsFollowTheirPlace) {
  for (const ConfigCharges* row : ConfigCharges::Dic()) {
    SCOPED_TRACE(row->key);
    const std::string place = row->key.substr(std::string("device:").size());  // "<c>.<s>"
    // ConfigLevel names use an underscore where the key has a dot: "device:2.3" gives the place
    // "2.3" and the name ending "2_3".
    std::string underscored = place;
    std::replace(underscored.begin(), underscored.end(), '.', '_');
    EXPECT_EQ(row->soleID, row->key);
    EXPECT_EQ(row->animationName, "anim_" + place);
    EXPECT_EQ(row->intensifyLevelMax, 2);
    EXPECT_EQ(row->modelName, "ConfigLevel:deviceModelNameItem" + underscored);
    EXPECT_EQ(row->intensifyOtherValue, "ConfigLevel:deviceintensifyOtherValueItem" + underscored);
    EXPECT_EQ(row->defaultModelName, "device_" + place + "a");
  }
}

TEST(DeviceTable, RootObjectNameMapsToItsRow) {
  // A device root named after its level-1 model: '_' becomes ':' and the last character goes.
  for (const ConfigCharges* row : ConfigCharges::Dic()) {
    // For "device_1.2a" the replacement gives "device:1.2a", and dropping the last character
    // leaves the key "device:1.2".
    std::string id = row->defaultModelName;
    std::replace(id.begin(), id.end(), '_', ':');
    id.pop_back();
    EXPECT_EQ(ConfigCharges::Tem(id), row) << row->defaultModelName;
  }
}

TEST(DeviceTable, OnlyChaptersOneToThreeHaveDevices) {
  EXPECT_EQ(ConfigCharges::Lis("device:1").size(), 0u);  // "1.1" is one segment, not "1" then "1"
  // Three chapters with four devices each.
  EXPECT_EQ(ConfigCharges::Lis("device").size(), 12u);
  EXPECT_EQ(ConfigCharges::Tem("device:4.1"), nullptr);
  EXPECT_EQ(ConfigCharges::Tem("device:1.5"), nullptr);
  EXPECT_TRUE(ConfigEmoji::Lis("device:4.1").empty());
}

TEST(EmojiTable, ADeviceIdSelectsItsThreeBubblesInOrder) {
  const auto rows = ConfigEmoji::Lis("device:1.1");
  EXPECT_EQ(Column(rows, &ConfigEmoji::key),
            (std::vector<std::string>{"device:1.1:1", "device:1.1:2", "device:1.1:3"}));
  EXPECT_EQ(Column(rows, &ConfigEmoji::text), (std::vector<std::string>{"Eonji1.1.1", "Eonji1.1.2", "Eonji1.1.3"}));
  EXPECT_EQ(Column(rows, &ConfigEmoji::sprite), (std::vector<std::string>{"emoji01", "emoji02", "emoji03"}));
  // A prefix has to match whole segments, so neither a longer number nor one cut off after the dot
  // reaches the rows of "device:1.1".
  EXPECT_TRUE(ConfigEmoji::Lis("device:1.10").empty());
  EXPECT_TRUE(ConfigEmoji::Lis("device:1.").empty());
}

TEST(EmojiTable, EveryDeviceHasThreeBubblesWithItsOwnTexts) {
  for (const ConfigCharges* device : ConfigCharges::Dic()) {
    SCOPED_TRACE(device->key);
    const auto rows = ConfigEmoji::Lis(device->key);
    // Stops here on a wrong count, since the loop below indexes three rows.
    ASSERT_EQ(rows.size(), 3u);
    const std::string place = device->key.substr(std::string("device:").size());
    for (std::size_t v = 0; v < 3; ++v) {
      // v counts from zero while keys and texts count from one: v = 0 in "device:2.3" expects
      // "device:2.3:1" and "Eonji2.3.1".
      EXPECT_EQ(rows[v]->key, device->key + ":" + std::to_string(v + 1));
      EXPECT_EQ(rows[v]->text, "Eonji" + place + "." + std::to_string(v + 1));
    }
  }
}

TEST(EmojiTable, ChapterThreeReusesChapterTwoPictures) {
  // Pictures are numbered three to a device: 1.4 is the fourth device, so it starts at (4 - 1) * 3
  // + 1 = 10, and 2.2, the sixth, starts at 16. Device 3.2 goes back to 16 instead of moving on.
  const auto one = Column(ConfigEmoji::Lis("device:1.4"), &ConfigEmoji::sprite);
  EXPECT_EQ(one, (std::vector<std::string>{"emoji10", "emoji11", "emoji12"}));
  const auto two = Column(ConfigEmoji::Lis("device:2.2"), &ConfigEmoji::sprite);
  const auto three = Column(ConfigEmoji::Lis("device:3.2"), &ConfigEmoji::sprite);
  EXPECT_EQ(three, (std::vector<std::string>{"emoji16", "emoji17", "emoji18"}));
  EXPECT_EQ(two, three);
  EXPECT_EQ(Column(ConfigEmoji::Lis("device:3.4"), &ConfigEmoji::sprite),
            (std::vector<std::string>{"emoji22", "emoji23", "emoji24"}));
  // Only the pictures are shared; the bubble texts still differ between the two chapters.
  EXPECT_NE(ConfigEmoji::Tem("device:2.2:1")->text, ConfigEmoji::Tem("device:3.2:1")->text);
}

TEST(EmojiTable, TableOrderIsChapterThenPlaceThenVariant) {
  std::vector<std::string> expected;
  for (int c = 1; c <= 3; ++c)
    for (int s = 1; s <= 4; ++s)
      for (int v = 1; v <= 3; ++v) {
        expected.push_back("device:" + std::to_string(c) + "." + std::to_string(s) + ":" + std::to_string(v));
      }
  // Lis without a prefix returns the whole table, here 3 * 4 * 3 = 36 rows, so an extra, missing
  // or moved row fails the comparison.
  EXPECT_EQ(Column(ConfigEmoji::Lis(), &ConfigEmoji::key), expected);
}

}  // namespace
