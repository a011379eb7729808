// The solo raid tower in the loaded play scene: the HUD's button shows once the player has
// prestiged and unlocks at its stage, a tap asks the server for the tower and opens it with the
// highest floor on top and the farming floor at the bottom, a floor's portal enters it and opens
// its preview, and the model answers the profile's completed worlds. The rows show their
// rewards as icons, the cleared farming floor counts down to its reset, and the preview's info
// tab and help panel show the floor and the rules.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "foundation/PlayerProfileSources.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiEventSystem.h"
#include "profile/AvatarDisplay.h"
#include "profile/PlayerNameDisplay.h"
#include "profile/PlayerTitleModel.h"
#include "raid/ClanDungeonScript.h"
#include "raid/ClanRaidModel.h"
#include "raid/battle/RaidEnemyPartButton.h"
#include "raid/battle/RaidEnemyPartHealthBar.h"
#include "raid/battle/RaidEnemyScript.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/battle/ui/GorakLordView.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/RaidTraitModel.h"
#include "raid/modes/clan/ui/ClanRaidInfoSubPanel.h"
#include "raid/modes/clan/ui/GorakLordPreviewItems.h"
#include "raid/modes/solo/SoloRaidModel.h"
#include "raid/modes/solo/ui/SoloRaidButtonScript.h"
#include "raid/modes/clan/ui/DeckSelectorHooks.h"
#include "raid/modes/solo/ui/SoloRaidDeckSelectorPanel.h"
#include "raid/modes/solo/ui/SoloRaidPanel.h"
#include "raid/modes/solo/ui/SoloRaidPreviewPanel.h"
#include "rewards/ui/RewardListItem.h"
#include "server/ServerVarsModel.h"
#include "startup/StartupTestSupport.h"
#include "testing/HookSnapshot.h"
#include "testing/ScreenPress.h"
#include "startup/account/AccountModel.h"
#include "ui/AlertPanelScript.h"
#include "ui/HUD.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"
#include "ui/TooltipButton.h"

namespace {

using Json = platform::Json;

class SoloRaidWiringTest : public startup_test::StartupTest {
 protected:
  // The tower's buttons are pressed where they stand, through the widgets' input, once the
  // panel they are on has come to rest, as a player waits for it.
  platform::Connection widgets_ = platform::UiEventSystem::Attach(engine.engine());
  testing_support::HeadlessEngine& Settled() {
    engine.RunFor(0.25);
    return engine;
  }
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    // The blocks of the load's replies, which nobody answers here, would take the finger.
    ScreenBlocker::Reset();
  }

  static Json Tower() {
    const DateTime now = ZVTime::currentTimeUTC();
    Json layout = Json::array();
    for (int f = 1; f <= 3; ++f) {
      layout.push_back(Json{{"floor_id", f}, {"connected_floors", f < 3 ? Json::array({f + 1}) : Json::array()},
                            {"is_entry_point", f == 1}, {"is_exit_point", f == 3}});
    }
    return Json{{"universe_expiry_time", now.AddDays(2).ToString("o")},
                {"current_universe_end_time", now.AddDays(3).ToString("o")},
                {"next_universe_start_time", now.AddDays(4).ToString("o")},
                {"world_id", 1},
                {"max_world_id", 2},
                {"last_completed_floor_id", 0},
                {"universe_layout", layout},
                {"farming_info", {{"floor_id", 0}}}};
  }

  // A floor's record entered with attacks left: the first level's lord, and `rewards`.
  static Json Floor(int floorId, const std::string& rewards) {
    const RaidLevelInfo* level = RaidLevelModel::instance()->GetRaidLevelInfo(1, 1);
    if (!level) return Json::object();
    const std::string enemy(EnumName(level->EnemyIDs.at(0)));
    const Json lord = ClanRaidModel::GetGorakLordBlueprint(level->EnemyIDs.at(0), level->HasArmor,
                                                           level->BaseHP, 1.0f);
    return Json{{"floor_id", floorId},
                {"current_attempt", 0},
                {"max_attacks", 3},
                {"rewards", rewards},
                {"deck_list", Json::array({Json{{"cards", {{"MoonBeam", 1}}}}})},
                {"gorak_lords",
                 {{"sequence", {enemy}},
                  {"blueprints", Json::array({lord})},
                  {"currentIndex", 0},
                  {"current", lord}}}};
  }

  static std::string L(const char* id) { return LocalizationModel::GetLocalizedString(id); }

  template <typename T>
  static T* OpenPanel() {
    return platform::GameObject::FindObjectOfType<T>();
  }
};

TEST_F(SoloRaidWiringTest, TheHudButtonOpensTheTowerAndAPortalOpensItsFloor) {
  SoloRaidModel* model = SoloRaidModel::instance();
  SoloRaidButtonScript* button = platform::GameObject::FindObjectOfType<SoloRaidButtonScript>();
  ASSERT_NE(model, nullptr);
  ASSERT_NE(button, nullptr);
  platform::GameObject* hudButton = HUD::instance()->soloRaidButton.Get();
  ASSERT_NE(hudButton, nullptr);
  // A new player has not prestiged: no button.
  button->UpdateButtonState();
  EXPECT_FALSE(hudButton->activeSelf());

  GameFacts::Get().prestigeCount = [] { return 1; };
  GameFacts::Get().maxStageReached = [] { return ServerVarsModel::unlockStageSoloRaid; };
  button->UpdateButtonState();
  EXPECT_TRUE(hudButton->activeSelf());
  EXPECT_EQ(button->currentState, SoloRaidButtonState::Unlocked);

  EXPECT_PRESS(engine, button->soloRaidButton.Get());
  ASSERT_TRUE(transport->Answer("/solo_raid", 200, Tower().dump()));
  engine.Step();
  SoloRaidPanel* tower = OpenPanel<SoloRaidPanel>();
  ASSERT_NE(tower, nullptr);
  engine.Step();
  ASSERT_EQ(tower->listItems.size(), 3u);
  EXPECT_EQ(tower->listItems[0].Get()->floorId, 3);
  EXPECT_EQ(tower->listItems[2].Get()->floorId, 1);
  ASSERT_NE(tower->farmingPortalListItem.Get(), nullptr);
  EXPECT_EQ(tower->listItems[2].Get()->portal.Get()->state, SoloRaidPortalState::Active);
  EXPECT_EQ(tower->listItems[0].Get()->portal.Get()->state, SoloRaidPortalState::Locked);
  // A floor to play has its number and the ring round it lit; one that cannot be played dims both.
  for (const auto& handle : tower->listItems) {
    const SoloRaidFloorListItem* row = handle.Get();
    SCOPED_TRACE(row->floorId);
    const platform::Color lit =
        model->IsFloorPlayable(row->floorId) ? platform::Color::White() : row->floorNumberDimColor;
    ASSERT_NE(row->floorNumberSprite.Get(), nullptr);
    EXPECT_EQ(row->floorNumberSprite.Get()->GetColor(), lit);
    EXPECT_EQ(row->floorNumberText.Get()->label()->color, lit);
  }
  EXPECT_TRUE(model->IsFloorPlayable(tower->listItems[2].Get()->floorId));
  EXPECT_FALSE(model->IsFloorPlayable(tower->listItems[0].Get()->floorId));
  EXPECT_EQ(PlayerProfileSources::Get().soloRaidHighestCompletedWorldId(), 2);

  // The leaderboard tab shows the clan list first, names as sent; an empty list says so.
  tower->OnTabChanged(SoloRaidPanel::TAB_INDEX_LEADERBOARD);
  const Json boards{{"clan", Json::array({Json{{"rank", 2}, {"display_name", "<b>B</b>"},
                                               {"current_avatar", "NoSuchAvatar"}},
                                          Json{{"rank", 1}, {"display_name", "A"}, {"current_avatar", "Avatar3"},
                                               {"current_title", 3}}})},
                    {"world", Json::array()}, {"global", Json::array()}};
  ASSERT_TRUE(transport->Answer("/solo_raid/leaderboards", 200, boards.dump()));
  engine.Step();
  SoloRaidLeaderboardSubpanel* board = tower->leaderboardSubpanel.Get();
  ASSERT_NE(board, nullptr);
  SoloRaidLeaderboard* clan = board->clanLeaderboard.Get();
  ASSERT_EQ(clan->rows.size(), 2u);
  EXPECT_TRUE(clan->gameObject()->activeSelf());
  EXPECT_EQ(clan->rows[0].Get()->rankText.Get()->GetText(), "1");
  EXPECT_EQ(platform::RichText::StripTags(clan->rows[1].Get()->nameText.Get()->GetText()), "<b>B</b>");
  // Each row shows the player's avatar (the default one for an avatar no one has) and title.
  {
    // A portrait's look: its picture, or without the drawn art its stand-in colour.
    auto look = [](const platform::Sprite* sprite) {
      return sprite->spriteName() + " " + std::to_string(sprite->color.r) + " " + std::to_string(sprite->color.g) +
             " " + std::to_string(sprite->color.b);
    };
    auto avatarOf = [&](SoloRaidLeaderboardListItem* row) -> std::string {
      platform::GameObject* avatar = row->avatarIcon.Get();
      const AvatarDisplay* display = avatar ? avatar->GetComponent<AvatarDisplay>() : nullptr;
      return display && display->avatarIcon.Get() ? look(display->avatarIcon.Get()) : "(none)";
    };
    auto expected = [&](AvatarID id) {
      platform::GameObject* probe = platform::GameObject::Create("Probe");
      AvatarDisplay* display = AvatarDisplay::Build(probe, 0.3f, 0);
      display->Init(id, AvatarFrameId::None);
      const std::string shown = look(display->avatarIcon.Get());
      platform::GameObject::DestroyImmediate(probe);
      return shown;
    };
    EXPECT_EQ(avatarOf(clan->rows[0].Get()), expected(AvatarID::Avatar3));
    EXPECT_EQ(avatarOf(clan->rows[1].Get()), expected(AvatarID::Avatar1));
    EXPECT_NE(expected(AvatarID::Avatar3), expected(AvatarID::Avatar1));
    auto* first = clan->rows[0].Get()->playerNameDisplay.Get();
    auto* second = clan->rows[1].Get()->playerNameDisplay.Get();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const PlayerNameDisplay* titled = first->GetComponent<PlayerNameDisplay>();
    const PlayerTitleInfo* title = PlayerTitleModel::instance()->GetTitleInfo(3);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(titled->playerTitleHolder.Get()->activeSelf());
    EXPECT_EQ(titled->playerTitle.Get()->GetText(), LocalizationModel::GetLocalizedString(title->TitleLocKey));
    EXPECT_FALSE(second->GetComponent<PlayerNameDisplay>()->playerTitleHolder.Get()->activeSelf()) << "no title";
    EXPECT_EQ(clan->rows[0].Get()->nameText.Get(), titled->playerNameText.Get());
  }
  // The first row takes the other colours.
  EXPECT_EQ(clan->rows[0].Get()->backgroundsA[0].Get()->color, clan->rows[0].Get()->altColorA);
  EXPECT_EQ(clan->rows[1].Get()->backgroundsA[0].Get()->color, clan->rows[1].Get()->mainColorA);
  EXPECT_EQ(clan->playerHeaderText.Get()->GetText(), L("PLAYER"));
  EXPECT_FALSE(clan->emptyText.Get()->gameObject()->activeSelf());
  // A row's tap asks for the player's profile; one that cannot be had says so.
  clan->rows[0].Get()->profileButton.Get()->Click();
  ASSERT_TRUE(transport->Answer("/player/info", 500, "{}"));
  engine.Step();
  AlertPanelScript* oops = OpenPanel<AlertPanelScript>();
  ASSERT_NE(oops, nullptr);
  platform::GameObject::DestroyImmediate(oops->gameObject());
  // An empty world list says so on its own tab only.
  auto selectedLooks = [&] {
    std::vector<bool> shown;
    for (const auto* b : {&board->clanLeaderboardButton, &board->worldLeaderboardButton, &board->allLeaderboardButton}) {
      const LeaderboardButton* button = b->Get();
      EXPECT_EQ(button->selectedSprite.Get()->gameObject()->activeSelf(), button->IsSelected);
      EXPECT_NE(button->unselectedSprite.Get()->gameObject()->activeSelf(), button->IsSelected);
      shown.push_back(button->IsSelected);
    }
    return shown;
  };
  EXPECT_EQ(selectedLooks(), (std::vector<bool>{true, false, false}));
  board->worldButton.Get()->Click();
  EXPECT_EQ(board->selected, SoloRaidLeaderboardSubpanel::Board::World);
  EXPECT_EQ(selectedLooks(), (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(clan->gameObject()->activeSelf());
  SoloRaidLeaderboard* world = board->worldLeaderboard.Get();
  EXPECT_TRUE(world->gameObject()->activeSelf());
  EXPECT_TRUE(world->rows.empty());
  EXPECT_TRUE(world->emptyText.Get()->gameObject()->activeSelf());
  EXPECT_EQ(world->emptyText.Get()->GetText(), L("SOLO_RAID_LEADERBOARD_EMPTY"));
  EXPECT_EQ(board->leaderboardDescriptionText.Get()->GetText(),
            L("SOLO_RAID_LEADERBOARD_DESC_WORLD"));
  // A new language refills the description and the captions.
  board->leaderboardDescriptionText.Get()->SetText("");
  RichTextLabel* allCaption = board->allButton.Get()->GetComponentInChildren<RichTextLabel>();
  allCaption->SetText("");
  LocalizationModel::SetLanguage(Language::German);
  EXPECT_EQ(board->leaderboardDescriptionText.Get()->GetText(),
            L("SOLO_RAID_LEADERBOARD_DESC_WORLD"));
  EXPECT_EQ(allCaption->GetText(), L("ALL"));
  LocalizationModel::SetLanguage(Language::English);

  tower->OnTabChanged(SoloRaidPanel::TAB_INDEX_PORTALS);

  // Floor 1's portal, pressed where it stands in the tower's list, enters the floor and opens
  // its preview.
  EXPECT_PRESS(engine, tower->listItems[2].Get()->portal.Get()->button.Get());
  const RaidLevelInfo* level = RaidLevelModel::instance()->GetRaidLevelInfo(1, 1);
  ASSERT_NE(level, nullptr);
  const std::string enemy(EnumName(level->EnemyIDs.at(0)));
  const Json lord = ClanRaidModel::GetGorakLordBlueprint(level->EnemyIDs.at(0), level->HasArmor, level->BaseHP, 1.0f);
  Json entered = Tower();
  entered["floor_info"] = Json{{"floor_id", 1}, {"current_attempt", 0}, {"max_attacks", 3},
                               {"deck_list", Json::array({Json{{"cards", {{"MoonBeam", 1}, {"RazorWind", 1}}}}})},
                               {"gorak_lords", {{"sequence", {enemy}},
                                                {"blueprints", Json::array({lord})},
                                                {"currentIndex", 0},
                                                {"current", lord}}}};
  ASSERT_TRUE(transport->Answer("/solo_raid/initiate", 200, entered.dump()));
  engine.Step();
  SoloRaidPreviewPanel* preview = OpenPanel<SoloRaidPreviewPanel>();
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->isGorakAlive);
  EXPECT_TRUE(preview->hasAttacks);
  EXPECT_EQ(preview->floorId, 1);
  // The floor's lord shows as its health bar.
  ASSERT_NE(preview->healthBar.Get(), nullptr);
  ASSERT_NE(preview->healthBar.Get()->gorakLordInfo, nullptr);
  EXPECT_EQ(std::string(EnumName(preview->healthBar.Get()->gorakLordInfo->EnemyID)), enemy);
  EXPECT_FLOAT_EQ(preview->healthBar.Get()->healthSlider.Get()->fillAmount, 1.0f);

  // Its attack opens the floor's deck, whose start validates and enters the fight on the floor.
  EXPECT_PRESS(Settled(), preview->attackButton.Get());
  engine.Step();
  SoloRaidDeckSelectorPanel* selector = OpenPanel<SoloRaidDeckSelectorPanel>();
  ASSERT_NE(selector, nullptr);
  ASSERT_EQ(selector->decks.size(), 1u);
  EXPECT_FALSE(selector->selectedDeck.IsUsed);
  // No other button of the selector lies over or under its attack button (the dark screen
  // behind the panel closes it from outside).
  const platform::Button* attack = selector->attackButton.Get();
  ASSERT_NE(attack, nullptr);
  auto face = [](const platform::Button* b) {
    const platform::Sprite* sprite = b->gameObject()->GetComponent<platform::Sprite>();
    const platform::Vector3 at = b->transform()->position();
    const platform::Vector3 scale = b->transform()->lossyScale();
    const platform::Vector2 size = sprite ? sprite->size : platform::Vector2{0, 0};
    return std::array<float, 4>{at.x, at.y, size.x * scale.x / 2, size.y * scale.y / 2};
  };
  const auto mine = face(attack);
  for (const platform::Button* other : selector->gameObject()->GetComponentsInChildren<platform::Button>()) {
    if (other == attack || other == selector->bigCloseButton.Get() || !other->gameObject()->activeInHierarchy()) continue;
    const auto theirs = face(other);
    const bool overlaps = std::fabs(mine[0] - theirs[0]) < mine[2] + theirs[2] &&
                          std::fabs(mine[1] - theirs[1]) < mine[3] + theirs[3];
    EXPECT_FALSE(overlaps) << other->gameObject()->name();
  }
  // A start refused for the player's level out of step with the server reads the player again
  // (else every attack is refused until the periodic sync) and leaves the selector for a try.
  testing_support::HookSnapshot<DeckSelectorHooks> selectorHooks;
  int syncs = 0;
  DeckSelectorHooks::Get().syncPlayerExplicit = [&syncs] { ++syncs; };
  EXPECT_PRESS(Settled(), selector->attackButton.Get());
  ASSERT_TRUE(transport->Answer(
      "/solo_raid/validate", 200,
      R"({"_error":{"http_code":409,"message":"the attack was refused","extra":{"validation_errors":{"desync_player_level":true}}}})"));
  engine.Step(2);
  EXPECT_EQ(syncs, 1);
  EXPECT_EQ(ClanDungeonModel::currentDungeon(), nullptr);
  EXPECT_EQ(OpenPanel<SoloRaidDeckSelectorPanel>(), selector);
  AlertPanelScript* refused = OpenPanel<AlertPanelScript>();
  ASSERT_NE(refused, nullptr);
  refused->DestroyPanel(true);
  engine.RunFor(0.5);  // the alert goes
  EXPECT_PRESS(Settled(), selector->attackButton.Get());
  ASSERT_TRUE(transport->Answer("/solo_raid/validate", 200, entered.dump()));
  engine.Step();
  ClanDungeonScript* fight = ClanDungeonModel::currentDungeon();
  ASSERT_NE(fight, nullptr);
  EXPECT_EQ(fight->FloorId(), 1);
  EXPECT_EQ(model->attackFloorId, 1);
  // The submission names the deck it was validated with.
  EXPECT_EQ(model->attackSkills.size(), 2u);
  EXPECT_EQ(model->attackSkills.value("MoonBeam", 0), 1);
  EXPECT_EQ(model->attackSkills.value("RazorWind", 0), 1);
  // The fight runs out; its summary submits the attack to the floor with the same deck.
  engine.RunFor(ClanDungeonScript::kFirstLordEntrance + fight->TimeRemaining() + 3);
  ASSERT_GE(transport->Find("/solo_raid/log_attack"), 0);
  const std::string sent = transport->pending[static_cast<std::size_t>(transport->Find("/solo_raid/log_attack"))]
                               .request.body.value_or("");
  EXPECT_NE(sent.find("\"floor_id\":1"), std::string::npos) << sent;
  EXPECT_NE(sent.find("RazorWind"), std::string::npos) << sent;
  Json cleared = entered;
  cleared["last_completed_floor_id"] = 1;
  cleared["floor_info"]["gorak_lords"]["current"]["current_hp"] = 0;
  // The floor's reward as the server sends it: diamonds, raid card copies and raid experience,
  // with the total that leaves beside the items and in the state.
  RaidTraitModel* traits = RaidTraitModel::instance();
  ASSERT_NE(traits, nullptr);
  const double xpBefore = traits->PlayerExp();
  cleared["floor_info"]["reward_list"] =
      Json::array({Json{{"item_type", "diamonds"}, {"data", {{"count", 5}}}},
                   Json{{"item_type", "card_skill"}, {"data", {{"id", "Fuse"}, {"count", 2}}}},
                   Json{{"item_type", "player_raid_xp"}, {"data", {{"count", 50}}}}});
  cleared["floor_info"]["total_raid_player_xp"] = xpBefore + 50;
  cleared["total_raid_player_xp"] = xpBefore + 50;
  auto fuseCopies = [] {
    const RaidCardInfo* fuse = RaidCardModel::instance()->GetRaidCardInfo(RaidCardID::Fuse, true);
    return fuse ? fuse->CollectedCards() : -1;
  };
  const int before = fuseCopies();
  ASSERT_GE(before, 0);
  ASSERT_TRUE(transport->Answer("/solo_raid/log_attack", 200, cleared.dump()));
  engine.Step();
  EXPECT_EQ(model->floorsClearedThisSession, 1);
  EXPECT_TRUE(model->pendingRewardList.has_value());
  // Shown, the reward's copies join the player's cards.
  model->DisplayPendingRewardAnimations({});
  engine.Step();
  EXPECT_EQ(fuseCopies(), before + 2);
  // The experience counts once, and the next attack reports what the server holds.
  EXPECT_EQ(traits->PlayerExp(), xpBefore + 50);
  ASSERT_NE(AccountModel::instance(), nullptr);
  EXPECT_EQ(AccountModel::instance()->GetPlayerRaidXP(), xpBefore + 50);
  if (ClanDungeonScript* live = ClanDungeonModel::currentDungeon()) live->DestroyDungeon();
  engine.Step();
}

// The locked button's bubble opens under it and stays within the HUD's box wherever the button
// stands, the side columns included; once unlocked a tap opens it no more.
TEST_F(SoloRaidWiringTest, TheLockedButtonsTooltipStaysWithinTheScreen) {
  SoloRaidButtonScript* button = platform::GameObject::FindObjectOfType<SoloRaidButtonScript>();
  ASSERT_NE(button, nullptr);
  platform::GameObject* hudButton = HUD::instance()->soloRaidButton.Get();
  ASSERT_NE(hudButton, nullptr);
  GameFacts::Get().prestigeCount = [] { return 1; };
  GameFacts::Get().maxStageReached = [] { return ServerVarsModel::unlockStageSoloRaid - 1; };
  button->UpdateButtonState();
  engine.Step();
  ASSERT_EQ(button->currentState, SoloRaidButtonState::Locked);
  TooltipButton* tip = button->tooltip.Get();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->titleLoc, "SOLO_RAID_LABEL");
  EXPECT_EQ(tip->descLoc, "SOLO_RAID_UNLOCK_STAGE");
  EXPECT_FALSE(tip->IsShown()) << "closed until tapped";
  const auto* hud = HUD::instance()->GetComponent<platform::RectTransform>();
  ASSERT_NE(hud, nullptr);
  const auto screen = hud->GetWorldCorners();
  const float left = screen[TooltipButton::BOTTOM_LEFT_CORNER_INDEX].x;
  const float right = screen[TooltipButton::BOTTOM_RIGHT_CORNER_INDEX].x;
  const float halfWidth = (right - left) / 2;
  ASSERT_GT(halfWidth, 1.8f) << "wider than the bubble";

  struct Case {
    const char* where;
    float x;  // in halves of the HUD's width from its centre
  };
  const Case cases[] = {{"left column", -0.87f}, {"left of centre", -0.5f}, {"centre", 0},
                        {"right of centre", 0.5f}, {"right column", 0.87f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    platform::Vector3 at = hudButton->transform()->position();
    at.x = (left + right) / 2 + c.x * halfWidth;
    hudButton->transform()->SetPosition(at);
    tip->OnButtonClicked();
    ASSERT_TRUE(tip->IsShown());
    const auto box = tip->textContainer.Get()->GetWorldCorners();
    EXPECT_GE(box[TooltipButton::BOTTOM_LEFT_CORNER_INDEX].x, left - 1e-3f);
    EXPECT_LE(box[TooltipButton::BOTTOM_RIGHT_CORNER_INDEX].x, right + 1e-3f);
    // It opens under the button, its pointer on it.
    EXPECT_LT(box[TooltipButton::TOP_LEFT_CORNER_INDEX].y, at.y);
    const auto marker = tip->tipMarker.Get()->GetWorldCorners();
    EXPECT_NEAR((marker[0].x + marker[3].x) / 2, at.x, 1e-3f);
    EXPECT_GE(marker[0].x, box[0].x - 1e-3f);
    EXPECT_LE(marker[3].x, box[3].x + 1e-3f);
    // The pointer's picture stands on the marker, its foot over the box's top edge.
    const platform::Sprite* pointer = tip->tipMarker.Get()->gameObject()->GetComponentInChildren<platform::Sprite>();
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->spriteName(), "tooltipPointer");
    EXPECT_NEAR(pointer->WorldCentre().x, at.x, 1e-3f);
    EXPECT_LE(pointer->WorldCentre().y - pointer->WorldSize().y / 2,
              box[TooltipButton::TOP_LEFT_CORNER_INDEX].y + 1e-3f);
    tip->OnButtonClicked();
    EXPECT_FALSE(tip->IsShown()) << "a second tap closes it";
  }

  GameFacts::Get().maxStageReached = [] { return ServerVarsModel::unlockStageSoloRaid; };
  button->UpdateButtonState();
  ASSERT_EQ(button->currentState, SoloRaidButtonState::Unlocked);
  tip->OnButtonClicked();
  EXPECT_FALSE(tip->IsShown()) << "the unlocked button explains nothing";
}

// The cleared farming floor stays locked with its countdown and no rewards; once its reset
// passes it opens and shows its rewards without waiting for the server. The tower's rows show
// their rewards as icons, with the bonus XP pool while some is left.
TEST_F(SoloRaidWiringTest, TheFarmingRowCountsDownToItsResetAndThenOpensWithItsRewards) {
  SoloRaidModel* model = SoloRaidModel::instance();
  ASSERT_NE(model, nullptr);
  const DateTime now = ZVTime::currentTimeUTC();
  Json tower = Tower();
  tower["bonus_xp_pool_remaining"] = 1234;
  tower["farming_info"] = Json{{"floor_id", 0},
                               {"completion_date", now.AddHours(-1).ToString("o")},
                               {"farm_reset_time", now.AddHours(1).ToString("o")}};
  model->ParseSoloRaidDict(tower);
  ASSERT_TRUE(model->HasCompletedFarmingFloor);
  model->CreateSoloRaidPanel(false);
  engine.Step();
  SoloRaidPanel* panel = OpenPanel<SoloRaidPanel>();
  ASSERT_NE(panel, nullptr);
  engine.RunFor(1.1);
  SoloRaidFloorListItem* farm = panel->farmingPortalListItem.Get();
  ASSERT_NE(farm, nullptr);
  SoloRaidPortalScript* portal = farm->portal.Get();
  ASSERT_NE(portal, nullptr);
  SoloRaidFarmingTimer* timer = portal->farmingTimer.Get();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(portal->state, SoloRaidPortalState::Locked);
  EXPECT_TRUE(timer->root.Get()->activeInHierarchy());
  const std::string resets = L("PORTAL_RESETS_IN");
  EXPECT_EQ(timer->timerText.Get()->GetText().rfind(resets.substr(0, resets.find("{0}")), 0), 0u)
      << timer->timerText.Get()->GetText();
  EXPECT_FALSE(farm->rewardLayout.Get()->activeSelf());

  // Floor 1's reward (its diamonds and a new player's raid XP) as icons, the pool under them.
  SoloRaidFloorListItem* first = panel->Row(1);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->rewardLayout.Get()->activeSelf());
  ASSERT_EQ(first->rewardItems.size(), 2u);
  const SoloRaidRewardListItem* diamonds = first->rewardItems[0].Get();
  EXPECT_EQ(diamonds->iconSprite.Get()->spriteName(), "iconDiamondsOutlined");
  EXPECT_EQ(diamonds->countText.Get()->GetText(), "x<cspace=-0.5em> </cspace>12");
  EXPECT_EQ(first->rewardItems[1].Get()->iconSprite.Get()->spriteName(),
            "iconPlayerRaidXPOutlined");
  EXPECT_NE(first->bonusXpText.Get()->GetText().find("1,234</color> XP"), std::string::npos)
      << first->bonusXpText.Get()->GetText();

  const TimeSpan offset = ZVTime::serverOffset;
  ZVTime::serverOffset = offset + TimeSpan::FromHours(1) + TimeSpan::FromSeconds(5);
  // The HUD button asks for the tower again now; the row opens without waiting for the answer.
  engine.RunFor(1.1);
  EXPECT_EQ(portal->state, SoloRaidPortalState::Active);
  EXPECT_FALSE(timer->root.Get()->activeSelf());
  EXPECT_TRUE(farm->rewardLayout.Get()->activeSelf());
  EXPECT_TRUE(farm->bonusXpGroup.Get()->activeSelf());
  ASSERT_FALSE(farm->rewardItems.empty());
  EXPECT_EQ(farm->rewardItems[0].Get()->iconSprite.Get()->spriteName(), "iconRaidCardOutlined");
  ZVTime::serverOffset = offset;
}

// The preview's info tab shows the floor's portal, lord and the rewards still to win, the bonus
// XP only while the pool lasts; its help button opens the five rules, which follow the language.
TEST_F(SoloRaidWiringTest, ThePreviewsInfoTabShowsTheFloorAndItsHelpFollowsTheLanguage) {
  SoloRaidModel* model = SoloRaidModel::instance();
  ASSERT_NE(model, nullptr);
  struct Case {
    const char* name;
    int floor;
    int pool;
    std::size_t rewards;
    std::string portalText;
  };
  const Case cases[] = {
      {"a tower floor, no bonus XP left", 1, 0, 2, L("PORTAL") + " 1 - 1"},
      {"a tower floor with bonus XP", 1, 500, 3, L("PORTAL") + " 1 - 1"},
      {"the daily portal", 0, 0, 2, L("DAILY_PORTAL")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json tower = Tower();
    tower["bonus_xp_pool_remaining"] = c.pool;
    const Json floor = Floor(c.floor, "Diamonds:5,RaidCard:2,PlayerRaidXP:100");
    ASSERT_FALSE(floor.empty());
    tower[c.floor == 0 ? "farming_info" : "floor_info"] = floor;
    // The daily portal's reset well ahead, whatever the time of day.
    if (c.floor == 0)
      tower["farming_info"]["farm_reset_time"] = ZVTime::currentTimeUTC().AddHours(6).ToString("o");
    model->ParseSoloRaidDict(tower);
    ASSERT_TRUE(model->CreateSoloRaidPreviewPanel(c.floor, true));
    engine.Step();
    SoloRaidPreviewPanel* preview = OpenPanel<SoloRaidPreviewPanel>();
    ASSERT_NE(preview, nullptr);
    SoloRaidInfoSubpanel* info = preview->infoSubpanel.Get();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->didInit);
    EXPECT_FALSE(preview->IsInfoTabShown());
    preview->infoTabButton.Get()->Click();
    EXPECT_TRUE(preview->IsInfoTabShown());
    EXPECT_FALSE(preview->mainContent.Get()->activeSelf());

    EXPECT_EQ(info->portalText.Get()->GetText(), c.portalText);
    EXPECT_EQ(info->gorakLordsText.Get()->GetText(), L("GORAK_LORDS"));
    EXPECT_EQ(info->rewardsText.Get()->GetText(), L("REWARDS"));
    EXPECT_EQ(info->infoTabInboxInstructionText.Get()->GetText(), L("SOLO_RAID_INBOX_INSTRUCTION"));
    ASSERT_NE(info->portal.Get(), nullptr);
    EXPECT_EQ(info->portal.Get()->state, SoloRaidPortalState::Active);
    EXPECT_TRUE(info->portal.Get()->highlight.Get()->activeSelf());
    ASSERT_NE(info->gorakLordListItem.Get(), nullptr);
    EXPECT_TRUE(info->gorakLordListItem.Get()->isSoloRaid);
    ASSERT_EQ(info->rewardItems.size(), c.rewards);
    if (c.pool > 0) {
      const std::string count = info->rewardItems.back().Get()->rewardCountText.Get()->GetText();
      const std::string tag = "(" + L("SOLO_RAID_BONUS_XP") + ")";
      ASSERT_GE(count.size(), tag.size());
      EXPECT_EQ(count.substr(count.size() - tag.size()), tag);
    }
    preview->infoTabButton.Get()->Click();
    EXPECT_FALSE(preview->IsInfoTabShown());
    EXPECT_TRUE(preview->mainContent.Get()->activeSelf());
    if (&c != &cases[std::size(cases) - 1]) {
      platform::GameObject::DestroyImmediate(preview->gameObject());
      continue;
    }

    preview->infoButton.Get()->Click();
    engine.Step();
    SoloRaidHelpPanel* help = OpenPanel<SoloRaidHelpPanel>();
    ASSERT_NE(help, nullptr);
    const std::pair<RichTextLabel*, const char*> texts[] = {{help->summaryText.Get(), "SUMMARY"},
                                                            {help->attemptsText.Get(), "ATTEMPTS"},
                                                            {help->worldsText.Get(), "WORLDS"},
                                                            {help->decksText.Get(), "DECKS"},
                                                            {help->avatarsText.Get(), "AVATAR"}};
    auto expectTexts = [&] {
      for (const auto& [text, part] : texts) {
        SCOPED_TRACE(part);
        ASSERT_NE(text, nullptr);
        const std::string stem = std::string("SOLO_RAID_HELP_") + part;
        EXPECT_EQ(text->GetText(), "<size=140%>" + L((stem + "_TITLE").c_str()) +
                                       "</size>\n<#B7B7B7>" + L((stem + "_DESC").c_str()) +
                                       "</color>");
      }
    };
    expectTexts();
    for (const auto& [text, part] : texts) text->SetText("");
    LocalizationModel::SetLanguage(Language::Korean);
    expectTexts();
    platform::GameObject::DestroyImmediate(help->gameObject());
    platform::GameObject::DestroyImmediate(preview->gameObject());
  }
}

// Puts the art variant counts back when a test that changed them ends, however it ends.
struct VariantCounts {
  int portal = ServerVarsModel::soloRaidPortalVariants;
  int world = ServerVarsModel::soloRaidWorldVariants;
  int difficulty = ServerVarsModel::soloRaidDifficultyVariants;
  ~VariantCounts() {
    ServerVarsModel::soloRaidPortalVariants = portal;
    ServerVarsModel::soloRaidWorldVariants = world;
    ServerVarsModel::soloRaidDifficultyVariants = difficulty;
  }
};

// A tower of `floors` floors in world `world`, `lastCompleted` of them cleared; the daily portal
// open or cleared (its reset well ahead either way).
Json TallTower(int floors, int world, int lastCompleted, bool farmingDone) {
  const DateTime now = ZVTime::currentTimeUTC();
  Json layout = Json::array();
  for (int f = 1; f <= floors; ++f) {
    layout.push_back(Json{{"floor_id", f},
                          {"connected_floors", f < floors ? Json::array({f + 1}) : Json::array()},
                          {"is_entry_point", f == 1},
                          {"is_exit_point", f == floors}});
  }
  Json farming{{"floor_id", 0}, {"farm_reset_time", now.AddHours(6).ToString("o")}};
  if (farmingDone) farming["completion_date"] = now.AddHours(-1).ToString("o");
  return Json{{"universe_expiry_time", now.AddDays(2).ToString("o")},
              {"current_universe_end_time", now.AddDays(3).ToString("o")},
              {"next_universe_start_time", now.AddDays(4).ToString("o")},
              {"world_id", world},
              {"max_world_id", world - 1},
              {"last_completed_floor_id", lastCompleted},
              {"universe_layout", layout},
              {"farming_info", farming}};
}

// The tower takes its world's background and colour, its portals the world's portal, difficulty
// and decoration art, and the list opens at the bottom while the daily portal is open, else with
// the next floor to play in the middle.
TEST_F(SoloRaidWiringTest, TheTowerTakesItsWorldsLookAndOpensAtTheFloorToPlay) {
  SoloRaidModel* model = SoloRaidModel::instance();
  ASSERT_NE(model, nullptr);
  const VariantCounts kept;
  ServerVarsModel::soloRaidPortalVariants = 5;
  ServerVarsModel::soloRaidWorldVariants = 4;
  ServerVarsModel::soloRaidDifficultyVariants = 4;
  struct Case {
    const char* name;
    int world, lastCompleted;
    bool farmingDone;
    int portal, background, difficulty;
    int centredFloor;  // 0: the list rests at its bottom
  };
  const Case cases[] = {
      {"world 1 with the daily portal open", 1, 0, false, 1, 1, 1, 0},
      {"world 7 with floor 5 to play", 7, 4, true, 2, 2, 1, 5},
      {"world 26 with floor 7 to play", 26, 6, true, 1, 2, 2, 7},
      {"world 3 with the tower done", 3, 10, true, 3, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model->ParseSoloRaidDict(TallTower(10, c.world, c.lastCompleted, c.farmingDone));
    model->CreateSoloRaidPanel(false);
    engine.Step();
    SoloRaidPanel* panel = OpenPanel<SoloRaidPanel>();
    ASSERT_NE(panel, nullptr);
    engine.RunFor(0.5);
    platform::Sprite* background = panel->backgroundSprite.Get();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->spriteName(), "soloRaidWorldBackground" + std::to_string(c.background));
    EXPECT_EQ(background->color,
              panel->worldBackgroundColors.at(static_cast<std::size_t>(c.background - 1)));
    EXPECT_EQ(panel->worldText.Get()->GetText(), L("WORLD") + " " + std::to_string(c.world));

    // The next floor's portal: the variant's look with its difficulty's art.
    SoloRaidFloorListItem* next = panel->Row(std::min(c.lastCompleted + 1, 10));
    ASSERT_NE(next, nullptr);
    SoloRaidPortalScript* portal = next->portal.Get();
    ASSERT_NE(portal, nullptr);
    EXPECT_EQ(portal->portalVariant, c.portal);
    EXPECT_EQ(portal->activePortalSprite.Get()->spriteName(),
              "soloPortal" + std::to_string(c.portal) + "Active");
    const std::string d = std::to_string(c.difficulty);
    EXPECT_EQ(portal->groundGlowSprite.Get()->spriteName(), "iconPortalFloorGlow" + d);
    EXPECT_EQ(portal->activeSkullSprite.Get()->spriteName(), "iconDifficulty" + d);
    EXPECT_EQ(portal->lockedSkullSprite.Get()->spriteName(), "iconDifficulty" + d + "Inactive");
    EXPECT_NE(portal->portalGlowHolder.Get()->transform()->Find("PortalGlow" + d), nullptr);
    ASSERT_EQ(portal->skullParticles.size(), 4u);
    for (std::size_t k = 0; k < portal->skullParticles.size(); ++k) {
      EXPECT_EQ(portal->skullParticles[k].Get()->activeSelf(),
                static_cast<int>(k) == c.difficulty - 1)
          << k;
    }
    const std::string v = std::to_string(c.background);
    EXPECT_EQ(portal->topDecorationSprite.Get()->spriteName(), "iconTopDecoration" + v);
    EXPECT_EQ(portal->bottomDecorationSprite.Get()->spriteName(), "iconBottomDecoration" + v);
    EXPECT_EQ(portal->topDecorationSprite.Get()->collection(),
              platform::SpriteCollection::Get("SoloRaidCollection"));

    platform::ScrollView* view = panel->scrollRect.Get();
    ASSERT_NE(view, nullptr);
    if (c.centredFloor == 0) {
      EXPECT_NEAR(view->verticalNormalizedPosition(), 0.0f, 1e-3f);
    } else {
      // The row's centre stands at the middle of the view.
      SoloRaidFloorListItem* row = panel->Row(c.centredFloor);
      ASSERT_NE(row, nullptr);
      const platform::LayoutRect bounds = view->ViewBounds();
      const platform::Vector3 at =
          view->transform()->InverseTransformPoint(row->transform()->position());
      EXPECT_NEAR(at.y, bounds.y + bounds.height / 2, 0.01f);
    }
    platform::GameObject::DestroyImmediate(panel->gameObject());
  }
}

// A portal's looks and effects follow its state, its decorations fade while locked and go once
// completed; a world without a background or portal of its variant shows none, and says so.
TEST_F(SoloRaidWiringTest, APortalsLookFollowsItsStateAndMissingArtIsLeftOut) {
  SoloRaidModel* model = SoloRaidModel::instance();
  ASSERT_NE(model, nullptr);
  model->ParseSoloRaidDict(TallTower(3, 1, 0, false));
  model->CreateSoloRaidPanel(false);
  engine.Step();
  SoloRaidPanel* panel = OpenPanel<SoloRaidPanel>();
  ASSERT_NE(panel, nullptr);
  SoloRaidPortalScript* portal = panel->Row(1)->portal.Get();
  ASSERT_NE(portal, nullptr);
  struct Case {
    SoloRaidPortalState state;
    bool locked, active, completed, effects, decorations;
    platform::Color tint;
  };
  const platform::Color white = platform::Color::White();
  const Case cases[] = {
      {SoloRaidPortalState::Active, false, true, false, true, true, white},
      {SoloRaidPortalState::Locked, true, false, false, true, true, portal->disabledColor},
      {SoloRaidPortalState::TimedOut, false, true, false, false, true, white},
      {SoloRaidPortalState::Completed, false, false, true, false, false, white},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.state)));
    portal->SetState(c.state);
    EXPECT_EQ(portal->lockedPortal.Get()->activeSelf(), c.locked);
    EXPECT_EQ(portal->activePortal.Get()->activeSelf(), c.active);
    EXPECT_EQ(portal->completedPortal.Get()->activeSelf(), c.completed);
    // Locked and completed leave the effects as they were.
    EXPECT_EQ(portal->activeEffects.Get()->activeSelf(), c.effects);
    EXPECT_EQ(portal->topDecorationSprite.Get()->gameObject()->activeSelf(), c.decorations);
    EXPECT_EQ(portal->bottomDecorationSprite.Get()->gameObject()->activeSelf(), c.decorations);
    if (c.decorations) {
      EXPECT_EQ(portal->topDecorationSprite.Get()->color, c.tint);
    }
  }
  EXPECT_EQ(portal->activePortalSprite.Get()->spriteName(), "soloPortal1TimedOut");
  platform::GameObject::DestroyImmediate(panel->gameObject());

  // Past the art's variants (a server that counts more of them than were made).
  const VariantCounts kept;
  ServerVarsModel::soloRaidPortalVariants = 9;
  ServerVarsModel::soloRaidWorldVariants = 9;
  model->ParseSoloRaidDict(TallTower(3, 9 * 6, 0, false));
  model->CreateSoloRaidPanel(false);
  engine.Step();
  panel = OpenPanel<SoloRaidPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->backgroundSprite.Get(), nullptr);
  ASSERT_NE(panel->Row(1), nullptr);
  EXPECT_EQ(panel->Row(1)->portal.Get(), nullptr);
  // The daily portal has one look for every world.
  ASSERT_NE(panel->farmingPortalListItem.Get(), nullptr);
  EXPECT_NE(panel->farmingPortalListItem.Get()->portal.Get(), nullptr);
  platform::GameObject::DestroyImmediate(panel->gameObject());
}

// Leaderboards that cannot be had flash the tab's connection icon away over a second and bring
// back the portals; the own ranked time waits for a time, and goes with the tower's ranked end.
TEST_F(SoloRaidWiringTest, FailedLeaderboardsFlashTheIconAndTheRankedEndHidesTheOwnTime) {
  SoloRaidModel* model = SoloRaidModel::instance();
  ASSERT_NE(model, nullptr);
  model->ParseSoloRaidDict(TallTower(3, 1, 0, false));
  model->CreateSoloRaidPanel(false);
  engine.Step();
  SoloRaidPanel* panel = OpenPanel<SoloRaidPanel>();
  ASSERT_NE(panel, nullptr);
  engine.RunFor(1.1);
  RichTextLabel* ownTime = panel->leaderboardTimerHolder.Get()
                               ->GetComponent<SoloRaidLeaderboardTimeText>()
                               ->timeText.Get();
  EXPECT_EQ(ownTime->GetText(),
            "<#B7B7B7>" + L("SOLO_RAID_LEADERBOARD_TIMER") + "</color>:\n--.--.--");
  platform::Sprite* icon = panel->leaderboardConnectionIcon.Get();
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(panel->leaderboardTabButton.Get(), nullptr);
  EXPECT_EQ(panel->leaderboardTabButton.Get()->connectionIcon.Get(), icon) << "the tab's own icon";
  EXPECT_FLOAT_EQ(icon->color.a, 0.0f);
  panel->OnTabChanged(SoloRaidPanel::TAB_INDEX_LEADERBOARD);
  EXPECT_TRUE(panel->leaderboardSubpanel.Get()->gameObject()->activeSelf());
  ASSERT_TRUE(transport->Answer("/solo_raid/leaderboards", 500, "{}"));
  engine.Step();
  EXPECT_EQ(panel->activeTab, SoloRaidPanel::TAB_INDEX_PORTALS);
  EXPECT_FALSE(panel->leaderboardSubpanel.Get()->gameObject()->activeSelf());
  EXPECT_GT(icon->color.a, 0.8f);
  engine.RunFor(0.5);
  EXPECT_GT(icon->color.a, 0.2f);
  EXPECT_LT(icon->color.a, 0.8f);
  engine.RunFor(0.7);
  EXPECT_FLOAT_EQ(icon->color.a, 0.0f);

  // The ranked period ends while the tower stays open: the portals time out, the own time goes.
  const TimeSpan offset = ZVTime::serverOffset;
  ZVTime::serverOffset = offset + TimeSpan::FromDays(2) + TimeSpan::FromSeconds(5);
  engine.RunFor(1.1);
  EXPECT_FALSE(panel->leaderboardTimerHolder.Get()->activeSelf());
  EXPECT_EQ(panel->Row(1)->portal.Get()->state, SoloRaidPortalState::TimedOut);
  EXPECT_FALSE(panel->Row(1)->rewardLayout.Get()->activeSelf());
  ZVTime::serverOffset = offset;
  platform::GameObject::DestroyImmediate(panel->gameObject());
}

// The floor preview draws its lord with the parts' bars, which its button hides and shows
// again; each attack slot shows the attack's cards, a card the player lacks in grey, and the
// slots of attacks not yet made their number only.
TEST_F(SoloRaidWiringTest, ThePreviewTogglesItsLordsBarsAndShowsTheCardsOfEachAttack) {
  SoloRaidModel* model = SoloRaidModel::instance();
  RaidCardModel* cards = RaidCardModel::instance();
  ASSERT_NE(model, nullptr);
  ASSERT_NE(cards, nullptr);
  // One card the player has and one it lacks.
  RaidCardID owned = RaidCardID::None, lacked = RaidCardID::None;
  for (const auto& [id, info] : cards->GetAllRaidCardInfo()) {
    if (info.CurrentLevel() > 0 && owned == RaidCardID::None) owned = id;
    if (info.CurrentLevel() == 0 && lacked == RaidCardID::None) lacked = id;
  }
  ASSERT_NE(lacked, RaidCardID::None);
  // A new player may own none: give it one for the test.
  const bool gave = owned == RaidCardID::None;
  if (gave) {
    for (const auto& [id, info] : cards->GetAllRaidCardInfo()) {
      if (id != lacked) owned = id;
    }
    cards->GetRaidCardInfo(owned, false)->SetCurrentLevel(2);
  }
  ASSERT_NE(owned, RaidCardID::None);
  Json tower = TallTower(3, 1, 0, false);
  Json floor = Floor(1, "Diamonds:5");
  ASSERT_FALSE(floor.empty());
  floor["current_attempt"] = 1;
  floor["attack_histories"] = Json::array(
      {Json{{"damage", 1500},
            {"cards_used",
             {{std::string(EnumName(lacked)), "2"}, {std::string(EnumName(owned)), "4"}}}}});
  tower["floor_info"] = floor;
  model->ParseSoloRaidDict(tower);
  ASSERT_TRUE(model->CreateSoloRaidPreviewPanel(1, true));
  engine.Step();
  SoloRaidPreviewPanel* preview = OpenPanel<SoloRaidPreviewPanel>();
  ASSERT_NE(preview, nullptr);
  engine.RunFor(0.5);

  GorakLordView* view = preview->raidEnemyPreview.Get();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Lord(), nullptr);
  RaidEnemyScript* script = view->raidEnemyScript.Get();
  ASSERT_NE(script, nullptr);
  auto barsShown = [script] {
    int shown = 0;
    for (RaidEnemyPartButton* button : script->partButtons) {
      if (button->healthBar && button->healthBar->IsShown()) ++shown;
    }
    return shown;
  };
  const int standing = barsShown();
  EXPECT_GT(standing, 0);
  preview->healthBarsButton.Get()->Click();
  EXPECT_EQ(barsShown(), 0);
  preview->healthBarsButton.Get()->Click();
  EXPECT_EQ(barsShown(), standing);

  ASSERT_EQ(preview->attackHistoryDisplays.size(), 3u);
  SoloRaidAttackHistoryDisplay* made = preview->attackHistoryDisplays[0].Get();
  EXPECT_TRUE(made->infoGroup.Get()->activeSelf());
  EXPECT_FALSE(made->noInfoGroup.Get()->activeSelf());
  EXPECT_EQ(made->attackNameText.Get()->GetText(), L("ATTACK") + " 1");
  EXPECT_NE(made->attackDamageText.Get()->GetText().find(ZVTool::ShowDoubleInShortString(1500)),
            std::string::npos);
  ASSERT_EQ(made->attackHistoryCards.size(),
            static_cast<std::size_t>(ServerVarsModel::maxDeckSlots));
  const RaidAttackHistoryCard* first = made->attackHistoryCards[0].Get();
  const RaidAttackHistoryCard* second = made->attackHistoryCards[1].Get();
  EXPECT_EQ(first->cardIcon.Get()->spriteName(), std::string(EnumName(lacked)));
  EXPECT_EQ(first->levelText.Get()->GetText(), "<#B7B7B7>" + L("UNOWNED") + "</color>");
  EXPECT_EQ(second->cardIcon.Get()->spriteName(), std::string(EnumName(owned)));
  EXPECT_EQ(second->levelText.Get()->GetText(), ZVTool::Format(L("LEVEL_SHORT"), 4));
  const RaidCardInfo* ownedInfo = cards->GetRaidCardInfo(owned, false);
  EXPECT_EQ(second->typeIcon.Get()->spriteName(),
            "Icon" + std::string(EnumName(ownedInfo->CardCategory)));
  if (made->attackHistoryCards.size() > 2) {
    EXPECT_FALSE(made->attackHistoryCards[2].Get()->cardIcon.Get()->gameObject()->activeSelf());
  }
  for (int n : {2, 3}) {
    SCOPED_TRACE(n);
    SoloRaidAttackHistoryDisplay* slot =
        preview->attackHistoryDisplays[static_cast<std::size_t>(n - 1)].Get();
    EXPECT_FALSE(slot->infoGroup.Get()->activeSelf());
    EXPECT_EQ(slot->noInfoText.Get()->GetText(), L("ATTACK") + " " + std::to_string(n));
  }
  platform::GameObject::DestroyImmediate(preview->gameObject());
  if (gave) cards->GetRaidCardInfo(owned, false)->SetCurrentLevel(0);
}

// A preview of the cleared exit floor plays the world-complete display: the titles fade in, then
// the daily portal's raid cards and (new in the next world) wildcards rise into place, and only
// then may it be closed. The daily portal's own preview never plays it.
TEST_F(SoloRaidWiringTest, TheClearedTowerPlaysTheWorldCompleteDisplay) {
  SoloRaidModel* model = SoloRaidModel::instance();
  ASSERT_NE(model, nullptr);
  std::string worldOneCards, worldOneWild, worldTwoCards, worldTwoWild;
  ASSERT_TRUE(SoloRaidVictoryScript::GetRaidCardRewards(model->GetReward(1, 0), worldOneCards,
                                                        worldOneWild));
  ASSERT_TRUE(SoloRaidVictoryScript::GetRaidCardRewards(model->GetReward(2, 0), worldTwoCards,
                                                        worldTwoWild));
  ASSERT_TRUE(worldOneWild.empty());
  ASSERT_FALSE(worldTwoWild.empty());
  Json tower = TallTower(3, 1, 3, true);
  Json floor = Floor(3, "Diamonds:5");
  ASSERT_FALSE(floor.empty());
  floor["gorak_lords"]["current"]["current_hp"] = 0;
  tower["floor_info"] = floor;
  model->ParseSoloRaidDict(tower);
  ASSERT_TRUE(model->IsSoloRaidCompleted());
  ASSERT_TRUE(model->CreateSoloRaidPreviewPanel(3, true));
  engine.Step();
  SoloRaidPreviewPanel* preview = OpenPanel<SoloRaidPreviewPanel>();
  ASSERT_NE(preview, nullptr);
  EXPECT_FALSE(preview->isGorakAlive);
  SoloRaidVictoryScript* victory = preview->victoryDisplay.Get();
  ASSERT_NE(victory, nullptr);
  EXPECT_TRUE(victory->gameObject()->activeSelf());
  EXPECT_TRUE(victory->IsAnimating());
  EXPECT_FALSE(victory->closeButton.Get()->interactable);
  EXPECT_FLOAT_EQ(victory->titleText.Get()->label()->color.a, 0.0f);
  EXPECT_FLOAT_EQ(victory->bottomGroup.Get()->transform()->localPosition().y, -15.0f);
  EXPECT_EQ(victory->subTitleText.Get()->GetText(),
            ZVTool::Format(L("SOLO_RAID_WORLD_COMPLETE_SUBTITLE"), 1));
  EXPECT_EQ(victory->raidCardTextValue.Get()->GetText(),
            SoloRaidVictoryScript::IncreaseText(worldOneCards, worldTwoCards));
  EXPECT_EQ(victory->raidCardTextValue.Get()->GetText().rfind(
                worldOneCards + " <sprite name=whitearrow> ", 0),
            0u);
  EXPECT_TRUE(victory->wildcardGroup.Get()->activeSelf());
  EXPECT_EQ(victory->wildcardTextValue.Get()->GetText(),
            SoloRaidVictoryScript::IncreaseText("0", worldTwoWild));

  engine.RunFor(1.2);
  EXPECT_FLOAT_EQ(victory->titleText.Get()->label()->color.a, 1.0f);
  EXPECT_LT(victory->subTitleText.Get()->label()->color.a, 1.0f);
  EXPECT_FALSE(victory->fireworks.Get()->activeSelf());
  engine.RunFor(2.0);
  EXPECT_TRUE(victory->fireworks.Get()->activeSelf());
  EXPECT_FALSE(victory->closeButton.Get()->interactable);
  engine.RunFor(3.5);
  EXPECT_FALSE(victory->IsAnimating());
  EXPECT_TRUE(victory->closeButton.Get()->interactable);
  EXPECT_NEAR(victory->raidCardGroup.Get()->transform()->localPosition().y,
              victory->row1Pos.Get()->transform()->localPosition().y, 1e-4f);
  EXPECT_NEAR(victory->wildcardGroup.Get()->transform()->localPosition().y,
              victory->row2Pos.Get()->transform()->localPosition().y, 1e-4f);
  EXPECT_GT(victory->bottomGroup.Get()->transform()->localPosition().y, -15.0f);
  victory->closeButton.Get()->Click();
  EXPECT_FALSE(victory->gameObject()->activeSelf());
  platform::GameObject::DestroyImmediate(preview->gameObject());

  // The cleared daily portal of the same finished tower shows no world-complete display.
  Json farming = Floor(0, "RaidCard:3");
  farming["gorak_lords"]["current"]["current_hp"] = 0;
  farming["farm_reset_time"] = ZVTime::currentTimeUTC().AddHours(6).ToString("o");
  tower["farming_info"] = farming;
  model->ParseSoloRaidDict(tower);
  ASSERT_TRUE(model->CreateSoloRaidPreviewPanel(0, true));
  engine.Step();
  preview = OpenPanel<SoloRaidPreviewPanel>();
  ASSERT_NE(preview, nullptr);
  EXPECT_FALSE(preview->victoryDisplay.Get()->gameObject()->activeSelf());
  platform::GameObject::DestroyImmediate(preview->gameObject());
}

// A cleared floor's next-portal button enters the first playable floor and gives way to its
// preview once the server has answered.
TEST_F(SoloRaidWiringTest, TheNextPortalButtonOpensTheNextFloorOnceEntered) {
  SoloRaidModel* model = SoloRaidModel::instance();
  ASSERT_NE(model, nullptr);
  Json tower = TallTower(3, 1, 1, true);
  Json floor = Floor(1, "Diamonds:5");
  ASSERT_FALSE(floor.empty());
  floor["gorak_lords"]["current"]["current_hp"] = 0;
  tower["floor_info"] = floor;
  model->ParseSoloRaidDict(tower);
  ASSERT_TRUE(model->CreateSoloRaidPreviewPanel(1, true));
  engine.Step();
  SoloRaidPreviewPanel* cleared = OpenPanel<SoloRaidPreviewPanel>();
  ASSERT_NE(cleared, nullptr);
  ASSERT_TRUE(cleared->nextPortalButton.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(cleared->exitButton.Get()->gameObject()->activeSelf());
  platform::Handle<SoloRaidPreviewPanel> first(cleared);
  cleared->nextPortalButton.Get()->Click();
  const int sent = transport->Find("/solo_raid/initiate");
  ASSERT_GE(sent, 0);
  EXPECT_NE(transport->pending[static_cast<std::size_t>(sent)].request.body.value_or("").find(
                "\"floor_id\":2"),
            std::string::npos);
  engine.Step();
  EXPECT_NE(first.Get(), nullptr);
  tower["floor_info"] = Floor(2, "Diamonds:6");
  ASSERT_TRUE(transport->Answer("/solo_raid/initiate", 200, tower.dump()));
  engine.RunFor(1.0);
  EXPECT_EQ(first.Get(), nullptr);
  SoloRaidPreviewPanel* next = OpenPanel<SoloRaidPreviewPanel>();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->floorId, 2);
  EXPECT_TRUE(next->isGorakAlive);
  platform::GameObject::DestroyImmediate(next->gameObject());
}

// The deck selector stands in the floor preview's place: while it is open the preview shows no
// button that a finger could not press (its close button stood under the selector's dark screen,
// which took every press there), and the selector's close brings the preview back to be closed
// in its turn; a start that enters the fight leaves neither behind.
TEST_F(SoloRaidWiringTest, TheDeckSelectorTakesThePreviewsPlaceUntilItCloses) {
  SoloRaidModel* model = SoloRaidModel::instance();
  ASSERT_NE(model, nullptr);
  Json tower = Tower();
  tower["floor_info"] = Floor(1, "Diamonds:5");
  ASSERT_FALSE(tower["floor_info"].empty());
  model->ParseSoloRaidDict(tower);
  // Every button of the preview that shows can be pressed where it shows (the dark screen behind
  // it is pressed beside the panel).
  auto unpressable = [](const SoloRaidPreviewPanel& preview) {
    std::vector<std::string> covered;
    for (const platform::Button* b : preview.gameObject()->GetComponentsInChildren<platform::Button>()) {
      if (b == preview.bigCloseButton.Get()) continue;
      if (b->isActiveAndEnabled() && !testing_support::Pressable(b)) covered.push_back(b->gameObject()->name());
    }
    return covered;
  };
  for (const bool start : {false, true}) {
    SCOPED_TRACE(start ? "started" : "closed");
    ASSERT_TRUE(model->CreateSoloRaidPreviewPanel(1, true));
    engine.Step();
    SoloRaidPreviewPanel* preview = OpenPanel<SoloRaidPreviewPanel>();
    ASSERT_NE(preview, nullptr);
    platform::Handle<SoloRaidPreviewPanel> previewHandle(preview);
    ASSERT_PRESS(Settled(), preview->attackButton.Get());
    engine.Step();
    SoloRaidDeckSelectorPanel* selector = OpenPanel<SoloRaidDeckSelectorPanel>();
    ASSERT_NE(selector, nullptr);
    Settled();
    EXPECT_EQ(unpressable(*preview), std::vector<std::string>{});
    EXPECT_TRUE(PanelModel::StackedPanels().empty());
    if (start) {
      EXPECT_PRESS(engine, selector->attackButton.Get());
      ASSERT_TRUE(transport->Answer("/solo_raid/validate", 200, tower.dump()));
      engine.Step();
      engine.Step();
      ASSERT_NE(ClanDungeonModel::currentDungeon(), nullptr);
      EXPECT_EQ(OpenPanel<SoloRaidDeckSelectorPanel>(), nullptr);
      EXPECT_EQ(previewHandle.Get(), nullptr);
      ClanDungeonModel::currentDungeon()->DestroyDungeon();
      engine.Step();
      continue;
    }
    ASSERT_PRESS(engine, selector->smallCloseButton.Get());
    engine.Step();
    EXPECT_EQ(OpenPanel<SoloRaidDeckSelectorPanel>(), nullptr);
    ASSERT_NE(previewHandle.Get(), nullptr);
    EXPECT_TRUE(preview->gameObject()->activeInHierarchy());
    Settled();
    EXPECT_EQ(unpressable(*preview), std::vector<std::string>{});
    EXPECT_PRESS(engine, preview->smallCloseButton.Get());
    engine.Step();
    EXPECT_EQ(previewHandle.Get(), nullptr);
  }
}

}  // namespace
