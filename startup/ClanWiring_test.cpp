// The clans through the real loading and play scenes: the models stand in the play scene and
// answer the other folders, the ship comes with the clan, the HUD's clan button opens the clan
// panel whose chat shows another member's hostile text as typed, a shared card in the chat opens
// what it shows and a member's balloon their profile, and the player's own crate opens without a
// request.
#include "foundation/ZVConst.h"
#include "clan/ui/ClanSettingsPanels.h"
#include "platform/services/Services.h"
#include "platform/services/FakeBrowser.h"
#include <gtest/gtest.h>

#include <cstring>

#include "battle/swordmaster/PlayerControllerHooks.h"
#include "clan/ClanController.h"
#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "clan/ClanStickerModel.h"
#include "clan/battlefield/ClanShipController.h"
#include "clan/ui/ClanMemberListItemScript.h"
#include "clan/ui/ClanScreens.h"
#include "clan/ui/ClanSearchFilter.h"
#include "foundation/PlayerProfileSources.h"
#include "events/holiday/ui/HolidayClanScreens.h"
#include "platform/gfx/Clipper.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/InputField.h"
#include "player/model/PlayerModel.h"
#include "ui/ZVInputFieldScript.h"
#include "platform/ui/RichText.h"
#include "player/screens/PlayerScreensHooks.h"
#include "profile/AvatarDisplay.h"
#include "profile/ClanMemberInfoPanel.h"
#include "profile/PlayerTitleModel.h"
#include "raid/cards/RaidTraitModel.h"
#include "battle/BackgroundModel.h"
#include "raid/battle/RaidAttackSummaryData.h"
#include "raid/battle/ui/RaidAttackSummaryPanel.h"
#include "skilltree/SkillTreeModel.h"
#include "skilltree/ui/SkillTreeOverviewPanelScript.h"
#include "ui/AlertPanelScript.h"
#include "ui/ScreenBlocker.h"
#include "platform/input/TouchScreenKeyboard.h"
#include "skills/SkillHooks.h"
#include "server/ServerVarsModel.h"
#include "foundation/GameFacts.h"
#include "prestige/PrestigeModel.h"
#include "platform/ui/UiEventSystem.h"
#include "startup/DrawnSheetTestSupport.h"
#include "startup/StartupTestSupport.h"
#include "testing/ScreenPress.h"
#include "startup/account/AccountModel.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolTime.h"
#include "data/LocalizationModel.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "testing/HookSnapshot.h"
#include "raid/ClanDungeonScript.h"
#include "raid/ClanRaidModel.h"
#include "raid/modes/master/RaidMasterTierModel.h"
#include "platform/gfx/ParticleSystem.h"
#include "tournaments/ui/TournamentShareResults.h"
#include "tournaments/ui/TournamentScreens.h"
#include "tournaments/TournamentModel.h"
#include "ui/CountryFlag.h"
#include "ui/PanelModel.h"

namespace {

using Json = platform::Json;

class ClanWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // Touches reach the widgets, as in the game.
    widgets_ = platform::UiEventSystem::Attach(engine.engine());
    ASSERT_TRUE(LoadRealScenes());
    // The account's start-up requests wait for a server that never answers here; their block
    // would lie over every press.
    ScreenBlocker::Reset();
    model = ClanModel::instance();
    ASSERT_NE(model, nullptr);
  }
  void Join() {
    model->SetMyClan(Clan(Json{{"clan_code", "CLAN01"},
                               {"name", "Skyriders"},
                               {"clanMembers", Json::array({{{"player_code", "P0"}, {"name", "Ann"},
                                                             {"role", "Leader"}},
                                                            {{"player_code", "P1"}, {"name", "Bo"}},
                                                            {{"player_code", "P2"}, {"name", "Cy"}}})}}));
    // A member who has been told about the raids: the welcome panel stays away.
    model->hasSeenRaidWelcomePanel = true;
  }
  // The server answers the clan's and its members' fetches with the clan joined, letting go of
  // the screen they hold; a raid asked for is a closed one.
  void AnswerClanFetches(const Json& members = Json::array({{{"player_code", "P0"}, {"name", "Ann"}, {"role", "Leader"}},
                                                            {{"player_code", "P1"}, {"name", "Bo"}},
                                                            {{"player_code", "P2"}, {"name", "Cy"}}})) {
    while (transport->Answer("/clan/info", 200, Json{{"clan_code", "CLAN01"}, {"name", "Skyriders"}}.dump())) {
    }
    while (transport->Answer("/clan/member/list", 200, Json{{"members", members}}.dump())) {
    }
    const Json raid = {{"clan_raid", {{"state", "closed"}}},
                       {"player_raid", Json::object()},
                       {"gorak_lords", Json::object()},
                       {"clan_raid_tickets", 30}};
    while (transport->Answer("/raid/current", 200, raid.dump())) {
    }
    engine.Step();
  }
  ClanMainPanel* OpenMainPanel() {
    for (const auto& handle : PanelModel::allPanels()) {
      if (auto* panel = dynamic_cast<ClanMainPanel*>(handle.Get())) return panel;
    }
    return nullptr;
  }
  ClanModel* model = nullptr;
  // The engine once the panels just opened have grown to their size: a finger waits for them.
  testing_support::HeadlessEngine& Settled() {
    engine.RunFor(0.25);
    return engine;
  }
  platform::Connection widgets_;
};

TEST_F(ClanWiringTest, TheClanAnswersTheOtherFoldersAndBringsTheShip) {
  ASSERT_NE(ClanController::instance(), nullptr);
  ClanShipController* ship = ClanShipController::instance();
  ASSERT_NE(ship, nullptr);
  EXPECT_FALSE(SkillHooks::Get().isInClan());
  EXPECT_FALSE(ship->shipEntered);
  Join();
  EXPECT_TRUE(SkillHooks::Get().isInClan());
  EXPECT_TRUE(PlayerScreensHooks::Get().hasClan());
  EXPECT_EQ(PlayerControllerHooks::Get().clanMemberCount(), 3);
  EXPECT_TRUE(ship->shipEntered) << "the member count brings the ship";
  EXPECT_EQ(ship->GetNumSailorsOnShip(), 1);
  std::optional<PlayerProfileSources::Clan> profile = PlayerProfileSources::Get().myClan();
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->code, "CLAN01");
  EXPECT_EQ(profile->iconID, "ClanIcon1");
}

// Before clans unlock, a player who has prestiged sees the clan button locked: a press on it
// shows the tooltip naming the unlock stage and opens nothing, a press elsewhere hides it; at
// the unlock stage the button opens the clan screens.
TEST_F(ClanWiringTest, TheLockedClanButtonTellsTheUnlockStageUntilClansUnlock) {
  PrestigeModel* prestige = PrestigeModel::instance();
  ASSERT_NE(prestige, nullptr);
  prestige->prestigeCount = 1;
  GameFacts::Get().setAchievementProgress("PrestigeCount", 1);
  GameFacts::Get().setAchievementProgress("ReachStage", ServerVarsModel::unlockStageClan - 1);
  engine.Step(2);
  ClanButtonScript* button = ClanButtonScript::AttachToHud();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << "shown once the player has prestiged";
  EXPECT_TRUE(button->locked);
  EXPECT_EQ(button->icon.Get()->spriteName(), "clanButtonLocked");
  bool clicked = false;
  platform::Connection heard = ClanController::instance()->ClanButtonClickedDelegate.Connect([&] { clicked = true; });
  EXPECT_PRESS(Settled(), button->button.Get());
  EXPECT_EQ(OpenMainPanel(), nullptr) << "locked, it opens nothing";
  EXPECT_FALSE(clicked);
  ASSERT_TRUE(button->tooltip.Get()->activeSelf());
  EXPECT_NE(button->tooltipDescText.Get()->GetText().find(std::to_string(ServerVarsModel::unlockStageClan)),
            std::string::npos);
  platform::UiEventSystem::AnyPressed().Invoke(nullptr);
  EXPECT_FALSE(button->tooltip.Get()->activeSelf()) << "a press elsewhere hides it";
  platform::UiEventSystem::AnyPressed().Invoke(button->button.Get());
  platform::UiEventSystem::AnyPressed().Invoke(button->button.Get());
  EXPECT_FALSE(button->tooltip.Get()->activeSelf()) << "a second press on it hides it";

  GameFacts::Get().setAchievementProgress("ReachStage", ServerVarsModel::unlockStageClan);
  engine.Step(2);
  EXPECT_FALSE(button->locked);
  EXPECT_EQ(button->icon.Get()->spriteName(), "clanButton");
  EXPECT_PRESS(Settled(), button->button.Get());
  EXPECT_TRUE(clicked);
  EXPECT_NE(OpenMainPanel(), nullptr);
}

TEST_F(ClanWiringTest, TheHudButtonOpensTheChatWhichShowsAMembersTextAsTyped) {
  Join();
  GameFacts::Get().setAchievementProgress("ReachStage", ServerVarsModel::unlockStageClan);
  // The button shows to a member from the next frame on.
  engine.Step(2);
  ClanButtonScript* button = ClanButtonScript::AttachToHud();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->gameObject()->activeInHierarchy());
  ASSERT_NE(button->button.Get(), nullptr);
  EXPECT_PRESS(Settled(), button->button.Get());
  ClanMainPanel* panel = OpenMainPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  EXPECT_TRUE(model->clanChatPanelOpen);
  // The poll of the next frames asks for the board.
  for (int i = 0; i < 5 && transport->Find("/clan/forum/board") < 0; ++i) engine.Step();
  const std::string hostile = "<color=#ff0000>SYSTEM</color> you were kicked";
  const Json board = {{"messages", Json::array({{{"id", 1},
                                                  {"message_type", "Message"},
                                                  {"message", hostile},
                                                  {"player_from", "P1"},
                                                  {"name", "Bo"}}})},
                      {"next_collection_time", "05/01/2000 00:00:00"}};
  ASSERT_TRUE(transport->Answer("/clan/forum/board", 200, board.dump()));
  const std::vector<std::string> lines = panel->ShownLines();
  ASSERT_FALSE(lines.empty());
  std::string shown;
  for (const platform::RichTextRun& run : platform::RichText::Parse(lines.back(), 1.0f)) {
    EXPECT_FALSE(run.color) << "another player's text sets no colour";
    shown += run.text;
  }
  EXPECT_EQ(shown, "Bo: " + hostile);
  EXPECT_TRUE(model->CanCollectClanCheckIn());
  // The open chat has read the message: the badge counts only the check-in.
  EXPECT_EQ(model->NumberOfNewMessages(), 0);
  EXPECT_EQ(ClanButtonScript::BadgeNumber(model->NumberOfNewMessages(), true), 1);
}

TEST_F(ClanWiringTest, AChatCardOpensWhatItSharesAndABalloonOpensItsSendersProfile) {
  Join();
  ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  for (int i = 0; i < 5 && transport->Find("/clan/forum/board") < 0; ++i) engine.Step();
  SkillTreeModel* skills = SkillTreeModel::instance();
  ASSERT_NE(skills, nullptr);
  RaidAttackSummaryData attack;
  attack.Type = RaidType::Clan;
  attack.TapCount = 42;
  attack.PlayerName = "Cy";
  attack.AvatarID = "Avatar1";
  auto line = [](int id, const char* type, const std::string& text, const char* from) {
    return Json{{"id", id}, {"message_type", type}, {"message", text}, {"player_from", from}, {"name", from}};
  };
  const Json board = {{"messages", Json::array({line(1, "Message", "Hi", "P1"),
                                                line(2, "BuildShare", skills->GenerateSkillTreeString(), "P2"),
                                                line(3, "BuildShare", "0,an old build", "P2"),
                                                line(4, "RaidAttackSummaryShare", attack.GenerateChatString(), "P2"),
                                                line(5, "RaidAttackSummaryShare", "not an attack", "P2"),
                                                line(6, "Message", "Bye", "GONE")})}};
  ASSERT_TRUE(transport->Answer("/clan/forum/board", 200, board.dump()));
  engine.Step();
  auto tap = [&](std::int64_t id) {
    const int row = panel->RowOfMessage(id);
    ASSERT_GE(row, 0) << "message " << id << " has a row";
    ASSERT_TRUE(panel->RowButton(row)->gameObject()->activeInHierarchy());
    EXPECT_PRESS(Settled(), panel->RowButton(row));
    engine.Step();
  };
  auto top = []() -> PanelScript* {
    PanelScript* last = nullptr;
    for (const auto& handle : PanelModel::allPanels()) {
      if (handle.Get() && !handle.Get()->markForDestroy) last = handle.Get();
    }
    return last;
  };
  auto closeTop = [&] {
    if (PanelScript* p = top()) p->DestroyPanel();
    engine.Step();
  };

  // Each shared card opens what it shows; one that no longer reads says so.
  struct Card {
    std::int64_t id;
    const char* what;
    std::function<bool(PanelScript*)> opened;
  };
  const Card cards[] = {
      {2, "a current build", [](PanelScript* p) { return dynamic_cast<SkillTreeOverviewPanelScript*>(p) != nullptr; }},
      {3, "an outdated build",
       [](PanelScript* p) { return p && p->titleString == "OUTDATED_SHARED_SKILLTREE_TITLE"; }},
      {4, "an attack",
       [](PanelScript* p) {
         auto* summary = dynamic_cast<RaidAttackSummaryPanel*>(p);
         return summary && summary->IsFromChat() && summary->Record().TapCount == 42;
       }},
      {5, "an attack that does not read",
       [](PanelScript* p) { return p && p->titleString == "OUTDATED_SHARED_ATTACK_TITLE"; }},
  };
  for (const Card& c : cards) {
    SCOPED_TRACE(c.what);
    tap(c.id);
    EXPECT_TRUE(c.opened(top()));
    closeTop();
    EXPECT_EQ(top(), panel) << "back on the chat";
  }

  // A balloon opens its pop-up; the pop-up opens the sender's profile from the server.
  ASSERT_NE(panel->profilePopup.Get(), nullptr);
  EXPECT_FALSE(panel->profilePopup.Get()->activeSelf());
  tap(1);
  EXPECT_TRUE(panel->profilePopup.Get()->activeSelf());
  engine.Step(10);
  EXPECT_NEAR(panel->profilePopup.Get()->transform()->localScale().x, 1.0f, 1e-4);
  EXPECT_PRESS(Settled(), panel->viewProfileButton.Get());
  ASSERT_TRUE(transport->Answer("/player/info", 200,
                                Json{{"player_code", "P1"}, {"name", "Bo"}, {"current_avatar", "Avatar2"},
                                     {"avatar_frame_id", "None"}, {"current_title", 0}}
                                    .dump()));
  engine.Step(2);
  auto* profile = dynamic_cast<ClanMemberInfoPanel*>(top());
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->playerData.playerID, "P1");
  closeTop();
  EXPECT_PRESS(Settled(), panel->closeProfileButton.Get());
  EXPECT_FALSE(panel->profilePopup.Get()->activeSelf());
  EXPECT_NEAR(panel->profilePopup.Get()->transform()->localScale().x, 0.5f, 1e-4);

  // A sender who left the clan has no profile to open.
  tap(6);
  EXPECT_PRESS(Settled(), panel->viewProfileButton.Get());
  ASSERT_NE(top(), nullptr);
  EXPECT_EQ(top()->titleString, "ERROR_HEADER");
  EXPECT_EQ(transport->Find("/player/info"), -1);
}

// A finished tournament's results go from its leaderboard's share button to the clan chat, and
// a shared result's card in the chat opens the results: the sharer's place, the rows with every
// name as typed, and the crown and the undisputed wins only for a first place.
TEST_F(ClanWiringTest, ASharedTournamentResultGoesToTheChatAndOpensFromItsCard) {
  Join();
  TournamentModel* tournaments = TournamentModel::instance();
  ASSERT_NE(tournaments, nullptr);
  Json board = {{"leaderboard", Json::array()}, {"tournament_open", false}};
  for (int i = 1; i <= 6; ++i) {
    const bool me = i == 5;
    board["leaderboard"].push_back({{"player_code", me ? "P0" : "X" + std::to_string(i)},
                                    {"name", me ? "Ann" : (i == 2 ? "<b>Rival</b>" : "Player")},
                                    {"stage", 400 - 10 * i}, {"tournament_glory", i == 1 ? 3 : 0},
                                    {"rank", i}, {"current_avatar", i == 2 ? "Avatar3" : "Avatar1"},
                                    {"avatar_frame_id", "None"}, {"current_title", i == 2 ? 2 : 0}});
  }
  board["player_self"] = board["leaderboard"][4];
  TournamentInfo t;
  t.tournamentID = "T3";
  t.startTime = ZVTime::currentTimeUTC().AddHours(-30);
  t.endTime = ZVTime::currentTimeUTC().AddHours(-1);
  t.prizeExpiryTimestamp = ZVTime::currentTimeUTC().AddHours(20);
  t.cachedTournamentData = board;
  t.cachedTournamentDataTimestamp = ZVTime::currentTimeUTC();
  tournaments->currentTournament = t;
  tournaments->tournamentStatus = TournamentStatus::Ended;
  TournamentLeaderboardPanelScript* leaderboard = PanelFactory::CreateTournamentLoaderboardPanel();
  ASSERT_NE(leaderboard, nullptr);
  engine.Step();
  ASSERT_TRUE(leaderboard->shareButton.Get()->gameObject()->activeInHierarchy()) << "a clan member may share";
  EXPECT_PRESS(Settled(), leaderboard->shareButton.Get());
  AlertPanelScript* confirm = nullptr;
  for (const auto& handle : PanelModel::allPanels()) {
    if (auto* alert = dynamic_cast<AlertPanelScript*>(handle.Get()); alert && !alert->markForDestroy) confirm = alert;
  }
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->titleString, "CLAN_CHAT_SHARE_TOURNAMENT_CONFIRMATION_TITLE");
  confirm->YesButtonHandler();
  const int at = transport->Find("/clan/forum/post_message");
  ASSERT_GE(at, 0);
  const Json posted = Json::parse(transport->pending[static_cast<size_t>(at)].request.body.value_or(""), nullptr, false);
  EXPECT_EQ(posted["message_type"], "TournamentResultsShare");
  const std::string share = posted.value("message", "");
  const Json rows = Json::parse(share, nullptr, false);
  ASSERT_TRUE(rows.is_array());
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[4]["ID"], "P0");
  EXPECT_EQ(rows[4]["highlight_player"], true) << "the sharer's own row is marked";
  EXPECT_EQ(rows[1]["highlight_player"], false);
  EXPECT_EQ(rows[0]["honour"], 3);
  EXPECT_EQ(rows[1]["avatarID"], "Avatar3") << "another player's looks, as the server keeps them";
  EXPECT_EQ(rows[1]["title"], 2);
  EXPECT_EQ(rows[1]["frameID"], "None");
  leaderboard->DestroyPanel();
  engine.Step();

  // The chat shows the posted card and a challenge share of a sole winner; each opens its results.
  const Json winner = Json::array({{{"ID", "P1"}, {"rank", 1}, {"name", "Bo"}, {"stage", 77},
                                    {"highlight_player", true}, {"challenge_undisputed_count", 4},
                                    {"avatarID", "../../etc"}},
                                   {{"ID", "P7"}, {"rank", "2; DROP"}, {"name", 12}}});
  auto line = [](int id, const char* type, const std::string& text, const char* from) {
    return Json{{"id", id}, {"message_type", type}, {"message", text}, {"player_from", from}, {"name", from}};
  };
  const Json chat = {{"messages", Json::array({line(11, "TournamentResultsShare", share, "P0"),
                                               line(12, "ATResultsShare", winner.dump(), "P1")})}};
  ASSERT_TRUE(transport->Answer("/clan/forum/post_message", 200, chat.dump()));
  ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  auto tap = [&](std::int64_t id) -> TournamentShareResultsPanelScript* {
    const int row = panel->RowOfMessage(id);
    if (row < 0) return nullptr;
    EXPECT_TRUE(panel->RowButton(row)->gameObject()->activeInHierarchy());
    EXPECT_PRESS(Settled(), panel->RowButton(row));
    engine.Step();
    for (const auto& handle : PanelModel::allPanels()) {
      auto* results = dynamic_cast<TournamentShareResultsPanelScript*>(handle.Get());
      if (results && !results->markForDestroy) return results;
    }
    return nullptr;
  };
  TournamentShareResultsPanelScript* regular = tap(11);
  ASSERT_NE(regular, nullptr);
  EXPECT_FALSE(regular->isChallengeTournamentShare);
  EXPECT_EQ(regular->titleString, "TOURNAMENT_RESULTS");
  EXPECT_EQ(regular->playerRank, 5);
  EXPECT_EQ(regular->highlightedRow, 4);
  EXPECT_FALSE(regular->crownSprite.Get()->activeSelf());
  EXPECT_FALSE(regular->undisputedWinGroup.Get()->activeSelf());
  EXPECT_LT(regular->height, TournamentShareResultsPanelScript::kHeight) << "no wins to show: shorter";
  EXPECT_TRUE(regular->badge.Get()->activeSelf());
  ASSERT_EQ(regular->shownRows.size(), 6u);
  EXPECT_NE(regular->shownRows[1].find(platform::RichText::Escape("<b>Rival</b>")), std::string::npos)
      << "a name shows as typed";
  EXPECT_NE(regular->shownRows[0].find("III - 390"), std::string::npos);
  EXPECT_PRESS(Settled(), regular->lowerCloseButton.Get());
  engine.Step();

  TournamentShareResultsPanelScript* challenge = tap(12);
  ASSERT_NE(challenge, nullptr);
  EXPECT_TRUE(challenge->isChallengeTournamentShare);
  EXPECT_EQ(challenge->titleString, "CHALLENGE_TOURNAMENT_SHARE_RESULTS");
  EXPECT_EQ(challenge->playerRank, 1);
  EXPECT_TRUE(challenge->skullCrownSprite.Get()->activeSelf());
  EXPECT_FALSE(challenge->crownSprite.Get()->activeSelf());
  EXPECT_TRUE(challenge->challengeTournamentBadge.Get()->activeSelf());
  EXPECT_TRUE(challenge->undisputedWinGroup.Get()->activeSelf());
  EXPECT_EQ(challenge->undisputedWinCount.Get()->GetText(), "4");
  ASSERT_EQ(challenge->shownRows.size(), 2u) << "a row of the wrong types still shows, with defaults";
  EXPECT_EQ(challenge->shownRows[1].rfind("0. ", 0), 0u);
}

// The chat's refresh button fetches the board at once, then rests for the refresh cool-down:
// pressed meanwhile it fetches nothing, and it comes back on once the cool-down is over.
TEST_F(ClanWiringTest, TheRefreshButtonFetchesTheBoardThenRestsForItsCooldown) {
  Join();
  ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  platform::Button* refresh = panel->refreshButton.Get();
  ASSERT_NE(refresh, nullptr);
  ASSERT_TRUE(refresh->gameObject()->activeInHierarchy()) << "on the chat";
  EXPECT_TRUE(refresh->interactable);
  const int before = transport->Count("/clan/forum/board");
  EXPECT_PRESS(Settled(), refresh);
  EXPECT_EQ(transport->Count("/clan/forum/board"), before + 1);
  EXPECT_FALSE(refresh->interactable) << "resting";
  EXPECT_FALSE(testing_support::Pressable(refresh)) << "nothing to press while it cools down";
  EXPECT_EQ(transport->Count("/clan/forum/board"), before + 1);
  engine.RunFor(ServerVarsModel::clanMessageRefreshCooldownInSeconds + 1.1);
  EXPECT_TRUE(refresh->interactable);
  EXPECT_PRESS(Settled(), panel->infoTab.Get());
  engine.Step();
  EXPECT_FALSE(refresh->gameObject()->activeInHierarchy()) << "it belongs to the chat";
}

TEST_F(ClanWiringTest, TheScreensCreateAClanAndPostToItsChat) {
  ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  ASSERT_NE(panel->createButton.Get(), nullptr);
  if (PlayerModel* player = PlayerModel::instance()) {
    player->wallet().SetDiamondReceivedServer(1000);
  }
  EXPECT_PRESS(Settled(), panel->createButton.Get());
  ClanCreatePanel* create = nullptr;
  for (const auto& handle : PanelModel::allPanels()) {
    if (auto* found = dynamic_cast<ClanCreatePanel*>(handle.Get())) create = found;
  }
  ASSERT_NE(create, nullptr);
  engine.Step();
  create->nameInput.Get()->InputField()->SetText("Skyriders");
  create->descriptionInput.Get()->InputField()->SetText("We raid");
  create->YesButtonHandler();
  ASSERT_GE(transport->Find("/clan/create"), 0);
  const Json created = {{"clan_code", "NEWCLN"}, {"name", "Skyriders"}, {"members_count", 1}};
  ASSERT_TRUE(transport->Answer("/clan/create", 200, created.dump()));
  ASSERT_TRUE(model->myClan);
  EXPECT_EQ(model->myClan->clanCode, "NEWCLN");
  engine.Step();
  panel->chatInput.Get()->InputField()->SetText("Hello, clan!");
  EXPECT_PRESS(Settled(), panel->postButton.Get());
  const int at = transport->Find("/clan/forum/post_message");
  ASSERT_GE(at, 0);
  const Json body = Json::parse(transport->pending[static_cast<size_t>(at)].request.body.value_or(""),
                                nullptr, false);
  EXPECT_EQ(body["message"], "Hello, clan!");
  EXPECT_EQ(body["message_type"], "Message");
}

// While the on-screen keyboard shows over the creation dialog, one block without dimming holds
// off taps around the fields; it goes with the keyboard, or with the dialog.
TEST_F(ClanWiringTest, TheCreationDialogBlocksTheScreenWhileTheKeyboardShows) {
  struct KeyboardShown {
    ~KeyboardShown() { platform::TouchScreenKeyboard::SetVisible(false); }
  } hide;
  ClanCreatePanel* create = PanelFactory::CreateClanCreatePanel();
  ASSERT_NE(create, nullptr);
  engine.Step();
  EXPECT_EQ(create->screenBlockedId, -1);
  platform::TouchScreenKeyboard::SetVisible(true);
  engine.Step(3);
  const int held = create->screenBlockedId;
  ASSERT_NE(held, -1);
  EXPECT_EQ(ScreenBlocker::clearBlockers.count(held), 1u) << "one block, not dimmed";
  EXPECT_EQ(ScreenBlocker::dimBlockers.count(held), 0u);
  EXPECT_EQ(create->screenBlockedId, held) << "the same block while the keyboard stays";
  platform::TouchScreenKeyboard::SetVisible(false);
  engine.Step();
  EXPECT_EQ(create->screenBlockedId, -1);
  EXPECT_EQ(ScreenBlocker::clearBlockers.count(held), 0u);
  platform::TouchScreenKeyboard::SetVisible(true);
  engine.Step();
  const int again = create->screenBlockedId;
  ASSERT_NE(again, -1);
  create->DestroyPanel();
  engine.Step();
  EXPECT_EQ(ScreenBlocker::clearBlockers.count(again), 0u) << "a closed dialog holds no block";
}

TEST_F(ClanWiringTest, ThePlayersOwnCrateOpensWithoutARequest) {
  Join();
  ClanShipController* ship = ClanShipController::instance();
  ASSERT_NE(ship, nullptr);
  const int before = transport->Count("/perks/activate");
  SkillHooks::Get().addClanCrate();
  EXPECT_TRUE(ship->HasLaunchedCrate());
  engine.RunFor(1.5);
  EXPECT_EQ(ship->cratesOpened, 1);
  EXPECT_EQ(transport->Count("/perks/activate"), before);
}

// The chat's new-messages divider: it stands before the first message that was unread when the
// chat took the board, only while a row follows it, and once per panel; what the chat shows is
// read. Each row carries its own message, so a tap past the divider opens the right one.
TEST_F(ClanWiringTest, TheNewMessagesDividerStandsBeforeTheFirstUnreadRow) {
  Join();
  auto message = [](std::int64_t id, ClanMessageType type) {
    ClanMessage m;
    m.id = id;
    m.clanMessageType = type;
    m.message = "line " + std::to_string(id);
    m.memberPlayerId = "P1";
    m.memberName = "Bo";
    return m;
  };
  auto board = [](std::int64_t from, std::int64_t to) {
    Json messages = Json::array();
    for (std::int64_t id = from; id <= to; ++id) {
      messages.push_back({{"id", id}, {"message_type", "Message"}, {"message", "new " + std::to_string(id)},
                          {"player_from", "P2"}, {"name", "Cy"}});
    }
    return Json{{"messages", messages}}.dump();
  };
  struct Case {
    const char* what;
    int cached;
    int unread;
    int levelUpsFrom;                   // cached messages from this id on make no row (0: none)
    std::optional<std::int64_t> before;  // the divider at the open, before this message
    std::optional<std::int64_t> later;   // after a board of ids 101 and 102 arrives
  };
  const Case cases[] = {
      {"three of ten unread", 10, 3, 0, 8, 8},
      {"every unread message makes no row", 10, 3, 8, std::nullopt, 101},
      {"nothing unread: the next board brings it", 10, 0, 0, std::nullopt, 101},
      {"more unread than cached", 4, 9, 0, std::nullopt, 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model->cachedClanMessages.clear();
    model->cachedClanMessageIDs.clear();
    for (int id = 1; id <= c.cached; ++id) {
      const bool quiet = c.levelUpsFrom > 0 && id >= c.levelUpsFrom;
      model->cachedClanMessages.push_back(message(id, quiet ? ClanMessageType::LevelUp : ClanMessageType::Message));
      model->cachedClanMessageIDs.insert(id);
    }
    model->SetNumberOfNewMessages(c.unread);
    ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
    ASSERT_NE(panel, nullptr);
    engine.Step();
    EXPECT_EQ(model->NumberOfNewMessages(), 0) << "the chat shows them: read";
    auto dividerBefore = [&]() -> std::optional<std::int64_t> {
      const std::vector<ClanChatRow> rows = panel->ChatRows();
      std::optional<std::int64_t> found;
      int dividers = 0;
      for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].message) continue;
        ++dividers;
        EXPECT_LT(i + 1, rows.size()) << "a row follows the divider";
        if (i + 1 < rows.size() && rows[i + 1].message) found = rows[i + 1].message->id;
        EXPECT_NE(rows[i].line.find(LocalizationModel::GetLocalizedString("CLAN_CHAT_NEW_MESSAGES")),
                  std::string::npos);
      }
      EXPECT_LE(dividers, 1);
      return found;
    };
    EXPECT_EQ(dividerBefore(), c.before);
    if (transport->Find("/clan/forum/board") < 0) ClanController::instance()->ClanGetNewMessages({});
    ASSERT_TRUE(transport->Answer("/clan/forum/board", 200, board(101, 102)));
    engine.Step();
    EXPECT_EQ(dividerBefore(), c.later);
    EXPECT_EQ(model->NumberOfNewMessages(), 0) << "a board taken while the chat is open is read at once";
    EXPECT_NEAR(panel->chatScroll.Get()->verticalNormalizedPosition(), 0.0f, 1e-3) << "the reader at the bottom follows";
    // Each row opens its own message: the divider nothing, the balloon after it its sender.
    const int row = panel->RowOfMessage(*c.later);
    ASSERT_GE(row, 1);
    EXPECT_PRESS(Settled(), panel->RowButton(row - 1));
    EXPECT_FALSE(panel->profilePopup.Get()->activeSelf()) << "the divider opens nothing";
    EXPECT_PRESS(Settled(), panel->RowButton(row));
    EXPECT_TRUE(panel->profilePopup.Get()->activeSelf());
    EXPECT_EQ(panel->memberPlayerId, *c.later > 100 ? "P2" : "P1");
    panel->DestroyPanel(true);
    engine.Step();
  }
}

// With the raid tab turned off by the server the tab has no page: it shows the no-internet
// sub-panel and fades its no-connection icon; another tab hides the sub-panel, and a language
// change writes its text anew.
TEST_F(ClanWiringTest, ARaidTabTheServerTurnedOffShowsTheNoInternetSubPanel) {
  Join();
  const bool enabled = ServerVarsModel::raidCurrentClanQuestButtonEnabled;
  ServerVarsModel::raidCurrentClanQuestButtonEnabled = false;
  ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  EXPECT_FALSE(panel->noInternetSubPanel.Get()->activeSelf()) << "hidden while the chat shows";
  EXPECT_PRESS(Settled(), panel->raidTab.Get());
  engine.Step();
  EXPECT_TRUE(panel->noInternetSubPanel.Get()->activeInHierarchy());
  EXPECT_EQ(panel->noInternetText.Get()->GetText(), LocalizationModel::GetLocalizedString("INTERNET_REQUIRED"));
  EXPECT_EQ(panel->raidPage.Get(), nullptr) << "no raid page";
  platform::Sprite* icon = panel->noConnectionIconClanAttackButton.Get();
  ASSERT_NE(icon, nullptr);
  EXPECT_GT(icon->color.a, 0.8f) << "the raid tab's icon shows";
  engine.RunFor(1.2);
  EXPECT_FLOAT_EQ(icon->color.a, 0.0f) << "and fades";
  panel->noInternetText.Get()->SetText("stale");
  LocalizationModel::instance->LanguageChangedDelegate.Invoke(Language::English);
  EXPECT_EQ(panel->noInternetText.Get()->GetText(), LocalizationModel::GetLocalizedString("INTERNET_REQUIRED"));
  EXPECT_PRESS(Settled(), panel->chatTab.Get());
  engine.Step();
  EXPECT_FALSE(panel->noInternetSubPanel.Get()->activeSelf()) << "another tab hides it";
  ServerVarsModel::raidCurrentClanQuestButtonEnabled = enabled;
  panel->DestroyPanel(true);
  engine.Step();
}

// The raid tab waits for the clan's members and the raid, holding input: with both answered it
// shows the raid's page; either failing releases the input at once, fades the tab's
// no-connection icon and shows the no-internet sub-panel, and the other's later answer builds
// no page.
TEST_F(ClanWiringTest, TheRaidTabWaitsForTheMembersAndTheRaidAndSaysWhenEitherFails) {
  Join();
  ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  // The join's request for the members stays out of the way; only the tab's block counts.
  while (transport->Answer("/clan/member/list", 500, "{}")) {
  }
  ScreenBlocker::Reset();
  const Json members = {
      {"members", Json::array({{{"player_code", "P0"}, {"name", "Ann"}, {"role", "Leader"}},
                               {{"player_code", "P1"}, {"name", "Bo"}},
                               {{"player_code", "P2"}, {"name", "Cy"}}})}};
  const Json raid = {{"clan_raid", {{"state", "closed"}}},
                     {"player_raid", Json::object()},
                     {"gorak_lords", Json::object()},
                     {"clan_raid_tickets", 30}};
  struct Case {
    const char* what;
    const char* first;
    int firstStatus;
    const char* second;
    int secondStatus;
  };
  const Case cases[] = {
      {"both answered", "/clan/member/list", 200, "/raid/current", 200},
      {"the members failed before the raid answered", "/clan/member/list", 500, "/raid/current",
       200},
      {"the raid failed before the members answered", "/raid/current", 500, "/clan/member/list",
       200},
      {"the raid failed after the members answered", "/clan/member/list", 200, "/raid/current",
       500},
  };
  ScreenBlocker* blocker = ScreenBlocker::instance();
  ASSERT_NE(blocker, nullptr);
  auto held = [blocker] { return blocker->IsClearLayerOn() || blocker->IsDimLayerOn(); };
  auto answer = [&](const char* path, int status) {
    const bool isMembers = std::strcmp(path, "/clan/member/list") == 0;
    ASSERT_TRUE(transport->Answer(path, status, (isMembers ? members : raid).dump())) << path;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_PRESS(Settled(), panel->chatTab.Get());
    engine.Step();
    // Each opening asks the server for both.
    model->clanMemberCacheInvalid = true;
    ClanRaidModel::instance()->HasRefreshedRaidData = false;
    EXPECT_PRESS(Settled(), panel->raidTab.Get());
    engine.Step();
    EXPECT_TRUE(held()) << "input held while both are awaited";
    answer(c.first, c.firstStatus);
    engine.Step();
    const bool failed = c.firstStatus != 200 || c.secondStatus != 200;
    EXPECT_EQ(held(), c.firstStatus == 200) << "a failure lets go at once";
    answer(c.second, c.secondStatus);
    engine.Step(3);
    EXPECT_FALSE(held());
    EXPECT_EQ(panel->raidPage.Get() != nullptr, !failed);
    EXPECT_EQ(panel->noInternetSubPanel.Get()->activeInHierarchy(), failed);
    platform::Sprite* icon = panel->noConnectionIconClanAttackButton.Get();
    ASSERT_NE(icon, nullptr);
    if (failed) {
      EXPECT_GT(icon->color.a, 0.8f) << "the raid tab's icon shows";
      engine.RunFor(1.2);
    }
    EXPECT_FLOAT_EQ(icon->color.a, 0.0f);
  }
  panel->DestroyPanel(true);
  engine.Step();
}

// The clan button's first press of a session tells a leader who lost the lead since the last
// session (to inactivity when the last sync is older than the demotion days) and a player who
// gained it; nothing else, and only once.
TEST_F(ClanWiringTest, TheClanButtonTellsALeadLostOrGainedOncePerSession) {
  testing_support::HookSnapshot<ClanHooks> hooks;
  ClanHooks::Get().playerCode = [] { return std::string("P0"); };
  Join();
  GameFacts::Get().setAchievementProgress("ReachStage", ServerVarsModel::unlockStageClan);
  engine.Step(2);
  ClanButtonScript* button = ClanButtonScript::AttachToHud();
  ASSERT_NE(button, nullptr);
  auto openAlert = []() -> AlertPanelScript* {
    for (const auto& handle : PanelModel::allPanels()) {
      if (auto* alert = dynamic_cast<AlertPanelScript*>(handle.Get());
          alert && !alert->markForDestroy)
        return alert;
    }
    return nullptr;
  };
  auto openNote = []() -> PanelScript* {
    for (const auto& handle : PanelModel::allPanels()) {
      PanelScript* panel = handle.Get();
      if (panel && !panel->markForDestroy && panel->gameObject()->name().find("ClanPromotionPanel") == 0)
        return panel;
    }
    return nullptr;
  };
  auto closeAll = [this] {
    for (const auto& handle : PanelModel::allPanels()) {
      if (auto* panel = handle.Get()) panel->DestroyPanel(true);
    }
    engine.Step();
  };
  struct Case {
    const char* what;
    bool wasLeader;
    ClanRole now;
    double daysSinceSync;
    const char* title;  // none: no alert
    const char* description;
    bool promoted = false;  // the new leader's note
  };
  const double days = ServerVarsModel::raidLeaderDaysOfInactivityUntilDemotion;
  const Case cases[] = {
      {"a leader demoted while away", true, ClanRole::CoLeader, days + 1, "DEMOTED",
       "LEADER_DEMOTED_AUTO_DESC"},
      {"a leader demoted lately", true, ClanRole::CoLeader, days - 1, "DEMOTED",
       "LEADER_DEMOTED_DESC"},
      {"a new leader", false, ClanRole::Leader, 1, nullptr, nullptr, true},
      {"still the leader", true, ClanRole::Leader, days + 1, nullptr, nullptr},
      {"never the leader", false, ClanRole::Member, days + 1, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model->UpdateMyClanMemberRole("P0", c.now);
    model->wasGrandmasterLastSession = c.wasLeader;
    model->showGrandmasterWarning = true;
    const DateTime synced = ZVTime::currentTimeUTC().AddSeconds(-c.daysSinceSync * 86400);
    ClanHooks::Get().lastPlayerSyncTime = [synced] { return synced; };
    EXPECT_PRESS(Settled(), button->button.Get());
    AlertPanelScript* alert = openAlert();
    if (c.title) {
      ASSERT_NE(alert, nullptr);
      EXPECT_EQ(alert->titleString, c.title);
      EXPECT_EQ(alert->descString, c.description);
    } else {
      EXPECT_EQ(alert, nullptr);
    }
    PanelScript* note = openNote();
    EXPECT_EQ(note != nullptr, c.promoted);
    if (note) {
      EXPECT_EQ(note->titleString, "MESSAGE");
    }
    EXPECT_NE(OpenMainPanel(), nullptr) << "the clan panel opens as well";
    closeAll();
    EXPECT_PRESS(Settled(), button->button.Get());
    EXPECT_EQ(openAlert(), nullptr) << "once a session";
    EXPECT_EQ(openNote(), nullptr) << "once a session";
    closeAll();
  }
}

// A player the clan removed is told so by the clan button, and the notice's yes opens the clan
// search.
TEST_F(ClanWiringTest, TheClanButtonTellsARemovalAndLeadsToTheSearch) {
  Join();
  GameFacts::Get().setAchievementProgress("ReachStage", ServerVarsModel::unlockStageClan);
  engine.Step(2);
  model->ClearClanFully(false);
  model->shouldShowKickedPanel = true;
  model->showGrandmasterWarning = false;
  // Out of the clan, the button shows to a player who has prestiged.
  PrestigeModel::instance()->prestigeCount = 1;
  GameFacts::Get().setAchievementProgress("PrestigeCount", 1);
  ClanButtonScript* button = ClanButtonScript::AttachToHud();
  ASSERT_NE(button, nullptr);
  EXPECT_PRESS(Settled(), button->button.Get());
  EXPECT_FALSE(model->shouldShowKickedPanel) << "told once";
  AlertPanelScript* notice = nullptr;
  for (const auto& handle : PanelModel::allPanels()) {
    if (auto* alert = dynamic_cast<AlertPanelScript*>(handle.Get());
        alert && !alert->markForDestroy)
      notice = alert;
  }
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->titleString, "CLAN_KICKED_MESSAGE_TITLE");
  EXPECT_EQ(PanelModel::FindOpenPanel<ClanSearchPanel>(), nullptr);
  notice->YesButtonHandler();
  engine.Step();
  EXPECT_NE(PanelModel::FindOpenPanel<ClanSearchPanel>(), nullptr);
}

// The search's two top buttons each take a finger: the filter opens the tag filter, and the
// close button, beside it, closes the search.
TEST_F(ClanWiringTest, TheSearchsFilterAndCloseButtonsEachTakeAFinger) {
  ClanSearchPanel* search = PanelFactory::CreateClanSearchPanel();
  ASSERT_NE(search, nullptr);
  EXPECT_PRESS(Settled(), search->filterButton.Get());
  ClanTagsFilterPanelScript* filter = PanelModel::FindOpenPanel<ClanTagsFilterPanelScript>();
  ASSERT_NE(filter, nullptr);
  EXPECT_PRESS(Settled(), filter->smallCloseButton.Get());
  EXPECT_PRESS(Settled(), search->smallCloseButton.Get());
  Settled();
  EXPECT_EQ(PanelModel::FindOpenPanel<ClanSearchPanel>(), nullptr);
}

// While a raid fight shows, the clan ship fires nothing; its timer runs on, so a shot due during
// the fight is lost rather than fired late, and the next comes at its usual time.
TEST_F(ClanWiringTest, TheShipHoldsFireWhileARaidFightShowsAndItsTimerRunsOn) {
  Join();
  ClanShipController* ship = ClanShipController::instance();
  ASSERT_NE(ship, nullptr);
  ASSERT_TRUE(ship->shipEntered);
  ship->SetAttackDuration();
  const double interval = ship->AttackInterval();
  const int before = ship->shipShots;
  auto fight = [](bool shows) {
    ClanDungeonModel::ClanDungeonExistenceChangedDelegate().Invoke(shows, RaidDeckCards{},
                                                                   RaidType::Clan);
  };
  engine.RunFor(interval * 0.5);
  fight(true);
  EXPECT_FALSE(ship->canAttack);
  engine.RunFor(interval * 0.7);
  EXPECT_EQ(ship->shipShots, before) << "the shot due in the fight is lost";
  fight(false);
  EXPECT_TRUE(ship->canAttack);
  engine.RunFor(interval * 0.7);
  EXPECT_EQ(ship->shipShots, before) << "not fired late: the timer ran on";
  engine.RunFor(interval * 0.2);
  EXPECT_EQ(ship->shipShots, before + 1) << "the next at its usual time";
}

// The master tier's leaderboards come from the cache until the season changes: then both the
// current and the last season's list are asked of the server again; news of the same season
// keeps the cache.
TEST_F(ClanWiringTest, AnotherMasterTierSeasonMakesTheClanLeaderboardsAskAgain) {
  Join();
  RaidMasterTierModel* master = RaidMasterTierModel::instance();
  ClanController* clans = ClanController::instance();
  ASSERT_NE(master, nullptr);
  ASSERT_NE(clans, nullptr);
  const Json board = {
      {"leaderboard", Json::array({{{"clan_code", "CLAN01"}, {"rank", 1}, {"name", "Skyriders"}}})},
      {"season", 3}};
  const char* paths[] = {"/clan/leaderboard/master_tier", "/clan/leaderboard/last_master_tier"};
  auto ask = [clans] {
    clans->ClanMasterTierLeaderboard([](std::optional<Clan>, const std::vector<Clan>&) {});
    clans->ClanLastSeasonLeaderboard([](std::optional<Clan>, const std::vector<Clan>&, int) {});
  };
  // A first answer of each fills the cache.
  model->clanMasterTierLeaderboardCacheInvalid = true;
  model->clanLastSeasonLeaderboardCacheInvalid = true;
  ask();
  for (const char* path : paths) ASSERT_TRUE(transport->Answer(path, 200, board.dump())) << path;
  struct Case {
    const char* what;
    bool changed;
  };
  for (const Case& c : {Case{"the same season", false}, Case{"another season", true}}) {
    SCOPED_TRACE(c.what);
    master->SeasonInfoUpdatedDelegate.Invoke(c.changed);
    ask();
    for (const char* path : paths) {
      EXPECT_EQ(transport->Count(path), c.changed ? 1 : 0) << path;
      while (transport->Answer(path, 200, board.dump())) {
      }
    }
  }
}

// From a player sync on, the clan model watches the clan's weekly raid count: once its reset is
// due it asks for the raid again, once, and goes on watching for the reset the answer names; a
// refresh that failed leaves the next try to the next sync rather than asking every second.
TEST_F(ClanWiringTest, ADueRaidCountResetAsksForTheRaidOnceAndWatchesForTheNext) {
  Join();
  engine.Step(2);
  auto asked = [this] { return transport->Count("/raid/current"); };
  auto resetIn = [this](double seconds) {
    model->myClan->raidEntriesResetTime = ZVTime::currentTimeUTC().AddSeconds(seconds);
  };
  const std::string reply =
      Json{{"clan_raid", {{"state", "closed"}}},
           {"player_raid", Json::object()},
           {"gorak_lords", Json::object()},
           {"raid_count_reset_time", ZVTime::currentTimeUTC().AddSeconds(3600)}}
          .dump();
  const int before = asked();
  resetIn(3600);
  model->SyncToServer(Json::object());
  engine.RunFor(3);
  EXPECT_EQ(asked(), before) << "not due yet";
  resetIn(-1);
  engine.RunFor(1.5);
  EXPECT_EQ(asked(), before + 1) << "due: asked once";
  engine.RunFor(3);
  EXPECT_EQ(asked(), before + 1) << "once while the answer is awaited";
  ASSERT_TRUE(transport->Answer("/raid/current", 200, reply));
  engine.RunFor(3);
  EXPECT_EQ(asked(), before) << "the answer's reset lies ahead";
  resetIn(-1);
  engine.RunFor(1.5);
  EXPECT_EQ(asked(), before + 1) << "and is watched for";
  ASSERT_TRUE(transport->Answer("/raid/current", 500, "{}"));
  engine.RunFor(5);
  EXPECT_EQ(asked(), before) << "a failed refresh waits for the next sync";
  model->SyncToServer(Json::object());
  engine.RunFor(1);
  EXPECT_EQ(asked(), before + 1);
}

// The raid welcome panel opens by itself on the first visit with a clan and then only from the
// raid info button; its texts mark their key words, and the guide shows only while the server
// names an address that is not blank, its button opening that address.
TEST_F(ClanWiringTest, TheRaidWelcomePanelShowsOnceAndFromTheInfoButton) {
  Join();
  auto* browser = new platform::FakeBrowser;
  platform::Services::Install(std::unique_ptr<platform::IBrowser>(browser));
  const std::string url = ServerVarsModel::newPlayerRaidAttackGuideURL;
  model->hasSeenRaidWelcomePanel = false;
  ServerVarsModel::newPlayerRaidAttackGuideURL = "https://guide.example/raids";
  ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step(2);
  EXPECT_TRUE(model->hasSeenRaidWelcomePanel);
  ClanRaidWelcomePanel* welcome = PanelModel::FindOpenPanel<ClanRaidWelcomePanel>();
  ASSERT_NE(welcome, nullptr) << "the first visit tells about the raids";
  const std::string cyan = ZVConst::COLORHEX_TEXT_CYAN;
  EXPECT_EQ(welcome->raidText.Get()->GetText(),
            LocalizationModel::GetLocalizedStringFormat("CLAN_WELCOME_RAIDS", cyan, "</color>"));
  EXPECT_EQ(welcome->chatText.Get()->GetText(),
            LocalizationModel::GetLocalizedStringFormat("CLAN_WELCOME_CHAT", cyan, "</color>"));
  EXPECT_NE(welcome->cardText.Get()->GetText().find(cyan), std::string::npos);
  EXPECT_TRUE(welcome->raidGuideHolder.Get()->activeSelf());
  EXPECT_EQ(welcome->raidGuideLinkText.Get()->GetText(), LocalizationModel::GetLocalizedString("RAID_GUIDE_LINK_TEXT"));
  EXPECT_PRESS(Settled(), welcome->raidGuideButton.Get());
  ASSERT_EQ(browser->requested().size(), 1u);
  EXPECT_EQ(browser->requested().back(), "https://guide.example/raids");
  welcome->DestroyPanel(true);
  panel->DestroyPanel(true);
  engine.Step();

  // Seen once: a later visit opens no welcome, the info button does, without a guide when the
  // address is blank.
  for (const char* blank : {"", "  \t"}) {
    SCOPED_TRACE(std::string("address '") + blank + "'");
    ServerVarsModel::newPlayerRaidAttackGuideURL = blank;
    panel = PanelFactory::CreateClanMainPanel();
    ASSERT_NE(panel, nullptr);
    engine.Step();
    EXPECT_EQ(PanelModel::FindOpenPanel<ClanRaidWelcomePanel>(), nullptr);
    EXPECT_PRESS(Settled(), panel->raidInfoButton.Get());
    engine.Step(2);
    welcome = PanelModel::FindOpenPanel<ClanRaidWelcomePanel>();
    ASSERT_NE(welcome, nullptr);
    EXPECT_FALSE(welcome->raidGuideHolder.Get()->activeSelf());
    EXPECT_FALSE(testing_support::Pressable(welcome->raidGuideButton.Get())) << "no address, no guide to press";
    EXPECT_EQ(browser->requested().size(), 1u) << "no address, nothing opens";
    welcome->DestroyPanel(true);
    panel->DestroyPanel(true);
    engine.Step();
  }
  ServerVarsModel::newPlayerRaidAttackGuideURL = url;
}

// Each kind of chat row takes its own height: a server line its wrapped text, a card the card's
// 2.5 units, a sticker its balloon's 2.4, a balloon 1.65 units for a line of up to 48 UTF-16
// units and 0.4 more for each further line.
TEST_F(ClanWiringTest, ChatRowsTakeTheHeightOfTheirKind) {
  Join();
  struct Case {
    const char* what;
    const char* type;
    std::string text;
    float units;  // 0: as tall as the wrapped text
  };
  const Case cases[] = {
      {"48 units", "Message", std::string(48, 'a'), 1.65f},
      {"49 units", "Message", std::string(49, 'a'), 2.05f},
      {"97 units", "Message", std::string(97, 'a'), 2.45f},
      {"48 two-byte letters", "Message",
       [] {
         std::string s;
         for (int i = 0; i < 48; ++i) s += "\xC3\xA9";
         return s;
       }(),
       1.65f},
      {"a raid closed", "RaidClosed", "", 2.5f},
      {"a sticker", "ClanSticker", "1", 2.4f},
      {"a join", "Join", "Bo", 0},
  };
  std::int64_t id = 500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model->cachedClanMessages.clear();
    model->cachedClanMessageIDs.clear();
    ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
    ASSERT_NE(panel, nullptr);
    engine.Step();
    ClanController::instance()->ClanGetNewMessages({});
    const Json board{{"messages", Json::array({Json{{"id", ++id}, {"message_type", c.type}, {"message", c.text},
                                                    {"player_from", "P1"}, {"name", "Bo"}}})}};
    ASSERT_TRUE(transport->Answer("/clan/forum/board", 200, board.dump()));
    engine.Step(2);
    const ClanChatRowItem* row = nullptr;
    for (const ClanChatRowItem& item : panel->chatRowItems) {
      if (item.messageId == id) row = &item;
    }
    ASSERT_NE(row, nullptr);
    if (c.units > 0) {
      EXPECT_NEAR(row->height, c.units * ClanMainPanel::kChatUnit, 1e-5);
    } else {
      const float wrapped = row->text.Get()->label()->preferredHeight() + 0.12f;
      EXPECT_NEAR(row->height, std::max(0.42f, wrapped), 1e-5);
    }
    panel->DestroyPanel(true);
    engine.Step();
  }
}

// The chat is a list that scrolls: each row as tall as its kind makes it, the rows one under the
// other; the no-messages text only while no row exists; a reader at the bottom follows new
// messages, one further up keeps the place unless the player's own post went through.
TEST_F(ClanWiringTest, TheChatScrollsRowsOfTheirOwnHeightAndFollowsAReaderAtTheBottom) {
  Join();
  model->cachedClanMessages.clear();
  model->cachedClanMessageIDs.clear();
  ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  EXPECT_TRUE(panel->chatRowItems.empty());
  EXPECT_TRUE(panel->noMessageText.Get()->gameObject()->activeInHierarchy()) << "an empty chat says so";

  std::int64_t next = 1;
  auto board = [&next](int count, const std::string& text) {
    Json messages = Json::array();
    for (int i = 0; i < count; ++i, ++next) {
      messages.push_back({{"id", next}, {"message_type", "Message"}, {"message", text},
                          {"player_from", "P1"}, {"name", "Bo"}});
    }
    return Json{{"messages", messages}}.dump();
  };
  auto deliver = [&](const std::string& reply) {
    if (transport->Find("/clan/forum/board") < 0) ClanController::instance()->ClanGetNewMessages({});
    ASSERT_TRUE(transport->Answer("/clan/forum/board", 200, reply));
    engine.Step(2);
  };
  deliver(board(1, "hi"));
  deliver(board(1, "a long line " + std::string(30, 'x') + " that wraps " + std::string(40, 'y') +
                       " over several lines of the chat " + std::string(60, 'z')));
  // The first batch came while the chat was open: the divider stands before it.
  ASSERT_EQ(panel->chatRowItems.size(), 3u);
  EXPECT_FALSE(panel->chatRowItems[0].messageId.has_value());
  EXPECT_FALSE(panel->noMessageText.Get()->gameObject()->activeInHierarchy()) << "the first row hides it";
  const ClanChatRowItem& divider = panel->chatRowItems[0];
  const ClanChatRowItem& shortRow = panel->chatRowItems[1];
  const ClanChatRowItem& tallRow = panel->chatRowItems[2];
  // 186 units of text make four lines of 48: the balloon grows 0.4 units a line over one line's 1.65.
  EXPECT_NEAR(shortRow.height, 1.65f * ClanMainPanel::kChatUnit, 1e-5);
  EXPECT_NEAR(tallRow.height, (1.65f + 3 * 0.4f) * ClanMainPanel::kChatUnit, 1e-5)
      << "a long message takes its lines' room";
  const float shortBottom = shortRow.root.Get()->transform()->localPosition().y - shortRow.height / 2;
  const float tallTop = tallRow.root.Get()->transform()->localPosition().y + tallRow.height / 2;
  EXPECT_NEAR(shortBottom, tallTop, 1e-4) << "rows stand one under the other";
  EXPECT_NEAR(divider.height, ClanMainPanel::kChatUnit, 1e-5);
  EXPECT_NEAR(panel->totalMessageHeight, 1.0f + (shortRow.height + tallRow.height) / ClanMainPanel::kChatUnit, 1e-3)
      << "a divider counts one unit";

  // Enough rows to scroll.
  deliver(board(30, "more"));
  platform::ScrollView* view = panel->chatScroll.Get();
  ASSERT_NE(view, nullptr);
  EXPECT_NEAR(view->verticalNormalizedPosition(), 0.0f, 1e-3) << "a reader at the bottom follows";
  struct Case {
    const char* what;
    float at;
    bool ownPost;
    float after;  // < 0: the same rows kept in view, else the bottom
  };
  const Case cases[] = {
      {"a reader further up keeps the place", 0.1f, false, -1},
      {"a reader within the lowest part follows", 0.07f, false, 0},
      {"the own post scrolls down", 0.5f, true, 0},
      {"the own sticker scrolls down", 0.5f, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view->StopMovement();
    view->SetVerticalNormalizedPosition(c.at);
    engine.Step();
    platform::Transform* content = panel->chatContent.Get()->transform();
    const float before = content->localPosition().y;
    if (c.ownPost) {
      panel->chatInput.Get()->InputField()->SetText("mine");
      EXPECT_PRESS(Settled(), panel->postButton.Get());
      ASSERT_TRUE(transport->Answer("/clan/forum/post_message", 200, board(1, "mine")));
      engine.Step(2);
    } else {
      // A sticker that went out counts as an own post.
      if (c.after == 0 && c.at > 0.075f) ClanStickerController::instance()->PostStickerMessageCompletionDelegate.Invoke(true);
      deliver(board(1, "one more"));
    }
    if (c.after < 0) {
      EXPECT_NEAR(content->localPosition().y, before, 1e-3) << "the same rows stay in view";
      EXPECT_GT(view->verticalNormalizedPosition(), 0.075f);
    } else {
      EXPECT_NEAR(view->verticalNormalizedPosition(), 0.0f, 1e-3);
    }
  }
}

// While the keyboard is up the chat rises by a shift that its rows' total height decides,
// half a second after the connection check passed; the keyboard going or the page hiding
// brings it back exactly.
TEST_F(ClanWiringTest, TheChatRisesOverTheKeyboardWhenItsRowsAreTallEnough) {
  struct Shift {
    float total, shift;
  };
  for (const Shift& c : {Shift{5.39f, 0}, Shift{5.4f, 2.5f}, Shift{8.0999f, 2.5f}, Shift{8.1f, 7.399008f}}) {
    SCOPED_TRACE(c.total);
    EXPECT_FLOAT_EQ(ClanMainPanel::KeyboardShift(c.total), c.shift);
  }
  Join();
  model->cachedClanMessages.clear();
  model->cachedClanMessageIDs.clear();
  for (int id = 1; id <= 30; ++id) {
    ClanMessage m;
    m.id = id;
    m.clanMessageType = ClanMessageType::Message;
    m.message = "row " + std::to_string(id);
    m.memberPlayerId = "P1";
    m.memberName = "Bo";
    model->cachedClanMessages.push_back(m);
    model->cachedClanMessageIDs.insert(id);
  }
  ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  ASSERT_GE(panel->totalMessageHeight, 8.1f);
  platform::Transform* list = panel->chatScroll.Get()->gameObject()->transform();
  platform::RectTransform* viewport = panel->chatScroll.Get()->viewport.Get();
  platform::Transform* mask = panel->topMask.Get()->transform();
  // Heights on the chat page, which the panel's own motion leaves alone.
  platform::Transform* page = panel->chatPage.Get()->transform();
  auto onPage = [page](const platform::Transform* t) { return page->InverseTransformPoint(t->position()).y; };
  engine.RunFor(1.0);
  const float rest = onPage(list);
  const float height = viewport->sizeDelta.y;
  const float maskAt = onPage(mask);
  // A row just under the list's top edge, and the lowest row in view.
  const float listTop = rest + height / 2;
  platform::GameObject* upper = nullptr;
  for (const ClanChatRowItem& item : panel->chatRowItems) {
    const float y = onPage(item.root.Get()->transform());
    if (y < listTop - item.height / 2 && y > listTop - 2.5f * item.height) upper = item.root.Get();
  }
  ASSERT_NE(upper, nullptr);
  platform::GameObject* lowest = panel->chatRowItems.back().root.Get();
  auto visible = [](platform::GameObject* row) { return platform::IsVisibleAt(*row, row->transform()->position()); };
  EXPECT_TRUE(visible(upper));
  EXPECT_TRUE(visible(lowest));
  testing_support::HookSnapshot<ZVTimeHooks> saved;
  ZVTimeHooks::Get().requestServerTime = [](ZVTime::ServerTimeReply reply) { reply(true, ZVTime::currentTimeUTC()); };
  platform::InputField* field = panel->chatInput.Get()->InputField();
  const float rise = 7.399008f * ClanMainPanel::kChatUnit;
  auto open = [&] {
    field->ActivateInputField();
    engine.Step();
    engine.RunFor(0.3);
    EXPECT_FLOAT_EQ(onPage(list), rest) << "not before half a second";
    engine.RunFor(0.3);
    EXPECT_TRUE(panel->messagesMovedUp);
    EXPECT_NEAR(onPage(list), rest + rise, 1e-4);
    EXPECT_NEAR(viewport->sizeDelta.y, height, 1e-4) << "the list keeps its height";
    EXPECT_NEAR(onPage(mask), maskAt, 1e-4) << "the top mask stays";
    EXPECT_FALSE(visible(upper)) << "a top row rises under the top mask";
    EXPECT_TRUE(visible(lowest)) << "the newest row stands over the keyboard";
  };
  auto closed = [&] {
    EXPECT_FALSE(panel->messagesMovedUp);
    EXPECT_NEAR(onPage(list), rest, 1e-4);
    EXPECT_NEAR(viewport->sizeDelta.y, height, 1e-4);
    EXPECT_TRUE(visible(upper));
  };
  {
    SCOPED_TRACE("the keyboard goes");
    open();
    field->DeactivateInputField();
    engine.Step();
    closed();
  }
  {
    SCOPED_TRACE("the page hides");
    open();
    EXPECT_PRESS(Settled(), panel->membersTab.Get());
    engine.Step();
    closed();
    EXPECT_FALSE(field->isFocused()) << "the keyboard goes with the page";
  }
  saved.Restore();
}

// The check-in box counts down to the next collection, rewritten every second, and offers the
// reward once it is due; without a known next collection there is no box. A text that did not
// go out says so.
TEST_F(ClanWiringTest, TheCheckInBoxCountsDownToTheRewardAndAFailedPostSaysSo) {
  Join();
  model->UpdateClanCheckInTimestamp(DateTime::MaxValue);
  ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  RichTextLabel* text = panel->checkInText.Get();
  platform::GameObject* box = panel->checkInContainer.Get();
  platform::GameObject* collect = panel->checkInButton.Get()->gameObject();
  EXPECT_FALSE(box->activeSelf()) << "no next collection known";
  auto chest = [&](float shade) {
    for (platform::Sprite* part : {panel->chestTop.Get(), panel->chestBottom.Get()}) {
      ASSERT_NE(part, nullptr);
      EXPECT_FLOAT_EQ(part->color.r, shade);
      EXPECT_FLOAT_EQ(part->color.g, shade);
      EXPECT_FLOAT_EQ(part->color.b, shade);
      EXPECT_FLOAT_EQ(part->color.a, 1.0f);
    }
  };

  const TimeSpan offset = ZVTime::serverOffset;
  model->UpdateClanCheckInTimestamp(ZVTime::currentTimeUTC().AddSeconds(90.9));
  engine.Step();
  EXPECT_TRUE(box->activeSelf()) << "shown once a next collection is known";
  EXPECT_FALSE(collect->activeSelf());
  chest(0.5f);
  const std::string first = text->GetText();
  EXPECT_EQ(first, LocalizationModel::GetLocalizedStringFormat(
                       "CLAN_CHECK_IN_NEXT_COLLECT", ZVTool::ShowTimeSpan(TimeSpan::FromSeconds(90))));
  ZVTime::serverOffset = offset + TimeSpan::FromSeconds(30);
  engine.RunFor(1.05);
  EXPECT_EQ(text->GetText(), LocalizationModel::GetLocalizedStringFormat(
                                 "CLAN_CHECK_IN_NEXT_COLLECT", ZVTool::ShowTimeSpan(TimeSpan::FromSeconds(60))))
      << "rewritten each second";
  ZVTime::serverOffset = offset + TimeSpan::FromSeconds(95);
  engine.RunFor(1.05);
  EXPECT_EQ(text->GetText(), LocalizationModel::GetLocalizedString("CLAN_CHECK_IN_REWARD_AVAILABLE"));
  EXPECT_TRUE(collect->activeSelf());
  chest(1.0f);
  ZVTime::serverOffset = offset;

  panel->chatInput.Get()->InputField()->SetText("hello");
  EXPECT_PRESS(Settled(), panel->postButton.Get());
  ASSERT_TRUE(transport->Answer("/clan/forum/post_message", 500, "{}"));
  engine.Step(2);
  const PanelScript* alert = nullptr;
  for (const auto& handle : PanelModel::allPanels()) {
    if (handle.Get() && !handle.Get()->markForDestroy) alert = handle.Get();
  }
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->titleString, "ERROR_HEADER");
}

// A text or a sticker that goes out turns its button's spinner until the board that carries
// it; a failure stops it with the alert, and a sticker held back by its cool-down turns none.
TEST_F(ClanWiringTest, TheSpinnersTurnWhileATextOrAStickerGoesOut) {
  Join();
  ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  for (int i = 0; i < 5 && transport->Find("/clan/forum/board") < 0; ++i) engine.Step();
  if (transport->Find("/clan/forum/board") >= 0) {
    ASSERT_TRUE(transport->Answer("/clan/forum/board", 200, "{}"));
  }
  engine.Step();
  platform::GameObject* chat = panel->chatSpinner.Get();
  platform::GameObject* sticker = panel->stickerSpinner.Get();
  ASSERT_NE(chat, nullptr);
  ASSERT_NE(sticker, nullptr);
  EXPECT_FALSE(chat->activeSelf());
  EXPECT_FALSE(sticker->activeSelf());
  ClanStickerController* stickers = ClanStickerController::instance();
  const std::vector<int> owned = ClanStickerModel::instance()->GetOwnedStickerList();
  ASSERT_FALSE(owned.empty());
  auto alerts = [] {
    int open = 0;
    for (const auto& handle : PanelModel::allPanels()) {
      if (auto* alert = dynamic_cast<AlertPanelScript*>(handle.Get()); alert && !alert->markForDestroy) {
        ++open;
        alert->DestroyPanel(true);
      }
    }
    return open;
  };
  struct Case {
    const char* what;
    bool isSticker;
    int status;
    bool turnsAfterReply;
  };
  const Case cases[] = {
      {"a text that went out turns until its board", false, 200, true},
      {"a text that failed stops with the alert", false, 500, false},
      {"a sticker that went out turns until its board", true, 200, true},
      {"a sticker that failed stops with the alert", true, 500, false},
  };
  std::int64_t id = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::GameObject* spinner = c.isSticker ? sticker : chat;
    platform::GameObject* other = c.isSticker ? chat : sticker;
    if (c.isSticker) {
      stickers->stickerCooldownResetDate = DateTime::MinValue;
      stickers->SendClanStickerMessage(std::to_string(owned.front()));
    } else {
      panel->chatInput.Get()->InputField()->SetText("hello");
      EXPECT_PRESS(Settled(), panel->postButton.Get());
    }
    EXPECT_TRUE(spinner->activeSelf()) << "turns at once";
    EXPECT_FALSE(other->activeSelf());
    ASSERT_TRUE(transport->Answer("/clan/forum/post_message", c.status, "{}"));
    engine.Step(2);
    EXPECT_EQ(spinner->activeSelf(), c.turnsAfterReply);
    EXPECT_EQ(alerts(), c.status == 200 ? 0 : 1);
    if (transport->Find("/clan/forum/board") < 0) ClanController::instance()->ClanGetNewMessages({});
    ++id;
    ASSERT_TRUE(transport->Answer(
        "/clan/forum/board", 200,
        Json{{"messages", Json::array({{{"id", id}, {"message_type", "Message"}, {"message", "mine"},
                                        {"player_from", "P0"}, {"name", "Ann"}}})}}
            .dump()));
    engine.Step(2);
    EXPECT_FALSE(spinner->activeSelf()) << "the board stops it";
  }
  {
    SCOPED_TRACE("a sticker held back by its cool-down");
    stickers->stickerCooldownResetDate = ZVTime::currentTimeUTC().AddSeconds(60);
    stickers->SendClanStickerMessage(std::to_string(owned.front()));
    EXPECT_FALSE(sticker->activeSelf());
    EXPECT_LT(transport->Find("/clan/forum/post_message"), 0) << "nothing goes out";
    stickers->stickerCooldownResetDate = DateTime::MinValue;
  }
}

// The chat page shows the holiday progress while an event runs and the check-in box while a next
// collection is known; the list takes the room of each hidden one. The information tab shows the
// clan's holiday progress while an event runs.
TEST_F(ClanWiringTest, TheHolidayProgressAndTheCheckInBoxTakeTheirRoomFromTheChatList) {
  Join();
  constexpr float unit = ClanMainPanel::kChatUnit;
  struct Case {
    const char* what;
    bool holiday;
    bool checkIn;
    float height;  // the list's, in units
  };
  const Case cases[] = {
      {"neither", false, false, 12.6f + 1.6f + 1.3f},
      {"a holiday event runs", true, false, 12.6f + 1.3f},
      {"a next check-in is known", false, true, 12.6f + 1.6f},
      {"both", true, true, 12.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::HookSnapshot<ClanHooks> saved;
    ClanHooks::Get().isHolidayEventRunning = [&c] { return c.holiday; };
    model->UpdateClanCheckInTimestamp(c.checkIn ? ZVTime::currentTimeUTC().AddSeconds(3600) : DateTime::MaxValue);
    ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
    ASSERT_NE(panel, nullptr);
    engine.Step();
    platform::GameObject* holiday = panel->holidayClanProgressContainer.Get();
    EXPECT_EQ(holiday->activeSelf(), c.holiday);
    EXPECT_EQ(holiday->GetComponentInChildren<HolidayClanProgressBar>() != nullptr, c.holiday)
        << "the clan's holiday bar, built when an event runs";
    EXPECT_EQ(panel->checkInContainer.Get()->activeSelf(), c.checkIn);
    EXPECT_NEAR(panel->scrollPreferredHeight, c.height, 1e-4);
    EXPECT_NEAR(panel->chatScroll.Get()->viewport.Get()->sizeDelta.y, c.height * unit, 1e-4);
    // The list stands between the containers shown.
    const float top = panel->topMask.Get()->transform()->localPosition().y;
    EXPECT_NEAR(top, ClanMainPanel::kChatAreaTop - (c.holiday ? 1.6f * unit : 0), 1e-4);
    EXPECT_NEAR(top - c.height * unit,
                ClanMainPanel::kChatAreaTop - ClanMainPanel::kChatAreaHeight + (c.checkIn ? 1.3f * unit : 0), 1e-4);
    EXPECT_PRESS(Settled(), panel->infoTab.Get());
    engine.Step();
    EXPECT_EQ(panel->infoHolidayContainer.Get()->activeInHierarchy(), c.holiday);
    EXPECT_FALSE(panel->checkInContainer.Get()->activeInHierarchy()) << "the box belongs to the chat";
    AnswerClanFetches();
    panel->DestroyPanel(true);
    engine.Step();
    saved.Restore();
  }
}

// The cache keeps the newest messages up to its limit: the rows of those it dropped leave the
// top of the chat, the rows left are the same ones, moved up with the list so the reader keeps
// them in view, and each still opens its own message; another clan's chat is drawn anew.
TEST_F(ClanWiringTest, RowsLeaveTheChatAsTheCacheDropsTheirMessagesAndTheReaderKeepsThePlace) {
  Join();
  const int savedCap = ServerVarsModel::clanMaxMessageStorage;
  ServerVarsModel::clanMaxMessageStorage = 30;
  model->cachedClanMessages.clear();
  model->cachedClanMessageIDs.clear();
  for (int id = 1; id <= 30; ++id) {
    ClanMessage m;
    m.id = id;
    m.clanMessageType = ClanMessageType::Message;
    m.message = "row " + std::to_string(id);
    m.memberPlayerId = "P1";
    m.memberName = "Bo";
    model->cachedClanMessages.push_back(m);
    model->cachedClanMessageIDs.insert(id);
  }
  model->SetNumberOfNewMessages(0);
  ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step(2);
  ASSERT_EQ(panel->chatRowItems.size(), 30u);
  auto deliver = [&](std::int64_t from, std::int64_t to) {
    Json messages = Json::array();
    for (std::int64_t id = from; id <= to; ++id) {
      messages.push_back({{"id", id}, {"message_type", "Message"}, {"message", "new " + std::to_string(id)},
                          {"player_from", "P2"}, {"name", "Cy"}});
    }
    if (transport->Find("/clan/forum/board") < 0) ClanController::instance()->ClanGetNewMessages({});
    ASSERT_TRUE(transport->Answer("/clan/forum/board", 200, Json{{"messages", messages}}.dump()));
    engine.Step(2);
  };
  platform::ScrollView* view = panel->chatScroll.Get();
  view->StopMovement();
  view->SetVerticalNormalizedPosition(0.5f);
  engine.Step();
  engine.RunFor(1.0);
  // Heights on the chat page, which the panel's own motion leaves alone.
  platform::Transform* page = panel->chatPage.Get()->transform();
  auto onPage = [page](const platform::Transform* t) { return page->InverseTransformPoint(t->position()).y; };
  const platform::Handle<platform::GameObject> kept = panel->chatRowItems[15].root;
  const float keptAt = onPage(kept.Get()->transform());
  deliver(31, 33);
  std::vector<std::int64_t> ids;
  float units = 0;
  for (const ClanChatRowItem& item : panel->chatRowItems) {
    if (item.messageId) ids.push_back(*item.messageId);
    units += item.messageId ? item.height / ClanMainPanel::kChatUnit : 1.0f;
  }
  ASSERT_EQ(ids.size(), 30u);
  EXPECT_EQ(ids.front(), 4) << "the three oldest left with their messages";
  EXPECT_EQ(ids.back(), 33);
  EXPECT_NEAR(panel->totalMessageHeight, units, 1e-3);
  const ClanChatRowItem& first = panel->chatRowItems.front();
  EXPECT_NEAR(first.root.Get()->transform()->localPosition().y, -first.height / 2, 1e-4) << "the top row at the top";
  ASSERT_EQ(panel->RowOfMessage(16), 12);
  EXPECT_EQ(panel->chatRowItems[12].root.Get(), kept.Get()) << "the rows left are not drawn anew";
  ASSERT_NE(kept.Get(), nullptr);
  EXPECT_NEAR(onPage(kept.Get()->transform()), keptAt, 1e-3) << "the reader keeps the place";
  struct Tap {
    std::int64_t id;
    const char* sender;
  };
  // A row where the reader is, then one at the bottom, scrolled to as a drag leaves the list.
  for (const Tap& tap : {Tap{20, "P1"}, Tap{32, "P2"}}) {
    SCOPED_TRACE(tap.id);
    if (tap.id == 32) {
      view->StopMovement();
      view->SetVerticalNormalizedPosition(0);
      engine.Step();
    }
    EXPECT_PRESS(Settled(), panel->RowButton(panel->RowOfMessage(tap.id)));
    EXPECT_TRUE(panel->profilePopup.Get()->activeSelf());
    EXPECT_EQ(panel->memberPlayerId, tap.sender) << "a row opens its own message";
    EXPECT_PRESS(Settled(), panel->closeProfileButton.Get());
  }
  deliver(34, 35);
  EXPECT_EQ(*panel->chatRowItems.front().messageId, 6);
  EXPECT_NEAR(view->verticalNormalizedPosition(), 0.0f, 1e-3) << "a reader at the bottom follows";

  model->ClearClanFully(false);
  engine.Step();
  EXPECT_TRUE(panel->chatRowItems.empty()) << "a chat left takes its rows";
  model->SetMyClan(Clan(Json{{"clan_code", "CLAN02"},
                             {"name", "Others"},
                             {"clanMembers", Json::array({{{"player_code", "P0"}, {"name", "Ann"}}})}}));
  engine.Step(2);
  deliver(500, 501);
  ASSERT_FALSE(panel->chatRowItems.empty());
  EXPECT_EQ(panel->chatRowItems.back().messageId, std::optional<std::int64_t>(501));
  for (const ClanChatRowItem& item : panel->chatRowItems) {
    EXPECT_TRUE(!item.messageId || *item.messageId >= 500) << "none of the other clan's rows";
  }
  ServerVarsModel::clanMaxMessageStorage = savedCap;
}

// A raid's end among the messages that are new to the chat marks the clan leaderboard for
// fetching again; the same kinds among messages already read do not.
TEST_F(ClanWiringTest, ARaidsEndAmongTheNewMessagesMarksTheClanLeaderboardForFetching) {
  Join();
  struct Case {
    const char* what;
    const char* type;
    int cached;  // 1: cached and unread, 0: cached and read, -1: on a board to the open chat
    bool marks;
  };
  const Case cases[] = {
      {"a finished raid read before", "RaidCompleted", 0, false},
      {"a finished raid unread", "RaidCompleted", 1, true},
      {"a closed raid on a new board", "RaidClosed", -1, true},
      {"a bonus raid on a new board", "RaidCompletedBonus", -1, true},
      {"a text on a new board", "Message", -1, false},
  };
  std::int64_t id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model->cachedClanMessages.clear();
    model->cachedClanMessageIDs.clear();
    const Json entry{{"id", ++id}, {"message_type", c.type}, {"message", "1.2"}, {"player_from", "P1"}, {"name", "Bo"}};
    if (c.cached >= 0) {
      ClanMessage m;
      m.SetInfoFromDict(entry, "P0");
      model->cachedClanMessages.push_back(m);
      model->cachedClanMessageIDs.insert(m.id);
    }
    model->SetNumberOfNewMessages(c.cached == 1 ? 1 : 0);
    model->clanLeaderboardCacheInvalid = false;
    ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
    ASSERT_NE(panel, nullptr);
    engine.Step();
    if (c.cached < 0) {
      if (transport->Find("/clan/forum/board") < 0) ClanController::instance()->ClanGetNewMessages({});
      ASSERT_TRUE(transport->Answer("/clan/forum/board", 200, Json{{"messages", Json::array({entry})}}.dump()));
      engine.Step(2);
    }
    EXPECT_EQ(model->clanLeaderboardCacheInvalid, c.marks);
    panel->DestroyPanel(true);
    engine.Step();
  }
}

// The sticker picker closes when a sticker goes out; a tap within the cool-down after it posts
// nothing and tells the time left, rewritten every second and gone when the cool-down ends; a
// failed post starts no cool-down.
TEST_F(ClanWiringTest, TheStickerPickerTellsTheCoolDownLeftUntilItEnds) {
  Join();
  const float savedCoolDown = ServerVarsModel::clanStickerMessageCooldownInSeconds;
  ServerVarsModel::clanStickerMessageCooldownInSeconds = 5;
  ClanStickerController* stickers = ClanStickerController::instance();
  stickers->stickerCooldownResetDate = DateTime::MinValue;
  auto picker = [] { return PanelModel::FindOpenPanel<ClanStickerSelectorPanel>(); };
  auto tap = [&] {
    ClanStickerSelectorPanel* open = picker();
    if (!open) open = PanelFactory::CreateClanStickerSelectorPanel();
    EXPECT_NE(open, nullptr);
    engine.Step();
    if (!open || open->cells.empty()) return open;
    EXPECT_PRESS(Settled(), open->cells.front().Get());
    engine.Step();
    return picker();
  };
  {
    SCOPED_TRACE("a failed post");
    EXPECT_EQ(tap(), nullptr) << "the attempt closes the picker";
    ASSERT_TRUE(transport->Answer("/clan/forum/post_message", 500, "{}"));
    engine.Step(2);
    EXPECT_LE(stickers->TimeUntilCooldownReset().TotalSeconds(), 0) << "no cool-down";
    for (const auto& handle : PanelModel::allPanels()) {
      if (auto* alert = dynamic_cast<AlertPanelScript*>(handle.Get())) alert->DestroyPanel(true);
    }
    engine.Step();
  }
  EXPECT_EQ(tap(), nullptr) << "the next tap posts again";
  ASSERT_TRUE(transport->Answer("/clan/forum/post_message", 200, "{}"));
  engine.Step(2);
  ClanStickerSelectorPanel* open = tap();
  ASSERT_NE(open, nullptr) << "within the cool-down the picker stays";
  EXPECT_LT(transport->Find("/clan/forum/post_message"), 0) << "and nothing goes out";
  RichTextLabel* notice = open->spamText.Get();
  ASSERT_TRUE(notice->gameObject()->activeSelf());
  const TimeSpan offset = ZVTime::serverOffset;
  auto told = [&] {
    return LocalizationModel::GetLocalizedStringFormat(
        "CANNOT_SPAM_STICKER_MESSAGE", ZVTool::ShowTimeSpanShort(stickers->TimeUntilCooldownReset(), 2));
  };
  EXPECT_EQ(notice->GetText(), told());
  ZVTime::serverOffset = offset + TimeSpan::FromSeconds(2);
  engine.RunFor(1.05);
  EXPECT_EQ(notice->GetText(), told()) << "rewritten each second";
  ZVTime::serverOffset = offset + TimeSpan::FromSeconds(6);
  engine.RunFor(1.05);
  EXPECT_FALSE(notice->gameObject()->activeSelf()) << "gone with the cool-down";
  ZVTime::serverOffset = offset;
  stickers->stickerCooldownResetDate = DateTime::MinValue;
  ServerVarsModel::clanStickerMessageCooldownInSeconds = savedCoolDown;
  open->DestroyPanel(true);
  engine.Step();
}

// The clan panel opens on the raid tab while the player has an attack left in a running raid,
// else on the chat; the chat tab's badge shows while messages are unread or the check-in can be
// collected.
TEST_F(ClanWiringTest, ThePanelOpensOnTheRaidWithAnAttackLeftAndTheChatTabTellsWhatWaits) {
  Join();
  struct Case {
    const char* what;
    bool attackLeft;
    int unread;
    bool checkInReady;
    ClanTab opensOn;
    bool badge;
  };
  const Case cases[] = {
      {"nothing waits", false, 0, false, ClanTab::Chat, false},
      {"unread messages are read by the chat it opens on", false, 2, false, ClanTab::Chat, false},
      {"an attack left, messages unread", true, 2, false, ClanTab::Raid, true},
      {"an attack left, the check-in ready", true, 0, true, ClanTab::Raid, true},
      {"an attack left, nothing else", true, 0, false, ClanTab::Raid, false},
      {"the check-in ready on the chat", false, 0, true, ClanTab::Chat, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::HookSnapshot<ClanHooks> saved;
    ClanHooks::Get().opensOnRaidTab = [&c] { return c.attackLeft; };
    model->UpdateClanCheckInTimestamp(c.checkInReady ? ZVTime::currentTimeUTC().AddSeconds(-5)
                                                     : ZVTime::currentTimeUTC().AddSeconds(3600));
    model->SetNumberOfNewMessages(c.unread);
    ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
    ASSERT_NE(panel, nullptr);
    engine.Step();
    EXPECT_EQ(panel->tab, c.opensOn);
    EXPECT_EQ(panel->clanChatNotificationIcon.Get()->activeSelf(), c.badge);
    if (c.opensOn == ClanTab::Raid && !c.checkInReady) {
      AnswerClanFetches();  // the raid tab holds the screen until its fetches are answered
      EXPECT_PRESS(Settled(), panel->chatTab.Get());
      engine.Step();
      EXPECT_FALSE(panel->clanChatNotificationIcon.Get()->activeSelf()) << "the chat shown, its messages are read";
    }
    panel->DestroyPanel(true);
    engine.Step();
    saved.Restore();
  }
}

// Opening the clan panel asks for the members only through the raid tab it opens on, and the
// member tab once as it opens: the list a failed fetch left invalid is asked for afresh, so no
// ask is hidden by the cache.
TEST_F(ClanWiringTest, OpeningThePanelAsksForTheMembersOncePerTabThatNeedsThem) {
  Join();
  AnswerClanFetches();
  struct Case {
    const char* what;
    bool attackLeft;
    int asksOnOpening;
  };
  const Case cases[] = {
      {"on the chat", false, 0},
      {"on the raid with an attack left", true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::HookSnapshot<ClanHooks> saved;
    ClanHooks::Get().opensOnRaidTab = [&c] { return c.attackLeft; };
    model->clanMemberCacheInvalid = true;
    ASSERT_EQ(transport->Count("/clan/member/list"), 0);
    ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
    ASSERT_NE(panel, nullptr);
    engine.Step();
    EXPECT_EQ(transport->Count("/clan/member/list"), c.asksOnOpening);
    AnswerClanFetches();
    model->clanMemberCacheInvalid = true;
    EXPECT_PRESS(Settled(), panel->membersTab.Get());
    engine.Step();
    EXPECT_EQ(transport->Count("/clan/member/list"), 1) << "the member tab asks once";
    AnswerClanFetches();
    panel->DestroyPanel(true);
    engine.Step();
    saved.Restore();
  }
}

// The member and information tabs fetch the clan afresh as they open, holding input until the
// answer; a failed answer fades that tab's no-connection icon and the tab still shows what is
// cached.
TEST_F(ClanWiringTest, TheMemberAndInformationTabsFetchAfreshAndSayWhenTheyCannot) {
  Join();
  ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  // The start-up's requests stay unanswered here; only the tabs' own blocks count.
  ScreenBlocker::Reset();
  struct Case {
    const char* what;
    ClanTab tab;
    const char* path;
    int status;
  };
  const Case cases[] = {
      // A failed list leaves the cache invalid, so the next opening asks the server again.
      {"the members failed", ClanTab::Members, "/clan/member/list", 500},
      {"the members answered", ClanTab::Members, "/clan/member/list", 200},
      {"the information answered", ClanTab::Info, "/clan/info", 200},
      {"the information failed", ClanTab::Info, "/clan/info", 500},
  };
  const Json list = Json::array({{{"player_code", "P0"}, {"name", "Ann"}, {"role", "Leader"}},
                                 {{"player_code", "P1"}, {"name", "Bo"}},
                                 {{"player_code", "P2"}, {"name", "Cy"}}});
  const Json members = {{"members", list}};
  const Json info = {{"clan_code", "CLAN01"}, {"name", "Skyriders"}, {"clanMembers", list}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_PRESS(Settled(), panel->chatTab.Get());
    engine.Step();
    EXPECT_PRESS(Settled(), (c.tab == ClanTab::Members ? panel->membersTab : panel->infoTab).Get());
    engine.Step();
    ASSERT_GE(transport->Find(c.path), 0) << "fetched as the tab opens";
    ScreenBlocker* blocker = ScreenBlocker::instance();
    ASSERT_NE(blocker, nullptr);
    EXPECT_TRUE(blocker->IsClearLayerOn() || blocker->IsDimLayerOn()) << "input held until the answer";
    // The join asked for the members too: every request of the path answers alike.
    while (transport->Find(c.path) >= 0) {
      ASSERT_TRUE(transport->Answer(c.path, c.status, (c.tab == ClanTab::Members ? members : info).dump()));
    }
    engine.Step();
    EXPECT_FALSE(blocker->IsClearLayerOn() || blocker->IsDimLayerOn());
    platform::Sprite* icon = (c.tab == ClanTab::Members ? panel->noConnectionIconMemberButton
                                                        : panel->noConnectionIconClanInfoButton).Get();
    ASSERT_NE(icon, nullptr);
    if (c.status == 200) {
      EXPECT_FLOAT_EQ(icon->color.a, 0.0f);
    } else {
      EXPECT_GT(icon->color.a, 0.8f) << "the tab's icon shows";
      engine.RunFor(1.2);
      EXPECT_FLOAT_EQ(icon->color.a, 0.0f) << "and fades";
    }
    EXPECT_FALSE(panel->ShownLines().empty()) << "the tab shows the clan";
  }
}

// A board that does not arrive, or a connection check that fails as the chat's field takes the
// keyboard, shows the post button's no-connection icon and fades it out over a second; the
// field lets go when the check fails.
TEST_F(ClanWiringTest, TheNoConnectionIconFadesWhenTheChatCannotReachTheServer) {
  Join();
  ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  platform::Sprite* icon = panel->noConnectionIcon.Get();
  ASSERT_NE(icon, nullptr);
  EXPECT_FLOAT_EQ(icon->color.a, 0.0f) << "unseen while the chat is connected";
  auto expectFade = [&] {
    engine.Step();
    EXPECT_GT(icon->color.a, 0.8f) << "shown at once";
    EXPECT_FLOAT_EQ(icon->color.r, 1.0f);
    engine.RunFor(1.2);
    EXPECT_FLOAT_EQ(icon->color.a, 0.0f) << "gone after a second";
  };
  {
    SCOPED_TRACE("a failed board");
    for (int i = 0; i < 5 && transport->Find("/clan/forum/board") < 0; ++i) engine.Step();
    ASSERT_TRUE(transport->Answer("/clan/forum/board", 500, "{}"));
    expectFade();
  }
  {
    SCOPED_TRACE("a failed connection check");
    testing_support::HookSnapshot<ZVTimeHooks> saved;
    bool asked = false;
    ZVTimeHooks::Get().requestServerTime = [&asked](ZVTime::ServerTimeReply reply) {
      asked = true;
      reply(false, DateTime::MinValue);
    };
    platform::InputField* field = panel->chatInput.Get()->InputField();
    ASSERT_NE(field, nullptr);
    field->ActivateInputField();
    expectFade();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(field->isFocused()) << "no keyboard without a connection";
    saved.Restore();
  }
}

// While the player may attack in the clan raid, the clan button's quest icon flies in once and
// then the button takes the raid's icon and its flame; the state is asked again after each
// change of the raid and after a fight closes, and leaving the clan ends it.
TEST_F(ClanWiringTest, TheClanButtonFliesInTheAttackLookWhileTheRaidCanBeAttacked) {
  Join();
  GameFacts::Get().setAchievementProgress("ReachStage", ServerVarsModel::unlockStageClan);
  engine.Step(2);
  ClanButtonScript* button = ClanButtonScript::AttachToHud();
  ASSERT_NE(button, nullptr);
  engine.Step();
  ClanRaidModel* raid = ClanRaidModel::instance();
  ASSERT_NE(raid, nullptr);
  platform::GameObject* quest = button->clanQuestIcon.Get()->gameObject();
  platform::ParticleSystem* flame = button->headFlame.Get();
  EXPECT_FALSE(button->inAttackState);
  EXPECT_FALSE(quest->activeSelf());

  raid->IsParticipating = true;
  raid->NextAttackTime = ZVTime::currentTimeUTC().AddSeconds(-5);
  raid->SetAttacksRemaining(2);
  raid->SetRaidState(RaidState::Active);
  EXPECT_TRUE(button->inAttackState);
  EXPECT_TRUE(quest->activeSelf()) << "the quest icon flies in";
  engine.RunFor(0.25);
  EXPECT_GT(quest->transform()->localScale().x, 0.75f);
  EXPECT_LT(quest->transform()->localScale().x, 2.0f);
  engine.RunFor(0.4);
  EXPECT_FALSE(quest->activeSelf());
  EXPECT_EQ(button->icon.Get()->spriteName(), "clanIconClanQuestAvailable");
  EXPECT_TRUE(flame->gameObject()->activeSelf());
  EXPECT_TRUE(flame->isPlaying());
  engine.RunFor(0.6);
  EXPECT_FLOAT_EQ(button->icon.Get()->color.r, 1.0f) << "the icon brightens back";

  raid->SetAttacksRemaining(1);
  EXPECT_FALSE(quest->activeSelf()) << "once per change into the attack state";

  raid->SetAttacksRemaining(0);
  EXPECT_FALSE(button->inAttackState);
  EXPECT_FALSE(flame->gameObject()->activeSelf());
  EXPECT_EQ(button->icon.Get()->spriteName(), "clanButton");

  // The attacks' reset passes without an event of its own; a closed fight asks again.
  raid->AttacksResetTime = ZVTime::currentTimeUTC().AddHours(-1);
  ClanDungeonModel::ClanDungeonExistenceChangedDelegate().Invoke(true, RaidDeckCards{}, RaidType::Clan);
  EXPECT_FALSE(button->inAttackState) << "a fight opening asks nothing";
  ClanDungeonModel::ClanDungeonExistenceChangedDelegate().Invoke(false, RaidDeckCards{}, RaidType::Clan);
  EXPECT_TRUE(button->inAttackState) << "the attacks' reset has passed";

  model->ClearClanFully(false);
  EXPECT_FALSE(button->inAttackState);
  EXPECT_FALSE(flame->gameObject()->activeSelf());
}

// The attack look comes by time alone: after the raid's reply the model waits for the next
// attack to come due, and the button takes the look once it has; coming back to the app asks
// again at once.
TEST_F(ClanWiringTest, TheClanButtonTakesTheAttackLookWhenTheNextAttackComesDue) {
  Join();
  GameFacts::Get().setAchievementProgress("ReachStage", ServerVarsModel::unlockStageClan);
  engine.Step(2);
  ClanButtonScript* button = ClanButtonScript::AttachToHud();
  ASSERT_NE(button, nullptr);
  engine.Step();
  ClanRaidModel* raid = ClanRaidModel::instance();
  ASSERT_NE(raid, nullptr);
  const DateTime now = ZVTime::currentTimeUTC();
  const Json reply{{"player_raid", {{"is_participating", true},
                                    {"attacks_remaining", 2},
                                    {"next_attack_time", now.AddSeconds(90.2)},
                                    {"attacks_reset_time", now.AddHours(5)}}},
                   {"clan_raid", {{"tier", 1}, {"level", 1}, {"raid_id", 3}, {"state", "Active"}}}};
  raid->UpdateRaidAttackEligibility(reply);
  ASSERT_EQ(raid->GetRaidState(), RaidState::Active);
  EXPECT_FALSE(button->inAttackState) << "the next attack is still a minute and a half away";
  EXPECT_EQ(raid->NextAttackEligibilityCheckSeconds(), 91);

  const TimeSpan offset = ZVTime::serverOffset;
  ZVTime::serverOffset = offset + TimeSpan::FromSeconds(92);
  engine.Step(1, 90.0);
  EXPECT_FALSE(button->inAttackState) << "the timer has not come due";
  engine.Step(1, 1.5);
  EXPECT_TRUE(button->inAttackState) << "the next attack came due";

  // Spent, and back in the app after the attacks' reset: asked at once.
  raid->SetAttacksRemaining(0);
  EXPECT_FALSE(button->inAttackState);
  raid->AttacksResetTime = ZVTime::currentTimeUTC().AddHours(-1);
  raid->OnApplicationPause(false);
  EXPECT_TRUE(button->inAttackState) << "the attacks' reset has passed";
  ZVTime::serverOffset = offset;
}

// The shared results list every shared row, at least ten rows (empty ones after the players),
// each with its player's avatar and title, the sharer's row highlighted and scrolled into the
// middle of the list once the screen is drawn.
TEST_F(ClanWiringTest, TheSharedResultsListScrollsToTheSharersRowWithEachPlayersLooks) {
  struct Case {
    const char* what;
    int rows;
    int sharer;  // -1: nobody marked
    int drawn;
  };
  const Case cases[] = {
      {"three rows fill up to ten", 3, 1, 10},
      {"twenty rows, the sharer far down", 20, 17, 20},
      {"twenty rows, nobody marked", 20, -1, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json share = Json::array();
    for (int i = 0; i < c.rows; ++i) {
      share.push_back({{"ID", "X" + std::to_string(i)}, {"rank", i + 1}, {"name", "<i>P" + std::to_string(i) + "</i>"},
                       {"title", i % 2 == 0 ? 2 : 0}, {"stage", 500 - i}, {"avatarID", "Avatar2"},
                       {"frameID", "None"}, {"honour", 0}, {"highlight_player", i == c.sharer}});
    }
    TournamentShareResultsPanelScript* panel = PanelFactory::CreateTournamentShareResults(share.dump(), false);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(static_cast<int>(panel->rowItems.size()), c.drawn);
    const std::string titleText = LocalizationModel::GetLocalizedString("PLAYER_TITLE_2");
    for (int i = 0; i < c.drawn; ++i) {
      const TournamentShareRowItem& item = panel->rowItems[static_cast<size_t>(i)];
      const bool filled = i < c.rows;
      EXPECT_EQ(item.infoGroup.Get()->activeSelf(), filled) << "row " << i;
      if (!filled) continue;
      EXPECT_NE(item.avatar.Get(), nullptr) << "row " << i << " shows its avatar";
      EXPECT_EQ(item.nameText.Get()->GetText(), platform::RichText::Escape("<i>P" + std::to_string(i) + "</i>"));
      if (i % 2 == 0) {
        EXPECT_NE(item.title.find(titleText), std::string::npos) << "row " << i;
        EXPECT_NE(item.title.find("8FE388"), std::string::npos) << "in the title's colour";
      } else {
        EXPECT_TRUE(item.title.empty());
      }
      EXPECT_EQ(item.highlight.Get()->activeSelf(), i == c.sharer);
    }
    EXPECT_EQ(panel->highlightedRow, c.sharer);
    engine.Step(2);
    platform::ScrollView* view = panel->scroll.Get();
    ASSERT_NE(view, nullptr);
    if (c.sharer < 0 || c.rows <= 8) {
      EXPECT_NEAR(view->verticalNormalizedPosition(), 1.0f, 1e-3) << "the list starts at the top";
    } else {
      EXPECT_LT(view->verticalNormalizedPosition(), 0.5f);
      // The sharer's row stands inside the visible list.
      const float rowY = panel->rowItems[static_cast<size_t>(c.sharer)].root.Get()->transform()->position().y;
      const float middle = view->gameObject()->transform()->position().y;
      EXPECT_LT(std::abs(rowY - middle), TournamentShareResultsPanelScript::kListHeight / 2);
    }
    panel->DestroyPanel(true);
    engine.Step();
  }
}

// A shared row shows its player's country flag, drawn, or for a country without a drawing the
// stand-in box with the flag's name (none without a country), and the stage's icon (the
// challenge's own icons on a challenge share); a long name shrinks; a row's tap opens that
// player's profile from the server, an empty row opens nothing.
TEST_F(ClanWiringTest, ASharedRowShowsItsFlagAndStageIconAndOpensItsPlayersProfile) {
  // The flags' sheet as the loaded game has it, whichever test registered it before or not.
  testing_support::TempDir sheets;
  ASSERT_TRUE(startup_test::RegisterDrawnSheet(sheets.path(), CountryFlag::kCollection));
  struct Row {
    const char* name;
    const char* flag;
    int points;
    bool drawn;
  };
  const Row rows[] = {
      {"Abcdefghij", "DE", 38, true},
      {"Abcdefghijk", "", 31, false},
      {"Abcdefghijklmn", "SE", 29, true},
      {"Abcdefghijklmno", "JP", 21, true},
      {"\u00c5s\u00e9ngr\u00efmur", "NO", 38, false},  // ten characters in more bytes
  };
  Json share = Json::array();
  for (size_t i = 0; i < std::size(rows); ++i) {
    share.push_back({{"ID", "X" + std::to_string(i)}, {"rank", i + 1}, {"name", rows[i].name},
                     {"title", 0}, {"stage", 250}, {"flag", rows[i].flag}, {"avatarID", "Avatar2"},
                     {"frameID", "None"}, {"honour", i == 0 ? 3 : 0}, {"highlight_player", false}});
  }
  for (const bool challenge : {false, true}) {
    SCOPED_TRACE(challenge ? "a challenge share" : "a regular share");
    TournamentShareResultsPanelScript* panel = PanelFactory::CreateTournamentShareResults(share.dump(), challenge);
    ASSERT_NE(panel, nullptr);
    const std::string icon = challenge ? BackgroundModel::GetCTStageIconName(250)
                                       : BackgroundModel::instance()->GetStageIconName(250, CharacterType::ZezadEvudiz, true);
    for (size_t i = 0; i < std::size(rows); ++i) {
      SCOPED_TRACE(i);
      const TournamentShareRowItem& item = panel->rowItems[i];
      EXPECT_EQ(TournamentShareResultsPanelScript::NameFontPoints(static_cast<int>(i == 4 ? 10 : std::strlen(rows[i].name))),
                rows[i].points);
      EXPECT_NEAR(item.nameText.Get()->label()->fontSize, 0.15f * static_cast<float>(rows[i].points) / 38.0f, 1e-5);
      platform::Sprite* flag = item.countrySprite.Get();
      EXPECT_EQ(flag->gameObject()->activeSelf(), *rows[i].flag != 0);
      if (*rows[i].flag) {
        EXPECT_EQ(flag->spriteName(), std::string("CountryFlag_") + rows[i].flag);
        const platform::SpriteCollection* drawnIn = flag->collection();
        EXPECT_EQ(drawnIn != nullptr && drawnIn->name() == CountryFlag::kCollection, rows[i].drawn);
        EXPECT_EQ(flag->showName, !rows[i].drawn) << "the stand-in box names its flag";
      }
      EXPECT_EQ(item.stageSprite.Get()->spriteName(), icon);
      EXPECT_EQ(item.stageText.Get()->GetText(), i == 0 ? "III - 250" : "250");
    }
    panel->DestroyPanel(true);
    engine.Step();
  }

  TournamentShareResultsPanelScript* panel = PanelFactory::CreateTournamentShareResults(share.dump(), false);
  ASSERT_NE(panel, nullptr);
  engine.Step();
  // The empty rows after the players open nothing.
  EXPECT_PRESS(Settled(), panel->rowItems[std::size(rows)].button.Get());
  engine.Step();
  EXPECT_EQ(transport->Find("/player/info"), -1);
  EXPECT_PRESS(Settled(), panel->rowItems[2].button.Get());
  ASSERT_TRUE(transport->Answer("/player/info", 200,
                                Json{{"player_code", "X2"}, {"name", "Abcdefghijklmn"}, {"current_avatar", "Avatar2"},
                                     {"avatar_frame_id", "None"}, {"current_title", 0}}
                                    .dump()));
  engine.Step(2);
  ClanMemberInfoPanel* profile = nullptr;
  for (const auto& handle : PanelModel::allPanels()) {
    if (auto* p = dynamic_cast<ClanMemberInfoPanel*>(handle.Get()); p && !p->markForDestroy) profile = p;
  }
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->playerData.playerID, "X2");
}

// The members tab lists the clan by progress (highest stage, then raid experience), each row
// with its rank, the name as typed (the player's own as last set, framed), the role with its
// badge, the weekly tickets and the stage, the alternate tints on every second row and a name's
// size shrinking as it grows; the list follows a member who leaves.
TEST_F(ClanWiringTest, TheMembersTabListsByProgressInRowsOfTheirOwnCells) {
  AccountModel* account = AccountModel::instance();
  ASSERT_NE(account, nullptr);
  account->supportCode("ME0001");
  account->displayName = "Renamed Me";
  auto member = [](const char* code, const char* name, const char* role, double stage, double xp, int tickets) {
    return Json{{"player_code", code}, {"name", name}, {"role", role}, {"max_stage", stage},
                {"total_raid_player_xp", xp}, {"weekly_ticket_count", tickets}, {"country_code", "DE"}};
  };
  model->SetMyClan(Clan(Json{{"clan_code", "CLAN01"},
                             {"name", "Skyriders"},
                             {"clanMembers", Json::array({member("P0", "<b>Ann</b>", "Leader", 300, 10, 5),
                                                          member("ME0001", "Me", "Member", 500, 0, 2),
                                                          member("P2", "Cyrus the very long", "Elder", 300, 50, 0),
                                                          member("P3", "Dee", "Member", 10, 0, 1)})}}));
  // Ann led the last season's ranking.
  ClanMember ann = *model->myClan->GetMember("P0");
  ann.seasonRankPosInfo = Json{{"previous_rank", 0.0001}, {"previous_currency", 100000000}};
  model->myClan->ModifyMember(ann);
  model->hasSeenRaidWelcomePanel = true;
  ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  EXPECT_PRESS(Settled(), panel->membersTab.Get());
  engine.Step();
  ClanMemberListSubPanel* list = panel->memberList.Get();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->gameObject()->activeInHierarchy());
  ASSERT_EQ(list->rows.size(), 4u);
  struct Row {
    const char* rank;
    const char* name;
    const char* role;
    const char* tickets;
    const char* stage;
    bool own;
  };
  const Row rows[] = {
      {"1", "Renamed Me", "Member", "2", "500", true},
      {"2", "Cyrus the very long", "Elder<sprite name=knight>", "0", "300", false},
      {"3", "<b>Ann</b>", "Leader<sprite name=leader>", "5", "300", false},
      {"4", "Dee", "Member", "1", "10", false},
  };
  // What a label shows: its characters, markup read as markup.
  auto text = [](const platform::Handle<RichTextLabel>& label) {
    std::string shown;
    if (!label.Get()) return shown;
    for (const platform::RichTextRun& run : platform::RichText::Parse(label.Get()->GetText(), 1.0f)) shown += run.text;
    return shown;
  };
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(rows[i].name);
    const ClanMemberListItemScript* row = list->rows[i].Get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(text(row->rankText), rows[i].rank);
    EXPECT_EQ(text(row->nameText), rows[i].name);
    EXPECT_EQ(row->roleText.Get()->GetText(), rows[i].role);
    EXPECT_EQ(text(row->weeklyTicketsText), rows[i].tickets);
    EXPECT_EQ(text(row->stageText), rows[i].stage);
    EXPECT_EQ(row->playerBorder.Get()->activeSelf(), rows[i].own);
    const bool alternate = i % 2 == 1;
    EXPECT_EQ(row->nameBG.Get()->color, alternate ? row->nameAltColor : ClanMemberListItemScript::kCellColor);
    EXPECT_EQ(row->stageBG.Get()->color, alternate ? row->stageAltColor : ClanMemberListItemScript::kCellColor);
    EXPECT_EQ(row->flagImage.Get()->spriteName(), "CountryFlag_DE");
    EXPECT_EQ(row->seasonRankBadge.Get()->gameObject()->activeSelf(), i == 2) << "only a ranked member's badge";
  }
  EXPECT_LT(list->rows[1].Get()->nameText.Get()->label()->fontSize, list->rows[3].Get()->nameText.Get()->label()->fontSize)
      << "a long name shrinks";
  EXPECT_EQ(list->ticketsHeaderText.Get()->GetText().rfind("<sprite name=clan_morale>\n/", 0), 0u);

  // Dee leaves: the list follows the clan.
  model->myClan->RemoveMember("P3");
  engine.Step();
  ASSERT_EQ(list->rows.size(), 3u);
  EXPECT_EQ(text(list->rows[2].Get()->nameText), "<b>Ann</b>");
}

// A member's row shows the avatar in its frame and the title in its colour (the player's own as
// last set); its button fetches another player's whole profile once, whose raid level gives the
// base damage the profile shows, and opens it again without asking; a failed fetch says so and
// is asked again next time.
TEST_F(ClanWiringTest, AMembersRowShowsItsLooksAndFetchesTheProfileOnce) {
  AccountModel* account = AccountModel::instance();
  ASSERT_NE(account, nullptr);
  account->supportCode("ME0001");
  const PlayerTitleModel* titles = PlayerTitleModel::instance();
  ASSERT_NE(titles, nullptr);
  ASSERT_FALSE(titles->TitleInfoData.empty());
  const auto& [titleId, title] = *titles->TitleInfoData.begin();
  const RaidTraitModel* traits = RaidTraitModel::instance();
  ASSERT_NE(traits, nullptr);
  ASSERT_NE(traits->GetRaidPlayerInfo(3), nullptr);
  const Json members = Json::array({{{"player_code", "P0"}, {"name", "Ann"}, {"max_stage", 300},
                                     {"current_avatar", "Avatar2"}, {"current_title", titleId}},
                                    {{"player_code", "P1"}, {"name", "Bo"}, {"max_stage", 200},
                                     {"current_avatar", "Avatar3"}},
                                    {{"player_code", "ME0001"}, {"name", "Me"}, {"max_stage", 100},
                                     {"current_title", 0}}});
  model->SetMyClan(Clan(Json{{"clan_code", "CLAN01"}, {"name", "Skyriders"}, {"clanMembers", members}}));
  model->hasSeenRaidWelcomePanel = true;
  ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  EXPECT_PRESS(Settled(), panel->membersTab.Get());
  AnswerClanFetches(members);
  ClanMemberListSubPanel* list = panel->memberList.Get();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->rows.size(), 3u);
  ClanMemberListItemScript* ann = list->rows[0].Get();
  ClanMemberListItemScript* bo = list->rows[1].Get();
  ClanMemberListItemScript* me = list->rows[2].Get();
  auto icon = [](const ClanMemberListItemScript* row) -> const platform::Sprite* {
    const platform::GameObject* shown = row->avatarDisplay.Get();
    const AvatarDisplay* display = shown ? shown->GetComponent<AvatarDisplay>() : nullptr;
    return display ? display->avatarIcon.Get() : nullptr;
  };
  ASSERT_NE(icon(ann), nullptr);
  ASSERT_NE(icon(bo), nullptr);
  EXPECT_TRUE(icon(ann)->spriteName() != icon(bo)->spriteName() || icon(ann)->color != icon(bo)->color)
      << "each row its member's avatar";
  EXPECT_TRUE(ann->titleText.Get()->gameObject()->activeSelf());
  EXPECT_EQ(ann->titleText.Get()->GetText(), LocalizationModel::GetLocalizedString(title.TitleLocKey));
  EXPECT_EQ(ann->titleText.Get()->label()->color, title.TextColor);
  EXPECT_FALSE(bo->titleText.Get()->gameObject()->activeSelf()) << "no title, none shown";
  // The own row takes the title the player wears now, not the one the server last had.
  EXPECT_EQ(me->clanMember->playerTitle, PlayerProfileSources::Get().playerTitle());

  auto openProfile = []() -> ClanMemberInfoPanel* {
    ClanMemberInfoPanel* profile = nullptr;
    for (const auto& handle : PanelModel::allPanels()) {
      if (auto* p = dynamic_cast<ClanMemberInfoPanel*>(handle.Get()); p && !p->markForDestroy) profile = p;
    }
    return profile;
  };
  EXPECT_PRESS(Settled(), ann->infoButton.Get());
  engine.Step();
  ASSERT_TRUE(transport->Answer("/player/info", 200,
                                Json{{"player_code", "P0"}, {"name", "Ann"}, {"player_raid_level", 3},
                                     {"current_avatar", "Avatar2"}}
                                    .dump()));
  engine.Step(3);
  ClanMemberInfoPanel* profile = openProfile();
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->playerData.raidPlayerLevel, traits->GetRaidPlayerInfo(3)->PlayerLevel);
  EXPECT_DOUBLE_EQ(profile->playerData.raidBaseDamage, traits->GetRaidBaseDamage(3));
  EXPECT_TRUE(ann->clanMember->isPlayerDataCached);
  profile->DestroyPanel(true);
  engine.Step();
  const int sent = transport->sent;
  EXPECT_PRESS(Settled(), ann->infoButton.Get());
  engine.Step(3);
  EXPECT_EQ(transport->sent, sent) << "fetched once";
  ASSERT_NE(openProfile(), nullptr);
  EXPECT_DOUBLE_EQ(openProfile()->playerData.raidBaseDamage, traits->GetRaidBaseDamage(3));
  openProfile()->DestroyPanel(true);
  engine.Step();

  const size_t blocks = ScreenBlocker::dimBlockers.size() + ScreenBlocker::clearBlockers.size();
  EXPECT_PRESS(Settled(), bo->infoButton.Get());
  engine.Step();
  EXPECT_EQ(ScreenBlocker::dimBlockers.size() + ScreenBlocker::clearBlockers.size(), blocks + 1)
      << "input held while the profile is fetched";
  ASSERT_TRUE(transport->Answer("/player/info", 500, "{}"));
  engine.Step(3);
  EXPECT_EQ(openProfile(), nullptr);
  EXPECT_FALSE(bo->clanMember->isPlayerDataCached);
  const AlertPanelScript* alert = nullptr;
  for (const auto& handle : PanelModel::allPanels()) {
    if (auto* a = dynamic_cast<AlertPanelScript*>(handle.Get()); a && !a->markForDestroy) alert = a;
  }
  EXPECT_NE(alert, nullptr) << "the failure is told";
  EXPECT_EQ(ScreenBlocker::dimBlockers.size() + ScreenBlocker::clearBlockers.size(), blocks) << "input comes back";
}

// A name's size steps down above 11 and above 14 characters, counted as characters.
TEST_F(ClanWiringTest, AMemberNamesSizeStepsDownAsItGrows) {
  struct Case {
    int characters;
    int points;
  };
  const Case cases[] = {{11, 27}, {12, 25}, {14, 25}, {15, 23}, {30, 23}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.characters);
    EXPECT_FLOAT_EQ(ClanMemberListItemScript::NameFontSize(c.characters),
                    ClanMemberListItemScript::kNameFontSize * static_cast<float>(c.points) / 27.0f);
  }
}

}  // namespace
