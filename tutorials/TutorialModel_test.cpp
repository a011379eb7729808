// The tutorial model on tutorials of the test's own: the critical queue and its log lines, the
// statuses through saves and a downloaded server progress, the start-up step, the challenge
// mode, the shared presentation (typing pace, the tap delay, the fingers) and the sound
// behaviour where a tutorial ends in an unusual way.
#include <gtest/gtest.h>

#include "platform/gfx/Sprite.h"
#include "testing/LogCapture.h"
#include "tutorials/TutorialBubble.h"
#include "tutorials/TutorialFingerScript.h"
#include "tutorials/TutorialTestFixture.h"
#include "ui/PanelModel.h"
#include "ui/RichTextLabel.h"
#include "platform/ui/Button.h"
#include <algorithm>

namespace {

using tutorials_test::FakeTutorial;
using tutorials_test::TutorialFixture;
using T = TutorialID;
using S = TutorialStatus;

class TutorialModelTest : public TutorialFixture {};

// The Queued line counts the entries ahead of the new one, the Dequeued line those left after the
// head is out. Completing the head is what starts the next entry.
TEST_F(TutorialModelTest, TheQueueRunsCriticalTutorialsOneAtATimeAndLogsEachStep) {
  Register({T::PlayerTab, T::HelperTab});
  testing_support::LogCapture log;
  for (FakeTutorial* f : fakes) f->Init();
  model->QueueCriticalTutorial(T::PlayerTab);
  EXPECT_TRUE(log.Contains("Tutorial Queued: PlayerTab (0 in queue)"));
  EXPECT_EQ(Status(T::PlayerTab), S::Active) << "an empty queue activates at once";
  model->QueueCriticalTutorial(T::HelperTab);
  EXPECT_TRUE(log.Contains("Tutorial Queued: HelperTab (1 in queue)"));
  EXPECT_EQ(Status(T::HelperTab), S::Incomplete) << "waits behind the running one";
  EXPECT_TRUE(model->IsCriticalTutorialRunning());

  // Starts true, so the false expected below can only come from the handler having run. At the
  // announcement PlayerTab is already Completed and HelperTab not yet Active: the next entry
  // starts after the delegate.
  bool runningDuringCompletion = true;
  auto seen = model->TutorialCompleteDelegate.Connect(
      [&](TutorialID) { runningDuringCompletion = model->IsCriticalTutorialRunning(); });
  EXPECT_TRUE(model->CompleteTutorial(T::PlayerTab));
  EXPECT_FALSE(runningDuringCompletion) << "the finished head is no longer Active";
  EXPECT_TRUE(log.Contains("Tutorial Completed: PlayerTab"));
  EXPECT_TRUE(log.Contains("Tutorial Dequeued: PlayerTab (1 in queue)"));
  EXPECT_EQ(Status(T::HelperTab), S::Active);
  EXPECT_TRUE(model->CompleteTutorial(T::HelperTab));
  EXPECT_TRUE(model->criticalQueue().empty());
  EXPECT_FALSE(model->IsCriticalTutorialRunning());
}

// A tutorial can end without having been queued, while it waits, or at the head. Only the last may
// move the queue on, or a second tutorial would start over the running one.
TEST_F(TutorialModelTest, TheQueueRefusesARepeatAndDequeuesOnlyTheTutorialThatEnded) {
  Register({T::PlayerTab, T::HelperTab, T::ArtifactTab});
  for (FakeTutorial* f : fakes) f->Init();
  model->QueueCriticalTutorial(T::PlayerTab);
  model->QueueCriticalTutorial(T::HelperTab);
  testing_support::LogCapture log;
  model->QueueCriticalTutorial(T::HelperTab);
  EXPECT_TRUE(log.Contains("Tutorial already queued: HelperTab"));
  EXPECT_EQ(model->criticalQueue().size(), 2u);

  // A critical tutorial completed outside the queue (its feature already used) leaves the
  // running head alone.
  Fake(T::ArtifactTab)->Complete();
  EXPECT_EQ(model->criticalQueue().front(), T::PlayerTab);
  EXPECT_EQ(Status(T::PlayerTab), S::Active);
  // One completed while it waits leaves the queue without starting anything early.
  Fake(T::HelperTab)->Complete();
  EXPECT_EQ(model->criticalQueue().size(), 1u);
  EXPECT_EQ(Status(T::PlayerTab), S::Active);
  EXPECT_EQ(model->DequeueCriticalTutorial(T::HelperTab), T::None);
  Fake(T::PlayerTab)->Complete();
  EXPECT_TRUE(model->criticalQueue().empty()) << "no stale entry holds the head";
}

// For the queue an abandoned tutorial has simply ended. What stood on the screen must go with it,
// or the dark screen would stay up after the tutorial that needed it.
TEST_F(TutorialModelTest, ATutorialThatCannotGoOnCompletesAndTheNextRuns) {
  Register({T::PlayerTab, T::HelperTab});
  for (FakeTutorial* f : fakes) f->Init();
  model->QueueCriticalTutorial(T::PlayerTab);
  model->QueueCriticalTutorial(T::HelperTab);
  model->ToggleDarkScreen(true);
  model->ShowDialogue("TAP_TO_CONTINUE", TutorialDialogPortrait::PLAYER, false);
  testing_support::LogCapture log;
  Fake(T::PlayerTab)->Abandon("the row is missing");
  EXPECT_TRUE(log.Contains("PlayerTab cannot go on: the row is missing"));
  EXPECT_EQ(Status(T::PlayerTab), S::Completed);
  EXPECT_EQ(Status(T::HelperTab), S::Active);
  EXPECT_FALSE(model->darkScreen.Get()->activeSelf());
  EXPECT_FALSE(model->dialogueObject.Get()->activeSelf());
}

// EquipmentTab wants to fire but its feature is absent, ArtifactTab ends inside its own Init,
// SkillPoint stays pending and PlayerTab fires. The start-up step passes over the first without an
// Init, so its status stays None.
TEST_F(TutorialModelTest, ATutorialOfAnAbsentFeatureNeverHoldsTheQueue) {
  Register({T::EquipmentTab, T::ArtifactTab, T::SkillPoint, T::PlayerTab});
  Fake(T::EquipmentTab)->present = false;
  Fake(T::EquipmentTab)->trigger = true;
  Fake(T::ArtifactTab)->completeOnInit = true;
  Fake(T::PlayerTab)->trigger = true;
  model->SaveFileLoadedHandler();
  EXPECT_EQ(Fake(T::EquipmentTab)->inits, 0);
  EXPECT_EQ(Status(T::EquipmentTab), S::None);
  // Queueing the absent one by hand is refused as well. An entry that cannot complete would block
  // those behind it.
  model->QueueCriticalTutorial(T::EquipmentTab);
  ASSERT_EQ(model->criticalQueue().size(), 1u);
  EXPECT_EQ(model->criticalQueue().front(), T::PlayerTab);
  EXPECT_EQ(Status(T::PlayerTab), S::Active);
  // The panels waiting for the first prestige's tutorials wait only for those that can end.
  EXPECT_FALSE(model->AreFirstPrestigeTutorialsComplete()) << "the skill point is to come";
  Fake(T::SkillPoint)->Complete();
  EXPECT_TRUE(model->AreFirstPrestigeTutorialsComplete());
  EXPECT_TRUE(model->IsTutorialDoneOrAbsent(T::PetTab)) << "no class registered";
}

// A status moves from None through Init to Incomplete, then Active, then Completed. A refused call
// returns false and raises no delegate, so the repeated calls leave both counters at 1.
TEST_F(TutorialModelTest, ActivateAndCompleteRefuseWhatTheStatusDoesNotAllow) {
  Register({T::Shop, T::PlayerTab});
  int started = 0, completed = 0;
  auto a = model->TutorialStartedDelegate.Connect([&](TutorialID) { ++started; });
  auto b = model->TutorialCompleteDelegate.Connect([&](TutorialID) { ++completed; });
  EXPECT_FALSE(model->ActivateTutorial(T::Shop)) << "never initialised";
  Fake(T::Shop)->Init();
  EXPECT_TRUE(model->ActivateTutorial(T::Shop));
  EXPECT_FALSE(model->ActivateTutorial(T::Shop)) << "already Active";
  EXPECT_TRUE(model->CompleteTutorial(T::Shop));
  EXPECT_FALSE(model->CompleteTutorial(T::Shop)) << "Completed is final";
  EXPECT_FALSE(model->ActivateTutorial(T::Shop));
  EXPECT_EQ(started, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(model->ActivateTutorial(T::Doom)) << "no tutorial for the id";
  EXPECT_FALSE(model->CompleteTutorial(T::Doom));
  EXPECT_EQ(Status(T::Doom), S::None);
  // Completing one never shown still announces it.
  Fake(T::PlayerTab)->Init();
  // Completion needs no activation first: PlayerTab goes straight from Incomplete to Completed.
  EXPECT_TRUE(model->CompleteTutorial(T::PlayerTab));
  EXPECT_EQ(completed, 2);
}

// With waitFor set, Init subscribes to the named completion, which then calls Init again. So inits
// stays 1 after Shop completes and becomes 2 after PlayerTab does.
TEST_F(TutorialModelTest, AChainedTutorialWaitsForTheNamedCompletionOnly) {
  Register({T::PlayerTab, T::HelperTab, T::Shop});
  Fake(T::HelperTab)->waitFor = T::PlayerTab;
  Fake(T::HelperTab)->Init();
  Fake(T::Shop)->Init();
  Fake(T::PlayerTab)->Init();
  model->CompleteTutorial(T::Shop);
  EXPECT_EQ(Fake(T::HelperTab)->inits, 1);
  // Cleared so that the second Init does not subscribe anew; otherwise the extra Invoke below
  // would run Init a third time.
  Fake(T::HelperTab)->waitFor = T::None;
  model->CompleteTutorial(T::PlayerTab);
  EXPECT_EQ(Fake(T::HelperTab)->inits, 2);
  // Raises the delegate directly, since CompleteTutorial refuses a tutorial that is already
  // Completed.
  model->TutorialCompleteDelegate.Invoke(T::PlayerTab);
  EXPECT_EQ(Fake(T::HelperTab)->inits, 2) << "once";
}

TEST_F(TutorialModelTest, StartUpInitialisesWhatIsSwitchedOnAndNotCompletedInOrder) {
  Register({T::PlayerTab, T::HelperTab, T::Shop});
  ServerVarsModel::enableHelperTabTutorial = false;
  Fake(T::Shop)->tutorialStatus = S::Completed;
  // Init would turn a stored Active into Incomplete, so an Active left untouched shows that the
  // switch is read before Init.
  Fake(T::HelperTab)->tutorialStatus = S::Active;
  model->SaveFileLoadedHandler();
  EXPECT_EQ(Status(T::PlayerTab), S::Incomplete);
  EXPECT_EQ(Fake(T::HelperTab)->inits, 0) << "switched off keeps its stored status";
  EXPECT_EQ(Status(T::HelperTab), S::Active);
  EXPECT_EQ(Fake(T::Shop)->inits, 0);
  EXPECT_TRUE(model->IsTutorialDoneOrAbsent(T::HelperTab)) << "a switched-off one counts done";
  // PlayerTab is still Incomplete and would qualify again, so a count of 1 shows that the model
  // remembers its start-up.
  model->SaveFileLoadedHandler();
  EXPECT_EQ(Fake(T::PlayerTab)->inits, 1) << "once per model";
}

// The answer comes from the mode, not from stored statuses: ArtifactTab and SkillPoint are not
// registered here and None is no tutorial, yet they read Completed too. PanelDeferral gives the
// same answer, so panels do not wait for tutorials that will not run.
TEST_F(TutorialModelTest, TheChallengeModeReadsEveryTutorialCompletedAndRunsNone) {
  Register({T::PlayerTab, T::EquipmentTab});
  GameFacts::Get().isInChallengeMode = [] { return true; };
  model->SaveFileLoadedHandler();
  EXPECT_EQ(Fake(T::PlayerTab)->inits, 0);
  for (T id : {T::PlayerTab, T::EquipmentTab, T::ArtifactTab, T::SkillPoint, T::None}) {
    SCOPED_TRACE(EnumName(id));
    EXPECT_EQ(Status(id), S::Completed);
  }
  EXPECT_TRUE(model->AreFirstPrestigeTutorialsComplete());
  EXPECT_TRUE(PanelDeferral::Get().areFirstPrestigeTutorialsComplete());
}

TEST_F(TutorialModelTest, ASaveTakenMidTutorialKeepsOnlyTheContinuingOnesActive) {
  // `saved` is what the save must hold for a tutorial that is Active in memory. One that does not
  // continue is written as Completed, so it does not start again after a reload.
  struct Case {
    T id;
    S saved;
  };
  const Case cases[] = {{T::PlayerTab, S::Completed},
                        {T::EquipmentTab, S::Active},
                        {T::Tournament, S::Active},
                        {T::GorakGacha, S::Active},
                        {T::RemindPrestigeTutorial, S::Active},
                        {T::Shop, S::Completed}};
  Register({T::PlayerTab, T::EquipmentTab, T::Tournament, T::GorakGacha,
            T::RemindPrestigeTutorial, T::Shop, T::HelperTab});
  for (const Case& c : cases) Fake(c.id)->tutorialStatus = S::Active;
  Fake(T::HelperTab)->tutorialStatus = S::Incomplete;
  Fake(T::Shop)->note = "kept";
  SaveDict<ISavableGlobal> save;
  model->SaveToSaveDict(save);
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.id));
    // Entries are keyed by enum name and hold the status as a number, so renaming an id or
    // renumbering TutorialStatus would change what existing saves mean.
    EXPECT_EQ(save.AsJson()[std::string(EnumName(c.id))]["status"], static_cast<int>(c.saved));
    EXPECT_EQ(Status(c.id), S::Active) << "memory keeps Active";
  }
  EXPECT_EQ(save.AsJson()["Shop"]["data"]["note"], "kept");

  // Reloaded into a new registry: the continuing ones start over from their triggers.
  Register({T::PlayerTab, T::EquipmentTab, T::Tournament, T::GorakGacha,
            T::RemindPrestigeTutorial, T::Shop, T::HelperTab});
  // Loading comes before the start-up step, which decides by the loaded statuses: Completed ones
  // are left alone, while Active ones go through Init and come out Incomplete.
  model->LoadFromSaveDict(save);
  EXPECT_EQ(Fake(T::Shop)->note, "kept");
  model->SaveFileLoadedHandler();
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.id));
    EXPECT_EQ(Status(c.id), c.saved == S::Active ? S::Incomplete : S::Completed);
  }
  EXPECT_EQ(Status(T::HelperTab), S::Incomplete);
}

TEST_F(TutorialModelTest, LoadingSkipsUnknownNamesAndTurnsUnreadableStatusesToNone) {
  Register({T::PlayerTab, T::HelperTab, T::Shop});
  // The entries are a flag, an unknown name, an id with no registered tutorial, a good entry, a
  // status of the wrong type and an entry that is plain text. A bad entry must not cost the player
  // the good one, whose 3 is the stored number of Completed.
  SaveDict<ISavableGlobal> save(platform::Json::parse(R"({
      "tutorialsEnabled": true,
      "NoSuchTutorial": {"status": 3},
      "Doom": {"status": 3},
      "PlayerTab": {"status": 3, "data": {}},
      "HelperTab": {"status": "done"},
      "Shop": "not a dictionary"})"));
  testing_support::LogCapture log;
  model->LoadFromSaveDict(save);
  EXPECT_EQ(Status(T::PlayerTab), S::Completed);
  EXPECT_EQ(Status(T::HelperTab), S::None);
  EXPECT_EQ(Status(T::Shop), S::None);
  EXPECT_TRUE(log.Contains("NoSuchTutorial"));
}

TEST_F(TutorialModelTest, ADownloadedProgressCompletesAllButThePrestigeAndGorakTutorials) {
  Register({T::PlayerTab, T::RemindPrestigeTutorial, T::GorakGacha, T::GorakResearch, T::Clan});
  // An empty object is enough: the completing follows from the download itself, not from an entry
  // in it. The flag stays up until the start-up step has run.
  model->LoadFromServer(platform::Json::object());
  EXPECT_TRUE(model->didImportAccount);
  for (T id : {T::PlayerTab, T::Clan}) EXPECT_EQ(Status(id), S::Completed) << EnumName(id);
  for (T id : {T::RemindPrestigeTutorial, T::GorakGacha, T::GorakResearch}) {
    EXPECT_EQ(Status(id), S::None) << EnumName(id);
  }
  // Without a prestige record the reminder is not completed at start-up: it still runs.
  model->SaveFileLoadedHandler();
  EXPECT_FALSE(model->didImportAccount);
  EXPECT_EQ(Status(T::RemindPrestigeTutorial), S::Incomplete);
  EXPECT_EQ(Status(T::GorakGacha), S::Incomplete);
}

TEST_F(TutorialModelTest, TheDialogueTypesEveryMessageInAboutHalfASecond) {
  // The step is the time for one character: 0.5 / 10 = 0.05 s and 0.5 / 40 = 0.0125 s, so a longer
  // message types faster instead of taking longer.
  EXPECT_FLOAT_EQ(TutorialModel::TypingStep(10), 0.05f);
  EXPECT_FLOAT_EQ(TutorialModel::TypingStep(40), 0.0125f);
  model->ShowDialogue("TAP_TO_CONTINUE", TutorialDialogPortrait::SUMMON_BEAR, true);
  RichTextLabel* text = model->dialogue.Get();
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(model->playerDialoguePortraitObj.Get()->activeSelf());
  EXPECT_TRUE(model->gorakSoulsBearDialoguePortraitObj.Get()->activeSelf());
  EXPECT_EQ(model->gorakSoulsBearDialoguePortraitObj.Get()->GetComponent<platform::Sprite>()->spriteName(),
            "DialoguePortraitBear");
  // At 0.2 s of about 0.5 s part of the text stands; the further 0.5 s runs past the end.
  engine.RunFor(0.2);
  const std::string partial = text->GetText();
  EXPECT_LT(partial.size(), model->typedText.size());
  EXPECT_FALSE(partial.empty());
  engine.RunFor(0.5);
  EXPECT_EQ(text->GetText(), model->typedText);
  model->HideDialogue();
  EXPECT_FALSE(model->dialogueObject.Get()->activeSelf());
}

// The message has 9 characters in 13 bytes, so typing that counted bytes could show half a
// character.
TEST_F(TutorialModelTest, TypingShowsOnlyWholeCharactersAndEndsOnTheWholeText) {
  // An id without a text shows itself: two- and three-byte characters among plain ones.
  const std::string message = "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC 5!";
  model->ShowDialogue(message, TutorialDialogPortrait::PLAYER, false);
  RichTextLabel* text = model->dialogue.Get();
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(model->typedText, message);
  std::size_t last = 0;
  for (int frame = 0; frame < 60; ++frame) {
    engine.Step();
    const std::string& shown = text->GetText();
    SCOPED_TRACE(shown);
    // Stops the test on failure, because the byte check below indexes the message by this length.
    ASSERT_LE(shown.size(), message.size());
    EXPECT_EQ(message.compare(0, shown.size(), shown), 0) << "a start of the message";
    // UTF-8 continuation bytes have the form 10xxxxxx, so the byte after a proper cut must not
    // match it. A cut after 3 bytes would leave 0xBC next, and 0xBC & 0xC0 is 0x80. At full length
    // there is no next byte, hence the first test.
    EXPECT_TRUE(shown.size() == message.size() ||
                (static_cast<unsigned char>(message[shown.size()]) & 0xC0) != 0x80)
        << "no character cut";
    EXPECT_GE(shown.size(), last) << "the text only grows";
    last = shown.size();
  }
  EXPECT_EQ(text->GetText(), message);
}

TEST_F(TutorialModelTest, TapToContinueIgnoresTapsForItsDelay) {
  ServerVarsModel::tutorialTapToContinueDelaySecs = 1.0f;
  int taps = 0;
  model->ToggleDarkScreen(true);
  model->StartTapToContinue([&] { ++taps; }, nullptr, 0);
  platform::Button* button = model->darkScreenButton.Get();
  ASSERT_NE(button, nullptr);
  // The first tap, at 0.5 s, falls inside the 1 s delay and is dropped, not kept for later; the
  // second, at about 1.1 s, counts.
  engine.RunFor(0.5);
  button->Click();
  EXPECT_EQ(taps, 0);
  engine.RunFor(0.6);
  button->Click();
  EXPECT_EQ(taps, 1);
  model->StopTapToContinue();
  button->Click();
  EXPECT_EQ(taps, 1);
}

TEST_F(TutorialModelTest, FingersGoWhenTheirTutorialEndsAndWhenACriticalOneStarts) {
  ServerVarsModel::tutorialFingerDuration = 2;
  Register({T::Shop, T::PlayerTab, T::HelperTab});
  for (FakeTutorial* f : fakes) f->Init();
  model->ActivateTutorial(T::Shop);
  // Both fingers are made while Shop is Active. The untimed one goes when Shop ends; the timed one
  // outlives it and goes by its own clock of 2 s.
  TutorialFingerScript* own = model->CreateTutorialFinger({}, {}, false, true, false, nullptr);
  TutorialFingerScript* timed = model->CreateTutorialFinger({}, {}, true, true, true, nullptr);
  EXPECT_LT(timed->transform()->localScale().x, 0) << "mirrored";
  model->CompleteTutorial(T::Shop);
  engine.Step();
  EXPECT_EQ(model->LiveFingers().size(), 1u) << "the untimed one went with its tutorial";
  EXPECT_EQ(model->LiveFingers().front(), timed);
  engine.RunFor(2.1);
  EXPECT_TRUE(model->LiveFingers().empty()) << "the timed one after its time";
  (void)own;

  // With None as its id this finger has no tutorial whose end could take it away, so its removal
  // one frame later must come from the critical start.
  model->CreateTutorialFinger({}, {}, false, true, true, nullptr, T::None);
  model->QueueCriticalTutorial(T::PlayerTab);
  engine.Step();
  EXPECT_TRUE(model->LiveFingers().empty()) << "a critical start clears every finger";
  model->CreateTutorialFinger({}, {}, false, true, false, nullptr);
  model->ToggleDarkScreen(true);
  Fake(T::PlayerTab)->Abandon("test");
  engine.Step();
  EXPECT_TRUE(model->LiveFingers().empty());
  EXPECT_FALSE(model->darkScreen.Get()->activeSelf());
}

TEST_F(TutorialModelTest, TheCriticalTimeCountsOnlyWhileOneRuns) {
  Register({T::PlayerTab});
  Fake(T::PlayerTab)->Init();
  // One second before, one during and one after the run: a clock that did not stop at completion
  // would read 2, one that ran throughout 3. The tolerance leaves room for whole frames.
  engine.RunFor(1.0);
  EXPECT_EQ(model->criticalTutorialSeconds, 0);
  model->QueueCriticalTutorial(T::PlayerTab);
  engine.RunFor(1.0);
  model->CompleteTutorial(T::PlayerTab);
  engine.RunFor(1.0);
  EXPECT_NEAR(model->criticalTutorialSeconds, 1.0, 0.05);
}

TEST(TutorialTables, TheCriticalSetAndTheSwitchesFollowTheirTable) {
  const T critical[] = {T::PlayerTab,  T::HelperTab,  T::EquipmentTab, T::ArtifactTab,
                        T::PowerOfSwipe, T::AdrenalineRush, T::MakeItRain, T::ManaPotion,
                        T::Doom,       T::BossBattle, T::SkillPoint,   T::Tournament,
                        T::GorakGacha, T::GorakResearch};
  int count = 0;
  for (int v = -1; v <= 29; ++v) {
    const T id = static_cast<T>(v);
    const bool expected = std::find(std::begin(critical), std::end(critical), id) != std::end(critical);
    SCOPED_TRACE(v);
    EXPECT_EQ(TutorialModel::IsTutorialCritical(id), expected);
    count += expected;
  }
  // A repeated entry in the list, or one whose number lies outside -1 to 29, would leave this
  // count short of 14.
  EXPECT_EQ(count, 14);
  EXPECT_FALSE(TutorialModel::IsTutorialEnabled(T::None));
  EXPECT_TRUE(TutorialModel::IsTutorialEnabled(T::PlayerTab));
  // These checks read the switches as they stand, so a test that changes one must restore it.
  EXPECT_FALSE(TutorialModel::IsTutorialEnabled(T::PowerOfSwipe)) << "off by default";
  EXPECT_FALSE(TutorialModel::ShouldClosePanelsOnTutorialStart(T::GorakGacha));
  EXPECT_FALSE(TutorialModel::ShouldClosePanelsOnTutorialStart(T::GorakResearch));
  EXPECT_TRUE(TutorialModel::ShouldClosePanelsOnTutorialStart(T::PlayerTab));
}

TEST(TutorialFinger, BobsOutAndBackOncePerPeriod) {
  struct Case {
    float seconds;
    float expected;
  };
  // With both factors at 1 the offset follows sin(pi * seconds): out to 1 at half a second, back
  // to 0 at 1 s, and sin(pi / 4) = 0.7071 at a quarter.
  for (const Case& c : {Case{0, 0}, Case{0.5f, 1}, Case{1, 0}, Case{0.25f, 0.70710678f}}) {
    SCOPED_TRACE(c.seconds);
    EXPECT_NEAR(TutorialFingerScript::Offset(c.seconds, 1, 1), c.expected, 1e-5);
  }
  // The second argument is the rate and the third the reach: 0.25 s at rate 2 is halfway through a
  // bob, so the offset is the full 0.5. Swapped, they would give about 0.77.
  EXPECT_NEAR(TutorialFingerScript::Offset(0.25f, 2, 0.5f), 0.5f, 1e-5);
}

}  // namespace

namespace {

// In these cases the body hangs below for points above the middle of the view; the exact middle
// counts with the lower half.
TEST(TutorialBubblePlacement, ThePointSetsTheAnchorAndWhetherTheBodyHangsBelow) {
  struct Case {
    float x, y;
    float u, v;
    int e;
  };
  // A view 10 high and 5 wide around the origin.
  const Case cases[] = {{0, 0, 0.5f, 0.5f, 0},      {0, 3, 0.5f, 0.8f, 1},
                        {0, 9, 0.5f, 1.0f, 1},      {-2.5f, -5, 0, 0, 0},
                        {4, -1, 1.0f, 0.4f, 0},     {-1.25f, 2.5f, 0.25f, 0.75f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    // The 5 is half the view's height and 0.5 its width over its height, so half the width is 2.5.
    // A point becomes a share of the view held within 0 to 1: a y of 3 gives (3 + 5) / 10 = 0.8, a
    // y of 9 gives 1.4, held at 1.0, and an x of 4 gives 1.3, held at 1.0.
    TutorialBubble::Placement p = TutorialBubble::Place({c.x, c.y, 0}, {0, 0, 0}, 5, 0.5f);
    EXPECT_NEAR(p.u, c.u, 1e-5);
    EXPECT_NEAR(p.v, c.v, 1e-5);
    EXPECT_EQ(p.e, c.e);
  }
}

TEST_F(TutorialModelTest, ABubbleRefreshesItsLayoutOncePerFrameOfNewLinesAndGoesOnTap) {
  TutorialBubble* bubble = TutorialBubble::Create(nullptr);
  bubble->Init({0, 0, 0}, 0, 0);
  // Read after Init so that layouts made while setting up do not count. AddText leaves the work to
  // the next frame: three lines raise the counter by 1, and a frame without new lines leaves it
  // alone.
  const int before = bubble->layoutRefreshes;
  for (const char* text : {"one", "two", "three"}) {
    bubble->AddText(text, 0.2f, platform::TextAnchor::MiddleCenter);
  }
  engine.Step();
  EXPECT_EQ(bubble->layoutRefreshes, before + 1);
  engine.Step();
  EXPECT_EQ(bubble->layoutRefreshes, before + 1);
  // The handle reads null once the bubble is destroyed, which the raw pointer could not show.
  platform::Handle<TutorialBubble> handle(bubble);
  engine.RunFor(10);
  EXPECT_NE(handle.Get(), nullptr) << "a duration of 0 stays until a tap";
  bubble->OnTap();
  engine.Step();
  EXPECT_EQ(handle.Get(), nullptr);
}

// The factory's bubble stands in no parent and no panel list, points where it was asked, fits its
// background to its lines and, with a duration, goes by itself.
TEST_F(TutorialModelTest, TheFactorysBubblePointsAtItsPointAndGoesAfterItsDuration) {
  TutorialBubble* bubble = PanelFactory::CreateTutorialBubble({1.0f, -2.0f, 0}, 3, -0.5f);
  ASSERT_NE(bubble, nullptr);
  platform::Handle<TutorialBubble> handle(bubble);
  EXPECT_EQ(bubble->transform()->parent(), nullptr);
  EXPECT_TRUE(PanelModel::allPanels().empty());
  const platform::Vector3 tip = bubble->pointerTransform->transform()->position();
  EXPECT_FLOAT_EQ(tip.x, 1.0f);
  EXPECT_FLOAT_EQ(tip.y, -2.0f);
  EXPECT_FLOAT_EQ(tip.z, -0.5f);
  // The background is refitted to the body as it grows by a line.
  const platform::Sprite* back =
      bubble->bubbleBackground->gameObject()->GetComponent<platform::Sprite>();
  ASSERT_NE(back, nullptr);
  // Read while the bubble has no line. An empty body is as high as one with a single line, so the
  // two lines below add the height of one, 0.45.
  const float oneLine = back->scale.y;
  bubble->AddText("one", 0.2f, platform::TextAnchor::MiddleCenter);
  bubble->AddText("two", 0.2f, platform::TextAnchor::MiddleCenter);
  engine.Step();
  EXPECT_NEAR(back->scale.y - oneLine, 0.45f, 1e-4f) << "one line more than the empty bubble";
  EXPECT_NEAR(back->scale.x, 4.0f, 1e-4f);
  // The duration asked for is 3 s: 2.5 s is still within it and the next second passes it.
  engine.RunFor(2.5);
  EXPECT_NE(handle.Get(), nullptr);
  engine.RunFor(1.0);
  EXPECT_EQ(handle.Get(), nullptr);
}

}  // namespace

#include "tutorials/PerkTutorials.h"

namespace {

TEST(PerkTutorialRules, TheStageAndManaTriggersFollowTheirThresholds) {
  struct Stage {
    int current, max, threshold;
    bool reached;
  };
  // Both the current and the max stage must reach the threshold, and meeting it exactly is enough:
  // 19 with a max of 25 fails, and so does 25 with a max of 19.
  for (const Stage& c : {Stage{20, 20, 20, true}, Stage{19, 25, 20, false},
                         Stage{25, 19, 20, false}, Stage{40, 40, 20, true}}) {
    SCOPED_TRACE(testing::Message() << c.current << "/" << c.max);
    EXPECT_EQ(PerkTutorialRules::ReachedStage(c.current, c.max, c.threshold), c.reached);
  }
  struct Mana {
    float mana, cap;
    bool low;
  };
  // Mana is low at or under the given share of the cap: 30 of 100 counts, 0.31 of 1 does not. A
  // cap of 0 is not low, although 0 is no more than 0.3 * 0.
  for (const Mana& c : {Mana{0.3f, 1, true}, Mana{0.31f, 1, false}, Mana{30, 100, true},
                        Mana{0, 0, false}, Mana{10, 100, true}}) {
    SCOPED_TRACE(testing::Message() << c.mana << "/" << c.cap);
    EXPECT_EQ(PerkTutorialRules::ManaLow(c.mana, c.cap, 0.3f), c.low);
  }
}

TEST_F(TutorialModelTest, WithTheDefaultSwitchesNoPerkTutorialEverStarts) {
  model->BuildRegistry();
  // Shows that the tutorial is registered, so its None below comes from the switch and not from a
  // missing entry.
  ASSERT_NE(model->GetTutorial(TutorialID::PowerOfSwipe), nullptr);
  model->SaveFileLoadedHandler();
  for (T id : {T::PowerOfSwipe, T::AdrenalineRush, T::MakeItRain, T::ManaPotion}) {
    SCOPED_TRACE(EnumName(id));
    EXPECT_FALSE(TutorialModel::IsTutorialEnabled(id));
    EXPECT_EQ(Status(id), S::None);
  }
}

}  // namespace

namespace {

// The dark screen dims in over 0.3 s rather than at once.
TEST_F(TutorialModelTest, TheDarkScreenFadesIn) {
  model->ToggleDarkScreen(true);
  auto* dark = model->darkScreen.Get()->GetComponent<platform::Sprite>();
  ASSERT_NE(dark, nullptr);
  // The fade ends at an opacity of 0.5. A steady rise over 0.3 s would stand near 0.17 here, while
  // a screen shown at once would read 0.5 and fail.
  engine.RunFor(0.1);
  EXPECT_GT(dark->color.a, 0.05f);
  EXPECT_LT(dark->color.a, 0.4f) << "still coming in";
  engine.RunFor(0.4);
  EXPECT_FLOAT_EQ(dark->color.a, 0.5f);
  // Hiding is immediate: the object is inactive before another frame runs.
  model->ToggleDarkScreen(false);
  EXPECT_FALSE(model->darkScreen.Get()->activeSelf());
}

}  // namespace
