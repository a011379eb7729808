/*
 * Covers the table layout group and the section that uses it as its content. The table tests build
 * a bare table with Table(), run a layout pass through UiLayout::Rebuild and compare cell
 * rectangles, which are measured from the table's centre with y upward. The section tests go
 * through Make(), which returns a section already laid out, so a test that changes it calls
 * RefreshLayout again before measuring. Tests that depend on destruction or on Start advance the
 * engine by a step first.
 */
#include "ui/UISection.h"

#include <gtest/gtest.h>

#include "platform/ui/LayoutElement.h"
#include "platform/ui/UiLayout.h"
#include "ui/TableLayoutGroup.h"
#include "ui/WidgetTestFixture.h"

namespace {

using platform::GameObject;
using platform::RectTransform;
using UI::TableLayoutGroup;
using UI::UISection;

class TableLayoutTest : public WidgetTestFixture {
 protected:
  // The cells start at 9 by 9, a size no test expects, so a right cell rectangle shows that the
  // group sized them.
  TableLayoutGroup* Table(platform::Vector2 size, int columns, int items) {
    RectTransform* rt = Rect("Table", nullptr, size);
    auto* table = rt->gameObject()->AddComponent<TableLayoutGroup>();
    table->constraintCount = columns;
    for (int i = 0; i < items; ++i) Rect("Cell" + std::to_string(i), rt->gameObject(), {9, 9});
    return table;
  }
  // Where the table put its i-th item.
  static platform::LayoutRect Cell(TableLayoutGroup* table, int i) {
    return table->transform()
        ->GetChild(i)
        ->gameObject()
        ->GetComponent<RectTransform>()
        ->WorldRect();
  }
};

TEST_F(TableLayoutTest, RowsAreCountedFromTheItems) {
  struct Case {
    int items, columns, rows;
  };
  // Rows are items over columns rounded up, with at least one: 5 / 2 gives 3, 1 / 4 gives 1, and 0
  // / 2 still gives 1.
  for (Case c : {Case{5, 2, 3}, Case{0, 2, 1}, Case{4, 2, 2}, Case{1, 4, 1}}) {
    SCOPED_TRACE(std::to_string(c.items) + " items in " + std::to_string(c.columns));
    TableLayoutGroup* table = Table({4, 6}, c.columns, c.items);
    EXPECT_EQ(table->GetRowCount(), c.rows);  // before any pass: from the children
    platform::UiLayout::Rebuild(table->gameObject());
    EXPECT_EQ(table->GetRowCount(), c.rows);
    GameObject::DestroyImmediate(table->gameObject());
  }
}

TEST_F(TableLayoutTest, ChildrenThatIgnoreLayoutAreNotCounted) {
  TableLayoutGroup* table = Table({4, 6}, 2, 2);
  RectTransform* extra = Rect("Overlay", table->gameObject(), {1, 1});
  extra->gameObject()->AddComponent<platform::LayoutElement>()->ignoreLayout = true;
  Rect("Third", table->gameObject(), {1, 1});
  EXPECT_EQ(table->GetRowCount(), 2);
}

TEST_F(TableLayoutTest, AspectCellsFillTheWidth) {
  TableLayoutGroup* table = Table({4.3f, 8}, 4, 6);
  table->m_RowSizing = RowSizeType::Aspect;
  table->m_Aspect = 1.5f;
  table->spacing = {0.1f, 0.2f};
  platform::UiLayout::Rebuild(table->gameObject());
  // Three gaps of 0.1 leave 4.3 - 0.3 = 4 for four columns, so cells are 1 wide, and the aspect
  // 1.5 makes them 1.5 high. The table's height of 8 plays no part in the cell size.
  EXPECT_FLOAT_EQ(table->cellSize.x, 1);
  EXPECT_FLOAT_EQ(table->cellSize.y, 1.5f);
  EXPECT_EQ(table->constraint, platform::GridConstraint::FixedColumnCount);
  // Filled from the upper-left corner: the fifth item starts the second row.
  auto cell = [&](int i) { return Cell(table, i); };
  EXPECT_NEAR(cell(0).x, -2.15f, 1e-5f);
  EXPECT_NEAR(cell(0).yMax(), 4, 1e-5f);
  EXPECT_NEAR(cell(3).xMax(), 2.15f, 1e-5f);
  EXPECT_NEAR(cell(4).x, -2.15f, 1e-5f);
  EXPECT_NEAR(cell(4).yMax(), 4 - 1.5f - 0.2f, 1e-5f);
}

TEST_F(TableLayoutTest, TheGridFillsFromItsStartCorner) {
  using platform::GridCorner;
  // Five items in two columns of a 4 x 6 table: 2 x 2 cells in three rows, the short last row
  // against the starting side.
  struct Case {
    const char* name;
    GridCorner corner;
    platform::Vector2 first, fifth;  // left edge and top of items 0 and 4
  };
  // The table spans x -2 to 2 and y -3 to 3. Item 4 is in the third row, two cells of height 2
  // away from the first: starting at an upper corner its top goes from 3 down to -1, at a lower
  // corner from -1 up to 3.
  const Case cases[] = {
      {"upper left", GridCorner::UpperLeft, {-2, 3}, {-2, -1}},
      {"upper right", GridCorner::UpperRight, {0, 3}, {0, -1}},
      {"lower left", GridCorner::LowerLeft, {-2, -1}, {-2, 3}},
      {"lower right", GridCorner::LowerRight, {0, -1}, {0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableLayoutGroup* table = Table({4, 6}, 2, 5);
    table->startCorner = c.corner;
    platform::UiLayout::Rebuild(table->gameObject());
    auto cell = [&](int i) { return Cell(table, i); };
    EXPECT_NEAR(cell(0).x, c.first.x, 1e-5f);
    EXPECT_NEAR(cell(0).yMax(), c.first.y, 1e-5f);
    EXPECT_NEAR(cell(4).x, c.fifth.x, 1e-5f);
    EXPECT_NEAR(cell(4).yMax(), c.fifth.y, 1e-5f);
    EXPECT_FLOAT_EQ(table->cellSize.x, 2);
    EXPECT_FLOAT_EQ(table->cellSize.y, 2);
    GameObject::DestroyImmediate(table->gameObject());
  }
}

TEST_F(TableLayoutTest, DynamicRowsShareTheHeight) {
  TableLayoutGroup* table = Table({4, 7}, 2, 5);
  table->spacing = {0, 0.5f};
  table->padding = {0.5f, 0.5f, 0.5f, 0.5f};
  platform::UiLayout::Rebuild(table->gameObject());
  // Padding takes 0.5 from both sides, leaving (4 - 1) / 2 = 1.5 per column. In height, padding
  // takes 1 and the two gaps between three rows take another 1, leaving 5 / 3.
  EXPECT_FLOAT_EQ(table->cellSize.x, 1.5f);
  EXPECT_FLOAT_EQ(table->cellSize.y, (7 - 1 - 1) / 3.0f);
}

TEST_F(TableLayoutTest, NoColumnsOrNoRoomAreSafe) {
  TableLayoutGroup* table = Table({1, 1}, 0, 3);
  table->spacing = {2, 2};
  logs.Clear();
  platform::UiLayout::Rebuild(table->gameObject());
  // The column count of 0 is reported once and raised to 1. Three rows then need two gaps of 2 in
  // a height of 1, and (1 - 4) / 3 would be -1, so the cell size has to be held at 0 or more.
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 1);
  EXPECT_EQ(table->constraintCount, 1);
  EXPECT_GE(table->cellSize.x, 0);
  EXPECT_GE(table->cellSize.y, 0);
}

class UISectionTest : public WidgetTestFixture {
 protected:
  // Makes a section 4 wide in a list 5 wide. Settings and items are in place before SetWidth and
  // RefreshLayout, so the one pass at the end measures the finished section. The parent member is
  // left pointing at the list for tests that look at what remains in it.
  UISection* Make(const std::string& header, int items, bool destroyChildren = false) {
    parent = Rect("ArtifactList", nullptr, {5, 20})->gameObject();
    UISection* section = UISection::CreateSection<TableLayoutGroup>(
        parent, header, {0.2f, 0.3f, 0.4f, 1}, destroyChildren);
    // The cast holds because CreateSection was given TableLayoutGroup as its group type.
    auto* table = static_cast<TableLayoutGroup*>(section->layoutGroup());
    table->constraintCount = 2;
    table->m_RowSizing = RowSizeType::Aspect;
    for (int i = 0; i < items; ++i) {
      RectTransform* item = Rect("Item" + std::to_string(i), nullptr, {1, 1});
      section->AddChild(item->transform(), true);
    }
    section->SetWidth(4);
    section->RefreshLayout();
    return section;
  }
  static float Top(RectTransform* rt) { return rt->WorldRect().yMax(); }
  static float Bottom(RectTransform* rt) { return rt->WorldRect().y; }

  GameObject* parent = nullptr;
};

TEST_F(UISectionTest, StacksSpacerHeaderContentSpacer) {
  UISection* section = Make("Artifacts", 3);
  EXPECT_EQ(section->HeaderText()->GetText(), "Artifacts");
  EXPECT_EQ(section->backgroundSprite->color, (platform::Color{0.2f, 0.3f, 0.4f, 1}));
  RectTransform* top = section->topPadder.Get();
  RectTransform* header = section->HeaderText()->GetComponent<RectTransform>();
  RectTransform* content = section->layoutGroupTransform.Get();
  RectTransform* whole = section->sectionRT.Get();
  EXPECT_FLOAT_EQ(top->width(), 4);
  EXPECT_FLOAT_EQ(top->height(), 0.3f);
  EXPECT_NEAR(Top(top), Top(whole), 1e-5f);
  EXPECT_NEAR(Top(header), Bottom(top), 1e-5f);
  EXPECT_NEAR(Top(content), Bottom(header), 1e-5f);
  // Content: 4 - 0.2 - 0.2 wide, two square cells across, two rows.
  EXPECT_FLOAT_EQ(content->width(), 3.6f);
  // Two columns share 3.6, so cells are 1.8 square, and three items fill two rows: 2 * 1.8 = 3.6.
  EXPECT_NEAR(content->height(), 3.6f, 1e-5f);
  EXPECT_NEAR(whole->height(), 0.3f + 0.5f + 3.6f, 1e-5f);
  EXPECT_NEAR(content->WorldRect().x, whole->WorldRect().x + 0.2f, 1e-5f);
  EXPECT_FLOAT_EQ(section->HeaderText()->label()->margin.left, 0.2f);
  EXPECT_FLOAT_EQ(content->transform()->GetChild(2)->localPosition().z, -0.01f);
}

TEST_F(UISectionTest, EmptyHeaderHidesAndFixedContentReachesTheTopSpacer) {
  UISection* section = Make("Artifacts", 2);
  section->SetSize(5, 6);
  RectTransform* content = section->layoutGroupTransform.Get();
  RectTransform* whole = section->sectionRT.Get();
  section->RefreshLayout();
  EXPECT_FLOAT_EQ(whole->width(), 5);
  EXPECT_FLOAT_EQ(whole->height(), 6);
  // 0.3 is the top spacer and 0.5 the header, which is still shown here.
  EXPECT_NEAR(Top(content), Top(whole) - 0.3f - 0.5f, 1e-5f);
  EXPECT_NEAR(Bottom(content), Bottom(whole), 1e-5f);
  EXPECT_NEAR(content->width(), 5 - 0.4f, 1e-5f);
  section->SetTextString("");
  EXPECT_FALSE(section->HeaderText()->gameObject()->activeSelf());
  // SetTextString does not place the content again by itself; SetContentPadding works out the
  // offsets anew, now with a header height of 0.
  section->SetContentPadding(0.1f, 0.3f, 0.1f, 0.2f);
  section->RefreshLayout();
  EXPECT_NEAR(Top(content), Top(whole) - 0.3f, 1e-5f);
  EXPECT_NEAR(Bottom(content), Bottom(whole) + 0.2f, 1e-5f);
  engine.Step(1, dt);  // the fitters are gone and the size holds
  section->RefreshLayout();
  EXPECT_FLOAT_EQ(whole->height(), 6);
  section->SetWidth(3);  // a fixed section keeps its height
  EXPECT_FLOAT_EQ(whole->width(), 3);
  EXPECT_FLOAT_EQ(whole->height(), 6);
}

TEST_F(UISectionTest, ItemsOutliveTheirSectionInOrderUnlessAskedOtherwise) {
  for (bool destroyChildren : {false, true}) {
    SCOPED_TRACE(destroyChildren ? "items go with it" : "items stay");
    UISection* section = Make("Deck", 3, destroyChildren);
    // Destroy takes effect by the end of the following step, in which OnDestroy hands the items to
    // the section's parent, the list read below. With destroyChildren set they stay under the
    // content and go with it.
    GameObject::Destroy(section->gameObject());
    engine.Step(1, dt);
    std::vector<std::string> left;
    for (platform::Transform* child : parent->transform()->children()) {
      left.push_back(child->gameObject()->name());
    }
    EXPECT_EQ(left, destroyChildren ? std::vector<std::string>{}
                                    : (std::vector<std::string>{"Item0", "Item1", "Item2"}));
    GameObject::Destroy(parent);
    engine.Step(1, dt);
  }
}

TEST_F(UISectionTest, TemplateSettingsAreCopiedOntoTheNewTable) {
  GameObject* holder = GameObject::Create("Settings");
  holder->SetActive(false);
  auto* settings = holder->AddComponent<TableLayoutGroup>();
  settings->constraintCount = 3;
  settings->spacing = {0.1f, 0.1f};
  settings->m_RowSizing = RowSizeType::Aspect;
  settings->m_Aspect = 1.2f;
  settings->startCorner = platform::GridCorner::LowerRight;
  parent = Rect("List", nullptr, {5, 20})->gameObject();
  UISection* section = UISection::CreateSectionFromTemplate<TableLayoutGroup>(
      parent, "Cards", platform::Color::White(), false, *settings);
  auto* table = static_cast<TableLayoutGroup*>(section->layoutGroup());
  // CreateSection gives the new group its default values first; these checks show that
  // CopyComponentFields then replaced them with the ones from settings.
  EXPECT_EQ(table->constraintCount, 3);
  EXPECT_FLOAT_EQ(table->m_Aspect, 1.2f);
  EXPECT_EQ(table->spacing, (platform::Vector2{0.1f, 0.1f}));
  EXPECT_EQ(table->startCorner, platform::GridCorner::LowerRight);
}

TEST_F(UISectionTest, SectionMadeWithoutTheCreationCallsSaysSo) {
  logs.Clear();
  // Adding the component directly skips Finish, so layoutGroup_ stays empty and Start logs the
  // error in the next step. The other handles are empty as well, which is why Awake tests them
  // before use.
  GameObject::Create("Loose")->AddComponent<UISection>();
  engine.Step(1, dt);
  EXPECT_TRUE(logs.Contains("Loose was improperly initialized!  Use the UISection.CreateSection"));
}

}  // namespace
