// Builders: events, endgame, challenge tournaments, minigames and account.
#include "server/ServerApiCall.h"
#include "server/ServerGameState.h"
#include "server/ServerVarsModel.h"
#include "server/api/AccountAPI.h"
#include "server/api/ChallengeAPI.h"
#include "server/api/EndgameAPI.h"
#include "server/api/EventsAPI.h"
#include "server/api/MinigamesAPI.h"
#include "server/api/ProfileAPI.h"
#include "server/api/PurchasesAPI.h"
#include "server/api/QuestsAPI.h"
#include "server/api/ReportsAPI.h"

using Call = ServerApiCall;
using namespace ServerApiValues;

// Builds the request in a temporary Call and sends it within one expression, so nothing outlives
// the statement. The path goes to the constructor, the middle steps fill in fields, and Send comes
// last because it hands over cb and sender. Anything a request needs has to be added before that
// step.
void ServerAPI::GetScheduledEvent(Callback cb, Sender sender) {
  Call("/scheduled_event/get").AccountIds().Send(cb, sender);
}
void ServerAPI::GetHolidayEvent(Callback cb, Sender sender) {
  Call("/holiday_event/get").AccountIds().Send(cb, sender);
}
// Claims the reward at one index for one or more reward tracks. The track selection always travels
// as a list, even when a single track is requested, so reward_types keeps the same shape in both
// cases.
void ServerAPI::CollectHolidayEventReward(int rewardIndex, const std::string& rewardCollectionType,
                                          Callback cb, Sender sender) {
  // "All" is a local shorthand and is never sent itself. It expands to the three names, so "All"
  // yields a list of Free, SeasonPass and SuperSeasonPass, while "Free" yields a list holding just
  // Free. The match is exact, and any other text passes through unchecked as the only entry. A new
  // track has to be added here to be covered by "All".
  Names types = rewardCollectionType == "All" ? Names{"Free", "SeasonPass", "SuperSeasonPass"}
                                              : Names{rewardCollectionType};
  Call("/holiday_event/claim_reward")
      .AccountIds()
      .Add("holiday_event_reward_index", rewardIndex)
      .CurrentStage()
      .Add("reward_types", NameList(types))
      .Send(cb, sender);
}
// Uses the same holiday_event_reward_index key as the ordinary claim but a different path, and
// sends no reward_types. The two index arguments are therefore told apart only by which method is
// called.
void ServerAPI::CollectHolidayEventBonusReward(int rewardIndex, Callback cb, Sender sender) {
  Call("/holiday_event/claim_bonus_bank_reward")
      .AccountIds()
      .Add("holiday_event_reward_index", rewardIndex)
      .CurrentStage()
      .Send(cb, sender);
}
// Sends neither an index nor reward types, so the client makes no selection here; only the
// identity and stage steps shape the request.
void ServerAPI::CollectAllHolidayEventReward(Callback cb, Sender sender) {
  Call("/holiday_event/bulk_claim_reward").AccountIds().CurrentStage().Send(cb, sender);
}
// An absent floors value leaves the key out. A vector that is present but empty still adds floors,
// as an empty list, so callers who want no filter should pass nullopt rather than an empty vector.
void ServerAPI::GetDungeonQuest(const std::optional<std::vector<int>>& floors, Callback cb,
                                Sender sender) {
  Call call("/dungeon_quest/get");
  // The results of these steps are discarded, which works because each one changes call in place.
  // A named local is needed here since a field is added conditionally between the first step and
  // Send.
  call.AccountIds();
  if (floors) call.Add("floors", IntList(*floors));
  call.Send(cb, sender);
}
// Reports tiles for one floor. The floor number is sent in every case, while the tile rows are
// optional.
void ServerAPI::DungeonQuestDiscover(int floor,
                                     const std::optional<std::vector<std::vector<int>>>& tiles,
                                     Callback cb, Sender sender) {
  Call call("/dungeon_quest/discover");
  call.AccountIds().Add("floor", floor);
  // Each inner vector becomes its own list, so {{1, 2}, {3}} is sent as [[1,2],[3]] and row order
  // is kept. Rows may differ in length, as nothing here pads or checks them. An outer vector that
  // is present but empty still adds tiles_discovered, whereas nullopt omits it.
  if (tiles) {
    platform::Json rows = platform::Json::array();
    for (const auto& row : *tiles) rows.push_back(IntList(row));
    // The rows are moved because they are not used again; reading them after this line would see a
    // moved-from value.
    call.Add("tiles_discovered", std::move(rows));
  }
  call.Send(cb, sender);
}
void ServerAPI::GetAlchemyEvent(Callback cb, Sender sender) {
  Call("/alchemy_event/get").AccountIds().Send(cb, sender);
}
// One request covers the whole batch through num_crafts, so callers need not loop. The ingredients
// go out under separate keys in argument order, with no sorting and no check for equal ingredients
// or a count of zero.
void ServerAPI::AlchemyEventCraft(int ingredient1, int ingredient2, int numCraft, Callback cb,
                                  Sender sender) {
  Call("/alchemy_event/craft")
      .AccountIds()
      .Add("ingredient1", ingredient1)
      .Add("ingredient2", ingredient2)
      .Add("num_crafts", numCraft)
      .Send(cb, sender);
}
void ServerAPI::AlchemyEventCollectAchievement(const std::string& achievementType, Callback cb,
                                               Sender sender) {
  Call("/alchemy_event/achievements/collect")
      .AccountIds()
      .Add("achievement_type", achievementType)
      .Send(cb, sender);
}
// The cache duration is read from ServerVarsModel on each call, so a changed setting applies to
// the next request. forced is handed to the same Cache step and is not sent as a field.
void ServerAPI::BombGameEventGet(Callback cb, bool forced, Sender sender) {
  Call("/bomb_game/get")
      .Cache(ServerVarsModel::bombGameEventGetCacheSecs, forced)
      .AccountIds()
      .Send(cb, sender);
}
// The index is sent as given, with no range check, so the caller has to supply a valid one.
void ServerAPI::BombGameEventOpen(int index, Callback cb, Sender sender) {
  Call("/bomb_game/open").AccountIds().Add("open_index", index).Send(cb, sender);
}
// Marked with SpendsDiamonds but not DiamondCounters, unlike the challenge shop purchase, which
// uses both. Treat them as two separate steps when copying this chain.
void ServerAPI::BombGameEventPurchaseCurrency(Callback cb, Sender sender) {
  Call("/bomb_game/purchase_currency").AccountIds().SpendsDiamonds().Send(cb, sender);
}
void ServerAPI::BombGameEventLeaderboard(Callback cb, Sender sender) {
  Call("/bomb_game/leaderboard").Ids().Send(cb, sender);
}
// The stage comes from the argument rather than from the CurrentStage step, so the caller decides
// which stage is recorded as the score.
void ServerAPI::EndgameSaveScore(int currentStage, Callback cb, Sender sender) {
  Call("/season/save_score").Ids().Add("stage", currentStage).Send(cb, sender);
}
void ServerAPI::EndgameLeaderboard(Callback cb, bool forced, Sender sender) {
  Call("/season/leaderboard/current")
      .Cache(ServerVarsModel::endgameCacheExpiryTimeInSeconds, forced)
      .Ids()
      .Send(cb, sender);
}
// Shares its cache duration setting with EndgameLeaderboard, so tuning that one value affects both
// boards. The paths differ, and each call passes its own forced flag.
void ServerAPI::EndgamePreviousLeaderboard(Callback cb, bool forced, Sender sender) {
  Call("/season/leaderboard/previous")
      .Cache(ServerVarsModel::endgameCacheExpiryTimeInSeconds, forced)
      .Ids()
      .Send(cb, sender);
}
// The events are put through ServerRequest::WriteJson before being added, while other builders
// hand a Dict straight to Add. Dropping that conversion would change what is stored under events.
void ServerAPI::SendDataWarehouseEvents(const Dict& dataWarehouseEvents, Callback cb,
                                        Sender sender) {
  Call("/dw/events")
      .Ids()
      .Add("events", ServerRequest::WriteJson(dataWarehouseEvents))
      .Send(cb, sender);
}
// Takes no sender, which is why it ends in SendWithoutSender instead of Send.
void ServerAPI::RegisterChallenge(Callback cb) {
  Call("/challenge_tournament/join").Ids().SendWithoutSender(cb);
}
void ServerAPI::ChallengeLeaderboard(Callback cb, bool forced, Sender sender) {
  Call("/challenge_tournament/leaderboard")
      .Cache(ServerVarsModel::challengeTournamentLeaderboardRefreshCooldown, forced)
      .AccountIds()
      .Send(cb, sender);
}
void ServerAPI::ChallengeTournamentSubmitScore(int currentStage, Callback cb, Sender sender) {
  Call("/challenge_tournament/leaderboard/submit")
      .Ids()
      .Add("stage", currentStage)
      .Send(cb, sender);
}
void ServerAPI::GetChallengeTournament(Callback cb, Sender sender) {
  Call("/challenge_tournament").Ids().Send(cb, sender);
}
void ServerAPI::ChallengeTournamentShop(Callback cb, Sender sender) {
  Call("/challenge_tournament/shop/currency").Ids().Send(cb, sender);
}
void ServerAPI::ChallengeTournamentShopRefresh(Callback cb, Sender sender) {
  Call("/challenge_tournament/shop/currency/refresh").Ids().Send(cb, sender);
}
// Here forced is the last parameter, after sender, while the other cached builders take it
// directly after cb. Check the argument order when moving a call from one to the other.
void ServerAPI::ChallengeTournamentPointsShop(Callback cb, Sender sender, bool forced) {
  Call("/challenge_tournament/shop/points")
      .Cache(ServerVarsModel::challengeTournamentShopCacheDurationSecs, forced)
      .Ids()
      .Send(cb, sender);
}
void ServerAPI::ChallengeTournamentCollectReward(Callback cb, Sender sender) {
  Call("/challenge_tournament/reward/collect").Ids().Send(cb, sender);
}
// Both IDs are plain strings and the section comes first in the parameter list, so swapped
// arguments would compile and send each value under the wrong key. This purchase carries both
// diamond steps; the points shop purchase below carries neither.
void ServerAPI::ChallengeTournamentShopPurchase(const std::string& sectionId,
                                                const std::string& productId, Callback cb,
                                                Sender sender) {
  Call("/challenge_tournament/shop/currency/purchase")
      .AccountIds()
      .Add("product_id", productId)
      .Add("section_id", sectionId)
      .SpendsDiamonds()
      .DiamondCounters()
      .Send(cb, sender);
}
// Keeps the same section-then-product argument order and the same two keys as the currency shop
// purchase. Only the path and the missing diamond steps set them apart.
void ServerAPI::ChallengeTournamentPointsShopPurchase(const std::string& sectionId,
                                                      const std::string& productId, Callback cb,
                                                      Sender sender) {
  Call("/challenge_tournament/shop/points/purchase")
      .AccountIds()
      .Add("product_id", productId)
      .Add("section_id", sectionId)
      .Send(cb, sender);
}
void ServerAPI::ChallengeTournamentCurrencyLeaderboard(Callback cb, Sender sender) {
  Call("/challenge_tournament/lifetime_points_leaderboard").AccountIds().Send(cb, sender);
}
void ServerAPI::MinigamesGet(Callback cb, Sender sender) {
  Call("/minigames/get_minigames").AccountIds().Send(cb, sender);
}
// The progress is read from ServerGameState while the request is being built, so local quest
// changes must be recorded there before this is called.
void ServerAPI::QuestsSync(Callback cb, Sender sender) {
  Call("/minigames_quest/sync")
      .AccountIds()
      .Add("client_quest_progress", ServerGameState::Get().questClientProgressDict())
      .Send(cb, sender);
}
// Sends the full client progress along with the quest being collected, using the same key as
// QuestsSync. Both take it from the same accessor, so a change to that data reaches both requests.
void ServerAPI::QuestsCollect(const std::string& questId, Callback cb, Sender sender) {
  Call("/minigames_quest/collect")
      .AccountIds()
      .Add("quest_id", questId)
      .Add("client_quest_progress", ServerGameState::Get().questClientProgressDict())
      .Send(cb, sender);
}
void ServerAPI::QuestsGetShop(Callback cb, Sender sender) {
  Call("/minigames_quest/exchange/list").AccountIds().Send(cb, sender);
}
// The count goes out as buy_amount exactly as passed; zero and negative values are not filtered
// here.
void ServerAPI::QuestsShopPurchase(int dealId, int buyCount, Callback cb, Sender sender) {
  Call("/minigames_quest/exchange/purchase")
      .AccountIds()
      .Add("deal_id", dealId)
      .Add("buy_amount", buyCount)
      .Send(cb, sender);
}
void ServerAPI::MinigameClanPrestigeLeaderboard(Callback cb, Sender sender) {
  Call("/minigames_clan_prestige_race/leaderboard").AccountIds().Send(cb, sender);
}
void ServerAPI::MinigameClanPrestigeContributionLeaderboard(Callback cb, Sender sender) {
  Call("/minigames_clan_prestige_race/leaderboard/clan").AccountIds().Send(cb, sender);
}
void ServerAPI::MinigamePrestigeRaceLeaderboard(Callback cb, Sender sender) {
  Call("/minigames_solo_prestige_race/leaderboard").AccountIds().Send(cb, sender);
}
void ServerAPI::RateGame(int rating, Callback cb, Sender sender) {
  Call("/player/rate").AccountIds().Add("rating", rating).Send(cb, sender);
}
// Takes the product plus two optional details, under the same item_id and selection_bundle_indexes
// keys that ValidatePurchase uses. For a bundle "b1" with slots {0, 2}, the request gains item_id
// "b1" and selection_bundle_indexes [0,2].
void ServerAPI::PrepurchaseValidation(const std::string& productCode, Callback cb, Sender sender,
                                      const OptText& bundleID,
                                      const std::optional<std::vector<int>>& selectionSlotIndexes) {
  Call call("/purchase/prevalidate");
  call.AccountIds().Add("product", productCode);
  // The optional is tested before it is dereferenced, and that order must stay. A missing bundle
  // ID and an empty one are treated alike: neither adds item_id.
  if (bundleID && !bundleID->empty()) call.Add("item_id", *bundleID);
  // Unlike floors in GetDungeonQuest, an empty list is dropped here, so the key appears only when
  // at least one slot is selected.
  if (selectionSlotIndexes && !selectionSlotIndexes->empty()) {
    call.Add("selection_bundle_indexes", IntList(*selectionSlotIndexes));
  }
  call.Send(cb, sender);
}
// This request and its cancel counterpart both include IgnoreTeapot, which no other builder in
// this group uses. Keep the two in step if that handling changes.
void ServerAPI::AccountDeletionRequest(Callback cb, Sender sender) {
  Call("/account/schedule_deletion").AccountIds().IgnoreTeapot().Send(cb, sender);
}
void ServerAPI::AccountDeletionCancelRequest(Callback cb, Sender sender) {
  Call("/account/cancel_deletion").AccountIds().IgnoreTeapot().Send(cb, sender);
}
