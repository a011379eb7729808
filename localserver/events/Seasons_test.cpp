// The seasons, scheduled bonus events and minigames on the server: joining by a prestige past the
// join stage, scores bounded by the run the server believes, two players ranked and each paid
// once through the result in its inbox, what the calendar adds to a prestige,
// an event's prestige count taken from the server's own prestiges, the minigames' list, and the
// flags that start each.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "formulas/PrestigeRelicFormula.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/events/SeasonServer.h"
#include "localserver/core/ServerCommandLine.h"
#include "localserver/core/ServerTestFixture.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/SeasonTables.h"
#include "platform/io/BuildPaths.h"

namespace {

using Json = platform::Json;

// A registered player with its own client connection and the number of prestiges it has made so
// far.
struct SeasonPlayer {
  std::unique_ptr<ProtocolTestClient> client;
  std::string id;
  // Sent as prestige_count with the next prestige and raised only once that has succeeded, so the
  // first one sends 0.
  long long prestiges = 0;
};

// Runs the real endpoints over a clock that moves only when a test moves it. Calendar rows are
// written through SeasonServer::Start or the player store directly, while players act through
// posted requests, so a test checks both the replies and what the server recorded.
class SeasonServerTest : public BackendTestFixture {
 protected:
  void SetUp() override {
    BackendTestFixture::SetUp();
    // With the join stage at 500, a prestige at 400 stays outside a season and one at 600 joins
    // it. The length of 7 days is why moving the clock by 8 days ends a season.
    WriteDocument("ServerVarsInfo.csv",
                  "ServerVarsKey,Google,Amazon\n"
                  "endgameSeasonJoinStage,500,500\n"
                  "endgameSeasonLengthDays,7,7\n"
                  "seasonalRelicStageOffset,-600,-600\n");
    // The first two of three brackets serve the two-player test: rank 1 falls in the first and
    // rank 2 in the second, whose end rank is 10.
    WriteDocument("EndgameSeasonRewardInfo.csv",
                  "StartRank,EndRank,RankReward\n"
                  "1,1,Diamonds:500;SeasonalRelics:3\n"
                  "2,10,Diamonds:100;Pet:Pet3:5\n"
                  "11,99999,Diamonds:10\n");
    // The equipment catalogue the first prestige draws from.
    for (const char* name : {"C_EquipmentInfo.csv", "C_EquipmentEnhancementScalingInfo.csv"}) WriteShippedDocument(name);
    // A fixed hour early on a UTC day, so the day's limits never straddle a midnight.
    frozenAt_ = 1777597200;  // 2026-05-01 01:00 UTC
  }

  // Goes straight to SeasonServer::Start with its own view of the test's documents, the way the
  // flags would at launch. A failed assertion here leaves only this helper, and the test goes on.
  void Start(ScheduleStarts starts) {
    DocumentStore documents((root_ / "docs").string());
    std::string why;
    ASSERT_TRUE(SeasonServer::Start(server_->Players(), documents, starts, Now(), &why)) << why;
  }
  static ScheduleStarts Season() {
    ScheduleStarts s;
    s.season = true;
    return s;
  }
  static ScheduleStarts Event(const char* type) {
    ScheduleStarts s;
    s.scheduledEvent = type;
    return s;
  }
  static ScheduleStarts Minigame(const char* type) {
    ScheduleStarts s;
    s.minigame = type;
    return s;
  }
  // The frozen time plus all shifts so far, in Unix seconds. Rows put on the calendar with it line
  // up with the times of the posted requests.
  int64_t Now() const { return frozenAt_.load() + clockShift_.load(); }

  SeasonPlayer NewPlayer() {
    SeasonPlayer p;
    p.client = std::make_unique<ProtocolTestClient>(Client());
    p.id = Register(*p.client);
    return p;
  }
  // Posts as the given player. `extra` is copied in last, so it can also replace the two ids.
  ProtocolReply Post(SeasonPlayer& p, const std::string& path, Json extra = Json::object(),
                     long long stage = 0) {
    Json body = {{"ad_id", p.client->adId}, {"player_id", p.id}};
    for (auto& [key, value] : extra.items()) body[key] = value;
    // Set on every post, and emptied when no stage is given. Otherwise the stage of an earlier
    // post would stay on the client and be reported again.
    p.client->headerOverrides["X-Skr-Current-Stage"] = stage > 0 ? std::to_string(stage) : "";
    return p.client->Post(path, body);
  }
  // An hour of play up to `stage`, reported with a sync, then a prestige from there.
  void PlayAndPrestige(SeasonPlayer& p, long long stage) {
    // The hour passes for every player, not just this one. Tests with daily limits or short events
    // have to count these hours.
    AdvanceClock(std::chrono::seconds(3600));
    ASSERT_EQ(Post(p, "/player/sync", Json::object(), stage).status, 200);
    // The count sent is the number of prestiges before this one.
    ProtocolReply reply =
        Post(p, "/prestige/prestige", {{"stage", stage}, {"prestige_count", p.prestiges}}, stage);
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    ++p.prestiges;
  }
  // The seasonal relics of a prestige at stage 600 an hour after the one that joined the season.
  double SeasonalRelicsOfTheNextPrestige(SeasonPlayer& p) {
    // The prestige that joins earns no seasonal relics itself, so a second one is needed to
    // measure them.
    PlayAndPrestige(p, 600);  // joins the season
    AdvanceClock(std::chrono::seconds(3600));
    EXPECT_EQ(Post(p, "/player/sync", Json::object(), 600).status, 200);
    // Written out because the reply is needed, which PlayAndPrestige does not return. It does not
    // raise the player's count, so it has to be the player's last prestige in a test.
    ProtocolReply reply =
        Post(p, "/prestige/prestige", {{"stage", 600}, {"prestige_count", p.prestiges}}, 600);
    EXPECT_EQ(reply.status, 200) << reply.body.dump();
    // The fallback of -1 makes a reply without the key fail the comparison instead of passing for
    // zero relics.
    return reply.body.value("seasonal_relics_received_prestige", -1.0);
  }
  // An hour of play up to `stage`, reported with a sync.
  ProtocolReply Reach(SeasonPlayer& p, long long stage) {
    // The sync is what raises the stage the server believes for the run. The hour before it gives
    // the player time to get there.
    AdvanceClock(std::chrono::seconds(3600));
    return Post(p, "/player/sync", Json::object(), stage);
  }
  // The running quests minigame's balance as its sync reports it.
  double QuestCurrency(SeasonPlayer& p, const char* counter) {
    // Sends no progress of its own, so reading the balance does not claim any quest.
    return Post(p, "/minigames_quest/sync").body["quest_info"][counter].get<double>();
  }
  double Diamonds(const SeasonPlayer& p) {
    // Read from the server's own record and not from a reply.
    return server_->Players().Currencies(p.id)["diamond_received_server"];
  }
};

// Each TEST_P below runs once for each of the two storage backends.
SKYREND_TEST_ON_BOTH_BACKENDS(SeasonServerTest);

TEST_P(SeasonServerTest, APrestigePastTheJoinStageJoinsAndScoresAreBoundedByTheRun) {
  Start(Season());
  SeasonPlayer p = NewPlayer();
  // Being in a run while a season is on does not join it: the season is shown as current, with the
  // player in none.
  ProtocolReply sync = Reach(p, 400);
  ASSERT_EQ(sync.status, 200);
  EXPECT_EQ(sync.body["current_season_display_id"], 1);
  EXPECT_EQ(sync.body["player_active_season_display_id"], -1);
  EXPECT_TRUE(sync.body.contains("current_season_end_date"));

  // Not joined: a score is refused as outside any season.
  EXPECT_EQ(Post(p, "/season/save_score", {{"stage", 300}}, 400).status, 409);
  // A prestige below the join stage joins nothing; one past it joins the running season.
  PlayAndPrestige(p, 400);
  // The prestige at 400 is below the join stage of 500, so the player still has no season.
  EXPECT_EQ(Reach(p, 100).body["player_active_season_display_id"], -1);
  AdvanceClock(std::chrono::seconds(3600));
  ASSERT_EQ(Post(p, "/player/sync", Json::object(), 600).status, 200);
  // Posted by hand to look at the reply itself. It must already carry the joined season, since the
  // keys are added after the prestige is written.
  ProtocolReply joined =
      Post(p, "/prestige/prestige", {{"stage", 600}, {"prestige_count", p.prestiges}}, 600);
  ASSERT_EQ(joined.status, 200) << joined.body.dump();
  EXPECT_EQ(joined.body["player_active_season_display_id"], 1) << "the prestige's reply joins";

  // The cases run in order and build on each other: the score goes to 700, then to 800, and has to
  // stay at 800 through the last three.
  struct Case {
    const char* name;
    Json stage;
    long long reached;  // what the run is believed at
    int status;
    long long score;
  } cases[] = {
      {"a stage of the run", 700, 700, 200, 700},
      {"beyond the run: taken at the believed stage", 5000, 800, 200, 800},
      {"lower than the score: kept", 300, 900, 200, 800},
      {"not a stage", "abc", 900, 406, 800},
      {"below 1", 0, 900, 406, 800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lifts the believed stage first, so each case is bounded by its own `reached` and not by the
    // case before. In the second case 5000 is cut to 800.
    ASSERT_EQ(Reach(p, c.reached).status, 200);
    ProtocolReply reply = Post(p, "/season/save_score", {{"stage", c.stage}}, c.reached);
    EXPECT_EQ(reply.status, c.status) << reply.body.dump();
    // A refusal has no stage to compare. The sync below checks for those cases too that the stored
    // score did not move.
    if (reply.status == 200) {
      EXPECT_EQ(reply.body["stage"], c.score);
    }
    EXPECT_EQ(Reach(p, c.reached).body["ReportedProgress"], c.score);
  }

  // After the end the season takes no more scores.
  AdvanceClock(std::chrono::seconds(8 * 86400));
  EXPECT_EQ(Post(p, "/season/save_score", {{"stage", 900}}, 900).status, 409);
}

TEST_P(SeasonServerTest, TwoPlayersAreRankedAndPaidOnce) {
  Start(Season());
  SeasonPlayer a = NewPlayer(), b = NewPlayer();
  // Both prestige past the join stage first, because a score is taken only from a player who is in
  // the season.
  PlayAndPrestige(a, 600);
  PlayAndPrestige(b, 600);
  // A prestige begins a new run, so each player has to be seen at its stage again before that
  // stage can be saved.
  ASSERT_EQ(Reach(a, 900).status, 200);
  ASSERT_EQ(Post(a, "/season/save_score", {{"stage", 900}}, 900).status, 200);
  ASSERT_EQ(Reach(b, 700).status, 200);
  ASSERT_EQ(Post(b, "/season/save_score", {{"stage", 700}}, 700).status, 200);

  // The rows show each player's looks from the server's own record of them.
  ASSERT_TRUE(server_->Players().ChangeLooks(a.id, [](const PlayerStore::LooksRecord& looks) {
    // Starts from the current looks and changes three fields, so whatever else the record holds is
    // kept.
    PlayerStore::LooksRecord next = looks;
    next.avatar = "Avatar3";
    next.frame = "AvatarFrame2";
    next.title = 2;
    return std::optional<PlayerStore::LooksRecord>(next);
  }));
  // Asked for by the second player, so that the rows near the player differ from the top row.
  ProtocolReply board = Post(b, "/season/leaderboard/current");
  ASSERT_EQ(board.status, 200) << board.body.dump();
  EXPECT_EQ(board.body["season_id"], 1);
  ASSERT_EQ(board.body["leaderboard"].size(), 2u);
  EXPECT_EQ(board.body["leaderboard"][0]["stage"], 900);
  EXPECT_EQ(board.body["leaderboard"][0]["rank"], 1);
  EXPECT_EQ(board.body["leaderboard"][1]["rank"], 2);
  ASSERT_FALSE(board.body["players_rank"].empty());
  // The player's index is 1, so the near rows run from 0 to the end of the list, and its own row
  // is the last of them.
  EXPECT_EQ(board.body["players_rank"].back()["stage"], 700) << "the player's own row is near";
  struct Looks {
    const platform::Json* row;
    const char* avatar;
    const char* frame;
    int title;
  };
  // The first player's changed looks must show, and the second must have the defaults. Checking
  // both catches looks that were put on the wrong row.
  for (const Looks& l : {Looks{&board.body["leaderboard"][0], "Avatar3", "AvatarFrame2", 2},
                         Looks{&board.body["leaderboard"][1], "Avatar1", "None", 0},
                         Looks{&board.body["players_rank"].back(), "Avatar1", "None", 0}}) {
    SCOPED_TRACE(l.row->dump());
    // The fallbacks here and below differ from every expected value, so a missing key fails.
    EXPECT_EQ(l.row->value("current_avatar", ""), l.avatar);
    EXPECT_EQ(l.row->value("avatar_frame_id", ""), l.frame);
    EXPECT_EQ(l.row->value("current_title", -1), l.title);
  }

  const double before = Diamonds(a), beforeB = Diamonds(b);
  // Moves past the seven-day season, so that the next request finds it due.
  AdvanceClock(std::chrono::seconds(8 * 86400));
  // The first of these three requests settles the season. The other two pass through the settling
  // again and must find nothing left to do.
  ASSERT_EQ(Post(a, "/player/sync").status, 200);
  ASSERT_EQ(Post(b, "/player/sync").status, 200);
  ASSERT_EQ(Post(a, "/season/leaderboard/previous").status, 200);
  EXPECT_EQ(Diamonds(a), before) << "nothing is paid before the result is collected";

  // Each player's inbox holds its own result with the rank reward, which its collect pays once.
  struct Result {
    // Rank 1 lies in the bracket from 1 to 1 and rank 2 in the one from 2 to 10, which gives the
    // end ranks 1 and 10.
    const char* name;
    SeasonPlayer* player;
    int rank, stage, topEndRank;
    const char* reward;
    double diamonds, seasonalRelics;
  } results[] = {
      {"first", &a, 1, 900, 1, "Diamonds:500;SeasonalRelics:3", 500, 3},
      {"second", &b, 2, 700, 10, "Diamonds:100;Pet:Pet3:5", 100, 0},
  };
  for (const Result& r : results) {
    SCOPED_TRACE(r.name);
    SeasonPlayer& p = *r.player;
    ProtocolReply inbox = Post(p, "/v3.7/announcements/get");
    ASSERT_EQ(inbox.status, 200);
    std::vector<Json> mine;
    for (const Json& record : inbox.body["announcements"]) {
      if (record["AnnouncementCategory"] == "EndGameSeason") mine.push_back(record);
    }
    // Exactly one result per player, although several requests came in after the season's end.
    ASSERT_EQ(mine.size(), 1u) << inbox.body.dump();
    EXPECT_EQ(mine[0]["season"], 1);
    EXPECT_EQ(mine[0]["rank"], r.rank);
    EXPECT_EQ(mine[0]["stage"], r.stage);
    EXPECT_EQ(mine[0]["top_end_rank"], r.topEndRank);
    EXPECT_EQ(mine[0]["Reward"], r.reward);
    // The field that ties the record to its player is used by the server and is not sent on.
    EXPECT_FALSE(mine[0].contains("EarnedBy"));
    const double relicsBefore = server_->Players().Currencies(p.id)["seasonal_relics_received"];
    const Json collect = {{"announcement_id", mine[0]["AnnouncementID"]},
                          {"category", "EndGameSeason"}};
    ProtocolReply paid = Post(p, "/v3.7/announcements/collect", collect);
    ASSERT_EQ(paid.status, 200) << paid.body.dump();
    // The rewards listed in the reply and the balances on the server are checked separately, since
    // either could be right without the other.
    double listedDiamonds = 0, listedRelics = 0;
    for (const Json& reward : paid.body["rewards"]) {
      const double count = reward["data"]["count"].get<double>();
      if (reward["item_type"] == "diamonds") listedDiamonds += count;
      if (reward["item_type"] == "seasonal_relics") listedRelics += count;
    }
    EXPECT_EQ(listedDiamonds, r.diamonds);
    EXPECT_EQ(listedRelics, r.seasonalRelics);
    // The same collect again must be refused. The relics compared right after show that it added
    // nothing.
    EXPECT_EQ(Post(p, "/v3.7/announcements/collect", collect).status, 406) << "paid once";
    EXPECT_EQ(server_->Players().Currencies(p.id)["seasonal_relics_received"] - relicsBefore,
              r.seasonalRelics);
  }
  // Compared after both collects, so a reward credited to the wrong player would show in one of
  // the two differences.
  EXPECT_EQ(Diamonds(a) - before, 500);
  EXPECT_EQ(Diamonds(b) - beforeB, 100);

  ProtocolReply previous = Post(b, "/season/leaderboard/previous");
  ASSERT_EQ(previous.status, 200);
  EXPECT_EQ(previous.body["season_id"], 1);
  // The player's own row carries the rank the settling stored.
  EXPECT_EQ(previous.body["player_info"]["rank"], 2);
  EXPECT_EQ(previous.body["leaderboard"].size(), 2u);
  EXPECT_EQ(previous.body["leaderboard"][0].value("current_avatar", ""), "Avatar3");
  EXPECT_EQ(previous.body["player_info"].value("current_avatar", ""), "Avatar1");
  // The one score row of the first player is marked as paid.
  EXPECT_EQ(CountInDatabase("SELECT COUNT(*) FROM season_scores WHERE paid = 1 AND player_id = ?1",
                            a.id),
            1);
}

TEST_P(SeasonServerTest, AnEventCountsThePrestigesTheServerRecordedInItsWindow) {
  SeasonPlayer p = NewPlayer();
  // Stands in the player's record but before the event's window, so a count without a lower bound
  // would give 3 below.
  PlayAndPrestige(p, 400);  // before the event: not counted
  ProtocolReply none = Post(p, "/scheduled_event/get");
  ASSERT_EQ(none.status, 200);
  EXPECT_FALSE(none.body.contains("id")) << "no event, no record";

  // Separates the earlier prestige from the event's start. Without it both would fall in the same
  // second, and the prestige could count as inside the window.
  AdvanceClock(std::chrono::seconds(1));
  Start(Event("BonusRelics"));
  PlayAndPrestige(p, 400);
  PlayAndPrestige(p, 400);
  // The 99 is a false count from the client, there to show that the reply ignores it.
  ProtocolReply event = Post(p, "/scheduled_event/get", {{"current_event_uses", 99}});
  ASSERT_EQ(event.status, 200) << event.body.dump();
  EXPECT_EQ(event.body["event_type"], "BonusRelics");
  EXPECT_EQ(event.body["additional_data"]["limits"]["FREE"], 3);
  EXPECT_EQ(event.body["additional_data"]["limits"]["VIP"], 8);
  EXPECT_TRUE(event.body["bonuses"].contains("OnlyPrestigeRelic"));
  EXPECT_EQ(event.body["player_status"]["current_event_uses"], 2) << "not the client's 99";
  ProtocolReply sync = Post(p, "/player/sync");
  // The sync and the event request are filled by different code, so their ids and counts are
  // compared.
  EXPECT_EQ(sync.body["event_id"], event.body["id"]);
  EXPECT_EQ(sync.body["current_event_uses"], 2);

  // The event lasts three days, so four more days are past its end.
  AdvanceClock(std::chrono::seconds(4 * 86400));
  EXPECT_FALSE(Post(p, "/scheduled_event/get").body.contains("id")) << "over after its end";
}

// What a prestige pays with the calendar: the new player's week multiplies the additive steps,
// a running event its factor for a player who prestiged before and up to its free limit, a
// season the player is in its seasonal relics; the first prestige gives its equipment.
TEST_P(SeasonServerTest, APrestigePaysTheBonusesOfTheCalendarThatTheDeviceShows) {
  SeasonPlayer p = NewPlayer();
  Start(Event("BonusRelics"));
  // The cases are one player's eight prestiges in order, and each depends on the ones before. A
  // plain prestige gains 5 additive steps, as the last case shows; the new player's week makes
  // that 25 and the additive event 10.
  struct Case {
    const char* name;
    const char* startsBefore;  // an event or "Season" started first, after `daysBefore`
    int daysBefore;
    long long stage;
    int additiveGain;
    double relicFactor;
    double seasonalRelics;
    int seasonalSteps;
    size_t equipment;
  } cases[] = {
      {"the first prestige: the new player's steps, no event, the equipment", "", 0, 400, 25, 1,
       0, 0, 3},
      {"the bonus-relics event", "", 0, 400, 25, 1.5, 0, 0, 0},
      {"the event's second", "", 0, 400, 25, 1.5, 0, 0, 0},
      {"past the event's free limit", "", 0, 400, 25, 1, 0, 0, 0},
      {"after the new player's week: the additive event", "BonusAdditiveRelicMultiplier", 8, 400,
       10, 1, 0, 0, 0},
      {"the prestige that joins a season pays none of it", "Season", 0, 600, 10, 1, 0, 0, 0},
      {"in the season: the stage's seasonal relics, the steps after", "", 0, 600, 10, 1, 10, 5,
       0},
      {"past the additive event's limit; the steps multiply", "", 0, 600, 5, 1, 11, 10, 0},
  };
  // The reply reports the running total of steps, not the gain, so the gains are summed up here:
  // 25 four times, 10 three times and 5 make 135.
  int64_t additive = 0;
  double seasonalReceived = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The days pass before the event starts, so it begins when the new player's week and the
    // earlier event are both over.
    if (c.daysBefore > 0) AdvanceClock(std::chrono::seconds(c.daysBefore * 86400));
    if (std::string(c.startsBefore) == "Season") {
      Start(Season());
    } else if (*c.startsBefore) {
      Start(Event(c.startsBefore));
    }
    AdvanceClock(std::chrono::seconds(3600));
    ASSERT_EQ(Post(p, "/player/sync", Json::object(), c.stage).status, 200);
    ProtocolReply reply = Post(p, "/prestige/prestige",
                               {{"stage", c.stage}, {"prestige_count", p.prestiges}}, c.stage);
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    ++p.prestiges;
    // Added before the checks, because both the reply's total and the relics it pays already
    // include this prestige's own steps.
    additive += c.additiveGain;
    EXPECT_EQ(reply.body["additive_relic_multiplier"], additive);
    // The expected payout is worked out again with the formula: the base for the stage, times the
    // additive multiplier, times the event's factor, rounded up. After the first prestige's 25
    // steps the multiplier is 1 + 0.00017 * 25 = 1.00425.
    const double relics = static_cast<double>(ZVDouble::Ceiling(
        PrestigeRelicFormula::BaseRelics(static_cast<int>(c.stage), RelicFormulaVars{}) *
        ZVDouble(1.0 + 0.00017 * static_cast<double>(additive)) * ZVDouble(c.relicFactor)));
    EXPECT_NEAR(reply.body["relics_received_prestige"].get<double>(), relics, 1e-6);
    EXPECT_EQ(reply.body["seasonal_relics_received_prestige"].get<double>(), c.seasonalRelics);
    EXPECT_EQ(reply.body["seasonal_relic_multiplier"], c.seasonalSteps);
    seasonalReceived += c.seasonalRelics;
    // Checks the stored sum as well, so a payout shown in the reply but never credited would fail.
    EXPECT_EQ(server_->Players().Currencies(p.id)["seasonal_relics_received"], seasonalReceived);
    size_t equipment = 0;
    // The comparison adds 1 for each equipment reward and 0 for any other.
    for (const Json& reward : reply.body["rewards"]) equipment += reward["item_type"] == "equipment";
    EXPECT_EQ(equipment, c.equipment);
  }
  // Eight prestiges leave only the three pieces that came with the first one.
  EXPECT_EQ(server_->Players().Equipment(p.id).items.size(), 3u) << "given once";
}

// With the shipped talents, a season's prestige pays the seasonal relics the device shows:
// holding Love Potion a tenth more, which counts the five steps this prestige earns as well
// (ten at stage 600 become 10 * 1.0053^5 * 1.1 = 11.3, rounded up).
TEST_P(SeasonServerTest, LovePotionRaisesTheSeasonalRelicsOfAPrestige) {
  // The fixture writes no talent document, so this test brings the shipped one for the talent to
  // have an effect.
  WriteShippedDocument("SkillTreeInfo2.0.csv");
  Start(Season());
  const struct {
    const char* talent;
    double seasonalRelics;
  } cases[] = {{"", 10}, {"LovePotion", 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.talent);
    // A new player for each case, since talents and the joined season stay with a player. Both
    // take part in the same running season.
    SeasonPlayer p = NewPlayer();
    ASSERT_TRUE(server_->Players().ChangeSkillTree(
        p.id, [&c](const std::map<std::string, int>&, const std::map<std::string, double>&) {
          PlayerStore::SkillTreeChange change;
          // The case with no talent makes an empty change, so both cases go through the same calls
          // and differ only in the talent.
          if (*c.talent) change.levels[c.talent] = 1;
          return std::optional<PlayerStore::SkillTreeChange>(change);
        }));
    EXPECT_EQ(SeasonalRelicsOfTheNextPrestige(p), c.seasonalRelics);
  }
}

// With the shipped seasonal artifacts, a season's prestige pays what the panel counts: one of
// the prestige's seasonal relic bonus at level 100 multiplies them by 1 + 0.05 * 100^0.5, and
// the five steps the prestige earns count with it (10 * 1.5 * 1.0053^5 = 15.4, rounded up).
TEST_P(SeasonServerTest, ASeasonalArtifactRaisesTheSeasonalRelicsOfAPrestige) {
  // Brings the shipped artifact table, which the fixture does not write.
  WriteShippedDocument("EndgameSeasonArtifactInfo.csv");
  Start(Season());
  const struct {
    const char* artifact;
    double seasonalRelics;
  } cases[] = {{"", 10}, {"SeasonalArtifact6", 16}, {"SeasonalArtifact1", 10}};
  // The first case is the plain payout to compare with. The last holds an artifact at the same
  // level that leaves it at 10, which shows that the kind of artifact matters and not just owning
  // one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.artifact);
    SeasonPlayer p = NewPlayer();
    if (*c.artifact) {
      ASSERT_TRUE(server_->Players().ChangeArtifacts(
          p.id, "seasonal_artifact",
          [&c](const std::vector<PlayerStore::ArtifactRow>&, const std::map<std::string, double>&) {
            // One row at level 100, where the square root is 10 and the factor comes to 1 + 0.05 *
            // 10 = 1.5.
            PlayerStore::ArtifactChange change;
            PlayerStore::ArtifactRow row;
            row.artifactId = c.artifact;
            row.level = 100;
            change.rows.push_back(row);
            return std::optional<PlayerStore::ArtifactChange>(change);
          }));
    }
    EXPECT_EQ(SeasonalRelicsOfTheNextPrestige(p), c.seasonalRelics);
  }
}

// A running event's factor of the prestige's seasonal relics multiplies them as the device
// posts it, up to the event's free limit, the steps the prestige earns counting with it
// (10 * 2 * 1.0053^5 = 20.5, rounded up).
TEST_P(SeasonServerTest, AScheduledEventRaisesTheSeasonalRelicsOfAPrestige) {
  // One season serves all the cases. The hours they take together are far fewer than its seven
  // days.
  Start(Season());
  const struct {
    const char* name;
    const char* bonuses;  // the running event's, none for no event
    int64_t freeLimit;
    double seasonalRelics;
  } cases[] = {
      {"no event", nullptr, 3, 10},
      {"an event doubling them", R"({"SeasonalRelicsFromPrestige":2})", 3, 21},
      {"an event of other bonuses", R"({"OnlyPrestigeRelic":1.5})", 3, 10},
      {"past the event's free limit", R"({"SeasonalRelicsFromPrestige":2})", 1, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case's event lasts its player's two prestiges; the last case's is over.
    AdvanceClock(std::chrono::seconds(4 * 3600));
    if (c.bonuses) {
      // Written to the table directly, because Start gives its events fixed bonuses and a fixed
      // free limit, and these cases need their own.
      server_->Players().ChangeSeasons("", [&](SqlSession& session) {
        SeasonTables::ScheduledEvent event;
        event.id = std::string("seasonal-") + c.name;
        event.type = "BonusRelics";
        event.previewAt = event.startAt = Now();
        // The player's two prestiges come one and two hours after the start, so both fall inside
        // the three hours.
        event.endAt = Now() + 3 * 3600;
        // The joining prestige is already one use. With a limit of 1 the second prestige gets no
        // factor, and with 3 it does.
        event.limitFree = c.freeLimit;
        event.bonuses = c.bonuses;
        SeasonTables::AddEvent(session, event);
      });
    }
    SeasonPlayer p = NewPlayer();
    EXPECT_EQ(SeasonalRelicsOfTheNextPrestige(p), c.seasonalRelics);
  }
}

TEST_P(SeasonServerTest, TheMinigamesListShowsEachStartedTypeUntilItsReview) {
  SeasonPlayer p = NewPlayer();
  EXPECT_TRUE(Post(p, "/minigames/get_minigames").body["minigames"].empty());
  // Both are started in the same second. Their ids still differ because the type is part of them.
  Start(Minigame("Quest"));
  Start(Minigame("SoloPrestigeRace"));
  ProtocolReply list = Post(p, "/minigames/get_minigames");
  ASSERT_EQ(list.status, 200);
  ASSERT_EQ(list.body["minigames"].size(), 2u);
  EXPECT_EQ(list.body["minigames"][0]["minigame_event_type"], "Quest");
  EXPECT_TRUE(list.body["minigames"][0].contains("review_date"));
  // The sync carries the same list as the request for it.
  EXPECT_EQ(Post(p, "/player/sync").body["minigames"].size(), 2u);
  // The review date is four days after the start, so after five days both have left the list.
  AdvanceClock(std::chrono::seconds(5 * 86400));
  EXPECT_TRUE(Post(p, "/minigames/get_minigames").body["minigames"].empty());
}

TEST_P(SeasonServerTest, TwoClansRaceOnTheirMembersPayingPrestiges) {
  // Replaces the fixture's variables and holds each race to two paying prestiges a day, few enough
  // for one player to exceed.
  WriteDocument("ServerVarsInfo.csv",
                "ServerVarsKey,Google,Amazon\n"
                "clanPrestigeMinigamePrestigeRewardLimit,2,2\n"
                "prestigeRaceMinigamePrestigeRewardLimit,2,2\n");
  SeasonPlayer a = NewPlayer(), b = NewPlayer(), c = NewPlayer(), loner = NewPlayer();
  EXPECT_EQ(Post(a, "/minigames_clan_prestige_race/leaderboard").status, 404)
      << "no race: the client's reload of the list follows";
  {
    // The clans and their members are put straight into the tables, so the test does not depend on
    // the requests that found and join clans.
    std::unique_ptr<StoreDatabase> db = OpenStoreDatabase(database_);
    db->Transact([&](SqlSession& session) {
      for (const auto& [code, name] : {std::pair{"C1", "Red <b>Kites</b>"}, std::pair{"C2", "Blue"}}) {
        // The clan code is bound once and used twice, as the code and as the name key.
        session.Use("INSERT INTO clans (clan_code, name, name_key) VALUES (?1, ?2, ?1)")
            .Bind(1, std::string(code))
            .Bind(2, std::string(name))
            .Run();
      }
      // The fourth player is left out of every clan on purpose.
      for (const auto& [player, clan] :
           {std::pair{a.id, "C1"}, std::pair{b.id, "C1"}, std::pair{c.id, "C2"}}) {
        session.Use("INSERT INTO clan_members (player_id, clan_code) VALUES (?1, ?2)")
            .Bind(1, player)
            .Bind(2, std::string(clan))
            .Run();
      }
    });
  }
  // Keeps the races' start in a later second than everything done before it.
  AdvanceClock(std::chrono::seconds(1));
  Start(Minigame("ClanPrestigeRace"));
  Start(Minigame("SoloPrestigeRace"));
  // a pays twice (its third prestige of the day is over the limit), b once, c twice, the
  // player without a clan only in the solo race.
  for (int i = 0; i < 3; ++i) PlayAndPrestige(a, 400);
  PlayAndPrestige(b, 400);
  PlayAndPrestige(c, 400);
  PlayAndPrestige(c, 400);
  PlayAndPrestige(loner, 400);

  ProtocolReply clans = Post(b, "/minigames_clan_prestige_race/leaderboard");
  ASSERT_EQ(clans.status, 200) << clans.body.dump();
  ASSERT_EQ(clans.body["leaderboard"].size(), 2u);
  EXPECT_EQ(clans.body["leaderboard"][0]["clan_code"], "C1");
  // The first clan has 2 from one member, whose third prestige does not pay, and 1 from the other.
  // Without the limit it would be 4.
  EXPECT_EQ(clans.body["leaderboard"][0]["score"], 3) << "its members' paying prestiges summed";
  EXPECT_EQ(clans.body["leaderboard"][0]["name"], "Red <b>Kites</b>") << "the name as it is";
  EXPECT_EQ(clans.body["leaderboard"][1]["score"], 2);
  // The clan asking is found from the player, here the second member of the first clan.
  EXPECT_EQ(clans.body["clan_rank"]["rank"], 1);

  ProtocolReply members = Post(a, "/minigames_clan_prestige_race/leaderboard/clan");
  ASSERT_EQ(members.status, 200);
  ASSERT_EQ(members.body["leaderboard"].size(), 2u);
  // The member's own row is held to the limit too, not just the clan's sum.
  EXPECT_EQ(members.body["leaderboard"][0]["score"], 2);

  ProtocolReply solo = Post(loner, "/minigames_solo_prestige_race/leaderboard");
  ASSERT_EQ(solo.status, 200);
  // All four players are in the solo race, the one without a clan among them.
  EXPECT_EQ(solo.body["leaderboard"].size(), 4u);
  EXPECT_EQ(solo.body["player_rank"]["score"], 1);
  ProtocolReply sync = Post(a, "/player/sync");
  // The sync's counts stop at the limit of 2, although the player prestiged three times.
  EXPECT_EQ(sync.body["minigame_clan_prestige_race_daily_limit_prestige_count"], 2);
  EXPECT_EQ(sync.body["minigame_solo_prestige_race_daily_limit_prestige_count"], 2);
}

TEST_P(SeasonServerTest, EachQuestKindCountsOnlyWhatPlayAllowsInTheMinigamesTime) {
  // Uses the shipped quests, so the rungs expected below follow the real requirements.
  std::ifstream shipped(platform::BuildPaths::SourceDir() +
                        "/resources/Documents/MinigameEventQuestInfo.csv");
  std::stringstream quests;
  quests << shipped.rdbuf();
  WriteDocument("MinigameEventQuestInfo.csv", quests.str());
  SeasonPlayer p = NewPlayer();
  AdvanceClock(std::chrono::seconds(1));
  Start(Minigame("Quest"));
  // The device claims every quest done many times over and collects each until refused.
  Json claims = Json::object();
  // Names run from Q01 to Q30 with two digits. Each claim is far beyond any bound the cases
  // expect, so what gets paid depends on the server's limits alone.
  for (int q = 1; q <= 30; ++q) claims[(q < 10 ? "Q0" : "Q") + std::to_string(q)] = 1e9;
  // Collects one rung after another and counts those paid in this call, not in all. Q03 thus gives
  // 1 after 15 seconds and 3 more after an hour. The cap of 10 ends the loop even if nothing is
  // ever refused.
  auto collectAll = [&](const std::string& quest) {
    int paid = 0;
    while (paid < 10 && Post(p, "/minigames_quest/collect",
                             {{"quest_id", quest}, {"client_quest_progress", claims}})
                                .status == 200) {
      ++paid;
    }
    return paid;
  };
  const struct {
    // The times must not go down from case to case, because the clock is moved by the difference.
    int seconds;  // since the minigame began
    const char* quest;
    int rungs;  // reached by then
  } cases[] = {
      // 15 seconds: 300 taps, 150 kills, 15 bosses, 3 rare monsters, 3 fairies.
      {15, "Q03", 1}, {15, "Q01", 1}, {15, "Q04", 1}, {15, "Q05", 1}, {15, "Q06", 0},
      {15, "Q10", 0}, {15, "Q11", 0}, {15, "Q12", 0}, {15, "Q17", 0}, {15, "Q23", 0},
      {15, "Q22", 0}, {15, "Q26", 0},
      // An hour: these ladders' tops are in reach, 100000 taps are not yet; being in a clan is
      // the server's to count.
      {3600, "Q03", 3}, {3600, "Q01", 3}, {3600, "Q26", 0}, {3600, "Q06", 3}, {3600, "Q11", 3},
      {3600, "Q23", 3}, {3600, "Q16", 3}, {3600, "Q22", 0},
      {7200, "Q26", 1},
  };
  int elapsed = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.seconds) + " s, " + c.quest);
    // Moves only by what is missing: 15 seconds for the first case, nothing for the others at that
    // time, then 3585 seconds up to the hour.
    AdvanceClock(std::chrono::seconds(c.seconds - elapsed));
    elapsed = c.seconds;
    EXPECT_EQ(collectAll(c.quest), c.rungs);
  }
}

TEST_P(SeasonServerTest, AQuestRungPaysOnceAndServerTrackedQuestsCountTheServersRecords) {
  // The first quest has two rungs, 100 taps for 10 and 500 for 20, and counts what the device
  // reports. The second needs one prestige, which the server counts itself.
  WriteDocument("MinigameEventQuestInfo.csv",
                "QuestID,Type,Requirement,Reward,ClientTracked\n"
                "Q1,TapXTimes,\"100,500\",\"10,20\",True\n"
                "Q2,PrestigeXTimes,1,15,False\n");
  SeasonPlayer p = NewPlayer();
  EXPECT_EQ(Post(p, "/minigames_quest/sync").status, 404) << "no quests minigame running";
  AdvanceClock(std::chrono::seconds(1));
  Start(Minigame("Quest"));
  AdvanceClock(std::chrono::seconds(60));
  // The 150 taps pass the first rung and not the second. The 99 prestiges are a claim the server
  // has to ignore.
  const Json claims = {{"Q1", 150}, {"Q2", 99}};
  ProtocolReply sync = Post(p, "/minigames_quest/sync", {{"client_quest_progress", claims}});
  ASSERT_EQ(sync.status, 200) << sync.body.dump();
  EXPECT_EQ(sync.body["quest_info"]["quest_progress"][1]["accomplished"], 0)
      << "the prestiges are the server's count, not the device's 99";

  // The same claims are sent each time. The second case fails because the first rung is already
  // paid and the next needs 500.
  struct Case {
    const char* name;
    const char* quest;
    int status;
    const char* error;
    double received;
  } cases[] = {
      {"the first rung pays", "Q1", 200, "", 10},
      {"the second is not reached", "Q1", 409, "QuestNotAccomplishedException", 10},
      {"the server counted no prestige", "Q2", 409, "QuestNotAccomplishedException", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProtocolReply reply =
        Post(p, "/minigames_quest/collect", {{"quest_id", c.quest}, {"client_quest_progress", claims}});
    EXPECT_EQ(reply.status, c.status) << reply.body.dump();
    if (c.status != 200) {
      EXPECT_EQ(reply.body["_error"]["message"], c.error);
    }
    // Asked after every case, so a refused collect that still paid would show.
    EXPECT_EQ(QuestCurrency(p, "quest_shop_currency_received"), c.received);
  }
  // Two collects of the next rung sent at once: one pays.
  const Json more = {{"Q1", 600}};
  ProtocolTestClient second = Client();
  // The second client uses the first one's token, so both requests come from the same player.
  second.token = p.client->token;
  std::thread other([&] {
    second.Post("/minigames_quest/collect", {{"ad_id", p.client->adId}, {"player_id", p.id},
                                             {"quest_id", "Q1"}, {"client_quest_progress", more}});
  });
  Post(p, "/minigames_quest/collect", {{"quest_id", "Q1"}, {"client_quest_progress", more}});
  // Both requests have to be answered before the balance is read.
  other.join();
  // The 10 from before and 20 from the second rung, paid once. Two payments would give 50.
  EXPECT_EQ(QuestCurrency(p, "quest_shop_currency_received"), 30);
  ProtocolReply finished =
      Post(p, "/minigames_quest/collect", {{"quest_id", "Q1"}, {"client_quest_progress", more}});
  // With both rungs paid there is nothing left to collect, and this is told apart from a rung not
  // yet reached.
  EXPECT_EQ(finished.body["_error"]["message"], "QuestAlreadyFinishedException");
  // A device's count beyond what the minigame's time allows is held to that bound.
  ProtocolReply bounded = Post(p, "/minigames_quest/sync", {{"client_quest_progress", {{"Q1", 1e12}}}});
  EXPECT_LT(bounded.body["quest_info"]["quest_progress"][0]["accomplished"].get<double>(), 1e6);

  PlayAndPrestige(p, 400);
  ProtocolReply prestiged = Post(p, "/minigames_quest/collect", {{"quest_id", "Q2"}});
  EXPECT_EQ(prestiged.status, 200) << prestiged.body.dump();
  // The 30 from before and 15 for the one prestige the server has now recorded. This collect sends
  // no progress at all.
  EXPECT_EQ(QuestCurrency(p, "quest_shop_currency_received"), 45);
}

TEST_P(SeasonServerTest, TheExchangeSellsForTheServersBalanceAndCountsEachDealsBuys) {
  // A single rung that pays 300, which becomes the whole balance for the purchases below.
  WriteDocument("MinigameEventQuestInfo.csv",
                "QuestID,Type,Requirement,Reward,ClientTracked\n"
                "Q1,TapXTimes,100,300,True\n");
  SeasonPlayer p = NewPlayer();
  EXPECT_EQ(Post(p, "/minigames_quest/exchange/list").body["_error"]["message"],
            "NoCurrentEventForTypeException");
  AdvanceClock(std::chrono::seconds(1));
  Start(Minigame("Quest"));
  AdvanceClock(std::chrono::seconds(60));
  ASSERT_EQ(Post(p, "/minigames_quest/collect",
                 {{"quest_id", "Q1"}, {"client_quest_progress", {{"Q1", 150}}}})
                .status,
            200);
  ProtocolReply list = Post(p, "/minigames_quest/exchange/list");
  ASSERT_EQ(list.status, 200) << list.body.dump();
  ASSERT_GE(list.body["products"].size(), 2u);
  // The second product is the one bought as deal 2 below, at 10 diamonds a piece.
  EXPECT_EQ(list.body["products"][1]["deal_reward_string"], "Diamonds:10");
  const double diamondsBefore = Diamonds(p);

  // The refusals come first and must leave nothing spent. Deal 6 costs more than the 300 at hand,
  // so even one is refused, while two already break its own limit. Two of deal 2 cost 40, which is
  // 20 each.
  struct Case {
    const char* name;
    Json body;
    const char* error;
    double spent;
  } cases[] = {
      {"a deal the exchange never rolled", {{"deal_id", 99}, {"buy_amount", 1}},
       "DealIdNotRolledException", 0},
      {"no amount", {{"deal_id", 2}}, "deal_id and buy_amount must be whole numbers, buy_amount from 1", 0},
      {"a negative amount", {{"deal_id", 2}, {"buy_amount", -3}},
       "deal_id and buy_amount must be whole numbers, buy_amount from 1", 0},
      {"more than the deal sells", {{"deal_id", 6}, {"buy_amount", 2}}, "MaxPurchasesException", 0},
      {"more than the balance", {{"deal_id", 6}, {"buy_amount", 1}}, "NotEnoughCurrencyException", 0},
      {"two of a deal", {{"deal_id", 2}, {"buy_amount", 2}}, "", 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProtocolReply reply = Post(p, "/minigames_quest/exchange/purchase", c.body);
    // An empty error marks the case that must succeed. For the others the message tells which rule
    // refused the purchase.
    if (*c.error) {
      EXPECT_EQ(reply.body["_error"]["message"], c.error) << reply.body.dump();
    } else {
      ASSERT_EQ(reply.status, 200) << reply.body.dump();
      EXPECT_FALSE(reply.body.contains("_error"));
      // Two pieces of 10 diamonds are listed as one reward of 20.
      EXPECT_EQ(reply.body["rewards"][0]["data"]["count"], 20);
      EXPECT_EQ(reply.body["products"][1]["buy_count"], 2);
    }
    EXPECT_EQ(QuestCurrency(p, "quest_shop_currency_spent"), c.spent);
  }
  EXPECT_EQ(Diamonds(p), diamondsBefore + 20) << "the server credits what it sold";
  // The refusal for the balance carries the server's quest state, from which a device corrects
  // its own.
  ProtocolReply refused =
      Post(p, "/minigames_quest/exchange/purchase", {{"deal_id", 6}, {"buy_amount", 1}});
  // The balance is sent as the two totals, received and spent, so 260 are left.
  EXPECT_EQ(refused.body["_error"]["extra"]["quest_shop_currency_received"], 300);
  EXPECT_EQ(refused.body["_error"]["extra"]["quest_shop_currency_spent"], 40);

  // Two buys sent at once with the balance for one: one is paid.
  ProtocolTestClient second = Client();
  second.token = p.client->token;
  std::thread other([&] {
    second.Post("/minigames_quest/exchange/purchase",
                {{"ad_id", p.client->adId}, {"player_id", p.id}, {"deal_id", 3}, {"buy_amount", 1}});
  });
  // Deal 3 costs 250. With 260 left the first purchase leaves 10, too little for the second,
  // whichever of the two comes first.
  Post(p, "/minigames_quest/exchange/purchase", {{"deal_id", 3}, {"buy_amount", 1}});
  other.join();
  // The 40 from before and 250 for one purchase.
  EXPECT_EQ(QuestCurrency(p, "quest_shop_currency_spent"), 290);
  EXPECT_EQ(Post(p, "/minigames_quest/exchange/list").body["products"][2]["buy_count"], 1);
  // The 20 diamonds from deal 2 and 150 from the one purchase of deal 3.
  EXPECT_EQ(Diamonds(p), diamondsBefore + 170);
}

TEST_P(SeasonServerTest, AQuestsMinigameStartsFromNoBalance) {
  WriteDocument("MinigameEventQuestInfo.csv",
                "QuestID,Type,Requirement,Reward,ClientTracked\n"
                "Q1,TapXTimes,100,300,True\n");
  SeasonPlayer p = NewPlayer();
  AdvanceClock(std::chrono::seconds(1));
  Start(Minigame("Quest"));
  AdvanceClock(std::chrono::seconds(60));
  ASSERT_EQ(Post(p, "/minigames_quest/collect",
                 {{"quest_id", "Q1"}, {"client_quest_progress", {{"Q1", 150}}}})
                .status,
            200);
  // Spends a part, so that both totals are above zero before the next minigame begins.
  ASSERT_EQ(Post(p, "/minigames_quest/exchange/purchase", {{"deal_id", 2}, {"buy_amount", 1}}).status,
            200);
  EXPECT_EQ(QuestCurrency(p, "quest_shop_currency_received"), 300);
  // Long after that one's end, the next quests minigame.
  AdvanceClock(std::chrono::hours(24 * 60));
  Start(Minigame("Quest"));
  AdvanceClock(std::chrono::seconds(60));
  // Both totals begin at zero for the new minigame, so neither the 300 earned nor the amount spent
  // before is carried over.
  EXPECT_EQ(QuestCurrency(p, "quest_shop_currency_received"), 0);
  EXPECT_EQ(QuestCurrency(p, "quest_shop_currency_spent"), 0);
  // The same purchase succeeded in the first minigame, so the refusal comes from the empty
  // balance.
  EXPECT_EQ(Post(p, "/minigames_quest/exchange/purchase", {{"deal_id", 2}, {"buy_amount", 1}})
                .body["_error"]["message"],
            "NotEnoughCurrencyException");
}

// Tests only the reading of the command line, so it needs no server and no backend.
TEST(SeasonFlagsTest, TheStartFlagsTakeTheirTypesAndRefuseOthers) {
  // The refused cases are a name that is no event type, a minigame name in the wrong case and a
  // flag without its value.
  struct Case {
    std::vector<std::string> args;
    bool parsed;
    bool season;
    std::string scheduledEvent, minigame;
  } cases[] = {
      {{"--start-season"}, true, true, "", ""},
      {{"--start-scheduled-event", "BonusSuperTournament"}, true, false, "BonusSuperTournament", ""},
      {{"--start-minigame", "ClanPrestigeRace"}, true, false, "", "ClanPrestigeRace"},
      {{"--start-scheduled-event", "None"}, false, false, "", ""},
      {{"--start-minigame", "quest"}, false, false, "", ""},
      {{"--start-minigame"}, false, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    std::ostringstream out, err;
    int exitCode = 0;
    std::optional<ServerOptions> options = ServerCommandLine::Parse(c.args, out, err, &exitCode);
    // The parser's own error text is shown when the outcome is not the expected one.
    ASSERT_EQ(options.has_value(), c.parsed) << err.str();
    if (!options) {
      EXPECT_EQ(exitCode, 2);
      // A refused command line has no options to look at, so only its exit code of 2 is checked.
      continue;
    }
    EXPECT_EQ(options->starts.season, c.season);
    EXPECT_EQ(options->starts.scheduledEvent, c.scheduledEvent);
    EXPECT_EQ(options->starts.minigame, c.minigame);
  }
}

}  // namespace
