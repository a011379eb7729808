// Builders: fairies, tournaments, heroes and skill tree.
#include "server/ServerApiCall.h"
#include "server/ServerVarsModel.h"
#include "server/api/FairiesAPI.h"
#include "server/api/HeroesAPI.h"
#include "server/api/SkillsAPI.h"
#include "server/api/TournamentsAPI.h"

using Call = ServerApiCall;
using namespace ServerApiValues;

namespace {
// One object per raised talent, in the dictionary's order; talents left at 0 are not listed.
platform::Json SkillList(const platform::Json& skillsUpdated, const char* levelKey) {
  // Starts as an array, so that no talents, or a dictionary that is not an object, gives [] and
  // not null.
  platform::Json list = platform::Json::array();
  if (!skillsUpdated.is_object()) return list;
  for (const auto& [talent, level] : skillsUpdated.items()) {
    // A level that is not a number counts as 0 and is dropped by the next check. Only 0 is
    // filtered, so a negative level would be listed.
    int value = level.is_number() ? level.get<int>() : 0;
    if (value == 0) continue;
    platform::Json entry = platform::Json::object();
    entry["skill_id"] = talent;
    // The caller names this key because the endpoints differ: SetSkillTree passes "levels" and
    // SetSkillTreeLoadout passes "level". With "levels", {"TapDmg":2,"Other":0} becomes
    // [{"skill_id":"TapDmg","levels":2}].
    entry[levelKey] = value;
    list.push_back(std::move(entry));
  }
  return list;
}
}  // namespace

void ServerAPI::CollectFairyDiamond(Callback cb, Sender sender) {
  Call("/fairy/collect_diamond_fairy").Ids().CurrentStage().Send(cb, sender);
}
void ServerAPI::CollectFairyEquipment(const std::string& equipmentID, int equipment_level,
                                      int maxStage, const std::string& currentEquipment,
                                      Callback cb, Sender sender) {
  Call call("/fairy/add_equipment_fairy_received");
  call.Ids()
      .Add("equipment_id", equipmentID)
      .Add("equipment_level", equipment_level)
      .Add("max_stage", maxStage);
  // The text "None" means nothing is worn, and the key is then left out. An empty string is not
  // "None" and would be sent.
  if (currentEquipment != "None") call.Add("current_equipment", currentEquipment);
  call.Send(cb, sender);
}
void ServerAPI::TournamentSaveScore(int currentStage, Callback cb, Sender sender) {
  Call("/tournament/save_score").Ids().Add("stage", currentStage).Send(cb, sender);
}
void ServerAPI::TournamentLeaderboard(Callback cb, Sender sender) {
  Call("/tournament/leaderboard").Ids().Send(cb, sender);
}
void ServerAPI::TournamentGetNext(Callback cb, Sender sender) {
  // The callback and the sender are captured by value because the request may be sent long after
  // this method has returned. The ids are read inside the lambda, at sending time. A second call
  // under the same tag replaces the one still waiting, whose callback then never runs.
  WaitForCredentials([cb, sender] { Call("/tournament/get_next").Ids().Send(cb, sender); },
                     "TournamentGetNext");
}
void ServerAPI::TournamentClaimRewards(Callback cb, Sender sender) {
  Call("/tournament/claim_reward").Ids().CurrentStage().Send(cb, sender);
}
void ServerAPI::TournamentGetPrizeID(Callback cb, Sender sender, bool forced) {
  // The reply is cached, with forced passed along to the cache step. The stage goes out as text
  // here, "1234", while SetSkillTree sends the same BattleStage() as a number.
  Call("/tournament/get_prize_id")
      .Cache(ServerVarsModel::tournamentGetPrizeIDCacheExpirySeconds, forced)
      .Ids()
      .Add("stage", std::to_string(BattleStage()))
      .Send(cb, sender);
}
void ServerAPI::TournamentRetire(Callback cb, Sender sender) {
  Call("/tournament/retire").Ids().Send(cb, sender);
}
void ServerAPI::HelperWeaponList(Callback cb, Sender sender) {
  Call("/helper_weapons/list").Ids().Send(cb, sender);
}
void ServerAPI::ClanScrollList(Callback cb, Sender sender) {
  Call("/clan_scrolls/list").Ids().Send(cb, sender);
}
void ServerAPI::SetSkillTree(const Dict& skillsUpdated, int skillPointsUsed,
                             const Dict& updatedSpells, Callback cb, Sender sender) {
  platform::Json skillList = SkillList(skillsUpdated, "levels");
  // Points, skills, stage and spells go out in one request, in this key order. The skill list is
  // filtered by SkillList, but updatedSpells is passed on as it came.
  Call("/skilltree/set_skills")
      .Ids()
      .Add("skill_points_used", skillPointsUsed)
      .Add("skill_list", std::move(skillList))
      .Add("stage", BattleStage())
      .Add("spells", updatedSpells)
      .Send(cb, sender);
}
void ServerAPI::ListSkillTree(Callback cb, Sender sender) {
  Call("/skilltree/list").Ids().Send(cb, sender);
}
void ServerAPI::CollectSkillPoint(int stage, Callback cb, Sender sender) {
  Call("/skilltree/collect").Ids().Add("stage", stage).Send(cb, sender);
}
void ServerAPI::SetSkillTreeLoadout(int loadoutId, const Dict& skillsUpdated, Callback cb,
                                    Sender sender) {
  // The loadout endpoint takes one nested object under loadout_schema, so the id and the skills
  // are not keys of the body itself. Loadout 4 with TapDmg at 1 gives
  // {"loadout_id":4,"skill_items":[{"skill_id":"TapDmg","level":1}]}.
  platform::Json schema = platform::Json::object();
  schema["loadout_id"] = loadoutId;
  schema["skill_items"] = SkillList(skillsUpdated, "level");
  Call("/skilltreeloadout/set_skills").Ids().Add("loadout_schema", schema).Send(cb, sender);
}
void ServerAPI::SetSkillTreeLoadoutName(int loadoutId, const std::string& name, Callback cb,
                                        Sender sender) {
  // Renaming posts to the same path as SetSkillTreeLoadout. The schema tells the two apart: this
  // one holds name and no skill_items, so the skills are not part of a rename.
  platform::Json schema = platform::Json::object();
  schema["loadout_id"] = loadoutId;
  schema["name"] = name;
  Call("/skilltreeloadout/set_skills").Ids().Add("loadout_schema", schema).Send(cb, sender);
}
void ServerAPI::ListSkillTreeLoadouts(Callback cb, Sender sender) {
  Call("/skilltreeloadout/list").Ids().Send(cb, sender);
}
void ServerAPI::SwitchActiveSkills(const Dict& spellDict, int currentStage, Callback cb,
                                   Sender sender) {
  Call("/spells/equip").Ids().Add("spells", spellDict).Add("stage", currentStage).Send(cb, sender);
}
