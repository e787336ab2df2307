/*
 * Checks how prefab templates, sprites and the chapter layout are found by name in a content
 * folder, and what is logged when they are not. Tests that need special content pick a folder
 * through UseContent, which builds a new engine on it, and then ask the LoadAssetManager
 * singleton. A missing list or layout is not remembered as failed, so the next request tries and
 * logs again.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "foundation/LoadAssetManager.h"
#include "support/GameFixture.h"

using namespace testing_support;
using engine::LogLevel;
using TLT = LoadAssetManager::TemplateListType;

namespace {

class Assets : public EngineTest {
 protected:
  void UseContent(const std::string& folder) {
    BootOptions o;
    o.contentRoot = std::string(ASHGROVE_TEST_DATA) + "/" + folder;
    MakeEngine(std::move(o));
  }
  LoadAssetManager& lam() { return LoadAssetManager::inst(); }
};

TEST_F(Assets, TemplatesByNameWithColonsReplaced) {
  UseContent("content-assets");
  // The colon in the name becomes an underscore for the lookup, so "chapter:9.9" appears as
  // "chapter_9.9" in the messages.
  auto tpl = lam().LoadPrefab("chapter:1.1", TLT::Game);
  ASSERT_TRUE(tpl);
  EXPECT_EQ(tpl->name(), "Model");
  EXPECT_EQ(lam().LoadPrefab("chapter:1.1", TLT::Game), tpl);  // the template itself, kept
  EXPECT_EQ(lam().LoadPrefab("chapter:9.9", TLT::Game), nullptr);
  EXPECT_TRUE(LogHas(LogLevel::Error, "未找到名为（chapter_9.9）的预制体！"));
  EXPECT_EQ(lam().LoadPrefab("empty:entry", TLT::Game), nullptr);
  EXPECT_TRUE(LogHas(LogLevel::Error, "名为（empty_entry）的预制体在配置表中是空的！"));
  // An entry that exists but holds nothing has its own message and must not be reported as missing
  // as well.
  EXPECT_FALSE(LogHas(LogLevel::Error, "未找到名为（empty_entry）的预制体！"));
}

TEST_F(Assets, MissingListsAreLoggedAndRetriedEveryTime) {
  UseContent("content-assets");
  for (TLT type : {TLT::Default, TLT::Chapter, TLT::UI}) {
    engine::Log::ClearCapture();
    EXPECT_EQ(lam().LoadPrefab("x", type), nullptr);
    EXPECT_TRUE(LogHas(LogLevel::Info, "get config date is load failed  !!!"));
    EXPECT_TRUE(LogHas(LogLevel::Error, "没有找到预制体配置表。"));
  }
  engine::Log::ClearCapture();
  lam().LoadPrefab("x", TLT::UI);
  EXPECT_EQ(engine::Log::Count(LogLevel::Info, "get config date is load failed  !!!"), 1u);
  EXPECT_EQ(engine::Log::Count(LogLevel::Error, "configPath : Config"), 0u);  // written once, at first use
}

TEST_F(Assets, ThePathMapLineIsWrittenOnce) {
  UseContent("content-assets");
  lam().LoadPrefab("chapter:1.1", TLT::Game);
  lam().LoadPrefab("chapter:1.1", TLT::UI);
  // Two different lists were asked for, and the UI one is missing from this content, yet the line
  // appears once.
  EXPECT_EQ(engine::Log::Count(LogLevel::Error, "configPath : Config"), 1u);
}

TEST_F(Assets, SpritesComeFromTheirAtlas) {
  UseContent("content-assets");
  EXPECT_TRUE(lam().LoadUISprite("btn_chengse"));
  EXPECT_FALSE(lam().LoadUISprite("nope"));
  EXPECT_TRUE(LogHas(LogLevel::Error, "not load ui sprite ! because spriteAtlas 中没有名称为（nope）的资源。"));
  EXPECT_EQ(lam().SpriteAtlas_Game(), nullptr);
  EXPECT_TRUE(LogHas(LogLevel::Error, "找不到路径为（SpriteAtlas/Game）的SpriteAtlas"));
  EXPECT_EQ(lam().LoadGameTexture("anything"), nullptr);
}

TEST_F(Assets, TheLayoutAssetIsRetriedUntilItLoads) {
  UseContent("content-nocamera");
  std::shared_ptr<ChapterDate> data;
  EXPECT_FALSE(lam().GetChapterDate(data));
  EXPECT_FALSE(lam().GetChapterDate(data));
  EXPECT_EQ(engine::Log::Count(LogLevel::Info, "chapter config date is load failed  !!!"), 2u);

  UseContent("content-assets");
  ASSERT_TRUE(LoadAssetManager::inst().GetChapterDate(data));
  const ChapterDate::ChapterInfo* info = nullptr;
  EXPECT_TRUE(data->GetDateItem(std::string("chapter:1.2"), info));
  EXPECT_EQ(info->index, 2);
  EXPECT_FALSE(data->GetDateItem(std::string("chapter:7.1"), info));
  // A failed lookup sets the output to null, so the entry found before it is not left behind.
  EXPECT_EQ(info, nullptr);
  EXPECT_TRUE(LogHas(LogLevel::Info, "id: chapter:7.1  get date item failed !!"));
  // An absent id is told apart from an unknown one by its own message.
  EXPECT_FALSE(data->GetDateItem(std::nullopt, info));
  EXPECT_TRUE(LogHas(LogLevel::Info, "get date item failed !!!"));
}

TEST_F(Assets, TheGameContentHasTheCameraWithItsController) {
  // No UseContent before this: the camera is looked up in the fixture's default content.
  auto cam = lam().GetGameCamera();
  ASSERT_TRUE(cam);
  ASSERT_NE(cam->Find("GameObject/Camera"), nullptr);
  EXPECT_TRUE(eng().HasComponentType("CameraController_Zu"));
}

}  // namespace
