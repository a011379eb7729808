// The welcome-back panel: opening on a credited absence, merging, collecting with and without
// the video, the hidden offer, a stale clock, and the no-progress panel's check box.
#include <gtest/gtest.h>

#include "battle/swordmaster/PlayerController.h"
#include "foundation/ZVToolNumber.h"
#include "platform/gfx/Sprite.h"
#include "prestige/ui/welcome/WelcomeBackNoProgressPanelScript.h"
#include "prestige/ui/welcome/WelcomeBackPanelScript.h"
#include "prestige/ui/welcome/WelcomeBackTestFixture.h"
#include "server/ServerVarsModel.h"
#include "ui/AlertPanelScript.h"
#include "ui/OptionsController.h"

namespace {

class WelcomeBackPanelTest : public prestige_test::WelcomeBackFixture {
 protected:
  static bool Active(const platform::Handle<platform::GameObject>& group) {
    return group.Get() != nullptr && group->activeSelf();
  }
  static bool Active(const platform::Handle<platform::Button>& button) {
    return button.Get() != nullptr && button->gameObject()->activeSelf();
  }
  static std::string Text(const platform::Handle<RichTextLabel>& label) {
    return label.Get() ? label->GetText() : std::string("<none>");
  }
  // A video that plays to its end whenever one is asked for.
  void VideosAreWatched() {
    AdsHooks::Get().isAdLoaded = [] { return true; };
    // Calls done at once, so the video is already watched when ClickVideo returns and no test has
    // to wait.
    AdsHooks::Get().showVideo = [](AdsPlacement, std::function<void(bool)> done) { done(true); };
  }
  // Goes through the real button: with a video available, the first click plays it and the next
  // one collects.
  void ClickVideo(WelcomeBackPanelScript* panel) { panel->videoButton->Click(); }
};

TEST_F(WelcomeBackPanelTest, AnAbsenceOpensOnePanelAndAFurtherOneMergesIntoIt) {
  inactive->AdvanceStage(3600);
  WelcomeBackPanelScript* panel = WelcomePanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(WelcomeBackPanelScript::OpenPanel(), panel);
  EXPECT_EQ(Text(panel->stagesAdvancedCountText), "105");
  EXPECT_EQ(Text(panel->videoStagesAdvancedCountText), "105");
  EXPECT_EQ(Text(panel->goldCountText),
            ZVTool::ShowDoubleInShortString(inactive->GetUncollectedInactiveGold(false)));
  // The offer kind is random, so the test remembers the drawn one and later checks that the merge
  // did not draw again.
  const WelcomeBackRewardType drawn = panel->rewardType;

  inactive->AdvanceStage(3600);
  ASSERT_EQ(WelcomePanel(), panel);
  // 3600 + 3600 seconds. The start stage comes from the second absence, which went from 105 to
  // 110.
  EXPECT_FLOAT_EQ(panel->advanceInfo.TimeElapsed, 7200);
  EXPECT_EQ(panel->advanceInfo.InitialStage, 105);
  EXPECT_EQ(panel->advanceInfo.StageReached, 110);
  EXPECT_EQ(Text(panel->stagesAdvancedCountText), "110");
  EXPECT_EQ(panel->rewardType, drawn);
  // The gold of both absences waits.
  EXPECT_EQ(Text(panel->goldCountText),
            ZVTool::ShowDoubleInShortString(inactive->GetUncollectedInactiveGold(false)));
}

TEST_F(WelcomeBackPanelTest, TheCollectButtonPaysTheNormalGoldOnceAndClosesThePanel) {
  inactive->AdvanceStage(3600);
  WelcomeBackPanelScript* panel = WelcomePanel();
  ASSERT_NE(panel, nullptr);
  // Both buttons stand in the interface's button frames, as the other panels' do.
  const struct {
    platform::GameObject* button;
    const char* frame;
  } faces[] = {{panel->noButton->gameObject(), "buttonBlue"},
               {panel->videoButton->gameObject(), "buttonGreen"}};
  for (const auto& face : faces) {
    const auto* sprite = face.button->GetComponent<platform::Sprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->spriteName(), face.frame);
  }
  // Both amounts are read before the tap, since collecting empties the store.
  const ZVDouble normal = inactive->GetUncollectedInactiveGold(false);
  const ZVDouble before = player->wallet().gold;
  std::vector<bool> collected;
  auto connection =
      panel->RewardCollectedDelegate.Connect([&](bool video) { collected.push_back(video); });
  panel->NoButtonHandler();
  panel->NoButtonHandler();  // a second tap before the panel goes pays nothing more
  EXPECT_EQ(player->wallet().gold, before + normal);
  // Asked with the video's share included: taking the normal gold also gives up the video gold, so
  // it cannot be claimed later.
  EXPECT_EQ(inactive->GetUncollectedInactiveGold(true), ZVDouble::Zero);
  // One entry proves that the second tap fired no event, and false that the video bonus was not
  // taken.
  EXPECT_EQ(collected, std::vector<bool>{false});
  EXPECT_EQ(WelcomePanel(), nullptr);
  // This stage was reached when the absence was credited; the collect button itself moves none.
  EXPECT_EQ(stages->currentStage, 105);
}

TEST_F(WelcomeBackPanelTest, OfflineGoldBelowOneIsCreditedWhole) {
  // A fraction shows whether the payment rounds: a cut to whole numbers would pay 0 here.
  inactive->uncollectedInactiveGold = ZVDouble(0.4);
  InactiveAdvancementInfo walk{100, 100, 0, 0, 900};
  // Made directly through the factory, which allows a chosen walk and gold without an absence to
  // produce them.
  WelcomeBackPanelScript* panel = PanelFactory::CreateWelcomeBackPanel(walk, walk);
  ASSERT_NE(panel, nullptr);
  const ZVDouble before = player->wallet().gold;
  panel->NoButtonHandler();
  EXPECT_EQ(player->wallet().gold, before + ZVDouble(0.4));
  EXPECT_EQ(inactive->GetUncollectedInactiveGold(true), ZVDouble::Zero);
}

TEST_F(WelcomeBackPanelTest, AWatchedVideoTakesTheVideoWalkAndBothGoldAmounts) {
  inactive->AdvanceStage(3600);
  WelcomeBackPanelScript* panel = WelcomePanel();
  ASSERT_NE(panel, nullptr);
  // Starts at a value no count can have, so a handler that never ran is told apart from one that
  // was given zero.
  int goraks = -1;
  inactive->applySpecialGorakEffects = [&](int g) { goraks = g; };
  const ZVDouble both = inactive->GetUncollectedInactiveGold(true);
  const ZVDouble before = player->wallet().gold;
  VideosAreWatched();
  ClickVideo(panel);
  // The first click only watches the video; the gold check below confirms that nothing is paid
  // until the second.
  ASSERT_TRUE(panel->IsVideoCollectible());
  // The watched video is the only way out now.
  EXPECT_FALSE(Active(panel->noButton));
  EXPECT_FALSE(Active(panel->smallCloseButton));
  EXPECT_TRUE(Active(panel->videoButtonHolder));
  EXPECT_EQ(player->wallet().gold, before);
  ClickVideo(panel);
  EXPECT_EQ(player->wallet().gold, before + both);
  // Both walks end at 105 here, so the stage alone does not show which one was paid. The kills and
  // the Gorak count do.
  EXPECT_EQ(stages->currentStage, 105);
  EXPECT_EQ(kills, 10);
  EXPECT_EQ(goraks, 65);
  EXPECT_EQ(WelcomePanel(), nullptr);
}

TEST_F(WelcomeBackPanelTest, AVideoNotWatchedPaysNothingAndKeepsBothButtons) {
  inactive->AdvanceStage(3600);
  WelcomeBackPanelScript* panel = WelcomePanel();
  ASSERT_NE(panel, nullptr);
  const ZVDouble before = player->wallet().gold;
  // The panel must come through a failed video unchanged, with the normal collection still on
  // offer.
  ClickVideo(panel);  // the default ad service has no video
  EXPECT_FALSE(panel->IsVideoCollectible());
  EXPECT_TRUE(Active(panel->noButton));
  EXPECT_TRUE(Active(panel->videoButtonHolder));
  EXPECT_EQ(player->wallet().gold, before);
  EXPECT_NE(WelcomePanel(), nullptr);
}

TEST_F(WelcomeBackPanelTest, AFreePlacementIsCollectibleAtOnce) {
  // Set before the absence, so that the panel is already free to collect when it is built.
  AdsHooks::Get().canSkipPlacement = [](AdsPlacement p) {
    return p == AdsPlacement::WelcomeBackPanel;
  };
  inactive->AdvanceStage(3600);
  WelcomeBackPanelScript* panel = WelcomePanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsVideoCollectible());
  EXPECT_FALSE(Active(panel->noButton));
  EXPECT_FALSE(Active(panel->smallCloseButton));
  const ZVDouble both = inactive->GetUncollectedInactiveGold(true);
  const ZVDouble before = player->wallet().gold;
  // One click is enough here, since there is no video to watch first.
  ClickVideo(panel);
  EXPECT_EQ(player->wallet().gold, before + both);
}

// The cases cover both halves of the rule: the offer hides only if gold and stages both add
// nothing. The first two differ by one stage, 100 against 101, which puts the edge at the current
// stage. In the third nothing is held, and stored gold cannot be less than zero, so the offer
// stays.
TEST_F(WelcomeBackPanelTest, TheOfferHidesWhenItAddsNeitherGoldNorStages) {
  struct Case {
    const char* name;
    double held;
    int videoReached;
    bool hidden;
  } cases[] = {
      {"more gold held, no further stage", 1e30, 100, true},
      {"more gold held, a further stage", 1e30, 101, false},
      {"less gold held", 0, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->wallet().gold = ZVDouble(c.held);
    inactive->uncollectedInactiveGold = ZVDouble(500);
    inactive->uncollectedInactiveGoldVideo = ZVDouble(100);
    InactiveAdvancementInfo normal{100, 100, 0, 0, 900};
    InactiveAdvancementInfo video{100, c.videoReached, 0, 0, 1080};
    WelcomeBackPanelScript* panel = PanelFactory::CreateWelcomeBackPanel(normal, video);
    ASSERT_NE(panel, nullptr);
    // Init drew the kind at random, and the all-skills kind never hides. Forcing the default makes
    // the outcome certain, but the buttons must then be refreshed by hand.
    panel->rewardType = WelcomeBackRewardType::Default;
    panel->UpdateButtons();
    EXPECT_EQ(panel->ShouldHideVideoBonuses(), c.hidden);
    EXPECT_EQ(Active(panel->videoGoldHolder), !c.hidden);
    EXPECT_EQ(Active(panel->videoStagesAdvancedHolder), !c.hidden);
    EXPECT_EQ(Active(panel->videoButtonHolder), !c.hidden);
    // The collect button stays in every case, because no video has been watched.
    EXPECT_TRUE(Active(panel->noButton));
    // Removed at once, so each case starts without the panel of the one before.
    platform::GameObject::DestroyImmediate(panel->gameObject());
  }
}

// Walks to 105 against no tournament, a reported 105 and a reported 200. The middle case shows
// that drawing level is enough. The labels are compared with the string ids themselves.
TEST_F(WelcomeBackPanelTest, TheMessageFollowsTheTournament) {
  struct Case {
    std::optional<int> reported;
    const char* message;
  } cases[] = {{std::nullopt, "WELCOME_BACK_DEFAULT"},
               {105, "WELCOME_BACK_TOURNAMENT"},
               {200, "WELCOME_BACK_DEFAULT"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    PrestigeHooks::Get().activeTournamentProgress = [&] { return c.reported; };
    InactiveAdvancementInfo walk{100, 105, 55, 0, 3600};
    WelcomeBackPanelScript* panel = PanelFactory::CreateWelcomeBackPanel(walk, walk);
    ASSERT_NE(panel, nullptr);
    // The all-skills message outranks the tournament one, so a random draw of that kind would hide
    // what is tested here.
    panel->rewardType = WelcomeBackRewardType::Default;
    panel->UpdateMessages();
    EXPECT_EQ(Text(panel->messageText), c.message);
    platform::GameObject::DestroyImmediate(panel->gameObject());
  }
}

// The claim is paid whole or not at all: a stale clock whose sync fails moves no stage, pays no
// gold and credits no Gorak, and the panel stays open to try again.
TEST_F(WelcomeBackPanelTest, AFailedClockSyncKeepsTheWholeClaim) {
  inactive->AdvanceStage(3600);
  WelcomeBackPanelScript* panel = WelcomePanel();
  ASSERT_NE(panel, nullptr);
  // Exactly at the limit, which already counts as needing a sync.
  double days = ServerVarsModel::inactiveGoldMinSyncDays;
  bool online = false;
  int syncs = 0;
  inactive->daysSinceTimeSync = [&] { return days; };
  // Answers at once, by failure while offline. When online it resets the age before calling ok,
  // because the panel asks again whether a sync is needed when it repeats the claim.
  inactive->syncServerTime = [&](std::function<void()> ok, std::function<void()> fail) {
    ++syncs;
    if (!online) return fail();
    days = 0;
    ok();
  };
  int goraks = 0;
  inactive->applySpecialGorakEffects = [&](int) { ++goraks; };
  VideosAreWatched();
  ClickVideo(panel);
  ASSERT_TRUE(panel->IsVideoCollectible());
  // Taken after the video is watched and before the claim, so both attempts are measured against
  // the same amounts.
  const ZVDouble both = inactive->GetUncollectedInactiveGold(true);
  const ZVDouble before = player->wallet().gold;

  ClickVideo(panel);
  EXPECT_EQ(syncs, 1);
  // The same panel must still be open, with its watched video, for the second attempt.
  EXPECT_EQ(WelcomePanel(), panel);
  EXPECT_EQ(player->wallet().gold, before);
  EXPECT_EQ(inactive->GetUncollectedInactiveGold(true), both);
  EXPECT_EQ(kills, 0);  // the video walk's ten kills are not taken
  EXPECT_EQ(goraks, 0);
  EXPECT_EQ(Open<AlertPanelScript>().size(), 1u);

  // No new video is watched: this click succeeds only if the failed attempt released the panel's
  // guard and left the video collectible.
  online = true;
  ClickVideo(panel);
  EXPECT_EQ(player->wallet().gold, before + both);
  EXPECT_EQ(kills, 10);
  // Counts calls, not Goraks: the effects are applied once over both attempts.
  EXPECT_EQ(goraks, 1);
  EXPECT_EQ(WelcomePanel(), nullptr);
}

TEST_F(WelcomeBackPanelTest, ThePanelBlocksAttacksUntilItIsDestroyed) {
  // Has to exist before the absence, because the panel switches the flag once, while it opens.
  auto* controller =
      platform::GameObject::Create("PlayerController")->AddComponent<PlayerController>();
  inactive->AdvanceStage(3600);
  WelcomeBackPanelScript* panel = WelcomePanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(controller->canAttack);
  // Destroyed without collecting, to show that the release hangs on destruction and not on
  // payment.
  platform::GameObject::DestroyImmediate(panel->gameObject());
  EXPECT_TRUE(controller->canAttack);
  platform::GameObject::DestroyImmediate(controller->gameObject());
}

TEST_F(WelcomeBackPanelTest, TheNoProgressCheckBoxFlipsTheStoredOption) {
  auto* options =
      platform::GameObject::Create("OptionsController")->AddComponent<OptionsController>();
  WelcomeBackPanelNoProgressScript* panel = PanelFactory::CreateWelcomeBackNoProgressPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(options->welcomeScreenNoProgressOff);
  EXPECT_FALSE(panel->disableNoProgressWindowCheckMark->activeSelf());
  // The option goes from false to true and back to false, and the mark must follow it. Two clicks
  // are needed to tell a flip from a setter that always stores the same value.
  panel->CheckBoxClicked();
  EXPECT_TRUE(options->welcomeScreenNoProgressOff);
  EXPECT_TRUE(panel->disableNoProgressWindowCheckMark->activeSelf());
  panel->CheckBoxClicked();
  EXPECT_FALSE(options->welcomeScreenNoProgressOff);
  EXPECT_EQ(Text(panel->noProgressTextTitle), "WELCOME_BACK_NO_PROGRESS_TITLE");
  platform::GameObject::DestroyImmediate(options->gameObject());
}

}  // namespace
