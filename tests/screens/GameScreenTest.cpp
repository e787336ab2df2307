#include <algorithm>

#include "ScreenFixture.h"
#include "engine/ui/Image.h"
#include "foundation/ZuHelper.h"
#include "ui/Button_Zu.h"

namespace {

using GameScreen = screens::ScreenTest;

TEST_F(GameScreen, IsTheRealScreenWithEveryViewPathBoundAndOnTop) {
  ASSERT_NE(game(), nullptr);
  EXPECT_TRUE(game()->IsInitialised());
  EXPECT_TRUE(game()->view->complete());
  EXPECT_TRUE(game()->IsShown());
  EXPECT_EQ(game()->Obj()->parent()->name(), "Down");
}

TEST_F(GameScreen, TheCountersFollowEveryCoinAndTokenChangeInTheShortForm) {
  chapter()->AddCoin(std::string("123456"));
  EXPECT_EQ(Shown(game()->view->_Text_TopMiddleNumber), ZuHelper::TryStringToString(chapter()->GetCoin()));
  chapter()->MinusCoin(std::string("100000"));
  EXPECT_EQ(Shown(game()->view->_Text_TopMiddleNumber), ZuHelper::TryStringToString(chapter()->GetCoin()));
  ChapterManager::inst()->AddToken(std::string("25"), CommonEnum::GF_source_GetDiamond::Gift);
  EXPECT_EQ(Shown(game()->view->_Text_TopLeftNumber), ZuHelper::TryStringToString(ChapterManager::inst()->GetToken()));
}

}  // namespace
