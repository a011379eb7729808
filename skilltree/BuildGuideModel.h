#pragma once
// The nine build guides read from "BuildGuideInfo": the talents, equipment and artifacts each
// play style recommends, and which of them the server has paid the one-time reward for. An item
// is collectible in a guide once the player owns it and the guide has not paid it. The server
// decides what is granted; this model keeps its answers and raises an event whenever something
// may have become collectible. Main thread only.
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "artifacts/ArtifactID.h"
#include "foundation/EnumNames.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "rewards/RewardClass.h"
#include "skilltree/SkillTreeTypes.h"

class InfoDoc;

#define BUILD_GUIDE_TYPE_MEMBERS(X)                                                          \
  X(None, 0)                                                                                 \
  X(HeavenlyStrike, 1) X(Pet, 2) X(ClanShip, 3) X(ShadowClone, 4) X(Dagger, 5) X(GoldGun, 6) \
      X(RadeduvozeGold, 7) X(HeartOfGold, 8) X(FairyGold, 9)
ZV_ENUM(BuildGuideType, BUILD_GUIDE_TYPE_MEMBERS)

struct BuildGuideInfo {
  explicit BuildGuideInfo(BuildGuideType type) : buildGuideType(type) {}
  BuildGuideType buildGuideType = BuildGuideType::None;
  std::vector<EquipmentID> equipmentIds;
  RewardClass equipmentCollectionReward;
  std::vector<TalentID> talentIds;
  RewardClass talentCollectionReward;
  std::vector<ArtifactID> artifactIds;
  RewardClass artifactCollectionReward;
};

class BuildGuideModel : public Singleton<BuildGuideModel>,
                        public ISavableGlobal,
                        public IServerSave {
 public:
  void ParseInfoDocs(const InfoDoc& doc);
  const BuildGuideInfo* GetBuildGuideInfo(BuildGuideType type) const;
  const std::vector<BuildGuideInfo>& BuildGuides() const { return buildGuides_; }
  BuildGuideType GetBuildGuideType(EquipmentID id) const;
  BuildGuideType GetBuildGuideType(TalentID id) const;
  BuildGuideType GetBuildGuideType(ArtifactID id) const;

  bool HasCollectedEquipmentReward(BuildGuideType type, EquipmentID id) const;
  bool HasCollectedTalentReward(BuildGuideType type, TalentID id) const;
  bool HasCollectedArtifactReward(BuildGuideType type, ArtifactID id) const;
  bool HasUncollectedEquipmentReward(BuildGuideType type, EquipmentID id) const;
  bool HasUncollectedTalentReward(BuildGuideType type, TalentID id) const;
  bool HasUncollectedArtifactReward(BuildGuideType type, ArtifactID id) const;
  int GetNumCollectedEquipmentReward(BuildGuideType type) const;
  int GetNumCollectedTalentReward(BuildGuideType type) const;
  int GetNumCollectedArtifactReward(BuildGuideType type) const;
  int GetNumUncollectedEquipmentReward(BuildGuideType type) const;
  int GetNumUncollectedTalentReward(BuildGuideType type) const;
  int GetNumUncollectedArtifactReward(BuildGuideType type) const;
  std::vector<EquipmentID> GetUncollectedEquipmentReward(BuildGuideType type) const;
  std::vector<TalentID> GetUncollectedTalentReward(BuildGuideType type) const;
  std::vector<ArtifactID> GetUncollectedArtifactReward(BuildGuideType type) const;
  bool HasUncollectedReward() const;

  // The guide's sections by their server keys.
  enum class Section { Equipment, Talents, Artifacts };
  // Collects every uncollected item of one section in one request; the reply's guide (or, when
  // refused, the server's view of it) is merged. Refused, returning false, while the section's
  // request is in flight, for a guide without a row, or with nothing to collect. The callback
  // gets the success.
  bool CollectSection(BuildGuideType type, Section section, std::function<void(bool)> callback);
  bool IsCollecting(BuildGuideType type, Section section) const {
    return inFlight_.count({type, section}) > 0;
  }
  // Asks the server for the collected state ("/build_guide/get").
  void RequestState();

  // Replaces the collected sets from a reply's "build_guide" list.
  void ParseServerResponse(const platform::Json& body);
  // Merges one guide dictionary (a collect reply's, or a rejected one's view of the guide).
  void ParseServerBuildGuideInfo(const platform::Json& guide);

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& saveDict) override { ParseServerResponse(saveDict); }
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json&) override {}

  platform::Event<> NotificationUpdated;
  platform::Event<> CollectedRewardSynced;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::set<std::pair<BuildGuideType, EquipmentID>> collectedEquipmentReward_;
  std::set<std::pair<BuildGuideType, TalentID>> collectedTalentReward_;
  std::set<std::pair<BuildGuideType, ArtifactID>> collectedArtifactReward_;
  std::vector<BuildGuideInfo> buildGuides_;
  std::vector<platform::Connection> connections_;
  std::set<std::pair<BuildGuideType, Section>> inFlight_;
};
