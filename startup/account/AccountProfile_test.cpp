/*
 * Exercises the profile record that AccountModel keeps in playerProfileData, from edits and
 * statistics events through server pulls to the support export, and then the account prompt raised
 * by stage changes. The tests set model fields directly, trigger a method, a delegate or a faked
 * server reply, and read back the record and its stale flags. Values owned by other subsystems
 * arrive through the slots of PlayerProfileSources and GameFacts, which the tests fill with
 * lambdas. Many tests loop over a table of rows on one shared model, so each pass must first reset
 * whatever an earlier row could have changed.
 */
#include <gtest/gtest.h>

#include "battle/stage/StageLogicController.h"
#include "foundation/GameFacts.h"
#include "foundation/PlayerProfileSources.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/io/Templates.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerVarsModel.h"
#include "startup/StartupTestSupport.h"
#include "startup/account/AccountModel.h"
#include "testing/HookSnapshot.h"
#include "ui/PanelScript.h"

using platform::GameObject;
using platform::Json;

namespace {

// PlayerProfileSources is one object for the whole process, so a slot filled by one test would
// still be filled in the next. The fixture therefore empties the slots before each test and
// restores them afterwards.
class AccountProfileTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // No owner is made here: every source starts empty.
    SourcesSnapshot::ResetAll();
    panels = GameObject::Create("PanelModel")->AddComponent<PanelModel>();
    // The prestige model has to exist before the account model, which subscribes to
    // prestigeDelegate while it is being made.
    prestige = GameObject::Create("PrestigeModel")->AddComponent<PrestigeModel>();
    account = GameObject::Create("AccountModel")->AddComponent<AccountModel>();
  }
  void TearDown() override {
    // Some slots hold lambdas that refer to locals of the test body. Those locals are gone by now,
    // so the slots are put back before the rest of the teardown runs.
    sources_.Restore();
    StartupTest::TearDown();
  }

  // Gives the account a player ID and a token, then sets up its server API. Until this has run,
  // ServerInit sends nothing, so a test that expects a request must call it first.
  void MakeRegistered() {
    account->playerID = "player-one-1";
    account->authToken = "tok-1";
    account->InitServerAPI();
  }

  // Plain pointers to components that belong to their game objects. A test that destroys such an
  // object must not use its pointer again.
  PanelModel* panels = nullptr;
  PrestigeModel* prestige = nullptr;
  AccountModel* account = nullptr;

 private:
  using SourcesSnapshot = testing_support::HookSnapshot<PlayerProfileSources>;
  SourcesSnapshot sources_;
};

// Every row runs one edit on a blank record and then passes the same three checks: the field is
// set, only the challenge flag is raised, and the listener is called once.
TEST_F(AccountProfileTest, EachEditSetsItsFieldMarksTheChallengeCopyStaleAndTellsListeners) {
  struct Case {
    const char* name;
    std::function<void(AccountModel&)> edit;
    std::function<bool(const ClanMember&)> applied;
  };
  const std::vector<Case> cases = {
      {"name", [](AccountModel& a) { a.EditPlayerName("Neo"); },
       [](const ClanMember& m) { return m.playerName == "Neo"; }},
      {"avatar", [](AccountModel& a) { a.EditPlayerAvatar("Knight"); },
       [](const ClanMember& m) { return m.avatarID == "Knight"; }},
      {"avatar increment", [](AccountModel& a) { a.EditPlayerAvatarIncrementCount(4); },
       [](const ClanMember& m) { return m.avatarIncrementCount == 4; }},
      {"frame", [](AccountModel& a) { a.EditPlayerAvatarFrame("Gold"); },
       [](const ClanMember& m) { return m.frameID == "Gold"; }},
      {"title", [](AccountModel& a) { a.EditPlayerTitle(12); },
       [](const ClanMember& m) { return m.playerTitle == 12; }},
      {"player background",
       [](AccountModel& a) { a.EditProfileBackground(ProfileBackgroundType::Player, "bg-p"); },
       [](const ClanMember& m) {
         // Player and raid backgrounds share one edit method, so the other field is checked to be
         // still empty. A write to the wrong one fails here.
         return m.playerProfileBackgroundID == "bg-p" && m.raidProfileBackgroundID.empty();
       }},
      {"raid background",
       [](AccountModel& a) { a.EditProfileBackground(ProfileBackgroundType::Raid, "bg-r"); },
       [](const ClanMember& m) {
         return m.raidProfileBackgroundID == "bg-r" && m.playerProfileBackgroundID.empty();
       }},
      {"background of another type",
       [](AccountModel& a) { a.EditProfileBackground(static_cast<ProfileBackgroundType>(7), "x"); },
       [](const ClanMember& m) {
         // The value 7 selects neither background, so "x" must not be stored anywhere. The common
         // checks below still apply: even this edit raises the challenge flag and tells the
         // listener.
         return m.raidProfileBackgroundID.empty() && m.playerProfileBackgroundID.empty();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A blank record and two lowered flags make sure that whatever is seen after the edit was done
    // by this row and not by an earlier one.
    account->playerProfileData = ClanMember();
    account->challengePlayerProfileDataCacheInvalid = false;
    account->playerProfileDataCacheInvalid = false;
    std::vector<ClanMember*> edited;
    auto connection =
        account->playerProfileDataEditedDelegate.Connect([&](ClanMember& m) { edited.push_back(&m); });
    c.edit(*account);
    EXPECT_TRUE(c.applied(account->playerProfileData));
    EXPECT_TRUE(account->challengePlayerProfileDataCacheInvalid);
    // An edit marks only the challenge copy stale.
    EXPECT_FALSE(account->playerProfileDataCacheInvalid);
    // Comparing addresses proves two things at once: the delegate fired exactly once, and it
    // passed the model's own record rather than a copy.
    EXPECT_EQ(edited, std::vector<ClanMember*>{&account->playerProfileData});
  }
}

TEST_F(AccountProfileTest, StatisticsHandlersKeepTheRunningTotals) {
  // The crafting and skill-point totals are read from the player model as the server counts them.
  auto* player = GameObject::Create("PlayerModel")->AddComponent<PlayerModel>();
  // The crafting and skill-point handlers take no amount, so these counters are their only input.
  // The player model is made after the account model, so the account cannot have picked it up at
  // its own creation.
  player->currencies().shardsSpentServer = 250;
  player->currencies().skillPointsReceivedServer = 31;
  struct Case {
    const char* name;
    std::function<void(AccountModel&)> event;
    std::function<bool(const ClanMember&)> expected;
    // The expected state of playerProfileDataCacheInvalid, the flag that the edits above leave
    // alone. A changed statistic raises it, so that the next pull asks the server again.
    bool stale;
  };
  const std::vector<Case> cases = {
      {"a new card to level 3", [](AccountModel& a) { a.RaidCardLevelUpHandler(0, 3); },
       [](const ClanMember& m) { return m.raidTotalCardLevel == 13 && m.raidUniqueSkillCount == 3; },
       true},
      {"a known card up two levels", [](AccountModel& a) { a.RaidCardLevelUpHandler(3, 5); },
       [](const ClanMember& m) { return m.raidTotalCardLevel == 12 && m.raidUniqueSkillCount == 2; },
       true},
      {"a level that goes down", [](AccountModel& a) { a.RaidCardLevelUpHandler(5, 2); },
       [](const ClanMember& m) { return m.raidTotalCardLevel == 10 && m.raidUniqueSkillCount == 2; },
       true},
      {"raid experience", [](AccountModel& a) { a.RaidPlayerXPChangedHandler(1234.5); },
       [](const ClanMember& m) { return m.raidTotalXP == 1234.5; }, true},
      {"wildcards take the total", [](AccountModel& a) { a.WildcardCurrencyChangedHandler(40, -2); },
       [](const ClanMember& m) { return m.raidWildCardCount == 40; }, true},
      {"raid tickets add up", [](AccountModel& a) { a.DailyRaidTicketsAddedHandler(3); },
       [](const ClanMember& m) { return m.raidTicketsCollected == 8; }, true},
      {"crafting from the server's count", [](AccountModel& a) { a.CraftingPowerChangedHandler(); },
       [](const ClanMember& m) { return m.craftingShardsSpent == 250; }, true},
      {"pet levels take the total", [](AccountModel& a) { a.TotalPetLevelsChangedHandler(77); },
       [](const ClanMember& m) { return m.totalPetLevels == 77; }, true},
      {"skill points from the server's count", [](AccountModel& a) { a.SkillPointChangedHandler(); },
       [](const ClanMember& m) { return m.totalSkillPoints == 31; }, true},
      {"a shared clan crate", [](AccountModel& a) { a.ClanCrateUsedHandler(); },
       [](const ClanMember& m) { return m.clanCratesShared == 2; }, true},
  };
  // Card rows start from a total of 10 levels and 2 unique cards. Going from 0 to 3 gives 13 and
  // 3, since an old level of 0 means a new card. Going from 3 to 5 gives 12 and still 2, and going
  // from 5 to 2 changes neither number.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClanMember start;
    // The totals start above zero so that adding and replacing give different results: 3 tickets
    // on top of 5 make 8, and one crate on top of 1 makes 2. The wildcard row ends at 40 because
    // its handler takes the first argument as the new total and does not apply the -2.
    start.raidTotalCardLevel = 10;
    start.raidUniqueSkillCount = 2;
    start.raidTicketsCollected = 5;
    start.clanCratesShared = 1;
    account->playerProfileData = start;
    account->playerProfileDataCacheInvalid = false;
    c.event(*account);
    EXPECT_TRUE(c.expected(account->playerProfileData));
    EXPECT_EQ(account->playerProfileDataCacheInvalid, c.stale);
  }
}

TEST_F(AccountProfileTest, APrestigeRaisesTheRecordedStageButNeverLowersIt) {
  account->playerProfileData.stageCount = 500;
  // Starting from 500, a best stage of 400 leaves the record at 500, and 650 then raises it to
  // 650. The passes share one record, so their order matters.
  for (auto [maxStage, expected] : {std::pair{400, 500.0}, std::pair{650, 650.0}}) {
    SCOPED_TRACE(maxStage);
    account->playerProfileDataCacheInvalid = false;
    prestige->maxPrestigeStageCount = maxStage;
    prestige->prestigeDelegate.Invoke();  // subscribed when the account model was made
    EXPECT_EQ(account->playerProfileData.stageCount, expected);
    // Unlike the statistics handlers, a prestige leaves the cache flag down even when it raises
    // the stage.
    EXPECT_FALSE(account->playerProfileDataCacheInvalid);
  }
  // From here on account points to a destroyed component. The delegate belongs to the prestige
  // model, which lives on, so the subscription has to end together with the account model.
  GameObject::DestroyImmediate(account->gameObject());
  prestige->maxPrestigeStageCount = 900;
  prestige->prestigeDelegate.Invoke();  // a destroyed model hears nothing
}

TEST_F(AccountProfileTest, TheLocalUpdateTakesEveryOwnedValueAndKeepsWhatNoOwnerGives) {
  // The record's playerID is filled from the support code, not from account->playerID, which is
  // why CODE7 is expected below.
  account->supportCode("CODE7");
  account->displayName = "Neo";
  account->countryCode = "FR";
  prestige->maxPrestigeStageCount = 4321;
  // Stands for a record received earlier. None of these four fields has a filled slot during the
  // first update, so all of them must survive it; undisputedCount has no slot at all and stays as
  // the server gave it.
  ClanMember fromServer;
  fromServer.avatarID = "ServerAvatar";
  fromServer.gorakPoints = 9;
  fromServer.clanName = "Old Clan";
  fromServer.undisputedCount = 4;
  account->playerProfileData = fromServer;

  // No owner fills its slot: the record keeps what it had.
  account->UpdateLocalPlayerProfileData();
  // A reference into the model, not a copy, so the checks after the second update see the new
  // values through it.
  const ClanMember& record = account->playerProfileData;
  EXPECT_EQ(record.playerID, "CODE7");
  EXPECT_EQ(record.playerName, "Neo");
  EXPECT_EQ(record.countryCode, "FR");
  EXPECT_EQ(record.stageCount, 4321);
  EXPECT_EQ(record.avatarID, "ServerAvatar");
  EXPECT_EQ(record.gorakPoints, 9);
  EXPECT_EQ(record.clanName, "Old Clan");
  EXPECT_EQ(record.undisputedCount, 4);

  // The slots are filled only after the first update, which shows that they are read on every
  // update and need no further registration.
  auto& from = PlayerProfileSources::Get();
  from.playerTitle = [] { return 3; };
  from.avatarID = [] { return std::string("Knight"); };
  from.gorakPoints = [] { return 12.5; };
  from.equipment = [] { return Json{{"Sword", "Flame"}}; };
  from.summonLevel = [] { return 6; };
  // The badges are given as old, new, mid. The update sorts them by date_acquired with the latest
  // first, so they come out as new, mid, old.
  from.badges = [] {
    return Json::array({Json{{"id", "old"}, {"date_acquired", "2024-01-02T00:00:00Z"}},
                        Json{{"id", "new"}, {"date_acquired", "2025-03-04T00:00:00Z"}},
                        Json{{"id", "mid"}, {"date_acquired", "2024-06-01T00:00:00Z"}}});
  };
  account->UpdateLocalPlayerProfileData();
  EXPECT_EQ(record.playerTitle, 3);
  EXPECT_EQ(record.avatarID, "Knight");
  EXPECT_EQ(record.gorakPoints, 12.5);
  EXPECT_EQ(record.equipment, (Json{{"Sword", "Flame"}}));
  EXPECT_EQ(record.summonLevel, 6);
  std::vector<std::string> order;
  for (const Json& badge : record.badges) order.push_back(badge["id"]);
  EXPECT_EQ(order, (std::vector<std::string>{"new", "mid", "old"}));
}

TEST_F(AccountProfileTest, TheClanPartFollowsTheClanAndKeepsItOutsideOne) {
  struct Case {
    const char* name;
    // An empty optional means that the player is in no clan. Inside a clan, an empty role means
    // that the clan has no entry for the player.
    std::optional<PlayerProfileSources::Clan> clan;
    std::string code, name_, icon, role;
  };
  const std::vector<Case> cases = {
      {"in a clan that lists the player", PlayerProfileSources::Clan{"C1", "Blades", "Icon3", "Leader"},
       "C1", "Blades", "Icon3", "Leader"},
      {"in a clan without the player's entry",
       PlayerProfileSources::Clan{"C2", "Axes", "Icon4", std::nullopt}, "C2", "Axes", "Icon4", "Member"},
      {"in no clan", std::nullopt, "C0", "Old", "Icon0", "Member"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClanMember record;
    // These values differ from those of both clans, so a kept field can be told from a written
    // one. Outside a clan all four stay; in clan C2, which gives no role, three are replaced and
    // the role stays Member.
    record.clanCode = "C0";
    record.clanName = "Old";
    record.clanIconID = "Icon0";
    record.clanRole = "Member";
    account->playerProfileData = record;
    // The lambda refers to the current row, so it must be replaced on each pass and not be called
    // once the loop has ended.
    PlayerProfileSources::Get().myClan = [&] { return c.clan; };
    account->UpdateLocalPlayerClanData();
    EXPECT_EQ(account->playerProfileData.clanCode, c.code);
    EXPECT_EQ(account->playerProfileData.clanName, c.name_);
    EXPECT_EQ(account->playerProfileData.clanIconID, c.icon);
    EXPECT_EQ(account->playerProfileData.clanRole, c.role);
  }
}

TEST_F(AccountProfileTest, APullReplacesTheRecordWithLocalValuesWinningOrKeepsItOnFailure) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    // Whether the reply becomes the new record. A refused request and an empty object with status
    // 200 both count as failures: the old record stays, and the flag, the delegate and the log
    // show it.
    bool replaced;
    const char* log;
  };
  const std::vector<Case> cases = {
      {"a profile", 200,
       R"({"playerName":"ServerName","undisputedCount":5,"raidAttackCount":17,"badges":"bad"})",
       true, nullptr},
      {"refused", 500, "", false, "Player profile server response unsuccessful.  Add error handling here."},
      {"empty", 200, "{}", false, "Player profile data was null or empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops requests left by an earlier row, so that the answer below can only go to the pull of
    // this row.
    transport->pending.clear();
    account->playerProfileDataCacheInvalid = true;  // so each pull goes to the server
    MakeRegistered();
    account->displayName = "Neo";
    ClanMember old;
    old.playerName = "Neo";
    old.undisputedCount = 1;
    account->playerProfileData = old;
    int raised = 0;
    auto connection = account->playerProfileDataServerValuesChangedDelegate.Connect(
        [&](ClanMember&) { ++raised; });
    account->PullPlayerProfileDataServerValues();
    ASSERT_TRUE(transport->Answer("/player/profile", c.status, c.body));
    const ClanMember& record = account->playerProfileData;
    EXPECT_EQ(raised, c.replaced ? 1 : 0);
    // Only a successful pull lowers the flag. After a failure it stays raised, so a later pull
    // goes to the server again instead of settling for the cache.
    EXPECT_EQ(account->playerProfileDataCacheInvalid, !c.replaced);
    EXPECT_EQ(record.playerName, "Neo");  // the local name wins over the server's
    // No local owner supplies these two values, so the server's 5 and 17 come through untouched,
    // while the name is overwritten from displayName.
    EXPECT_EQ(record.undisputedCount, c.replaced ? 5 : 1);
    EXPECT_EQ(record.raidAttackCount, c.replaced ? 17 : 0);
    // The first row sends the string "bad" where a list belongs. The record must hold an array
    // even then, because other code walks the badges as a list.
    EXPECT_TRUE(record.badges.is_array());
    if (c.log) {
      EXPECT_TRUE(logs.Contains(c.log));
    }
  }
}

TEST_F(AccountProfileTest, PullsWaitForRegistrationAndUseTheCacheUntilTheRecordIsStale) {
  account->ServerInit();
  EXPECT_EQ(transport->sent, 0);  // not registered yet

  MakeRegistered();
  // The flag is down, yet this first pull still reaches the server, since no reply has been cached
  // so far.
  account->playerProfileDataCacheInvalid = false;
  account->ServerInit();
  ASSERT_TRUE(transport->Answer("/player/profile", 200, R"({"undisputedCount":2})"));
  EXPECT_EQ(account->playerProfileData.undisputedCount, 2);

  // A cached reply reaches the handler before the pull returns.
  int raised = 0;
  auto connection = account->playerProfileDataServerValuesChangedDelegate.Connect(
      [&](ClanMember&) { ++raised; });
  account->PullPlayerProfileDataServerValues();
  // The listener has been called while the number of sent requests is still 1, so this answer came
  // from the cache and within the call itself.
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(transport->sent, 1);

  // A statistic changed: the next pull asks the server again.
  account->ClanCrateUsedHandler();
  account->PullPlayerProfileDataServerValues();
  EXPECT_EQ(transport->sent, 2);
  // Two requests were sent and the first was answered, which leaves the second as the only one
  // waiting.
  EXPECT_EQ(transport->Count("/player/profile"), 1);
}

TEST_F(AccountProfileTest, TheExportWritesEveryStatisticInTheInvariantForm) {
  // Every statistic gets a different value, so a number written under the wrong key cannot pass
  // unnoticed.
  ClanMember& m = account->playerProfileData;
  m.stageCount = 1234;
  m.artifactCount = 21;
  m.craftingShardsSpent = 90;
  m.totalPetLevels = 300;
  m.totalSkillPoints = 44;
  m.totalHelperWeapons = 55;
  m.totalScrolls = 66;
  m.totalTournamentsCount = 7;
  m.highestTournamentRank = 3;
  m.gorakPoints = 2.5;
  m.summonLevel = 8;
  m.raidPlayerLevel = 19;
  m.raidBaseDamage = 1500.25;
  m.raidTotalXP = 98765;
  m.raidAttackCount = 12;
  m.raidTotalCardLevel = 140;
  m.raidUniqueSkillCount = 23;
  m.raidWildCardCount = 5;
  m.raidTicketsCollected = 61;
  m.soloRaidHighestCompletedWorldId = 4;

  Json dict = Json::object();
  // The comparisons below cover whole objects, so an extra or missing key fails as well as a wrong
  // value. All values are strings, and the tournament rank carries a "#" in front.
  account->ExportToDict(dict);
  // Without the owners of crafting power and relics their entries are left out, not made up.
  EXPECT_EQ(dict["playerStats"],
            (Json{{"MAX_PRESTIGE_STAGE", "1234"},
                  {"ARTIFACTS_COLLECTED", "21"},
                  {"PASSIVE_SKILLS_CURRENCY_PetSplashSkip", "300"},
                  {"PASSIVE_SKILLS_CURRENCY_LessMonsters", "44"},
                  {"HELPER_MASTERIES", "55"},
                  {"SCROLL_MASTERIES", "66"},
                  {"TOURNAMENTS_JOINED", "7"},
                  {"HIGHEST_TOURNAMENT_RANK", "#3"},
                  {"GORAK_POINT", "2.5"},
                  {"NECROBEAR_LEVEL", "8"}}));
  EXPECT_EQ(dict["raidStats"], (Json{{"RAID_PLAYER_LEVEL", "19"},
                                     {"RAID_LEVEL_BASE_DAMAGE", "1500.25"},
                                     {"RAID_XP", "98765"},
                                     {"RAID_ATTACK_COUNT", "12"},
                                     {"RAID_TOTAL_CARD_LEVEL", "140"},
                                     {"RAID_UNIQUE_CARD_COUNT", "23"},
                                     {"RAID_WILDCARD", "5"},
                                     {"RAID_TOTAL_TICKETS_COLLECTED", "61"},
                                     {"RAID_HIGHEST_SOLO_RAID", "4"}}));

  // With the owners present the same export gains three entries. Crafting power is asked for the
  // 90 shards of the record, and 90 / 10 gives "9".
  auto& from = PlayerProfileSources::Get();
  from.craftingPower = [](int shards) { return shards / 10; };
  from.lifetimeRelics = [] { return ZVDouble(1.5e20); };
  from.seasonalLifetimeRelics = [] { return ZVDouble(42); };
  account->ExportToDict(dict);
  EXPECT_EQ(dict["playerStats"]["CRAFTING_POWER"], "9");
  // The expected text comes from the formatter itself, so this checks which source is used and the
  // precision of 3, not the exact look of the number.
  EXPECT_EQ(dict["playerStats"]["LIFETIME_RELICS"], ZVTool::ShowDoubleInScientific(ZVDouble(1.5e20), 3));
  EXPECT_EQ(dict["playerStats"]["SEASONAL_RELICS"], ZVTool::ShowDoubleInScientific(ZVDouble(42), 3));
}

// The account prompt on stage changes.

class AccountPromptTest : public AccountProfileTest {
 protected:
  void SetUp() override {
    AccountProfileTest::SetUp();
    if (!platform::Templates::Has(kPrompt)) {
      // Until the prompt has a template of its own, any panel with a title and a text shows it.
      platform::Templates::Register(kPrompt, [](GameObject* parent) {
        return platform::Templates::Instantiate("Prefabs/AlertPanel", parent);
      });
      registered_ = true;
    }
    // The battle is made after the account model, as a later scene component would be.
    stages = GameObject::Create("StageLogicController")->AddComponent<StageLogicController>();
    engine.Step();
  }
  void TearDown() override {
    if (registered_) platform::Templates::Unregister(kPrompt);
    AccountProfileTest::TearDown();
  }

  // Counts the open prompts by their title and text keys. A handle whose panel is gone gives null
  // and adds 0, and the null test must stay first because the other two read through the pointer.
  int Prompts() const {
    int n = 0;
    for (const auto& handle : PanelModel::allPanels()) {
      PanelScript* panel = handle.Get();
      n += panel != nullptr && panel->titleString == "PROMPT_ACCOUNT_TITLE" &&
           panel->descString == "PROMPT_ACCOUNT_DESC";
    }
    return n;
  }

  static constexpr const char* kPrompt = "Prefabs/PromptAccountPanelPrefab";
  StageLogicController* stages = nullptr;

 private:
  bool registered_ = false;
};

TEST_F(AccountPromptTest, AStageChangeOpensThePromptOnlyWhenEveryConditionHolds) {
  struct Case {
    const char* name;
    int stage;
    AccountStatus status;
    // Prompts shown so far. At 3 no more are shown, even in a new prestige run.
    int promptTimes;
    // The prestige count at the last prompt. With -1 no run matches, so the very first run, whose
    // count is 0, can still prompt.
    int promptPrestige;
    int prestigeCount;
    bool challenge;
    bool prompts;
  };
  const std::vector<Case> cases = {
      {"fresh save at the prompt stage", 125, AccountStatus::None, 0, -1, 0, false, true},
      {"one stage short", 124, AccountStatus::None, 0, -1, 0, false, false},
      {"a new prestige run", 300, AccountStatus::None, 2, 4, 5, false, true},
      {"already prompted in this run", 300, AccountStatus::None, 1, 5, 5, false, false},
      {"all prompts used", 300, AccountStatus::None, 3, 4, 5, false, false},
      {"e-mail waiting for confirmation", 300, AccountStatus::Verifying, 0, -1, 0, false, false},
      {"account created", 300, AccountStatus::Created, 0, -1, 0, false, false},
      {"challenge mode", 300, AccountStatus::None, 0, -1, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The panel list is shared by all rows. Without clearing it, a prompt opened by an earlier row
    // would be counted again.
    PanelModel::allPanels().clear();
    account->accountStatus = c.status;
    account->promptTimes = c.promptTimes;
    account->promptPrestige = c.promptPrestige;
    GameFacts::Get().prestigeCount = [&] { return c.prestigeCount; };
    GameFacts::Get().isInChallengeMode = [&] { return c.challenge; };
    // The delegate carries only the stage type, so the stage number has to be in place before it
    // is fired.
    stages->currentStage = c.stage;
    stages->StageChangedDelegate.Invoke(StageType::Main);
    EXPECT_EQ(Prompts(), c.prompts ? 1 : 0);
    EXPECT_EQ(account->promptTimes, c.promptTimes + (c.prompts ? 1 : 0));
    // A shown prompt stores the current run and raises the counter: the third row goes from run 4
    // to 5 and from 2 prompts to 3. A row without a prompt must leave both as they were.
    EXPECT_EQ(account->promptPrestige, c.prompts ? c.prestigeCount : c.promptPrestige);
  }
}

TEST_F(AccountPromptTest, APlayerGetsAtMostOnePromptPerRunAndThreeInAll) {
  int prestigeCount = 0;
  // Captured by reference, so each step of the outer loop below looks like a new prestige run to
  // the model.
  GameFacts::Get().prestigeCount = [&] { return prestigeCount; };
  stages->currentStage = ServerVarsModel::promptStage;
  int shown = 0;
  // Four runs with three stage changes each make 12 chances. Runs 0, 1 and 2 prompt once each, on
  // their first change; run 3 is stopped by the limit, so promptPrestige stays at 2.
  for (; prestigeCount < 4; ++prestigeCount) {
    for (int change = 0; change < 3; ++change) {
      PanelModel::allPanels().clear();
      stages->StageChangedDelegate.Invoke(StageType::Main);
      shown += Prompts();
    }
  }
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(account->promptTimes, 3);
  EXPECT_EQ(account->promptPrestige, 2);
}

}  // namespace
