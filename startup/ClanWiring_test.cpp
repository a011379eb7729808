// The clans through the real loading and play scenes: the models stand in the play scene and
// answer the other folders, the ship comes with the clan, the HUD's clan button opens the clan
// panel whose chat shows another member's hostile text as typed, and the player's own crate
// opens without a request.
#include <gtest/gtest.h>

#include "battle/swordmaster/PlayerControllerHooks.h"
#include "clan/ClanController.h"
#include "clan/ClanModel.h"
#include "clan/battlefield/ClanShipController.h"
#include "clan/ui/ClanScreens.h"
#include "foundation/PlayerProfileSources.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "player/model/PlayerModel.h"
#include "ui/ZVInputFieldScript.h"
#include "platform/ui/RichText.h"
#include "player/screens/PlayerScreensHooks.h"
#include "skills/SkillHooks.h"
#include "startup/StartupTestSupport.h"
#include "ui/PanelModel.h"

namespace {

using Json = platform::Json;

class ClanWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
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
  }
  ClanMainPanel* OpenMainPanel() {
    for (const auto& handle : PanelModel::allPanels()) {
      if (auto* panel = dynamic_cast<ClanMainPanel*>(handle.Get())) return panel;
    }
    return nullptr;
  }
  ClanModel* model = nullptr;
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

TEST_F(ClanWiringTest, TheHudButtonOpensTheChatWhichShowsAMembersTextAsTyped) {
  Join();
  // The button shows to a member from the next frame on.
  engine.Step(2);
  ClanButtonScript* button = ClanButtonScript::AttachToHud();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->gameObject()->activeInHierarchy());
  ASSERT_NE(button->button.Get(), nullptr);
  button->button.Get()->onClick.Invoke();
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
  EXPECT_EQ(ClanButtonScript::BadgeNumber(model->NumberOfNewMessages(), true), 2);
}

TEST_F(ClanWiringTest, TheScreensCreateAClanAndPostToItsChat) {
  ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  ASSERT_NE(panel->createButton.Get(), nullptr);
  if (PlayerModel* player = PlayerModel::instance()) {
    player->wallet().SetDiamondReceivedServer(1000);
  }
  panel->createButton.Get()->onClick.Invoke();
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
  panel->postButton.Get()->onClick.Invoke();
  const int at = transport->Find("/clan/forum/post_message");
  ASSERT_GE(at, 0);
  const Json body = Json::parse(transport->pending[static_cast<size_t>(at)].request.body.value_or(""),
                                nullptr, false);
  EXPECT_EQ(body["message"], "Hello, clan!");
  EXPECT_EQ(body["message_type"], "Message");
}

TEST_F(ClanWiringTest, ThePlayersOwnCrateOpensWithoutARequest) {
  Join();
  ClanShipController* ship = ClanShipController::instance();
  ASSERT_NE(ship, nullptr);
  const int before = transport->Count("/perks/activate");
  SkillHooks::Get().addClanCrate();
  EXPECT_EQ(ship->cratesOpened, 1);
  EXPECT_EQ(transport->Count("/perks/activate"), before);
}

}  // namespace
