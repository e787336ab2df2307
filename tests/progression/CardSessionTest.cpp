// Card draws as a player meets them on screen: the draw window's buttons, the
// reveal, and what the draws leave in the rosters and the store.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "club/ChapterManager.h"
#include "frontend/Session.h"
#include "progression/CardManager.h"
#include "support/ScriptSession.h"
#include "platform/QPUtils.h"
#include "support/GameFixture.h"

namespace {

// A fresh install on a phone whose id puts it in A/B group B, where the main
// screen has its card button.
class CardSession : public testing_support::GameTest {
 protected:
  // The device id and the tutorial flag are set between the base set-up and Boot, so the game
  // already starts with them. The session comes last because it needs the running engine and an
  // open stream to write to.
  void SetUp() override {
    GameTest::SetUp();
    PlatformFacts::inst().facts.deviceUid = "5c2e9a7f1b3d460b";
    pastTutorial = true;
    Boot();
    RunFrames(131);  // the start curtain
    // The memory stream updates buf and len only when it is flushed or closed, so neither may be
    // read before that.
    out = open_memstream(&buf, &len);
    session = std::make_unique<frontend::Session>(eng(), out, frontend::SessionHooks{});
  }
  // The session goes first because it writes to the stream. The stream is closed before buf is
  // freed, since closing may still flush into that buffer, and the buffer is the caller's to free.
  void TearDown() override {
    session.reset();
    std::fclose(out);
    std::free(buf);
    GameTest::TearDown();
  }
  // Returns just what this one command printed. The first flush brings len up to date so it marks
  // where the new output starts. The start is kept as an offset because the stream may move its
  // buffer as it grows.
  std::string Run(const std::string& line) {
    std::fflush(out);
    const std::size_t from = len;
    EXPECT_TRUE(session->Execute(line, 1)) << line;
    std::fflush(out);
    return std::string(buf + from, len - from);
  }
  void OpenDrawWindow() {
    EXPECT_NE(Run("tap Down/_UIGame/_Tsfm_Down/DownRight/_Btn_DrawACard").find("reached"), std::string::npos);
    Run("wait 0.3");
  }
  // Replaces the random draw with fixed numbers, handed out in order. The queue is shared with the
  // lambda, so it outlives this call. Once it is empty, further draws give 0, which falls on
  // card:1.
  void Script(std::vector<int> draws) {
    auto queue = std::make_shared<std::deque<int>>(draws.begin(), draws.end());
    Card::CardManager::inst()->drawSource = [queue](std::int32_t) {
      if (queue->empty()) return 0;
      const int v = queue->front();
      queue->pop_front();
      return v;
    };
  }
  std::FILE* out = nullptr;
  char* buf = nullptr;
  std::size_t len = 0;
  std::unique_ptr<frontend::Session> session;
};

// Compares a whole line after dropping its indentation, so a search for "3" is not satisfied by
// "2/8" or "Lv.3".
bool Has(const std::string& text, const std::string& line) {
  for (const std::string& l : support::Lines(text))
    if (l.find_first_not_of(' ') != std::string::npos && l.substr(l.find_first_not_of(' ')) == line) return true;
  return false;
}

const std::string kDraw = "Centre/_UIDrawACard/_Tsfm_Content/_Tsfm_Down/_Btn_DrawCard";
const std::string kNext = "Centre/_UIGetCardShow/Panel/_Btn_Bg";

TEST_F(CardSession, DrawsTakeTokensWalkTheWeightsAndRaiseTheRostersWithTheRevealsBars) {
  // Without tokens both draws are grey and a tap buys nothing.
  OpenDrawWindow();
  std::string screen = Run("show");
  EXPECT_TRUE(Has(screen, "window UIDrawACard")) << screen;
  EXPECT_NE(screen.find("] Draw x 1 (disabled)"), std::string::npos) << screen;
  EXPECT_NE(screen.find("] Draw x 10 (disabled)"), std::string::npos) << screen;
  EXPECT_NE(Run("tap " + kDraw + "1").find("not interactable"), std::string::npos);
  EXPECT_NE(Run("tap Centre/_UIDrawACard/_Tsfm_Top/_Btn_Close").find("reached"), std::string::npos);
  Run("wait 0.5");

  // 880 pays for ten cards at 720 and one at 80, and leaves 80 over.
  ChapterManager::inst()->AddToken("880", CommonEnum::GF_source_GetDiamond::Ads);
  OpenDrawWindow();
  // Of the nine pieces for card:1, 2 unlock it and 5 take it from level 1 to 2. The last 2 count
  // towards the 8 that level 3 needs.
  Script({0, 1, 2, 3, 4, 5, 6, 7, 8, 61});  // card:1 nine times, card:7 once
  EXPECT_NE(Run("tap " + kDraw + "10").find("reached"), std::string::npos);
  Run("wait 1.7");
  screen = Run("show");
  for (const char* line : {"window UIGetCardShow", "DISCIPLE", "Housewife", "Lv.2", "ACQUIRE", "+9"})
    EXPECT_TRUE(Has(screen, line)) << line << "\n" << screen;
  // The bar runs for up to two seconds after the intro, so its final numbers can be read only
  // after this wait.
  Run("wait 2");
  screen = Run("show");
  for (const char* line : {"_Img_SliderFill fill 25%", "2/8", "3"}) EXPECT_TRUE(Has(screen, line)) << line << "\n" << screen;

  EXPECT_NE(Run("tap " + kNext).find("reached"), std::string::npos);
  Run("wait 1");
  screen = Run("show");
  // One piece of the five that unlock card:7 gives 1/5 and a bar at 20%. The card stays locked, so
  // nothing is announced as acquired.
  for (const char* line : {"MASTER", "Afro", "Locked", "+1", "1/5", "_Img_SliderFill fill 20%"})
    EXPECT_TRUE(Has(screen, line)) << line << "\n" << screen;
  EXPECT_FALSE(Has(screen, "ACQUIRE")) << screen;

  EXPECT_NE(Run("tap " + kNext).find("reached"), std::string::npos);
  screen = Run("show");
  EXPECT_FALSE(Has(screen, "window UIGetCardShow")) << screen;
  EXPECT_NE(screen.find("] Draw x 1\n"), std::string::npos) << screen;  // 160 left
  EXPECT_NE(screen.find("] Draw x 10 (disabled)"), std::string::npos) << screen;

  Script({71});
  Run("tap " + kDraw + "1");
  Run("wait 1.7");
  screen = Run("show");
  EXPECT_TRUE(Has(screen, "Kesh")) << screen;
  EXPECT_NE(Run("tap " + kNext).find("reached"), std::string::npos);

  const std::string store = Run("store");
  // The store keeps the pieces left over after levelling, so card:1 has 2 and not 9. Its level is
  // stored under the disciple it raises, actor:3. The tokens are 880 - 720 - 80 = 80.
  for (const char* entry : {"CardNumbercard:1\t2", "ConsumerLevelactor:3\t2", "CardNumbercard:7\t1",
                            "CardNumbercard:9\t1", "TokenData\t80"})
    EXPECT_NE(store.find(std::string(entry) + "\n"), std::string::npos) << entry << "\n" << store;
  // card:7 is still locked, so its master has no stored level.
  EXPECT_EQ(store.find("TutorLeveltutor:2"), std::string::npos) << store;

  // The collection shows where the draws left each card.
  EXPECT_NE(Run("tap Centre/_UIDrawACard/_Tsfm_Top/_Tsfm_TopLeft/_Btn_OpenCardDataUI").find("reached"), std::string::npos);
  Run("wait 0.5");
  screen = Run("show");
  EXPECT_TRUE(Has(screen, "window UICardData")) << screen;
  const std::size_t housewife = screen.find("Housewife");
  ASSERT_NE(housewife, std::string::npos) << screen;
  // The first "2/8" on the whole screen must also be the first one after the name, which rules out
  // an earlier row showing that count.
  EXPECT_EQ(screen.find("2/8"), screen.find("2/8", housewife)) << screen;
}

TEST_F(CardSession, ADrawButtonTheBalanceNoLongerCoversSaysSoAndGreysOut) {
  ChapterManager::inst()->AddToken("100", CommonEnum::GF_source_GetDiamond::Ads);
  OpenDrawWindow();
  // This leaves 60, below the 80 a single draw costs. The button keeps the state it got when the
  // window opened, so the tap still goes through and the balance is checked again.
  ChapterManager::inst()->MinusToken("40");  // spent while the window stayed open
  std::string screen = Run("show");
  EXPECT_NE(screen.find("] Draw x 1\n"), std::string::npos) << screen;
  Run("tap " + kDraw + "1");
  screen = Run("show");
  EXPECT_TRUE(Has(screen, "window UITip")) << screen;
  EXPECT_TRUE(Has(screen, "not token!")) << screen;
  EXPECT_NE(screen.find("] Draw x 1 (disabled)"), std::string::npos) << screen;
  EXPECT_FALSE(Has(screen, "window UIGetCardShow")) << screen;
  const std::string store = Run("store");
  EXPECT_EQ(store.find("CardNumber"), std::string::npos) << store;
  EXPECT_NE(store.find("TokenData\t60\n"), std::string::npos) << store;
}

}  // namespace
