#pragma once
// The player's settings: sound volumes, bulk purchase amounts, number and text switches,
// graphics and frame-rate modes, automatic activations, notification switches and the few
// player configuration flags the server acts on. The settings panels change them through the
// setters; the rest of the game reads the fields or listens to the change events. The options
// live in the global save file and in the server save; the configuration flags also go to the
// server on their own request.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/EnumNames.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"

class ServerResponse;

#define UPGRADE_AMOUNT_MEMBERS(X) \
  X(UpgradePrestigeTutorial, 0)   \
  X(Upgrade1, 1) X(Upgrade10, 10) X(Upgrade100, 100) X(Upgrade1000, 1000) X(UpgradeMax, 100000000)
ZV_ENUM(UpgradeAmount, UPGRADE_AMOUNT_MEMBERS)

#define UPGRADE_TYPE_MEMBERS(X) \
  X(None, -1) X(Player, 0) X(Helper, 1) X(Artifact, 2) X(SeasonalArtifact, 3)
ZV_ENUM(UpgradeType, UPGRADE_TYPE_MEMBERS)

#define STAGE_TRANSITION_MEMBERS(X) X(On, 0) X(Occasional, 1) X(Off, 2)
ZV_ENUM(StageTransition, STAGE_TRANSITION_MEMBERS)

// The names are the flags' save keys.
#define PLAYER_CONFIG_ID_MEMBERS(X) X(None, 0) X(AutoSellCommonEquipment, 1)
ZV_ENUM(PlayerConfigId, PLAYER_CONFIG_ID_MEMBERS)

class OptionsController : public Singleton<OptionsController>,
                          public ISavableGlobal,
                          public IServerSave {
 public:
  using Dict = platform::Json;
  using ConfigMap = std::map<PlayerConfigId, bool>;
  using ResponseCallback = std::function<void(const ServerResponse&)>;

  static inline int framerateLowAmount = 30;
  static inline int framerateLowDungeon = 60;

  // Fills the scientific-notation query of the number texts.
  OptionsController();
  ~OptionsController() override;

  // Sound. The property setters store and raise the event without clamping and without
  // telling the audio controller; SetSFXVolume and SetGameMusicVolume do both.
  float optionVolume = 0;
  float _optionMusic = 0;
  float OptionVolume() const { return optionVolume; }
  void OptionVolume(float value);
  float optionMusic() const { return _optionMusic; }
  void optionMusic(float value);

  // Upgrade amounts; 0 until loaded.
  UpgradeAmount upgradeAmount = UpgradeAmount::UpgradePrestigeTutorial;
  UpgradeAmount upgradeAmountHelper = UpgradeAmount::UpgradePrestigeTutorial;
  UpgradeAmount upgradeAmountArtifact = UpgradeAmount::UpgradePrestigeTutorial;
  UpgradeAmount upgradeAmountSeasonalArtifact = UpgradeAmount::UpgradePrestigeTutorial;
  bool artifactPercentageUpgrades = false;
  bool seasonalArtifactPercentageUpgrades = false;

  // Numbers, graphics and gameplay.
  // Whether a prestige has unlocked background locking: the stage-transition option changes
  // only then. Saved among the player's entries.
  bool hasUnlockedBackgroundLocking = false;
  bool roundUpgrades = false;
  bool gorakCounterAnimationEnabled = true;
  bool showScientific = false;
  bool lowSettingsMode = false;
  bool lowFramerateMode = false;
  StageTransition stageTransition = StageTransition::On;
  bool raidRetryEnabled = false;
  bool helperProjectilesEnabled = false;
  bool oneCoinModeEnabled = false;
  bool buildGuideEnabled = false;
  bool milestoneHudEnabled = false;
  bool fullThrottleMulticast = false;
  bool showAfflictionStacksEnabled = false;

  // Texts and effects switched off (inverted setters).
  bool coinTextOff = false;
  bool x10GoldTextOff = false;
  bool jackpotGoldTextOff = false;
  bool zezadEvudizDamageTextOff = false;
  bool petDamageTextOff = false;
  bool clanShipDamageTextOff = false;
  bool shadowCloneDamageTextOff = false;
  bool splashAmountTextOff = false;
  bool multiSpawnAmountTextOff = false;
  bool heavenlyStrikeDamageTextOff = false;
  bool daggerDamageTextOff = false;
  bool goldGunDamageTextOff = false;
  bool specialAttackDamageTextOff = false;
  bool stageBossEnterTextOff = false;
  bool screenShakeOff = false;
  bool raidTapDamageTextOff = false;
  bool raidCardDamageTextOff = false;
  bool raidHealthBarsOff = false;
  bool raidPartFlashOff = false;
  bool welcomeScreenOff = false;
  bool welcomeScreenNoProgressOff = false;
  bool upgradeAllHelpersOff = false;
  bool upgradeAllSpellsOff = false;

  // Automatic activations.
  bool autoThunderVolleyQTE = false;
  bool autoClanPlayerQTE = false;
  bool autoHelperOrbQTE = false;
  bool autoPetFlashZipQTE = false;
  bool autoPetGoldQTE = false;
  bool autoTapTwilightFairyQTE = false;
  bool autoActivateForbiddenContractQTE = false;
  bool autoActivateRoyalContractQTE = false;
  bool autoActivateGoldGunQTE = false;
  bool autoActivateGoldenMissileSkill = false;
  bool autoTapFairy = false;
  bool autoActivateFrenzy = false;

  // Notifications: the master switch and one switch per kind.
  bool optionNotification = false;
  bool specialNotifications = true;
  bool tournamentStartNotifications = true;
  bool atStartNotifications = true;
  bool eventStartNotifications = true;
  bool silentMarchNotifications = true;
  bool eggCollectionNotifications = true;
  bool raidAttacksNotifications = true;
  bool adChestRefreshedNotifications = true;
  bool raidAttacksIncompleteNotifications = true;
  bool tournamentNotJoinedNotifications = true;
  bool atNotJoinedNotifications = true;
  bool soloRaidNotJoinedNotifications = true;
  bool heroGoldFarmedNotifications = true;
  bool gorakTakeoverInfoNotifications = true;
  bool clanInactivityWarningNotifications = true;
  bool bearShopResetNotifications = true;

  // Player configuration flags.
  ConfigMap playerConfigSettings;

  platform::Event<> UpgradeAmountChangedDelegate;
  platform::Event<> UpgradeAmountHelperChangedDelegate;
  platform::Event<> UpgradeAmountArtifactChangedDelegate;
  platform::Event<> UpgradeAmountSeasonalArtifactChangedDelegate;
  platform::Event<bool> NotificationOptionChangedDelegate;
  platform::Event<bool> PowerModeChangedDelegate;
  platform::Event<float> OptionVolumeChangedDelegate;
  platform::Event<float> OptionMusicChangedDelegate;
  platform::Event<> AutoActivateGoldenMissileOptionChangedDelegate;
  platform::Event<> AutoActivateFrenzyOptionChangedDelegate;
  platform::Event<> FullThrottleMulticastOptionChangedDelegate;
  platform::Event<> BuildGuideOptionChangedDelegate;

  // Sound.
  void SetSFXVolume(float volume);
  void SetGameMusicVolume(float volume);
  // Silences both audio volumes, or gives them the stored options back; the options stay.
  void ToggleMuteAll(bool mute);

  // Upgrade amounts.
  void SetNumUpgrades(UpgradeType type, UpgradeAmount numUpgrades, bool changed);
  void ToggleArtifactPercentageUpgrades();
  void ToggleSeasonalArtifactPercentageUpgrades();
  void SetRoundingUpgrades(bool isEnabled);
  UpgradeAmount GetNumUpgrades(UpgradeType type) const;

  // Numbers, graphics and gameplay.
  void SetGorakCounterAnimationEnabled(bool isEnabled);
  // A change saves and restarts the game, so every number is formatted anew.
  void SetScientificNotation(bool isEnabled);
  void SetLowSettings(bool isEnabled);
  void SetLowFramerate(bool lowFramerate);
  void SetStageTransition(StageTransition transition);
  void SetRaidRetry(bool isEnabled) { raidRetryEnabled = isEnabled; }
  void SetHeroProjectiles(bool isEnabled) { helperProjectilesEnabled = isEnabled; }
  void SetOneCoinMode(bool isEnabled) { oneCoinModeEnabled = isEnabled; }
  void SetBuildGuideEnabled(bool isEnabled);
  void SetMilestoneHud(bool isEnabled);
  void SetFullThrottleMulticast(bool isEnabled);
  void SetShowAfflictionStacks(bool isEnabled) { showAfflictionStacksEnabled = isEnabled; }

  // Texts and effects: each takes whether the thing is shown.
  void SetCoinText(bool isEnabled) { coinTextOff = !isEnabled; }
  void Setx10GoldText(bool isEnabled) { x10GoldTextOff = !isEnabled; }
  void SetJackpotGoldText(bool isEnabled) { jackpotGoldTextOff = !isEnabled; }
  void SetZezadEvudizDamageText(bool isEnabled) { zezadEvudizDamageTextOff = !isEnabled; }
  void SetPetDamageText(bool isEnabled) { petDamageTextOff = !isEnabled; }
  void SetClanShipDamageText(bool isEnabled) { clanShipDamageTextOff = !isEnabled; }
  void SetShadowCloneDamageText(bool isEnabled) { shadowCloneDamageTextOff = !isEnabled; }
  void SetSplashAmountText(bool isEnabled) { splashAmountTextOff = !isEnabled; }
  void SetWMultiSpawnText(bool isEnabled) { multiSpawnAmountTextOff = !isEnabled; }
  void SetHeavenlyStrikeDamageText(bool isEnabled) { heavenlyStrikeDamageTextOff = !isEnabled; }
  void SetDaggerDamageText(bool isEnabled) { daggerDamageTextOff = !isEnabled; }
  void SetGoldGunDamageText(bool isEnabled) { goldGunDamageTextOff = !isEnabled; }
  void SetSpecialAttackDamageText(bool isEnabled) { specialAttackDamageTextOff = !isEnabled; }
  void SetStageBossEnterText(bool isEnabled) { stageBossEnterTextOff = !isEnabled; }
  void SetScreenShake(bool isEnabled) { screenShakeOff = !isEnabled; }
  void SetRaidTapDamageText(bool isEnabled) { raidTapDamageTextOff = !isEnabled; }
  void SetRaidCardDamageText(bool isEnabled) { raidCardDamageTextOff = !isEnabled; }
  void SetHealthBars(bool isEnabled) { raidHealthBarsOff = !isEnabled; }
  void SetRaidPartFlash(bool isEnabled) { raidPartFlashOff = !isEnabled; }
  void SetWelcomeScreen(bool isEnabled) { welcomeScreenOff = !isEnabled; }
  void SetWelcomeScreenNoProgress(bool isEnabled) { welcomeScreenNoProgressOff = !isEnabled; }
  void SetUpgradeAllHelpers(bool isEnabled) { upgradeAllHelpersOff = !isEnabled; }
  void SetUpgradeAllSpells(bool isEnabled) { upgradeAllSpellsOff = !isEnabled; }

  // Automatic activations.
  void SetAutoThunderVolleyQTE(bool isEnabled) { autoThunderVolleyQTE = isEnabled; }
  void SetAutoClanPlayerQTE(bool isEnabled) { autoClanPlayerQTE = isEnabled; }
  void SetAutoHelperOrbQTE(bool isEnabled) { autoHelperOrbQTE = isEnabled; }
  void SetAutoPetFlashZipQTE(bool isEnabled) { autoPetFlashZipQTE = isEnabled; }
  void SetAutoPetGoldQTE(bool isEnabled) { autoPetGoldQTE = isEnabled; }
  void SetAutoTapTwilightFairyQTE(bool isEnabled) { autoTapTwilightFairyQTE = isEnabled; }
  void SetAutoActivateForbiddenContractQTE(bool isEnabled) {
    autoActivateForbiddenContractQTE = isEnabled;
  }
  void SetAutoActivateRoyalContractQTE(bool isEnabled) { autoActivateRoyalContractQTE = isEnabled; }
  void SetAutoActivateGoldGunQTE(bool isEnabled) { autoActivateGoldGunQTE = isEnabled; }
  void SetAutoActivateGoldenMissileSkill(bool isEnabled);
  void SetAutoTapFairyQTE(bool isEnabled) { autoTapFairy = isEnabled; }
  void SetAutoActivateFrenzy(bool isEnabled);

  // Notifications. The master sets every kind; a kind switched off turns the master off.
  void SetLocalNotifications(bool isEnabled);
  void SetSpecialNotifications(bool isEnabled);
  void SetTournamentStartNotifications(bool isEnabled);
  void SetATStartNotifications(bool isEnabled);
  void SetEventStartNotifications(bool isEnabled);
  void SetSilentMarchNotifications(bool isEnabled);
  void SetEggCollectionNotification(bool isEnabled);
  void SetRaidAttacksNotifications(bool isEnabled);
  void SetAdChestRefreshedNotifications(bool isEnabled);
  void SetRaidAttacksIncompleteNotifications(bool isEnabled);
  void SetTournamentNotJoinedNotifications(bool isEnabled);
  void SetATNotJoinedNotifications(bool isEnabled);
  void SetSoloRaidNotJoinedNotifications(bool isEnabled);
  void SetHeroGoldFarmedNotifications(bool isEnabled);
  void SetGorakTakeoverInfoNotifications(bool isEnabled);
  void SetClanInactivityWarningNotifications(bool isEnabled);
  void SetBearShopResetNotifications(bool isEnabled);

  // Frame rate: a target of the engine's loop, or the normal policy.
  void SetFramerate(int framerate);
  void SetFramerate();
  // The policy: the low rate while the mode is on (the raid fight's own low rate during one),
  // else the display's refresh rate.
  static int PolicyFrameRate(bool lowFramerateMode, bool inRaidFight, int displayRefreshRate);

  // Player configuration flags.
  bool GetConfigSettingEnabled(PlayerConfigId id) const;
  // Locally only.
  void SetConfigSettingEnabled(PlayerConfigId id, bool isEnabled);
  // Sends one flag; sets it locally once the server took it, else shows the error alert.
  void SetConfigOnServer(PlayerConfigId id, bool isEnabled);
  // Sends flags under a dim screen block; the caller handles the reply.
  void SaveConfigToServer(const ConfigMap& config, ResponseCallback callback);
  static std::string_view ServerId(PlayerConfigId id);
  static PlayerConfigId FromServerId(std::string_view serverId);
  void LoadConfigSettings(const Dict& dict);

  // A challenge run starts with the main game's options, read from its save file on disk.
  void CopyMainGameOptionsToCTOptions();

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const Dict& saveDict) override;
  void SaveToServer(Dict& saveDict) override;
  void LoadFromServer(const Dict& saveDict) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Load(const SaveDict<ISavableGlobal>& dict);
  void Write(Dict& out) const;
  void PreGameLoadedHandler();
  void ClanDungeonExistenceChanged(bool exists);
  void SetNotificationKind(bool OptionsController::*field, bool isEnabled);
  void SetMaster(bool isEnabled);
  platform::Event<>* UpgradeEvent(UpgradeType type);
  UpgradeAmount* UpgradeField(UpgradeType type);

  bool inRaidFight_ = false;
  std::vector<platform::Connection> connections_;
};
