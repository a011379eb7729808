// What the raids answer the clan screens: the tiers the search filter offers, the player's raid
// level for a clan's requirement and what a member's raid level gives, the label of a raid tier
// and level, the look of a started raid's chat card, the enemy a target change names, a shared
// attack opened from the chat, the previous raid's contributions, and whether the clan button
// tells the player to attack and the clan panel opens on its raid tab.
#include <functional>
#include <string>
#include <vector>

#include "clan/ClanHooks.h"
#include "foundation/EnumNames.h"
#include "raid/ClanDungeonScript.h"
#include "raid/ClanRaidController.h"
#include "raid/ClanRaidModel.h"
#include "raid/RaidAreaModel.h"
#include "raid/RaidEnemyModel.h"
#include "raid/battle/RaidAttackSummaryData.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/battle/ui/RaidAttackSummaryPanel.h"
#include "raid/cards/RaidTraitModel.h"
#include "raid/modes/clan/ui/ClanPreviousContributionsPanel.h"

namespace {

std::vector<int> LevelsPerTier() {
  std::vector<int> levels;
  const RaidLevelModel* model = RaidLevelModel::instance();
  if (!model) return levels;
  for (int tier = 1; tier <= model->MaxStandardRaidTier; ++tier) {
    levels.push_back(model->GetNumberOfLevelsInTier(tier));
  }
  return levels;
}

int PlayerRaidLevel() {
  const RaidTraitModel* traits = RaidTraitModel::instance();
  return traits ? traits->PlayerRaidLevel() : 0;
}

std::optional<ClanHooks::RaidPlayerRow> RaidPlayerRow(int level) {
  const RaidTraitModel* traits = RaidTraitModel::instance();
  const RaidPlayerInfo* row = traits ? traits->GetRaidPlayerInfo(level) : nullptr;
  if (!row) return std::nullopt;
  return ClanHooks::RaidPlayerRow{row->PlayerLevel, traits->GetRaidBaseDamage(level)};
}

std::optional<ClanHooks::RaidStartLook> StartLook(const std::string& tierLevel) {
  ClanHooks::RaidStartLook look;
  ClanRaidModel::TryParseTierLevel(tierLevel, look.tier, look.level);
  const RaidLevelModel* levels = RaidLevelModel::instance();
  const RaidAreaModel* areas = RaidAreaModel::instance();
  const RaidLevelInfo* info = levels ? levels->GetRaidLevelInfo(look.tier, look.level, false) : nullptr;
  const RaidAreaInfo* area = info && areas ? areas->GetRaidAreaInfo(info->AreaID) : nullptr;
  if (!area) return std::nullopt;
  look.areaIcon = levels->GetAreaIcon(look.tier, look.level, *area);
  look.tierLabel = levels->GetLocalizedTierLabel(look.tier);
  return look;
}

std::string EnemyName(const std::string& enemy) {
  const RaidEnemy id = ParseEnum<RaidEnemy>(enemy, false, false, RaidEnemy::None);
  return id == RaidEnemy::None ? std::string() : RaidEnemyModel::GetName(id);
}

std::string TierLevelLabel(int tier, int level, bool leaderboard) {
  const RaidLevelModel* levels = RaidLevelModel::instance();
  if (!levels) return std::to_string(tier) + "-" + std::to_string(level);
  return leaderboard ? levels->GetLocalizedTierLevelLeaderboardLabel(tier, level)
                     : levels->GetLocalizedTierLevelLabel(tier, level);
}

bool OpenSharedAttack(const std::string& attack) {
  const std::optional<RaidAttackSummaryData> summary = RaidAttackSummaryData::TryParse(attack);
  if (!summary) return false;
  PanelFactory::CreateRaidAttackSummaryChatPanel(*summary);
  return true;
}

bool ShouldNotifyPlayerToAttack() {
  const ClanRaidModel* raid = ClanRaidModel::instance();
  return raid && raid->ShouldNotifyPlayerToAttack(true);
}

bool OpensOnRaidTab() {
  const ClanRaidModel* raid = ClanRaidModel::instance();
  return raid && raid->GetRaidState() == RaidState::Active && raid->AttacksRemaining() >= 1;
}

std::vector<platform::Connection> ConnectRaidAttackStateChanged(std::function<void()> changed) {
  std::vector<platform::Connection> connections;
  if (ClanRaidController* controller = ClanRaidController::instance()) {
    connections.push_back(controller->RaidRefreshedDelegate.Connect([changed](bool) { changed(); }));
  }
  connections.push_back(ClanDungeonModel::ClanDungeonExistenceChangedDelegate().Connect(
      [changed](bool exists, const RaidDeckCards&, RaidType) {
        if (!exists) changed();
      }));
  if (ClanRaidModel* raid = ClanRaidModel::instance()) {
    connections.push_back(raid->OnRaidStateChanged.Connect([changed](RaidState) { changed(); }));
    connections.push_back(raid->OnAttacksRemainingChanged.Connect([changed](int) { changed(); }));
    // Time alone can open the attack: the next attack or the attacks' reset coming due.
    connections.push_back(raid->OnRaidAttackEligibilityTimerEndDelegate.Connect(changed));
  }
  return connections;
}

const bool kFilled = [] {
  ClanHooks& hooks = ClanHooks::Get();
  hooks.shouldNotifyPlayerToAttack = &ShouldNotifyPlayerToAttack;
  hooks.opensOnRaidTab = &OpensOnRaidTab;
  hooks.connectRaidAttackStateChanged = &ConnectRaidAttackStateChanged;
  hooks.raidLevelsPerTier = &LevelsPerTier;
  hooks.playerRaidLevel = &PlayerRaidLevel;
  hooks.raidPlayerRow = &RaidPlayerRow;
  hooks.raidStartLook = &StartLook;
  hooks.raidTierLevelLabel = &TierLevelLabel;
  hooks.raidEnemyName = &EnemyName;
  hooks.openSharedAttack = &OpenSharedAttack;
  hooks.openPreviousRaid = &ClanPreviousContributionsPanel::CreatePreviousRaidContributionsPanel;
  return true;
}();

}  // namespace
