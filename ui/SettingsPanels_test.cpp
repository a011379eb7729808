// The options menu and the settings panels, driven by touches at the screen positions of their
// controls, against the running options store.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SaveDict.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolNumber.h"
#include "platform/audio/Audio.h"
#include "platform/core/FrameLimiter.h"
#include "platform/gfx/Sprite.h"
#include "platform/input/Collider2D.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiLayout.h"
#include "server/ServerAPI.h"
#include "server/ServerTestSupport.h"
#include "server/ServerVarsModel.h"
#include "ui/AlertPanelScript.h"
#include "ui/GameSettingsHooks.h"
#include "ui/GameSettingsPanel.h"
#include "ui/GraphicsSettingsPanel.h"
#include "ui/HUD.h"
#include "ui/HudHooks.h"
#include "ui/LocalNotificationSwitches.h"
#include "ui/NotificationsSettingsPanel.h"
#include "ui/NumbersSettingsPanel.h"
#include "ui/OptionsController.h"
#include "ui/OptionsHooks.h"
#include "ui/OptionsMenuHooks.h"
#include "ui/OptionsPanel.h"
#include "ui/ServicesPanelHooks.h"
#include "ui/ScreenBlocker.h"
#include "ui/WidgetTestFixture.h"

namespace {

using platform::GameObject;
using platform::Json;
using GlobalDict = SaveDict<ISavableGlobal>;
using O = OptionsController;

// The challenge query is a function without captures and cannot reach the fixture, so the flag it
// reads is a global. SetUp clears it, which keeps a test that ends in a challenge from changing
// the next one.
bool g_settingsChallenge = false;
bool SettingsInChallenge() {
  return g_settingsChallenge;
}

// Runs the real panels and options store under a camera with the HUD's view. Everything around
// them is replaced by hooks that read or write the fields below, so a test sets a field, opens a
// panel, taps it and compares the store with what the row shows. Tests change the fields before
// opening a panel, and TearDown puts back each process-wide value that SetUp replaced.
class SettingsPanelsTest : public WidgetTestFixture {
 protected:
  void SetUp() override {
    WidgetTestFixture::SetUp();
    // The HUD's view: the panels are laid out for it.
    camera->orthographicSize = 9.6f;
    camera->SetPixelSize(540, 960);
    platform::Audio::Reset();
    // Read before any test touches them: the frame rate row and the tests write these process-wide
    // values, and TearDown needs the old ones.
    savedRate_ = platform::FramePacing::targetFrameRate();
    savedRefresh_ = platform::FramePacing::displayRefreshRate();
    savedRaidRetry_ = ServerVarsModel::raidRetryEnabled;
    // The tests expect the raid retry row outside a challenge, so the server variable gets a known
    // value here.
    ServerVarsModel::raidRetryEnabled = true;
    g_settingsChallenge = false;
    ZVConst::SetChallengeModeQuery(&SettingsInChallenge);
    // Only counts the restart, so the open panel and the store live on and a test can go on
    // tapping after it. Both arguments have to be true, which means a restart that does not save
    // fails the test.
    UiGameState::Get().restartGame = [this](bool forceSave, bool shouldSave) {
      EXPECT_TRUE(forceSave && shouldSave);
      ++restarts;
    };
    GameSettingsHooks& game = GameSettingsHooks::Get();
    // The fairy option lives behind these two hooks and not in the options store, so its test
    // looks at fairyOn instead of a field of the store.
    game.fairyVideoOn = [this] { return fairyOn; };
    game.setFairyVideoOn = [this](bool on) { fairyOn = on; };
    // The lambdas read the fields at each call, so a test may change cheap or vip after SetUp.
    // They hold a pointer to the fixture and must not outlast it.
    game.isPlayerCheap = [this] { return cheap; };
    game.isAutoLevelSpellsAndZezadEvudizUnlocked = [this] { return vip; };
    game.isAutoLevelPassiveSkillUnlocked = [this] { return vip; };
    game.isAutoTapFairyUnlocked = [this] { return vip; };
    game.canUpgradeAllHelpers = [] { return true; };
    // With allBonuses set, any name counts as held; otherwise only the names in the bonuses set
    // do.
    game.hasBonus = [this](std::string_view bonus) {
      return allBonuses || bonuses.count(std::string(bonus)) > 0;
    };
    OptionsMenuHooks::Get().addLocalNotificationToggleEvent = [this](LocalNotificationType type,
                                                                     bool on) {
      reports.push_back({type, on});
    };
    SetStrings({{"OPTIONS", "Options"},
                {"GAME_SETTINGS_PANEL_TITLE", "Game Settings"},
                {"GRAPHICS_PANEL_TITLE", "Graphics"},
                {"NUMBERS_PANEL_TITLE", "Numbers"},
                {"NOTIFICATION_OPTIONS", "Notifications"},
                {"ON", "On"},
                {"OFF", "Off"},
                {"SUPPORT_CODE", "Support code"},
                {"OPTIONS_PANEL_VERSION_PREFIX", "Version"},
                {"ERROR", "Error"},
                {"ERROR_GENERIC_CODE", "Something went wrong ({0})"}});
    // From here on the panels have a model and a store. The empty object stands for a first start
    // with nothing saved.
    MakeModel();
    MakeOptions(Json::object());
  }

  // Panels leave the list first, then the store goes, and the hooks are put back last, while the
  // fixture they point to still exists.
  void TearDown() override {
    PanelModel::allPanels().clear();
    // One test destroys the store itself and sets the pointer to null, hence the check.
    if (options) GameObject::DestroyImmediate(options->gameObject());
    ZVConst::SetChallengeModeQuery(nullptr);
    ServerVarsModel::raidRetryEnabled = savedRaidRetry_;
    platform::FramePacing::SetTargetFrameRate(savedRate_);
    platform::FramePacing::SetDisplayRefreshRate(savedRefresh_);
    platform::Audio::Reset();
    hooks_.Restore();
    WidgetTestFixture::TearDown();
  }

  // Makes the store that the tests reach through the options pointer. It does not destroy an
  // earlier store; the caller does that first, as RoundTrip shows.
  O* MakeOptions(const Json& saved) {
    options = GameObject::Create("OptionsController")->AddComponent<O>();
    // Set by hand because the stage transition row shows only when background locking is unlocked.
    // A test of the locked state clears it again afterwards.
    options->hasUnlockedBackgroundLocking = true;
    GlobalDict dict(saved);
    options->LoadFromSaveDict(dict);
    return options;
  }
  // The options written to the save file and read back by a new store, as on the next start.
  O& RoundTrip() {
    // The old store is destroyed before the new one is made, so two never run side by side.
    // Pointers and references to the old store are dead after the call; the options member already
    // points to the new one.
    GlobalDict out;
    options->SaveToSaveDict(out);
    Json written = out.AsJson();
    GameObject::DestroyImmediate(options->gameObject());
    return *MakeOptions(written);
  }

  // Opened and past its opening animation.
  template <typename T>
  T* Open(const std::function<T*()>& factory) {
    // The wait lets the controls reach their resting places, since the taps are aimed at positions
    // read from the transforms. A factory that returns null is passed on, and the caller checks it
    // where it matters.
    T* panel = factory();
    Wait(0.5);
    return panel;
  }
  void Close(PanelScript* panel) {
    // Goes to the panel directly and not through its close button, so it also works when the
    // button would wait for a server reply. The step lets the destruction finish before the next
    // panel opens.
    panel->DestroyPanel(true);
    engine.Step();
  }
  PanelScript* TopPanel() const {
    // The panel opened last stands at the back of the list; null means that no panel is open.
    return PanelModel::allPanels().empty() ? nullptr : PanelModel::allPanels().back().Get();
  }

  // A finger at a world point through the fixture's camera; one frame each.
  void Feed(platform::TouchPhase phase, float x, float y) {
    // Touches are fed in screen positions while the tests think in world positions, so the point
    // goes through the same camera that shows the panels. Each touch uses finger 0, so the tests
    // never have two fingers down.
    platform::Vector3 at = camera->WorldToScreenPoint({x, y, 0});
    engine.engine().input().FeedTouch(0, phase, {at.x, at.y});
    engine.Step(1, dt);
  }
  void DownWorld(float x, float y) { Feed(platform::TouchPhase::Began, x, y); }
  void MoveWorld(float x, float y) { Feed(platform::TouchPhase::Moved, x, y); }
  void UpWorld(float x, float y) { Feed(platform::TouchPhase::Ended, x, y); }
  // Takes two frames, one for the press and one for the release at the same point.
  void TapWorld(float x, float y) {
    DownWorld(x, y);
    UpWorld(x, y);
  }

  // Scrolls the object's list until the object lies inside the list's window.
  void Reveal(GameObject* target) {
    // Climbs from the object itself through its parents to the nearest scroll view. An object
    // outside any list, such as a fixed button, is left where it is.
    platform::ScrollView* view = nullptr;
    for (platform::Transform* t = target->transform(); t != nullptr && !view; t = t->parent()) {
      view = t->gameObject()->GetComponent<platform::ScrollView>();
    }
    if (view == nullptr) return;
    // Tries 51 scroll positions from the top (1) to the bottom (0) in steps of 0.02, so step 25
    // stands at 0.5, and stops at the first one that fits. If none fits, the list stays at the
    // bottom and nothing is reported; the tap that follows then misses.
    for (int step = 0; step <= 50; ++step) {
      view->SetVerticalNormalizedPosition(1.0f - step / 50.0f);
      // Without the rebuild the position read below would still be that of the previous scroll
      // step.
      platform::UiLayout::Rebuild(view->gameObject());
      platform::LayoutRect window = view->viewport->WorldRect();
      platform::Vector3 at = target->transform()->position();
      // The object's centre has to lie more than 0.3 units inside both edges, because that centre
      // is where the tap will land. In a window from y = -5 to y = 5, a row at 4.8 is not yet
      // accepted and one at 4.6 is.
      if (at.y > window.y + 0.3f && at.y < window.yMax() - 0.3f) break;
    }
    engine.Step();
  }
  // Taps one position of a row: 0 is ON and 1 is OFF throughout these tests. The assertions end
  // only this helper, so after a failure the calling test goes on with its next line.
  void Choose(OptionSelectorButton* row, int position) {
    ASSERT_NE(row, nullptr);
    ASSERT_LT(position, static_cast<int>(row->optionItems.size()));
    Reveal(row->gameObject());
    // Read after Reveal, since scrolling moves the row.
    platform::Vector3 at = row->optionItems[position]->transform()->position();
    TapWorld(at.x, at.y);
  }
  void TapObject(GameObject* go) {
    Reveal(go);
    platform::Vector3 at = go->transform()->position();
    TapWorld(at.x, at.y);
  }
  // A row counts as shown only when it and all its parents are active, so a row inside a hidden
  // group is not shown. An empty handle gives false as well.
  static bool Shown(const platform::Handle<OptionSelectorButton>& row) {
    return row.Get() != nullptr && row->gameObject()->activeInHierarchy();
  }

  // The store belongs to its game object, not to the fixture. RoundTrip replaces it, so tests
  // should read this pointer anew and not keep a copy.
  O* options = nullptr;
  int restarts = 0;
  bool fairyOn = true;
  bool cheap = false;
  bool vip = true;
  // While this is true, the set below is not asked.
  bool allBonuses = true;
  std::set<std::string> bonuses;
  // What the menu reported through its hook, in the order of the calls, with the new state of each
  // type.
  std::vector<std::pair<LocalNotificationType, bool>> reports;

 private:
  // Covers the hook structs that SetUp and the tests overwrite. Restore is called in TearDown,
  // before the base class takes the rest down.
  testing_support::HookSnapshot<OptionsHooks, GameSettingsHooks, OptionsMenuHooks,
                                ServicesPanelHooks, UiGameState, HudHooks>
      hooks_;
  int savedRate_ = 0;
  int savedRefresh_ = 0;
  bool savedRaidRetry_ = false;
};

// ---- factories ----

TEST_F(SettingsPanelsTest, EachPanelOpensThroughItsFactoryWithItsTitle) {
  struct Case {
    const char* name;
    std::function<PanelScript*()> open;
    const char* title;
    const char* rootName;
  };
  // The two options menus share their title, so only the root name tells which variant the factory
  // built.
  const Case cases[] = {
      {"options", [] { return PanelFactory::CreateOptionsPanel(); }, "Options", "OptionsPanel"},
      {"challenge options", [] { return PanelFactory::CreateATOptionsPanel(); }, "Options",
       "OptionsPanelATVariant"},
      {"game", [] { return PanelFactory::CreateGameSettingsPanel(); }, "Game Settings",
       "GameSettingsPanel"},
      {"graphics", [] { return PanelFactory::CreateGraphicsSettingsPanel(); }, "Graphics",
       "GraphicsSettingsPanel"},
      {"numbers", [] { return PanelFactory::CreateNumbersSettingsPanel(); }, "Numbers",
       "NumbersSettingsPanel"},
      {"notifications", [] { return PanelFactory::CreateNotificationsSettingsPanel(); },
       "Notifications", "NotificationsSettingsPanel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PanelScript* panel = Open<PanelScript>(c.open);
    ASSERT_NE(panel, nullptr);
    // Holds for each case only because the previous one ended with an empty list.
    EXPECT_EQ(TopPanel(), panel);
    EXPECT_EQ(panel->title->GetText(), c.title);
    EXPECT_EQ(panel->gameObject()->name(), c.rootName);
    // A panel can open and still have logged an error on the way; that fails here too.
    EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0);
    // The small close button closes it.
    GameObject* close = panel->smallCloseButton->gameObject();
    platform::Vector3 at = close->transform()->position();
    // Closes by touch and not through Close, so the button has to be where it is drawn and has to
    // answer.
    TapWorld(at.x, at.y);
    engine.Step();
    EXPECT_TRUE(PanelModel::allPanels().empty());
  }
}

// ---- every control ----

struct ControlCase {
  // Printed as the trace of a failure, since all controls run through one test.
  const char* name;
  std::function<PanelScript*()> open;
  // Finds the row in a panel that has just been opened. It is a function because each case builds
  // its own panel, so no row pointer exists when the table is made.
  std::function<OptionSelectorButton*(PanelScript*)> row;
  // The option as the row shows it: true for ON.
  std::function<bool(const O&)> on;
};

// Turns a pointer to a panel's row member into a function that fetches the row from an opened
// panel. The cast is unchecked: the panel must really be a P, so a table entry has to pair the row
// with the factory of the same panel.
template <typename P>
std::function<OptionSelectorButton*(PanelScript*)> RowOf(platform::Handle<OptionSelectorButton> P::*f) {
  return [f](PanelScript* panel) { return (static_cast<P*>(panel)->*f).Get(); };
}

// Lists the rows whose choice goes straight into the options store, one entry per row. The last
// function of an entry gives the option in the sense of the row: fields whose names end in Off,
// and the two low modes, are negated, so true means ON everywhere. A new row of this kind needs an
// entry here to be covered.
std::vector<ControlCase> EveryControl() {
  using G = GraphicsSettingsPanel;
  using N = NumbersSettingsPanel;
  using T = NotificationsSettingsPanel;
  using S = GameSettingsPanel;
  auto graphics = [] { return static_cast<PanelScript*>(PanelFactory::CreateGraphicsSettingsPanel()); };
  auto numbers = [] { return static_cast<PanelScript*>(PanelFactory::CreateNumbersSettingsPanel()); };
  auto notes = [] {
    return static_cast<PanelScript*>(PanelFactory::CreateNotificationsSettingsPanel());
  };
  auto game = [] { return static_cast<PanelScript*>(PanelFactory::CreateGameSettingsPanel()); };
  // The fairy row is not listed because its value lies behind hooks, nor is the auto-sell row,
  // whose choice waits for the server; both have tests of their own. The stage transition has
  // three values, and both On and Occasional count as ON.
  return {
      {"animation quality", graphics, RowOf(&G::highQualityAnimation),
       [](const O& o) { return !o.lowSettingsMode; }},
      {"frame rate", graphics, RowOf(&G::highQualityFramerate),
       [](const O& o) { return !o.lowFramerateMode; }},
      {"boss text", graphics, RowOf(&G::stageEnterBossText),
       [](const O& o) { return !o.stageBossEnterTextOff; }},
      {"multi-spawn text", graphics, RowOf(&G::multiSpawnText),
       [](const O& o) { return !o.multiSpawnAmountTextOff; }},
      {"splash text", graphics, RowOf(&G::splashText),
       [](const O& o) { return !o.splashAmountTextOff; }},
      {"screen shake", graphics, RowOf(&G::screenShake),
       [](const O& o) { return !o.screenShakeOff; }},
      {"raid health bars", graphics, RowOf(&G::raidHealthbar),
       [](const O& o) { return !o.raidHealthBarsOff; }},
      {"raid part flash", graphics, RowOf(&G::raidPartFlash),
       [](const O& o) { return !o.raidPartFlashOff; }},
      {"hero projectiles", graphics, RowOf(&G::heroProjectiles),
       [](const O& o) { return o.helperProjectilesEnabled; }},
      {"one coin", graphics, RowOf(&G::oneCoinMode), [](const O& o) { return o.oneCoinModeEnabled; }},
      {"build guide", graphics, RowOf(&G::buildGuide),
       [](const O& o) { return o.buildGuideEnabled; }},
      {"stage transition", graphics, RowOf(&G::stageTransition),
       [](const O& o) { return o.stageTransition != StageTransition::Off; }},
      {"scientific", numbers, RowOf(&N::scientificNotation),
       [](const O& o) { return o.showScientific; }},
      {"rounding", numbers, RowOf(&N::roundingLevels), [](const O& o) { return o.roundUpgrades; }},
      {"gorak counter", numbers, RowOf(&N::gorakCounterAnimation),
       [](const O& o) { return o.gorakCounterAnimationEnabled; }},
      {"coin text", numbers, RowOf(&N::coinText), [](const O& o) { return !o.coinTextOff; }},
      {"x10 gold", numbers, RowOf(&N::x10GoldText), [](const O& o) { return !o.x10GoldTextOff; }},
      {"jackpot", numbers, RowOf(&N::jackpotGoldStatus),
       [](const O& o) { return !o.jackpotGoldTextOff; }},
      {"zezad evudiz", numbers, RowOf(&N::zezadEvudizDamageText),
       [](const O& o) { return !o.zezadEvudizDamageTextOff; }},
      {"clan ship", numbers, RowOf(&N::clanShipDamageText),
       [](const O& o) { return !o.clanShipDamageTextOff; }},
      {"pet", numbers, RowOf(&N::petDamageText), [](const O& o) { return !o.petDamageTextOff; }},
      {"shadow clone", numbers, RowOf(&N::shadowCloneDamageText),
       [](const O& o) { return !o.shadowCloneDamageTextOff; }},
      {"heavenly strike", numbers, RowOf(&N::heavenlyStrikeDamageText),
       [](const O& o) { return !o.heavenlyStrikeDamageTextOff; }},
      {"dagger", numbers, RowOf(&N::daggerDamageText),
       [](const O& o) { return !o.daggerDamageTextOff; }},
      {"gold gun", numbers, RowOf(&N::goldGunDamageText),
       [](const O& o) { return !o.goldGunDamageTextOff; }},
      {"special attack", numbers, RowOf(&N::specialAttackDamageText),
       [](const O& o) { return !o.specialAttackDamageTextOff; }},
      {"raid tap", numbers, RowOf(&N::raidTapDamageText),
       [](const O& o) { return !o.raidTapDamageTextOff; }},
      {"raid card", numbers, RowOf(&N::raidCardDamageText),
       [](const O& o) { return !o.raidCardDamageTextOff; }},
      {"affliction stacks", numbers, RowOf(&N::showAfflictionStacksText),
       [](const O& o) { return o.showAfflictionStacksEnabled; }},
      {"all notifications", notes, RowOf(&T::allNotifications),
       [](const O& o) { return o.optionNotification; }},
      {"special", notes, RowOf(&T::specialNotifications),
       [](const O& o) { return o.specialNotifications; }},
      {"tournament start", notes, RowOf(&T::tournamentStart),
       [](const O& o) { return o.tournamentStartNotifications; }},
      {"challenge start", notes, RowOf(&T::atStart), [](const O& o) { return o.atStartNotifications; }},
      {"silent march", notes, RowOf(&T::silentMarch),
       [](const O& o) { return o.silentMarchNotifications; }},
      {"event start", notes, RowOf(&T::eventStart),
       [](const O& o) { return o.eventStartNotifications; }},
      {"eggs", notes, RowOf(&T::eggCollection),
       [](const O& o) { return o.eggCollectionNotifications; }},
      {"raid attacks", notes, RowOf(&T::raidAttacksAvailable),
       [](const O& o) { return o.raidAttacksNotifications; }},
      {"ad chest", notes, RowOf(&T::adChestRefreshed),
       [](const O& o) { return o.adChestRefreshedNotifications; }},
      {"raid incomplete", notes, RowOf(&T::raidAttacksIncomplete),
       [](const O& o) { return o.raidAttacksIncompleteNotifications; }},
      {"tournament not joined", notes, RowOf(&T::tournamentNotJoined),
       [](const O& o) { return o.tournamentNotJoinedNotifications; }},
      {"challenge not joined", notes, RowOf(&T::atNotJoined),
       [](const O& o) { return o.atNotJoinedNotifications; }},
      {"solo raid not joined", notes, RowOf(&T::soloRaidNotJoined),
       [](const O& o) { return o.soloRaidNotJoinedNotifications; }},
      {"hero gold", notes, RowOf(&T::heroGoldFarmed),
       [](const O& o) { return o.heroGoldFarmedNotifications; }},
      {"gorak takeover", notes, RowOf(&T::gorakTakeoverInfo),
       [](const O& o) { return o.gorakTakeoverInfoNotifications; }},
      {"clan inactivity", notes, RowOf(&T::clanInactivityWarning),
       [](const O& o) { return o.clanInactivityWarningNotifications; }},
      {"bear shop", notes, RowOf(&T::bearShopReset),
       [](const O& o) { return o.bearShopResetNotifications; }},
      {"raid retry", game, RowOf(&S::raidRetryButton), [](const O& o) { return o.raidRetryEnabled; }},
      {"upgrade heroes", game, RowOf(&S::upgradeAllHelpersButton),
       [](const O& o) { return !o.upgradeAllHelpersOff; }},
      {"upgrade spells", game, RowOf(&S::upgradeAllSpellsButton),
       [](const O& o) { return !o.upgradeAllSpellsOff; }},
      {"welcome", game, RowOf(&S::welcomePanelButton), [](const O& o) { return !o.welcomeScreenOff; }},
      {"milestone hud", game, RowOf(&S::milestoneHUD), [](const O& o) { return o.milestoneHudEnabled; }},
      {"full throttle", game, RowOf(&S::fullThrottleMulticastButton),
       [](const O& o) { return o.fullThrottleMulticast; }},
      {"thunder volley", game, RowOf(&S::autoThunderVolleyQTEButton),
       [](const O& o) { return o.autoThunderVolleyQTE; }},
      {"coordinated assault", game, RowOf(&S::autoClanPlayerQTEButton),
       [](const O& o) { return o.autoClanPlayerQTE; }},
      {"ancestral awakening", game, RowOf(&S::autoHelperOrbQTEButton),
       [](const O& o) { return o.autoHelperOrbQTE; }},
      {"pet zip", game, RowOf(&S::autoPetZipQTEButton), [](const O& o) { return o.autoPetFlashZipQTE; }},
      {"pet gold", game, RowOf(&S::autoPetGoldQTEButton), [](const O& o) { return o.autoPetGoldQTE; }},
      {"twilight fairy", game, RowOf(&S::autoTapTwilightFairyQTEButton),
       [](const O& o) { return o.autoTapTwilightFairyQTE; }},
      {"forbidden contract", game, RowOf(&S::autoActivateForbiddenContractQTEButton),
       [](const O& o) { return o.autoActivateForbiddenContractQTE; }},
      {"royal contract", game, RowOf(&S::autoActivateRoyalContractQTEButton),
       [](const O& o) { return o.autoActivateRoyalContractQTE; }},
      {"gold gun qte", game, RowOf(&S::autoActivateGoldGunQTEButton),
       [](const O& o) { return o.autoActivateGoldGunQTE; }},
      {"golden missile", game, RowOf(&S::autoActivateGoldenMissileButton),
       [](const O& o) { return o.autoActivateGoldenMissileSkill; }},
      {"tap fairy", game, RowOf(&S::autoTapFairyButton), [](const O& o) { return o.autoTapFairy; }},
      {"frenzy", game, RowOf(&S::autoActivateFrenzyButton),
       [](const O& o) { return o.autoActivateFrenzy; }},
  };
}

// Takes each row through the same path: compare it with the store, tap the other position, write
// and read the save, then tap back. The panel stays open throughout, although the store behind it
// is replaced halfway.
TEST_F(SettingsPanelsTest, EveryChoiceIsStoredAtOnceAndSurvivesTheSaveFile) {
  for (const ControlCase& c : EveryControl()) {
    SCOPED_TRACE(c.name);
    PanelScript* panel = Open<PanelScript>(c.open);
    ASSERT_NE(panel, nullptr);
    OptionSelectorButton* row = c.row(panel);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->gameObject()->activeInHierarchy());
    // Read from the store and not assumed to be ON, because earlier cases leave traces. Switching
    // a notification kind off also turns the master off, and switching it on again does not bring
    // the master back.
    const bool before = c.on(*options);
    EXPECT_EQ(row->currentOption, before ? 0 : 1) << "the row shows the stored value";
    // Always the position not selected now: with the option ON the row stands at 0, so 1 is tapped
    // and the option must become false.
    Choose(row, before ? 1 : 0);
    EXPECT_EQ(c.on(*options), !before) << "stored at the tap";
    // The save is read by a new store, so a field that is written but not read, or the other way
    // round, shows up here.
    EXPECT_EQ(c.on(RoundTrip()), !before) << "read back from the save";
    // The same row is tapped again, but the choice now has to reach the new store. A panel that
    // kept a pointer to the store it opened with would fail here.
    Choose(row, before ? 0 : 1);
    EXPECT_EQ(c.on(*options), before) << "and back";
    Close(panel);
  }
}

// ---- graphics ----

TEST_F(SettingsPanelsTest, GraphicsRowsFollowTheModeAndTheBackgroundUnlock) {
  // The raid rows depend on the mode alone. The transition row needs both the main game and the
  // unlock, so in a challenge it stays hidden even when unlocked.
  struct Case {
    bool challenge;
    bool unlocked;
    bool raidRows;
    bool transitionRow;
  };
  const Case cases[] = {
      {false, true, true, true},
      {false, false, true, false},
      {true, true, false, false},
      {true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "challenge " << c.challenge << ", unlocked " << c.unlocked);
    // Both conditions are set before the panel opens, and each case opens a new one.
    g_settingsChallenge = c.challenge;
    options->hasUnlockedBackgroundLocking = c.unlocked;
    auto* panel = Open<GraphicsSettingsPanel>(PanelFactory::CreateGraphicsSettingsPanel);
    EXPECT_EQ(Shown(panel->raidHealthbar), c.raidRows);
    EXPECT_EQ(Shown(panel->raidPartFlash), c.raidRows);
    EXPECT_EQ(Shown(panel->stageTransition), c.transitionRow);
    // These two rows depend on neither condition, so a panel that shows no rows at all cannot pass
    // the challenge cases.
    EXPECT_TRUE(Shown(panel->screenShake));
    EXPECT_TRUE(Shown(panel->buildGuide));
    Close(panel);
  }
}

// The label is part of a row that also takes touches, so the test makes sure that a drag begun
// there still reaches the list.
TEST_F(SettingsPanelsTest, ADragThatStartsOnARowsLabelScrollsTheList) {
  auto* panel = Open<GraphicsSettingsPanel>(PanelFactory::CreateGraphicsSettingsPanel);
  OptionSelectorButton* row = panel->highQualityFramerate.Get();
  ASSERT_NE(row, nullptr);
  platform::ScrollView* view = row->gameObject()->GetComponentInParent<platform::ScrollView>();
  ASSERT_NE(view, nullptr);
  const float before = view->verticalNormalizedPosition();
  platform::Vector3 at = row->optionText->transform()->position();
  DownWorld(at.x, at.y);
  // Ten moves of 0.3 units carry the finger 3.0 units up, the height at which it is then lifted.
  // Content that follows the finger upwards brings the list nearer to its bottom.
  for (int step = 1; step <= 10; ++step) MoveWorld(at.x, at.y + 0.3f * static_cast<float>(step));
  UpWorld(at.x, at.y + 3.0f);
  // The position runs from 1 at the top to 0 at the bottom, so scrolling down lowers it. A list
  // that began at 1 has to end below 0.95.
  EXPECT_LT(view->verticalNormalizedPosition(), before - 0.05f);
  Close(panel);
}

// The setting has three values but the row only two positions. On and Occasional both show as
// position 0, and choosing ON always stores Occasional, so a stored On is lost once the player has
// switched it off and on.
TEST_F(SettingsPanelsTest, AStoredAlwaysTransitionShowsOnAndComesBackOccasional) {
  options->SetStageTransition(StageTransition::On);
  auto* panel = Open<GraphicsSettingsPanel>(PanelFactory::CreateGraphicsSettingsPanel);
  EXPECT_EQ(panel->stageTransition->currentOption, 0);
  Choose(panel->stageTransition.Get(), 1);
  EXPECT_EQ(options->stageTransition, StageTransition::Off);
  Choose(panel->stageTransition.Get(), 0);
  EXPECT_EQ(options->stageTransition, StageTransition::Occasional);
}

TEST_F(SettingsPanelsTest, QualityRowsTakeEffectOnceAndAtOnce) {
  // Gives the display a known rate, so that the full frame rate can be checked as a number further
  // down.
  platform::FramePacing::SetDisplayRefreshRate(90);
  std::vector<bool> powerModes;
  platform::Connection power =
      options->PowerModeChangedDelegate.Connect([&](bool low) { powerModes.push_back(low); });
  auto* panel = Open<GraphicsSettingsPanel>(PanelFactory::CreateGraphicsSettingsPanel);
  // OFF, OFF and ON give two events, true and then false: the second tap finds the row already at
  // OFF and must not raise another.
  Choose(panel->highQualityAnimation.Get(), 1);
  Choose(panel->highQualityAnimation.Get(), 1);
  Choose(panel->highQualityAnimation.Get(), 0);
  EXPECT_EQ(powerModes, (std::vector<bool>{true, false})) << "one event per real change";

  Choose(panel->highQualityFramerate.Get(), 1);
  EXPECT_EQ(platform::FramePacing::targetFrameRate(), O::framerateLowAmount);
  Choose(panel->highQualityFramerate.Get(), 0);
  // Full rate means the rate of the display, here the 90 set above, while the low mode uses a
  // fixed amount.
  EXPECT_EQ(platform::FramePacing::targetFrameRate(), 90);
}

// ---- numbers ----

TEST_F(SettingsPanelsTest, ScientificNotationRestartsOnceAndShowsTheSameAmountAnew) {
  // Written to the field directly and not through the row, so no restart is counted before the
  // taps begin.
  options->showScientific = false;
  const ZVDouble amount(1.5e21);
  // Taken while the option is off; it is the text that has to come back at the end.
  const std::string letters = ZVTool::ShowDoubleInShortString(amount);
  auto* panel = Open<NumbersSettingsPanel>(PanelFactory::CreateNumbersSettingsPanel);
  // Position 1 is already selected, so this tap changes nothing and must not cost the player a
  // restart.
  Choose(panel->scientificNotation.Get(), 1);
  EXPECT_EQ(restarts, 0) << "the selected position again";
  Choose(panel->scientificNotation.Get(), 0);
  EXPECT_EQ(restarts, 1) << "saved and restarted at once";
  // Formatted again without reopening anything, because the number functions have to follow the
  // option at once.
  const std::string scientific = ZVTool::ShowDoubleInShortString(amount);
  EXPECT_NE(scientific, letters);
  EXPECT_NE(scientific.find('e'), std::string::npos) << scientific;
  Choose(panel->scientificNotation.Get(), 1);
  EXPECT_EQ(restarts, 2);
  // The way back counts a second restart and must give exactly the first text, not just one
  // without an exponent.
  EXPECT_EQ(ZVTool::ShowDoubleInShortString(amount), letters);
}

TEST_F(SettingsPanelsTest, LevelRoundingRaisesTheFourAmountEventsOnceAndOtherRowsNone) {
  int raised = 0;
  // Holds the four connections until the test ends, so the counter is still connected while the
  // rows are tapped.
  std::vector<platform::Connection> kept;
  for (platform::Event<>* e :
       {&options->UpgradeAmountChangedDelegate, &options->UpgradeAmountHelperChangedDelegate,
        &options->UpgradeAmountArtifactChangedDelegate,
        &options->UpgradeAmountSeasonalArtifactChangedDelegate}) {
    kept.push_back(e->Connect([&] { ++raised; }));
  }
  auto* panel = Open<NumbersSettingsPanel>(PanelFactory::CreateNumbersSettingsPanel);
  // Two other rows of the same panel change first, and the counter has to stay at 0.
  Choose(panel->coinText.Get(), 1);
  Choose(panel->gorakCounterAnimation.Get(), 1);
  EXPECT_EQ(raised, 0);
  // Taps the position opposite to the stored one. A tap on the selected position would be no
  // change, and the expected four events, one from each connection, would not come.
  Choose(panel->roundingLevels.Get(), options->roundUpgrades ? 1 : 0);
  EXPECT_EQ(raised, 4);
}

// Checks the numbers and game panels in both modes; the raid rows of the graphics panel are
// covered by the test of that panel.
TEST_F(SettingsPanelsTest, RaidRowsAreAbsentInAChallenge) {
  struct Case {
    const char* name;
    std::function<PanelScript*()> open;
    // Functions and not row pointers, because the rows are fetched anew from each panel that
    // opens.
    std::vector<std::function<OptionSelectorButton*(PanelScript*)>> raidRows;
  };
  const Case cases[] = {
      {"numbers",
       [] { return static_cast<PanelScript*>(PanelFactory::CreateNumbersSettingsPanel()); },
       {RowOf(&NumbersSettingsPanel::raidTapDamageText),
        RowOf(&NumbersSettingsPanel::raidCardDamageText),
        RowOf(&NumbersSettingsPanel::showAfflictionStacksText)}},
      {"game", [] { return static_cast<PanelScript*>(PanelFactory::CreateGameSettingsPanel()); },
       {RowOf(&GameSettingsPanel::raidRetryButton)}},
  };
  for (const Case& c : cases) {
    for (bool challenge : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << ", challenge " << challenge);
      g_settingsChallenge = challenge;
      PanelScript* panel = Open<PanelScript>(c.open);
      for (const auto& row : c.raidRows) {
        // Reads the row without a null check, so the row has to exist in a challenge too and may
        // only be inactive there.
        EXPECT_EQ(row(panel)->gameObject()->activeInHierarchy(), !challenge);
      }
      Close(panel);
    }
  }
}

// ---- notifications ----

std::vector<OptionSelectorButton*> KindRows(NotificationsSettingsPanel* p) {
  using T = NotificationsSettingsPanel;
  // The sixteen kinds without the master switch. Their order matters: the test below finds the egg
  // row at index 5.
  std::vector<OptionSelectorButton*> rows;
  for (auto field : {&T::specialNotifications, &T::tournamentStart, &T::atStart, &T::silentMarch,
                     &T::eventStart, &T::eggCollection, &T::raidAttacksAvailable,
                     &T::adChestRefreshed, &T::raidAttacksIncomplete, &T::tournamentNotJoined,
                     &T::atNotJoined, &T::soloRaidNotJoined, &T::heroGoldFarmed,
                     &T::gorakTakeoverInfo, &T::clanInactivityWarning, &T::bearShopReset}) {
    rows.push_back((p->*field).Get());
  }
  return rows;
}

// Gives what the rows show, not what the store holds, so a store that changes without its rows
// being refreshed is noticed.
std::vector<int> Positions(const std::vector<OptionSelectorButton*>& rows) {
  std::vector<int> shown;
  for (auto* row : rows) shown.push_back(row->currentOption);
  return shown;
}

// Follows one open panel through master off, master on, one kind off and that kind on again. Rows,
// store and the switches asked for each notification type must agree after each step.
TEST_F(SettingsPanelsTest, TheMasterSwitchSetsEveryKindAndAKindOffTurnsTheMasterOff) {
  auto* panel = Open<NotificationsSettingsPanel>([] { return PanelFactory::CreateNotificationsSettingsPanel(); });
  std::vector<OptionSelectorButton*> kinds = KindRows(panel);
  ASSERT_EQ(kinds.size(), 16u);
  ASSERT_TRUE(options->optionNotification);

  Choose(panel->allNotifications.Get(), 1);
  EXPECT_FALSE(options->optionNotification);
  // Sixteen rows at position 1. They were drawn as ON when the panel opened, so the master's tap
  // has to refresh them in place.
  EXPECT_EQ(Positions(kinds), std::vector<int>(16, 1)) << "all shown off";
  // Goes through the whole enum table, so types that belong to no visible kind are checked too.
  for (const auto& entry : GetEnumTable<LocalNotificationType>().entries) {
    SCOPED_TRACE(entry.name);
    EXPECT_FALSE(LocalNotificationSwitches::IsNotificationEnabled(entry.value));
  }
  Choose(panel->allNotifications.Get(), 0);
  EXPECT_EQ(Positions(kinds), std::vector<int>(16, 0));
  for (const auto& entry : GetEnumTable<LocalNotificationType>().entries) {
    SCOPED_TRACE(entry.name);
    EXPECT_TRUE(LocalNotificationSwitches::IsNotificationEnabled(entry.value));
  }

  Choose(panel->eggCollection.Get(), 1);
  EXPECT_FALSE(options->eggCollectionNotifications);
  EXPECT_FALSE(options->optionNotification);
  EXPECT_EQ(panel->allNotifications->currentOption, 1) << "the master shows off";
  EXPECT_TRUE(options->raidAttacksNotifications) << "the others stay";
  std::vector<int> expected(16, 0);
  // Only the egg row, sixth in the list of kinds, may stand at OFF.
  expected[5] = 1;
  EXPECT_EQ(Positions(kinds), expected);
  EXPECT_FALSE(LocalNotificationSwitches::IsNotificationEnabled(LocalNotificationType::EggCollection));
  // The master is off at this point, yet raid attacks are still enabled. The master sets the kinds
  // when it is tapped; afterwards each kind's own switch decides.
  EXPECT_TRUE(LocalNotificationSwitches::IsNotificationEnabled(LocalNotificationType::RaidAttacks));

  Choose(panel->eggCollection.Get(), 0);
  EXPECT_TRUE(options->eggCollectionNotifications);
  // All sixteen kinds are on again here while the master stays off, so the master cannot be worked
  // out from the kinds.
  EXPECT_FALSE(options->optionNotification) << "a kind on does not turn the master on";
  EXPECT_EQ(panel->allNotifications->currentOption, 1);
}

// Switches off one option at a time and asks for each notification type: exactly the types listed
// beside that option may be disabled.
TEST_F(SettingsPanelsTest, EachKindSwitchGovernsItsNotificationTypes) {
  struct Case {
    // A pointer to the member, so the loop can clear the option of each case in turn.
    bool O::*option;
    std::vector<LocalNotificationType> types;
  };
  using L = LocalNotificationType;
  // Each type has to stand under one option. The type None follows the master switch, which
  // governs no other type directly.
  const Case cases[] = {
      {&O::specialNotifications,
       {L::Retention1, L::Retention2, L::Retention3, L::ManaRegenerated, L::ChurnedPlayer,
        L::DungeonQuestEnding, L::AlchemyEventEnding}},
      {&O::tournamentStartNotifications, {L::TournamentStart}},
      {&O::clanInactivityWarningNotifications, {L::LeaderWarning1, L::LeaderWarning2}},
      {&O::atStartNotifications, {L::ATStart}},
      {&O::silentMarchNotifications, {L::SilentMarchMax}},
      {&O::eventStartNotifications, {L::EventStart}},
      {&O::eggCollectionNotifications, {L::EggCollection}},
      {&O::raidAttacksNotifications, {L::RaidAttacks}},
      {&O::adChestRefreshedNotifications, {L::AdChest}},
      {&O::raidAttacksIncompleteNotifications, {L::RaidAttacksIncomplete}},
      {&O::tournamentNotJoinedNotifications, {L::TournamentNotJoined}},
      {&O::atNotJoinedNotifications, {L::ATNotJoined}},
      {&O::soloRaidNotJoinedNotifications, {L::SoloRaidNotJoined}},
      {&O::heroGoldFarmedNotifications,
       {L::Retention1HeroGold, L::Retention2HeroGold, L::Retention3HeroGold}},
      {&O::gorakTakeoverInfoNotifications,
       {L::Retention1GorakTakeover, L::Retention2GorakTakeover, L::Retention3GorakTakeover}},
      {&O::bearShopResetNotifications, {L::BearShopReset}},
      {&O::optionNotification, {L::None}},
  };
  size_t covered = 0;
  for (const Case& c : cases) {
    // Turns everything off and then on, which also brings back the option that the previous case
    // cleared behind the store's back.
    options->SetLocalNotifications(false);
    options->SetLocalNotifications(true);
    // Clears the field itself and not through its row. The row would turn the master off as well,
    // and None would then be disabled in cases that do not list it.
    options->*c.option = false;
    for (const auto& entry : GetEnumTable<LocalNotificationType>().entries) {
      SCOPED_TRACE(entry.name);
      bool governed = std::find(c.types.begin(), c.types.end(), entry.value) != c.types.end();
      EXPECT_EQ(LocalNotificationSwitches::IsNotificationEnabled(entry.value), !governed);
    }
    covered += c.types.size();
  }
  // The lists add up to 28 types. A type in the enum that no case lists would pass the checks
  // above, since it is never governed, and only this sum would reveal it.
  EXPECT_EQ(covered, GetEnumTable<LocalNotificationType>().entries.size()) << "each type once";
}

// The menu compares the state before and after its notifications panel was open, and reports the
// difference once that panel closes. The row taps themselves report nothing.
TEST_F(SettingsPanelsTest, TheMenuReportsEveryTypeWhoseSwitchChangedWhenTheirPanelCloses) {
  struct Case {
    const char* name;
    std::function<void(NotificationsSettingsPanel*)> act;
    // Counts types, not taps: the special switch alone governs seven of them.
    size_t reports;
  };
  const Case cases[] = {
      {"nothing changed", [](NotificationsSettingsPanel*) {}, 0},
      {"special off",
       [this](NotificationsSettingsPanel* p) { Choose(p->specialNotifications.Get(), 1); }, 7},
      {"off and on again",
       [this](NotificationsSettingsPanel* p) {
         // Off and on leaves the three hero gold types as they were, so nothing is reported. The
         // master does stay off after this, so the expected 0 also says that a change of the
         // master alone, and of None with it, is not reported.
         Choose(p->heroGoldFarmed.Get(), 1);
         Choose(p->heroGoldFarmed.Get(), 0);
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with all kinds on, since the one before may have left some off, and with no
    // reports collected.
    options->SetLocalNotifications(true);
    reports.clear();
    auto* menu = Open<OptionsPanel>(PanelFactory::CreateOptionsPanel);
    // Opened through the menu and not through the factory, because it is the menu that has to
    // notice the close.
    menu->NotificationsButtonPressed();
    Wait(0.5);
    // Gives null if another panel came up on top, and the assertion then ends the test.
    auto* notes = dynamic_cast<NotificationsSettingsPanel*>(TopPanel());
    ASSERT_NE(notes, nullptr);
    c.act(notes);
    EXPECT_TRUE(reports.empty()) << "nothing before the close";
    platform::Vector3 at = notes->smallCloseButton->transform()->position();
    TapWorld(at.x, at.y);
    engine.Step();
    ASSERT_EQ(reports.size(), c.reports);
    // The only case with reports has switched types off, so each report has to carry false.
    for (const auto& [type, on] : reports) EXPECT_FALSE(on) << ZVTool::GetEnumString(type);
    Close(menu);
  }
}

// ---- the options menu ----

TEST_F(SettingsPanelsTest, TheMenuShowsItsEntriesAndOnAComputerNoNotifications) {
  // A smaller set of texts than in SetUp, with one for the language entry, whose label is checked
  // below.
  SetStrings({{"OPTIONS", "Options"},
              {"LANGUAGE", "Language"},
              {"NOTIFICATION_OPTIONS", "Notifications"},
              {"SUPPORT_CODE", "Support code"},
              {"OPTIONS_PANEL_VERSION_PREFIX", "Version"}});
  OptionsMenuHooks::Get().supportCode = [] { return std::string("AB12"); };
  for (bool computer : {false, true}) {
    SCOPED_TRACE(computer ? "on a computer" : "on a phone");
    // The flag is captured by value, so the hook keeps the answer of its own round.
    ServicesPanelHooks::Get().isGooglePlayGamesPC = [computer] { return computer; };
    auto* menu = Open<OptionsPanel>(PanelFactory::CreateOptionsPanel);
    // Row i belongs to entry i of the info list; the loop relies on both lists having the same
    // length.
    ASSERT_EQ(menu->optionsList.size(), menu->optionsListInfo.size());
    for (size_t i = 0; i < menu->optionsList.size(); ++i) {
      const std::string& id = menu->optionsListInfo[i].optionsLabelId;
      SCOPED_TRACE(id);
      bool shown = menu->optionsList[i]->gameObject()->activeInHierarchy();
      // Only the notifications entry may disappear, and only on a computer. The other entries have
      // to show in both rounds.
      EXPECT_EQ(shown, !(computer && id == "NOTIFICATION_OPTIONS"));
    }
    EXPECT_EQ(menu->optionsList[1]->label->GetText(), "Language");
    EXPECT_FALSE(menu->supportCodeButton->activeSelf());
    EXPECT_EQ(menu->supportCodeText->GetText(), "Support code: <color=#09C8FF>AB12</color>");
    // rfind with start 0 finds the text only at the very beginning, so this checks the prefix and
    // the colour and leaves the version itself open.
    EXPECT_EQ(menu->versionText->GetText().rfind("Version: <color=#09C8FF>", 0), 0u);
    Close(menu);
  }
}

TEST_F(SettingsPanelsTest, EachMenuEntryOpensItsPanelOrAsksItsOwner) {
  std::vector<std::string> asked;
  OptionsMenuHooks& hooks = OptionsMenuHooks::Get();
  // The lambda refers to a local vector, so this hook is of use only until the test ends; the
  // fixture then puts the old one back.
  hooks.showAccountPanel = [&](bool prompted) {
    asked.push_back(prompted ? "account prompted" : "account");
  };
  struct Case {
    const char* labelId;
    const char* opened;  // the root of the panel on top, or empty
    const char* asked;   // what an owner was asked, or empty
  };
  // In the order of the menu, which the loop checks label by label. The account entry opens no
  // panel of its own: the menu stays on top and the hook is asked, without the prompted flag.
  const Case cases[] = {
      {"ACCOUNT", "OptionsPanel", "account"},
      {"LANGUAGE", "LanguageSelectPanel", ""},
      {"GAME_SETTINGS_PANEL_TITLE", "GameSettingsPanel", ""},
      {"GRAPHICS_PANEL_TITLE", "GraphicsSettingsPanel", ""},
      {"NUMBERS_PANEL_TITLE", "NumbersSettingsPanel", ""},
      {"NOTIFICATION_OPTIONS", "NotificationsSettingsPanel", ""},
      {"SERVICES_PANEL_TITLE", "ServiceSettingsPanel", ""},
      {"MEDIA_PANEL_TITLE", "MediaSettingsPanel", ""},
  };
  auto* menu = Open<OptionsPanel>(PanelFactory::CreateOptionsPanel);
  // A new menu entry fails here until it has a case in the table.
  ASSERT_EQ(menu->optionsListInfo.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.labelId);
    EXPECT_EQ(menu->optionsListInfo[i].optionsLabelId, c.labelId);
    asked.clear();
    // Emptied before each tap, so a sound from an earlier entry cannot stand in for this one.
    sounds.clear();
    logs.Clear();
    TapObject(menu->optionsList[i]->gameObject());
    Wait(0.5);
    ASSERT_NE(TopPanel(), nullptr);
    EXPECT_EQ(TopPanel()->gameObject()->name(), c.opened);
    // Entries that open a panel must not ask the owner; the account entry must ask exactly once.
    EXPECT_EQ(asked, std::string(c.asked).empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{c.asked});
    EXPECT_FALSE(sounds.empty());
    // The one menu serves all cases, so it must not be closed when the account entry has left it
    // on top.
    if (TopPanel() != menu) Close(TopPanel());
  }
}

TEST_F(SettingsPanelsTest, AnEntryWithoutHandlersIsSilentAndALanguageChangeRelabelsTheMenu) {
  auto* menu = Open<OptionsPanel>(PanelFactory::CreateOptionsPanel);
  OptionsButtonListItem* row = menu->optionsList[0].Get();
  // Takes away the handlers of the first entry, which was set up when the menu opened.
  row->Init({"", {}});
  row->label->SetText("Template text");
  // The text put in by hand has to survive the refresh, as this entry has no label of its own to
  // show.
  row->RefreshText();
  EXPECT_EQ(row->label->GetText(), "Template text");
  sounds.clear();
  TapObject(row->gameObject());
  // Without a handler the tap gives no click sound, so nothing suggests to the player that
  // something was started.
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(TopPanel(), menu);

  SetStrings({{"GRAPHICS_PANEL_TITLE", "Grafik"},
              {"SUPPORT_CODE", "Code"},
              {"OPTIONS_PANEL_VERSION_PREFIX", "Fassung"}});
  // The entries and the menu's own two lines are refreshed by separate calls, so both are needed.
  // Index 3 is the graphics entry. The language passed in does not matter to the texts here; they
  // come from the strings set just before.
  menu->optionsList[3]->OnLanguageChanged(Language::English);
  menu->UpdateLanguage(Language::English);
  EXPECT_EQ(menu->optionsList[3]->label->GetText(), "Grafik");
  EXPECT_EQ(menu->supportCodeText->GetText().rfind("Code: ", 0), 0u);
  EXPECT_EQ(menu->versionText->GetText().rfind("Fassung: ", 0), 0u);
}

TEST_F(SettingsPanelsTest, TheHudsOptionsButtonOpensTheMenuOfTheMode) {
  for (bool challenge : {false, true}) {
    SCOPED_TRACE(challenge ? "challenge" : "main game");
    g_settingsChallenge = challenge;
    GameObject* root = GameObject::Create("HUD");
    // The HUD is put together while inactive and switched on only once its camera and button are
    // in place, so it starts with both fields set.
    root->SetActive(false);
    HUD* hud = root->AddComponent<HUD>();
    hud->HUDCamera = platform::Handle<platform::Camera>(camera);
    GameObject* button = GameObject::Create("Options", root);
    // The root is at the origin, so the local position is also the world point that is tapped
    // below.
    button->transform()->SetLocalPosition({-2, 4.4f, 0});
    button->AddComponent<platform::Sprite>()->size = {0.8f, 0.8f};
    button->AddComponent<platform::Button>()->hitSize = {0.8f, 0.8f};
    hud->optionsButton = platform::Handle<GameObject>(button);
    root->SetActive(true);
    // One frame lets the HUD start and connect its button before the touch arrives.
    engine.Step();
    TapWorld(-2, 4.4f);
    Wait(0.5);
    auto* menu = dynamic_cast<OptionsPanel*>(TopPanel());
    ASSERT_NE(menu, nullptr);
    // Both modes open the same panel class, so the root name has to tell the variants apart.
    EXPECT_EQ(menu->gameObject()->name(), challenge ? "OptionsPanelATVariant" : "OptionsPanel");
    Close(menu);
    // Destroyed at once, or the next round would have two buttons under the same point.
    GameObject::DestroyImmediate(root);
  }
}

// ---- game settings ----

TEST_F(SettingsPanelsTest, VolumesApplyWhileSlidingAndShowTheirMuteIcons) {
  options->SetSFXVolume(0.6f);
  // Half of the 0.01 below which the music counts as muted, so the icon has to show although the
  // volume is not exactly zero.
  options->SetGameMusicVolume(0.005f);
  auto* panel = Open<GameSettingsPanel>(PanelFactory::CreateGameSettingsPanel);
  EXPECT_FALSE(panel->soundMuteIcon->activeSelf());
  EXPECT_TRUE(panel->musicMuteIcon->activeSelf()) << "below 0.01 at start";

  platform::Slider* sound = panel->soundSliderbutton->slider.Get();
  // The track in world units: its left end stands for volume 0 and its right end for 1, so a point
  // at half the width should give 0.5. The tolerance of 0.02 allows for the way a touch is turned
  // into a value.
  platform::LayoutRect track = sound->GetComponent<platform::RectTransform>()->WorldRect();
  float y = track.y + track.height / 2;
  DownWorld(track.x + track.width * 0.5f, y);
  EXPECT_NEAR(platform::Audio::EffectsVolume(), 0.5f, 0.02f) << "applied while sliding";
  // The finger goes 0.2 units past the left end while still down. The value must stop at exactly 0
  // and not turn negative, hence the exact comparisons.
  MoveWorld(track.x - 0.2f, y);
  EXPECT_FLOAT_EQ(options->optionVolume, 0);
  EXPECT_FLOAT_EQ(platform::Audio::EffectsVolume(), 0);
  EXPECT_TRUE(panel->soundMuteIcon->activeSelf());
  MoveWorld(track.x + track.width * 0.25f, y);
  UpWorld(track.x + track.width * 0.25f, y);
  EXPECT_NEAR(options->optionVolume, 0.25f, 0.02f);
  EXPECT_FALSE(panel->soundMuteIcon->activeSelf());
  // Replaces the store while the panel is open; the music slider below is then used with the new
  // one.
  EXPECT_NEAR(RoundTrip().optionVolume, 0.25f, 0.02f);

  platform::Slider* music = panel->musicSliderButton->slider.Get();
  track = music->GetComponent<platform::RectTransform>()->WorldRect();
  // A plain tap on the track is enough to set a volume; no drag is needed.
  TapWorld(track.x + track.width * 0.8f, track.y + track.height / 2);
  EXPECT_NEAR(platform::Audio::MusicVolume(), 0.8f, 0.02f);
  EXPECT_FALSE(panel->musicMuteIcon->activeSelf());
}

TEST_F(SettingsPanelsTest, APlayerWithoutVipPointsCannotChangeFairiesOrTheWelcomeScreen) {
  for (bool withoutVip : {true, false}) {
    SCOPED_TRACE(withoutVip ? "no VIP points" : "VIP points");
    cheap = withoutVip;
    // Both options start OFF, so the taps on ON further down would be real changes if the rows
    // allowed them.
    fairyOn = false;
    options->SetWelcomeScreen(false);
    auto* panel = Open<GameSettingsPanel>(PanelFactory::CreateGameSettingsPanel);
    OptionSelectorButton* fairy = panel->fairySelectorButton.Get();
    OptionSelectorButton* welcome = panel->welcomePanelButton.Get();
    EXPECT_EQ(fairy->isEnabled, !withoutVip);
    EXPECT_EQ(welcome->isEnabled, !withoutVip);
    // A disabled row is locked but still has to show the player the current state.
    EXPECT_EQ(fairy->currentOption, 1) << "the stored value still shows";
    // In the round without VIP points these taps must have no effect, so fairyOn stays false and
    // welcomeScreenOff stays true.
    Choose(fairy, 0);
    Choose(welcome, 0);
    EXPECT_EQ(fairyOn, !withoutVip);
    EXPECT_EQ(options->welcomeScreenOff, withoutVip);
    // Expected in both rounds: a locked row carries the enabled icon even though its option is
    // off, so the icon alone does not tell the stored value.
    EXPECT_EQ(fairy->icon->spriteName(), "optionsFairyEnabled");
    EXPECT_EQ(welcome->icon->spriteName(), "optionsWelcomeEnabled");
    // Only unlocked rows can be switched back to OFF, where the icon has to follow the choice.
    if (!withoutVip) {
      Choose(fairy, 1);
      EXPECT_EQ(fairy->icon->spriteName(), "optionsFairyDisabled");
      Choose(welcome, 1);
      EXPECT_EQ(welcome->icon->spriteName(), "optionsWelcomeDisabled");
    }
    Close(panel);
  }
}

TEST_F(SettingsPanelsTest, BonusRowsShowOnlyWithTheirBonusAndOneBonusDecidesThree) {
  // From here on the hook looks only at the bonuses set, which starts empty.
  allBonuses = false;
  using S = GameSettingsPanel;
  // Three rows that depend on one and the same bonus, so they have to appear and disappear
  // together.
  const std::vector<platform::Handle<OptionSelectorButton> S::*> warlord = {
      &S::autoThunderVolleyQTEButton, &S::autoClanPlayerQTEButton, &S::autoHelperOrbQTEButton};
  for (bool held : {false, true}) {
    SCOPED_TRACE(held ? "with the bonus" : "without");
    bonuses.clear();
    if (held) bonuses = {"AutoActivateWarlordQTE"};
    auto* panel = Open<GameSettingsPanel>(PanelFactory::CreateGameSettingsPanel);
    for (auto row : warlord) EXPECT_EQ(Shown(panel->*row), held);
    // These two rows need other bonuses and stay hidden in both rounds, which shows that holding
    // one bonus does not open them all. The full throttle row needs none and is always there.
    EXPECT_FALSE(Shown(panel->autoPetZipQTEButton));
    EXPECT_FALSE(Shown(panel->autoActivateFrenzyButton));
    EXPECT_TRUE(Shown(panel->fullThrottleMulticastButton));
    Close(panel);
  }
}

// Adds a server whose replies are held back until the test releases them, so the time between
// sending a choice and hearing the answer can be examined. The auto-sell option is the one tested
// this way: it is stored only once the server has accepted it.
class GameSettingsConfigTest : public SettingsPanelsTest {
 protected:
  void SetUp() override {
    SettingsPanelsTest::SetUp();
    // Made before the transport and the login are changed, and dropped in TearDown before the base
    // class takes down the panels and the store.
    guard_ = std::make_unique<server_test::ClientStateGuard>();
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("no_ad_id", "player123", "token");
    // These lists are static, so blockers left by an earlier test would otherwise still be there.
    ScreenBlocker::dimBlockers.clear();
    ScreenBlocker::clearBlockers.clear();
  }
  void TearDown() override {
    guard_.reset();
    SettingsPanelsTest::TearDown();
  }
  // Closes the way a player does. Unlike Close, it leaves the decision to the panel, which may
  // stay open until the server has replied.
  void TapClose(PanelScript* panel) {
    platform::Vector3 at = panel->smallCloseButton->transform()->position();
    TapWorld(at.x, at.y);
    engine.Step();
  }
  bool IsOpen(PanelScript* panel) const {
    for (const auto& p : PanelModel::allPanels()) {
      // The panel is dereferenced only after its address was found in the list, so a pointer to a
      // panel already destroyed may be passed in. A panel still listed but about to be destroyed
      // counts as closed.
      if (p.Get() == panel && !panel->gameObject()->IsDestroyPending()) return true;
    }
    return false;
  }
  // What the store holds, which can differ from what the row shows while a request is under way.
  bool Stored() const { return options->GetConfigSettingEnabled(PlayerConfigId::AutoSellCommonEquipment); }

  // Shared with the request code, which sends through it while the test reads the requests and
  // gives the answers.
  std::shared_ptr<server_test::HeldTransport> transport =
      std::make_shared<server_test::HeldTransport>();

 private:
  std::unique_ptr<server_test::ClientStateGuard> guard_;
};

TEST_F(GameSettingsConfigTest, AutoSellIsSentOnceAtCloseAndAppliedWhenTheServerTookIt) {
  auto* panel = Open<GameSettingsPanel>(PanelFactory::CreateGameSettingsPanel);
  OptionSelectorButton* sell = panel->autoSellCommonEquipmentButton.Get();
  ASSERT_TRUE(Shown(panel->autoSellCommonEquipmentButton));
  // The option starts off, so ON and then OFF ends where it began; the panel has nothing to send
  // and closes at once.
  Choose(sell, 0);
  Choose(sell, 1);
  TapClose(panel);
  EXPECT_TRUE(transport->requests.empty()) << "on and off again is no change";
  EXPECT_FALSE(IsOpen(panel));

  panel = Open<GameSettingsPanel>(PanelFactory::CreateGameSettingsPanel);
  Choose(panel->autoSellCommonEquipmentButton.Get(), 0);
  // Other rows write to the store at the tap, but this choice stays in the panel until the server
  // has taken it.
  EXPECT_FALSE(Stored()) << "collected, not stored";
  TapClose(panel);
  // The second tap falls while the first request is still waiting for its answer and must not send
  // another.
  TapClose(panel);
  ASSERT_EQ(transport->requests.size(), 1u) << "one request, however often closed";
  EXPECT_NE(transport->requests[0].url.find("/player/player_game_configuration"), std::string::npos);
  Json body = Json::parse(transport->requests[0].body.value_or(""), nullptr, false);
  // Compares the whole object, so the request may name only the setting that was changed.
  EXPECT_EQ(body["player_server_game_configuration"], Json({{"salvage_all_common_equipment", true}}));
  EXPECT_TRUE(IsOpen(panel)) << "open until the reply";
  EXPECT_FALSE(Stored());
  // The transport's default answer counts as accepted. Only after it may the store change and the
  // panel go.
  transport->AnswerAll();
  engine.Step();
  EXPECT_TRUE(Stored());
  EXPECT_FALSE(IsOpen(panel));
}

TEST_F(GameSettingsConfigTest, ARefusedConfigurationKeepsThePanelAndTheChoice) {
  auto* panel = Open<GameSettingsPanel>(PanelFactory::CreateGameSettingsPanel);
  Choose(panel->autoSellCommonEquipmentButton.Get(), 0);
  TapClose(panel);
  // The server refuses, so neither the store nor the panel may behave as if the choice had been
  // taken.
  transport->AnswerAll({503, "Unavailable", "{}"});
  engine.Step();
  EXPECT_FALSE(Stored());
  auto* alert = dynamic_cast<AlertPanelScript*>(TopPanel());
  ASSERT_NE(alert, nullptr) << "the generic error";
  // The status code fills the placeholder of the generic error text from SetUp, which gives
  // "Something went wrong (503)".
  EXPECT_NE(alert->description->GetText().find("503"), std::string::npos);
  EXPECT_TRUE(IsOpen(panel)) << "the player's choice is not thrown away";
  EXPECT_EQ(panel->autoSellCommonEquipmentButton->currentOption, 0);
  // The alert lies over the settings panel and has to go before the close button is tapped again.
  Close(alert);

  TapClose(panel);
  // The total includes the refused request. A refusal therefore has to end the waiting state, or
  // the second tap would be ignored like the one in the test above.
  ASSERT_EQ(transport->requests.size(), 2u) << "closing again tries again";
  transport->AnswerAll();
  engine.Step();
  EXPECT_TRUE(Stored());
  EXPECT_FALSE(IsOpen(panel));
}

TEST_F(GameSettingsConfigTest, AReplyAfterThePanelWentStillAppliesWhatTheServerTook) {
  auto* panel = Open<GameSettingsPanel>(PanelFactory::CreateGameSettingsPanel);
  Choose(panel->autoSellCommonEquipmentButton.Get(), 0);
  TapClose(panel);
  // The panel goes while its request is still open, so whatever handles the reply must not rely on
  // the panel being there.
  panel->DestroyPanel(true);  // a prestige closes every panel
  engine.Step();
  transport->AnswerAll();
  engine.Step();
  EXPECT_TRUE(Stored());
  // The late reply must not bring up any panel either.
  EXPECT_TRUE(PanelModel::allPanels().empty());
}

TEST_F(SettingsPanelsTest, APanelWithoutAnOptionsStoreOpensEmptyAndSaysWhy) {
  GameObject::DestroyImmediate(options->gameObject());
  // Set to null so that TearDown does not destroy the store a second time.
  options = nullptr;
  auto* panel = Open<GraphicsSettingsPanel>(PanelFactory::CreateGraphicsSettingsPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(logs.Contains("no options store runs"));
  // The row itself exists but has no positions to choose, so there is nothing to tap that would
  // need the store.
  EXPECT_TRUE(panel->screenShake->optionItems.empty());
}

}  // namespace
