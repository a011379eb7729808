// The set screen: the sections of a tab (featured, recommended for the build, the rest, the
// completed sets), the rows it makes per tab, the tab it remembers, the unique line, and the
// crafting button that opens it only once crafting is unlocked.
#include <gtest/gtest.h>

#include "data/LocalizationModel.h"
#include "equipment/EquipmentTestFixture.h"
#include "equipment/ui/CraftableEquipmentSet.h"
#include "equipment/ui/EquipmentCraftingButtonScript.h"
#include "equipment/ui/EquipmentSetCraftButton.h"
#include "equipment/ui/EquipmentSetInfoPanels.h"
#include "equipment/ui/EquipmentSetPanelScript.h"
#include "equipment/ui/EquipmentSortDropDownMenu.h"
#include "foundation/ZVConst.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "testing/ScreenPress.h"
#include "ui/PanelModel.h"
#include "ui/RichTextLabel.h"
#include "ui/TextDropDownItem.h"

namespace {

using equipment_test::ItemDict;

// Shared ground for the tests of the set screen and the panels opened from it. The panel list and
// the two server values are static, so what one test leaves in them would reach the next; SetUp
// empties the list, and TearDown empties it again and puts the values back. The names used but not
// declared here, such as model, player, maxStage and engine_, come from the base fixture, so its
// SetUp runs first and its TearDown last.
class EquipmentSetPanelTest : public equipment_test::EquipmentFixture {
 protected:
  void SetUp() override {
    EquipmentFixture::SetUp();
    // Entries left from an earlier test would be found by NewestPanel and counted by the crafting
    // button test, so the list starts empty.
    PanelModel::allPanels().clear();
    panels = platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
    // Lies above the unlock stage of 500 that the crafting button test sets; that test replaces it
    // with 499 and 500.
    maxStage = 600;
  }
  void TearDown() override {
    // Takes things down in the reverse of SetUp: the open panels, then the PanelModel, then the
    // base fixture. A handle whose panel is already gone gives null and is passed over, which
    // happens where a test has closed its panel itself.
    for (const auto& p : PanelModel::allPanels()) {
      if (PanelScript* panel = p.Get()) platform::GameObject::DestroyImmediate(panel->gameObject());
    }
    PanelModel::allPanels().clear();
    platform::GameObject::DestroyImmediate(panels->gameObject());
    // Tests write 1, 10, 500 or 1000 into these statics, so they are put back here even when a
    // test ended early on a failed ASSERT.
    ServerVarsModel::unlockStageCraftingPower = unlockStage_;
    ServerVarsModel::craftingPowerForUniqueCrafting = uniquePower_;
    EquipmentFixture::TearDown();
  }
  // Makes a set complete by putting each of its pieces on the look list. Completion is therefore
  // held by the model under the set's id: a copy from PlainSets becomes complete too, although
  // nothing in the copy changes. The list of pieces is dereferenced unchecked, so the set must
  // have one, which PlainSets makes sure of for its own results.
  void HoldAll(EquipmentSet set) {
    for (const EquipmentMetaData* piece : *model->GetEquipmentsFromSet(set)) {
      model->AddToLookList(piece->EquipmentId);
    }
  }
  // The sets of a kind, as plain copies without highlight, rank or announcement.
  std::vector<EquipmentSetInfo> PlainSets(EquipmentSetType type, size_t n) {
    std::vector<EquipmentSetInfo> out;
    // Walks the model's set order, so a position in the result also stands for document order,
    // which the expected groups rely on.
    for (EquipmentSet set : model->SetOrder()) {
      const EquipmentSetInfo* info = model->GetEquipmentSetInfo(set);
      const auto* pieces = model->GetEquipmentsFromSet(set);
      // Once n sets are gathered the size test skips the remaining ones. There may be fewer than
      // n, so callers assert the size before they index. The null test on the pieces has to come
      // before the empty test.
      if (info == nullptr || info->setType != type || out.size() == n || !pieces ||
          pieces->empty()) {
        continue;
      }
      EquipmentSetInfo copy = *info;
      // These three fields steer the grouping. Clearing them keeps the shipped data out of the
      // expected results, and since this is a copy the model's own record keeps its values.
      copy.IsHighlighted = false;
      copy.buildTypePriority.clear();
      copy.notificationStatus = EquipSetNotificationStatus::None;
      out.push_back(copy);
    }
    return out;
  }
  // The pointers lead into the given vector, so it must outlive them and must not grow while they
  // are in use. The grouping functions take their list by value, so each call gets a fresh one.
  static std::vector<const EquipmentSetInfo*> Pointers(const std::vector<EquipmentSetInfo>& sets) {
    std::vector<const EquipmentSetInfo*> out;
    for (const EquipmentSetInfo& info : sets) out.push_back(&info);
    return out;
  }

  // A press as a finger makes it, once the panels just opened have grown to their size.
  void Press(platform::Button* button) {
    engine_.RunFor(0.5);
    EXPECT_PRESS(engine_, button);
  }
  PanelModel* panels = nullptr;
  testing_support::TouchScreen screen_{engine_};

 private:
  // Read when the fixture object is built, which is before SetUp and the test body can change
  // them. The test framework builds a new fixture for each test.
  int unlockStage_ = ServerVarsModel::unlockStageCraftingPower;
  int uniquePower_ = ServerVarsModel::craftingPowerForUniqueCrafting;
};

// Seven plain Rare sets are each given one role, then grouped under different builds. The
// positions 0 to 6 in the tables below are positions in this vector.
TEST_F(EquipmentSetPanelTest, ATabIsGroupedIntoFeaturedRecommendedRemainingAndCompleted) {
  std::vector<EquipmentSetInfo> sets = PlainSets(EquipmentSetType::Rare, 7);
  ASSERT_EQ(sets.size(), 7u);
  const int pet = static_cast<int>(EquipmentBuildType::Pet);
  sets[0].IsHighlighted = true;
  // A lower number is a better rank. For the pet build sets 2, 4, 3 and 1 hold ranks 1, 2, 3 and
  // 5, so with two recommended the picks are 2 and then 4.
  sets[1].SetBuildPriority(pet, 5);
  sets[2].SetBuildPriority(pet, 1);
  sets[3].SetBuildPriority(pet, 3);
  sets[4].SetBuildPriority(pet, 2);
  HoldAll(sets[5].setID);  // complete and seen: last
  HoldAll(sets[6].setID);  // complete, still to be seen: leads the rest
  // This status is the sole difference between sets 5 and 6, both of which are held in full. It
  // moves set 6 out of the completed section to the head of the rest.
  sets[6].notificationStatus = EquipSetNotificationStatus::Active;
  // Turns positions into set ids so that the tables stay readable. It reads the vector by
  // reference, so it must be called while that is alive.
  auto ids = [&](std::initializer_list<int> at) {
    std::vector<EquipmentSet> out;
    for (int i : at) out.push_back(sets[static_cast<size_t>(i)].setID);
    return out;
  };
  // The first case leaves 6, 1 and 3 as the rest: 6 leads as unseen, then 1 stands before 3 by
  // document order although its rank of 5 is worse than 3. The other cases have no build, a build
  // without ranks, or a limit of 0; the ranked sets then fall back into the rest as 6, 1, 2, 3, 4.
  const struct {
    const char* name;
    EquipmentBuildType build;
    int recommended;
    std::vector<EquipmentSetHeaderType> kinds;
    std::vector<std::vector<EquipmentSet>> members;
  } cases[] = {
      {"two recommended of four ranked",
       EquipmentBuildType::Pet,
       2,
       {EquipmentSetHeaderType::New, EquipmentSetHeaderType::Recommended,
        EquipmentSetHeaderType::EquipRarity, EquipmentSetHeaderType::Completed},
       {ids({0}), ids({2, 4}), ids({6, 1, 3}), ids({5})}},
      {"no build worn",
       EquipmentBuildType::None,
       2,
       {EquipmentSetHeaderType::New, EquipmentSetHeaderType::EquipRarity,
        EquipmentSetHeaderType::Completed},
       {ids({0}), ids({6, 1, 2, 3, 4}), ids({5})}},
      {"a build no set ranks",
       EquipmentBuildType::GoldGun,
       2,
       {EquipmentSetHeaderType::New, EquipmentSetHeaderType::EquipRarity,
        EquipmentSetHeaderType::Completed},
       {ids({0}), ids({6, 1, 2, 3, 4}), ids({5})}},
      {"none recommended on this tab",
       EquipmentBuildType::Pet,
       0,
       {EquipmentSetHeaderType::New, EquipmentSetHeaderType::EquipRarity,
        EquipmentSetHeaderType::Completed},
       {ids({0}), ids({6, 1, 2, 3, 4}), ids({5})}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<EquipmentSetSection> sections = EquipmentSetPanelScript::BuildSections(
        EquipmentSetTab::Rare, Pointers(sets), c.build, c.recommended);
    // Asserted first because the loop indexes the expected tables by section. It also shows that a
    // recommended section without sets is left out: three sections come back in the last three
    // cases, not four with an empty one.
    ASSERT_EQ(sections.size(), c.kinds.size());
    for (size_t i = 0; i < sections.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(sections[i].kind, c.kinds[i]);
      EXPECT_EQ(sections[i].sets, c.members[i]);
      // Exactly the top section carries the flag, whichever kind it is. A first header takes half
      // the height of the others, 0.5 against 1.
      EXPECT_EQ(sections[i].first, i == 0);
    }
  }
}

// Covers DefaultOrder, which unlike BuildSections also ranks the featured and the completed sets
// by build priority. Each group gets at least two sets whose priority order differs from their row
// order, or a tie, so that the two rules can be told apart.
TEST_F(EquipmentSetPanelTest, TheRecommendedSortRanksEachGroupByPriorityThenDocumentRow) {
  std::vector<EquipmentSetInfo> sets = PlainSets(EquipmentSetType::Legendary, 8);
  ASSERT_EQ(sets.size(), 8u);
  const int pet = static_cast<int>(EquipmentBuildType::Pet);
  // Two featured sets, the later ranked first; three ranked for the build, one tie.
  sets[0].IsHighlighted = true;
  sets[0].SetBuildPriority(pet, 9);
  sets[1].IsHighlighted = true;
  sets[1].SetBuildPriority(pet, 2);
  // Sets 2 and 4 tie at priority 4 behind set 3 at priority 1. With two places, set 3 takes the
  // first and set 2 the second by its lower row, so set 4 drops into the rest behind the unseen
  // set 7.
  sets[2].SetBuildPriority(pet, 4);
  sets[3].SetBuildPriority(pet, 1);
  sets[4].SetBuildPriority(pet, 4);
  // Complete and seen, the later ranked first; complete and unseen leads the rest.
  HoldAll(sets[5].setID);
  // Priorities 7 and 3 put set 6 before set 5 for the pet build. Without a build the priorities do
  // not count and the rows give 5, 6.
  sets[5].SetBuildPriority(pet, 7);
  HoldAll(sets[6].setID);
  sets[6].SetBuildPriority(pet, 3);
  HoldAll(sets[7].setID);
  sets[7].notificationStatus = EquipSetNotificationStatus::Active;
  // Makes the row equal to the position in the vector, so the expected order on a tie can be read
  // straight from the indices.
  for (size_t i = 0; i < sets.size(); ++i) sets[i].InfoDocRow = static_cast<int>(i);
  auto ids = [&](std::initializer_list<int> at) {
    std::vector<EquipmentSet> out;
    for (int i : at) out.push_back(sets[static_cast<size_t>(i)].setID);
    return out;
  };
  using H = EquipmentSetHeaderType;
  const struct {
    const char* name;
    EquipmentBuildType build;
    int recommended;
    std::vector<H> kinds;
    // Given per group here, where the other grouping test derives it from the index; in both
    // tables it is the top group alone.
    std::vector<bool> first;
    std::vector<std::vector<EquipmentSet>> members;
  } cases[] = {
      {"two of three recommended, the tie by row",
       EquipmentBuildType::Pet,
       2,
       {H::New, H::Recommended, H::EquipRarity, H::Completed},
       {true, false, false, false},
       {ids({1, 0}), ids({3, 2}), ids({7, 4}), ids({6, 5})}},
      {"no build: the rest by row after the unseen one",
       EquipmentBuildType::None,
       2,
       {H::New, H::EquipRarity, H::Completed},
       {true, false, false},
       {ids({0, 1}), ids({7, 2, 3, 4}), ids({5, 6})}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<EquipmentSetSection> sections =
        EquipmentSetPanelScript::DefaultOrder(Pointers(sets), c.build, c.recommended);
    ASSERT_EQ(sections.size(), c.kinds.size());
    for (size_t i = 0; i < sections.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(sections[i].kind, c.kinds[i]);
      EXPECT_EQ(sections[i].first, c.first[i]);
      EXPECT_EQ(sections[i].sets, c.members[i]);
    }
  }
  // Without featured or recommended sets the rest's header is the short first one, and it is
  // there even with no set left in it.
  std::vector<EquipmentSetInfo> done = PlainSets(EquipmentSetType::Legendary, 1);
  HoldAll(done[0].setID);
  const std::vector<EquipmentSetSection> only =
      EquipmentSetPanelScript::DefaultOrder(Pointers(done), EquipmentBuildType::Pet, 3);
  // The one set is complete, so neither a featured nor a recommended group arises even with up to
  // three recommendations allowed. What remains is the empty rest and the completed group.
  ASSERT_EQ(only.size(), 2u);
  EXPECT_EQ(only[0].kind, H::EquipRarity);
  EXPECT_TRUE(only[0].first);
  EXPECT_TRUE(only[0].sets.empty());
  EXPECT_EQ(only[1].kind, H::Completed);
}

// Three sets per tab are enough for one featured, one plain and one completed section. Without a
// build and with a limit of 0 there is no recommended section, so the indices 0, 1 and 2 are fixed
// below.
TEST_F(EquipmentSetPanelTest, EachTabNamesItsSections) {
  const struct {
    EquipmentSetTab tab;
    EquipmentSetType type;
    const char* featured;
    const char* rest;  // a text id, or empty for the composed "all ... sets"
    const char* completed;
  } cases[] = {
      {EquipmentSetTab::Unique, EquipmentSetType::Unique, "CRAFTING_SECTION_NEWEST",
       "UNIQUE_MISSING_SECTION", "UNIQUE_COMPLETED_SECTION"},
      {EquipmentSetTab::Event, EquipmentSetType::Event, "CRAFTING_SECTION_CURRENT",
       "CRAFTING_SECTION_PREVIOUS", "CRAFTING_SECTION_CRAFTED"},
      {EquipmentSetTab::Mythic, EquipmentSetType::Mythic, "CRAFTING_SECTION_NEWEST", "",
       "CRAFTING_SECTION_CRAFTED"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(EnumName(c.tab));
    std::vector<EquipmentSetInfo> sets = PlainSets(c.type, 3);
    ASSERT_EQ(sets.size(), 3u);
    sets[0].IsHighlighted = true;
    HoldAll(sets[2].setID);
    const std::vector<EquipmentSetSection> sections =
        EquipmentSetPanelScript::BuildSections(c.tab, Pointers(sets), EquipmentBuildType::None, 0);
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].header, c.featured);
    if (*c.rest) {
      EXPECT_EQ(sections[1].header, c.rest);
      EXPECT_TRUE(sections[1].headerIsId);
    } else {
      // The composed text depends on the current language, so there is no fixed id to compare with
      // and the flag is checked instead. The flag also tells the header to keep its text on a
      // language change.
      EXPECT_FALSE(sections[1].headerIsId) << "composed in the language of the moment";
    }
    EXPECT_EQ(sections[2].header, c.completed);
  }
}

// Counts the rows over all five tabs and compares the sum with a count taken from the model, so a
// set that is missing or listed twice shows up as a difference.
TEST_F(EquipmentSetPanelTest, TheScreenListsEverySetOnItsTabAndRemembersTheTab) {
  model->equipmentSetTab = EquipmentSetTab::Legendary;
  EquipmentSetPanelScript* panel = PanelFactory::CreateEquipmentSetPanel();
  ASSERT_NE(panel, nullptr);
  // Opening the screen must take over the stored tab, not reset it to the first one.
  EXPECT_EQ(model->equipmentSetTab, EquipmentSetTab::Legendary);
  const EquipmentSetTab tabs[] = {EquipmentSetTab::Unique, EquipmentSetTab::Mythic,
                                  EquipmentSetTab::Legendary, EquipmentSetTab::Rare,
                                  EquipmentSetTab::Event};
  size_t listed = 0;
  for (EquipmentSetTab tab : tabs) {
    SCOPED_TRACE(EnumName(tab));
    const EquipmentSetType type = EquipmentSetPanelScript::SetTypeOf(tab);
    for (platform::Component* child : panel->TabChildren(tab)) {
      // The children also include section headers; for those the cast gives null and they are not
      // counted.
      if (auto* row = dynamic_cast<EquipmentSetListItemBase*>(child)) {
        ++listed;
        ASSERT_NE(row->SetInfo(), nullptr);
        EXPECT_EQ(row->SetInfo()->setType, type);
        // Both sides are booleans: a unique row on another tab fails, and so does an ordinary row
        // on the unique tab.
        EXPECT_EQ(dynamic_cast<EquipmentUniqueListItem*>(row) != nullptr,
                  tab == EquipmentSetTab::Unique);
      }
    }
    // Rows are built for each tab at once, but just the remembered tab's content is switched on.
    EXPECT_EQ(panel->content[static_cast<size_t>(tab)].Get()->gameObject()->activeSelf(),
              tab == EquipmentSetTab::Legendary);
  }
  size_t expected = 0;
  for (const auto& [set, info] : model->GetEquipmentSetInfo()) {
    const auto* pieces = model->GetEquipmentsFromSet(set);
    // Adds 1 or 0 per set. A set counts if it has a kind and between one and five pieces; one with
    // six would get no row. The null test has to stand before the uses of the list.
    expected +=
        info.setType != EquipmentSetType::None && pieces && !pieces->empty() && pieces->size() <= 5;
  }
  EXPECT_EQ(listed, expected);
  // A tap on a tab shows it and the screen opens on it next time.
  Press(panel->tabButton[static_cast<size_t>(EquipmentSetTab::Unique)].Get());
  // The content array is indexed by tab, so 0 is the unique tab and 2 the legendary one that was
  // open before the tap.
  EXPECT_TRUE(panel->content[0].Get()->gameObject()->activeSelf());
  EXPECT_FALSE(panel->content[2].Get()->gameObject()->activeSelf());
  EXPECT_TRUE(panel->uniqueEquipmentTierDesc.Get()->activeSelf());
  EXPECT_EQ(model->equipmentSetTab, EquipmentSetTab::Unique);
}

// Follows one ordinary row and one unique row from nothing found to complete, checking the texts
// and the fading of the name.
TEST_F(EquipmentSetPanelTest, ASetRowShowsProgressUntilCompleteAndAUniqueRowItsPiece) {
  model->equipmentSetTab = EquipmentSetTab::Rare;
  EquipmentSetPanelScript* panel = PanelFactory::CreateEquipmentSetPanel();
  ASSERT_NE(panel, nullptr);
  EquipmentSetListItem* row = nullptr;
  for (platform::Component* child : panel->TabChildren(EquipmentSetTab::Rare)) {
    // Stops at the first row of the wanted type. If there is none, the last cast leaves null
    // behind, which the assertion after the loop catches.
    if ((row = dynamic_cast<EquipmentSetListItem*>(child))) break;
  }
  ASSERT_NE(row, nullptr);
  const size_t pieces = model->GetEquipmentsFromSet(row->set)->size();
  // Nothing of the set is held yet, so a set of four pieces would read 0/4.
  EXPECT_EQ(row->progressText.Get()->GetText(), "0/" + std::to_string(pieces));
  EXPECT_FALSE(row->bonusText1.Get()->GetText().empty());
  HoldAll(row->set);
  // The row is not updated directly here: it has to hear this delegate and replace its progress
  // with the active text. The piece is given as None, so the row must get by with the set alone.
  model->EquipmentCraftedDelegate.Invoke(row->set, EquipmentID::None);
  EXPECT_NE(
      row->progressText.Get()->GetText().find(LocalizationModel::GetLocalizedString("ACTIVE")),
      std::string::npos);

  EquipmentUniqueListItem* unique = nullptr;
  for (platform::Component* child : panel->TabChildren(EquipmentSetTab::Unique)) {
    if ((unique = dynamic_cast<EquipmentUniqueListItem*>(child))) break;
  }
  ASSERT_NE(unique, nullptr);
  ASSERT_NE(unique->equipmentInfo, nullptr);
  // A unique set's row stands for the first piece in the set's list, and this must be the very
  // record the model holds, not a copy.
  EXPECT_EQ(unique->equipmentInfo, model->GetEquipmentsFromSet(unique->set)->front());
  EXPECT_NE(unique->equipmentName.Get()->GetText().find(
                model->GetEquipmentTitleString(unique->equipmentInfo->EquipmentId, false)),
            std::string::npos);
  const EquipmentSetInfo* record = unique->SetInfo();
  // An alpha of 178/255, about 0.7, is that of INACTIVE_COLOUR_1 and marks a piece not found yet;
  // it goes to 1 once the set is complete.
  EXPECT_FLOAT_EQ(unique->equipmentName.Get()->label()->color.a, 178 / 255.0f) << "not found yet";
  // The set's first bonus, index 0, is put into the text without a colour tag for now. After
  // completion the same bonus is expected inside a grey tag, so the two comparisons tell the
  // states apart.
  EXPECT_EQ(unique->permanentBonusText.Get()->GetText(),
            LocalizationModel::GetLocalizedStringFormat("EQUIPMENT_UNIQUE_PERMANENT",
                                                        record->DisplayBonusString(0)));
  // The names of the bonuses worn, no amounts, on two lines.
  EXPECT_NE(unique->bonusText.Get()->GetText().find('\n'), std::string::npos);
  // Once its look is owned the set is complete and its type line says so.
  HoldAll(unique->set);
  // Called directly, so this part tests what the row draws and not which event makes it redraw.
  unique->UpdateText();
  EXPECT_NE(unique->equipmentType.Get()->GetText().find(" - "), std::string::npos);
  EXPECT_EQ(unique->permanentBonusText.Get()->GetText(),
            LocalizationModel::GetLocalizedStringFormat(
                "EQUIPMENT_UNIQUE_PERMANENT",
                std::string(ZVConst::COLORHEX_GRAY) + record->DisplayBonusString(0) + "</color>"));
  EXPECT_FLOAT_EQ(unique->equipmentName.Get()->label()->color.a, 1.0f);
}

// The fixture's crafting power lies below 10 and is at least 1, so changing the requirement alone
// moves the line from locked to available.
TEST_F(EquipmentSetPanelTest, TheUniqueLineSaysWhenUniqueCraftingOpens) {
  // Has to be set before the panel is made, because the line is first composed while it opens.
  ServerVarsModel::craftingPowerForUniqueCrafting = 10;
  EquipmentSetPanelScript* panel = PanelFactory::CreateEquipmentSetPanel();
  ASSERT_NE(panel, nullptr);
  const std::string locked = panel->uniqueDescrText.Get()->GetText();
  EXPECT_NE(locked.find(LocalizationModel::GetLocalizedStringFormat(
                "CRAFT_UNIQUE_EQUIPMENT_UNLOCK_REQ_LEVEL_DESCR", 10)),
            std::string::npos)
      << locked;
  ServerVarsModel::craftingPowerForUniqueCrafting = 1;
  // The changed requirement sends out nothing by itself. The shard event is what makes the open
  // panel compose the unique line anew, along with its shard text.
  player->currencies().ShardChangedDelegate.Invoke(5, 5);
  EXPECT_NE(panel->uniqueDescrText.Get()->GetText().find(
                LocalizationModel::GetLocalizedString("CRAFT_UNIQUE_EQUIPMENT_AVAILABLE_DESCR")),
            std::string::npos);
  EXPECT_NE(panel->shardText.Get()->GetText().find(" 5"), std::string::npos);
}

// The two stages lie on either side of the unlock stage of 500, which shows that reaching it
// exactly is enough.
TEST_F(EquipmentSetPanelTest, TheCraftingButtonOpensTheScreenOnlyOnceUnlocked) {
  platform::GameObject* root = platform::GameObject::Create("Tab");
  EquipmentCraftingButtonScript* button =
      EquipmentCraftingButtonScript::Build(root, {0, 0, 0}, {3, 1});
  const struct {
    int stage;
    bool opens;
  } cases[] = {{499, false}, {500, true}};
  ServerVarsModel::unlockStageCraftingPower = 500;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    maxStage = c.stage;
    // The button has to be told to look again after the stage is changed; the lock checked next
    // depends on this call.
    button->UpdateButton();
    EXPECT_EQ(button->lockGroup.Get()->activeSelf(), !c.opens);
    const size_t before = PanelModel::allPanels().size();
    Press(button->button.Get());
    // The size test comes first for two reasons: it guards back() against an empty list, and it
    // keeps a panel that was already open from passing as newly opened.
    const bool opened =
        PanelModel::allPanels().size() > before &&
        dynamic_cast<EquipmentSetPanelScript*>(PanelModel::allPanels().back().Get()) != nullptr;
    EXPECT_EQ(opened, c.opens);
  }
  // This object is no panel, so TearDown would not find it in the panel list.
  platform::GameObject::DestroyImmediate(root);
}

// Searches from the back of the list, where the latest panel stands, and returns the first of the
// wanted type or null. A handle that gives null fails the cast and is passed over, so closed
// panels do no harm.
template <typename T>
T* NewestPanel() {
  for (auto it = PanelModel::allPanels().rbegin(); it != PanelModel::allPanels().rend(); ++it) {
    if (auto* p = dynamic_cast<T*>(it->Get())) return p;
  }
  return nullptr;
}

TEST_F(EquipmentSetPanelTest, ARowOpensItsSetsPanelWhichMarksItSeenAndPreviewsATappedPiece) {
  model->equipmentSetTab = EquipmentSetTab::Rare;
  EquipmentSetPanelScript* screen = PanelFactory::CreateEquipmentSetPanel();
  ASSERT_NE(screen, nullptr);
  EquipmentSetListItem* row = nullptr;
  for (platform::Component* child : screen->TabChildren(EquipmentSetTab::Rare)) {
    if ((row = dynamic_cast<EquipmentSetListItem*>(child))) break;
  }
  ASSERT_NE(row, nullptr);
  // This is the model's own record, not a copy, so the change the opened panel makes to its status
  // can be seen through it.
  EquipmentSetInfo* record = model->GetEquipmentSetInfo(row->set);
  record->notificationStatus = EquipSetNotificationStatus::Active;
  Press(row->equipmentSetInfoButton.Get());
  auto* panel = NewestPanel<EquipmentSetCraftingInfoPanelScript>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->set, row->set);
  // Opening the panel moves the status on from Active to Seen; this is what ends the notification.
  EXPECT_EQ(record->notificationStatus, EquipSetNotificationStatus::Seen);
  EXPECT_EQ(panel->equipmentSetNameText.Get()->GetText(),
            model->GetEquipmentSetName(row->set, false));
  size_t bonuses = 0;
  // Adds 1 per real bonus. The record may hold None entries, and these must not get a row in the
  // panel.
  for (BonusType type : record->bonusTypes) bonuses += type != BonusType::None;
  EXPECT_EQ(panel->bonusGroup.Get()->rows.size(), bonuses);
  EXPECT_EQ(panel->preview.Get(), nullptr);
  // A piece of the panel's row opens its preview; the craft button then crafts that category.
  EquipmentSetPieceSlot* slot = panel->craftableEquipmentSet.Get()->GetEquipmentSlot(
      static_cast<int>(EquipmentCategory::Suit));
  ASSERT_NE(slot, nullptr);
  Press(slot->equipmentSlotButton.Get());
  EquipmentPreviewPopupScript* preview = panel->preview.Get();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->equipmentSetPieceItem.Get()->equipmentID, slot->equipmentID);
  EXPECT_EQ(panel->craftButton.Get()->CategorySelected, static_cast<int>(EquipmentCategory::Suit));
  Press(preview->closeButton.Get());
  // The value -1 means that no single category is chosen. Closing the preview has to restore it,
  // or the craft button would stay on the suit.
  EXPECT_EQ(panel->craftButton.Get()->CategorySelected, -1);
}

// The same unique piece is opened twice, once with a requirement of 1000 that the fixture's
// crafting power does not reach and once with 1 that it does.
TEST_F(EquipmentSetPanelTest, TheUniqueItemPanelShowsAmountsOnlyWithTheUniqueCraftingPower) {
  EquipmentSet unique = EquipmentSet::None;
  for (EquipmentSet set : model->SetOrder()) {
    const EquipmentSetInfo* info = model->GetEquipmentSetInfo(set);
    const auto* pieces = model->GetEquipmentsFromSet(set);
    // Takes the first unique set that has a piece. If there is none the value stays None and the
    // assertion below stops the test before front() is called on a missing list.
    if (info && info->setType == EquipmentSetType::Unique && pieces && !pieces->empty()) {
      unique = set;
      break;
    }
  }
  ASSERT_NE(unique, EquipmentSet::None);
  const EquipmentMetaData* piece = model->GetEquipmentsFromSet(unique)->front();
  const BonusModel* bonuses = BonusModel::instance();
  ASSERT_NE(bonuses, nullptr);
  const struct {
    int need;
    bool amounts;
  } cases[] = {{1000, false}, {1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.need);
    ServerVarsModel::craftingPowerForUniqueCrafting = c.need;
    EquipmentUniqueInfoPanel* panel = PanelFactory::CreateEquipmentUniqueInfoPanel(unique, piece);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->levelText.Get()->gameObject()->activeSelf(), c.amounts);
    const std::string name = bonuses->GetBonusDisplayStringPostfix(piece->Bonus);
    // Without the power the text is the bare bonus name, so equality is expected exactly when no
    // amounts are shown. With the power it must differ from the bare name.
    EXPECT_EQ(panel->primaryBonus.Get()->GetText() == name, !c.amounts)
        << panel->primaryBonus.Get()->GetText();
    EXPECT_FALSE(panel->activeText.Get()->gameObject()->activeSelf()) << "not found yet";
    // Closes this case's panel before the next requirement is set and a second panel opened.
    panel->PerformClose();
  }
}

// The panel must open without a set or a piece: it keeps its title, hides the piece and the craft
// button, and leaves the name blank.
TEST_F(EquipmentSetPanelTest, TheUniqueItemPanelOfNoSetShowsOnlyItsTitle) {
  EquipmentUniqueInfoPanel* panel =
      PanelFactory::CreateEquipmentUniqueInfoPanel(EquipmentSet::None, nullptr);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->title.Get()->GetText(),
            LocalizationModel::GetLocalizedString("UNIQUE_EQUIPMENT_PANEL_TITLE"));
  EXPECT_FALSE(panel->equipmentPiece.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(panel->craftButton.Get()->gameObject()->activeSelf());
  EXPECT_TRUE(panel->equipmentName.Get()->GetText().empty());
  // A language change with nothing to show draws nothing either.
  LocalizationModel::SetForceKeyDisplay(true);
  EXPECT_TRUE(panel->primaryTitle.Get()->GetText().empty());
  // The switch is global, so it is put back for later tests. The check before it is an EXPECT,
  // which does not end the test, so this line is reached even if that check fails.
  LocalizationModel::SetForceKeyDisplay(false);
}

// Both components are given input they cannot show and must remove their own object instead of
// drawing it.
TEST_F(EquipmentSetPanelTest, ABonusRowOutsideItsSetsListAndAPreviewOfNothingCloseThemselves) {
  platform::GameObject* root = platform::GameObject::Create("Screen");
  const EquipmentSetInfo* record = model->GetEquipmentSetInfo(EquipmentSet::Viking);
  ASSERT_NE(record, nullptr);
  // Valid indices run from 0 to the size of the bonus list less one. The cases try the lowest
  // valid one, a missing record, one below the range and one past its end.
  const struct {
    const EquipmentSetInfo* info;
    int index;
    bool kept;
  } cases[] = {{record, 0, true},
               {nullptr, 0, false},
               {record, -1, false},
               {record, static_cast<int>(record->bonusTypes.size()), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    platform::GameObject* go = platform::GameObject::Create("Row", root);
    auto* row = go->AddComponent<EquipmentSetBonusListItemScript>();
    row->Init(c.info, c.index);
    // The object is only marked for destruction at this point, so it can still be asked about its
    // state.
    EXPECT_EQ(!go->IsDestroyPending(), c.kept);
  }
  platform::GameObject* go = platform::GameObject::Create("Preview", root);
  auto* preview = go->AddComponent<EquipmentPreviewPopupScript>();
  int closed = 0;
  auto heard = preview->PreCloseDelegate.Connect([&] { ++closed; });
  preview->InitPanel(nullptr);
  EXPECT_TRUE(go->IsDestroyPending());
  // A preview that never showed anything goes without announcing a close, so a listener is not
  // told of a preview that was not there.
  EXPECT_EQ(closed, 0);
  platform::GameObject::DestroyImmediate(root);
}

TEST_F(EquipmentSetPanelTest, OpeningANewlyCompletedUniqueSetsPanelTakesItsDots) {
  ServerVarsModel::unlockStageCraftingPower = 1;
  for (EquipmentSet set : model->SetOrder()) {
    // A tab's dot stands for any newly completed set on that tab. A status left on another set
    // would keep the dot lit after this one has been seen.
    model->GetEquipmentSetInfo(set)->notificationStatus = EquipSetNotificationStatus::None;
  }
  EquipmentSetPanelScript* screen = PanelFactory::CreateEquipmentSetPanel();
  ASSERT_NE(screen, nullptr);
  EquipmentUniqueListItem* row = nullptr;
  for (platform::Component* child : screen->TabChildren(EquipmentSetTab::Unique)) {
    if ((row = dynamic_cast<EquipmentUniqueListItem*>(child))) break;
  }
  ASSERT_NE(row, nullptr);
  HoldAll(row->set);
  model->GetEquipmentSetInfo(row->set)->notificationStatus = EquipSetNotificationStatus::Active;
  // The status is written straight into the record, so this event is what makes the row and the
  // screen light their dots.
  model->EquipmentSetCompleteDelegate.Invoke(row->set);
  platform::GameObject* rowDot = row->notificationIcon.Get()->gameObject();
  platform::GameObject* tabDot = screen->tabNotification[0].Get()->gameObject();
  EXPECT_TRUE(rowDot->activeSelf());
  EXPECT_TRUE(tabDot->activeSelf());
  Press(row->equipmentInfoButton.Get());
  ASSERT_NE(NewestPanel<EquipmentUniqueInfoPanel>(), nullptr);
  EXPECT_TRUE(
      NewestPanel<EquipmentUniqueInfoPanel>()->activeText.Get()->gameObject()->activeSelf());
  // Opening the set's panel is enough to put out both dots; the test itself sends no further
  // event.
  EXPECT_FALSE(rowDot->activeSelf());
  EXPECT_FALSE(tabDot->activeSelf());
}

TEST_F(EquipmentSetPanelTest, TheSortsStandTheRowsByDocumentOrderOrNameUnderOneHeader) {
  model->equipmentSetTab = EquipmentSetTab::Legendary;
  EquipmentSetPanelScript* screen = PanelFactory::CreateEquipmentSetPanel();
  ASSERT_NE(screen, nullptr);
  // The rows top down as shown, and the headers shown.
  auto shown = [&](EquipmentSetTab tab) {
    std::vector<platform::Component*> children;
    for (platform::Component* c : screen->TabChildren(tab)) {
      // Members a sort does not use stay children of the tab but are hidden. The check looks at
      // the member's own switch, so it also works for the unique tab, whose content is switched
      // off while the legendary tab is open.
      if (c->gameObject()->activeSelf()) children.push_back(c);
    }
    std::stable_sort(children.begin(), children.end(),
                     [](platform::Component* a, platform::Component* b) {
                       // A greater y is higher on the screen, so sorting by falling y gives the
                       // order from top to bottom.
                       return a->transform()->localPosition().y > b->transform()->localPosition().y;
                     });
    return children;
  };
  const struct {
    EquipmentSortType type;
    int index;
  } cases[] = {{EquipmentSortType::Chronological, 2}, {EquipmentSortType::Alphabetical, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(EquipmentSetPanelScript::MapSelectionTypeToIndex(c.type), c.index);
    EquipmentSortDropDownMenu* menu = screen->sortDropdown.Get();
    ASSERT_NE(menu, nullptr);
    Press(menu->dropDownButton.Get());
    ASSERT_TRUE(menu->IsExpanded());
    TextDropDownItem* entry = menu->DropDownItems()[static_cast<size_t>(c.index)].Get();
    ASSERT_NE(entry, nullptr);
    // Press is not needed here: opening the menu just before has already given the screen its half
    // second to grow.
    EXPECT_PRESS(engine_, entry->GetComponent<platform::Button>());
    EXPECT_FALSE(menu->IsExpanded()) << "a pick closes the list";
    EXPECT_EQ(model->EquipSortSelectionType, c.index);
    // A pick has to reorder hidden tabs as well, so the unique tab is checked while the legendary
    // one is open.
    for (EquipmentSetTab tab : {EquipmentSetTab::Legendary, EquipmentSetTab::Unique}) {
      SCOPED_TRACE(EnumName(tab));
      const std::vector<platform::Component*> children = shown(tab);
      // One header and two rows are the least that gives a pair to compare; with fewer the loop
      // below would check nothing.
      ASSERT_GE(children.size(), 3u);
      auto* header = dynamic_cast<EquipmentSetListHeader*>(children[0]);
      ASSERT_NE(header, nullptr) << "one header on top";
      EXPECT_EQ(header->HeaderType, EquipmentSetHeaderType::EquipRarity);
      // Index 0 is the header and 1 the first row, so the first pair is 1 and 2. The two casts
      // also prove that no second header stands between the rows.
      for (size_t i = 2; i < children.size(); ++i) {
        auto* above = dynamic_cast<EquipmentSetListItemBase*>(children[i - 1]);
        auto* below = dynamic_cast<EquipmentSetListItemBase*>(children[i]);
        ASSERT_NE(above, nullptr);
        ASSERT_NE(below, nullptr);
        if (c.type == EquipmentSortType::Chronological) {
          // Strictly less, so two rows with the same document row would fail too.
          EXPECT_LT(above->SetInfo()->InfoDocRow, below->SetInfo()->InfoDocRow);
        } else if (tab != EquipmentSetTab::Unique) {
          std::string a = model->GetEquipmentSetName(above->set, false);
          std::string b = model->GetEquipmentSetName(below->set, false);
          for (std::string* t : {&a, &b}) {
            // Case must not affect the order, so both copies are lowered first. The cast to
            // unsigned char is needed because std::tolower is undefined for negative values, which
            // bytes beyond ASCII can have as char.
            for (char& ch : *t)
              ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
          }
          // Equal names are allowed, as their order among themselves is left open.
          EXPECT_LE(a, b);
        }
      }
    }
  }
  // Any other stored value is the recommended order.
  EXPECT_EQ(EquipmentSetPanelScript::MapIndexToSelectionType(7), EquipmentSortType::Recommended);
}

// The sort menu opens on the stored order and shows it; open, its entries lie over the rows and a
// press beside them closes it without a change.
TEST_F(EquipmentSetPanelTest, TheSortMenuOpensOnTheStoredOrderAndClosesOnAPressBesideIt) {
  // The last case stores 7, which is no valid index: the menu has to show entry 0, the recommended
  // order.
  const struct {
    int stored;
    int shown;
    const char* icon;
    const char* text;
  } cases[] = {{2, 2, "Icon_EquipSort_Chronological", "EQUIP_SORT_CHRONOLOGICAL_TYPE"},
               {1, 1, "Icon_EquipSort_Alphabetical", "EQUIP_SORT_ALPHABETICAL_TYPE"},
               {7, 0, "Icon_EquipSort_Recommended", "EQUIP_SORT_RECOMMENDED_TYPE"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    model->EquipSortSelectionType = c.stored;
    EquipmentSetPanelScript* screen = PanelFactory::CreateEquipmentSetPanel();
    ASSERT_NE(screen, nullptr);
    EquipmentSortDropDownMenu* menu = screen->sortDropdown.Get();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Index(), c.shown);
    // The order shown is also written back, so a stored 7 has become 0 once the screen is open.
    EXPECT_EQ(model->EquipSortSelectionType, c.shown);
    EXPECT_EQ(menu->selectionIcon->spriteName(), c.icon);
    EXPECT_EQ(menu->selectedTextMesh->GetText(), LocalizationModel::GetLocalizedString(c.text));
    ASSERT_EQ(menu->DropDownItems().size(), 3u);
    EXPECT_FALSE(menu->dropdownList->activeSelf());
    Press(menu->dropDownButton.Get());
    EXPECT_TRUE(menu->dropdownList->activeSelf());
    for (size_t i = 0; i < 3; ++i) {
      TextDropDownItem* entry = menu->DropDownItems()[i].Get();
      // Each entry's icon must follow from its index through the same two mappings the menu
      // offers, whichever order is selected at the moment.
      EXPECT_EQ(entry->icon->spriteName(),
                EquipmentSortDropDownMenu::MapSelectionTypeToIcon(EquipmentSortDropDownMenu::MapIndexToSelectionType(static_cast<int>(i))));
    }
    // Beside the list, over the rows.
    EXPECT_PRESS(engine_, menu->largeMenuCloseButton.Get());
    EXPECT_FALSE(menu->IsExpanded());
    EXPECT_FALSE(menu->dropdownList->activeSelf());
    EXPECT_EQ(menu->Index(), c.shown) << "nothing chosen";
    screen->PerformClose();
    // Gives the closing a second to run its course before the next case opens a screen of its own.
    engine_.RunFor(1.0);
  }
}

}  // namespace
