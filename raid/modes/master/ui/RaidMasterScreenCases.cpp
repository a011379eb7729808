// The raid's practice, help and master-tier screens for the screen check and the gallery; the
// master tier's season runs for twenty more days.
#include <vector>

#include "clan/Clan.h"
#include "foundation/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/net/Json.h"
#include "raid/ClanRaidModel.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/modes/master/RaidMasterTierModel.h"
#include "raid/modes/master/ui/ClanGorakTargetingPanel.h"
#include "raid/modes/master/ui/ClanRaidHelpPanelScript.h"
#include "raid/modes/master/ui/ClanRaidPracticePanel.h"
#include "raid/modes/master/ui/ClanRaidRetireButton.h"
#include "raid/modes/master/ui/MasterTierScreens.h"
#include "raid/modes/master/ui/RaidRetireLastChancePanelScript.h"
#include "telemetry/inbox/AnnouncementModel.h"
#include "ui/ScreenCases.h"

namespace {

using Json = platform::Json;

bool SeasonRunning() {
  RaidMasterTierModel* master = RaidMasterTierModel::instance();
  if (!master) return false;
  const DateTime now = RaidMasterTierModel::Now();
  Json season = {{"master_tier_id", 1}, {"season", 1}};
  season["start_date"] = now.AddSeconds(-3600);
  season["end_date"] = now.AddSeconds(86400 * 20);
  master->ParseMasterTierServer(&season);
  return true;
}

std::vector<AnnouncementModel::Info>& KeptInbox() {
  static std::vector<AnnouncementModel::Info> kept;
  return kept;
}

}  // namespace

SKYREND_SCREEN_CASE(raid, "master-practice", [] { return PanelFactory::CreateRaidPracticePanel() != nullptr; });
SKYREND_SCREEN_CASE(raid, "master-raid-help", [] { return PanelFactory::CreateClanRaidHelpPanel() != nullptr; });
// A lord with its head marked to target and its left leg to avoid.
SKYREND_SCREEN_CASE(raid, "master-gorak-targeting", [] {
  const GorakLordInfo lord(ClanRaidModel::GetGorakLordBlueprint(RaidEnemy::Enemy2, true, 1000, 1.0f), 1.0);
  ClanGorakTargetingPanelScript* panel = PanelFactory::CreateGorakTargetingPanel(lord);
  if (!panel) return false;
  if (auto* head = panel->TargetButton(RaidEnemyTargetPart::Head)) head->Init(RaidEnemyTargetType::Target);
  if (auto* leg = panel->TargetButton(RaidEnemyTargetPart::LeftLeg)) leg->Init(RaidEnemyTargetType::Avoid);
  return true;
});
SKYREND_SCREEN_CASE(raid, "master-tier-info", [] { return SeasonRunning() && PanelFactory::CreateMasterTierInfoPanel() != nullptr; });
// The prizes of a clan ranked seventh on the master tier.
SKYREND_SCREEN_CASE(raid, "master-tier-prizes", [] {
  if (!SeasonRunning() || !RaidLevelModel::instance()) return false;
  Clan clan;
  clan.name = "Skyriders";
  clan.GlobalRanking = 7;
  clan.leaderboardHighestTier = RaidLevelModel::instance()->GetMasterTier();
  return PanelFactory::CreateMasterTierPrizeInfoPanel(&clan) != nullptr;
});
// The season just ended with the clan seventh, its announcement and prize waiting in the inbox
// as the server sends them; the inbox is given back after.
SKYREND_SCREEN_CASE(raid, "master-season-complete", [] {
  AnnouncementModel* inbox = AnnouncementModel::instance();
  if (!SeasonRunning() || !inbox) return false;
  KeptInbox() = inbox->AllAnnouncementInfos;
  const Json season{{"AnnouncementID", "master_season_1"}, {"AnnouncementCategory", "MasterTierSeason"},
                    {"Timestamp", "2026-12-28T00:00:00"},  {"Title", {{"English", "Season complete"}}},
                    {"Description", {{"English", "Your clan's season results."}}},
                    {"Reward", "Diamonds:3000"}, {"rank", 7}, {"level", 12}, {"master_tier_id", 1}, {"season", 1}};
  if (AnnouncementModel::Info info = inbox->MakeInfo(season, false)) inbox->AddAnnouncementInfo(info);
  if (RaidMasterTierModel* master = RaidMasterTierModel::instance()) master->CheckForSeasonPendingCompletion();
  return PanelFactory::CreateMasterTierSeasonCompletePanel() != nullptr;
}, 0.7, [] {
  if (AnnouncementModel* inbox = AnnouncementModel::instance()) {
    inbox->AllAnnouncementInfos = KeptInbox();
    inbox->AnnouncementInfoUpdatedDelegate.Invoke();
  }
  KeptInbox().clear();
  if (RaidMasterTierModel* master = RaidMasterTierModel::instance()) master->CheckForSeasonPendingCompletion();
});
// The retire button's second question, as its first one's surrender opens it.
SKYREND_SCREEN_CASE(raid, "master-retire-last-chance", [] {
  ClanRaidRetireButton::OpenLastChance();
  return platform::GameObject::FindObjectOfType<RaidRetireLastChancePanelScript>() != nullptr;
});
