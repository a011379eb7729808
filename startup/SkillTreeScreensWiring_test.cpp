// The tree screen in the loaded play scene: opened from the player's tab, a dagger talent bought
// with the description box's button and applied, the server's confirmation unlocking it in
// battle; the loadouts listing a server name exactly as it was typed; and a guide's equipment
// rows, one per set, marking an owned piece new and then collected.
#include <gtest/gtest.h>

#include "battle/specials/QTEController.h"
#include "battle/stage/StageLogicController.h"
#include "equipment/EquipmentModel.h"
#include "equipment/ui/CraftableEquipmentSet.h"
#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "platform/net/Json.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScreenCheck.h"
#include "platform/ui/UiEventSystem.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "player/screens/PlayerScreensHooks.h"
#include "skills/talents/UltraDagger.h"
#include "skilltree/SkillTreeModel.h"
#include "skilltree/ui/BuildGuideScreens.h"
#include "skilltree/ui/SkillTreeDescriptionBoxScript.h"
#include "skilltree/ui/SkillTreeLoadoutScreens.h"
#include "skilltree/ui/SkillTreePanelScript.h"
#include "skilltree/ui/SkillTreeViews.h"
#include "startup/StartupTestSupport.h"
#include "testing/ScreenPress.h"
#include "ui/DeepLinkHooks.h"
#include "ui/OptionsController.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace {

// Each test loads the real scenes, opens screens through the game's own hooks and buttons, and
// plays the server by answering the requests held in the test transport. A click sends a request,
// Answer supplies the reply, and a Step lets the screens catch up before they are read.
class SkillTreeScreensWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    player = PlayerModel::instance();
    ASSERT_NE(player, nullptr);
    // Five points received and none spent leave five to invest. They are set before any tree
    // screen is opened.
    player->currencies().skillPointsReceivedServer = 5;
    player->currencies().skillPointsSpentServer = 0;
  }
  // Opens the screen as the player's tab does.
  SkillTreePanelScript* OpenTree() {
    PlayerScreensHooks::Get().openSkillTree();
    engine.Step();
    // The hook has already opened the screen, so this call serves to get hold of it: opening again
    // gives back the same panel, as the dagger test checks at its end.
    return PanelFactory::OpenSkillTreePanel();
  }
  // Finds the first open panel of type T. A closed panel can still be in the list with
  // markForDestroy set, so it is passed over; an empty handle fails the cast and is skipped too.
  template <typename T>
  static T* OpenPanel() {
    for (const auto& panel : PanelModel::allPanels()) {
      if (auto* p = dynamic_cast<T*>(panel.Get()); p && !p->markForDestroy) return p;
    }
    return nullptr;
  }
  // Gives null for a null holdable, so a test can pass the handle's content straight in and assert
  // on the result alone.
  static platform::Button* ButtonOf(HoldableButton* holdable) {
    return holdable ? holdable->gameObject()->GetComponent<platform::Button>() : nullptr;
  }

  PlayerModel* player = nullptr;
};

TEST_F(SkillTreeScreensWiringTest, ADaggerTalentBoughtOnTheScreenActsInBattle) {
  // Checked before the screen opens, so the true result below is known to come from opening it.
  EXPECT_FALSE(DeepLinkHooks::Get().isSkillTreePanelOpen());
  SkillTreePanelScript* panel = OpenTree();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(DeepLinkHooks::Get().isSkillTreePanelOpen());
  SkillTreeTabScript* purple = panel->TabOf(SkillTreeBranchType::BranchPurple);
  ASSERT_NE(purple, nullptr);
  // The tab is clicked and a frame run before its branch is asked for the dagger's item.
  purple->button->Click();
  engine.Step();
  SkillTreeTalentItemScript* dagger = purple->branchScript->ItemOf(TalentID::UltraDagger);
  ASSERT_NE(dagger, nullptr);
  dagger->button->Click();
  SkillTreeDescriptionBoxScript* box = panel->descriptionBox.Get();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->Shown(), nullptr);
  EXPECT_EQ(box->Shown()->thisID, TalentID::UltraDagger);
  platform::Button* upgrade = ButtonOf(box->upgradeButton.Get());
  ASSERT_NE(upgrade, nullptr);
  upgrade->Click();
  // The purchase first lives in the screen's own copy of the tree: level 1 there, while the game's
  // facts still report the talent locked until the server confirms.
  EXPECT_EQ(panel->SkillTreeUIObject()->GetSkillPanelTalentLevel(TalentID::UltraDagger), 1);
  EXPECT_EQ(dagger->levelText->GetText(), "1");
  EXPECT_TRUE(panel->applyButton->gameObject()->activeSelf());
  EXPECT_FALSE(GameFacts::Get().isTalentUnlocked("UltraDagger")) << "pending until applied";
  panel->applyButton->Click();
  ASSERT_EQ(transport->Count("/skilltree/set_skills"), 1);
  // The server's view after the purchase: UltraDagger at level 1, with one of the five points
  // spent.
  const platform::Json body = {{"skills", {{{"skill_id", "UltraDagger"}, {"level", 1}}}},
                               {"skill_points_received", 5},
                               {"skill_points_spent", 1},
                               {"spells", platform::Json::object()}};
  // The reply is given by hand, so the pending state above could be checked between the click and
  // the confirmation.
  ASSERT_TRUE(transport->Answer("/skilltree/set_skills", 200, body.dump()));
  engine.Step();
  EXPECT_TRUE(GameFacts::Get().isTalentUnlocked("UltraDagger"));
  EXPECT_FALSE(panel->SkillTreeUIObject()->HasPendingChanges());
  EXPECT_FALSE(panel->applyButton->gameObject()->activeSelf());
  // Raises the ready event directly instead of waiting for battle to bring it about. At talent
  // level 1 it must put out a single dagger.
  QTEController::instance()->OnQTEReady.Invoke(QTEType::UltraDagger);
  ASSERT_NE(UltraDagger::instance(), nullptr);
  EXPECT_EQ(UltraDagger::instance()->currentDaggers.size(), 1u);
  // Opening again brings back the same screen.
  EXPECT_EQ(OpenTree(), panel);
}

// Each branch's header names it in the player's language (the ids are upper case; the header
// showed the id itself, "SKILLTREE_BranchPurple").
TEST_F(SkillTreeScreensWiringTest, EachBranchsHeaderNamesItsBranch) {
  SkillTreePanelScript* panel = OpenTree();
  ASSERT_NE(panel, nullptr);
  const std::pair<SkillTreeBranchType, const char*> cases[] = {
      {SkillTreeBranchType::BranchRed, "SKILLTREE_BRANCHRED"},
      {SkillTreeBranchType::BranchPurple, "SKILLTREE_BRANCHPURPLE"}};
  for (const auto& [branch, id] : cases) {
    SCOPED_TRACE(id);
    SkillTreeTabScript* tab = panel->TabOf(branch);
    ASSERT_NE(tab, nullptr);
    tab->button->Click();
    engine.Step();
    // The label may carry markup around the name, so the tags go before it is compared with the
    // plain localized text.
    const std::string header = platform::RichText::StripTags(tab->branchScript->branchNameText->GetText());
    EXPECT_EQ(header, LocalizationModel::GetLocalizedString(id));
    // The comparison above would also pass if the lookup gave back the id itself on both sides;
    // this check rules that out.
    EXPECT_EQ(header.find("SKILLTREE_"), std::string::npos) << header;
  }
}

// Each talent of each branch, selected, fills the box with a description naming the talent's top
// values as its bonus lines show them (every text held a "{0}" that no talent filled).
TEST_F(SkillTreeScreensWiringTest, EachTalentsDescriptionNamesItsTopValues) {
  StageLogicController::instance()->currentStage = 5000;  // every branch open
  SkillTreePanelScript* panel = OpenTree();
  ASSERT_NE(panel, nullptr);
  SkillTreeModel* model = SkillTreeModel::instance();
  const BonusModel* bonuses = BonusModel::instance();
  SkillTreeDescriptionBoxScript* box = panel->descriptionBox.Get();
  ASSERT_TRUE(model && bonuses && box);
  // Formats an amount through the bonus model, so the expected text follows its number format and
  // language and no strings are fixed here.
  auto shown = [&](BonusType type, double amount) {
    return bonuses->GetBonusDisplayStringPrefix(ZVDouble(amount), type, "", true);
  };
  for (const SkillTreeBranchType branch :
       {SkillTreeBranchType::BranchRed, SkillTreeBranchType::BranchYellow,
        SkillTreeBranchType::BranchBlue, SkillTreeBranchType::BranchGreen,
        SkillTreeBranchType::BranchPurple, SkillTreeBranchType::BranchOrange}) {
    SkillTreeTabScript* tab = panel->TabOf(branch);
    ASSERT_NE(tab, nullptr);
    tab->button->Click();
    // The branch needs a frame after its tab is clicked before its items are looked up and
    // pressed.
    engine.Step();
    for (const Talent& talent : *model->GetTalentList(branch)) {
      SCOPED_TRACE(EnumName(talent.thisID));
      SkillTreeTalentItemScript* item = tab->branchScript->ItemOf(talent.thisID);
      ASSERT_NE(item, nullptr);
      item->button->Click();
      ASSERT_NE(box->Shown(), nullptr);
      // Makes sure the box has moved on to this talent; otherwise the text checked below could
      // belong to the one selected before.
      ASSERT_EQ(box->Shown()->thisID, talent.thisID);
      const std::string text = box->currentSkillDescText->GetText();
      EXPECT_EQ(platform::ScreenCheck::RawTextReason(text), std::nullopt) << text;
      // The text must name the highest level and the amounts reached at it, so a talent whose top
      // is 10 needs "10" as well as its level 10 bonus.
      const int top = model->GetTalentMaxLevel(talent.thisID);
      EXPECT_NE(text.find(std::to_string(top)), std::string::npos) << text;
      EXPECT_NE(text.find(shown(talent.bonusTypeA, model->GetTalentAmount(talent.thisID, top))),
                std::string::npos)
          << text;
      // The second amount is looked for only where the talent has a second bonus.
      if (talent.bonusTypeB != BonusType::None) {
        EXPECT_NE(text.find(shown(talent.bonusTypeB,
                                  model->GetTalentSecondaryAmount(talent.thisID, top))),
                  std::string::npos)
            << text;
      }
    }
  }
}

TEST_F(SkillTreeScreensWiringTest, LoadoutNamesFromTheServerShowAsTyped) {
  SkillTreePanelScript* panel = OpenTree();
  ASSERT_NE(panel, nullptr);
  panel->loadoutsButton->Click();
  // The name itself contains markup, so the test can tell whether the label shows those characters
  // or treats them as formatting.
  ASSERT_TRUE(transport->Answer(
      "/skilltreeloadout/list", 200,
      R"({"skill_tree_loadouts":[{"loadout_id":1,"name":"<b>Gold</b>","skill_items":[{"skill_id":"TapDmg","level":2}]}]})"));
  engine.Step();
  SkillTreeLoadoutsPanel* loadouts = OpenPanel<SkillTreeLoadoutsPanel>();
  ASSERT_NE(loadouts, nullptr);
  ASSERT_FALSE(loadouts->allLoadoutSlots.empty());
  SkillTreeLoadoutSlot* first = loadouts->allLoadoutSlots[0].Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->slotName, "<b>Gold</b>");
  const std::string shown = first->slotIdText->GetText();
  // Stripping removes the label's own tags. The typed <b> and </b> must survive it, which they do
  // only if the label was given them as literal text.
  EXPECT_EQ(platform::RichText::StripTags(shown), "<b>Gold</b>") << shown;
  // The slot's points must agree with the build parsed from the reply, and the next check keeps
  // two zeros from passing as agreement.
  EXPECT_EQ(first->currentSpentPoints, first->currentBuild->GetTotalInvestedPoints());
  EXPECT_GT(first->currentSpentPoints, 0);
  // Loading it makes it the screen's pending build and closes the list; nothing is sent.
  const int sent = transport->Count("/skilltree/set_skills");
  first->loadButton->Click();
  EXPECT_TRUE(loadouts->markForDestroy);
  // Level 2 comes from the loadout in the reply; it is a pending change that still has to be
  // applied.
  EXPECT_EQ(panel->SkillTreeUIObject()->GetSkillPanelTalentLevel(TalentID::TapDmg), 2);
  EXPECT_TRUE(panel->SkillTreeUIObject()->HasPendingChanges());
  EXPECT_EQ(transport->Count("/skilltree/set_skills"), sent);
}

TEST_F(SkillTreeScreensWiringTest, TheHudsGuideButtonFollowsTheOptionAndOpensTheGuides) {
  auto* button = platform::GameObject::FindObjectOfType<BuildGuideButtonScript>(true);
  ASSERT_NE(button, nullptr);
  OptionsController* options = OptionsController::instance();
  ASSERT_NE(options, nullptr);
  // The option lives in a shared controller, so its value is kept here and put back at the end of
  // the test.
  const bool before = options->buildGuideEnabled;
  options->buildGuideEnabled = false;
  // With the option off the button is refreshed by a direct call; with it on, the options'
  // delegate is raised instead, which shows that the button listens to it.
  button->UpdateBuildGuidePosition();
  EXPECT_FALSE(button->shown) << "nothing to collect and the option off";
  options->buildGuideEnabled = true;
  options->BuildGuideOptionChangedDelegate.Invoke();
  EXPECT_TRUE(button->shown);
  // A finger finds it in its column (the start-up's unanswered requests hold the screen blocker).
  const platform::Connection touches = platform::UiEventSystem::Attach(engine.engine());
  // The blocker has to be cleared and a frame run before the press, or the press would not reach
  // the button.
  ScreenBlocker::Reset();
  engine.Step();
  EXPECT_PRESS(engine, button->guideButton.Get());
  // An empty guide list is enough: the panel must open on any good reply.
  ASSERT_TRUE(transport->Answer("/build_guide/get", 200, R"({"build_guide":[]})"));
  engine.Step();
  EXPECT_NE(OpenPanel<BuildGuidePanelScript>(), nullptr);
  options->buildGuideEnabled = before;
}

TEST_F(SkillTreeScreensWiringTest, AGuidesEquipmentShowsARowPerSetAndMarksItsPieces) {
  EquipmentModel* equipment = EquipmentModel::instance();
  ASSERT_NE(equipment, nullptr);
  // Puts the knight's hat among the pieces to look at, which makes it owned and new. The suit is
  // left out on purpose, as the piece not owned.
  equipment->AddToLookList(EquipmentID::Hat_Knight);
  auto* button = platform::GameObject::FindObjectOfType<BuildGuideButtonScript>(true);
  ASSERT_NE(button, nullptr);
  button->guideButton->Click();
  ASSERT_TRUE(transport->Answer("/build_guide/get", 200, R"({"build_guide":[]})"));
  engine.Step();
  ASSERT_NE(OpenPanel<BuildGuidePanelScript>(), nullptr);
  // Gathers the rows of the HeavenlyStrike guide afresh on each call, since rows of other guides
  // are in the scene too and the list is needed again after the redraw.
  auto rowsOf = [] {
    std::vector<BuildGuideEquipmentSetListItemScript*> rows;
    for (auto* row : platform::GameObject::FindObjectsOfType<BuildGuideEquipmentSetListItemScript>(true)) {
      if (row->buildGuide == BuildGuideType::HeavenlyStrike) rows.push_back(row);
    }
    return rows;
  };
  // The guide lists three knight pieces and then a mage one: two rows, knights first.
  std::vector<BuildGuideEquipmentSetListItemScript*> rows = rowsOf();
  ASSERT_EQ(rows.size(), 2u);
  // The search promises no order, so the rows are sorted as they are read on screen: higher y
  // first, then smaller x. A row at y -100 comes before one at y -300.
  std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) {
    const platform::Vector3 at = a->transform()->localPosition(), bt = b->transform()->localPosition();
    return at.y != bt.y ? at.y > bt.y : at.x < bt.x;
  });
  EXPECT_EQ(rows[0]->setData, EquipmentSet::Knight);
  EXPECT_EQ(rows[1]->setData, EquipmentSet::Mage);
  // Turns a piece into its slot index, 0 to 4, or -1 if the row lacks it. The same index picks the
  // piece's new icon and checkmark, so it is asserted to be at least 0 before it is cast to
  // size_t.
  auto slotOf = [](BuildGuideEquipmentSetListItemScript* row, EquipmentID id) -> int {
    for (int i = 0; i < 5; ++i) {
      const EquipmentSetPieceSlot* slot = row->craftableSetScript->GetEquipmentSlot(i);
      if (slot && slot->equipmentID == id) return i;
    }
    return -1;
  };
  const int hat = slotOf(rows[0], EquipmentID::Hat_Knight);
  ASSERT_GE(hat, 0);
  EXPECT_TRUE(rows[0]->equipmentSetNewIcon[static_cast<size_t>(hat)]->activeSelf());
  EXPECT_FALSE(rows[0]->collectedCheckmarks[static_cast<size_t>(hat)]->activeSelf());
  const int suit = slotOf(rows[0], EquipmentID::Suit_Knight);
  ASSERT_GE(suit, 0);
  EXPECT_FALSE(rows[0]->equipmentSetNewIcon[static_cast<size_t>(suit)]->activeSelf())
      << "a piece not owned is neither new nor collected";
  // Collecting the section: the server's view of the guide comes back and the rows are redrawn.
  BuildGuideSectionScript* section = nullptr;
  // Several sections exist, one guide having more than one kind, so both the guide and the
  // Equipment type must match.
  for (auto* s : platform::GameObject::FindObjectsOfType<BuildGuideSectionScript>(true)) {
    if (s->buildGuideType == BuildGuideType::HeavenlyStrike &&
        s->buildGuideSection == BuildGuideSectionScript::BuildGuideSectionType::Equipment)
      section = s;
  }
  ASSERT_NE(section, nullptr);
  ASSERT_TRUE(section->collectButton.Get());
  section->collectButton->Click();
  ASSERT_EQ(transport->Count("/build_guide/collect"), 1);
  // The reply names the hat as collected and grants no rewards, so the change in the row comes
  // from the guide's data alone.
  ASSERT_TRUE(transport->Answer(
      "/build_guide/collect", 200,
      R"({"rewards":[],"single_build_guide":{"guide_id":"HeavenlyStrike","equipment_collection":["Hat_Knight"],"talent_id_collection":[],"artifact_id_collection":[]}})"));
  engine.Step();
  // The redraw may have replaced the rows, so the old pointers are dropped and the list is fetched
  // again.
  rows = rowsOf();
  BuildGuideEquipmentSetListItemScript* knights = nullptr;
  for (auto* row : rows) {
    // This list is unsorted, so the knights are found by their set and not by position.
    if (row->setData == EquipmentSet::Knight) knights = row;
  }
  ASSERT_NE(knights, nullptr);
  // The hat keeps its slot within the set, so the index found earlier still holds. Its two marks
  // have swapped: the checkmark is on and the new icon is off.
  EXPECT_TRUE(knights->collectedCheckmarks[static_cast<size_t>(hat)]->activeSelf());
  EXPECT_FALSE(knights->equipmentSetNewIcon[static_cast<size_t>(hat)]->activeSelf());
}

}  // namespace
