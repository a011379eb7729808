// Builders: shop, ad chests, daily rewards, announcements and perks.
#include "foundation/DateTime.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVConst.h"
#include "server/ServerApiCall.h"
#include "server/ServerGameState.h"
#include "server/ServerLoadState.h"
#include "server/api/AchievementsAPI.h"
#include "server/api/AnnouncementsAPI.h"
#include "server/api/FairiesAPI.h"
#include "server/api/ProfileAPI.h"
#include "server/api/ShopAPI.h"

using Call = ServerApiCall;
using namespace ServerApiValues;

namespace {
// Reads the chest names from the game state anew on each call, so the list in a request is the one
// current when the builder runs. ShopGetList, ShopPurchaseItem and ShopAdChest share it under the
// key chest_type_list.
platform::Json ChestTypes() {
  return NameList(ServerGameState::Get().chestTypeStringList());
}
}  // namespace

void ServerAPI::GetFatFairyReward(Callback cb, Sender sender) {
  Call("/fairy/fat_fairy_reward").AccountIds().Send(cb, sender);
}
void ServerAPI::GetEventBundleShop(const std::string& panelType, const std::string& eventType,
                                   Callback cb, Sender sender) {
  Call("/shop/bundle_panel/list")
      .AccountIds()
      .Add("panel_type", panelType)
      .Add("event_type", eventType)
      .Send(cb, sender);
}
void ServerAPI::GetEventStoreFreeReward(const std::string& itemId, Callback cb, Sender sender) {
  Call("/shop/bundle_panel/reward").AccountIds().Add("item_id", itemId).Send(cb, sender);
}
void ServerAPI::ShopGetList(int stage, Callback cb, Sender sender) {
  // Minutes to add to UTC for the player's zone, less the server clock correction: a player at
  // UTC+5:30 with no correction sends 330.
  int offset = TimeOffsetMinutes();
  Call("/shop/list")
      .AccountIds()
      .Add("time_offset_minutes", offset)
      .Add("stage", stage)
      .Add("chest_type_list", ChestTypes())
      .Send(cb, sender);
}
void ServerAPI::ShopGetServerBundles(Callback cb, Sender sender) {
  Call("/shop/server_bundles")
      .AccountIds()
      .Add("client_properties", ServerGameState::Get().bundleBotDict())
      .Send(cb, sender);
}
void ServerAPI::ShopUpdateStage(int stage, Callback cb, Sender sender) {
  Call("/shop/update_shop_level").AccountIds().Add("stage", stage).Send(cb, sender);
}
void ServerAPI::ShopPurchaseItem(const std::string& shopID, Callback cb, Sender sender) {
  // The chain order is the order of the keys in the body, which the endpoint table in the tests
  // checks. The two diamond steps put their three counter keys right after the ids, ahead of
  // current_stage, so moving a step changes the request.
  Call("/shop/purchase")
      .AccountIds()
      .SpendsDiamonds()
      .DiamondCounters()
      .CurrentStage()
      .Add("shop_id", shopID)
      .Add("chest_type_list", ChestTypes())
      .Send(cb, sender);
}
void ServerAPI::ShopPurchaseGoldenEgg(Callback cb, Sender sender) {
  Call("/shop/purchase_egg").AccountIds().SpendsDiamonds().DiamondCounters().Send(cb, sender);
}
void ServerAPI::ShopAdChest(const std::string& chestType, const DateTime& timestampUTC, Callback cb,
                            Sender sender) {
  // The call is held in a variable because a key may still be appended between the chain and Send.
  // This builder uses Ids(), the ServerAPI ids, where its neighbours here use the account model's
  // ids.
  Call call("/shop/ad_chest");
  call.Ids().Add("ad_time", IsoUtc(timestampUTC)).Add("chest_type", chestType);
  // In challenge mode the key is left out altogether, not sent as an empty list.
  if (!ZVConst::IsInChallengeMode()) call.Add("chest_type_list", ChestTypes());
  call.Send(cb, sender);
}
void ServerAPI::CheckHolidayBundle(Callback cb, Sender sender) {
  Call("/shop/check_holiday_bundle").AccountIds().Send(cb, sender);
}
void ServerAPI::RecordHolidayBundleEmail(const std::string& email, Callback cb, Sender sender) {
  Call("/shop/record_holiday_bundle_email").AccountIds().Add("email", email).Send(cb, sender);
}
void ServerAPI::DailyAchievementsGetProgress(Callback cb, Sender sender) {
  Call("/rewards/daily_achievement/progress").AccountIds().Send(cb, sender);
}
void ServerAPI::CollectDailyAchievement(const std::string& achievementType, Callback cb,
                                        Sender sender) {
  // The drop times go out as general text such as "05/01/2024 13:45:10", unlike the ISO form
  // ShopAdChest uses for ad_time.
  Call("/rewards/daily_achievement")
      .AccountIds()
      .Add("achievement_type", achievementType)
      .CurrentStage()
      .Add("equipment_ts_list", GeneralTextList(ServerGameState::Get().equipmentDropTimestamps()))
      .Send(cb, sender);
}
void ServerAPI::GetCurrentMilestone(Callback cb, Sender sender) {
  Call("/milestones/current").AccountIds().Send(cb, sender);
}
void ServerAPI::CollectMilestone(Callback cb, int playerEndgameSeason, Sender sender) {
  Call call("/milestones/collect");
  // The two stages differ in source and in type: stage is the seasonal maximum sent as text, such
  // as "0", while current_stage is the battle stage sent as a number.
  call.AfterSync()
      .AccountIds()
      .Add("stage", std::to_string(GameFacts::Get().seasonalMaxStageReached()))
      .CurrentStage();
  // A season of -1 stands for no season and drops the key; any other value, 0 included, is sent.
  if (playerEndgameSeason != -1) call.Add("season_id", playerEndgameSeason);
  call.Send(cb, sender);
}
void ServerAPI::GetAnnouncements(Callback cb, Sender sender) {
  // An unregistered player gets neither a request nor a callback, so a caller must not wait on cb
  // to finish its own work.
  if (!ServerLoadState::Get().isPlayerRegistered()) return;
  Call("/v3.7/announcements/get").AccountIds().Send(cb, sender);
}
void ServerAPI::PostClanAnnouncement(const std::string& iDescription, Callback cb, Sender sender) {
  Call("/v3.7/announcements/post").AccountIds().Add("description", iDescription).Send(cb, sender);
}
void ServerAPI::CollectAnnouncement(const ServerAnnouncementRef& info, Callback cb, Sender sender) {
  Call call("/v3.7/announcements/collect");
  call.AccountIds()
      .Add("announcement_id", info.announcementID)
      .Add("category", info.category)
      .CurrentStage();
  // Answers are sent only for the exact category "Poll"; for any other category info.pollAnswers
  // is ignored, even when filled.
  if (info.category == "Poll") call.Add("poll_responses", info.pollAnswers);
  call.Send(cb, sender);
}
void ServerAPI::CollectAllAnnouncements(const Names& categories, Callback cb, Sender sender) {
  Call("/v3.7/announcements/categories/collect")
      .AccountIds()
      .Add("categories", NameList(categories))
      .CurrentStage()
      .Send(cb, sender);
}
// Only the announcement id is taken from info, so its category and answers have no effect here.
void ServerAPI::UpdatePollResults(const ServerAnnouncementRef& info, Callback cb, Sender sender) {
  Call("/v3.7/announcements/poll")
      .AccountIds()
      .Add("announcement_id", info.announcementID)
      .Send(cb, sender);
}
void ServerAPI::ActivatePerk(const std::string& perkID, Callback cb, Sender sender) {
  // The mode is read once, so the path and the body cannot disagree.
  bool challenge = ZVConst::IsInChallengeMode();
  Call call(challenge ? "/challenge_tournament/perks/activate" : "/perks/activate");
  call.AccountIds().Add("perk_id", perkID);
  // Only the normal perk path carries the diamond counters and the stage; a challenge request ends
  // at perk_id.
  if (!challenge) call.SpendsDiamonds().DiamondCounters().CurrentStage();
  call.Send(cb, sender);
}
