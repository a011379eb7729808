// The tree's screens on the small test tree: the talent items' states and borders, the
// description box, the bottom buttons, when an apply waits for a prestige, the loadout rows and
// names, the overview's texts and diagrams, the book's detail lines and a guide section's
// collect button.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "battle/stage/StageLogicController.h"
#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVTool.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/RichText.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerTestSupport.h"
#include "skilltree/BuildGuideModel.h"
#include "skilltree/SkillTreeController.h"
#include "skilltree/SkillTreeTestFixture.h"
#include "skilltree/ui/BuildGuideScreens.h"
#include "skilltree/ui/SkillTreeBookPanelScript.h"
#include "skilltree/ui/SkillTreeDescriptionBoxScript.h"
#include "skilltree/ui/SkillTreeLoadoutScreens.h"
#include "skilltree/ui/SkillTreeOverviewPanelScript.h"
#include "skilltree/ui/SkillTreePanelScript.h"
#include "skilltree/ui/SkillTreeSharePopups.h"
#include "skilltree/ui/SkillTreeViews.h"
#include "testing/HookSnapshot.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"
#include "ui/UiAudio.h"

namespace {

using skilltree_test::SkillTreeFixture;
using T = TalentID;
constexpr SkillTreeBranchType kRedBranch = SkillTreeBranchType::BranchRed;

class SkillTreeScreensTest : public SkillTreeFixture {
 protected:
  void SetUp() override {
    SkillTreeFixture::SetUp();
    guard_ = std::make_unique<server_test::ClientStateGuard>();
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("no_ad_id", "player123", "token");
    savedEnglish_ = LocalizationModel::allLocalizations[0];
    LocalizationModel::allLocalizations[0] =
        LocalizationModel::Table{{"LEVEL_SHORT", "Lv. {0}"},
                                 {"LOCKED", "Locked"},
                                 {"MAXED_OUT", "Maxed"},
                                 {"ASSIGN_ST_POINTS", "Costs {0}"},
                                 {"SKILL_TREE_LOADOUT_ID", "Slot {0}"},
                                 {"SKILL_TREE_POINT_USED", "used {0}"},
                                 {"SKILL_TREE_POINT_AVAILABLE", "left {0}"},
                                 {"SKILLTREE_TAPDMG_LONGDESC_1", "first"},
                                 {"SKILLTREE_TAPDMG_LONGDESC_2", "second"},
                                 {"SKILLTREE_TAPDMG_LONGDESC_3", "third"}};
    UiAudio::Get().playSound = [](const std::string&, const std::string&, float) {};
    PanelModel::allPanels().clear();
    panels = platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
    controller =
        platform::GameObject::Create("SkillTreeController")->AddComponent<SkillTreeController>();
  }
  void TearDown() override {
    for (const auto& panel : PanelModel::allPanels()) {
      if (PanelScript* p = panel.Get()) platform::GameObject::DestroyImmediate(p->gameObject());
    }
    PanelModel::allPanels().clear();
    platform::GameObject::DestroyImmediate(controller->gameObject());
    platform::GameObject::DestroyImmediate(panels->gameObject());
    LocalizationModel::allLocalizations[0] = savedEnglish_;
    audio_.Restore();
    guard_.reset();
    SkillTreeFixture::TearDown();
  }
  SkillTreePanelScript* OpenTree(TalentID talent = T::None) {
    SkillTreePanelScript* panel = PanelFactory::CreateSkillTreePanel(talent);
    engine_.Step();
    return panel;
  }

  std::shared_ptr<server_test::HeldTransport> transport =
      std::make_shared<server_test::HeldTransport>();
  PanelModel* panels = nullptr;
  SkillTreeController* controller = nullptr;

 private:
  std::unique_ptr<server_test::ClientStateGuard> guard_;
  std::optional<LocalizationModel::Table> savedEnglish_;
  testing_support::HookSnapshot<UiAudio> audio_;
};

bool Shown(const platform::Handle<platform::Sprite>& sprite) {
  const platform::Sprite* s = sprite.Get();
  return s && s->gameObject()->activeSelf();
}

TEST_F(SkillTreeScreensTest, OpeningAtATalentShowsItsBranchAndSelection) {
  Points(10);
  SkillTreePanelScript* panel = OpenTree(T::HeavyStrikes);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->currentTab.Get(), nullptr);
  EXPECT_EQ(panel->currentTab->Branch(), kRedBranch);
  ASSERT_NE(panel->descriptionBox->Shown(), nullptr);
  EXPECT_EQ(panel->descriptionBox->Shown()->thisID, T::HeavyStrikes);
  // A second opening keeps the screen and its selection.
  EXPECT_EQ(PanelFactory::CreateSkillTreePanel(T::None), panel);
  EXPECT_EQ(panel->descriptionBox->Shown()->thisID, T::HeavyStrikes);
}

TEST_F(SkillTreeScreensTest, ItemBordersComparePendingWithApplied) {
  Points(20, 2);
  Apply({{T::TapDmg, 2}});
  SkillTreePanelScript* panel = OpenTree(T::TapDmg);
  ASSERT_NE(panel, nullptr);
  SkillTreeTalentItemScript* item = panel->TabOf(kRedBranch)->branchScript->ItemOf(T::TapDmg);
  ASSERT_NE(item, nullptr);
  struct Case {
    const char* name;
    int changes;  // +1 buys a level, -1 refunds one
    bool upgraded, applied, downgraded;
  };
  const Case cases[] = {
      {"equal and above 0", 0, false, true, false},
      {"one above the applied level", +1, true, false, false},
      {"back to equal", -1, false, true, false},
      {"one below", -1, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.changes > 0) panel->TryUpgrade(kRedBranch, T::TapDmg);
    if (c.changes < 0) panel->TryDowngrade(T::TapDmg);
    EXPECT_EQ(Shown(item->upgradedBorderImage), c.upgraded);
    EXPECT_EQ(Shown(item->appliedBorder), c.applied);
    EXPECT_EQ(Shown(item->downgradeBorder), c.downgraded);
  }
  // A level the player can start pulses; buying it stops the pulse.
  SkillTreeTalentItemScript* burst =
      panel->TabOf(kRedBranch)->branchScript->ItemOf(T::BurstSkillBoost);
  ASSERT_NE(burst, nullptr);
  panel->TryUpgrade(kRedBranch, T::TapDmg);
  EXPECT_EQ(burst->shownState, TalentState::CanUpgradeLocked);
  EXPECT_TRUE(burst->isTweening);
  panel->TryUpgrade(kRedBranch, T::BurstSkillBoost);
  EXPECT_FALSE(burst->isTweening);
  EXPECT_EQ(burst->levelText->GetText(), "1");
}

TEST_F(SkillTreeScreensTest, TheDescriptionBoxShowsRequirementsOrThePrice) {
  Points(1);
  Apply({{T::Transmutation, 2}});
  SkillTreePanelScript* panel = OpenTree(T::HeavyStrikes);
  ASSERT_NE(panel, nullptr);
  SkillTreeDescriptionBoxScript* box = panel->descriptionBox.Get();
  struct Case {
    const char* name;
    SkillTreeBranchType branch;
    TalentID talent;
    bool requirementsShown;
    std::string
        priceOrLevel;  // found in the price line, or in the name line when requirements show
  };
  const Case cases[] = {
      // HeavyStrikes needs 2 points in Red, which holds none.
      {"a branch points requirement unmet", kRedBranch, T::HeavyStrikes, true, "Locked"},
      {"affordable", kRedBranch, T::TapDmg, false, "Costs"},
      {"maxed", SkillTreeBranchType::BranchOrange, T::Transmutation, false, "Maxed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkillTreeTabScript* tab = panel->TabOf(c.branch);
    panel->SkillTreeTabClicked(tab);
    panel->SkillTreeTalentSelectedDelegate(tab->branchScript->ItemOf(c.talent));
    EXPECT_EQ(box->unlockRequirementsGroup->activeSelf(), c.requirementsShown);
    EXPECT_EQ(box->upgradesGroup->activeSelf(), !c.requirementsShown);
    const std::string text =
        c.requirementsShown ? box->talentNameText->GetText() : box->spCostText->GetText();
    EXPECT_NE(text.find(c.priceOrLevel), std::string::npos) << text;
  }
  EXPECT_EQ(box->upgradeButtonSprite, "buttonLightGrayDisabled") << "maxed";
  EXPECT_EQ(box->downgradeButtonSprite, "buttonGrayEnabled");
  // With the points below the price the price is red.
  Points(0);
  panel->SkillTreeTabClicked(panel->TabOf(kRedBranch));
  panel->SkillTreeTalentSelectedDelegate(panel->TabOf(kRedBranch)->branchScript->ItemOf(T::TapDmg));
  EXPECT_NE(box->spCostText->GetText().find(ZVConst::COLORHEX_TEXT_RED), std::string::npos);
  EXPECT_EQ(box->upgradeButtonSprite, "buttonLightGrayDisabled");
}

TEST_F(SkillTreeScreensTest, BottomButtonsFollowThePendingBuild) {
  Points(3, 0);
  SkillTreePanelScript* panel = OpenTree();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->applyButton->gameObject()->activeSelf());
  EXPECT_TRUE(panel->clearButton->gameObject()->activeSelf());
  EXPECT_FALSE(panel->clearButton->interactable) << "nothing spent";
  EXPECT_EQ(panel->clearButtonSprite, "buttonDisable-9slice");
  // A loadout costing more than owned: apply shown but disabled, counter red.
  const SkillTreeLevelBuild costly =
      SkillTreeLevelBuild::FromLevels({{T::TapDmg, 3}, {T::HeavyStrikes, 2}});
  panel->SkillTreeLoadoutLoadedHandler(0, costly);
  EXPECT_TRUE(panel->applyButton->gameObject()->activeSelf());
  EXPECT_FALSE(panel->applyButton->interactable);
  EXPECT_EQ(panel->applyButtonSprite, "buttonLightGrayDisabled");
  EXPECT_NE(panel->currentSkillPoints->GetText().find("<color=#EB5D5D>-3</color>"),
            std::string::npos);
  EXPECT_FALSE(panel->clearButton->gameObject()->activeSelf());
  panel->RevertButtonClicked();
  EXPECT_FALSE(panel->SkillTreeUIObject()->HasPendingChanges());
  EXPECT_FALSE(panel->revertButton->gameObject()->activeSelf());
}

TEST_F(SkillTreeScreensTest, ARefundLateInARunWaitsForAPrestige) {
  auto* stages = platform::GameObject::Create("Stages")->AddComponent<StageLogicController>();
  auto* prestige = platform::GameObject::Create("Prestige")->AddComponent<PrestigeModel>();
  const int minStage = ServerVarsModel::skillTreeMinRestrictStage;
  const float percent = ServerVarsModel::skillTreeResetPercentMS;
  ServerVarsModel::skillTreeMinRestrictStage = 100;
  ServerVarsModel::skillTreeResetPercentMS = 0.5f;
  prestige->maxPrestigeStageCount = 1000;
  Points(10, 4);
  Apply({{T::TapDmg, 3}});
  SkillTreePanelScript* panel = OpenTree(T::TapDmg);
  ASSERT_NE(panel, nullptr);
  bool capped = false;
  const int next = prestige->GetNextPrestigeStartingStage(capped);
  const int threshold = static_cast<int>(
      std::floor(0.5f * static_cast<float>(1000 - next) + static_cast<float>(next)));
  struct Case {
    const char* name;
    bool refund;
    int stage;
    bool waits;
  };
  const Case cases[] = {
      {"adding points never waits", false, threshold + 10, false},
      {"a refund below the restricting stage", true, 99, false},
      {"a refund below the threshold", true, std::max(100, threshold - 1),
       threshold - 1 >= 100 ? false : true},
      {"a refund at the threshold", true, std::max(100, threshold), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panel->CancelUpgrading(false);
    if (c.refund) {
      panel->TryDowngrade(T::TapDmg);
    } else {
      panel->TryUpgrade(SkillTreeBranchType::BranchBlue, T::AllHelperDmg);
    }
    stages->currentStage = c.stage;
    EXPECT_EQ(panel->NeedsPrestigeBeforeReset(), c.waits);
  }
  ServerVarsModel::skillTreeMinRestrictStage = minStage;
  ServerVarsModel::skillTreeResetPercentMS = percent;
  platform::GameObject::DestroyImmediate(prestige->gameObject());
  platform::GameObject::DestroyImmediate(stages->gameObject());
}

TEST_F(SkillTreeScreensTest, AChallengeImportFromTheClipboardOnlyBecomesPending) {
  const std::string clipboard = ZVTool::GetClipboardContent();
  player_test::g_challenge = true;
  Points(10);
  SkillTreePanelScript* panel = OpenTree();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->importButton->gameObject()->activeSelf());
  EXPECT_FALSE(panel->loadoutsButton->gameObject()->activeSelf());
  auto open = [] {
    std::vector<PanelScript*> found;
    for (const auto& p : PanelModel::allPanels()) {
      if (p.Get() && !p->markForDestroy) found.push_back(p.Get());
    }
    return found;
  };
  ZVTool::CopyToClipboard("not a build");
  panel->ImportButtonClick();
  ImportSkillTreeBuildErrorPopupPanelScript* error = nullptr;
  for (PanelScript* p : open()) {
    if (auto* e = dynamic_cast<ImportSkillTreeBuildErrorPopupPanelScript*>(p)) error = e;
  }
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->descString, SkillTreeStringReader::kErrorFailedToParse);
  ZVTool::CopyToClipboard(
      SkillTreeLevelBuild::FromLevels({{T::TapDmg, 2}}).GetSkillTreeLevelBuildJSONString());
  panel->ImportButtonClick();
  ImportSkillTreeBuildPopupPanelScript* import = nullptr;
  for (PanelScript* p : open()) {
    if (auto* i = dynamic_cast<ImportSkillTreeBuildPopupPanelScript*>(p)) import = i;
  }
  ASSERT_NE(import, nullptr);
  EXPECT_NE(import->skillPointsText->GetText().find(" 2/10"), std::string::npos)
      << import->skillPointsText->GetText();
  import->YesButtonHandler();
  EXPECT_EQ(panel->SkillTreeUIObject()->GetSkillPanelTalentLevel(T::TapDmg), 2);
  EXPECT_TRUE(panel->SkillTreeUIObject()->HasPendingChanges());
  EXPECT_EQ(transport->HeldCount(), 0u) << "nothing sent before the apply";
  ZVTool::CopyToClipboard(clipboard);
}

TEST_F(SkillTreeScreensTest, LoadoutRowsShowTheAllowedSlots) {
  const int slots = ServerVarsModel::SkillTreeLoadoutSlots;
  ServerVarsModel::SkillTreeLoadoutSlots = 2;
  controller->RefreshVIPMaxLoadouts();
  Points(3);
  SkillTreeController::Loadouts stored;
  stored[0] = {SkillTreeLevelBuild::FromLevels({{T::TapDmg, 3}, {T::AllHelperDmg, 1}}),
               "<i>Mine</i>"};
  stored[3] = {SkillTreeLevelBuild::FromLevels({{T::TapDmg, 1}}), "Gone"};
  const SkillTreeLevelBuild pending;
  SkillTreeLoadoutsPanel* panel = PanelFactory::CreateSkillTreeLoadoutsPanel(stored, &pending);
  ASSERT_NE(panel, nullptr);
  engine_.Step();
  ASSERT_EQ(panel->allLoadoutSlots.size(), 2u);
  SkillTreeLoadoutSlot* mine = panel->allLoadoutSlots[0].Get();
  SkillTreeLoadoutSlot* empty = panel->allLoadoutSlots[1].Get();
  EXPECT_EQ(platform::RichText::StripTags(mine->slotIdText->GetText()), "<i>Mine</i>");
  EXPECT_NE(mine->skillPointsText->GetText().find("<color=#EB5D5D>5</color>/3"), std::string::npos)
      << mine->skillPointsText->GetText();
  EXPECT_EQ(empty->slotIdText->GetText(), "Slot 2");
  EXPECT_NE(empty->skillPointsText->GetText().find(" 0/3"), std::string::npos);
  for (const auto& item : empty->branchItems) {
    EXPECT_TRUE(item->inactiveMask->activeSelf());
  }
  ServerVarsModel::SkillTreeLoadoutSlots = slots;
}

TEST_F(SkillTreeScreensTest, SlotNamesAreLettersDigitsAndSpaces) {
  struct Case {
    const char* name;
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {"empty", "", true},
      {"letters, digits and spaces", "Gold Build 2", true},
      {"thirty characters", std::string(30, 'a'), true},
      {"thirty-one", std::string(31, 'a'), false},
      {"another script", "\xd0\x97\xd0\xbe\xd0\xbb\xd0\xbe\xd1\x82\xd0\xbe \xe9\x87\x91", true},
      {"a tag", "<b>x</b>", false},
      {"punctuation", "gold!", false},
      {"an emoji", "\xf0\x9f\x98\x80", false},
      {"a broken sequence", "\xc3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SkillTreeLoadoutSlotNameChangePanel::IsValidSlotName(c.text), c.valid);
  }
}

TEST_F(SkillTreeScreensTest, TheOverviewCountsOwnOrPostedBuilds) {
  Points(40, 35);
  Apply({{T::TapDmg, 3}});
  const SkillTreeStringReader own(model->GenerateSkillTreeString(), false);
  SkillTreeOverviewPanelScript* mine = PanelFactory::CreateSkillTreeOverviewPanel(own, "", true);
  ASSERT_NE(mine, nullptr);
  EXPECT_NE(mine->currentSkillPointsTexts->GetText().find(
                std::to_string(40 - own.GetTotalPointsSpent()) + " / 40"),
            std::string::npos)
      << mine->currentSkillPointsTexts->GetText();
  EXPECT_TRUE(mine->clanBuildShareButton->gameObject()->activeSelf());
  EXPECT_EQ(mine->clanBuildShareSprite, "buttonDisable-9slice") << "not in a clan";
  SkillTreeOverviewPanelScript* posted =
      PanelFactory::CreateSkillTreeOverviewPanel(own, "<b>Rival</b>", false);
  ASSERT_NE(posted, nullptr);
  const std::string line = posted->currentSkillPointsTexts->GetText();
  EXPECT_EQ(platform::RichText::StripTags(line).rfind("<b>Rival</b>: ", 0), 0u) << line;
  EXPECT_FALSE(posted->clanBuildShareButton->gameObject()->activeSelf());
}

TEST_F(SkillTreeScreensTest, AShareAnsweredAfterTheOverviewClosedOnlyReleasesItsBlock) {
  std::function<void(bool)> reply;
  SlotFill post = FillSlot(&SkillTreeHooks::postClanMessage,
                           [&reply](const std::string&, int type, std::function<void(bool)> done) {
                             EXPECT_EQ(type, SkillTreeOverviewPanelScript::kBuildShareMessageType);
                             reply = std::move(done);
                           });
  SkillTreeOverviewPanelScript* panel = PanelFactory::CreateSkillTreeOverviewPanel(
      SkillTreeStringReader(model->GenerateSkillTreeString(), false), "", true);
  ASSERT_NE(panel, nullptr);
  const size_t blocks = ScreenBlocker::dimBlockers.size();
  panel->ClanShareSkillTree(model->GenerateSkillTreeString(),
                            SkillTreeOverviewPanelScript::kBuildShareMessageType);
  EXPECT_EQ(ScreenBlocker::dimBlockers.size(), blocks + 1);
  ASSERT_TRUE(reply);
  platform::GameObject::DestroyImmediate(panel->gameObject());
  reply(true);
  EXPECT_EQ(ScreenBlocker::dimBlockers.size(), blocks);
  for (const auto& open : PanelModel::allPanels()) {
    EXPECT_EQ(dynamic_cast<AlertPanelScript*>(open.Get()), nullptr)
        << "no alert for a closed screen";
  }
}

TEST_F(SkillTreeScreensTest, TheDiagramPlacesEachTalentUnderItsRequirement) {
  Apply({{T::TapDmg, 1}});
  SkillTreeOverviewPanelScript* panel = PanelFactory::CreateSkillTreeOverviewPanel(
      SkillTreeStringReader(model->GenerateSkillTreeString(), false), "", true);
  ASSERT_NE(panel, nullptr);
  engine_.Step();
  SkillTreeLayout* red = nullptr;
  for (SkillTreeLayout* layout :
       panel->gameObject()->GetComponentsInChildren<SkillTreeLayout>(true)) {
    if (layout->skillBranch == kRedBranch) red = layout;
  }
  ASSERT_NE(red, nullptr);
  // Red's last talent without requirement (LessMonsters) is the root; TapDmg's subtree keeps its
  // first cells. TapDmg has two children, so two columns.
  EXPECT_EQ(red->rootSlot->talent.thisID, T::LessMonsters);
  EXPECT_EQ(red->maxX, 2);
  struct Case {
    TalentID talent;
    int x, y, level;
  };
  const Case cases[] = {
      {T::LessMonsters, 1, 0, 0}, {T::TapDmg, 0, 0, 1}, {T::HeavyStrikes, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.talent)));
    SkillTreeSlot* slot = red->SlotOf(c.talent);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->x, c.x);
    EXPECT_EQ(slot->y, c.y);
    EXPECT_EQ(slot->textLevelBackground->activeSelf(), c.level > 0);
    EXPECT_EQ(slot->levelText->GetText(), c.level > 0 ? std::to_string(c.level) : " ");
  }
  EXPECT_EQ(red->SlotOf(T::HeavyStrikes)->Parent(), red->SlotOf(T::TapDmg));
}

TEST_F(SkillTreeScreensTest, TheBookListsDetailLinesUpToTheFirstMissingOne) {
  EXPECT_EQ(SkillTreeBookItemScript::DetailLines("SKILLTREE_TAPDMG_LONGDESC_"),
            "first\nsecond\nthird\n");
  EXPECT_EQ(SkillTreeBookItemScript::DetailLines("SKILLTREE_FRENZY_LONGDESC_"), "");
  SkillTreeBookPanelScript* book = PanelFactory::CreateSkillTreeBookPanel(kRedBranch, T::None);
  ASSERT_NE(book, nullptr);
  engine_.Step(4);
  ASSERT_NE(book->currentEntry.Get(), nullptr);
  EXPECT_EQ(book->currentEntry->talentID, model->GetTalentList(kRedBranch)->front().thisID)
      << "the first button";
  EXPECT_GE(book->talentToEntryDict.size(), 4u);
}

// Every talent of the shipped tree, in the description box and in its branch's book, reads as
// the player's text with its numbers: no placeholder left, no id.
TEST_F(SkillTreeScreensTest, EveryShippedTalentDescriptionReadsWithItsNumbers) {
  const platform::Json english = platform::Json::parse(
      InfoDocs::LoadPackagedText("LocalizationInfo_English"), nullptr, false);
  ASSERT_TRUE(english.is_object());
  for (const auto& [key, text] : english.items()) {
    if (text.is_string()) {
      LocalizationModel::allLocalizations[0]->insert_or_assign(key, text.get<std::string>());
    }
  }
  model->LoadTalents(InfoDocs::GetInfoDoc("SkillTreeInfo2.0"));
  model->Init();
  ASSERT_EQ(model->GetParsedActiveTalentIds().size(), 66u);
  auto readsWell = [](const std::string& shown) {
    const std::string text = platform::RichText::StripTags(shown);
    return text.find('{') == std::string::npos && text.find("SKILLTREE_") == std::string::npos &&
           std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  SkillTreePanelScript* panel = OpenTree();
  ASSERT_NE(panel, nullptr);
  SkillTreeDescriptionBoxScript* box = panel->descriptionBox.Get();
  ASSERT_NE(box, nullptr);
  for (TalentID id : model->GetParsedActiveTalentIds()) {
    SCOPED_TRACE(EnumName(id));
    SkillTreeTabScript* tab = panel->TabOf(model->GetBranchType(id));
    ASSERT_NE(tab, nullptr);
    panel->SkillTreeTabClicked(tab);
    panel->SkillTreeTalentSelectedDelegate(tab->branchScript->ItemOf(id));
    const std::string shown = box->currentSkillDescText->GetText();
    EXPECT_TRUE(readsWell(shown)) << shown;
  }
  for (SkillTreeBranchType branch :
       {SkillTreeBranchType::BranchRed, SkillTreeBranchType::BranchYellow,
        SkillTreeBranchType::BranchBlue, SkillTreeBranchType::BranchGreen,
        SkillTreeBranchType::BranchPurple, SkillTreeBranchType::BranchOrange}) {
    SkillTreeBookPanelScript* book = PanelFactory::CreateSkillTreeBookPanel(branch, T::None);
    ASSERT_NE(book, nullptr);
    engine_.Step(4);
    for (const auto& [id, entry] : book->talentToEntryDict) {
      SCOPED_TRACE(EnumName(id));
      ASSERT_NE(entry.second.Get(), nullptr);
      const std::string shown = entry.second->longDescText->GetText();
      EXPECT_TRUE(readsWell(shown)) << shown;
    }
    book->DestroyPanel();
    engine_.Step();
  }
}

TEST_F(SkillTreeScreensTest, AGuideSectionTakesNoSecondTapWhileItsRequestIsOut) {
  auto* guides = platform::GameObject::Create("BuildGuideModel")->AddComponent<BuildGuideModel>();
  guides->ParseInfoDocs(InfoDocs::ParseInfoDoc(
      "BuildGuideInfo",
      "GuideID,EquipmentCollection,EquipmentCollectionReward,TalentIDCollection,"
      "TalentIDCollectionReward,ArtifactIDCollection,ArtifactIDCollectionReward\n"
      "Dagger,,,\"UltraDagger,TapDmg,HeavyStrikes\",Diamonds:10,,\n"));
  Apply({{T::TapDmg, 1}, {T::UltraDagger, 1}});
  platform::GameObject* go = platform::GameObject::Create("Section");
  BuildGuideSectionScript* section = nullptr;
  {
    platform::DeferAwakeScope defer;
    section = go->AddComponent<BuildGuideSectionScript>();
    section->buildGuideSection = BuildGuideSectionScript::BuildGuideSectionType::Talent;
    platform::GameObject* button = platform::GameObject::Create("Collect", go);
    section->collectButton = button->AddComponent<platform::Button>();
    section->rewardAmountText =
        platform::GameObject::Create("Amount", go)->AddComponent<RichTextLabel>();
    section->collectionContentHolder = platform::GameObject::Create("Cells", go);
  }
  section->Init(BuildGuideType::Dagger);
  EXPECT_EQ(section->collectButtonSprite, "buttonGreenBig-9slice");
  EXPECT_NE(section->rewardAmountText->GetText().find(" 20"), std::string::npos)
      << "two new, 10 each";
  EXPECT_EQ(section->collectionContentHolder->transform()->children().size(), 3u);
  section->collectButton->Click();
  ASSERT_EQ(transport->HeldCount(), 1u);
  EXPECT_NE(transport->requests.back().url.find("/build_guide/collect"), std::string::npos);
  EXPECT_FALSE(section->collectButton->interactable) << "in flight";
  section->collectButton->interactable = true;
  section->collectButton->Click();
  EXPECT_EQ(transport->HeldCount(), 1u) << "refused while the first is out";
  transport->AnswerAll(
      {200, "OK",
       R"({"rewards":[],"single_build_guide":{"guide_id":"Dagger","talent_id_collection":["TapDmg","UltraDagger"]}})"});
  engine_.Step();
  EXPECT_EQ(guides->GetNumUncollectedTalentReward(BuildGuideType::Dagger), 0);
  EXPECT_FALSE(section->collectButton->interactable) << "nothing new";
  EXPECT_EQ(section->collectButtonSprite, "buttonDisabledBrownBig-9slice");
  platform::GameObject::DestroyImmediate(go);
  platform::GameObject::DestroyImmediate(guides->gameObject());
}

}  // namespace
