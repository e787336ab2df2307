// Card draws as a player of the card group meets them in the program itself:
// the device id given to the phone stand-in puts the install in group B.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "support/ScriptSession.h"

namespace {

const std::string kDebug = "Centre/_UISettings/_Tsfm_Window/_Img_Bg/_GO_ScrollView_Debug/Viewport/Content/";
const std::string kDialog = "Top/_UICommonPopWindow/_Tsfm_Bg/";
const std::string kDraw = "Centre/_UIDrawACard/_Tsfm_Content/_Tsfm_Down/_Btn_DrawCard";
const std::string kNext = "Centre/_UIGetCardShow/Panel/_Btn_Bg";

using CardProgramSession = support::SessionTest;

TEST_F(CardProgramSession, AGroupBPlayerBuysTokensWorthOfTenCardsAndTheirPiecesAreStored) {
  std::ofstream(root / "debug.json") << R"({"debug": true})";
  std::string script = support::TutorialWalkthrough();
  // Tokens from the developer panel stand in for days of play.
  script += "tap Down/_UIGame/_Tsfm_Top/_Tsfm_TopLeft/_Btn_Setting\nwait 0.5\n";
  script += "tap " + kDebug + "_Tsfm_Item_AddToken/_Btn_Item_AddToken\nwait 0.3\n";
  script += "type " + kDialog + "_GO_Input/_InputField_Content 800\ntap " + kDialog + "_Btn_Ok\nwait 2\n";
  script += "tap Centre/_UISettings/_Tsfm_Window/_Img_Bg/Top/_Btn_Back\nwait 0.5\n";
  script += "echo == before\nstore\necho == end\n";
  script += "tap Down/_UIGame/_Tsfm_Down/DownRight/_Btn_DrawACard\nwait 0.5\n";
  script += "tap " + kDraw + "10\nwait 4\necho == reveal\nshow\necho == end\n";
  for (int i = 0; i < 10; ++i) script += "tap " + kNext + "\nwait 1\n";
  script += "echo == drawn\nshow\necho == end\necho == after\nstore\necho == end\n";

  const support::ScriptResult r = support::RunScriptSession(
      script, Data(), {"--settings", (root / "debug.json").string(), "--native", "deviceId=5c2e9a7f1b3d460b"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const auto before = support::StoreBetween(r.out, "== before", "== end");
  const auto after = support::StoreBetween(r.out, "== after", "== end");
  ASSERT_TRUE(before.count("TokenData")) << r.out;
  EXPECT_EQ(std::stol(after.at("TokenData")), std::stol(before.at("TokenData")) - 720);
  int pieces = 0;
  for (const auto& [key, value] : after)
    if (key.rfind("CardNumber", 0) == 0) pieces += std::stoi(value);
  const auto reveal = support::Between(r.out, "== reveal", "== end");
  ASSERT_GE(reveal.size(), 2u) << r.out;
  EXPECT_EQ(reveal[1], "window UIGetCardShow") << r.out;
  const auto drawn = support::Between(r.out, "== drawn", "== end");
  ASSERT_GE(drawn.size(), 2u) << r.out;
  EXPECT_EQ(drawn[1], "window UIDrawACard") << r.out;  // the reveal closed after its last card
  // With this seed and clock the ten pieces fall on six cards and none reaches a level yet.
  EXPECT_EQ(pieces, 10) << r.out;
  EXPECT_EQ(after.at("CardNumbercard:5"), "3");
}

}  // namespace
