#pragma once
// The perks: credits per perk (received minus spent, as the server counts them), the perk
// table, the server exchange of one use, each perk's immediate effect, the bonuses of running
// perks, the gold perks and crates pay, and the clan ship's crate list.
// A perk is used only through the server: only a successful reply with a body spends the
// credit or takes the server's diamond balance. Main thread only.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "skills/perks/PerkTypes.h"

class InfoDoc;

class PerkModel : public Singleton<PerkModel>, public ISavableGlobal, public IServerSave {
 public:
  static constexpr int MAX_PERK_STACK = 4;

  PerkModel();
  ~PerkModel() override;

  const std::map<PerkID, ParsedPerkInfo>& GetAllPerkInfo();
  // Replaces the table (the document is read when the model is made).
  void LoadPerkTable(const InfoDoc& doc);
  int GetPerkCredits(PerkID id) const;
  int GetPerkCreditSpent(PerkID id) const;
  int GetPerkCost(PerkID id);
  bool HasEnoughCurrencyForPerk(PerkID id);
  // One use through the server; `done` gets whether it was applied. A second use of a perk
  // whose request is still out is refused at once.
  void TryActivatePerk(PerkID id, std::function<void(bool)> done);
  bool IsActivationInFlight(PerkID id) const { return inFlight_.contains(id); }
  void ActivatePerk(PerkID id, bool isRefresh);
  void UsePowerOfSwipe();
  void UseDoubleDamage();
  void UseMakeItRain();
  void UseManaPotion();
  void UseDoom(bool isRefresh);
  void UseClanMakeItRain();
  void UseVideoAllDamage();
  void AddPerkCredit(PerkID id, int amount);
  bool SpendPerkCredit(PerkID id, int amount);
  void SetPerkCreditSpent(PerkID id, int value);
  void SetPerkCreditsRecieved(PerkID id, int value);
  void SyncAllPerkCredits(const platform::Json& dict);
  void SyncShipCrates(const platform::Json& dict);
  void UpdatePerkTimerFromDict(PerkID id, const platform::Json& dict);
  ZVDouble GetPerkGold(int stage) const;
  ZVDouble GetMakeItRainGold() const;
  ZVDouble GetClanCrateGold() const;
  ZVDouble GetSharedClanCrateGold() const;
  int GetTotalPerkUseCount() const;
  void UpdateBonusPerLifetimePerksUsed();
  bool ExtraPerkUnlocked() const;
  int CurrentMaxPerkStackAllowed() const { return ExtraPerkUnlocked() ? 4 : 3; }
  void PerkStatusChangedHandler(const ActivePerkInfo& info);

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& dict) override;
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json& dict) override;

  // Credit counters ("Recieved" is the save key's spelling).
  int doomCreditsSpent = 0, doomCreditsRecieved = 0;
  int makeItRainCreditsSpent = 0, makeItRainCreditsRecieved = 0;
  int clanMakeItRainCreditsSpent = 0, clanMakeItRainCreditsRecieved = 0;
  int doubleDamageCreditsSpent = 0, doubleDamageCreditsRecieved = 0;
  int powerOfSwipeCreditsSpent = 0, powerOfSwipeCreditsRecieved = 0;
  int manaPotionCreditsSpent = 0, manaPotionCreditsRecieved = 0;
  // The crates' owners as the server sent them, escaped for labels: a name shows as written.
  std::vector<std::string> shipCrates;
  int CratesRemaining = 0;
  std::map<PerkID, PerkInfo> allPerkInfo;

  platform::Event<PerkID> PerkUsedDelegate;
  platform::Event<PerkID, int> PerkCreditsChangedDelegate;
  platform::Event<> PerkCreditsSyncedDelegate;
  platform::Event<> ShipCratesSyncedDelegate;
  platform::Event<PerkID> PerkCooldownDelegate;
  platform::Event<> ClanCrateUsedDelegate;
  // A mana potion was drunk: the spells, which sit above the perks, end their cooldowns.
  static platform::Event<>& ManaPotionUsed();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int* SpentCounter(PerkID id);
  int* ReceivedCounter(PerkID id);
  void CreditsChanged(PerkID id);
  void ModifyPerkBonus(const ActivePerkInfo& info, bool useA);

  bool parsed_ = false;
  std::map<PerkID, ParsedPerkInfo> allParsedPerkInfo_;
  std::set<PerkID> inFlight_;
  std::vector<platform::Connection> connections_;
  // The Doom strike deals its hit when the sword master's doom animation ends.
  bool applyDoomDamage_ = false;
  platform::Connection doomEnded_;
};
