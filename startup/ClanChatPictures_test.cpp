// Pictures of the clan chat for a person to look at: with SKYREND_PANEL_PICTURES set to a folder
// (and a display, e.g. under xvfb-run), the real play scene is drawn with the clan panel's chat
// open on a board whose last three messages were unread (the new-messages divider before them),
// under the holiday progress and over the check-in box,
// with the members tab, and with a shared tournament result open, into <folder>/clan-<screen>.png. Without the variable
// the tests are skipped.
#include <gtest/gtest.h>

#include <string>

#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "clan/ui/ClanScreens.h"
#include "foundation/ZVTime.h"
#include "platform/net/Json.h"
#include "profile/PlayerTitleModel.h"
#include "server/ServerVarsModel.h"
#include "startup/PicturesTestSupport.h"
#include "testing/HookSnapshot.h"
#include "tournaments/ui/TournamentShareResults.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace {

using Json = platform::Json;

class ClanChatPicturesTest : public startup_test::PicturesTest {
 protected:
  void SetUp() override {
    PicturesTest::SetUp();
    if (!Started()) return;
    ClanHooks::Get().playerCode = [] { return std::string("P0"); };
    ClanModel::instance()->SetMyClan(
        Clan(Json{{"clan_code", "CLAN01"},
                  {"name", "Skyriders"},
                  {"clanMembers", Json::array({{{"player_code", "P0"}, {"name", "Ann"}, {"role", "Leader"}},
                                               {{"player_code", "P1"}, {"name", "Bo"}},
                                               {{"player_code", "P2"}, {"name", "Cy"}}})}}));
    // Told about the raids already: the welcome would cover the panels.
    ClanModel::instance()->hasSeenRaidWelcomePanel = true;
    engine.Step(10, 1.0 / 60);
    // The start-up's requests stay unanswered here; their block would dim the pictures.
    ScreenBlocker::Reset();
  }
  void Picture(const std::string& name) {
    engine.Step(60, 1.0 / 60);
    PicturesTest::Picture("clan-" + name);
  }
  testing_support::HookSnapshot<ClanHooks> hooks_;
};

TEST_F(ClanChatPicturesTest, TheChatWithItsNewMessagesDivider) {
  ClanModel* model = ClanModel::instance();
  const char* lines[][2] = {{"P1", "Morning, everyone!"}, {"P2", "Raid starts in an hour"},
                            {"P0", "I'll be there"},      {"P1", "Who has tickets left?"},
                            {"P2", "Two here"},           {"P1", "Ship crate shared, grab it"},
                            {"P2", "Thanks Bo!"},         {"P1", "Thunder Volley is ready"},
                            {"P2", "Remember to spend every ticket before the weekly reset, the clan's loyalty "
                                   "depends on it and the boss only falls when everyone attacks"},
                            {"P0", "On it"}};
  std::int64_t id = 0;
  for (const auto& line : lines) {
    ClanMessage m;
    m.id = ++id;
    m.clanMessageType = ClanMessageType::Message;
    m.memberPlayerId = line[0];
    m.memberName = std::string(line[0]) == "P0" ? "Ann" : std::string(line[0]) == "P1" ? "Bo" : "Cy";
    m.isMe = std::string(line[0]) == "P0";
    m.message = line[1];
    model->cachedClanMessages.push_back(m);
    model->cachedClanMessageIDs.insert(m.id);
  }
  model->SetNumberOfNewMessages(3);
  // The holiday progress over the list and the check-in box counting down under it.
  ClanHooks::Get().isHolidayEventRunning = [] { return true; };
  model->UpdateClanCheckInTimestamp(ZVTime::currentTimeUTC().AddSeconds(3 * 3600 + 25 * 60));
  ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(panel, nullptr);
  Picture("chat-divider");
  EXPECT_EQ(panel->RowOfMessage(8), panel->RowOfMessage(7) + 2) << "the divider between them";
}

TEST_F(ClanChatPicturesTest, TheRaidWelcomeWithItsGuide) {
  const std::string url = ServerVarsModel::newPlayerRaidAttackGuideURL;
  ServerVarsModel::newPlayerRaidAttackGuideURL = "https://guide.example/raids";
  ClanModel::instance()->hasSeenRaidWelcomePanel = false;
  ASSERT_NE(PanelFactory::CreateClanMainPanel(), nullptr);
  Picture("raid-welcome");
  ServerVarsModel::newPlayerRaidAttackGuideURL = url;
}

TEST_F(ClanChatPicturesTest, TheMembersTab) {
  Json members = Json::array();
  const char* names[] = {"Ann", "Bo", "Cy", "Dmitri the Unbroken", "Eve", "Finnegan", "Gus", "Hale", "Ivy", "Jo",
                         "Kim", "Lu", "Mo", "Ned"};
  const char* roles[] = {"Leader", "Member", "CoLeader", "Elder", "CoLeaderAdmin", "Member", "Elder"};
  const char* countries[] = {"DE", "US", "FR", "JP", ""};
  // Every third member wears a title; each an avatar of its own.
  const PlayerTitleModel* titles = PlayerTitleModel::instance();
  const int title = titles && !titles->TitleInfoData.empty() ? titles->TitleInfoData.begin()->first : 0;
  for (int i = 0; i < 14; ++i) {
    members.push_back({{"player_code", "P" + std::to_string(i)}, {"name", names[i]}, {"role", roles[i % 7]},
                       {"max_stage", 2400 - 97 * i}, {"weekly_ticket_count", (i * 7) % 20},
                       {"country_code", countries[i % 5]}, {"current_avatar", "Avatar" + std::to_string(i % 6 + 1)},
                       {"current_title", i % 3 == 0 ? title : 0}});
  }
  ClanModel::instance()->SetMyClan(Clan(Json{{"clan_code", "CLAN01"}, {"name", "Skyriders"}, {"clanMembers", members}}));
  ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(panel, nullptr);
  panel->ShowTab(ClanTab::Members);
  ScreenBlocker::Reset();
  Picture("members");
  EXPECT_EQ(panel->ShownMembers().size(), 14u);
  EXPECT_GT(panel->memberList.Get()->scrollRect.Get()->verticalNormalizedPosition(), 0.99f) << "the list opens at its top";
}

TEST_F(ClanChatPicturesTest, ASharedTournamentResult) {
  Json share = Json::array();
  for (int i = 0; i < 14; ++i) {
    share.push_back({{"ID", "X" + std::to_string(i)}, {"rank", i + 1}, {"name", "Player " + std::to_string(i + 1)},
                     {"title", i % 3 == 0 ? 2 : 0}, {"stage", 900 - 13 * i}, {"avatarID", "Avatar" + std::to_string(1 + i % 5)},
                     {"frameID", "None"}, {"honour", i < 2 ? 3 : 0}, {"highlight_player", i == 11}});
  }
  ASSERT_NE(PanelFactory::CreateTournamentShareResults(share.dump(), false), nullptr);
  Picture("share-results");
}

}  // namespace
