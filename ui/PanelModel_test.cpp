/*
 * Checks how the panel model keeps its shared list of open panels: their order and depth, the
 * removal event, the back key, template variants, and panels that are held back until tutorials,
 * other panels or reward animations are over. The list runs from back to front, so its last entry
 * is the front panel. DestroyPanel only marks a panel; the object goes and the removal is raised
 * in a later engine step, which is why many tests step before they check. Waiting panels are woken
 * by events but look at the current state again before they go on.
 */
#include "ui/PanelModel.h"

#include <gtest/gtest.h>

#include "data/InfoDocs.h"
#include "data/ZVEncryption.h"
#include "platform/input/Collider2D.h"
#include "platform/io/FileSystem.h"
#include "platform/io/Templates.h"
#include "testing/TempDir.h"
#include "ui/AlertPanelScript.h"
#include "ui/UiTestFixture.h"

namespace {

using platform::GameObject;

class PanelModelTest : public UiTestFixture {
 protected:
  void SetUp() override {
    UiTestFixture::SetUp();
    MakeModel();
  }

  // Opens an ordinary alert and returns its panel component rather than the root object, or null
  // when the model could not create it.
  PanelScript* Open(const std::string& title = "") {
    GameObject* root = model->CreatePanel(model->alertPanelPrefab, {0, 0}, title);
    return root ? root->GetComponent<PanelScript>() : nullptr;
  }
  static float Z(PanelScript* panel) { return panel->transform()->position().z; }
  // Copies the list, back to front, into plain pointers for comparison. An entry whose panel is
  // gone comes out as null instead of being skipped.
  static std::vector<PanelScript*> Listed() {
    std::vector<PanelScript*> out;
    for (const auto& entry : PanelModel::allPanels()) out.push_back(entry.Get());
    return out;
  }
};

TEST_F(PanelModelTest, PanelsStandBackToFrontInOpeningOrder) {
  PanelScript* a = Open("A");
  PanelScript* b = Open("B");
  PanelScript* c = Open("C");
  EXPECT_EQ(Listed(), (std::vector<PanelScript*>{a, b, c}));
  // The first panel stands at -60 and each later one 5 nearer to the front, so three panels give
  // -60, -65 and -70, and the current value, one step past the front panel, is -75.
  EXPECT_FLOAT_EQ(Z(a), -60);
  EXPECT_FLOAT_EQ(Z(b), -65);
  EXPECT_FLOAT_EQ(Z(c), -70);
  EXPECT_FLOAT_EQ(PanelModel::GetCurrentPanelZ(), -75);
  EXPECT_EQ(model->GetFrontPanel(), c);
}

TEST_F(PanelModelTest, HigherPriorityStaysInFront) {
  PanelScript* high = Open("high");
  // Priority is compared before opening order, so panels opened afterwards at the default priority
  // are placed behind this one.
  high->SetZPriorityOrder(1);
  PanelScript* low1 = Open("low1");
  PanelScript* low2 = Open("low2");
  EXPECT_EQ(Listed(), (std::vector<PanelScript*>{low1, low2, high}));
  // Moves low1 to the front of its own priority only: it passes low2 but not high, which keeps the
  // third place at -60 - 2 * 5 = -70.
  PanelModel::SortPanelToFront(low1);
  EXPECT_EQ(Listed(), (std::vector<PanelScript*>{low2, low1, high}));
  EXPECT_FLOAT_EQ(Z(high), -70);
}

TEST_F(PanelModelTest, DestroyedEntriesReadAsAbsentAndSortAsEqual) {
  PanelScript* a = Open("A");
  PanelScript* b = Open("B");
  // A panel class whose destruction hook skipped the base: the entry stays but is absent.
  PanelModel::allPanels().emplace_back(static_cast<PanelScript*>(nullptr));
  // Sorting must cope with the absent entry and leave the order of a, b and the entry unchanged;
  // it does not drop the entry.
  PanelModel::SortPanel();
  // The absent entry is last in the list, so the front panel reads as null and no panel counts as
  // open, although a and b are still listed behind it.
  EXPECT_EQ(model->GetFrontPanel(), nullptr);
  EXPECT_FALSE(model->IsAnyPanelOpen());
  EXPECT_EQ(Listed(), (std::vector<PanelScript*>{a, b, nullptr}));
}

TEST_F(PanelModelTest, CallbacksAfterDestroyPanelStillFindThePanel) {
  bool listedInCallback = false;
  PanelScript* seen = nullptr;
  // Records what the list says while the callback is running, since callbacks may ask which panel
  // is open or in front.
  auto yes = [&](PanelScript* panel) {
    seen = panel;
    listedInCallback = PanelModel::IsPanelOpen<AlertPanelScript>() &&
                       model->GetFrontPanel() == panel && model->IsAnyPanelOpen();
  };
  AlertPanelScript* alert = model->CreateAlertPanel("T", "D", yes);
  std::vector<PanelScript*> removed;
  auto connection =
      model->PanelRemovedDelegate.Connect([&](PanelScript* p) { removed.push_back(p); });
  alert->yesButton->Click();
  EXPECT_EQ(seen, alert);
  EXPECT_TRUE(listedInCallback);
  // The pointer may still be used here, because the object lives until the next engine step; only
  // the mark has been set.
  EXPECT_TRUE(alert->markForDestroy);
  EXPECT_TRUE(removed.empty());
  engine.Step();
  EXPECT_FALSE(PanelModel::IsPanelOpen<AlertPanelScript>());
  EXPECT_EQ(removed.size(), 1u);
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0);
}

TEST_F(PanelModelTest, HasPanelOpenMatchesTheExactClassOnly) {
  Open("base alert");
  // HasPanelOpen compares the exact runtime class, so an open alert does not answer for its base
  // class. IsPanelOpen also accepts derived classes, so the same alert counts as a PanelScript.
  EXPECT_TRUE(model->HasPanelOpen(typeid(AlertPanelScript)));
  EXPECT_FALSE(model->HasPanelOpen(typeid(PanelScript)));
  EXPECT_TRUE(PanelModel::IsPanelOpen<PanelScript>());
}

// Unlisting and the destruction hook both report the removal; a listener hears it once.
TEST_F(PanelModelTest, ClearPanelsRaisesRemovalOncePerPanel) {
  PanelScript* a = Open("A");
  PanelScript* b = Open("B");
  PanelScript* kept = Open("kept");
  // The flag spares the object, not its list entry: the panel is unlisted and reported like the
  // others but stays active in the scene.
  kept->preventPanelDestruction = true;
  std::vector<PanelScript*> removed;
  auto connection =
      model->PanelRemovedDelegate.Connect([&](PanelScript* panel) { removed.push_back(panel); });
  model->ClearPanels();
  EXPECT_EQ(removed, (std::vector<PanelScript*>{kept, b, a}));  // front first, at once
  // This step destroys a and b, and their destruction hooks run after they were already reported;
  // the count has to stay at 3.
  engine.Step();
  EXPECT_EQ(removed.size(), 3u);
  EXPECT_TRUE(PanelModel::allPanels().empty());
  EXPECT_TRUE(kept->gameObject()->activeInHierarchy());
  EXPECT_TRUE(logs.Contains("was prevented from being destroyed"));
}

TEST_F(PanelModelTest, RemovalIsRaisedOnlyForAPanelThatWasListed) {
  PanelScript* a = Open("A");
  PanelScript* b = Open("B");
  int removals = 0;
  auto connection = model->PanelRemovedDelegate.Connect([&](PanelScript*) { ++removals; });
  // Only unlists the panel and raises the event; a itself lives on and is closed further down.
  PanelModel::RemovePanel(a);
  EXPECT_EQ(removals, 1);
  PanelModel::RemovePanel(a);
  // A panel that is no longer listed and a null pointer are both ignored without raising the
  // event.
  PanelModel::RemovePanel(nullptr);
  EXPECT_EQ(removals, 1);
  a->DestroyPanel();  // its destruction hook finds it unlisted already
  b->DestroyPanel();  // closed the usual way: one removal from its destruction hook
  engine.Step();
  // One removal from unlisting a and one from destroying b.
  EXPECT_EQ(removals, 2);
  EXPECT_TRUE(PanelModel::allPanels().empty());
}

TEST_F(PanelModelTest, MissingTemplateOrPanelComponentGivesNullWithAnError) {
  // Static, so it is constructed once even if the test is repeated in the same process. The object
  // it builds deliberately has no panel component.
  static platform::TemplateRegistration plain(
      "Prefabs/NotAPanelForTests", [](GameObject* p) { return GameObject::Create("plain", p); });
  EXPECT_EQ(model->CreatePanel("Prefabs/NoSuchPanel"), nullptr);
  EXPECT_EQ(model->CreatePanel("Prefabs/NotAPanelForTests"), nullptr);
  EXPECT_TRUE(logs.Contains("has no panel component"));
  // A failed creation must leave no entry behind, or later lookups of the front panel would find
  // it.
  EXPECT_TRUE(PanelModel::allPanels().empty());
}

TEST_F(PanelModelTest, CreatePanelSetsTextsCaptionsAndPlacesUnderTheHud) {
  GameObject* hud = GameObject::Create("HUD");
  // The HUD is moved away from the origin to show that the panel's position is relative to it: 10
  // + 1 = 11 and 20 + 2 = 22.
  hud->transform()->SetPosition({10, 20, 0});
  HudLayout::Get().hud = [hud] { return hud; };
  PanelScript* opened = nullptr;
  auto connection = model->PanelOpenedDelegate.Connect([&](PanelScript* p) { opened = p; });
  GameObject* root = model->CreatePanel(model->alertPanelPrefab, {1, 2}, "TITLE_ID", "DESC_ID");
  auto* panel = root->GetComponent<PanelScript>();
  EXPECT_EQ(opened, panel);
  EXPECT_EQ(root->parent(), hud);
  EXPECT_FLOAT_EQ(root->transform()->position().x, 11);
  EXPECT_FLOAT_EQ(root->transform()->position().y, 22);
  // No strings are set in this test, so the ids themselves appear as texts.
  EXPECT_EQ(panel->title->GetText(), "TITLE_ID");
  EXPECT_EQ(panel->description->GetText(), "DESC_ID");
  // These are the default captions of a plainly created panel; a confirmation panel uses YES and
  // NO instead.
  EXPECT_EQ(panel->yesButtonString, "OKAY");
  EXPECT_EQ(panel->noButtonString, "CANCEL");
}

// ---- back key ----

TEST_F(PanelModelTest, BackKeyClosesTheFrontPanelThenOpensTheExitConfirmation) {
  PanelScript* back = Open("back");
  PanelScript* front = Open("front");
  int closes = 0;
  front->closeButtonDelegate.ConnectForever([&](PanelScript*) { ++closes; });
  // One press closes one panel, the front one, and runs its close callback.
  PressBack();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(model->GetFrontPanel(), back);
  PressBack();
  EXPECT_FALSE(model->IsAnyPanelOpen());
  // With nothing left to close, the key asks whether to exit.
  PressBack();
  PanelScript* exit = model->GetFrontPanel();
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->titleString, "QUIT");
  EXPECT_EQ(exit->descString, "SAVE_AND_EXIT_GAME");
  // On the exit question the back key counts as a refusal: it closes the question and does not
  // quit.
  PressBack();
  EXPECT_FALSE(model->IsAnyPanelOpen());
  EXPECT_EQ(quits, 0);
}

TEST_F(PanelModelTest, ExitConfirmationYesQuits) {
  model->ShowExitGamePanel();
  model->GetFrontPanel()->yesButton->Click();
  EXPECT_EQ(quits, 1);
}

TEST_F(PanelModelTest, BackKeyClosesAnOpenTabInsteadOfAskingToExit) {
  int tabCloses = 0;
  // The menu bar reports an open tab while no panel is open, so the key closes the tab and the
  // exit question does not appear.
  BackKeyHooks::Get().isMenuBarClosed = [] { return false; };
  BackKeyHooks::Get().closeMenuBarTab = [&] { ++tabCloses; };
  PressBack();
  EXPECT_EQ(tabCloses, 1);
  EXPECT_FALSE(model->IsAnyPanelOpen());
}

TEST_F(PanelModelTest, BackKeyIsIgnoredUntilLoadedAndDuringCriticalTutorials) {
  struct Case {
    const char* name;
    bool controller, loaded, tutorial;
  };
  // Each case breaks one condition and leaves the other two fulfilled, so a failure points to the
  // check that is missing.
  for (const Case& c :
       {Case{"no controller", false, true, false}, Case{"not loaded", true, false, false},
        Case{"critical tutorial", true, true, true}}) {
    SCOPED_TRACE(c.name);
    // The case is captured by value because the hook stays installed after this round of the loop
    // has ended.
    UiGameState::Get().gameControllerExists = [c] { return c.controller; };
    SetGameLoaded(c.loaded);
    PanelDeferral::Get().isCriticalTutorialRunning = [c] { return c.tutorial; };
    PanelScript* panel = Open("stays");
    PressBack();
    EXPECT_EQ(model->GetFrontPanel(), panel);
    panel->DestroyPanel();
    // The step removes the panel completely, so the next round starts with an empty list.
    engine.Step();
  }
}

TEST_F(PanelModelTest, TestButtonPanelAloneCountsAsNoPanel) {
  PanelScript* developer = Open("developer");
  // A panel with this flag off stays listed but is ignored when the model asks whether anything is
  // open. The back key therefore goes straight to the exit question and leaves this panel alone.
  developer->countsAsOpenPanel = false;
  EXPECT_FALSE(model->IsAnyPanelOpen());
  PressBack();
  EXPECT_EQ(model->GetFrontPanel()->titleString, "QUIT");
  EXPECT_TRUE(developer->gameObject()->activeInHierarchy());
}

// ---- variants ----

TEST_F(PanelModelTest, VariantsFallBackToDefaultThenToTheBaseTemplate) {
  // The name is the base path followed by the variant's suffix, B, which is how the model looks
  // for a variant.
  static platform::TemplateRegistration variant(
      "Prefabs/AlertPanelB", [](GameObject* p) { return GameObject::Create("variant", p); });
  std::string group = "groupB";
  PanelBuildInfo::Get().playerGroup = [&] { return group; };
  EXPECT_EQ(model->GetVariantType(), "");
  // The default points to a suffix that has no template, so that the last fallback can be tested
  // too.
  model->variantDict = {{"groupB", "B"}, {"Default", "Missing"}};
  EXPECT_EQ(model->LoadVariantOrDefault("Prefabs/AlertPanel"), "Prefabs/AlertPanelB");
  // The hook reads this variable by reference, so the change takes effect at once. The group is
  // not in the map, so Default supplies "Missing"; no such template exists, and the base path is
  // returned.
  group = "other";
  EXPECT_EQ(model->GetVariantType(), "Missing");
  EXPECT_EQ(model->LoadVariantOrDefault("Prefabs/AlertPanel"), "Prefabs/AlertPanel");
}

// ---- held back and put off ----

struct FakeTutorials {
  bool critical = false;
  bool firstPrestigeDone = true;
  platform::Event<int> completed;
  platform::Event<> rewardEnded;
  platform::Event<> artifactUnlocked;
  bool rewardPlaying = false;

  // The hooks keep a pointer to this object, so it has to outlive their use. The connect hooks
  // hand back the connection, which lets a waiter end it once it is done.
  void Install() {
    PanelDeferral& hooks = PanelDeferral::Get();
    hooks.isCriticalTutorialRunning = [this] { return critical; };
    hooks.areFirstPrestigeTutorialsComplete = [this] { return firstPrestigeDone; };
    hooks.connectTutorialComplete = [this](std::function<void(int)> f) {
      return completed.Connect(std::move(f));
    };
    hooks.isPlayingRewardAnimation = [this] { return rewardPlaying; };
    hooks.connectRewardAnimationEnded = [this](std::function<void()> f) {
      return rewardEnded.Connect(std::move(f));
    };
    hooks.connectArtifactUnlocked = [this](std::function<void()> f) {
      return artifactUnlocked.Connect(std::move(f));
    };
  }
};

TEST_F(PanelModelTest, ConfirmationDuringCriticalTutorialWaitsHidden) {
  FakeTutorials tutorials;
  tutorials.Install();
  tutorials.critical = true;
  AlertPanelScript* panel = model->CreateConfirmationPanel("T", "D");
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(model->GetFrontPanel(), panel);  // listed while hidden
  // Many steps pass while the panel is hidden, yet its opening animation must not progress, or the
  // player would miss it.
  engine.Step(30);
  EXPECT_FALSE(panel->isLoadComplete());
  // A tutorial has finished but a critical one is still running, so the panel looks again and
  // remains hidden.
  tutorials.completed.Invoke(1);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  tutorials.critical = false;
  tutorials.completed.Invoke(2);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  // Once shown, the panel has dropped its connection, so later tutorials cannot show it again.
  EXPECT_EQ(tutorials.completed.HandlerCount(), 0);
  engine.RunFor(0.5);
  EXPECT_TRUE(panel->isLoadComplete());  // the opening animation played once shown
}

TEST_F(PanelModelTest, AfterAllPanelsClosedRunsAtOnceOrWaitsForPanelsThenRewards) {
  FakeTutorials tutorials;
  tutorials.Install();
  int runs = 0;
  tutorials.rewardPlaying = true;
  model->CreatePanelAfterAllPanelsClosed([&] { ++runs; });
  EXPECT_EQ(runs, 1);  // no panel open: at once, even during a reward animation

  PanelScript* a = Open("A");
  PanelScript* b = Open("B");
  model->CreatePanelAfterAllPanelsClosed([&] { ++runs; });
  a->DestroyPanel();
  engine.Step();
  // Closing one of two panels is not enough; the callback waits until the list is empty.
  EXPECT_EQ(runs, 1);
  b->DestroyPanel();
  engine.Step();
  EXPECT_EQ(runs, 1);  // panels gone, the reward animation still plays
  tutorials.rewardPlaying = false;
  tutorials.rewardEnded.Invoke();
  EXPECT_EQ(runs, 2);
  // A second end of an animation must not run the callback again, since each wait is used up by
  // its first run.
  tutorials.rewardEnded.Invoke();
  EXPECT_EQ(runs, 2);
}

// The tutorials' model goes first (the end of a scene) while panels still wait for it: its
// events drop the waits, which never end their own connections from inside that teardown.
TEST_F(PanelModelTest, WaitsForTheTutorialsOutliveTheirEventGoingFirst) {
  // Held by pointer so that the object and its events can be destroyed in the middle of the test.
  auto tutorials = std::make_unique<FakeTutorials>();
  tutorials->Install();
  tutorials->critical = true;
  tutorials->firstPrestigeDone = false;
  int runs = 0;
  model->CreatePanelAfterTutorials([&] { ++runs; });
  AlertPanelScript* panel = model->CreateConfirmationPanel("T", "D");
  ASSERT_FALSE(panel->gameObject()->activeSelf());
  // One connection belongs to the waiting callback and one to the hidden confirmation.
  EXPECT_EQ(tutorials->completed.HandlerCount(), 2);
  tutorials.reset();
  // Nothing fills the slots now: the defaults answer.
  PanelDeferral::Get().connectTutorialComplete = [](std::function<void(int)>) {
    return platform::Connection();
  };
  engine.Step();
  // The waiting callback is dropped together with the event, not run as if the tutorials had
  // finished.
  EXPECT_EQ(runs, 0);
}

TEST_F(PanelModelTest, AfterTutorialsGoesThroughArtifactUnlockAfterTheArtifactTutorial) {
  FakeTutorials tutorials;
  tutorials.Install();
  tutorials.firstPrestigeDone = false;
  int runs = 0;
  model->CreatePanelAfterTutorials([&] { ++runs; });
  // Adding 10 instead of 1 tells the two callbacks apart: a total of 11 means that each ran
  // exactly once.
  model->CreatePanelAfterTutorials([&] { runs += 10; });
  EXPECT_EQ(runs, 0);
  tutorials.firstPrestigeDone = true;
  tutorials.completed.Invoke(5);  // the artifact-tab tutorial: both wait for an unlock
  EXPECT_EQ(runs, 0);
  tutorials.artifactUnlocked.Invoke();
  EXPECT_EQ(runs, 11);
  EXPECT_EQ(tutorials.artifactUnlocked.HandlerCount(), 0);

  tutorials.firstPrestigeDone = false;
  // Starts a third wait, worth 100, so the total goes from 11 to 111 if it runs once and the
  // earlier two stay finished.
  model->CreatePanelAfterTutorials([&] { runs += 100; });
  tutorials.firstPrestigeDone = true;
  tutorials.completed.Invoke(3);  // any other tutorial: straight on when nothing is open
  EXPECT_EQ(runs, 111);
}

}  // namespace

namespace {

TEST_F(PanelModelTest, NewContentPanelWaitsForTutorialsAndAsksFirst) {
  // Builds the panel from the alert template, which already has a panel component, so creating it
  // by this name succeeds.
  static platform::TemplateRegistration news("Prefabs/NewContentPanelPrefab", [](GameObject* p) {
    return platform::Templates::Instantiate("Prefabs/AlertPanel", p);
  });
  FakeTutorials tutorials;
  tutorials.Install();
  bool wanted = false;
  int shown = 0, inits = 0;
  NewContentPanelHooks::Get().shouldShowNewContentPanel = [&] { return wanted; };
  NewContentPanelHooks::Get().notifyNewContentPanelDisplayed = [&] { ++shown; };
  NewContentPanelHooks::Get().initNewContentPanel = [&](PanelScript*) { ++inits; };
  model->CreateNewContentPanel();
  EXPECT_EQ(shown, 0);  // not wanted
  wanted = true;
  // The panel is wanted now, but the critical tutorial puts it off, so the display count stays at
  // 0 until that tutorial completes.
  tutorials.critical = true;
  model->CreateNewContentPanel();
  EXPECT_EQ(shown, 0);
  tutorials.critical = false;
  tutorials.completed.Invoke(2);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(inits, 1);
  // Priority 1 keeps this panel in front of ordinary ones opened later.
  EXPECT_EQ(model->GetFrontPanel()->ZPriorityOrder(), 1);
  model->CreateNewContentPanel(true);
  EXPECT_EQ(shown, 2);
}

}  // namespace

namespace {

TEST_F(PanelModelTest, VariantDocumentRowsNeedBothCellsAndLaterRowsWin) {
  testing_support::TempDir dir;
  platform::FileSystem::CreateDirectory("gamedata");
  // Written encrypted, at the place for downloaded documents. The first row is the header;
  // "groupB," lacks a suffix and ",C" lacks a group, so both are skipped, and the second groupA
  // row replaces A with A2.
  ASSERT_TRUE(
      platform::FileSystem::WriteAllText(InfoDocs::DownloadedPath("PanelVariantInfo"),
                                         ZVEncryption::SimpleEncrypt("TestGroup,UsePrefabGroup\n"
                                                                     "groupA,A\n"
                                                                     "groupB,\n"
                                                                     ",C\n"
                                                                     "groupA,A2\n"
                                                                     "Default,D\n")));
  // Starts from an empty map, so the entries compared below can only come from the document.
  model->variantDict.clear();
  model->ReadVariants();
  EXPECT_EQ(model->variantDict,
            (std::map<std::string, std::string>{{"groupA", "A2"}, {"Default", "D"}}));
}

}  // namespace
