/*
 * Keeps one record per ad chest type, filled first from the document and then moved by the
 * server's section. Parsing must come first, because a product whose type has no record is
 * skipped. A section sets the shared reset time and each listed chest's tiers, then a repeating
 * timer watches for that time and puts all chests back to their first tier. A claim sends one
 * request, hands the opening a grant to run, and the grant feeds the reply's rewards and section
 * back into the same parsing.
 */
#include "fairies/ShopAdChestTierModel.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>

#include "data/InfoDoc.h"
#include "data/InfoDocs.h"
#include "fairies/AdChestHooks.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "rewards/RewardClass.h"
#include "rewards/RewardModel.h"
#include "server/ServerResponse.h"
#include "server/api/ShopAPI.h"
#include "ui/AdsHooks.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("FairyController"), ShopAdChestTierModel);

namespace {
constexpr const char* kLog = "AdChests";
constexpr const char* kTimer = "AdChestResetCheck";

// Case-sensitive; false for a name that is no member.
bool TryParseEnum(const std::string& name, bool /*ignoreCase*/, VideoAdChestType& out) {
  // The fallback is a value of its own because None is a real member: a cell reading "None" must
  // parse as a success, not look like an unknown name.
  constexpr auto kUnknown = static_cast<VideoAdChestType>(-99);
  out = ParseEnum<VideoAdChestType>(name, false, false, kUnknown);
  return out != kUnknown;
}
}  // namespace

int ShopAdChestTierModel::ConvertServerTierToInt(const std::string& tierId, bool& ok) {
  const std::string digits = ZVTool::ReplaceStringInString(tierId, "tier", "");
  int tier = -1;
  const char* end = digits.data() + digits.size();
  const auto [ptr, error] = std::from_chars(digits.data(), end, tier);
  // The whole remainder has to be a number: "tier3" leaves "3" and passes, "tier3a" stops before
  // the end and fails, and a number too large for int fails through the error code. A minus sign
  // does parse, so "tier-2" gives -2 with ok true, and callers that need a tier from 0 up check
  // that themselves.
  ok = !digits.empty() && error == std::errc() && ptr == end;
  return ok ? tier : -1;
}

// Turns the server's snake case into the enum's spelling, so "ad_chest_pets" becomes AdChestPets.
// Empty text gives None, which the section parser skips, while an unknown name is logged and
// treated as AdChest.
VideoAdChestType ShopAdChestTierModel::ShopProductTypeToVideoChestType(
    const std::string& productType) {
  if (productType.empty()) return VideoAdChestType::None;
  const std::string name = ZVTool::SnakeCaseToPascalCase(productType);
  VideoAdChestType type = VideoAdChestType::None;
  if (!TryParseEnum(name, false, type)) {
    platform::LogError(kLog, "unknown ad chest product type " + productType);
    return VideoAdChestType::AdChest;
  }
  return type;
}

bool AdChestInfo::TryParse(const InfoDoc& doc, int row) {
  bool ok = false;
  const int tier = ShopAdChestTierModel::ConvertServerTierToInt(
      doc.TryGetCellOrDefault<std::string>(row, "Tier", "", false), ok);
  if (!ok || tier < 0) return false;
  // The index creates the tier's list even when the row is rejected further down, so a tier may
  // exist with no rewards in it.
  std::vector<VideoChestRewardInfo>& list = allRewardInfosPerTier[tier];
  const std::string category =
      doc.TryGetCellOrDefault<std::string>(row, "RewardCategoryTier", "", false);
  const std::string reward = doc.TryGetCellOrDefault<std::string>(row, "RewardTier", "", false);
  if (category.empty() || reward.empty()) return false;
  VideoChestRewardInfo info;
  info.RewardCategory = ParseEnum<RewardID>(category, true, false, RewardID::None);
  const RewardClass parsed(reward);
  // One None among the parsed reward types rejects the whole row, so a reward string is taken
  // complete or not at all. This runs before the sums and tier bounds change, so a rejected row
  // affects neither.
  if (info.RewardCategory == RewardID::None || parsed.RewardTypes.empty() ||
      std::find(parsed.RewardTypes.begin(), parsed.RewardTypes.end(), RewardID::None) !=
          parsed.RewardTypes.end()) {
    return false;
  }
  info.Reward = reward;
  info.Tier = tier;
  info.Chance = doc.TryGetCellOrDefault<float>(row, "ChanceTier", 0.0f, false);
  // Several rows may share a category in one tier, and their chances add up: Diamonds at 0.25 and
  // 0.5 in tier 1 give 0.75. The rows themselves keep their own chance.
  totalChancePerTier[{tier, info.RewardCategory}] += info.Chance;
  list.push_back(info);
  // MinTier starts at 1, so a chest whose rows begin at tier 2 keeps 1 as its minimum; just a tier
  // 0 row could lower it.
  MinTier = std::min(MinTier, tier);
  MaxTier = std::max(MaxTier, tier);
  return true;
}

// The reference points into this record, or to a shared empty list for an unknown tier. When the
// record is a copy from GetVideoChestInfo, hold that copy in a variable for as long as the list is
// used.
const std::vector<VideoChestRewardInfo>& AdChestInfo::GetRewardInfoList(int tier) const {
  static const std::vector<VideoChestRewardInfo> kNone;
  auto it = allRewardInfosPerTier.find(tier);
  return it == allRewardInfosPerTier.end() ? kNone : it->second;
}

float AdChestInfo::GetTotalChance(int tier, RewardID category) const {
  if (category == RewardID::None) return 0;
  auto it = totalChancePerTier.find({tier, category});
  return it == totalChancePerTier.end() ? 0.0f : it->second;
}

void ShopAdChestTierModel::Awake() {
  Singleton<ShopAdChestTierModel>::Awake();
  ParseAllVideoChestInfo(InfoDocs::GetInfoDoc("AdChestInfo", true));
}

void ShopAdChestTierModel::OnDestroy() {
  CancelInvoke();
  // A claim may still be out when the model goes. Its reply handler returns early once the model
  // is gone, so the blocker has to be removed here or the screen would stay blocked.
  if (claimBlock_ >= 0) ScreenBlocker::Remove(claimBlock_);
  Singleton<ShopAdChestTierModel>::OnDestroy();
}

void ShopAdChestTierModel::ParseAllVideoChestInfo(const InfoDoc& doc) {
  // Parsing again drops the tiers the server had set, so a new section has to follow to restore
  // them.
  allAdChestTierInfo.clear();
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    const std::string name = doc.TryGetCellOrDefault<std::string>(row, "ChestType", "", false);
    if (name.empty()) continue;
    VideoAdChestType type = VideoAdChestType::None;
    if (!TryParseEnum(name, false, type)) {
      platform::LogError(kLog, "unknown ad chest type " + name);
      // Rows of an unknown type join the AdChest record after the error is logged, whereas a cell
      // that reads "None" is left out below.
      type = VideoAdChestType::AdChest;
    }
    if (type == VideoAdChestType::None) continue;
    AdChestInfo& chest = allAdChestTierInfo[type];
    chest.ChestType = type;
    // The result is ignored on purpose of the flow: a rejected row adds no reward, but the chest's
    // record has already been created above.
    chest.TryParse(doc, row);
  }
  for (auto& [type, chest] : allAdChestTierInfo) {
    for (int tier = chest.MinTier; tier <= chest.MaxTier; ++tier) {
      // The index fills gaps between the lowest and highest tier with empty lists. The sort puts
      // the rarest reward first, and rows of equal chance keep the document's order.
      std::vector<VideoChestRewardInfo>& list = chest.allRewardInfosPerTier[tier];
      std::stable_sort(list.begin(), list.end(),
                       [](const auto& a, const auto& b) { return a.Chance < b.Chance; });
    }
    chest.CurrentTier = chest.MinTier;
    chest.LastClaimedTier = -1;
    SetTierState(chest, AdChestInfo::TierState::Available);
  }
}

bool ShopAdChestTierModel::IsPendingReset() const {
  // True as well while no reset time has been received, since the field starts at the smallest
  // date.
  return ZVTime::currentTimeUTC() > resetTimeUTC_;
}

void ShopAdChestTierModel::SetTierState(AdChestInfo& chest, AdChestInfo::TierState state) {
  chest.CurrentState = state;
  // Fires on each call, even when the state stays the same, so listeners may get repeated updates.
  // The tiers must be set before the call, because listeners receive the whole record.
  OnAvailabilityUpdate.Invoke(chest);
}

void ShopAdChestTierModel::LoadFromProductDict(AdChestInfo& chest, const platform::Json& product) {
  if (!product.is_object()) {
    platform::LogError(kLog, std::string(EnumName(chest.ChestType)) +
                                 " cannot sync with server because the saveDict is null.");
    return;
  }
  bool ok = false;
  // A missing or unreadable claimed tier gives -1, the same value a reset chest holds for no claim
  // yet.
  chest.LastClaimedTier = ConvertServerTierToInt(
      ZVTool::GetValueOrDefault<std::string>("claimed_tier", product, ""), ok);
  chest.CurrentTier = ConvertServerTierToInt(
      ZVTool::GetValueOrDefault<std::string>("current_tier", product, ""), ok);
  // Depleted needs a known reset time still ahead and the last tier both current and claimed. With
  // MaxTier 3 and the reset two hours off, current 3 and claimed 3 is depleted; claimed 2, or a
  // reset already past, leaves the chest available.
  const bool depleted =
      resetTimeUTC_ > DateTime::MinValue && !(ZVTime::currentTimeUTC() > resetTimeUTC_) &&
      chest.CurrentTier == chest.LastClaimedTier && chest.CurrentTier == chest.MaxTier;
  SetTierState(chest,
               depleted ? AdChestInfo::TierState::Depleted : AdChestInfo::TierState::Available);
}

void ShopAdChestTierModel::ParseSectionAdChestFromServer(const platform::Json& section) {
  if (!section.is_object()) return;
  // The reset time is read before the products because each product's depleted state is judged
  // against it. A section without the field, or with one that reads as the smallest date, keeps
  // the earlier time.
  if (section.contains("reset_time")) {
    const DateTime reset = ZVTool::GetDateTimeFromDict("reset_time", section);
    if (reset > DateTime::MinValue) resetTimeUTC_ = reset;
  }
  auto products = section.find("products");
  if (products == section.end() || !products->is_array()) return;
  for (const platform::Json& product : *products) {
    if (!product.is_object()) continue;
    const VideoAdChestType type = ShopProductTypeToVideoChestType(
        ZVTool::GetValueOrDefault<std::string>("product_type", product, ""));
    auto chest = allAdChestTierInfo.find(type);
    if (type == VideoAdChestType::None || chest == allAdChestTierInfo.end()) continue;
    LoadFromProductDict(chest->second, product);
  }
}

void ShopAdChestTierModel::SyncAdChests(const platform::Json& section) {
  if (!section.is_object()) {
    platform::LogError(kLog, "Ad chest save dictionary is null.");
    return;
  }
  ParseSectionAdChestFromServer(section);
  // Set before the event so that its listeners already find the model initialized. The chests are
  // loaded by then too.
  wasInitialized_ = true;
  OnAdChestsSynced.Invoke();
  StartTimer();
}

void ShopAdChestTierModel::StartTimer() {
  // Cancelling first keeps a single timer however often a section arrives. The first check has no
  // delay, so a reset time already past is noticed promptly.
  CancelInvoke(kTimer);
  InvokeRepeating(kTimer, 0, 1, [this] { UpdateAvailability(); });
}

void ShopAdChestTierModel::StopTimer() {
  CancelInvoke(kTimer);
}

void ShopAdChestTierModel::UpdateAvailability() {
  if (IsPendingReset()) ResetAllChests();
}

void ShopAdChestTierModel::ResetAllChests() {
  // The reset time stays in the past after a reset, so a running timer would reset the chests
  // again on each tick. The next sync or claim reply starts it again.
  StopTimer();
  for (auto& [type, chest] : allAdChestTierInfo) {
    chest.CurrentTier = chest.MinTier;
    chest.LastClaimedTier = -1;
    SetTierState(chest, AdChestInfo::TierState::Available);
  }
  OnReset.Invoke();
  shouldShowMenuNewBadge = true;
}

AdChestInfo ShopAdChestTierModel::GetVideoChestInfo(VideoAdChestType type) const {
  auto it = allAdChestTierInfo.find(type);
  return it == allAdChestTierInfo.end() ? AdChestInfo{} : it->second;
}

bool ShopAdChestTierModel::HasCollectedAnyChest() const {
  // Progress is read from the tier the chest stands at: current tier 2 with a minimum of 1 counts.
  return std::any_of(allAdChestTierInfo.begin(), allAdChestTierInfo.end(), [](const auto& entry) {
    return entry.second.CurrentTier > entry.second.MinTier;
  });
}

bool ShopAdChestTierModel::HasAvailableChests() const {
  return std::any_of(allAdChestTierInfo.begin(), allAdChestTierInfo.end(),
                     [](const auto& entry) { return entry.second.IsAvailable(); });
}

bool AdChestInfo::HasAlchemyReward() const {
  const auto& rows = GetRewardInfoList(CurrentTier);
  return std::any_of(rows.begin(), rows.end(), [](const VideoChestRewardInfo& row) {
    return row.RewardCategory == RewardID::Alchemy;
  });
}

DateTime ShopAdChestTierModel::GetNextAdChestAvailability(const AdChestInfo& chest) const {
  return chest.IsAvailable() ? ZVTime::currentTimeUTC() : resetTimeUTC_;
}

bool AdChestInfo::CanCollectAllTiers() const {
  const AdsPlacement placement = AdChestPlacement(ChestType);
  // A chest type without an ad placement has no video to skip, so the hook isn't asked and the
  // answer is false.
  return placement != AdsPlacement::None && AdsHooks::Get().canSkipPlacement(placement);
}

// Sends the claim and returns at once; the rest happens in the reply. The opening receives the
// grant and decides when to run it, and with no opening the grant runs straight away.
void ShopAdChestTierModel::ClaimAdChest(Opening opening, VideoAdChestType type,
                                        const DateTime& timestampUTC, int claimedTier) {
  if (type == VideoAdChestType::None) {
    platform::LogError(kLog, "Cannot claim None type chest");
    return;
  }
  // One claim at a time: a second press while the first is out sends nothing.
  if (claiming_) return;
  claiming_ = true;
  claimBlock_ = ScreenBlocker::Add(true, 0.5f);
  // The reply and the grant can both run after the model is destroyed, so they hold a handle and
  // check it instead of using a raw pointer.
  platform::Handle<ShopAdChestTierModel> self(this);
  ServerAPI::ShopAdChest(
      std::string(EnumName(type)), timestampUTC,
      [self, opening = std::move(opening), type, claimedTier](const ServerResponse& reply) {
        ShopAdChestTierModel* model = self.Get();
        if (model == nullptr) return;
        // The claim ends with the reply, not with the grant, so the flag and the blocker are
        // cleared on success and failure alike before anything else runs.
        model->claiming_ = false;
        if (model->claimBlock_ >= 0) ScreenBlocker::Remove(model->claimBlock_);
        model->claimBlock_ = -1;
        if (!reply.IsSuccess) {
          // A failed reply may still carry a section, which is loaded here and restarts the timer.
          // No rewards are granted and OnCollected does not fire.
          model->ProcessAdChestCollectResponse(reply, type);
          if (PanelModel* panels = PanelModel::instance()) {
            panels->CreateAlertPanel("ERROR_HEADER", "SHOP_FAILED_ERROR", {}, {}, false);
          }
          return;
        }
        // A copy taken before the grant, whose section may move the stored record to another tier.
        // The opening below needs the tiers as they were.
        const AdChestInfo chest = model->GetVideoChestInfo(type);
        const bool all = chest.CanCollectAllTiers();
        // The grant runs once, whenever the opening reaches it.
        auto granted = std::make_shared<bool>(false);
        // Copies of the grant share one flag through the pointer, so a second call through any
        // copy does nothing. The reply is captured by value because the grant may run long after
        // this handler has returned.
        Grant grant = [self, reply, type, granted] {
          if (*granted) return;
          *granted = true;
          ShopAdChestTierModel* owner = self.Get();
          if (owner == nullptr) return;
          // Rewards and alchemy state are handled before the section, so OnCollected listeners run
          // after both.
          RewardModel::ProcessRewards(reply, "AdChest", "AdChest", "", "rewards", true, {});
          if (auto alchemy = reply.data.find("alchemy"); alchemy != reply.data.end()) {
            if (alchemy->is_object()) {
              AdChestHooks::Get().syncAlchemyState(*alchemy);
            } else {
              platform::LogError(kLog, "the ad chest reply's alchemy state is no object; ignored");
            }
          }
          ++owner->claimsGranted;
          owner->ProcessAdChestCollectResponse(reply, type);
        };
        if (opening) {
          // When the video can be skipped, a claim of tier 1 on a chest with MaxTier 3 opens as
          // tier 3. This changes what the opening is given, not what the reply grants.
          opening(grant, all ? chest.MaxTier : claimedTier);
        } else {
          grant();
        }
      },
      this);
}

void ShopAdChestTierModel::ProcessAdChestCollectResponse(const ServerResponse& response,
                                                         VideoAdChestType type) {
  auto section = response.data.find("section_ad_chests");
  // A reply without the section is parsed as an empty object, which leaves the reset time and all
  // tiers as they are.
  ParseSectionAdChestFromServer(section != response.data.end() ? *section
                                                               : platform::Json::object());
  if (response.IsSuccess) {
    // The section is loaded before this point, so OnCollected listeners read the chest's new tier.
    shouldShowMenuNewBadge = true;
    OnCollected.Invoke(type);
  }
  StartTimer();
}
