/*
 * Runs a real OptionsController and checks what it stores, writes back, announces and passes on to
 * the mixer, the frame limiter, the save file and the server. A test usually loads a JSON save
 * into a fresh controller, calls setters or raises the events the controller listens to, then
 * reads fields, recorded hook calls or the dictionary that SaveToServer fills. Hooks, frame
 * pacing, audio and the default volume are process-wide, so the fixture replaces them in SetUp and
 * puts them back in TearDown. Table tests destroy their controller at the end of each round,
 * before the next one is made. The request tests at the end add a transport that holds each
 * request until the test answers it.
 */
#include "ui/OptionsController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "data/SaveModel.h"
#include "data/SaveModelHooks.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolNumber.h"
#include "platform/audio/Audio.h"
#include "platform/core/FrameLimiter.h"
#include "server/ServerAPI.h"
#include "server/ServerTestSupport.h"
#include "server/ServerVarsModel.h"
#include "testing/TempDir.h"
#include "ui/AlertPanelScript.h"
#include "ui/OptionsHooks.h"
#include "ui/ScreenBlocker.h"
#include "ui/UiTestFixture.h"

namespace {

using platform::Json;
using GlobalDict = SaveDict<ISavableGlobal>;

// The challenge query is installed as the address of a free function, which has no fixture to look
// at, so its answer lives in a global. SetUp sets it back to false, so a challenge does not carry
// over into the next test.
bool g_optionsChallenge = false;
bool OptionsInChallenge() {
  return g_optionsChallenge;
}

// Holds the current controller and the recorders its hooks feed. A test that destroys the
// controller itself must also set options to null, because TearDown goes through that raw pointer.
class OptionsControllerTest : public UiTestFixture {
 protected:
  void SetUp() override {
    UiTestFixture::SetUp();
    platform::Audio::Reset();
    // The pacing values and the default volume are read before a test can change them; TearDown
    // writes these copies back.
    savedRate_ = platform::FramePacing::targetFrameRate();
    savedVSync_ = platform::FramePacing::vSync();
    savedRefresh_ = platform::FramePacing::displayRefreshRate();
    savedDefaultVolume_ = ServerVarsModel::defaultVolumeOnSettings;
    g_optionsChallenge = false;
    ZVConst::SetChallengeModeQuery(&OptionsInChallenge);
    OptionsHooks& hooks = OptionsHooks::Get();
    // The controller's subscription lands on the fixture's own event, so dungeon.Invoke(true)
    // starts a raid fight for it and dungeon.Invoke(false) ends one.
    hooks.connectClanDungeonExistence = [this](std::function<void(bool)> f) {
      return dungeon.Connect(std::move(f));
    };
    hooks.lockBackground = [this] { ++lockCalls; };
    hooks.markBackgroundWaitingForBossDefeat = [this] { ++waitingMarks; };
    hooks.setMilestoneHudState = [this](bool on) { milestoneStates.push_back(on); };
    // The same arrangement for the moment the game has loaded: it comes when a test calls
    // gameLoaded.Invoke(), not by itself.
    ServerLoadState::Get().connectGameLoaded = [this](std::function<void()> f) {
      return gameLoaded.Connect(std::move(f));
    };
    // Records the request instead of restarting anything, so a test can check both how often a
    // restart was asked for and with which arguments.
    UiGameState::Get().restartGame = [this](bool forceSave, bool shouldSave) {
      restarts.push_back({forceSave, shouldSave});
    };
  }

  void TearDown() override {
    // The controller goes first, while the hooks it was made with and the events it is connected
    // to still exist.
    if (options) platform::GameObject::DestroyImmediate(options->gameObject());
    // The installed lambdas capture this fixture, so they must be out of the global hook tables
    // before it is gone.
    hooks_.Restore();
    ZVConst::SetChallengeModeQuery(nullptr);
    ServerVarsModel::defaultVolumeOnSettings = savedDefaultVolume_;
    platform::FramePacing::SetTargetFrameRate(savedRate_);
    platform::FramePacing::SetVSync(savedVSync_);
    platform::FramePacing::SetDisplayRefreshRate(savedRefresh_);
    platform::Audio::Reset();
    UiTestFixture::TearDown();
  }

  // Creates the controller without loading it, so the fields still hold their initial values, such
  // as upgrade amounts of 0. It overwrites options without destroying an earlier controller; a
  // test that needs a second one destroys the first beforehand.
  OptionsController* Make() {
    options = platform::GameObject::Create("OptionsController")->AddComponent<OptionsController>();
    return options;
  }
  // Made and loaded as a new game.
  OptionsController* MakeLoaded(const Json& saved = Json::object()) {
    // Goes through the same LoadFromSaveDict as a real save. The default empty object has no keys
    // at all, so every option falls back to its new-game value.
    Make();
    GlobalDict dict(saved);
    options->LoadFromSaveDict(dict);
    return options;
  }
  // Uses SaveToServer to see the stored form of the options, which lets tests check keys and
  // values without a save file.
  static Json Written(OptionsController& o) {
    Json out = Json::object();
    o.SaveToServer(out);
    return out;
  }

  platform::Event<> gameLoaded;
  platform::Event<bool> dungeon;
  int lockCalls = 0;
  int waitingMarks = 0;
  std::vector<bool> milestoneStates;
  // Each entry is one restart request, as forceSave and then shouldSave.
  std::vector<std::pair<bool, bool>> restarts;
  OptionsController* options = nullptr;

 private:
  // Covers the three hook tables that SetUp and the tests write to; TearDown restores them
  // explicitly rather than leaving it to destruction.
  testing_support::HookSnapshot<OptionsHooks, ServerLoadState, UiGameState> hooks_;
  int savedRate_ = 0;
  bool savedVSync_ = true;
  int savedRefresh_ = 0;
  float savedDefaultVolume_ = 0;
};

TEST_F(OptionsControllerTest, ANewGameLoadsTheDefaults) {
  // The volume of a new game comes from this server variable, not from a constant in the
  // controller, so the test sets its own value and expects it for both effects and music.
  ServerVarsModel::defaultVolumeOnSettings = 0.66f;
  OptionsController& o = *MakeLoaded();
  EXPECT_FLOAT_EQ(o.OptionVolume(), 0.66f);
  EXPECT_FLOAT_EQ(o.optionMusic(), 0.66f);
  EXPECT_TRUE(o.optionNotification);
  // Before loading, the kinds start as true and the master as false; loading an empty save must
  // leave all of them on.
  for (bool kind :
       {o.specialNotifications, o.tournamentStartNotifications, o.atStartNotifications,
        o.eventStartNotifications, o.silentMarchNotifications, o.eggCollectionNotifications,
        o.raidAttacksNotifications, o.adChestRefreshedNotifications,
        o.raidAttacksIncompleteNotifications, o.tournamentNotJoinedNotifications,
        o.atNotJoinedNotifications, o.soloRaidNotJoinedNotifications, o.heroGoldFarmedNotifications,
        o.gorakTakeoverInfoNotifications, o.clanInactivityWarningNotifications,
        o.bearShopResetNotifications}) {
    EXPECT_TRUE(kind);
  }
  // The amounts are 0 until loaded, so reading Upgrade1 here shows that the load supplied the
  // default.
  for (UpgradeType type : {UpgradeType::Player, UpgradeType::Helper, UpgradeType::Artifact,
                           UpgradeType::SeasonalArtifact}) {
    EXPECT_EQ(o.GetNumUpgrades(type), UpgradeAmount::Upgrade1);
  }
  EXPECT_EQ(o.stageTransition, StageTransition::On);
  // The automatic activations, scientific notation, hero projectiles, build guide, milestone
  // widget, wave-counter animation and the notifications are on; every other switch is off.
  const std::set<std::string> on = {"optionNotification",
                                    "gorakCounterAnimationEnabled",
                                    "showScientific",
                                    "helperProjectilesEnabled",
                                    "buildGuideEnabled",
                                    "milestoneHudEnabled2",
                                    "autoThunderVolleyQTE",
                                    "autoClanPlayerQTE",
                                    "autoHelperOrbQTE",
                                    "autoPetFlashZipQTE",
                                    "autoPetGoldQTE",
                                    "autoTapTwilightFairyQTE",
                                    "autoActivateForbiddenContractQTE",
                                    "autoActivateRoyalContractQTE",
                                    "autoActivateGoldGunQTE",
                                    "autoActivateGoldenMissileSkill",
                                    "autoTapFairy",
                                    "autoActivateFrenzy",
                                    "specialNotifications",
                                    "tournamentStartNotifications",
                                    "atStartNotifications",
                                    "eventStartNotifications",
                                    "silentMarchNotifications",
                                    "eggCollectionNotifications",
                                    "raidAttacksNotifications",
                                    "adChestRefreshedNotifications",
                                    "raidAttacksIncompleteNotifications",
                                    "tournamentNotJoinedNotifications",
                                    "atNotJoinedNotifications",
                                    "soloRaidNotJoinedNotifications",
                                    "heroGoldFarmedNotifications",
                                    "gorakTakeoverInfoNotifications",
                                    "clanInactivityWarningNotifications",
                                    "bearShopResetNotifications"};
  Json written = Written(o);
  // The loop below visits only keys that were written, so a key of this set that is missing or
  // renamed would go unnoticed there. Save keys can differ from field names: milestoneHudEnabled
  // is stored as milestoneHudEnabled2.
  for (const std::string& key : on) EXPECT_TRUE(written.contains(key)) << key;
  for (const auto& [key, value] : written.items()) {
    // Volumes, upgrade amounts and the stage transition are not booleans and are checked above.
    if (!value.is_boolean()) continue;
    SCOPED_TRACE(key);
    // Works in both directions: a switch in the set must be true and one outside it false. A new
    // option that starts switched on therefore has to be added to the set.
    EXPECT_EQ(value.get<bool>(), on.count(key) == 1);
  }
  EXPECT_FALSE(o.GetConfigSettingEnabled(PlayerConfigId::AutoSellCommonEquipment));
  EXPECT_FALSE(logs.Count(platform::LogLevel::Error)) << "a new game logs no error";
}

TEST_F(OptionsControllerTest, OldFourStepVolumesBecomeFloatVolumesAndAreWrittenAsFloats) {
  // 0.4 equals none of the four old steps (0, 1/3, 2/3, 1), so a result of 0.4 can only be the
  // fallback.
  ServerVarsModel::defaultVolumeOnSettings = 0.4f;
  struct Case {
    const char* name;
    Json saved;
    float effects;
    float music;
  };
  // An old step n becomes n / 3, so 2 gives 2/3. A float key wins if it is readable and within
  // 0..1; otherwise the old step is used, and after that the server's default. With step 1 and a
  // float of 1.5, the float is refused and the result is 1/3. Effects and music fall back
  // separately.
  const Case cases[] = {
      {"step 0", {{"optionVolume", 0}, {"optionMusic", 0}}, 0.0f, 0.0f},
      {"step 1", {{"optionVolume", 1}, {"optionMusic", 1}}, 1.0f / 3, 1.0f / 3},
      {"step 2", {{"optionVolume", 2}}, 2.0f / 3, 0.4f},
      {"step 3", {{"optionMusic", 3}}, 0.4f, 1.0f},
      {"step out of range", {{"optionVolume", 7}, {"optionMusic", -1}}, 0.4f, 0.4f},
      {"step as a text", {{"optionVolume", "2"}}, 2.0f / 3, 0.4f},
      {"step unreadable", {{"optionVolume", "loud"}}, 0.4f, 0.4f},
      {"float key wins", {{"optionVolume", 3}, {"optionVolumeFloat", 0.25}}, 0.25f, 0.4f},
      {"float key outside 0..1", {{"optionVolume", 1}, {"optionVolumeFloat", 1.5}}, 1.0f / 3, 0.4f},
      {"float key unreadable", {{"optionMusic", 2}, {"optionMusicFloat", "x"}}, 0.4f, 2.0f / 3},
      {"nothing saved", Json::object(), 0.4f, 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OptionsController& o = *MakeLoaded(c.saved);
    EXPECT_FLOAT_EQ(o.OptionVolume(), c.effects);
    EXPECT_FLOAT_EQ(o.optionMusic(), c.music);
    // Without an audio controller the mixer takes the loaded volumes.
    EXPECT_FLOAT_EQ(platform::Audio::EffectsVolume(), c.effects);
    EXPECT_FLOAT_EQ(platform::Audio::MusicVolume(), c.music);

    // The old keys are read, never written: the next load takes the floats.
    Json written = Written(o);
    // With the old key gone from the output, a stale step cannot compete with the float on a later
    // load.
    EXPECT_FALSE(written.contains("optionVolume"));
    EXPECT_FALSE(written.contains("optionMusic"));
    platform::GameObject::DestroyImmediate(o.gameObject());
    // Loads what the first controller wrote. A step of 1 must come back as 1/3 from the float key
    // alone, so converting twice does not shift the volume.
    OptionsController& again = *MakeLoaded(written);
    EXPECT_FLOAT_EQ(again.OptionVolume(), c.effects);
    EXPECT_FLOAT_EQ(again.optionMusic(), c.music);
    platform::GameObject::DestroyImmediate(again.gameObject());
    options = nullptr;
  }
}

TEST_F(OptionsControllerTest, LoadingRaisesBothVolumeEventsEffectsFirst) {
  // Made without loading, because the listeners have to be connected before the load raises its
  // events.
  Make();
  std::vector<std::string> raised;
  platform::Connection a = options->OptionVolumeChangedDelegate.Connect(
      [&](float v) { raised.push_back("fx " + std::to_string(v)); });
  platform::Connection b = options->OptionMusicChangedDelegate.Connect(
      [&](float v) { raised.push_back("music " + std::to_string(v)); });
  GlobalDict dict(Json{{"optionVolumeFloat", 0.5}, {"optionMusicFloat", 0.25}});
  options->LoadFromSaveDict(dict);
  // One shared list for both listeners records the order as well as the values, and its exact
  // contents also rule out a second raise.
  EXPECT_EQ(raised, (std::vector<std::string>{"fx " + std::to_string(0.5f),
                                              "music " + std::to_string(0.25f)}));
}

TEST_F(OptionsControllerTest, UnreadableAndLegacyValuesLoadTheirDefaults) {
  struct Case {
    const char* name;
    Json saved;
    std::function<void(const OptionsController&)> check;
    // True where a value is present but cannot be used. In these cases a missing key, a legacy key
    // or a convertible value loads without an error.
    bool logsError;
  };
  const Case cases[] = {
      {"old background lock on",
       {{"lockBackground", true}},
       [](const OptionsController& o) {
         // The old switch knew only on and off: on becomes Occasional, and off becomes On, meaning
         // that transitions are shown.
         EXPECT_EQ(o.stageTransition, StageTransition::Occasional);
       },
       false},
      {"old background lock off",
       {{"lockBackground", false}},
       [](const OptionsController& o) { EXPECT_EQ(o.stageTransition, StageTransition::On); },
       false},
      {"stage transition wins over the old lock",
       {{"lockBackground", true}, {"stageTransition", 2}},
       [](const OptionsController& o) { EXPECT_EQ(o.stageTransition, StageTransition::Off); },
       false},
      {"stage transition of no member",
       {{"lockBackground", true}, {"stageTransition", 9}},
       [](const OptionsController& o) {
         // 9 is no member, so it is reported and then treated as if it had not been saved. The old
         // lock decides next, which gives Occasional rather than the plain default On.
         EXPECT_EQ(o.stageTransition, StageTransition::Occasional);
       },
       true},
      {"upgrade amount of no member",
       {{"upgradeAmount", 5}, {"upgradeAmountHelper", "many"}},
       [](const OptionsController& o) {
         // 5 lies between members and "many" is no number; both end at Upgrade1, each field on its
         // own.
         EXPECT_EQ(o.upgradeAmount, UpgradeAmount::Upgrade1);
         EXPECT_EQ(o.upgradeAmountHelper, UpgradeAmount::Upgrade1);
       },
       true},
      {"the prestige tutorial's amount loads as it is",
       {{"upgradeAmount", 0}},
       [](const OptionsController& o) {
         // 0 is a real member, so it must not be mistaken for a missing value and replaced by
         // Upgrade1.
         EXPECT_EQ(o.upgradeAmount, UpgradeAmount::UpgradePrestigeTutorial);
       },
       false},
      {"master off and no kinds saved",
       {{"optionNotification", false}},
       [](const OptionsController& o) {
         // A kind without a saved value takes the master's value, not a fixed true. A save that
         // holds only the master switched off therefore loads with every kind off.
         EXPECT_FALSE(o.optionNotification);
         for (bool kind :
              {o.specialNotifications, o.tournamentStartNotifications, o.atStartNotifications,
               o.eventStartNotifications, o.silentMarchNotifications, o.eggCollectionNotifications,
               o.raidAttacksNotifications, o.adChestRefreshedNotifications,
               o.raidAttacksIncompleteNotifications, o.tournamentNotJoinedNotifications,
               o.atNotJoinedNotifications, o.soloRaidNotJoinedNotifications,
               o.heroGoldFarmedNotifications, o.gorakTakeoverInfoNotifications,
               o.clanInactivityWarningNotifications, o.bearShopResetNotifications}) {
           EXPECT_FALSE(kind);
         }
       },
       false},
      {"a switch of the wrong kind",
       {{"screenShakeOff", Json::array()}, {"showScientific", "no"}},
       [](const OptionsController& o) {
         // Each unusable value falls back to its own option's default: false for the screen shake
         // switch, true for scientific notation.
         EXPECT_FALSE(o.screenShakeOff);
         EXPECT_TRUE(o.showScientific);
       },
       true},
      {"booleans as texts and numbers",
       {{"screenShakeOff", "true"}, {"oneCoinModeEnabled", 1}},
       [](const OptionsController& o) {
         // The text "true" and the number 1 are converted, so neither counts as unusable.
         EXPECT_TRUE(o.screenShakeOff);
         EXPECT_TRUE(o.oneCoinModeEnabled);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log collects across rounds; without clearing, one case's error would count for the next.
    logs.Clear();
    OptionsController& o = *MakeLoaded(c.saved);
    c.check(o);
    EXPECT_EQ(logs.Count(platform::LogLevel::Error) > 0, c.logsError);
    platform::GameObject::DestroyImmediate(o.gameObject());
    options = nullptr;
  }
}

TEST_F(OptionsControllerTest, UpgradeAmountsSwapThousandAndMaxWithPercentages) {
  struct Case {
    const char* name;
    bool percentages;
    UpgradeType type;
    UpgradeAmount before;
    UpgradeAmount asked;
    // Passed on as SetNumUpgrades' third argument: true raises the event even when the stored
    // amount stays the same.
    bool changed;
    UpgradeAmount stored;
    int events;
  };
  using A = UpgradeAmount;
  using T = UpgradeType;
  // For the two artifact types, percentages turn a request for 1000 into max, and without them max
  // turns into 1000; Helper keeps max as asked. The swap comes before the comparison with the
  // stored amount: with max stored and percentages on, asking for 1000 gives max again, so no
  // event is raised.
  const Case cases[] = {
      {"artifact 1000 with percentages", true, T::Artifact, A::Upgrade1, A::Upgrade1000, false,
       A::UpgradeMax, 1},
      {"artifact max without percentages", false, T::Artifact, A::Upgrade1, A::UpgradeMax, false,
       A::Upgrade1000, 1},
      {"seasonal 1000 with percentages", true, T::SeasonalArtifact, A::Upgrade10, A::Upgrade1000,
       false, A::UpgradeMax, 1},
      {"hero max stays max", true, T::Helper, A::Upgrade1, A::UpgradeMax, false, A::UpgradeMax, 1},
      {"same value, not forced", false, T::Player, A::Upgrade10, A::Upgrade10, false, A::Upgrade10,
       0},
      {"same value, forced", false, T::Player, A::Upgrade10, A::Upgrade10, true, A::Upgrade10, 1},
      {"same after the swap, not forced", true, T::Artifact, A::UpgradeMax, A::Upgrade1000, false,
       A::UpgradeMax, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OptionsController& o = *MakeLoaded();
    // Fields are written directly, since the toggles and SetNumUpgrades would swap amounts and
    // raise events while the case is being set up.
    o.artifactPercentageUpgrades = o.seasonalArtifactPercentageUpgrades = c.percentages;
    o.upgradeAmount = o.upgradeAmountHelper = o.upgradeAmountArtifact =
        o.upgradeAmountSeasonalArtifact = c.before;
    int events = 0, others = 0;
    platform::Event<>* mine = c.type == T::Player   ? &o.UpgradeAmountChangedDelegate
                              : c.type == T::Helper ? &o.UpgradeAmountHelperChangedDelegate
                              : c.type == T::Artifact
                                  ? &o.UpgradeAmountArtifactChangedDelegate
                                  : &o.UpgradeAmountSeasonalArtifactChangedDelegate;
    std::vector<platform::Connection> connections;
    for (platform::Event<>* e :
         {&o.UpgradeAmountChangedDelegate, &o.UpgradeAmountHelperChangedDelegate,
          &o.UpgradeAmountArtifactChangedDelegate,
          &o.UpgradeAmountSeasonalArtifactChangedDelegate}) {
      // The loop variable e is captured by value because the listener runs after the loop has
      // ended; the counters are captured by reference and outlive the connections.
      connections.push_back(e->Connect([&, e] { ++(e == mine ? events : others); }));
    }
    o.SetNumUpgrades(c.type, c.asked, c.changed);
    EXPECT_EQ(o.GetNumUpgrades(c.type), c.stored);
    EXPECT_EQ(events, c.events);
    // A change of one type must not make the panels of the other three refresh.
    EXPECT_EQ(others, 0);
    connections.clear();
    platform::GameObject::DestroyImmediate(o.gameObject());
    options = nullptr;
  }
}

TEST_F(OptionsControllerTest, PercentageTogglesSwapTheStoredChoiceAndRoundingRaisesAllFour) {
  OptionsController& o = *MakeLoaded();
  int artifactEvents = 0;
  std::vector<std::string> order;
  platform::Connection a = o.UpgradeAmountArtifactChangedDelegate.Connect([&] {
    ++artifactEvents;
    order.push_back("artifact");
  });
  platform::Connection p =
      o.UpgradeAmountChangedDelegate.Connect([&] { order.push_back("player"); });
  platform::Connection h =
      o.UpgradeAmountHelperChangedDelegate.Connect([&] { order.push_back("hero"); });
  platform::Connection s =
      o.UpgradeAmountSeasonalArtifactChangedDelegate.Connect([&] { order.push_back("seasonal"); });

  // A new game has percentages off, so this first toggle turns them on and the 1000 asked for next
  // is stored as max.
  o.ToggleArtifactPercentageUpgrades();
  o.SetNumUpgrades(UpgradeType::Artifact, UpgradeAmount::Upgrade1000, false);
  EXPECT_EQ(o.upgradeAmountArtifact, UpgradeAmount::UpgradeMax);
  // Drops the events raised so far, leaving only the second toggle to be counted.
  artifactEvents = 0;
  o.ToggleArtifactPercentageUpgrades();
  EXPECT_FALSE(o.artifactPercentageUpgrades);
  // Turning percentages off converts the stored max back to 1000, so the choice the player made
  // survives both toggles.
  EXPECT_EQ(o.upgradeAmountArtifact, UpgradeAmount::Upgrade1000);
  EXPECT_EQ(artifactEvents, 1);

  // Written directly while percentages are still off, which is the state in which 1000 is a valid
  // stored amount; the toggle must then convert it to max.
  o.upgradeAmountSeasonalArtifact = UpgradeAmount::Upgrade1000;
  o.ToggleSeasonalArtifactPercentageUpgrades();
  EXPECT_EQ(o.upgradeAmountSeasonalArtifact, UpgradeAmount::UpgradeMax);

  order.clear();
  o.SetRoundingUpgrades(true);
  // Rounding affects every type, so a change raises all four events, in this fixed order.
  EXPECT_EQ(order, (std::vector<std::string>{"player", "hero", "artifact", "seasonal"}));
  order.clear();
  o.SetRoundingUpgrades(true);
  EXPECT_TRUE(order.empty()) << "no change, no events";
  // None has no amount and no event of its own, so even a forced change does nothing.
  o.SetNumUpgrades(UpgradeType::None, UpgradeAmount::Upgrade10, true);
  EXPECT_TRUE(order.empty());
}

TEST_F(OptionsControllerTest, NotificationKindsAndTheMasterSwitch) {
  OptionsController& o = *MakeLoaded();
  std::vector<bool> masterEvents;
  platform::Connection c =
      o.NotificationOptionChangedDelegate.Connect([&](bool v) { masterEvents.push_back(v); });

  // One kind going off turns the master off and raises the master's event, but must not run the
  // master's own setter, which would switch off the other kinds as well.
  o.SetRaidAttacksNotifications(false);
  EXPECT_FALSE(o.raidAttacksNotifications);
  EXPECT_FALSE(o.optionNotification);
  EXPECT_TRUE(o.eggCollectionNotifications) << "the other kinds stay";
  o.SetRaidAttacksNotifications(true);
  EXPECT_TRUE(o.raidAttacksNotifications);
  EXPECT_FALSE(o.optionNotification) << "switching a kind on leaves the master off";
  // Two setter calls but one event: switching the kind back on leaves the master at false, so
  // there is no change to announce.
  EXPECT_EQ(masterEvents, std::vector<bool>{false});

  o.SetLocalNotifications(true);
  EXPECT_TRUE(o.optionNotification);
  // Unlike a single kind, the master carries every kind with it; two of them are checked as
  // samples.
  o.SetLocalNotifications(false);
  EXPECT_FALSE(o.bearShopResetNotifications);
  EXPECT_FALSE(o.specialNotifications);
  o.SetLocalNotifications(false);  // no change: nothing raised
  EXPECT_EQ(masterEvents, (std::vector<bool>{false, true, false}));
}

TEST_F(OptionsControllerTest, StageTransitionFollowsChallengeAndBackgroundLocking) {
  struct Case {
    const char* name;
    bool challenge;
    bool unlocked;
    StageTransition asked;
    StageTransition stored;
    int locks;
    int waitingMarks;
  };
  using S = StageTransition;
  // During a challenge the result is Off whatever was asked and whether or not locking is
  // unlocked. Outside one, a locked option ignores the call. Each accepted call locks the
  // background once, and Occasional additionally marks it as waiting for a boss defeat. The value
  // 7 is no member, so it leaves the stored On alone and calls no hook.
  const Case cases[] = {
      {"challenge forces off", true, true, S::On, S::Off, 1, 0},
      {"challenge forces off without locking", true, false, S::Occasional, S::Off, 1, 0},
      {"not unlocked: nothing", false, false, S::Off, S::On, 0, 0},
      {"unlocked: off", false, true, S::Off, S::Off, 1, 0},
      {"unlocked: occasional waits for a boss", false, true, S::Occasional, S::Occasional, 1, 1},
      {"no such member", false, true, static_cast<S>(7), S::On, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OptionsController& o = *MakeLoaded();
    g_optionsChallenge = c.challenge;
    o.hasUnlockedBackgroundLocking = c.unlocked;
    // Reset after loading, so that the counts below belong to SetStageTransition alone.
    lockCalls = waitingMarks = 0;
    o.SetStageTransition(c.asked);
    EXPECT_EQ(o.stageTransition, c.stored);
    EXPECT_EQ(lockCalls, c.locks);
    EXPECT_EQ(waitingMarks, c.waitingMarks);
    platform::GameObject::DestroyImmediate(o.gameObject());
    options = nullptr;
  }
}

TEST_F(OptionsControllerTest, PreLoadMovesAnUnlockedOnToOccasional) {
  OptionsController& o = *MakeLoaded();
  o.hasUnlockedBackgroundLocking = true;
  // Raises the load step the controller listens to, without running a whole game load. With
  // locking unlocked, On becomes Occasional and the background is marked as waiting once.
  LoadChain::Raise(LoadStep::PreGameLoaded);
  EXPECT_EQ(o.stageTransition, StageTransition::Occasional);
  EXPECT_EQ(waitingMarks, 1);
  o.SetStageTransition(StageTransition::Off);
  LoadChain::Raise(LoadStep::PreGameLoaded);
  EXPECT_EQ(o.stageTransition, StageTransition::Off) << "only On is moved";
}

TEST_F(OptionsControllerTest, FrameRatePolicy) {
  struct Case {
    bool low;
    bool raid;
    int refresh;
    int expected;
  };
  // With the low mode on, the display's rate plays no part: at 144 Hz the result is 30, or 60 in a
  // raid fight. With it off, the raid plays no part and the display's rate is used, so 120 stays
  // 120.
  const Case cases[] = {
      {false, false, 60, 60}, {false, false, 144, 144}, {false, true, 120, 120},
      {true, false, 144, 30}, {true, true, 144, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "low " << c.low << ", raid " << c.raid << ", refresh " << c.refresh);
    EXPECT_EQ(OptionsController::PolicyFrameRate(c.low, c.raid, c.refresh), c.expected);
  }
}

TEST_F(OptionsControllerTest, FrameRateReachesTheLoopsLimiter) {
  platform::FramePacing::SetVSync(true);
  platform::FramePacing::SetDisplayRefreshRate(90);
  // 12 is a rate the policy never gives here (30, 60 or 90), so as long as it stands the
  // controller has not set a rate.
  platform::FramePacing::SetTargetFrameRate(12);
  OptionsController& o = *MakeLoaded({{"lowFramerateMode", true}});
  EXPECT_FALSE(platform::FramePacing::vSync()) << "turned off on creation";
  EXPECT_EQ(platform::FramePacing::targetFrameRate(), 12) << "not before the game has loaded";
  gameLoaded.Invoke();
  // The low mode was already loaded, but it takes effect only now, when the game-loaded event
  // applies the policy.
  EXPECT_EQ(platform::FramePacing::targetFrameRate(), 30);
  dungeon.Invoke(true);
  EXPECT_EQ(platform::FramePacing::targetFrameRate(), 60);
  // A change during the fight keeps the fight's rate.
  o.SetLowFramerate(false);
  EXPECT_EQ(platform::FramePacing::targetFrameRate(), 90);
  // Gives 60 rather than 30 because the controller still remembers the fight that
  // dungeon.Invoke(true) announced.
  o.SetLowFramerate(true);
  EXPECT_EQ(platform::FramePacing::targetFrameRate(), 60);
  dungeon.Invoke(false);
  EXPECT_EQ(platform::FramePacing::targetFrameRate(), 30);
  // An explicit rate bypasses the policy and stands until something applies the policy again.
  o.SetFramerate(45);
  EXPECT_EQ(platform::FramePacing::targetFrameRate(), 45);
  // Gone with the controller: the events no longer reach it.
  platform::GameObject::DestroyImmediate(o.gameObject());
  options = nullptr;
  gameLoaded.Invoke();
  dungeon.Invoke(true);
  // The low mode was still on, so a handler left connected would have set 30 or 60 here.
  EXPECT_EQ(platform::FramePacing::targetFrameRate(), 45);
}

TEST_F(OptionsControllerTest, VolumesGoToTheMixerClampedAndMuteLeavesTheOptions) {
  OptionsController& o = *MakeLoaded({{"optionVolumeFloat", 0.5}, {"optionMusicFloat", 0.5}});
  // Music is playing so that a later change of its volume reaches the sink as an event; Clear then
  // drops what the start itself recorded.
  platform::Audio::PlayMusic("Main");
  platform::RecordingAudioSink* sink = platform::Audio::Recorder();
  ASSERT_NE(sink, nullptr);
  sink->Clear();
  std::vector<float> effectsEvents;
  platform::Connection c =
      o.OptionVolumeChangedDelegate.Connect([&](float v) { effectsEvents.push_back(v); });

  // Clamped before it is stored, so the field, the mixer and the event all see 1.0 and not 1.5.
  o.SetSFXVolume(1.5f);
  EXPECT_FLOAT_EQ(o.OptionVolume(), 1.0f);
  EXPECT_FLOAT_EQ(platform::Audio::EffectsVolume(), 1.0f);
  o.SetSFXVolume(0.2f);
  platform::Audio::PlaySound("TapButton1");
  ASSERT_FALSE(sink->Events().empty());
  EXPECT_FLOAT_EQ(sink->Events().back().volume, 0.2f) << "effects play at the option's volume";
  EXPECT_EQ(effectsEvents, (std::vector<float>{1.0f, 0.2f}));

  o.SetGameMusicVolume(-3.0f);
  EXPECT_FLOAT_EQ(o.optionMusic(), 0.0f);
  ASSERT_FALSE(sink->Events().empty());
  // A new music volume must reach the track that is already playing, not just the next one.
  EXPECT_EQ(sink->Events().back().kind, platform::SoundEvent::Kind::MusicVolume);
  EXPECT_FLOAT_EQ(sink->Events().back().volume, 0.0f);
  o.SetGameMusicVolume(0.75f);
  // Comparisons with a NaN are false, so limiting the range alone would not stop it; the setter
  // has to ignore the call and keep 0.2.
  o.SetSFXVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(o.OptionVolume(), 0.2f) << "not a number changes nothing";

  // Muting touches only the mixer. The options keep 0.2 and 0.75, and that is where unmuting takes
  // the volumes from.
  o.ToggleMuteAll(true);
  EXPECT_FLOAT_EQ(platform::Audio::EffectsVolume(), 0.0f);
  EXPECT_FLOAT_EQ(platform::Audio::MusicVolume(), 0.0f);
  EXPECT_FLOAT_EQ(o.OptionVolume(), 0.2f);
  EXPECT_FLOAT_EQ(o.optionMusic(), 0.75f);
  o.ToggleMuteAll(false);
  EXPECT_FLOAT_EQ(platform::Audio::EffectsVolume(), 0.2f);
  EXPECT_FLOAT_EQ(platform::Audio::MusicVolume(), 0.75f);

  // The property setters store and tell listeners only.
  o.OptionVolume(0.9f);
  EXPECT_FLOAT_EQ(platform::Audio::EffectsVolume(), 0.2f);
  EXPECT_FLOAT_EQ(effectsEvents.back(), 0.9f);
}

TEST_F(OptionsControllerTest, OtherSettersWithEffects) {
  OptionsController& o = *MakeLoaded();
  // Scientific notation: the number texts follow the option; a change saves and restarts.
  EXPECT_TRUE(ZVTool::ShowScientificOption());
  // A new game already has scientific notation on, so this is no change and must not cost the
  // player a restart.
  o.SetScientificNotation(true);
  EXPECT_TRUE(restarts.empty());
  o.SetScientificNotation(false);
  EXPECT_FALSE(ZVTool::ShowScientificOption());
  // One request, with both forceSave and shouldSave true: the new setting must be saved before the
  // restart, or it would be lost.
  EXPECT_EQ(restarts, (std::vector<std::pair<bool, bool>>{{true, true}}));

  std::vector<bool> power;
  platform::Connection p = o.PowerModeChangedDelegate.Connect([&](bool v) { power.push_back(v); });
  o.SetLowSettings(true);
  o.SetLowSettings(true);
  // Two identical calls give one event, since only a change is announced.
  EXPECT_EQ(power, std::vector<bool>{true});

  // The widget starts switched on, so the first call is a change and the second is not.
  o.SetMilestoneHud(false);
  o.SetMilestoneHud(false);
  EXPECT_EQ(milestoneStates, std::vector<bool>{false});

  // These raise their event on every call.
  int raised = 0;
  std::vector<platform::Connection> connections;
  for (platform::Event<>* e :
       {&o.AutoActivateGoldenMissileOptionChangedDelegate,
        &o.AutoActivateFrenzyOptionChangedDelegate, &o.FullThrottleMulticastOptionChangedDelegate,
        &o.BuildGuideOptionChangedDelegate}) {
    connections.push_back(e->Connect([&] { ++raised; }));
  }
  o.SetAutoActivateGoldenMissileSkill(true);
  o.SetAutoActivateFrenzy(true);
  o.SetFullThrottleMulticast(false);
  o.SetBuildGuideEnabled(true);
  // All four calls repeat the value a new game already has, so the count of 4 shows that these
  // setters do not compare before raising.
  EXPECT_EQ(raised, 4);

  // Inverted setters take whether the thing shows.
  o.SetScreenShake(false);
  EXPECT_TRUE(o.screenShakeOff);
  o.SetWMultiSpawnText(false);
  EXPECT_TRUE(o.multiSpawnAmountTextOff);

  // Gone with the controller, the number texts fall back to their own default.
  platform::GameObject::DestroyImmediate(o.gameObject());
  options = nullptr;
  EXPECT_FALSE(ZVTool::ShowScientificOption());
}

// The stored form of every option, each changed away from the new game's value.
Json EveryOptionChanged(const Json& newGame) {
  // Starts from the written form of a new game, so a new boolean option is flipped without further
  // work. An option of another type must be given a changed value below, or the comparison with
  // the new game in the round-trip test fails.
  Json changed = newGame;
  for (auto& [key, value] : changed.items()) {
    if (value.is_boolean()) value = !value.get<bool>();
  }
  // 0.25 and 0.5 are exact in a float, so they compare equal after passing through the controller.
  // A value such as 0.1 would come back slightly different.
  changed["optionVolumeFloat"] = 0.25;
  changed["optionMusicFloat"] = 0.5;
  changed["upgradeAmount"] = 10;
  changed["upgradeAmountHelper"] = 100;
  changed["upgradeAmountArtifact"] = 1000;
  changed["upgradeAmountSeasonalArtifact"] = 100000000;
  changed["stageTransition"] = 2;
  return changed;
}

TEST_F(OptionsControllerTest, EveryOptionSurvivesTheSaveFileAndARestart) {
  testing_support::TempDir dataFolder;
  SaveModel::ResetRunStateForTesting();
  testing_support::HookSnapshot<SaveModelHooks> saveHooks;
  // Ten hours between automatic saves keeps them out of the test, so the file holds what the
  // explicit Save wrote.
  SaveModelHooks::Get().minutesToAutoSave = [] { return 600; };

  // The first run: a new game, then every option changed.
  Make();
  SaveModel* saves = platform::GameObject::Create("SaveModel")->AddComponent<SaveModel>();
  // Returns true when there was no file to load and false when there was one, as the second run
  // shows. The controller is created first so that it is there to receive the load.
  ASSERT_TRUE(saves->LoadMethod()) << "no file yet";
  Json newGame = Written(*options);
  Json changed = EveryOptionChanged(newGame);
  // Player configuration flags are stored beside the options under their enum names; this makes
  // sure the round trip covers them too.
  ASSERT_TRUE(changed.contains("AutoSellCommonEquipment"));
  GlobalDict dict(changed);
  options->LoadFromSaveDict(dict);
  // Checked in memory first, so a failure after the reload points to the file and not to loading
  // or writing the options.
  ASSERT_EQ(Written(*options), changed) << "what is loaded is written back";
  saves->Save(true);
  platform::GameObject::DestroyImmediate(saves->gameObject());
  platform::GameObject::DestroyImmediate(options->gameObject());
  options = nullptr;

  // The next run: a new controller loaded from the file on disk.
  Make();
  saves = platform::GameObject::Create("SaveModel")->AddComponent<SaveModel>();
  EXPECT_FALSE(saves->LoadMethod()) << "the file is there";
  // Nothing was loaded into this controller by hand; its values can only have come through the
  // save model.
  Json reloaded = Written(*options);
  for (const auto& [key, value] : changed.items()) {
    SCOPED_TRACE(key);
    EXPECT_EQ(reloaded[key], value);
    // If a value matched the new game's, an option that was never saved would still pass the
    // comparison above.
    EXPECT_NE(value, newGame[key]) << "every option differs from a new game";
  }
  // The loop compares the keys of changed; the size catches one that only the reloaded controller
  // writes.
  EXPECT_EQ(reloaded.size(), changed.size());
  platform::GameObject::DestroyImmediate(saves->gameObject());
  saveHooks.Restore();
  SaveModel::ResetRunStateForTesting();
}

TEST_F(OptionsControllerTest, TheChallengeCopyReadsTheMainGamesFile) {
  testing_support::TempDir dataFolder;
  SaveModel::ResetRunStateForTesting();
  testing_support::HookSnapshot<SaveModelHooks> saveHooks;
  SaveModelHooks::Get().minutesToAutoSave = [] { return 600; };

  OptionsController& o = *Make();
  o.CopyMainGameOptionsToCTOptions();
  EXPECT_FALSE(o.screenShakeOff) << "no main file: nothing changes";

  SaveModel* saves = platform::GameObject::Create("SaveModel")->AddComponent<SaveModel>();
  ASSERT_TRUE(saves->LoadMethod());
  o.SetScreenShake(false);
  saves->Save(true);
  // Memory now says the shake is shown while the file says it is off, so the true below can only
  // come from the file.
  o.SetScreenShake(true);
  o.CopyMainGameOptionsToCTOptions();
  EXPECT_TRUE(o.screenShakeOff);
  platform::GameObject::DestroyImmediate(saves->gameObject());
  saveHooks.Restore();
  SaveModel::ResetRunStateForTesting();
}

TEST_F(OptionsControllerTest, TheServersCopyReplacesEveryOptionAndSyncSetsOnlyKnownFlags) {
  OptionsController& o = *MakeLoaded();
  o.SetScreenShake(false);
  o.SetConfigSettingEnabled(PlayerConfigId::AutoSellCommonEquipment, true);
  // Keys the server copy lacks take the defaults, not the values held.
  o.LoadFromServer(Json{{"coinTextOff", true}});
  EXPECT_FALSE(o.screenShakeOff);
  EXPECT_TRUE(o.coinTextOff);
  EXPECT_TRUE(o.GetConfigSettingEnabled(PlayerConfigId::AutoSellCommonEquipment))
      << "a flag the copy lacks keeps its value";

  struct Case {
    const char* name;
    Json reply;
    bool flag;
  };
  // Replies use the server's id for the flag, not the enum name that serves as its save key. A
  // value that cannot be read as a boolean, an unknown key or a reply of another shape leaves the
  // flag as it is.
  const Case cases[] = {
      {"bool false", {{"salvage_all_common_equipment", false}}, false},
      {"text true", {{"salvage_all_common_equipment", "true"}}, true},
      {"unconvertible keeps the flag", {{"salvage_all_common_equipment", "maybe"}}, true},
      {"null keeps the flag", {{"salvage_all_common_equipment", nullptr}}, true},
      {"enum name is no server id", {{"AutoSellCommonEquipment", false}}, true},
      {"not a dictionary", Json::array({false}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from true, an ignored reply leaves true, and false appears only if the reply was
    // applied.
    o.SetConfigSettingEnabled(PlayerConfigId::AutoSellCommonEquipment, true);
    o.SyncToServer(c.reply);
    EXPECT_EQ(o.GetConfigSettingEnabled(PlayerConfigId::AutoSellCommonEquipment), c.flag);
  }
  EXPECT_FALSE(o.GetConfigSettingEnabled(PlayerConfigId::None));
}

// Adds a client with a known player and a held transport, so a test can look at the state between
// sending a request and receiving its answer.
class OptionsConfigRequestTest : public OptionsControllerTest {
 protected:
  void SetUp() override {
    OptionsControllerTest::SetUp();
    // Taken after the base SetUp and given back before the base TearDown, so the two layers unwind
    // in reverse order.
    guard_ = std::make_unique<server_test::ClientStateGuard>();
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("no_ad_id", "player123", "token");
    // The blocker lists are static, so entries from earlier tests would upset the counts below.
    ScreenBlocker::dimBlockers.clear();
    ScreenBlocker::clearBlockers.clear();
    // The generic message has a place for the error code, which is how the alert test can find 409
    // in the text.
    SetStrings({{"ERROR", "Error"}, {"ERROR_GENERIC_CODE", "Something went wrong ({0})"}});
    MakeModel();
  }
  void TearDown() override {
    guard_.reset();
    OptionsControllerTest::TearDown();
  }
  platform::Json LastBody() const {
    // Parses without exceptions: a missing or malformed body gives a discarded value, and the
    // comparison in the test fails instead of the parse throwing. There must be at least one
    // request.
    return platform::Json::parse(transport->requests.back().body.value_or(""), nullptr, false);
  }

  // Shared with ServerRequest, so the test can still read the requests and answer them after
  // handing it over.
  std::shared_ptr<server_test::HeldTransport> transport =
      std::make_shared<server_test::HeldTransport>();

 private:
  std::unique_ptr<server_test::ClientStateGuard> guard_;
};

TEST_F(OptionsConfigRequestTest, AFlagIsSetOnlyOnceTheServerTookIt) {
  OptionsController& o = *MakeLoaded();
  o.SetConfigOnServer(PlayerConfigId::AutoSellCommonEquipment, true);
  // The request reaches the transport during an engine step, not inside the call itself.
  engine.Step();
  ASSERT_EQ(transport->requests.size(), 1u);
  EXPECT_NE(transport->requests.back().url.find("/player/player_game_configuration"),
            std::string::npos);
  EXPECT_EQ(LastBody()["player_server_game_configuration"],
            Json({{"salvage_all_common_equipment", true}}));
  // The flag waits for the answer; setting it early would show a choice the server may still
  // refuse.
  EXPECT_FALSE(o.GetConfigSettingEnabled(PlayerConfigId::AutoSellCommonEquipment));
  EXPECT_EQ(ScreenBlocker::dimBlockers.size(), 1u) << "a dim block while the request runs";

  // A refusal gives the block back, leaves the flag false and opens one alert that names the code.
  transport->AnswerAll({409, "Conflict", "{}"});
  engine.Step();
  EXPECT_TRUE(ScreenBlocker::dimBlockers.empty());
  EXPECT_FALSE(o.GetConfigSettingEnabled(PlayerConfigId::AutoSellCommonEquipment));
  ASSERT_EQ(PanelModel::allPanels().size(), 1u);
  auto* alert = dynamic_cast<AlertPanelScript*>(PanelModel::allPanels().back().Get());
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->titleString, "ERROR");
  EXPECT_NE(alert->description->GetText().find("409"), std::string::npos);

  o.SetConfigOnServer(PlayerConfigId::AutoSellCommonEquipment, true);
  engine.Step();
  transport->AnswerAll();
  engine.Step();
  EXPECT_TRUE(o.GetConfigSettingEnabled(PlayerConfigId::AutoSellCommonEquipment));
  // The one panel is still the alert of the refused attempt.
  EXPECT_EQ(PanelModel::allPanels().size(), 1u) << "no alert on success";
}

TEST_F(OptionsConfigRequestTest, SaveConfigLeavesTheReplyToItsCallerAndSendsOnlyServerIds) {
  OptionsController& o = *MakeLoaded();
  // Empty until the callback runs, so the comparison with false further down also proves that it
  // was called.
  std::optional<bool> success;
  // None has no server id and is left out of the body, while a flag set to false is still sent,
  // since false is a value and not an absence.
  o.SaveConfigToServer(
      {{PlayerConfigId::None, true}, {PlayerConfigId::AutoSellCommonEquipment, false}},
      [&](const ServerResponse& r) {
        // The order matters to callers: whatever the callback opens must not end up behind the dim
        // block.
        EXPECT_TRUE(ScreenBlocker::dimBlockers.empty()) << "block given back first";
        success = r.IsSuccess;
      });
  engine.Step();
  ASSERT_EQ(transport->requests.size(), 1u);
  Json body = LastBody();
  EXPECT_EQ(body["player_server_game_configuration"],
            Json({{"salvage_all_common_equipment", false}}));
  // The player's save goes along with the flags in the same request.
  EXPECT_TRUE(body["save_string"].is_string());
  transport->AnswerAll({500, "Error", "{}"});
  engine.Step();
  EXPECT_EQ(success, false);
  // SetConfigOnServer shows the alert itself; a direct caller of SaveConfigToServer gets only the
  // response and has to report a failure on its own.
  EXPECT_TRUE(PanelModel::allPanels().empty()) << "failures are the caller's";
}

}  // namespace
