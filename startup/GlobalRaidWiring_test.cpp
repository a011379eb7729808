// The global raid through the real loading and play scenes: a holiday event of the global raid
// type makes the model ask for the raid's state; the side bar's button shows, opens the panel
// after a refresh, the panel's fight button starts a tap-only fight on the shared boss, the attack
// summary's submission sends the taps and damage, the player's contribution shows, and a phase
// reward is collected.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>

#include "battle/drops/HolidayCurrencyQueue.h"
#include "battle/drops/HudSpace.h"
#include "events/holiday/HolidayEventModel.h"
#include "events/seasons/ui/SideBar.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolTime.h"
#include "prestige/PrestigeModel.h"
#include "raid/ClanDungeonScript.h"
#include "raid/battle/ClanDungeonHealthBar.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidAttackSubmission.h"
#include "raid/battle/RaidEnemyPartButton.h"
#include "raid/battle/RaidEnemyPartHealthBar.h"
#include "raid/battle/RaidEnemyPartInfo.h"
#include "raid/battle/RaidEnemyScript.h"
#include "raid/modes/clan/ui/ClanAttackPageHooks.h"
#include "raid/modes/global/GlobalRaidActivityFeed.h"
#include "raid/modes/global/GlobalRaidActivityFeedListItem.h"
#include "raid/modes/global/GlobalRaidHooks.h"
#include "raid/modes/global/GlobalRaidModel.h"
#include "raid/modes/global/ui/GlobalRaidPanelScript.h"
#include "raid/modes/global/ui/GlobalRaidRewardListItem.h"
#include "raid/modes/global/ui/GlobalRaidSoloContributionRewardPanel.h"
#include "rewards/ui/RewardListItem.h"
#include "server/ServerVarsModel.h"
#include "platform/ui/UiEventSystem.h"
#include "startup/StartupTestSupport.h"
#include "testing/HookSnapshot.h"
#include "testing/ScreenPress.h"
#include "ui/DeepLinkHooks.h"
#include "ui/PanelModel.h"
#include "ui/PanelSlider.h"
#include "ui/ScreenBlocker.h"

namespace {

using Json = platform::Json;

std::string In(double hours) {
  return Json(ZVTime::currentTimeUTC().AddHours(hours)).get<std::string>();
}

class GlobalRaidWiringTest : public startup_test::StartupTest {
 protected:
  // Touches reach the widgets, as in the game.
  platform::Connection widgets_ = platform::UiEventSystem::Attach(engine.engine());
  // The engine once the panels just opened have grown to their size: a finger waits for them.
  testing_support::HeadlessEngine& Settled() {
    engine.RunFor(0.5);
    return engine;
  }
  Json Body(const std::string& path) const {
    const int at = transport->Find(path);
    if (at < 0) return Json();
    return Json::parse(transport->pending[static_cast<size_t>(at)].request.body.value_or(""),
                       nullptr, false);
  }
  template <typename T = GlobalRaidPanelScript>
  static T* OpenPanel() {
    for (const auto& handle : PanelModel::allPanels()) {
      PanelScript* panel = handle.Get();
      if (panel && !panel->markForDestroy) {
        if (auto* found = dynamic_cast<T*>(panel)) return found;
      }
    }
    return nullptr;
  }
  // The event side bar, which holds the raid's button, shows from the first prestige on.
  void ShowSideBar() {
    PrestigeModel* prestige = PrestigeModel::instance();
    prestige->prestigeCount = 1;
    GameFacts::Get().setAchievementProgress("PrestigeCount", 1);
    prestige->prestigeDelegate.Invoke();
    engine.Step();
    // Open, so that no button is folded behind the first.
    auto* bar = platform::GameObject::FindObjectOfType<PrescheduledSideBarScript>(true);
    if (bar && bar->isIn) EXPECT_PRESS(Settled(), bar->sliderButton.Get());
    engine.Step();
  }
  static GlobalRaidButton* SideBarButton() {
    return platform::GameObject::FindObjectOfType<GlobalRaidButton>(true);
  }
  // The player registered and synced, and the global raid's holiday event answered.
  void RegisterAndRunEvent(const std::string& playerId, const std::string& code) {
    ASSERT_TRUE(transport->Answer(
        "/player/register", 200,
        Json{{"player_id", playerId}, {"auth_token", "tok"}, {"player_code", code}}.dump()));
    engine.Step();
    ASSERT_TRUE(transport->Answer("/player/sync", 200, "{}"));
    engine.Step();
    const Json event = {{"holiday_currency", 0},
                        {"event",
                         {{"holiday_event_id", "HolidayGlobalRaid1"},
                          {"holiday_event_type_id", "GlobalRaid"},
                          {"start_date", In(-24)},
                          {"end_date", In(24 * 5)},
                          {"end_collection_date", In(24 * 6)},
                          {"rewards", Json::array()}}}};
    if (!transport->Answer("/holiday_event/get", 200, event.dump())) {
      DeepLinkHooks::Get().updateHolidayEventInfo(true, {});
      engine.Step();
      ASSERT_TRUE(transport->Answer("/holiday_event/get", 200, event.dump()));
    }
    engine.Step();
  }
  void StartEvent() {
    ASSERT_TRUE(LoadRealScenes());
    RegisterAndRunEvent("player-global-2", "GLP");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(transport->Answer("/global_raid/?", 200, State(0, 3e9, 4e9, 5).dump()));
    engine.Step();
  }
  Json State(int phase, double current, double total, int attacks) const {
    return Json{{"current_phase", phase},
                {"start_date", In(-24)},
                {"end_date", In(24 * 5)},
                {"display_end_date", In(24 * 6)},
                {"current_hp", current},
                {"total_hp", total},
                {"attack_status",
                 {{"attacks_remaining", attacks}, {"attacks_reset_time", In(10)},
                  {"next_attack_time", In(-1)}}},
                {"player_attacked", false},
                {"rewards", Json::array({"locked", "locked", "locked"})},
                {"player_damage", 0}};
  }
};

TEST_F(GlobalRaidWiringTest, AGlobalRaidEventIsFoughtFromTheSideBarButtonAndItsAttackIsSent) {
  ASSERT_TRUE(LoadRealScenes());
  GlobalRaidModel* model = GlobalRaidModel::instance();
  ASSERT_NE(model, nullptr);
  ASSERT_FALSE(model->globalRaidInfodocData.empty()) << "the built-in documents were read";
  RegisterAndRunEvent("player-global-1", "GLO");
  if (HasFatalFailure()) return;
  ASSERT_EQ(HolidayEventModel::instance()->EventTypeID, HolidayEventType::GlobalRaid);
  // The event's update makes the model ask for the raid.
  ASSERT_GE(transport->Find("/global_raid/?"), 0);
  ASSERT_TRUE(transport->Answer("/global_raid/?", 200, State(0, 3e9, 4e9, 5).dump()));
  engine.Step();
  EXPECT_EQ(model->CurrentPhase, GlobalRaidPhase::Army);
  EXPECT_EQ(model->GetTotalGoraks(), 200) << "the built-in rows serve an event without its own";
  EXPECT_TRUE(model->CanAttack());

  ShowSideBar();
  GlobalRaidButton* button = SideBarButton();
  ASSERT_NE(button, nullptr);
  button->UpdateButton();
  EXPECT_TRUE(button->gameObject()->activeSelf());
  ASSERT_NE(button->progressSlider.Get(), nullptr);
  EXPECT_NEAR(button->progressSlider.Get()->slider.Get()->value(), model->ProgressPercent(), 1e-6);
  // Taps wait behind a block until the panel opens (at once when the model answers from its
  // cache).
  const std::set<int> blocksBefore = ScreenBlocker::dimBlockers;
  const int blocksTaken = ScreenBlocker::counter;
  button->ButtonHandler();
  EXPECT_GT(ScreenBlocker::counter, blocksTaken);
  EXPECT_TRUE(button->blockerId == -1 || ScreenBlocker::dimBlockers.contains(button->blockerId));
  engine.Step();
  // The path followed by its query: not the feed's.
  if (transport->Find("/global_raid/?") >= 0) {
    ASSERT_TRUE(transport->Answer("/global_raid/?", 200, State(0, 3e9, 4e9, 5).dump()));
    engine.Step();
  }
  GlobalRaidPanelScript* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(panel->fightButton.Get(), nullptr);
  EXPECT_EQ(button->blockerId, -1);
  EXPECT_EQ(ScreenBlocker::dimBlockers, blocksBefore) << "released as the panel opens";
  // The panel's activity feed asks for what other players did, the first time without a mark.
  engine.Step();
  ASSERT_GE(transport->Find("/global_raid/activity_feed"), 0);
  EXPECT_FALSE(Body("/global_raid/activity_feed").contains("last_message_timestamp"));
  ASSERT_TRUE(transport->Answer("/global_raid/activity_feed", 200,
                                R"({"activity_feed":[{"player_name":"<b>Bo","damage":5}],"timestamp":3})"));
  engine.Step();

  panel->FightButtonHandler();
  engine.Step();
  ClanDungeonScript* fight = ClanDungeonModel::currentDungeon();
  ASSERT_NE(fight, nullptr);
  ASSERT_NE(fight->Raid(), nullptr);
  EXPECT_EQ(fight->Raid()->Type, RaidType::Global);
  EXPECT_EQ(fight->Raid()->Sequence->size(), 120u);

  // The summary's submission goes through the model.
  RaidAttackSummaryData record;
  record.Type = RaidType::Global;
  record.TapCount = 40;
  record.DamageFromTaps = 1234.2;
  ServerResponse answered;
  bool done = false;
  RaidAttackSubmission::ModeSenders().at(RaidType::Global)(
      record, [&](const ServerResponse& r) {
        answered = r;
        done = true;
      });
  engine.Step();
  const Json sent = Body("/global_raid/attack");
  EXPECT_EQ(sent["damage"], 1235.0);
  EXPECT_EQ(sent["taps"], 40);
  Json after = State(1, 1e9, 1e9, 4);
  after["player_attacked"] = true;
  after["rewards"] = Json::array({"available", "locked", "locked"});
  after["player_damage"] = 3000000000LL;
  ASSERT_TRUE(transport->Answer("/global_raid/attack", 200, after.dump()));
  engine.Step();
  ASSERT_TRUE(done);
  EXPECT_TRUE(answered.IsSuccess);
  EXPECT_EQ(model->CurrentPhase, GlobalRaidPhase::Elite);
  EXPECT_EQ(model->PlayerDamage, 3000000000LL);
  EXPECT_EQ(model->globalRaidAttacks, 1);
  // The fight's close brings the panel back, with the player's contribution: the third tier, on
  // the way to the fourth.
  fight->CleanUpAndDestroy(true);
  engine.Step();
  GlobalRaidPanelScript* again = OpenPanel();
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again->contributionProgressText.Get(), nullptr);
  EXPECT_EQ(again->contributionProgressText.Get()->GetText(), "3,000,000,000 / 6,400,000,000");
  ASSERT_NE(again->contributionProgressSlider.Get(), nullptr);
  EXPECT_NEAR(again->contributionProgressSlider.Get()->fill.Get()->fillAmount, 3.0 / 6.4, 1e-5);
  EXPECT_EQ(again->contributionLevelText.Get()->GetText(), "Level 3");

  model->CollectReward(GlobalRaidPhase::Army, nullptr);
  engine.Step();
  EXPECT_EQ(Body("/global_raid/rewards/collect")["phase_id"], 0);
  ASSERT_TRUE(transport->Answer("/global_raid/rewards/collect", 200,
                                R"({"rewards":[{"reward_type":"Diamonds","value":100}]})"));
  engine.Step();
  EXPECT_TRUE(model->HasCollectedReward(GlobalRaidPhase::Army));
}

// The horde's picture stands at the phase being fought, army at its bottom and boss at its top,
// as the panel opens and when an update moves the raid on; once the event is over it takes no
// drag.
TEST_F(GlobalRaidWiringTest, TheHordesPictureOpensAtThePhaseBeingFought) {
  ASSERT_TRUE(LoadRealScenes());
  GlobalRaidModel* model = GlobalRaidModel::instance();
  ASSERT_NE(model, nullptr);
  auto expected = [](GlobalRaidPhase phase) {
    return phase == GlobalRaidPhase::Boss ? 1.0f : phase == GlobalRaidPhase::Elite ? 0.5f : 0.0f;
  };
  for (int phase : {0, 1, 2}) {
    SCOPED_TRACE(phase);
    model->ParseStateDictionary(State(phase, 2e9, 4e9, 3));
    GlobalRaidPanelScript* panel = PanelFactory::CreateGlobalRaidPanel();
    ASSERT_NE(panel, nullptr);
    engine.Step(5);
    platform::ScrollView* view = panel->scrollRect.Get();
    ASSERT_NE(view, nullptr);
    ASSERT_GT(view->ContentBounds().height, view->ViewBounds().height + 0.5f) << "a picture taller than its area";
    EXPECT_NEAR(view->verticalNormalizedPosition(), expected(model->CurrentPhase), 1e-3);
    EXPECT_TRUE(view->interactable);
    panel->DestroyPanel(true);
    engine.Step();
  }
  model->ParseStateDictionary(State(0, 2e9, 4e9, 3));
  GlobalRaidPanelScript* panel = PanelFactory::CreateGlobalRaidPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step(5);
  const GlobalRaidPhase first = model->CurrentPhase;
  Json next = State(1, 2e9, 4e9, 3);
  model->ParseStateDictionary(next);
  ASSERT_NE(model->CurrentPhase, first);
  model->GlobalRaidInfoUpdatedDelegate.Invoke();
  engine.Step(5);
  EXPECT_NEAR(panel->scrollRect.Get()->verticalNormalizedPosition(), expected(model->CurrentPhase), 1e-3);
  next["end_date"] = In(-1);
  model->ParseStateDictionary(next);
  model->GlobalRaidInfoUpdatedDelegate.Invoke();
  engine.Step();
  ASSERT_TRUE(model->IsEnded());
  EXPECT_FALSE(panel->scrollRect.Get()->interactable) << "the ended raid's picture stands still";
  panel->DestroyPanel(true);
  engine.Step();
}

// The panel's battle page and phase rows read the event's state: a fought event shows the horde,
// its remaining share on the green bar and a fight button at full strength; a lost one the red
// horde, the red bar, the lost word and a faded button; a won one the grey horde with the won
// word and every row's picture in colour. The help button opens the four help texts.
TEST_F(GlobalRaidWiringTest, ThePanelShowsTheHordeTheBarAndTheFightButtonAsTheEventStands) {
  ASSERT_TRUE(LoadRealScenes());
  GlobalRaidModel* model = GlobalRaidModel::instance();
  ASSERT_NE(model, nullptr);
  struct Case {
    const char* what;
    int phase;
    double current;
    double endHours;
    bool victory, defeat, canAttack;
  };
  const Case cases[] = {{"fought", 1, 2e9, 24, false, false, true},
                        {"lost", 1, 2e9, -1, false, true, false},
                        {"won", 2, 0, 24, true, false, false}};
  const platform::Color red{1, 0, 0, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json state = State(c.phase, c.current, 4e9, 3);
    state["end_date"] = In(c.endHours);
    model->ParseStateDictionary(state);
    GlobalRaidPanelScript* panel = PanelFactory::CreateGlobalRaidPanel();
    ASSERT_NE(panel, nullptr);
    engine.Step();
    ASSERT_EQ(model->IsVictory(), c.victory);
    ASSERT_EQ(model->IsDefeat(), c.defeat);
    const platform::Sprite* image = panel->mainImage.Get();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->spriteName(), c.victory ? "GlobalRaidScrollImageGray" : "GlobalRaidScrollImage");
    EXPECT_EQ(image->GetColor(), c.defeat ? red : platform::Color::White());
    EXPECT_EQ(panel->victoryGroup.Get()->activeSelf(), c.victory);
    EXPECT_EQ(panel->defeatGroup.Get()->activeSelf(), c.defeat);
    PanelSlider* bar = panel->progressSlider.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->slider.Get()->value(), model->ProgressPercent(), 1e-6);
    EXPECT_NEAR(bar->fill.Get()->fillAmount, model->ProgressPercent(), 1e-6);
    EXPECT_FALSE(bar->slider.Get()->interactable) << "the bar only shows";
    EXPECT_EQ(bar->fill.Get()->spriteName(), c.defeat ? "GlobalRaidBarBGDefeated" : "GlobalRaidBarBG");
    EXPECT_EQ(panel->fightButton.Get()->interactable, c.canAttack);
    EXPECT_FLOAT_EQ(panel->fightButtonSprite.Get()->GetColor().a, c.canAttack ? 1.0f : 0.2f);
    EXPECT_EQ(panel->attacksRemainingNotification.Get()->activeSelf(), c.canAttack);
    for (const auto& handle : panel->rewardRows) {
      const GlobalRaidRewardListItem* row = handle.Get();
      ASSERT_NE(row, nullptr);
      SCOPED_TRACE(static_cast<int>(row->phase));
      const std::string number = std::to_string(static_cast<int>(row->phase));
      const bool ahead = row->phase > model->CurrentPhase;
      EXPECT_EQ(row->mainImage.Get()->spriteName(), "RewardImage" + number + (ahead ? "Gray" : ""));
      const bool lostHere = c.defeat && row->phase == model->CurrentPhase;
      EXPECT_EQ(row->mainImage.Get()->GetColor(), lostHere ? red : platform::Color::White());
    }
    // Nobody attacked here: the rows' prizes wait behind the word that an attack earns them.
    EXPECT_TRUE(panel->overlayGroup.Get()->activeSelf());
    EXPECT_EQ(panel->overlayText.Get()->GetText(),
              LocalizationModel::GetLocalizedString(c.defeat || c.victory ? "GLOBAL_RAID_REWARD_BOTTOM_TEXT_ENDED_NO_ATTACKS"
                                                                           : "GLOBAL_RAID_REWARD_BOTTOM_TEXT_NO_ATTACKS"));
    panel->DestroyPanel(true);
    engine.Step();
  }
  GlobalRaidPanelScript* panel = PanelFactory::CreateGlobalRaidPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  ASSERT_NE(panel->helpButton.Get(), nullptr);
  // The new player's registration holds the screen until it is answered.
  ASSERT_TRUE(transport->Answer("/player/register", 200,
                                R"({"player_id":"player-help-1","auth_token":"tok","player_code":"HLP"})"));
  engine.Step();
  transport->Answer("/player/sync", 200, "{}");
  EXPECT_PRESS(Settled(), panel->helpButton.Get());
  engine.Step();
  auto* help = platform::GameObject::FindObjectOfType<GlobalRaidHelpPanel>();
  ASSERT_NE(help, nullptr);
  auto L = [](const char* id) { return LocalizationModel::GetLocalizedString(id); };
  EXPECT_EQ(help->title.Get()->GetText(), L("GLOBAL_RAID_HELP"));
  EXPECT_EQ(help->targetingText.Get()->GetText(),
            "<size=140%>" + L("GLOBAL_RAID_HELP_TARGETING_TITLE") + "</size>\n<#B7B7B7>" +
                L("GLOBAL_RAID_HELP_TARGETING_DESC") + "</color>");
}

// The panel's own requests wait behind a dimming block that their answer releases: the forced
// refresh once the attacks' reset has passed and the refresh cooldown is over, and a phase
// reward's collection.
TEST_F(GlobalRaidWiringTest, ThePanelsRefreshAndCollectionWaitBehindABlock) {
  ASSERT_NO_FATAL_FAILURE(StartEvent());
  GlobalRaidModel* model = GlobalRaidModel::instance();
  Json state = State(1, 2e9, 4e9, 0);
  state["attack_status"]["attacks_reset_time"] = In(-1);
  state["player_attacked"] = true;
  state["rewards"] = Json::array({"available", "locked", "locked"});
  model->ParseStateDictionary(state);
  model->LastForceRefreshTime = ZVTime::currentTimeUTC().AddHours(-1);
  const std::set<int> before = ScreenBlocker::dimBlockers;
  GlobalRaidPanelScript* panel = PanelFactory::CreateGlobalRaidPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  ASSERT_GE(transport->Find("/global_raid/?"), 0) << "the reset passed: a forced refresh";
  EXPECT_GT(ScreenBlocker::dimBlockers.size(), before.size());
  EXPECT_EQ(panel->attacksResetText.Get()->GetText(), LocalizationModel::GetLocalizedString("REFRESHING_ELIPSES"));
  Json after = State(1, 2e9, 4e9, 3);
  after["player_attacked"] = true;
  after["rewards"] = Json::array({"available", "locked", "locked"});
  ASSERT_TRUE(transport->Answer("/global_raid/?", 200, after.dump()));
  engine.Step();
  EXPECT_EQ(ScreenBlocker::dimBlockers, before) << "released by the answer";
  EXPECT_EQ(model->CurrentAttacks, 3);
  platform::Button* collect = panel->rewardRows[0].Get()->collectButton.Get();
  ASSERT_NE(collect, nullptr);
  ASSERT_TRUE(collect->gameObject()->activeInHierarchy());
  EXPECT_PRESS(Settled(), collect);
  engine.Step();
  ASSERT_GE(transport->Find("/global_raid/rewards/collect"), 0);
  EXPECT_GT(ScreenBlocker::dimBlockers.size(), before.size());
  ASSERT_TRUE(transport->Answer("/global_raid/rewards/collect", 200,
                                R"({"rewards":[{"reward_type":"Diamonds","value":100}]})"));
  engine.Step();
  EXPECT_EQ(ScreenBlocker::dimBlockers, before) << "released by the answer";
  EXPECT_TRUE(model->HasCollectedReward(GlobalRaidPhase::Army));
}

// The button counts the fighting time down only in its last eventTimerDisplayMin seconds,
// follows the holiday event's updates as well as the raid's, and hides the countdown once the
// end has passed.
TEST_F(GlobalRaidWiringTest, TheButtonCountsDownTheLastOfTheFightingTime) {
  ASSERT_NO_FATAL_FAILURE(StartEvent());
  GlobalRaidModel* model = GlobalRaidModel::instance();
  GlobalRaidButton* button = SideBarButton();
  ASSERT_NE(button, nullptr);
  struct Restore {
    int displayMin = ServerVarsModel::eventTimerDisplayMin;
    ~Restore() { ServerVarsModel::eventTimerDisplayMin = displayMin; }
  } restore;
  ServerVarsModel::eventTimerDisplayMin = 3600;
  struct Case {
    const char* what;
    double secondsLeft;
    bool shown;
  };
  const Case cases[] = {{"two hours left", 7200, false},
                        {"just over the hour", 3630, false},
                        {"59 minutes left", 3540, true},
                        {"seconds left", 20, true},
                        {"the end passed", -30, false}};
  auto timer = [&] { return button->timerText.Get(); };
  ASSERT_NE(timer(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json state = State(0, 3e9, 4e9, 5);
    state["end_date"] = Json(ZVTime::currentTimeUTC().AddSeconds(c.secondsLeft)).get<std::string>();
    model->ParseStateDictionary(state);
    engine.Step();
    ASSERT_TRUE(button->gameObject()->activeSelf()) << "the event is still shown";
    EXPECT_EQ(timer()->gameObject()->activeSelf(), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(timer()->GetText(),
              ZVTool::ShowTimeSpanShortWithSimpleDays(model->EventEndTime - ZVTime::currentTimeUTC(), 2));
  }
  // The holiday event's update alone redraws the button (the model, busy, does not refresh).
  model->EventEndTime = ZVTime::currentTimeUTC().AddSeconds(600);
  model->IsRefreshing = true;
  HolidayEventModel::instance()->EventInfoUpdatedDelegate.Invoke();
  model->IsRefreshing = false;
  EXPECT_TRUE(timer()->gameObject()->activeSelf());
  // Running out: the tick after the end hides it.
  server_test::AdvanceSeconds(601);
  engine.RunFor(1.2);
  EXPECT_FALSE(timer()->gameObject()->activeSelf());
}

// The contribution's info button opens the tiers' reward panel: the tier reached (highlighted,
// titled with its level) and the next one; nothing reached yet: an empty row and the first tier;
// the last tier reached: one completed row.
TEST_F(GlobalRaidWiringTest, TheContributionRewardPanelListsTheTierReachedAndTheNext) {
  ASSERT_NO_FATAL_FAILURE(StartEvent());
  GlobalRaidModel* model = GlobalRaidModel::instance();
  auto L = [](const char* id) { return LocalizationModel::GetLocalizedString(id); };
  auto Level = [](int n) { return LocalizationModel::GetLocalizedStringFormat("REWARD_LEVEL", std::to_string(n)); };
  struct Row {
    std::string title;
    bool empty, highlighted;
    int icons;
  };
  struct Case {
    const char* what;
    int64_t damage;
    std::vector<Row> rows;
    bool completed;
  };
  const Case cases[] = {
      {"no tier reached", 0, {{Level(0), true, true, 0}, {L("REWARD_NEXT_LEVEL"), false, false, 1}}, false},
      {"the third tier", 3000000000LL, {{Level(3), false, true, 1}, {L("REWARD_NEXT_LEVEL"), false, false, 1}}, false},
      {"the last tier", 2000000000000LL, {{L("HOLIDAY_REWARD_COMPLETED_GOAL"), false, true, 1}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model->PlayerDamage = c.damage;
    GlobalRaidPanelScript* raid = PanelFactory::CreateGlobalRaidPanel();
    ASSERT_NE(raid, nullptr);
    engine.Step();
    ASSERT_NE(raid->contributionInfoButton.Get(), nullptr);
    EXPECT_PRESS(Settled(), raid->contributionInfoButton.Get());
    engine.Step();
    auto* panel = OpenPanel<GlobalRaidSoloContributionRewardPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title.Get()->GetText(), L("GLOBAL_RAID_SOLO_QUEST_REWARDS_TITLE"));
    EXPECT_EQ(panel->infoDescText.Get()->GetText(), L("GLOBAL_RAID_SOLO_QUEST_REWARDS_INFO_DESC"));
    ASSERT_EQ(panel->rows.size(), c.rows.size());
    for (size_t i = 0; i < c.rows.size(); ++i) {
      SCOPED_TRACE(i);
      const GlobalRaidContributionRewardRow* row = panel->rows[i].Get();
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->titleText.Get()->GetText(), c.rows[i].title);
      EXPECT_EQ(row->emptyRewardHolder.Get()->activeSelf(), c.rows[i].empty);
      EXPECT_EQ(row->highlight.Get()->activeSelf(), c.rows[i].highlighted);
      EXPECT_EQ(row->RewardCount(), c.rows[i].icons);
      const platform::Color expected = c.completed ? GlobalRaidContributionRewardRow::kCompletedTitleColor
                                       : c.rows[i].highlighted ? GlobalRaidContributionRewardRow::kTitleColor
                                                               : GlobalRaidContributionRewardRow::kDimTitleColor;
      EXPECT_EQ(row->titleText.Get()->label()->color, expected);
    }
    panel->DestroyPanel(true);
    raid->DestroyPanel(true);
    engine.Step();
  }
}

// The panel's feed shows each message from its pool of two, newest on top and sliding in, once
// its wait is over: a third message takes the place of the oldest, and every message fades away ten
// seconds after it came and goes back to the pool.
TEST_F(GlobalRaidWiringTest, FeedMessagesComeFromAPoolNewestOnTopAndFadeAway) {
  ASSERT_NO_FATAL_FAILURE(StartEvent());
  struct Restore {
    float low = ServerVarsModel::globalRaidMinWaitTimeBetweenMessages;
    float high = ServerVarsModel::globalRaidMaxWaitTimeBetweenMessages;
    ~Restore() {
      ServerVarsModel::globalRaidMinWaitTimeBetweenMessages = low;
      ServerVarsModel::globalRaidMaxWaitTimeBetweenMessages = high;
    }
  } restore;
  ServerVarsModel::globalRaidMinWaitTimeBetweenMessages = 1;
  ServerVarsModel::globalRaidMaxWaitTimeBetweenMessages = 1;
  GlobalRaidPanelScript* panel = PanelFactory::CreateGlobalRaidPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  auto* feed = panel->gameObject()->GetComponentInChildren<GlobalRaidActivityFeed>();
  ASSERT_NE(feed, nullptr);
  engine.Step();
  ASSERT_TRUE(transport->Answer("/global_raid/activity_feed", 200,
                                R"({"activity_feed":[{"player_name":"Ann","clan_name":"Owls","damage":5,"current_avatar":"Avatar3"},
                                                     {"player_name":"Bob","damage":7,"current_avatar":"NoSuchAvatar"},
                                                     {"player_name":"Cid","damage":9}],"timestamp":4})"));
  engine.Step();
  ASSERT_EQ(feed->messagePool.size(), 3u);
  EXPECT_TRUE(feed->shownMessages.empty()) << "the first message waits its time too";
  auto shown = [&] {
    std::vector<std::string> texts;
    for (const auto& handle : feed->shownMessages) {
      const GlobalRaidActivityFeedListItem* item = handle.Get();
      texts.push_back(item && item->activityText.Get() ? item->activityText.Get()->GetText() : "");
    }
    return texts;
  };
  auto names = [&] {
    std::vector<std::string> who;
    for (const std::string& text : shown()) {
      for (const char* name : {"Ann", "Bob", "Cid"}) {
        if (text.find(name) != std::string::npos) who.push_back(name);
      }
    }
    return who;
  };
  engine.RunFor(1.05);
  EXPECT_EQ(names(), (std::vector<std::string>{"Ann"}));
  ASSERT_FALSE(shown().empty());
  EXPECT_NE(shown()[0].find("<color=#24D3D6>Owls</color> "), std::string::npos) << shown()[0];
  EXPECT_EQ(feed->shownMessages[0].Get()->playerAvatarIcon.Get()->spriteName(), "Avatar3");
  EXPECT_EQ(feed->shownMessages[0].Get()->activityText.Get()->gameObject()->layer(), panel->gameObject()->layer())
      << "drawn by the panel's camera";
  engine.RunFor(1.0);
  EXPECT_EQ(names(), (std::vector<std::string>{"Bob", "Ann"}));
  ASSERT_EQ(feed->shownMessages.size(), 2u);
  // An unknown avatar's name never reaches the picture: the default avatar stands in.
  EXPECT_EQ(feed->shownMessages[0].Get()->playerAvatarIcon.Get()->spriteName(), "Avatar1");
  EXPECT_TRUE(feed->shownMessages[0].Get()->playerAvatarIcon.Get()->gameObject()->activeSelf());
  // The shown text takes a step below the size its sizer fitted.
  for (const auto& handle : feed->shownMessages) {
    const GlobalRaidActivityFeedListItem* item = handle.Get();
    const float fitted = item->textSizer.Get()->label()->fontSize;
    EXPECT_FLOAT_EQ(item->activityText.Get()->label()->fontSize,
                    GlobalRaidActivityFeedListItem::ShownFontSize(fitted));
    EXPECT_LT(item->activityText.Get()->label()->fontSize, fitted);
    EXPECT_FALSE(item->textSizer.Get()->gameObject()->activeSelf()) << "never drawn";
  }
  // The new line slides down into the top place as the older one moves down a line.
  const float h = feed->messageHeight;
  auto y = [&](size_t i) { return feed->shownMessages[i].Get()->transform()->localPosition().y; };
  EXPECT_GT(y(0), 0.0f) << "on its way in";
  EXPECT_LT(y(0), h);
  EXPECT_LT(y(1), 0.0f) << "on its way down";
  EXPECT_GT(y(1), -h);
  engine.RunFor(GlobalRaidActivityFeed::kSlideSeconds);
  EXPECT_FLOAT_EQ(y(0), 0.0f);
  EXPECT_FLOAT_EQ(y(1), -h);
  engine.RunFor(1.0);
  EXPECT_EQ(names(), (std::vector<std::string>{"Cid", "Bob"})) << "the oldest made room";
  EXPECT_EQ(feed->shownMessages[0].Get()->playerAvatarIcon.Get()->spriteName(), "Avatar1") << "no avatar sent";
  std::vector<platform::Handle<GlobalRaidActivityFeedListItem>> items = feed->shownMessages;
  engine.RunFor(11.5);
  EXPECT_TRUE(feed->shownMessages.empty());
  for (const auto& handle : items) {
    ASSERT_NE(handle.Get(), nullptr);
    EXPECT_FALSE(handle.Get()->gameObject()->activeSelf()) << "back in the pool";
    EXPECT_EQ(handle.Get()->recycleState, RecycleState::Recycled);
  }
}

// Each phase row reads the event's state: the phase being fought is the one row left bright; a
// passed phase is darkened under its won word with, for a player who attacked, a green collect
// button (grey while the collection runs) or the checkmark once collected; the phase an event
// lost shows the lost word; a phase ahead is darkened with a grey picture and the unreached
// border. The connectors between passed phases show.
TEST_F(GlobalRaidWiringTest, ThePhaseRowsDarkenDonePhasesAndShowTheCollectButtonsState) {
  ASSERT_NO_FATAL_FAILURE(StartEvent());
  GlobalRaidModel* model = GlobalRaidModel::instance();
  enum Look { Bright, Won, Lost, Ahead };
  enum Button { NoGroup, Collect, Processing, Collected };
  struct Case {
    const char* what;
    int phase;
    double current;
    double endHours;
    bool attacked;
    const char* armyStatus;
    std::array<Look, 3> looks;
    Button army;
    int linesShown;
  };
  const Case cases[] = {
      {"fighting the elites", 1, 2e9, 24, true, "available", {Won, Bright, Ahead}, Collect, 1},
      {"collecting", 1, 2e9, 24, true, "processing", {Won, Bright, Ahead}, Processing, 1},
      {"collected", 1, 2e9, 24, true, "collected", {Won, Bright, Ahead}, Collected, 1},
      {"never attacked", 1, 2e9, 24, false, "available", {Won, Bright, Ahead}, NoGroup, 1},
      {"lost at the elites", 1, 2e9, -1, true, "available", {Won, Lost, Ahead}, Collect, 1},
      {"fighting the army", 0, 2e9, 24, true, "locked", {Bright, Ahead, Ahead}, NoGroup, 0},
      {"the boss beaten", 2, 0, 24, true, "available", {Won, Won, Won}, Collect, 2},
  };
  auto L = [](const char* id) { return LocalizationModel::GetLocalizedString(id); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json state = State(c.phase, c.current, 4e9, 3);
    state["end_date"] = In(c.endHours);
    state["player_attacked"] = c.attacked;
    state["rewards"] = Json::array({c.armyStatus, "available", "available"});
    model->ParseStateDictionary(state);
    GlobalRaidPanelScript* panel = PanelFactory::CreateGlobalRaidPanel();
    ASSERT_NE(panel, nullptr);
    engine.Step();
    for (size_t i = 0; i < panel->rewardLines.size(); ++i) {
      EXPECT_EQ(panel->rewardLines[i].Get()->activeSelf(), static_cast<int>(i) < c.linesShown)
          << "line " << i;
    }
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE("row " + std::to_string(i + 1));
      const GlobalRaidRewardListItem* row = panel->rewardRows[i].Get();
      ASSERT_NE(row, nullptr);
      const Look look = c.looks[i];
      EXPECT_EQ(row->darken.Get()->activeSelf(), look != Bright);
      EXPECT_EQ(row->victoryGroup.Get()->activeSelf(), look == Won);
      EXPECT_EQ(row->defeatGroup.Get()->activeSelf(), look == Lost);
      if (look == Won) {
        EXPECT_EQ(row->victoryText.Get()->GetText(), L("VICTORY"));
      }
      if (look == Lost) {
        EXPECT_EQ(row->defeatText.Get()->GetText(), L("DEFEAT"));
      }
      EXPECT_EQ(row->borderSprite.Get()->GetColor(),
                look == Ahead ? row->borderColorUnreached : row->borderColorReached);
    }
    const GlobalRaidRewardListItem* army = panel->rewardRows[0].Get();
    if (c.looks[0] == Won) {
      EXPECT_EQ(army->collectButtonGroup.Get()->activeSelf(), c.army != NoGroup);
      EXPECT_EQ(army->collectButton.Get()->gameObject()->activeSelf(), c.army != Collected);
      EXPECT_EQ(army->checkmark.Get()->activeSelf(), c.army == Collected);
      if (c.army == Collect || c.army == Processing) {
        const bool busy = c.army == Processing;
        EXPECT_EQ(army->collectButton.Get()->interactable, !busy);
        EXPECT_EQ(army->collectButtonSprite.Get()->spriteName(),
                  busy ? "buttonDisable-9slice" : "buttonGreenSmall");
        EXPECT_EQ(army->collectButtonText.Get()->GetText(),
                  busy ? L("REWARDS") + "\n" + L("PROCESSING") : L("COLLECT"));
      }
    }
    panel->DestroyPanel(true);
    engine.Step();
  }
}

// A phase's reward shows its first four entries as icons, built once: a later update of the
// model redraws the row without adding more.
TEST_F(GlobalRaidWiringTest, APhaseRowShowsAtMostFourRewardIconsBuiltOnce) {
  ASSERT_NO_FATAL_FAILURE(StartEvent());
  GlobalRaidModel* model = GlobalRaidModel::instance();
  // The scene's model reads its documents anew in every test: changing its rows here stays here.
  auto& rewards =
      model->globalRaidInfodocData[GlobalRaidModel::kDefaultEventRows].globalRaidRewards;
  rewards[GlobalRaidPhase::Army] =
      "Diamonds:1;SkillPoint:2;Relics:3;Diamonds:4;SkillPoint:5;Relics:6";
  rewards[GlobalRaidPhase::Elite] = "Diamonds:100";
  rewards.erase(GlobalRaidPhase::Boss);
  model->globalRaidInfodocData.erase("HolidayGlobalRaid1");
  GlobalRaidPanelScript* panel = PanelFactory::CreateGlobalRaidPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  const std::array<size_t, 3> icons = {4, 1, 0};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    GlobalRaidRewardListItem* row = panel->rewardRows[i].Get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->rewardItems.size(), icons[i]);
    EXPECT_EQ(row->rewardListHolder.Get()->transform()->childCount(), static_cast<int>(icons[i]));
    EXPECT_EQ(row->rewardsText.Get()->GetText(), LocalizationModel::GetLocalizedString("REWARDS"));
  }
  const RewardListItem* first = panel->rewardRows[0].Get()->rewardItems[0].Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->rewardID, RewardID::Diamonds);
  EXPECT_TRUE(first->useOutline);
  model->GlobalRaidInfoUpdatedDelegate.Invoke();
  engine.Step();
  EXPECT_EQ(panel->rewardRows[0].Get()->rewardListHolder.Get()->transform()->childCount(), 4);
}

// The global raid's button stands in the event side bar, which shows from the first prestige
// on: the bar lists it, it shows itself while the raid runs and hides once the event has closed
// (the bar laying its list out anew), a press on it while the bar has it folded sends nothing,
// and a change of its marker reaches the bar.
TEST_F(GlobalRaidWiringTest, TheButtonStandsInTheEventSideBar) {
  ASSERT_NO_FATAL_FAILURE(StartEvent());
  GlobalRaidModel* model = GlobalRaidModel::instance();
  ShowSideBar();
  auto* bar = platform::GameObject::FindObjectOfType<PrescheduledSideBarScript>(true);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->rectCanvas.Get()->activeSelf());
  GlobalRaidButton* button = SideBarButton();
  ASSERT_NE(button, nullptr);
  auto* entry = button->gameObject()->GetComponent<PrescheduledSideBarButtonScript>();
  ASSERT_NE(entry, nullptr);
  const auto& listed = bar->Buttons();
  EXPECT_NE(std::find(listed.begin(), listed.end(),
                      platform::Handle<PrescheduledSideBarButtonScript>(entry)),
            listed.end());
  EXPECT_TRUE(button->gameObject()->activeSelf()) << "the raid runs";
  EXPECT_TRUE(entry->HasNotification()) << "attacks are left";

  // Folded behind the bar's first button, a press does nothing.
  entry->UpdateCollapsed(true);
  const int blocks = ScreenBlocker::counter;
  button->ButtonHandler();
  EXPECT_EQ(ScreenBlocker::counter, blocks);
  EXPECT_EQ(button->blockerId, -1);
  entry->UpdateCollapsed(false);

  // The marker going out tells the bar.
  int told = 0;
  platform::Connection heard = entry->UpdatedNotificationDelegate.Connect([&] { ++told; });
  Json spent = State(0, 3e9, 4e9, 0);
  model->ParseStateDictionary(spent);
  model->GlobalRaidInfoUpdatedDelegate.Invoke();
  EXPECT_FALSE(entry->HasNotification());
  EXPECT_EQ(told, 1);
  model->GlobalRaidInfoUpdatedDelegate.Invoke();
  EXPECT_EQ(told, 1) << "only a change is told";

  // The event closed: the entry leaves the bar's list.
  const int layouts = bar->LayoutCount();
  Json closed = State(0, 3e9, 4e9, 0);
  closed["end_date"] = In(-2);
  closed["display_end_date"] = In(-1);
  model->ParseStateDictionary(closed);
  model->GlobalRaidInfoUpdatedDelegate.Invoke();
  EXPECT_FALSE(button->gameObject()->activeSelf());
  EXPECT_GT(bar->LayoutCount(), layouts);
}

// The holiday event's currency sticker stands beside the fight button, made once while the
// event has one to show, with what an attack earns; it hides once the fighting is over.
TEST_F(GlobalRaidWiringTest, TheFightButtonCarriesTheEventsCurrencyStickerWhileTheFightGoesOn) {
  ASSERT_NO_FATAL_FAILURE(StartEvent());
  GlobalRaidModel* model = GlobalRaidModel::instance();
  testing_support::HookSnapshot<ClanAttackPageHooks> hooks;
  int made = 0;
  int amount = -1;
  ClanAttackPageHooks::Get().tryInitCurrencySticker = [&](platform::GameObject* holder, int earned) {
    ++made;
    amount = earned;
    platform::GameObject::Create("Sticker", holder);
    return true;
  };
  GlobalRaidPanelScript* panel = PanelFactory::CreateGlobalRaidPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  ASSERT_NE(panel->holidayEventCurrencySticker.Get(), nullptr);
  EXPECT_EQ(panel->holidayEventCurrencySticker.Get()->layer(), panel->gameObject()->layer());
  EXPECT_EQ(amount, model->GetHolidayCurrencyAmount());
  EXPECT_TRUE(panel->holidayEventCurrencySticker.Get()->activeSelf());
  model->GlobalRaidInfoUpdatedDelegate.Invoke();
  EXPECT_EQ(made, 1) << "made once";
  Json over = State(0, 3e9, 4e9, 3);
  over["end_date"] = In(-1);
  model->ParseStateDictionary(over);
  EXPECT_FALSE(panel->holidayEventCurrencySticker.Get()->activeSelf());
}


// A submitted global attack during its event flies the currency an attack earns into the HUD
// from its origin as the fight closes, one icon a unit and twenty at most, and credits it once;
// one not submitted, or an event paying none, flies nothing.
TEST_F(GlobalRaidWiringTest, AClosedGlobalAttackFliesTheEventsCurrencyIn) {
  ASSERT_NO_FATAL_FAILURE(StartEvent());
  HolidayEventModel* holiday = HolidayEventModel::instance();
  ASSERT_NE(holiday, nullptr);
  ASSERT_TRUE(holiday->IsEventRunning());
  testing_support::HookSnapshot<GlobalRaidHooks> hooks;
  struct Case {
    const char* what;
    int amount;
    bool submitted;
    int icons;
  };
  const Case cases[] = {
      {"more than twenty", 25, true, 20},
      {"a few", 7, true, 7},
      {"not submitted", 25, false, 0},
      {"the event pays none", 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GlobalRaidHooks::Get().globalRaidCurrencyAmount = [&c] { return c.amount; };
    GlobalRaidPanelScript* panel = PanelFactory::CreateGlobalRaidPanel();
    ASSERT_NE(panel, nullptr);
    engine.Step();
    panel->FightButtonHandler();
    engine.Step();
    ClanDungeonScript* fight = ClanDungeonModel::currentDungeon();
    ASSERT_NE(fight, nullptr);
    ASSERT_EQ(fight->Type(), RaidType::Global);
    const int before = holiday->CollectedCurrency;
    fight->CleanUpAndDestroy(c.submitted);
    const int paid = c.submitted ? c.amount : 0;
    EXPECT_EQ(holiday->CollectedCurrency - before, paid);
    int flying = 0;
    for (HolidayCurrencyDroppedItem* item : platform::GameObject::FindObjectsOfType<HolidayCurrencyDroppedItem>()) {
      if (!item->isFlying) continue;
      ++flying;
      EXPECT_FLOAT_EQ(item->start.x, HudSpace::Origin().x);
      EXPECT_FLOAT_EQ(item->start.y, HudSpace::Origin().y);
    }
    EXPECT_EQ(flying, c.icons);
    engine.Step();
    EXPECT_NE(OpenPanel<GlobalRaidPanelScript>(), nullptr) << "the panel is back";
    engine.RunFor(3.0);
    EXPECT_EQ(holiday->CollectedCurrency - before, paid) << "credited once";
    if (PanelModel* panels = PanelModel::instance()) panels->ClearPanels();
    engine.Step();
  }
}

namespace boss_bars {

// The outermost standing part with health at a button, so a hit lands on what the button shows.
RaidEnemyPartInfo* OutermostStandingPart(const GorakLordInfo& lord) {
  for (RaidEnemyPartInfo* part : lord.MonsterPartsWithHealth()) {
    if (part->State != RaidEnemyPartState::Defeated && part->CurrentHP > 1) return part;
  }
  return nullptr;
}

bool AnyPartBarShown(const RaidEnemyScript& view) {
  for (const RaidEnemyPartButton* button : view.partButtons) {
    if (button->healthBar && button->healthBar->IsShown()) return true;
  }
  return false;
}

}  // namespace boss_bars

// The boss of the last phase is fought on its total alone: its armour bar never shows and no bar
// of its parts shows after a hit, for the first boss of an attack and for the next one after a
// change; the elite phase's lords show both.
TEST_F(GlobalRaidWiringTest, TheBossPhaseHidesTheArmourBarAndThePartBarsAfterEveryLordChange) {
  StartEvent();
  if (HasFatalFailure()) return;
  GlobalRaidModel* model = GlobalRaidModel::instance();
  ASSERT_NE(model, nullptr);
  // Two lords an attack, so each phase has a change to show.
  for (auto& [event, data] : model->globalRaidInfodocData) {
    for (auto& [phase, row] : data.globalRaidLevelInfos) row.numberOfGoraksToDefeat = 2;
  }
  struct MostLords {
    int before = ServerVarsModel::globalRaidMaxGoraksPerAttack;
    ~MostLords() { ServerVarsModel::globalRaidMaxGoraksPerAttack = before; }
  } most;
  ServerVarsModel::globalRaidMaxGoraksPerAttack = 2;
  struct Case {
    const char* what;
    int phase;
    bool bossPhase;
  };
  for (const Case& c : {Case{"elite", 1, false}, Case{"boss", 2, true}}) {
    SCOPED_TRACE(c.what);
    model->ParseStateDictionary(State(c.phase, 3e9, 4e9, 5));
    ASSERT_TRUE(model->StartGlobalRaid());
    ClanDungeonScript* fight = ClanDungeonModel::currentDungeon();
    ASSERT_NE(fight, nullptr);
    fight->ShowEndPanel = [](ClanDungeonScript&) {};
    ASSERT_EQ(fight->Raid()->Sequence->size(), 2u);
    ClanDungeonHealthBar* bar = fight->HealthBars();
    RaidEnemyScript* view = fight->EnemyDisplay();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->partButtons.empty());
    for (int lordNumber = 1; lordNumber <= 2; ++lordNumber) {
      SCOPED_TRACE(lordNumber);
      GorakLordInfo* lord = fight->GorakLord();
      ASSERT_NE(lord, nullptr);
      ASSERT_TRUE(lord->IsArmorEnabled) << "both phases' lords wear armour";
      ASSERT_TRUE(engine.RunUntil([&] { return fight->IsMonsterAttackable(); }, 600));
      EXPECT_EQ(bar->armorBarHolder.Get()->activeSelf(), !c.bossPhase);
      EXPECT_EQ(bar->smallBackground.Get()->activeSelf(), c.bossPhase);
      RaidEnemyPartInfo* part = boss_bars::OutermostStandingPart(*lord);
      ASSERT_NE(part, nullptr);
      fight->DamageMonsterPart(std::make_shared<RaidTapEvent>(1.0, part->Part, RaidVector2{0, 0}, lordNumber), true);
      engine.Step();
      EXPECT_EQ(boss_bars::AnyPartBarShown(*view), !c.bossPhase) << "the hit part's bar";
      if (lordNumber == 2) break;
      // Beaten by hits far over its health; the next lord rises after the death.
      for (int hit = 0; hit < 200 && fight->GorakLord() == lord && lord->CurrentHP() > 0; ++hit) {
        RaidEnemyPartInfo* standing = boss_bars::OutermostStandingPart(*lord);
        if (!standing) break;
        fight->DamageMonsterPart(std::make_shared<RaidTapEvent>(1e15, standing->Part, RaidVector2{0, 0}, 10 + hit),
                                 true);
      }
      ASSERT_TRUE(engine.RunUntil([&] { return fight->GorakLordIndex() == 1 && fight->GorakLord() != nullptr; }, 600));
    }
    fight->DestroyDungeon();
    engine.Step();
  }
}

}  // namespace
