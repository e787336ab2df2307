/*
 * Generates the task rows for three chapters from a block pattern and two reward tables, instead
 * of listing them. A block stands for five chapter levels and holds three main-attribute tasks,
 * one chapter-level task and up to two to five side tasks while those last. Task numbers come from
 * the order of the add calls, so reordering them changes the keys.
 */
#include "tables/ConfigTask.h"

#include <array>
#include <cstdint>
#include <string>

namespace {

constexpr std::int32_t kBlocks = 14;
constexpr std::int32_t kSides = 5;
// Side attribute N appears in the five blocks starting at its start block,
// asking in turn for these levels.
constexpr std::array<std::int32_t, kSides> kSideStart = {1, 1, 2, 3, 4};
constexpr std::array<std::int32_t, 5> kSideLevels = {1, 5, 10, 15, 20};

// Coins per block: a main-attribute task, the chapter-level task, a side task.
struct BlockReward {
  // Paid for each of the block's three main tasks, not split between them.
  std::int64_t main;
  std::int64_t level;
  std::int64_t side;  // 0 where the block has no side task
};

constexpr std::array<BlockReward, kBlocks> kChapter1 = {{
    {724, 1086, 869},
    {9876, 14814, 11851},
    {43548, 65322, 52258},
    {121904, 182857, 146285},
    {297619, 446428, 357142},
    {800000, 1200000, 960000},
    {1739855, 2609782, 2087826},
    {4551111, 6826666, 6906315},
    {5755263, 8632894, 0},
    {11111111, 16666666, 0},
    {16267777, 24401666, 0},
    {23040000, 34560000, 0},
    {31734444, 47601666, 0},
    {42684444, 64026666, 0},
}};

// Chapters 2 and 3 pay alike.
constexpr std::array<BlockReward, kBlocks> kLaterChapters = {{
    {1449, 2173, 1739},
    {19753, 29629, 23703},
    {87096, 130645, 104516},
    {243809, 365714, 292571},
    {595238, 892857, 714285},
    {1600000, 2400000, 1920000},
    {3479710, 5219565, 4175652},
    {9102222, 13653333, 13812631},
    {11510526, 17265789, 0},
    {22222222, 33333333, 0},
    {32535555, 48803333, 0},
    {46080000, 69120000, 0},
    {63468888, 95203333, 0},
    {85368888, 128053333, 0},
}};

}  // namespace

std::vector<ConfigTask> ConfigTask::BuildRows() {
  std::vector<ConfigTask> rows;
  // Three chapters of 14 * 4 fixed tasks plus 5 * 5 side tasks: 3 * 81 = 243.
  rows.reserve(243);
  for (std::int32_t chapter = 1; chapter <= 3; ++chapter) {
    const auto& rewards = chapter == 1 ? kChapter1 : kLaterChapters;
    // Numbering restarts in each chapter, so "task:1" occurs three times and only the key with its
    // chapter is unique.
    std::int32_t task = 0;
    auto add = [&](const std::string& type, std::int32_t value, const std::string& target, std::int64_t coins) {
      ++task;
      const std::string number = std::to_string(task);
      rows.push_back({"chapter:" + std::to_string(chapter) + ":" + number, "task:" + number, type, value, target,
                      "TaskType" + type, std::to_string(coins), "Coin"});
    };
    for (std::int32_t block = 1; block <= kBlocks; ++block) {
      // Block 1 asks for level 5 and block 14 for level 70.
      const std::int32_t level = 5 * block;
      const BlockReward& pay = rewards[block - 1];
      add("Item101", level, "101", pay.main);
      add("Item102", level, "102", pay.main);
      add("Item103", level, "103", pay.main);
      add("ChapterLevel", level, "", pay.level);
      for (std::int32_t n = 1; n <= kSides; ++n) {
        // In block 4, side 1 is at step 3 and asks for level 15, while side 5 is at step 0 and
        // asks for level 1.
        const std::int32_t step = block - kSideStart[n - 1];
        // Skips sides that haven't started or have used up their five levels. The last one ends in
        // block 8, matching the zero side rewards from block 9 on.
        if (step < 0 || step >= static_cast<std::int32_t>(kSideLevels.size())) continue;
        const std::string id = std::to_string(n);
        add("Item" + id, kSideLevels[step], id, pay.side);
      }
    }
  }
  return rows;
}
