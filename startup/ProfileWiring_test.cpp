// The profile through the real loading and play scenes: the cosmetic models stand in the play
// scene and answer the lower folders, a granted avatar reaches the player tab's marker, the
// own profile's edit button opens the edit panel whose title picker and name field are saved,
// and another player's profile shows their looks with their hostile name as typed.
#include <gtest/gtest.h>

#include "clan/ui/ClanMemberListItemScript.h"

#include <functional>
#include <string>

#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/PlayerLWFSprite.h"
#include "clan/ClanModel.h"
#include "clan/battlefield/ClanMemberFigure.h"
#include "clan/ui/ClanScreens.h"
#include "equipment/EquipmentModel.h"
#include "equipment/ui/EquipmentLookSelectorPanel.h"
#include "equipment/ui/ProfileEquipmentLooks.h"
#include "foundation/PlayerProfileSources.h"
#include "platform/net/Json.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RichText.h"
#include "player/screens/PlayerScreensHooks.h"
#include "player/screens/StatsListItemScript.h"
#include "profile/AvatarDisplay.h"
#include "profile/AvatarFrameSelectIconScript.h"
#include "profile/AvatarModel.h"
#include "profile/AvatarSelectButtonScript.h"
#include "profile/AvatarSelectorScript.h"
#include "profile/CollectionSelectIconScript.h"
#include "profile/ChallengeTournamentClanMemberInfoPanel.h"
#include "profile/ClanMemberInfoPanel.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "testing/ScreenPress.h"
#include "testing/TempDir.h"
#include "data/LocalizationModel.h"
#include "ui/CountryFlag.h"
#include "ui/PageSwitcher.h"
#include "profile/EditPlayerPanelScript.h"
#include "profile/PlayerNameDisplay.h"
#include "profile/PlayerTitleModel.h"
#include "profile/PlayerTitleSelectorPanel.h"
#include "profile/ProfileBackgroundController.h"
#include "rewards/RewardModel.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "startup/DrawnSheetTestSupport.h"
#include "startup/ScreenReview.h"
#include "startup/StartupTestSupport.h"
#include "startup/account/AccountModel.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelModel.h"
#include "ui/RichTextLabel.h"
#include "ui/ZVInputFieldScript.h"
#include "ui/ScreenBlocker.h"

namespace {

using Json = platform::Json;

template <typename P>
P* Open() {
  for (const auto& handle : PanelModel::allPanels()) {
    PanelScript* panel = handle.Get();
    if (panel == nullptr || panel->markForDestroy) continue;
    if (auto* found = dynamic_cast<P*>(panel)) return found;
  }
  return nullptr;
}

class ProfileWiringTest : public startup_test::StartupTest {
 protected:
  platform::Connection pressWidgets_;
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    // Fingers reach the widgets; the start-up's requests this test leaves unanswered would keep
    // the screen blocked: lifted, as their answers would.
    pressWidgets_ = platform::UiEventSystem::Attach(engine.engine());
    ScreenBlocker::Reset();
    account = AccountModel::instance();
    avatars = AvatarModel::instance();
    titles = PlayerTitleModel::instance();
    ASSERT_NE(account, nullptr);
    ASSERT_NE(avatars, nullptr);
    ASSERT_NE(titles, nullptr);
    ASSERT_NE(ProfileBackgroundController::instance(), nullptr);
    account->supportCode("ME0001");
    account->displayName = "Old Name";
  }
  static std::string Text(const platform::Handle<RichTextLabel>& label) {
    return label.Get() ? label.Get()->GetText() : std::string();
  }

  AccountModel* account = nullptr;
  AvatarModel* avatars = nullptr;
  PlayerTitleModel* titles = nullptr;
};

TEST_F(ProfileWiringTest, TheModelsAnswerTheLowerFoldersAndARewardMarksTheTab) {
  EXPECT_EQ(PlayerProfileSources::Get().avatarID(), "Avatar1");
  EXPECT_EQ(PlayerProfileSources::Get().playerTitle(), 0);
  avatars->MarkAvatarsAsSeen();
  EXPECT_FALSE(PlayerScreensHooks::Get().hasNewCosmetics());
  int changes = 0;
  platform::Connection c = PlayerScreensHooks::Get().connectCosmeticsChanged([&] { ++changes; });
  RewardModel::ProcessRewards(
      ServerResponse(Json::parse(
          R"({"rewards":[{"item_type":"avatar","data":{"avatar_id":"AvatarTrophy"}}]})")),
      "Test", "", "", "rewards", false, {});
  EXPECT_TRUE(avatars->IsUnlocked(AvatarID::AvatarTrophy));
  EXPECT_TRUE(avatars->IsNew(AvatarID::AvatarTrophy));
  EXPECT_TRUE(PlayerScreensHooks::Get().hasNewCosmetics());
  EXPECT_GT(changes, 0);
  // The edit panel's avatar picker shows the owned avatars: once it closes the new mark goes.
  PanelFactory::CreateEditPlayerPanel({});
  EditPlayerPanelScript* edit = Open<EditPlayerPanelScript>();
  ASSERT_NE(edit, nullptr);
  AvatarSelectorScript* selector = edit->avatarSelector.Get();
  ASSERT_NE(selector, nullptr);
  engine.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine, selector->listItemButton.Get());
  EXPECT_TRUE(avatars->IsNew(AvatarID::AvatarTrophy));
  engine.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine, selector->closeButton.Get());
  EXPECT_FALSE(avatars->IsNew(AvatarID::AvatarTrophy));
  EXPECT_FALSE(PlayerScreensHooks::Get().hasNewCosmetics());
}

TEST_F(ProfileWiringTest, TheOwnProfileEditsItsLooksAndNameThroughTheEditPanel) {
  titles->SyncToServer(Json{{"titles", Json::array({1})}, {"current_title", 0}});
  PlayerScreensHooks::Get().openOwnProfile();
  engine.Step();
  ClanMemberInfoPanel* profile = Open<ClanMemberInfoPanel>();
  ASSERT_NE(profile, nullptr);
  EXPECT_TRUE(profile->viewingOwnProfile);
  ASSERT_NE(profile->reportPlayerButton.Get(), nullptr);
  engine.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine, profile->reportPlayerButton.Get());
  EditPlayerPanelScript* edit = Open<EditPlayerPanelScript>();
  ASSERT_NE(edit, nullptr);
  ASSERT_EQ(edit->pickButtons.size(), 5u);
  // The title row opens its picker; the owned title is chosen there and confirmed.
  engine.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine, edit->pickButtons[static_cast<int>(EditPlayerPanelScript::Look::Title)].Get());
  PlayerTitleSelectorPanel* picker = Open<PlayerTitleSelectorPanel>();
  ASSERT_NE(picker, nullptr);
  picker->OnSelectionPressed(1);
  engine.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine, picker->yesButton.Get());
  EXPECT_EQ(edit->Picked(EditPlayerPanelScript::Look::Title), "1");
  EXPECT_TRUE(transport->Find("/player/change_title") < 0) << "nothing is sent before Save";
  ZVInputFieldScript* field = edit->displayNameInputField.Get();
  ASSERT_NE(field, nullptr);
  field->InputField()->SetText("New Name");
  engine.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine, edit->saveButton.Get());
  ASSERT_TRUE(transport->Answer("/player/change_title", 200, R"({"title_id":1})"));
  ASSERT_TRUE(transport->Answer("/player/change_name", 200, R"({"display_name":"New Name"})"));
  engine.Step();
  EXPECT_EQ(titles->PlayerTitle(), 1);
  EXPECT_EQ(PlayerProfileSources::Get().playerTitle(), 1);
  EXPECT_EQ(Open<EditPlayerPanelScript>(), nullptr) << "a successful save closes the panel";
  EXPECT_GE(ProfileBackgroundController::instance()->profileEdits, 1);
  // The profile follows the edit.
  ASSERT_NE(Open<ClanMemberInfoPanel>(), nullptr);
  EXPECT_EQ(Open<ClanMemberInfoPanel>()->playerData.playerTitle, 1);
}

TEST_F(ProfileWiringTest, AnAvatarChosenInTheEditPanelsPickerIsSavedOnceOrPutBack) {
  avatars->UnlockAvatar(AvatarID::AvatarTrophy, false);
  auto choose = [&](EditPlayerPanelScript* edit) {
    AvatarSelectorScript* selector = edit->avatarSelector.Get();
    EXPECT_NE(selector, nullptr);
    if (!selector) return;
    engine.RunFor(0.5);  // past the opening, as a player waits
    EXPECT_PRESS(engine, selector->listItemButton.Get());
    for (CollectionSelectIconScript* icon : selector->CollectionIcons()) {
      if (icon->avatar() == AvatarID::AvatarTrophy) EXPECT_PRESS(engine, icon->selectCollectionButton.Get());
    }
    engine.RunFor(0.5);  // past the opening, as a player waits
    EXPECT_PRESS(engine, selector->confirmButton.Get());
  };
  auto changes = [&] { return transport->Count("/player/change_avatar"); };
  ASSERT_EQ(changes(), 0);
  // Chosen and thrown away: every portrait showed it, and the old one comes back.
  PanelFactory::CreateEditPlayerPanel({});
  EditPlayerPanelScript* edit = Open<EditPlayerPanelScript>();
  ASSERT_NE(edit, nullptr);
  choose(edit);
  EXPECT_EQ(avatars->currentAvatar(), AvatarID::AvatarTrophy);
  EXPECT_EQ(PlayerProfileSources::Get().avatarID(), "AvatarTrophy");
  EXPECT_TRUE(edit->HasUnsavedChanges());
  edit->DestroyPanel();
  engine.Step();
  EXPECT_EQ(avatars->currentAvatar(), AvatarID::Avatar1);
  EXPECT_EQ(changes(), 0) << "nothing is sent without a save";
  // Chosen and saved: sent once, kept after the panel closed.
  PanelFactory::CreateEditPlayerPanel({});
  edit = Open<EditPlayerPanelScript>();
  ASSERT_NE(edit, nullptr);
  choose(edit);
  edit->displayNameInputField.Get()->InputField()->SetText("Old Name");
  engine.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine, edit->saveButton.Get());
  EXPECT_EQ(changes(), 1);
  ASSERT_TRUE(transport->Answer("/player/change_avatar", 200, R"({"avatar_achievement":0})"));
  engine.Step();
  EXPECT_EQ(Open<EditPlayerPanelScript>(), nullptr) << "a save with the name unchanged closes";
  EXPECT_EQ(avatars->currentAvatar(), AvatarID::AvatarTrophy);
  EXPECT_EQ(PlayerProfileSources::Get().avatarID(), "AvatarTrophy");
  EXPECT_EQ(changes(), 0) << "the server is told once";
}

// The looks button shows the looks worn, one icon a slot (a slot with nothing worn its empty
// icon), and follows a change of look the server confirms while it is open.
TEST_F(ProfileWiringTest, TheEditPanelsLooksButtonShowsTheLooksWornAndFollowsTheirChanges) {
  EquipmentModel* equipment = EquipmentModel::instance();
  ASSERT_NE(equipment, nullptr);
  equipment->AddRewardedItem(
      equipment->ParseEquipmentInfo(Json{{"equipment_id", "Weapon_Bat"}, {"slot", 951}}, true),
      "Test");
  equipment->Equip(equipment->GetBackpackInfoFromUniqueID(951));
  PanelFactory::CreateEditPlayerPanel({});
  EditPlayerPanelScript* edit = Open<EditPlayerPanelScript>();
  ASSERT_NE(edit, nullptr);
  ProfileEquipmentLooks* strip = edit->equipmentLooks.Get();
  ASSERT_NE(strip, nullptr);
  auto icon = [&](EquipmentCategory c) { return strip->equipmentLooksMap.at(c)->spriteName(); };
  EXPECT_EQ(icon(EquipmentCategory::Weapon), "Weapon_Bat");
  EXPECT_EQ(icon(EquipmentCategory::Aura), "Aura_None");
  equipment->SyncEquipmentLook(
      Json{{"equipment_looks", {{"Weapon", {{"id", "Weapon_Club"}, {"activated", true}}}}}});
  EXPECT_EQ(icon(EquipmentCategory::Weapon), "Weapon_Club");
}

TEST_F(ProfileWiringTest, TheEditPanelsLooksButtonOpensTheWeaponsLooks) {
  PanelFactory::CreateEditPlayerPanel({});
  EditPlayerPanelScript* edit = Open<EditPlayerPanelScript>();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(Text(edit->equipmentLooksSubtitle), "Equipment looks");
  ASSERT_NE(edit->equipmentLooksButton.Get(), nullptr);
  engine.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine, edit->equipmentLooksButton.Get());
  EXPECT_NE(Open<EquipmentLookSelectorPanel>(), nullptr);
  EXPECT_NE(Open<EditPlayerPanelScript>(), nullptr) << "the edit panel stays beneath";
}

TEST_F(ProfileWiringTest, OfficersSeeTheActionsTheirRankAllowsOnAMembersProfile) {
  ClanModel* clans = ClanModel::instance();
  ASSERT_NE(clans, nullptr);
  struct Case {
    const char* name;
    const char* mine;
    const char* theirs;
    bool officer;  // the opener offers the officer buttons
    bool kick, promote, demote;
  };
  const Case cases[] = {
      {"an elder on a member", "Elder", "Member", true, true, true, false},
      {"a leader on a co-leader", "Leader", "CoLeader", true, true, true, true},
      {"equal ranks", "CoLeader", "CoLeader", true, false, false, false},
      {"a member on an elder", "Member", "Elder", true, false, false, false},
      {"an opener without them", "Leader", "Member", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clans->SetMyClan(Clan(Json{{"clan_code", "CLAN01"},
                               {"name", "Skyriders"},
                               {"clanMembers", Json::array({{{"player_code", "ME0001"},
                                                             {"name", "Me"},
                                                             {"role", c.mine}},
                                                            {{"player_code", "P1"},
                                                             {"name", "Bo"},
                                                             {"role", c.theirs}}})}}));
    ClanMember member;
    member.playerID = "P1";
    member.playerName = "Bo";
    member.clanRole = c.theirs;
    ClanMemberInfoPanel* profile =
        PanelFactory::CreateMemberInfoPanel(member, nullptr, nullptr, c.officer, false);
    ASSERT_NE(profile, nullptr);
    auto shown = [](const platform::Handle<platform::Button>& b) {
      return b.Get() != nullptr && b.Get()->gameObject()->activeSelf();
    };
    EXPECT_EQ(shown(profile->kickButton), c.kick);
    EXPECT_EQ(shown(profile->promoteButton), c.promote);
    EXPECT_EQ(shown(profile->demoteButton), c.demote);
    if (c.kick && !c.demote) {
      EXPECT_FLOAT_EQ(profile->kickButton.Get()->transform()->localPosition().x, -1.8f);
      EXPECT_FLOAT_EQ(profile->promoteButton.Get()->transform()->localPosition().x, 1.8f);
    }
    profile->DestroyPanel();
    engine.Step();
  }
}

TEST_F(ProfileWiringTest, AKickDuringItsCooldownKeepsTheProfileAndAnyOtherFailureClosesIt) {
  ClanModel* clans = ClanModel::instance();
  ASSERT_NE(clans, nullptr);
  clans->SetMyClan(Clan(Json{{"clan_code", "CLAN01"},
                             {"name", "Skyriders"},
                             {"clanMembers", Json::array({{{"player_code", "ME0001"},
                                                           {"name", "Me"},
                                                           {"role", "Leader"}},
                                                          {{"player_code", "P1"},
                                                           {"name", "Bo"},
                                                           {"role", "Member"}}})}}));
  struct Case {
    const char* name;
    double seconds;
    bool stays;
  };
  const Case cases[] = {{"still cooling down", 90, true}, {"no time left", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClanMember member;
    member.playerID = "P1";
    member.clanRole = "Member";
    ClanMemberInfoPanel* profile =
        PanelFactory::CreateMemberInfoPanel(member, nullptr, nullptr, true, false);
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(profile->kickButton.Get()->gameObject()->activeSelf());
    engine.RunFor(0.5);  // past the opening, as a player waits
    EXPECT_PRESS(engine, profile->kickButton.Get());
    AlertPanelScript* ask = Open<AlertPanelScript>();
    ASSERT_NE(ask, nullptr);
    engine.RunFor(0.5);  // past the opening, as a player waits
    EXPECT_PRESS(engine, ask->yesButton.Get());
    const Json refusal = {{"_error",
                           {{"http_code", 403},
                            {"message", "too soon"},
                            {"extra", {{"seconds_remaining_before_kick", c.seconds}}}}}};
    ASSERT_TRUE(transport->Answer("/clan/member/kick", 200, refusal.dump()));
    engine.Step();
    EXPECT_EQ(Open<ClanMemberInfoPanel>() != nullptr, c.stays);
    AlertPanelScript* alert = Open<AlertPanelScript>();
    ASSERT_NE(alert, nullptr);
    const std::string said = Text(alert->description);
    EXPECT_NE(said.find(c.stays ? "You can kick again in" : "could not be kicked"), std::string::npos)
        << said;
    alert->DestroyPanel();
    if (ClanMemberInfoPanel* left = Open<ClanMemberInfoPanel>()) left->DestroyPanel();
    engine.Step();
  }
}

TEST_F(ProfileWiringTest, TheClanBlockShowsTheClanOrHowToJoinOne) {
  struct Case {
    const char* name;
    std::string clanName, role;
    bool shown, button;
    std::string join;
  };
  const Case cases[] = {
      {"in a clan", "<b>Sky</b>", "Elder", true, true, ""},
      {"in none", "", "", false, false, "Not in a clan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClanMember member;
    member.playerID = "P1";
    member.clanName = c.clanName;
    member.clanRole = c.role;
    ClanMemberInfoPanel* profile =
        PanelFactory::CreateMemberInfoPanel(member, nullptr, nullptr, false, false);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->clanNameText.Get()->gameObject()->activeSelf(), c.shown);
    EXPECT_EQ(profile->clanJoinText.Get()->gameObject()->activeSelf(), !c.shown);
    EXPECT_EQ(profile->clanInfoButton.Get()->gameObject()->activeSelf(), c.button);
    if (c.shown) {
      EXPECT_EQ(Text(profile->clanNameText), platform::RichText::Escape(c.clanName));
      EXPECT_EQ(Text(profile->clanRoleText).rfind("Elder", 0), 0u) << Text(profile->clanRoleText);
    } else {
      EXPECT_EQ(Text(profile->clanJoinText), c.join);
    }
    profile->DestroyPanel();
    engine.Step();
  }
  // The own profile below the clans' stage says where they open, without a button.
  ClanMember own;
  own.playerID = "ME0001";
  ClanMemberInfoPanel* mine = PanelFactory::CreateMemberInfoPanel(own, nullptr, nullptr, false, false);
  ASSERT_NE(mine, nullptr);
  ASSERT_TRUE(mine->viewingOwnProfile);
  EXPECT_EQ(Text(mine->clanJoinText),
            "Reach stage " + std::to_string(ServerVarsModel::unlockStageClan) + " to join a clan");
  EXPECT_FALSE(mine->clanInfoButton.Get()->gameObject()->activeSelf());
  mine->DestroyPanel();
  engine.Step();
  // Without a clan of one's own, the button leaves the profile for the clan panel.
  ClanMember member;
  member.playerID = "P1";
  member.clanName = "Sky";
  ClanMemberInfoPanel* profile =
      PanelFactory::CreateMemberInfoPanel(member, nullptr, nullptr, false, false);
  ASSERT_NE(profile, nullptr);
  engine.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine, profile->clanInfoButton.Get());
  engine.Step();
  EXPECT_EQ(Open<ClanMemberInfoPanel>(), nullptr);
  EXPECT_NE(Open<ClanMainPanel>(), nullptr);
}

TEST_F(ProfileWiringTest, TheOwnProfileShowsTheWayToTheNextDamageBoostOfItsTab) {
  ClanMember own;
  own.playerID = "ME0001";
  ClanMemberInfoPanel* mine = PanelFactory::CreateMemberInfoPanel(own, nullptr, nullptr, false, false);
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(mine->damageBoost.Get(), nullptr);
  EXPECT_TRUE(mine->damageBoost.Get()->activeSelf());
  const std::string sword = Text(mine->progressBarText);
  EXPECT_TRUE(sword.find("sword master levels") != std::string::npos || sword == "MAX") << sword;
  EXPECT_NE(Text(mine->progressTitleText), "");
  engine.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine, mine->tabButtons[ClanMemberInfoPanel::RAID_TAB].Get());
  const std::string raid = Text(mine->progressBarText);
  EXPECT_NE(raid, sword) << "the raid tab shows the raid's way";
  EXPECT_TRUE(raid.find("Raid XP") != std::string::npos || raid == "MAX") << raid;
  EXPECT_LE(mine->progressBar.Get()->size.x, mine->baseBar.Get()->size.x);
  mine->DestroyPanel();
  engine.Step();
  // Another player's profile has none.
  ClanMember other;
  other.playerID = "P1";
  ClanMemberInfoPanel* theirs = PanelFactory::CreateMemberInfoPanel(other, nullptr, nullptr, false, false);
  ASSERT_NE(theirs, nullptr);
  EXPECT_FALSE(theirs->damageBoost.Get()->activeSelf());
}

// The profile's own labels take the language's font, and a change of language sets it again:
// the Korean font differs from every other language's.
TEST_F(ProfileWiringTest, TheProfilesLabelsTakeTheLanguagesFontAndFollowAChange) {
  ClanMember own;
  own.playerID = "ME0001";
  ClanMemberInfoPanel* profile = PanelFactory::CreateMemberInfoPanel(own, nullptr, nullptr, false, false);
  ASSERT_NE(profile, nullptr);
  ClanMember other;
  other.playerID = "P1";
  ChallengeTournamentClanMemberInfoPanel* challenge = PanelFactory::CreateMemberInfoPanelCT(other, nullptr);
  ASSERT_NE(challenge, nullptr);
  struct Label {
    const char* name;
    const platform::Handle<RichTextLabel>& label;
  };
  const Label labels[] = {{"edit", profile->reportText},
                          {"clan button", profile->clanInfoText},
                          {"clan role", profile->clanRoleText},
                          {"clan join", profile->clanJoinText},
                          {"boost title", profile->progressTitleText},
                          {"boost bar", profile->progressBarText},
                          {"season rank", profile->currentRankText},
                          {"challenge boost title", challenge->progressTitleText},
                          {"challenge report", challenge->reportText}};
  // What the language's font is, as any label set with it shows.
  auto* reference = platform::GameObject::Create("Reference")->AddComponent<RichTextLabel>();
  auto expectFont = [&](const std::string& font) {
    LocalizationModel::instance->SetFont(reference, false, true);
    EXPECT_EQ(reference->GetFontAsset(), font);
    for (const Label& l : labels) {
      SCOPED_TRACE(l.name);
      ASSERT_NE(l.label.Get(), nullptr);
      EXPECT_EQ(l.label.Get()->GetFontAsset(), font);
    }
    // The statistics' rows are made again on a change, each with the font.
    for (const auto* rows : {&profile->playerStatsList, &profile->raidStatsList, &challenge->playerStatsList}) {
      ASSERT_FALSE(rows->empty());
      for (const auto& row : *rows) {
        ASSERT_NE(row.Get(), nullptr);
        EXPECT_EQ(row.Get()->titleText.Get()->GetFontAsset(), font);
        EXPECT_EQ(row.Get()->valueText.Get()->GetFontAsset(), font);
      }
    }
  };
  expectFont("Font/OpenSans");
  LocalizationModel::SetLanguage(Language::Korean);
  expectFont("Font/KoreanAdobeGothic");
  LocalizationModel::SetLanguage(Language::English);
  expectFont("Font/OpenSans");
}

// Two profiles open at once: each figure is the sword master's movie with parts of its own, so
// the second one's looks leave the first one's and the battle's as they were.
TEST_F(ProfileWiringTest, TwoProfilesOpenAtOnceEachWearTheirOwnLooks) {
  auto open = [](const char* id, const char* hat) {
    ClanMember member;
    member.playerID = id;
    member.equipment = Json{{"Hat", hat}, {"Weapon", "Weapon_Bat"}};
    return PanelFactory::CreateMemberInfoPanel(member, nullptr, nullptr, false, false);
  };
  auto hat = [](ClanMemberInfoPanel* panel) {
    ClanMemberFigure* figure = panel->clanPlayer.Get();
    PlayerLWFSprite* movie = figure ? figure->movie.Get() : nullptr;
    const platform::Sprite* part = movie ? movie->PartSprite(EquipmentCategory::Hat) : nullptr;
    return part ? part->spriteName() : std::string("(no movie)");
  };
  ClanMemberInfoPanel* first = open("P1", "Hat_Cap");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(hat(first), "Hat_Cap");
  ClanMemberInfoPanel* second = open("P2", "Hat_Alien");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(hat(second), "Hat_Alien");
  EXPECT_EQ(hat(first), "Hat_Cap") << "the second figure leaves the first one's looks";
  EXPECT_NE(first->clanPlayer.Get()->movie.Get(), second->clanPlayer.Get()->movie.Get());
  PlayerController* battle = PlayerController::instance();
  ASSERT_NE(battle, nullptr);
  EXPECT_NE(battle->playerSprite->PartSprite(EquipmentCategory::Hat)->spriteName(), "Hat_Alien");
  // A look the game does not know is worn as the category's default.
  ClanMemberInfoPanel* third = open("P3", "Hat_NoSuchLook");
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(hat(third), "HatDefault");
}

// The flag of a listed country is its drawn picture; another country's is the stand-in box with
// the flag's name; no country leaves the flag alone. Only the profile pictures' sheet is read.
TEST_F(ProfileWiringTest, AProfileShowsTheDrawnFlagOfAListedCountryAndABoxForAnother) {
  testing_support::TempDir sheets;
  ASSERT_TRUE(startup_test::RegisterDrawnSheet(sheets.path(), CountryFlag::kCollection));
  struct Case {
    const char* country;
    const char* shown;
    bool drawn;
    bool named;  // the stand-in box with the flag's name
  };
  const Case cases[] = {{"SE", "CountryFlag_SE", true, false},
                        {"TR", "CountryFlag_TR", true, false},
                        {"ZZ", "CountryFlag_ZZ", false, true},
                        {"", "", false, false},
                        {"S/E", "", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.country);
    ClanMember member;
    member.playerID = "P1";
    member.countryCode = c.country;
    ClanMemberInfoPanel* profile = PanelFactory::CreateMemberInfoPanel(member, nullptr, nullptr, false, false);
    ASSERT_NE(profile, nullptr);
    platform::Sprite* flag = profile->flagSprite.Get();
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->spriteName(), c.shown);
    const platform::SpriteCollection* collection = flag->collection();
    EXPECT_EQ(collection != nullptr && collection->name() == CountryFlag::kCollection, c.drawn);
    EXPECT_EQ(flag->showName, c.named);
    profile->DestroyPanel();
    engine.Step();
  }
}

TEST_F(ProfileWiringTest, AnotherPlayersProfileShowsTheirLooksAndTheirNameAsTyped) {
  const std::string hostile = "<color=red>Boss</color>";
  ProfileBackgroundController::instance()->OpenPlayerInfo("OTHER1");
  ASSERT_TRUE(transport->Answer(
      "/player/info", 200,
      Json{{"player_code", "OTHER1"}, {"name", hostile}, {"current_avatar", "Avatar2"},
           {"avatar_frame_id", "None"}, {"current_title", 0}}
          .dump()));
  engine.Step(2);
  ClanMemberInfoPanel* profile = Open<ClanMemberInfoPanel>();
  ASSERT_NE(profile, nullptr);
  EXPECT_FALSE(profile->viewingOwnProfile);
  EXPECT_EQ(profile->playerData.playerID, "OTHER1");
  EXPECT_EQ(profile->playerData.avatarID, "Avatar2");
  ASSERT_NE(profile->playerName.Get(), nullptr);
  EXPECT_EQ(Text(profile->playerName.Get()->playerNameText), platform::RichText::Escape(hostile));
  // The portrait's bubble says how their avatar is won.
  ASSERT_NE(profile->avatarInfoBubble.Get(), nullptr);
  EXPECT_FALSE(profile->avatarInfoBubble.Get()->activeSelf());
  engine.Step(30);
  EXPECT_PRESS(engine, profile->avatarInfoButton.Get());
  EXPECT_TRUE(profile->avatarInfoBubble.Get()->activeSelf());
  EXPECT_EQ(Text(profile->avatarInfoText), avatars->GetUnlockedByString(AvatarID::Avatar2));
  EXPECT_FALSE(Text(profile->avatarInfoText).empty());
  EXPECT_PRESS(engine, profile->avatarInfoButton.Get());
  EXPECT_FALSE(profile->avatarInfoBubble.Get()->activeSelf());
  // The raid tab shows the raid's statistics in place of the player's.
  ASSERT_EQ(profile->tabButtons.size(), 2u);
  ASSERT_NE(profile->raidStatHolder.Get(), nullptr);
  EXPECT_FALSE(profile->raidStatHolder.Get()->activeInHierarchy());
  engine.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine, profile->tabButtons[ClanMemberInfoPanel::RAID_TAB].Get());
  EXPECT_EQ(profile->pageSwitcher.Get()->ActiveIndex(), ClanMemberInfoPanel::RAID_TAB);
  EXPECT_TRUE(profile->raidStatHolder.Get()->activeInHierarchy());
  EXPECT_FALSE(profile->playerStatHolder.Get()->activeInHierarchy());
  ASSERT_FALSE(profile->raidStatsList.empty());
  EXPECT_EQ(profile->raidStatsList.front().Get()->Title(), "Raid Level");
}

TEST_F(ProfileWiringTest, AClanMembersRowOpensTheirProfileAndTheOwnRowTheOwnOne) {
  ClanModel* clans = ClanModel::instance();
  ASSERT_NE(clans, nullptr);
  clans->SetMyClan(Clan(Json{{"clan_code", "CLAN01"},
                             {"name", "Skyriders"},
                             {"clanMembers", Json::array({{{"player_code", "ME0001"},
                                                           {"name", "Me"},
                                                           {"role", "Leader"}},
                                                          {{"player_code", "P1"}, {"name", "Bo"}}})}}));
  clans->hasSeenRaidWelcomePanel = true;  // a clanmate told about the raids before
  ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  panel->ShowTab(ClanTab::Members);
  const std::vector<ClanMember> members = panel->ShownMembers();
  ASSERT_EQ(members.size(), 2u);
  ASSERT_EQ(members[0].playerID, "ME0001") << "equal progress keeps the table's order";
  const ClanMemberListSubPanel* list = panel->memberList.Get();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->rows.size(), 2u);
  // The panel's own fetch of the members holds the screen until the server answers it.
  const Json answer = {{"members", Json::array({{{"player_code", "ME0001"}, {"name", "Me"}, {"role", "Leader"}},
                                                 {{"player_code", "P1"}, {"name", "Bo"}}})}};
  while (transport->Answer("/clan/member/list", 200, answer.dump())) {
  }
  engine.RunFor(0.5);  // past the opening, as a player waits
  ASSERT_EQ(list->rows.size(), 2u);
  EXPECT_PRESS(engine, list->rows[1].Get()->infoButton.Get());
  // Another member's looks come from the server; its answer opens their profile, closed again.
  ASSERT_TRUE(transport->Answer("/player/info", 200,
                                Json{{"player_code", "P1"}, {"name", "Bo"}, {"current_avatar", "Avatar2"},
                                     {"avatar_frame_id", "None"}, {"current_title", 0}}
                                    .dump()));
  engine.RunFor(0.5);
  ClanMemberInfoPanel* other = Open<ClanMemberInfoPanel>();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->playerData.playerID, "P1");
  EXPECT_FALSE(other->viewingOwnProfile);
  EXPECT_PRESS(engine, other->smallCloseButton.Get());
  engine.RunFor(0.5);
  EXPECT_PRESS(engine, list->rows[0].Get()->infoButton.Get());
  engine.RunFor(0.5);
  ClanMemberInfoPanel* own = Open<ClanMemberInfoPanel>();
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->viewingOwnProfile);
}

// A look won and not yet seen puts the NEW marker by the own profile's edit button, whole on a
// phone's screen from the first frame of the panel's opening swell on, and the button still
// takes a finger.
TEST_F(ProfileWiringTest, TheOwnProfilesNewMarkerStaysOnAPhonesScreenAsItOpens) {
  avatars->UnlockAvatar(AvatarID::Avatar2, true);
  PlayerScreensHooks::Get().openOwnProfile();
  engine.Step();
  ClanMemberInfoPanel* profile = Open<ClanMemberInfoPanel>();
  ASSERT_NE(profile, nullptr);
  ASSERT_TRUE(profile->viewingOwnProfile);
  ASSERT_NE(profile->newIcon.Get(), nullptr);
  for (int frame = 0; frame < 30; ++frame) {
    SCOPED_TRACE(frame);
    engine.Step();
    EXPECT_TRUE(profile->newIcon.Get()->activeInHierarchy());
    for (const platform::ScreenFinding& f : ScreenReview::CheckNow(540, 960)) {
      if (f.widget.find("/NewIcon") != std::string::npos) ADD_FAILURE() << f.Describe();
    }
  }
  engine.Step(30);
  EXPECT_PRESS(engine, profile->reportPlayerButton.Get());
  EXPECT_NE(Open<EditPlayerPanelScript>(), nullptr);
}

// A player's name and title stand on their panel, not under its box: on the profile, the
// challenge tournament's profile and the title picker's preview.
TEST_F(ProfileWiringTest, NamesAndTitlesShowOnTheirPanels) {
  titles->SyncToServer(Json{{"titles", Json::array({1})}, {"current_title", 1}});
  ClanMember other;
  other.playerID = "P1";
  other.playerName = "Brave Bear";
  other.playerTitle = 1;
  struct Case {
    const char* name;
    std::function<PanelScript*()> open;
  };
  const Case cases[] = {
      {"profile", [&] { return PanelFactory::CreateMemberInfoPanel(other, nullptr, nullptr, false, false); }},
      {"challenge profile", [&] { return PanelFactory::CreateMemberInfoPanelCT(other, nullptr); }},
      {"title picker",
       [&] {
         return PanelFactory::CreateTitlePanelSelectorPanel(1, AvatarID::Avatar1, AvatarFrameId::None,
                                                            other.playerName, [](int) {});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PanelScript* panel = c.open();
    ASSERT_NE(panel, nullptr);
    engine.Step(60);
    const std::vector<PlayerNameDisplay*> names = panel->gameObject()->GetComponentsInChildren<PlayerNameDisplay>();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(Text(names[0]->playerNameText), "Brave Bear");
    EXPECT_TRUE(names[0]->playerTitleHolder.Get()->activeInHierarchy());
    for (const platform::ScreenFinding& f : ScreenReview::CheckNow(540, 960)) {
      if (f.widget.find("PlayerNameDisplay") != std::string::npos) ADD_FAILURE() << f.Describe();
    }
    panel->DestroyPanel();
    engine.Step(2);
  }
}

// The edit panel stands raised for the keyboard; its avatar picker still shows whole on a
// phone's screen: its page buttons at the top take a finger, the frames page among them.
TEST_F(ProfileWiringTest, TheAvatarPickersPageButtonsTakeAFingerOnAPhone) {
  PanelFactory::CreateEditPlayerPanel({});
  engine.Step(30);
  EditPlayerPanelScript* edit = Open<EditPlayerPanelScript>();
  ASSERT_NE(edit, nullptr);
  AvatarSelectorScript* selector = edit->avatarSelector.Get();
  ASSERT_NE(selector, nullptr);
  EXPECT_PRESS(engine, selector->listItemButton.Get());
  ASSERT_TRUE(selector->PickerOpen());
  ASSERT_EQ(selector->pageButtons.size(), 2u);
  EXPECT_PRESS(engine, selector->pageButtons[1].Get());
  EXPECT_EQ(selector->pageSwitcher.Get()->ActiveIndex(), 1) << "the frames page";
  EXPECT_PRESS(engine, selector->pageButtons[0].Get());
  EXPECT_EQ(selector->pageSwitcher.Get()->ActiveIndex(), 0);
  EXPECT_PRESS(engine, selector->avatarCloseButton.Get());
  EXPECT_FALSE(selector->PickerOpen());
}

// Whatever of the edit panel lies under its open picker takes no touch meant for the picker: a
// finger reaches the preview row's avatar, a collection's icon, a frame and Confirm, and once
// the picker is closed the panel's save button.
TEST_F(ProfileWiringTest, TheAvatarPickersChoicesThenTheSaveButtonTakeAFinger) {
  avatars->UnlockAvatar(AvatarID::Avatar2, true);
  PanelFactory::CreateEditPlayerPanel({});
  engine.Step(30);
  EditPlayerPanelScript* edit = Open<EditPlayerPanelScript>();
  ASSERT_NE(edit, nullptr);
  AvatarSelectorScript* selector = edit->avatarSelector.Get();
  ASSERT_NE(selector, nullptr);
  EXPECT_PRESS(engine, selector->listItemButton.Get());
  ASSERT_TRUE(selector->PickerOpen());
  const std::vector<AvatarSelectButtonScript*> previews = selector->PreviewButtons();
  ASSERT_FALSE(previews.empty());
  EXPECT_PRESS(engine, previews.front()->selectAvatarButton.Get());
  const std::vector<CollectionSelectIconScript*> collections = selector->CollectionIcons();
  ASSERT_FALSE(collections.empty());
  EXPECT_PRESS(engine, collections.front()->selectCollectionButton.Get());
  EXPECT_PRESS(engine, selector->pageButtons[AvatarSelectorScript::PAGE_INDEX_FRAMES].Get());
  const std::vector<AvatarFrameSelectIconScript*> frames = selector->FrameIcons();
  ASSERT_FALSE(frames.empty());
  EXPECT_PRESS(engine, frames.front()->button.Get());
  EXPECT_PRESS(engine, selector->confirmButton.Get());
  EXPECT_FALSE(selector->PickerOpen());
  EXPECT_PRESS(engine, edit->saveButton.Get());
}

}  // namespace
