#pragma once
// The player's raid cards and decks. Every active row of "RaidSkillInfo" has one state record
// with the server's copies and level; the decks, their count and slots follow the raid player
// level. At the start of a raid fight the model posts the fighting deck's card bonuses and takes
// them back when the fight ends. Card states come only from the server's card replies (and
// rewards until the next one); decks are saved and kept in the server save. Main thread only.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/ISavableGlobal.h"
#include "foundation/ISaveExport.h"
#include "foundation/IServerInit.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"
#include "raid/RaidEnemyTypes.h"
#include "raid/cards/RaidCardInfo.h"
#include "raid/cards/RaidSkillDeck.h"

class ServerResponse;

class RaidCardModel final : public Singleton<RaidCardModel>,
                            public ISavableGlobal,
                            public IServerSave,
                            public ISaveExport,
                            public IServerInit {
 public:
  RaidCardModel();
  ~RaidCardModel() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  platform::Event<RaidSkillDeck*, int, RaidCardID, RaidCardID> OnRaidCardEquipped;
  platform::Event<> RaidLevelUpDeckRefreshedDelegate;
  platform::Event<RaidSkillDeck*, RaidSkillDeck*> OnDeckSwitched;
  platform::Event<RaidCardID, int, int> RaidCardLevelUpDelegate;
  platform::Event<RaidCardID, int> RaidCardsAddedDelegate;
  platform::Event<const std::set<RaidCardID>&> RaidCardInfoChangedDelegate;
  platform::Event<> RaidDecksValidatedDelegate;
  platform::Event<> RaidDecksLoadedDelegate;

  std::vector<RaidSkillDeck> decks;
  std::map<RaidCardID, ParsedRaidCardInfo> allParsedRaidSkillInfo;
  std::map<RaidCardID, RaidCardInfo> allRaidCardInfo;
  int ActiveDeckIndex = 0;
  bool alreadySyncing = false;
  bool isInit = false;
  bool shouldSetStarterDeck = false;

  void ParseRaidSkillInfo();
  void InitAllRaidSkillInfo();
  void InitModel();

  // ---- cards ----
  RaidCardInfo* GetRaidCardInfo(RaidCardID id, bool printError);
  const RaidCardInfo* GetRaidCardInfo(RaidCardID id, bool printError) const;
  const std::map<RaidCardID, RaidCardInfo>& GetAllRaidCardInfo() const { return allRaidCardInfo; }
  int GetTotalRaidSkillLevels() const;
  int GetTotalCardsSpentServer() const;
  std::map<RaidCardID, int> GetRaidCardLevelsDict() const;
  bool HasAnyCards() const;
  bool CanUpgradeRaidSkill(RaidCardID id, bool includeWildcards) const;
  bool CanUpgradeAllRaidSkills() const;
  RaidCardID GetRandomUsableCardId() const;
  int GetExtraCardLevelsFromSeason(RaidType raidType, RaidCardID cardID) const;
  int GetExtraCardLevelsFromDeck(RaidType raidType, const RaidSkillDeck& deck, RaidCardID cardID) const;
  int GetTotalExtraCardLevels(RaidType raidType, RaidCardID cardID) const;
  int GetTotalExtraCardLevels(const RaidSkillDeck& deck, RaidType raidType, RaidCardID cardID) const;

  void AddRaidCards(RaidCardID cardID, int amount);
  void AddRaidCards(RaidCardInfo* cardInfo, int amount);

  // The fight bonuses: "Raid." + card + "." + A to F.
  void ApplyBonuses(RaidType raidType, const RaidSkillDeck& deck);
  void ApplyBonuses(const RaidCardInfo& cardInfo, int levelBoost);
  void RemoveBonuses(const RaidSkillDeck& deck);
  void RemoveBonuses(const RaidCardInfo& cardInfo);
  void RemoveBonuses() { RemoveBonuses(GetActiveDeck()); }

  void LoadCardsFromDict(const platform::Json& dict, bool clearInfos);
  platform::Json GetRaidSkillsSaveDict() const;

  // ---- server ----
  // Callback runs when the states are in place; a call while one runs is dropped with it.
  void SyncCards(std::function<void()> callback);
  void UpgradeSkillFromServerResponse(RaidCardID raidCardID, const ServerResponse& response);
  void UpgradeAllRaidSkills(std::function<void()> callback);

  // ---- decks ----
  int DeckCount() const { return static_cast<int>(decks.size()); }
  int MaxRaidDecks() const;
  RaidSkillDeck& GetActiveDeck();
  const std::vector<RaidCardID>& GetEquippedCards() { return GetActiveDeck().EquippedCardIDs; }
  bool IsDeckIndexValid(int index) const;
  RaidSkillDeck* GetDeckByIndex(int index);
  int GetIndexOfDeck(const RaidSkillDeck* deck) const;
  void SwitchActiveDeck(int index);
  void SwitchActiveDeck(RaidSkillDeck* deck);
  RaidSkillDeck* GetDeckContainingSkill(const RaidCardInfo& cardInfo);
  void EquipCardToActiveDeck(RaidCardID cardID, int slotIndex);
  void UnequipCardFromActiveDeck(int slotIndex) { UnequipCardFromDeck(ActiveDeckIndex, slotIndex); }
  void UnequipCardFromDeck(int deckIndex, int slotIndex);
  void EquipCardInAnotherDeck(int deckIndex, int slotIndex);
  void SetNumDecks(int numDecks);
  void InitDecks();
  void ValidateDecks();
  void SetStarterDecks();
  void EquipStarterRaidCards();
  platform::Json GetDecksSaveDict(bool byName) const;
  void LoadDecksFromDict(const platform::Json& dict);

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json&) override {}
  void SaveToServer(platform::Json& dict) override;
  void LoadFromServer(const platform::Json& dict) override;
  void ExportToDict(platform::Json& writeToThis) override;
  void ServerInit() override;

  static std::string BonusPrefix(RaidCardID id);

 private:
  void RunLoad(const platform::Json& save);
  void OnFightExists(bool exists, const std::vector<RaidCardID>& cards, RaidType type);
  void OnRaidLevelChanged();

  std::vector<platform::Connection> connections_;
  platform::Connection pendingLoad_;
  std::vector<std::function<void()>> syncWaiters_;
  // The deck whose bonuses a running fight posted.
  std::vector<RaidCardID> fightingDeck_;
};
