#pragma once
// The player's titles: the "PlayerTitleInfo" table, the owned set the server confirms, the new
// flags and the current title, changed only through the server. Main thread only.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/gfx/Color.h"
#include "profile/ProfileIds.h"

struct RewardGrant;
struct RewardGrantResult;
class ServerResponse;
class InfoDoc;

struct PlayerTitleInfo {
  int TitleID = 0;
  std::string TitleLocKey;
  platform::Color TextColor{1, 1, 1, 1};
  AvatarUnlockType UnlockType = AvatarUnlockType::None;
  std::string UnlockValue;
  bool ShowUnlockTypeWhenUnowned = false;
  int Ordering = 0;
  bool IsNew = false;

  std::string GetUnlockTypeString() const;
  int GetUnlockValueAsInt() const;
  void SetIsNew(bool isNew) { IsNew = isNew; }
};

class PlayerTitleModel final : public Singleton<PlayerTitleModel>,
                               public ISavableGlobal,
                               public IServerSave {
 public:
  static constexpr int NO_TITLE_ID = 0;
  static constexpr int LOCKED_TITLE_ID = -1;

  void Awake() override;

  platform::Event<int> UnlockedTitleDelegate;
  platform::Event<int> TitleSeenDelegate;

  std::map<int, PlayerTitleInfo> TitleInfoData;

  int PlayerTitle() const { return playerTitle_; }
  void SetPlayerTitle(int titleID) { playerTitle_ = titleID; }
  const std::set<int>& OwnedTitles() const { return ownedPlayerTitles_; }

  void ParseInfoDoc();
  void ParseInfoDoc(const InfoDoc& doc);
  const PlayerTitleInfo* GetTitleInfo(int titleID) const;
  bool IsUnlocked(int titleID) const;
  void UnlockTitle(int titleID, bool isNew);
  // New titles the player owns; a flag left on a title the server took back does not count.
  int GetNumberOfNewTitles() const;
  bool HasNewTitles() const { return GetNumberOfNewTitles() > 0; }
  void MarkTitlesAsSeen();
  // Asks the server; `done` hears the outcome once the reply is applied.
  void PerformTitleChange(int title, std::function<void(bool success)> done = {});

  void SyncOwnedTitles(const platform::Json& dict);
  void ParseOwnedTitles(const platform::Json& dict);

  static RewardGrantResult GrantTitleReward(const RewardGrant& grant);

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& saveDict) override;
  void SaveToServer(platform::Json& saveDict) override;
  void LoadFromServer(const platform::Json& saveDict) override;

 private:
  void ApplyCurrentTitle(const platform::Json& dict);
  void SetTitleAndReport(int title);
  void TitleChangeReply(const ServerResponse& response);

  int playerTitle_ = NO_TITLE_ID;
  std::set<int> ownedPlayerTitles_;
};
