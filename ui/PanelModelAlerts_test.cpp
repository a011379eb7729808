/*
 * Drives the alerts and other ready-made panels that the panel model builds, by clicking their
 * buttons or pressing the back key, and checks texts, captions, callbacks and whether the panel
 * survives. Texts are looked up by id when a panel is created, so the tests set their strings
 * before creating it. Effects outside the UI, such as restarting, opening the store or visiting a
 * page, go through replaceable hooks or services that the tests fill with counters or a fake.
 * Closing is checked after an engine step, because a panel object outlives the click that closes
 * it.
 */
#include <gtest/gtest.h>

#include "data/SaveModelHooks.h"
#include "platform/services/FakeBrowser.h"
#include "platform/services/Services.h"
#include "platform/ui/LayoutElement.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "ui/AlertPanelScript.h"
#include "ui/InputPanelScript.h"
#include "ui/MaintenancePanelScript.h"
#include "ui/ScrollTextPanelScript.h"
#include "ui/UiTestFixture.h"

namespace {

using platform::GameObject;

class AlertsTest : public UiTestFixture {
 protected:
  void SetUp() override {
    UiTestFixture::SetUp();
    MakeModel();
  }
  // Takes the handle before stepping, because the raw pointer may dangle once the step has
  // destroyed the panel. The call itself advances the engine by one step, and after a true result
  // the pointer must not be used again.
  bool Closed(PanelScript* panel) {
    platform::Handle<PanelScript> handle(panel);
    engine.Step();
    return handle.Get() == nullptr;
  }
};

TEST_F(AlertsTest, AlertHasOneCentredOkayButton) {
  // Only OKAY has a text here, so INTERNET_REQUIRED has no entry and is shown as its own id.
  SetStrings({{"OKAY", "Okay"}});
  int closes = 0;
  AlertPanelScript* alert =
      model->CreateAlertPanel("OOPS", "INTERNET_REQUIRED", {}, [&](PanelScript*) { ++closes; });
  EXPECT_FALSE(alert->noButton->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(alert->yesButton->transform()->localPosition().x, 0);
  EXPECT_EQ(alert->yesButtonText->GetText(), "Okay");
  EXPECT_EQ(alert->description->GetText(), "INTERNET_REQUIRED");
  alert->yesButton->Click();
  // The last callback belongs to closing, not to the okay button: the click closes the panel
  // without running it, while the back key below does run it.
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(Closed(alert));

  AlertPanelScript* second =
      model->CreateAlertPanel("OOPS", "INTERNET_REQUIRED", {}, [&](PanelScript*) { ++closes; });
  // PressBack returns with the panel already destroyed, so the handle has to exist before the key
  // is pressed.
  platform::Handle<PanelScript> handle(second);
  PressBack();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(AlertsTest, AlertWithoutYesButtonHasNoButtonsButStillCloses) {
  // The final false drops the yes button. With no button left the whole bottom row is switched
  // off, and the big close button remains as a way out.
  AlertPanelScript* alert = model->CreateAlertPanel("T", "D", {}, {}, false);
  EXPECT_FALSE(alert->bottomButtons->activeSelf());
  alert->bigCloseButton->Click();
  EXPECT_TRUE(Closed(alert));
}

TEST_F(AlertsTest, ConfirmationHasYesAndNoWithTheirCallbacks) {
  int yes = 0, no = 0;
  AlertPanelScript* confirm = model->CreateConfirmationPanel(
      "T", "D", [&](PanelScript*) { ++yes; }, [&](PanelScript*) { ++no; });
  EXPECT_EQ(confirm->yesButtonString, "YES");
  EXPECT_EQ(confirm->noButtonString, "NO");
  confirm->noButton->Click();
  EXPECT_EQ(no, 1);
  EXPECT_EQ(yes, 0);
  EXPECT_TRUE(Closed(confirm));
}

TEST_F(AlertsTest, ErrorDescriptionsFollowTheCodeAndTheWaitValue) {
  SetStrings({{"ERROR_GENERIC_CODE", "Something went wrong ({0})"},
              {"ERROR_TOO_OFTEN", "Too often"},
              {"ERROR_TOO_OFTEN_TIME_REMAINING", "Wait {0} seconds"}});
  // Without a code the plain ERROR_GENERIC id is used; with E42 the text comes from
  // ERROR_GENERIC_CODE and the code replaces {0}.
  EXPECT_EQ(model->CreateGenericErrorPanel()->descString, "ERROR_GENERIC");
  AlertPanelScript* coded = model->CreateGenericErrorPanel("E42");
  EXPECT_EQ(coded->titleString, "ERROR");
  EXPECT_EQ(coded->description->GetText(), "Something went wrong (E42)");

  struct Case {
    platform::Json extra;
    const char* shown;
  };
  // The wait value may arrive as a JSON string or as a number, and both "30" and 30 give "Wait 30
  // seconds". An object without it falls back to the text that names no time.
  for (const Case& c :
       {Case{platform::Json::object(), "Too often"}, Case{{{"wait", "30"}}, "Wait 30 seconds"},
        Case{{{"wait", 30}}, "Wait 30 seconds"}}) {
    ServerResponse reply;
    reply.IsSuccess = false;
    reply.ErrorExtra = c.extra;
    AlertPanelScript* alert = model->CreateTooManyRequestsErrorPanel(reply);
    EXPECT_EQ(alert->titleString, "OOPS");
    EXPECT_EQ(alert->description->GetText(), c.shown) << c.extra.dump();
  }
}

TEST_F(AlertsTest, UpdateAlertStaysInFrontAndItsYesOnlyOpensTheStore) {
  int downloads = 0;
  PanelBuildInfo::Get().downloadNewVersion = [&] { ++downloads; };
  PanelBuildInfo::Get().appVersion = [] { return std::string("2.0.1"); };
  // The three placeholders together yield the new version in colour followed by the installed one
  // in brackets.
  SetStrings({{"UPDATE_GAME", "Please update to {0}{1}{2}"}});
  AlertPanelScript* update = model->CreateUpdateGamePanel("2.1.0");
  EXPECT_EQ(update->description->GetText(),
            "Please update to <color=#FCB938>2.1.0</color> (v.2.0.1)");
  // A panel opened later would normally become the front one; the update alert has to keep that
  // place.
  GameObject* later = model->CreatePanel(model->alertPanelPrefab);
  EXPECT_EQ(model->GetFrontPanel(), update);
  EXPECT_NE(later, nullptr);
  update->yesButton->Click();
  EXPECT_EQ(downloads, 1);
  EXPECT_FALSE(Closed(update));
}

TEST_F(AlertsTest, RestartAlertRestartsWithASaveAndCannotBeClosed) {
  int restarts = 0, clicks = 0;
  UiGameState::Get().restartGame = [&](bool forceSave, bool shouldSave) {
    // Adds 1 only when both flags are true, so a restart that skips the save would leave the count
    // at 0.
    restarts += forceSave && shouldSave;
  };
  SetStrings({{"RESET", "Restart"}});
  AlertPanelScript* panel = model->CreateRestartGamePanel("T", "D", [&] { ++clicks; });
  EXPECT_EQ(panel->yesButtonText->GetText(), "Restart");
  // The caption on screen comes from RESET although the panel's own caption id remains OKAY, so
  // the two must be checked separately.
  EXPECT_EQ(panel->yesButtonString, "OKAY");
  panel->yesButton->Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(restarts, 1);
  EXPECT_FALSE(Closed(panel));

  // When no game controller is reported the panel is still created, but its yes button is hidden.
  UiGameState::Get().gameControllerExists = [] { return false; };
  AlertPanelScript* stuck = model->CreateRestartGamePanel("T", "D");
  EXPECT_FALSE(stuck->yesButton->gameObject()->activeSelf());
}

TEST_F(AlertsTest, FixedPurposeAlertsWireTheirButtons) {
  int restarts = 0;
  UiGameState::Get().restartGame = [&](bool, bool) { ++restarts; };
  MaintenancePanelScript* maintenance = model->CreateMaintenanceGamePanel();
  EXPECT_EQ(maintenance->titleString, "SERVER_MAINTENANCE");
  EXPECT_TRUE(maintenance->preventPanelDestruction);
  maintenance->yesButton->Click();
  EXPECT_EQ(restarts, 1);

  AlertPanelScript* fatal = model->CreateUnrecoverableErrorPanel("T", "D");
  EXPECT_EQ(fatal->yesButtonString, "QUIT");
  fatal->yesButton->Click();
  EXPECT_EQ(quits, 1);
  // Asking to quit does not close the panel; it stays up after the click.
  EXPECT_FALSE(Closed(fatal));

  int surrendered = 0;
  AlertPanelScript* retire =
      model->CreateRaidRetireConfirmationPanel("T", "D", [&](PanelScript*) { ++surrendered; });
  // Here the no button carries the action: its caption is SURRENDER and it runs the callback that
  // was passed in.
  EXPECT_EQ(retire->noButtonString, "SURRENDER");
  retire->noButton->Click();
  EXPECT_EQ(surrendered, 1);

  int bossCloses = 0;
  AlertPanelScript* boss = model->CreateBossBattleFailedPanel([&](PanelScript*) { ++bossCloses; });
  boss->yesButton->Click();
  EXPECT_EQ(bossCloses, 1);  // the callback sits on both yes and close
}

// Swaps the browser service for a fake that records the requested addresses, so no real page
// opens, and puts the static links back afterwards because they outlast a single test.
class MaintenanceLinksTest : public AlertsTest {
 protected:
  void SetUp() override {
    AlertsTest::SetUp();
    auto browser = std::make_unique<platform::FakeBrowser>();
    // The raw pointer is taken before ownership moves to the services, and is good only until the
    // reset in TearDown.
    opened = browser.get();
    platform::Services::Install(std::move(browser));
  }
  void TearDown() override {
    ServerVarsModel::redditLink = savedReddit_;
    ServerVarsModel::discordLink = savedDiscord_;
    platform::Services::Reset();
    AlertsTest::TearDown();
  }
  platform::FakeBrowser* opened = nullptr;

 private:
  // Initialised when the fixture is constructed, which is before SetUp and the test body, so these
  // hold the links as they were before the test changed them.
  std::string savedReddit_ = ServerVarsModel::redditLink;
  std::string savedDiscord_ = ServerVarsModel::discordLink;
};

TEST_F(MaintenanceLinksTest, ButtonsOpenTheCommunityPagesTheServerNamesAtTheClick) {
  ServerVarsModel::redditLink = "https://community.example/r/skyrend";
  ServerVarsModel::discordLink = "https://chat.example/old";
  MaintenancePanelScript* panel = model->CreateMaintenanceGamePanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->redditButton.Get(), nullptr);
  ASSERT_NE(panel->discordButton.Get(), nullptr);
  ServerVarsModel::discordLink = "https://chat.example/invite";  // arrived after the panel
  panel->redditButton->Click();
  panel->discordButton->Click();
  // The second address is the invite, not the old link set before the panel was created: the link
  // is read at the click.
  EXPECT_EQ(opened->requested(), (std::vector<std::string>{"https://community.example/r/skyrend",
                                                           "https://chat.example/invite"}));
  EXPECT_EQ(sounds, (std::vector<std::string>{"TapButton1", "TapButton1"}));
  EXPECT_FALSE(Closed(panel)) << "the notice stays while the player visits the pages";
}

TEST_F(MaintenanceLinksTest, AddressesThatAreNotWebPagesAreRefused) {
  MaintenancePanelScript* panel = model->CreateMaintenanceGamePanel();
  ASSERT_NE(panel, nullptr);
  // Covers an empty link, three schemes other than web ones, a space inside the address and an
  // https address with no host.
  for (const char* link : {"", "javascript:alert(1)", "file:///etc/passwd", "discord://invite",
                           "https://chat.example/a b", "https:///no-host"}) {
    SCOPED_TRACE(link);
    // Without clearing, the message from the first refusal would satisfy the log check in later
    // rounds.
    logs.Clear();
    ServerVarsModel::discordLink = link;
    panel->discordButton->Click();
    EXPECT_TRUE(opened->requested().empty());
    EXPECT_TRUE(logs.Contains("Not opening the community page"));
  }
}

TEST_F(AlertsTest, ClanSearchAlertsOnlyWhenSomethingIsWrong) {
  struct Case {
    bool success, found;
    const char* desc;
  };
  // A null description means that no alert is expected. A failed request reports the connection,
  // and only a successful one with no result reports that no clans were found.
  for (const Case& c : {Case{true, true, nullptr}, Case{true, false, "NO_CLANS_FOUND"},
                        Case{false, false, "INTERNET_REQUIRED"}}) {
    // Empties the list without closing the panels, so the front panel found below can only come
    // from this round.
    PanelModel::allPanels().clear();
    model->CreateClanSearchPanelCallBack(c.success, c.found);
    PanelScript* front = model->GetFrontPanel();
    if (c.desc == nullptr) {
      EXPECT_EQ(front, nullptr);
    } else {
      ASSERT_NE(front, nullptr);
      EXPECT_EQ(front->descString, c.desc);
    }
  }
}

TEST_F(AlertsTest, InputPanelReportsItsTextOnceWhateverClosesIt) {
  std::vector<std::string> reported;
  InputPanelScript* input = model->CreateSmallInputPanel("T", "NAME");
  input->InputPanelClosedDelegate.ConnectForever(
      [&](const std::string& text) { reported.push_back(text); });
  input->inputField->SetText("Aria");
  input->noButton->Click();
  // The second step would expose a repeated report from a later frame.
  engine.Step();
  engine.Step();
  EXPECT_EQ(reported, std::vector<std::string>{"Aria"});
}

TEST_F(AlertsTest, ScrollTextSetsItsMinimumHeightShortlyAfter) {
  ScrollTextPanelScript* panel = model->CreateScrollTextPanel("T", "A long text");
  ASSERT_NE(panel->textItem->text.Get(), nullptr);
  EXPECT_EQ(panel->textItem->text->GetText(), "A long text");
  // The long text goes into the scrolling text item, and the ordinary description stays empty.
  EXPECT_TRUE(panel->descString.empty());
  EXPECT_TRUE(panel->IsInvoking("SetMinHeight"));
  // The height is set by a delayed call that is still pending above; a quarter of a second is
  // enough for it to run.
  engine.RunFor(0.25);
  platform::LayoutElement* element = panel->textItem->layoutElementScript.Get();
  ASSERT_NE(element, nullptr);
  EXPECT_GT(element->minHeight, 0);
}

TEST_F(AlertsTest, TheSaveModelsAlertOpensOnlyWhileThePanelManagerLives) {
  ASSERT_TRUE(SaveModelHooks::Get().showAlert.Filled());
  SaveModelHooks::Get().showAlert("SUPPORT", "SUPPORT_SAVE_SENT");
  ASSERT_EQ(PanelModel::allPanels().size(), 1u);
  // The list holds base panel pointers, so the cast also proves that the hook opened an alert.
  auto* alert = dynamic_cast<AlertPanelScript*>(PanelModel::allPanels()[0].Get());
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->titleString, "SUPPORT");
  EXPECT_EQ(alert->descString, "SUPPORT_SAVE_SENT");

  GameObject::DestroyImmediate(model->gameObject());
  // Cleared so that nothing reaches the destroyed model through the fixture.
  model = nullptr;
  EXPECT_FALSE(SaveModelHooks::Get().showAlert.Filled());
}

}  // namespace
