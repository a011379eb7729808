#pragma once
// Puts fairies on the battlefield when the fairy event is ready (sometimes several), and the
// make-it-rain perk's rain of fairies; draws what each pays (a fat fairy's perk from the
// server, a video reward behind a rewarded video, or a skill or coins), pays it when its chest
// lands and keeps the day's counts. Fills the fairies' hook slots while it lives. Main thread.
#include <memory>
#include <optional>
#include <vector>

#include "fairies/FairyCounters.h"
#include "fairies/FairyDraw.h"
#include "fairies/FairyEquipmentOffer.h"
#include "fairies/FairyTables.h"
#include "fairies/NeuralNetModel.h"
#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "player/SkillIds.h"
#include "ui/AdsPlacement.h"

class FairyScript;
class FairyShowDataWarehouseEvent;
namespace platform {
struct Vector3;
}

class FairyController : public Singleton<FairyController>,
                        public ISavableGlobal,
                        public IServerSave {
 public:
  FairyController();
  ~FairyController() override;

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& dict) override;
  void SaveToServer(platform::Json& dict) override;
  void LoadFromServer(const platform::Json& dict) override;

  // True for a video fairy; raised once per drawn reward.
  platform::Event<bool> FairyEnteredDelegate;
  platform::Event<> FatFairySpawnedDelegate;
  platform::Event<> DiamondFairyCollectedDelegate;
  // Every tapped fairy.
  platform::Event<> FairyTappedDelegate;
  // After the fairies of a ready fairy event were spawned (the twilight fairies follow it).
  platform::Event<> FairyEventHandledDelegate;

  FairyTables tables;
  FairyCounters counters;
  // The server-named network that may choose video rewards.
  NeuralNetModel neuralNet;
  std::vector<FairyScript*> fairyScripts;
  int sessionFairiesSpawned = 0;
  bool isVideoFairySpawned = false;
  bool isActivateAllSkillsInCooldown = true;
  bool isManaPotionInCooldown = true;
  // Moments of the session on the game's own clock (seconds; never: far in the past). They are
  // not saved, and the game clock runs as fast as the game does.
  static constexpr double kNever = -1e18;
  double videoFairyLastCollectedTime = 0;
  double goldReductionFairyLastCollectedTime = kNever;
  double allGoldFairyLastSpawnedTime = kNever;
  double allDamageFairyLastSpawnedTime = kNever;
  double equipmentFairyLastSpawnedTime = kNever;
  // The catalogue's rare items an equipment fairy may offer, listed at the first offer.
  std::vector<const EquipmentMetaData*> allPotentialRewardEquipments;
  // Counted for the scripted player's report.
  int fairiesTapped = 0;
  int videosWatched = 0;
  int diamondsFromFairies = 0;

  void OnFairyEventReady();
  void MultiFairySpawn();
  FairyScript* SpawnFairy(FairyReward reward, float expireDuration, bool playSound,
                          bool forceVideoReward);
  void SpawnMakeItRainFairies();
  void GenerateReward(FairyScript& fairy, bool forceVideoReward);
  void PerformTapped(FairyScript& fairy);
  // The VIP's automatic fairy taps are unlocked and the player's option has them on.
  bool AutoCollectFairy() const;
  // One automatic tap of a listed fairy the player could see and tap (repeated while it lives).
  void RunAutoCollect();
  void RemoveFairyScript(FairyScript* fairy);
  void PrestigeHandler();
  void ResetDailyCounts();
  // The day's counts as the server knows them (capped as the device counts them).
  void SetNumDailyDiamondFairiesCollected(int n);
  void SetNumDailyPerkFairiesCollected(int n);
  void CollectDiamondFairy(int diamonds, int collectedAmount);
  // Announces a paid reward in a fairy reward bar (the screens' slot).
  void ShowRewardBar(FairyReward reward, const ZVDouble& amount, ActiveSkillID skill);

  ZVDouble GetFairyGoldAmount(int stage, bool useVariance, bool videoGold) const;
  ZVDouble GetFairyAdsGoldAmount(bool useVariance) const;
  FairyCaps Caps() const;
  FairyRollFacts RollFacts(bool forceVideo) const;
  VideoRewardFacts VideoFacts() const;
  NeuralNetFacts NetFacts() const;

  // The chest of a tapped fairy landed: pays its reward.
  void PayOnLanding(FairyScript& fairy);

  // A video fairy's telemetry record, made and filled as the fairy comes in; none without a
  // data warehouse.
  void CreateFairyShowEvent(FairyScript& fairy);
  // Hands a pending record to the data warehouse and forgets it, so it goes at most once.
  static void SendFairyEvent(std::shared_ptr<FairyShowDataWarehouseEvent>& record);

  // One landed video offer; the replies keep it after the fairy has gone.
  struct VideoOffer {
    std::shared_ptr<FairyShowDataWarehouseEvent> record;
    bool collectable = false;
  };
  // The offer of the fairy last landed: the one the fairy placement's ad events belong to.
  const std::shared_ptr<VideoOffer>& CurrentClickedVideoOffer() const { return currentOffer_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnFatFairySpawned(FairyScript& fairy);
  void OnVideoFairySpawned(FairyScript& fairy);
  void OnRegularFairySpawned(FairyScript& fairy);
  void OfferVideo(FairyScript& fairy);
  void TryShowOfferVideo(FairyReward reward, ZVDouble gold, int attempt);
  void PayVideoReward(FairyReward reward, const ZVDouble& gold,
                      const std::shared_ptr<VideoOffer>& offer);
  // Asks the server for the offered item; the reply's reward enters the backpack.
  void CollectEquipmentFairy(const std::shared_ptr<VideoOffer>& offer);
  // Counts the offer's outcome and sends its record.
  static void EndOffer(const std::shared_ptr<VideoOffer>& offer);
  void ConnectAdEvents();
  // The fairy placement's ad events belong to the current offer while its record is pending.
  FairyShowDataWarehouseEvent* OurRecord(AdsPlacement placement) const;
  void DropCoins(const ZVDouble& amount, const platform::Vector3& at, int count, int source);
  void ScheduleMidnightReset();
  void ScheduleSessionCheck(float delay);

  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> fills_;
  std::vector<FairyScript*> pool_;
  int offerSerial_ = 0;
  // The item the open equipment offer shows, sent when its video was watched.
  std::optional<EquipmentFairyData> equipmentOffer_;
  std::shared_ptr<VideoOffer> currentOffer_;
};
// The fairies' model (their tables, the video reward draw, the tapped event) is this controller.
using FairyModel = FairyController;
