// The clan raid through the real loading and play scenes: the clan panel's raid tab asks for the
// raid, shows the map, and a leader starts the first open level (preview, confirmation, start in
// stockpile mode) while a member sees who may; the tab then holds the attack page, whose fight
// button opens the deck selector, which has the server check the deck and enters the fight. The server's answers have the shapes the game
// server gives.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "clan/ui/ClanScreens.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVTool.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "raid/ClanDungeonScript.h"
#include "raid/ClanRaidController.h"
#include "raid/ClanRaidModel.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/modes/clan/ui/ClanAttackHistoryPanelScript.h"
#include "raid/modes/clan/ui/ClanAttackPanel.h"
#include "raid/modes/clan/ui/ClanAttackPanelHealthBar.h"
#include "events/holiday/HolidayEventModel.h"
#include "events/holiday/ui/HolidayCurrencySticker.h"
#include "platform/core/Transform.h"
#include "raid/modes/clan/ui/ClanAttackSubPanel.h"
#include "raid/modes/clan/ui/ClanPreviousContributionsPanel.h"
#include "raid/modes/clan/ui/ClanPrizeInfoSubPanel.h"
#include "raid/modes/clan/ui/ClanRaidInfoSubPanel.h"
#include "raid/modes/clan/ui/GorakInfoPanels.h"
#include "raid/battle/RaidEnemyPartButton.h"
#include "raid/battle/RaidEnemyPartHealthBar.h"
#include "raid/battle/RaidEnemyScript.h"
#include "raid/battle/ui/GorakLordView.h"
#include "raid/modes/master/ui/ClanGorakTargetingPanel.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/gfx/SpriteSheetFolder.h"
#include "raid/RaidAreaModel.h"
#include "startup/ActiveRaidTestSupport.h"
#include "raid/battle/GorakLordInfo.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolNumber.h"
#include "platform/ui/RichText.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/UiEventSystem.h"
#include "ui/ScreenBlocker.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiLayout.h"
#include "raid/modes/clan/ui/DeckSelectorHooks.h"
#include "raid/modes/clan/ui/DeckSelectorPanel.h"
#include "ui/AlertPanelScript.h"
#include "raid/modes/clan/ui/ClanRaidInitConfirmationPanelScript.h"
#include "raid/modes/clan/ui/ClanRaidMapSubPanel.h"
#include "raid/modes/master/ui/RaidRetireLastChancePanelScript.h"
#include "raid/modes/master/ui/ContributionListItemScript.h"
#include "raid/modes/master/RaidMasterTierModel.h"
#include "raid/modes/master/ui/MasterTierLeaderboardPages.h"
#include "raid/modes/master/ui/MasterTierScreens.h"
#include "clan/ui/ClanLeaderboardPanels.h"
#include "telemetry/inbox/AnnouncementInfo.h"
#include "telemetry/inbox/AnnouncementModel.h"
#include "telemetry/ui/AnnouncementPanelScript.h"
#include "server/ServerVarsModel.h"
#include "startup/StartupTestSupport.h"
#include "testing/ScreenPress.h"
#include "testing/HookSnapshot.h"
#include "ui/PanelModel.h"
#include "ui/UiAudio.h"
#include "ui/TabbedPanelSwitcher.h"

namespace {

using Json = platform::Json;

class ClanRaidWiringTest : public startup_test::StartupTest {
 protected:
  // Touches reach the widgets, as on a device, laid out as drawn.
  platform::Connection widgets_ = platform::UiEventSystem::Attach(engine.engine());
  startup_test::LaidOutAsDrawn laidOut_;
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    // The blocks of the load's replies, which nobody answers here, would take the finger.
    ScreenBlocker::Reset();
    ClanHooks::Get().playerCode = [] { return std::string("P0"); };
    ClanModel* clans = ClanModel::instance();
    ASSERT_NE(clans, nullptr);
    clans->hasSeenRaidWelcomePanel = true;  // a clanmate told about the raids before
    clans->SetMyClan(Clan(Json{
        {"clan_code", "CLAN01"},
        {"name", "Skyriders"},
        {"clan_raid_tickets", 30},
        {"clanMembers", Json::array({{{"player_code", "P0"}, {"name", "Ann"}, {"role", "Leader"}},
                                     {{"player_code", "P1"}, {"name", "<b>Bo</b>"}}})}}));
  }

  template <typename P>
  static P* Open() {
    for (const auto& handle : PanelModel::allPanels()) {
      if (auto* panel = dynamic_cast<P*>(handle.Get()); panel && !panel->markForDestroy)
        return panel;
    }
    return nullptr;
  }

  // Opens the raid tab with the clan's members answered, so the tab waits for the raid alone.
  void OpenRaidTab(ClanMainPanel& main) {
    const Json members = {
        {"members", Json::array({{{"player_code", "P0"}, {"name", "Ann"}, {"role", "Leader"}},
                                 {{"player_code", "P1"}, {"name", "<b>Bo</b>"}}})}};
    const auto answer = [&] {
      while (transport->Answer("/clan/member/list", 200, members.dump())) {
      }
    };
    answer();  // the panel's own fetch holds the screen until it is answered
    engine.RunFor(0.5);  // past its opening
    EXPECT_PRESS(engine, main.raidTab.Get());
    answer();
  }

  template <typename Page>
  static Page* TabPage(ClanMainPanel& main) {
    platform::GameObject* page = main.raidPage.Get();
    return page ? page->GetComponent<Page>() : nullptr;
  }

  static Json Lords(const RaidLevelInfo& level) {
    Json blueprints = Json::array();
    Json sequence = Json::array();
    for (RaidEnemy enemy : level.EnemyIDs) {
      blueprints.push_back(
          ClanRaidModel::GetGorakLordBlueprint(enemy, level.HasArmor, level.BaseHP, 1.0f));
      sequence.push_back(std::string(EnumName(enemy)));
    }
    return Json{{"blueprints", blueprints},
                {"sequence", sequence},
                {"currentIndex", 0},
                {"current", blueprints[0]}};
  }

  testing_support::HookSnapshot<ClanHooks> hooks_;
  testing_support::HookSnapshot<DeckSelectorHooks> selectorHooks_;
};

TEST_F(ClanRaidWiringTest, ALeaderStartsTheFirstOpenLevelFromTheMapAndTheFightButtonOpensTheFight) {
  const RaidLevelModel* levels = RaidLevelModel::instance();
  ASSERT_NE(levels, nullptr);
  const RaidLevelInfo* level = levels->GetRaidLevelInfo(1, 1);
  ASSERT_NE(level, nullptr);
  ClanMainPanel* main = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(main, nullptr);
  engine.Step();
  OpenRaidTab(*main);
  // The tab asks for the raid first and builds the map from the answer.
  ASSERT_TRUE(transport->Answer("/raid/current", 200,
                                Json{{"clan_raid", {{"state", "closed"}}},
                                     {"player_raid", Json::object()},
                                     {"gorak_lords", Json::object()},
                                     {"clan_raid_tickets", 30}}
                                    .dump()));
  engine.Step(3);
  ClanRaidMapSubPanel* map = TabPage<ClanRaidMapSubPanel>(*main);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->tierBeingBrowsed, 1);
  EXPECT_EQ(map->selectedLevel, 1);
  ASSERT_FALSE(map->childSlots.empty());
  EXPECT_EQ(map->childSlots[0].Get()->state, RaidTierLevelState::Available);
  EXPECT_EQ(map->childSlots[1].Get()->state, RaidTierLevelState::Locked);
  ASSERT_TRUE(map->StartEnabled());
  // The start button is blue while a start is possible; a tap on a locked level (which sounds)
  // greys it.
  EXPECT_EQ(map->startButtonSprite.Get()->spriteName(), "buttonBlueBig");
  {
    std::vector<std::string> sounds;
    const testing_support::HookSnapshot<UiAudio> keep;
    UiAudio::Get().playSound = [&sounds](const std::string& sound, const std::string&, float) {
      sounds.push_back(sound);
    };
    EXPECT_PRESS(engine, map->childSlots[1].Get()->button.Get());
    EXPECT_EQ(sounds, std::vector<std::string>{"TapButton1"}) << "the slot's tap sounds";
  }
  EXPECT_EQ(map->selectedLevel, 2);
  EXPECT_FALSE(map->StartEnabled());
  EXPECT_EQ(map->startButtonSprite.Get()->spriteName(), "grayButtonBig");
  EXPECT_PRESS(engine, map->childSlots[0].Get()->button.Get());
  ASSERT_TRUE(map->StartEnabled());
  EXPECT_PRESS(engine, map->startButton.Get());
  const int preview = transport->Find("/raid/preview");
  ASSERT_GE(preview, 0);
  const Json previewBody = Json::parse(
      transport->pending[static_cast<size_t>(preview)].request.body.value_or(""), nullptr, false);
  EXPECT_EQ(previewBody["raid_tier"], 1);
  EXPECT_EQ(previewBody["raid_level"], 1);
  Json lords = Lords(*level);
  ASSERT_TRUE(transport->Answer(
      "/raid/preview", 200,
      Json{{"clan_raid",
            {{"bonuses", Json::array()}, {"boost_bonus", Json::object()}, {"boost_tickets", 0}}},
           {"gorak_lords", lords},
           {"raid_info_expire_at", "2030-01-01T00:00:00Z"}}
          .dump()));
  engine.Step();
  ClanRaidInitConfirmationPanelScript* confirm = Open<ClanRaidInitConfirmationPanelScript>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->mode, RaidMode::Stockpile);
  EXPECT_EQ(confirm->preview.sequence.size(), level->EnemyIDs.size());
  EXPECT_TRUE(confirm->startEnabled);
  engine.RunFor(0.5);  // past its opening
  EXPECT_PRESS(engine, confirm->yesButton.Get());
  const int initiate = transport->Find("/raid/initiate");
  ASSERT_GE(initiate, 0);
  const Json body = Json::parse(
      transport->pending[static_cast<size_t>(initiate)].request.body.value_or(""), nullptr, false);
  EXPECT_EQ(body["raid_tier"], 1);
  EXPECT_EQ(body["raid_level"], 1);
  EXPECT_EQ(body["boost_tickets"], 0);
  const Json started{{"clan_raid",
                      {{"raid_id", 5},
                       {"tier", 1},
                       {"level", 1},
                       {"state", "Active"},
                       {"area_id", std::string(EnumName(level->AreaID))},
                       {"bonuses", Json::array()},
                       {"max_potential_raid_attacks", 8},
                       {"leaderboard", Json::array({{{"player_code", "P1"},
                                                     {"name", "<b>Bo</b>"},
                                                     {"num_attacks", 1},
                                                     {"score", 500}}})}}},
                     {"player_raid",
                      {{"is_participating", true},
                       {"attacks_remaining", 2},
                       {"attacks_reset_time", "2030-01-01T00:00:00Z"},
                       {"next_attack_time", "2000-01-01T00:00:00Z"}}},
                     {"gorak_lords", lords},
                     {"clan_raid_tickets", 30}};
  ASSERT_TRUE(transport->Answer("/raid/initiate", 200, started.dump()));
  engine.Step(3);
  EXPECT_EQ(Open<ClanRaidInitConfirmationPanelScript>(), nullptr);
  ClanRaidModel* raid = ClanRaidModel::instance();
  ASSERT_NE(raid, nullptr);
  EXPECT_EQ(raid->GetRaidState(), RaidState::Active);
  ClanAttackSubPanel* page = TabPage<ClanAttackSubPanel>(*main);
  ASSERT_NE(page, nullptr) << "the tab was rebuilt for the running raid";
  EXPECT_EQ(page->raidID, 5);
  EXPECT_EQ(page->attacksRemainingText.Get()->GetText(),
            LocalizationModel::GetLocalizedStringFormat("RAID_ATTACKS_REMAINING", 2));
  // The clanmate's name is shown as given, not read as markup.
  RaidContributionList* list = page->contributionList.Get();
  ASSERT_NE(list, nullptr);
  ASSERT_GE(list->rows.size(), 2u);
  EXPECT_EQ(list->rows[0].name, "<b>Bo</b>");
  EXPECT_EQ(list->rows[1].name, "Ann");
  ASSERT_GE(list->childSlots.size(), 5u) << "blank rows fill the list to five";
  EXPECT_EQ(list->childSlots[0].Get()->nameText.Get()->GetText().find("<b>"), std::string::npos);
  // The raid's detailed log is asked for once; a second copy of the same raid comes from the cache.
  list->CopyContributionsToClipboard(5, false);
  const Json log{
      {"leaderboard", Json::array({{{"name", "=Bo"},
                                    {"player_code", "P1"},
                                    {"num_attacks", 1},
                                    {"detailed_gorak_damage",
                                     {{"1", {{"EnemyID", "Enemy1"}, {"BodyHead", 500}}}}}}})}};
  ASSERT_TRUE(transport->Answer("/raid/detailed_raid_leaderboard", 200, log.dump()));
  EXPECT_EQ(raid->CachedFinalizationRaidID, 5);
  EXPECT_NE(raid->CachedFinalizationRaidCSV.find("\n'=Bo,P1,1,1,"), std::string::npos)
      << raid->CachedFinalizationRaidCSV;
  list->CopyContributionsToClipboard(5, false);
  EXPECT_EQ(transport->Count("/raid/detailed_raid_leaderboard"), 0);
  ASSERT_TRUE(page->attackButton.Get()->gameObject()->activeInHierarchy());
  RaidCardModel* cards = RaidCardModel::instance();
  ASSERT_NE(cards, nullptr);
  RaidSkillDeck& deck = cards->GetActiveDeck();
  ASSERT_FALSE(deck.EquippedCardIDs.empty());
  deck.EquippedCardIDs[0] = RaidCardID::MoonBeam;
  // Every attack goes through the deck selector. A card used since the attacks reset does not
  // fight again: the server would refuse it, so the attack button stays off.
  raid->usedCardIDs = {RaidCardID::MoonBeam};
  EXPECT_PRESS(engine, page->attackButton.Get());
  DeckSelectorPanel* selector = Open<DeckSelectorPanel>();
  ASSERT_NE(selector, nullptr);
  engine.RunFor(0.5);  // past its opening
  EXPECT_FALSE(selector->attackButton.Get()->interactable);
  EXPECT_TRUE(selector->validationBanner.Get()->activeSelf());
  EXPECT_EQ(selector->validationText.Get()->GetText(),
            LocalizationModel::GetLocalizedString("DECK_SELECTOR_INVALID_DECK"));
  selector->OnAttackButtonPressed();
  EXPECT_EQ(transport->Count("/raid/validate"), 0) << "a disabled button sends nothing";
  raid->usedCardIDs.clear();
  selector->RefreshAttackButtonAvailability();
  ASSERT_TRUE(selector->attackButton.Get()->interactable);
  EXPECT_FALSE(selector->validationBanner.Get()->activeSelf());
  // The server checks the deck first. A refusal names its reasons, asks for one player sync when
  // they show the levels out of step, and leaves the selector open for another try.
  int syncs = 0;
  DeckSelectorHooks::Get().syncPlayerExplicit = [&syncs] { ++syncs; };
  EXPECT_PRESS(engine, selector->attackButton.Get());
  ASSERT_TRUE(transport->Answer(
      "/raid/validate", 200,
      R"({"_error":{"http_code":409,"message":"the attack was refused","extra":{"validation_errors":{"desync_player_level":true}}}})"));
  engine.Step(2);
  EXPECT_EQ(syncs, 1);
  EXPECT_EQ(ClanDungeonModel::currentDungeon(), nullptr);
  EXPECT_EQ(Open<DeckSelectorPanel>(), selector);
  AlertPanelScript* alert = Open<AlertPanelScript>();
  ASSERT_NE(alert, nullptr);
  EXPECT_NE(alert->description.Get()->GetText().find(
                LocalizationModel::GetLocalizedString("RAID_VALIDATE_DESYNC_PLAYER_LEVEL")),
            std::string::npos);
  alert->DestroyPanel(true);
  engine.RunFor(0.5);  // the alert goes
  // Accepted, the reply's raid is taken and the fight starts with the active deck.
  EXPECT_PRESS(engine, selector->attackButton.Get());
  ASSERT_TRUE(transport->Answer("/raid/validate", 200, started.dump()));
  engine.Step(2);
  EXPECT_EQ(Open<DeckSelectorPanel>(), nullptr) << "the selector goes once the fight is entered";
  ClanDungeonScript* fight = ClanDungeonModel::currentDungeon();
  ASSERT_NE(fight, nullptr);
  EXPECT_EQ(fight->RaidId(), 5);
  EXPECT_EQ(fight->EquippedDeck(), RaidDeckCards{RaidCardID::MoonBeam});
  fight->CleanUpAndDestroy(false);
  engine.Step();
}

TEST_F(ClanRaidWiringTest, AMemberWhoMayNotStartSeesWhoMayInsteadOfTheStartButton) {
  ClanHooks::Get().playerCode = [] { return std::string("P1"); };
  ClanMainPanel* main = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(main, nullptr);
  engine.Step();
  OpenRaidTab(*main);
  ASSERT_TRUE(transport->Answer("/raid/current", 200,
                                Json{{"clan_raid", {{"state", "closed"}}},
                                     {"player_raid", Json::object()},
                                     {"gorak_lords", Json::object()}}
                                    .dump()));
  engine.Step(3);
  ClanRaidMapSubPanel* map = TabPage<ClanRaidMapSubPanel>(*main);
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(ClanRaidMapSubPanel::IsLeader());
  EXPECT_FALSE(map->StartEnabled());
  EXPECT_FALSE(map->startButton.Get()->gameObject()->activeSelf());
  EXPECT_TRUE(map->ineligibleText.Get()->gameObject()->activeSelf());
  map->OnStartButtonPressed();
  EXPECT_EQ(transport->Find("/raid/preview"), -1);
}

// An active raid with one area bonus, an armoured and a bare lord, at the third of four places.
// The raid frame shows the clan's own icon, looked up on the clans' sheet where every icon a
// clan may choose is drawn (the art folder's test holds the sheet to every name).
TEST_F(ClanRaidWiringTest, TheRaidFrameShowsTheClansIconFromTheClansSheet) {
  ASSERT_TRUE(startup_test::LoadActiveRaidWithTwoLords());
  for (int icon : {1, 12, 96}) {
    SCOPED_TRACE(icon);
    Clan clan = *ClanModel::instance()->myClan;
    clan.clanIconID = icon;
    ClanModel::instance()->SetMyClan(clan);
    ClanAttackInfoPanel* panel = PanelFactory::CreateClanAttackInfoPanel();
    ASSERT_NE(panel, nullptr);
    engine.Step();
    const platform::Sprite* sprite = panel->clanIcon.Get();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->collection(), nullptr);
    EXPECT_EQ(sprite->collection()->name(), "ClanCollection");
    EXPECT_EQ(sprite->spriteName(), "ClanIcon" + std::to_string(icon));
    panel->DestroyPanel(true);
    engine.Step();
  }
}

TEST_F(ClanRaidWiringTest, TheInfoPageShowsTheAreaTheLordsAndHowFarTheSequenceGot) {
  const RaidLevelInfo* level = RaidLevelModel::instance()->GetRaidLevelInfo(1, 1);
  ASSERT_NE(level, nullptr);
  const Json armoured = ClanRaidModel::GetGorakLordBlueprint(RaidEnemy::Enemy1, true, level->BaseHP, 1.0f);
  const Json bare = ClanRaidModel::GetGorakLordBlueprint(RaidEnemy::Enemy2, false, level->BaseHP, 1.0f);
  const Json raidDict{
      {"clan_raid",
       {{"raid_id", 7},
        {"tier", 1},
        {"level", 1},
        {"state", "Active"},
        {"area_id", std::string(EnumName(level->AreaID))},
        {"bonuses", Json::array({{{"BonusType", "AllRaidDamage"}, {"BonusAmount", 0.1}},
                                 {{"BonusType", "None"}, {"BonusAmount", 0}}})},
        {"max_potential_raid_attacks", 8},
        {"raid_active_at_utc", Json(ZVTime::currentTimeUTC().AddHours(-1)).get<std::string>()}}},
      {"player_raid", {{"is_participating", true}, {"attacks_remaining", 2}}},
      {"gorak_lords",
       {{"blueprints", Json::array({armoured, bare})},
        {"sequence", Json::array({"Enemy1", "Enemy2", "Enemy1", "Enemy2"})},
        {"currentIndex", 2},
        {"current", armoured}}},
      {"clan_raid_tickets", 30}};
  ClanRaidModel* raid = ClanRaidModel::instance();
  raid->UpdateRaidInfoFromDict(&raidDict);
  raid->HasRefreshedRaidData = true;
  ASSERT_EQ(raid->GetRaidState(), RaidState::Active);
  ASSERT_TRUE(raid->IsRaidDataValid);
  EXPECT_FALSE(raid->IsGorakDefeatedInSequence(RaidEnemy::Enemy1)) << "the current lord still stands";
  EXPECT_FALSE(raid->IsGorakDefeatedInSequence(RaidEnemy::Enemy2)) << "it comes again at the fourth place";

  ClanAttackPanel* panel = PanelFactory::CreateClanAttackPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  // The help button stands clear of the cross beside it: a finger on either edge presses one.
  {
    const platform::Transform* help = panel->infoButton.Get()->transform();
    const platform::Transform* cross = panel->smallCloseButton.Get()->transform();
    const float helpRight = help->localPosition().x + help->gameObject()->GetComponent<platform::Sprite>()->size.x / 2;
    const float crossLeft = cross->localPosition().x - cross->gameObject()->GetComponent<platform::Sprite>()->size.x / 2;
    EXPECT_LT(helpRight, crossLeft);
  }
  EXPECT_EQ(panel->RaidID, 7);
  ASSERT_NE(panel->clanAttackSubPanel.Get(), nullptr);
  ClanRaidInfoSubPanel* info = panel->clanRaidInfoSubPanel.Get();
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->isInit) << "built while the attack page shows";
  EXPECT_FALSE(info->gameObject()->activeInHierarchy()) << "the attack page is first";
  EXPECT_EQ(info->areaNameText.Get()->GetText(),
            LocalizationModel::GetLocalizedString("RAID_AREA_NAME_" + std::string(EnumName(level->AreaID))));
  ASSERT_EQ(info->areaBonusItems.size(), 1u) << "a None bonus makes no row";
  EXPECT_TRUE(info->areaBonusSmallSpacer.Get()->activeSelf());
  EXPECT_FALSE(info->areaBonusSpacer.Get()->activeSelf());
  EXPECT_EQ(info->areaBonusItems[0].Get()->GetIconName(), "RaidEffect-Up-AllDamage");

  ASSERT_EQ(info->gorakLordListItems.size(), 2u);
  GorakLordListItem* first = info->gorakLordListItems[0].Get();
  GorakLordListItem* second = info->gorakLordListItems[1].Get();
  EXPECT_EQ(first->portraitSprite, "Enemy1LargeArmor");
  EXPECT_EQ(second->portraitSprite, "Enemy2Large");
  EXPECT_TRUE(first->armorSection.Get()->activeSelf());
  EXPECT_FALSE(second->armorSection.Get()->activeSelf()) << "a bare lord has no armour rows";
  EXPECT_EQ(first->statsListItems.size(), 10u) << "a header and four regions per layer";
  EXPECT_EQ(second->statsListItems.size(), 5u);
  EXPECT_EQ(first->portraitButtonIcon.Get()->spriteName(), "buttonTarget");
  struct Round {
    double in, out;
  } rounds[] = {{2.5, 2}, {3.5, 4}, {2.4, 2}, {2.6, 3}};
  for (const Round& r : rounds) {
    SCOPED_TRACE(r.in);
    EXPECT_EQ(GorakLordListItem::RoundStat(r.in), r.out);
  }

  ASSERT_EQ(info->gorakLordSequenceItems.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    GorakLordSequenceItem* item = info->gorakLordSequenceItems[i].Get();
    EXPECT_EQ(item->checkmark.Get()->activeSelf(), i < 2);
    EXPECT_EQ(item->widened, i == 2);
  }

  // The prize page: the level's player rewards in rows of two, then the next level to unlock and
  // the bonus levels whose time has not run out.
  ClanPrizeInfoSubPanel* prizes = panel->clanPrizeInfoSubPanel.Get();
  ASSERT_NE(prizes, nullptr);
  const auto rewards = level->Prizes.GetAllRewardValues();
  ASSERT_FALSE(rewards.empty());
  EXPECT_EQ(prizes->listItems.size(), rewards.size());
  EXPECT_EQ(prizes->rewardRows.size(), (rewards.size() + 1) / 2);
  ASSERT_FALSE(prizes->timerListItems.empty());
  ClanPrizeListItem* next = prizes->timerListItems[0].Get();
  EXPECT_EQ(next->prizeType, ClanPrizeType::Level);
  EXPECT_EQ(next->level, 2);
  EXPECT_NE(next->upperRightText.Get()->GetText().find(LocalizationModel::GetLocalizedString("DEFEAT_TO_UNLOCK")),
            std::string::npos);
  for (size_t i = 1; i < prizes->timerListItems.size(); ++i) {
    SCOPED_TRACE(i);
    ClanPrizeListItem* bonus = prizes->timerListItems[i].Get();
    EXPECT_TRUE(bonus->hideOnExpire);
    EXPECT_EQ(bonus->gameObject()->activeSelf(), bonus->endTime > ZVTime::currentTimeUTC());
    if (bonus->hasTimer) {
      EXPECT_EQ(bonus->timerTextKey, "TIME_LEFT");
    }
  }
  EXPECT_EQ(prizes->unlockNextLevelText.Get()->GetText(), LocalizationModel::GetLocalizedString("UNLOCK_NEXT_LEVEL"));

  // The lord's read-only panels: a lord without enchantments shows no bonus row.
  GorakLordInfo lord(armoured, 1.0);
  ASSERT_TRUE(lord.EnchantBonusInfos.empty());
  GorakEnchantmentPanel* enchantment = PanelFactory::CreateGorakEnchantmentPanel(lord);
  ASSERT_NE(enchantment, nullptr);
  EXPECT_FALSE(enchantment->enchantBonusListItem.Get()->gameObject()->activeSelf());
  EXPECT_NE(enchantment->gorakNameText.Get()->GetText().find(RaidEnemyModel::GetName(RaidEnemy::Enemy1)),
            std::string::npos);
  enchantment->DestroyPanel(true);
  lord.EnchantBonusInfos.push_back(RaidBonusInfo(BonusType::ArmorDamage, 0.5));
  ClanGorakBattleScarsPanelScript* scars = PanelFactory::CreateGorakBattleScarsPanel(lord);
  ASSERT_NE(scars, nullptr);
  EXPECT_TRUE(scars->enchantBonusListItem.Get()->gameObject()->activeSelf());
  EXPECT_EQ(scars->enchantBonusListItem.Get()->GetIconName(), "iconGorakEnchantment");
  scars->DestroyPanel(true);
  engine.Step();

  // A change of raid closes the frame with its alert; the same id leaves it open.
  panel->OnRaidIDChanged(7);
  EXPECT_FALSE(panel->markForDestroy);
  raid->OnRaidIDChanged.Invoke(8);
  EXPECT_TRUE(panel->markForDestroy);
  EXPECT_NE(Open<AlertPanelScript>(), nullptr);
  Open<AlertPanelScript>()->DestroyPanel(true);
  engine.Step();

  // The attack page's info button opens the info frame alone.
  ClanMainPanel* main = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(main, nullptr);
  engine.Step();
  OpenRaidTab(*main);
  engine.Step(3);
  ClanAttackSubPanel* page = TabPage<ClanAttackSubPanel>(*main);
  ASSERT_NE(page, nullptr);
  EXPECT_PRESS(engine, page->attackInfoButton.Get());
  engine.Step();
  ClanAttackInfoPanel* infoFrame = Open<ClanAttackInfoPanel>();
  ASSERT_NE(infoFrame, nullptr);
  EXPECT_EQ(dynamic_cast<ClanAttackPanel*>(infoFrame), nullptr);
  EXPECT_NE(infoFrame->clanRaidInfoSubPanel.Get(), nullptr);
  EXPECT_NE(page->attackInfoPanel.Get(), nullptr);
  infoFrame->DestroyPanel(true);
  engine.Step();
  EXPECT_EQ(page->attackInfoPanel.Get(), nullptr) << "the page hears that the frame closed";
}

// The info page opened from the attack panel's tab starts at the top of its view, below the tabs,
// and a finger dragged up it brings the last lord's card into the view.
TEST_F(ClanRaidWiringTest, TheInfoPageStartsAtTheTopOfItsViewAndADragReachesTheLastLord) {
  ScreenBlocker::Reset();  // an unanswered request's block would take the finger
  ASSERT_TRUE(startup_test::LoadActiveRaidWithTwoLords());
  ClanAttackPanel* panel = PanelFactory::CreateClanAttackPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  TabbedPanelSwitcher* tabs = panel->pageSwitcher.Get();
  ASSERT_TRUE(tabs && tabs->tabs.size() == 3u);
  engine.RunFor(0.5);  // past its opening
  EXPECT_PRESS(engine, tabs->tabs[1].tabButton.Get());
  engine.RunFor(0.5, 1.0 / 60);
  platform::UiLayout::RebuildAll();
  ClanRaidInfoSubPanel* info = panel->clanRaidInfoSubPanel.Get();
  ASSERT_TRUE(info && info->gameObject()->activeInHierarchy());
  platform::ScrollView* view = info->scrollCanvas.Get();
  ASSERT_NE(view, nullptr);
  const platform::LayoutRect port = view->viewport.Get()->WorldRect();
  const platform::LayoutRect column = view->content.Get()->WorldRect();
  EXPECT_NEAR(column.yMax(), port.yMax(), 1e-3f) << "the content's top is the view's top";
  EXPECT_GT(column.height, port.height) << "two lords' cards fill more than the view";
  auto inside = [&](const platform::LayoutRect& r) {
    return r.x >= port.x - 1e-3f && r.xMax() <= port.xMax() + 1e-3f && r.y >= port.y - 1e-3f &&
           r.yMax() <= port.yMax() + 1e-3f;
  };
  // The box of `size` around an object's place, in the world.
  auto box = [](const platform::Component* c, platform::Vector2 size) {
    const platform::Vector3 at = c->transform()->position();
    const platform::Vector3 scale = c->transform()->lossyScale();
    const float w = size.x * scale.x, h = size.y * scale.y;
    return platform::LayoutRect{at.x - w / 2, at.y - h / 2, w, h};
  };
  auto worldOf = [&](const platform::Sprite* s) { return box(s, s->size); };
  ASSERT_NE(tabs->tabs[1].buttonSprite.Get(), nullptr);
  EXPECT_LE(port.yMax(), worldOf(tabs->tabs[1].buttonSprite.Get()).y + 1e-3f) << "the view lies below the tabs";
  RichTextLabel* name = info->areaNameText.Get();
  ASSERT_NE(name, nullptr);
  const auto nameBox = [&] { return box(name, name->label()->size); };
  EXPECT_TRUE(inside(nameBox())) << "the area's name shows";
  EXPECT_TRUE(inside(worldOf(info->areaSprite.Get()))) << "the area's picture shows";
  ASSERT_EQ(info->gorakLordListItems.size(), 2u);
  GorakLordListItem* last = info->gorakLordListItems.back().Get();
  const platform::Sprite* lastFrame = nullptr;
  for (const platform::Sprite* s : last->gameObject()->GetComponentsInChildren<platform::Sprite>(true)) {
    if (s->gameObject()->name() == "Frame") lastFrame = s;
  }
  ASSERT_NE(lastFrame, nullptr);
  EXPECT_FALSE(inside(worldOf(lastFrame))) << "below the view at first";
  // Each card's box holds its part tables and bonus rows.
  for (const auto& handle : info->gorakLordListItems) {
    GorakLordListItem* card = handle.Get();
    SCOPED_TRACE(card->portraitSprite);
    platform::LayoutRect frame{};
    std::vector<const platform::Sprite*> rows;
    for (const platform::Sprite* s : card->gameObject()->GetComponentsInChildren<platform::Sprite>(false)) {
      if (s->gameObject()->name() == "Frame") frame = worldOf(s);
      if (s->gameObject()->name() == "Background") rows.push_back(s);
    }
    ASSERT_FALSE(rows.empty());
    for (const platform::Sprite* row : rows) {
      const platform::LayoutRect r = worldOf(row);
      EXPECT_TRUE(r.y >= frame.y - 1e-3f && r.yMax() <= frame.yMax() + 1e-3f) << "a row runs past its card";
    }
  }

  platform::Camera* camera = nullptr;
  for (platform::Camera* c : platform::Camera::allCameras()) {
    if (c->Sees(view->gameObject()->layer())) camera = c;
  }
  ASSERT_NE(camera, nullptr);
  const platform::Vector3 at = camera->WorldToScreenPoint(view->transform()->position());
  const platform::Vector3 top = camera->WorldToScreenPoint({0, port.yMax(), 0});
  const platform::Vector3 bottom = camera->WorldToScreenPoint({0, port.y, 0});
  const float reach = top.y - bottom.y;
  ASSERT_GT(reach, 0);
  // Each drag carries the column up by most of the view; three are more than the column needs.
  for (int drag = 0; drag < 3; ++drag) {
    SCOPED_TRACE(drag);
    const platform::Vector2 start{at.x, bottom.y + reach * 0.05f};
    ASSERT_EQ(platform::UiEventSystem::Raycast(start), view) << "the finger lands on the list";
    platform::UiEventSystem::PointerDown(0, start);
    for (int i = 1; i <= 10; ++i) {
      platform::UiEventSystem::PointerMove(0, {start.x, start.y + reach * 0.09f * static_cast<float>(i)});
      engine.Step();
    }
    platform::UiEventSystem::PointerUp(0, {start.x, start.y + reach * 0.9f});
    engine.RunFor(0.5, 1.0 / 60);
  }
  platform::UiLayout::RebuildAll();
  EXPECT_TRUE(inside(worldOf(lastFrame))) << "the last lord's card shows whole";
  EXPECT_NEAR(view->content.Get()->WorldRect().y, port.y, 1e-3f) << "held at the column's bottom";
  EXPECT_FALSE(inside(nameBox())) << "the area's name went up out of the view";
}

// The names drawn on a sheet of the built art, read from its layout.
std::set<std::string> SheetNames(const std::string& collection) {
  std::set<std::string> names;
  std::ifstream file(platform::SpriteSheetFolder::DefaultFolder() / (collection + ".json"));
  const Json layout = Json::parse(file, nullptr, false);
  if (layout.is_object() && layout.contains("frames") && layout["frames"].is_array()) {
    for (const Json& frame : layout["frames"]) {
      if (frame.is_object() && frame.contains("name") && frame["name"].is_string()) names.insert(frame["name"]);
    }
  }
  return names;
}

// Every picture the info page names is drawn on the sheet it looks it up on: the area's picture,
// the bonus rows' icons (up for the area, down and the enchantment's for a lord), each card's
// portrait bare, armoured and greyed once beaten with its target or avoid mark, and the sequence
// strip's icons, greyed for the lords behind.
TEST_F(ClanRaidWiringTest, EveryPictureTheInfoPageNamesIsDrawnOnItsSheet) {
  const RaidLevelInfo* level = RaidLevelModel::instance()->GetRaidLevelInfo(1, 1);
  ASSERT_NE(level, nullptr);
  Json armoured = ClanRaidModel::GetGorakLordBlueprint(RaidEnemy::Enemy1, true, level->BaseHP, 1.0f);
  armoured["bonuses"] = Json::array({{{"BonusType", "BurstDamage"}, {"BonusAmount", 0.2}}});
  armoured["enchant_bonuses"] = Json::array({{{"BonusType", "ArmorDamage"}, {"BonusAmount", 0.5}}});
  const Json bare = ClanRaidModel::GetGorakLordBlueprint(RaidEnemy::Enemy2, false, level->BaseHP, 1.0f);
  struct Case {
    const char* what;
    std::vector<std::string> sequence;
    int current;
  };
  const Case cases[] = {{"both to come again", {"Enemy1", "Enemy2", "Enemy1", "Enemy2"}, 2},
                        {"the armoured lord beaten", {"Enemy1", "Enemy2"}, 1},
                        {"the bare lord beaten", {"Enemy2", "Enemy1"}, 1}};
  std::map<std::string, std::set<std::string>> sheets;
  std::set<std::string> seen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Json raidDict{
        {"clan_raid",
         {{"raid_id", 7},
          {"tier", 1},
          {"level", 1},
          {"state", "Active"},
          {"area_id", std::string(EnumName(level->AreaID))},
          {"bonuses", Json::array({{{"BonusType", "AllRaidDamage"}, {"BonusAmount", 0.1}}})},
          {"max_potential_raid_attacks", 8},
          {"raid_active_at_utc", Json(ZVTime::currentTimeUTC().AddHours(-1)).get<std::string>()}}},
        {"player_raid", {{"is_participating", true}, {"attacks_remaining", 2}}},
        {"gorak_lords",
         {{"blueprints", Json::array({armoured, bare})},
          {"sequence", c.sequence},
          {"currentIndex", c.current},
          {"current", c.sequence[static_cast<size_t>(c.current)] == "Enemy1" ? armoured : bare}}},
        {"clan_raid_tickets", 30}};
    ClanRaidModel::instance()->UpdateRaidInfoFromDict(&raidDict);
    ClanRaidModel::instance()->HasRefreshedRaidData = true;
    ClanAttackInfoPanel* panel = PanelFactory::CreateClanAttackInfoPanel();
    ASSERT_NE(panel, nullptr);
    engine.Step();
    ClanRaidInfoSubPanel* info = panel->clanRaidInfoSubPanel.Get();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->isInit);
    for (const platform::Sprite* sprite : info->gameObject()->GetComponentsInChildren<platform::Sprite>(true)) {
      if (sprite->spriteName().empty()) continue;  // a plain box: a frame or a background
      SCOPED_TRACE(sprite->gameObject()->name() + " " + sprite->spriteName());
      ASSERT_NE(sprite->collection(), nullptr);
      const std::string& sheet = sprite->collection()->name();
      EXPECT_NE(sprite->collection(), platform::SpriteCollection::Default()) << "looked up on no sheet";
      if (!sheets.contains(sheet)) sheets[sheet] = SheetNames(sheet);
      EXPECT_TRUE(sheets[sheet].contains(sprite->spriteName())) << "not drawn on " << sheet;
      seen.insert(sprite->spriteName());
    }
    panel->DestroyPanel(true);
    engine.Step();
  }
  const std::string area = RaidLevelModel::instance()->GetAreaIcon(1, 1, *RaidAreaModel::instance()->GetRaidAreaInfo(level->AreaID));
  for (const std::string& name :
       {area, std::string("RaidEffect-Up-AllDamage"), std::string("RaidEffect-Down-BurstDmg"),
        std::string("iconGorakEnchantment"), std::string("Enemy1LargeArmor"), std::string("Enemy2Large"),
        std::string("Enemy1LargeArmorGray"), std::string("Enemy2LargeGray"), std::string("buttonTarget"),
        std::string("iconAvoidPart"), std::string("Enemy1"), std::string("Enemy2"), std::string("Enemy1Gray"),
        std::string("Enemy2Gray")}) {
    EXPECT_TRUE(seen.contains(name)) << name << " shown by one of the pages";
  }
}

// An active raid of one lord, as "/raid/current" gives it, with two clanmates on the list.
void StartActiveRaid(int raidId, const char* state = "Active", int attacksRemaining = 2) {
  const RaidLevelInfo* level = RaidLevelModel::instance()->GetRaidLevelInfo(1, 1);
  ASSERT_NE(level, nullptr);
  const Json lord = ClanRaidModel::GetGorakLordBlueprint(RaidEnemy::Enemy1, true, level->BaseHP, 1.0f);
  const Json raidDict{
      {"clan_raid",
       {{"raid_id", raidId},
        {"tier", 1},
        {"level", 1},
        {"state", state},
        {"raid_closed_at_utc", Json(ZVTime::currentTimeUTC().AddHours(5)).get<std::string>()},
        {"area_id", std::string(EnumName(level->AreaID))},
        {"bonuses", Json::array()},
        {"max_potential_raid_attacks", 4},
        {"leaderboard", Json::array({{{"player_code", "P1"}, {"name", "<b>Bo</b>"}, {"num_attacks", 3},
                                      {"score", 1234.5}}})},
        {"raid_active_at_utc", Json(ZVTime::currentTimeUTC().AddHours(-1)).get<std::string>()}}},
      {"player_raid", {{"is_participating", true}, {"attacks_remaining", attacksRemaining}}},
      {"gorak_lords",
       {{"blueprints", Json::array({lord})},
        {"sequence", Json::array({"Enemy1"})},
        {"currentIndex", 0},
        {"current", lord}}},
      {"clan_raid_tickets", 30}};
  ClanRaidModel* raid = ClanRaidModel::instance();
  raid->UpdateRaidInfoFromDict(&raidDict);
  raid->HasRefreshedRaidData = true;
  ASSERT_EQ(EnumName(raid->GetRaidState()), std::string(state));
}

// The attack page in the clan panel's raid tab asks for the shared attacks and opens them as chat
// rows, the empty text when nobody shared one, or the generic error when the request fails.
TEST_F(ClanRaidWiringTest, TheAttackPageOpensTheClansSharedAttacksAsChatRows) {
  StartActiveRaid(9);
  ClanMainPanel* main = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(main, nullptr);
  engine.Step();
  OpenRaidTab(*main);
  engine.Step(3);
  ClanAttackSubPanel* page = TabPage<ClanAttackSubPanel>(*main);
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->attackHistoryButton.Get(), nullptr);

  const Json shared = Json{{"id", 1},
                           {"message_type", "RaidAttackSummaryShare"},
                           {"message", "share"},
                           {"player_from", "P1"},
                           {"name", "<color=red>Bo"},
                           {"role", "Member"},
                           {"timestamp", "2030-01-01T00:00:00Z"}};
  struct Case {
    const char* what;
    int status;
    Json body;
    bool opens;
    size_t rows;
  };
  const Case cases[] = {
      {"two shared attacks", 200, Json{{"messages", Json::array({shared, shared})}}, true, 2},
      {"nobody shared one", 200, Json{{"messages", Json::array()}}, true, 0},
      {"a reply without messages", 200, Json::object(), true, 0},
      {"a failed request", 500, Json{{"error", "boom"}}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_PRESS(engine, page->attackHistoryButton.Get());
    ASSERT_EQ(transport->Count("/raid/attack_share_log"), 1);
    ASSERT_TRUE(transport->Answer("/raid/attack_share_log", c.status, c.body.dump()));
    engine.Step();
    ClanAttackHistoryPanelScript* history = Open<ClanAttackHistoryPanelScript>();
    AlertPanelScript* alert = Open<AlertPanelScript>();
    ASSERT_EQ(history != nullptr, c.opens);
    EXPECT_EQ(alert != nullptr, !c.opens);
    if (history) {
      ASSERT_EQ(history->rows.size(), c.rows);
      EXPECT_EQ(history->emptyMessageLayout.Get()->activeSelf(), c.rows == 0);
      if (c.rows == 0) {
        EXPECT_EQ(history->emptyMessage.Get()->GetText(), LocalizationModel::GetLocalizedString("EMPTY"));
      }
      for (const auto& row : history->rows) {
        // Each row is the chat's card of its message: the sharer's name shows as typed, never
        // as markup.
        std::string shown;
        for (const RichTextLabel* label : row.Get()->GetComponentsInChildren<RichTextLabel>()) {
          shown += label->GetText() + "|";
        }
        EXPECT_EQ(shown.find("<color=red>"), std::string::npos) << shown;
        EXPECT_NE(shown.find("Bo"), std::string::npos) << shown;
      }
      history->DestroyPanel(true);
    }
    if (alert) alert->DestroyPanel(true);
    engine.Step();
  }
}

// The contribution rows of the attack page: alternating colours, the own row framed and named
// after the current profile, blank rows to five; and the leader's retire, which reaches the
// server once, only after the last-chance box is ticked.
TEST_F(ClanRaidWiringTest, TheAttackPageListsContributionRowsAndTheLeaderRetiresOnceAfterTheTick) {
  ClanHooks::Get().displayName = [] { return std::string("Ann Now"); };
  StartActiveRaid(11);
  ClanMainPanel* main = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(main, nullptr);
  engine.Step();
  OpenRaidTab(*main);
  engine.Step(3);
  ClanAttackSubPanel* page = TabPage<ClanAttackSubPanel>(*main);
  ASSERT_NE(page, nullptr);
  RaidContributionList* list = page->contributionList.Get();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->childSlots.size(), 5u);
  struct Row {
    const char* rank;
    const char* name;
    const char* attacks;
    bool framed;
  };
  const Row expected[] = {{"1", "<b>Bo</b>", "3/4", false},
                          {"2", "Ann Now", "0/4", true},
                          {" ", "", " ", false},
                          {" ", "", " ", false},
                          {" ", "", " ", false}};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    ContributionListItemScript* row = list->childSlots[i].Get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->rankText.Get()->GetText(), expected[i].rank);
    EXPECT_EQ(platform::RichText::StripTags(row->nameText.Get()->GetText()), expected[i].name);
    EXPECT_EQ(row->attackCountText.Get()->GetText(), expected[i].attacks);
    EXPECT_EQ(row->playerBorder.Get()->activeSelf(), expected[i].framed);
    const auto colours = list->RowColors(static_cast<int>(i) + 1);
    EXPECT_EQ(row->rankBg.Get()->color, colours.first);
    EXPECT_EQ(row->nameBg.Get()->color, colours.second);
  }
  EXPECT_EQ(list->childSlots[0].Get()->damageText.Get()->GetText(),
            ZVTool::ShowDoubleInShortString(1234.5, DecimalFormat::threeDigits));
  // A member gone from the clan answers the info button with the error, not a profile.
  list->childSlots[0].Get()->playerID = "GONE";
  {
    std::vector<std::string> sounds;
    const testing_support::HookSnapshot<UiAudio> keep;
    UiAudio::Get().playSound = [&sounds](const std::string& sound, const std::string&, float) { sounds.push_back(sound); };
    EXPECT_PRESS(engine, list->childSlots[0].Get()->infoButton.Get());
    EXPECT_EQ(sounds, std::vector<std::string>{"TapButton1"}) << "the row's tap sounds";
  }
  AlertPanelScript* gone = Open<AlertPanelScript>();
  ASSERT_NE(gone, nullptr);
  gone->DestroyPanel(true);
  engine.Step();

  platform::Button* retire = page->retireButton.Get();
  ASSERT_NE(retire, nullptr);
  ASSERT_TRUE(retire->gameObject()->activeInHierarchy()) << "the leader may retire";
  EXPECT_PRESS(engine, retire);
  AlertPanelScript* first = Open<AlertPanelScript>();
  ASSERT_NE(first, nullptr);
  engine.RunFor(0.5);  // past its opening
  EXPECT_PRESS(engine, first->noButton.Get());  // the first confirmation's surrender
  engine.Step();
  RaidRetireLastChancePanelScript* last = Open<RaidRetireLastChancePanelScript>();
  ASSERT_NE(last, nullptr);
  engine.RunFor(0.5);  // past its opening
  EXPECT_FALSE(testing_support::Pressable(last->noButton.Get())) << "unticked, it takes no finger";
  last->NoButtonHandler();  // nor does its handler act
  EXPECT_EQ(transport->Count("/raid/retire"), 0);
  EXPECT_PRESS(engine, last->checkboxSelection.Get());
  const platform::Handle<RaidRetireLastChancePanelScript> closing(last);
  EXPECT_PRESS(engine, last->noButton.Get());
  // A second press of the dialog while it closes, if it is still there to take one.
  if (RaidRetireLastChancePanelScript* still = closing.Get()) still->NoButtonHandler();
  engine.Step();
  EXPECT_EQ(transport->Count("/raid/retire"), 1);
  EXPECT_EQ(Open<RaidRetireLastChancePanelScript>(), nullptr);
}

// While a season runs, a clan that beat every standard level finds the master tier's information
// and the leaderboards on the map; the leaderboard dialog's monthly page is the master tier's,
// its clans by badge.
TEST_F(ClanRaidWiringTest, WithASeasonRunningTheMapLeadsToTheMasterTiersInformationAndLeaderboard) {
  RaidMasterTierModel* master = RaidMasterTierModel::instance();
  RaidLevelModel* levels = RaidLevelModel::instance();
  ASSERT_NE(master, nullptr);
  const DateTime now = RaidMasterTierModel::Now();
  Json season = {{"master_tier_id", 1}, {"season", 1}};
  season["start_date"] = now.AddSeconds(-3600);
  season["end_date"] = now.AddSeconds(86400 * 20);
  master->ParseMasterTierServer(&season);
  ASSERT_TRUE(master->IsSeasonActiveAndRunning());
  Clan& clan = *ClanModel::instance()->myClan;
  clan.highestRaidTier = levels->MaxStandardRaidTier;
  clan.highestRaidLevel = levels->GetNumberOfLevelsInTier(levels->MaxStandardRaidTier) - 1;
  ClanMainPanel* main = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(main, nullptr);
  engine.Step();
  OpenRaidTab(*main);
  ASSERT_TRUE(transport->Answer("/raid/current", 200,
                                Json{{"clan_raid", {{"state", "closed"}}},
                                     {"player_raid", Json::object()},
                                     {"gorak_lords", Json::object()},
                                     {"clan_raid_tickets", 30}}
                                    .dump()));
  engine.Step(3);
  ClanRaidMapSubPanel* map = TabPage<ClanRaidMapSubPanel>(*main);
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(map->masterTierInfoGroup.Get()->activeSelf()) << "one standard level is still to beat";
  clan.highestRaidLevel += 1;
  master->SeasonInfoUpdatedDelegate.Invoke(false);
  ASSERT_TRUE(map->masterTierInfoGroup.Get()->activeSelf());

  // Its information button shows on the master tier's own page, one up from the top standard one.
  while (map->tierBeingBrowsed != levels->GetMasterTier()) {
    ASSERT_PRESS(engine, map->nextTierButton.Get());
  }
  EXPECT_PRESS(engine, map->masterTierInfoButton.Get());
  engine.Step();
  ClanRaidMasterTierInfoPanelScript* info = Open<ClanRaidMasterTierInfoPanelScript>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->infoTitle.Get()->GetText(), LocalizationModel::GetLocalizedString("MASTER_TIER_INFO_BOX_TITLE"));
  info->DestroyPanel(true);
  engine.Step();

  EXPECT_PRESS(engine, map->leaderboardPrizeButton.Get());
  engine.RunFor(0.5);  // past its opening
  ClanGlobalMonthlyLeaderboardPanel* board = Open<ClanGlobalMonthlyLeaderboardPanel>();
  ASSERT_NE(board, nullptr);
  ClanLeaderboardSubPanel* sub = board->leaderboardMasterTier.Get();
  ASSERT_NE(sub, nullptr);
  ASSERT_NE(sub->masterTierBoard.Get(), nullptr) << "the raids fill the dialog's slot";
  int* tops[] = {&ServerVarsModel::raidMasterTierPlatinumTopVal, &ServerVarsModel::raidMasterTierGoldTopVal,
                 &ServerVarsModel::raidMasterTierSilverTopVal, &ServerVarsModel::raidMasterTierBronzeTopVal};
  const int saved[] = {*tops[0], *tops[1], *tops[2], *tops[3]};
  const int bands[] = {3, 10, 25, 50};
  for (int i = 0; i < 4; ++i) *tops[i] = bands[i];
  auto entry = [](const char* code, int rank) {
    return Json{{"clan_code", code}, {"rank", rank}, {"name", code}, {"tier", 2}, {"level", 5}, {"icon", 4}};
  };
  const Json list = {{"leaderboard", Json::array({entry("A", 1), entry("B", 2), entry("CLAN01", 60)})},
                     {"clan_info", entry("CLAN01", 60)}};
  ASSERT_TRUE(transport->Answer("/clan/leaderboard/master_tier", 200, list.dump()));
  engine.Step();
  auto* page = sub->masterTierBoard.Get()->GetComponent<ClanRaidMasterTierLeaderboardScript>();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(sub->masterTierBoard.Get()->activeInHierarchy());
  EXPECT_FALSE(sub->leaderboardMonthly.Get()->gameObject()->activeSelf()) << "the master tier's page shows instead";
  ASSERT_EQ(page->sections.size(), 1u) << "rank 60 is below the bronze band";
  EXPECT_EQ(page->sections[0].Get()->mainClanItems.size(), 2u);
  EXPECT_TRUE(page->bottomSection.Get()->activeSelf());

  // The last season's page: a failed request says so, an answer lists the season under its title.
  ASSERT_NE(board->lastSeasonBoard.Get(), nullptr);
  auto* last = board->lastSeasonBoard.Get()->GetComponent<ClanRaidLastSeasonLeaderboardScript>();
  ASSERT_NE(last, nullptr);
  EXPECT_PRESS(engine, board->lastSeasonButton.Get());
  ASSERT_TRUE(transport->Answer("/clan/leaderboard/last_master_tier", 500, "{}"));
  engine.Step();
  AlertPanelScript* failed = Open<AlertPanelScript>();
  ASSERT_NE(failed, nullptr);
  failed->DestroyPanel(true);
  engine.Step();
  EXPECT_PRESS(engine, board->lastSeasonButton.Get());
  const Json lastSeason = {{"season", 3}, {"leaderboard", Json::array({entry("A", 2), entry("B", 12)})}};
  ASSERT_TRUE(transport->Answer("/clan/leaderboard/last_master_tier", 200, lastSeason.dump()));
  engine.Step();
  EXPECT_EQ(last->lastSeasonNum, 3);
  EXPECT_EQ(last->lastSeasonTitleHolder.Get()->GetText(),
            LocalizationModel::GetLocalizedStringFormat("LAST_SEASON_LEADERBOARD", 3));
  EXPECT_EQ(last->sections.size(), 2u) << "a platinum and a silver clan";
  EXPECT_FALSE(last->bottomSection.Get()->activeSelf());
  for (int i = 0; i < 4; ++i) *tops[i] = saved[i];
}

// Browsing the map's tiers: with the master tier open to the clan the buttons stop at tier 1 and
// at the master tier, where its information shows instead of the next button and the strip
// takes its height off the level area; once the season stops, a browsed master tier moves down
// to the top standard tier and the buttons wrap around again.
TEST_F(ClanRaidWiringTest, TheMapBrowsesUpToTheMasterTierWhileTheSeasonRunsAndWrapsWithout) {
  RaidMasterTierModel* master = RaidMasterTierModel::instance();
  RaidLevelModel* levels = RaidLevelModel::instance();
  ASSERT_NE(master, nullptr);
  const int top = levels->MaxStandardRaidTier;
  const int masterTier = levels->GetMasterTier();
  ASSERT_GT(top, 1);
  ASSERT_GT(masterTier, top);
  const DateTime now = RaidMasterTierModel::Now();
  Json season = {{"master_tier_id", 1}, {"season", 1}};
  season["start_date"] = now.AddSeconds(-3600);
  season["end_date"] = now.AddSeconds(86400 * 20);
  master->ParseMasterTierServer(&season);
  ASSERT_TRUE(master->IsSeasonActiveAndRunning());
  Clan& clan = *ClanModel::instance()->myClan;
  clan.highestRaidTier = top;
  clan.highestRaidLevel = levels->GetNumberOfLevelsInTier(top);
  ClanMainPanel* main = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(main, nullptr);
  engine.Step();
  OpenRaidTab(*main);
  ASSERT_TRUE(transport->Answer("/raid/current", 200,
                                Json{{"clan_raid", {{"state", "closed"}}},
                                     {"player_raid", Json::object()},
                                     {"gorak_lords", Json::object()},
                                     {"clan_raid_tickets", 30}}
                                    .dump()));
  engine.Step(3);
  ClanRaidMapSubPanel* map = TabPage<ClanRaidMapSubPanel>(*main);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->tierBeingBrowsed, masterTier) << "the level after every standard one";
  EXPECT_EQ(map->selectedLevel, 1);
  EXPECT_EQ(map->childSlots[0].Get()->state, RaidTierLevelState::Available);
  EXPECT_TRUE(map->masterTierInfoGroup.Get()->activeSelf());
  EXPECT_FLOAT_EQ(map->levelSelectHeight,
                  map->expectedLevelSelectSize - ClanRaidMapSubPanel::kMasterTierStripHeight);
  EXPECT_EQ(map->masterTierLeaderboardButtonText.Get()->GetText(),
            LocalizationModel::GetLocalizedString("MASTER_TIER_LEADERBOARD_BUTTON_TEXT"));

  auto shown = [](const platform::Handle<platform::Button>& b) { return b.Get()->gameObject()->activeSelf(); };
  struct Step {
    const char* what;
    platform::Handle<platform::Button> ClanRaidMapSubPanel::*press;
    int tier;
    bool previous, next, info;
  };
  std::vector<Step> steps = {{"back from the master tier", &ClanRaidMapSubPanel::previousTierButton, top, true, true, false},
                             {"up to it again", &ClanRaidMapSubPanel::nextTierButton, masterTier, true, false, true}};
  for (int tier = top - 1; tier >= 1; --tier) {
    if (tier == top - 1) steps.push_back({"down from the master tier", &ClanRaidMapSubPanel::previousTierButton, top, true, true, false});
    steps.push_back({"down a standard tier", &ClanRaidMapSubPanel::previousTierButton, tier, tier != 1, true, false});
  }
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    EXPECT_PRESS(engine, (map->*step.press).Get());
    EXPECT_EQ(map->tierBeingBrowsed, step.tier);
    EXPECT_EQ(map->selectedLevel, 1) << "browsing selects a tier's first level";
    EXPECT_EQ(shown(map->previousTierButton), step.previous);
    EXPECT_EQ(shown(map->nextTierButton), step.next);
    EXPECT_EQ(shown(map->masterTierInfoButton), step.info);
  }

  // Back up on the master tier, the season stops: the map steps down and wraps from there on.
  while (map->tierBeingBrowsed != masterTier) ASSERT_PRESS(engine, map->nextTierButton.Get());
  season["end_date"] = now.AddSeconds(-60);
  master->ParseMasterTierServer(&season);
  ASSERT_FALSE(master->IsSeasonActiveAndRunning());
  EXPECT_EQ(map->tierBeingBrowsed, top);
  EXPECT_FALSE(map->masterTierInfoGroup.Get()->activeSelf());
  EXPECT_FLOAT_EQ(map->levelSelectHeight, map->expectedLevelSelectSize);
  EXPECT_TRUE(shown(map->nextTierButton));
  EXPECT_FALSE(shown(map->masterTierInfoButton));
  EXPECT_PRESS(engine, map->nextTierButton.Get());
  EXPECT_EQ(map->tierBeingBrowsed, 1) << "past the top standard tier to the first";
  EXPECT_TRUE(shown(map->previousTierButton));
  EXPECT_PRESS(engine, map->previousTierButton.Get());
  EXPECT_EQ(map->tierBeingBrowsed, top);
}

// A finished season the player has not seen shows its result once, over the clan panel; one
// already collected or seen does not.
TEST_F(ClanRaidWiringTest, TheClanPanelShowsAnUnseenSeasonsResultOnce) {
  RaidMasterTierModel* master = RaidMasterTierModel::instance();
  AnnouncementModel* inbox = AnnouncementModel::instance();
  ASSERT_NE(master, nullptr);
  ASSERT_NE(inbox, nullptr);
  auto season = [](int id, bool collected) {
    return std::make_shared<MasterTierSeasonAnnouncementInfo>(Json{{"AnnouncementCategory", "MasterTierSeason"},
                                                                   {"AnnouncementID", "S" + std::to_string(id)},
                                                                   {"Collected", collected},
                                                                   {"rank", 7},
                                                                   {"level", 12},
                                                                   {"master_tier_id", id},
                                                                   {"season", id}});
  };
  struct Case {
    const char* what;
    std::shared_ptr<MasterTierSeasonAnnouncementInfo> info;
    bool shown;
  };
  const Case cases[] = {
      {"nothing finished", nullptr, false},
      {"an unseen season", season(4, false), true},
      {"the same season again", season(4, false), false},
      {"a collected season", season(5, true), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    inbox->AllAnnouncementInfos.clear();
    if (c.info) inbox->AllAnnouncementInfos.push_back(c.info);
    ClanMainPanel* main = PanelFactory::CreateClanMainPanel();
    ASSERT_NE(main, nullptr);
    engine.Step();
    ClanRaidMasterTierSeasonCompletePanel* result = Open<ClanRaidMasterTierSeasonCompletePanel>();
    ASSERT_EQ(result != nullptr, c.shown);
    if (result) {
      EXPECT_EQ(result->clanRanking.Get()->GetText(), "7");
      EXPECT_EQ(result->highestZone.Get()->GetText(), "12");
      result->DestroyPanel(true);
    }
    main->DestroyPanel(true);
    engine.Step();
  }
  inbox->AllAnnouncementInfos.clear();
}

// The attack page shows its own view of the current lord: a copy of it with its body and bars,
// rebound every tick unless the deck builder is open, and the clan's marks on their regions,
// which only show; the toggle hides bars and marks on every attack page until it is pressed again.
TEST_F(ClanRaidWiringTest, TheAttackPageShowsTheLordWithTheClansMarks) {
  ClanAttackSubPanel::showHealthBarsAndTargetUI = true;
  StartActiveRaid(12);
  ClanRaidModel* raid = ClanRaidModel::instance();
  auto& marks = *raid->ClanRaidData->MonsterTargetInfo.at(RaidEnemy::Enemy1);
  marks[RaidEnemyTargetPart::Head] = RaidEnemyTargetType::Target;
  marks[RaidEnemyTargetPart::LeftLeg] = RaidEnemyTargetType::Avoid;
  ClanMainPanel* main = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(main, nullptr);
  engine.Step();
  OpenRaidTab(*main);
  engine.Step(3);
  ClanAttackSubPanel* page = TabPage<ClanAttackSubPanel>(*main);
  ASSERT_NE(page, nullptr);
  GorakLordView* view = page->raidEnemyScript.Get();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->gameObject()->layer(), page->gameObject()->layer());
  const GorakLordInfo* live = raid->ClanRaidData->CurrentGorakLord.get();
  ASSERT_NE(view->Lord(), nullptr);
  EXPECT_NE(view->Lord(), live) << "the page shows its own copy";
  EXPECT_EQ(view->Lord()->EnemyID, live->EnemyID);
  ASSERT_NE(view->Body(RaidEnemyPart::SkeletonHead), nullptr);
  EXPECT_GT(view->Body(RaidEnemyPart::SkeletonHead)->GetColor().a, 0.5f);
  EXPECT_TRUE(view->raidEnemyScript->Button(RaidEnemyPart::SkeletonHead)->healthBar->IsShown());
  struct Mark {
    RaidEnemyTargetPart region;
    RaidEnemyTargetType type;
  };
  const Mark expected[] = {{RaidEnemyTargetPart::Head, RaidEnemyTargetType::Target},
                           {RaidEnemyTargetPart::LeftLeg, RaidEnemyTargetType::Avoid},
                           {RaidEnemyTargetPart::Chest, RaidEnemyTargetType::None},
                           {RaidEnemyTargetPart::RightFinger, RaidEnemyTargetType::None}};
  for (const Mark& m : expected) {
    SCOPED_TRACE(EnumName(m.region));
    ClanGorakTargetButtonScript* button = page->TargetButton(m.region);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->CurrentTargetType, m.type);
    EXPECT_TRUE(button->gameObject()->activeInHierarchy());
    EXPECT_FALSE(button->targetButton.Get()->interactable) << "the page only shows the marks";
    EXPECT_EQ(button->targetIcon.Get()->activeSelf(), m.type == RaidEnemyTargetType::Target);
    EXPECT_EQ(button->avoidIcon.Get()->activeSelf(), m.type == RaidEnemyTargetType::Avoid);
  }
  // A refresh replaces the raid's lord; the next tick shows a copy of the new one, and a mark
  // set meanwhile.
  StartActiveRaid(12);
  (*raid->ClanRaidData->MonsterTargetInfo.at(RaidEnemy::Enemy1))[RaidEnemyTargetPart::Chest] =
      RaidEnemyTargetType::Warn;
  engine.Step(70);
  ASSERT_NE(view->Lord(), nullptr);
  EXPECT_NE(view->Lord(), raid->ClanRaidData->CurrentGorakLord.get());
  EXPECT_TRUE(page->TargetButton(RaidEnemyTargetPart::Chest)->warnIcon.Get()->activeSelf());

  // The deck builder holds the lord still; its close rebinds it.
  EXPECT_PRESS(engine, page->deckButton.Get());
  engine.Step();
  ASSERT_TRUE(page->PauseMonsterLWFUpdate());
  const GorakLordInfo* held = view->Lord();
  engine.Step(130);
  EXPECT_EQ(view->Lord(), held);
  // Closed by its corner's button, as the player closes it.
  EXPECT_PRESS(engine, page->deckPanel.Get()->smallCloseButton.Get());
  EXPECT_FALSE(page->PauseMonsterLWFUpdate());
  // Told at once: after the next ticks a copy could stand where the held one was freed.
  EXPECT_NE(view->Lord(), held);
  engine.Step(70);

  // The toggle hides the bars and the marks, on this page and on the next one.
  ASSERT_TRUE(page->toggleHealthAndTargetsButton.Get()->gameObject()->activeInHierarchy());
  EXPECT_PRESS(engine, page->toggleHealthAndTargetsButton.Get());
  EXPECT_FALSE(ClanAttackSubPanel::showHealthBarsAndTargetUI);
  EXPECT_FALSE(view->raidEnemyScript->Button(RaidEnemyPart::SkeletonHead)->healthBar->IsShown());
  EXPECT_FALSE(page->TargetButton(RaidEnemyTargetPart::Chest)->gameObject()->activeSelf());
  engine.Step(70);
  EXPECT_FALSE(view->raidEnemyScript->Button(RaidEnemyPart::SkeletonHead)->healthBar->IsShown()) << "after a tick";
  main->DestroyPanel(true);
  engine.Step();
  main = PanelFactory::CreateClanMainPanel();
  engine.Step();
  OpenRaidTab(*main);
  engine.Step(3);
  page = TabPage<ClanAttackSubPanel>(*main);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->raidEnemyScript->raidEnemyScript->Button(RaidEnemyPart::SkeletonHead)->healthBar->IsShown());
  EXPECT_FALSE(page->TargetButton(RaidEnemyTargetPart::Chest)->gameObject()->activeSelf());
  EXPECT_PRESS(engine, page->toggleHealthAndTargetsButton.Get());
  EXPECT_TRUE(ClanAttackSubPanel::showHealthBarsAndTargetUI);
  EXPECT_TRUE(page->raidEnemyScript->raidEnemyScript->Button(RaidEnemyPart::SkeletonHead)->healthBar->IsShown());
  EXPECT_TRUE(page->TargetButton(RaidEnemyTargetPart::Chest)->gameObject()->activeSelf());
}

// The attack page shows the lord's portrait and a glow in the lord's colour, its place in the
// sequence, and every text in the language's font, the bars' texts included, anew when the
// language changes.
TEST_F(ClanRaidWiringTest, TheAttackPageShowsTheLordsPortraitAndTakesTheLanguagesFont) {
  StartActiveRaid(16);
  ClanRaidModel* raid = ClanRaidModel::instance();
  platform::GameObject* host = platform::GameObject::Create("Host");
  ClanAttackSubPanel* page = ClanRaidScreens::CreateClanAttackSubPanel(host);
  ASSERT_NE(page, nullptr);
  engine.Step(2);
  const GorakLordInfo& lord = *raid->ClanRaidData->CurrentGorakLord;
  ASSERT_NE(page->monsterIcon.Get(), nullptr);
  EXPECT_EQ(page->monsterIcon.Get()->spriteName(), EnumName(lord.EnemyID));
  ASSERT_TRUE(lord.RaidEnemyInfoRow.has_value());
  const platform::Color colour = ZVTool::TryParseHtmlString(lord.RaidEnemyInfoRow->ColorHex);
  const platform::Color shown = page->monsterSpotlight.Get()->GetColor();
  EXPECT_FLOAT_EQ(shown.r, colour.r);
  EXPECT_FLOAT_EQ(shown.g, colour.g);
  EXPECT_FLOAT_EQ(shown.b, colour.b);
  EXPECT_EQ(page->monsterSequenceText.Get()->GetText(),
            "1 / " + std::to_string(raid->ClanRaidData->Sequence->size()));
  // The pictures draw in the texts' order, over the host panel's box, not under it.
  const int textOrder = page->monsterLevelText.Get()->label()->sortingOrder;
  EXPECT_EQ(page->monsterIcon.Get()->sortingOrder, textOrder);
  EXPECT_EQ(page->monsterSpotlight.Get()->sortingOrder, textOrder);
  EXPECT_EQ(page->monsterHealthBar.Get()->currentHPSprite.Get()->sortingOrder, textOrder);

  ClanAttackPanelHealthBar* health = page->monsterHealthBar.Get();
  ClanAttackPanelHealthBar* armour = page->monsterArmorBar.Get();
  const std::vector<RichTextLabel*> texts = {
      page->monsterLevelText.Get(), page->monsterSequenceText.Get(), page->attacksRemainingText.Get(),
      page->attacksResetTimerText.Get(), page->attackButtonText.Get(), page->statusText.Get(),
      page->finalizationText.Get(), health->nameText.Get(), health->healthText.Get(),
      armour->nameText.Get(), armour->healthText.Get()};
  struct Case {
    Language language;
    const char* font;
  };
  const Case cases[] = {{Language::Korean, "Font/KoreanAdobeGothic"}, {Language::English, "Font/OpenSans"}};
  const Language before = LocalizationModel::currentLanguage;
  EXPECT_EQ(before, Language::English);
  for (RichTextLabel* text : texts) {
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetFontAsset(), "Font/OpenSans") << "set when the page starts: " << text->gameObject()->name();
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    LocalizationModel::currentLanguage = c.language;
    LocalizationModel::instance->LanguageChangedDelegate.Invoke(c.language);
    for (RichTextLabel* text : texts) EXPECT_EQ(text->GetFontAsset(), c.font) << text->gameObject()->name();
  }
  LocalizationModel::currentLanguage = before;
  platform::GameObject::DestroyImmediate(host);
  engine.Step();
}

// When the preparation or the attacks' wait runs out the page asks for the raid, unless the
// refresh cooldown still runs (it then says how long) or the server switched that refresh off; a
// failed refresh at the end of the preparation closes the page after the error.
TEST_F(ClanRaidWiringTest, TheAttackPageAsksForTheRaidWhenItsTimersRunOut) {
  StartActiveRaid(17, "Preparation");
  ClanRaidModel* raid = ClanRaidModel::instance();
  platform::GameObject* host = platform::GameObject::Create("Host");
  ClanAttackSubPanel* page = ClanRaidScreens::CreateClanAttackSubPanel(host);
  ASSERT_NE(page, nullptr);
  engine.Step();
  int closes = 0;
  platform::Connection link = page->DestroyMainPanelDelegate.Connect([&closes] { ++closes; });
  const bool prepEnabled = ServerVarsModel::raidCurrentPrepToAttackEnabled;
  const bool resetEnabled = ServerVarsModel::raidCurrentAttackResetEnabled;
  struct Case {
    const char* what;
    const char* state;
    double left, sinceRefresh;
    bool enabled;
    const char* text;  // how the text starts
    bool asks;
  };
  const Case cases[] = {
      {"40 s of preparation left", "Preparation", 40, 120, true, "RAID_BEGINS_IN", false},
      {"the preparation over", "Preparation", 0.5, 120, true, "REFRESHING_ELIPSES", true},
      {"the preparation over within the cooldown", "Preparation", 0.5, 10, true, "SERVER_ERROR_REFRESHING_IN", false},
      {"the preparation's refresh off", "Preparation", 0, 120, false, "REFRESHING_ELIPSES", false},
      {"attacks reset in an hour", "Active", 3600, 120, true, "RAID_ATTACKS_RESET_IN", false},
      {"the attacks' wait over", "Active", 0, 120, true, "REFRESHING_ELIPSES", true},
      {"the wait over within the cooldown", "Active", 0, 30, true, "SERVER_ERROR_REFRESHING_IN", false},
      {"the reset's refresh off", "Active", 0, 120, false, "REFRESHING_ELIPSES", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartActiveRaid(17, c.state);
    const bool preparation = std::string(c.state) == "Preparation";
    ServerVarsModel::raidCurrentPrepToAttackEnabled = preparation ? c.enabled : true;
    ServerVarsModel::raidCurrentAttackResetEnabled = preparation ? true : c.enabled;
    const DateTime now = ZVTime::currentTimeUTC();
    raid->ActiveAtUTC = now.AddSeconds(c.left - ServerVarsModel::raidPrepTimerDelay);
    raid->AttacksResetTime = now.AddSeconds(c.left - ServerVarsModel::raidAttackResetDelay);
    raid->SetLastRefreshTime(now.AddSeconds(-c.sinceRefresh));
    page->forceRefresh = false;
    const int before = transport->Count("/raid/current");
    page->UpdatePanel();
    const std::string text = (preparation ? page->statusText : page->attacksResetTimerText).Get()->GetText();
    EXPECT_EQ(text.rfind(LocalizationModel::GetLocalizedString(c.text), 0), 0u) << text;
    EXPECT_EQ(transport->Count("/raid/current") - before, c.asks ? 1 : 0);
    if (c.asks) {
      // Asked once: the next tick waits for the answer.
      page->UpdatePanel();
      EXPECT_EQ(transport->Count("/raid/current") - before, 1);
      ASSERT_TRUE(transport->Answer("/raid/current", 500, "{}"));
      engine.Step();
      EXPECT_EQ(closes, preparation ? 1 : 0) << "only the preparation's failure closes the page";
      EXPECT_EQ(Open<AlertPanelScript>() != nullptr, preparation);
      if (AlertPanelScript* alert = Open<AlertPanelScript>()) alert->DestroyPanel(true);
      closes = 0;
    }
  }
  ServerVarsModel::raidCurrentPrepToAttackEnabled = prepEnabled;
  ServerVarsModel::raidCurrentAttackResetEnabled = resetEnabled;
  platform::GameObject::DestroyImmediate(host);
  engine.Step();
}

// The refresh button waits out the refresh cooldown, hides the lord behind a spinner and turns its
// icon while its refresh runs, and flashes the no-connection mark when the refresh fails.
TEST_F(ClanRaidWiringTest, TheAttackPagesRefreshButtonWaitsOutTheCooldown) {
  StartActiveRaid(18);
  ClanRaidModel* raid = ClanRaidModel::instance();
  raid->AttacksResetTime = ZVTime::currentTimeUTC().AddHours(1);
  raid->SetLastRefreshTime(ZVTime::currentTimeUTC().AddSeconds(-(ServerVarsModel::raidRefreshCooldown - 2)));
  platform::GameObject* host = platform::GameObject::Create("Host");
  ClanAttackSubPanel* page = ClanRaidScreens::CreateClanAttackSubPanel(host);
  ASSERT_NE(page, nullptr);
  engine.Step();
  platform::Button* refresh = page->refreshButton.Get();
  ASSERT_NE(refresh, nullptr);
  EXPECT_TRUE(refresh->gameObject()->activeSelf());
  EXPECT_FALSE(refresh->interactable) << "within the cooldown";
  // The cooldown reads the game clock, which is moved on with the frames; the button arms
  // when its wait is over.
  const TimeSpan offset = ZVTime::serverOffset;
  engine.Step();
  EXPECT_FALSE(refresh->interactable) << "not before its wait";
  ZVTime::serverOffset = offset + TimeSpan::FromSeconds(3);
  engine.RunFor(3);
  EXPECT_TRUE(refresh->interactable) << "armed when its wait is over";
  ZVTime::serverOffset = offset;
  raid->SetLastRefreshTime(ZVTime::currentTimeUTC().AddSeconds(-(ServerVarsModel::raidRefreshCooldown + 1)));
  engine.Step();
  ASSERT_TRUE(refresh->interactable) << "armed once the cooldown is over";
  const int before = transport->Count("/raid/current");
  EXPECT_PRESS(engine, refresh);
  EXPECT_FALSE(refresh->interactable);
  EXPECT_EQ(transport->Count("/raid/current") - before, 1);
  EXPECT_FALSE(page->raidEnemyScript.Get()->gameObject()->activeSelf()) << "the lord goes while it runs";
  AutoRotate* turn = page->refreshButtonAutoRotate.Get();
  ASSERT_NE(turn, nullptr);
  EXPECT_EQ(page->refreshButtonSprite.Get()->spriteName(), "iconRefresh");
  ASSERT_NE(page->loadingSpinner.Get(), nullptr);
  EXPECT_TRUE(page->loadingSpinner.Get()->activeInHierarchy()) << "the spinner stands in the lord's place";
  engine.Step();
  engine.Step();
  EXPECT_NE(turn->transform()->localEulerAngles().z, 0) << "the icon turns while the refresh runs";
  ASSERT_TRUE(transport->Answer("/raid/current", 500, "{}"));
  engine.Step();
  EXPECT_FALSE(turn->enabled());
  EXPECT_EQ(turn->transform()->localEulerAngles().z, 0) << "upright again once answered";
  EXPECT_FALSE(page->loadingSpinner.Get()->activeSelf());
  EXPECT_TRUE(page->raidEnemyScript.Get()->gameObject()->activeSelf());
  EXPECT_TRUE(page->noConnectionIconRefreshButton.Get()->activeSelf());
  EXPECT_FALSE(refresh->interactable) << "a failed refresh starts the cooldown too";
  platform::GameObject::DestroyImmediate(host);
  engine.Step();
}

// A refresh asked elsewhere moves the last refresh time: the page's armed refresh button goes
// back to waiting out the cooldown from it, and arms again when that is over.
TEST_F(ClanRaidWiringTest, TheAttackPagesRefreshButtonWaitsAgainAfterARefreshAskedElsewhere) {
  StartActiveRaid(19);
  ClanRaidModel* raid = ClanRaidModel::instance();
  raid->AttacksResetTime = ZVTime::currentTimeUTC().AddHours(1);
  raid->SetLastRefreshTime(ZVTime::currentTimeUTC().AddSeconds(-(ServerVarsModel::raidRefreshCooldown + 5)));
  platform::GameObject* host = platform::GameObject::Create("Host");
  ClanAttackSubPanel* page = ClanRaidScreens::CreateClanAttackSubPanel(host);
  ASSERT_NE(page, nullptr);
  engine.Step();
  platform::Button* refresh = page->refreshButton.Get();
  ASSERT_NE(refresh, nullptr);
  ASSERT_TRUE(refresh->interactable) << "the cooldown is long over";
  ClanRaidController::instance()->RefreshRaidInfo({}, {}, true);
  ASSERT_TRUE(transport->Answer("/raid/current", 500, "{}"));
  engine.Step();
  EXPECT_FALSE(refresh->interactable) << "the failed attempt starts the cooldown";
  const TimeSpan offset = ZVTime::serverOffset;
  ZVTime::serverOffset = offset + TimeSpan::FromSeconds(ServerVarsModel::raidRefreshCooldown + 1);
  engine.RunFor(ServerVarsModel::raidRefreshCooldown + 1);
  EXPECT_TRUE(refresh->interactable) << "armed again after the cooldown";
  ZVTime::serverOffset = offset;
  platform::GameObject::DestroyImmediate(host);
  engine.Step();
}

// The fight button shows for a participant of an active raid, faded and deaf to taps while no
// attack is left.
TEST_F(ClanRaidWiringTest, TheAttackPagesFightButtonFadesWithoutAttacks) {
  struct Case {
    int attacks;
    bool can;
  };
  for (const Case c : {Case{2, true}, Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.attacks);
    StartActiveRaid(20, "Active", c.attacks);
    platform::GameObject* host = platform::GameObject::Create("Host");
    ClanAttackSubPanel* page = ClanRaidScreens::CreateClanAttackSubPanel(host);
    ASSERT_NE(page, nullptr);
    engine.Step();
    platform::Button* fight = page->attackButton.Get();
    ASSERT_TRUE(fight->gameObject()->activeSelf());
    EXPECT_EQ(fight->interactable, c.can);
    const float alpha = c.can ? ClanAttackSubPanel::buttonEnabledAlpha : ClanAttackSubPanel::buttonDisabledAlpha;
    EXPECT_FLOAT_EQ(page->attackButtonText.Get()->label()->color.a, alpha);
    EXPECT_FLOAT_EQ(fight->gameObject()->GetComponent<platform::Sprite>()->GetColor().a, alpha);
    EXPECT_EQ(page->attackButtonText.Get()->GetText(), LocalizationModel::GetLocalizedString("FIGHT"));
    platform::GameObject::DestroyImmediate(host);
    engine.Step();
  }
}

// The attack page's ticket boost: the raid's first boost with the clan morale its special cards
// give, signed, green only while it raises; and whether team assault is on.
TEST_F(ClanRaidWiringTest, TheAttackPageShowsTheTicketBoostAndTheMode) {
  StartActiveRaid(13);
  ClanMainPanel* main = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(main, nullptr);
  engine.Step();
  OpenRaidTab(*main);
  engine.Step(3);
  ClanAttackSubPanel* page = TabPage<ClanAttackSubPanel>(*main);
  ASSERT_NE(page, nullptr);
  ClanRaidModel* raid = ClanRaidModel::instance();
  struct Case {
    const char* what;
    double boost, morale;
    RaidMode mode;
    const char* sign;
    bool active, moraleIcon;
    const char* modeText;
  };
  const Case cases[] = {
      {"a raise", 0.25, 0, RaidMode::Stockpile, "+", true, false, "CLAN_RAID_TEAM_ASSAULT_MODE_INACTIVE"},
      {"none", 0, 0, RaidMode::TeamAssault, "+", false, false, "CLAN_RAID_TEAM_ASSAULT_MODE_ACTIVE"},
      {"a cut", -0.1, 0, RaidMode::Stockpile, "-", false, false, "CLAN_RAID_TEAM_ASSAULT_MODE_INACTIVE"},
      {"the clan's morale", 0, 0.05, RaidMode::Stockpile, "+", true, true, "CLAN_RAID_TEAM_ASSAULT_MODE_INACTIVE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaidData& data = *raid->ClanRaidData;
    data.TicketBoostBonuses = {RaidBonusInfo(BonusType::AllRaidDamage, c.boost)};
    data.SpecialCardBonuses.clear();
    if (c.morale > 0) data.SpecialCardBonuses = {RaidBonusInfo(BonusType::TeamTacticsClanMoraleBoost, c.morale)};
    raid->raidMode = c.mode;
    page->SetUpTicketBoostTexts();
    const std::string text = page->ticketBoostAmountText.Get()->GetText();
    const std::string morale = ZVConst::TEXT_TEAM_TACTICS_CLAN_MORALE();
    EXPECT_EQ(text.find(morale) == 0, c.moraleIcon) << text;
    const std::string rest = c.moraleIcon ? text.substr(morale.size() + 1) : text;
    EXPECT_EQ(rest.rfind(c.sign, 0), 0u) << text;
    EXPECT_EQ(rest.find("--"), std::string::npos) << text;
    EXPECT_EQ(page->ticketBoostAmountText.Get()->label()->color,
              c.active ? page->bonusActiveColor : page->bonusInactiveColor);
    EXPECT_EQ(page->ticketModeText.Get()->GetText(), LocalizationModel::GetLocalizedString(c.modeText));
  }
}

// The lord's bars start from what this player last saw of it: the same lord animates from the
// remembered health, a lord further on in the sequence fills from full, and another clan or raid
// (or unchanged health) shows the bars still. Every showing remembers the lord anew.
TEST_F(ClanRaidWiringTest, TheAttackPagesBarsAnimateFromTheLastSeenLord) {
  StartActiveRaid(15);
  ClanRaidModel* raid = ClanRaidModel::instance();
  ClanModel* clans = ClanModel::instance();
  platform::GameObject* host = platform::GameObject::Create("Host");
  ClanAttackSubPanel* page = ClanRaidScreens::CreateClanAttackSubPanel(host);
  ASSERT_NE(page, nullptr);
  engine.Step(2);
  ClanAttackPanelHealthBar* bar = page->monsterHealthBar.Get();
  ASSERT_NE(bar, nullptr);
  GorakLordInfo& lord = *raid->ClanRaidData->CurrentGorakLord;
  const double total = lord.TotalHP;
  ASSERT_GT(total, 0);
  EXPECT_FALSE(bar->playHealthAnim) << "first seen: nothing to animate from";
  EXPECT_EQ(clans->monsterClan, "CLAN01");
  EXPECT_EQ(clans->lastSeenRaidID, 15);
  EXPECT_EQ(clans->monsterInSequence, 0);
  EXPECT_DOUBLE_EQ(clans->monsterHealth, lord.CurrentHP());
  EXPECT_DOUBLE_EQ(clans->monsterArmor, lord.ArmorCurrentHP);
  EXPECT_EQ(page->monsterArmorBar.Get()->gameObject()->activeSelf(), lord.IsArmorEnabled);

  struct Case {
    const char* what;
    const char* clan;
    int seenRaid, seenIndex, index;
    double seen, current;  // shares of the total
    bool animates;
    float from;
    const char* text;  // empty: the health in numbers
  };
  const Case cases[] = {
      {"unchanged", "CLAN01", 15, 0, 0, 0.8, 0.8, false, 0.8f, ""},
      {"clanmates hit it", "CLAN01", 15, 0, 0, 0.8, 0.5, true, 0.8f, ""},
      {"the sequence moved on", "CLAN01", 15, 0, 1, 0.3, 0.5, true, 1.0f, ""},
      {"another raid", "CLAN01", 14, 0, 0, 0.8, 0.5, false, 0.5f, ""},
      {"another clan", "CLAN02", 15, 0, 0, 0.8, 0.5, false, 0.5f, ""},
      {"beaten meanwhile", "CLAN01", 15, 0, 0, 0.3, 0, true, 0.3f, "DEFEATED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.Step(150);
    ASSERT_FALSE(bar->playHealthAnim);
    clans->UpdateOldMonsterState(c.clan, c.seenIndex, c.seenRaid, c.seen * total, 0);
    raid->ClanRaidData->GorakLordIndex = c.index;
    lord.SetCurrentHP(c.current * total);
    page->RefreshMonsterInfo();
    EXPECT_EQ(bar->playHealthAnim, c.animates);
    EXPECT_NEAR(bar->oldDim, c.from, 1e-4);
    EXPECT_NEAR(bar->newDim, c.current, 1e-4);
    const std::string health = bar->healthText.Get()->GetText();
    if (*c.text) {
      EXPECT_EQ(health, LocalizationModel::GetLocalizedString(c.text));
    } else {
      EXPECT_NE(health.find(LocalizationModel::GetLocalizedString("HP")), std::string::npos) << health;
    }
    EXPECT_EQ(clans->monsterClan, "CLAN01") << "remembered anew";
    EXPECT_EQ(clans->lastSeenRaidID, 15);
    EXPECT_EQ(clans->monsterInSequence, c.index);
    EXPECT_DOUBLE_EQ(clans->monsterHealth, lord.CurrentHP());
  }

  // The front bar moves after one delay, the trailing bar after a second one.
  engine.Step(150);
  clans->UpdateOldMonsterState("CLAN01", 0, 15, total, 0);
  raid->ClanRaidData->GorakLordIndex = 0;
  lord.SetCurrentHP(0.4 * total);
  page->RefreshMonsterInfo();
  auto scale = [](const platform::Handle<platform::Sprite>& s) { return s.Get()->transform()->localScale().x; };
  ASSERT_TRUE(bar->playHealthAnim);
  EXPECT_NEAR(scale(bar->currentHPSprite), 1.0f, 1e-4);
  EXPECT_NEAR(scale(bar->oldHPSprite), 1.0f, 1e-4);
  engine.Step(20);  // within the first delay
  EXPECT_NEAR(scale(bar->currentHPSprite), 1.0f, 1e-4);
  engine.Step(28);  // past the delay, part way
  EXPECT_LT(scale(bar->currentHPSprite), 1.0f);
  EXPECT_GT(scale(bar->currentHPSprite), 0.4f);
  engine.Step(30);  // the front bar arrived, the trailing one waits
  EXPECT_NEAR(scale(bar->currentHPSprite), 0.4f, 1e-4);
  EXPECT_NEAR(scale(bar->oldHPSprite), 1.0f, 1e-4);
  engine.Step(70);
  EXPECT_NEAR(scale(bar->oldHPSprite), 0.4f, 1e-4);
  EXPECT_FALSE(bar->playHealthAnim);
  platform::GameObject::DestroyImmediate(host);
  engine.Step();
}

// While the prizes are counted the page shows the finalization message in place of the lord,
// and the copy button instead of the fight and refresh buttons.
TEST_F(ClanRaidWiringTest, TheAttackPageShowsTheFinalizationPanelWhileThePrizesAreCounted) {
  StartActiveRaid(16, "Finalization");
  ClanMainPanel* main = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(main, nullptr);
  engine.Step();
  OpenRaidTab(*main);
  engine.Step(3);
  ClanAttackSubPanel* page = TabPage<ClanAttackSubPanel>(*main);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->finalizationPanel.Get()->activeInHierarchy());
  EXPECT_FALSE(page->monsterPanel.Get()->activeSelf());
  const std::string text = page->finalizationText.Get()->GetText();
  EXPECT_EQ(text.rfind(ZVConst::COLORHEX_WHITE, 0), 0u) << text;
  EXPECT_NE(text.find(LocalizationModel::GetLocalizedString("CONGRATULATIONS") + "</size></color>\n" +
                      LocalizationModel::GetLocalizedString("RAID_FINALIZATION_MESSAGE")),
            std::string::npos)
      << text;
  EXPECT_TRUE(page->copyContributionData.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(page->attackButton.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(page->refreshButton.Get()->gameObject()->activeSelf());
  EXPECT_EQ(page->statusText.Get()->GetText().rfind(LocalizationModel::GetLocalizedString("RAID_PRIZES_REWARDED_IN"), 0),
            0u);
}

// While a holiday event runs and the raid still grants its currency, the page shows the
// currency an attack on its level earns; otherwise (or for a level without a row) none.
TEST_F(ClanRaidWiringTest, TheAttackPageShowsTheHolidayCurrencyAnAttackEarns) {
  const RaidLevelInfo* level = RaidLevelModel::instance()->GetRaidLevelInfo(1, 1);
  ASSERT_NE(level, nullptr);
  struct Case {
    const char* what;
    bool event;
    int grants, raidLevel;
    bool sticker;
  };
  const Case cases[] = {
      {"no event", false, 3, 1, false},
      {"an event, grants left", true, 3, 1, true},
      {"an event, none left", true, 0, 1, false},
      {"a level without a row", true, 3, 99, false},
  };
  HolidayEventModel* holiday = HolidayEventModel::instance();
  ASSERT_NE(holiday, nullptr);
  const DateTime now = ZVTime::currentTimeUTC();
  auto date = [](const DateTime& at) { return Json(at).get<std::string>(); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    holiday->ParseEventInfoDict({{"holiday_currency", 0},
                                 {"event",
                                  {{"holiday_event_id", "Winter"},
                                   {"holiday_event_type_id", 1},
                                   {"start_date", date(now.AddDays(c.event ? -1 : 3))},
                                   {"end_date", date(now.AddDays(c.event ? 2 : 5))},
                                   {"end_collection_date", date(now.AddDays(6))},
                                   {"rewards", Json::array()}}}},
                                true);
    ASSERT_EQ(holiday->IsEventRunning(), c.event);
    StartActiveRaid(17);
    ClanRaidModel* raid = ClanRaidModel::instance();
    raid->RemainingHolidayCurrencyGrants = c.grants;
    raid->ClanRaidData->Level = c.raidLevel;
    platform::GameObject* host = platform::GameObject::Create("Host");
    ClanAttackSubPanel* page = ClanRaidScreens::CreateClanAttackSubPanel(host);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->hasHolidayEventCurrencySticker, c.sticker);
    HolidayEventCurrencySticker* sticker =
        page->holidayEventCurrencyStickerHolder.Get()->GetComponentInChildren<HolidayEventCurrencySticker>();
    EXPECT_EQ(sticker != nullptr, c.sticker);
    if (sticker && c.sticker) {
      EXPECT_EQ(sticker->amountText.Get()->GetText(), std::to_string(level->HolidayCurrencyPerAttack));
    }
    platform::GameObject::DestroyImmediate(host);
    engine.Step();
  }
}

// Once the raid is over the page's fight handler says whether the raid's reward already waits in
// the inbox; its button closes the page's host and opens the inbox on its clan tab.
TEST_F(ClanRaidWiringTest, AnOverRaidsFightHandlerLeadsToTheInbox) {
  AnnouncementModel* inbox = AnnouncementModel::instance();
  ASSERT_NE(inbox, nullptr);
  auto reward = [](int raidId) {
    return std::make_shared<RaidCollectAnnouncementInfo>(Json{{"AnnouncementCategory", "RaidCollect"},
                                                              {"AnnouncementID", "R" + std::to_string(raidId)},
                                                              {"RaidId", raidId}});
  };
  struct Case {
    const char* what;
    int rewardRaid;  // 0: none in the inbox
    const char* text;
  };
  const Case cases[] = {
      {"no reward yet", 0, "RAID_OVER_NO_REWARD_YET"},
      {"this raid's reward", 18, "RAID_OVER_GET_REWARD"},
      {"another raid's reward", 12, "RAID_OVER_NO_REWARD_YET"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    inbox->AllAnnouncementInfos.clear();
    if (c.rewardRaid) inbox->AllAnnouncementInfos.push_back(reward(c.rewardRaid));
    StartActiveRaid(18, "Finalization");
    platform::GameObject* host = platform::GameObject::Create("Host");
    ClanAttackSubPanel* page = ClanRaidScreens::CreateClanAttackSubPanel(host);
    ASSERT_NE(page, nullptr);
    int closes = 0;
    platform::Connection closed = page->DestroyMainPanelDelegate.Connect([&] { ++closes; });
    page->AttackButtonHandler();
    engine.Step();
    AlertPanelScript* alert = Open<AlertPanelScript>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->titleString, "GOAL_COMPLETE");
    EXPECT_EQ(alert->descString, c.text);
    EXPECT_EQ(alert->yesButtonString, "RAID_ENDS_GO_TO_INBOX");
    engine.RunFor(0.5);  // past its opening
    EXPECT_PRESS(engine, alert->yesButton.Get());
    engine.Step(2);
    EXPECT_EQ(closes, 1);
    AnnouncementPanelScript* opened = Open<AnnouncementPanelScript>();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->currentTab, AnnouncementTab::Clan);
    opened->DestroyPanel(true);
    platform::GameObject::DestroyImmediate(host);
    engine.Step();
  }
}

// The previous raid's dialog of a raid nobody fought: its title, the word that no previous raid
// was found, no copy button, and the list's blank rows; a language change says it anew.
TEST_F(ClanRaidWiringTest, ThePreviousRaidsDialogOfAnEmptyRaidSaysNoneWasFound) {
  ClanPreviousContributionsPanel* panel = PanelFactory::CreateClanPreviousContributionsPanel(Json::array());
  ASSERT_NE(panel, nullptr);
  engine.Step();
  auto L = [](const char* id) { return LocalizationModel::GetLocalizedString(id); };
  EXPECT_EQ(panel->title.Get()->GetText(), L("PREVIOUS_RAID"));
  EXPECT_EQ(panel->noResultsText.Get()->GetText(), L("NO_PREVIOUS_LEADERBOARD_FOUND"));
  EXPECT_FALSE(panel->clipboardButton.Get()->gameObject()->activeSelf());
  RaidContributionList* list = panel->raidContributionList.Get();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->childSlots.size(), static_cast<size_t>(ClanPreviousContributionsPanel::NumDisplayedContributors));
  panel->noResultsText.Get()->SetText("");
  panel->UpdateLanguage(Language::English);
  EXPECT_EQ(panel->noResultsText.Get()->GetText(), L("NO_PREVIOUS_LEADERBOARD_FOUND"));
  panel->DestroyPanel(true);
  engine.Step();
}

// A start without a raid mode sends nothing and never answers its caller: the player is told why.
TEST_F(ClanRaidWiringTest, AStartWithoutARaidModeSendsNothingAndSaysWhy) {
  ClanRaidModel* raid = ClanRaidModel::instance();
  ClanRaidController* controller = ClanRaidController::instance();
  ASSERT_NE(raid, nullptr);
  ASSERT_NE(controller, nullptr);
  const RaidMode kept = raid->raidMode;
  raid->raidMode = RaidMode::None;
  bool answered = false;
  const int before = transport->Count("/raid/initiate");
  controller->InitiateRaid(1, 1, 0, [&answered](const ServerResponse&) { answered = true; });
  engine.Step();
  EXPECT_EQ(transport->Count("/raid/initiate"), before);
  EXPECT_FALSE(answered);
  AlertPanelScript* alert = Open<AlertPanelScript>();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->descString, "CLAN_RAID_MODE_NONE_ERROR_DESCRIPTION");
  alert->DestroyPanel(true);
  engine.Step();
  raid->raidMode = kept;
}

}  // namespace
