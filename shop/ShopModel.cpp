/*
 * Holds the player's side of the shop: chest contents by id, purchases, social rewards, popup
 * cooldowns, the purchase tier and bundle selections. Awake fills the chest table and subscribes
 * to stage progress and to ShopLayout's merged sections, which supply the tier and the daily deal
 * expiry. A purchase spends the cost locally first, then one reply handler grants, refunds or
 * resyncs, with buying_ letting a single request run at a time. The save and server-save methods
 * carry this state between sessions; the selections share one format and one reader in both.
 */
#include "shop/ShopModel.h"

#include <algorithm>

#include "achievements/AchievementModel.h"
#include "battle/stage/StageLogicController.h"
#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeModel.h"
#include "rewards/RewardModel.h"
#include "server/ServerApiCall.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/ShopAPI.h"
#include "shop/ShopHooks.h"
#include "shop/ShopLayout.h"
#include "ui/HudHooks.h"
#include "telemetry/analytics/AnalyticsController.h"
#include "ui/NotificationModel.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

// Awake looks up ShopLayout::instance() a single time to subscribe, so the layout has to come
// first in the scene order; otherwise tier and expiry updates would not reach this model.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PlayerModel", "ShopLayout"), ShopModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, ShopModel);
SKYREND_SERVER_SAVE_PARTICIPANT(ShopModel);

namespace {

constexpr const char* kLog = "ShopModel";

void Alert(const std::string& title, const std::string& text) {
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel(title, text);
}

std::string DateText(const DateTime& when) {
  return when.ToString("o");
}

// Counterpart of DateText. A missing key arrives here as a null Json, which is not a string, so
// absent, mistyped and unparsable dates all end in the caller's fallback.
DateTime DateFrom(const platform::Json& value, DateTime fallback) {
  if (!value.is_string()) return fallback;
  DateTime when;
  return DateTime::TryParseRoundTrip(value.get<std::string>(), when) ? when : fallback;
}

}  // namespace

void ShopModel::Awake() {
  LoadShopChestInfo(InfoDocs::GetInfoDoc("ShopDisplayInfo", false));
  if (StageLogicController* logic = StageLogicController::instance()) {
    // A band is reached when the best stage passes it, a skip over it included.
    connections_.push_back(logic->MaxStageChangedWithPrevAndNewMaxStagesDelegate.Connect(
        [this](int previous, int stage) {
          if (!ServerVarsModel::syncShopMaxStageChanged) return;
          // upper_bound finds the first band strictly above the old best stage. With bands 500 and
          // 1000, going from 400 to 1200 finds 500 and syncs once although two bands were passed;
          // going from 500 to 900 finds 1000 and does not sync.
          auto band = chestLevelSwitchStages.upper_bound(previous);
          if (band != chestLevelSwitchStages.end() && *band <= stage) ShopLayout::SyncShop();
        }));
  }
  if (ShopLayout* layout = ShopLayout::instance()) {
    connections_.push_back(layout->SectionInitializedDelegate.Connect(
        [this](const std::string& key, const platform::Json& section) {
          // ParseIAPTier expects the shape of a whole layout, so the single section is wrapped
          // under its own key.
          if (key == "section_iap") ParseIAPTier({{"section_iap", section}});
          if (key == "section_daily_deals") {
            // MaxValue doubles as the mark of a failed round-trip parse: only then, and only for
            // text, is the looser TryParse below attempted.
            DateTime expire = DateFrom(section.value("expire_time", platform::Json()), DateTime::MaxValue);
            // A reply's expiry of another kind than text is none.
            if (expire == DateTime::MaxValue && section.contains("expire_time") && section["expire_time"].is_string()) {
              DateTime::TryParse(section["expire_time"].get<std::string>(), expire);
            }
            dailyDealExpireTime = expire;
          }
        }));
  }
}

void ShopModel::OnDestroy() {
  CancelInvoke();
  // The subscribed lambdas capture a raw this, so the connections must not outlive the model.
  connections_.clear();
  hookFills_.clear();
}

// Rebuilds both the chest table and the ordered band stages from the document. A row without a
// chestID is skipped; when an id repeats, the later row replaces the chest info, while the stages
// of both rows stay in the band set.
void ShopModel::LoadShopChestInfo(const InfoDoc& doc) {
  allShopChestInfo.clear();
  chestLevelSwitchStages.clear();
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    const std::string id = doc.GetCellString(r, "chestID", false);
    if (id.empty()) continue;
    // Reads a count from the current row: a missing cell becomes 0 and a negative one is raised to
    // 0, so -3 also gives 0.
    auto n = [&](const char* column) { return std::max(0, doc.TryGetCellOrDefault(r, column, 0, false)); };
    ShopChestCounts c;
    c.equipmentLegendary = n("equipmentLegendary");
    c.skillPoints = n("skillPoints");
    c.petsLvl5 = n("petsLvl5");
    c.seasonalPetsLvl5 = n("SeasonalPetsLvl5");
    c.weapons = n("weapons");
    c.equipmentRare = n("equipmentRare");
    c.petsLvl1 = n("petsLvl1");
    c.seasonalPetsLvl1 = n("SeasonalPetsLvl1");
    c.relics = n("relics");
    // The column is named differently from the field here, as it is for PremiumScroll below. A
    // column name that doesn't match the document would quietly read as 0.
    c.mythicShards = n("shards");
    c.equipmentCommon = n("equipmentCommon");
    c.ManaPotion = n("ManaPotion");
    c.DoubleDamage = n("DoubleDamage");
    c.Doom = n("Doom");
    c.PowerOfSwiping = n("PowerOfSwiping");
    c.MakeItRain = n("MakeItRain");
    c.BasicCard = n("BasicCard");
    c.SpecialCard = n("SpecialCard");
    c.PremiumScroll = n("FortuneScroll");
    c.HolidayCurrency = n("HolidayCurrency");
    c.RaidWildcard = n("RaidWildcard");
    c.SeasonalRelics = n("SeasonalRelics");
    allShopChestInfo[id] = ShopChestInfo("", id, doc.TryGetCellOrDefault(r, "chestType", 0, false),
                                         n("cost"), n("totalItems"), c, ShopChestInfo::TierOf(id));
    // A row without a stage adds band 0. The search in Awake looks strictly above the previous
    // stage, so from stage 0 onwards that entry is never picked.
    chestLevelSwitchStages.insert(n("UnlockByStage"));
  }
}

// The pointer refers into allShopChestInfo and is valid only until LoadShopChestInfo clears the
// table; an unknown id is logged and gives null.
const ShopChestInfo* ShopModel::GetShopChestInfo(const std::string& chestID) const {
  auto it = allShopChestInfo.find(chestID);
  if (it != allShopChestInfo.end()) return &it->second;
  platform::LogError(kLog, "No chest info for chest id " + chestID);
  return nullptr;
}

// Gives back what BuyItem spent locally, by the same two cost types. Another type, or a cost of
// zero or less, changes nothing.
void ShopModel::Refund(const std::string& costType, int cost) {
  PlayerModel* player = PlayerModel::instance();
  if (player == nullptr || cost <= 0) return;
  if (costType == "diamonds") player->wallet().RefundDiamondSpentServer(cost);
  if (costType == "chest_token") player->currencies().AddChestToken(cost);
}

// Spends the cost, blocks the screen, sends the request and settles everything in finish. done
// receives two flags: whether the item was bought, and whether the purchase was refused because
// the shop list had changed. The early returns before the request is sent do not call done.
void ShopModel::BuyItem(const std::string& id, const std::string& costType, int cost,
                        ResourceItemType resourceItemType, BeforeReward beforeReward, Done done) {
  // The rewards' source goes on by its name, as the reward flow and the analytics read it.
  const std::string resourceType(EnumName(resourceItemType));
  PlayerModel* player = PlayerModel::instance();
  // buying_ holds the number of the purchase in flight, and 0 means none; a second purchase is
  // turned away before anything is spent.
  if (player == nullptr || buying_ != 0) return;
  // A negative price would pay the player.
  cost = std::max(0, cost);
  if (costType == "chest_token") {
    if (!player->currencies().CheckEnoughChestTokensThenSpend(cost)) return;
  } else if (costType == "diamonds") {
    if (!player->wallet().CheckEnoughDiamondsThenSpend(cost, DiamondTransactionType::Server, true))
      return;
  } else {
    // An unknown cost type leaves here, before the screen is blocked or buying_ is set.
    return;
  }
  const int block = ScreenBlocker::Add(true, 0.5f);
  // Incremented before use, so the first purchase is number 1 and 0 stays free to mean idle.
  const int generation = ++nextPurchase_;
  buying_ = generation;
  auto finish = [this, block, generation, costType, cost, resourceType, beforeReward,
                 done](const ServerResponse& reply) {
    // Makes the settlement happen once. For purchase 3, the first reply sets buying_ to 0; a
    // repeated reply then compares 0 with 3 and returns, so nothing is granted or refunded twice.
    if (buying_ != generation) return;  // answered already
    buying_ = 0;
    ++purchasesAnswered;
    CancelInvoke("BuyItemTimeout");
    ScreenBlocker::Remove(block);
    // Both conditions are needed: a reply that succeeded but lacks did_purchase counts as a
    // refusal and is refunded below.
    if (reply.IsSuccess && reply.GetValueOrDefault<bool>("did_purchase", false)) {
      ++itemsBought;
      // beforeReward may keep grant and call it later, when the reply reference is no longer
      // valid, so the closure owns a copy.
      const ServerResponse kept = reply;
      auto grant = [kept, resourceType] { ProcessRewards(kept, resourceType); };
      if (beforeReward) {
        const std::string type = reply.GetString("mystery_chest_type", "");
        beforeReward(grant, ShopChestInfo::ChestIndexOf(type));
      } else {
        grant();
      }
      // This and done below do not wait for a grant that beforeReward has postponed.
      if (PlayerModel* p = PlayerModel::instance()) p->wallet().SyncDiamondsToServer(reply, false, true);
      if (done) done(true, false);
      if (reply.data.contains("list")) {
        ShopLayout::RefreshShopAfterPurchase(reply.data["list"]);
      } else {
        platform::LogError(kLog, "Cannot refresh shop after purchase: ServerResponse.GetData() is null.");
      }
    } else if (reply.CouldNotConnectToServer()) {
      // No answer came: the server may have charged and granted the purchase. The account and
      // the list are asked for what it holds rather than the cost given back here.
      platform::LogWarning(kLog, "the shop purchase got no answer; the account is resynced");
      ShopHooks::Get().resyncAccount();
      ShopLayout::SyncShop();
      if (done) done(false, false);
    } else {
      // The server answered without selling, so the local spend is returned before the error is
      // looked at. The wallet sync for NOT_ENOUGH_DIAMONDS therefore runs on the refunded balance.
      Refund(costType, cost);
      const std::string error = reply.GetString("error_type", "");
      if (error == "INVALID_PURCHASE_ID" || error == "DIAMOND_COST_DIFFERENT" ||
          error == "CHEST_TOKEN_COST_DIFFERENT") {
        Alert("ERROR_HEADER", "SHOP_LIST_RESET");
        // The only outcome that sets the second flag; the caller hears of it before the list is
        // refreshed.
        if (done) done(false, true);
        // The shop changed under the tab: it shows what the server sells now, from the list
        // the refusal carries, or asks for it.
        if (reply.data.contains("list")) {
          ShopLayout::RefreshShopAfterPurchase(reply.data["list"]);
        } else {
          ShopLayout::SyncShop();
        }
      } else if (error == "NOT_ENOUGH_DIAMONDS" && ServerVarsModel::resyncDiamondsOnNotEnoughDiamondsError) {
        if (PlayerModel* p = PlayerModel::instance()) p->wallet().SyncDiamondsToServer(reply, false, true);
        Alert("OOPS", "ACCOUNT_RESYNCED");
        if (done) done(false, false);
      } else {
        Alert("ERROR_HEADER", "SHOP_FAILED_ERROR");
        if (done) done(false, false);
      }
      // Applies to refusals only, and comes on top of any refresh or sync the error case has
      // already started.
      if (ServerVarsModel::syncShopBuyItem) ShopLayout::SyncShop();
    }
    ShopHooks::Get().invalidateEventInfoCache();
  };
  // finish uses a raw this, so the callback first checks through the handle that the model still
  // exists.
  platform::Handle<ShopModel> self(this);
  ServerAPI::ShopPurchaseItem(
      id,
      [self, finish](const ServerResponse& reply) {
        if (self.Get()) finish(reply);
      },
      this);
  // A slow answer still counts, whenever it comes: only the screen is let go.
  Invoke("BuyItemTimeout", kReplyTimeoutSeconds, [block] {
    // buying_ is left set, so further purchases are still turned away until the reply arrives,
    // even though the screen is usable again.
    platform::LogWarning(kLog, "the shop purchase is not answered yet; the screen is released");
    ScreenBlocker::Remove(block);
  });
}

void ShopModel::ProcessRewards(const ServerResponse& response, const std::string& sourceType) {
  RewardModel::ProcessRewards(response, sourceType, "", "", "rewards", true, {});
}

// Opens the community page, then claims the reward from the server. "rategame" opens just the
// rating panel and claims nothing here.
void ShopModel::DoSocialFreeDiamond(const std::string& socialID) {
  if (socialID == "rategame") {
    HudHooks::Get().createRateGamePanel();
    return;
  }
  const std::map<std::string, std::string*> links = {
      {"facebook", &ServerVarsModel::facebookLink}, {"twitter", &ServerVarsModel::twitterLink},
      {"instagram", &ServerVarsModel::instagramLink}, {"reddit", &ServerVarsModel::redditLink},
      {"discord", &ServerVarsModel::discordLink}};
  auto it = links.find(socialID);
  // An id outside the table falls back to the facebook page. SafeLink returns an empty string for
  // anything but https, which is logged instead of opened.
  const std::string link = ShopLayout::SafeLink(it == links.end() ? ServerVarsModel::facebookLink
                                                                  : *it->second);
  if (!link.empty()) {
    platform::Services::Browser().OpenUrl(link);
  } else {
    platform::LogError(kLog, "the community page of " + socialID + " is not an https address");
  }
  // The fallback page earns nothing: without a table entry no claim is sent.
  if (it == links.end()) return;
  // The diamonds are the server's to give, once per account.
  const int block = ScreenBlocker::Add(2.2f, true, 0.5f);
  platform::Handle<ShopModel> self(this);
  ServerApiCall("/shop/social_reward")
      .AccountIds()
      .Add("social_id", socialID)
      .Send(
          [self, block, socialID](const ServerResponse& reply) {
            // Done before the model check, so the screen is released even when the model is gone
            // by the time the reply comes.
            ScreenBlocker::Remove(block);
            ShopModel* model = self.Get();
            if (model == nullptr) return;
            if (!reply.IsSuccess) {
              Alert("SERVER_ERROR", "INTERNET_REQUIRED");
              return;
            }
            // Paid now or before, the server holds the account's claim: the page is followed.
            SetSocialFollowed(socialID);
            model->GiveSocialMediaDiamonds(reply);
          },
          this);
}

// diamonds_added is 0 when this claim paid nothing. The wallet and the shop list are synced in
// that case too, and just the toast is left out.
void ShopModel::GiveSocialMediaDiamonds(const ServerResponse& reply) {
  const int added = reply.GetValueOrDefault<int>("diamonds_added", 0);
  if (PlayerModel* player = PlayerModel::instance()) {
    player->wallet().SyncDiamondsToServer(reply, added > 0, true);
  }
  if (added > 0) {
    if (NotificationModel* toasts = NotificationModel::instance()) {
      const std::string text = LocalizationModel::GetLocalizedString("DIAMOND_REWARDED") +
                               ZVConst::TEXT_SPRITE_DIAMOND();
      toasts->ShowNotification(ZVTool::Format(text, std::to_string(added)), 5);
    }
  }
  ShopLayout::SyncShop();
}

// Flags are only ever raised here; an id that is not listed changes nothing.
void ShopModel::SetSocialFollowed(const std::string& socialID) {
  AchievementModel* achievements = AchievementModel::instance();
  if (achievements == nullptr) return;
  if (socialID == "twitter") achievements->twitterFollow = true;
  if (socialID == "facebook") achievements->facebookLike = true;
  if (socialID == "instagram") achievements->instagramFollow = true;
  if (socialID == "reddit") achievements->redditFollow = true;
  if (socialID == "discord") achievements->discordFollow = true;
}

// The server's minimum applies to one item, before multiplying: with a minimum of 50, a prestige
// worth 30 and an itemCount of 3, the result is 150, not 90. Without a PrestigeModel the amount
// starts at 0 and the minimum takes over if it is higher.
ZVDouble ShopModel::GetRelicTotalAmount(int itemCount) {
  ZVDouble relics(0);
  if (PrestigeModel* prestige = PrestigeModel::instance()) {
    relics = prestige->GetTotalRelicsFromStageCount(prestige->maxPrestigeStageCount, false);
  }
  if (relics < ZVDouble(ServerVarsModel::minShopRelicCount)) relics = ZVDouble(ServerVarsModel::minShopRelicCount);
  return relics * ZVDouble(itemCount);
}

// Same calculation as GetRelicTotalAmount, with the seasonal relics and their own minimum.
ZVDouble ShopModel::GetSeasonalRelicTotalAmount(int itemCount) {
  ZVDouble relics(0);
  if (PrestigeModel* prestige = PrestigeModel::instance()) {
    relics = prestige->GetTotalSeasonalRelicsFromStageCount(prestige->maxPrestigeStageCount, false);
  }
  if (relics < ZVDouble(ServerVarsModel::minShopSeasonalRelicCount))
    relics = ZVDouble(ServerVarsModel::minShopSeasonalRelicCount);
  return relics * ZVDouble(itemCount);
}

// Restarts the shared cooldown on each call, and the product's own one only when a product is
// named.
void ShopModel::UpdatePopUpTimerCooldowns(const std::string& productID) {
  const DateTime now = ZVTime::currentTimeUTC();
  GlobalInfoBundlePopupCooldown = now.AddSeconds(ServerVarsModel::globalPopupReminderCooldown);
  if (!productID.empty()) {
    InfoBundlePopupCooldown[productID] = now.AddSeconds(ServerVarsModel::individualPopupReminderCooldown);
  }
}

// Forgets the cooldowns of popups that are no longer in popupIds; an empty set clears them all.
// The global cooldown is untouched.
void ShopModel::SyncPopUpTimerCooldownsWithShop(const std::set<std::string>& popupIds) {
  std::erase_if(InfoBundlePopupCooldown, [&](const auto& entry) { return !popupIds.count(entry.first); });
}

// Listeners hear only real changes, and Tier is already updated when they are called.
void ShopModel::SetTier(IAPTier tier) {
  if (tier == Tier) return;
  Tier = tier;
  OnIAPTierValueChanged.Invoke();
}

void ShopModel::ParseIAPTier(const platform::Json& dict) {
  if (!dict.is_object() || !dict.contains("section_iap") || !dict["section_iap"].is_object()) return;
  const platform::Json& iap = dict["section_iap"];
  if (!iap.contains("iap_tier") || !iap["iap_tier"].is_string()) return;
  const std::string name = iap["iap_tier"].get<std::string>();
  const IAPTier parsed = ParseEnum<IAPTier>(name, true, false, Tier);
  // ParseEnum answers an unknown name with the current Tier. Comparing the name back tells that
  // fallback from a real match, so unrecognised text leaves the tier as it is.
  if (EnumName(parsed) != name) return;
  SetTier(parsed);
}

// Distinguishes a bundle with no entry (nullopt) from one whose list is empty.
std::optional<std::vector<int>> ShopModel::GetSelectionIndexesForBundleId(const std::string& id) const {
  auto it = bundleIdToSelectionsMap.find(id);
  if (it == bundleIdToSelectionsMap.end()) return std::nullopt;
  return it->second;
}

// -1 stands for no selection: an unknown bundle, a slot outside the list, or a slot that was only
// filled in as a gap.
int ShopModel::GetSelectionIndexForBundleIdSlot(const std::string& id, int slot) const {
  auto it = bundleIdToSelectionsMap.find(id);
  if (it == bundleIdToSelectionsMap.end() || slot < 0 ||
      static_cast<size_t>(slot) >= it->second.size())
    return -1;
  return it->second[static_cast<size_t>(slot)];
}

void ShopModel::SetSelectionIndexForBundleId(const std::string& id, int slot, int selection) {
  // Checked before the map is touched, because operator[] would create an entry for the id. The
  // limit also bounds the padding below to 65 entries.
  if (slot < 0 || slot > 64) {
    platform::LogError(kLog, "a selection slot out of range for " + id);
    return;
  }
  std::vector<int>& list = bundleIdToSelectionsMap[id];
  while (list.size() <= static_cast<size_t>(slot)) list.push_back(-1);
  // Skipped slots were padded with -1 above: choosing 5 for slot 2 of a new bundle stores -1, -1,
  // 5.
  list[static_cast<size_t>(slot)] = selection;
  BundleSelectionSlotChangedDelegate.Invoke(id, slot, selection);
}

void ShopModel::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  // The key differs from the field's name; LoadFromSaveDict reads the same key, so the two must
  // change together.
  w.Set("lastDailyDealExpireTime", DateText(dailyDealExpireTime));
  w.Set("GlobalInfoBundlePopupCooldown", DateText(GlobalInfoBundlePopupCooldown));
  platform::Json cooldowns = platform::Json::object();
  for (const auto& [id, when] : InfoBundlePopupCooldown) cooldowns[id] = DateText(when);
  w["InfoBundlePopupCooldown"] = cooldowns;
  w.Set("IAPTier", std::string(EnumName(Tier)));
  platform::Json selections = platform::Json::object();
  for (const auto& [id, list] : bundleIdToSelectionsMap) selections[id] = list;
  w["bundleIdToSelectionsMap"] = selections;
  w["seenBundlePopups"] = platform::Json(std::vector<std::string>(seenBundlePopups.begin(), seenBundlePopups.end()));
}

// Replaces the whole state rather than merging. A missing deal expiry becomes MaxValue, while
// missing cooldowns become MinValue and so lie in the past.
void ShopModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
  const platform::Json& d = r.AsJson();
  dailyDealExpireTime = DateFrom(d.value("lastDailyDealExpireTime", platform::Json()), DateTime::MaxValue);
  GlobalInfoBundlePopupCooldown =
      DateFrom(d.value("GlobalInfoBundlePopupCooldown", platform::Json()), DateTime::MinValue);
  InfoBundlePopupCooldown.clear();
  if (d.contains("InfoBundlePopupCooldown") && d["InfoBundlePopupCooldown"].is_object()) {
    for (const auto& [id, when] : d["InfoBundlePopupCooldown"].items()) {
      InfoBundlePopupCooldown[id] = DateFrom(when, DateTime::MinValue);
    }
  }
  // Missing or unknown text ends as LowTier here, unlike ParseIAPTier, which keeps the current
  // tier. SetTier announces the loaded tier if it differs.
  const std::string tier = r.GetValueOrDefault<std::string>("IAPTier", "LowTier");
  const IAPTier loaded = ParseEnum<IAPTier>(tier, true, false, IAPTier::LowTier);
  SetTier(loaded);
  bundleIdToSelectionsMap.clear();
  // The local save holds the selections in the same form as the server's, so LoadFromServer does
  // the parsing. It is skipped when the key is absent, hence the clear above.
  if (d.contains("bundleIdToSelectionsMap")) LoadFromServer({{"bundleIdToSelectionsMap", d["bundleIdToSelectionsMap"]}});
  seenBundlePopups.clear();
  if (d.contains("seenBundlePopups") && d["seenBundlePopups"].is_array()) {
    for (const platform::Json& key : d["seenBundlePopups"]) {
      if (key.is_string()) seenBundlePopups.insert(key.get<std::string>());
    }
  }
}

// Of this model's state, only the bundle selections go to the server.
void ShopModel::SaveToServer(platform::Json& dict) {
  platform::Json selections = platform::Json::object();
  for (const auto& [id, list] : bundleIdToSelectionsMap) selections[id] = list;
  dict["bundleIdToSelectionsMap"] = selections;
}

void ShopModel::LoadFromServer(const platform::Json& dict) {
  // Cleared before the input is checked, so a dict without a usable map leaves no selections
  // behind.
  bundleIdToSelectionsMap.clear();
  if (!dict.is_object() || !dict.contains("bundleIdToSelectionsMap") ||
      !dict["bundleIdToSelectionsMap"].is_object())
    return;
  for (const auto& [id, list] : dict["bundleIdToSelectionsMap"].items()) {
    std::vector<int> picks;
    if (list.is_array()) {
      for (const platform::Json& e : list) {
        // Numbers and numeric strings are brought to one text form, so 3 and "3" both yield 3.
        const std::string text = e.is_string() ? e.get<std::string>() : e.dump();
        try {
          size_t used = 0;
          const int v = std::stoi(text, &used);
          // stoi stops at the first character it can't use. For 2.5 it consumes 1 of 3 characters,
          // so the value is dropped rather than read as 2; text that is no number or overflows an
          // int throws and is dropped too.
          if (used == text.size()) picks.push_back(v);
        } catch (const std::exception&) {
        }
      }
    }
    // A value that is not an array still gives the bundle an entry, with an empty list.
    bundleIdToSelectionsMap[id] = picks;
  }
}

// Takes in a dict rather than sending one: it marks the account as synced on the layout, then
// requests the shop list at once if shop_bundle_reset is set and the shop has already loaded.
void ShopModel::SyncToServer(const platform::Json& dict) {
  ShopLayout* layout = ShopLayout::instance();
  if (layout) layout->isAccountSynced = true;
  if (ZVTool::GetValueOrDefault<bool>("shop_bundle_reset", dict, false) && layout && layout->isShopLoaded)
    layout->SyncNow();
}
