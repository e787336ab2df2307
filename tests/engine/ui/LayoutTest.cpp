/*
 * Checks where a layout group puts its children and what size it gives itself. The tests build a
 * small node tree under a root canvas, ask for a rebuild, then compare rectangles measured from
 * the group's top left corner, so the group's own place on the screen does not matter. The last
 * test asks for no rebuild and lets a tap show that the rows were placed.
 */
#include "UiFixture.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace {

// Rectangles relative to the group: left and top edges measured inward.
struct Edges {
  float left, top, width, height;
};

class LayoutRebuild : public uitest::UiTest {
 protected:
  void SetUp() override {
    uitest::UiTest::SetUp();
    canvas = RootCanvas("C");
  }
  Edges Of(engine::Node* n, engine::Node* group) {
    // Screen y grows upwards and a rectangle's y is its lower edge, so the top inset is the
    // distance between the two upper edges. A group at y 100 with height 50 and a child at y 110
    // with height 30 give 150 - 140 = 10.
    const engine::ScreenRect g = ui().RectOf(group), r = ui().RectOf(n);
    return {r.x - g.x, (g.y + g.height) - (r.y + r.height), r.width, r.height};
  }
  engine::Node* canvas = nullptr;
};

void ExpectEdges(const Edges& got, const Edges& want, const char* what) {
  EXPECT_FLOAT_EQ(got.left, want.left) << what;
  EXPECT_FLOAT_EQ(got.top, want.top) << what;
  EXPECT_FLOAT_EQ(got.width, want.width) << what;
  EXPECT_FLOAT_EQ(got.height, want.height) << what;
}

TEST_F(LayoutRebuild, AColumnStacksActiveChildrenAndFitsItsHeight) {
  engine::Node* column = Box(canvas, "Column", 0, 0, 300, 500);
  auto* g = column->AddComponent<engine::LayoutGroup>();
  g->paddingLeft = 10;
  g->paddingTop = 20;
  g->paddingBottom = 20;
  g->spacing = 5;
  g->fitContent = true;
  engine::Node* a = Box(column, "A", 0, 0, 100, 50);
  // Tall enough that counting it by mistake could not go unnoticed in the column's height.
  Box(column, "Hidden", 0, 0, 100, 1000)->SetActive(false);
  engine::Node* c = Box(column, "C", 0, 0, 200, 30);
  c->GetComponent<engine::UiRect>()->pivot = {0, 0};  // any pivot
  ui().RebuildLayoutImmediate(column);
  // 125 replaces the 500 the column was built with. The hidden child adds neither its height nor a
  // second gap of 5.
  EXPECT_FLOAT_EQ(column->GetComponent<engine::UiRect>()->size.y, 20 + 50 + 5 + 30 + 20);
  ExpectEdges(Of(a, column), {10, 20, 100, 50}, "A");
  ExpectEdges(Of(c, column), {10, 75, 200, 30}, "C");
}

TEST_F(LayoutRebuild, ALabelAndItsIconLineUpAfterTheTextChanges) {
  engine::Node* bg = Box(canvas, "bg", 0, 0, 10, 40);
  auto* g = bg->AddComponent<engine::LayoutGroup>();
  g->direction = engine::LayoutGroup::Direction::Horizontal;
  g->spacing = 4;
  g->paddingLeft = g->paddingRight = 6;
  g->childAlignment = engine::LayoutGroup::Align::Center;
  g->fitContent = true;
  auto* label = Box(bg, "Label", 0, 0, 0, 0)->AddComponent<engine::Text>();
  label->fontSize = 20;
  label->autoSize = true;
  label->SetText("<b>Free</b>");
  engine::Node* icon = Box(bg, "_Img_Icon", 0, 0, 30, 30);
  ui().RebuildLayoutImmediate(bg);
  // The tags take no width: four characters at half the font size make 40. Centring works across
  // the row, in a bar 40 high, so the label of 24 starts at (40 - 24) / 2 = 8 and the icon of 30
  // at 5.
  ExpectEdges(Of(label->node(), bg), {6, 8, 40, 24}, "label: four narrow characters of 20");
  ExpectEdges(Of(icon, bg), {50, 5, 30, 30}, "icon after the label");
  EXPECT_FLOAT_EQ(bg->GetComponent<engine::UiRect>()->size.x, 6 + 40 + 4 + 30 + 6);
  label->SetText("免费领取");  // four wide characters
  ui().RebuildLayoutImmediate(bg);
  // Wide characters take the full 20 each, so the label grows from 40 to 80 and the icon moves
  // from 50 to 90 in one rebuild.
  EXPECT_FLOAT_EQ(Of(icon, bg).left, 6 + 80 + 4);
}

TEST_F(LayoutRebuild, InnerLayoutsSettleBeforeOuterOnes) {
  engine::Node* outer = Box(canvas, "Outer", 0, 0, 300, 10);
  auto* og = outer->AddComponent<engine::LayoutGroup>();
  og->fitContent = true;
  engine::Node* inner = Box(outer, "Inner", 0, 0, 300, 10);
  inner->AddComponent<engine::LayoutGroup>()->fitContent = true;
  Box(inner, "R1", 0, 0, 100, 40);
  Box(inner, "R2", 0, 0, 100, 40);
  engine::Node* after = Box(outer, "After", 0, 0, 100, 20);
  ui().RebuildLayoutImmediate(outer);
  // The inner group starts 10 high and grows to 40 + 40 = 80. Had the outer group placed its
  // children first, this top would be 10.
  EXPECT_FLOAT_EQ(Of(after, outer).top, 80);
  EXPECT_FLOAT_EQ(outer->GetComponent<engine::UiRect>()->size.y, 100);
}

TEST_F(LayoutRebuild, AGridFillsRowsOfItsColumnCount) {
  engine::Node* grid = Box(canvas, "Grid", 0, 0, 400, 10);
  auto* g = grid->AddComponent<engine::LayoutGroup>();
  g->direction = engine::LayoutGroup::Direction::Grid;
  g->cellSize = {100, 50};
  g->gridSpacing = {10, 5};
  g->columns = 3;
  g->fitContent = true;
  std::vector<engine::Node*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Box(grid, "Cell" + std::to_string(i), 0, 0, 1, 1));
  ui().RebuildLayoutImmediate(grid);
  // Index 2 is column 2 of row 0: 2 * (100 + 10) = 220. Index 4 is column 1 of row 1: left 110,
  // top 50 + 5 = 55. The cells are built 1 x 1 and take their size from cellSize.
  ExpectEdges(Of(cells[2], grid), {220, 0, 100, 50}, "third in the first row");
  ExpectEdges(Of(cells[4], grid), {110, 55, 100, 50}, "second in the second row");
  EXPECT_FLOAT_EQ(grid->GetComponent<engine::UiRect>()->size.y, 105);
}

TEST_F(LayoutRebuild, RowsNeverRebuiltByCodeAreLaidOutBeforeATap) {
  // Rows made from one template stand on one spot until a layout places them;
  // without that, the last row would cover every other.
  engine::Node* list = Box(canvas, "_Tsfm_Items", 0, 0, 400, 600);
  list->AddComponent<engine::LayoutGroup>();
  std::vector<engine::Button*> rows;
  for (int i = 0; i < 3; ++i) rows.push_back(Btn(list, "Row" + std::to_string(i), 0, 0, 400, 100));
  int* clicks = Clicks(rows[0]);
  // No rebuild is asked for here, so the tap has to find the rows already moved apart.
  const auto r = ui().TapNode(rows[0]->node());
  EXPECT_EQ(r.outcome, engine::TapOutcome::Reached) << r.Describe();
  EXPECT_EQ(*clicks, 1);
}

}  // namespace
