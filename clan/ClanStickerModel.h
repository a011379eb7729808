#pragma once
// Chat stickers: the catalogue of "StickerInfo", the set the player owns (the defaults, the
// server's "chat_stickers" and rewards), and the sending rule with its cooldown, which starts
// at the server's answer. Main thread only.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "foundation/TimeSpan.h"
#include "platform/core/Event.h"

struct RewardGrant;
struct RewardGrantResult;

struct ClanStickerInfo {
  int stickerId = 0;
  bool isNew = false;
  bool isDefault = false;
  std::string imageName;
  int displayOrder = 0;
};

class ClanStickerModel final : public Singleton<ClanStickerModel>,
                               public ISavableGlobal,
                               public IServerSave {
 public:
  void Awake() override;

  // Rows with an empty or unreadable cell are skipped; a later row of one id replaces it.
  void ParseStickerInfoDoc();
  const ClanStickerInfo* GetStickerInfo(int id) const;
  const ClanStickerInfo* GetStickerInfo(const std::string& id) const;
  std::vector<int> GetOwnedStickerList() const { return owned_; }
  bool IsOwned(int id) const;
  void AddStickerToOwned(int id);
  void InitModel();
  void ParseStickersFromDict(const platform::Json& dict);
  const std::map<int, ClanStickerInfo>& Catalogue() const { return catalogue_; }

  static RewardGrantResult GrantStickerReward(const RewardGrant& grant);

  platform::Event<> ClanStickerModelLoadedDelegate;

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& dict) override;
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json& dict) override;

 private:
  std::map<int, ClanStickerInfo> catalogue_;
  std::vector<int> owned_;  // in the order first added
};

class ClanStickerController final : public Singleton<ClanStickerController> {
 public:
  // Posts unless the cooldown still runs; tells the attempt in both cases.
  void SendClanStickerMessage(const std::string& stickerMessage);
  void ClanPostStickerMessageHandler(bool success);
  TimeSpan TimeUntilCooldownReset() const;

  platform::Event<bool> StickerMessageAttemptDelegate;
  platform::Event<bool> PostStickerMessageCompletionDelegate;
  DateTime stickerCooldownResetDate = DateTime::MinValue;
};
