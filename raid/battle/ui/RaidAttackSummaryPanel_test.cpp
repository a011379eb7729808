/*
 * Runs the raid attack summary screen against an in-process engine and a held server transport,
 * checking what it shows, what it sends and how it lets the player go. Most tests fight a short
 * real raid: taps land on one lord, the fight is ended by hand, and the panel that opens is
 * inspected and pressed. The others build the panel straight from a record, as clan chat does,
 * with no fight behind it. Server answers arrive only when a test releases them, so the state
 * before and after an answer can be checked apart.
 */
#include "raid/battle/ui/RaidAttackSummaryPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "clan/ClanModel.h"
#include "foundation/SaveDict.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "raid/ClanDungeonScript.h"
#include "raid/ClanRaidModel.h"
#include "raid/RaidTestFixture.h"
#include "raid/RaidFightHooks.h"
#include "raid/battle/RaidAttackSubmission.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/ui/CardUISlot.h"
#include "raid/modes/clan/ui/DeckSelectorHooks.h"
#include "server/ServerAPI.h"
#include "server/ServerRequest.h"
#include "server/ServerTestSupport.h"
#include "testing/HookSnapshot.h"
#include "testing/ScreenPress.h"
#include "ui/PanelModel.h"

namespace {

using raid_test::Json;

// Holds the models the panel and the fight reach through their static accessors, so these must
// exist before Fight or a panel factory runs. Fight drives the raid and Press the finger.
class RaidAttackSummaryPanelTest : public raid_test::RaidFixture {
 protected:
  void SetUp() override {
    RaidFixture::SetUp();
    // Taken before the transport and the player's identity are replaced below, and released in
    // TearDown before the base fixture goes down.
    guard_ = std::make_unique<server_test::ClientStateGuard>();
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("no_ad_id", "player123", "token");
    panels = platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
    clans = platform::GameObject::Create("ClanModel")->AddComponent<ClanModel>();
    // A default clan is still a clan: myClan then holds a value, so the player counts as a member.
    clans->myClan = Clan{};
    raidModel = platform::GameObject::Create("ClanRaidModel")->AddComponent<ClanRaidModel>();
    cards = platform::GameObject::Create("RaidCardModel")->AddComponent<RaidCardModel>();
    // The model loads an empty save first, then the card list in the server's form. The level 10
    // given here is the one the card test expects back in the contribution.
    SaveDict<ISavableGlobal> newGame;
    cards->LoadFromSaveDict(newGame);
    cards->LoadCardsFromDict(Json{{"cards", Json::array({Json{{"skill_name", "SkullBash"}, {"level", 10},
                                                              {"quantity_received", 1}, {"quantity_spent", 0}}})}},
                             false);
    // Stands in for the player's own profile. The share string test looks for these same four
    // values after the round trip, so change them in both places.
    RaidFightHooks::Get().ownProfileRecord = [] {
      ClanMember me;
      me.playerName = "Borislav";
      me.raidPlayerLevel = 7;
      me.avatarID = "Avatar3";
      me.frameID = "Frame2";
      return std::optional<ClanMember>(me);
    };
    // Connected before any fight starts, so the list holds the whole history: one fight opened and
    // left reads {true, false}, and a panel from chat leaves it empty.
    existence_ = ClanDungeonModel::ClanDungeonExistenceChangedDelegate().Connect(
        [this](bool exists, const RaidDeckCards&, RaidType) { existence.push_back(exists); });
  }
  void TearDown() override {
    // A failed ASSERT returns from the test with its fight still live. It is destroyed and the
    // engine stepped while the models still exist, and only then is the panel list cleared.
    if (ClanDungeonScript* live = ClanDungeonModel::currentDungeon()) live->DestroyDungeon();
    engine_.Step();
    PanelModel::allPanels().clear();
    guard_.reset();
    RaidFixture::TearDown();
  }

  // A fight of `taps` taps with the deck, ended and given the second its summary waits.
  RaidAttackSummaryPanel* Fight(RaidType type, int taps, const RaidDeckCards& deck = {}) {
    // The one lord is at once the only blueprint, the whole sequence and the current enemy.
    Json lord = Blueprint(1e9, 1e9, 0, "Enemy1");
    const Json dict{{"area_id", "Area1"}, {"blueprints", Json::array({lord})},
                    {"sequence", Json::array({"Enemy1"})}, {"current", lord}};
    ClanDungeonScript* scene = ClanDungeonModel::CreateClanDungeon(*RaidData::TryParse(dict, type), deck, -1);
    // The entrance is played out, with a tenth of a second to spare, before the first tap.
    engine_.RunFor(ClanDungeonScript::kFirstLordEntrance + 0.1);
    // One tap a frame, so a fight of 60 taps also gives the deck 60 frames to act in.
    for (int i = 0; i < taps; ++i) {
      scene->OnPlayerTappedMonsterPart({0, 0}, RaidEnemyPart::BodyHead);
      engine_.Step();
    }
    // Ends the fight directly instead of running its clock out. The panel opens after a delay; if
    // none did, the search returns null, which is why callers assert the result first.
    scene->EndGame();
    engine_.RunFor(ClanDungeonScript::kEndPanelDelay + 0.1);
    return platform::GameObject::FindObjectOfType<RaidAttackSummaryPanel>();
  }
  // A press as a finger makes it, once the summary has opened.
  void Press(const platform::Button* button) {
    // Half a second passes first, so a press made straight after Fight meets an opened panel.
    engine_.RunFor(0.5);
    EXPECT_PRESS(engine_, button);
  }

  // Keeps each request unanswered until AnswerAll, which is what lets a test look at the panel
  // while it waits.
  std::shared_ptr<server_test::HeldTransport> transport = std::make_shared<server_test::HeldTransport>();
  PanelModel* panels = nullptr;
  ClanModel* clans = nullptr;
  ClanRaidModel* raidModel = nullptr;
  RaidCardModel* cards = nullptr;
  std::vector<bool> existence;
  testing_support::TouchScreen screen_{engine_};

 private:
  // Covers both hook sets replaced here and is built with the fixture, before SetUp changes the
  // first. One test's hook captures a local counter by reference, so it must not outlive that
  // test.
  testing_support::HookSnapshot<RaidFightHooks, DeckSelectorHooks> hooks_;
  platform::Connection existence_;
  std::unique_ptr<server_test::ClientStateGuard> guard_;
};

TEST_F(RaidAttackSummaryPanelTest, APracticeFightEndsInItsSummaryAndExitClosesIt) {
  RaidAttackSummaryPanel* panel = Fight(RaidType::Practice, 5);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Record().TapCount, 5);
  // Fought without a deck, so taps are the only source and their damage must equal the total.
  EXPECT_DOUBLE_EQ(panel->Record().DamageFromTaps, panel->Record().TotalDamage);
  EXPECT_GT(panel->Record().TotalDamage, 0);
  EXPECT_TRUE(transport->requests.empty());
  // Never submitted: the player fights again or leaves.
  EXPECT_TRUE(panel->retryButton->gameObject()->activeInHierarchy());
  EXPECT_FALSE(panel->submitButton->gameObject()->activeInHierarchy());
  EXPECT_FALSE(panel->continueButton->gameObject()->activeInHierarchy());
  EXPECT_FALSE(panel->shareButton->gameObject()->activeInHierarchy());
  Press(panel->exitButton.Get());
  EXPECT_EQ(ClanDungeonModel::currentDungeon(), nullptr);
  // The fight was announced once when created and once when exit destroyed it, with nothing in
  // between.
  EXPECT_EQ(existence, (std::vector<bool>{true, false}));
}

// The summary of a fight with a levelled card: the card's row shows what it dealt, the record
// names the attacker in his looks, and its share string reads back whole.
TEST_F(RaidAttackSummaryPanelTest, ACardThatDealtDamageShowsItAndTheShareStringReadsBackWhole) {
  RaidAttackSummaryPanel* panel = Fight(RaidType::Practice, 60, {RaidCardID::SkullBash});
  ASSERT_NE(panel, nullptr);
  const RaidAttackSummaryData& record = panel->Record();
  ASSERT_EQ(record.CardContributions.size(), 1u);
  const auto& [card, contribution] = record.CardContributions[0];
  EXPECT_EQ(card, RaidCardID::SkullBash);
  EXPECT_GT(contribution.stacksOrDamage, 0);
  EXPECT_EQ(contribution.cardLevel, 10);
  ASSERT_EQ(panel->CardRows().size(), 1u);
  const RaidSummaryItem* row = panel->CardRows()[0].Get();
  EXPECT_EQ(row->amountText->GetText(), ZVTool::ShowDoubleInShortString(contribution.stacksOrDamage, true));
  // The line above would also pass if the amount were formatted as zero on both sides; this rules
  // that out.
  EXPECT_NE(row->amountText->GetText(), "0");
  EXPECT_EQ(row->cardUISlot->Card(), RaidCardID::SkullBash);
  // Every region the taps hit shows its damage.
  const RaidAttackSummaryGorakDamageScript* head = panel->DamageDisplay(RaidEnemyTargetPart::Head);
  ASSERT_NE(head, nullptr);
  EXPECT_GT(head->bodyDamage, 0);
  EXPECT_TRUE(head->bodyDamageText->gameObject()->activeSelf());

  const std::optional<RaidAttackSummaryData> read = RaidAttackSummaryData::TryParse(record.GenerateChatString());
  ASSERT_TRUE(read.has_value()) << record.GenerateChatString();
  EXPECT_EQ(read->PlayerName, "Borislav");
  EXPECT_EQ(read->PlayerLevel, 7);
  EXPECT_EQ(read->AvatarID, "Avatar3");
  EXPECT_EQ(read->AvatarFrameId, "Frame2");
  EXPECT_EQ(read->Type, RaidType::Practice);
  EXPECT_EQ(read->TapCount, 60);
  // Contributions are compared whole, card by card, while the damage by region is compared only by
  // its number of entries.
  EXPECT_EQ(read->CardContributions, record.CardContributions);
  EXPECT_EQ(read->PartsDamage.size(), record.PartsDamage.size());
  EXPECT_EQ(read->EnchantedHexColor, record.EnchantedHexColor);
  EXPECT_EQ(read->EnchantedHexColor.size(), 8u);
}

// The server found a level out of step: leaving the summary reads the player's state again.
TEST_F(RaidAttackSummaryPanelTest, ARefusalForALevelOutOfStepSyncsThePlayerOnLeaving) {
  int syncs = 0;
  DeckSelectorHooks::Get().syncPlayerExplicit = [&] { ++syncs; };
  RaidAttackSummaryPanel* panel = Fight(RaidType::Clan, 3);
  ASSERT_NE(panel, nullptr);
  // The refusal travels inside a reply whose transport status is 200: the 409 and the level error
  // are in the body, so the panel has to read the body to learn that the attack was not taken.
  const Json refusal{{"_error", {{"http_code", 409}, {"message", "refused"},
                                 {"extra", {{"attack_log_errors", {{"desync_skill_level", true}}}}}}}};
  transport->AnswerAll({200, "OK", refusal.dump()});
  engine_.RunFor(1.1);
  EXPECT_FALSE(panel->Submission()->didSubmitAttack);
  EXPECT_FALSE(panel->shareButton->gameObject()->activeInHierarchy()) << "nothing was taken to share";
  // Still zero after the refusal has been handled: the sync belongs to leaving, and the press on
  // continue below brings it to exactly one.
  EXPECT_EQ(syncs, 0);
  Press(panel->continueButton.Get());
  EXPECT_EQ(syncs, 1);
  EXPECT_EQ(ClanDungeonModel::currentDungeon(), nullptr);
}

TEST_F(RaidAttackSummaryPanelTest, AClanAttackIsSubmittedAndTheFightWaitsForTheAnswer) {
  RaidAttackSummaryPanel* panel = Fight(RaidType::Clan, 3);
  ASSERT_NE(panel, nullptr);
  // The request is already out when the panel is first seen, with no press needed to submit a clan
  // attack.
  ASSERT_EQ(transport->requests.size(), 1u);
  EXPECT_NE(transport->requests[0].url.find("/raid/log_attack"), std::string::npos);
  // A submitted attack offers no way out but continue, which waits for the answer.
  EXPECT_FALSE(panel->noButton->gameObject()->activeSelf());
  // Parsed without exceptions, so a missing or malformed body yields a discarded value here
  // instead of throwing from the parse.
  const Json body = Json::parse(transport->requests[0].body.value_or(""), nullptr, false);
  EXPECT_EQ(body["attacks"].size(), 1u);
  engine_.RunFor(0.5);
  EXPECT_FALSE(testing_support::Pressable(panel->continueButton.Get())) << "no way on shows before the answer";
  EXPECT_NE(ClanDungeonModel::currentDungeon(), nullptr) << "the answer is still awaited";
  // The same answer that accepts the attack also carries the clan's raid, and the model must take
  // it over: its raid id becomes 9.
  transport->AnswerAll({200, "OK", Json{{"clan_raid", {{"raid_id", 9}, {"state", "closed"}}}}.dump()});
  engine_.Step();
  EXPECT_TRUE(panel->Submission()->didSubmitAttack);
  EXPECT_EQ(raidModel->RaidID(), 9);
  engine_.RunFor(1.1);
  EXPECT_TRUE(panel->shareButton->gameObject()->activeInHierarchy()) << "a taken clan attack may be shared";
  Press(panel->continueButton.Get());
  EXPECT_EQ(ClanDungeonModel::currentDungeon(), nullptr);
}

// Only type, tap count and name are set; the rest of the record keeps its defaults, and the panel
// must still open. There is no submission object at all, so Submission() is null here.
TEST_F(RaidAttackSummaryPanelTest, ASharedAttackFromChatIsShownOnlyAndClosesNothingElse) {
  RaidAttackSummaryData shared;
  shared.Type = RaidType::Clan;
  shared.TapCount = 42;
  shared.PlayerName = "Clanmate";
  RaidAttackSummaryPanel* panel = PanelFactory::CreateRaidAttackSummaryChatPanel(shared);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsFromChat());
  EXPECT_EQ(panel->Submission(), nullptr);
  EXPECT_EQ(panel->Record().TapCount, 42);
  EXPECT_EQ(panel->tapCountText->GetText(), "42");
  EXPECT_EQ(panel->userNameText->GetText(), "Clanmate");
  EXPECT_FALSE(panel->continueButton->gameObject()->activeInHierarchy());
  Press(panel->closeButton.Get());
  // A second is run after closing so that a late request or a fight being opened or closed would
  // show up in the two checks below.
  engine_.RunFor(1.0);
  EXPECT_TRUE(transport->requests.empty());
  EXPECT_TRUE(existence.empty());
}

// An empty record is enough, since the shapes must be there whether or not a region took damage.
TEST_F(RaidAttackSummaryPanelTest, EachRegionOfTheLordShowsItsShapeFromTheFightArt) {
  RaidAttackSummaryPanel* panel = PanelFactory::CreateRaidAttackSummaryChatPanel(RaidAttackSummaryData{});
  ASSERT_NE(panel, nullptr);
  struct Case { RaidEnemyTargetPart part; const char* frame; };
  // Head and chest have frames of their own, while arm, leg and finger share the limb frame, so
  // three of the five cases expect the same name.
  const Case cases[] = {
      {RaidEnemyTargetPart::Head, "GorakFleshHead"},       {RaidEnemyTargetPart::Chest, "GorakFleshChest"},
      {RaidEnemyTargetPart::RightArm, "GorakFleshLimb"},   {RaidEnemyTargetPart::LeftLeg, "GorakFleshLimb"},
      {RaidEnemyTargetPart::RightFinger, "GorakFleshLimb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    RaidAttackSummaryGorakDamageScript* display = panel->DamageDisplay(c.part);
    ASSERT_NE(display, nullptr);
    // The shape is a sprite on the same object as the region's damage script, not on a child.
    const auto* shape = display->gameObject()->GetComponent<platform::Sprite>();
    ASSERT_NE(shape, nullptr);
    // The fight's picture of the region, not the plain box drawn without one.
    EXPECT_EQ(shape->spriteName(), c.frame);
    EXPECT_EQ(shape->collection(), platform::SpriteCollection::Get("RaidFightCollection"));
  }
}

}  // namespace
