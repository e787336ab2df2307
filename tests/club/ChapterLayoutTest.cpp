/*
 * Checks the layout data that places devices, doors and queue points, and how a chapter picks its
 * model from that data. The first tests walk the real tables and hold every model to the same
 * structure; the next ones feed small hand-made records to the bounds checks. The rest set the
 * level of attribute "103", from which thresholds choose a model, and follow the chosen id through
 * storage, the expansion test and the charge for an expansion.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ClubFixture.h"
#include "foundation/ChapterDate.h"
#include "club/Item103.h"
#include "foundation/CallRecord.h"
#include "tables/ConfigChapter.h"
#include "tables/ConfigCharges.h"
#include "tables/ConfigManager.h"

using namespace club_testing;
using testing_support::Calls;
using Type = ChapterDate::PointType;

namespace {

class Layout : public ClubTest {
 protected:
  ChapterControl* c() { return chapter("chapter:1"); }
  Chapter::AttributeBase* devices() { return c()->GetAttribute("103"); }
  // Turns a failed lookup into nullptr, so callers assert on the result before they use it.
  const ChapterDate::ChapterInfo* Record(const std::string& id) {
    const ChapterDate::ChapterInfo* info = nullptr;
    return ConfigManager::inst().GetChapterDateItem(id, info) ? info : nullptr;
  }
};

TEST_F(Layout, EveryModelOfTheChapterTableHasItsRecord) {
  for (const ConfigChapter* row : ConfigChapter::Lis("chapter")) {
    const auto models = ChapterControl::ParseModelThresholds(row->modelID);
    ASSERT_EQ(models.size(), 4u) << row->key;
    // Slot index to (device id, template), the same in every model of the chapter.
    std::map<std::int32_t, std::pair<std::string, std::string>> slots;
    for (const auto& [threshold, model] : models) {
      SCOPED_TRACE(model);
      const ChapterDate::ChapterInfo* info = Record(model);
      ASSERT_NE(info, nullptr);
      EXPECT_EQ(info->chapterId, model);
      ASSERT_FALSE(info->assetDates.empty());
      ASSERT_FALSE(info->assetDates[0].assetDates.empty());

      // Slots grow with the threshold: a model that opens at 6 must have 12 of them, indexed 1 to
      // 12. Raising a threshold in the table without adding slots to the record fails here.
      ASSERT_EQ(info->deviceInfos.size(), static_cast<std::size_t>(threshold + 6));
      for (std::size_t i = 0; i < info->deviceInfos.size(); ++i) {
        const ChapterDate::ObjectData& slot = info->deviceInfos[i];
        EXPECT_EQ(slot.index, static_cast<std::int32_t>(i + 1));
        EXPECT_NE(ConfigCharges::Tem(slot.id), nullptr) << slot.id;
        ASSERT_FALSE(slot.assetDates.empty());
        const std::string& path = slot.assetDates[0].rootObjPath;
        // The device id is the template's name without its last letter, '_' read as ':'.
        std::string name = path.substr(path.rfind('/') + 1);
        // For a last path part such as device_2.4a this drops the a, and the loop below then turns
        // the rest into device:2.4, the id the slot must carry.
        name.pop_back();
        for (char& ch : name)
          if (ch == '_') ch = ':';
        EXPECT_EQ(name, slot.id);
        EXPECT_EQ(slot.assetDates[0].position.y, 0.0f);
        // emplace keeps the first entry for an index, so the first model to use a slot sets what
        // it holds and later models are compared with it. A bigger model may add slots but not put
        // another device or template into an existing one.
        auto [it, fresh] = slots.emplace(slot.index, std::make_pair(slot.id, path));
        if (!fresh) EXPECT_EQ(it->second, std::make_pair(slot.id, path)) << slot.index;
      }

      const std::map<Type, std::size_t> counts = {
          {Type::StartPosition, 1}, {Type::EndPosition, 3}, {Type::StartDoorPosition, 1},
          {Type::EndDoorPosition, 1}, {Type::QueuePosition, 24}};
      for (const auto& [type, count] : counts) {
        const ChapterDate::PointData* points = nullptr;
        ASSERT_TRUE(info->TryPointData(type, points)) << static_cast<int>(type);
        EXPECT_EQ(points->points.size(), count);
        EXPECT_EQ(points->rotations.size(), count);
        // Reads are bounded by countMax as well as by the list, so a smaller number would hide
        // points that exist and a larger one would promise points that do not.
        EXPECT_EQ(points->countMax, static_cast<std::int32_t>(count));
        // All zeros is what a failed read returns. A real point at the origin could not be told
        // from a miss, so the data must not contain one; the same goes for rotations.
        for (const auto& p : points->points) EXPECT_FALSE(p.x == 0 && p.y == 0 && p.z == 0);
        for (const auto& q : points->rotations) EXPECT_FALSE(q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0);
      }
    }
  }
}

TEST_F(Layout, LookupsAndTheirMisses) {
  const ChapterDate::ChapterInfo* info = nullptr;
  EXPECT_FALSE(ConfigManager::inst().GetChapterDateItem(std::string("chapter:4.1"), info));
  EXPECT_EQ(info, nullptr);
  EXPECT_TRUE(Logged("id: chapter:4.1  get date item failed !!"));
  info = Record("chapter:2.2");
  ASSERT_NE(info, nullptr);
  const ChapterDate::ObjectData* slot = nullptr;
  ASSERT_TRUE(info->TryDeviceItemInfo("12", slot));
  EXPECT_EQ(slot->id, "device:2.4");
  // slot still points at the record found for "12", so this also proves that a miss resets it.
  // Keys are slot indexes as text, not device ids, and this model ends at 12.
  EXPECT_FALSE(info->TryDeviceItemInfo("13", slot));
  EXPECT_EQ(slot, nullptr);
  EXPECT_TRUE(Logged("找不到配置表内容 <key: chapter:2.2->13>"));

  ChapterDate empty;
  EXPECT_FALSE(empty.GetDateItem(std::string("chapter:1.1"), info));
  EXPECT_TRUE(Logged("id: chapter:1.1  get date item failed !! because infos count is 0 !!!!"));
  EXPECT_FALSE(empty.GetDateItem(std::nullopt, info));
  EXPECT_TRUE(Logged("get date item failed !!!"));
}

TEST_F(Layout, PointReadsStayWithinCountAndList) {
  ChapterDate::PointData p;
  // Index 1 is readable, while 3 is below countMax but past the two points and gives zeros. Usable
  // places are the smallest of the three sizes: min(5, 2, 1) = 1. A missing rotation comes back as
  // four zeros, which is not a valid rotation to apply.
  p.countMax = 5;  // more than the list holds
  p.points = {{1, 0, 1}, {2, 0, 2}};
  p.rotations = {{0, 1, 0, 0}};
  EXPECT_EQ(p.GetPosition(1), (engine::Vector3{2, 0, 2}));
  EXPECT_EQ(p.GetPosition(3), engine::Vector3{});
  EXPECT_TRUE(Logged("PointData points item is null !!!"));
  EXPECT_EQ(p.GetRotation(1), (engine::Quaternion{0, 0, 0, 0}));
  EXPECT_EQ(p.UsablePointCount(), 2u);
  EXPECT_EQ(p.UsablePlaceCount(), 1u);  // a place needs a point and a rotation
  p.countMax = 1;
  // The list does hold a second point, but countMax is now 1, so index 1 is refused. Neither bound
  // may be dropped in favour of the other.
  EXPECT_EQ(p.GetPosition(1), engine::Vector3{});
  EXPECT_EQ(p.UsablePointCount(), 1u);
  EXPECT_EQ(p.GetPosition(-1), engine::Vector3{});
}

TEST_F(Layout, TheModelIsTheLargestThresholdNotAboveTheDeviceLevel) {
  struct Case {
    int level;
    const char* model;
  };
  for (const Case& k : {Case{1, "chapter:1.1"}, Case{5, "chapter:1.1"}, Case{6, "chapter:1.2"},
                        Case{17, "chapter:1.3"}, Case{18, "chapter:1.4"}, Case{40, "chapter:1.4"}}) {
    // Levels 5 and 6 sit on either side of the second threshold, 17 and 18 on either side of the
    // last. Reaching a threshold exactly is enough, and levels beyond the last keep the largest
    // model.
    c()->SetCurChapterModelID(k.level);
    EXPECT_EQ(c()->curChapterModelID, k.model) << k.level;
  }
  // Below every threshold the model stays as it was.
  c()->chapterModelDic = ChapterControl::ParseModelThresholds("3,chapter:1.2;9,chapter:1.3");
  c()->SetCurChapterModelID(1);
  // The expected id is left over from the last round above, where level 40 chose it. Changing the
  // order of those cases changes this result.
  EXPECT_EQ(c()->curChapterModelID, "chapter:1.4");
}

TEST_F(Layout, ChoosingAndTheExpansionTestAgreeOnUnsortedAndRepeatedThresholds) {
  // Listed out of order, with 6 twice: the later pair holds.
  const auto dic = ChapterControl::ParseModelThresholds("6,chapter:1.2;0,chapter:1.1;6,chapter:1.3");
  EXPECT_EQ(dic, (std::map<std::int32_t, std::string>{{0, "chapter:1.1"}, {6, "chapter:1.3"}}));
  c()->chapterModelDic = dic;
  c()->chapterModelDicRead = true;
  devices()->level = 7;
  c()->CurChapterModelID("7");
  EXPECT_EQ(c()->CurChapterModelID(), "chapter:1.3");
  // Both sides must resolve level 7 to the later pair for 6. If the expansion test took the
  // earlier one, it would keep reporting an expansion right after the model had been chosen.
  EXPECT_FALSE(c()->IsNeedRefreshChapterModel());
}

TEST_F(Layout, TheModelIdIsStoredAtItsFirstReadAndKept) {
  EXPECT_EQ(c()->CurChapterModelID(), "chapter:1.1");
  EXPECT_EQ(Stored("GetLocalData_CurChapterModelIDchapter:1"), "chapter:1.1");
  Store("GetLocalData_CurChapterModelIDchapter:2", "chapter:2.3");
  Restart();
  // The stored id wins over the choice by level: a fresh chapter 2 would show chapter:2.1.
  EXPECT_EQ(chapter("chapter:2")->CurChapterModelID(), "chapter:2.3");
  EXPECT_EQ(c()->CurChapterModelID(), "chapter:1.1");
}

TEST_F(Layout, AnExpansionIsDueAtTheNextThresholdAndChargesOnlyWhenTheModelChanges) {
  EXPECT_EQ(c()->CurChapterModelID(), "chapter:1.1");
  devices()->level = 5;
  EXPECT_FALSE(c()->IsNeedRefreshChapterModel());
  devices()->level = 6;
  EXPECT_TRUE(c()->IsNeedRefreshChapterModel());

  std::vector<std::string> prices;
  auto pay = runtime::Handler::Lambda([&prices](const runtime::Box& b) { prices.push_back(b.ToString()); });
  Calls().clear();
  c()->UpgradeChapterModel(pay);
  EXPECT_EQ(Stored("GetLocalData_CurChapterModelIDchapter:1"), "chapter:1.2");
  EXPECT_FALSE(c()->IsNeedRefreshChapterModel());
  ASSERT_NE(cm()->CachedModel("chapter:1", "chapter:1.2"), nullptr);
  EXPECT_TRUE(cm()->CachedModel("chapter:1", "chapter:1.2")->activeInHierarchy());
  auto* item103 = c()->GetAttributeInfoDic().Get<Chapter::Item103>("103");
  runtime::Decimal last;
  ASSERT_TRUE(runtime::Decimal::TryParse(item103->GetLastUpgradeNeed().value.value_or(""), last));
  runtime::Decimal price;
  // The price is 13 times the last upgrade need, so a need of 100 would cost 1300. It is worked
  // out from the attribute, not written as a number, so changes to the price table do not break
  // the test.
  runtime::Decimal::Multiply(runtime::Decimal(13), last, price);
  EXPECT_EQ(prices, (std::vector<std::string>{price.ToString()}));
  EXPECT_EQ(c()->GetCurExpandNeedValue(), price);

  // Again with nothing due: no switch and no charge.
  Calls().clear();
  c()->UpgradeChapterModel(pay);
  // The handler is the charge itself, so it must stay silent when the model does not change; a
  // second press would otherwise cost the player again.
  EXPECT_EQ(prices.size(), 1u);
  EXPECT_TRUE(Calls().empty());

  Restart();
  EXPECT_EQ(c()->CurChapterModelID(), "chapter:1.2");
}

TEST_F(Layout, PointsOfTheCurrentModel) {
  EXPECT_EQ(c()->GetStartPosition(), (engine::Vector3{12, 0, -14}));
  EXPECT_EQ(c()->GetStartDoorPosition(), (engine::Vector3{9, 0, -8}));
  EXPECT_EQ(c()->GetEndDoorPosition(), (engine::Vector3{-9, 0, -8}));
  ASSERT_NE(c()->GetEndPositions(), nullptr);
  EXPECT_EQ(c()->GetEndPositions()->size(), 3u);

  Store("GetLocalData_CurChapterModelIDchapter:3", "chapter:3.7");
  Restart();
  ChapterControl* third = chapter("chapter:3");
  // Without a layout record single points read as the zero vector, but the list of end positions
  // is a null pointer, which callers must test before they loop over it.
  EXPECT_EQ(third->GetStartPosition(), engine::Vector3{});
  EXPECT_TRUE(Logged("获取场景配置表失败！"));
  EXPECT_EQ(third->GetEndPositions(), nullptr);
}

}  // namespace
