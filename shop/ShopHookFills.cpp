// What the folders below ask of the shop: the VIP unlocks and level, the VIP events, whether an
// ad is skipped, the shop's sync state, the relic worth of shop items, the diamond vault, the
// start-up levels the VIP perk buys, the VIP a delivered purchase carries and the shop's times
// for the device's notifications, and the sync a milestone's bundle asks for.
#include <algorithm>
#include <memory>
#include <optional>

#include "achievements/MilestoneShopHooks.h"
#include "artifacts/ArtifactHooks.h"
#include "artifacts/ui/ArtifactScreenHooks.h"
#include "battle/drops/DropsHooks.h"
#include "fairies/AdChestHooks.h"
#include "fairies/ShopAdChestTierModel.h"
#include "foundation/ZVTime.h"
#include "heroes/HelperHooks.h"
#include "pets/PetHooks.h"
#include "platform/ui/Button.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeHooks.h"
#include "rewards/ui/RewardListItem.h"
#include "shop/BundleOfferModel.h"
#include "shop/ShopHooks.h"
#include "shop/ShopLayout.h"
#include "shop/ShopModel.h"
#include "shop/VIPModel.h"
#include "server/ServerVarsModel.h"
#include "skills/SkillHooks.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/ui/PerkListItemScript.h"
#include "skilltree/SkillTreeHooks.h"
#include "telemetry/inbox/AnnouncementModel.h"
#include "telemetry/notifications/LocalNotificationController.h"
#include "ui/AdsHooks.h"
#include "ui/DeepLinkHooks.h"
#include "ui/GameSettingsHooks.h"
#include "ui/OptionsController.h"

namespace {

VIPModel* Vip() {
  return VIPModel::instance();
}

// Turns a const member of VIPModel into a plain function at compile time, so one template serves
// all the unlock slots. The model is looked up at each call, and while there is none the feature
// counts as locked.
template <bool (VIPModel::*Unlock)() const>
bool Unlocked() {
  const VIPModel* vip = Vip();
  return vip != nullptr && (vip->*Unlock)();
}

// Builds the connect function shared by the perk screen, the skill tree and the ad chests. The
// model is looked up when a listener connects, not when the slots are filled; without one the
// listener gets an empty connection and hears nothing later.
std::function<platform::Connection(std::function<void()>)> PointsChanged() {
  return [](std::function<void()> handler) {
    VIPModel* vip = Vip();
    if (!vip) return platform::Connection();
    // Told when the standing moves, not at every sync that brings the same points.
    auto last = std::make_shared<int>(vip->VIPPoints);
    // Each listener has its own last value, held by a shared pointer because the closure is const
    // and may be copied. If it connects at 120 points, a sync bringing 120 stays silent and one
    // bringing 150 calls the handler once.
    return vip->OnVIPPointsChanged.Connect([handler = std::move(handler), last](int points, int) {
      if (points == *last) return;
      *last = points;
      handler();
    });
  };
}

// The offer model's count comes first; the section in the layout is asked only when there is no
// model. A missing section, or a count that is absent or not a number, gives 0.
double VaultCount() {
  // The count outlives the offer, which a shop list drops until its server bundles come back.
  if (const BundleOfferModel* offers = BundleOfferModel::instance()) return offers->DiamondVaultCount;
  ShopLayout* layout = ShopLayout::instance();
  // The key is tested before it is read, because indexing a non-const JSON object with an absent
  // key would add an empty entry to the layout.
  if (layout == nullptr || !layout->shopContentDict.contains("section_server_bundle")) return 0;
  const platform::Json& section = layout->shopContentDict["section_server_bundle"];
  return section.contains("vault_count") && section["vault_count"].is_number()
             ? section["vault_count"].get<double>()
             : 0.0;
}

// Seconds from now to `when`; none once it has passed or when it is not set.
std::optional<double> SecondsTo(const DateTime& when) {
  // Both ends of the range stand for a time that is not set. Without this test MaxValue would pass
  // the check for a positive wait and come back as a delay of thousands of years.
  if (when.Ticks() == DateTime::MinValue.Ticks() || when.Ticks() == DateTime::MaxValue.Ticks()) {
    return std::nullopt;
  }
  const double seconds = (when - ZVTime::currentTimeUTC()).TotalSeconds();
  return seconds > 0 ? std::optional<double>(seconds) : std::nullopt;
}

}  // namespace

// Gathers the shop's answers for the slots and returns them to the caller. The functions look up
// their models when they are called, so the slots can be filled before the models exist; a new one
// should do the same and choose its own answer for a missing model.
std::vector<SlotFill> FillShopHooks() {
  std::vector<SlotFill> fills;
  fills.push_back(FillSlot(&AdsHooks::isVIPSkip, [](AdsPlacement placement) {
    const VIPModel* vip = Vip();
    return vip != nullptr && vip->IsVIPSkip(placement);
  }));
  fills.push_back(FillSlot(&HelperHooks::isAutoUpgradeUnlocked, &Unlocked<&VIPModel::IsAutoUpgradeUnlocked>));
  // Three gates apply in turn: the VIP unlock, the player's own option, then the occasion. Player
  // levels are bought after downloaded progress, on joining a challenge or after a prestige, but
  // active skills only after a prestige. An ordinary start buys nothing here.
  fills.push_back(FillSlot(&HelperHooks::afterStartupUpgradeAll, [](bool afterPrestige) {
    if (!Unlocked<&VIPModel::IsAutoLevelSpellsAndZezadEvudizUnlocked>()) return;
    const OptionsController* options = OptionsController::instance();
    // Without an options controller the perk counts as switched on.
    if (options && options->upgradeAllSpellsOff) return;
    const HelperHooks& helpers = HelperHooks::Get();
    if (helpers.didDownloadProgress() || helpers.isChallengeJoin() || afterPrestige) {
      if (PlayerModel* player = PlayerModel::instance()) player->levels().TryAutoBuyMaxPlayerLevel();
    }
    if (afterPrestige) {
      if (ActiveSkillModel* skills = ActiveSkillModel::instance()) skills->TryUpgradeAllActiveSkills();
    }
  }));
  // A missing VIP model makes the player cheap, so this slot answers true where the unlock slots
  // answer false.
  fills.push_back(FillSlot(&GameSettingsHooks::isPlayerCheap, [] {
    const VIPModel* vip = Vip();
    return vip == nullptr || vip->IsPlayerCheap();
  }));
  fills.push_back(FillSlot(&GameSettingsHooks::isAutoLevelSpellsAndZezadEvudizUnlocked,
                           &Unlocked<&VIPModel::IsAutoLevelSpellsAndZezadEvudizUnlocked>));
  fills.push_back(FillSlot(&GameSettingsHooks::isAutoLevelPassiveSkillUnlocked,
                           &Unlocked<&VIPModel::IsAutoLevelPassiveSkillUnlocked>));
  fills.push_back(FillSlot(&GameSettingsHooks::isAutoTapFairyUnlocked,
                           &Unlocked<&VIPModel::IsAutoTapFairyUnlocked>));
  fills.push_back(FillSlot(&SkillHooks::isAutoLevelPassiveSkillUnlocked,
                           &Unlocked<&VIPModel::IsAutoLevelPassiveSkillUnlocked>));
  // Either the VIP level or a running season pass is enough here. The perk screen gets the same
  // two conditions through separate slots below, so a change to one rule must be made in both
  // places.
  fills.push_back(FillSlot(&SkillHooks::canSkipVideoAllDamageAd, [] {
    const VIPModel* vip = Vip();
    return (vip != nullptr && vip->IsVIPSkip(AdsPlacement::VideoAllDamage)) ||
           ShopHooks::Get().isSeasonPassVIPActive();
  }));
  fills.push_back(FillSlot(&PerkScreenHooks::vipSkipsVideoAllDamage, [] {
    const VIPModel* vip = Vip();
    return vip != nullptr && vip->IsVIPSkip(AdsPlacement::VideoAllDamage);
  }));
  fills.push_back(FillSlot(&PerkScreenHooks::seasonPassSkipsAds,
                           [] { return ShopHooks::Get().isSeasonPassVIPActive(); }));
  fills.push_back(FillSlot(&PerkScreenHooks::connectVipPointsChanged, PointsChanged()));
  fills.push_back(FillSlot(&SkillTreeHooks::isExtraSkillTreeLoadoutSlotsUnlocked,
                           &Unlocked<&VIPModel::IsExtraSkillTreeLoadoutSlotsUnlocked>));
  fills.push_back(FillSlot(&SkillTreeHooks::connectVIPPointsChanged, PointsChanged()));
  fills.push_back(FillSlot(&AdChestHooks::connectVipPointsChanged, PointsChanged()));
  fills.push_back(FillSlot(&ArtifactScreenHooks::isUpgradeAllFavArtifactsUnlocked,
                           &Unlocked<&VIPModel::IsUpgradeAllFavArtifactsUnlocked>));
  fills.push_back(FillSlot(&ArtifactHooks::haveArtifactSalvageDiscount,
                           &Unlocked<&VIPModel::HaveArtifactSalvageDiscount>));
  fills.push_back(FillSlot(&PrestigeHooks::vipLevel, [] {
    const VIPModel* vip = Vip();
    return vip ? vip->VIPLevel : 0;
  }));
  // Passes on a change of the unlock rather than of the points. The state at connecting is the
  // starting value and is not reported: locked, locked, unlocked leads to a single call with true.
  fills.push_back(FillSlot(&PetHooks::connectVipSlotsChanged, [](std::function<void(bool)> handler) {
    VIPModel* vip = Vip();
    if (!vip) return platform::Connection();
    // Told when the slots come or go, not at every sync.
    auto last = std::make_shared<bool>(Unlocked<&VIPModel::IsExtraEggsSlotsUnlocked>());
    return vip->OnVIPPointsChanged.Connect([handler = std::move(handler), last](int, int) {
      // The unlock is asked of the model again and the event's points are ignored, so the model
      // must already hold its new standing when it raises the event.
      const bool now = Unlocked<&VIPModel::IsExtraEggsSlotsUnlocked>();
      if (now == *last) return;
      *last = now;
      handler(now);
    });
  }));
  fills.push_back(FillSlot(&DeepLinkHooks::isShopSynced, [] {
    const ShopLayout* layout = ShopLayout::instance();
    return layout != nullptr && layout->ShopSynced;
  }));
  fills.push_back(FillSlot(&RewardListHooks::relicTotalAmount,
                           [](int units) { return ShopModel::GetRelicTotalAmount(units); }));
  fills.push_back(FillSlot(&DropsHooks::diamondVaultCount, VaultCount));
  // The answer tells the caller whether the vault grew. The offer model judges the stage against
  // the earlier best before anything is added, and the step is read from the server variables at
  // that moment.
  fills.push_back(FillSlot(&PrestigeHooks::growDiamondVault, [](int stage, int bestBefore) {
    BundleOfferModel* offers = BundleOfferModel::instance();
    if (offers == nullptr || !offers->IsDiamondVaultIncrementAvailable(stage, bestBefore)) {
      return false;
    }
    offers->IncrementDiamondVault(ServerVarsModel::DiamondVaultIncrement);
    return true;
  }));
  // Whether the vault is shown depends on its bundle being available, not on the count, which can
  // be above zero while no offer is there.
  fills.push_back(FillSlot(&PrestigeHooks::isDiamondVaultShown, [] {
    const BundleOfferModel* offers = BundleOfferModel::instance();
    return offers != nullptr && offers->IsDiamondVaultBundleAvailable();
  }));
  // A milestone's bundle: the shop syncs, and its list may bring the bundle's popup.
  fills.push_back(FillSlot(&MilestoneShopHooks::checkForNewBundles, &ShopLayout::SyncShop));
  fills.push_back(FillSlot(&InboxHooks::loadVipFromServer, [](const ServerResponse& reply) {
    if (VIPModel* vip = Vip()) vip->LoadFromServerWithPopups(reply.GetData());
  }));
  // Answers only for a player without VIP points; others get none. Days are fractional, so 36
  // hours give 1.5, and a registration time ahead of the clock gives 0 instead of a negative age.
  fills.push_back(FillSlot(&NotificationSources::daysSinceRegistrationOfCheapPlayer, [] {
    const VIPModel* vip = Vip();
    if (vip == nullptr || vip->VIPPoints > 0) return std::optional<double>();
    const TimeSpan since = ZVTime::currentTimeUTC() - PlayerHooks::Get().registeredTime();
    return std::optional<double>(std::max(0.0, since.TotalSeconds() / 86400.0));
  }));
  // The reset time goes through SecondsTo, so one that is unset or already past gives none, just
  // as a missing model does.
  fills.push_back(FillSlot(&NotificationSources::secondsToAdChestReset, [] {
    const ShopAdChestTierModel* chests = ShopAdChestTierModel::instance();
    return chests ? SecondsTo(chests->ResetTimeUTC()) : std::nullopt;
  }));
  fills.push_back(FillSlot(&NotificationSources::secondsToDailyDealReset, [] {
    const ShopModel* shop = ShopModel::instance();
    return shop ? SecondsTo(shop->dailyDealExpireTime) : std::nullopt;
  }));
  return fills;
}
