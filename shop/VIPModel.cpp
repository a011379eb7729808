/*
 * Keeps the player's VIP points and level and answers which perks they open. Server data enters
 * through LoadFromServer, which takes the points, derives the level from the threshold table and
 * then raises OnVIPPointsChanged; LoadFromServerWithPopups wraps it and announces popup levels
 * that were just crossed. The local save restores points and level directly. Perk checks read
 * VIPLevel at the time of the call, and many of them also accept an active season pass.
 */
#include "shop/VIPModel.h"

#include <algorithm>
#include <string>

#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTool.h"
#include "formulas/ShopFormulas.h"
#include "server/ServerVarsModel.h"
#include "shop/ShopHooks.h"
#include "ui/AlertPanelScript.h"
#include "ui/OptionsController.h"
#include "ui/PanelModel.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PlayerModel"), VIPModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, VIPModel);
SKYREND_SERVER_SAVE_PARTICIPANT(VIPModel);

namespace {

// Returned by reference, so a table updated in ServerVarsModel counts from the next call.
const std::vector<int>& Thresholds() {
  return ServerVarsModel::vipPointsPerLevel;
}

}  // namespace

std::vector<SlotFill> FillShopHooks();

void VIPModel::Awake() {
  hookFills_ = FillShopHooks();
}

void VIPModel::OnDestroy() {
  hookFills_.clear();
}

VIPModel::VIPModel() {
  // Maps a placement to the lowest level that skips its ad; IsVIPSkip answers false for placements
  // not entered here.
  placementToVIPTier[AdsPlacement::Fairy] = VIP_TIER_3;
  for (AdsPlacement p : {AdsPlacement::WelcomeBackPanel, AdsPlacement::DailyAchievementWatchVideos,
                         AdsPlacement::VideoAllDamage, AdsPlacement::AdChest,
                         AdsPlacement::PrestigeBonus, AdsPlacement::PetChest,
                         AdsPlacement::DiamondChest, AdsPlacement::VideoPetEgg}) {
    placementToVIPTier[p] = VIP_TIER_5;
  }
}

bool VIPModel::PassActive() const {
  return ShopHooks::Get().isSeasonPassVIPActive();
}

int VIPModel::VIPMaxLevel() const {
  // Levels count from 0, so a table of 7 entries gives 6. An empty table gives 0, not -1.
  return std::max(0, static_cast<int>(Thresholds().size()) - 1);
}

bool VIPModel::IsAutoUpgradeUnlocked() const { return VIPLevel >= 1 || PassActive(); }
bool VIPModel::IsExtraSkillTreeLoadoutSlotsUnlocked() const { return VIPLevel >= 1 || PassActive(); }
bool VIPModel::IsUpgradeAllFavArtifactsUnlocked() const { return VIPLevel >= 2 || PassActive(); }
// Ad skipping goes by level alone: neither this check nor IsAllAdsSkippable asks PassActive,
// unlike the other perks.
bool VIPModel::IsSkipFairyAdsUnlocked() const { return VIPLevel >= 3; }
bool VIPModel::IsExtraEggsSlotsUnlocked() const { return VIPLevel >= 4 || PassActive(); }
bool VIPModel::IsAutoLevelPassiveSkillUnlocked() const { return VIPLevel >= 4 || PassActive(); }
bool VIPModel::IsAllAdsSkippable() const { return VIPLevel >= 5; }
bool VIPModel::HaveArtifactSalvageDiscount() const { return VIPLevel >= 5 || PassActive(); }
bool VIPModel::IsPrestigeBonusFree() const { return VIPLevel >= 5 || PassActive(); }
bool VIPModel::IsAutoSellCommonEquipmentUnlocked() const { return VIPLevel >= 5 || PassActive(); }
bool VIPModel::IsAutoLevelSpellsAndZezadEvudizUnlocked() const {
  return VIPLevel >= 6 || PassActive();
}
bool VIPModel::IsAutoTapFairyUnlocked() const { return VIPLevel >= 6 || PassActive(); }

bool VIPModel::IsVIPSkip(AdsPlacement placement) const {
  auto it = placementToVIPTier.find(placement);
  return it != placementToVIPTier.end() && VIPLevel >= it->second;
}

int VIPModel::GetVIPPointsForTier(int level) const {
  const std::vector<int>& t = Thresholds();
  if (t.empty()) return 0;
  // Clamping lets callers ask for VIPLevel + 1 at the top level. With {0, 10, 50}, level 3 gives
  // 50 and level -1 gives 0.
  return t[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(t.size()) - 1))];
}

float VIPModel::GetVIPCurrentProgressPercent() const {
  const int next = GetVIPPointsForTier(VIPLevel + 1);
  const int current = GetVIPPointsForTier(VIPLevel);
  // At the top level both lookups clamp to the same entry, so this reports a full bar and avoids
  // dividing by zero. Otherwise, with steps at 100 and 300, 150 points give 50 / 200 = 0.25.
  if (next - current == 0) return 1.0f;
  return static_cast<float>(VIPPoints - current) / static_cast<float>(next - current);
}

void VIPModel::UpdateVIPTierLevel() {
  VIPLevel = ShopFormulas::VIPLevel(VIPPoints, Thresholds());
}

void VIPModel::CreateVipFeatureUnlockedPopup(int vipLevel) {
  if (vipPopupsSeen.count(vipLevel)) return;
  const std::string title = "VIP_FEATURE_UNLOCKED_TITLE_VIP" + std::to_string(vipLevel);
  const std::string text = "VIP_FEATURE_UNLOCKED_DESC_VIP" + std::to_string(vipLevel);
  if (PanelModel* panels = PanelModel::instance()) {
    AlertPanelScript* panel = nullptr;
    if (vipLevel == VIP_TIER_5) {
      // The option is set from the panel's callback, not when the panel opens, so
      // OptionsController is looked up at that later moment.
      panel = panels->CreateConfirmationPanel(title, text, [](PanelScript*) {
        if (OptionsController* options = OptionsController::instance()) {
          options->SetConfigOnServer(PlayerConfigId::AutoSellCommonEquipment, true);
        }
      });
    } else if (vipLevel == VIP_TIER_4) {
      panel = panels->CreateAlertPanel(title, text);
    }
    if (panel) panel->ChangeHeaderIcon("vip");
  }
  vipPopupsSeen.insert(vipLevel);
}

void VIPModel::LoadFromServerWithPopups(const platform::Json& dict) {
  // Taken before the load overwrites it. Going from 3 to 5 crosses both popup levels, while 4 to 5
  // crosses just the second.
  const int oldLevel = VIPLevel;
  LoadFromServer(dict);
  if (VIPLevel == oldLevel) return;
  for (int level : vipPopupLevels) {
    if (oldLevel < level && VIPLevel >= level) CreateVipFeatureUnlockedPopup(level);
  }
}

void VIPModel::ShowVipPopups() {
  for (int level : vipPopupLevels) CreateVipFeatureUnlockedPopup(level);
}

void VIPModel::LoadFromServer(const platform::Json& dict) {
  // A missing or non-array entry leaves the known set alone; a valid one replaces it, dropping
  // entries that are not integers.
  if (dict.is_object() && dict.contains("vipPopupsSeen") && dict["vipPopupsSeen"].is_array()) {
    vipPopupsSeen.clear();
    for (const platform::Json& entry : dict["vipPopupsSeen"]) {
      if (entry.is_number_integer()) vipPopupsSeen.insert(entry.get<int>());
    }
  }
  if (dict.is_object() && dict.contains("vip_points")) {
    VIPPoints = ZVTool::GetValueOrDefault<int>("vip_points", dict, VIPPoints);
  }
  // Must follow the points and precede the event, so listeners receive a matching pair. It also
  // runs when no points came, which picks up a changed table.
  UpdateVIPTierLevel();
  OnVIPPointsChanged.Invoke(VIPPoints, VIPLevel);
}

void VIPModel::SyncToServer(const platform::Json& dict) {
  LoadFromServer(dict);
}

void VIPModel::SaveToServer(platform::Json& dict) {
  dict["vipPopupsSeen"] = std::vector<int>(vipPopupsSeen.begin(), vipPopupsSeen.end());
}

void VIPModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  writeToThis.Set("vipLevel", VIPLevel);
  writeToThis.Set("vipPoints", VIPPoints);
  writeToThis.Set("vipPopupsSeen", std::vector<int>(vipPopupsSeen.begin(), vipPopupsSeen.end()));
}

void VIPModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  VIPLevel = readFromThis.GetValueOrDefault<int>("vipLevel", VIPLevel);
  VIPPoints = readFromThis.GetValueOrDefault<int>("vipPoints", VIPPoints);
  // Popup levels already reached count as seen: a saved level of 4 marks 4 and leaves 5 to be
  // announced later.
  for (int level : vipPopupLevels) {
    if (level <= VIPLevel) vipPopupsSeen.insert(level);
  }
}
