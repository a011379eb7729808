// The perk rows and the stacking panel: the price label in each case, one redraw for a burst of
// bonus changes, the clan crate's locked button, the button after a use at and below the full
// stack count, and the stacking panel's second question at the full stack count. Also the
// perks' display texts, the passive skill details and the silent march mock-up.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "foundation/TimeSpan.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "server/ServerAPI.h"
#include "server/ServerTestSupport.h"
#include "server/ServerVarsModel.h"
#include "skills/SkillsTestFixture.h"
#include "skills/ui/PassiveSkillPanelScript.h"
#include "skills/ui/PerkListItemScript.h"
#include "skills/ui/PerkStackingPanelScript.h"
#include "skills/ui/SilentMarchExplanationPanel.h"
#include "testing/LogCapture.h"
#include "platform/io/Templates.h"
#include "platform/net/Json.h"
#include "platform/ui/RectTransform.h"
#include "ui/AlertPanelScript.h"
#include "ui/MenuBar.h"
#include "ui/PanelModel.h"
#include "ui/RichTextLabel.h"

namespace {

using skills_test::SkillsFixture;

std::string TextOf(const platform::Handle<RichTextLabel>& label) {
  return label.Get() ? label.Get()->GetText() : "<none>";
}

// Looks at the label object's own active flag and not at its parents'. A missing label counts as
// hidden too, so a negative check alone does not prove that the label exists.
bool Shown(const platform::Handle<RichTextLabel>& label) {
  return label.Get() && label.Get()->gameObject()->activeSelf();
}

// Gives each test a fixed set of short English texts, a small perk table, an object to hang rows
// on and its own panel list. What a test expects can therefore be worked out from SetUp alone,
// unless the test loads the shipped data itself.
class PerkScreensTest : public SkillsFixture {
 protected:
  void SetUp() override {
    SkillsFixture::SetUp();
    // The localization tables are static and outlive a test, so the English one is kept here
    // before it is replaced and TearDown puts it back.
    savedEnglish_ = LocalizationModel::allLocalizations[0];
    LocalizationModel::allLocalizations[0] = LocalizationModel::Table{
        {"AMOUNT_LEFT", "{0} left"},
        {"FREE", "Free"},
        {"USE", "Use"},
        {"ACTIVE", "Active"},
        {"VIDEO_PERK_WATCH_VIDEO", "Watch"},
        {"CLAN_UNLOCK_STAGE", "Clans at {0}"},
        {"CLAN_REMINDER_TITLE", "Join"},
        {"PERK_TITLE_DoubleDamage", "Double"},
        {"PERK_REFRESH_TITLE", "{0} full"},
        {"PERK_REFRESH_DESCRIPTION", "Replaces the oldest {0}"},
        {"PERK_EFFECT_NO_BONUS", "{0} off"},
        {"PERK_CURRENT_EFFECT_DESCRIPTION_DoubleDamage", "Now {0} {1}"},
        {"PASSIVE_SKILLS_UPGRADE_TEXT_SilentMarch", "Counts {0}"},
        {"PASSIVE_SKILLS_CURRENCY_PetSplashSkip", "pet levels"},
        {"MAX", "Max"},
        {"LEVEL_SHORT", "Lv. {0}"},
        {"MINUTES_SINGLE_CHAR", "m"},
    };
    // A1 to A4 and B1 to B4 hold the amounts for one to four stacks. DoubleDamage with two stacks
    // thus has 3 for all damage and 0.2 for the critical chance. Changing a number here changes
    // what the price, format and amount tests below expect.
    perks->LoadPerkTable(InfoDocs::ParseInfoDoc(
        "PerkInfo",
        "PerkID,BaseCost,BonusTypeA,A1,A2,A3,A4,BonusTypeB,B1,B2,B3,B4,Duration\n"
        "MakeItRain,50,AutoBuyHeroes,10,15,20,25,GoldAll,1.5,2,2.5,3,30\n"
        "ManaPotion,40,ManaRegenMult,1.5,2,2.5,3,None,0,0,0,0,600\n"
        "Doom,60,DoomBonusDamageBase,1.1,1.2,1.3,1.4,None,120,0,0,0,300\n"
        "ClanMakeItRain,75,None,0,0,0,0,None,0,0,0,0,0\n"
        "PowerOfSwipe,30,CritChance,5,10,15,20,None,0,0,0,0,900\n"
        "DoubleDamage,50,AllDamage,2,3,4,5,CritChance,0.1,0.2,0.3,0.4,600\n"
        "VideoAllDamage,0,AllDamage,1.5,1.75,2,2.25,None,0,0,0,0,1800\n"));
    LoadAll(SaveDict<ISavableGlobal>());
    root = platform::GameObject::Create("List");
    // The panel list is static as well. It has to start empty because OpenPanels counts it and
    // some tests take its last entry as the panel just opened.
    PanelModel::allPanels().clear();
    panels = platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
  }
  void TearDown() override {
    for (const auto& p : PanelModel::allPanels()) {
      // An entry's handle can be empty when its panel is already gone, so each is resolved before
      // it is destroyed.
      if (PanelScript* panel = p.Get()) platform::GameObject::DestroyImmediate(panel->gameObject());
    }
    PanelModel::allPanels().clear();
    platform::GameObject::DestroyImmediate(panels->gameObject());
    platform::GameObject::DestroyImmediate(root);
    LocalizationModel::allLocalizations[0] = savedEnglish_;
    // The slots the tests set point at their locals.
    perkHooks_.Restore();
    SkillsFixture::TearDown();
  }
  // Refreshes by hand, so the texts, faces and pips are filled in without stepping the engine. The
  // rows share one parent and one top edge, which does no harm as no test here looks at where they
  // are drawn.
  PerkListItemScript* RowOf(PerkID id) {
    PerkListItemScript* row = BuildPerkListItem(root, 0, id);
    row->Refresh();
    return row;
  }
  std::string Face(PerkListItemScript* row) { return row->perkButtonSprite.Get()->spriteName(); }
  // A closed panel stays in the list for a while with markForDestroy set. Leaving those out makes
  // the count drop as soon as a panel closes, without waiting for a frame.
  size_t OpenPanels() {
    size_t n = 0;
    for (const auto& p : PanelModel::allPanels()) n += p.Get() && !p.Get()->markForDestroy;
    return n;
  }
  // Adds stacks straight in the timed perk model, past the row, its price and the server. With the
  // fourth stack locked, three are the full count in these tests.
  void Stack(PerkID id, int count) {
    for (int i = 0; i < count; ++i) timedPerks->ActivatePerk(id);
  }

  platform::GameObject* root = nullptr;
  PanelModel* panels = nullptr;
  testing_support::HookSnapshot<PerkScreenHooks> perkHooks_;
  std::optional<LocalizationModel::Table> savedEnglish_;
};

TEST_F(PerkScreensTest, ThePriceLabelNamesWhatTheUseCosts) {
  struct Case {
    const char* name;
    PerkID perk;
    int credits;
    bool vipSkips, passSkips;
    std::string expected;
  } cases[] = {
      {"no credits: diamonds", PerkID::DoubleDamage, 0, false, false,
       std::string(ZVConst::TEXT_SPRITE_DIAMOND()) + "50"},
      {"credits: how many are left", PerkID::DoubleDamage, 3, false, false, "3 left"},
      {"the VIP skip is named before the season pass", PerkID::VideoAllDamage, 0, true, true,
       "<sprite name=vip> Free"},
      {"the season pass alone", PerkID::VideoAllDamage, 0, false, true,
       "<sprite name=season_pass> Free"},
      {"no skip: a video", PerkID::VideoAllDamage, 0, false, false, "<sprite name=video> Watch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With nothing spent, the credits received are the credits left, so 3 received reads "3 left".
    // The count is set again for every case because the model lives through the whole loop.
    perks->SetPerkCreditSpent(PerkID::DoubleDamage, 0);
    perks->SetPerkCreditsRecieved(PerkID::DoubleDamage, c.credits);
    PerkScreenHooks::Get().vipSkipsVideoAllDamage = [&c] { return c.vipSkips; };
    PerkScreenHooks::Get().seasonPassSkipsAds = [&c] { return c.passSkips; };
    PerkListItemScript* row = RowOf(c.perk);
    EXPECT_EQ(TextOf(row->perkCostText), c.expected);
    EXPECT_EQ(TextOf(row->perkButtonText), "Use");
    // The row goes before the next case changes the slots, so each case is judged on one fresh
    // row.
    platform::GameObject::DestroyImmediate(row->gameObject());
  }
}

TEST_F(PerkScreensTest, ABurstOfBonusChangesRedrawsTheRowOnceShortlyAfter) {
  PerkListItemScript* row = RowOf(PerkID::VideoAllDamage);
  int redraws = 0;  // every redraw asks about the video skip once
  // The counter is hooked in after RowOf has done its own refresh, so it starts at zero for the
  // redraws that the bonus changes cause.
  PerkScreenHooks::Get().vipSkipsVideoAllDamage = [&] {
    ++redraws;
    return false;
  };
  for (double gold : {2.0, 3.0, 4.0}) bonuses->ModifyBonus(BonusType::GoldAll, ZVDouble(gold), "Test", true);
  bonuses->ModifyBonus(BonusType::AllDamage, ZVDouble(2), "Test", true);  // not a gold total
  // The two runs bracket the delay: nothing is redrawn after 0.05 seconds, and exactly one redraw
  // has happened by 0.25 seconds. A row that redrew on every change would already count three
  // here.
  engine_.RunFor(0.05, 0.01);
  EXPECT_EQ(redraws, 0);
  engine_.RunFor(0.2, 0.01);
  EXPECT_EQ(redraws, 1);
  EXPECT_NE(row, nullptr);
}

TEST_F(PerkScreensTest, TheClanCrateWaitsForClansAndThenSendsThePlayerToThem) {
  int clanPanels = 0;
  bool unlocked = false;
  // The slot captures the flag by reference, so setting it later changes the answer without
  // filling the slot again.
  PerkScreenHooks::Get().clansUnlocked = [&] { return unlocked; };
  PerkScreenHooks::Get().openClanMainPanel = [&] { ++clanPanels; };
  PerkListItemScript* row = RowOf(PerkID::ClanMakeItRain);
  // The stage comes from the server variable, so the check follows its value instead of repeating
  // a number.
  EXPECT_EQ(TextOf(row->perkButtonText), "Clans at " + std::to_string(ServerVarsModel::unlockStageClan));
  EXPECT_EQ(Face(row), "grayButtonBig");
  EXPECT_FALSE(row->pressAnimationEnabled);
  // The handler is called directly, past the grey button, so it has to refuse a locked crate by
  // itself: neither the clan panel nor a confirmation may open.
  row->PerkButtonHandler();
  EXPECT_EQ(clanPanels, 0);
  EXPECT_EQ(OpenPanels(), 0u);

  unlocked = true;
  // Flipping the flag raises no event, so the row must be told to read the slot again.
  row->Refresh();
  EXPECT_EQ(TextOf(row->perkButtonText), "Join");
  // Outside a clan the button only leads to the clan panel and buys nothing, so no price is shown.
  EXPECT_FALSE(Shown(row->perkCostText));
  EXPECT_EQ(Face(row), "buttonGreenBig");
  row->PerkButtonHandler();
  EXPECT_EQ(clanPanels, 1);

  // In a clan the button asks through a small confirmation.
  SkillHooks::Get().isInClan = [] { return true; };
  row->Refresh();
  EXPECT_TRUE(Shown(row->perkCostText));
  row->PerkButtonHandler();
  EXPECT_EQ(OpenPanels(), 1u);
}

TEST_F(PerkScreensTest, AtTheFullStackCountThePanelWarnsAndAsksASecondTime) {
  int uses = 0;
  // Every panel gets the same callback, so the counter adds up the uses over all three parts of
  // the test: 1, then 2, then 3.
  auto open = [&](PerkID id) {
    return PanelFactory::CreatePerkStackingPanel(id, [&uses] { ++uses; });
  };
  // Below the full count: no warning, the yes uses the perk and closes.
  Stack(PerkID::DoubleDamage, 1);
  PerkStackingPanelScript* panel = open(PerkID::DoubleDamage);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(Shown(panel->refreshTitle));
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test. It leaves the amounts after "Now " open.
  EXPECT_EQ(TextOf(panel->currentEffectText).rfind("Now ", 0), 0u);
  EXPECT_TRUE(panel->perkStackItems[0].enabledLayer.Get()->activeSelf());
  EXPECT_FALSE(panel->perkStackItems[1].enabledLayer.Get()->activeSelf());
  EXPECT_FALSE(panel->fourthPerkStackItemGO.Get()->activeSelf()) << "the fourth stack is locked";
  panel->YesButtonHandler();
  EXPECT_EQ(uses, 1);
  EXPECT_TRUE(panel->markForDestroy);

  // At the full count: the warning shows and the yes only asks again.
  Stack(PerkID::DoubleDamage, 2);
  ASSERT_TRUE(timedPerks->GetPerkInfo(PerkID::DoubleDamage).IsMaxStack());
  panel = open(PerkID::DoubleDamage);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Shown(panel->refreshTitle));
  EXPECT_EQ(TextOf(panel->refreshTitle), "Double full");
  // Counts the open stacking panel but not the first one, which is already marked for destruction.
  // The second question must add exactly one.
  const size_t before = OpenPanels();
  panel->YesButtonHandler();
  EXPECT_EQ(uses, 1);
  EXPECT_FALSE(panel->markForDestroy);
  ASSERT_EQ(OpenPanels(), before + 1);
  // The newest panel is last in the list. The cast also proves that the second question is an
  // alert and not another stacking panel.
  auto* second = dynamic_cast<AlertPanelScript*>(PanelModel::allPanels().back().Get());
  ASSERT_NE(second, nullptr);
  // Only this second yes runs the callback, and it closes the stacking panel underneath as well.
  second->YesButtonHandler();
  EXPECT_EQ(uses, 2);
  EXPECT_TRUE(panel->markForDestroy);

  // The video perk never asks twice: its video button (skipped here) uses it at once.
  PerkScreenHooks::Get().vipSkipsVideoAllDamage = [] { return true; };
  Stack(PerkID::VideoAllDamage, 3);
  ASSERT_TRUE(timedPerks->GetPerkInfo(PerkID::VideoAllDamage).IsMaxStack());
  panel = open(PerkID::VideoAllDamage);
  ASSERT_NE(panel, nullptr);
  // For this perk the video button takes the place of the yes button, so the path with the second
  // question cannot be reached from the panel.
  EXPECT_FALSE(panel->yesButton.Get()->gameObject()->activeSelf());
  EXPECT_TRUE(panel->videoButton.Get()->gameObject()->activeSelf());
  const size_t open_before = OpenPanels();
  panel->VideoButtonPressed();
  EXPECT_EQ(uses, 3);
  EXPECT_TRUE(panel->markForDestroy);
  // One panel fewer shows both that the stacking panel closed and that no alert opened in its
  // place.
  EXPECT_EQ(OpenPanels(), open_before - 1);
}

TEST_F(PerkScreensTest, TheQuestionNamesThePerkInEachCaseWithTheShippedTexts) {
  // Parsing is told not to throw, so a broken text file yields a value that is no object and stops
  // the test at the next check.
  const platform::Json english = platform::Json::parse(
      InfoDocs::LoadPackagedText("LocalizationInfo_English"), nullptr, false);
  ASSERT_TRUE(english.is_object());
  for (const char* key : {"PERK_USE_CONFIRMATION", "PERK_REFRESH_CONFIRMATION",
                          "PERK_USE_DIAMONDS_CONFIRMATION", "PERK_REFRESH_DIAMONDS_CONFIRMATION"}) {
    ASSERT_TRUE(english.contains(key)) << key;
    // SetUp replaced the whole English table, so each shipped text a test needs is copied in by
    // its key. The other texts stay the short ones, which is why the perk is still called
    // "Double".
    LocalizationModel::allLocalizations[0]->insert_or_assign(key, english[key].get<std::string>());
  }
  // The name is looked for together with its colour tags, so a text that names the perk without
  // the highlight fails too.
  const std::string named =
      std::string(ZVConst::COLORHEX_PERK_CONFIRMATION) + "Double" + "</color>";
  // Two stack states times two credit states make four questions. The state below the full count
  // comes first because the stacks added for the other one stay for the rest of the test.
  for (const bool full : {false, true}) {
    if (full) Stack(PerkID::DoubleDamage, 3);
    ASSERT_EQ(timedPerks->GetPerkInfo(PerkID::DoubleDamage).IsMaxStack(), full);
    for (const int credits : {0, 2}) {
      SCOPED_TRACE(std::string(full ? "full, " : "below the full count, ") +
                   std::to_string(credits) + " credits");
      perks->SetPerkCreditSpent(PerkID::DoubleDamage, 0);
      perks->SetPerkCreditsRecieved(PerkID::DoubleDamage, credits);
      // An empty callback is enough here, since the panel is only read and then closed without an
      // answer.
      PerkStackingPanelScript* panel = PanelFactory::CreatePerkStackingPanel(PerkID::DoubleDamage, {});
      ASSERT_NE(panel, nullptr);
      const std::string text = TextOf(panel->description);
      EXPECT_NE(text.find(named), std::string::npos) << text;
      // A brace left in the text means that a placeholder was never filled.
      EXPECT_EQ(text.find('{'), std::string::npos) << text;
      panel->DestroyPanel();
    }
  }
}

// The rows fill their texts from the shipped records: Make It Rain's {1} is the seconds between
// two automatic hero purchases, and read "buy heroes for you for 1 seconds".
TEST_F(PerkScreensTest, EachRowDescribesItsPerkWithTheShippedTextsAndRecords) {
  const platform::Json english = platform::Json::parse(
      InfoDocs::LoadPackagedText("LocalizationInfo_English"), nullptr, false);
  ASSERT_TRUE(english.is_object());
  // Puts the shipped records in place of the small table from SetUp, then loads the empty save
  // again so the perks are set up from them.
  perks->LoadPerkTable(InfoDocs::GetInfoDoc("PerkInfo", true));
  LoadAll(SaveDict<ISavableGlobal>());
  const double interval = timedPerks->GetPerkInfo(PerkID::MakeItRain).GetBonusAmountA();
  ASSERT_GT(interval, 0);
  // The interval is rounded to whole seconds; 10 would be looked for as "every 10s". Reading it
  // from the record lets the check follow a change of the data.
  const std::string every = "every " + std::to_string(std::lrint(interval)) + "s";
  const struct {
    PerkID perk;
    std::string says;
  } cases[] = {
      {PerkID::MakeItRain, every},  {PerkID::ManaPotion, "hours"},
      {PerkID::Doom, "hours"},      {PerkID::ClanMakeItRain, "clan ship"},
      {PerkID::PowerOfSwipe, "hours"}, {PerkID::DoubleDamage, "hours"},
      {PerkID::VideoAllDamage, "hours"},
  };
  for (const auto& c : cases) {
    const std::string key = "PERK_DESC_" + std::string(EnumName(c.perk));
    SCOPED_TRACE(key);
    ASSERT_TRUE(english.contains(key));
    // The text must be in the table before RowOf builds and refreshes the row, because the
    // description is filled at that moment.
    LocalizationModel::allLocalizations[0]->insert_or_assign(key, english[key].get<std::string>());
    const std::string text = TextOf(RowOf(c.perk)->perkDescriptionText);
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
    EXPECT_EQ(text.find('{'), std::string::npos) << text;
  }
}

// Adds a server to the perk screens. Requests go to a recording transport that hands out queued
// replies, and the player starts with five Make It Rain credits to pay for a use.
class PerkRowUseTest : public PerkScreensTest {
 protected:
  void SetUp() override {
    PerkScreensTest::SetUp();
    ServerAPI::Init("no_ad_id", "player-123456", "token");
    transport_ = std::make_shared<server_test::RecordingTransport>();
    ServerRequest::SetTransport(transport_);
    perks->AddPerkCredit(PerkID::MakeItRain, 5);
  }
  // Uses the perk from the row; the server answers with the stacks' times left.
  void UseWithReply(PerkListItemScript* row, const std::string& timers) {
    // The reply is queued before the use because this transport answers within the call, so the
    // row has already handled the response when the helper returns. The timers are a JSON array
    // with one entry per stack: "[30]" is one stack with 30 seconds left.
    transport_->replies.push_back(ServerHttpResponse{
        200, "OK",
        R"({"make_it_rain_spent": 1, "make_it_rain_received": 5, "perk_time_remaining": {"make_it_rain": )" +
            timers + "}}"});
    row->TryActivatePerk();
  }
  std::shared_ptr<server_test::RecordingTransport> transport_;

 private:
  server_test::ClientStateGuard client_;
};

TEST_F(PerkRowUseTest, BelowTheFullCountTheRowShowsItsTimerAtOnce) {
  PerkListItemScript* row = RowOf(PerkID::MakeItRain);
  UseWithReply(row, "[30]");
  EXPECT_FALSE(row->isTryingToActivate);
  EXPECT_TRUE(row->perkButton.Get()->interactable) << "no reuse block below the full count";
  EXPECT_EQ(Face(row), "buttonGreenBig");
  EXPECT_FALSE(row->spinner.Get()->activeSelf());
  EXPECT_EQ(TextOf(row->perkButtonText),
            ZVTool::ShowTimeSpanHoursMinutesSeconds(TimeSpan::FromSeconds(30)));
  // One time in the reply means one stack, so the first pip is lit and the second stays dark.
  EXPECT_EQ(row->stackCounter[0].Get()->color, row->activeIconColor);
  EXPECT_EQ(row->stackCounter[1].Get()->color, row->disabledIconColor);
}

// A row hidden while its perk runs (the panel closed) starts no timer and warns of none; shown
// again and refreshed (as its OnEnable does once the game has loaded), it runs the timer.
TEST_F(PerkRowUseTest, AHiddenRowStartsItsTimerWhenItShowsAgain) {
  PerkListItemScript* row = RowOf(PerkID::MakeItRain);
  UseWithReply(row, "[30]");
  row->gameObject()->SetActive(false);
  // Capturing starts after the row is hidden, so only what the hidden refresh logs is looked at.
  testing_support::LogCapture log;
  row->RefreshTimedPerk();
  EXPECT_FALSE(log.Contains("routine not started")) << "a hidden row starts no routine";
  EXPECT_FALSE(row->IsOwnRoutineWithTagRunning("perk_timer_MakeItRain"));
  row->gameObject()->SetActive(true);
  // The refresh is made by hand, as the test does not rely on the row's own one when it is shown.
  // No time has passed, so the label still reads the full 30 seconds.
  row->RefreshTimedPerk();
  EXPECT_TRUE(row->IsOwnRoutineWithTagRunning("perk_timer_MakeItRain"));
  EXPECT_EQ(TextOf(row->perkButtonText),
            ZVTool::ShowTimeSpanHoursMinutesSeconds(TimeSpan::FromSeconds(30)));
}

// The spinner turns while a use waits for the server, each time the row is used.
TEST_F(PerkRowUseTest, TheSpinnerTurnsWhileEachUseWaitsForTheServer) {
  // This transport keeps the request open until AnswerAll, which leaves time to watch the spinner.
  // The recording one would answer before the first frame.
  auto held = std::make_shared<server_test::HeldTransport>();
  ServerRequest::SetTransport(held);
  PerkListItemScript* row = RowOf(PerkID::MakeItRain);
  platform::Transform* spin = row->spinner.Get()->transform();
  // The second round matters because the spinner was switched off in between: its turning must
  // start again with the object. Each reply leaves a single stack, so no block for a full count
  // holds up the next use.
  for (int use = 0; use < 2; ++use) {
    SCOPED_TRACE(use);
    engine_.RunFor(0.1, 0.01);
    row->TryActivatePerk();
    ASSERT_TRUE(row->spinner.Get()->activeSelf());
    const float before = spin->localEulerAngles().z;
    engine_.RunFor(0.05, 0.01);
    EXPECT_NE(spin->localEulerAngles().z, before) << "it turns";
    // The spent count is a running total, 1 after the first use and 2 after the second, against 5
    // received.
    const std::string reply = R"({"make_it_rain_spent": )" + std::to_string(use + 1) +
                              R"(, "make_it_rain_received": 5, )" +
                              R"("perk_time_remaining": {"make_it_rain": [30]}})";
    held->AnswerAll({200, "OK", reply});
    EXPECT_FALSE(row->spinner.Get()->activeSelf());
  }
}

TEST_F(PerkRowUseTest, AtTheFullCountTheRowStaysGreyForThreeSeconds) {
  // Two stacks are set locally and the reply then brings three times, so it is the response that
  // takes the perk to its full count.
  Stack(PerkID::MakeItRain, 2);
  PerkListItemScript* row = RowOf(PerkID::MakeItRain);
  UseWithReply(row, "[30, 29, 28]");
  ASSERT_TRUE(timedPerks->GetPerkInfo(PerkID::MakeItRain).IsMaxStack());
  // The answer has arrived, yet the row still counts as busy; the flag outlasts the request here.
  EXPECT_TRUE(row->isTryingToActivate);
  EXPECT_FALSE(row->perkButton.Get()->interactable);
  EXPECT_EQ(Face(row), "grayButtonBig");
  // The checks lie on both sides of the three seconds, at 2.8 and at 3.2, so a small shift in
  // frame timing does not matter.
  Run(2.8);
  EXPECT_FALSE(row->perkButton.Get()->interactable);
  Run(0.4);
  EXPECT_FALSE(row->isTryingToActivate);
  EXPECT_TRUE(row->perkButton.Get()->interactable);
}

TEST_F(PerkRowUseTest, AFailedUseEnablesTheRowAtOnce) {
  PerkListItemScript* row = RowOf(PerkID::MakeItRain);
  // The server refuses with an error body, and the row must become usable at once, without the
  // wait that follows a use at the full count.
  transport_->replies.push_back(
      ServerHttpResponse{409, "Error", R"({"_error": {"code": 409, "message": "no"}})"});
  row->TryActivatePerk();
  EXPECT_FALSE(row->isTryingToActivate);
  EXPECT_TRUE(row->perkButton.Get()->interactable);
  EXPECT_TRUE(Shown(row->perkButtonText));
  // A refused use costs no credit.
  EXPECT_EQ(perks->GetPerkCredits(PerkID::MakeItRain), 5);
}

// The make-it-rain perks block their button for a while after a use; the others do not.
TEST_F(PerkScreensTest, TheReuseBlockHoldsOnlyTheMakeItRainPerks) {
  PerkListItemScript* rain = RowOf(PerkID::MakeItRain);
  PerkListItemScript* doom = RowOf(PerkID::Doom);
  // Calls the cooldown directly, without a use or a server, so no stack runs and only the block
  // itself can turn the button grey.
  rain->PerkCooldown(PerkID::MakeItRain);
  doom->PerkCooldown(PerkID::Doom);
  EXPECT_TRUE(doom->perkButton.Get()->interactable);
  EXPECT_FALSE(rain->perkButton.Get()->interactable);
  EXPECT_EQ(Face(rain), "grayButtonBig");
  Run(0.2);
  EXPECT_EQ(TextOf(rain->perkButtonText), PerkListItemScript::ActiveText());
  // Now 7.8 seconds in, just short of the default perkReuseDelaySeconds of 8. The next run reaches
  // 8.4, past its end.
  Run(7.6);
  EXPECT_FALSE(rain->perkButton.Get()->interactable);
  Run(0.6);
  EXPECT_TRUE(rain->perkButton.Get()->interactable);
  EXPECT_EQ(Face(rain), "buttonGreenBig");
  // No stack is running, so after the block the label returns to "Use" and not to a countdown.
  EXPECT_EQ(TextOf(rain->perkButtonText), "Use");
}

TEST_F(PerkScreensTest, EachPerkFormatsItsAmounts) {
  // With no stack the first stack's amounts are shown, so a perk not in use still describes what
  // it would do: Make It Rain reads 10s and x1.5. Two stacks take the second column, 15s and x2.
  // Doom's second amount has no bonus type and is a time, 120 seconds shown as 2m.
  struct Case {
    PerkID perk;
    int stacks;
    std::string a, b;
  } cases[] = {
      {PerkID::MakeItRain, 0, "10s", "x1.5"},
      {PerkID::MakeItRain, 2, "15s", "x2"},
      {PerkID::ManaPotion, 1, "x1.50", "x0"},
      {PerkID::Doom, 1, "x1.1", "2m"},
      {PerkID::PowerOfSwipe, 1, "+5", "x0"},
      {PerkID::DoubleDamage, 2, "x3", "20%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.perk));
    // A separate info object is filled from the table, so its stack count can be set freely
    // without starting a perk.
    ActivePerkInfo info;
    info.Init(perks->GetAllPerkInfo().at(c.perk));
    info.stackCount = c.stacks;
    EXPECT_EQ(info.GetFormattedBonusA(), c.a);
    EXPECT_EQ(info.GetFormattedBonusB(), c.b);
  }
}

// Without a source the reduction's total is 0 and the amount is the table's; a source takes its
// share off, at most the server variable's cap.
TEST_F(PerkScreensTest, TheMakeItRainAmountShrinksOnlyByWhatItsBonusAdds) {
  const ActivePerkInfo& rain = timedPerks->GetPerkInfo(PerkID::MakeItRain);
  EXPECT_DOUBLE_EQ(rain.GetBonusAmountA(1), 10);
  // Half is taken off the first stack's 10, which leaves 5. The amount is worked out at each call,
  // so the same reference shows the change.
  bonuses->ModifyBonus(BonusType::AutoBuyHeroesMultDuringMakeItRain, ZVDouble(0.5), "Test", true);
  EXPECT_NEAR(rain.GetBonusAmountA(1), 5, 1e-5);
  // Uncapped, a share of 9 would give 10 * (1 - 9) = -80, a negative interval. The cap keeps the
  // result at 10 * (1 - cap).
  bonuses->ModifyBonus(BonusType::AutoBuyHeroesMultDuringMakeItRain, ZVDouble(9), "Test", true);
  EXPECT_NEAR(rain.GetBonusAmountA(1), 10 * (1 - ServerVarsModel::autoBuyHeroesMaxBonus), 1e-5);
}

class PassiveScreensTest : public PerkScreensTest {
 protected:
  void TearDown() override {
    // The query is global and would keep later tests in a challenge, so it is cleared even if the
    // test stopped halfway.
    ZVConst::SetChallengeModeQuery(nullptr);
    PerkScreensTest::TearDown();
  }
  static bool InChallenge() { return true; }
};

TEST_F(PassiveScreensTest, TheDetailsBarFillsTowardsTheNextThresholdAndReadsMaxAtTheTop) {
  const PassiveSkillID id = PassiveSkillID::PetSplashSkip;
  PassiveSkillInfo* info = passives->GetPassiveSkillInfo(id);
  ASSERT_NE(info, nullptr);
  const int first = passives->GetPassiveSkillNextUpgradeCost(info);
  // The first threshold must be above 1, or half of it in whole numbers would be 0 and the bar
  // would have nothing to show.
  ASSERT_GT(first, 1);
  int total = first / 2;
  // The slot reads the local by reference, so each later change of the total takes effect at the
  // next UpdateText.
  SkillHooks::Get().totalPetLevels = [&] { return total; };
  PassiveSkillPanelScript* panel = PanelFactory::CreatePassiveSkillPanel(id);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->levelBarGroup.Get()->activeSelf());
  EXPECT_EQ(TextOf(panel->levelBarText),
            std::to_string(total) + " / " + std::to_string(first) + " pet levels");
  EXPECT_FLOAT_EQ(panel->levelBar.Get()->transform()->localScale().x,
                  static_cast<float>(total) / static_cast<float>(first));
  EXPECT_TRUE(Shown(panel->nextPassiveSkillEffectText));
  // Past the threshold the bar is full though the level is not taken yet.
  total = first;
  panel->UpdateText();
  EXPECT_FLOAT_EQ(panel->levelBar.Get()->transform()->localScale().x, 1);
  // At the top level: "Max", and no next level.
  total = 100000000;
  while (passives->CanUpgrade(id)) passiveController->Upgrade(id);
  ASSERT_TRUE(passives->IsSkillMaxLevel(id));
  panel->UpdateText();
  EXPECT_EQ(TextOf(panel->levelBarText), "Max");
  EXPECT_FALSE(Shown(panel->nextLevelText));
  EXPECT_FALSE(Shown(panel->nextPassiveSkillEffectText));

  // Passive skills do not level in a challenge: the bar is hidden.
  ZVConst::SetChallengeModeQuery(&InChallenge);
  panel = PanelFactory::CreatePassiveSkillPanel(id);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->levelBarGroup.Get()->activeSelf());
}

TEST_F(PassiveScreensTest, TheSilentMarchMockUpShowsTheFirstLevelWhateverTheRealOne) {
  const PassiveSkillInfo* info = passives->GetPassiveSkillInfo(PassiveSkillID::SilentMarch);
  ASSERT_NE(info, nullptr);
  // The expected text is built from the level 1 value, while the real level is then set to 3. A
  // mock-up that read the real level would show a different number.
  const std::string levelOne =
      ZVTool::Format("Counts {0}", passives->GetPassiveSkillBonusValue(info, 1));
  passives->GetPassiveSkillInfo(PassiveSkillID::SilentMarch)->SetCurrentLevel(3);
  SkillHooks::Get().openSilentMarchExplanation();  // the dialog's own fill
  auto* panel = dynamic_cast<SilentMarchExplanationPanel*>(PanelModel::allPanels().back().Get());
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(TextOf(panel->MockupSMLevelText).find(">1</color>"), std::string::npos);
  EXPECT_EQ(TextOf(panel->MockupSMDescText), levelOne);
}

// Builds the real menu bar from its prefab and steps the engine once before the test, so the tabs
// and their contents can be used.
class PerkTabTest : public PerkScreensTest {
 protected:
  void SetUp() override {
    PerkScreensTest::SetUp();
    barRoot_ = platform::Templates::Instantiate("Prefabs/MenuBar");
    ASSERT_NE(barRoot_, nullptr);
    menu = barRoot_->GetComponent<MenuBar>();
    engine_.Step();
  }
  void TearDown() override {
    // The bar is destroyed before the base fixture takes down the panels and the models.
    if (barRoot_) platform::GameObject::DestroyImmediate(barRoot_);
    PerkScreensTest::TearDown();
  }
  MenuBar* menu = nullptr;

 private:
  platform::GameObject* barRoot_ = nullptr;
};

// The tutorial scrolls to a row: the tab's list ends with the prestige group and 1.7 units for
// every shown perk row after this one.
TEST_F(PerkTabTest, TheTutorialScrollPositionCountsTheShownRowsBelow) {
  ASSERT_NE(menu, nullptr);
  platform::RectTransform* content = menu->GetTabContent(Tab::TabPlayer);
  ASSERT_NE(content, nullptr);
  PerkListItemScript* first = RowOf(PerkID::MakeItRain);
  PerkListItemScript* middle = RowOf(PerkID::Doom);
  PerkListItemScript* last = RowOf(PerkID::DoubleDamage);
  PerkScreenHooks::Get().prestigeGroupHeight = [] { return 2.0f; };
  // With a height of 40 and a prestige group of 2, the last row has 2.6 units from its place to
  // the end and lands at 1 - 37.4 / 40 = 0.065. Two shown rows below add 2 * 1.7, which makes 6.0
  // and 0.15 for the first row.
  const float h = 40;
  content->sizeDelta = {content->sizeDelta.x, h};
  EXPECT_FLOAT_EQ(last->GetNormalizedPositionInScrollList(), 1 - (h - 2.6f) / h);
  EXPECT_FLOAT_EQ(first->GetNormalizedPositionInScrollList(), 1 - (h - 6.0f) / h);
  // A hidden row takes no space in the list, so the first row now counts one row below it, 2.6 +
  // 1.7 = 4.3, and the middle row counts none.
  last->gameObject()->SetActive(false);
  EXPECT_FLOAT_EQ(first->GetNormalizedPositionInScrollList(), 1 - (h - 4.3f) / h);
  EXPECT_FLOAT_EQ(middle->GetNormalizedPositionInScrollList(), 1 - (h - 2.6f) / h);
  // An empty list has no height to divide by, and the position is then 0.
  content->sizeDelta = {content->sizeDelta.x, 0};
  EXPECT_EQ(first->GetNormalizedPositionInScrollList(), 0);
}

TEST_F(PerkTabTest, TakeMeThereOpensThePlayerTabAndScrollsItShortlyAfter) {
  ASSERT_NE(menu, nullptr);
  SilentMarchExplanationPanel* panel = PanelFactory::CreateSilentMarchExplanationPanel();
  ASSERT_NE(panel, nullptr);
  // The panel closes and the tab changes within the call, but the scroll is only scheduled. The
  // named invoke is pending right after and has run 0.3 seconds later.
  panel->TakeMeThere();
  EXPECT_TRUE(panel->markForDestroy);
  EXPECT_EQ(menu->activeTab, Tab::TabPlayer);
  EXPECT_TRUE(menu->IsInvoking("SilentMarchScroll"));
  engine_.RunFor(0.3, 0.05);
  EXPECT_FALSE(menu->IsInvoking("SilentMarchScroll"));
}

}  // namespace
