// The endgame season and the scheduled bonus events through the real loading and play scenes:
// the side bar on the HUD is hidden before the first prestige and folds after it; a running
// bonus event fetched from the server posts its bonus and its side-bar button opens the panel
// that shows it; joining a season lifts the battle's stage cap; a prestige after an ended season
// with a reward waiting asks first.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "achievements/MilestoneModel.h"
#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "events/holiday/ui/HolidayScreens.h"
#include "events/seasons/EndgameModel.h"
#include "events/seasons/EndgameScreenHooks.h"
#include "events/seasons/ScheduledEventModel.h"
#include "artifacts/ui/SeasonalArtifactSubPanelScript.h"
#include "events/seasons/ui/EndgamePanel.h"
#include "platform/ui/RectTransform.h"
#include "events/seasons/ui/EndgameScreens.h"
#include "events/seasons/ui/ScheduledEventWidgets.h"
#include "events/seasons/ui/SeasonScreens.h"
#include "events/seasons/ui/SideBar.h"
#include "foundation/GameFacts.h"
#include "telemetry/inbox/AnnouncementInfo.h"
#include "telemetry/inbox/AnnouncementModel.h"
#include "foundation/ZVTime.h"
#include "player/bonus/BonusModel.h"
#include "prestige/PrestigeModel.h"
#include "profile/AvatarDisplay.h"
#include "profile/PlayerValueLeaderboardRow.h"
#include "server/ServerVarsModel.h"
#include "startup/StartupTestSupport.h"
#include "tournaments/TournamentModel.h"
#include "tournaments/ui/TournamentScreens.h"
#include "server/ServerResponse.h"
#include "testing/ScreenPress.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/ui/RichText.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/input/Collider2D.h"
#include "platform/ui/Selectable.h"
#include "ui/HUD.h"
#include "ui/PanelModel.h"
#include "ui/UILocationInfo.h"

namespace {

using Json = platform::Json;

std::string SeasonIn(double hours) {
  return Json(ZVTime::currentTimeUTC().AddHours(hours)).get<std::string>();
}

class SeasonsWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    widgets = platform::UiEventSystem::Attach(engine.engine());
    platform::UiLayout::Install();  // laid out as drawn
    ASSERT_TRUE(LoadRealScenes());
    bar = platform::GameObject::FindObjectOfType<PrescheduledSideBarScript>(true);
    ASSERT_NE(bar, nullptr) << "the side bar joins the HUD";
    ASSERT_NE(EndgameModel::instance(), nullptr);
    ASSERT_NE(ScheduledEventModel::instance(), nullptr);
  }
  void TearDown() override {
    PrestigeModel::isPrestiging = false;
    platform::SceneRenderer::SetPrePass(nullptr);
    StartupTest::TearDown();
  }
  template <typename P>
  static P* Open() {
    for (const auto& handle : PanelModel::allPanels()) {
      PanelScript* panel = handle.Get();
      if (panel && !panel->markForDestroy) {
        if (auto* found = dynamic_cast<P*>(panel)) return found;
      }
    }
    return nullptr;
  }
  void Prestiged() {
    PrestigeModel* prestige = PrestigeModel::instance();
    prestige->prestigeCount = 1;
    GameFacts::Get().setAchievementProgress("PrestigeCount", 1);
    prestige->prestigeDelegate.Invoke();
  }
  // The server takes the new player in; until it answers, the game holds the screen.
  void SignIn() {
    ASSERT_TRUE(transport->Answer(
        "/player/register", 200, R"({"player_id":"player-season-2","auth_token":"tok","player_code":"SE2"})"));
    engine.Step();
    ASSERT_TRUE(transport->Answer("/player/sync", 200, "{}"));
    engine.Step();
  }
  PrescheduledSideBarScript* bar = nullptr;
  platform::Connection widgets;  // presses go through the widgets' input
};

TEST_F(SeasonsWiringTest, ABonusEventFromTheServerShowsInTheSideBarAndPostsItsBonus) {
  EXPECT_FALSE(bar->rectCanvas.Get()->activeSelf()) << "hidden before the first prestige";
  Prestiged();
  EXPECT_TRUE(bar->rectCanvas.Get()->activeSelf());
  EXPECT_TRUE(bar->isIn) << "shown folded";

  // Registered, the model's once-a-second check fetches the event; the reply posts its bonus.
  ASSERT_TRUE(transport->Answer(
      "/player/register", 200,
      R"({"player_id":"player-season-1","auth_token":"tok","player_code":"SEA"})"));
  engine.Step();
  // The server counts the prestige too; a count that differs would fetch its copy of the game.
  ASSERT_TRUE(transport->Answer("/player/sync", 200, R"({"prestige_count":1})"));
  const ZVDouble before = BonusModel::instance()->GetBonus(BonusType::OnlyPrestigeRelic);
  engine.RunFor(2);
  ASSERT_TRUE(transport->Answer(
      "/scheduled_event/get", 200,
      Json{{"id", "E7"},
           {"event_type", "BonusRelics"},
           {"preview_start_date", SeasonIn(-2)},
           {"start_date", SeasonIn(-1)},
           {"end_date", SeasonIn(24)},
           {"additional_data", {{"limits", {{"FREE", 3}, {"PAID", 5}, {"VIP", 8}}}}},
           {"bonuses", {{"OnlyPrestigeRelic", 1.5}}},
           {"player_status", {{"current_event_uses", 0}}}}
          .dump()));
  engine.Step();
  EXPECT_NE(BonusModel::instance()->GetBonus(BonusType::OnlyPrestigeRelic), before);

  ScheduledEventButtonScript* button =
      platform::GameObject::FindObjectOfType<ScheduledEventButtonScript>(true);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->gameObject()->activeSelf()) << "a running event shows its button";
  EXPECT_EQ(bar->GetPriorityButton(), button) << "the new event's marker makes it the first";
  EXPECT_FALSE(button->Collapsed);
  // The HUD's bonus-event button slid in with one icon; a changed event remakes it once.
  HUD* hud = HUD::instance();
  ASSERT_NE(hud, nullptr);
  auto* hudButton = hud->scheduledBonusButton.Get()->GetComponent<ScheduledBonusEventButton>();
  ASSERT_NE(hudButton, nullptr);
  EXPECT_TRUE(hudButton->shown);
  ASSERT_NE(hudButton->icon.Get(), nullptr);
  hudButton->UpdateButton(true);
  engine.Step();
  int icons = 0;
  for (int i = 0; i < hudButton->transform()->childCount(); ++i) {
    platform::GameObject* child = hudButton->transform()->GetChild(i)->gameObject();
    icons += child->name() == "EventIcon" && !child->IsDestroyPending();
  }
  EXPECT_EQ(icons, 1);
  // The icon is the event's picture: a stand-in box would cover the button.
  auto* picture = hudButton->icon.Get()->GetComponent<platform::Sprite>();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->spriteName(), "EventIconBonusRelics");

  // Opening the bar and tapping the button opens the bonus panel with the bonus in its text.
  EXPECT_PRESS(engine, bar->sliderButton.Get());
  engine.RunFor(1);  // slid out
  EXPECT_PRESS(engine, button->button.Get());
  ScheduledBonusEventPanel* panel = Open<ScheduledBonusEventPanel>();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  ASSERT_NE(panel->description.Get(), nullptr);
  EXPECT_NE(panel->description.Get()->GetText().find("1.5"), std::string::npos)
      << panel->description.Get()->GetText();
  EXPECT_FALSE(ScheduledEventModel::instance()->HasNotification) << "opening clears the marker";
  // Its blurb names the event, and its bar counts the free tier's event prestiges.
  auto* blurb = panel->gameObject()->GetComponentInChildren<ScheduledBonusBlurb>();
  ASSERT_NE(blurb, nullptr);
  EXPECT_EQ(blurb->icon.Get()->GetText(), "<sprite name=EventBlurbBonusRelics>");
  auto* progress = panel->gameObject()->GetComponentInChildren<ScheduledEventPrestigeProgress>();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->counterText.Get()->GetText(), "0/3");
  EXPECT_DOUBLE_EQ(progress->bar.unlocked, 3.0 / 8);
  EXPECT_NE(progress->vipDescText.Get()->GetText().find("+2"), std::string::npos)
      << progress->vipDescText.Get()->GetText();
  // The relic event's headline bonus.
  auto* promo = panel->gameObject()->GetComponentInChildren<ScheduledEventBonusPromoIcon>();
  ASSERT_NE(promo, nullptr);
  EXPECT_EQ(promo->icon.Get()->GetText(), "<sprite name=EventBonusBonusRelicsOnlyPrestigeRelic>");
  EXPECT_NE(promo->description.Get()->GetText().find("1.5"), std::string::npos)
      << promo->description.Get()->GetText();
}

TEST_F(SeasonsWiringTest, JoiningASeasonLiftsTheStageCap) {
  StageLogicController* stage = StageLogicController::instance();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->GetMaxStage(), std::max(stage->currentStage, ServerVarsModel::endgameSeasonJoinStage));
  EndgameModel* endgame = EndgameModel::instance();
  int joins = 0;
  auto joined = endgame->EndgameSeasonJoinDelegate.Connect([&] { ++joins; });
  // The prestige's reply carries the season the server counted the player into.
  PrestigeModel::PrestigeReplyDelegate().Invoke(
      Json{{"current_season_display_id", 1},
           {"player_active_season_display_id", 1},
           {"current_season_start_date", SeasonIn(-1)},
           {"current_season_end_date", SeasonIn(24 * 7)}});
  EXPECT_EQ(joins, 1);
  EXPECT_TRUE(GameFacts::Get().isPlayerSeasonActive());
  EXPECT_EQ(stage->GetMaxStage(), ServerVarsModel::maxStage);
}

TEST_F(SeasonsWiringTest, APrestigeAfterAnEndedSeasonWithAMilestoneWaitingAsksFirst) {
  SignIn();
  EndgameModel* endgame = EndgameModel::instance();
  PrestigeModel* prestige = PrestigeModel::instance();
  MilestoneModel* milestones = MilestoneModel::instance();
  StageLogicController* stage = StageLogicController::instance();
  ASSERT_NE(milestones, nullptr);
  ASSERT_NE(stage, nullptr);
  // The player's season 3 is over, 4 runs, and season 3's milestone was reached, not collected.
  endgame->CurrentSeasonID = 4;
  endgame->ActiveSeasonID = 3;
  milestones->SetCurrentMilestone(
      nullptr, std::make_unique<MilestoneInfo>(1, 0, std::vector<MilestoneObjective>{},
                                               std::vector<MilestoneObjective>{}, RewardClass(),
                                               false, "", "", true));
  stage->currentStage = prestige->GetPrestigeStage();
  ASSERT_TRUE(prestige->CanPrestige());
  std::vector<std::string> outcomes;
  auto askToPrestige = [&] {
    prestige->Prestige([&] { outcomes.push_back("done"); },
                       [&](const std::string& code) { outcomes.push_back(code); },
                       PrestigeModel::PrestigeBonus::Ad, true, true);
    engine.Step();
  };

  askToPrestige();
  EndgamePrestigeConfirmationPanel* panel = Open<EndgamePrestigeConfirmationPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(transport->Count("/prestige/prestige"), 0);
  EXPECT_FALSE(PrestigeModel::isPrestiging);
  const std::string text = panel->descriptionText.Get()->GetText();
  EXPECT_NE(text.find(LocalizationModel::GetLocalizedString("ENDGAME_PRESTIGE_HAS_MILESTONE_COLLECT")),
            std::string::npos)
      << text;

  // No closes it and prestiges nothing.
  engine.RunFor(1);  // past its opening
  EXPECT_PRESS(engine, panel->noButton.Get());
  engine.Step();
  EXPECT_EQ(Open<EndgamePrestigeConfirmationPanel>(), nullptr);
  EXPECT_EQ(transport->Count("/prestige/prestige"), 0);
  EXPECT_FALSE(PrestigeModel::isPrestiging);

  // Yes sends the prestige of the kind asked for, without asking again.
  askToPrestige();
  panel = Open<EndgamePrestigeConfirmationPanel>();
  ASSERT_NE(panel, nullptr);
  engine.RunFor(1);
  EXPECT_PRESS(engine, panel->yesButton.Get());
  engine.Step();
  EXPECT_EQ(Open<EndgamePrestigeConfirmationPanel>(), nullptr) << "confirmed, it asks no more";
  ASSERT_EQ(transport->Count("/prestige/prestige"), 1);
  const Json body = Json::parse(
      transport->pending[transport->Find("/prestige/prestige")].request.body.value_or(""),
      nullptr, false);
  EXPECT_EQ(body.value("boost_prestige_type", ""), "ad");
  // The reply reaches the callbacks the first prestige was asked with.
  ASSERT_TRUE(transport->Answer("/prestige/prestige", 409,
                                R"({"_error":{"http_code":409,"message":"full"}})"));
  engine.Step();
  EXPECT_EQ(outcomes, std::vector<std::string>{"409"});
  EXPECT_FALSE(PrestigeModel::isPrestiging);
}

TEST_F(SeasonsWiringTest, TheInboxsSeasonResultShowsOnce) {
  AnnouncementModel* inbox = AnnouncementModel::instance();
  ASSERT_NE(inbox, nullptr);
  inbox->AllAnnouncementInfos.insert(
      inbox->AllAnnouncementInfos.begin(),
      std::make_shared<EndgameAnnouncementInfo>(Json{{"AnnouncementCategory", "EndGameSeason"},
                                                     {"AnnouncementID", "S4"},
                                                     {"Reward", "Diamonds:800"},
                                                     {"rank", 12},
                                                     {"stage", 4321},
                                                     {"top_end_rank", 50},
                                                     {"season", 4}}));
  EndgameModel* endgame = EndgameModel::instance();
  endgame->TryShowEndgameSeasonCompletePanel();
  engine.Step();
  EndgameSeasonCompletePanel* panel = Open<EndgameSeasonCompletePanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(endgame->lastSeasonSeen, 4);
  EXPECT_EQ(panel->badgeSprite.Get()->GetText(), "<sprite name=EndgameRank2>");
  EXPECT_NE(panel->highestStageValue.Get()->GetText().find("4321"), std::string::npos);
  panel->DestroyPanel(true);
  engine.Step();
  endgame->TryShowEndgameSeasonCompletePanel();
  engine.Step();
  EXPECT_EQ(Open<EndgameSeasonCompletePanel>(), nullptr) << "a result is shown once";
}

TEST_F(SeasonsWiringTest, TheEndgamePanelGroupsTheBoardByPrizeRangeWithNamesAsWritten) {
  ASSERT_TRUE(transport->Answer(
      "/player/register", 200,
      R"({"player_id":"player-season-1","auth_token":"tok","player_code":"ME1"})"));
  engine.Step();
  EndgameModel::instance()->OpenEndGamePanel();
  engine.Step();
  ASSERT_TRUE(transport->Answer(
      "/season/leaderboard/current", 200,
      Json{{"season_id", 1},
           {"leaderboard",
            {{{"name", "Plain"}, {"player_code", "AAA"}, {"stage", 900}, {"rank", 1}},
             {{"name", "<color=red>Bo</color>"}, {"player_code", "BBB"}, {"stage", 700}, {"rank", 2}},
             {{"name", "Me"}, {"player_code", "ME1"}, {"stage", 300}, {"rank", 150}},
             {{"name", "Far"}, {"player_code", "FFF"}, {"stage", 20}, {"rank", 5000}}}}}
          .dump()));
  engine.Step();
  EndgamePanel* panel = Open<EndgamePanel>();
  ASSERT_NE(panel, nullptr) << "the board's reply opens the panel";
  EndgameLeaderboardTab* tab = panel->leaderboardTabContent.Get();
  ASSERT_NE(tab, nullptr);
  const std::vector<RankRewardInfo>& brackets = EndgameModel::instance()->GetPrizesInfos();
  ASSERT_EQ(tab->board.groups.size(), brackets.size() - 1) << "the participants' range has no group";
  ASSERT_FALSE(brackets.back().DoesContainRank(150)) << "the player's rank has a group";
  // Each entry in the first range holding its rank; 5000 is a participant, in no group.
  std::vector<size_t> rows, expected(brackets.size() - 1, 0);
  for (int rank : {1, 2, 150}) {
    for (size_t i = 0; i + 1 < brackets.size(); ++i) {
      if (brackets[i].DoesContainRank(rank)) {
        ++expected[i];
        break;
      }
    }
  }
  for (const auto& group : tab->board.groups) {
    rows.push_back(group.Get()->playerList.size());
    EXPECT_EQ(group.Get()->gameObject()->activeSelf(), !group.Get()->IsEmpty()) << "an empty range is hidden";
  }
  EXPECT_EQ(rows, expected);
  PlayerValueLeaderboardRow* second = nullptr;
  for (const auto& group : tab->board.groups) {
    for (const auto& row : group.Get()->playerList) {
      if (row.Get()->playerCode == "BBB") second = row.Get();
    }
  }
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->playerName, "<color=red>Bo</color>");
  EXPECT_EQ(second->nameText.Get()->GetText().find("<color"), std::string::npos)
      << "a name's markup shows as written: " << second->nameText.Get()->GetText();
  ASSERT_NE(tab->board.currentPlayer.Get(), nullptr);
  EXPECT_EQ(tab->board.currentPlayer.Get()->playerCode, "ME1");
  EXPECT_FALSE(tab->nearLeaderboardContainer.Get()->activeSelf()) << "no season of the player's";
  EXPECT_FALSE(panel->joinButtonContainer.Get()->activeSelf()) << "no season to join";
  // Not in a season: Info and Leaderboard only, Info first.
  EXPECT_EQ(panel->currentTab, EndgamePanel::EndgameTabIndex::Info);
  EXPECT_TRUE(panel->infoTab.Get()->activeSelf());
  EXPECT_FALSE(panel->monumentsTab.Get()->activeSelf());
  EXPECT_FALSE(panel->milestonesTab.Get()->activeSelf());
  EXPECT_TRUE(panel->leaderboardTab.Get()->activeSelf());
  // The monuments page holds the seasonal artifacts as the menu lays them out, shrunk to the
  // frame's width and centred in it.
  EndgameMonumentsTab* monuments = panel->monumentsTabContent.Get();
  ASSERT_NE(monuments, nullptr);
  SeasonalArtifactSubPanelScript* artifacts = monuments->subPanel.Get();
  ASSERT_NE(artifacts, nullptr);
  const float frameScale = panel->panelGO.Get()->transform()->lossyScale().x;
  ASSERT_GT(frameScale, 0);
  auto* rect = artifacts->GetComponent<platform::RectTransform>();
  ASSERT_NE(rect, nullptr);
  const auto corners = rect->GetWorldCorners();
  const float left = corners[0].x, right = corners[3].x;
  const float middle = panel->panelGO.Get()->transform()->position().x;
  auto* frameBox = panel->GetComponent<platform::BoxCollider2D>();
  ASSERT_NE(frameBox, nullptr);
  EXPECT_LE((right - left) / frameScale, frameBox->size.x);
  EXPECT_NEAR((left + right) / 2, middle, 1e-3f);
  // Each of the first three ranges shows its rank's season avatar from the profile sheet; a
  // range whose rank has no avatar shows no icon (a box stood there, drawn with no picture).
  platform::SpriteCollection* looks = platform::SpriteCollection::Get(AvatarDisplay::kCollection);
  ASSERT_NE(looks, nullptr);
  for (size_t i = 0; i < tab->board.groups.size(); ++i) {
    SCOPED_TRACE(i);
    EndgameLeaderboardGroup* group = tab->board.groups[i].Get();
    platform::Sprite* icon = group->avatarIcon.Get();
    ASSERT_NE(icon, nullptr);
    const std::string avatar = "AvatarEndgameSeason1Rank" + std::to_string(i + 1);
    // The seasons give avatars to the first three ranks. The tests draw no art: the name stands
    // for the picture.
    const bool drawn = i < 3;
    if (drawn) looks->GetSpriteIdByName(avatar);
    group->Init(group->GroupInfo, static_cast<int>(i));
    ASSERT_EQ(looks->HasFrame(avatar), drawn) << avatar;
    EXPECT_EQ(icon->gameObject()->activeSelf(), drawn);
    if (drawn) {
      EXPECT_EQ(icon->collection(), looks);
      EXPECT_EQ(icon->spriteName(), avatar);
    }
  }

  // Its prizes button opens the prizes, a row per bracket of the built-in document, the last
  // one open to every participant.
  engine.RunFor(1);  // past the panel's opening
  const float endgameScale = panel->panelGO.Get()->transform()->lossyScale().x;
  EXPECT_PRESS(engine, panel->leaderboardTab.Get()->GetComponentInChildren<platform::Button>());
  EXPECT_PRESS(engine, tab->prizesButton.Get());
  EndgamePrizesPanel* prizes = Open<EndgamePrizesPanel>();
  ASSERT_NE(prizes, nullptr);
  // The endgame panel stands at the scale of the game's other panels: a frame built larger was
  // shrunk to the screen whole, its texts and tabs to a third of their size.
  engine.RunFor(1);
  EXPECT_NEAR(endgameScale, prizes->panelGO.Get()->transform()->lossyScale().x, 1e-4f);
  ASSERT_GE(prizes->prizesList.size(), brackets.size());
  for (size_t i = 0; i < brackets.size(); ++i) {
    SCOPED_TRACE(i);
    EndgameRewardItem* row = prizes->prizesList[i].Get();
    EXPECT_EQ(row->rewardInfo.StartRank, brackets[i].StartRank);
    EXPECT_FALSE(row->holdsPlayer) << "the rank comes from the rows around the player, none here";
  }
  EXPECT_TRUE(EndgameRewardItem::IsParticipantRange(brackets.back()));
  struct Case {
    int rank;
    const char* badge;
  } badges[] = {{1, "EndgameRank1"}, {10, "EndgameRank1"}, {11, "EndgameRank2"},
                {1000, "EndgameRank3"}, {1001, "EndgameParticipant"}};
  for (const Case& c : badges) {
    SCOPED_TRACE(c.rank);
    EXPECT_EQ(EndgameSeasonCompletePanel::BadgeFor(c.rank), c.badge);
  }
}

TEST_F(SeasonsWiringTest, TheEndgameTabsFollowWhetherThePlayerJoinedOrLapsed) {
  using Tab = EndgamePanel::EndgameTabIndex;
  struct Case {
    Tab requested;
    bool joined, lapsed;
    Tab lands;
  } cases[] = {
      {Tab::Monuments, false, false, Tab::Info},     {Tab::Milestones, false, false, Tab::Info},
      {Tab::Leaderboard, false, false, Tab::Leaderboard}, {Tab::Info, true, false, Tab::Monuments},
      {Tab::Info, true, true, Tab::Info},            {Tab::Milestones, true, true, Tab::Milestones},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.requested) * 10 + c.joined * 2 + c.lapsed);
    EXPECT_EQ(EndgamePanel::LandingTab(c.requested, c.joined, c.lapsed), c.lands);
  }
}

TEST_F(SeasonsWiringTest, TheLastSeasonsBoardMarksAPlayerWhoTookNoPart) {
  EndgameModel* endgame = EndgameModel::instance();
  struct Case {
    const char* name;
    Json player;
    bool notParticipated, playerRow;
  } cases[] = {
      {"no entry", Json(), true, false},
      {"rank 0", Json{{"name", "Me"}, {"player_code", "ME1"}, {"stage", 0}, {"rank", 0}}, true, false},
      {"in the top hundred", Json{{"name", "Me"}, {"player_code", "ME1"}, {"stage", 900}, {"rank", 40}}, false,
       false},
      {"further down", Json{{"name", "Me"}, {"player_code", "ME1"}, {"stage", 90}, {"rank", 400}}, false, true},
  };
  bool fetched = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json reply{{"season_id", 1},
               {"leaderboard", {{{"name", "Plain"}, {"player_code", "AAA"}, {"stage", 900}, {"rank", 1}}}}};
    if (!c.player.is_null()) reply["player_info"] = c.player;
    if (!fetched) {
      // The first through the server; the reply stays cached, so the others are set as it would.
      endgame->OpenPreviousLeaderboardPanel();
      engine.Step();
      ASSERT_TRUE(transport->Answer("/season/leaderboard/previous", 200, reply.dump()));
      fetched = true;
    } else {
      endgame->PreviousLeaderboard = PreviousLeaderboardInfo::FromJson(reply);
      EndgameScreenHooks::Get().createPreviousLeaderboardPanel();
    }
    engine.Step();
    EndgamePreviousLeaderboardPanel* panel = Open<EndgamePreviousLeaderboardPanel>();
    ASSERT_NE(panel, nullptr) << "the reply opens the last season's board";
    EXPECT_EQ(panel->notParticipatedSection.Get()->activeSelf(), c.notParticipated);
    EXPECT_EQ(panel->nearLeaderboardContainer.Get()->activeSelf(), c.playerRow);
    ASSERT_EQ(panel->board.groups.size(), endgame->GetPrizesInfos().size() - 1);
    EXPECT_EQ(panel->board.groups[0].Get()->playerList.size(), 1u);
    panel->DestroyPanel(true);
    engine.Step();
  }
}

TEST_F(SeasonsWiringTest, TheSeasonsIntroductionLeadsToTheEndgamePanelOnItsThirdPage) {
  SignIn();
  EndgameTutorialPanel* intro = PanelFactory::CreateEndgameTutorialPanel();
  ASSERT_NE(intro, nullptr);
  // The last page's press closes the panel, which the next frame destroys.
  const platform::Handle<EndgameTutorialPanel> introHandle(intro);
  engine.RunFor(1);  // past its opening
  for (int page = 0; page < EndgameTutorialPanel::kPages; ++page) {
    SCOPED_TRACE(page);
    EXPECT_EQ(intro->currentPage, page);
    for (int i = 0; i < EndgameTutorialPanel::kPages; ++i) {
      EXPECT_EQ(intro->tutorialsPage[static_cast<size_t>(i)].Get()->activeSelf(), i == page);
      EXPECT_EQ(intro->dots[static_cast<size_t>(i)].Get()->color,
                i == page ? EndgameTutorialPanel::SELECTED_PAGE_COLOR : EndgameTutorialPanel::DEFAULT_PAGE_COLOR);
    }
    EXPECT_EQ(intro->buttonText.Get()->GetText(),
              LocalizationModel::GetLocalizedString("ENDGAME_TUTORIAL_" + std::to_string(page + 1) + "_BUTTON"));
    EXPECT_PRESS(engine, intro->tutorialButton.Get());
    engine.Step();
  }
  EXPECT_TRUE(introHandle.Get() == nullptr || introHandle.Get()->markForDestroy);
  ASSERT_TRUE(transport->Answer("/season/leaderboard/current", 200, R"({"season_id":1,"leaderboard":[]})"))
      << "the last page fetches the board for the endgame panel";
  engine.Step();
  EXPECT_NE(Open<EndgamePanel>(), nullptr);
}

TEST_F(SeasonsWiringTest, AnAdvancedStartEventCountsDownItsBonusOnTheHudUntilItsCapIsReached) {
  Prestiged();
  // A player whose new-player boost has run out takes part.
  PrestigeModel::instance()->NewPlayerRelicMultBonusStartDate = DateTime::MinValue;
  ASSERT_TRUE(transport->Answer(
      "/player/register", 200,
      R"({"player_id":"player-season-2","auth_token":"tok","player_code":"SEB"})"));
  engine.Step();
  ASSERT_TRUE(transport->Answer("/player/sync", 200, "{}"));
  engine.RunFor(2);
  ASSERT_TRUE(transport->Answer(
      "/scheduled_event/get", 200,
      Json{{"id", "E8"},
           {"event_type", "BonusAdditiveRelicMultiplier"},
           {"preview_start_date", SeasonIn(-2)},
           {"start_date", SeasonIn(-1)},
           {"end_date", SeasonIn(5)},
           {"additional_data", {{"limits", {{"FREE", 1}, {"PAID", 2}, {"VIP", 3}}}}},
           {"bonuses", {{"AdditiveRelicMultiplierBoost", 0.5}}},
           {"player_status", {{"current_event_uses", 0}}}}
          .dump()));
  engine.Step();
  auto* overlay = platform::GameObject::FindObjectOfType<ScheduledEventOverlayButton>(true);
  ASSERT_NE(overlay, nullptr);
  // A new event comes in a second after it arrives.
  engine.RunFor(1.5);
  ASSERT_TRUE(overlay->CanShowButton());
  EXPECT_TRUE(overlay->shown);
  UITimedBonus* bonus = overlay->timedBonus.Get();
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(bonus->bonusType, static_cast<int>(BonusType::AdditiveRelicMultiplierBoost));
  EXPECT_FALSE(bonus->timerText.Get()->GetText().empty()) << "it counts down to the event's end";
  // Its pictures, not stand-in boxes.
  EXPECT_EQ(bonus->icon.Get()->spriteName(), "EventOverlayBonusAdditiveRelicMultiplier");
  EXPECT_EQ(bonus->bonusHolderIcon.Get()->spriteName(), "EventOverlayHolder");
  // The tier's cap used: the bonus stops and the button goes at the next update.
  ScheduledEventModel* model = ScheduledEventModel::instance();
  model->CurrentEventUses = 1;
  model->ScheduledEventUpdatedDelegate.Invoke(false);
  EXPECT_FALSE(overlay->CanShowButton());
  EXPECT_FALSE(overlay->shown);
}

}  // namespace
namespace {

// The side bar's slide over the real HUD: three shown buttons, two with a marker, so the folded
// bar lights its own marker.
class SideBarSlideTest : public SeasonsWiringTest {
 protected:
  void SetUp() override {
    SeasonsWiringTest::SetUp();
    if (HasFatalFailure()) return;
    SignIn();
    if (HasFatalFailure()) return;
    Prestiged();
    for (const char* name : {"ScheduledEventButton", "BombGameEventButton", "DungeonQuestEventButton"}) {
      shown.push_back(Named(name));
      ASSERT_NE(shown.back(), nullptr) << name;
    }
    for (PrescheduledSideBarButtonScript* b : shown) b->ToggleButton(true);
    shown[1]->SetNotification(true);
    shown[2]->SetNotification(true);
    shown[2]->UpdatedNotificationDelegate.Invoke();
    engine.Step();
    slider = bar->sliderUILocationInfo.Get();
    background = bar->dropListBackgroundRectTransform.Get();
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(background, nullptr);
    ASSERT_TRUE(bar->isIn);
  }
  PrescheduledSideBarButtonScript* Named(const std::string& name) const {
    for (const auto& h : bar->Buttons()) {
      if (h.Get()->gameObject()->name() == name) return h.Get();
    }
    return nullptr;
  }
  // In the bar's own space, as the background is laid out.
  float SliderY() const { return slider->transform()->localPosition().y; }
  float BackgroundLowerEdge() const {
    return background->transform()->localPosition().y + background->rect().y;
  }
  float PlaceY(bool in) const {
    return bar->transform()->InverseTransformPoint(slider->GetBakedPosition(in)).y;
  }
  // Where the open list ends, in the same space.
  float EndOfListY() const {
    return bar->transform()->InverseTransformPoint(bar->endOfListObject.Get()->transform()->position()).y;
  }
  // The open list's length below its first row.
  float Rows() const { return bar->spacing * static_cast<float>(bar->GetActiveButtonsCount() - 1); }
  bool Marker() const { return bar->notificationIcon.Get()->activeSelf(); }
  bool Repeating() const { return bar->IsInvoking("ScaleBackgroundList"); }
  float ArrowScaleY() const { return bar->dropArrowRect.Get()->transform()->localScale().y; }
  int Folded() const {
    int folded = 0;
    for (PrescheduledSideBarButtonScript* b : shown) folded += b->Collapsed;
    return folded;
  }

  std::vector<PrescheduledSideBarButtonScript*> shown;
  UILocationInfo* slider = nullptr;
  platform::RectTransform* background = nullptr;
};

TEST_F(SideBarSlideTest, TheArrowSlidesTheBarOpenAndShutWithItsBackground) {
  enum class At { In, Between, Out };
  struct Phase {
    const char* name;
    bool tap;        // the arrow is tapped before the time runs
    double seconds;  // then the game runs this long
    bool isIn;
    bool sliding;
    At at;
    bool marker;
    int folded;
    float arrowScaleY;
  } phases[] = {
      {"the tap: open at once, the slider not yet moved", true, 0, false, false, At::In, true, 0, -1},
      {"started: the marker hides, the background is stretched on a repeat", false, 0.05, false,
       true, At::Between, false, 0, -1},
      {"mid-move", false, 0.07, false, true, At::Between, false, 0, -1},
      {"done: out at the list's end, the repeat gone", false, 1.0, false, false, At::Out, false, 0,
       -1},
      {"the tap back: folded at once", true, 0, true, false, At::Out, false, 2, 1},
      {"closing", false, 0.1, true, true, At::Between, false, 2, 1},
      {"shut: in again, the folded marker lights the bar", false, 1.0, true, false, At::In, true, 2,
       1},
  };
  const float in = PlaceY(true);
  ASSERT_NEAR(SliderY(), in, 1e-4f);
  ASSERT_TRUE(Marker()) << "a folded button's marker";
  float lastEdge = BackgroundLowerEdge();
  EXPECT_NEAR(lastEdge, in - bar->backgroundBottomOffset, 1e-4f);
  for (const Phase& p : phases) {
    SCOPED_TRACE(p.name);
    // The tap's own frame is what the phases look at: a finger's press would run two more.
    if (p.tap) bar->sliderButton.Get()->onClick.Invoke();
    if (p.seconds > 0) engine.RunFor(p.seconds);
    EXPECT_EQ(bar->isIn, p.isIn);
    EXPECT_EQ(slider->isIn, p.isIn);
    EXPECT_EQ(bar->IsSliding(), p.sliding);
    EXPECT_EQ(Repeating(), p.sliding);
    EXPECT_EQ(Marker(), p.marker);
    EXPECT_EQ(Folded(), p.folded);
    EXPECT_FLOAT_EQ(ArrowScaleY(), p.arrowScaleY);
    // The out place was baked at the open list's end: a row per shown button.
    const float out = PlaceY(false);
    if (!p.isIn) {
      EXPECT_NEAR(out, EndOfListY(), 1e-3f);
    }
    EXPECT_NEAR(out, in - Rows(), 1e-3f);
    const float y = SliderY();
    const float edge = BackgroundLowerEdge();
    switch (p.at) {
      case At::In: EXPECT_NEAR(y, in, 1e-4f); break;
      case At::Out: EXPECT_NEAR(y, out, 1e-4f); break;
      case At::Between:
        EXPECT_LT(y, in - 1e-3f);
        EXPECT_GT(y, out + 1e-3f);
        break;
    }
    if (p.sliding) {
      // Stretched every 0.034 s: moved since the last look, never past the slider.
      EXPECT_NE(edge, lastEdge);
      EXPECT_LE(std::abs(edge - (y - bar->backgroundBottomOffset)),
                std::abs(lastEdge - (y - bar->backgroundBottomOffset)) + 1e-4f);
    } else if (p.seconds > 0) {
      EXPECT_NEAR(edge, y - bar->backgroundBottomOffset, 1e-4f) << "one more stretch at the end";
    }
    lastEdge = edge;
  }
}

TEST_F(SideBarSlideTest, APrestigeSlidesAnOpenBarShutAndABarShutStaysPut) {
  bar->SetSlider(true);
  engine.RunFor(1);
  ASSERT_FALSE(bar->isIn);
  const float in = PlaceY(true);
  Prestiged();
  EXPECT_TRUE(bar->isIn);
  EXPECT_EQ(Folded(), 2);
  engine.RunFor(0.1);
  EXPECT_TRUE(bar->IsSliding());
  engine.RunFor(1);
  EXPECT_FALSE(bar->IsSliding());
  EXPECT_FALSE(Repeating());
  EXPECT_NEAR(SliderY(), in, 1e-4f);
  EXPECT_NEAR(BackgroundLowerEdge(), in - bar->backgroundBottomOffset, 1e-4f);
  EXPECT_TRUE(Marker());
  // Already shut: the prestige only folds again, nothing moves.
  Prestiged();
  EXPECT_FALSE(bar->IsSliding());
  EXPECT_TRUE(bar->isIn);
  EXPECT_NEAR(SliderY(), in, 1e-4f);
}

TEST_F(SideBarSlideTest, ANoLengthSlideJumpsAtOnce) {
  for (float duration : {0.0f, -1.0f}) {
    SCOPED_TRACE(duration);
    slider->animDuration = duration;
    const bool opening = bar->isIn;
    EXPECT_PRESS(engine, bar->sliderButton.Get());
    EXPECT_EQ(bar->isIn, !opening);
    EXPECT_FALSE(bar->IsSliding());
    EXPECT_FALSE(Repeating());
    EXPECT_NEAR(SliderY(), PlaceY(!opening), 1e-4f);
    EXPECT_NEAR(BackgroundLowerEdge(), SliderY() - bar->backgroundBottomOffset, 1e-4f);
    EXPECT_EQ(Marker(), !opening) << "set again at once";
  }
}

// A button shown while the bar is open re-opens it to the longer list.
TEST_F(SideBarSlideTest, AButtonShownWhileOpenStretchesTheOpenBar) {
  bar->SetSlider(true);
  engine.RunFor(1);
  const float threeRows = PlaceY(false);
  PrescheduledSideBarButtonScript* more = Named("AlchemyEventButton");
  ASSERT_NE(more, nullptr);
  more->ToggleButton(true);
  EXPECT_FALSE(bar->isIn);
  engine.RunFor(1);
  EXPECT_FALSE(bar->isIn);
  EXPECT_NEAR(PlaceY(false), threeRows - bar->spacing, 1e-3f);
  EXPECT_NEAR(SliderY(), PlaceY(false), 1e-4f);
}

// The holiday button, shown without an event, hides itself as it unfolds: the bar opens anyway
// with its other buttons unfolded, to the list it is left with.
TEST_F(SideBarSlideTest, AButtonHidingItselfAsTheBarOpensLeavesTheRestOpen) {
  PrescheduledSideBarButtonScript* holiday = Named("HolidayEventButton");
  ASSERT_NE(holiday, nullptr);
  holiday->ToggleButton(true);
  ASSERT_TRUE(holiday->gameObject()->activeSelf());
  EXPECT_PRESS(engine, bar->sliderButton.Get());
  EXPECT_FALSE(holiday->gameObject()->activeSelf());
  EXPECT_FALSE(bar->isIn);
  EXPECT_EQ(Folded(), 0);
  engine.RunFor(1);
  EXPECT_NEAR(SliderY(), EndOfListY(), 1e-4f);
  EXPECT_NEAR(SliderY(), PlaceY(true) - Rows(), 1e-3f);
}

// A touch box in the HUD's plane.
struct HudBox {
  std::string name;
  float x0, y0, x1, y1;
};

HudBox BoxOf(const platform::GameObject& go, platform::Vector3 at) {
  platform::Vector2 size{1, 1};
  if (auto* sprite = go.GetComponent<platform::Sprite>()) {
    size = sprite->WorldSize();
  } else if (auto* touch = go.GetComponent<platform::Selectable>()) {
    const platform::Vector3 scale = go.transform()->lossyScale();
    size = {touch->hitSize.x * scale.x, touch->hitSize.y * scale.y};
  }
  return {go.name(), at.x - size.x / 2, at.y - size.y / 2, at.x + size.x / 2, at.y + size.y / 2};
}

bool BoxesOverlap(const HudBox& a, const HudBox& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// After the first prestige the side bar stands at the screen's right side, in the line of the
// HUD's right column under its buttons: folded or open with every button it has, none of its
// buttons nor its arrow covers a HUD button at its shown place (the buttons under the folded bar,
// the reconnect plate and the advanced-start countdown, are covered by the open list alone), and
// its tooltip opens over the battlefield.
TEST_F(SideBarSlideTest, TheBarStandsAtTheRightSideClearOfTheHudsButtons) {
  HUD* hud = HUD::instance();
  ASSERT_NE(hud, nullptr);
  platform::GameObject* top = hud->topAnchor.Get();
  ASSERT_NE(top, nullptr);
  std::vector<HudBox> hudButtons;
  float rightColumnX = 0;
  for (platform::Transform* child : top->transform()->children()) {
    platform::GameObject* go = child->gameObject();
    auto* place = go->GetComponent<UILocationInfo>();
    if (go == bar->gameObject() || place == nullptr) continue;
    if (go->GetComponent<platform::Selectable>() == nullptr &&
        go->GetComponent<ScheduledEventOverlayButton>() == nullptr) {
      continue;
    }
    const platform::Vector3 at = place->GetBakedPosition(true);
    hudButtons.push_back(BoxOf(*go, at));
    // The countdown's text stands under its holder.
    if (go->GetComponent<ScheduledEventOverlayButton>()) hudButtons.back().y0 -= 0.8f;
    if (go == hud->dailyRewardButton.Get()) rightColumnX = at.x;
  }
  ASSERT_GT(rightColumnX, 0) << "the daily reward's button stands in the right column";
  for (const auto& h : bar->Buttons()) h.Get()->ToggleButton(true);
  engine.RunFor(1);
  const float halfWidth = hud->GetComponent<platform::RectTransform>()->sizeDelta.x / 2;
  float foldedBottom = 0;
  for (const bool open : {false, true}) {
    SCOPED_TRACE(open ? "open" : "folded");
    bar->SetSlider(open);
    engine.RunFor(1);
    ASSERT_EQ(bar->isIn, !open);
    std::vector<HudBox> parts;
    for (const auto& h : bar->Buttons()) {
      PrescheduledSideBarButtonScript* b = h.Get();
      if (!b->gameObject()->activeInHierarchy() || (b->Collapsed && !open)) continue;
      parts.push_back(BoxOf(*b->gameObject(), b->transform()->position()));
      EXPECT_NEAR(b->transform()->position().x, rightColumnX, 1e-3f) << b->gameObject()->name();
    }
    platform::GameObject* arrow = bar->sliderButton.Get()->gameObject();
    parts.push_back(BoxOf(*arrow, arrow->transform()->position()));
    if (!open) foldedBottom = parts.back().y0;
    for (const HudBox& part : parts) {
      SCOPED_TRACE(part.name);
      EXPECT_LE(part.x1, hud->transform()->position().x + halfWidth) << "on the screen";
      for (const HudBox& button : hudButtons) {
        if (open && button.y1 <= foldedBottom) continue;
        EXPECT_FALSE(BoxesOverlap(part, button)) << "covers " << button.name;
      }
    }
  }
  PrescheduledSideBarButtonScript* holiday = Named("HolidayEventButton");
  ASSERT_NE(holiday, nullptr);
  auto* withTip = dynamic_cast<EventButtonScript*>(holiday);
  ASSERT_NE(withTip, nullptr);
  ASSERT_NE(withTip->tooltip.Get(), nullptr);
  platform::RectTransform* tip = withTip->tooltip->tooltipRoot.Get();
  ASSERT_NE(tip, nullptr);
  const float tipRight = tip->transform()->position().x + tip->sizeDelta.x / 2;
  EXPECT_LT(tip->transform()->position().x, holiday->transform()->position().x)
      << "the tooltip opens towards the battlefield";
  EXPECT_LE(tipRight, hud->transform()->position().x + halfWidth) << "the tooltip on the screen";
}

TEST_F(SideBarSlideTest, TheTournamentStandsInTheBarWhileOneIsOnAndOpensItWhenPressed) {
  struct Unlocked {
    int kept = ServerVarsModel::tournamentUnlockStage;
    Unlocked() { ServerVarsModel::tournamentUnlockStage = 0; }
    ~Unlocked() { ServerVarsModel::tournamentUnlockStage = kept; }
  } unlocked;
  auto* entry = dynamic_cast<TournamentSideBarButton*>(Named("TournamentButton"));
  ASSERT_NE(entry, nullptr) << "the tournament has its entry in the bar";
  EXPECT_FALSE(entry->gameObject()->activeSelf()) << "no tournament, no entry";
  TournamentModel* tournaments = TournamentModel::instance();
  ASSERT_NE(tournaments, nullptr);
  tournaments->SetNextTournamentInfo(
      ServerResponse(Json{{"next_tournament", ZVTime::currentTimeUTC().AddHours(-1).ToString()},
                          {"next_tournament_end", ZVTime::currentTimeUTC().AddHours(5).ToString()},
                          {"tournament_bonus_type", "AllDamage"},
                          {"tournament_bonus_amount", 2},
                          {"tournament_prize_type", "Type1"}}));
  ASSERT_EQ(tournaments->tournamentStatus, TournamentStatus::Available);
  engine.Step();
  EXPECT_TRUE(entry->gameObject()->activeSelf());
  EXPECT_FALSE(entry->IsGray());
  EXPECT_GT(entry->GetTimerSecs(), 0) << "the time left to join";

  EXPECT_PRESS(engine, bar->sliderButton.Get());
  engine.RunFor(1);  // slid out
  EXPECT_PRESS(engine, entry->buttonCollider.Get());
  EXPECT_NE(Open<TournamentJoinPanelScript>(), nullptr) << "the entry opens the tournament";
}

}  // namespace
