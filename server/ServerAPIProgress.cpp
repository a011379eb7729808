// Builders: equipment, artifacts, pets, Gorak cards, research, build guides and prestige.
#include "foundation/GameFacts.h"
#include "foundation/ZVConst.h"
#include "platform/core/Log.h"
#include "server/ServerApiCall.h"
#include "server/ServerGameState.h"
#include "server/ServerSave.h"
#include "server/api/ArtifactsAPI.h"
#include "server/api/BuildGuidesAPI.h"
#include "server/api/EquipmentAPI.h"
#include "server/api/GorakAPI.h"
#include "server/api/PetsAPI.h"
#include "server/api/PrestigeAPI.h"

using Call = ServerApiCall;
using namespace ServerApiValues;

namespace {
// Asks ZVConst afresh on every call, so each builder follows the mode in force at the moment it
// runs. Code that tests the mode more than once for one request should keep the result, as
// SendArtifactChange does.
bool InChallenge() {
  return ZVConst::IsInChallengeMode();
}
// Converts the recorded drop timestamps into a JSON list. EquipmentReward and Prestige both send
// it as equipment_ts_list, so a format change here reaches both requests.
platform::Json DropTimes() {
  return GeneralTextList(ServerGameState::Get().equipmentDropTimestamps());
}
}  // namespace

// Only the path depends on the mode; the stage and drop times are the same either way. Fields
// added here therefore go to both endpoints.
void ServerAPI::EquipmentReward(int stage, Callback cb, Sender sender) {
  Call(InChallenge() ? "/challenge_tournament/equipment/collect" : "/equipment/collect")
      .Ids()
      .Add("stage", stage)
      .Add("equipment_ts_list", DropTimes())
      .Send(cb, sender);
}
void ServerAPI::EquipmentList(Callback cb, Sender sender) {
  Call("/equipment/list").Ids().Send(cb, sender);
}
void ServerAPI::EquipmentLookList(Callback cb, Sender sender) {
  Call("/equipment/look_list").Ids().Send(cb, sender);
}
void ServerAPI::EquipmentCraft(const std::string& equipmentSet, const std::string& equipmentID,
                               int shardCost, int currentStage, Callback cb, Sender sender) {
  Call call("/equipment/craft");
  call.Ids();
  // "None" is the marker for no specific item. The equipment_id key is then left out, while the
  // set, cost and stage are still sent. The comparison is case-sensitive, so "none" would be sent
  // as a real ID.
  if (equipmentID != "None") call.Add("equipment_id", equipmentID);
  call.Add("equipment_set", equipmentSet)
      .Add("shard_cost", shardCost)
      .Add("stage", currentStage)
      .Send(cb, sender);
}
// Switches endpoint with the mode but forwards the same actions unchanged, so their layout has to
// suit both paths.
void ServerAPI::EquipmentBatchActions(const Dict& actions, Callback cb, Sender sender) {
  Call(InChallenge() ? "/challenge_tournament/equipment/batch_actions" : "/equipment/batch_actions")
      .Ids()
      .Add("actions", actions)
      .Send(cb, sender);
}
void ServerAPI::EquipmentUpdateLooks(const Dict& playerLooks, Callback cb, Sender sender) {
  Call("/player/update_looks").Ids().Add("player_looks", playerLooks).Send(cb, sender);
}

// urlPath is a bare segment: the slashes are added here, so "x" gives "/x/purchase" and a leading
// slash in the argument would be doubled. No challenge prefix is added in this overload or the
// next; the caller's urlPath alone selects the endpoint.
void ServerAPI::ArtifactPurchase(const std::string& urlPath, Callback cb, Sender sender) {
  Call("/" + urlPath + "/purchase").Ids().Send(cb, sender);
}
// With two leading strings the first is the artifact ID and the second the path, whereas the
// shorter overload starts with the path. Adding or removing one argument at a call site therefore
// changes what the first string means.
void ServerAPI::ArtifactPurchase(const std::string& artifactID, const std::string& urlPath,
                                 Callback cb, Sender sender) {
  Call("/" + urlPath + "/purchase").Ids().Add("artifact_id", artifactID).Send(cb, sender);
}
// Exists only for the challenge tournament, so the prefix is fixed rather than chosen by mode.
void ServerAPI::BulkArtifactPurchase(const std::string& urlPath, Callback cb, Sender sender) {
  // Outside challenge mode this logs and returns before any request is built. cb is not invoked on
  // this path, so callers should check the mode first instead of waiting for a reply.
  if (!InChallenge()) {
    platform::LogWarning("server", "Bulk purchase not available outside fo challenge tournament");
    return;
  }
  Call("/challenge_tournament/" + urlPath + "/bulk_purchase").Ids().Send(cb, sender);
}
void ServerAPI::ArtifactUpgrade(const Dict& artifactUpgrades, const std::string& urlPath,
                                Callback cb, Sender sender) {
  Call("/" + urlPath + "/upgrade")
      .Ids()
      .Add("artifact_upgrades", artifactUpgrades)
      .Send(cb, sender);
}

namespace {
// Shared by salvage and disenchant, which differ only in the action word. That word becomes the
// last path segment, so with urlPath "x", "salvage" gives "/x/salvage" normally and
// "/challenge_tournament/x/salvage" in challenge mode.
void SendArtifactChange(const std::string& action, const std::string& artifactID,
                        const std::string& urlPath, RequestFinishedDelegate cb,
                        ServerSender sender) {
  // Read once so that the path and the diamond steps below are decided by the same answer.
  bool challenge = InChallenge();
  // The inner parentheses matter: they build a std::string first, which the prefix can then be
  // joined to. Without them the prefix and "/" would be two character pointers, which cannot be
  // added.
  Call call((challenge ? "/challenge_tournament" : "") + ("/" + urlPath + "/" + action));
  call.Ids().Add("artifact_id", artifactID).CurrentStage();
  // Diamond steps belong to the normal endpoint only; the challenge request carries just the
  // identity fields, the artifact ID and the stage.
  if (!challenge) call.SpendsDiamonds().DiamondCounters();
  call.Send(cb, sender);
}
}  // namespace

void ServerAPI::ArtifactSalvage(const std::string& artifactID, const std::string& urlPath,
                                Callback cb, Sender sender) {
  SendArtifactChange("salvage", artifactID, urlPath, cb, sender);
}
void ServerAPI::ArtifactList(const std::string& urlPath, Callback cb, Sender sender) {
  Call("/" + urlPath + "/list").Ids().Send(cb, sender);
}
void ServerAPI::ArtifactEnchant(const std::string& urlPath, Callback cb, Sender sender) {
  Call("/" + urlPath + "/enchant").Ids().Send(cb, sender);
}
void ServerAPI::ArtifactEnchant(const std::string& artifactID, const std::string& urlPath,
                                Callback cb, Sender sender) {
  Call("/" + urlPath + "/enchant").Ids().Add("artifact_id", artifactID).Send(cb, sender);
}
// Follows the same rule as BulkArtifactPurchase: outside challenge mode it logs a warning and
// returns with no request sent and cb not invoked.
void ServerAPI::BulkArtifactEnchant(const std::string& urlPath, Callback cb, Sender sender) {
  if (!InChallenge()) {
    platform::LogWarning("server", "Bulk enchant not available outside fo challenge tournament");
    return;
  }
  Call("/challenge_tournament/" + urlPath + "/bulk_enchant").Ids().Send(cb, sender);
}
void ServerAPI::ArtifactDisenchant(const std::string& artifactID, const std::string& urlPath,
                                   Callback cb, Sender sender) {
  SendArtifactChange("disenchant", artifactID, urlPath, cb, sender);
}
void ServerAPI::ArtifactFavourite(const std::string& artifactID, const std::string& urlPath,
                                  Callback cb, Sender sender) {
  Call("/" + urlPath + "/favourite").Ids().Add("artifact_id", artifactID).Send(cb, sender);
}
// Sends the wanted state explicitly, while the shorter overload names only the artifact and
// includes no is_favourite key.
void ServerAPI::ArtifactFavourite(const std::string& artifactID, bool isFavourite,
                                  const std::string& urlPath, Callback cb, Sender sender) {
  Call("/" + urlPath + "/favourite")
      .Ids()
      .Add("artifact_id", artifactID)
      .Add("is_favourite", isFavourite)
      .Send(cb, sender);
}
void ServerAPI::ArtifactPurchaseOptions(const std::string& urlPath, Callback cb, Sender sender) {
  Call("/" + urlPath + "/purchase_options").Ids().Send(cb, sender);
}

void ServerAPI::PetAdReward(Callback cb, Sender sender) {
  Call("/pet/ad_collect").Ids().Send(cb, sender);
}
void ServerAPI::PetRegularAndEndgameReward(Callback cb, Sender sender) {
  Call("/pet/collect_with_seasonal").Ids().Send(cb, sender);
}
void ServerAPI::PetReward(Callback cb, Sender sender) {
  Call("/pet/collect").Ids().Send(cb, sender);
}
void ServerAPI::PetEndgameReward(Callback cb, Sender sender) {
  Call("/seasonal_pet/collect").Ids().Send(cb, sender);
}
void ServerAPI::PetList(Callback cb, Sender sender) {
  Call("/pet/list").Ids().Send(cb, sender);
}
void ServerAPI::GetPetQuests(Callback cb, Sender sender) {
  Call("/pet/quests").Ids().Send(cb, sender);
}
// Sends the pet quest level held in ServerGameState rather than taking it from the caller, and
// includes both diamond steps and the current stage.
void ServerAPI::RerollPetQuests(Callback cb, Sender sender) {
  Call("/pet/quests/refresh")
      .Ids()
      .Add("pet_quest_level", ServerGameState::Get().petQuestLevel())
      .SpendsDiamonds()
      .DiamondCounters()
      .CurrentStage()
      .Send(cb, sender);
}
// The quest level is read from the game state when this runs, not remembered from when the quest
// was listed. CollectPetQuest reads it again in the same way, so the two requests can carry
// different levels if the state changes in between.
void ServerAPI::DispatchPetQuest(const std::string& questID, const Names& petIDs, Callback cb,
                                 Sender sender) {
  Call("/pet/quests/dispatch")
      .Ids()
      .Add("pet_quest_level", ServerGameState::Get().petQuestLevel())
      .Add("quest_id", questID)
      .Add("pet_ids", NameList(petIDs))
      .Send(cb, sender);
}
void ServerAPI::CollectPetQuest(const std::string& questID, Callback cb, Sender sender) {
  Call("/pet/quests/collect")
      .Ids()
      .Add("pet_quest_level", ServerGameState::Get().petQuestLevel())
      .Add("quest_id", questID)
      .Send(cb, sender);
}

void ServerAPI::GorakCardsList(Callback cb, Sender sender) {
  Call("/gorak_cards/list").AccountIds().Send(cb, sender);
}
void ServerAPI::GorakCardUpgrade(const std::string& gorakCardId, Callback cb, Sender sender) {
  Call("/gorak_cards/upgrade").AccountIds().Add("gorak_id", gorakCardId).Send(cb, sender);
}
void ServerAPI::GorakCardsUpgradeAll(Callback cb, Sender sender) {
  Call("/gorak_cards/upgrade_all").AccountIds().Send(cb, sender);
}
// One request covers all the summons. The use_gorak_souls flag is always sent, and it also decides
// whether the request is marked as spending diamonds.
void ServerAPI::SummonGacha(const std::string& banner, int summonAmount, bool useGorakSouls,
                            Callback cb, Sender sender) {
  Call call("/gorak_cards/gacha");
  call.AccountIds()
      .Add("banner", banner)
      .Add("num_summons", summonAmount)
      .Add("use_gorak_souls", useGorakSouls);
  // Paying with souls skips the diamond step: 10 summons with the flag false go through
  // SpendsDiamonds, and the same 10 with it true do not.
  if (!useGorakSouls) call.SpendsDiamonds();
  call.Send(cb, sender);
}
void ServerAPI::GorakResearchTreeList(Callback cb, Sender sender) {
  Call("/research_tree/list").Ids().Send(cb, sender);
}
void ServerAPI::SetGorakResearchTree(const Dict& treeDict, Callback cb, Sender sender) {
  Call("/research_tree/set_tree").Ids().Add("research_tree", treeDict).Send(cb, sender);
}
void ServerAPI::RaidCardResearchTreeList(Callback cb, Sender sender) {
  Call("/research_tree_card_level/list").Ids().Send(cb, sender);
}
// Uses its own key, research_tree_card_level, where SetGorakResearchTree uses research_tree. The
// two dictionaries have the same C++ type, so the compiler will not notice a tree passed to the
// wrong method.
void ServerAPI::SetRaidCardResearchTree(const Dict& treeDict, Callback cb, Sender sender) {
  Call("/research_tree_card_level/set_tree")
      .Ids()
      .Add("research_tree_card_level", treeDict)
      .Send(cb, sender);
}

void ServerAPI::GetBuildGuide(Callback cb, Sender sender) {
  Call("/build_guide/get").Ids().Send(cb, sender);
}
void ServerAPI::CollectBuildGuide(Callback cb, const std::string& buildGuide,
                                  BuildGuideCollection collection, const Names& collectionIds,
                                  Sender sender) {
  // "None" marks a missing guide. It is logged as an error and dropped, with no request sent and
  // no call to cb.
  if (buildGuide == "None") {
    platform::LogError("server", "Tried to collect on non existent build guide type");
    return;
  }
  // Artifacts are the fallback rather than a tested case, so any enum value added later would be
  // sent as artifact_id_collection until it gets a branch of its own.
  const char* category = collection == BuildGuideCollection::Equipment ? "equipment_collection"
                         : collection == BuildGuideCollection::Talents ? "talent_id_collection"
                                                                       : "artifact_id_collection";
  Call("/build_guide/collect")
      .Ids()
      .Add("guide_id", buildGuide)
      .Add("category", category)
      .Add("collection_ids", NameList(collectionIds))
      .Send(cb, sender);
}

namespace {
// Maps client bonus names to the lowercase words used in the request. Matching is exact, so "Vip"
// becomes "vip" but "VIP" falls through to the final return.
std::string PrestigeBonusString(const std::string& bonus) {
  if (bonus == "Diamond") return "diamond";
  if (bonus == "Ad") return "ad";
  if (bonus == "Vip") return "vip";
  return "";
}
}  // namespace

// Serves both a plain prestige and a prestige that joins a tournament. The flag picks the path and
// decides whether the bonus type is sent; everything else is common. With type "Vip", a plain
// prestige sends boost_prestige_type "vip" to /prestige/prestige, while a join goes to
// /tournament/join without that key.
void ServerAPI::Prestige(int prestigeStage, Callback cb, Sender sender,
                         const std::string& prestigeType, bool isJoinTournament) {
  const ServerGameState& hooks = ServerGameState::Get();
  Call call(isJoinTournament ? "/tournament/join" : "/prestige/prestige");
  // The two identity fields are added by hand instead of through Ids. The save, prestige count,
  // perk spending and drop times are all read while this chain runs, so local state must be up to
  // date before the call. Perk names passed to perkCreditSpent are lookup keys and must keep their
  // spelling.
  call.Add("ad_id", adID)
      .Add("player_id", playerID)
      .Add("stage", prestigeStage)
      .Add("save_string", ServerSave::GetServerSave())
      .DiamondCounters()
      .Add("prestige_count", GameFacts::Get().prestigeCount())
      .Add("make_it_rain_spent", hooks.perkCreditSpent("MakeItRain"))
      .Add("mana_potion_spent", hooks.perkCreditSpent("ManaPotion"))
      .Add("doom_spent", hooks.perkCreditSpent("Doom"))
      .Add("power_of_swipe_spent", hooks.perkCreditSpent("PowerOfSwipe"))
      .Add("double_damage_spent", hooks.perkCreditSpent("DoubleDamage"))
      .Add("equipment_ts_list", DropTimes());
  // Joining a tournament ignores prestigeType altogether. For a plain prestige the key is added
  // even when the name matches no known bonus.
  if (!isJoinTournament) call.Add("boost_prestige_type", PrestigeBonusString(prestigeType));
  call.Add("prestige_gorak_souls_collected", hooks.gorakSoulsForCurrentStage())
      .Add("client_quest_progress", hooks.questClientProgressDict())
      .Send(cb, sender);
}
