// The golden endpoint table: every builder's method, path, body keys in order, identity source
// and cache time; then the builders whose bodies have rules beyond a list of keys.
#include "server/ServerAPI.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "foundation/DateTime.h"
#include "server/IAPBackupInfo.h"
#include "server/ServerTestSupport.h"
#include "server/api/AccountAPI.h"
#include "server/api/AchievementsAPI.h"
#include "server/api/AnnouncementsAPI.h"
#include "server/api/ArtifactsAPI.h"
#include "server/api/BuildGuidesAPI.h"
#include "server/api/ChallengeAPI.h"
#include "server/api/ClansAPI.h"
#include "server/api/EndgameAPI.h"
#include "server/api/EquipmentAPI.h"
#include "server/api/EventsAPI.h"
#include "server/api/FairiesAPI.h"
#include "server/api/GorakAPI.h"
#include "server/api/HeroesAPI.h"
#include "server/api/MinigamesAPI.h"
#include "server/api/PetsAPI.h"
#include "server/api/PrestigeAPI.h"
#include "server/api/ProfileAPI.h"
#include "server/api/PurchasesAPI.h"
#include "server/api/QuestsAPI.h"
#include "server/api/RaidsAPI.h"
#include "server/api/ReportsAPI.h"
#include "server/api/SessionAPI.h"
#include "server/api/ShopAPI.h"
#include "server/api/SkillsAPI.h"
#include "server/api/TournamentsAPI.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"

namespace {

using server_test::KeysOf;
using Json = platform::Json;
namespace A = ServerAPI;

// Identity keys: S = ServerAPI ids, P = ServerAPI ids player first, C = account model ids,
// O = ServerAPI advertising id only, N = none.
struct Row {
  // Shown by SCOPED_TRACE when a check fails. A suffix after a slash, as in
  // "ArtifactSalvage/challenge", marks a second row for the same builder with other arguments or
  // another mode.
  const char* name;
  // Takes the callback and calls the builder with fixed sample arguments. Samples from Rows() are
  // captured by value, because the locals they come from are gone by the time the row runs.
  std::function<void(const ServerAPI::Callback&)> call;
  HttpMethod method;
  // The path after the base address and without the query string, which GoldenTable cuts off
  // before comparing.
  const char* path;
  // Only a pointer, so the text must outlive the row. Literals do; a text composed at run time has
  // to go through K in Rows().
  const char* keys;  // space separated, in order
  // Decides which id values GoldenTable expects. S and P expect the same values and differ only in
  // key order, which the keys column checks.
  char ids;
  // Zero means that the reply must not be cached at all. A positive number is the exact time, in
  // seconds, for which the reply must stay live.
  double cacheSeconds;
  // Copied to the fixture's challenge_ before the call, so the builder sees that mode. Rows that
  // leave it out run in normal mode.
  bool challenge = false;
};

// Builds the whole table anew on each call. The composed key texts live in a static vector that is
// emptied at the start, so a second call invalidates the key pointers in a table returned earlier.
// Use one table at a time.
std::vector<Row> Rows() {
  // Short names for the method column. The variable P is the POST method, while the character 'P'
  // in the ids column means player id first.
  const HttpMethod P = HttpMethod::Post, G = HttpMethod::Get;
  // Ends in a space so that a key name can follow directly: ad + "avatar" gives "ad_id player_id
  // avatar".
  const std::string ad = "ad_id player_id ";
  // Begins with a space and ends without one, the reverse of ad. It is appended after a key, and a
  // key that follows it needs its own leading space, as in dc + " current_stage". Without that
  // space two names would run together into one wrong key.
  const std::string dc = " diamond_received_local diamond_received_achievement diamond_spent_local";
  // The last field is an empty object, so the receipt rows built from this sample expect no
  // item_id and no selection_bundle_indexes. The signature "sig" is filled in, and those rows
  // still list no signature key.
  IAPBackupInfo iap{"gems", "rcpt", "sig", "amz", Json::object()};
  // Filler for arguments that take an object. The table checks only key names and ids, so the
  // content matters little here; the encoded values have their own test further down.
  Json obj = Json::object({{"k", 1}});
  Json arr = Json::array({Json::object({{"e", 1}})});
  // The category must be exactly "Poll" for CollectAnnouncement to add poll_responses, which its
  // row expects. UpdatePollResults gets the same object and sends only the id.
  ServerAnnouncementRef poll{42, "Poll", Json::object({{"q1", Json::array({"a"})}})};
  DateTime when(2024, 5, 1, 13, 45, 10, DateTimeKind::Utc);
  static std::vector<std::string> keep;  // keeps composed key texts alive
  // Stores a composed text in keep and returns a pointer into the stored copy. Returning c_str()
  // of the parameter itself would leave the row with a pointer to a destroyed string.
  auto K = [](std::string text) {
    keep.push_back(std::move(text));
    return keep.back().c_str();
  };
  keep.clear();
  // The reserve keeps the pointers valid and is not there for speed. A short std::string usually
  // holds its characters inside the object, so a reallocation of the vector would move them and
  // leave earlier rows pointing at freed memory. Raise the number before the table composes more
  // than 400 texts.
  keep.reserve(400);
  // clang-format off: one builder per line reads as the table it is.
  return {
      // Time, documents, registration and sync.
      {"ServerTime", [](auto cb) { A::ServerTime(cb); }, P, "/server_time", "player_id ad_id", 'P',
       0},
      {"ServerTimeDelayed", [](auto cb) { A::ServerTimeDelayed(cb); }, G, "/server_time_delayed",
       "", 'N', 0},
      {"InfoFilesVersion", [](auto cb) { A::InfoFilesVersion(cb); }, P, "/info_files",
       "player_id ad_id", 'P', 0},
      {"Register", [](auto cb) { A::Register(cb); }, P, "/player/register", "ad_id", 'O', 0},
      {"GetIsAppTrackingEnabled", [](auto cb) { A::GetIsAppTrackingEnabled(cb); }, G,
       "/account/app_tracking", "", 'N', 0},
      {"Sync", [](auto cb) { A::Sync(cb); }, P, "/player/sync", K("ad_id player_id" + dc), 'S', 0},
      // Profile and cosmetics.
      {"GetAvatarAchievementsList", [](auto cb) { A::GetAvatarAchievementsList(cb, {}); }, P,
       "/player/list_unlock_type_achievements", "ad_id player_id", 'S', 60},
      {"ChangeAvatar", [](auto cb) { A::ChangeAvatar("Knight", cb, {}); }, P,
       "/player/change_avatar", K(ad + "avatar"), 'S', 0},
      {"ChangeAvatarFrame", [](auto cb) { A::ChangeAvatarFrame("Gold", cb, {}); }, P,
       "/player/change_avatar", K(ad + "avatar_frame"), 'S', 0},
      {"ChangeAvatarAndFrame", [](auto cb) { A::ChangeAvatarAndFrame("Knight", "Gold", cb, {}); },
       P, "/player/change_avatar", K(ad + "avatar avatar_frame"), 'S', 0},
      {"ChangePlayerTitle", [](auto cb) { A::ChangePlayerTitle(3, cb, {}); }, P,
       "/player/change_title", K(ad + "title_id"), 'S', 0},
      {"SaveBackgroundsToServer", [](auto cb) { A::SaveBackgroundsToServer("b1", "b2", cb, {}); },
       P, "/player/change_background", K(ad + "player_background_id raid_background_id"), 'S', 0},
      {"PlayerProfile", [](auto cb) { A::PlayerProfile(cb, false, {}); }, P, "/player/profile",
       "ad_id player_id", 'S', 300},
      {"PlayerInfo", [](auto cb) { A::PlayerInfo("CODE1", cb, false, {}); }, P, "/player/info",
       K(ad + "player_code"), 'S', 300},
      {"ChangeDisplayName", [](auto cb) { A::ChangeDisplayName("Me", cb, {}); }, P,
       "/player/change_name", K(ad + "display_name"), 'S', 0},
      {"ReportCheater", [](auto cb) { A::ReportCheater("bad", cb, {}); }, P,
       "/player/report_cheater", K(ad + "cheater_id"), 'C', 0},
      {"SetPlayerConfig", [obj](auto cb) { A::SetPlayerConfig(obj, cb, {}); }, P,
       "/player/player_game_configuration", K(ad + "save_string player_server_game_configuration"),
       'S', 0},
      {"GetPlayerAPILink", [](auto cb) { A::GetPlayerAPILink(cb, {}); }, G, "/account/token_link",
       "", 'N', 0},
      // Accounts.
      {"SendPasswordReset", [](auto cb) { A::SendPasswordReset("a@b", cb, {}); }, P,
       "/player/send_password_reset", K(ad + "requested_player_email"), 'S', 0},
      {"CreateAccount", [](auto cb) { A::CreateAccount("a@b", "pw", "en", "fb", cb, {}); }, P,
       "/account/create", K(ad + "email password language current_stage"), 'S', 0},
      {"CreateAccountEmail", [](auto cb) { A::CreateAccountEmail("a@b", "pw", "en", cb, {}); }, P,
       "/account/create", K(ad + "email password language current_stage"), 'S', 0},
      {"CreateAccountFacebook", [](auto cb) { A::CreateAccountFacebook("fb", cb, {}); }, P,
       "/account/create", K(ad + "facebook_token current_stage"), 'S', 0},
      {"CreateAccountApple", [](auto cb) { A::CreateAccountApple("ap", cb, {}); }, P,
       "/account/create", K(ad + "apple_token current_stage"), 'S', 0},
      {"CreateAccountGoogle", [](auto cb) { A::CreateAccountGoogle("gg", cb, {}); }, P,
       "/account/create", K(ad + "google_games_token current_stage"), 'S', 0},
      {"ResetAccount", [](auto cb) { A::ResetAccount(cb, {}); }, P, "/account/reset",
       "ad_id player_id", 'S', 0},
      {"Login", [](auto cb) { A::Login("pw", "fb", cb, {}); }, P, "/account/login",
       K(ad + "password"), 'S', 0},
      {"LoginPassword", [](auto cb) { A::LoginPassword("pw", cb, {}); }, P, "/account/login",
       K(ad + "password"), 'S', 0},
      {"LoginFacebook", [](auto cb) { A::LoginFacebook("fb", cb, {}); }, P, "/account/login",
       K(ad + "facebook_token"), 'S', 0},
      {"LinkFacebook", [](auto cb) { A::LinkFacebook("fb", cb, {}); }, P, "/account/link_facebook",
       K(ad + "facebook_token"), 'S', 0},
      {"ChangePassword", [](auto cb) { A::ChangePassword("pw", cb, {}); }, P,
       "/account/change_password", K(ad + "password"), 'S', 0},
      {"ImportAccountStats", [](auto cb) { A::ImportAccountStats("a@b", "pw", "fb", cb, {}); }, P,
       "/account/import_stats", "ad_id email password", 'O', 0},
      {"ImportAccountStatsEmail", [](auto cb) { A::ImportAccountStatsEmail("a@b", "pw", cb, {}); },
       P, "/account/import_stats", "ad_id email password", 'O', 0},
      {"ImportAccountStatsFacebook", [](auto cb) { A::ImportAccountStatsFacebook("fb", cb, {}); },
       P, "/account/import_stats", "ad_id facebook_token", 'O', 0},
      {"ImportAccountStatsApple", [](auto cb) { A::ImportAccountStatsApple("ap", cb, {}); }, P,
       "/account/import_stats", "ad_id apple_token", 'O', 0},
      {"ImportAccountStatsGoogle", [](auto cb) { A::ImportAccountStatsGoogle("gg", cb, {}); }, P,
       "/account/import_stats", "ad_id google_games_token", 'O', 0},
      {"ImportAccount", [](auto cb) { A::ImportAccount("a@b", "pw", "fb", cb, {}); }, P,
       "/account/import", "ad_id email password", 'O', 0},
      {"ImportAccountEmail", [](auto cb) { A::ImportAccountEmail("a@b", "pw", cb, {}); }, P,
       "/account/import", "ad_id email password", 'O', 0},
      {"ImportAccountFacebook", [](auto cb) { A::ImportAccountFacebook("fb", cb, {}); }, P,
       "/account/import", "ad_id facebook_token", 'O', 0},
      {"ImportAccountApple", [](auto cb) { A::ImportAccountApple("ap", cb, {}); }, P,
       "/account/import", "ad_id apple_token", 'O', 0},
      {"ImportAccountGoogle", [](auto cb) { A::ImportAccountGoogle("gg", cb, {}); }, P,
       "/account/import", "ad_id google_games_token", 'O', 0},
      {"UnlinkAccountGoogle", [](auto cb) { A::UnlinkAccountGoogle(cb, {}); }, P,
       "/account/reset_google_games_id", "player_id ad_id", 'P', 0},
      // Reports and progress.
      {"ReportCrash", [](auto cb) { A::ReportCrash("trace", cb); }, P, "/report/crash",
       "ad_id traceback", 'O', 0},
      {"DownloadProgress", [arr](auto cb) { A::DownloadProgress(arr, cb); }, P,
       "/player/download_progress", K(ad + "events"), 'S', 0},
      {"UploadSave", [obj](auto cb) { A::UploadSave("why", obj, cb, {}); }, P,
       "/report/upload_save", K(ad + "description all_save"), 'S', 0},
      {"DummyServerCall", [](auto cb) { A::DummyServerCall("k", cb, {}); }, P, "/dummy/get",
       K(ad + "key"), 'C', 0},
      // Purchases, sale bundles, daily reward and badges.
      {"ValidatePurchase",
       [obj](auto cb) {
         // All the optional arguments are filled in, so this row shows the longest form of the
         // body: item_id and selection_bundle_indexes follow data, and signature comes last. The
         // VerifyReceipt rows below post to the same path without these three keys.
         A::ValidatePurchase("android", "r", "p", "u", obj, cb, {}, "b1", std::vector<int>{1},
                             "sig");
       },
       P, "/purchase/validate",
       "player_id ad_id store receipt product user_id data item_id selection_bundle_indexes stage "
       "current_stage chest_type_list signature",
       'P', 0},
      {"VerifyReceiptIOS", [iap](auto cb) { A::VerifyReceiptIOS(iap, cb, {}); }, P,
       "/purchase/validate",
       "player_id ad_id store receipt product user_id data stage current_stage chest_type_list",
       'P', 0},
      {"VerifyReceiptAndroid", [iap](auto cb) { A::VerifyReceiptAndroid(iap, cb, {}); }, P,
       "/purchase/validate",
       "player_id ad_id store receipt product user_id data stage current_stage chest_type_list",
       'P', 0},
      {"VerifyReceiptAmazon", [iap](auto cb) { A::VerifyReceiptAmazon(iap, cb, {}); }, P,
       "/purchase/validate",
       "player_id ad_id store receipt product user_id data stage current_stage chest_type_list",
       'P', 0},
      {"GetSaleBundle", [](auto cb) { A::GetSaleBundle(cb, 9, {}); }, P, "/shop/get_sale_bundle",
       K(ad + "stage"), 'S', 0},
      {"ValidateSaleBundleBeforePurchase",
       [](auto cb) { A::ValidateSaleBundleBeforePurchase(cb, "Gems", 4, {}); }, P,
       "/shop/validate_sale_bundle", K(ad + "iap_id bundle_id"), 'S', 0},
      {"CollectDailyReward", [](auto cb) { A::CollectDailyReward(cb, {}); }, P, "/rewards/collect",
       K(ad + "current_stage"), 'S', 0},
      {"GetSeasonBadgeList", [](auto cb) { A::GetSeasonBadgeList(cb, {}); }, P,
       "/season_badge/list", "ad_id player_id", 'C', 0},
      {"ClanForum", [](auto cb) { A::ClanForum(cb, {}); }, P, "/clan/forum/board",
       "ad_id player_id", 'S', 0},
      {"ClanMakeItRain", [](auto cb) { A::ClanMakeItRain(cb, {}); }, P, "/clan/perks/make_it_rain",
       K("ad_id player_id" + dc), 'S', 0},
      // Equipment.
      {"EquipmentReward", [](auto cb) { A::EquipmentReward(5, cb, {}); }, P, "/equipment/collect",
       K(ad + "stage equipment_ts_list"), 'S', 0},
      {"EquipmentReward/challenge", [](auto cb) { A::EquipmentReward(5, cb, {}); }, P,
       "/challenge_tournament/equipment/collect", K(ad + "stage equipment_ts_list"), 'S', 0, true},
      {"EquipmentList", [](auto cb) { A::EquipmentList(cb, {}); }, P, "/equipment/list",
       "ad_id player_id", 'S', 0},
      {"EquipmentLookList", [](auto cb) { A::EquipmentLookList(cb, {}); }, P,
       "/equipment/look_list", "ad_id player_id", 'S', 0},
      {"EquipmentCraft", [](auto cb) { A::EquipmentCraft("Set1", "Sword", 3, 4, cb, {}); }, P,
       "/equipment/craft", K(ad + "equipment_id equipment_set shard_cost stage"), 'S', 0},
      {"EquipmentBatchActions", [arr](auto cb) { A::EquipmentBatchActions(arr, cb, {}); }, P,
       "/equipment/batch_actions", K(ad + "actions"), 'S', 0},
      {"EquipmentBatchActions/challenge", [arr](auto cb) { A::EquipmentBatchActions(arr, cb, {}); },
       P, "/challenge_tournament/equipment/batch_actions", K(ad + "actions"), 'S', 0, true},
      {"EquipmentUpdateLooks", [obj](auto cb) { A::EquipmentUpdateLooks(obj, cb, {}); }, P,
       "/player/update_looks", K(ad + "player_looks"), 'S', 0},
      // Artifacts.
      {"ArtifactPurchase", [](auto cb) { A::ArtifactPurchase("artifact", cb, {}); }, P,
       "/artifact/purchase", "ad_id player_id", 'S', 0},
      {"ArtifactPurchase/chosen",
       [](auto cb) { A::ArtifactPurchase("A1", "seasonal_artifact", cb, {}); }, P,
       "/seasonal_artifact/purchase", K(ad + "artifact_id"), 'S', 0},
      {"BulkArtifactPurchase", [](auto cb) { A::BulkArtifactPurchase("artifact", cb, {}); }, P,
       "/challenge_tournament/artifact/bulk_purchase", "ad_id player_id", 'S', 0, true},
      {"ArtifactUpgrade", [obj](auto cb) { A::ArtifactUpgrade(obj, "artifact", cb, {}); }, P,
       "/artifact/upgrade", K(ad + "artifact_upgrades"), 'S', 0},
      {"ArtifactSalvage", [](auto cb) { A::ArtifactSalvage("A1", "artifact", cb, {}); }, P,
       "/artifact/salvage", K(ad + "artifact_id current_stage" + dc), 'S', 0},
      {"ArtifactSalvage/challenge", [](auto cb) { A::ArtifactSalvage("A1", "artifact", cb, {}); },
       P, "/challenge_tournament/artifact/salvage", K(ad + "artifact_id current_stage"), 'S', 0,
       true},
      {"ArtifactList", [](auto cb) { A::ArtifactList("seasonal_artifact", cb, {}); }, P,
       "/seasonal_artifact/list", "ad_id player_id", 'S', 0},
      {"ArtifactEnchant", [](auto cb) { A::ArtifactEnchant("artifact", cb, {}); }, P,
       "/artifact/enchant", "ad_id player_id", 'S', 0},
      {"ArtifactEnchant/chosen", [](auto cb) { A::ArtifactEnchant("A1", "artifact", cb, {}); }, P,
       "/artifact/enchant", K(ad + "artifact_id"), 'S', 0},
      {"BulkArtifactEnchant", [](auto cb) { A::BulkArtifactEnchant("artifact", cb, {}); }, P,
       "/challenge_tournament/artifact/bulk_enchant", "ad_id player_id", 'S', 0, true},
      {"ArtifactDisenchant", [](auto cb) { A::ArtifactDisenchant("A1", "artifact", cb, {}); }, P,
       "/artifact/disenchant", K(ad + "artifact_id current_stage" + dc), 'S', 0},
      {"ArtifactDisenchant/challenge",
       [](auto cb) { A::ArtifactDisenchant("A1", "artifact", cb, {}); }, P,
       "/challenge_tournament/artifact/disenchant", K(ad + "artifact_id current_stage"), 'S', 0,
       true},
      {"ArtifactFavourite", [](auto cb) { A::ArtifactFavourite("A1", "artifact", cb, {}); }, P,
       "/artifact/favourite", K(ad + "artifact_id"), 'S', 0},
      {"ArtifactFavourite/wanted",
       [](auto cb) { A::ArtifactFavourite("A1", true, "seasonal_artifact", cb, {}); }, P,
       "/seasonal_artifact/favourite", K(ad + "artifact_id is_favourite"), 'S', 0},
      {"ArtifactPurchaseOptions", [](auto cb) { A::ArtifactPurchaseOptions("artifact", cb, {}); },
       P, "/artifact/purchase_options", "ad_id player_id", 'S', 0},
      // Pets and pet quests.
      {"PetAdReward", [](auto cb) { A::PetAdReward(cb, {}); }, P, "/pet/ad_collect",
       "ad_id player_id", 'S', 0},
      {"PetRegularAndEndgameReward", [](auto cb) { A::PetRegularAndEndgameReward(cb, {}); }, P,
       "/pet/collect_with_seasonal", "ad_id player_id", 'S', 0},
      {"PetReward", [](auto cb) { A::PetReward(cb, {}); }, P, "/pet/collect", "ad_id player_id",
       'S', 0},
      {"PetEndgameReward", [](auto cb) { A::PetEndgameReward(cb, {}); }, P, "/seasonal_pet/collect",
       "ad_id player_id", 'S', 0},
      {"PetList", [](auto cb) { A::PetList(cb, {}); }, P, "/pet/list", "ad_id player_id", 'S', 0},
      {"GetPetQuests", [](auto cb) { A::GetPetQuests(cb, {}); }, P, "/pet/quests",
       "ad_id player_id", 'S', 0},
      {"RerollPetQuests", [](auto cb) { A::RerollPetQuests(cb, {}); }, P, "/pet/quests/refresh",
       K(ad + "pet_quest_level" + dc + " current_stage"), 'S', 0},
      {"DispatchPetQuest", [](auto cb) { A::DispatchPetQuest("q", {"Wolf"}, cb, {}); }, P,
       "/pet/quests/dispatch", K(ad + "pet_quest_level quest_id pet_ids"), 'S', 0},
      {"CollectPetQuest", [](auto cb) { A::CollectPetQuest("q", cb, {}); }, P,
       "/pet/quests/collect", K(ad + "pet_quest_level quest_id"), 'S', 0},
      // Gorak cards and research trees.
      {"GorakCardsList", [](auto cb) { A::GorakCardsList(cb, {}); }, P, "/gorak_cards/list",
       "ad_id player_id", 'C', 0},
      {"GorakCardUpgrade", [](auto cb) { A::GorakCardUpgrade("Gorak1", cb, {}); }, P,
       "/gorak_cards/upgrade", K(ad + "gorak_id"), 'C', 0},
      {"GorakCardsUpgradeAll", [](auto cb) { A::GorakCardsUpgradeAll(cb, {}); }, P,
       "/gorak_cards/upgrade_all", "ad_id player_id", 'C', 0},
      {"SummonGacha", [](auto cb) { A::SummonGacha("main", 10, true, cb, {}); }, P,
       "/gorak_cards/gacha", K(ad + "banner num_summons use_gorak_souls"), 'C', 0},
      {"GorakResearchTreeList", [](auto cb) { A::GorakResearchTreeList(cb, {}); }, P,
       "/research_tree/list", "ad_id player_id", 'S', 0},
      {"SetGorakResearchTree", [obj](auto cb) { A::SetGorakResearchTree(obj, cb, {}); }, P,
       "/research_tree/set_tree", K(ad + "research_tree"), 'S', 0},
      {"RaidCardResearchTreeList", [](auto cb) { A::RaidCardResearchTreeList(cb, {}); }, P,
       "/research_tree_card_level/list", "ad_id player_id", 'S', 0},
      {"SetRaidCardResearchTree", [obj](auto cb) { A::SetRaidCardResearchTree(obj, cb, {}); }, P,
       "/research_tree_card_level/set_tree", K(ad + "research_tree_card_level"), 'S', 0},
      // Build guides and prestige.
      {"GetBuildGuide", [](auto cb) { A::GetBuildGuide(cb, {}); }, P, "/build_guide/get",
       "ad_id player_id", 'S', 0},
      {"CollectBuildGuide",
       [](auto cb) {
         // The three CollectBuildGuide rows expect identical keys, because the collection kind
         // changes the value of category and not the shape of the body. Those values are checked
         // in BuildGuideCollectionsNameTheirCategory.
         A::CollectBuildGuide(cb, "Starter", A::BuildGuideCollection::Talents, {"TapDmg"}, {});
       },
       P, "/build_guide/collect", K(ad + "guide_id category collection_ids"), 'S', 0},
      {"CollectBuildGuide/equipment",
       [](auto cb) {
         // Equipment names go out under the same collection_ids key as talents do.
         A::CollectBuildGuide(cb, "Starter", A::BuildGuideCollection::Equipment, {"Sword"}, {});
       },
       P, "/build_guide/collect", K(ad + "guide_id category collection_ids"), 'S', 0},
      {"CollectBuildGuide/artifacts",
       [](auto cb) {
         // Artifact ids also share collection_ids, so category alone tells the server what the ids
         // are.
         A::CollectBuildGuide(cb, "Starter", A::BuildGuideCollection::Artifacts, {"A1"}, {});
       },
       P, "/build_guide/collect", K(ad + "guide_id category collection_ids"), 'S', 0},
      {"Prestige", [](auto cb) { A::Prestige(80, cb, {}, "Diamond", false); }, P,
       "/prestige/prestige",
       K(ad + "stage save_string" + dc +
         " prestige_count make_it_rain_spent mana_potion_spent doom_spent power_of_swipe_spent "
         "double_damage_spent equipment_ts_list boost_prestige_type prestige_gorak_souls_collected "
         "client_quest_progress"),
       'S', 0},
      {"Prestige/join", [](auto cb) { A::Prestige(80, cb, {}, "Diamond", true); }, P,
       "/tournament/join",
       K(ad + "stage save_string" + dc +
         " prestige_count make_it_rain_spent mana_potion_spent doom_spent power_of_swipe_spent "
         "double_damage_spent equipment_ts_list prestige_gorak_souls_collected "
         "client_quest_progress"),
       'S', 0},
      // Fairies, tournaments, heroes and skill tree.
      {"CollectFairyDiamond", [](auto cb) { A::CollectFairyDiamond(cb, {}); }, P,
       "/fairy/collect_diamond_fairy", K(ad + "current_stage"), 'S', 0},
      {"CollectFairyEquipment",
       [](auto cb) { A::CollectFairyEquipment("Sword", 2, 50, "Axe", cb, {}); }, P,
       "/fairy/add_equipment_fairy_received",
       K(ad + "equipment_id equipment_level max_stage current_equipment"), 'S', 0},
      {"TournamentSaveScore", [](auto cb) { A::TournamentSaveScore(12, cb, {}); }, P,
       "/tournament/save_score", K(ad + "stage"), 'S', 0},
      {"TournamentLeaderboard", [](auto cb) { A::TournamentLeaderboard(cb, {}); }, P,
       "/tournament/leaderboard", "ad_id player_id", 'S', 0},
      {"TournamentGetNext", [](auto cb) { A::TournamentGetNext(cb, {}); }, P,
       "/tournament/get_next", "ad_id player_id", 'S', 0},
      {"TournamentClaimRewards", [](auto cb) { A::TournamentClaimRewards(cb, {}); }, P,
       "/tournament/claim_reward", K(ad + "current_stage"), 'S', 0},
      {"TournamentGetPrizeID", [](auto cb) { A::TournamentGetPrizeID(cb, {}, false); }, P,
       "/tournament/get_prize_id", K(ad + "stage"), 'S', 600},
      {"TournamentRetire", [](auto cb) { A::TournamentRetire(cb, {}); }, P, "/tournament/retire",
       "ad_id player_id", 'S', 0},
      {"HelperWeaponList", [](auto cb) { A::HelperWeaponList(cb, {}); }, P, "/helper_weapons/list",
       "ad_id player_id", 'S', 0},
      {"ClanScrollList", [](auto cb) { A::ClanScrollList(cb, {}); }, P, "/clan_scrolls/list",
       "ad_id player_id", 'S', 0},
      {"SetSkillTree", [obj](auto cb) { A::SetSkillTree(obj, 3, obj, cb, {}); }, P,
       "/skilltree/set_skills", K(ad + "skill_points_used skill_list stage spells"), 'S', 0},
      {"ListSkillTree", [](auto cb) { A::ListSkillTree(cb, {}); }, P, "/skilltree/list",
       "ad_id player_id", 'S', 0},
      {"CollectSkillPoint", [](auto cb) { A::CollectSkillPoint(7, cb, {}); }, P,
       "/skilltree/collect", K(ad + "stage"), 'S', 0},
      {"SetSkillTreeLoadout", [obj](auto cb) { A::SetSkillTreeLoadout(1, obj, cb, {}); }, P,
       "/skilltreeloadout/set_skills", K(ad + "loadout_schema"), 'S', 0},
      {"SetSkillTreeLoadoutName", [](auto cb) { A::SetSkillTreeLoadoutName(1, "n", cb, {}); }, P,
       "/skilltreeloadout/set_skills", K(ad + "loadout_schema"), 'S', 0},
      {"ListSkillTreeLoadouts", [](auto cb) { A::ListSkillTreeLoadouts(cb, {}); }, P,
       "/skilltreeloadout/list", "ad_id player_id", 'S', 0},
      {"SwitchActiveSkills", [obj](auto cb) { A::SwitchActiveSkills(obj, 9, cb, {}); }, P,
       "/spells/equip", K(ad + "spells stage"), 'S', 0},
      // Clans.
      {"ClanCreate",
       [](auto cb) {
         // In this body the diamond counters and current_stage come before the clan's own fields,
         // whereas ClanConfigure sends neither.
         A::ClanCreate("n", "d", 1, 2, true, false, 3, 2.5f, true, std::vector<std::string>{"t"},
                       cb, {});
       },
       P, "/clan/create",
       K("ad_id player_id" + dc +
         " current_stage name description min_stage min_player_raid_level local private clan_icon "
         "auto_kick_days auto_raid_enabled tags"),
       'C', 0},
      {"ClanConfigure",
       [](auto cb) {
         // The tags argument is std::nullopt, yet the row still expects the tags key: missing tags
         // do not shorten this body.
         A::ClanConfigure("d", 1, 2, true, false, true, 3, 2.5f, true, std::nullopt, cb, {});
       },
       P, "/clan/configure",
       K(ad + "description min_stage min_player_raid_level local private change_password clan_icon "
              "auto_kick_days auto_raid_enabled tags"),
       'C', 0},
      {"ClanNameChange", [](auto cb) { A::ClanNameChange("n", cb, {}); }, P, "/clan/update_name",
       K(ad + "clan_name"), 'C', 0},
      {"ClanList",
       [](auto cb) { A::ClanList(cb, {}, std::vector<std::string>{"t"}, 5, 2, 3, "US"); }, P,
       "/clan/list",
       K(ad + "stage tags member_count_min min_raid_tier min_raid_level country_code_only"), 'C',
       0},
      {"ClanInfo", [](auto cb) { A::ClanInfo("c", cb, {}); }, P, "/clan/info", K(ad + "clan_code"),
       'C', 0},
      {"MyClanInfoCached", [](auto cb) { A::MyClanInfoCached("c", cb, false, {}); }, P,
       "/clan/info", K(ad + "clan_code"), 'C', 3600},
      {"ClanJoin", [](auto cb) { A::ClanJoin("c", "pw", true, cb, {}); }, P, "/clan/join",
       K(ad + "clan_code stage via_search password"), 'C', 0},
      {"ClanLeave", [](auto cb) { A::ClanLeave(cb, {}); }, P, "/clan/leave", "ad_id player_id", 'C',
       0},
      {"ClanKickMember", [](auto cb) { A::ClanKickMember("x", cb, {}); }, P, "/clan/member/kick",
       K(ad + "player_code"), 'C', 0},
      {"ClanPromoteMember", [](auto cb) { A::ClanPromoteMember("x", cb, {}); }, P,
       "/clan/member/promote", K(ad + "player_code"), 'C', 0},
      {"ClanDemoteMember", [](auto cb) { A::ClanDemoteMember("x", cb, {}); }, P,
       "/clan/member/demote", K(ad + "player_code"), 'C', 0},
      {"ClanMemberInfo", [](auto cb) { A::ClanMemberInfo("x", cb, {}); }, P, "/clan/member/info",
       K(ad + "player_code"), 'C', 0},
      {"ClanMembers", [](auto cb) { A::ClanMembers(cb, false, {}); }, P, "/clan/member/list",
       "ad_id player_id", 'C', 60},
      {"ClanEquipmentList", [](auto cb) { A::ClanEquipmentList(cb, {}); }, P,
       "/clan/member/equipment", "ad_id player_id", 'C', 0},
      {"ClanMembersByCode", [](auto cb) { A::ClanMembersByCode("c", cb, {}); }, P,
       "/clan/member/list_by_code", K(ad + "clan_code"), 'C', 0},
      {"ClanBoard", [](auto cb) { A::ClanBoard(5, cb, {}); }, P, "/clan/forum/board",
       K(ad + "last_message_id"), 'C', 0},
      {"ClanCheckInCollect", [](auto cb) { A::ClanCheckInCollect(cb, {}); }, P,
       "/clan/collect_check_in", "ad_id player_id", 'C', 0},
      {"ClanLeaderboard", [](auto cb) { A::ClanLeaderboard(cb, false, {}); }, P,
       "/clan/leaderboard", "ad_id player_id", 'C', 60},
      {"ClanMasterTierLeaderboard", [](auto cb) { A::ClanMasterTierLeaderboard(cb, false, {}); }, P,
       "/clan/leaderboard/master_tier", "ad_id player_id", 'C', 600},
      {"ClanLastSeasonLeaderboard", [](auto cb) { A::ClanLastSeasonLeaderboard(cb, false, {}); }, P,
       "/clan/leaderboard/last_master_tier", "ad_id player_id", 'C', 86400},
      {"ClanPostMessage", [](auto cb) { A::ClanPostMessage("hi", 9, "Message", cb, {}); }, P,
       "/clan/forum/post_message", K(ad + "message message_type last_message_id"), 'C', 0},
      {"ClanPostRumourMessage", [](auto cb) { A::ClanPostRumourMessage(cb, {}); }, P,
       "/clan/forum/post_rumour", "ad_id player_id", 'C', 0},
      {"DungeonContributions", [](auto cb) { A::DungeonContributions(cb, {}); }, P,
       "/dungeon/contributions", "ad_id player_id", 'C', 0},
      {"DungeonContribute", [](auto cb) { A::DungeonContribute(10, true, cb, {}); }, P,
       "/dungeon/contribute", K(ad + "contribution use_diamonds" + dc), 'C', 0},
      // Shop, ad chests, daily rewards, announcements and perks.
      {"GetFatFairyReward", [](auto cb) { A::GetFatFairyReward(cb, {}); }, P,
       "/fairy/fat_fairy_reward", "ad_id player_id", 'C', 0},
      {"GetEventBundleShop", [](auto cb) { A::GetEventBundleShop("p", "e", cb, {}); }, P,
       "/shop/bundle_panel/list", K(ad + "panel_type event_type"), 'C', 0},
      {"GetEventStoreFreeReward", [](auto cb) { A::GetEventStoreFreeReward("i", cb, {}); }, P,
       "/shop/bundle_panel/reward", K(ad + "item_id"), 'C', 0},
      {"ShopGetList", [](auto cb) { A::ShopGetList(5, cb, {}); }, P, "/shop/list",
       K(ad + "time_offset_minutes stage chest_type_list"), 'C', 0},
      {"ShopGetServerBundles", [](auto cb) { A::ShopGetServerBundles(cb, {}); }, P,
       "/shop/server_bundles", K(ad + "client_properties"), 'C', 0},
      {"ShopUpdateStage", [](auto cb) { A::ShopUpdateStage(5, cb, {}); }, P,
       "/shop/update_shop_level", K(ad + "stage"), 'C', 0},
      {"ShopPurchaseItem", [](auto cb) { A::ShopPurchaseItem("s", cb, {}); }, P, "/shop/purchase",
       K("ad_id player_id" + dc + " current_stage shop_id chest_type_list"), 'C', 0},
      {"ShopPurchaseGoldenEgg", [](auto cb) { A::ShopPurchaseGoldenEgg(cb, {}); }, P,
       "/shop/purchase_egg", K("ad_id player_id" + dc), 'C', 0},
      {"ShopAdChest", [when](auto cb) { A::ShopAdChest("AdChest", when, cb, {}); }, P,
       "/shop/ad_chest", K(ad + "ad_time chest_type chest_type_list"), 'S', 0},
      {"CheckHolidayBundle", [](auto cb) { A::CheckHolidayBundle(cb, {}); }, P,
       "/shop/check_holiday_bundle", "ad_id player_id", 'C', 0},
      {"RecordHolidayBundleEmail", [](auto cb) { A::RecordHolidayBundleEmail("e", cb, {}); }, P,
       "/shop/record_holiday_bundle_email", K(ad + "email"), 'C', 0},
      {"DailyAchievementsGetProgress", [](auto cb) { A::DailyAchievementsGetProgress(cb, {}); }, P,
       "/rewards/daily_achievement/progress", "ad_id player_id", 'C', 0},
      {"CollectDailyAchievement", [](auto cb) { A::CollectDailyAchievement("Kills", cb, {}); }, P,
       "/rewards/daily_achievement", K(ad + "achievement_type current_stage equipment_ts_list"),
       'C', 0},
      {"GetCurrentMilestone", [](auto cb) { A::GetCurrentMilestone(cb, {}); }, P,
       "/milestones/current", "ad_id player_id", 'C', 0},
      {"CollectMilestone", [](auto cb) { A::CollectMilestone(cb, 7, {}); }, P,
       "/milestones/collect", K(ad + "stage current_stage season_id"), 'C', 0},
      {"GetAnnouncements", [](auto cb) { A::GetAnnouncements(cb, {}); }, P,
       "/v3.7/announcements/get", "ad_id player_id", 'C', 0},
      {"PostClanAnnouncement", [](auto cb) { A::PostClanAnnouncement("d", cb, {}); }, P,
       "/v3.7/announcements/post", K(ad + "description"), 'C', 0},
      {"CollectAnnouncement", [poll](auto cb) { A::CollectAnnouncement(poll, cb, {}); }, P,
       "/v3.7/announcements/collect",
       K(ad + "announcement_id category current_stage poll_responses"), 'C', 0},
      {"CollectAllAnnouncements",
       [](auto cb) {
         // The category names are sent as one list under categories, so a single request covers
         // both.
         A::CollectAllAnnouncements({"News", "Clan"}, cb, {});
       },
       P, "/v3.7/announcements/categories/collect", K(ad + "categories current_stage"), 'C', 0},
      {"UpdatePollResults", [poll](auto cb) { A::UpdatePollResults(poll, cb, {}); }, P,
       "/v3.7/announcements/poll", K(ad + "announcement_id"), 'C', 0},
      {"ActivatePerk", [](auto cb) { A::ActivatePerk("Doom", cb, {}); }, P, "/perks/activate",
       K(ad + "perk_id" + dc + " current_stage"), 'C', 0},
      {"ActivatePerk/challenge", [](auto cb) { A::ActivatePerk("Doom", cb, {}); }, P,
       "/challenge_tournament/perks/activate", K(ad + "perk_id"), 'C', 0, true},
      // Raids, raid cards, solo and global raids.
      {"RaidPreview", [](auto cb) { A::RaidPreview(1, 2, cb, {}); }, P, "/raid/preview",
       K(ad + "raid_tier raid_level"), 'C', 0},
      {"RaidInitiate", [](auto cb) { A::RaidInitiate(1, 2, 3, cb, {}); }, P, "/raid/initiate",
       K(ad + "raid_tier raid_level boost_tickets"), 'C', 0},
      {"RaidAttackEligibility", [](auto cb) { A::RaidAttackEligibility(cb, {}); }, P,
       "/raid/eligibility", "ad_id player_id", 'C', 0},
      {"RaidCurrent", [](auto cb) { A::RaidCurrent(cb, {}); }, P, "/raid/current",
       "ad_id player_id", 'C', 0},
      {"RaidValidate", [obj](auto cb) { A::RaidValidate(obj, 1.5, true, cb, {}); }, P,
       "/raid/validate", K(ad + "skills_used client_raid_player_xp is_attack_boosted"), 'C', 0},
      {"RaidRetire", [](auto cb) { A::RaidRetire(cb, {}); }, P, "/raid/retire", "ad_id player_id",
       'C', 0},
      {"RaidCardList", [](auto cb) { A::RaidCardList(cb, {}); }, P, "/raid/card", "ad_id player_id",
       'S', 0},
      {"RaidCardRemoveFromDeck", [](auto cb) { A::RaidCardRemoveFromDeck("c", cb, {}); }, P,
       "/raid/card/change_deck", K(ad + "skill_id"), 'S', 0},
      {"RaidCardUpgrade", [](auto cb) { A::RaidCardUpgrade("c", 1, 2, 3, cb, {}); }, P,
       "/raid/card/upgrade", K(ad + "skill_id level quantity raid_wildcards"), 'S', 0},
      {"RaidCardUpgradeAll", [](auto cb) { A::RaidCardUpgradeAll(cb, {}); }, P,
       "/raid/card/upgrade_all", "ad_id player_id", 'S', 0},
      {"RaidLogAttack",
       [arr, obj](auto cb) { A::RaidLogAttack(arr, arr, obj, 2.0, false, "s", cb, {}); }, P,
       "/raid/log_attack",
       K(ad + "attacks event_log skills_used client_raid_player_xp attacks_reset_time "
              "is_attack_boosted attack_share_log"),
       'S', 0},
      {"RaidPreviousLeaderboard", [](auto cb) { A::RaidPreviousLeaderboard(cb, {}); }, P,
       "/raid/previous_raid_leaderboard", "ad_id player_id", 'C', 0},
      {"RaidDetailedLeaderboard", [](auto cb) { A::RaidDetailedLeaderboard(4, cb, {}); }, P,
       "/raid/detailed_raid_leaderboard", K(ad + "raid_id"), 'C', 0},
      {"RaidTarget", [](auto cb) { A::RaidTarget("Enemy3", "t", cb, {}); }, P, "/raid/target",
       K(ad + "enemy_id target_states"), 'C', 0},
      {"RaidAttackHistory", [](auto cb) { A::RaidAttackHistory(cb, {}); }, P,
       "/raid/attack_share_log", "ad_id player_id", 'C', 0},
      {"MasterTierCurrent", [](auto cb) { A::MasterTierCurrent(cb, {}); }, P, "/raid/master_tier",
       "ad_id player_id", 'C', 0},
      {"SoloRaidInitiate", [](auto cb) { A::SoloRaidInitiate(2, cb, {}); }, P,
       "/solo_raid/initiate", K(ad + "floor_id"), 'C', 0},
      {"SoloRaidRetry", [](auto cb) { A::SoloRaidRetry(2, cb, {}); }, P, "/solo_raid/retry",
       K(ad + "floor_id"), 'C', 0},
      {"SoloRaidCurrent", [](auto cb) { A::SoloRaidCurrent(cb, false, {}); }, P, "/solo_raid",
       "ad_id player_id", 'C', 15},
      {"SoloRaidValidate", [obj](auto cb) { A::SoloRaidValidate(2, obj, cb, {}); }, P,
       "/solo_raid/validate", K(ad + "floor_id skills_used client_raid_player_xp"), 'C', 0},
      {"SoloRaidLeaderboard", [](auto cb) { A::SoloRaidLeaderboard(cb, false, {}); }, P,
       "/solo_raid/leaderboards", "ad_id player_id", 'C', 60},
      {"SoloRaidLogAttack",
       [arr, obj](auto cb) { A::SoloRaidLogAttack(2, arr, arr, obj, 3.0, cb, {}); }, P,
       "/solo_raid/log_attack",
       K(ad + "floor_id attacks event_log skills_used client_raid_player_xp"), 'S', 0},
      {"GlobalRaidCurrent", [](auto cb) { A::GlobalRaidCurrent(cb, false, {}); }, P,
       "/global_raid/", "ad_id player_id", 'C', 15},
      {"GlobalRaidLogAttack", [when](auto cb) { A::GlobalRaidLogAttack(1e20, 5, when, cb, {}); }, P,
       "/global_raid/attack", K(ad + "damage taps attacks_reset_time"), 'S', 0},
      {"GlobalRaidCollectReward", [](auto cb) { A::GlobalRaidCollectReward(1, cb, {}); }, P,
       "/global_raid/rewards/collect", K(ad + "phase_id"), 'C', 0},
      {"GlobalRaidActivityFeed", [](auto cb) { A::GlobalRaidActivityFeed(0, cb, {}); }, P,
       "/global_raid/activity_feed", K(ad + "last_message_timestamp"), 'C', 0},
      {"CardShopGetList", [](auto cb) { A::CardShopGetList(cb, {}); }, P, "/raid/card/shop",
       K(ad + "time_offset_minutes"), 'C', 0},
      {"CardShopPurchaseItem", [](auto cb) { A::CardShopPurchaseItem("s", cb, {}); }, P,
       "/raid/card/shop/purchase", K(ad + "shop_id"), 'C', 0},
      // Events, endgame, challenge tournaments, minigames and account.
      {"GetScheduledEvent", [](auto cb) { A::GetScheduledEvent(cb, {}); }, P,
       "/scheduled_event/get", "ad_id player_id", 'C', 0},
      {"GetHolidayEvent", [](auto cb) { A::GetHolidayEvent(cb, {}); }, P, "/holiday_event/get",
       "ad_id player_id", 'C', 0},
      {"CollectHolidayEventReward", [](auto cb) { A::CollectHolidayEventReward(2, "All", cb, {}); },
       P, "/holiday_event/claim_reward",
       K(ad + "holiday_event_reward_index current_stage reward_types"), 'C', 0},
      {"CollectHolidayEventBonusReward",
       [](auto cb) { A::CollectHolidayEventBonusReward(2, cb, {}); }, P,
       "/holiday_event/claim_bonus_bank_reward", K(ad + "holiday_event_reward_index current_stage"),
       'C', 0},
      {"CollectAllHolidayEventReward", [](auto cb) { A::CollectAllHolidayEventReward(cb, {}); }, P,
       "/holiday_event/bulk_claim_reward", K(ad + "current_stage"), 'C', 0},
      {"GetDungeonQuest", [](auto cb) { A::GetDungeonQuest(std::vector<int>{1}, cb, {}); }, P,
       "/dungeon_quest/get", K(ad + "floors"), 'C', 0},
      {"DungeonQuestDiscover",
       [](auto cb) {
         // One inner list per tile, here the tile {1, 2}; the nested list goes under the single
         // key tiles_discovered.
         A::DungeonQuestDiscover(2, std::vector<std::vector<int>>{{1, 2}}, cb, {});
       },
       P, "/dungeon_quest/discover", K(ad + "floor tiles_discovered"), 'C', 0},
      {"GetAlchemyEvent", [](auto cb) { A::GetAlchemyEvent(cb, {}); }, P, "/alchemy_event/get",
       "ad_id player_id", 'C', 0},
      {"AlchemyEventCraft", [](auto cb) { A::AlchemyEventCraft(1, 2, 3, cb, {}); }, P,
       "/alchemy_event/craft", K(ad + "ingredient1 ingredient2 num_crafts"), 'C', 0},
      {"AlchemyEventCollectAchievement",
       [](auto cb) { A::AlchemyEventCollectAchievement("Craft", cb, {}); }, P,
       "/alchemy_event/achievements/collect", K(ad + "achievement_type"), 'C', 0},
      {"BombGameEventGet", [](auto cb) { A::BombGameEventGet(cb, false, {}); }, P, "/bomb_game/get",
       "ad_id player_id", 'C', 30},
      {"BombGameEventOpen", [](auto cb) { A::BombGameEventOpen(3, cb, {}); }, P, "/bomb_game/open",
       K(ad + "open_index"), 'C', 0},
      {"BombGameEventPurchaseCurrency", [](auto cb) { A::BombGameEventPurchaseCurrency(cb, {}); },
       P, "/bomb_game/purchase_currency", "ad_id player_id", 'C', 0},
      {"BombGameEventLeaderboard", [](auto cb) { A::BombGameEventLeaderboard(cb, {}); }, P,
       "/bomb_game/leaderboard", "ad_id player_id", 'S', 0},
      {"EndgameSaveScore", [](auto cb) { A::EndgameSaveScore(8, cb, {}); }, P, "/season/save_score",
       K(ad + "stage"), 'S', 0},
      {"EndgameLeaderboard", [](auto cb) { A::EndgameLeaderboard(cb, false, {}); }, P,
       "/season/leaderboard/current", "ad_id player_id", 'S', 600},
      {"EndgamePreviousLeaderboard", [](auto cb) { A::EndgamePreviousLeaderboard(cb, false, {}); },
       P, "/season/leaderboard/previous", "ad_id player_id", 'S', 600},
      {"SendDataWarehouseEvents", [arr](auto cb) { A::SendDataWarehouseEvents(arr, cb, {}); }, P,
       "/dw/events", K(ad + "events"), 'S', 0},
      {"RegisterChallenge", [](auto cb) { A::RegisterChallenge(cb); }, P,
       "/challenge_tournament/join", "ad_id player_id", 'S', 0},
      {"ChallengeLeaderboard", [](auto cb) { A::ChallengeLeaderboard(cb, false, {}); }, P,
       "/challenge_tournament/leaderboard", "ad_id player_id", 'C', 15},
      {"ChallengeTournamentSubmitScore",
       [](auto cb) { A::ChallengeTournamentSubmitScore(8, cb, {}); }, P,
       "/challenge_tournament/leaderboard/submit", K(ad + "stage"), 'S', 0},
      {"GetChallengeTournament", [](auto cb) { A::GetChallengeTournament(cb, {}); }, P,
       "/challenge_tournament", "ad_id player_id", 'S', 0},
      {"ChallengeTournamentShop", [](auto cb) { A::ChallengeTournamentShop(cb, {}); }, P,
       "/challenge_tournament/shop/currency", "ad_id player_id", 'S', 0},
      {"ChallengeTournamentShopRefresh", [](auto cb) { A::ChallengeTournamentShopRefresh(cb, {}); },
       P, "/challenge_tournament/shop/currency/refresh", "ad_id player_id", 'S', 0},
      {"ChallengeTournamentPointsShop",
       [](auto cb) { A::ChallengeTournamentPointsShop(cb, {}, false); }, P,
       "/challenge_tournament/shop/points", "ad_id player_id", 'S', 1800},
      {"ChallengeTournamentCollectReward",
       [](auto cb) { A::ChallengeTournamentCollectReward(cb, {}); }, P,
       "/challenge_tournament/reward/collect", "ad_id player_id", 'S', 0},
      {"ChallengeTournamentShopPurchase",
       [](auto cb) { A::ChallengeTournamentShopPurchase("sec", "prod", cb, {}); }, P,
       "/challenge_tournament/shop/currency/purchase", K(ad + "product_id section_id" + dc), 'C',
       0},
      {"ChallengeTournamentPointsShopPurchase",
       [](auto cb) { A::ChallengeTournamentPointsShopPurchase("sec", "prod", cb, {}); }, P,
       "/challenge_tournament/shop/points/purchase", K(ad + "product_id section_id"), 'C', 0},
      {"ChallengeTournamentCurrencyLeaderboard",
       [](auto cb) { A::ChallengeTournamentCurrencyLeaderboard(cb, {}); }, P,
       "/challenge_tournament/lifetime_points_leaderboard", "ad_id player_id", 'C', 0},
      {"MinigamesGet", [](auto cb) { A::MinigamesGet(cb, {}); }, P, "/minigames/get_minigames",
       "ad_id player_id", 'C', 0},
      {"QuestsSync", [](auto cb) { A::QuestsSync(cb, {}); }, P, "/minigames_quest/sync",
       K(ad + "client_quest_progress"), 'C', 0},
      {"QuestsCollect", [](auto cb) { A::QuestsCollect("q", cb, {}); }, P,
       "/minigames_quest/collect", K(ad + "quest_id client_quest_progress"), 'C', 0},
      {"QuestsGetShop", [](auto cb) { A::QuestsGetShop(cb, {}); }, P,
       "/minigames_quest/exchange/list", "ad_id player_id", 'C', 0},
      {"QuestsShopPurchase", [](auto cb) { A::QuestsShopPurchase(1, 2, cb, {}); }, P,
       "/minigames_quest/exchange/purchase", K(ad + "deal_id buy_amount"), 'C', 0},
      {"MinigameClanPrestigeLeaderboard",
       [](auto cb) { A::MinigameClanPrestigeLeaderboard(cb, {}); }, P,
       "/minigames_clan_prestige_race/leaderboard", "ad_id player_id", 'C', 0},
      {"MinigameClanPrestigeContributionLeaderboard",
       [](auto cb) { A::MinigameClanPrestigeContributionLeaderboard(cb, {}); }, P,
       "/minigames_clan_prestige_race/leaderboard/clan", "ad_id player_id", 'C', 0},
      {"MinigamePrestigeRaceLeaderboard",
       [](auto cb) { A::MinigamePrestigeRaceLeaderboard(cb, {}); }, P,
       "/minigames_solo_prestige_race/leaderboard", "ad_id player_id", 'C', 0},
      {"RateGame", [](auto cb) { A::RateGame(5, cb, {}); }, P, "/player/rate", K(ad + "rating"),
       'C', 0},
      {"PrepurchaseValidation",
       [](auto cb) { A::PrepurchaseValidation("p", cb, {}, "b", std::vector<int>{1}); }, P,
       "/purchase/prevalidate", K(ad + "product item_id selection_bundle_indexes"), 'C', 0},
      {"AccountDeletionRequest", [](auto cb) { A::AccountDeletionRequest(cb, {}); }, P,
       "/account/schedule_deletion", "ad_id player_id", 'C', 0},
      {"AccountDeletionCancelRequest", [](auto cb) { A::AccountDeletionCancelRequest(cb, {}); }, P,
       "/account/cancel_deletion", "ad_id player_id", 'C', 0},
  };
  // clang-format on
}

// Cuts at whitespace, and runs of spaces produce no empty words. An empty text gives an empty
// list, which is how the rows for GET requests say that no key is expected. The order of the words
// is kept, so comparing two results also compares key order.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Gives each test a client whose requests end up in a list in memory. SetUp installs the recording
// transport, two distinct sets of ids, a fixed battle stage and a switch for challenge mode. A
// test then calls builders and reads what they sent, either through SendOne or from
// transport_->requests. Members keep their values within one test only, since GoogleTest makes a
// new fixture object for each.
class ServerEndpointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // From here on requests are recorded instead of sent, and the tests read them back through the
    // same shared object.
    ServerRequest::SetTransport(transport_);
    // These ids differ from the account model's ids set below, so a body shows which source its
    // builder used. With equal values, a builder that switched from Ids() to AccountIds() would go
    // unnoticed.
    ServerAPI::Init("api-ad", "api-player", "token");
    auto& identity = ServerRequestIdentity::Get();
    identity.accountAdID = [] { return std::string("acct-ad"); };
    identity.accountPlayerID = [] { return std::string("acct-player"); };
    // The token is the same text in both sources, so these tests tell the sources apart by the ids
    // and not by the token.
    identity.accountAuthToken = [] { return std::string("token"); };
    // An easily recognised stage. Tests look for 1234 or "1234" in a body to see that the battle
    // stage was used, and whether it went out as a number or as text.
    identity.battleCurrentStage = [] { return std::optional<int>(1234); };
    // Reads challenge_ each time it is asked, so a test can switch modes between two calls without
    // installing the hook again. It holds a pointer to this fixture and must not be called after
    // the fixture is gone.
    GameFacts::Get().isInChallengeMode = [this] { return challenge_; };
  }

  // Sends through one builder and returns the body of the single request it made.
  Json SendOne(const std::function<void()>& call) {
    // The transport keeps adding to its list, so it is emptied first. Otherwise requests from an
    // earlier call in the same test would break the count below.
    transport_->requests.clear();
    call();
    EXPECT_EQ(transport_->requests.size(), 1u);
    // The count check above does not stop the function, so this return is needed to keep back()
    // off an empty vector. The caller then gets a null value and its own checks fail in turn.
    if (transport_->requests.empty()) return Json();
    // A request without a body is read as the JSON text null. If several requests were made, the
    // count check has already failed and the body returned is that of the last one.
    return Json::parse(transport_->requests.back().body.value_or("null"));
  }

  // Declared first, so it is constructed before the other members and destroyed after them.
  server_test::ClientStateGuard guard_;
  // Held as a shared_ptr because ServerRequest receives it as well, while the tests go on reading
  // requests from it and queueing replies in it.
  std::shared_ptr<server_test::RecordingTransport> transport_ =
      std::make_shared<server_test::RecordingTransport>();
  // What the challenge mode hook answers. It starts as false, so a test runs in normal mode until
  // it sets this.
  bool challenge_ = false;
};

// Runs each row of the table against a clean cache and compares method, path, key order, ids and
// caching. Argument values are left to the tests below. A new builder needs a row here, and a
// builder that behaves differently in challenge mode needs two.
TEST_F(ServerEndpointTest, GoldenTable) {
  ServerAPI::Callback noop = [](const ServerResponse&) {};
  // The vector returned by Rows() lives until the loop ends, so the reference to the row stays
  // valid throughout the body.
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.name);
    // Must be set before the call, because the builder asks for the mode while it puts the request
    // together.
    challenge_ = row.challenge;
    transport_->requests.clear();
    // Rows can share a path, as ClanInfo and MyClanInfoCached do, and the number of cached entries
    // is checked below. A reply left over from the row before would spoil that count, and a live
    // one could answer a call without any request being sent.
    ServerCache::ClearAllForTests();
    row.call(noop);
    // An ASSERT, since the next line takes the first element. It also leaves the whole test, so
    // the rows after the failing one are not checked in that run.
    ASSERT_EQ(transport_->requests.size(), 1u);
    const ServerHttpRequest& sent = transport_->requests[0];
    EXPECT_EQ(sent.method, row.method);
    // Drops the query string, which carries the signature. For an address without a question mark
    // find returns npos, and substr then keeps the whole text.
    std::string path = sent.url.substr(0, sent.url.find('?'));
    EXPECT_EQ(path, ServerSettings::Get().baseAddress + row.path);
    // The body is optional and is dereferenced below, so its presence has to be settled first. For
    // a GET the body is expected to be there and empty, not absent.
    ASSERT_TRUE(sent.body);
    // A GET carries no body: servers and proxies drop one, and the signature covers what is sent.
    if (row.method == HttpMethod::Get) {
      EXPECT_EQ(*sent.body, "");
    }
    // Takes the raw text and not a parsed value, so the keys are compared in the order in which
    // they were sent. Renaming, adding, dropping or moving a key fails here.
    EXPECT_EQ(KeysOf(*sent.body), Split(row.keys));
    // The last argument turns off exceptions, because the empty body of a GET is not valid JSON.
    // The parse then gives a discarded value, which the N checks below keep from being used.
    Json body = Json::parse(*sent.body, nullptr, false);
    // Only rows marked C expect the account model's ids; S, P and O all expect the ids given to
    // ServerAPI::Init.
    const char* expectAd = row.ids == 'C' ? "acct-ad" : "api-ad";
    const char* expectPlayer = row.ids == 'C' ? "acct-player" : "api-player";
    // Rows without identity keys are skipped, since asking a discarded value for a member would
    // throw.
    if (row.ids != 'N') {
      EXPECT_EQ(body.value("ad_id", ""), expectAd);
    }
    // An O row sends the advertising id alone, so there is no player_id to compare. That the key
    // is really absent was already shown by the comparison of the keys.
    if (row.ids != 'N' && row.ids != 'O') {
      EXPECT_EQ(body.value("player_id", ""), expectPlayer);
    }
    // The reply was cached exactly when the endpoint caches, for its time.
    EXPECT_EQ(ServerCache::Count(), row.cacheSeconds > 0 ? 1u : 0u);
    // The time limit is inclusive, and both sides of it are tried. With 600 seconds, the entry
    // must still be found after exactly 600 and must be gone after 600.001. A cache that dropped
    // entries at the limit itself would fail the first half.
    if (row.cacheSeconds > 0) {
      server_test::AdvanceSeconds(row.cacheSeconds);
      EXPECT_EQ(ServerCache::Count(), 1u);
      // The cache key is the path without the base address, followed by the request's signature.
      // It is built here from the address that was actually sent, so the lookup also checks how
      // the key is composed.
      std::string key = std::string(row.path) + server_test::SignatureOf(sent.url);
      EXPECT_TRUE(ServerCache::Retrieve(key)) << "live at its expiry time";
      // The smallest step past the limit that the test uses; the clock is moved forward, so no
      // real waiting takes place.
      server_test::AdvanceSeconds(0.001);
      EXPECT_FALSE(ServerCache::Retrieve(key)) << "stale after it";
    }
  }
}

// Comparing a JSON value with "1234" succeeds only for a text, and with 1234 only for a number, so
// each check fixes both the type and the value. The type cannot be made uniform on the client side
// alone, because each endpoint has its own form.
TEST_F(ServerEndpointTest, StageGoesOutAsTextOrNumberAsEachEndpointSays) {
  // A null callback is enough here, as SendOne looks only at the request that went out.
  EXPECT_EQ(SendOne([] { A::TournamentGetPrizeID(nullptr, {}, false); })["stage"], "1234");
  EXPECT_EQ(SendOne([] { A::ClanJoin("c", "", false, nullptr, {}); })["stage"], "1234");
  // The stage given by the caller is sent, 77, and not the battle stage 1234 that the fixture
  // supplies.
  EXPECT_EQ(SendOne([] { A::TournamentSaveScore(77, nullptr, {}); })["stage"], 77);
  EXPECT_EQ(
      SendOne([] { A::SetSkillTree(Json::object(), 0, Json::object(), nullptr, {}); })["stage"],
      1234);
  // A season of -1 means none. This one call shows three rules: stage is text, current_stage is a
  // number, and season_id disappears.
  Json milestone = SendOne([] { A::CollectMilestone(nullptr, -1, {}); });
  // The fixture sets no seasonal maximum stage, so the value is 0, and it goes out as the text "0"
  // and not as a number.
  EXPECT_EQ(milestone["stage"], "0");
  EXPECT_EQ(milestone["current_stage"], 1234);
  EXPECT_FALSE(milestone.contains("season_id"));
}

// Pins, builder by builder, which arguments make a key disappear. The rule is not the same
// everywhere: 0 drops a key in some bodies and is a real value in others, and a missing list may
// be left out or sent as []. Check the builder's own case here before sharing code between them.
TEST_F(ServerEndpointTest, OptionalKeysAreLeftOutNotSentEmpty) {
  // No tags, zeros and a blank country. The raid tier, the raid level and the country code
  // disappear, the country being two spaces, which count as blank. Tags and member_count_min stay,
  // as [] and 0, so these two are not treated as optional.
  Json clanList = SendOne([] { A::ClanList(nullptr, {}, std::nullopt, 0, 0, 0, "  "); });
  EXPECT_EQ(KeysOf(clanList.dump()), Split("ad_id player_id stage tags member_count_min"));
  EXPECT_EQ(clanList["tags"], Json::array());
  EXPECT_EQ(clanList["member_count_min"], 0);

  // A last message id of 0 means that no message has been seen, and the key is left out.
  EXPECT_FALSE(SendOne([] { A::ClanBoard(0, nullptr, {}); }).contains("last_message_id"));
  // Negative ids are left out as well, not only 0.
  EXPECT_FALSE(SendOne([] {
                 A::ClanPostMessage("m", -3, "Message", nullptr, {});
               }).contains("last_message_id"));
  // Four keys: the two ids, contribution and use_diamonds. The three diamond counters are added
  // only when diamonds pay for the contribution, as the table row with true shows.
  EXPECT_EQ(SendOne([] { A::DungeonContribute(1, false, nullptr, {}); }).size(), 4u);
  // For this feed only a negative timestamp means none. The next check sends 0 and expects it in
  // the body, unlike the message id of ClanBoard, where 0 is dropped.
  EXPECT_FALSE(SendOne([] {
                 A::GlobalRaidActivityFeed(-1, nullptr, {});
               }).contains("last_message_timestamp"));
  EXPECT_EQ(SendOne([] { A::GlobalRaidActivityFeed(0, nullptr, {}); })["last_message_timestamp"],
            0);
  // No value at all leaves just the two ids, while an empty list is sent as floors: []. The
  // builder has to keep the two apart, so a check for emptiness alone would not do.
  EXPECT_EQ(SendOne([] { A::GetDungeonQuest(std::nullopt, nullptr, {}); }).size(), 2u);
  EXPECT_EQ(SendOne([] { A::GetDungeonQuest(std::vector<int>{}, nullptr, {}); })["floors"],
            Json::array());
  // For this builder an empty item id and an empty list of slots both count as absent, the
  // opposite of the empty floor list above. Only the ids and the product remain.
  EXPECT_EQ(KeysOf(SendOne([] {
                     A::PrepurchaseValidation("p", nullptr, {}, "", std::vector<int>{});
                   }).dump()),
            Split("ad_id player_id product"));
  // The name "None" for the current equipment drops that key. Five remain: the two ids,
  // equipment_id, equipment_level and max_stage.
  EXPECT_EQ(SendOne([] { A::CollectFairyEquipment("Sword", 1, 2, "None", nullptr, {}); }).size(),
            5u);
  // The second argument is the piece to craft. With "None" the request has no equipment_id, and
  // the set name is still passed.
  EXPECT_FALSE(SendOne([] {
                 A::EquipmentCraft("Set", "None", 1, 2, nullptr, {});
               }).contains("equipment_id"));
  // An empty password and no password must give the same body, so a clan without a password is
  // joined in the same way whichever of the two the caller passes.
  for (ServerAPI::OptText password : {ServerAPI::OptText(""), ServerAPI::OptText()}) {
    EXPECT_FALSE(
        SendOne([&] { A::ClanJoin("c", password, true, nullptr, {}); }).contains("password"));
  }
  // An empty list of slots in the purchase data counts as no selection, and a missing item_id is
  // not replaced by an empty text.
  Json noSlots = SendOne([] {
    A::VerifyReceiptAmazon(
        IAPBackupInfo{"gems", "RC", "", "u", Json{{"selection_slot_indexes", Json::array()}}},
        nullptr, {});
  });
  EXPECT_FALSE(noSlots.contains("selection_bundle_indexes"));
  EXPECT_FALSE(noSlots.contains("item_id"));
  // The slots are stored under selection_slot_indexes and sent under selection_bundle_indexes.
  // Their order is kept: 2, 0 goes out as 2, 0 and is not sorted.
  Json slots = SendOne([] {
    A::VerifyReceiptAmazon(
        IAPBackupInfo{"gems", "RC", "", "u",
                      Json{{"item_id", "b7"}, {"selection_slot_indexes", Json::array({2, 0})}}},
        nullptr, {});
  });
  EXPECT_EQ(slots["item_id"], "b7");
  EXPECT_EQ(slots["selection_bundle_indexes"], Json::array({2, 0}));
  // The category alone decides about poll_responses. For "News" the key is absent, although the
  // reference does hold an answers object, an empty one.
  Json news = SendOne([] { A::CollectAnnouncement({7, "News", Json::object()}, nullptr, {}); });
  EXPECT_FALSE(news.contains("poll_responses"));
}

// The form is chosen by whether the email is present, not by whether it has any text. Treating ""
// like a missing email would change which keys the server receives.
TEST_F(ServerEndpointTest, AccountFormsChooseBetweenEmailAndTokenByNull) {
  // The email is empty but present, so the email form is used, and the token "fb" passed beside it
  // is not sent.
  Json emptyEmail = SendOne([] { A::CreateAccount("", "pw", "en", "fb", nullptr, {}); });
  EXPECT_EQ(KeysOf(emptyEmail.dump()),
            Split("ad_id player_id email password language current_stage"));
  // Without an email the token form is used, even when the token is missing too. The key
  // facebook_token then stays in the body with the value null, unlike the optional keys of the
  // test above.
  Json nullEmail =
      SendOne([] { A::CreateAccount(std::nullopt, "pw", "en", std::nullopt, nullptr, {}); });
  EXPECT_EQ(KeysOf(nullEmail.dump()), Split("ad_id player_id facebook_token current_stage"));
  EXPECT_TRUE(nullEmail["facebook_token"].is_null());
  // "None" as the frame is turned into an empty text, and the key stays. Leaving it out would make
  // the request look like one that does not touch the frame.
  EXPECT_EQ(SendOne([] { A::ChangeAvatarFrame("None", nullptr, {}); })["avatar_frame"], "");
  // The import forms identify the device alone, so the body holds ad_id and no player_id.
  EXPECT_EQ(KeysOf(SendOne([] { A::ImportAccountGoogle("g", nullptr, {}); }).dump()),
            Split("ad_id google_games_token"));
}

// First checks the category text for each collection kind, then the empty list, and last the guide
// id "None", for which nothing may be sent.
TEST_F(ServerEndpointTest, BuildGuideCollectionsNameTheirCategory) {
  using C = A::BuildGuideCollection;
  // Pairs a collection kind with the category text expected for it. A new kind needs an entry
  // here, because the loop covers only the kinds it lists.
  struct Case {
    C collection;
    const char* category;
  };
  for (Case c :
       {Case{C::Equipment, "equipment_collection"}, Case{C::Talents, "talent_id_collection"},
        Case{C::Artifacts, "artifact_id_collection"}}) {
    // Captures by reference, which is fine because SendOne runs the function before it returns.
    Json body = SendOne([&] {
      A::CollectBuildGuide(nullptr, "Starter", c.collection, {"X", "Y"}, {});
    });
    EXPECT_EQ(body["guide_id"], "Starter");
    EXPECT_EQ(body["category"], c.category);
    // Both the ids and their order must arrive as given.
    EXPECT_EQ(body["collection_ids"], Json::array({"X", "Y"}));
  }
  // No ids still give an empty array, not null and not a missing key.
  EXPECT_EQ(SendOne([] {
              A::CollectBuildGuide(nullptr, "Starter", C::Talents, {}, {});
            })["collection_ids"],
            Json::array());

  // The capture has to exist before the call whose message it is to catch.
  testing_support::LogCapture log;
  transport_->requests.clear();
  bool called = false;
  // "None" stands here as the guide id, with a valid collection kind and a list that is not empty,
  // so the id alone is the reason for the refusal. The builder logs, sends nothing and does not
  // call back.
  A::CollectBuildGuide([&](const ServerResponse&) { called = true; }, "None", C::Equipment,
                       {"Sword"}, {});
  EXPECT_TRUE(transport_->requests.empty());
  // A refused call gives its caller no sign except the log, so a screen that waits for the
  // callback has to check the guide id itself.
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.Contains("Tried to collect on non existent build guide type"));
}

// Starts in normal mode, where the bulk artifact calls are refused and the chest list is sent,
// then switches to challenge mode and expects the chest list to be gone. The paths for challenge
// mode are covered by the rows marked true in the table.
TEST_F(ServerEndpointTest, ChallengeModeChangesPathsAndKeys) {
  testing_support::LogCapture log;
  transport_->requests.clear();
  bool called = false;
  // Both bulk calls exist only inside a challenge. Outside one they log and return, without a
  // request and without a callback.
  A::BulkArtifactEnchant("artifact", [&](const ServerResponse&) { called = true; }, {});
  A::BulkArtifactPurchase("artifact", [&](const ServerResponse&) { called = true; }, {});
  EXPECT_TRUE(transport_->requests.empty());
  EXPECT_FALSE(called);
  // The message is matched letter by letter, so the text in the builder and the text here have to
  // be changed together.
  EXPECT_TRUE(log.Contains("Bulk enchant not available outside fo challenge tournament"));
  EXPECT_TRUE(log.Contains("Bulk purchase not available outside fo challenge tournament"));

  EXPECT_TRUE(SendOne([] {
                A::ShopAdChest("AdChest", DateTime(), nullptr, {});
              }).contains("chest_type_list"));
  // An empty purchase record is enough, since only the presence of the chest list is looked at.
  EXPECT_TRUE(SendOne([] {
                A::VerifyReceiptIOS(IAPBackupInfo{}, nullptr, {});
              }).contains("chest_type_list"));
  // Takes effect at once, because the hook from SetUp reads this member on each call. From here on
  // the same two builders must leave the key out.
  challenge_ = true;
  EXPECT_FALSE(SendOne([] {
                 A::ShopAdChest("AdChest", DateTime(), nullptr, {});
               }).contains("chest_type_list"));
  EXPECT_FALSE(SendOne([] {
                 A::VerifyReceiptIOS(IAPBackupInfo{}, nullptr, {});
               }).contains("chest_type_list"));
}

// Checks values where the table checks only names: how dates, numbers, lists and nested texts are
// written. Several checks read the raw text, because the signature is made over the exact
// characters, and two spellings of one number would not sign alike.
TEST_F(ServerEndpointTest, ValuesAreEncodedAsTheProtocolSays) {
  // The parts of the date are all different, so that a swap of month and day, or a shift by a
  // zone, shows in the text.
  DateTime when(2024, 5, 1, 13, 45, 10, DateTimeKind::Utc);
  EXPECT_EQ(SendOne([&] { A::ShopAdChest("AdChest", when, nullptr, {}); })["ad_time"],
            "2024-05-01T13:45:10Z");
  // The drop times come from a hook, so one known time is put in place. The same moment written as
  // ISO text above comes out here in the general form, month first and without a zone.
  ServerGameState::Get().equipmentDropTimestamps = [when] { return std::vector<DateTime>{when}; };
  EXPECT_EQ(SendOne([] { A::CollectDailyAchievement("Kills", nullptr, {}); })["equipment_ts_list"],
            Json::array({"05/01/2024 13:45:10"}));
  // Callers count phases from 1 and the request counts from 0, so phase 1 is sent as 0.
  EXPECT_EQ(SendOne([] { A::GlobalRaidCollectReward(1, nullptr, {}); })["phase_id"], 0);
  // The number of days is a float and keeps its fraction: 2.5 goes out as 2.5.
  Json kick25 = SendOne([] {
    A::ClanCreate("n", "d", 1, 1, false, false, 1, 2.5f, false, std::nullopt, nullptr, {});
  });
  EXPECT_EQ(kick25["auto_kick_days"].dump(), "2.5");
  // A whole number loses its fraction part: 3.0f goes out as 3, not as 3.0. The check uses dump()
  // because comparing parsed numbers would accept both.
  Json kick3 = SendOne([] {
    A::ClanCreate("n", "d", 1, 1, false, false, 1, 3.0f, false, std::nullopt, nullptr, {});
  });
  EXPECT_EQ(kick3["auto_kick_days"].dump(), "3");
  // The raw text, which the signature covers: floats and doubles in their shortest form.
  auto rawBody = [this] { return transport_->requests.back().body.value_or(""); };
  // 0.1f must go out in its shortest float form. Widened to a double first, it would be written as
  // about 0.100000001. The comma in the searched text matters: without it, the longer number would
  // match too, since it begins in the same way.
  SendOne([] {
    A::ClanConfigure("d", 1, 1, false, false, false, 1, 0.1f, false, std::nullopt, nullptr, {});
  });
  EXPECT_NE(rawBody().find(R"("auto_kick_days":0.1,)"), std::string::npos) << rawBody();
  // A double with no fraction is written as 100. The comma after it rules out 100.0.
  SendOne([] { A::GlobalRaidLogAttack(100.0, 3, DateTime(), nullptr, {}); });
  EXPECT_NE(rawBody().find(R"("damage":100,)"), std::string::npos) << rawBody();
  // A value that a double holds exactly, 2.25, must go out with just these digits.
  SendOne([] { A::RaidValidate(Json::object(), 2.25, false, nullptr, {}); });
  EXPECT_NE(rawBody().find(R"("client_raid_player_xp":2.25,)"), std::string::npos) << rawBody();
  // "All" is a shorthand that the builder expands into the three reward types, in this order. A
  // single name is sent as a list with one entry, so reward_types is an array in both cases.
  EXPECT_EQ(SendOne([] { A::CollectHolidayEventReward(0, "All", nullptr, {}); })["reward_types"],
            Json::array({"Free", "SeasonPass", "SuperSeasonPass"}));
  EXPECT_EQ(
      SendOne([] { A::CollectHolidayEventReward(0, "SeasonPass", nullptr, {}); })["reward_types"],
      Json::array({"SeasonPass"}));
  // The events go out as a text holding JSON, not as a JSON array, so an empty list is the two
  // characters [] inside a string.
  EXPECT_EQ(SendOne([] { A::SendDataWarehouseEvents(Json::array(), nullptr, {}); })["events"],
            "[]");
  // JSON texts inside a body come from the same writer as the body.
  Json events = Json::array({Json::object({{"t", 2.0}, {"r", 0.5}})});
  // The inner text follows the same number rules as the body around it: 2.0 becomes 2 and 0.5
  // stays 0.5. The keys also keep their order, t before r.
  EXPECT_EQ(SendOne([&] { A::DownloadProgress(events, nullptr); })["events"],
            R"([{"t":2,"r":0.5}])");
  // Two talents go in and one comes out, because Other stands at 0. The level is under "levels"
  // for this endpoint.
  Json skills = SendOne([] {
    A::SetSkillTree(Json::object({{"TapDmg", 2}, {"Other", 0}}), 2, Json::object(), nullptr, {});
  });
  EXPECT_EQ(skills["skill_list"], Json::parse(R"([{"skill_id":"TapDmg","levels":2}])"));
  // Here the level is under "level", in the singular, and the list is nested inside
  // loadout_schema. Comparing the dumped text also fixes the order of the keys within the object.
  Json loadout = SendOne([] {
    A::SetSkillTreeLoadout(4, Json::object({{"TapDmg", 1}}), nullptr, {});
  });
  EXPECT_EQ(loadout["loadout_schema"].dump(),
            R"({"loadout_id":4,"skill_items":[{"skill_id":"TapDmg","level":1}]})");
  // The look state goes out as an object per category, not as a JSON text.
  const Json looks = Json::parse(R"({"Hat":{"id":"Hat_Cap","activated":true}})");
  EXPECT_EQ(SendOne([&] { A::EquipmentUpdateLooks(looks, nullptr, {}); })["player_looks"], looks);
  // A boost type of "None" is sent as an empty text while the key stays. The save goes out as a
  // JSON string, not as a nested object.
  Json prestige = SendOne([] { A::Prestige(50, nullptr, {}, "None", false); });
  EXPECT_EQ(prestige["boost_prestige_type"], "");
  EXPECT_TRUE(prestige["save_string"].is_string());
  // For this store the receipt is sent twice, as receipt and as data. The signature "SIG" is in
  // the record but does not appear in the body.
  Json android = SendOne([] {
    A::VerifyReceiptAndroid(IAPBackupInfo{"gems", "RC", "SIG", "amz", Json::object()}, nullptr, {});
  });
  EXPECT_EQ(android["receipt"], "RC");
  EXPECT_EQ(android["data"], "RC");
  EXPECT_FALSE(android.contains("signature"));
  // For this store data and user_id are empty texts, not null and not left out.
  Json ios = SendOne([] {
    A::VerifyReceiptIOS(IAPBackupInfo{"gems", "RC", "", "", {}}, nullptr, {});
  });
  EXPECT_EQ(ios["data"], "");
  EXPECT_EQ(ios["user_id"], "");
}

TEST_F(ServerEndpointTest, AnnouncementsWaitForRegistration) {
  // Replaces the account player id of SetUp. With this id GetAnnouncements must hold back, while
  // with "acct-player" the table row sees a request.
  ServerRequestIdentity::Get().accountPlayerID = [] { return std::string("12345"); };
  transport_->requests.clear();
  bool called = false;
  A::GetAnnouncements([&](const ServerResponse&) { called = true; }, {});
  EXPECT_TRUE(transport_->requests.empty());
  // The call is dropped, not queued: there is no callback now, and the caller has to ask again
  // once the player is registered.
  EXPECT_FALSE(called);
}

// RegisterChallenge has no sender parameter, so the response must carry an empty one. Code that
// handles replies can then tell that no object asked for this one.
TEST_F(ServerEndpointTest, BuildersWithoutSenderDeliverNone) {
  // An optional, so that no reply at all can be told from a reply without an owner.
  std::optional<ServerResponse> reply;
  A::RegisterChallenge([&](const ServerResponse& r) { reply = r; });
  // The reply is examined right after the call, so the transport has to answer before the builder
  // returns. The ASSERT keeps a missing reply from being dereferenced below.
  ASSERT_TRUE(reply);
  EXPECT_FALSE(reply->Sender.HasOwner());
}

// Drives the wait by hand, passing the elapsed seconds, and checks four things: nothing is sent
// without a player id, the check happens once a second, the newest call under a tag replaces the
// older one, and the wait ends after sending.
TEST_F(ServerEndpointTest, CredentialWaitRunsOnceBothAreKnownAndLatestTagWins) {
  // SetUp has already set this id, so it must be removed for the calls below to wait. The
  // advertising id stays, which shows that having one of the two is not enough.
  ServerAPI::playerID.clear();
  transport_->requests.clear();
  std::vector<int> replies;
  // Both calls use the tag "TournamentGetNext", so the second takes the place of the first. The
  // numbers 1 and 2 tell later which callback ran.
  A::TournamentGetNext([&](const ServerResponse&) { replies.push_back(1); }, {});
  A::TournamentGetNext([&](const ServerResponse&) { replies.push_back(2); }, {});
  EXPECT_TRUE(ServerAPI::IsWaitingForCredentials("TournamentGetNext"));
  // Three seconds pass with checks falling due, and the missing id keeps the call waiting. It is
  // not given up after some number of tries.
  ServerAPI::UpdateCredentialWaits(3.0);
  EXPECT_TRUE(transport_->requests.empty());
  ServerAPI::playerID = "late-player";
  // The id is known now, but only half a second has passed since the last check, so nothing may be
  // sent yet.
  ServerAPI::UpdateCredentialWaits(0.5);
  EXPECT_TRUE(transport_->requests.empty()) << "checks once a second";
  // The second half completes one second, and the check finds both ids: 0.5 + 0.5 = 1.0.
  ServerAPI::UpdateCredentialWaits(0.5);
  ASSERT_EQ(transport_->requests.size(), 1u);
  // The id in the body is the one set during the wait, so the body is built when the call is sent
  // and not when it was asked for.
  EXPECT_NE(transport_->requests[0].body->find("late-player"), std::string::npos);
  // Exactly one entry, and it is the 2. The callback of the replaced call is dropped without being
  // told.
  EXPECT_EQ(replies, std::vector<int>{2});
  // The tag is free again, so a later call can start a new wait.
  EXPECT_FALSE(ServerAPI::IsWaitingForCredentials("TournamentGetNext"));
}

}  // namespace

namespace {

// Repeats the wait of the test above with the engine running the routine, so that nobody calls
// UpdateCredentialWaits by hand. It uses RaidCardList, which waits under its own tag.
TEST_F(ServerEndpointTest, CredentialWaitRunsAsAnEngineRoutine) {
  // Created before the calls, so that a running engine is there when the wait begins.
  testing_support::HeadlessEngine engine;
  ServerAPI::playerID.clear();
  transport_->requests.clear();
  std::vector<std::string> replies;
  A::RaidCardList([&](const ServerResponse&) { replies.push_back("first"); }, {});
  A::RaidCardList([&](const ServerResponse&) { replies.push_back("second"); }, {});
  // Two seconds of engine time without a player id must not produce a request.
  engine.RunFor(2.0);
  EXPECT_TRUE(transport_->requests.empty());
  ServerAPI::playerID = "late-player";
  // Half a second after the id became known, the next check is not yet due, so the call is still
  // waiting.
  engine.RunFor(0.5);
  EXPECT_TRUE(ServerAPI::IsWaitingForCredentials("RaidCardList"));
  // Together with the 0.5 before, this makes 1.1 seconds, just past the one second between checks.
  // The extra tenth leaves room for how the engine divides time into frames.
  engine.RunFor(0.6);
  ASSERT_EQ(transport_->requests.size(), 1u);
  EXPECT_EQ(replies, std::vector<std::string>{"second"});
  EXPECT_FALSE(ServerAPI::IsWaitingForCredentials("RaidCardList"));
}

// Checks the minutes sent as time_offset_minutes: the local zone's offset from UTC, minus the
// correction of the server clock, kept within one day. Each case sets the process's zone and the
// correction, so both are put back at the end.
TEST_F(ServerEndpointTest, TimeOffsetIsTheZoneLessTheClockCorrectionFoldedIntoADay) {
  const char* savedTz = std::getenv("TZ");
  // Copied at once, because setenv may change or free the memory that getenv returned. The pointer
  // itself is kept only to tell later whether TZ was set at all.
  std::string saved = savedTz ? savedTz : "";
  // One zone, one clock correction in seconds and the minutes expected from them.
  struct Case {
    const char* tz;
    double serverOffsetSeconds;
    int expected;
  };
  // Names of the Etc/GMT kind have the sign reversed: Etc/GMT+12 lies 12 hours behind UTC, giving
  // -720. With UTC and 90 seconds, 0 - 1.5 is cut to -1. Etc/GMT-14 is 840 minutes ahead; less 600
  // that leaves 240, and with -600 it reaches 1440, a full day, which folds to 0.
  for (Case c : {Case{"UTC", 0, 0}, Case{"Etc/GMT+12", 0, -720}, Case{"Etc/GMT+5", 0, -300},
                 Case{"Asia/Kolkata", 0, 330}, Case{"UTC", 90, -1}, Case{"Etc/GMT-14", 36000, 240},
                 Case{"Etc/GMT-14", -36000, 0}}) {
    setenv("TZ", c.tz, 1);
    // The C library has to be told to read TZ again; without this the change might not reach the
    // local time functions.
    tzset();
    ZVTime::serverOffset = TimeSpan::FromSeconds(c.serverOffsetSeconds);
    EXPECT_EQ(ServerAPI::TimeOffsetMinutes(), c.expected) << c.tz;
  }
  // The correction is shared by the whole process, so it goes back to zero for the tests that
  // follow.
  ZVTime::serverOffset = TimeSpan();
  // An unset TZ and an empty one do not mean the same, so a variable that was not there is removed
  // again and not set to "".
  if (savedTz) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  // Makes the restored zone take effect for the tests that run afterwards.
  tzset();
}

// A server time must be read as UTC both when its text names no zone and when it ends in Z. The
// test follows the path the clock itself uses, from the hook through the request to the parsed
// reply.
TEST_F(ServerEndpointTest, ServerTimeReachesTheClockAsUtcWithOrWithoutAZone) {
  const char* savedTz = std::getenv("TZ");
  std::string saved = savedTz ? savedTz : "";
  // A zone five hours behind UTC makes the mistake visible. Read as local time, 13:00 would become
  // 18:00 UTC; on a machine set to UTC, both readings would agree and the test would prove
  // nothing.
  setenv("TZ", "Etc/GMT+5", 1);
  tzset();
  // The same moment in both forms, so both must give the same result.
  for (const char* text : {"05/01/2026 13:00:00", "2026-05-01T13:00:00Z"}) {
    // The reply must be queued before the request is made, because the transport answers during
    // the call.
    transport_->replies.push_back(
        ServerHttpResponse{200, "OK", Json::object({{"server_time", text}}).dump()});
    // Set anew for each text, so a callback that never runs fails the check and does not pass on
    // the result of the round before.
    bool has = false;
    DateTime got;
    // The lambda writes to locals by reference, which works because the reply arrives before this
    // statement ends.
    ZVTimeHooks::Get().requestServerTime([&](bool h, DateTime t) {
      has = h;
      got = t;
    });
    EXPECT_TRUE(has) << text;
    EXPECT_EQ(got, DateTime(2026, 5, 1, 13, 0, 0, DateTimeKind::Utc)) << text;
  }
  // The same restoring as in the test above: the old value if there was one, otherwise no variable
  // at all.
  if (savedTz) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace
