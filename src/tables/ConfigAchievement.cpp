#include "tables/ConfigAchievement.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Tier {
  std::int32_t value;
  std::int32_t tokens;
};

// Counting kinds pay 5, 10, 15 and then 20 for every further tier.
std::vector<Tier> CountingTiers(const std::vector<std::int32_t>& targets) {
  std::vector<Tier> tiers;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    tiers.push_back({targets[i], i < 3 ? static_cast<std::int32_t>(5 * (i + 1)) : 20});
  }
  return tiers;
}

}  // namespace

// The running number goes through the whole table, so the tiers of one kind
// keep their place among the others.
std::vector<ConfigAchievement> ConfigAchievement::BuildRows() {
  std::vector<ConfigAchievement> rows;
  rows.reserve(80);
  auto add = [&rows](const std::string& kind, const std::string& subject, const std::vector<Tier>& tiers) {
    for (const Tier& t : tiers) {
      const std::string number = std::to_string(rows.size() + 1);
      rows.push_back({kind + ":" + number, "Achievement:" + number, kind, t.value, subject,
                      "AchievementType" + kind, std::to_string(t.tokens), "Token"});
    }
  };

  add("TurntableNumber", "", CountingTiers({1, 5, 10, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200}));
  add("WatchAdsNumber", "", CountingTiers({10, 30, 50, 75, 100, 125, 150, 175, 200, 225, 250, 275, 300}));

  // Each tutor: its unlock tier, then its upgrade tiers.
  const std::vector<std::pair<Tier, std::vector<Tier>>> tutors = {
      {{1, 5}, {{3, 10}, {5, 15}, {10, 20}, {20, 20}, {30, 20}}},
      {{1, 5}, {{3, 10}, {5, 15}, {10, 20}}},
      {{1, 10}, {{3, 20}, {5, 30}, {10, 40}}},
      {{1, 10}, {{3, 20}, {5, 30}, {10, 40}}},
  };
  for (std::size_t i = 0; i < tutors.size(); ++i) {
    const std::string tutor = "tutor:" + std::to_string(i + 1);
    add("UnlockTutor", tutor, {tutors[i].first});
    add("UpgradeTutor", tutor, tutors[i].second);
  }

  // Student types 3 to 8 alike.
  for (std::int32_t type = 3; type <= 8; ++type) {
    const std::string actor = "actor:" + std::to_string(type);
    add("UnlockConsumer", actor, {{1, 5}});
    add("UpgradeConsumer", actor, {{3, 10}, {5, 15}, {10, 20}, {15, 20}, {20, 20}});
  }
  return rows;
}
