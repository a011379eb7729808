/*
 * Parses the guide rows, listens to the talent, equipment and artifact models, and keeps three
 * sets of (guide, item) pairs already paid. What is collectible is not stored: each query works it
 * out from a guide's row, the live ownership models and those sets. The sets change by a full
 * server sync, which clears and refills them, by the merge of one guide, which adds pairs, and by
 * a load from the local save. CollectSection sends the collectible ids, holds the section in
 * inFlight_ until the reply, then merges that reply. Queries find no guides until ParseInfoDocs
 * has run.
 */
#include "skilltree/BuildGuideModel.h"

#include <algorithm>
#include <climits>
#include <sstream>

#include "artifacts/ArtifactModel.h"
#include "data/InfoDocs.h"
#include "equipment/EquipmentInfo.h"
#include "equipment/EquipmentModel.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "rewards/RewardModel.h"
#include "server/ServerAPI.h"
#include "server/ServerLoadState.h"
#include "server/ServerResponse.h"
#include "server/api/BuildGuidesAPI.h"
#include "skilltree/SkillTreeHooks.h"
#include "skilltree/SkillTreeModel.h"

// Awake subscribes to whichever of these three models already exists, so this model has to come
// after them; one that woke later would go unheard.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("SkillTreeModel", "ArtifactModel", "EquipmentModel"),
                        BuildGuideModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, BuildGuideModel);
SKYREND_SERVER_SAVE_PARTICIPANT(BuildGuideModel);

namespace {

// Reads a member by name or number; false (logged) when the text is neither.
template <typename E>
bool TryParseEnum(std::string_view text, E& out) {
  // The sentinel tells a failed parse from a real member whose value is zero, which a fallback of
  // E{} could not do. The out value is left untouched on failure.
  constexpr E kMissing = static_cast<E>(INT32_MIN);
  const E value = ParseEnum<E>(text, true, false, kMissing);
  if (value == kMissing) return false;
  out = value;
  return true;
}

// Comma-separated member names; empty pieces and the zero (or "None") value are skipped.
template <typename E>
std::vector<E> ParseIds(const std::string& text) {
  // Keeps the order and any repeats of the text: "UltraDagger,TapDmg," gives the two talents in
  // that order. An unknown name falls back to E{} and is dropped when that is the zero or "None"
  // member, so a bad name costs one entry and not the row.
  std::vector<E> ids;
  std::string piece;
  std::istringstream in(text);
  while (std::getline(in, piece, ',')) {
    if (piece.empty()) continue;
    const E id = ParseEnum<E>(piece, true, false, E{});
    if (static_cast<int>(id) != 0 && EnumName(id) != "None") ids.push_back(id);
  }
  return ids;
}

// Writes each pair as a two-name array, such as ["Dagger", "TapDmg"]. Names rather than numbers
// keep a save readable if the enum values are renumbered; LoadSet expects this same shape.
template <typename E>
platform::Json SetJson(const std::set<std::pair<BuildGuideType, E>>& set) {
  platform::Json list = platform::Json::array();
  for (const auto& [guide, id] : set) {
    list.push_back({std::string(EnumName(guide)), std::string(EnumName(id))});
  }
  return list;
}

// Replaces the set rather than adding to it. The clear comes before the lookup, so a save without
// the key, or with something other than an array there, leaves the set empty.
template <typename E>
void LoadSet(const platform::Json& save, const char* key,
             std::set<std::pair<BuildGuideType, E>>& set) {
  set.clear();
  auto it = save.find(key);
  if (it == save.end() || !it->is_array()) return;
  for (const platform::Json& pair : *it) {
    // A malformed pair is passed over by itself and the rest of the list still loads.
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
      continue;
    const auto guide =
        ParseEnum<BuildGuideType>(pair[0].get<std::string>(), true, false, BuildGuideType::None);
    const E id = ParseEnum<E>(pair[1].get<std::string>(), true, false, E{});
    // A guide name that no longer parses drops its pair, since None stands for no guide.
    if (guide != BuildGuideType::None) set.emplace(guide, id);
  }
}

// Only adds pairs: items missing from the dictionary stay collected, and a pair already in the set
// is left as it is. A missing or non-array key means nothing to add for that kind of item.
template <typename E>
void Merge(const platform::Json& guide, const char* key, BuildGuideType type,
           std::set<std::pair<BuildGuideType, E>>& set) {
  auto it = guide.find(key);
  if (it == guide.end() || !it->is_array()) return;
  for (const platform::Json& element : *it) {
    if (!element.is_string()) continue;
    const std::string name = element.get<std::string>();
    E id{};
    // An item name this build does not know is skipped, so the known names beside it are still
    // merged.
    if (!TryParseEnum<E>(name, id)) continue;
    set.emplace(type, id);
  }
}

// The three ownership tests look their model up on each call and answer false while it does not
// exist, so nothing is collectible before the models are there.
bool OwnsTalent(TalentID id) {
  const SkillTreeModel* model = SkillTreeModel::instance();
  return model && model->IsTalentUnlocked(id);
}

bool OwnsArtifact(ArtifactID id) {
  const ArtifactModel* artifacts = ArtifactModel::instance();
  const ArtifactInfo* info = artifacts ? artifacts->GetArtifactInfo(id) : nullptr;
  // A salvaged artifact counts as owned even when it is not unlocked, so salvaging does not take
  // its guide reward away.
  return info && (info->isUnlocked() || artifacts->IsArtifactSalvaged(*info));
}

// Equipment is matched by its look id, the same id the guide rows list, and not by a particular
// item in the backpack.
bool OwnsEquipment(EquipmentID id) {
  const EquipmentModel* equipment = EquipmentModel::instance();
  return equipment != nullptr && equipment->OwnedLookID(id);
}

template <typename E, typename Owns>
int CountIf(const std::vector<E>& ids, Owns&& test) {
  return static_cast<int>(std::count_if(ids.begin(), ids.end(), test));
}

}  // namespace

// The rows are parsed before the subscriptions, so the handlers have guides to look ids up in.
// Each handler captures a handle instead of this and does nothing once the model is gone.
void BuildGuideModel::Awake() {
  ParseInfoDocs(InfoDocs::GetInfoDoc("BuildGuideInfo", true));
  platform::Handle<BuildGuideModel> self(this);
  if (SkillTreeModel* tree = SkillTreeModel::instance()) {
    connections_.push_back(tree->SkillTreeSkillChangedDelegate.Connect([self](TalentID id) {
      BuildGuideModel* model = self.Get();
      if (!model) return;
      const BuildGuideType type = model->GetBuildGuideType(id);
      // A talent outside the guides, or one already paid in the guide found for it, raises
      // nothing.
      if (type != BuildGuideType::None && !model->HasCollectedTalentReward(type, id)) {
        model->NotificationUpdated.Invoke();
      }
    }));
  }
  if (EquipmentModel* equipment = EquipmentModel::instance()) {
    connections_.push_back(equipment->UpdatedBackpack.Connect(
        [self](EquipmentAction action, EquipmentInfo* item) {
          BuildGuideModel* model = self.Get();
          // Other backpack actions, such as a removal, cannot make an item newly collectible and
          // are ignored.
          if (!model || action != EquipmentAction::Add || item == nullptr) return;
          const EquipmentID id = item->Look();
          const BuildGuideType type = model->GetBuildGuideType(id);
          if (type != BuildGuideType::None && model->HasUncollectedEquipmentReward(type, id)) {
            model->NotificationUpdated.Invoke();
          }
        }));
  }
  if (ArtifactModel* artifacts = ArtifactModel::instance()) {
    connections_.push_back(
        artifacts->artifactUnlockedDelegate.Connect([self](ArtifactInfo* info, bool fromSync) {
          BuildGuideModel* model = self.Get();
          // Unlocks that come from a sync are not announced here.
          if (!model || !info || fromSync) return;
          const BuildGuideType type = model->GetBuildGuideType(info->artifactID);
          if (type != BuildGuideType::None && info->isUnlocked() &&
              model->HasUncollectedArtifactReward(type, info->artifactID)) {
            model->NotificationUpdated.Invoke();
          }
        }));
    // A bulk unlock raises at most one event: the loop returns at the first artifact that is
    // collectible, so five new ones in a batch still notify once.
    connections_.push_back(
        artifacts->artifactBulkUnlockedDelegate.Connect([self](std::vector<ArtifactInfo*> infos) {
          BuildGuideModel* model = self.Get();
          if (!model) return;
          for (ArtifactInfo* info : infos) {
            if (!info) continue;
            const BuildGuideType type = model->GetBuildGuideType(info->artifactID);
            if (type != BuildGuideType::None && info->isUnlocked() &&
                model->HasUncollectedArtifactReward(type, info->artifactID)) {
              model->NotificationUpdated.Invoke();
              return;
            }
          }
        }));
  }
}

void BuildGuideModel::OnDestroy() {
  for (platform::Connection& connection : connections_) connection.Disconnect();
  connections_.clear();
}

// Rebuilds the list from nothing, so parsing a second document replaces the first. An empty cell
// gives an empty id list, which makes that section of the guide uncollectible.
void BuildGuideModel::ParseInfoDocs(const InfoDoc& doc) {
  buildGuides_.clear();
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    const std::string guide = doc.GetCellString(row, "GuideID", false);
    const BuildGuideType type =
        guide.empty() ? BuildGuideType::None
                      : ParseEnum<BuildGuideType>(guide, true, false, BuildGuideType::None);
    // Rows with an empty, unknown or "None" guide are dropped, which keeps None free to mean "no
    // guide" in the lookups.
    if (type == BuildGuideType::None) continue;
    BuildGuideInfo info(type);
    info.equipmentIds = ParseIds<EquipmentID>(doc.GetCellString(row, "EquipmentCollection", false));
    info.equipmentCollectionReward =
        RewardClass(doc.GetCellString(row, "EquipmentCollectionReward", false));
    info.talentIds = ParseIds<TalentID>(doc.GetCellString(row, "TalentIDCollection", false));
    info.talentCollectionReward =
        RewardClass(doc.GetCellString(row, "TalentIDCollectionReward", false));
    info.artifactIds = ParseIds<ArtifactID>(doc.GetCellString(row, "ArtifactIDCollection", false));
    info.artifactCollectionReward =
        RewardClass(doc.GetCellString(row, "ArtifactIDCollectionReward", false));
    buildGuides_.push_back(std::move(info));
  }
}

// Returns null for a guide without a row. The pointer leads into buildGuides_, so it must not be
// kept across another ParseInfoDocs.
const BuildGuideInfo* BuildGuideModel::GetBuildGuideInfo(BuildGuideType type) const {
  for (const BuildGuideInfo& info : buildGuides_) {
    if (info.buildGuideType == type) return &info;
  }
  return nullptr;
}

// The three overloads return the first row that lists the id, in document order. With a Dagger row
// and then a GoldGun row both listing TapDmg, the answer is Dagger; queries that must cover each
// guide walk the rows instead.
BuildGuideType BuildGuideModel::GetBuildGuideType(EquipmentID id) const {
  for (const BuildGuideInfo& info : buildGuides_) {
    if (std::count(info.equipmentIds.begin(), info.equipmentIds.end(), id))
      return info.buildGuideType;
  }
  return BuildGuideType::None;
}

BuildGuideType BuildGuideModel::GetBuildGuideType(TalentID id) const {
  for (const BuildGuideInfo& info : buildGuides_) {
    if (std::count(info.talentIds.begin(), info.talentIds.end(), id)) return info.buildGuideType;
  }
  return BuildGuideType::None;
}

BuildGuideType BuildGuideModel::GetBuildGuideType(ArtifactID id) const {
  for (const BuildGuideInfo& info : buildGuides_) {
    if (std::count(info.artifactIds.begin(), info.artifactIds.end(), id))
      return info.buildGuideType;
  }
  return BuildGuideType::None;
}

// Paid state belongs to the pair, not to the item: a talent paid in one guide remains unpaid in
// another that lists it.
bool BuildGuideModel::HasCollectedEquipmentReward(BuildGuideType type, EquipmentID id) const {
  return collectedEquipmentReward_.count({type, id}) > 0;
}
bool BuildGuideModel::HasCollectedTalentReward(BuildGuideType type, TalentID id) const {
  return collectedTalentReward_.count({type, id}) > 0;
}
bool BuildGuideModel::HasCollectedArtifactReward(BuildGuideType type, ArtifactID id) const {
  return collectedArtifactReward_.count({type, id}) > 0;
}
// Owned and not yet paid. The id is not checked against the guide's row here; the callers in this
// model pass ids taken from that row or from GetBuildGuideType.
bool BuildGuideModel::HasUncollectedEquipmentReward(BuildGuideType type, EquipmentID id) const {
  return OwnsEquipment(id) && !HasCollectedEquipmentReward(type, id);
}
bool BuildGuideModel::HasUncollectedTalentReward(BuildGuideType type, TalentID id) const {
  return OwnsTalent(id) && !HasCollectedTalentReward(type, id);
}
bool BuildGuideModel::HasUncollectedArtifactReward(BuildGuideType type, ArtifactID id) const {
  return OwnsArtifact(id) && !HasCollectedArtifactReward(type, id);
}

// Counts over the ids in the guide's row and not over the set, so a paid item that the document no
// longer lists is left out and the count cannot exceed the row's length. A guide without a row
// gives 0.
int BuildGuideModel::GetNumCollectedEquipmentReward(BuildGuideType type) const {
  const BuildGuideInfo* info = GetBuildGuideInfo(type);
  return info ? CountIf(info->equipmentIds,
                        [&](EquipmentID id) { return HasCollectedEquipmentReward(type, id); })
              : 0;
}
int BuildGuideModel::GetNumCollectedTalentReward(BuildGuideType type) const {
  const BuildGuideInfo* info = GetBuildGuideInfo(type);
  return info ? CountIf(info->talentIds,
                        [&](TalentID id) { return HasCollectedTalentReward(type, id); })
              : 0;
}
int BuildGuideModel::GetNumCollectedArtifactReward(BuildGuideType type) const {
  const BuildGuideInfo* info = GetBuildGuideInfo(type);
  return info ? CountIf(info->artifactIds,
                        [&](ArtifactID id) { return HasCollectedArtifactReward(type, id); })
              : 0;
}
// Takes the size of the matching list, so the count and the ids that CollectSection sends follow
// one rule.
int BuildGuideModel::GetNumUncollectedEquipmentReward(BuildGuideType type) const {
  return static_cast<int>(GetUncollectedEquipmentReward(type).size());
}
int BuildGuideModel::GetNumUncollectedTalentReward(BuildGuideType type) const {
  return static_cast<int>(GetUncollectedTalentReward(type).size());
}
int BuildGuideModel::GetNumUncollectedArtifactReward(BuildGuideType type) const {
  return static_cast<int>(GetUncollectedArtifactReward(type).size());
}

// Ids come back in document order. With UltraDagger and TapDmg listed and TapDmg alone owned and
// unpaid, the result is {TapDmg}; a guide without a row gives an empty list.
std::vector<EquipmentID> BuildGuideModel::GetUncollectedEquipmentReward(BuildGuideType type) const {
  std::vector<EquipmentID> ids;
  if (const BuildGuideInfo* info = GetBuildGuideInfo(type)) {
    for (EquipmentID id : info->equipmentIds) {
      if (HasUncollectedEquipmentReward(type, id)) ids.push_back(id);
    }
  }
  return ids;
}
std::vector<TalentID> BuildGuideModel::GetUncollectedTalentReward(BuildGuideType type) const {
  std::vector<TalentID> ids;
  if (const BuildGuideInfo* info = GetBuildGuideInfo(type)) {
    for (TalentID id : info->talentIds) {
      if (HasUncollectedTalentReward(type, id)) ids.push_back(id);
    }
  }
  return ids;
}
std::vector<ArtifactID> BuildGuideModel::GetUncollectedArtifactReward(BuildGuideType type) const {
  std::vector<ArtifactID> ids;
  if (const BuildGuideInfo* info = GetBuildGuideInfo(type)) {
    for (ArtifactID id : info->artifactIds) {
      if (HasUncollectedArtifactReward(type, id)) ids.push_back(id);
    }
  }
  return ids;
}

// Uses the same per-item tests as the lists but stops at the first hit and builds no vectors.
bool BuildGuideModel::HasUncollectedReward() const {
  for (const BuildGuideInfo& info : buildGuides_) {
    const BuildGuideType type = info.buildGuideType;
    for (EquipmentID id : info.equipmentIds) {
      if (HasUncollectedEquipmentReward(type, id)) return true;
    }
    for (TalentID id : info.talentIds) {
      if (HasUncollectedTalentReward(type, id)) return true;
    }
    for (ArtifactID id : info.artifactIds) {
      if (HasUncollectedArtifactReward(type, id)) return true;
    }
  }
  return false;
}

// The sets are emptied before the body is examined, so the reply stands for the whole collected
// state; a body without the list means nothing has been collected.
void BuildGuideModel::ParseServerResponse(const platform::Json& body) {
  collectedArtifactReward_.clear();
  collectedTalentReward_.clear();
  collectedEquipmentReward_.clear();
  // A list: the dictionary reading of the shared helpers does not take one.
  auto list = body.is_object() ? body.find("build_guide") : body.end();
  if (!body.is_object() || list == body.end() || !list->is_array()) return;
  for (const platform::Json& element : *list) {
    if (element.is_object()) ParseServerBuildGuideInfo(element);
  }
}

void BuildGuideModel::ParseServerBuildGuideInfo(const platform::Json& guide) {
  // The member is tested for before it is indexed, because a const Json cannot create a missing
  // one.
  if (!guide.is_object() || !guide.contains("guide_id") || !guide["guide_id"].is_string()) return;
  BuildGuideType type = BuildGuideType::None;
  // Without a real guide there is no key to file the items under, so the dictionary is ignored and
  // no event is raised.
  if (!TryParseEnum<BuildGuideType>(guide["guide_id"].get<std::string>(), type) ||
      type == BuildGuideType::None) {
    return;
  }
  Merge(guide, "equipment_collection", type, collectedEquipmentReward_);
  Merge(guide, "talent_id_collection", type, collectedTalentReward_);
  Merge(guide, "artifact_id_collection", type, collectedArtifactReward_);
  // Raised after all three merges, so a listener sees the guide's new state. It comes once for
  // each accepted dictionary: a sync with three valid guides raises it three times.
  CollectedRewardSynced.Invoke();
}

void BuildGuideModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  writeToThis["collectedEquipmentReward"] = SetJson(collectedEquipmentReward_);
  writeToThis["collectedTalentReward"] = SetJson(collectedTalentReward_);
  writeToThis["collectedArtifactReward"] = SetJson(collectedArtifactReward_);
}

// Each key must match the one written in SaveToSaveDict. Loading replaces all three sets and
// raises no event.
void BuildGuideModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  LoadSet(readFromThis.AsJson(), "collectedEquipmentReward", collectedEquipmentReward_);
  LoadSet(readFromThis.AsJson(), "collectedTalentReward", collectedTalentReward_);
  LoadSet(readFromThis.AsJson(), "collectedArtifactReward", collectedArtifactReward_);
}

bool BuildGuideModel::CollectSection(BuildGuideType type, Section section,
                                     std::function<void(bool)> callback) {
  if (type == BuildGuideType::None) {
    platform::LogError("skilltree", "Tried to collect on non existent build guide type");
    return false;
  }
  // The in-flight test is per guide and section, so the talents and the artifacts of one guide can
  // be collected at the same time.
  if (IsCollecting(type, section) || !GetBuildGuideInfo(type)) return false;
  std::vector<std::string> ids;
  // Talents is the starting value, which is why the Talents case below sets no category. A new
  // section needs its own assignment.
  ServerAPI::BuildGuideCollection category = ServerAPI::BuildGuideCollection::Talents;
  switch (section) {
    case Section::Equipment:
      category = ServerAPI::BuildGuideCollection::Equipment;
      for (EquipmentID id : GetUncollectedEquipmentReward(type)) ids.emplace_back(EnumName(id));
      break;
    case Section::Talents:
      for (TalentID id : GetUncollectedTalentReward(type)) ids.emplace_back(EnumName(id));
      break;
    case Section::Artifacts:
      category = ServerAPI::BuildGuideCollection::Artifacts;
      for (ArtifactID id : GetUncollectedArtifactReward(type)) ids.emplace_back(EnumName(id));
      break;
  }
  // Must come before the section is marked in flight: returning after that, with no request sent,
  // would leave it locked with no reply to release it.
  if (ids.empty()) return false;
  // The section's button stays disabled until this reply, so one collection is paid once.
  inFlight_.insert({type, section});
  platform::Handle<BuildGuideModel> self(this);
  ServerAPI::CollectBuildGuide(
      [self, type, section, callback](const ServerResponse& response) {
        BuildGuideModel* model = self.Get();
        if (!model) return;
        // Released for success and failure alike, and before the callback, so the callback can
        // already start another collection or read IsCollecting as false.
        model->inFlight_.erase({type, section});
        if (response.IsSuccess) {
          // No resource item kind names the guides: their rewards count as Unknown.
          RewardModel::ProcessRewards(response, "Unknown", std::string(EnumName(type)), "",
                                      "rewards", false, {});
          // The merge marks the paid ids as collected, so they drop out of the next GetUncollected
          // list. It follows the granting of the rewards, so listeners to CollectedRewardSynced
          // run after that.
          model->ParseServerBuildGuideInfo(
              ZVTool::GetValueOrEmpty<platform::Json>("single_build_guide", response.GetData()));
        } else if (response.ErrorCode == "400") {
          // A refusal with this code carries the server's view of the guide. Merging it marks
          // items the server already paid, so they are not offered again; other failures leave the
          // sets alone and the same ids can be sent again.
          model->ParseServerBuildGuideInfo(response.ErrorExtra);
        }
        // Runs after the merge, so the caller can refresh its counts from the model. If the model
        // is gone by the time of the reply, the callback is not called.
        if (callback) callback(response.IsSuccess);
      },
      std::string(EnumName(type)), category, ids, this);
  return true;
}

// Replaces the collected sets when the reply succeeds; a failed one leaves the present state in
// place, since ParseServerResponse would clear it.
void BuildGuideModel::RequestState() {
  platform::Handle<BuildGuideModel> self(this);
  ServerAPI::GetBuildGuide(
      [self](const ServerResponse& response) {
        BuildGuideModel* model = self.Get();
        if (model && response.IsSuccess) model->ParseServerResponse(response.GetData());
      },
      this);
}
