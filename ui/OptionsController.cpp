/*
 * Holds the player's settings, announces their changes and carries them to and from the local and
 * the server save. A setter typically checks the value, stores it, and then raises an event or
 * calls OptionsHooks. Both kinds of save share one pair of methods: Load reads a dictionary into
 * the fields and Write puts the fields into one, with the plain switches driven by the
 * kBoolOptions table. Load must read the master notification switch first, because missing
 * notification kinds fall back to it. Configuration flags set through SetConfigOnServer are stored
 * only once the server has accepted them.
 */
#include "ui/OptionsController.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "data/SaveModel.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/FrameLimiter.h"
#include "platform/core/Log.h"
#include "server/ServerLoadState.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/ProfileAPI.h"
#include "ui/OptionsHooks.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"
#include "ui/UiGameState.h"

// The player's settings, before the screen and the gameplay models that read them or listen to
// their events (declared there); it loads in the load chain, so it needs none of them awake. The
// scene's content comes before it.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::Place{}, OptionsController);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, OptionsController);
SKYREND_SERVER_SAVE_PARTICIPANT(OptionsController);

namespace {

using Options = OptionsController;
using GlobalDict = SaveDict<ISavableGlobal>;

void LogOptions(const std::string& message) {
  platform::LogError("options", message);
}

// The live controller for the number texts' query, which runs for every formatted amount: a
// plain pointer costs nothing, where a missing instance would be searched for each time.
const OptionsController* g_live = nullptr;

// Without a live controller the answer is false, so amounts can be formatted before one exists and
// after it is gone.
bool ShowScientificQuery() {
  return g_live != nullptr && g_live->showScientific;
}

// The plain switches, in the order the save writes them. What a missing value loads as:
enum class Fallback {
  False,
  True,
  Current,  // the value held now
  Master,   // the master notification switch as loaded
};
// One row ties a save key to a member through a pointer to member, so Load and Write can walk the
// same table without naming the fields.
struct BoolOption {
  const char* key;
  bool Options::*field;
  Fallback fallback;
  bool upgradeGroup = false;  // read with the upgrade amounts, last
};

// A row added here is both loaded and saved. The key is what existing saves contain and may differ
// from the field name, as "roundedUpgrade" and "milestoneHudEnabled2" do, so renaming a field must
// leave its key alone. A row inserted among the first five moves the place of "stageTransition",
// and kStageTransitionAfter has to move with it. For the upgrade group Load uses false directly
// and does not consult the fallback column.
const BoolOption kBoolOptions[] = {
    {"roundedUpgrade", &Options::roundUpgrades, Fallback::False},
    {"gorakCounterAnimationEnabled", &Options::gorakCounterAnimationEnabled, Fallback::Current},
    {"showScientific", &Options::showScientific, Fallback::True},
    {"lowSettingsMode", &Options::lowSettingsMode, Fallback::False},
    {"lowFramerateMode", &Options::lowFramerateMode, Fallback::False},
    // "stageTransition" comes here in the save.
    {"coinTextOff", &Options::coinTextOff, Fallback::False},
    {"x10GoldTextOff", &Options::x10GoldTextOff, Fallback::False},
    {"jackpotGoldTextOff", &Options::jackpotGoldTextOff, Fallback::False},
    {"zezadEvudizDamageTextOff", &Options::zezadEvudizDamageTextOff, Fallback::False},
    {"petDamageTextOff", &Options::petDamageTextOff, Fallback::False},
    {"clanShipDamageTextOff", &Options::clanShipDamageTextOff, Fallback::False},
    {"shadowCloneDamageTextOff", &Options::shadowCloneDamageTextOff, Fallback::False},
    {"splashAmountTextOff", &Options::splashAmountTextOff, Fallback::False},
    {"multiSpawnAmountTextOff", &Options::multiSpawnAmountTextOff, Fallback::False},
    {"welcomeScreenOff", &Options::welcomeScreenOff, Fallback::False},
    {"welcomeScreenNoProgressOff", &Options::welcomeScreenNoProgressOff, Fallback::False},
    {"artifactPercentageUpgrades", &Options::artifactPercentageUpgrades, Fallback::False, true},
    {"seasonalArtifactPercentageUpgrades", &Options::seasonalArtifactPercentageUpgrades,
     Fallback::False, true},
    {"heavenlyStrikeDamageTextOff", &Options::heavenlyStrikeDamageTextOff, Fallback::False},
    {"daggerDamageTextOff", &Options::daggerDamageTextOff, Fallback::False},
    {"goldGunDamageTextOff", &Options::goldGunDamageTextOff, Fallback::False},
    {"specialAttackDamageTextOff", &Options::specialAttackDamageTextOff, Fallback::False},
    {"stageBossEnterTextOff", &Options::stageBossEnterTextOff, Fallback::False},
    {"screenShakeOff", &Options::screenShakeOff, Fallback::False},
    {"raidTapDamageTextOff", &Options::raidTapDamageTextOff, Fallback::False},
    {"raidCardDamageTextOff", &Options::raidCardDamageTextOff, Fallback::False},
    {"raidHealthBarsOff", &Options::raidHealthBarsOff, Fallback::False},
    {"raidPartFlashOff", &Options::raidPartFlashOff, Fallback::False},
    {"upgradeAllHelpersOff", &Options::upgradeAllHelpersOff, Fallback::False},
    {"upgradeAllSpellsOff", &Options::upgradeAllSpellsOff, Fallback::False},
    {"raidRetryEnabled", &Options::raidRetryEnabled, Fallback::False},
    {"helperProjectilesEnabled", &Options::helperProjectilesEnabled, Fallback::True},
    {"oneCoinModeEnabled", &Options::oneCoinModeEnabled, Fallback::False},
    {"buildGuideEnabled", &Options::buildGuideEnabled, Fallback::True},
    {"fullThrottleMulticast", &Options::fullThrottleMulticast, Fallback::False},
    {"autoThunderVolleyQTE", &Options::autoThunderVolleyQTE, Fallback::True},
    {"autoClanPlayerQTE", &Options::autoClanPlayerQTE, Fallback::True},
    {"autoHelperOrbQTE", &Options::autoHelperOrbQTE, Fallback::True},
    {"autoPetFlashZipQTE", &Options::autoPetFlashZipQTE, Fallback::True},
    {"autoPetGoldQTE", &Options::autoPetGoldQTE, Fallback::True},
    {"autoTapTwilightFairyQTE", &Options::autoTapTwilightFairyQTE, Fallback::True},
    {"autoActivateForbiddenContractQTE", &Options::autoActivateForbiddenContractQTE,
     Fallback::True},
    {"autoActivateRoyalContractQTE", &Options::autoActivateRoyalContractQTE, Fallback::True},
    {"autoActivateGoldGunQTE", &Options::autoActivateGoldGunQTE, Fallback::True},
    {"autoActivateGoldenMissileSkill", &Options::autoActivateGoldenMissileSkill, Fallback::True},
    {"autoTapFairy", &Options::autoTapFairy, Fallback::True},
    {"autoActivateFrenzy", &Options::autoActivateFrenzy, Fallback::True},
    {"milestoneHudEnabled2", &Options::milestoneHudEnabled, Fallback::True},
    {"specialNotifications", &Options::specialNotifications, Fallback::Master},
    {"tournamentStartNotifications", &Options::tournamentStartNotifications, Fallback::Master},
    {"atStartNotifications", &Options::atStartNotifications, Fallback::Master},
    {"eventStartNotifications", &Options::eventStartNotifications, Fallback::Master},
    {"silentMarchNotifications", &Options::silentMarchNotifications, Fallback::Master},
    {"eggCollectionNotifications", &Options::eggCollectionNotifications, Fallback::Master},
    {"raidAttacksNotifications", &Options::raidAttacksNotifications, Fallback::Master},
    {"adChestRefreshedNotifications", &Options::adChestRefreshedNotifications, Fallback::Master},
    {"raidAttacksIncompleteNotifications", &Options::raidAttacksIncompleteNotifications,
     Fallback::Master},
    {"tournamentNotJoinedNotifications", &Options::tournamentNotJoinedNotifications,
     Fallback::Master},
    {"atNotJoinedNotifications", &Options::atNotJoinedNotifications, Fallback::Master},
    {"soloRaidNotJoinedNotifications", &Options::soloRaidNotJoinedNotifications, Fallback::Master},
    {"heroGoldFarmedNotifications", &Options::heroGoldFarmedNotifications, Fallback::Master},
    {"gorakTakeoverInfoNotifications", &Options::gorakTakeoverInfoNotifications, Fallback::Master},
    {"clanInactivityWarningNotifications", &Options::clanInactivityWarningNotifications,
     Fallback::Master},
    {"bearShopResetNotifications", &Options::bearShopResetNotifications, Fallback::Master},
    {"showAfflictionStacksEnabled", &Options::showAfflictionStacksEnabled, Fallback::Current},
};
// Counted from zero, index 5 is "coinTextOff": rows 0 to 4 go out first, then the stage
// transition.
constexpr int kStageTransitionAfter = 5;  // the index in kBoolOptions it is written before

// An enum variable can hold a number that no member names, for instance after a cast from an
// integer, so membership is looked up in the table.
bool Known(UpgradeAmount amount) {
  for (const auto& entry : GetEnumTable<UpgradeAmount>().entries) {
    if (entry.value == amount) return true;
  }
  return false;
}

// An integer option that must name a member; anything else is logged and counts as missing.
template <NamedEnum E>
E ReadMember(const GlobalDict& dict, const char* key, E fallback) {
  // Works on the raw JSON to tell a missing or null value, which quietly gives the fallback, from
  // a present but unusable one, which is logged first.
  const platform::Json& all = dict.AsJson();
  auto found = all.find(key);
  if (found == all.end() || found->is_null()) return fallback;
  int read = 0;
  if (ZVTool::TryConvert<int>(*found, read)) {
    // The number is matched against the table rather than cast, so the result is a named member or
    // the caller's fallback.
    for (const auto& entry : GetEnumTable<E>().entries) {
      if (static_cast<int>(entry.value) == read) return entry.value;
    }
  }
  LogOptions(std::string("options: \"") + key + "\" holds no " +
             std::string(GetEnumTable<E>().typeName) + " (" + found->dump() +
             "); the default applies");
  return fallback;
}

// An old volume step 0..3, or the server's default volume.
float FromLegacyVolume(int step) {
  // Step 0 gives 0, step 1 about 0.33, step 2 about 0.67 and step 3 gives 1. Load passes -1 for a
  // missing key, which falls through to the server's value.
  if (step >= 0 && step <= 3) return static_cast<float>(step) / 3.0f;
  float volume = ServerVarsModel::defaultVolumeOnSettings;
  // The finite check comes first because std::clamp hands a NaN back unchanged. A value that is
  // not finite becomes silence, and a finite one such as 1.4 becomes 1.
  return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float ReadVolume(const GlobalDict& dict, const char* key, float fallback) {
  if (!dict.ContainsKey(key)) return fallback;
  float read = dict.GetValueOrDefault<float>(key, fallback);
  // Both ends are valid: a saved 0 is a deliberate silence and is kept. A value outside the range
  // is not clamped but replaced, so a saved 1.2 gives the fallback and not 1.
  if (std::isfinite(read) && read >= 0.0f && read <= 1.0f) return read;
  LogOptions(std::string("options: \"") + key + "\" is outside 0..1; the default applies");
  return fallback;
}

// The number texts read the option through a plain query of the lower folder.
const bool kScientificQueryInstalled = [] {
  // The constant exists only so that its initializer runs and installs the query during static
  // initialization, without a controller having to do it.
  ZVTool::SetShowScientificQuery(&ShowScientificQuery);
  return true;
}();

}  // namespace

OptionsController::OptionsController() {
  // Set in the constructor and not in Awake, so the query reads this object's showScientific from
  // the moment it is built.
  g_live = this;
}

OptionsController::~OptionsController() {
  // Clears the pointer only if it is still this object's. If A is built, then B, and A is
  // destroyed, the pointer already names B and must stay.
  if (g_live == this) g_live = nullptr;
}

void OptionsController::Awake() {
  // The frame limiter paces the loop; a blocking vertical sync would cap it at the display.
  platform::FramePacing::SetVSync(false);
  // The frame rate is applied once the game has loaded, when lowFramerateMode can hold the saved
  // choice; Load itself sets no frame rate.
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] { SetFramerate(); }));
  connections_.push_back(
      LoadChain::Join(LoadStep::PreGameLoaded, [this] { PreGameLoadedHandler(); }));
  connections_.push_back(OptionsHooks::Get().connectClanDungeonExistence(
      [this](bool exists) { ClanDungeonExistenceChanged(exists); }));
}

void OptionsController::OnDestroy() {
  // The callbacks registered in Awake capture this, so their connections are dropped before the
  // object goes away.
  connections_.clear();
  if (g_live == this) g_live = nullptr;
}

// Sound.

void OptionsController::OptionVolume(float value) {
  // The field is written before the event is raised, so a listener that reads it back sees the new
  // value. Load uses this setter too, which means listeners also hear about loaded volumes.
  optionVolume = value;
  OptionVolumeChangedDelegate.Invoke(value);
}

void OptionsController::optionMusic(float value) {
  _optionMusic = value;
  OptionMusicChangedDelegate.Invoke(value);
}

void OptionsController::SetSFXVolume(float volume) {
  // NaN has to be caught before the clamp, which would let it through into the field and the save.
  // Infinities need no such check: they clamp to 0 or 1.
  if (std::isnan(volume)) {
    LogOptions("options: the effects volume asked is not a number; unchanged");
    return;
  }
  OptionVolume(std::clamp(volume, 0.0f, 1.0f));
  // Passes on the stored, clamped value and not the argument: a request for 1.5 reaches the hook
  // as 1.
  OptionsHooks::Get().setEffectsVolume(optionVolume);
}

void OptionsController::SetGameMusicVolume(float volume) {
  if (std::isnan(volume)) {
    LogOptions("options: the music volume asked is not a number; unchanged");
    return;
  }
  optionMusic(std::clamp(volume, 0.0f, 1.0f));
  OptionsHooks::Get().setMusicVolume(_optionMusic);
}

void OptionsController::ToggleMuteAll(bool mute) {
  OptionsHooks& hooks = OptionsHooks::Get();
  // Only the output changes. The stored volumes stay as they are, so a save made while muted keeps
  // the player's levels and unmuting brings them back.
  hooks.setEffectsVolume(mute ? 0.0f : optionVolume);
  hooks.setMusicVolume(mute ? 0.0f : _optionMusic);
}

// Upgrade amounts.

UpgradeAmount* OptionsController::UpgradeField(UpgradeType type) {
  // Must cover the same types as UpgradeEvent: SetNumUpgrades checks only this result for null and
  // then uses the event pointer unchecked.
  switch (type) {
    case UpgradeType::Player: return &upgradeAmount;
    case UpgradeType::Helper: return &upgradeAmountHelper;
    case UpgradeType::Artifact: return &upgradeAmountArtifact;
    case UpgradeType::SeasonalArtifact: return &upgradeAmountSeasonalArtifact;
    default: return nullptr;
  }
}

platform::Event<>* OptionsController::UpgradeEvent(UpgradeType type) {
  switch (type) {
    case UpgradeType::Player: return &UpgradeAmountChangedDelegate;
    case UpgradeType::Helper: return &UpgradeAmountHelperChangedDelegate;
    case UpgradeType::Artifact: return &UpgradeAmountArtifactChangedDelegate;
    case UpgradeType::SeasonalArtifact: return &UpgradeAmountSeasonalArtifactChangedDelegate;
    default: return nullptr;
  }
}

UpgradeAmount OptionsController::GetNumUpgrades(UpgradeType type) const {
  // The cast only lets a const method share the lookup; the field is read and not written. A type
  // without a field of its own answers Upgrade1.
  UpgradeAmount* field = const_cast<OptionsController*>(this)->UpgradeField(type);
  return field ? *field : UpgradeAmount::Upgrade1;
}

// Stores the amount for one upgrade type and raises that type's event if the stored value differs.
// Passing changed as true raises it even when the amount stays the same, for callers that altered
// what the amount means.
void OptionsController::SetNumUpgrades(UpgradeType type, UpgradeAmount numUpgrades, bool changed) {
  UpgradeAmount* field = UpgradeField(type);
  if (field == nullptr) return;
  if (!Known(numUpgrades)) {
    LogOptions("options: no upgrade amount " + std::to_string(static_cast<int>(numUpgrades)) +
               "; unchanged");
    return;
  }
  // With percentages the top choice is the whole stock; without them it is 1000 levels.
  bool percentages = type == UpgradeType::Artifact           ? artifactPercentageUpgrades
                     : type == UpgradeType::SeasonalArtifact ? seasonalArtifactPercentageUpgrades
                                                             : false;
  // Only the two artifact kinds swap their top choice. With percentages off, a request for
  // UpgradeMax is stored as Upgrade1000; with them on, Upgrade1000 is stored as UpgradeMax. Player
  // and Helper amounts are stored as given.
  bool artifactKind = type == UpgradeType::Artifact || type == UpgradeType::SeasonalArtifact;
  if (artifactKind && percentages && numUpgrades == UpgradeAmount::Upgrade1000) {
    numUpgrades = UpgradeAmount::UpgradeMax;
  } else if (artifactKind && !percentages && numUpgrades == UpgradeAmount::UpgradeMax) {
    numUpgrades = UpgradeAmount::Upgrade1000;
  }
  // Compared after the swap, so a request that swaps to the amount already held raises no event
  // unless changed is set.
  UpgradeAmount previous = *field;
  *field = numUpgrades;
  if (previous != numUpgrades || changed) UpgradeEvent(type)->Invoke();
}

void OptionsController::ToggleArtifactPercentageUpgrades() {
  artifactPercentageUpgrades = !artifactPercentageUpgrades;
  // The flag is flipped first because SetNumUpgrades reads it to convert the current amount:
  // turning percentages on while Upgrade1000 is selected stores UpgradeMax. An amount such as
  // Upgrade1 stays, and true makes the event fire anyway.
  SetNumUpgrades(UpgradeType::Artifact, upgradeAmountArtifact, true);
}

void OptionsController::ToggleSeasonalArtifactPercentageUpgrades() {
  seasonalArtifactPercentageUpgrades = !seasonalArtifactPercentageUpgrades;
  SetNumUpgrades(UpgradeType::SeasonalArtifact, upgradeAmountSeasonalArtifact, true);
}

void OptionsController::SetRoundingUpgrades(bool isEnabled) {
  if (roundUpgrades == isEnabled) return;
  roundUpgrades = isEnabled;
  // Rounding is one switch for all four upgrade types, so the listeners of each are told although
  // no amount has changed.
  UpgradeAmountChangedDelegate.Invoke();
  UpgradeAmountHelperChangedDelegate.Invoke();
  UpgradeAmountArtifactChangedDelegate.Invoke();
  UpgradeAmountSeasonalArtifactChangedDelegate.Invoke();
}

// Numbers, graphics and gameplay.

void OptionsController::SetGorakCounterAnimationEnabled(bool isEnabled) {
  if (gorakCounterAnimationEnabled != isEnabled) gorakCounterAnimationEnabled = isEnabled;
}

void OptionsController::SetScientificNotation(bool isEnabled) {
  // The early return matters here: without it, choosing the notation already in use would restart
  // the game.
  if (showScientific == isEnabled) return;
  showScientific = isEnabled;
  UiGameState::Get().restartGame(true, true);
}

void OptionsController::SetLowSettings(bool isEnabled) {
  if (lowSettingsMode == isEnabled) return;
  lowSettingsMode = isEnabled;
  PowerModeChangedDelegate.Invoke(lowSettingsMode);
}

void OptionsController::SetLowFramerate(bool lowFramerate) {
  if (lowFramerateMode == lowFramerate) return;
  // Stored before SetFramerate, which reads this field to pick the rate.
  lowFramerateMode = lowFramerate;
  SetFramerate();
}

void OptionsController::SetStageTransition(StageTransition transition) {
  bool known = false;
  // Rejects a number that names no member before anything is stored, so Write cannot save a value
  // that ReadMember would later refuse.
  for (const auto& entry : GetEnumTable<StageTransition>().entries) {
    known |= entry.value == transition;
  }
  if (!known) {
    LogOptions("options: no stage transition " + std::to_string(static_cast<int>(transition)) +
               "; unchanged");
    return;
  }
  OptionsHooks& hooks = OptionsHooks::Get();
  if (ZVConst::IsInChallengeMode()) {
    // A challenge always runs through its own backgrounds.
    stageTransition = StageTransition::Off;
  } else {
    // Outside a challenge the choice has no effect until background locking is unlocked: neither
    // the field nor the hooks are touched.
    if (!hasUnlockedBackgroundLocking) return;
    stageTransition = transition;
    if (transition == StageTransition::Occasional) hooks.markBackgroundWaitingForBossDefeat();
  }
  // Reached from both branches, and only after stageTransition has its new value.
  hooks.lockBackground();
}

void OptionsController::PreGameLoadedHandler() {
  // Turns a loaded On into Occasional for players who have unlocked the locking. For example, a
  // save with neither "stageTransition" nor "lockBackground" loads as On and becomes Occasional
  // here. Going through the setter also applies the challenge rule, so in a challenge the result
  // is Off.
  if (hasUnlockedBackgroundLocking && stageTransition == StageTransition::On) {
    SetStageTransition(StageTransition::Occasional);
  }
}

void OptionsController::SetBuildGuideEnabled(bool isEnabled) {
  buildGuideEnabled = isEnabled;
  // Raised on every call, even when the value is the same; listeners must cope with repeats. The
  // multicast, golden missile and frenzy setters below do likewise.
  BuildGuideOptionChangedDelegate.Invoke();
}

void OptionsController::SetMilestoneHud(bool isEnabled) {
  if (milestoneHudEnabled == isEnabled) return;
  milestoneHudEnabled = isEnabled;
  OptionsHooks::Get().setMilestoneHudState(isEnabled);
}

void OptionsController::SetFullThrottleMulticast(bool isEnabled) {
  fullThrottleMulticast = isEnabled;
  FullThrottleMulticastOptionChangedDelegate.Invoke();
}

void OptionsController::SetAutoActivateGoldenMissileSkill(bool isEnabled) {
  autoActivateGoldenMissileSkill = isEnabled;
  AutoActivateGoldenMissileOptionChangedDelegate.Invoke();
}

void OptionsController::SetAutoActivateFrenzy(bool isEnabled) {
  autoActivateFrenzy = isEnabled;
  AutoActivateFrenzyOptionChangedDelegate.Invoke();
}

// Notifications.

namespace {

// The switches that SetLocalNotifications moves together. They are the same fields that
// kBoolOptions loads with Fallback::Master, so a new kind belongs in both tables.
bool Options::*const kNotificationKinds[] = {
    &Options::specialNotifications,
    &Options::tournamentStartNotifications,
    &Options::atStartNotifications,
    &Options::eventStartNotifications,
    &Options::silentMarchNotifications,
    &Options::eggCollectionNotifications,
    &Options::raidAttacksNotifications,
    &Options::adChestRefreshedNotifications,
    &Options::raidAttacksIncompleteNotifications,
    &Options::tournamentNotJoinedNotifications,
    &Options::atNotJoinedNotifications,
    &Options::soloRaidNotJoinedNotifications,
    &Options::heroGoldFarmedNotifications,
    &Options::gorakTakeoverInfoNotifications,
    &Options::clanInactivityWarningNotifications,
    &Options::bearShopResetNotifications,
};

}  // namespace

void OptionsController::SetMaster(bool isEnabled) {
  // Changes the master switch alone and leaves the kinds as they are. The comparison keeps the
  // event to real changes, so switching off several kinds in a row announces the master only once.
  if (optionNotification == isEnabled) return;
  optionNotification = isEnabled;
  NotificationOptionChangedDelegate.Invoke(isEnabled);
}

void OptionsController::SetLocalNotifications(bool isEnabled) {
  if (optionNotification == isEnabled) return;
  // The kinds are written before SetMaster raises its event, so a listener finds them already
  // updated. When the master already has the requested value, the method has returned above and
  // the kinds keep their own settings.
  for (bool Options::*kind : kNotificationKinds) this->*kind = isEnabled;
  SetMaster(isEnabled);
}

void OptionsController::SetNotificationKind(bool OptionsController::*field, bool isEnabled) {
  // With everything on, switching one kind off clears that kind and the master while the other
  // kinds stay on. Switching it on again sets only the kind; the master stays off until it is set
  // itself.
  if (this->*field == isEnabled) return;
  this->*field = isEnabled;
  // One kind off means not everything is on; switching one on says nothing about the rest.
  if (!isEnabled) SetMaster(false);
}

// This setter and the ones below differ only in the field they name. All go through
// SetNotificationKind, so switching any of them off also switches the master off.
void OptionsController::SetSpecialNotifications(bool v) {
  SetNotificationKind(&Options::specialNotifications, v);
}
void OptionsController::SetTournamentStartNotifications(bool v) {
  SetNotificationKind(&Options::tournamentStartNotifications, v);
}
void OptionsController::SetATStartNotifications(bool v) {
  SetNotificationKind(&Options::atStartNotifications, v);
}
void OptionsController::SetEventStartNotifications(bool v) {
  SetNotificationKind(&Options::eventStartNotifications, v);
}
void OptionsController::SetSilentMarchNotifications(bool v) {
  SetNotificationKind(&Options::silentMarchNotifications, v);
}
void OptionsController::SetEggCollectionNotification(bool v) {
  SetNotificationKind(&Options::eggCollectionNotifications, v);
}
void OptionsController::SetRaidAttacksNotifications(bool v) {
  SetNotificationKind(&Options::raidAttacksNotifications, v);
}
void OptionsController::SetAdChestRefreshedNotifications(bool v) {
  SetNotificationKind(&Options::adChestRefreshedNotifications, v);
}
void OptionsController::SetRaidAttacksIncompleteNotifications(bool v) {
  SetNotificationKind(&Options::raidAttacksIncompleteNotifications, v);
}
void OptionsController::SetTournamentNotJoinedNotifications(bool v) {
  SetNotificationKind(&Options::tournamentNotJoinedNotifications, v);
}
void OptionsController::SetATNotJoinedNotifications(bool v) {
  SetNotificationKind(&Options::atNotJoinedNotifications, v);
}
void OptionsController::SetSoloRaidNotJoinedNotifications(bool v) {
  SetNotificationKind(&Options::soloRaidNotJoinedNotifications, v);
}
void OptionsController::SetHeroGoldFarmedNotifications(bool v) {
  SetNotificationKind(&Options::heroGoldFarmedNotifications, v);
}
void OptionsController::SetGorakTakeoverInfoNotifications(bool v) {
  SetNotificationKind(&Options::gorakTakeoverInfoNotifications, v);
}
void OptionsController::SetClanInactivityWarningNotifications(bool v) {
  SetNotificationKind(&Options::clanInactivityWarningNotifications, v);
}
void OptionsController::SetBearShopResetNotifications(bool v) {
  SetNotificationKind(&Options::bearShopResetNotifications, v);
}

// Frame rate.

int OptionsController::PolicyFrameRate(bool lowFramerateMode, bool inRaidFight,
                                       int displayRefreshRate) {
  // A raid fight matters only in low frame rate mode, where it selects the separate dungeon rate.
  // Otherwise the display's own refresh rate is the target, in a fight or not.
  if (lowFramerateMode) return inRaidFight ? framerateLowDungeon : framerateLowAmount;
  return displayRefreshRate;
}

void OptionsController::SetFramerate(int framerate) {
  platform::FramePacing::SetTargetFrameRate(framerate);
}

void OptionsController::SetFramerate() {
  // Computes the rate afresh from the current state, so callers update their field first and then
  // call this.
  SetFramerate(
      PolicyFrameRate(lowFramerateMode, inRaidFight_, platform::FramePacing::displayRefreshRate()));
}

void OptionsController::ClanDungeonExistenceChanged(bool exists) {
  // Remembered as a field so that a later SetLowFramerate during the fight still picks the right
  // rate.
  inRaidFight_ = exists;
  SetFramerate();
}

// Player configuration flags.

bool OptionsController::GetConfigSettingEnabled(PlayerConfigId id) const {
  auto it = playerConfigSettings.find(id);
  // A flag that has never been set reads as false, and asking does not add it to the map.
  return it != playerConfigSettings.end() && it->second;
}

void OptionsController::SetConfigSettingEnabled(PlayerConfigId id, bool isEnabled) {
  playerConfigSettings[id] = isEnabled;
}

std::string_view OptionsController::ServerId(PlayerConfigId id) {
  // The inverse of FromServerId, so a new flag needs an entry in both. An empty result means the
  // flag has no server key, and SaveConfigToServer leaves it out.
  return id == PlayerConfigId::AutoSellCommonEquipment ? "salvage_all_common_equipment" : "";
}

PlayerConfigId OptionsController::FromServerId(std::string_view serverId) {
  return serverId == "salvage_all_common_equipment" ? PlayerConfigId::AutoSellCommonEquipment
                                                    : PlayerConfigId::None;
}

void OptionsController::LoadConfigSettings(const Dict& dict) {
  // A value that is not an object changes nothing. Within an object, unknown keys and values that
  // do not convert to bool are skipped, and flags that are not mentioned keep their state.
  if (!dict.is_object()) return;
  for (const auto& [key, value] : dict.items()) {
    PlayerConfigId id = FromServerId(key);
    if (id == PlayerConfigId::None) continue;
    bool enabled = false;
    if (ZVTool::TryConvert<bool>(value, enabled)) SetConfigSettingEnabled(id, enabled);
  }
}

void OptionsController::SaveConfigToServer(const ConfigMap& config, ResponseCallback callback) {
  Dict flags = Dict::object();
  for (const auto& [id, enabled] : config) {
    // An id the server does not know has no key to go under.
    std::string_view serverId = ServerId(id);
    if (!serverId.empty()) flags[std::string(serverId)] = enabled;
  }
  // The screen is blocked before the request goes out. The handle is captured by value because the
  // response can arrive after this method has returned.
  int blocker = ScreenBlocker::Add();
  ServerAPI::SetPlayerConfig(
      flags,
      [blocker, callback = std::move(callback)](const ServerResponse& response) {
        // The blocker goes first, so it is already gone when the callback opens an error panel. It
        // is removed for a failed response as well as a successful one.
        ScreenBlocker::Remove(blocker);
        if (callback) callback(response);
      },
      this);
}

void OptionsController::SetConfigOnServer(PlayerConfigId id, bool isEnabled) {
  // The local flag changes only on success. After a refusal the map still holds the old value, and
  // with it what the next save writes.
  SaveConfigToServer({{id, isEnabled}}, [this, id, isEnabled](const ServerResponse& response) {
    if (response.IsSuccess) {
      SetConfigSettingEnabled(id, isEnabled);
      return;
    }
    platform::LogWarning("options", "the server refused the configuration flag " +
                                        std::string(ZVTool::GetEnumString(id)) + " (" +
                                        response.ErrorCode + ")");
    // The panel model may be absent, in which case the refusal is only logged.
    if (PanelModel* panels = PanelModel::instance())
      panels->CreateGenericErrorPanel(response.ErrorCode);
  });
}

// Save and server save.

void OptionsController::Load(const GlobalDict& dict) {
  // 1. The master notification switch.
  optionNotification = dict.GetValueOrDefault<bool>("optionNotification", true);

  // 2. Volumes: the float keys, else the old four-step ones, else the server's default.
  float effects = FromLegacyVolume(dict.GetValueOrDefault<int>("optionVolume", -1));
  // Old saves hold a step and no float key: an "optionMusic" of 3 with no "optionMusicFloat" gives
  // 1. Write stores only the float keys, and those win on the next load.
  float music = FromLegacyVolume(dict.GetValueOrDefault<int>("optionMusic", -1));
  OptionVolume(ReadVolume(dict, "optionVolumeFloat", effects));
  optionMusic(ReadVolume(dict, "optionMusicFloat", music));
  // Called once both volumes are final, so the hook receives them as a pair.
  OptionsHooks::Get().adoptLoadedVolumes(optionVolume, _optionMusic);

  // 3. Everything outside the upgrade group. The stage transition's default is the old
  // background lock switch: a lock that was on becomes Occasional.
  for (const BoolOption& option : kBoolOptions) {
    // These two switches wait for step 5, where they are read beside the amounts they belong to.
    if (option.upgradeGroup) continue;
    // The master was read in step 1, so a save with "optionNotification" false and no
    // "eggCollectionNotifications" loads that kind as off. Current keeps what the field holds now,
    // so with that key missing a second Load does not reset it.
    bool fallback = option.fallback == Fallback::True      ? true
                    : option.fallback == Fallback::Current ? this->*option.field
                    : option.fallback == Fallback::Master  ? optionNotification
                                                           : false;
    this->*option.field = dict.GetValueOrDefault<bool>(option.key, fallback);
  }
  bool lockBackground = dict.GetValueOrDefault<bool>("lockBackground", false);
  // Only a missing or unusable "stageTransition" uses the old lock switch; a valid saved member
  // wins over it.
  stageTransition = ReadMember<StageTransition>(
      dict, "stageTransition", lockBackground ? StageTransition::Occasional : StageTransition::On);

  // 4. Configuration flags, under their enum names.
  for (const auto& entry : GetEnumTable<PlayerConfigId>().entries) {
    bool current = GetConfigSettingEnabled(entry.value);
    // Afterwards the map has an entry for each member in the enum's table, so Write puts them all
    // in the save. The current value is the fallback, so a missing key changes nothing.
    playerConfigSettings[entry.value] =
        dict.GetValueOrDefault<bool>(std::string(entry.name), current);
  }

  // 5. The upgrade group.
  upgradeAmount = ReadMember(dict, "upgradeAmount", UpgradeAmount::Upgrade1);
  upgradeAmountHelper = ReadMember(dict, "upgradeAmountHelper", UpgradeAmount::Upgrade1);
  upgradeAmountArtifact = ReadMember(dict, "upgradeAmountArtifact", UpgradeAmount::Upgrade1);
  upgradeAmountSeasonalArtifact =
      ReadMember(dict, "upgradeAmountSeasonalArtifact", UpgradeAmount::Upgrade1);
  for (const BoolOption& option : kBoolOptions) {
    // Fields are filled directly here, without SetNumUpgrades: the amounts and percentage switches
    // are taken as saved, and no upgrade event is raised.
    if (option.upgradeGroup) this->*option.field = dict.GetValueOrDefault<bool>(option.key, false);
  }
}

void OptionsController::Write(Dict& out) const {
  out["optionVolumeFloat"] = optionVolume;
  out["optionMusicFloat"] = _optionMusic;
  out["optionNotification"] = optionNotification;
  // Enums are saved as plain integers, which is the form ReadMember expects. Renumbering a member
  // would change the meaning of existing saves.
  out["upgradeAmount"] = static_cast<int>(upgradeAmount);
  out["upgradeAmountArtifact"] = static_cast<int>(upgradeAmountArtifact);
  out["upgradeAmountSeasonalArtifact"] = static_cast<int>(upgradeAmountSeasonalArtifact);
  out["upgradeAmountHelper"] = static_cast<int>(upgradeAmountHelper);
  int index = 0;
  for (const BoolOption& option : kBoolOptions) {
    // The index is compared before it is raised, so the extra entry is written just ahead of row
    // 5.
    if (index++ == kStageTransitionAfter)
      out["stageTransition"] = static_cast<int>(stageTransition);
    out[option.key] = this->*option.field;
  }
  for (const auto& [id, enabled] : playerConfigSettings) {
    // The save uses the enum names that Load looks up, not the server ids of LoadConfigSettings.
    out[std::string(ZVTool::GetEnumString(id))] = enabled;
  }
}

void OptionsController::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  // The JSON is moved out, extended and wrapped again, which avoids a copy. Between the two moves
  // writeToThis must not be read. Write assigns only its own keys, so other entries in the taken
  // JSON are left alone.
  Dict entries = std::move(writeToThis).TakeJson();
  Write(entries);
  writeToThis = GlobalDict(std::move(entries));
}

void OptionsController::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  Load(readFromThis);
}

void OptionsController::SyncToServer(const Dict& saveDict) {
  // Reads from the dictionary into the local flags and sends nothing. It looks for server ids,
  // unlike Load, which looks for enum names.
  LoadConfigSettings(saveDict);
}

void OptionsController::SaveToServer(Dict& saveDict) {
  // Write assigns by key and so needs an object; any other kind of value is replaced by an empty
  // one. An existing object keeps its other entries.
  if (!saveDict.is_object()) saveDict = Dict::object();
  Write(saveDict);
}

void OptionsController::LoadFromServer(const Dict& saveDict) {
  Load(GlobalDict(saveDict));
}

void OptionsController::CopyMainGameOptionsToCTOptions() {
  // An empty result leaves the current options untouched. Otherwise Load runs in full, so missing
  // keys take their fallbacks and the volume events are raised just as for an ordinary load.
  std::optional<GlobalDict> main = SaveModel::GetSavableGlobalDict("OptionsController", false);
  if (!main) {
    platform::LogWarning("options",
                         "the main game's options could not be read; the challenge "
                         "keeps its own");
    return;
  }
  Load(*main);
}
