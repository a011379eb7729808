// The pet screens through the real loading and play scenes: the pet tab lists the owned pets and
// equips one from its cell, its egg button hatches through the server's reply, its quest button
// opens the quest list, whose offer leads to the team screen that sends the team, and the finished
// quest's power is used from its row.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "battle/specials/QTEController.h"
#include "battle/swordmaster/PlayerController.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "pets/PetController.h"
#include "pets/PetHooks.h"
#include "pets/PetModel.h"
#include "pets/PetObject.h"
#include "pets/PetQuestModel.h"
#include "pets/PetQuestPetAnimator.h"
#include "pets/ui/PetPanels.h"
#include "pets/ui/PetPowerInfoItem.h"
#include "pets/ui/PetQuestPetSelector.h"
#include "pets/ui/PetQuestPetSelectorPanel.h"
#include "pets/ui/PetQuestRarityListItem.h"
#include "pets/ui/PetTabScript.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/services/FakeRewardedAds.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiEventSystem.h"
#include "presentation/FadeScript.h"
#include "server/ServerVarsModel.h"
#include "startup/StartupTestSupport.h"
#include "testing/HookSnapshot.h"
#include "testing/ScreenPress.h"
#include "ui/AdsHooks.h"
#include "ui/MenuBar.h"
#include "ui/PanelModel.h"
#include "ui/RewardedVideoButton.h"
#include "ui/RichTextLabel.h"
#include "ui/ScreenBlocker.h"
#include "ui/autoplay/ScriptedStrategy.h"

namespace {

using platform::Json;

// Each test starts with the real scenes loaded and the pet tab open, and works through the
// singletons those scenes created. Tests call the model directly to set a state, press widgets to
// act on it, and answer the captured requests by hand through transport.
class PetScreensWiringTest : public startup_test::StartupTest {
 protected:
  // Touches reach the widgets, as on a device, laid out as drawn.
  platform::Connection widgets_ = platform::UiEventSystem::Attach(engine.engine());
  startup_test::LaidOutAsDrawn laidOut_;
  // The members above are built with the fixture, so touches are already attached when the scenes
  // load here. A failed ASSERT in SetUp keeps the test body from running, so the bodies may use
  // pets and tab without checking them again.
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    // The blocks of the load's replies, which nobody answers here, would take the finger.
    ScreenBlocker::Reset();
    // Read only after the scenes have loaded, since the tab is an object of the play scene.
    pets = PetModel::instance();
    tab = PetTabScript::instance();
    ASSERT_NE(pets, nullptr);
    ASSERT_NE(tab, nullptr) << "the pet tab stands in the play scene";
    ASSERT_TRUE(PressMenuTab(Tab::TabPet));
  }
  void TearDown() override {
    // The threshold is a static, so a test's change would carry over into the next test of the
    // same process. It is put back here and not in the test, because TearDown also runs when a
    // failed ASSERT has left the body early.
    ServerVarsModel::petQuestsTotalPetsRequired = savedQuestLevels_;
    StartupTest::TearDown();
  }

  // One quest as the server describes it, not yet sent: one pet of total level 1 will do, the
  // quest lasts 300 seconds and its power 600. Tests reach the later states by adding a start time
  // in the past, so 100 seconds ago is under way and 400 seconds ago is finished.
  static Json Offer(const std::string& id) {
    return {{"quest_id", id},
            {"difficulty", 2},
            {"dispatch_requirements",
             {{"num_pets", 1}, {"total_level", 1}, {"specific_pets", Json::array()}}},
            {"pet_power",
             {{"power_id", "TapFury"},
              {"bonus_type", "TapDamage"},
              {"bonus_amount", 2},
              {"duration_in_seconds", 600},
              {"level", 0},
              {"base_xp_reward", 10}}},
            {"quest_duration_in_seconds", 300}};
  }

  PetModel* pets = nullptr;
  PetTabScript* tab = nullptr;

 private:
  // The initialiser runs as the fixture is built, before SetUp and before a test can change the
  // static, so it holds the value to go back to.
  int savedQuestLevels_ = ServerVarsModel::petQuestsTotalPetsRequired;
};

// Best first goes by level here: Pet2 with three levels stands before Pet3 with two, and being
// equipped does not earn the first place, since the first cell is still unequipped when checked.
TEST_F(PetScreensWiringTest, TheTabListsThePetsBestFirstAndEquipsOneFromItsCell) {
  const PetID starter = pets->ActiveVisiblePet;
  ASSERT_NE(starter, PetID::None) << "a new game fights with its starting pet";
  ASSERT_NE(tab->FindCell(starter), nullptr);
  EXPECT_EQ(tab->FindCell(starter)->status, PetCellStatus::Equipped);
  pets->AddPetLevels(PetID::Pet2, 3);
  pets->AddPetLevels(PetID::Pet3, 2);
  // Read after both level changes, so that only the step is measured: it has to add one rebuild,
  // not one for each change.
  const int before = tab->rebuilds;
  engine.Step();
  EXPECT_EQ(tab->rebuilds, before + 1) << "two level changes in a frame make one rebuild";
  ASSERT_GE(tab->Cells().size(), 3u);
  EXPECT_EQ(tab->Cells()[0].petID, PetID::Pet2);
  EXPECT_EQ(tab->Cells()[1].petID, PetID::Pet3);
  // This pointer is used only up to the switch press. The checks after it look the cell up again,
  // so they hold even if equipping the pet rebuilds the list.
  const PetCell* cell = tab->FindCell(PetID::Pet2);
  ASSERT_EQ(cell->status, PetCellStatus::Unequipped);
  EXPECT_PRESS(engine, cell->switchPetButton.Get());
  EXPECT_EQ(pets->ActiveVisiblePet, PetID::Pet2);
  EXPECT_EQ(tab->FindCell(PetID::Pet2)->status, PetCellStatus::Equipped);
  EXPECT_PRESS(engine, tab->FindCell(PetID::Pet2)->petInfoButton.Get());
  auto* info = platform::GameObject::FindObjectOfType<PetInfoPanelScript>();
  ASSERT_NE(info, nullptr) << "the cell's detail button opens the pet's panel";
  EXPECT_EQ(info->petID, PetID::Pet2);
}

// LookOf works out a cell's look from the pet and the status alone, so the table can try states
// that the pets are not in. Only the last lines check that the cells on the screen really wear
// that look.
TEST_F(PetScreensWiringTest, ACellsSpritesFollowItsStatus) {
  const PetID visible = pets->ActiveVisiblePet;
  pets->AddPetLevels(PetID::Pet5, 1);
  pets->AddPetLevels(PetID::SeasonalPet1, 1);
  // Pet5 and SeasonalPet1 were given one level each, so the share of level 1 applies to them. An
  // unequipped pet's last number starts at a half and grows with the share: a share of 0.2 would
  // give 0.5 + 0.5 * 0.2 = 0.6, and a full share gives 1.
  const float share = PetInfo::GetPassivePercentage(1);
  struct Case {
    const char* name;
    PetID pet;
    PetCellStatus status;
    PetCellLook look;
  };
  const std::string v(EnumName(visible));
  const Case cases[] = {
      {"the visible pet",
       visible,
       PetCellStatus::Equipped,
       {v, "BgRegularPetSelected", "IconOpenEye", 1}},
      {"a pet on a quest",
       PetID::Pet5,
       PetCellStatus::OnQuest,
       {"Pet5Gray", "BgRegularPetUnselected", "", 1}},
      {"a pet at rest",
       PetID::Pet5,
       PetCellStatus::Unequipped,
       {"Pet5", "BgRegularPetUnselected", "", 0.5f + 0.5f * share}},
      {"a season pet",
       PetID::SeasonalPet1,
       PetCellStatus::Unequipped,
       {"SeasonalPet1", "BgTranscendencePetUnselected", "", 0.5f + 0.5f * share}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PetTabScript::LookOf(c.pet, c.status), c.look);
  }
  engine.Step();
  ASSERT_NE(tab->FindCell(visible), nullptr);
  EXPECT_EQ(tab->FindCell(visible)->icon.Get()->spriteName(), v) << "the cell wears its look";
  EXPECT_TRUE(tab->FindCell(visible)->eyeIcon.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(tab->FindCell(PetID::Pet5)->eyeIcon.Get()->gameObject()->activeSelf());
}

TEST_F(PetScreensWiringTest, LeavingTheTabMarksNewPetsSeenAndRebuildsOnlyWhenOneWasNew) {
  // Clears the marks the new game came with, so that Pet7 is the only new pet and the one reason
  // for the rebuild counted below.
  pets->MarkAllAsSeen();
  pets->AddPetLevels(PetID::Pet7, 1);
  engine.Step();
  ASSERT_NE(tab->FindCell(PetID::Pet7), nullptr);
  EXPECT_TRUE(tab->FindCell(PetID::Pet7)->newMark) << "a pet just found is marked new";
  int before = tab->rebuilds;
  ASSERT_TRUE(PressMenuTab(Tab::TabPlayer));
  EXPECT_FALSE(pets->GetPetInfo(PetID::Pet7)->isNew);
  EXPECT_EQ(tab->rebuilds, before + 1) << "the marks go with a rebuild";
  ASSERT_TRUE(PressMenuTab(Tab::TabPet));
  // Counted again after coming back to the tab, so that a rebuild made on entering would not be
  // mistaken for one made on leaving.
  before = tab->rebuilds;
  ASSERT_TRUE(PressMenuTab(Tab::TabPlayer));
  EXPECT_EQ(tab->rebuilds, before) << "nothing was new, so nothing is rebuilt";
}

// The egg count takes effect on the button at once, while the list of cells follows a frame later.
// That is why the button is checked without a step and the new cell only after one.
TEST_F(PetScreensWiringTest, TheTabsEggButtonHatchesWithTheRepliesLevels) {
  pets->SetNumberOfEggs(1);
  ASSERT_TRUE(tab->eggSlotsButton.Get()->interactable);
  // Drops the requests left from the load, so that what is answered or counted next comes from the
  // press. Answer returns false when no such request waits, so the ASSERT on it also proves that
  // the press sent one.
  transport->pending.clear();
  EXPECT_PRESS(engine, tab->eggSlotsButton.Get());
  ASSERT_TRUE(transport->Answer(
      "/pet/collect", 200,
      R"({"did_collect":true,"reward":[{"id":"Pet4","level":2}],"last_collected":"05/01/2026 12:00:00"})"));
  EXPECT_EQ(pets->GetPetInfo(PetID::Pet4)->Level(), 2);
  EXPECT_FALSE(tab->eggSlotsButton.Get()->interactable) << "no egg is left";
  engine.Step();
  EXPECT_NE(tab->FindCell(PetID::Pet4), nullptr) << "the hatched pet has its cell";
}

// Where videos cannot be skipped, the day's ad eggs come by a video: the video button stands in
// the collect button's place, a watched video asks the server for one egg, and the next egg takes
// a video of its own; with none left the collect button counts down to midnight.
class PetAdEggVideoTest : public startup_test::StartupTest {
 protected:
  platform::Connection widgets_ = platform::UiEventSystem::Attach(engine.engine());
  startup_test::LaidOutAsDrawn laidOut_;
  void SetUp() override {
    StartupTest::SetUp();
    platform::Services::Install(std::make_unique<platform::FakeRewardedAds>());
    ASSERT_TRUE(LoadRealScenes());
    ScreenBlocker::Reset();
    ASSERT_TRUE(PressMenuTab(Tab::TabPet));
  }
};

TEST_F(PetAdEggVideoTest, AWatchedVideoHatchesOneAdEggAndTheNextTakesAnotherVideo) {
  PetModel* pets = PetModel::instance();
  PetTabScript* tab = PetTabScript::instance();
  ASSERT_NE(pets, nullptr);
  ASSERT_NE(tab, nullptr);
  pets->isInABGroup = true;
  pets->SetNumberOfAdEggs(2);
  engine.Step(3);  // the stand-in ad loads
  platform::Button* video = tab->adEggVideoButton.Get();
  RewardedVideoButton* player = tab->rewardedVideoButton.Get();
  ASSERT_NE(video, nullptr);
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(video->gameObject()->activeInHierarchy());
  EXPECT_FALSE(tab->adEggButton.Get()->gameObject()->activeInHierarchy())
      << "the video stands in the collect button's place";
  transport->pending.clear();
  EXPECT_PRESS(engine, video);
  EXPECT_EQ(transport->Count("/pet/ad_collect"), 0) << "no egg before the video";
  // The press asks for the server's time first, and the video goes on once that reply is in. The
  // reply carries the device's own time, so the two clocks agree. No egg is requested until the
  // steps after it have let the video finish.
  ASSERT_TRUE(transport->Answer(
      "/server_time", 200,
      R"({"server_time": ")" + ZVTime::DeviceUtcNow().ToString("s") + R"("})"));
  engine.Step(5);
  EXPECT_EQ(transport->Count("/pet/ad_collect"), 1) << "the watched video asks for one egg";
  ASSERT_TRUE(transport->Answer("/pet/ad_collect", 200,
                                R"({"did_collect":true,"reward":[{"id":"Pet4","level":3}]})"));
  engine.Step();
  // The reply gives Pet4 three levels and uses up one of the two eggs. The one left keeps the
  // video button in place, but the watched video is spent and cannot collect it.
  EXPECT_EQ(pets->GetPetInfo(PetID::Pet4)->Level(), 3);
  EXPECT_EQ(pets->NumberOfAdEggs(), 1);
  EXPECT_FALSE(player->IsCollectible()) << "the next egg takes a video of its own";
  EXPECT_TRUE(video->gameObject()->activeInHierarchy());
  // With no egg left the two buttons change places: the video goes and the collect button returns,
  // idle.
  pets->SetNumberOfAdEggs(0);
  engine.Step();
  EXPECT_FALSE(video->gameObject()->activeInHierarchy());
  platform::Button* collect = tab->adEggButton.Get();
  EXPECT_TRUE(collect->gameObject()->activeInHierarchy());
  EXPECT_FALSE(collect->interactable) << "no egg left today";
}

// A player who may skip the video (VIP) collects an ad egg from the collect button at once.
TEST_F(PetAdEggVideoTest, APlayerWhoMaySkipTheVideoCollectsAtOnce) {
  testing_support::HookSnapshot<AdsHooks> ads;
  // Only the pet egg placement may be skipped, so the test does not lean on a skip granted to
  // other videos.
  AdsHooks::Get().isVIPSkip = [](AdsPlacement p) { return p == AdsPlacement::VideoPetEgg; };
  PetModel* pets = PetModel::instance();
  PetTabScript* tab = PetTabScript::instance();
  ASSERT_NE(pets, nullptr);
  ASSERT_NE(tab, nullptr);
  pets->isInABGroup = true;
  pets->SetNumberOfAdEggs(2);
  engine.Step();
  EXPECT_FALSE(tab->adEggVideoButton.Get()->gameObject()->activeInHierarchy()) << "no video";
  platform::Button* collect = tab->adEggButton.Get();
  ASSERT_TRUE(collect->gameObject()->activeInHierarchy());
  transport->pending.clear();
  EXPECT_PRESS(engine, collect);
  // Unlike the video test, no server time is answered and no frame is run between the press and
  // this count: the request leaves within the press itself.
  EXPECT_EQ(transport->Count("/pet/ad_collect"), 1) << "the egg is asked for at once";
}

// The endgame eggs' button is the running season's: hidden outside it, shown but idle once it has
// ended, and a collection the server refuses (no season for it) leaves the device no such eggs.
TEST_F(PetScreensWiringTest, TheEndgameEggButtonIsTheSeasonsAndTakesTheServersRefusal) {
  testing_support::HookSnapshot<GameFacts> facts;
  bool inEndgame = false, running = false;
  // The hooks capture the two locals by reference, so the loop below changes the season just by
  // assigning them. They must not be called once this function has returned.
  GameFacts::Get().isInEndgame = [&] { return inEndgame; };
  GameFacts::Get().isPlayerSeasonActive = [&] { return running; };
  pets->lastEndgameEggCollectionTime = ZVTime::currentTimeUTC();
  // Two eggs are on hand in all three cases, so what hides or disables the button is the season
  // and not an empty count.
  pets->SetNumberOfEndgameEggs(2);
  struct Case {
    const char* why;
    bool inEndgame, running;
    bool shown, enabled;
  };
  const Case cases[] = {
      {"in no season (eggs counted from an old start)", false, false, false, false},
      {"joined, the season over", true, false, true, false},
      {"joined, the season running", true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    inEndgame = c.inEndgame;
    running = c.running;
    // Nothing tells the tab that a hook now answers differently, so each case needs some game time
    // for the tab to ask again.
    engine.RunFor(1.2, 0.1);
    platform::GameObject* group = tab->endgameEggGroup.Get();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->activeInHierarchy(), c.shown);
    EXPECT_EQ(tab->endgameEggButton.Get()->interactable, c.enabled);
    if (c.shown && !c.running) {
      EXPECT_NE(tab->endgameEggText.Get()->GetText().find("--:--:--"), std::string::npos);
    }
  }
  // The server holds no season for this player after all.
  int alerts = 0;
  // Handles may outlive their panels, and a dead one gives null, so only living panels are
  // counted. Each comparison adds 0 or 1.
  for (const auto& handle : PanelModel::allPanels()) alerts += handle.Get() != nullptr;
  transport->pending.clear();
  // This press relies on the last case having left the season running, because the button is
  // enabled in that case alone. The refusal then empties the egg count, and that turns the button
  // off although the hooks still report a season.
  EXPECT_PRESS(engine, tab->endgameEggButton.Get());
  ASSERT_TRUE(transport->Answer("/seasonal_pet/collect", 409, R"({"error":"no season"})"));
  engine.Step();
  EXPECT_EQ(pets->NumberOfEndgameEggs(), 0);
  int after = 0;
  for (const auto& handle : PanelModel::allPanels()) after += handle.Get() != nullptr;
  EXPECT_EQ(after, alerts + 1) << "told it is not in the season";
  EXPECT_FALSE(tab->endgameEggButton.Get()->interactable);
}

// One quest is followed through its whole life, and each stage stands on the one before: the tab's
// button opens the list, the list's row opens the team screen, the picker fills the slot, the
// reply to the dispatch turns the row into a finished quest, and pressing that row asks for its
// power.
TEST_F(PetScreensWiringTest, AQuestGoesFromTheTabsButtonThroughTheTeamScreenAndPays) {
  PetQuestModel* quests = PetQuestModel::instance();
  ASSERT_NE(quests, nullptr);
  // Lowered so that the starting pet and the two levels of Pet5 are enough to show the quest
  // button. TearDown puts the old value back.
  ServerVarsModel::petQuestsTotalPetsRequired = 3;
  pets->AddPetLevels(PetID::Pet5, 2);
  engine.Step();
  ASSERT_TRUE(tab->ShowPetQuestButton());
  quests->Init();  // as when a registered player's game has loaded
  // Feeds the list straight into the model, without a request. The refresh time lies four hours
  // ahead, far beyond the few seconds this test plays, so the offer stays in place throughout.
  quests->ParsePetQuestResponse({{"dispatched_quests", Json::array()},
                                 {"inactive_quests", Json::array({Offer("q1")})},
                                 {"dispatched_pet_ids", Json::array()},
                                 {"refresh_at", ZVTime::currentTimeUTC().AddHours(4)},
                                 {"refresh_count", 0}});
  EXPECT_PRESS(engine, tab->petQuestButton.Get());
  engine.RunFor(0.5);  // past its opening
  auto* list = platform::GameObject::FindObjectOfType<PetQuestPanelScript>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Rows().size(), 1u);
  EXPECT_PRESS(engine, list->helpButton.Get());
  auto* help = platform::GameObject::FindObjectOfType<PetQuestHelpPanelScript>();
  ASSERT_NE(help, nullptr) << "the list's help button opens the help";
  EXPECT_NE(help->currentRaritiesText.Get()->GetText().find("%"), std::string::npos)
      << "this level's rarity chances";
  // Removed at once, so that it cannot lie over the row that is pressed next.
  platform::GameObject::DestroyImmediate(help->gameObject());
  EXPECT_PRESS(engine, list->Rows()[0].button.Get());
  engine.RunFor(0.5);  // past its opening
  auto* team = platform::GameObject::FindObjectOfType<PetQuestTeamPanelScript>();
  ASSERT_NE(team, nullptr) << "an offer opens its team screen";
  ASSERT_EQ(team->petSelectors.size(), 1u) << "one slot per team member";
  PetQuestPetSelectorPanel* picker = team->petSelectorSubPanel.Get();
  ASSERT_NE(picker, nullptr);
  EXPECT_FALSE(picker->IsActive());
  // Cleared before the press on an empty team, so that the zero below means this press sent
  // nothing. The button still takes the press, and the screen answers by naming the unmet
  // requirement.
  transport->pending.clear();
  EXPECT_PRESS(engine, team->dispatchButton.Get());
  EXPECT_EQ(transport->Count("/pet/quests/dispatch"), 0) << "an empty team is not sent";
  EXPECT_EQ(team->AlertTextId(), "PET_QUEST_PANEL_INVALID_NUM_PETS");
  EXPECT_TRUE(team->requirementsAlertGroup.Get()->activeSelf()) << "the unmet requirement is named";
  EXPECT_PRESS(engine, team->petSelectors[0].Get()->button.Get());
  engine.RunFor(0.5);  // past the picker's opening
  ASSERT_TRUE(picker->IsActive()) << "an empty slot opens the picker";
  ASSERT_FALSE(picker->Selectors().empty());
  EXPECT_EQ(picker->Selectors()[0].Get()->petID(), PetID::Pet5)
      << "free pets before the equipped one";
  EXPECT_EQ(picker->Selectors().back().Get()->petID(), pets->ActiveVisiblePet);
  // The equipped pet is listed but cannot be chosen: pressing it leaves both the team and the
  // picker as they were, so the next press can still pick Pet5.
  EXPECT_PRESS(engine, picker->FindSelector(pets->ActiveVisiblePet)->button.Get());
  EXPECT_TRUE(team->Quest()->SelectedPets.empty()) << "the equipped pet stays";
  // Pet5 alone meets the offer: one pet is asked for with a total level of 1, and it has level 2.
  // So this one press fills the team, closes the picker, clears the alert and turns the dispatch
  // button blue.
  EXPECT_PRESS(engine, picker->FindSelector(PetID::Pet5)->button.Get());
  ASSERT_EQ(team->Quest()->SelectedPets, std::vector<PetID>{PetID::Pet5});
  EXPECT_EQ(team->petSelectors[0].Get()->petID(), PetID::Pet5) << "the chosen pet fills the slot";
  EXPECT_FALSE(picker->IsActive()) << "a full team closes the picker";
  EXPECT_FALSE(team->requirementsAlertGroup.Get()->activeSelf());
  EXPECT_EQ(team->dispatchButtonSprite.Get()->spriteName(), "buttonBlueBig-9slice");
  PetPowerInfoItem* card = team->petPowerInfoItem.Get();
  EXPECT_EQ(card->nameText.Get()->GetText(), team->Quest()->GetPetPowerNameString());
  EXPECT_NE(card->durationText.Get()->GetText().find("10"), std::string::npos)
      << "the power card shows the power's ten minutes";
  EXPECT_PRESS(engine, team->dispatchButton.Get());
  Json sent = Offer("q1");
  // The quest lasts 300 seconds, so a start 400 seconds ago makes it finished by 100 seconds as
  // soon as the reply is read. The test need not wait for it.
  sent["quest_started_at"] = ZVTime::currentTimeUTC().AddSeconds(-400);
  sent["dispatch_details"] = {{"pets", Json::array({"Pet5"})}};
  const Json reply = {{"dispatched_quests", Json::array({sent})},
                      {"inactive_quests", Json::array()},
                      {"dispatched_pet_ids", Json::array({"Pet5"})},
                      {"refresh_at", ZVTime::currentTimeUTC().AddHours(4)},
                      {"refresh_count", 0}};
  // The pending list was last cleared before the empty team was tried, and that press sent
  // nothing, so the request answered here comes from the full team.
  ASSERT_TRUE(transport->Answer("/pet/quests/dispatch", 200, reply.dump()));
  engine.Step();
  EXPECT_EQ(platform::GameObject::FindObjectOfType<PetQuestTeamPanelScript>(), nullptr)
      << "a team sent closes its screen";
  EXPECT_EQ(tab->FindCell(PetID::Pet5)->status, PetCellStatus::OnQuest);
  list = platform::GameObject::FindObjectOfType<PetQuestPanelScript>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Rows().size(), 1u);
  ASSERT_EQ(PetQuestPanelScript::StateOf(*list->Rows()[0].quest), PetQuestRowState::Finished);
  EXPECT_PRESS(engine, list->Rows()[0].button.Get());
  EXPECT_EQ(transport->Count("/pet/quests/collect"), 1) << "a finished quest's power is used";
}

// State, button and team are worked out from the quest alone by static functions, so no panel is
// opened and each case builds its own quest.
TEST_F(PetScreensWiringTest, AQuestRowShowsEachStateOnItsButton) {
  const DateTime now = ZVTime::currentTimeUTC();
  struct Case {
    const char* name;
    double startedSecondsAgo;  // negative: not started
    double powerSecondsAgo;    // negative: not used
    PetQuestRowState state;
    bool enabled;
    const char* sprite;
    bool centred;
    std::size_t teamShown;
  };
  // With a 300 second quest and a 600 second power, a start 100 seconds ago is under way and 400
  // is finished. In the fourth case the quest ended 600 seconds ago and its power, used 100
  // seconds ago, has 500 left; in the last it ran out long ago. The nearest limit is 100 seconds
  // away, so a slow run does not change a state.
  const Case cases[] = {
      {"offered", -1, -1, PetQuestRowState::Offered, true, "buttonBlueBig-9slice", false, 2},
      {"in progress", 100, -1, PetQuestRowState::InProgress, false, "buttonDisable-9slice", true,
       1},
      {"finished", 400, -1, PetQuestRowState::Finished, true, "buttonGreenBig-9slice", false, 1},
      {"power running", 900, 100, PetQuestRowState::PowerRunning, false, "buttonDisabledBig-9slice",
       false, 1},
      {"power over", 9000, 8000, PetQuestRowState::PowerOver, false, "buttonDisable-9slice", true,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json dict = Offer("q");
    // Two places with only Pet5 named show how an offer is filled up: Pet5 and then None for the
    // open place. A quest already sent shows just the pets that went, here Pet7 alone, without
    // filling up to two.
    dict["dispatch_requirements"]["num_pets"] = 2;
    dict["dispatch_requirements"]["specific_pets"] = Json::array({"Pet5"});
    if (c.startedSecondsAgo >= 0) {
      dict["quest_started_at"] = now.AddSeconds(-c.startedSecondsAgo);
      dict["dispatch_details"] = {{"pets", Json::array({"Pet7"})}};
    }
    if (c.powerSecondsAgo >= 0)
      dict["pet_power"]["activated_at"] = now.AddSeconds(-c.powerSecondsAgo);
    const PetQuestInfo quest(dict);
    EXPECT_EQ(PetQuestPanelScript::StateOf(quest), c.state);
    const PetQuestRowButton button = PetQuestPanelScript::ButtonOf(quest);
    EXPECT_EQ(button.enabled, c.enabled);
    EXPECT_EQ(button.sprite, c.sprite);
    EXPECT_EQ(button.centred, c.centred);
    const std::vector<PetID> team = PetQuestPanelScript::TeamShown(quest);
    ASSERT_EQ(team.size(), c.teamShown);
    EXPECT_EQ(team[0], c.state == PetQuestRowState::Offered ? PetID::Pet5 : PetID::Pet7)
        << "an offer shows its required pets, a sent quest its team";
    if (c.state == PetQuestRowState::Offered) {
      EXPECT_EQ(team[1], PetID::None) << "an open place";
    }
  }
}

TEST_F(PetScreensWiringTest, TheBattlePetShowsTheEquippedPetItsChargeAndTakesATapOnItself) {
  testing_support::HookSnapshot<PetHooks> talents;
  PetObject* object = PetObject::instance();
  PetController* controller = PetController::instance();
  QTEController* qte = QTEController::instance();
  PlayerController* player = PlayerController::instance();
  ASSERT_NE(object, nullptr) << "the battle pet stands in the play scene";
  ASSERT_TRUE(controller && qte && player);
  engine.Step();
  EXPECT_EQ(object->ShownPet(), pets->ActiveVisiblePet);
  EXPECT_TRUE(object->petGO.Get()->activeInHierarchy());
  // Pet6 is given levels before it is equipped, so that the controller is handed a pet the player
  // owns.
  pets->AddPetLevels(PetID::Pet6, 4);
  controller->SetPet(PetID::Pet6);
  engine.Step();
  EXPECT_EQ(object->ShownPet(), PetID::Pet6) << "dressed as the newly equipped pet";
  // The hook is set before the event is raised, since the pet is to take up the charge only when
  // this talent is unlocked. The state is checked right after Invoke, without a frame between.
  PetHooks::Get().isPetQTEUnlocked = [] { return true; };
  pets->RefreshCurrentDamage();
  qte->OnQTEReady.Invoke(QTEType::PetAttack);
  ASSERT_EQ(controller->currentPetState, PetState::MashQTE);
  engine.Step();
  EXPECT_EQ(object->LitOrbs(), 0);
  // Half of the taps the charge needs, rounded down: of 10 needed, 5 are given. The orbs are read
  // a frame later, when the battle pet has caught up with the controller.
  for (int i = 0; i < controller->mashQTENumTaps / 2; ++i)
    player->PlayerTapDelegate.Invoke({0, 0, 0});
  engine.Step();
  EXPECT_GT(object->LitOrbs(), 0);
  EXPECT_LT(object->LitOrbs(), object->NumOrbs()) << "half a charge lights part of the orbs";
  // A full set of taps on top of the half: with 10 needed that makes 15 in all. The charge must be
  // ready and stay ready, and the extra taps must not light more orbs than there are.
  for (int i = 0; i < controller->mashQTENumTaps; ++i) player->PlayerTapDelegate.Invoke({0, 0, 0});
  engine.Step();
  ASSERT_TRUE(controller->mashQTEburstReady);
  EXPECT_EQ(object->LitOrbs(), object->NumOrbs());
  engine.Step(20, 1.0 / 60);  // the full charge settles before the pet can be hit
  const int before = controller->petAttacks;
  object->PetFigureTapped();
  EXPECT_EQ(controller->petAttacks, before + 1) << "a tap on the pet releases the burst";
  engine.Step();
  EXPECT_EQ(object->petFigure.Get()->spriteName(), "Pet6_Attack")
      << "the pet lunges in its attack pose";
  // One second of frames, enough for the lunge to end. The spent charge must also have put out
  // every orb.
  engine.Step(60, 1.0 / 60);
  EXPECT_NE(object->petFigure.Get()->spriteName(), "Pet6_Attack")
      << "and goes back to its idle loop";
  EXPECT_EQ(object->LitOrbs(), 0);
}

TEST_F(PetScreensWiringTest, ASlotShowsWhetherItsPetIsChosenRequiredOrCannotGo) {
  PetQuestModel* quests = PetQuestModel::instance();
  ASSERT_NE(quests, nullptr);
  const PetID equipped = pets->ActiveVisiblePet;
  pets->AddPetLevels(PetID::Pet5, 2);
  pets->AddPetLevels(PetID::Pet6, 2);
  // The case of a pet not owned rests on this: a pet the new game already held would not give
  // NOT_OWNED.
  ASSERT_EQ(pets->GetPetInfo(PetID::Pet9)->Level(), 0);
  // Marks Pet6 as away without sending a quest. The list belongs to the shared model and is
  // emptied again at the end of the test.
  quests->dispatchedPetList.insert(PetID::Pet6);
  PetQuestInfo quest(Offer("q"));
  quest.RequiredNumPets = 3;
  // Each required pet is held back for a different reason: one is equipped, one is not owned and
  // one is away. Pet5, which is free and not required, is the one to compare them with.
  quest.RequiredPets = {equipped, PetID::Pet9, PetID::Pet6};
  struct Case {
    const char* name;
    PetID pet;
    bool selected;
    PetSelectorLook look;
  };
  // Takes the fields in the order in which PetSelectorLook declares them, so a new field there
  // must be added here at the same place, or the flags in the table shift.
  auto look = [](bool icon, bool grey, bool empty, bool bg, bool frame, bool locked, bool required,
                 const char* error) {
    return PetSelectorLook{icon, grey, empty, bg, frame, locked, required, error};
  };
  // The selected flag works differently for required pets. A free pet that is selected gets the
  // frame, but the required equipped pet gets the lock instead, and loses both its required mark
  // and its error text.
  const Case cases[] = {
      {"an empty slot", PetID::None, false,
       look(false, true, true, false, false, false, false, "")},
      {"a free pet", PetID::Pet5, false, look(true, false, false, true, false, false, false, "")},
      {"a free pet chosen", PetID::Pet5, true,
       look(true, false, false, true, true, false, false, "")},
      {"a required equipped pet", equipped, false,
       look(true, true, false, true, false, false, true, "EQUIPPED")},
      {"a required pet in the picker", equipped, true,
       look(true, true, false, true, false, true, false, "")},
      {"a required pet not owned", PetID::Pet9, false,
       look(true, true, false, true, false, false, true, "NOT_OWNED")},
      {"a required pet away", PetID::Pet6, false,
       look(true, true, false, true, false, false, true, "IN_QUEST")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PetQuestPetSelector::LookOf(&quest, c.pet, c.selected), c.look);
  }
  EXPECT_EQ(PetQuestPetSelector::LevelTextOf(equipped), "Equipped");
  // The picker lists the required pets it can, then the free ones, then those equipped or away.
  const std::vector<PetID> order = PetQuestPetSelectorPanel::GetSortedPets(quest);
  ASSERT_GE(order.size(), 3u);
  // The extra parentheses around the second vector are needed: the macro would otherwise split its
  // arguments at the comma inside the braces.
  EXPECT_EQ(std::vector<PetID>(order.begin(), order.begin() + 2),
            (std::vector<PetID>{PetID::Pet6, equipped}))
      << "the required pets first, best level first";
  EXPECT_EQ(order[2], PetID::Pet5);
  EXPECT_EQ(std::count(order.begin(), order.end(), PetID::Pet9), 0)
      << "a pet not owned is not offered";
  quests->dispatchedPetList.clear();
}

TEST_F(PetScreensWiringTest, ARewardThatReachesTheNextLevelColoursTheBarsForALevelUp) {
  const int perLevel = PetInfo::XpPerLevel();
  pets->AddPetLevels(PetID::Pet5, 2);
  // Puts Pet5 halfway through its level, so the current bar stands at 0.5 in every case and only
  // the reward changes.
  pets->GetPetInfo(PetID::Pet5)->AddXp(perLevel / 2, false);
  PetQuestInfo quest(Offer("q"));
  struct Case {
    int xp;
    bool levelsUp;
    float questBar;
  };
  // The quest bar is the half level plus the reward, capped at 1. With 100 XP per level, 50 + 25
  // gives 0.75, 50 + 50 just reaches the next level and already counts as a level up, and 50 + 300
  // stays at a full bar. The fractions are exact only while the XP per level divides by four.
  const Case cases[] = {
      {perLevel / 4, false, 0.75f}, {perLevel / 2, true, 1.0f}, {perLevel * 3, true, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xp);
    quest.BaseXpReward = c.xp;
    const PetSelectorBar bar = PetQuestPetSelector::BarOf(&quest, PetID::Pet5);
    EXPECT_TRUE(bar.shown);
    EXPECT_EQ(bar.levelsUp, c.levelsUp);
    EXPECT_FLOAT_EQ(bar.current, 0.5f);
    EXPECT_FLOAT_EQ(bar.quest, c.questBar);
  }
  EXPECT_FALSE(PetQuestPetSelector::BarOf(&quest, PetID::None).shown) << "an empty slot has no bar";
}

TEST_F(PetScreensWiringTest, TheDetailPanelFadesTheBoxThatDoesNotApplyAndShowsTheShares) {
  const PetID starter = pets->ActiveVisiblePet;
  pets->AddPetLevels(PetID::Pet2, 3);
  engine.Step();
  struct Case {
    PetID pet;
    bool equipped;
  };
  // The starting pet is equipped, so its passive text is faded; Pet2 is at rest, so its active
  // text is. Checking both texts for both pets shows that exactly one is faded each time.
  for (const Case c : {Case{starter, true}, Case{PetID::Pet2, false}}) {
    SCOPED_TRACE(EnumName(c.pet));
    // The tab opens at the top of its list: the cell is swiped into view first.
    platform::Button* infoButton = tab->FindCell(c.pet)->petInfoButton.Get();
    for (int swipe = 0; swipe < 5; ++swipe) {
      // The layout is brought up to date before each try, so that the cell's position is read as
      // it now stands. The loop ends once the button is in view, and after five swipes at the
      // latest.
      platform::UiLayout::RebuildAll();
      if (ScriptedPlayer::BringIntoView(ScriptedPlayer::TabList(Tab::TabPet), infoButton->transform())) break;
      engine.RunFor(0.3);
    }
    EXPECT_PRESS(engine, infoButton);
    auto* panel = platform::GameObject::FindObjectOfType<PetInfoPanelScript>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->petID, c.pet);
    const std::string faded = "<alpha=#40>";
    EXPECT_EQ(panel->passivePetDamage.Get()->GetText().find(faded) != std::string::npos,
              c.equipped);
    EXPECT_EQ(panel->activePetDamage.Get()->GetText().find(faded) != std::string::npos,
              !c.equipped);
    EXPECT_NE(panel->passiveTitle.Get()->GetText().find("%)"), std::string::npos);
    const PetInfo* info = pets->GetPetInfo(c.pet);
    // With 12 XP in the level and 100 needed, the text reads "12 / 100 Pet XP".
    EXPECT_EQ(panel->petXpBarText.Get()->GetText(),
              std::to_string(info->LevelXp()) + " / " +
                  std::to_string(ServerVarsModel::petXpRequiredToLevel) + " Pet XP");
    // The line on the level requirement shows only while the passive share is below 1, as there is
    // nothing more to reach after that.
    EXPECT_EQ(panel->passiveBonusLevelRequirement.Get()->gameObject()->activeSelf(),
              info->GetPassivePercentage() < 1);
    // Without this the search in the next round could return the first pet's panel, which would
    // then fail the check on its pet.
    platform::GameObject::DestroyImmediate(panel->gameObject());
  }
}

TEST(PetQuestLevelBar, FillsFromThisLevelsTotalToTheNextAndIsFullAtTheTop) {
  struct Case {
    int total, previous, next;
    float value;
  };
  // The bar is the part of the span already filled: 30 between 15 and 40 is 15 / 25 = 0.6. Where
  // previous and next are equal there is no span to divide by, so those cases are settled apart:
  // 1200..1200 gives a full bar and 0..0 an empty one.
  const Case cases[] = {
      {15, 15, 40, 0}, {30, 15, 40, 0.6f}, {40, 15, 40, 1}, {1300, 1200, 1200, 1}, {3, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.total) + " of " + std::to_string(c.previous) + ".." +
                 std::to_string(c.next));
    EXPECT_FLOAT_EQ(PetQuestPanelScript::LevelBarValue(c.total, c.previous, c.next), c.value);
  }
}

TEST(PetDetailTexts, SharesShowInWholePercentWithHalvesToEven) {
  struct Case {
    float share;
    int passive, milestone;
  };
  // 0.125 is exact in binary, so it gives a true half: 12.5 percent goes to the even 12, where
  // rounding halves up would give 13. A share of 0.336 is no half and rounds to 34 as usual.
  const Case cases[] = {
      {0.5f, 50, 50}, {0.125f, 12, 12}, {1.0f, 100, 100}, {0.0f, 0, 0}, {0.336f, 34, 34}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.share);
    EXPECT_EQ(PetInfoPanelScript::PassivePercentText(c.share), c.passive);
    EXPECT_EQ(PetInfoPanelScript::MilestonePercentText(c.share), c.milestone);
  }
}

TEST_F(PetScreensWiringTest, TheBattlePetRunsThroughTheHuesWhileAQuestPowerRuns) {
  PetQuestModel* quests = PetQuestModel::instance();
  PetObject* object = PetObject::instance();
  ASSERT_TRUE(quests && object);
  auto* animator = object->petGO.Get()->GetComponent<PetQuestPetAnimator>();
  ASSERT_NE(animator, nullptr);
  platform::Sprite* figure = object->petFigure.Get();
  // Reads the figure's colour anew at each call. The exact comparison with 1 is meant: a pet
  // without a tint has to be back at pure white, not merely near it.
  auto white = [&] {
    const platform::Color c = figure->color;
    return c.r == 1 && c.g == 1 && c.b == 1;
  };
  // Two and a half seconds, here and below, because the animator looks for a running power only
  // from time to time, and the wait has to take in one such check.
  engine.Step(150, 1.0 / 60);
  EXPECT_TRUE(white()) << "no power, no colour";
  auto quest = std::make_shared<PetQuestInfo>();
  const DateTime now = ZVTime::currentTimeUTC();
  // The quest ran for 10 seconds and ended long ago, and its power, used 10 seconds ago, has 590
  // of its 600 seconds left. It goes straight into the model's list, so no request takes part.
  quest->StartTime = now.AddSeconds(-1000);
  quest->Duration = 10;
  quest->PowerStartTime = now.AddSeconds(-10);
  quest->PowerDuration = 600;
  quests->DispatchedPetQuestList.push_back(quest);
  engine.Step(150, 1.0 / 60);
  EXPECT_TRUE(animator->powerActive);
  EXPECT_FALSE(white()) << "a running power washes the pet in colour";
  quests->DispatchedPetQuestList.clear();
  engine.Step(150, 1.0 / 60);
  EXPECT_TRUE(white()) << "the colour goes with the power, at the next check";
}

TEST(PetQuestPetAnimatorTint, TheHueRunsRoundTheColourWheel) {
  struct Case {
    float hue;
    platform::Color tint;
  };
  // At the strength of 1 used here the tint lies halfway between white and the pure hue: red (1,
  // 0, 0) becomes (1, 0.5, 0.5). Hue 1 must match hue 0, so that the colour does not jump as the
  // wheel starts again. A third has no exact float, hence the small tolerance.
  const Case cases[] = {{0.0f, {1, 0.5f, 0.5f, 1}},
                        {1.0f / 3, {0.5f, 1, 0.5f, 1}},
                        {2.0f / 3, {0.5f, 0.5f, 1, 1}},
                        {1.0f, {1, 0.5f, 0.5f, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hue);
    const platform::Color t = PetQuestPetAnimator::Tint(c.hue, 1.0f);
    EXPECT_NEAR(t.r, c.tint.r, 1e-4);
    EXPECT_NEAR(t.g, c.tint.g, 1e-4);
    EXPECT_NEAR(t.b, c.tint.b, 1e-4);
  }
}

TEST(PetTabTexts, TheTimerEggLineCountsDownOnlyBelowTheCapOnceTheTimerRuns) {
  struct Case {
    int eggs, cap;
    bool timer;
    const char* shown;
  };
  // The countdown needs both a running timer and room below the cap, so 2 of 3 eggs still show the
  // time. At the cap, or with an egg on hand and no timer, the line calls to collect. With neither
  // eggs nor timer it is a single space, not an empty text.
  const Case cases[] = {
      {0, 3, false, " "},       {0, 3, true, "0:05:00"},   {2, 3, true, "0:05:00"},
      {3, 3, true, "COLLECT!"}, {1, 3, false, "COLLECT!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.eggs) + "/" + std::to_string(c.cap));
    const std::string text = PetTabScript::EggCountdownText(c.eggs, c.cap, c.timer, "0:05:00");
    // In the table "COLLECT!" only marks the case and is not the exact text expected: the line is
    // checked just for its closing exclamation mark.
    if (std::string(c.shown) == "COLLECT!") {
      EXPECT_EQ(text.back(), '!');
    } else {
      EXPECT_EQ(text, c.shown);
    }
  }
}

TEST_F(PetScreensWiringTest, TheHelpsRarityRowsStripeAndStarEachRarity) {
  PetQuestHelpPanelScript* help = PanelFactory::CreatePetQuestHelpPanel();
  ASSERT_NE(help, nullptr);
  // Ties the rows to the enum's own table, so a new rarity without a row fails here. The rows are
  // then indexed by the rarity's value, which the check on row->rarity confirms.
  ASSERT_EQ(help->rarityListItems.size(), GetEnumTable<PetQuestRarity>().entries.size())
      << "a row per rarity";
  struct Case {
    PetQuestRarity rarity;
    const char* background;
    int stars;
  };
  // The stripes alternate as the stars go up: rarities with 1 and 5 stars have the gray
  // background, those with 2 and 10 the light gray one.
  const Case cases[] = {{PetQuestRarity::Common, ZVConst::COLORHEX_LIST_ITEM_GRAY, 1},
                        {PetQuestRarity::CommonPlus, ZVConst::COLORHEX_LIST_ITEM_LIGHT_GRAY, 2},
                        {PetQuestRarity::Rare, ZVConst::COLORHEX_LIST_ITEM_GRAY, 5},
                        {PetQuestRarity::MythicPlus, ZVConst::COLORHEX_LIST_ITEM_LIGHT_GRAY, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.rarity)));
    PetQuestRarityListItem* row = help->rarityListItems[static_cast<std::size_t>(c.rarity)].Get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->rarity, c.rarity);
    EXPECT_EQ(row->rarityText.Get()->GetText(), PetQuestModel::GetColoredRarityString(c.rarity));
    const platform::Color want = ZVTool::TryParseHtmlString(c.background);
    const platform::Color got = row->background.Get()->color;
    EXPECT_FLOAT_EQ(got.r, want.r);
    EXPECT_FLOAT_EQ(got.b, want.b);
    int shown = 0;
    for (const auto& star : row->stars) {
      // A row keeps more star objects than it shows, with the spare ones inactive, so only the
      // active ones are counted and checked for their sprite.
      if (!star.Get()->gameObject()->activeSelf()) continue;
      ++shown;
      EXPECT_EQ(star.Get()->spriteName(), "icon-petQuestStar-" + std::string(EnumName(c.rarity)));
    }
    EXPECT_EQ(shown, c.stars);
  }
  // The row of one rarity shown again as another takes the other's stripes and stars.
  PetQuestRarityListItem* row = help->rarityListItems[0].Get();
  // The row had one star as Common and must now show three, so Init has to set every star afresh
  // and not rely on how a new row looks.
  row->Init(PetQuestRarity::Uncommon);
  int shown = 0;
  for (const auto& star : row->stars) shown += star.Get()->gameObject()->activeSelf();
  EXPECT_EQ(shown, 3);
}

TEST_F(PetScreensWiringTest, ARequiredPetIconChecksOnlyForItsOwnPetOnItsOwnQuest) {
  auto quest = std::make_shared<PetQuestInfo>(Offer("q"));
  // The offer asks for one pet only. Three places leave room for Pet3 and Pet4 together, which the
  // steps below need.
  quest->RequiredNumPets = 3;
  auto other = std::make_shared<PetQuestInfo>(Offer("other"));
  platform::GameObject* root = platform::GameObject::Create("Icons");
  PetQuestRequirementIcon* icon = PetQuestRequirementIcon::Create(root, {0, 0, 0});
  // Chosen before Init, so the icon has to read the team as it stands when it arrives and not only
  // listen for later changes.
  quest->SelectPet(PetID::Pet3);
  icon->Init(quest, PetID::Pet3);
  EXPECT_EQ(icon->petIcon.Get()->spriteName(), "Pet3");
  EXPECT_EQ(icon->petQuestInfo(), quest);
  struct Step {
    const char* what;
    std::function<void()> act;
    bool checked;
  };
  // The steps build on each other and must keep their order. The quest's team goes from Pet3 to
  // empty, to Pet4, stays so while the other quest takes Pet3, then becomes Pet4 with Pet3, and at
  // last Pet3 alone. The check follows Pet3 on this quest and nothing else.
  const Step steps[] = {
      {"selected before the icon came", nullptr, true},
      {"its pet leaves the team", [&] { quest->DeselectPet(PetID::Pet3); }, false},
      {"another pet joins", [&] { quest->SelectPet(PetID::Pet4); }, false},
      {"its pet on another quest", [&] { other->SelectPet(PetID::Pet3); }, false},
      {"its pet joins again", [&] { quest->SelectPet(PetID::Pet3); }, true},
      {"another pet leaves", [&] { quest->DeselectPet(PetID::Pet4); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.act) step.act();
    EXPECT_EQ(icon->checkmarkIcon.Get()->activeSelf(), step.checked);
  }
  // The other quest holds only Pet3, so an icon for Pet5 starts unchecked there.
  icon->Init(other, PetID::Pet5);
  EXPECT_FALSE(icon->checkmarkIcon.Get()->activeSelf());
  // Pet5 now joins the old quest, the very pet the icon shows. If the icon still listened to that
  // quest, its check would come on.
  quest->DeselectPet(PetID::Pet3);
  quest->SelectPet(PetID::Pet5);
  EXPECT_FALSE(icon->checkmarkIcon.Get()->activeSelf()) << "the old quest is let go";
  platform::GameObject::DestroyImmediate(root);
  quest->SelectPet(PetID::Pet6);  // no icon is left to hear it
}

TEST_F(PetScreensWiringTest, AFailedRetryFadesTheNoInternetIconAndASuccessLeavesItClear) {
  PetQuestModel* quests = PetQuestModel::instance();
  ASSERT_NE(quests, nullptr);
  const std::string good = Json{
      {"dispatched_quests", Json::array()},
      {"inactive_quests", Json::array({Offer("q1")})},
      {"dispatched_pet_ids", Json::array()},
      {"refresh_at", ZVTime::currentTimeUTC().AddHours(4)},
      {"refresh_count", 0}}.dump();
  struct Case {
    const char* what;
    int status;
    bool closeFirst;
    bool fades;
  };
  // An answered list opens without a pull, and so without the retry: it comes last.
  const Case cases[] = {{"the server fails", 500, false, true},
                        {"the screen closes before a failure", 500, true, false},
                        {"the server answers", 200, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PetQuestPanelScript* list = PanelFactory::CreatePetQuestPanel();
    ASSERT_NE(list, nullptr);
    engine.RunFor(0.5);  // past its opening
    platform::GameObject* icon = list->noInternetIcon.Get();
    ASSERT_NE(icon, nullptr);
    auto* sprite = icon->GetComponent<platform::Sprite>();
    EXPECT_FLOAT_EQ(sprite->color.a, 0.0f) << "clear until a pull fails";
    // The opening's pull fails, which brings the retry button; its fade is over before the retry.
    while (transport->Answer("/pet/quests", 500, "{}")) {
    }
    engine.RunFor(1.5);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
    EXPECT_PRESS(engine, list->failedRefreshButton.Get());
    ASSERT_EQ(transport->Count("/pet/quests"), 1) << "the retry pulls the list";
    // The reply then arrives for a screen that is gone and has to be taken without touching it.
    // From here on list and sprite point to destroyed objects, which is why this case leaves the
    // round before they are read again.
    if (c.closeFirst) platform::GameObject::DestroyImmediate(list->gameObject());
    ASSERT_TRUE(transport->Answer("/pet/quests", c.status, c.status == 200 ? good : "{}"));
    if (c.closeFirst) continue;
    engine.Step();
    // One frame into the fade the icon is still nearly opaque, so anything above a half means that
    // a fade has begun. After a successful answer it stays at 0, which gives the false expected
    // there.
    EXPECT_EQ(sprite->color.a > 0.5f, c.fades) << "opaque as the fade starts";
    // 70 frames make about 1.17 seconds, just past the one second of the fade.
    engine.Step(70, 1.0 / 60);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.0f) << "and clear after its second";
    platform::GameObject::DestroyImmediate(list->gameObject());
  }
}

}  // namespace
