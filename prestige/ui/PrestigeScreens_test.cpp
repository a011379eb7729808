// The prestige panel, its reward rows, the detail and help panels and the small prestige pieces,
// on the real prestige model with a held server transport.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/LocalizationModel.h"
#include "foundation/DateTime.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "prestige/PrestigeTestFixture.h"
#include "prestige/ui/PrestigeInfoPanel.h"
#include "prestige/ui/PrestigeListItem.h"
#include "prestige/ui/PrestigeObjectHider.h"
#include "prestige/ui/PrestigePanelScript.h"
#include "prestige/ui/PrestigeRewardGroup.h"
#include "prestige/ui/PrestigeRewardIconScript.h"
#include "prestige/ui/PrestigeRewardItemInfoPanel.h"
#include "prestige/ui/PrestigeRewardListItem.h"
#include "prestige/ui/PrestigeScreenHooks.h"
#include "prestige/ui/RecAuraText.h"
#include "prestige/ui/RelicMultStartButton.h"
#include "prestige/ui/StageProgressionHelpPanelScript.h"
#include "server/ServerAPI.h"
#include "server/ServerResponse.h"
#include "server/ServerTestSupport.h"
#include "server/ServerVarsModel.h"
#include "testing/HookSnapshot.h"
#include "testing/LogCapture.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelModel.h"
#include "ui/UILocationInfo.h"
#include "ui/UiAudio.h"

namespace {

using T = PrestigeRewardType;
using Type = PrestigePanelType;

// Base of the tests below. SetUp puts a held transport, a small English table, a sound recorder
// and a fresh PanelModel into state that outlives a test, and TearDown takes them out again. The
// tests therefore build panels through PanelFactory as the game does and then read their labels,
// the requests held and the panels still open.
class PrestigeScreensTest : public prestige_test::PrestigeFixture {
 protected:
  void SetUp() override {
    PrestigeFixture::SetUp();
    // Created before the transport and the API client are changed below, and dropped in TearDown
    // only after the panels are gone, so nothing on screen outlives the client it was built on.
    guard_ = std::make_unique<server_test::ClientStateGuard>();
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("no_ad_id", "player123", "token");
    savedEnglish_ = LocalizationModel::allLocalizations[0];
    // This replaces the whole table, so only these ids have text. An id left out shows as itself,
    // which is why tests expect strings such as "RELICS_NEXT_UNLOCK" or "PRESTIGE_INFO". Adding an
    // entry here changes what those checks see.
    LocalizationModel::allLocalizations[0] = LocalizationModel::Table{
        {"REACH_STAGE_X", "Reach stage {0}"},
        {"RELICS", "Relics"},
        {"NO", "No"},
        {"STAGE", "Stage"},
        {"PRESTIGE", "Prestige"},
        {"PRESTIGE_REWARD_DAILY_LIMIT", "Daily limit: {0}"},
        {"ADDITIVE_ADVANCED_START_AT_LEVEL", "+{0} at stage {1}"},
        {"PRESTIGE_HELP_NEXT_STAGE", "Next: {0}"},
        {"PRESTIGE_HELP_ADDITIVE_ADVANCED_START_DESC", "{0}|{1}|{2}|{3}"},
        {"PRESTIGE_HELP_ADVANCED_START_DESC", "{0}"},
        {"PRESTIGE_REWARD_SEASONAL_RELICS_MULTIPLIER_TIMER", "+{0} in {1}"},
        {"MAX_REACHED", "Max reached"},
        {"ERROR_GENERIC_CODE", "Error {0}"}};
    // The recorder captures the fixture, so the slot must be put back before the fixture dies;
    // screenHooks_.Restore() does that in TearDown.
    UiAudio::Get().playSound = [this](const std::string& sound, const std::string&, float) {
      sounds.push_back(sound);
    };
    // Panels left in this static list by earlier code would be counted by Open(), so it starts
    // empty for each test.
    PanelModel::allPanels().clear();
    panels = platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
  }
  void TearDown() override {
    for (const auto& panel : PanelModel::allPanels()) {
      if (PanelScript* p = panel.Get()) platform::GameObject::DestroyImmediate(p->gameObject());
    }
    PanelModel::allPanels().clear();
    // Goes after the open panels, which are destroyed first while their model still exists.
    platform::GameObject::DestroyImmediate(panels->gameObject());
    LocalizationModel::allLocalizations[0] = savedEnglish_;
    screenHooks_.Restore();
    guard_.reset();
    PrestigeFixture::TearDown();
  }

  // The panels still open (not closing), of class P.
  template <typename P>
  std::vector<P*> Open() const {
    // Reads the static list, skipping dead handles and panels that are already on their way out. A
    // panel that has just been told to close thus counts as closed without stepping the engine.
    // The dynamic_cast also accepts classes derived from P.
    std::vector<P*> found;
    for (const auto& handle : PanelModel::allPanels()) {
      PanelScript* panel = handle.Get();
      if (panel == nullptr || panel->markForDestroy || panel->gameObject()->IsDestroyPending()) {
        continue;
      }
      if (auto* p = dynamic_cast<P*>(panel)) found.push_back(p);
    }
    return found;
  }
  // The kinds in the order in which Rows() gives them. Tests of the order compare this list
  // directly; those that only care which rows exist sort it first.
  std::vector<T> RowKinds(PrestigePanelScript* panel) const {
    std::vector<T> kinds;
    for (PrestigeRewardListItem* row : panel->rewardGroup->Rows()) {
      kinds.push_back(row->currentRewardType);
    }
    return kinds;
  }
  // Looks the kind up in the group's map and gives null when it has no row, so a test can check
  // that a row has gone as well as that one is there.
  PrestigeRewardListItem* Row(PrestigePanelScript* panel, T type) const {
    auto found = panel->rewardGroup->allRewardListItems.find(type);
    return found == panel->rewardGroup->allRewardListItems.end() ? nullptr : found->second.Get();
  }
  static std::string Text(const platform::Handle<RichTextLabel>& label) {
    return label ? label->GetText() : std::string("<none>");
  }
  // Looks only at the label's own active flag. A label under a hidden parent still counts as
  // shown, so group visibility needs its own check.
  static bool Shown(const platform::Handle<RichTextLabel>& label) {
    return label && label->gameObject()->activeSelf();
  }
  // The prestige stage with the defaults is the minimum prestige stage.
  int PrestigeStage() const { return prestige->GetPrestigeStage(); }

  // Requests stay in its list until a test answers them with AnswerAll. That lets a test look at
  // the state between the send and the reply, such as isPrestiging being true.
  std::shared_ptr<server_test::HeldTransport> transport =
      std::make_shared<server_test::HeldTransport>();
  // Sound names in the order played. Tests compare the whole list, so an extra sound fails them
  // just as a missing one does.
  std::vector<std::string> sounds;
  PanelModel* panels = nullptr;

 private:
  std::unique_ptr<server_test::ClientStateGuard> guard_;
  // Optional, so that an English slot which held no table can be put back just as empty.
  std::optional<LocalizationModel::Table> savedEnglish_;
  // Built with the fixture, hence before SetUp or a test body fills a slot of either hook set.
  // Tests can assign hooks freely and leave the restoring to TearDown.
  testing_support::HookSnapshot<PrestigeScreenHooks, UiAudio> screenHooks_;
};

// Only Default and SkillTreeReset wait for the prestige stage. The salvage, disenchant and
// tournament types are enabled one stage below it, and the caption depends on the type alone.
TEST_F(PrestigeScreensTest, TheButtonFollowsThePanelTypeAndTheStage) {
  struct Case {
    Type type;
    bool atPrestigeStage;
    bool enabled;
    const char* caption;
  } cases[] = {
      {Type::Default, false, false, "PRESTIGE"},
      {Type::Default, true, true, "PRESTIGE"},
      {Type::SkillTreeReset, false, false, "PRESTIGE_AND_APPLY"},
      {Type::ArtifactSalvage, false, true, "PRESTIGE_AND_APPLY"},
      {Type::ArtifactDisenchant, false, true, "PRESTIGE_AND_APPLY"},
      {Type::JoinTournament, false, true, "PRESTIGE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.type)) + (c.atPrestigeStage ? " at" : " below"));
    // Set before the panel is created, because writing the field raises no event and the panel has
    // to read it while it is built. One below the prestige stage is the highest stage that must
    // still be refused.
    stages->currentStage = c.atPrestigeStage ? PrestigeStage() : PrestigeStage() - 1;
    PrestigePanelScript* panel = PanelFactory::CreatePrestigePanel(c.type);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->IsPrestigeButtonEnabled(), c.enabled);
    EXPECT_EQ(panel->yesButton->interactable, c.enabled);
    EXPECT_EQ(panel->buttonSpriteName, c.enabled ? PrestigePanelScript::kEnabledButtonSprite
                                                 : PrestigePanelScript::kDisabledButtonSprite);
    EXPECT_EQ(panel->yesButtonString, c.caption);
    // The group is hidden exactly when the button works, yet its text is filled in either way, as
    // the next check shows for each case.
    EXPECT_EQ(panel->requirementGroup->activeSelf(), !c.enabled);
    EXPECT_EQ(Text(panel->requirementText), "Reach stage " + std::to_string(PrestigeStage()));
    // Each case needs a panel built from scratch, since the type is given at creation.
    platform::GameObject::DestroyImmediate(panel->gameObject());
  }
}

TEST_F(PrestigeScreensTest, ARefreshKeepsTheOpenersTypeAndOperations) {
  int successes = 0;
  // The empty second argument means no custom confirmation; the third is the action to run once
  // the prestige has succeeded.
  PrestigePanelScript* panel = PanelFactory::CreatePrestigePanel(
      Type::ArtifactSalvage, {}, [&successes] { ++successes; });
  ASSERT_NE(panel, nullptr);
  stages->currentStage = 20;
  // The refresh comes from this delegate and not from the assignment above it. It must redraw the
  // rows for stage 20 without falling back to the default type or dropping the opener's action.
  stages->StageChangedDelegate.Invoke(StageType::Main);
  EXPECT_EQ(panel->panelType, Type::ArtifactSalvage);
  ASSERT_TRUE(panel->onPrestigeSuccessDelegate);
  EXPECT_EQ(Text(panel->rewardGroup->currentStageText), "Stage 20");
  // Called directly, with no request sent, to show that the stored action survived the refresh: it
  // runs once and the panel closes.
  panel->OnPrestigeSuccess();
  EXPECT_EQ(successes, 1);
  EXPECT_TRUE(Open<PrestigePanelScript>().empty());
}

TEST_F(PrestigeScreensTest, AFirstTimerSeesTheEquipmentRowAndNoTimeSincePrestige) {
  stages->currentStage = 10;
  PrestigePanelScript* panel = PanelFactory::CreatePrestigePanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->timeGroup->activeSelf());
  // Stage 10 pays the equipment and the first multiplier steps but no relics: the earned rows
  // lead in the enumeration's order, the relics follow.
  EXPECT_EQ(RowKinds(panel),
            (std::vector<T>{T::FirstTimePrestige, T::AdditiveRelicMultiplier, T::Artifact}));
  // The relic row is present although stage 10 pays no relics. It shows "No" plus the name, hides
  // the amount, turns on the top spacer and uses the extra line for the next unlock.
  PrestigeRewardListItem* relics = Row(panel, T::Artifact);
  ASSERT_NE(relics, nullptr);
  EXPECT_EQ(Text(relics->nameText), "No Relics") << "a zero total reads as none";
  EXPECT_FALSE(Shown(relics->amountText));
  EXPECT_TRUE(relics->topSpacer->activeSelf());
  EXPECT_EQ(Text(relics->extraText), "RELICS_NEXT_UNLOCK");
  PrestigeRewardListItem* equipment = Row(panel, T::FirstTimePrestige);
  EXPECT_EQ(Text(equipment->amountText), "+3");
  EXPECT_TRUE(equipment->icon->glow->activeSelf());
  EXPECT_EQ(equipment->icon->spriteName, "FirstTimeReward");

  // After a prestige: the time since it, and no first-time row, the same rows reused.
  PrestigeRewardListItem* kept = Row(panel, T::Artifact);
  prestige->prestigeCount = 1;
  // The count and the time are set together, as the time group needs a past prestige to measure
  // from; here that was 90 seconds ago.
  prestige->lastPrestigeTime = ZVTime::currentTimeUTC().AddSeconds(-90);
  stages->currentStage = 200;
  stages->StageChangedDelegate.Invoke(StageType::Main);
  EXPECT_TRUE(panel->timeGroup->activeSelf());
  EXPECT_NE(Text(panel->timeText).find("TIME_SINCE_LAST_PRESTIGE: "), std::string::npos);
  // The panel was not reopened, so the refresh itself has to remove the first-time row from the
  // map.
  EXPECT_EQ(Row(panel, T::FirstTimePrestige), nullptr);
  // Compares pointers: the refresh must update the existing relic row, not destroy it and build
  // another.
  EXPECT_EQ(Row(panel, T::Artifact), kept);
  EXPECT_EQ(RowKinds(panel).front(), T::Artifact);
  EXPECT_EQ(Text(kept->nameText), "Relics");
  // The expected amount comes from the model's total through the same short number format, so
  // retuning the relic formula does not break this test.
  EXPECT_EQ(Text(kept->amountText),
            "+" + ZVTool::ShowDoubleInShortString(
                      prestige->GetTotalPrestigeRewardValue(T::Artifact), false));
}

TEST_F(PrestigeScreensTest, ChallengeModeShowsOnlyTheRelicRows) {
  player_test::g_challenge = true;
  // Offers an event reward for whatever kind is asked. Without it the event rows would be missing
  // anyway, and the test would pass even if challenge mode filtered nothing.
  PrestigeScreenHooks::Get().eventReward = [](T) {
    return std::optional<PrestigeScreenHooks::EventReward>(PrestigeScreenHooks::EventReward{});
  };
  stages->currentStage = 120;
  PrestigePanelScript* panel = PanelFactory::CreatePrestigePanel();
  ASSERT_NE(panel, nullptr);
  std::vector<T> kinds = RowKinds(panel);
  // Only the set of rows matters here. Sorting by enumeration value makes the check independent of
  // the order on screen.
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<T>{T::Artifact, T::SkillPoint, T::AdditiveRelicMultiplier}));
}

TEST_F(PrestigeScreensTest, AnActiveSeasonPutsTheSeasonalRowsFirstAmongEquals) {
  GameFacts::Get().isPlayerSeasonActive = [] { return true; };
  PrestigeHooks::Get().daysInSeason = [] { return 14; };
  PrestigeHooks::Get().activeSeasonID = [] { return 3; };
  // With one prestige behind the player the first-time row is out of the list, and the low stage
  // leaves several rows that pay nothing to compare with.
  prestige->prestigeCount = 1;
  stages->currentStage = 5;
  PrestigePanelScript* panel = PanelFactory::CreatePrestigePanel();
  ASSERT_NE(panel, nullptr);
  const std::vector<T> kinds = RowKinds(panel);
  // Gives the position of a kind, or the size of the list when it is absent. The two ASSERT_LT
  // checks are therefore presence checks, and without them a missing row would look like one
  // placed last.
  const auto at = [&kinds](T type) {
    return std::find(kinds.begin(), kinds.end(), type) - kinds.begin();
  };
  ASSERT_LT(at(T::SeasonalRelics), static_cast<long>(kinds.size()));
  ASSERT_LT(at(T::SeasonalRelicsMultiplier), static_cast<long>(kinds.size()));
  // Each seasonal row stands before every other row that a prestige pays just as much (or as
  // little), the relics before their multiplier.
  for (T seasonal : {T::SeasonalRelics, T::SeasonalRelicsMultiplier}) {
    for (T other : kinds) {
      if (other == T::SeasonalRelics || other == T::SeasonalRelicsMultiplier) continue;
      // Earned rows lead the unearned ones, so the seasonal preference only decides between rows
      // on the same side. Pairs that differ in this are skipped.
      if (prestige->CanEarnReward(other) != prestige->CanEarnReward(seasonal)) continue;
      SCOPED_TRACE(std::string(EnumName(seasonal)) + " before " + std::string(EnumName(other)));
      EXPECT_LT(at(seasonal), at(other));
    }
  }
  // The order of the two seasonal rows is only fixed when both are earned or both are not;
  // otherwise the earned one leads.
  if (prestige->CanEarnReward(T::SeasonalRelics) ==
      prestige->CanEarnReward(T::SeasonalRelicsMultiplier)) {
    EXPECT_LT(at(T::SeasonalRelics), at(T::SeasonalRelicsMultiplier));
  }
}

TEST_F(PrestigeScreensTest, ASalvageBelowThePrestigeStageStillSendsThePrestige) {
  stages->currentStage = PrestigeStage() - 10;
  int successes = 0;
  PrestigePanelScript* panel =
      PanelFactory::CreatePrestigePanel(Type::ArtifactSalvage, {}, [&successes] { ++successes; });
  ASSERT_NE(panel, nullptr);
  // Ten stages below the bound a Default panel would be refused, but a salvage goes straight to
  // the server. The flag then stays set until the reply is handled.
  panel->YesButtonHandler();
  EXPECT_EQ(transport->requests.size(), 1u) << "no can-prestige refusal for a salvage";
  EXPECT_TRUE(Open<AlertPanelScript>().empty());
  EXPECT_TRUE(PrestigeModel::isPrestiging);
  transport->AnswerAll({200, "OK", R"({"start_stage": 1, "prestige_count": 1})"});
  // The reply's effects are checked only after some frames have run: the opener's action ran once,
  // the flag is down and the panel is closed.
  engine_.Step(3);
  EXPECT_EQ(successes, 1);
  EXPECT_FALSE(PrestigeModel::isPrestiging);
  EXPECT_TRUE(Open<PrestigePanelScript>().empty());
}

TEST_F(PrestigeScreensTest, APlainPrestigeBelowTheStageIsRefusedWithOneAlert) {
  stages->currentStage = PrestigeStage() - 1;
  PrestigePanelScript* panel = PanelFactory::CreatePrestigePanel();
  ASSERT_NE(panel, nullptr);
  panel->YesButtonHandler();
  // The refusal happens on the client: nothing reaches the transport, and isPrestiging is not left
  // set.
  EXPECT_TRUE(transport->requests.empty());
  EXPECT_EQ(Open<AlertPanelScript>().size(), 1u);
  EXPECT_FALSE(PrestigeModel::isPrestiging);
  EXPECT_EQ(Open<PrestigePanelScript>().size(), 1u) << "the panel stays for another try";
}

TEST_F(PrestigeScreensTest, EveryRefusalLeavesExactlyOneAlertAndTheFlagCleared) {
  // Besides numeric codes the list has an empty one and a word, so the failure path must not
  // depend on the code being a number.
  for (const char* code : {"403", "406", "409", "500", "", "Unknown"}) {
    SCOPED_TRACE(std::string("code '") + code + "'");
    stages->currentStage = PrestigeStage();
    PrestigePanelScript* panel = PanelFactory::CreatePrestigePanel();
    ASSERT_NE(panel, nullptr);
    panel->YesButtonHandler();
    ASSERT_EQ(transport->requests.size(), 1u);
    EXPECT_TRUE(PrestigeModel::isPrestiging);
    // What the model's own reply handler does with a refusal, then the panel's failure action.
    ServerResponse refused(platform::Json::object());
    refused.IsSuccess = false;
    refused.ErrorCode = code;
    // The two handlers run in this order by hand, in place of a reply through the transport. Both
    // take part in a refusal, so the count below catches an alert raised by each of them.
    prestige->HandlePrestigeResult(stages->currentStage, refused);
    panel->OnPrestigeFail(code);
    engine_.Step();
    EXPECT_FALSE(PrestigeModel::isPrestiging);
    EXPECT_EQ(Open<AlertPanelScript>().size(), 1u);
    // Open() returns a vector of its own, so destroying alerts here does not disturb the loop.
    // They must go, or the next code would count them too.
    for (AlertPanelScript* alert : Open<AlertPanelScript>()) {
      platform::GameObject::DestroyImmediate(alert->gameObject());
    }
    platform::GameObject::DestroyImmediate(panel->gameObject());
    // The request was never answered and would still be held, making the next code's count 2
    // instead of 1.
    transport->requests.clear();
    // A failed EXPECT does not end the test, so the flag is lowered by hand to keep one failing
    // code from spoiling the next.
    PrestigeModel::isPrestiging = false;
  }
}

TEST_F(PrestigeScreensTest, ACustomConfirmationRunsThePrestigeOnlyWhenItContinues) {
  stages->currentStage = PrestigeStage();
  PrestigePanelScript::Continuation continuation;
  PrestigePanelScript* panel = PanelFactory::CreatePrestigePanel(
      Type::SkillTreeReset, [&continuation](PrestigePanelScript::Continuation next) {
        continuation = std::move(next);
      });
  ASSERT_NE(panel, nullptr);
  panel->YesButtonHandler();
  EXPECT_TRUE(transport->requests.empty());
  EXPECT_FALSE(PrestigeModel::isPrestiging) << "nothing runs until the opener confirms";
  ASSERT_TRUE(continuation);
  // The request leaves only now, from the stored continuation and not from the button.
  continuation(nullptr);
  EXPECT_EQ(transport->requests.size(), 1u);
}

TEST_F(PrestigeScreensTest, ATournamentJoinGoesThroughTheTournaments) {
  bool joined = false;
  PrestigeScreenHooks::Get().joinTournament = [&joined](std::function<void()> onSuccess) {
    joined = true;
    onSuccess();
    return true;
  };
  PrestigePanelScript* panel = PanelFactory::CreatePrestigePanel(Type::JoinTournament);
  ASSERT_NE(panel, nullptr);
  panel->YesButtonHandler();
  EXPECT_TRUE(joined);
  EXPECT_TRUE(transport->requests.empty()) << "the join completes its own prestige";
  EXPECT_TRUE(Open<PrestigePanelScript>().empty());
}

TEST_F(PrestigeScreensTest, TheHolidayLimitLineWarnsOnceTheLimitIsReached) {
  struct Case {
    int count;
    bool reached;
    std::string line;
  } cases[] = {
      {3, false, std::string(ZVConst::COLORHEX_WHITE) + "Daily limit: 3/10</color>"},
      {10, true,
       std::string(ZVConst::PRESTIGE_ALERT_RED_TEXT) + "<sprite name=alert> Daily limit: 10/10</color>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // The case is captured by value because the hook stays in its slot after the loop, until it is
    // replaced or restored.
    PrestigeScreenHooks::Get().eventReward = [c](T type) {
      std::optional<PrestigeScreenHooks::EventReward> reward;
      // An empty optional means the kind is not shown, so the holiday currency is the only event
      // row in this panel.
      if (type != T::HolidayCurrency) return reward;
      reward.emplace();
      reward->nameId = "HOLIDAY_CURRENCY";
      reward->dailyCount = c.count;
      reward->dailyLimit = 10;
      reward->limitReached = c.reached;
      return reward;
    };
    PrestigePanelScript* panel = PanelFactory::CreatePrestigePanel();
    ASSERT_NE(panel, nullptr);
    PrestigeRewardListItem* row = Row(panel, T::HolidayCurrency);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Text(row->limitText), c.line);
    // The spacer and the warning exclude each other: 3/10 keeps the spacer under a white line,
    // while 10/10 drops it and turns the line red with the alert sprite.
    EXPECT_EQ(row->limitSpacer->activeSelf(), !c.reached);
    platform::GameObject::DestroyImmediate(panel->gameObject());
  }
}

TEST_F(PrestigeScreensTest, TheSeasonalMultiplierRowCountsDownOnceItsDailyStepsAreIn) {
  GameFacts::Get().isPlayerSeasonActive = [] { return true; };
  PrestigeHooks::Get().daysInSeason = [] { return 1; };
  // Putting the multiplier at its maximum for day one of the season is what makes the row count as
  // limited and start its timer.
  prestige->SeasonalRelicMultiplier = prestige->GetMaxSeasonalRelicsMultiplier();
  PrestigePanelScript* panel = PanelFactory::CreatePrestigePanel();
  ASSERT_NE(panel, nullptr);
  PrestigeRewardListItem* row = Row(panel, T::SeasonalRelicsMultiplier);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(Shown(row->timerText));
  EXPECT_FALSE(row->limitSpacer->activeSelf());
  // The next step comes at the coming UTC midnight: at 15:00 today this is 00:00 tomorrow, nine
  // hours away.
  EXPECT_EQ(row->nextRewardTime, ZVTime::currentTimeUTC().Date().AddDays(1));
  EXPECT_TRUE(row->IsInvoking("UpdateTimer"));
  // A new day lifts the limit: the row works its state out again and stops counting.
  prestige->SeasonalRelicMultiplier = 0;
  // A full day passes the stored midnight whatever the time was at the start. The multiplier is
  // lowered first, so the recalculation finds room for another step.
  server_test::AdvanceSeconds(86400);
  row->UpdateTimer();
  EXPECT_FALSE(Shown(row->timerText));
  EXPECT_FALSE(row->IsInvoking("UpdateTimer"));
}

// ---- the reward detail and help panels ----

TEST_F(PrestigeScreensTest, TheDetailOfNothingClosesAtOnce) {
  // Two outcomes are accepted: no panel is returned, or one is but it no longer counts as open. A
  // null result settles it without looking at the open panels.
  EXPECT_EQ(PanelFactory::CreatePrestigeRewardItemInfoPanel("TITLE", T::None) == nullptr ||
                Open<PrestigeRewardItemInfoPanel>().empty(),
            true);
}

TEST_F(PrestigeScreensTest, TheRelicDetailShowsTheMultiplierOnlyWhenThereIsOne) {
  struct Case {
    int stage;
    double relicBonus;
    bool line;
  } cases[] = {{10, 2, false}, {200, 1, false}, {200, 2, true}};
  // A line needs both relics to multiply and a factor other than one. Stage 10 at x2 pays no
  // relics, stage 200 at x1 has nothing to add, and stage 200 at x2 shows the line.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage) + " x" + std::to_string(c.relicBonus));
    stages->currentStage = c.stage;
    Post(BonusType::PrestigeRelic, c.relicBonus);
    auto* panel = PanelFactory::CreatePrestigeRewardItemInfoPanel("T", T::Artifact);
    ASSERT_NE(panel, nullptr);
    const std::string secondary = panel->GetSecondaryInfoString();
    EXPECT_EQ(!secondary.empty(), c.line) << secondary;
    if (c.line) {
      // rfind with position 0 tests for a prefix, leaving the rest of the line free to change.
      EXPECT_EQ(secondary.rfind("<size=130%>x2", 0), 0u) << secondary;
    }
    EXPECT_EQ(panel->secondaryGroup->activeSelf(), c.line);
    platform::GameObject::DestroyImmediate(panel->gameObject());
  }
}

TEST_F(PrestigeScreensTest, TheSoulsDetailHasNoNameAlwaysShowsItsExtrasAndPaysNothingAtTheLimit) {
  PrestigeScreenHooks::Get().eventReward = [](T type) {
    std::optional<PrestigeScreenHooks::EventReward> reward;
    if (type != T::GorakSouls) return reward;
    reward.emplace();
    // nameId and extraText stay empty on purpose: the name label must vanish while the extra group
    // remains. The reward string is "+0" because of limitReached, despite the amount text.
    reward->amountText = "4/20";
    reward->limitReached = true;
    return reward;
  };
  auto* panel = PanelFactory::CreatePrestigeRewardItemInfoPanel("T", T::GorakSouls);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(Shown(panel->nameText));
  EXPECT_TRUE(panel->extraInfoGroup->activeSelf());
  EXPECT_EQ(panel->GetRewardString(), "+0");
}

TEST_F(PrestigeScreensTest, TheSeasonalDetailAtItsMaximumCountsToMidnightAndThenRefreshes) {
  GameFacts::Get().isPlayerSeasonActive = [] { return true; };
  PrestigeHooks::Get().daysInSeason = [] { return 1; };
  prestige->SeasonalRelicMultiplier = prestige->GetMaxSeasonalRelicsMultiplier();
  auto* panel = PanelFactory::CreatePrestigeRewardItemInfoPanel("T", T::SeasonalRelicsMultiplier);
  ASSERT_NE(panel, nullptr);
  // Only the beginning is compared, since what follows "in " is the remaining time and depends on
  // the clock. The "+50 in " part comes from the fixture's "+{0} in {1}" template.
  EXPECT_EQ(Text(panel->limitText).rfind(std::string(ZVConst::COLORHEX_CLAN_CHAT_HIGHLIGHT) +
                                             "Max reached\n</color>+50 in ",
                                         0),
            0u)
      << Text(panel->limitText);
  EXPECT_EQ(panel->nextRewardTime, ZVTime::currentTimeUTC().Date().AddDays(1));
  prestige->SeasonalRelicMultiplier = 0;
  // The clock stands exactly on the stored time, so the countdown must count as over at equality
  // and not only after it.
  server_test::SetNow(panel->nextRewardTime);
  panel->UpdateTimer();
  EXPECT_EQ(Text(panel->limitText).find("Max reached"), std::string::npos);
}

TEST_F(PrestigeScreensTest, TheAdditiveDetailUsesItsOwnTemplate) {
  prestige->AdditiveRelicMultiplier = 1000;
  auto* panel = PanelFactory::CreatePrestigeRewardItemInfoPanel("T", T::AdditiveRelicMultiplier);
  // A dynamic_cast of null gives null, so the one assertion below covers both a missing panel and
  // a panel of the plain class.
  auto* additive = dynamic_cast<PrestigeAdditiveRelicMultInfoPanel*>(panel);
  ASSERT_NE(additive, nullptr);
  EXPECT_EQ(Text(additive->relicBonusText), "PRESTIGE_REWARD_CURRENT_AMOUNT_RELIC_MULT_BONUS");
  EXPECT_EQ(Text(additive->currentAmountText),
            "PRESTIGE_REWARD_CURRENT_AMOUNT_AdditiveRelicMultiplier: 1000");
}

TEST_F(PrestigeScreensTest, TheStageProgressionHelpShowsTheDefaults) {
  auto* panel = PanelFactory::CreatePrestigeStageProgressionHelpPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->helpItems.size(), 2u);
  // The fixture's "{0}|{1}|{2}|{3}" template lays the arguments bare with bars between them, so
  // "+5|50000|" checks the first two together with their order.
  const std::string first = panel->helpItems[0]->text->GetText();
  EXPECT_NE(first.find("+5|50000|"), std::string::npos) << first;
  EXPECT_NE(first.find("|100%"), std::string::npos) << first;
  EXPECT_NE(panel->helpItems[1]->text->GetText().find("100%"), std::string::npos);
  EXPECT_EQ(panel->titleString, "STAGE_PROGRESSION_PANEL_TITLE");
}

TEST_F(PrestigeScreensTest, TheInfoButtonOpensTheHelpWithItsFiveRows) {
  PrestigePanelScript* panel = PanelFactory::CreatePrestigePanel();
  ASSERT_NE(panel, nullptr);
  // The panel's and each row's info buttons are the game's round info button, not a box.
  std::vector<platform::Button*> infos{panel->infoButton.Get()};
  for (T kind : RowKinds(panel)) infos.push_back(Row(panel, kind)->infoButton.Get());
  for (platform::Button* info : infos) {
    ASSERT_NE(info, nullptr);
    const auto* face = info->gameObject()->GetComponent<platform::Sprite>();
    ASSERT_NE(face, nullptr) << info->gameObject()->name();
    EXPECT_EQ(face->spriteName(), "InfoButton") << info->gameObject()->name();
  }
  panel->InfoButtonHandler();
  // The list holds exactly one entry, so neither building the two panels nor opening the help may
  // play a sound of its own.
  EXPECT_EQ(sounds, std::vector<std::string>{"TapButton1"});
  std::vector<PrestigeInfoPanel*> help = Open<PrestigeInfoPanel>();
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(help[0]->titleString, "PRESTIGE_INFO");
  ASSERT_EQ(help[0]->basicInfo->helpList->listItems.size(), 5u);
  EXPECT_EQ(help[0]->basicInfo->helpList->listItems[4]->descKey,
            "PRESTIGE_HELP_DESC_RETURN_STAGE");
}

// ---- the prestige row and the HUD pieces ----

TEST_F(PrestigeScreensTest, ThePrestigeRowAsksForTheStageUntilAPrestigeIsPossible) {
  platform::GameObject* parent = platform::GameObject::Create("List");
  PrestigeListItem* row = BuildPrestigeListItem(parent);
  // Gives the new row a frame to finish its setup before the test calls its methods directly.
  engine_.Step();
  stages->currentStage = PrestigeStage() - 1;
  row->FormatBuyButton();
  EXPECT_EQ(Text(row->buttonPromptText), "Reach stage " + std::to_string(PrestigeStage()));
  EXPECT_EQ(row->buttonSpriteName, "goldButtonBig");
  stages->currentStage = PrestigeStage();
  // Unlike the step before, FormatBuyButton is not called here; the row has to follow the stage
  // event by itself.
  stages->StageChangedDelegate.Invoke(StageType::Main);
  EXPECT_EQ(Text(row->buttonPromptText), "Prestige");
  // The reminder tutorial says "Prestige" whatever the stage.
  stages->currentStage = 1;
  row->isTutorialUi = true;
  row->FormatBuyButton();
  EXPECT_TRUE(Shown(row->tutorialText));
  EXPECT_FALSE(Shown(row->buttonPromptText));
  EXPECT_EQ(Text(row->tutorialText), "Prestige");
  EXPECT_EQ(row->buttonSpriteName, "buttonBlueSmall");
  // Opening the panel is not tied to the stage: at stage 1 the click still works, and it is the
  // panel's own button that refuses.
  row->OnButtonClick();
  EXPECT_EQ(Open<PrestigePanelScript>().size(), 1u);
  EXPECT_EQ(sounds, std::vector<std::string>{"TapButton1"});
  platform::GameObject::DestroyImmediate(parent);
}

TEST_F(PrestigeScreensTest, TheHolidayStickerShowsOnlyFromTheFarmStageUnderTheLimit) {
  struct Case {
    int stage;
    int count;
    bool running;
    bool shown;
  } cases[] = {{500, 0, true, true}, {500, 5, true, false}, {1, 0, true, false},
               {500, 0, false, false}};
  platform::GameObject* parent = platform::GameObject::Create("List");
  PrestigeListItem* row = BuildPrestigeListItem(parent);
  int made = 0;
  // Counts how often a sticker is requested and puts a real child under the holder, as the slot's
  // contract asks.
  PrestigeScreenHooks::Get().createHolidaySticker = [&made](platform::GameObject* holder, int) {
    ++made;
    platform::GameObject::Create("Sticker", holder);
    return true;
  };
  // The stage bound follows from this record of 300: stage 500 is far enough and stage 1 is not.
  prestige->maxPrestigeStageCount = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage) + "/" + std::to_string(c.count));
    PrestigeScreenHooks::Get().holidayPrestigeSticker = [c] {
      std::optional<PrestigeScreenHooks::HolidaySticker> sticker;
      // Pays 4 with a daily limit of 5, so a count of 0 is under the limit and a count of 5 has
      // used it up. When the event is not running the optional stays empty.
      if (c.running) sticker = PrestigeScreenHooks::HolidaySticker{4, c.count, 5};
      return sticker;
    };
    stages->currentStage = c.stage;
    row->UpdateHolidaySticker();
    EXPECT_EQ(row->holidayStickerHolder->activeSelf(), c.shown);
  }
  EXPECT_EQ(made, 1) << "the sticker is made once and kept";
  platform::GameObject::DestroyImmediate(parent);
}

// Adds a relic bonus button built by hand, with only the parts it needs, in place of the one that
// belongs to the HUD.
class RelicMultButtonTest : public PrestigeScreensTest {
 protected:
  void SetUp() override {
    PrestigeScreensTest::SetUp();
    // Holds back Awake until SetUp ends, so the button wakes with its place and its timedBonus
    // already set.
    platform::DeferAwakeScope defer;
    go = platform::GameObject::Create("RelicMultiplierButton");
    auto* place = go->AddComponent<UILocationInfo>();
    place->Pos_IN = {0.8f, -10};
    place->Pos_OUT = {1.3f, -10};
    platform::GameObject* bonusGo = platform::GameObject::Create("TimedBonus", go);
    bonus = bonusGo->AddComponent<UITimedBonus>();
    button = go->AddComponent<RelicMultStartButton>();
    button->timedBonus = bonus;
  }
  void TearDown() override {
    // Destroyed before the base TearDown, while the prestige state that the button works with is
    // still in place. The bonus and button pointers die with this object.
    platform::GameObject::DestroyImmediate(go);
    PrestigeScreensTest::TearDown();
  }
  platform::GameObject* go = nullptr;
  UITimedBonus* bonus = nullptr;
  RelicMultStartButton* button = nullptr;
};

TEST_F(RelicMultButtonTest, ItStaysHiddenBeforeTheFirstPrestigeAndForAnExpiredBonus) {
  const DateTime later = ZVTime::currentTimeUTC().AddMinutes(30);
  button->ShowBonusButton(later);
  EXPECT_FALSE(button->shown) << "never prestiged: hidden even while the bonus runs";
  // Only the count changes between the two calls with the same end time, so the first prestige
  // alone decides whether the button appears.
  prestige->prestigeCount = 1;
  button->ShowBonusButton(later);
  EXPECT_TRUE(button->shown);
  EXPECT_EQ(bonus->bonusExpirationDate, later);
  EXPECT_EQ(bonus->tooltipTitle, "RELIC_MULT_BONUS_TOOLTIP_TITLE");
  const DateTime past = ZVTime::currentTimeUTC().AddMinutes(-1);
  button->ShowBonusButton(past);
  EXPECT_FALSE(button->shown);
  EXPECT_EQ(bonus->bonusExpirationDate, past) << "initialised, only moved off the screen";
  button->ScaleButton(0.5f);
  EXPECT_FLOAT_EQ(bonus->transform()->localScale().x, 0.5f);
}

TEST_F(RelicMultButtonTest, AFollowingButtonShowsAndHidesWithTheModelsNewPlayerBonus) {
  prestige->prestigeCount = 1;
  // A second button that is never told to follow, to show that the timer reaches only those that
  // asked for it.
  auto* twin = platform::GameObject::Create("Twin")->AddComponent<AdditiveAdvancedStartButton>();
  // From here on the button is driven by the model; the loop never calls ShowBonusButton or
  // HideBonusButton.
  button->FollowNewPlayerBonus();
  struct Case {
    const char* name;
    double startedMinutesAgo;  // < 0: no bonus was ever started
    bool shown;
  } cases[] = {{"running", 1, true},
               {"over", 1e7, false},
               {"running again", 0, true},
               {"never started", -1, false}};
  // The cases share one button and run in this order so that each one reverses the state before
  // it. A button that ignored a change would keep the old value and fail.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prestige->NewPlayerRelicMultBonusStartDate =
        c.startedMinutesAgo < 0 ? DateTime::MinValue
                                : ZVTime::currentTimeUTC().AddMinutes(-c.startedMinutesAgo);
    // Setting the start date tells nobody; this call makes the model weigh the date again and
    // notify its followers. A start of 1e7 minutes ago, about 19 years, is long over.
    prestige->StartNewPlayerBonusTimer();
    EXPECT_EQ(button->shown, c.shown);
    EXPECT_FALSE(twin->shown) << "nothing drives the twin";
  }
  platform::GameObject::DestroyImmediate(twin->gameObject());
}

TEST_F(PrestigeScreensTest, TheAuraTimerIsZeroForANewPlayerAndRestartsEveryYear) {
  platform::GameObject* go = platform::GameObject::Create("Aura");
  // Added before RecAuraText, which shows its time on the label of its own object.
  go->AddComponent<RichTextLabel>();
  auto* aura = go->AddComponent<RecAuraText>();
  EXPECT_EQ(aura->LastPrestigeTimeSpan().Ticks(), 0);
  aura->UpdateText();
  const std::string zero = aura->timerText->GetText();
  EXPECT_EQ(zero, ZVTool::ShowTimeSpan(TimeSpan::Zero));
  // Whole years of 365 days are dropped from the span: 365 days and 5 seconds ago must read as 5
  // seconds.
  prestige->lastPrestigeTime = ZVTime::currentTimeUTC().AddDays(-365).AddSeconds(-5);
  aura->UpdateText();
  EXPECT_EQ(aura->timerText->GetText(), ZVTool::ShowTimeSpan(TimeSpan(5 * TimeSpan::TicksPerSecond)));
  platform::GameObject::DestroyImmediate(go);
}

TEST_F(PrestigeScreensTest, AGatedObjectAppearsWithTheFirstPrestige) {
  platform::GameObject* go = platform::GameObject::Create("Gated");
  go->AddComponent<PrestigeObjectHider>();
  // The object hides itself only once a frame has run, since its player has not prestiged yet.
  engine_.Step();
  EXPECT_FALSE(go->activeSelf());
  prestige->prestigeCount = 1;
  // The count is raised first because the delegate carries no value. The object is inactive at
  // this point and must still hear the delegate, so it cannot rely on a per-frame update to come
  // back.
  prestige->prestigeDelegate.Invoke();
  EXPECT_TRUE(go->activeSelf());
  platform::GameObject::DestroyImmediate(go);
}

}  // namespace
