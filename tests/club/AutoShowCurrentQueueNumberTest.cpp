#include <gtest/gtest.h>

#include "ClubFixture.h"
#include "club/AutoShowCurrentQueueNumber.h"
#include "engine/render/WorldText.h"

using namespace club_testing;

namespace {

class QueueLabel : public ClubTest {
 protected:
  ChapterControl* c() { return chapter("chapter:1"); }
  std::string Usable() { return c()->GetAttribute("1")->GetOtherValue().value.value_or(""); }
};

TEST_F(QueueLabel, ShowsWhoStandsAtTheirPlaceOverTheUsablePlacesRedOnlyWhenNobodyDoes) {
  engine::Node* n = eng().CreateNode("QueueNumber");
  auto* text = n->AddComponent<engine::WorldText>();
  n->AddComponent<AutoShowCurrentQueueNumber>();
  EXPECT_EQ(text->text, "0/" + Usable());
  EXPECT_EQ(text->color, AutoShowCurrentQueueNumber::red);
  c()->AddShowQueueNumber(std::string("consumer_1"));
  c()->AddShowQueueNumber(std::string("consumer_2"));
  EXPECT_EQ(text->text, "2/" + Usable());
  EXPECT_EQ(text->color, AutoShowCurrentQueueNumber::green);
  // A refresh giving the same text leaves text and colour alone.
  text->color = engine::Color{0, 0, 1, 1};
  c()->AddShowQueueNumber();
  EXPECT_EQ(text->color, (engine::Color{0, 0, 1, 1}));
  // Disabled, it stops listening; enabled again, it catches up at once.
  n->SetActive(false);
  c()->RemoveShowQueueNumber(std::string("consumer_1"));
  EXPECT_EQ(text->text, "2/" + Usable());
  n->SetActive(true);
  EXPECT_EQ(text->text, "1/" + Usable());
  eng().Destroy(n);
  RunFrames(1);
  c()->RemoveShowQueueNumber(std::string("consumer_2"));  // no listener left behind to reach it
}

}  // namespace
