// The sword master's looks, the contract effects and the coordinated offensive.
#include <gtest/gtest.h>

#include "battle/swordmaster/SwordMasterTestFixture.h"
#include "platform/core/Transform.h"

namespace {

// Calls the controller's look, contract and offensive methods directly and reads the outcome from
// the sprite, the state handler, the effect handles and the values the hook functions record.
// LooksTest answers the equipment slot from a map that a test fills; CoordinatedOffensiveTest
// replaces the clan hooks with counters and lists. Destroyed objects, tweens and delayed calls
// need time, so the tests step engine_ before they check such results.
class LooksTest : public sword_test::SwordMasterFixture {
 protected:
  std::optional<EquippedItem> Equipped(EquipmentCategory category) const {
    auto it = equipped.find(category);
    if (it == equipped.end()) return std::nullopt;
    return it->second;
  }
  // The slot looks into the map at each call, so a test can change an item later without filling
  // the slot again.
  void UseEquipment() {
    PlayerControllerHooks::Get().equippedItem = [this](EquipmentCategory c) { return Equipped(c); };
  }
  std::map<EquipmentCategory, EquippedItem> equipped;
};

TEST_F(LooksTest, TheFirstLooksComeFromTheEquippedItemsOnce) {
  equipped[EquipmentCategory::Hat] = {EquipmentCategory::Hat, EquipmentID::Hat_Viking,
                                      BonusType::None};
  equipped[EquipmentCategory::Aura] = {EquipmentCategory::Aura, EquipmentID::Aura_Frost,
                                       BonusType::None};
  equipped[EquipmentCategory::Slash] = {EquipmentCategory::Slash, EquipmentID::Slash_Water,
                                        BonusType::None};
  UseEquipment();
  // Makes the next Init count as the first, whatever the fixture did before.
  controller->equipmentInited = false;
  controller->UpdatedBackpackHandler(EquipmentAction::Init, nullptr);
  EXPECT_EQ(lwf->GetEquipment(EquipmentCategory::Hat), EquipmentID::Hat_Viking);
  // No weapon is in the map, so Init must fall back to the default look.
  EXPECT_EQ(lwf->GetEquipment(EquipmentCategory::Weapon), EquipmentID::WeaponDefault);
  EXPECT_EQ(handler->slashLook, EquipmentID::Slash_Water);
  ASSERT_TRUE(controller->currentAura);
  EXPECT_EQ(controller->currentAura->name(), "Aura_Frost");
  EXPECT_EQ(controller->currentAura->transform()->position(), lwf->transform()->position())
      << "at his feet";

  // A second Init changes nothing.
  equipped[EquipmentCategory::Hat].Look = EquipmentID::Hat_Ninja;
  // The map now holds another hat, but the equipmentInited flag stops Init before it reads any
  // slot.
  controller->UpdatedBackpackHandler(EquipmentAction::Init, nullptr);
  EXPECT_EQ(lwf->GetEquipment(EquipmentCategory::Hat), EquipmentID::Hat_Viking);
  // A look change re-reads the slot.
  controller->UpdateLookHandler(EquipmentCategory::Hat, EquipmentID::Hat_Ninja);
  EXPECT_EQ(lwf->GetEquipment(EquipmentCategory::Hat), EquipmentID::Hat_Ninja);
}

TEST_F(LooksTest, EachCategoryGoesToItsPlace) {
  struct Case {
    const char* name;
    EquipmentAction action;
    EquippedItem item;
    EquipmentID weapon, slash;
    const char* aura;  // the aura object's name, or null for none
  } cases[] = {
      {"a weapon is painted",
       EquipmentAction::Equip,
       {EquipmentCategory::Weapon, EquipmentID::Weapon_Frost, BonusType::None},
       EquipmentID::Weapon_Frost,
       EquipmentID::SlashDefault,
       nullptr},
      {"a slash sets the swipe",
       EquipmentAction::Equip,
       {EquipmentCategory::Slash, EquipmentID::Slash_Fire, BonusType::None},
       EquipmentID::Weapon_Frost,
       EquipmentID::Slash_Fire,
       nullptr},
      {"an aura stands at his feet",
       EquipmentAction::Equip,
       {EquipmentCategory::Aura, EquipmentID::Aura_Fire, BonusType::None},
       EquipmentID::Weapon_Frost,
       EquipmentID::Slash_Fire,
       "Aura_Fire"},
      {"another aura replaces it",
       EquipmentAction::Hide,
       {EquipmentCategory::Aura, EquipmentID::Aura_BlackEnergy, BonusType::None},
       EquipmentID::Weapon_Frost,
       EquipmentID::Slash_Fire,
       "Aura_BlackEnergy"},
      {"the default aura is none",
       EquipmentAction::Equip,
       {EquipmentCategory::Aura, EquipmentID::AuraDefault, BonusType::None},
       EquipmentID::Weapon_Frost,
       EquipmentID::Slash_Fire,
       nullptr},
      {"feeding changes nothing",
       EquipmentAction::Feed,
       {EquipmentCategory::Weapon, EquipmentID::Weapon_FireTribe, BonusType::None},
       EquipmentID::Weapon_Frost,
       EquipmentID::Slash_Fire,
       nullptr},
  };
  // The cases build on one another, since nothing is reset between them: the weapon from the first
  // row and the slash from the second are expected to last to the end, while the aura changes by
  // row.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controller->UpdatedBackpackHandler(c.action, &c.item);
    engine_.Step();  // a replaced aura goes at the end of the frame
    EXPECT_EQ(lwf->GetEquipment(EquipmentCategory::Weapon), c.weapon);
    EXPECT_EQ(handler->slashLook, c.slash);
    if (c.aura) {
      ASSERT_TRUE(controller->currentAura);
      EXPECT_EQ(controller->currentAura->name(), c.aura);
    } else {
      EXPECT_FALSE(controller->currentAura);
    }
  }
  // An Equip without an item must neither touch a look nor read the item's bonus.
  controller->UpdatedBackpackHandler(EquipmentAction::Equip, nullptr);  // ignored
  EXPECT_FALSE(controller->skipNextJackpot);
}

TEST_F(LooksTest, AuraNamesReachTemplatePathsOnlyForKnownLooks) {
  EXPECT_EQ(PlayerController::AuraResourcePath(EquipmentID::Aura_Fire),
            "Prefabs/AuraPrefabs/Aura_Fire");
  EXPECT_EQ(PlayerController::AuraResourcePath(EquipmentID::AuraDefault), "");
  // A look read as a number that no look has, as a document might give it.
  const auto unknown = ParseEnum<EquipmentID>("9999", false, false, EquipmentID::None);
  ASSERT_EQ(static_cast<int>(unknown), 9999);
  EXPECT_EQ(PlayerController::AuraResourcePath(unknown), "");
  const auto pathLike =
      ParseEnum<EquipmentID>("../../Panels/AlertPanel", false, false, EquipmentID::None);
  // Text that is neither a name nor a number becomes the fallback, None, which has no path either.
  EXPECT_EQ(pathLike, EquipmentID::None);
  controller->SetAura(EquipmentID::Aura_Fire);
  controller->SetAura(unknown);
  engine_.Step();
  EXPECT_FALSE(controller->currentAura) << "the old aura goes, no new one comes";
  // The one error comes from the unknown look; Aura_Fire loads without any.
  EXPECT_EQ(log_.Count(platform::LogLevel::Error), 1);
  // A known look without a template shows nothing.
  controller->SetAura(EquipmentID::Weapon_FireTribe);
  EXPECT_FALSE(controller->currentAura);
}

TEST_F(LooksTest, TheForbiddenContractDarkensAndGrowsHimUntilItEnds) {
  controller->StartForbiddenContractActiveAnimation();
  ASSERT_TRUE(controller->forbiddenContractPS);
  EXPECT_EQ(controller->forbiddenContractPS->name(), "ForbiddenContractPS");
  EXPECT_EQ(controller->forbiddenContractPS->transform()->parent(), root->transform());
  EXPECT_TRUE(controller->forbiddenContractPS->activeSelf());
  EXPECT_EQ(sprite->color.r, 0.0f);
  // Slightly longer than the half-second tween, so the scale has settled. He starts at 1 and ends
  // at 4/3.
  engine_.RunFor(0.6);
  EXPECT_NEAR(lwf->transform()->localScale().x, 4.0f / 3.0f, 1e-4);

  controller->EndForbiddenContractActiveAnimation();
  // The handle still reaches the effect after the end, since it is hidden and not destroyed.
  EXPECT_FALSE(controller->forbiddenContractPS->activeSelf());
  EXPECT_EQ(sprite->color.r, 1.0f);
  engine_.RunFor(0.6);
  EXPECT_NEAR(lwf->transform()->localScale().x, 1.0f, 1e-4);

  controller->StartRoyalContractParticle();
  ASSERT_TRUE(controller->royalContractPS);
  controller->EndRoyalContractParticle();
  EXPECT_FALSE(controller->royalContractPS->activeSelf());
}

TEST_F(LooksTest, TheTerrifyingPactSwapsBothContractEffects) {
  bool forbidden = true;
  // Only the forbidden contract is reported as running. The royal slot keeps its default, false,
  // so that effect is made as the pact variant but stays hidden.
  PlayerControllerHooks::Get().isForbiddenContractActive = [&] { return forbidden; };
  talents.insert(TalentID::TerrifyingPact);
  controller->SkillTreeChangedHandler(TalentID::TerrifyingPact);
  ASSERT_TRUE(controller->forbiddenContractPS);
  EXPECT_EQ(controller->forbiddenContractPS->name(), "ForbiddenContractPSTerrifyingPactVariant");
  EXPECT_TRUE(controller->forbiddenContractPS->activeSelf());
  ASSERT_TRUE(controller->royalContractPS);
  EXPECT_EQ(controller->royalContractPS->name(), "RoyalContractPSTerrifyingPactVariant");
  EXPECT_FALSE(controller->royalContractPS->activeSelf());
  EXPECT_FALSE(controller->resetCloneCache) << "the talent is unlocked";
  talents.clear();
  // With the talents emptied, a change of CloneDmg raises the cache flag that the event above left
  // down.
  controller->SkillTreeChangedHandler(TalentID::CloneDmg);
  EXPECT_TRUE(controller->resetCloneCache);
}

TEST_F(LooksTest, ContractAndColourFaultsAreLoggedAndChangeNothing) {
  platform::Handle<platform::GameObject> slot;
  controller->ConfigureContractPS(slot, "", true);
  EXPECT_FALSE(slot);
  EXPECT_EQ(log_.Count(platform::LogLevel::Error), 1);
  // A missing template is not logged. The count of two at the end shows it: one error for the
  // empty path, one for the missing sprite.
  controller->ConfigureContractPS(slot, "Prefabs/SkillTree/Nothing", true);
  EXPECT_FALSE(slot) << "a missing effect leaves nothing";

  lwf->sprite = nullptr;
  controller->SetPlayerSpriteMaterialColor(platform::Color{0, 0, 0, 1});
  EXPECT_EQ(log_.Count(platform::LogLevel::Error), 2);
}

// A clan of five with a player record, so the offensive is allowed unless a test says otherwise.
// The marker starts hidden, and each hook leaves a trace: a shot count, the summon rates, the
// finished events and the faded sound handles.
class CoordinatedOffensiveTest : public sword_test::SwordMasterFixture {
 protected:
  void SetUp() override {
    SwordMasterFixture::SetUp();
    marker = platform::GameObject::Create("Marker");
    marker->transform()->SetPosition({-3, 2, 0});
    marker->SetActive(false);
    controller->clanPlayerAvailableMarker = platform::Handle<platform::GameObject>(marker);
    PlayerControllerHooks& h = PlayerControllerHooks::Get();
    // Reads the member at call time, so a test can change the clan's size between two events.
    h.clanMemberCount = [this] { return members; };
    h.hasClanPlayerRecord = [] { return true; };
    h.isChallengeMode = [this] { return challenge; };
    h.clanShipShot = [this] { ++shots; };
    h.showClanPlayer = [this](float rate) { summoned.push_back(rate); };
    h.qteFinished = [this](QTEType type) { finished.push_back(type); };
    // Any handle but zero would do; zero would tell the controller that there is nothing to fade.
    h.playLoopSound = [](const char*, float) { return 7; };
    h.fadeOutSound = [this](int handle, float) { faded.push_back(handle); };
  }
  // The automatic click needs both the player's option and a bonus total that differs from its
  // identity.
  void Auto() {
    Options()->autoClanPlayerQTE = true;
    Set(BonusType::AutoActivateWarlordQTE, 2);
  }

  platform::GameObject* marker = nullptr;
  int members = 5;
  bool challenge = false;
  int shots = 0;
  std::vector<float> summoned;
  std::vector<QTEType> finished;
  std::vector<int> faded;
};

TEST_F(CoordinatedOffensiveTest, TheAutomaticShotPendsAndFiresOnTime) {
  Auto();
  controller->OnQTEReady(QTEType::ClanShip);
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_EQ(controller->coordinatedOffensiveAudio, 7);
  // Just past the 0.1 second delay of the automatic click.
  engine_.RunFor(0.12);
  EXPECT_FALSE(marker->activeSelf()) << "clicked by itself";
  EXPECT_TRUE(controller->shipQTEReadyToAttack);
  EXPECT_EQ(summoned, (std::vector<float>{static_cast<float>(ServerVarsModel::tapsPerSecond)}));
  EXPECT_EQ(finished, (std::vector<QTEType>{QTEType::ClanShip}));
  // The click came at about 0.1 seconds and the shot follows half a second later, at about 0.6. At
  // 0.52 it is still pending, and at 0.67 it has been fired.
  engine_.RunFor(0.4);
  EXPECT_EQ(shots, 0);
  engine_.RunFor(0.15);
  EXPECT_EQ(shots, 1);
  engine_.RunFor(1.0);
  EXPECT_EQ(shots, 1);

  // The click left the loop sound running, so the fade is first seen here.
  controller->OnQTEExpired(QTEType::ClanShip);
  EXPECT_EQ(faded, (std::vector<int>{7}));
  EXPECT_EQ(controller->coordinatedOffensiveAudio, 0);
}

TEST_F(CoordinatedOffensiveTest, AHeroDamageChangeFiresThePendingShotAtOnce) {
  controller->OnQTEReady(QTEType::ClanShip);
  controller->OnQTEClicked();
  EXPECT_EQ(shots, 0);
  // The change of hero damage runs the pending attack early. The attack cancels its own timer, and
  // the second that follows must not bring another shot.
  controller->HelperDPSChangedHandler();
  EXPECT_EQ(shots, 1);
  engine_.RunFor(1.0);
  EXPECT_EQ(shots, 1) << "the scheduled shot was cancelled";
}

TEST_F(CoordinatedOffensiveTest, ClicksCountOnlyWhileTheButtonIsEnabled) {
  controller->OnQTEClicked();
  EXPECT_FALSE(controller->shipQTEReadyToAttack) << "never shown";
  // An event of another type must not enable the button.
  controller->OnQTEReady(QTEType::Helper);
  controller->OnQTEClicked();
  EXPECT_FALSE(controller->shipQTEReadyToAttack) << "another event";
  controller->OnQTEReady(QTEType::ClanShip);
  controller->OnQTEClicked();
  // Fires by hand to lower the flag. Otherwise the check after the next click could not tell a
  // refused click from the shot still pending.
  controller->HandleShipAttack();
  controller->OnQTEClicked();
  EXPECT_FALSE(controller->shipQTEReadyToAttack) << "after a click";
  controller->OnQTEReady(QTEType::ClanShip);
  controller->OnQTEExpired(QTEType::ClanShip);
  controller->OnQTEClicked();
  EXPECT_FALSE(controller->shipQTEReadyToAttack) << "after an expiry";
  // Five clicks were made, and the one on an enabled button gave the only shot.
  EXPECT_EQ(shots, 1);
}

TEST_F(CoordinatedOffensiveTest, AClanOfOneGetsNoOffensiveOutsideChallenges) {
  struct Case {
    const char* name;
    int members;
    bool challenge;
    bool shown;
  } cases[] = {{"no clan", 0, false, false},
               {"a clan of one", 1, false, false},
               {"a clan of two", 2, false, true},
               {"a challenge without a clan", 0, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    members = c.members;
    challenge = c.challenge;
    // Closes the button left open by the case before, so the marker shows what this ready event
    // does.
    controller->OnQTEExpired(QTEType::ClanShip);
    controller->OnQTEReady(QTEType::ClanShip);
    EXPECT_EQ(marker->activeSelf(), c.shown);
    EXPECT_EQ(controller->clanPlayerButtonEnabled, c.shown);
  }
}

TEST_F(CoordinatedOffensiveTest, ASwipeClicksOnlyWithinReachInXAndY) {
  struct Case {
    const char* name;
    platform::Vector3 at;
    bool clicks;
  } cases[] = {{"on the button", {-3, 2, 0}, true},
               {"close, far in depth", {-2, 2.5f, 40}, true},
               {"exactly the square root of two away", {-2, 3, 0}, false},
               {"far", {2, 2, 0}, false}};
  // The button is at (-3, 2). The close swipe gives 1 + 0.25 = 1.25, under the limit of 2 despite
  // its depth of 40; the third gives 1 + 1 = 2, which is no longer under it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No time passes in the loop, so a click's shot stays pending and its flag would carry over
    // into the next case.
    controller->shipQTEReadyToAttack = false;
    controller->OnQTEReady(QTEType::ClanShip);
    controller->SwipeAttackedHandler(c.at);
    EXPECT_EQ(controller->shipQTEReadyToAttack, c.clicks);
    // Swipes that missed leave the button enabled; the expiry closes it before the next case.
    controller->OnQTEExpired(QTEType::ClanShip);
  }
}

}  // namespace
