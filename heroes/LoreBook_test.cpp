// The lore book: which stories and buttons it holds, the rows of buttons, where it opens and how
// it glides there, and what the reading area and the bottom of the list select.
#include <algorithm>

#include "data/LocalizationModel.h"
#include "heroes/HelperTestFixture.h"
#include "heroes/LoreBookScript.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/ScrollView.h"
#include "ui/PanelModel.h"

namespace {

using heroes_test::HelperFixture;

// Runs the lore book on a roster built by the base fixture: a test unlocks stories or sets hero
// levels, opens the book with Open, then advances the engine until layout or gliding is done and
// compares border, selection and list position. Stories and levels must be set before Open, since
// the tests check the book as built from them. The book is kept in a member so that TearDown can
// destroy it ahead of the panel model and the localization it was opened with.
class LoreBookTest : public HelperFixture {
 protected:
  void SetUp() override {
    HelperFixture::SetUp();
    localization_ = platform::GameObject::Create("Localization");
    localization_->AddComponent<LocalizationModel>();
    // The panel list is reached through the class rather than an object, so it is emptied here to
    // keep one test's panels out of the next.
    PanelModel::allPanels().clear();
    panels_ = platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
  }
  void TearDown() override {
    // Null when a test never opened a book. The teardown runs in the reverse order of SetUp, with
    // the base fixture last.
    if (book) platform::GameObject::DestroyImmediate(book->gameObject());
    platform::GameObject::DestroyImmediate(panels_->gameObject());
    platform::GameObject::DestroyImmediate(localization_);
    HelperFixture::TearDown();
  }
  // The stories of the first `count` heroes of the roster order are unlocked.
  void UnlockStories(int count) {
    const auto& sorted = roster->GetAllHelperInfosSorted();
    // A count above the roster size simply unlocks every hero.
    for (int i = 0; i < count && i < static_cast<int>(sorted.size()); ++i) {
      roster->UnlockHelperStory(sorted[i]->ID);
    }
  }
  LoreBookScript* Open(const std::string& id) {
    // Replaces the remembered book without destroying it, so a test that opens a second one must
    // destroy the first itself.
    book = PanelFactory::CreateLoreBookPanel(id);
    return book;
  }
  // Runs until every entry has been laid out.
  void LayOut() { engine_.RunFor(LoreBookItemScript::kLayoutDelaySeconds + 0.05); }
  int Shown() const {
    return static_cast<int>(std::count_if(book->bookListObjects.begin(),
                                          book->bookListObjects.end(),
                                          [](LoreBookItemScript* e) { return e != nullptr; }));
  }
  // Null when the hero has no button in the open book, which tests check before pressing it.
  LoreBookHelperButton* ButtonOf(HelperID id) const {
    for (LoreBookHelperButton* b : book->helperButtonObjects) {
      if (b && b->helperId == id) return b;
    }
    return nullptr;
  }
  // Whether the shared border sits on this button.
  static bool Bordered(const LoreBookHelperButton* button) {
    // The border is one object moved from icon to icon, so its parent tells which button is
    // highlighted, and two buttons of a book cannot both pass.
    return button && button->border && button->mainIcon &&
           button->border->transform()->parent() == button->mainIcon->transform();
  }
  // 1 is the top of the list and 0 its bottom.
  float Position() const { return book->scrollRect->verticalNormalizedPosition(); }

  LoreBookScript* book = nullptr;

 private:
  platform::GameObject* localization_ = nullptr;
  PanelModel* panels_ = nullptr;
};

TEST_F(LoreBookTest, ANewGameHoldsOnlyTheSwordMastersStory) {
  ASSERT_NE(Open(""), nullptr);
  EXPECT_EQ(Shown(), 1);
  ASSERT_NE(book->bookListObjects[0], nullptr);
  LoreBookItemScript* entry = book->bookListObjects[0];
  EXPECT_EQ(entry->titleText->GetText(), "Sword Master");
  EXPECT_NE(entry->storyText->GetText().find("swordsman"), std::string::npos);
  EXPECT_EQ(entry->icon->spriteName(), "ZEZADEVUDIZ");
  EXPECT_EQ(book->selectedButton, book->helperButtonObjects[0]);
  EXPECT_EQ(book->selectedButton->buttonId, "ZEZADEVUDIZ");
  EXPECT_EQ(book->title->GetText(), "Story");
}

TEST_F(LoreBookTest, BoughtHeroesAndUnlockedStoriesAreListedTenButtonsToARow) {
  struct Case {
    int stories;
    int bought;
    // Buttons expected in each row that has some, the sword master's included: 24 stories and his
    // own make 25, so 10, 10 and 5.
    std::vector<int> rows;
  } cases[] = {
      {0, 0, {1}},
      {8, 1, {10}},          // the ninth hero is listed for being bought
      {24, 0, {10, 10, 5}},  // 25 characters with the sword master
      {37, 0, {10, 10, 10, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stories);
    // The cases share one roster, so stories and levels of the previous case are wiped first.
    roster->helperStoryUnlocked.clear();
    for (HelperInfo* info : roster->GetAllHelperInfosSorted()) info->level = 0;
    UnlockStories(c.stories);
    // Bought heroes start right after the unlocked ones, so none is counted twice: with 8 stories,
    // index 8 is bought, giving 8 + 1 + 1 = 10 entries.
    for (int i = 0; i < c.bought; ++i) roster->GetAllHelperInfosSorted()[c.stories + i]->level = 1;
    if (book) platform::GameObject::DestroyImmediate(book->gameObject());
    ASSERT_NE(Open(""), nullptr);
    std::vector<int> rows;
    for (platform::GameObject* row : book->helperButtonRowObjects) {
      // Empty slots and rows without buttons are left out of the comparison; the buttons hang
      // under the row's first child.
      if (!row) continue;
      const int buttons = row->transform()->GetChild(0)->childCount();
      if (buttons > 0) rows.push_back(buttons);
    }
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(Shown(), c.stories + c.bought + 1);
    // The row list has the same size in every case, 38 / 10 + 1 = 4, however few rows carry
    // buttons.
    EXPECT_EQ(book->helperButtonRowObjects.size(), 38u / 10 + 1);
  }
}

TEST_F(LoreBookTest, AHeroNotListedOpensOnTheSwordMasterWithoutScrolling) {
  UnlockStories(3);
  ASSERT_NE(Open("H30"), nullptr);
  EXPECT_EQ(book->selectedButton, book->helperButtonObjects[0]);
  LayOut();
  // The extra time would reveal a scroll that starts only after the layout.
  engine_.RunFor(1.0);
  EXPECT_FALSE(book->scrollToHelper);
  EXPECT_FLOAT_EQ(Position(), 1.0f);
}

TEST_F(LoreBookTest, AListedHeroIsReachedAfterTheScrollTimeAndSnappedByOneSecond) {
  UnlockStories(37);
  ASSERT_NE(Open("H20"), nullptr);
  LoreBookHelperButton* target = ButtonOf(HelperID::H20);
  ASSERT_EQ(book->selectedButton, target);
  // The glide needs the heights of the stories above the target, so it starts only some time after
  // opening.
  ASSERT_TRUE(engine_.RunUntil([&] { return book->scrollToHelper; }, 60));
  EXPECT_TRUE(Bordered(target));
  EXPECT_GT(target->lengthBeforeThisItem, 0.0f);
  const float goal = book->normalizedPositionToScrollTo;
  EXPECT_GT(goal, 0.0f);
  EXPECT_LT(goal, 1.0f);
  // Under way: part of the distance, not all of it.
  engine_.RunFor(0.3);
  EXPECT_LT(Position(), 1.0f);
  // 0.3 of the 0.75 scroll time has gone, so the list must have left the top yet still be short of
  // the goal.
  EXPECT_GT(Position(), goal + 0.001f);
  EXPECT_FALSE(book->scrollRect->interactable);
  // Arrived once the scroll time has passed.
  ASSERT_TRUE(engine_.RunUntil(
      [&] { return book->scrolledTime >= book->scrollTime || !book->scrollToHelper; }, 60));
  // Close is enough here; the exact goal is demanded below, once the flag drops and the position
  // is snapped.
  EXPECT_NEAR(Position(), goal, 0.002f);
  ASSERT_TRUE(engine_.RunUntil([&] { return !book->scrollToHelper; }, 20));
  EXPECT_FLOAT_EQ(Position(), goal);
  EXPECT_TRUE(book->scrollRect->interactable);
  EXPECT_EQ(book->selectedButton, target);
}

TEST_F(LoreBookTest, ATappedButtonGlidesToItsStoryAndTheReadingAreaSelectsIt) {
  UnlockStories(37);
  ASSERT_NE(Open(""), nullptr);
  LayOut();
  ASSERT_FALSE(book->scrollToHelper);
  LoreBookHelperButton* button = ButtonOf(HelperID::H10);
  ASSERT_NE(button, nullptr);
  button->HelperButtonHandler();
  EXPECT_TRUE(Bordered(button));
  // Pressing moves the border at once, while the selection waits for the story to reach the
  // reading area.
  EXPECT_NE(book->selectedButton, button);  // not before the story is read
  ASSERT_TRUE(engine_.RunUntil([&] { return !book->scrollToHelper; }, 90));
  // Gives the entries a chance to meet the reading area at the final position.
  engine_.Step(2);
  EXPECT_EQ(book->selectedButton, button);
  EXPECT_TRUE(Bordered(button));
}

TEST_F(LoreBookTest, TheBottomOfTheListHighlightsTheLastButton) {
  UnlockStories(37);
  ASSERT_NE(Open(""), nullptr);
  LayOut();
  LoreBookHelperButton* first = book->selectedButton;
  book->scrollRect->SetVerticalNormalizedPosition(0);
  engine_.Step();
  EXPECT_TRUE(Bordered(book->lastHelperButton));
  // With all 37 stories unlocked, the last button belongs to the last hero of the roster order.
  EXPECT_EQ(book->lastHelperButton->helperId, roster->GetAllHelperInfosSorted().back()->ID);
  EXPECT_EQ(book->selectedButton, first);  // the selection itself stays
}

}  // namespace
