// Pictures of the raid screens for a person to look at: with SKYREND_PANEL_PICTURES set to a
// folder (and a display, e.g. under xvfb-run), the real play scene is drawn with the Gorak
// targeting, battle-scars and enchantment panels, the raid map on a standard and the master
// tier, the attack page with the raid's help over it, the master tier's prizes, the card book, a
// card's info panel, the deck builder, the global raid panel and its contribution rewards (alone
// and over the panel's feed), the raid's info panel with a lord's targeting over it, the side
// bar's global raid button counting down and a solo floor's deck open, into
// <folder>/raid-<screen>.png. Without the variable the tests are skipped.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "clan/ui/ClanScreens.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTime.h"
#include "platform/ui/Button.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeModel.h"
#include "raid/ClanRaidModel.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/ui/DeckBuilderPanel.h"
#include "raid/cards/ui/RaidCardInfoPanel.h"
#include "raid/cards/ui/RaidSkillBookPanel.h"
#include "raid/modes/clan/ui/ClanAttackPanel.h"
#include "raid/modes/clan/ui/ClanRaidInfoSubPanel.h"
#include "raid/modes/clan/ui/ClanRaidMapSubPanel.h"
#include "raid/modes/clan/ui/GorakInfoPanels.h"
#include "raid/modes/global/GlobalRaidActivityFeed.h"
#include "raid/modes/global/GlobalRaidHooks.h"
#include "raid/modes/global/GlobalRaidModel.h"
#include "raid/modes/global/ui/GlobalRaidPanelScript.h"
#include "raid/modes/global/ui/GlobalRaidSoloContributionRewardPanel.h"
#include "raid/modes/solo/ui/SoloRaidDeckSelectorPanel.h"
#include "raid/modes/master/RaidMasterTierModel.h"
#include "raid/modes/master/ui/ClanGorakTargetingPanel.h"
#include "raid/modes/master/ui/ClanRaidHelpPanelScript.h"
#include "raid/modes/master/ui/MasterTierScreens.h"
#include "raid/modes/master/ui/ClanRaidPracticePanel.h"
#include "startup/ActiveRaidTestSupport.h"
#include "startup/PicturesTestSupport.h"
#include "testing/HookSnapshot.h"
#include "testing/ScreenPress.h"
#include "ui/AvatarBadgeHooks.h"
#include "ui/PanelModel.h"

namespace {

using Json = platform::Json;

// Each test sets up model state, creates a panel through PanelFactory or waits on the scene, and
// hands a short name to Picture. P0, the one clan member, is also the local player, so the same
// code has to stay in the clan, the member reply and the attack page's leaderboard.
class RaidPanelsPicturesTest : public startup_test::PicturesTest {
 protected:
  void SetUp() override {
    PicturesTest::SetUp();
    // A return inside the base's SetUp leaves that function alone, so this one has to ask again
    // before it touches the models.
    if (!Started()) return;
    // Must equal the player_code of a member in the clan below, so that the player counts as its
    // leader Ann.
    ClanHooks::Get().playerCode = [] { return std::string("P0"); };
    ClanModel::instance()->SetMyClan(
        Clan(Json{{"clan_code", "CLAN01"},
                  {"name", "Skyriders"},
                  {"clan_raid_tickets", 30},
                  {"clanMembers",
                   Json::array({{{"player_code", "P0"}, {"name", "Ann"}, {"role", "Leader"}}})}}));
    // Told about the raids already: the welcome would cover the panels.
    ClanModel::instance()->hasSeenRaidWelcomePanel = true;
    engine.Step(10, 1.0 / 60);
  }
  // Opens the raid tab with the clan's members answered, so the tab waits for the raid alone.
  void OpenRaidTab(ClanMainPanel& main) {
    // The panel grows to its size first: a finger waits for it.
    engine.RunFor(0.25);
    // A failed press is reported but does not stop the helper, so the member replies below are
    // still given.
    EXPECT_PRESS(engine, main.raidTab.Get());
    const Json members = {
        {"members", Json::array({{{"player_code", "P0"}, {"name", "Ann"}, {"role", "Leader"}}})}};
    // Answer tells whether a request to the path was waiting, so the loop replies to as many as
    // the tab sent, even none. A request to /raid/current stays open for the test to answer.
    while (transport->Answer("/clan/member/list", 200, members.dump())) {
    }
  }
  // Hides the base's method of the same name, adding a wait and the "raid-" prefix:
  // Picture("book") ends up as raid-book.png.
  void Picture(const std::string& name) {
    // Past the panels' opening.
    engine.Step(60, 1.0 / 60);
    // The base has to be named here; a bare Picture would call this method again without end.
    PicturesTest::Picture("raid-" + name);
  }
  // Built with the fixture, so the snapshot is taken before SetUp replaces playerCode and holds
  // the hook as it was before the test.
  testing_support::HookSnapshot<ClanHooks> hooks_;
};

// One lord serves the targeting, scars and enchantment panels. Each panel is destroyed before the
// next is created, or the earlier one would still be in the picture.
TEST_F(RaidPanelsPicturesTest, GorakPanels) {
  Json blueprint = ClanRaidModel::GetGorakLordBlueprint(RaidEnemy::Enemy2, true, 1000, 1.0f);
  // Taken by reference, so the changes land in the blueprint itself; a copy of the part would be
  // lost at the end of each round.
  for (Json& part : blueprint["parts"]) {
    const std::string id = part["part_id"];
    if (id == "ArmorHead" || id == "ArmorChestUpper") part["enchanted"] = true;
    // Matches on a piece of the id, unlike the exact names above, so an armour part such as
    // ArmorLegUpperLeft and a body part of the same place both drop to 0.
    if (id.find("LegUpperLeft") != std::string::npos) part["current_hp"] = 0;
  }
  // Built after the edits to the parts, so that the enchanted armour and the destroyed leg are in
  // what the three panels are given.
  const GorakLordInfo lord(blueprint, 1.0);
  PanelScript* panel = PanelFactory::CreateGorakTargetingPanel(lord);
  // The factory hands back the base type and the cast is unchecked: it holds because this factory
  // method creates the targeting script.
  ClanGorakTargetingPanelScript* targeting = static_cast<ClanGorakTargetingPanelScript*>(panel);
  // The marks are put straight on the buttons, with no clan data behind them: one Target and one
  // Avoid, so two kinds show in the picture.
  targeting->TargetButton(RaidEnemyTargetPart::Head)->Init(RaidEnemyTargetType::Target);
  targeting->TargetButton(RaidEnemyTargetPart::LeftLeg)->Init(RaidEnemyTargetType::Avoid);
  engine.Step(30, 1.0 / 60);
  Picture("targeting");
  // targeting points at this same panel, so it must not be used past this line.
  panel->DestroyPanel(true);
  panel = PanelFactory::CreateGorakBattleScarsPanel(lord);
  Picture("scars");
  panel->DestroyPanel(true);
  panel = PanelFactory::CreateGorakEnchantmentPanel(lord);
  Picture("enchantment");
  panel->DestroyPanel(true);
  panel = PanelFactory::CreateRaidSkillBookPanel(nullptr, RaidCardID::Fuse, RaidType::Clan);
  engine.Step(30, 1.0 / 60);
  Picture("book");
  panel->DestroyPanel(true);
  // A card on its way to the next level, with wildcards to count and a potion in the deck.
  RaidCardModel* cards = RaidCardModel::instance();
  // The whole card state is put together before the info panel and the deck builder are created:
  // two Fuse copies with the card at index 0 of the active deck, and MagicPotion at index 1.
  cards->AddRaidCards(RaidCardID::Fuse, 2);
  cards->AddRaidCards(RaidCardID::MagicPotion, 1);
  cards->EquipCardToActiveDeck(RaidCardID::Fuse, 0);
  cards->EquipCardToActiveDeck(RaidCardID::MagicPotion, 1);
  // Added to the count already received rather than set, so whatever the model holds is kept and
  // there is at least one more.
  PlayerModel::instance()->currencies().wildcardCurrencyReceivedServer += 1;
  panel = PanelFactory::CreateRaidCardInfoPanel(RaidCardID::Fuse);
  Picture("card-info");
  panel->DestroyPanel(true);
  panel = PanelFactory::CreateDeckBuilderPanel();
  Picture("deck-builder");
  panel->DestroyPanel(true);
}

// Draws the same map twice: first with the clan three levels into the last standard tier, then
// with that tier finished and the map moved on to the master tier.
TEST_F(RaidPanelsPicturesTest, MasterTierMap) {
  RaidMasterTierModel* master = RaidMasterTierModel::instance();
  RaidLevelModel* levels = RaidLevelModel::instance();
  // Read once, from the master tier's own clock, so both season dates are measured from one moment
  // and the season is running: it began an hour ago and ends in 20 days.
  const DateTime now = RaidMasterTierModel::Now();
  Json season = {{"master_tier_id", 1}, {"season", 1}};
  season["start_date"] = now.AddSeconds(-3600);
  season["end_date"] = now.AddSeconds(86400 * 20);
  master->ParseMasterTierServer(&season);
  // A reference to the model's clan, so the progress written here and further down is what the map
  // reads. A copy would change nothing on the screen.
  Clan& clan = *ClanModel::instance()->myClan;
  clan.highestRaidTier = levels->MaxStandardRaidTier;
  clan.highestRaidLevel = 3;
  ClanMainPanel* main = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(main, nullptr);
  engine.Step();
  OpenRaidTab(*main);
  // Comes after the tab is opened, as the request has to be waiting for Answer to succeed. A
  // closed raid with no lords leaves no fight to show, so the page shows the map.
  ASSERT_TRUE(transport->Answer("/raid/current", 200,
                                Json{{"clan_raid", {{"state", "closed"}}},
                                     {"player_raid", Json::object()},
                                     {"gorak_lords", Json::object()},
                                     {"clan_raid_tickets", 30}}
                                    .dump()));
  Picture("map-standard");
  // The last level of the tier, taken from the ladder's own data, so the standard tiers count as
  // finished whatever their number of levels.
  clan.highestRaidLevel = levels->GetNumberOfLevelsInTier(levels->MaxStandardRaidTier);
  // No season reply arrives in this test, so the delegate is invoked by hand to tell its listeners
  // that there is something new to show.
  master->SeasonInfoUpdatedDelegate.Invoke(true);
  ClanRaidMapSubPanel* map = main->raidPage.Get()->GetComponent<ClanRaidMapSubPanel>();
  // The loop below goes on until a master tier is being browsed instead of taking a fixed number
  // of steps, so it does not depend on where the map stands or how many tiers lie between.
  ASSERT_NE(map, nullptr);
  while (!levels->IsMasterTier(map->tierBeingBrowsed)) map->OnNextTier();
  Picture("map-master");
}

TEST_F(RaidPanelsPicturesTest, AttackPage) {
  // The area and the lord's base HP come from the first level's own data, so the raid built below
  // agrees with the ladder.
  const RaidLevelInfo* level = RaidLevelModel::instance()->GetRaidLevelInfo(1, 1);
  ASSERT_NE(level, nullptr);
  Json lord = ClanRaidModel::GetGorakLordBlueprint(RaidEnemy::Enemy3, true, level->BaseHP, 1.0f);
  for (Json& part : lord["parts"]) {
    const std::string id = part["part_id"];
    if (id == "ArmorChestUpper") part["enchanted"] = true;
    // Two armour pieces are gone while the chest piece is enchanted and whole, so broken,
    // enchanted and plain parts appear on one lord.
    if (id == "ArmorLegUpperRight" || id == "ArmorHead") part["current_hp"] = 0;
  }
  // Used twice, parsed directly and sent as the server's reply, so both agree. The lord is copied
  // in under blueprints and current, which is why its parts are edited first. Ann's 1 attack and
  // the 3 remaining add up to the 4 possible.
  const Json raidDict{
      {"clan_raid",
       {{"raid_id", 5},
        {"tier", 1},
        {"level", 1},
        {"state", "Active"},
        {"area_id", std::string(EnumName(level->AreaID))},
        {"bonuses", Json::array()},
        {"max_potential_raid_attacks", 4},
        {"leaderboard", Json::array({{{"player_code", "P0"}, {"name", "Ann"}, {"num_attacks", 1}, {"score", 4321.0}}})},
        {"raid_active_at_utc", Json(ZVTime::currentTimeUTC().AddHours(-1)).get<std::string>()}}},
      {"player_raid", {{"is_participating", true}, {"attacks_remaining", 3}}},
      {"gorak_lords",
       {{"blueprints", Json::array({lord})}, {"sequence", Json::array({"Enemy3"})}, {"currentIndex", 0}, {"current", lord}}},
      {"clan_raid_tickets", 30}};
  ClanRaidModel* raid = ClanRaidModel::instance();
  // Has to come before the marks: it fills ClanRaidData, and the at() below finds Enemy3 but would
  // not create it.
  raid->UpdateRaidInfoFromDict(&raidDict);
  raid->HasRefreshedRaidData = true;
  auto& marks = *raid->ClanRaidData->MonsterTargetInfo.at(RaidEnemy::Enemy3);
  // One mark of each of three kinds, set in the raid's data this time and not on a panel's
  // buttons, so the attack page has to pick them up itself.
  marks[RaidEnemyTargetPart::Head] = RaidEnemyTargetType::Target;
  marks[RaidEnemyTargetPart::LeftLeg] = RaidEnemyTargetType::Avoid;
  marks[RaidEnemyTargetPart::RightArm] = RaidEnemyTargetType::Warn;
  ClanMainPanel* main = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(main, nullptr);
  engine.Step();
  OpenRaidTab(*main);
  engine.Step(3);
  // The result is left unchecked, unlike in the map test: the model already holds the same raid,
  // so the picture does not depend on a request being out.
  transport->Answer("/raid/current", 200, raidDict.dump());
  Picture("attack");
  // The raid's help opens over the page and covers it, the lord's portrait too.
  ASSERT_NE(PanelFactory::CreateClanRaidHelpPanel(), nullptr);
  Picture("attack-help");
}

TEST_F(RaidPanelsPicturesTest, MasterTierPrizes) {
  if (!Started()) return;
  // A copy, so the ranking and tier set here stay out of the model's clan. The panel is given its
  // address, and the local lives until the test ends, past the picture.
  Clan clan = *ClanModel::instance()->myClan;
  clan.GlobalRanking = 7;
  clan.leaderboardHighestTier = RaidLevelModel::instance()->GetMasterTier();
  ASSERT_NE(PanelFactory::CreateMasterTierPrizeInfoPanel(&clan), nullptr);
  Picture("master-prizes");
}

TEST_F(RaidPanelsPicturesTest, PracticeSetUp) {
  if (!Started()) return;
  ASSERT_NE(PanelFactory::CreateRaidPracticePanel(), nullptr);
  Picture("practice");
}

TEST_F(RaidPanelsPicturesTest, GlobalRaidPanel) {
  if (!Started()) return;
  // Turns an offset from now into the text that Json makes of a date; negative hours lie in the
  // past, so in(-24) is yesterday and in(24 * 3) is three days ahead.
  auto in = [](double hours) { return Json(ZVTime::currentTimeUTC().AddHours(hours)).get<std::string>(); };
  // An event in mid-course: 1.5e9 of 4e9 HP left is 37.5 percent, one reward can be taken and two
  // are locked, and with two attacks left and the next attack time an hour past, none has to be
  // waited for.
  GlobalRaidModel::instance()->ParseStateDictionary(
      Json{{"current_phase", 1},
           {"start_date", in(-24)},
           {"end_date", in(24 * 3)},
           {"display_end_date", in(24 * 4)},
           {"current_hp", 1.5e9},
           {"total_hp", 4e9},
           {"attack_status", {{"attacks_remaining", 2}, {"attacks_reset_time", in(5)}, {"next_attack_time", in(-1)}}},
           {"player_attacked", true},
           {"rewards", Json::array({"available", "locked", "locked"})},
           {"player_damage", 1500}});
  // The built-in rows stand for the event's, so the goals and the phases' prizes show.
  testing_support::HookSnapshot<GlobalRaidHooks> hooks;
  // Set before the panel is created, so the event is already known when the panel first fills
  // itself.
  GlobalRaidHooks::Get().currentHolidayEventId = [] { return std::optional<std::string>("GlobalRaid"); };
  GlobalRaidPanelScript* panel = PanelFactory::CreateGlobalRaidPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step(2);
  // What other players did, as the feed's reply brings it (no player signs in here to ask).
  auto* feed = panel->gameObject()->GetComponentInChildren<GlobalRaidActivityFeed>();
  ASSERT_NE(feed, nullptr);
  // Bob's message has no clan and no avatar, so the feed is drawn with both a full row and one
  // that lacks the optional fields.
  feed->ParseAndAddMessagesToPool(Json::parse(R"({"activity_feed":[
      {"player_name":"Ann","clan_name":"Owls","damage":52000,"current_avatar":"Avatar3"},
      {"player_name":"Bob","damage":7100}],"timestamp":4})"));
  // 420 frames of 1/60 s are seven seconds, time for the feed to bring its messages up; Picture
  // adds one more.
  engine.Step(420, 1.0 / 60);
  Picture("global");
}

TEST_F(RaidPanelsPicturesTest, GlobalRaidContributionRewards) {
  if (!Started()) return;
  // Above 2,147,483,647, the largest 32-bit int, so the damage must stay 64-bit on its way to the
  // screen.
  GlobalRaidModel::instance()->PlayerDamage = 3000000000LL;
  ASSERT_NE(PanelFactory::CreateGlobalRaidSoloContributionRewardPanel(), nullptr);
  Picture("global-contribution");
}

TEST_F(RaidPanelsPicturesTest, GlobalRaidButtonCountdown) {
  if (!Started()) return;
  auto in = [](double hours) { return Json(ZVTime::currentTimeUTC().AddHours(hours)).get<std::string>(); };
  // This event ends in 5.5 hours instead of days, so the seconds that pass before the picture
  // still leave more than five hours on it.
  GlobalRaidModel::instance()->ParseStateDictionary(
      Json{{"current_phase", 0},
           {"start_date", in(-24)},
           {"end_date", in(5.5)},
           {"display_end_date", in(24)},
           {"current_hp", 3e9},
           {"total_hp", 4e9},
           {"attack_status", {{"attacks_remaining", 2}, {"attacks_reset_time", in(5)}, {"next_attack_time", in(-1)}}},
           {"player_attacked", false},
           {"rewards", Json::array({"locked", "locked", "locked"})},
           {"player_damage", 0}});
  // The event side bar, which holds the button, shows from the first prestige on.
  PrestigeModel* prestige = PrestigeModel::instance();
  // The count and the achievement's progress are both written before the delegate is invoked, so
  // whoever listens finds the first prestige in either place. No panel is created: the button
  // belongs to the scene.
  prestige->prestigeCount = 1;
  GameFacts::Get().setAchievementProgress("PrestigeCount", 1);
  prestige->prestigeDelegate.Invoke();
  Picture("global-button");
}

TEST_F(RaidPanelsPicturesTest, SoloFloorDeck) {
  if (!Started()) return;
  SoloRaidDeck deck;
  deck.Deck = RaidSkillDeck(4);
  // Indexes 0 and 2 are filled and 1 is left out, so the picture shows how a gap between cards
  // looks.
  deck.Deck.EquipRaidCard(RaidCardID::MoonBeam, 0);
  deck.Deck.EquipRaidCard(RaidCardID::RazorWind, 2);
  // Copied after the cards are equipped, so the two decks differ in IsUsed alone and can be
  // compared in one picture.
  SoloRaidDeck used = deck;
  used.IsUsed = true;
  ASSERT_NE(PanelFactory::CreateSoloRaidDeckSelectorPanel(1, {deck, used}), nullptr);
  Picture("solo-deck");
}

TEST_F(RaidPanelsPicturesTest, InfoPanelUnderATargeting) {
  if (!Started()) return;
  ASSERT_TRUE(startup_test::LoadActiveRaidWithTwoLords());
  ClanAttackInfoPanel* panel = PanelFactory::CreateClanAttackInfoPanel();
  ASSERT_NE(panel, nullptr);
  Picture("info");
  ClanRaidInfoSubPanel* info = panel->clanRaidInfoSubPanel.Get();
  // Both checks come before the first item is taken: indexing an empty list would be undefined
  // behaviour and not a failed test.
  ASSERT_TRUE(info && !info->gorakLordListItems.empty());
  // The first lord's card opens its targeting, which covers the whole panel.
  EXPECT_PRESS(engine, info->gorakLordListItems[0].Get()->portraitButton.Get());
  Picture("info-targeting");
}

TEST_F(RaidPanelsPicturesTest, GlobalRaidContributionOverTheFeed) {
  if (!Started()) return;
  auto in = [](double hours) { return Json(ZVTime::currentTimeUTC().AddHours(hours)).get<std::string>(); };
  // Much the same running event as in the panel's own test, but without the player_attacked and
  // rewards keys.
  GlobalRaidModel::instance()->ParseStateDictionary(
      Json{{"current_phase", 1},
           {"start_date", in(-24)},
           {"end_date", in(24 * 3)},
           {"display_end_date", in(24 * 4)},
           {"current_hp", 1.5e9},
           {"total_hp", 4e9},
           {"attack_status", {{"attacks_remaining", 2}, {"attacks_reset_time", in(5)}, {"next_attack_time", in(-1)}}},
           {"player_damage", 1500}});
  testing_support::HookSnapshot<GlobalRaidHooks> hooks;
  GlobalRaidHooks::Get().currentHolidayEventId = [] { return std::optional<std::string>("GlobalRaid"); };
  // The feed's avatar won several times, so its badge shows.
  testing_support::HookSnapshot<AvatarBadgeHooks> badges;
  // Gives the same colour whatever number is asked for, so the badge's tint does not depend on the
  // 4 in the message below.
  AvatarBadgeHooks::Get().incrementColor = [](int) { return platform::Color{0.9f, 0.6f, 0.2f, 1}; };
  GlobalRaidPanelScript* panel = PanelFactory::CreateGlobalRaidPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step(2);
  auto* feed = panel->gameObject()->GetComponentInChildren<GlobalRaidActivityFeed>();
  ASSERT_NE(feed, nullptr);
  feed->ParseAndAddMessagesToPool(Json::parse(R"({"activity_feed":[
      {"player_name":"Ann","clan_name":"Owls","damage":52000,"current_avatar":"Avatar3",
       "current_avatar_achievement":4}],"timestamp":4})"));
  // The message has to be up in the feed before the rewards open, or the picture would not show
  // one lying over the other.
  engine.Step(420, 1.0 / 60);
  // Opened with a press on the panel's own button rather than through the factory, so the rewards
  // take the place over the feed that a player would see.
  EXPECT_PRESS(engine, panel->contributionInfoButton.Get());
  Picture("global-contribution-over-feed");
}

}  // namespace
