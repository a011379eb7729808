// The attack summary for the screen check and the gallery: a clanmate's attack shared in clan
// chat. (A fight's own summary is met at the end of a fight, which its tests play.)
#include "raid/battle/RaidAttackSummaryData.h"
#include "raid/battle/ui/RaidAttackSummaryPanel.h"
#include "ui/PanelFactory.h"
#include "ui/ScreenCases.h"

SKYREND_SCREEN_CASE(raid, "battle-shared-summary", [] {
  RaidAttackSummaryData shared;
  shared.Type = RaidType::Clan;
  shared.TapCount = 42;
  shared.TotalDamage = 98765;
  shared.DamageFromTaps = 54321;
  shared.RaidTier = 1;
  shared.RaidLevel = 1;
  shared.PlayerName = "Borislav";
  shared.PlayerLevel = 7;
  shared.AvatarID = "Avatar1";
  return PanelFactory::CreateRaidAttackSummaryChatPanel(shared) != nullptr;
});

// A practice attack's own summary with a deck: each card's row, the lord's regions, and the
// retry and exit it offers.
SKYREND_SCREEN_CASE(raid, "battle-practice-summary", [] {
  RaidAttackSummaryData record;
  record.Type = RaidType::Practice;
  record.TapCount = 57;
  record.TotalDamage = 1.234e6;
  record.DamageFromTaps = 4.56e5;
  record.PlayerLevel = 12;
  record.CardContributions = {{RaidCardID::MoonBeam, {2.5e5, 4, 1}},
                              {RaidCardID::BurningAttack, {9.8e4, 3, 0}},
                              {RaidCardID::RazorWind, {4.1e5, 6, 2}}};
  record.PartsDamage = {{RaidEnemyPart::ArmorHead, 1.2e5}, {RaidEnemyPart::BodyHead, 3.4e4},
                        {RaidEnemyPart::BodyChestUpper, 5.6e5}, {RaidEnemyPart::ArmorArmUpperLeft, 7.8e3}};
  record.EnchantedParts = {RaidEnemyPart::ArmorHead};
  record.EnchantedHexColor = "B050E6FF";
  return PanelFactory::Open<RaidAttackSummaryPanel>(
             {.path = "Prefabs/RaidAttackSummaryPanel", .title = "ATTACK_SUMMARY"},
             [&](RaidAttackSummaryPanel& panel) { panel.Init(record, false, -1); }) != nullptr;
});
