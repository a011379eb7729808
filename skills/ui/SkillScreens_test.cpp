// The skill screens against a small skill table: the rows' buy prompts and faces in each state,
// the details panel's texts, and the spell selection's slot rules.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVTool.h"
#include "foundation/EnumNames.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "skills/SkillsTestFixture.h"
#include "skills/ui/ActiveSkillListItemScript.h"
#include "skills/ui/ActiveSkillPanelScript.h"
#include "skills/ui/SpellSelectPanelScript.h"
#include "ui/PanelModel.h"
#include "ui/RichTextLabel.h"

namespace {

using skills_test::SkillsFixture;
using Prompt = ActiveSkillListItemScript::Prompt;

std::string LabelText(const platform::Handle<RichTextLabel>& label) {
  return label.Get() ? label.Get()->GetText() : "<none>";
}

// Gives each test a small English table, five skills with three levels each, a player at level 10
// and an object to hang rows under. Tests first bring the model into a state, then make a row or
// refresh one, and compare what its labels and sprites show.
class SkillScreensTest : public SkillsFixture {
 protected:
  void SetUp() override {
    SkillsFixture::SetUp();
    // The localization tables are static and shared with other tests, so the whole English table
    // is kept here and put back in TearDown.
    savedEnglish_ = LocalizationModel::allLocalizations[0];
    LocalizationModel::allLocalizations[0] = LocalizationModel::Table{
        {"LEVEL_SHORT", "Lv. {0}"},
        {"UNLOCK_REQUIRED_TALENT", "Needs {0}"},
        {"UNLOCK_AT_STAGE", "Stage {0}"},
        {"UNLOCK_AT_LVL", "Level {0}"},
        {"UNLOCK_SKILL", "Unlock"},
        {"CANCEL_ACTIVE_SKILL", "Cancel"},
        {"MAX_LEVEL", "Max"},
        {"UPGRADE", "Upgrade"},
        {"ACTIVE_SKILL_NAME_TAPBOOST", "Fire Sword"},
        {"ACTIVE_SKILL_QUICK_DESC_TAPBOOST", "Taps {0}"},
        {"ACTIVESKILLSECONDARY_SHADOWCLONE", "Crit {0}"},
        {"ACTIVESKILLSECONDARY_SHADOWCLONE_NEXT", "+{0} crit"},
        {"SKILL_TREE_REQ_AVAILABLE", "Locked"},
    };
    // Each skill has its own obstacle. HelperBoost unlocks at level 50, CritBoost at stage 500,
    // ShadowClone needs the talent CloneDmg, and TapBoost has none of these. BurstDamage starts
    // with an amount of 0 (A0) and has no duration, for the zero cases. SkillCap 3 makes level 3
    // the maximum.
    skills->ParseActiveSkillInfoDoc(InfoDocs::ParseInfoDoc(
        "ActiveSkillInfo",
        "ActiveSkillID,SkillType,BonusTypeA,BonusTypeB,Duration,Cooldown,UnlockLevel,UnlockStage,"
        "RequiredTalentID,SkillCap,A0,A1,A2,B0,B1,B2,C0,C1,C2,M0,M1,M2\n"
        "TapBoost,ActiveSkill,TapBoostSkillAmount,None,30,60,1,0,None,3,2,3,4,0,0,0,10,20,30,20,25,30\n"
        "HelperBoost,ActiveSkill,HelperBoostSkillAmount,None,30,60,50,0,None,3,2,3,4,0,0,0,10,20,30,20,25,30\n"
        "CritBoost,ActiveSkill,CritBoostSkillAmount,None,30,60,1,500,None,3,2,3,4,0,0,0,10,20,30,20,25,30\n"
        "ShadowClone,ActiveSkill,ShadowCloneSkillAmount,None,30,60,1,0,CloneDmg,3,2,3,4,0,0,0,10,20,30,20,25,30\n"
        "BurstDamage,ActiveSkill,BurstDamageSkillAmount,None,0,30,1,0,None,3,0,3,4,0,0,0,10,20,30,20,25,30\n"));
    LoadAll(SaveDict<ISavableGlobal>());
    // Level 10 lies between TapBoost's unlock level of 1 and HelperBoost's 50, so one is open and
    // the other is held back by level alone.
    player->levels().level = 10;
    root = platform::GameObject::Create("List");
  }
  void TearDown() override {
    // The rows hang under root and go with it, before the base fixture takes down the models they
    // read.
    platform::GameObject::DestroyImmediate(root);
    LocalizationModel::allLocalizations[0] = savedEnglish_;
    SkillsFixture::TearDown();
  }
  // Initialize fills the row from the state of that moment, so learning, activating and setting
  // gold come first unless a test wants to watch the change. Rows made earlier in a test stay
  // alive under root until TearDown.
  ActiveSkillListItemScript* RowOf(ActiveSkillID id) {
    ActiveSkillListItemScript* row = BuildActiveSkillListItem(root, 0, id);
    row->Initialize();
    return row;
  }
  std::string Face(ActiveSkillListItemScript* row) {
    return row->buttonSprite.Get()->spriteName();
  }

  platform::GameObject* root = nullptr;
  std::optional<LocalizationModel::Table> savedEnglish_;
};

TEST_F(SkillScreensTest, TheBuyButtonSaysWhatTheSkillNeedsOrOffers) {
  // One state of a skill and what its button must then say. The cost is hidden where nothing can
  // be bought: while the skill runs and at the maximum level.
  struct Case {
    const char* name;
    ActiveSkillID id;
    int levels;  // bought before the row is made
    bool active;
    Prompt prompt;
    const char* text;
    bool costShown;
  };
  const Case cases[] = {
      {"needs a talent", ActiveSkillID::ShadowClone, 0, false, Prompt::NeedsTalent, "Needs CloneDmg", true},
      {"stage still ahead", ActiveSkillID::CritBoost, 0, false, Prompt::StageAhead, "Stage 500", true},
      {"level still ahead", ActiveSkillID::HelperBoost, 0, false, Prompt::LevelAhead, "Level 50", true},
      {"can be unlocked", ActiveSkillID::TapBoost, 0, false, Prompt::Unlock, "Unlock", true},
      {"upgradable", ActiveSkillID::TapBoost, 1, false, Prompt::Upgrade, "Upgrade x1", true},
      {"running: the button cancels", ActiveSkillID::TapBoost, 1, true, Prompt::Cancel, "Cancel", false},
      {"at the maximum level", ActiveSkillID::TapBoost, 3, false, Prompt::MaxLevel, "Max", false},
  };
  // Activation and the forced cooldown in the later cases need time to run.
  StartTicking();
  // The cases run in order: the fire sword climbs from level 0 to its maximum.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int now = skills->GetSkillLevel(c.id);
    // Learn adds levels, so it gets the difference: TapBoost goes 0, 1, 1, 3 through the cases
    // with calls for 1 and then 2. Levels are not taken back here, so a new case with fewer levels
    // has to stand before those with more.
    if (c.levels > now) Learn(c.id, c.levels - now);
    // Put back for each case, whatever learning did to it, because the level prompt depends on it.
    player->levels().level = 10;
    if (c.active) {
      ASSERT_TRUE(skills->ActivateSkill(c.id, false, false, 0));
    } else if (skills->IsSkillActive(c.id)) {
      // The maximum level case follows the running one; left active, the skill would still offer
      // Cancel instead of Max. The short run lets the end of the skill take effect.
      skills->ForceCooldown(c.id, false);
      Run(0.4);
    }
    ActiveSkillListItemScript* row = RowOf(c.id);
    EXPECT_EQ(row->CurrentPrompt(), c.prompt);
    EXPECT_EQ(LabelText(row->buttonPromptText), c.text);
    EXPECT_EQ(row->buttonCostText.Get()->gameObject()->activeSelf(), c.costShown);
    EXPECT_FALSE(row->IsMultiBuyShowing());
  }
}

// The prompts are kept between refreshes: a row that stays up reads as the plain look-up and
// fill after its texts were parsed again, the keys shown or hidden, and a refresh with no change.
TEST_F(SkillScreensTest, AKeptPromptReadsAsThePlainTextAfterEachChange) {
  // One change made to the localization state between two refreshes of the same rows. Changes
  // last: the stage text set in the third step is still in the table when the keys are hidden
  // again.
  struct Step {
    const char* name;
    const char* stageText;  // the table's text for UNLOCK_AT_STAGE, nullptr to leave it
    bool parsed;            // the tables read anew, as a parse marks them
    bool keysShown;
  };
  const Step steps[] = {
      {"as made", nullptr, false, false},
      {"again without a change", nullptr, false, false},
      {"texts parsed anew", "Etappe {0}", true, false},
      {"keys shown", nullptr, false, true},
      {"keys hidden", nullptr, false, false},
      {"texts parsed anew to a text without the number", "Later", true, false},
  };
  ActiveSkillListItemScript* stage = RowOf(ActiveSkillID::CritBoost);
  // Made at level 0 and taught one level afterwards, so this row has to move from the unlock
  // prompt to the upgrade prompt while it stays up.
  ActiveSkillListItemScript* upgrade = RowOf(ActiveSkillID::TapBoost);
  Learn(ActiveSkillID::TapBoost, 1);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.stageText != nullptr) {
      (*LocalizationModel::allLocalizations[0])["UNLOCK_AT_STAGE"] = step.stageText;
    }
    // The raised generation tells a kept prompt that its text is out of date; writing into the
    // table, as above, does not touch that counter.
    if (step.parsed) ++LocalizationModel::tablesGeneration;
    LocalizationModel::ForceKeyDisplay = step.keysShown;
    stage->FormatBuyButton(true);
    upgrade->FormatBuyButton(true);
    // The expected text is looked up afresh under the current table and key setting, so a prompt
    // kept too long differs from it. After the third step it is "Etappe 500", and after the last
    // one plain "Later", since that text has no place for the number.
    EXPECT_EQ(LabelText(stage->buttonPromptText),
              ZVTool::Format(LocalizationModel::GetLocalizedString("UNLOCK_AT_STAGE"), 500));
    EXPECT_EQ(LabelText(upgrade->buttonPromptText),
              LocalizationModel::GetLocalizedString("UPGRADE") + " x1");
  }
  // The flag is static and must not stay set for later tests.
  LocalizationModel::ForceKeyDisplay = false;
}

TEST_F(SkillScreensTest, TheFaceAndNewMarkFollowGoldAndState) {
  ActiveSkillListItemScript* row = RowOf(ActiveSkillID::TapBoost);
  player->wallet().SetGold(ZVDouble(0));
  // This test asks for the refresh itself after each change of gold. After the purchase and the
  // activation below it does not, so those two have to repaint the row on their own.
  row->FormatBuyButton(true);
  EXPECT_EQ(Face(row), "grayButtonBig");
  EXPECT_FALSE(row->newIcon.Get()->activeSelf());
  // The row keeps the face it set; one put there by another writer is replaced all the same.
  row->buttonSprite.Get()->SetSprite("goldButtonBig");
  row->FormatBuyButton(true);
  EXPECT_EQ(Face(row), "grayButtonBig");
  player->wallet().SetGold(ZVDouble(1e6));
  row->FormatBuyButton(true);
  EXPECT_EQ(Face(row), "goldButtonBig");
  EXPECT_TRUE(row->newIcon.Get()->activeSelf());
  // Buys the first level. The gold face stands for a first unlock and the orange one for a further
  // upgrade, so both the face and the new mark change although gold remains.
  row->SingleBuyButtonHandler();
  EXPECT_EQ(skills->GetSkillLevel(ActiveSkillID::TapBoost), 1);
  EXPECT_EQ(Face(row), "buttonOrangeBig");
  EXPECT_FALSE(row->newIcon.Get()->activeSelf());
  skills->SetActiveSkills({ActiveSkillID::TapBoost});
  StartTicking();
  ASSERT_TRUE(skills->ActivateSkill(ActiveSkillID::TapBoost, false, false, 0));
  EXPECT_EQ(Face(row), "buttonBlueBig");
  // A tap on a running skill's button ends it and buys nothing.
  const ZVDouble gold = player->wallet().gold;
  row->SingleBuyButtonHandler();
  Run(0.4);
  EXPECT_FALSE(skills->IsSkillActive(ActiveSkillID::TapBoost));
  EXPECT_EQ(skills->GetSkillLevel(ActiveSkillID::TapBoost), 1);
  EXPECT_TRUE(player->wallet().gold == gold);
}

// The face and the new mark share one look at the gold and the rules: over the states that
// matter both match the plain rule, and the new-skills count hears of each change of the mark.
TEST_F(SkillScreensTest, TheFaceAndNewMarkMatchThePlainRuleInEachState) {
  // The state to bring a skill into before the check. The expected face and mark are not listed;
  // the loop works them out from the model.
  struct Case {
    const char* name;
    ActiveSkillID id;
    int levels;  // bought before the check
    double gold;
    bool active;
  };
  const Case cases[] = {
      {"locked, no gold", ActiveSkillID::TapBoost, 0, 0, false},
      {"locked, gold enough", ActiveSkillID::TapBoost, 0, 1e6, false},
      {"level still ahead, gold enough", ActiveSkillID::HelperBoost, 0, 1e6, false},
      {"learnt, gold enough", ActiveSkillID::TapBoost, 1, 1e6, false},
      {"learnt, no gold", ActiveSkillID::TapBoost, 1, 0, false},
      {"running", ActiveSkillID::TapBoost, 1, 1e6, true},
      {"a running burst", ActiveSkillID::BurstDamage, 1, 1e6, true},
      {"at the maximum level", ActiveSkillID::TapBoost, 3, 1e6, false},
  };
  StartTicking();
  int countChanges = 0;
  // The connection is declared after the counter its handler writes to, so it is destroyed first
  // and the handler never sees a dead counter.
  platform::Connection counted =
      skills->NumNewActiveSkillsChangedDelegate.Connect([&] { ++countChanges; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int now = skills->GetSkillLevel(c.id);
    if (c.levels > now) Learn(c.id, c.levels - now);
    player->levels().level = 10;
    // Needed by the last case: TapBoost still runs from two cases before, because the burst case
    // between them ends only its own skill. Without this the maximum level would be checked under
    // a running skill's face.
    if (skills->IsSkillActive(c.id)) {
      skills->ForceCooldown(c.id, false);
      Run(0.4);
    }
    if (c.active) {
      ASSERT_TRUE(skills->ActivateSkill(c.id, false, false, 0));
    }
    ActiveSkillListItemScript* row = RowOf(c.id);
    // Read after the row is made but before the gold changes. In the second case the row is made
    // with the 0 gold left by the first, so its mark is off; 1e6 then turns it on.
    const bool markBefore = row->newIcon.Get()->activeSelf();
    const int changesBefore = countChanges;
    player->wallet().SetGold(ZVDouble(c.gold));
    row->FormatBuyButton(true);
    const ActiveSkillInfo& info = skills->GetSkillInfo(c.id);
    // The plain rule, written out apart from the row's code: enough gold for the cost, and an
    // upgrade that the model allows. HelperBoost with 1e6 gold fails the second half, since level
    // 10 is below 50.
    const bool buyable = player->wallet().gold >= info.cost && skills->IsSkillAvailableForUpgrade(c.id);
    std::string face = "grayButtonBig";
    // Running comes before buyable: an active skill shows blue however much gold there is, except
    // the burst, which shows gray.
    if (skills->IsSkillActive(c.id)) {
      face = c.id == ActiveSkillID::BurstDamage ? "grayButtonBig" : "buttonBlueBig";
    } else if (buyable) {
      face = info.level == 0 ? "goldButtonBig" : "buttonOrangeBig";
    }
    const bool mark = info.level == 0 && buyable;
    EXPECT_EQ(Face(row), face);
    EXPECT_EQ(row->newIcon.Get()->activeSelf(), mark);
    // Setting the gold and refreshing may both look at the mark, yet the count must be announced
    // once when it flips and not at all when it stays.
    EXPECT_EQ(countChanges - changesBefore, mark != markBefore ? 1 : 0);
  }
}

TEST_F(SkillScreensTest, BuyingWithoutGoldDoesNothing) {
  std::vector<std::string> sounds;
  UiAudio::Get().playSound = [&](const std::string& s, const std::string&, float) {
    sounds.push_back(s);
  };
  ActiveSkillListItemScript* row = RowOf(ActiveSkillID::TapBoost);
  // TapBoost has its level, stage and talent met, so the lack of gold is the one thing that can
  // stop this purchase. The refused tap must also stay silent.
  player->wallet().SetGold(ZVDouble(1));
  row->SingleBuyButtonHandler();
  EXPECT_EQ(skills->GetSkillLevel(ActiveSkillID::TapBoost), 0);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(SkillScreensTest, TheRowShowsNameLevelAndTheCurrentBonus) {
  Learn(ActiveSkillID::TapBoost, 1);
  ActiveSkillListItemScript* row = RowOf(ActiveSkillID::TapBoost);
  EXPECT_EQ(LabelText(row->nameText), "Fire Sword");
  // The search starts at the end of the opening colour tag, so the level is pinned to 1 while the
  // colour is left free.
  EXPECT_NE(LabelText(row->levelText).find(">1</color>"), std::string::npos);
  // A find from the end limited to position 0 tests for a prefix; the amount after "Taps " is not
  // fixed here.
  EXPECT_EQ(LabelText(row->descriptionText).rfind("Taps ", 0), 0u);
  EXPECT_NE(LabelText(row->manaCostText).find("<sprite name=helper_mana> "), std::string::npos);
}

TEST_F(SkillScreensTest, TheDetailsPanelShowsNowAndNextAndHidesAMissingSecondary) {
  // The list of panels is static, so it is emptied before and after the test to keep entries from
  // passing between tests.
  PanelModel::allPanels().clear();
  auto* panels = platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
  ActiveSkillPanelScript* panel = nullptr;
  // Destroys the panel opened before, so one stands at a time, and each opening reads the skill's
  // state anew. The caller therefore changes the state first and opens afterwards.
  auto open = [&](ActiveSkillID id) {
    if (panel) platform::GameObject::DestroyImmediate(panel->gameObject());
    panel = PanelFactory::CreateActiveSkillPanel(id, {});
    return panel != nullptr;
  };
  // Locked (level 0, amount 0): the next amount asks for the unlock and nothing divides by zero.
  ASSERT_TRUE(open(ActiveSkillID::TapBoost));
  EXPECT_EQ(LabelText(panel->nextAmountText), "Locked");
  EXPECT_EQ(LabelText(panel->nextManaCostText), "");
  EXPECT_FALSE(panel->skillSecondaryEffectText.Get()->gameObject()->activeSelf());
  // A skill whose first amount is 0 still gives a finite next amount.
  Learn(ActiveSkillID::BurstDamage, 1);
  // With A0 at 0 and A1 at 3, growth taken as a ratio would be 3 / 0; the checks below want a
  // finite number and no "inf" or "nan" in the text.
  EXPECT_EQ(skills->GetSkillAmount(ActiveSkillID::BurstDamage, 0, false), 0);
  const ZVDouble next = skills->GetUpgradedSkillAmount(skills->GetSkillInfo(ActiveSkillID::BurstDamage),
                                                       false);
  EXPECT_TRUE(std::isfinite(static_cast<double>(next)));
  ASSERT_TRUE(open(ActiveSkillID::BurstDamage));
  EXPECT_EQ(LabelText(panel->nextAmountText).find("inf"), std::string::npos);
  EXPECT_EQ(LabelText(panel->nextAmountText).find("nan"), std::string::npos);
  // Upgradable: level, next level texts.
  Learn(ActiveSkillID::TapBoost, 1);
  ASSERT_TRUE(open(ActiveSkillID::TapBoost));
  EXPECT_NE(LabelText(panel->levelText).find(">1</color>"), std::string::npos);
  EXPECT_EQ(LabelText(panel->nextAmountText).rfind("+ ", 0), 0u);
  EXPECT_EQ(LabelText(panel->nextManaCostText).rfind("+ ", 0), 0u);
  // At the maximum level the four next-level texts are cleared.
  Learn(ActiveSkillID::TapBoost, 2);
  ASSERT_TRUE(open(ActiveSkillID::TapBoost));
  EXPECT_EQ(LabelText(panel->nextLevelText), "");
  EXPECT_EQ(LabelText(panel->nextAmountText), "");
  EXPECT_EQ(LabelText(panel->nextManaCostText), "");
  // The secondary lines show only with a text for them, and for the clone only with a talent.
  GameFacts::Get().isTalentUnlocked = [](std::string_view t) {
    return t == "CritSkillBoost" || t == "CloneDmg";
  };
  ASSERT_TRUE(open(ActiveSkillID::ShadowClone));
  EXPECT_TRUE(panel->skillSecondaryEffectText.Get()->gameObject()->activeSelf());
  EXPECT_EQ(LabelText(panel->skillSecondaryEffectText).rfind("Crit ", 0), 0u);
  GameFacts::Get().isTalentUnlocked = [](std::string_view t) { return t == "CloneDmg"; };
  ASSERT_TRUE(open(ActiveSkillID::ShadowClone));
  EXPECT_FALSE(panel->skillSecondaryEffectText.Get()->gameObject()->activeSelf());
  // The last panel is still open, as the helper destroys a panel only when the next one is opened.
  platform::GameObject::DestroyImmediate(panel->gameObject());
  platform::GameObject::DestroyImmediate(panels->gameObject());
  PanelModel::allPanels().clear();
}

TEST_F(SkillScreensTest, TheBoostTalentOfEachSkill) {
  EXPECT_EQ(ActiveSkillPanelScript::GetBoostTalent(ActiveSkillID::TwilightFairy), "TwilightGathering");
  EXPECT_EQ(ActiveSkillPanelScript::GetBoostTalent(ActiveSkillID::TapBoost), "FireTapSkillBoost");
  EXPECT_EQ(ActiveSkillPanelScript::GetBoostTalent(ActiveSkillID::None), "None");
  // The details panel draws that talent's own picture (it showed a plain square).
  PanelModel::allPanels().clear();
  auto* panels = platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
  for (ActiveSkillID id : {ActiveSkillID::TapBoost, ActiveSkillID::HandOfMidas}) {
    SCOPED_TRACE(std::string(EnumName(id)));
    ActiveSkillPanelScript* panel = PanelFactory::CreateActiveSkillPanel(id, {});
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->skillTreeIcon.Get(), nullptr);
    EXPECT_TRUE(panel->skillTreeIcon->gameObject()->activeSelf());
    EXPECT_EQ(panel->skillTreeIcon->spriteName(), ActiveSkillPanelScript::GetBoostTalent(id));
    ASSERT_NE(panel->skillTreeIcon->collection(), nullptr);
    // A sprite can carry the right name and still draw another picture, so the id it draws is
    // compared with the id its collection gives for that name.
    EXPECT_EQ(panel->skillTreeIcon->collection()->GetSpriteIdByName(panel->skillTreeIcon->spriteName()),
              panel->skillTreeIcon->spriteId());
    platform::GameObject::DestroyImmediate(panel->gameObject());
  }
  platform::GameObject::DestroyImmediate(panels->gameObject());
  PanelModel::allPanels().clear();
}

// Builds the selection panel by hand instead of from its template: three equipped slots holding
// TapBoost, CritBoost and BurstDamage, and a list of four spells in which only HandOfMidas is not
// equipped. The tests press slots through the panel's own handlers and read the selection back.
class SpellSelectTest : public SkillScreensTest {
 protected:
  void SetUp() override {
    SkillScreensTest::SetUp();
    skills->SetActiveSkills({ActiveSkillID::TapBoost, ActiveSkillID::CritBoost,
                             ActiveSkillID::BurstDamage});
    panel = platform::GameObject::Create("Panel")->AddComponent<SpellSelectPanelScript>();
    for (int i = 0; i < 3; ++i) panel->equippedSlots.push_back(Slot(i, SpellSelectionType::Highlighted));
    const ActiveSkillID all[] = {ActiveSkillID::TapBoost, ActiveSkillID::CritBoost,
                                 ActiveSkillID::BurstDamage, ActiveSkillID::HandOfMidas};
    for (int j = 0; j < 4; ++j) {
      SpellSelectSlotScript* s = Slot(j, SpellSelectionType::Equipped);
      // In the list of all spells the flag means equipped, so it is set for the first three and
      // clear for HandOfMidas.
      s->Init(all[j], SpellSelectionType::Equipped, j < 3, j);
      panel->allSpellSlots.push_back(s);
    }
    const ActiveSkillID equipped[] = {ActiveSkillID::TapBoost, ActiveSkillID::CritBoost,
                                      ActiveSkillID::BurstDamage};
    for (int i = 0; i < 3; ++i) {
      // In the equipped row the same flag means highlighted, so slot 0 starts as the one a tapped
      // spell goes to.
      panel->equippedSlots[i]->Init(equipped[i], SpellSelectionType::Highlighted, i == 0, i);
    }
    // The starting order that IsSelectionChanged compares with.
    panel->originalSelection = skills->CurrentActiveSkills();
  }
  void TearDown() override {
    // The slots are children of the panel and go with it.
    platform::GameObject::DestroyImmediate(panel->gameObject());
    SkillScreensTest::TearDown();
  }
  SpellSelectSlotScript* Slot(int i, SpellSelectionType type) {
    auto* s = platform::GameObject::Create("Slot", panel->gameObject())->AddComponent<SpellSelectSlotScript>();
    s->selectionType = type;
    s->Index = i;
    return s;
  }
  void Highlight(int i) { panel->OnEquippedSpellsSelectionPressed(panel->equippedSlots[i]); }
  // The id must be one of the four in the list, since the slot to press is looked up by it.
  void Tap(ActiveSkillID id) { panel->OnAllSpellsSelectionPressed(panel->GetAllSlot(id)); }
  std::vector<ActiveSkillID> Shown() const { return panel->Selection(); }

  SpellSelectPanelScript* panel = nullptr;
};

TEST_F(SpellSelectTest, TappingTheHighlightedSpellEmptiesItsSlot) {
  Highlight(1);
  // CritBoost sits in the highlighted slot 1, so the tap takes it out. The slot keeps its place as
  // None and the others do not move up, and a selection with a gap cannot be confirmed.
  Tap(ActiveSkillID::CritBoost);
  EXPECT_EQ(Shown(), (std::vector<ActiveSkillID>{ActiveSkillID::TapBoost, ActiveSkillID::None,
                                                 ActiveSkillID::BurstDamage}));
  EXPECT_FALSE(panel->GetAllSlot(ActiveSkillID::CritBoost)->Selected);
  EXPECT_FALSE(panel->CanConfirm());
}

TEST_F(SpellSelectTest, TappingASpellEquippedElsewhereSwapsTheSlots) {
  Highlight(0);
  // BurstDamage sits in slot 2 and slot 0 is highlighted, so the two trade places. Both spells
  // stay equipped, which is why both keep their flag in the list.
  Tap(ActiveSkillID::BurstDamage);
  EXPECT_EQ(Shown(), (std::vector<ActiveSkillID>{ActiveSkillID::BurstDamage,
                                                 ActiveSkillID::CritBoost, ActiveSkillID::TapBoost}));
  EXPECT_TRUE(panel->GetAllSlot(ActiveSkillID::TapBoost)->Selected);
  EXPECT_TRUE(panel->GetAllSlot(ActiveSkillID::BurstDamage)->Selected);
  EXPECT_TRUE(panel->IsSelectionChanged()) << "the same spells in another order are a change";
}

TEST_F(SpellSelectTest, AnUnequippedSpellReplacesTheHighlightedOne) {
  Highlight(2);
  // HandOfMidas is in no slot, so it pushes BurstDamage out of slot 2 and the flags in the list
  // change over.
  Tap(ActiveSkillID::HandOfMidas);
  EXPECT_EQ(Shown()[2], ActiveSkillID::HandOfMidas);
  EXPECT_TRUE(panel->GetAllSlot(ActiveSkillID::HandOfMidas)->Selected);
  EXPECT_FALSE(panel->GetAllSlot(ActiveSkillID::BurstDamage)->Selected);
  // An empty slot takes a spell without untoggling anything else.
  Tap(ActiveSkillID::HandOfMidas);
  // The second tap finds HandOfMidas in the highlighted slot and empties it, which gives the empty
  // slot for the next tap.
  EXPECT_EQ(Shown()[2], ActiveSkillID::None);
  Tap(ActiveSkillID::BurstDamage);
  EXPECT_EQ(Shown()[2], ActiveSkillID::BurstDamage);
  EXPECT_TRUE(panel->CanConfirm());
  EXPECT_FALSE(panel->IsSelectionChanged()) << "back to where it started";
}

// The information under the equipped row tells the highlighted spell with its figures filled
// in: the description's marks stood in it as written.
TEST_F(SpellSelectTest, TheInformationGivesTheHighlightedSpellsFigures) {
  // The entry goes away with the test's table, as TearDown puts the saved one back.
  LocalizationModel::allLocalizations[0]->insert(
      {"ACTIVE_SKILL_DESC_TAPBOOST", "Taps deal x{0} for {2} seconds."});
  platform::GameObject* text = platform::GameObject::Create("InfoDescr", panel->gameObject());
  panel->infoDescr = text->AddComponent<RichTextLabel>();
  // Slot 0 is highlighted from SetUp, so the information is TapBoost's.
  panel->UpdateSkillInfo();
  const std::string shown = panel->infoDescr->GetText();
  // No brace may be left, which covers the amount too, though its value is not fixed here. The 30
  // is TapBoost's Duration in the skill table and fills the mark {2}.
  EXPECT_EQ(shown.find('{'), std::string::npos) << shown;
  EXPECT_NE(shown.find("for 30 seconds"), std::string::npos) << shown;
}

}  // namespace

namespace {

// The bonus types that redraw a spell's row, as the screens' design lists them.
constexpr const char* kEveryRow =
    "AllActiveSkillDuration AllActiveSkillDurationMult AllActiveSkillAmount "
    "AllActiveSkillManaReduction AllActiveSkillManaReductionMult AllActiveSkillCap "
    "AllMultiCastStacks";

// A skill and the names of its own bonus types, parted by spaces and read by TypesOf. An empty
// string leaves just the shared types.
struct RowBonuses {
  ActiveSkillID skill;
  const char* types;
};
// A type may stand under several skills: SorcererBonusBoost belongs to ShadowClone, BurstDamage
// and HandOfMidas, so one change of it redraws three rows.
const RowBonuses kRowBonuses[] = {
    {ActiveSkillID::TapBoost,
     "TapBoostSkillDuration TapBoostSkillAmount TapBoostSkillMana TapBoostSkillManaMult "
     "TapBoostSkillStacks KnightBonusBoost PetBonusBoost"},
    {ActiveSkillID::HelperBoost,
     "HelperBoostSkillDuration HelperBoostSkillAmount HelperBoostSkillMana "
     "HelperBoostSkillManaMult HelperBoostSkillStacks InspiredHelperDamage WarlordBonusBoost"},
    {ActiveSkillID::CritBoost,
     "CritBoostSkillDuration CritBoostSkillAmount CritBoostSkillMana CritBoostSkillManaMult "
     "CritBoostSkillStacks RogueBonusBoost"},
    {ActiveSkillID::ShadowClone,
     "ShadowCloneSkillAmount ShadowCloneSkillDuration ShadowCloneSkillMana "
     "ShadowCloneSkillManaMult ShadowCloneSkillStacks SorcererBonusBoost"},
    {ActiveSkillID::BurstDamage,
     "BurstDamageSkillAmount BurstDamageSkillMana BurstDamageSkillManaMult "
     "BurstDamageSkillStacks SorcererBonusBoost"},
    {ActiveSkillID::HandOfMidas,
     "HandOfMidasSkillDuration HandOfMidasSkillAmount HandOfMidasSkillMana "
     "HandOfMidasSkillManaMult HandOfMidasSkillStacks SorcererBonusBoost"},
    {ActiveSkillID::DualPet,
     "DualPetAmount DualPetDuration DualPetSkillMana DualPetSkillManaMult DualPetSkillStacks "
     "DualPetSkillStacksBonus KnightBonusBoost PetBonusBoost"},
    {ActiveSkillID::StreamOfBlades,
     "StreamOfBladesSkillAmount StreamOfBladesDuration StreamOfBladesSkillMana "
     "StreamOfBladesSkillManaMult StreamOfBladesSkillStacks StreamOfBladesSkillStacksBonus "
     "UltraDaggerDamage UltraDaggerDamageCrit UltraDaggerStageSkip UltraDaggerTargetDamage "
     "UltraDaggerTargetDuration UltraDaggerGorakSkip"},
    {ActiveSkillID::ThunderVolley,
     "ThunderVolleySkillAmount ThunderVolleySkillDuration ThunderVolleySkillMana "
     "ThunderVolleySkillManaMult ThunderVolleySkillSpecialDamage ThunderVolleySkillStacks "
     "ThunderVolleySkillStacksBonus"},
    {ActiveSkillID::TwilightFairy,
     "TwilightFairySkillAmount TwilightFairySkillDuration TwilightFairySkillMana "
     "TwilightFairySkillManaMult TwilightFairySkillStacks TwilightFairySkillStacksBonus"},
    {ActiveSkillID::GoldenMissile,
     "GoldenMissileSkillAmount GoldenMissileSkillMana GoldenMissileSkillManaMult "
     "GoldenMissileStageSkip"},
    // A skill without a row of its own hears only the shared types.
    {ActiveSkillID::PowerOfSwipe, ""},
};

std::set<BonusType> TypesOf(const std::string& names) {
  std::set<BonusType> types;
  std::istringstream in(names);
  for (std::string name; in >> name;) {
    // A name that is not in the enum reads as None and fails the test; otherwise a misspelling
    // would go unnoticed in the expected set. The check does not stop the loop, so one run reports
    // all the wrong names.
    const BonusType type = ParseEnum(name, true, false, BonusType::None);
    EXPECT_NE(type, BonusType::None) << name;
    types.insert(type);
  }
  return types;
}

TEST(ActiveSkillRowBonusesTest, EachRowRedrawsOnTheSharedTypesAndItsOwnAndNoOthers) {
  const std::set<BonusType> shared = TypesOf(kEveryRow);
  for (const RowBonuses& row : kRowBonuses) {
    SCOPED_TRACE(std::string(EnumName(row.skill)));
    std::set<BonusType> expected = TypesOf(row.types);
    expected.insert(shared.begin(), shared.end());
    // Goes over the whole enum and not just the expected types, so a row that redraws on a foreign
    // bonus fails too. A type added to the enum is expected to leave these rows alone until it is
    // listed above.
    for (const auto& entry : GetEnumTable<BonusType>().entries) {
      EXPECT_EQ(ActiveSkillListItemScript::IsRefreshBonus(row.skill, entry.value),
                expected.count(entry.value) > 0)
          << entry.name;
    }
  }
}

TEST_F(SkillScreensTest, ARowRedrawsOnItsBonusesAndRefreshesItsButtonOnceAfterABurst) {
  Learn(ActiveSkillID::TapBoost, 1);
  ActiveSkillListItemScript* row = RowOf(ActiveSkillID::TapBoost);
  // Plants a marker in three labels; a label that no longer reads "stale" has been redrawn,
  // whatever its proper text is.
  auto stale = [&] {
    for (auto* label :
         {row->descriptionText.Get(), row->stackCountText.Get(), row->buttonPromptText.Get()}) {
      label->SetText("stale");
    }
  };
  struct Case {
    const char* name;
    BonusType type;
    bool redraws;
  } cases[] = {
      {"a type of every row", BonusType::AllActiveSkillCap, true},
      {"the skill's own", BonusType::TapBoostSkillMana, true},
      {"another skill's", BonusType::HelperBoostSkillMana, false},
      {"the hero boost's, which only its row hears", BonusType::InspiredHelperDamage, false},
  };
  // Grows by 0.25 with each post, here and in the burst below, so no post repeats an earlier
  // value: the first case sends 1.75, the second 2.0.
  double value = 1.5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stale();
    // Each under its own source, so that no earlier value is taken back.
    Post(c.type, value += 0.25, c.name);
    // Checked with no time run since the post, so the description and the stack count must be
    // redrawn at once.
    EXPECT_EQ(LabelText(row->descriptionText) != "stale", c.redraws);
    EXPECT_EQ(LabelText(row->stackCountText) != "stale", c.redraws);
    // The buy button waits for the burst to end.
    EXPECT_EQ(LabelText(row->buttonPromptText), "stale");
    // 0.15 seconds pass the button's delay of 0.1. For a bonus the row does not hear, the marker
    // must outlast the wait as well.
    engine_.RunFor(0.15, 0.01);
    EXPECT_EQ(LabelText(row->buttonPromptText) != "stale", c.redraws);
  }
  // A burst: the button is refreshed 0.1 seconds after the last change, not before.
  for (int i = 0; i < 3; ++i) {
    stale();
    Post(BonusType::AllActiveSkillDuration, value += 0.25, "RowTest");
    engine_.RunFor(0.06, 0.01);
  }
  // The posts fall at 0, 0.06 and 0.12 seconds and it is now 0.18, just 0.06 after the last. A
  // refresh still due from the second post would have come at 0.16 and removed the marker.
  EXPECT_EQ(LabelText(row->buttonPromptText), "stale");
  // Brings the time since the last post to 0.12 seconds, past the delay of 0.1.
  engine_.RunFor(0.06, 0.01);
  EXPECT_NE(LabelText(row->buttonPromptText), "stale");
  // The stack icons take the skill's colour.
  for (const auto& icon : row->stackIcons) {
    const platform::Color& got = icon.Get()->color;
    const platform::Color want = ActiveSkillModel::GetSkillColor(ActiveSkillID::TapBoost);
    EXPECT_FLOAT_EQ(got.r, want.r);
    EXPECT_FLOAT_EQ(got.g, want.g);
    EXPECT_FLOAT_EQ(got.b, want.b);
  }
}

}  // namespace
