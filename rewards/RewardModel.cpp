/*
 * Turns the reward items of a server reply into credited balances, reveal records and flying
 * currency. ProcessRewards takes the list from the reply, ProcessRewardList reads each item into a
 * RewardGrant, and ProcessReward credits it, adds it to the Totals of the batch or hands it to the
 * owner of its kind. The records go to the reveal queue, and the totals are paid by
 * RewardFlyingCurrencyAfterAnimation once the reveal is over, or at once when nothing is shown. So
 * diamonds, gold, holiday and challenge currency reach the player later than the other counters.
 * An item that cannot be granted is logged and skipped without stopping the rest.
 */
#include "rewards/RewardModel.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>
#include <memory>

#include "battle/drops/CoinsQueue.h"
#include "battle/drops/DropsHooks.h"
#include "battle/drops/HolidayCurrencyQueue.h"
#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolNumber.h"
#include "heroes/ClanScrollModel.h"
#include "heroes/HelperModel.h"
#include "platform/core/Log.h"
#include "player/model/PlayerModel.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "skills/perks/PerkModel.h"
#include "ui/NotificationModel.h"

namespace {

constexpr const char* kLog = "rewards";

std::string Name(RewardID id) {
  return std::string(EnumName(id));
}

// Makes a record of type T but returns the common pointer type, so records of different kinds fit
// in one list.
template <typename T, typename... Args>
RewardAnimationInfoPtr Record(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

// Hands the grant to the owner of its kind; without one it is logged as not granted.
void GrantToOwner(RewardAnimationInfoList& records, const RewardGrant& info) {
  if (const RewardOwners::Grant* owner = RewardOwners::Find(info.rewardId)) {
    RewardGrantResult result = (*owner)(info);
    for (RewardAnimationInfoPtr& record : result.records) {
      // Null records are dropped here, which lets later code call OnPSEnded on the list without a
      // check.
      if (record) records.push_back(std::move(record));
    }
    return;
  }
  platform::LogError(kLog, "No owner for reward " + Name(info.rewardId) + " (" +
                               static_cast<std::string>(info.count) +
                               (info.typeString.empty() ? "" : " " + info.typeString) + ") from " +
                               info.sourceItemType + ": not granted");
}

// On null the cases of ProcessReward skip the credit and the record together, so the reveal does
// not show something the player did not get.
PlayerModel* Player(RewardID id) {
  PlayerModel* player = PlayerModel::instance();
  if (!player) {
    platform::LogError(kLog, "No player model for reward " + Name(id) + ": not granted");
  }
  return player;
}

// A null dictionary is read as an empty one, so both readers return their fallback instead of
// dereferencing null.
std::string DataString(const platform::Json* data, const char* key) {
  return ZVTool::GetValueOrDefault<std::string>(key, data ? *data : platform::Json(), "");
}
int DataInt(const platform::Json* data, const char* key, int fallback) {
  return ZVTool::GetValueOrDefault<int>(key, data ? *data : platform::Json(), fallback);
}

// Brings an amount into the int range before the cast, so a value too large for an int never
// reaches it. 3,000,000,000 becomes 2,147,483,647 with a logged error; -3,000,000,000 becomes the
// smallest int without one.
int ClampedAmount(RewardID id, const ZVDouble& count) {
  if (count > ZVDouble(static_cast<double>(INT_MAX))) {
    platform::LogError(kLog, Name(id) + " reward has overflowed!  Original value: " +
                                 ZVTool::ShowDoubleInShortString(count) +
                                 ".  Clamped to: 2147483647.");
    return INT_MAX;
  }
  if (count < ZVDouble(static_cast<double>(INT_MIN))) return INT_MIN;
  return static_cast<int>(count);
}

}  // namespace

// The end action runs on both paths: right here when the reply has no reward list, otherwise
// through ProcessRewardList. A list that is present but empty takes the second path.
void RewardModel::ProcessRewards(const ServerResponse& response, const std::string& sourceItemType,
                                 const std::string& sourceItemName,
                                 const std::string& rewardMessage,
                                 const std::string& rewardStringId, bool showAnimations,
                                 Action endAnimationAction,
                                 std::optional<int> serverSyncsAtGrant) {
  std::optional<std::vector<ServerResponse>> items = response.GetServerResponseList(rewardStringId);
  if (!items) {
    // Nothing to grant; the caller still finishes what it started.
    if (endAnimationAction) endAnimationAction();
    return;
  }
  ProcessRewardList(*items, sourceItemType, sourceItemName, rewardMessage, showAnimations,
                    std::move(endAnimationAction), serverSyncsAtGrant);
  // Gets the whole reply body, not just the reward items. It runs as soon as the items are
  // processed and does not wait for the reveal to close.
  RewardHooks::Get().syncRaidPlayerData(response.GetData());
}

// Works through the items in order, then the collected cards, then the reveal and payout. The
// balances credited directly change before the first screen is queued.
void RewardModel::ProcessRewardList(const std::vector<ServerResponse>& items,
                                    const std::string& sourceItemType,
                                    const std::string& sourceItemName,
                                    const std::string& rewardMessage, bool showAnimations,
                                    Action endAnimationAction,
                                    std::optional<int> serverSyncsAtGrant) {
  RewardAnimationInfoList records;
  Totals totals;
  std::vector<RewardGrant> gorakCards;
  for (const ServerResponse& item : items) {
    const std::string itemType = item.GetString("item_type", "");
    RewardID id = ConvertServerToReward(itemType);
    const platform::Json& whole = item.GetData();
    // A borrowed pointer, null when the item has no "data". It is good only while the batch is
    // processed, so an owner that needs the dictionary later must copy it.
    const platform::Json* data =
        whole.is_object() && whole.contains("data") ? &whole["data"] : nullptr;
    // Handled ahead of the data check because this kind goes to its owner even without data; below
    // that check such an item would be skipped. Its count is not read, so the owner sees amount 0
    // and possibly a null data pointer.
    if (id == RewardID::EquipmentSalvage) {
      RewardGrant salvage;
      salvage.rewardId = id;
      salvage.data = data;
      salvage.sourceItemType = sourceItemType;
      salvage.sourceItemName = sourceItemName;
      GrantToOwner(records, salvage);
      continue;
    }
    if (id == RewardID::None) {
      platform::LogError(kLog, "Cannot convert server reward type \"" + itemType + "\"");
      continue;
    }
    if (!data || !data->is_object()) {
      // Every amount and id comes from "data": without it nothing can be granted truthfully.
      platform::LogError(kLog, "Reward item \"" + itemType + "\" has no data; skipped");
      continue;
    }
    // The kind is changed before the grant is filled, so the diamonds follow the salvage path from
    // here on: their own total, their own reveal text and a notification at payout.
    if (id == RewardID::Diamonds && sourceItemType == "DailyCalendar" &&
        RewardHooks::Get().isEquipmentCalendarDay()) {
      id = RewardID::EquipmentSalvageDiamonds;
    }
    RewardGrant info;
    info.rewardId = id;
    info.data = data;
    info.sourceItemType = sourceItemType;
    info.sourceItemName = sourceItemName;
    // A missing count means one, which suits items that carry just an id. The switch below
    // replaces it for kinds that keep their amount elsewhere.
    info.count = ZVTool::GetValueOrDefault<ZVDouble>("count", *data, ZVDouble(1));
    switch (id) {
      case RewardID::Avatar: info.typeString = DataString(data, "avatar_id"); break;
      case RewardID::Frame:
      case RewardID::HelperWeapon:
      case RewardID::RaidCard:
      case RewardID::Scroll: info.typeString = DataString(data, "id"); break;
      // For pets the count carries the level: "level": 3 arrives at the owner as amount 3, and a
      // missing level as 0, not 1.
      case RewardID::Pet:
      case RewardID::SeasonalPet:
        info.typeString = DataString(data, "id");
        info.count = ZVDouble(DataInt(data, "level", 0));
        break;
      case RewardID::PetXP:
        info.typeString = DataString(data, "id");
        info.count = ZVDouble(DataInt(data, "xp", 0));
        break;
      case RewardID::Perk: info.typeString = DataString(data, "perk_type"); break;
      case RewardID::ProfileBackground:
        info.backgroundType = DataString(data, "background_type");
        info.typeString = DataString(data, "id");
        break;
      // The numbers become text because the grant's id fields are strings. A missing id arrives as
      // "-1", not as an empty text.
      case RewardID::Alchemy:
        info.rewardItemId = std::to_string(DataInt(data, "ingredient_id", -1));
        info.count = ZVDouble(DataInt(data, "amount", 0));
        info.typeString = std::to_string(DataInt(data, "art_id", -1));
        break;
      // Read again with fallback 0, so for these kinds a missing count means none instead of the
      // one assumed above.
      case RewardID::NumEquipmentSalvage:
      case RewardID::GorakCard:
      case RewardID::BombGameCurrency:
        info.count = ZVDouble(DataInt(data, "count", 0));
        if (id == RewardID::GorakCard) info.typeString = DataString(data, "id");
        break;
      case RewardID::Title: info.typeString = DataString(data, "title_id"); break;
      case RewardID::Sticker: info.rewardItemId = DataString(data, "sticker_id"); break;
      default: break;
    }
    // Must follow the switch, which may have replaced the count. Relic kinds are credited from
    // count in its full range, so their int amount stays 0; clamping it would log an overflow for
    // a perfectly valid large sum.
    info.amount =
        (id == RewardID::Relics || id == RewardID::SeasonalRelics || id == RewardID::ExactRelics)
            ? 0
            : ClampedAmount(id, info.count);
    if (id == RewardID::GorakCard) {
      // Cards of one summon are revealed together, after every other record.
      gorakCards.push_back(info);
      continue;
    }
    ProcessReward(records, info, totals);
  }
  if (!gorakCards.empty()) {
    // The owner credits each card; the summon is shown as one reveal of all of them.
    RewardAnimationInfoList cardRecords;
    std::vector<GorakCardRewardInfo> cards;
    for (const RewardGrant& card : gorakCards) {
      // Looked up before the grant because GrantToOwner does not report whether it found an owner.
      // A card without one is logged there and left out of the reveal.
      const bool owned = RewardOwners::Find(card.rewardId) != nullptr;
      // The owner's own records go into a separate list that is not shown, so a card does not
      // appear a second time beside the shared summon record.
      GrantToOwner(cardRecords, card);
      if (owned) cards.push_back({card.typeString, DataInt(card.data, "rarity", 0), card.amount});
    }
    if (!cards.empty()) records.push_back(Record<GorakCardRewardAnimationInfo>(std::move(cards)));
  }
  const PlayerModel* granted = PlayerModel::instance();
  // The diamond sync counter as of the grant. A caller that waited between the reply and this call
  // passes the earlier value; otherwise the current one is taken. Without a player it is -1, which
  // turns off the comparison at payout.
  const int syncs =
      serverSyncsAtGrant.value_or(granted ? granted->wallet().ServerDiamondSyncs() : -1);
  // Captures copies, since it may run long after this method has returned, when the last screen
  // closes. The payout is started before the caller's end action.
  auto fly = [totals, sourceItemType, sourceItemName, syncs, end = std::move(endAnimationAction)] {
    RewardFlyingCurrencyAfterAnimation(totals, sourceItemType, sourceItemName, syncs);
    if (end) end();
  };
  // The totals can hold something even when there are no records: a reply with nothing but
  // challenge currency adds no record and is paid out right away.
  if (!showAnimations || records.empty()) {
    // Nothing is shown, but what the owners wanted done after their reveals still happens.
    for (const RewardAnimationInfoPtr& record : records) record->OnPSEnded();
    fly();
    return;
  }
  RewardHooks::Get().queueMultiRewardAnimation(std::move(records), rewardMessage, std::move(fly));
}

// Handles one item in one of three ways: credit it now and add a record, add it to the totals for
// the payout at the end, or pass it to its owner. Cards and salvaged equipment do not come through
// here; ProcessRewardList deals with them itself.
void RewardModel::ProcessReward(RewardAnimationInfoList& records, const RewardGrant& info,
                                Totals& totals) {
  const RewardHooks& hooks = RewardHooks::Get();
  const RewardID id = info.rewardId;
  const int amount = info.amount;
  auto analytics = [&](const char* resource, const ZVDouble& value) {
    hooks.logResourceSource(resource, value, info.sourceItemType, info.sourceItemName);
  };
  switch (id) {
    case RewardID::MonsterGold: {
      // Worked out once, at the grant. The record and the later payout use this same figure, so
      // they agree even if the stage changes during the reveal.
      const ZVDouble gold = GetDailyRewardGold(amount);
      totals.totalMonsterGoldAmount += gold;
      records.push_back(Record<GoldRewardAnimationInfo>(gold, nullptr));
      return;
    }
    case RewardID::Relics:
    case RewardID::ExactRelics:
      // An exact amount is granted as it stands; both kinds are relics the server decided.
      if (PlayerModel* player = Player(id)) {
        player->wallet().AddRelics(info.count, false);
        records.push_back(Record<RelicRewardAnimationInfo>(info.count, nullptr));
        analytics("Relics", info.count);
      }
      return;
    case RewardID::SeasonalRelics:
      if (PlayerModel* player = Player(id)) {
        player->wallet().AddSeasonalRelics(info.count, false);
        records.push_back(Record<SeasonalRelicRewardAnimationInfo>(info.count, nullptr));
        analytics("SeasonalRelics", info.count);
      }
      return;
    case RewardID::EquipmentSet:
      platform::LogError(kLog,
                         "Equipment set shouldn't be rewarded. Instead individual equipment items "
                         "should be rewarded");
      return;
    case RewardID::SkillPoint:
      if (PlayerModel* player = Player(id)) {
        player->currencies().AddSkillPoints(amount);
        // The points are credited in one call but revealed one by one: 7 points give seven
        // records, which fill two screens of five.
        for (int i = 0; i < amount; ++i) {
          records.push_back(Record<SkillPointRewardAnimationInfo>(1, nullptr));
        }
      }
      return;
    case RewardID::ChestTokens:
      if (PlayerModel* player = Player(id)) {
        // The item carries the server's counters: only what the client lacks is new.
        const int serverBalance =
            DataInt(info.data, "chest_tokens", 0) - DataInt(info.data, "chest_tokens_spent", 0);
        // With chest_tokens 12 and chest_tokens_spent 5 the server's balance is 7; a client
        // holding 4 gets 3. If the client already has 7 or more, nothing is added and nothing is
        // shown. The item's count plays no part.
        const int added = serverBalance - player->currencies().chestTokens();
        if (added > 0) {
          player->currencies().AddChestToken(added);
          records.push_back(Record<ChestTokenRewardAnimationInfo>(added, nullptr));
        }
      }
      return;
    case RewardID::EquipmentSalvageDiamonds:
      // Without this a zero amount would still get a reveal record, and a negative one would
      // reduce what other items of the reply added.
      if (amount <= 0) return;
      totals.totalEquipmentSalvagedDiamonds += amount;
      {
        records.push_back(Record<DiamondRewardAnimationInfo>(
            amount, LocalizationModel::GetLocalizedString("SALVAGE_EQUIPMENT_DIAMONDS"), nullptr));
      }
      return;
    // The wallet is not touched here. The diamonds wait in the totals so that they are added when
    // they fly, after the reveal.
    case RewardID::Diamonds:
      if (amount <= 0) return;
      totals.totalRewardDiamonds += amount;
      records.push_back(Record<DiamondRewardAnimationInfo>(amount, "", nullptr));
      analytics("Diamonds", ZVDouble(amount));
      return;
    case RewardID::GorakPoints:
      if (PlayerModel* player = Player(id)) {
        player->currencies().AddGorakPoints(amount);
        records.push_back(Record<GorakPointRewardAnimationInfo>(amount, nullptr));
      }
      return;
    case RewardID::EquipmentShards:
      if (PlayerModel* player = Player(id)) {
        player->currencies().AddShards(amount);
        records.push_back(Record<EquipmentShardRewardAnimationInfo>(amount, nullptr));
        analytics("Shards", ZVDouble(amount));
      }
      return;
    case RewardID::RaidWildcard:
      if (PlayerModel* player = Player(id)) {
        player->currencies().AddWildcardCurrency(amount);
        records.push_back(Record<WildCardCurrencyRewardAnimation>(amount));
      }
      return;
    case RewardID::ChallengePoints:
      if (PlayerModel* player = Player(id)) {
        player->currencies().AddChallengePoints(amount);
        records.push_back(Record<ChallengePointsRewardAnimationInfo>(amount, nullptr));
      }
      return;
    case RewardID::SkillResetToken:
      if (PlayerModel* player = Player(id)) {
        player->currencies().AddSkillTreeResetTokens(amount);
        records.push_back(Record<SkillTreeResetTokenRewardAnimationInfo>(amount, nullptr));
      }
      return;
    case RewardID::GorakResearchPoints:
      if (PlayerModel* player = Player(id)) {
        player->currencies().OffsetGorakResearchPointsRecievedServer(amount);
        records.push_back(Record<GorakResearchPointsRewardAnimationInfo>(amount, nullptr));
      }
      return;
    case RewardID::HolidayCurrency:
      // Several holiday items in one reply add up; each is credited when the icons fly.
      totals.totalHolidayCurrency += amount;
      records.push_back(Record<HolidayCurrencyRewardAnimation>(amount, nullptr));
      return;
    case RewardID::ChallengeCurrency: totals.totalChallengeCurrency += amount; return;
    // The owner credits the souls right away; the total is kept just for the icons that fly
    // afterwards.
    case RewardID::GorakSouls:
      totals.totalGorakSouls += amount;
      GrantToOwner(records, info);
      return;
    case RewardID::HelperWeapon: {
      // A text that names no hero grants nothing rather than some other hero's weapon.
      const HelperID hero = ParseEnum<HelperID>(info.typeString, true, false, HelperID::None);
      HelperModel* heroes = HelperModel::instance();
      if (hero == HelperID::None || !heroes) {
        platform::LogError(kLog, "Hero weapon for \"" + info.typeString + "\" not granted");
        return;
      }
      heroes->AddHelperWeapon(hero, amount);
      records.push_back(Record<HelperWeaponRewardAnimationInfo>(hero, amount, nullptr));
      return;
    }
    // As with hero weapons, a text that names no scroll parses to None and grants nothing.
    case RewardID::Scroll: {
      const ScrollID scroll = ParseEnum<ScrollID>(info.typeString, true, false, ScrollID::None);
      ClanScrollModel* scrolls = ClanScrollModel::instance();
      if (scroll == ScrollID::None || !scrolls) {
        platform::LogError(kLog, "Scroll \"" + info.typeString + "\" not granted");
        return;
      }
      scrolls->AddScroll(scroll, amount);
      records.push_back(Record<ClanScrollAnimationInfo>(scroll, amount, nullptr));
      return;
    }
    // The owner is looked up first so that its absence stays silent; calling GrantToOwner directly
    // would log an error for an item that grants nothing anyway.
    case RewardID::NumEquipmentSalvage:
      // The equipment hears of the automatic salvage; nothing is granted here.
      if (RewardOwners::Find(id)) GrantToOwner(records, info);
      return;
    // A kind newly added to RewardID also lands here, and is logged as not granted until an owner
    // declares it.
    default:
      // Pets, equipment, perks, raid cards and tickets, raid experience,
      // backgrounds, alchemy, titles, event currencies, stickers, avatars, frames and mystery
      // chests belong to their own models.
      GrantToOwner(records, info);
      return;
  }
}

// Pays out the totals of one batch and must run once for it, as it does not reset them. Each
// currency is handled independently, so a missing player or queue for one does not hold back the
// others.
void RewardModel::RewardFlyingCurrencyAfterAnimation(const Totals& totals,
                                                     const std::string& sourceItemType,
                                                     const std::string& sourceItemName,
                                                     int serverSyncsAtGrant) {
  const RewardHooks& hooks = RewardHooks::Get();
  // The server credited these diamonds with the grant: a diamond sync during the animation took
  // its total in, and adding them again on arrival would count them twice.
  auto fly = [serverSyncsAtGrant](PlayerModel& player, int diamonds) {
    // If the counter was 4 at the grant and is 5 now, a sync has already brought the new balance
    // and the credit is skipped. The comparison is left out in challenge mode and when the counter
    // was unknown (-1); then the diamonds are added as usual.
    if (!ZVConst::IsInChallengeMode() && serverSyncsAtGrant >= 0 &&
        player.wallet().ServerDiamondSyncs() != serverSyncsAtGrant) {
      platform::LogInfo(kLog, std::to_string(diamonds) +
                                  " reward diamonds were counted by a sync during the animation");
      return;
    }
    player.wallet().AddDiamondsWithAnimation(diamonds, DiamondTransactionType::Server);
  };
  if (totals.totalRewardDiamonds >= 1) {
    if (PlayerModel* player = Player(RewardID::Diamonds)) {
      fly(*player, totals.totalRewardDiamonds);
      hooks.logResourceSource("Diamonds", ZVDouble(totals.totalRewardDiamonds), sourceItemType,
                              sourceItemName);
    }
  }
  if (totals.totalEquipmentSalvagedDiamonds >= 1) {
    if (PlayerModel* player = Player(RewardID::EquipmentSalvageDiamonds)) {
      fly(*player, totals.totalEquipmentSalvagedDiamonds);
      // The notification and the analytics entry follow even when the credit was left to a sync,
      // because the player has received the diamonds either way.
      if (NotificationModel* toasts = NotificationModel::instance()) {
        toasts->ShowNotification(LocalizationModel::GetLocalizedStringFormat(
                                     "DIAMONDS_FOR_SELLING_EQUIPMENT",
                                     std::to_string(totals.totalEquipmentSalvagedDiamonds)) +
                                     " " + ZVConst::TEXT_SPRITE_DIAMOND(),
                                 5.0f);
      }
      hooks.logResourceSource("Diamonds", ZVDouble(totals.totalEquipmentSalvagedDiamonds),
                              "Equipment", "Salvage.Auto");
    }
  }
  if (totals.totalHolidayCurrency > 0) {
    // The icons credit the holiday event as they start.
    if (HolidayCurrencyQueue* queue = HolidayCurrencyQueue::instance()) {
      queue->FlyInHUD(totals.totalHolidayCurrency, platform::Vector3{0, 0, 0}, 10);
    } else {
      // Without the queue the event is credited directly and no icons fly. Just one of the two
      // branches may run, since the icons bring their own credit.
      DropsHooks::Get().addHolidayCurrency(totals.totalHolidayCurrency);
    }
  }
  // Uses the diamond animation of the wallet with its own transaction type, and does not pass
  // through the sync comparison that reward diamonds go through.
  if (totals.totalChallengeCurrency > 0) {
    if (PlayerModel* player = Player(RewardID::ChallengeCurrency)) {
      player->wallet().AddDiamondsWithAnimation(totals.totalChallengeCurrency,
                                                DiamondTransactionType::ChallengeCurrency);
    }
  }
  if (totals.totalGorakSouls >= 1) hooks.flyGorakSouls(totals.totalGorakSouls);
  if (totals.totalMonsterGoldAmount > ZVDouble::Zero) {
    if (CoinsQueue* coins = CoinsQueue::instance()) {
      // The coins credit the gold as they land.
      coins->FlyInGame(totals.totalMonsterGoldAmount, platform::Vector3{0, 0, 0},
                       CoinDropSource::RewardAnimation, 10);
    } else if (PlayerModel* player = Player(RewardID::MonsterGold)) {
      // Stands in for the landing coins when there is no coin queue, so the gold is paid without
      // the animation.
      player->wallet().AddGold(totals.totalMonsterGoldAmount);
    }
  }
}

// The result is the perk's RewardID name without the "Perk" prefix. A table is needed because the
// words can change places: "make_it_rain_clan" becomes "ClanMakeItRain". Unknown text gives
// "None", not an empty string.
std::string RewardModel::ConvertServerToPerkID(std::string_view perkType) {
  if (perkType == "make_it_rain") return "MakeItRain";
  if (perkType == "make_it_rain_clan") return "ClanMakeItRain";
  if (perkType == "doom") return "Doom";
  if (perkType == "mana_potion") return "ManaPotion";
  if (perkType == "power_of_swipe") return "PowerOfSwipe";
  if (perkType == "double_damage") return "DoubleDamage";
  return "None";
}

// Merges plain amounts of the same kind and leaves the other entries as they are. Diamonds 5,
// Avatar 3, Diamonds 7 becomes Avatar 3, Diamonds 12: untouched entries come first in their old
// order, sums after them. The three output lists are cleared first and stay parallel, with an
// empty item id for each sum.
void RewardModel::CombineRewards(const RewardClass& reward, std::vector<RewardID>& newIds,
                                 std::vector<std::string>& newValues,
                                 std::vector<std::string>& newItemIds) {
  newIds.clear();
  newValues.clear();
  newItemIds.clear();
  // A list of pairs instead of a map keeps the sums in the order in which the kinds first appear.
  // The wide type holds totals beyond int, such as 2,000,000,000 twice.
  std::vector<std::pair<RewardID, long long>> sums;
  const int count = reward.GetNumRewards();
  for (int i = 0; i < count; ++i) {
    const RewardID id = reward.RewardTypes[i];
    const std::optional<std::string>& value = reward.RewardValues[i];
    // The item id list may be shorter than the others; a missing or null entry counts as no id.
    // The types and values are read without such a check, so both must cover GetNumRewards
    // entries.
    const std::string itemId = i < static_cast<int>(reward.RewardItemIDs.size())
                                   ? reward.RewardItemIDs[i].value_or("")
                                   : std::string();
    std::optional<int> number = RewardClass::ParseInt(value);
    // Values of these kinds are not added up even when they are numbers: avatars 3 and 4 stay two
    // entries and do not turn into avatar 7.
    const bool kept = id == RewardID::Avatar || id == RewardID::Equipment ||
                      id == RewardID::ProfileBackgroundPlayer ||
                      id == RewardID::ProfileBackgroundRaid;
    // An entry with an item id stays separate, because a sum could not say which item it belongs
    // to. Text that is not a number is passed on unchanged.
    if (itemId.empty() && number && !kept) {
      auto found = std::find_if(sums.begin(), sums.end(), [id](auto& s) { return s.first == id; });
      if (found == sums.end()) {
        sums.emplace_back(id, *number);
      } else {
        found->second += *number;
      }
      continue;
    }
    newIds.push_back(id);
    newValues.push_back(value.value_or(""));
    newItemIds.push_back(itemId);
  }
  for (const auto& [id, sum] : sums) {
    newIds.push_back(id);
    newValues.push_back(std::to_string(sum));
    newItemIds.emplace_back();
  }
}

// Upper-cases the member name without splitting words: MonsterGold gives "REWARD_MONSTERGOLD",
// Mystery_Chest gives "REWARD_MYSTERY_CHEST".
std::string RewardModel::GetRewardStringID(RewardID id) {
  std::string name = Name(id);
  // The cast to unsigned char is required: toupper is undefined for negative char values.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return "REWARD_" + name;
}

// The multiplier counts thousandths of the gold at a reference stage, so 1000 pays that gold in
// full and 500 pays half of it.
ZVDouble RewardModel::GetDailyRewardGold(int rewardMultiplier) {
  PlayerModel* player = PlayerModel::instance();
  double reference = static_cast<double>(ServerVarsModel::goldRewardMaxStageMult) *
                     (player ? player->GetMaxServerStageReached() : 0);
  // The higher of the two stages counts. If the server variable were 0.5 and the highest stage
  // 1000, the reference would be 500; a player now on stage 600 is paid for 600, one on stage 20
  // still for 500. Without a player the current stage alone decides.
  reference = std::max(reference, static_cast<double>(GameFacts::Get().currentStage()));
  const int stage = static_cast<int>(reference);
  const PerkModel* perks = PerkModel::instance();
  // Without the perk model the plain stage gold is used, so the reward is still paid.
  const ZVDouble perkGold =
      perks ? perks->GetPerkGold(stage) : PlayerWallet::GetStageScaleGoldAmount(stage);
  return perkGold * ZVDouble(static_cast<float>(rewardMultiplier) * 0.001f);
}
