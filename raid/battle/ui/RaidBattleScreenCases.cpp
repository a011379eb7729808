// The attack summary for the screen check and the gallery: a clanmate's attack shared in clan
// chat. (A fight's own summary is met at the end of a fight, which its tests play.)
#include "raid/battle/RaidAttackSummaryData.h"
#include "raid/battle/ui/RaidAttackSummaryPanel.h"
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
