#pragma once
// Scrolls: collectible copies tied to heroes. A scroll's level is the number of copies owned; each
// posts one bonus growing with its level, complete sets strengthen every scroll, and a bonus
// source can turn the copy total into all-damage. The server keeps the levels. Main thread only.
#include <map>
#include <string>
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "heroes/HelperTypes.h"
#include "platform/core/Event.h"
#include "player/bonus/Bonus.h"

class InfoDoc;

class ClanScrollModel : public Singleton<ClanScrollModel>, public ISavableGlobal, public IServerSave {
 public:
  static constexpr const char* helperClanScrollBonusID = "DamagePerClanScroll";

  ClanScrollModel();

  void ParseClanScrollInfo(const InfoDoc& doc);

  const std::vector<ScrollID>& ParsedScrollIDs() const { return parsedScrollIDs_; }
  int NumScrollsInASet() const { return static_cast<int>(parsedScrollIDs_.size()); }
  int GetScrollLevel(ScrollID id) const;
  int GetTotalScrollLevels() const;
  int GetScrollSetCount() const;
  int GetScrollSetProgress(int setCountOffset) const;
  bool CanScrollIncreaseSetCount(ScrollID id, int setCountOffset) const;
  BonusType GetAssociatedBonusType(ScrollID id) const;
  static std::string GetBonusModID(ScrollID id);
  ZVDouble GetBonusValue(ScrollID id, int level, int setCount) const;
  ZVDouble GetScrollSetBonus(int setCount) const;

  void AddScroll(ScrollID id, int count);
  void SetScrollLevel(ScrollID id, int level);
  void UpdateScrollBonus(ScrollID id, int level);
  void RemoveAllScrollBonuses();
  void RefreshAllScrollBonuses();
  void RefreshDamagePerClanScrollBonus();
  void BonusModelLoadedHandler();

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& data) override;
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json& dict) override;

  platform::Event<ScrollID, int> ScrollLevelChangedDelegate;

  std::map<ScrollID, BonusModifier> allParsedClanScrollInfo;
  std::map<ScrollID, int> allClanScrollLevels;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<ScrollID> parsedScrollIDs_;
  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> hookFills_;
};
