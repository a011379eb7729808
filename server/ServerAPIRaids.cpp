// Builders: raids, raid cards, solo and global raids.
#include "foundation/DateTime.h"
#include "server/ServerApiCall.h"
#include "server/ServerGameState.h"
#include "server/ServerVarsModel.h"
#include "server/api/RaidsAPI.h"

using Call = ServerApiCall;
using namespace ServerApiValues;

// The tier and level use the same keys here as in RaidInitiate, so the pair shown in a preview can
// be passed on unchanged.
void ServerAPI::RaidPreview(int tier, int level, Callback cb, Sender sender) {
  Call("/raid/preview")
      .AccountIds()
      .Add("raid_tier", tier)
      .Add("raid_level", level)
      .Send(cb, sender);
}
void ServerAPI::RaidInitiate(int tier, int level, int boostTickets, Callback cb, Sender sender) {
  Call("/raid/initiate")
      .AccountIds()
      .Add("raid_tier", tier)
      .Add("raid_level", level)
      .Add("boost_tickets", boostTickets)
      .Send(cb, sender);
}
void ServerAPI::RaidAttackEligibility(Callback cb, Sender sender) {
  Call("/raid/eligibility").AccountIds().Send(cb, sender);
}
void ServerAPI::RaidCurrent(Callback cb, Sender sender) {
  Call("/raid/current").AccountIds().Send(cb, sender);
}
// Sends the skills, experience and boost flag under the same keys as RaidLogAttack, but without
// the attack data. The isCardBoosted argument is sent as is_attack_boosted in both.
void ServerAPI::RaidValidate(const Dict& skills_used, double client_raid_player_xp,
                             bool isCardBoosted, Callback cb, Sender sender) {
  Call("/raid/validate")
      .AccountIds()
      .Add("skills_used", skills_used)
      .Add("client_raid_player_xp", client_raid_player_xp)
      .Add("is_attack_boosted", isCardBoosted)
      .Send(cb, sender);
}
void ServerAPI::RaidRetire(Callback cb, Sender sender) {
  Call("/raid/retire").AccountIds().Send(cb, sender);
}
// The request is built inside the lambda, so Ids runs when WaitForCredentials invokes it, not when
// this method is called. Moving the Call outside would fill in the identity fields too early. cb
// and sender are captured by value so that they remain valid if the lambda runs after this method
// has returned.
void ServerAPI::RaidCardList(Callback cb, Sender sender) {
  WaitForCredentials([cb, sender] { Call("/raid/card").Ids().Send(cb, sender); }, "RaidCardList");
}
void ServerAPI::RaidCardRemoveFromDeck(const std::string& skill_id, Callback cb, Sender sender) {
  Call("/raid/card/change_deck").Ids().Add("skill_id", skill_id).Send(cb, sender);
}
// The level, quantity and wildcard amount are all supplied by the caller and sent without any
// check against each other. As three neighbouring integers they are easy to swap unnoticed.
void ServerAPI::RaidCardUpgrade(const std::string& skill_id, int level, int quantity,
                                int wildcard_currency, Callback cb, Sender sender) {
  Call("/raid/card/upgrade")
      .Ids()
      .Add("skill_id", skill_id)
      .Add("level", level)
      .Add("quantity", quantity)
      .Add("raid_wildcards", wildcard_currency)
      .Send(cb, sender);
}
void ServerAPI::RaidCardUpgradeAll(Callback cb, Sender sender) {
  Call("/raid/card/upgrade_all").Ids().Send(cb, sender);
}
// Combines the caller's attack data with one value from shared state: the clan raid reset time,
// read when the request is built and formatted by IsoUtc. The solo version sends neither a reset
// time, a boost flag nor a share log.
void ServerAPI::RaidLogAttack(const Dict& attacks, const Dict& event_log, const Dict& skills_used,
                              double client_raid_player_xp, bool isCardBoosted,
                              const std::string& attackShare, Callback cb, Sender sender) {
  Call("/raid/log_attack")
      .Ids()
      .Add("attacks", attacks)
      .Add("event_log", event_log)
      .Add("skills_used", skills_used)
      .Add("client_raid_player_xp", client_raid_player_xp)
      .Add("attacks_reset_time", IsoUtc(ServerGameState::Get().clanRaidAttacksResetTime()))
      .Add("is_attack_boosted", isCardBoosted)
      .Add("attack_share_log", attackShare)
      .Send(cb, sender);
}
void ServerAPI::RaidPreviousLeaderboard(Callback cb, Sender sender) {
  Call("/raid/previous_raid_leaderboard").AccountIds().Send(cb, sender);
}
void ServerAPI::RaidDetailedLeaderboard(int raidID, Callback cb, Sender sender) {
  Call("/raid/detailed_raid_leaderboard").AccountIds().Add("raid_id", raidID).Send(cb, sender);
}
// targetStates is already text and is forwarded as it stands, so the caller must do any encoding.
// The id argument is sent as enemy_id.
void ServerAPI::RaidTarget(const std::string& id, const std::string& targetStates, Callback cb,
                           Sender sender) {
  Call("/raid/target")
      .AccountIds()
      .Add("enemy_id", id)
      .Add("target_states", targetStates)
      .Send(cb, sender);
}
void ServerAPI::RaidAttackHistory(Callback cb, Sender sender) {
  Call("/raid/attack_share_log").AccountIds().Send(cb, sender);
}
void ServerAPI::MasterTierCurrent(Callback cb, Sender sender) {
  Call("/raid/master_tier").AccountIds().Send(cb, sender);
}
void ServerAPI::SoloRaidInitiate(int floorId, Callback cb, Sender sender) {
  Call("/solo_raid/initiate").AccountIds().Add("floor_id", floorId).Send(cb, sender);
}
void ServerAPI::SoloRaidRetry(int floorId, Callback cb, Sender sender) {
  Call("/solo_raid/retry").AccountIds().Add("floor_id", floorId).Send(cb, sender);
}
// forced affects only the Cache step. The leaderboard below has its own duration setting, so the
// two can expire at different rates.
void ServerAPI::SoloRaidCurrent(Callback cb, bool forced, Sender sender) {
  Call("/solo_raid")
      .Cache(ServerVarsModel::soloRaidCurrentCacheExpirySeconds, forced)
      .AccountIds()
      .Send(cb, sender);
}
// Takes the player's raid experience from ServerGameState, whereas SoloRaidLogAttack expects it as
// an argument. The two requests may therefore report different values if the state changes between
// them.
void ServerAPI::SoloRaidValidate(int floorId, const Dict& skills_used, Callback cb, Sender sender) {
  Call("/solo_raid/validate")
      .AccountIds()
      .Add("floor_id", floorId)
      .Add("skills_used", skills_used)
      .Add("client_raid_player_xp", ServerGameState::Get().playerRaidXP())
      .Send(cb, sender);
}
void ServerAPI::SoloRaidLeaderboard(Callback cb, bool forced, Sender sender) {
  Call("/solo_raid/leaderboards")
      .Cache(ServerVarsModel::soloRaidLeaderboardCacheExpirySeconds, forced)
      .AccountIds()
      .Send(cb, sender);
}
void ServerAPI::SoloRaidLogAttack(int floorId, const Dict& attacks, const Dict& event_log,
                                  const Dict& skills_used, double client_raid_player_xp,
                                  Callback cb, Sender sender) {
  Call("/solo_raid/log_attack")
      .Ids()
      .Add("floor_id", floorId)
      .Add("attacks", attacks)
      .Add("event_log", event_log)
      .Add("skills_used", skills_used)
      .Add("client_raid_player_xp", client_raid_player_xp)
      .Send(cb, sender);
}
// The trailing slash is part of the path string, unlike in the other raid paths, so keep it when
// editing.
void ServerAPI::GlobalRaidCurrent(Callback cb, bool forced, Sender sender) {
  Call("/global_raid/")
      .Cache(ServerVarsModel::globalRaidInfoCacheTime, forced)
      .AccountIds()
      .Send(cb, sender);
}
// The reset time comes from the caller here, while RaidLogAttack reads its own from the game
// state. Both pass through IsoUtc, so the field has the same format in each.
void ServerAPI::GlobalRaidLogAttack(double damage, int taps, const DateTime& attacksResetTime,
                                    Callback cb, Sender sender) {
  Call("/global_raid/attack")
      .Ids()
      .Add("damage", damage)
      .Add("taps", taps)
      .Add("attacks_reset_time", IsoUtc(attacksResetTime))
      .Send(cb, sender);
}
// The phase sent is one lower than the argument: phase 1 goes out as 0 and phase 4 as 3. Callers
// must not subtract beforehand, and passing 0 would send -1, since there is no lower bound here.
void ServerAPI::GlobalRaidCollectReward(int phaseId, Callback cb, Sender sender) {
  Call("/global_raid/rewards/collect").AccountIds().Add("phase_id", phaseId - 1).Send(cb, sender);
}
void ServerAPI::GlobalRaidActivityFeed(int lastMessageTimestamp, Callback cb, Sender sender) {
  Call call("/global_raid/activity_feed");
  call.AccountIds();
  // -1 is the marker for no previous message and leaves the key out. Any other value is sent,
  // including 0.
  if (lastMessageTimestamp != -1) call.Add("last_message_timestamp", lastMessageTimestamp);
  call.Send(cb, sender);
}
// Waits in the same way as RaidCardList, and the label names this method to WaitForCredentials.
// The time offset is worked out inside the lambda too, so it reflects the moment the request is
// built rather than the moment the list was asked for.
void ServerAPI::CardShopGetList(Callback cb, Sender sender) {
  WaitForCredentials(
      [cb, sender] {
        Call("/raid/card/shop")
            .AccountIds()
            .Add("time_offset_minutes", TimeOffsetMinutes())
            .Send(cb, sender);
      },
      "CardShopGetList");
}
// Builds its request straight away instead of going through WaitForCredentials as the list does,
// so the identity fields must already be available when it is called.
void ServerAPI::CardShopPurchaseItem(const std::string& shopID, Callback cb, Sender sender) {
  Call("/raid/card/shop/purchase").AccountIds().Add("shop_id", shopID).Send(cb, sender);
}
