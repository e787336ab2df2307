/*
 * Supplies the three fixed reminder texts, each found by its notify key.
 */
#include "tables/MessageTemplate.h"

std::vector<MessageTemplate> MessageTemplate::BuildRows() {
  return {
      {"notify:nextday", "🐶🐶💖次日通知🐶💖💖"},
      {"notify:thirdday", "🐶🐶💖3.5.7 ----- 12点通知🐶💖💖"},
      {"notify:fourthday", "🐶🐶💖2.6.8 ----- 18点通知🐶💖💖"},
  };
}
