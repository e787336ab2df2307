/*
 * Builds the nine card rows: six for the student types actor:3 to actor:8, then three for the
 * tutors tutor:2 to tutor:4. The two student types without a card, actor:1 and actor:2, are the
 * ones ConfigConsumer marks as unlocked by default.
 */
#include "tables/ConfigCard.h"

std::vector<ConfigCard> ConfigCard::BuildRows() {
  return {
      {"card:1", "card:1", "Consumer", "actor:3", "card_1", "card_Base_01", 2, 2, 3, 10},
      {"card:2", "card:2", "Consumer", "actor:4", "card_2", "card_Base_01", 2, 2, 3, 10},
      {"card:3", "card:3", "Consumer", "actor:5", "card_3", "card_Base_01", 5, 2, 4, 10},
      {"card:4", "card:4", "Consumer", "actor:6", "card_4", "card_Base_01", 5, 2, 4, 10},
      {"card:5", "card:5", "Consumer", "actor:7", "card_5", "card_Base_02", 10, 2, 4, 10},
      {"card:6", "card:6", "Consumer", "actor:8", "card_6", "card_Base_02", 10, 2, 6, 10},
      {"card:7", "card:7", "Tutor", "tutor:2", "card_7", "card_Base_03", 5, 2, 3, 5},
      {"card:8", "card:8", "Tutor", "tutor:3", "card_8", "card_Base_03", 10, 2, 4, 5},
      {"card:9", "card:9", "Tutor", "tutor:4", "card_9", "card_Base_03", 20, 2, 5, 5},
  };
}
