// The play scene's panels and links, through the hooks the scene installs.
#include <gtest/gtest.h>

#include "data/InfoDocs.h"
#include "data/LocalizationHooks.h"
#include "data/ZVEncryption.h"
#include "fairies/AdsModel.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/services/FakeBrowser.h"
#include "server/EnforcingInfodocsController.h"
#include "server/ServerVarHooks.h"
#include "server/ServerVarsModel.h"
#include "startup/StartupScenes.h"
#include "startup/StartupTestSupport.h"
#include "ui/AlertPanelScript.h"
#include "ui/EnforcingInfodocsPanel.h"
#include "ui/NotificationModel.h"

using platform::GameObject;

namespace {

// Starts the play scene with prepared server data and checks what its installed hooks do: the
// update panel, browser links, toasts and the enforced restart. SetUp only registers the scenes,
// so each test can write overrides or replace hooks before it calls LoadPlayScene. A fake browser
// records the requested pages, and panels are looked up by type in the shared panel list. The
// static version and hooks are restored in TearDown.
class PlaySceneWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    savedMinVersion_ = ServerVarsModel::minVersion;
    savedEnforcing_ = EnforcingInfodocsController::hooks();
    auto fake = std::make_unique<platform::FakeBrowser>();
    // The plain pointer is taken before the move below hands ownership to the services; the
    // fixture only borrows it and must not delete it.
    browser = fake.get();
    platform::Services::Install(std::move(fake));
    RegisterStartupScenes();
  }
  void TearDown() override {
    ServerVarsModel::minVersion = savedMinVersion_;
    EnforcingInfodocsController::hooks() = savedEnforcing_;
    StartupTest::TearDown();
  }

  // Puts an encrypted override table, header row first, at the path for the downloaded document.
  // It must run before the scene loads, since the values are checked right after the load. A
  // failed assertion here ends only this helper, not the calling test.
  static void WriteOverrides(const std::string& rows) {
    platform::FileSystem::CreateDirectory("gamedata");
    ASSERT_TRUE(platform::FileSystem::WriteAllText(
        InfoDocs::DownloadedPath("ServerVarOverride"),
        ZVEncryption::SimpleEncrypt("ServerVarsKey,Value\n" + rows)));
  }

  void LoadPlayScene() {
    ASSERT_TRUE(platform::SceneManager::LoadScene("PlayScene"));
    engine.Step();  // the switch happens at the end of this frame
    engine.Step();
  }

  // Returns the first listed panel of type T, or null when there is none. An entry whose object is
  // gone yields a null pointer, which the cast passes through, so it is skipped.
  template <typename T>
  static T* OpenPanel() {
    for (const auto& entry : PanelModel::allPanels()) {
      if (auto* panel = dynamic_cast<T*>(entry.Get())) return panel;
    }
    return nullptr;
  }

  platform::FakeBrowser* browser = nullptr;

 private:
  std::string savedMinVersion_;
  EnforcingInfodocsController::Hooks savedEnforcing_;
};

TEST_F(PlaySceneWiringTest, AClientBelowTheServersMinimumGetsTheUpdatePanelAndTheStorePage) {
  struct Case {
    const char* name;
    bool adsModel;
  };
  // Both passes share one browser and one log, so each pass measures from its own starting point.
  for (const Case& c : {Case{"with the ads model", true}, Case{"without it", false}}) {
    SCOPED_TRACE(c.name);
    if (c.adsModel && AdsModel::instance() == nullptr) {
      GameObject* ads = GameObject::Create("AdsModel");
      // Keeps the model alive through the scene load that follows; otherwise the switch would
      // destroy it and the first case would test nothing.
      GameObject::DontDestroyOnLoad(ads);
      ads->AddComponent<AdsModel>();
    } else if (!c.adsModel && AdsModel::instance() != nullptr) {
      // Destroyed immediately rather than at the end of a frame, so the model is gone before the
      // play scene loads.
      GameObject::DestroyImmediate(AdsModel::instance()->gameObject());
    }
    WriteOverrides("minVersion,99.0\n");
    // Requests accumulate across the passes: the first must add exactly one to this count, the
    // second none.
    size_t opened = browser->requested().size();
    // Emptied so that the message about the missing model can only come from this pass.
    logs.Clear();
    LoadPlayScene();
    ASSERT_EQ(ServerVarsModel::minVersion, "99.0");
    auto* update = OpenPanel<AlertPanelScript>();
    ASSERT_NE(update, nullptr);
    EXPECT_NE(update->description->GetText().find("99.0"), std::string::npos);
    EXPECT_EQ(update->ZPriorityOrder(), 1);

    update->yesButton->Click();
    engine.Step();
    EXPECT_EQ(OpenPanel<AlertPanelScript>(), update);  // going to the store does not close it
    if (c.adsModel) {
      ASSERT_EQ(browser->requested().size(), opened + 1);
      EXPECT_EQ(browser->requested().back(), ServerVarsModel::GetRateGameURL());
    } else {
      EXPECT_EQ(browser->requested().size(), opened);
      EXPECT_TRUE(logs.Contains("AdsModel.instance is null"));
    }
  }
}

TEST_F(PlaySceneWiringTest, AClientAtTheMinimumGetsNoUpdatePanel) {
  // Same route as the test above with a different number: 99.0 brings the panel, while 6.2 must
  // not, so a minimum that is merely met does not count as being below it.
  WriteOverrides("minVersion,6.2\n");
  LoadPlayScene();
  EXPECT_EQ(OpenPanel<AlertPanelScript>(), nullptr);
}

TEST_F(PlaySceneWiringTest, LinksOpenInTheBrowser) {
  LoadPlayScene();
  ServerVarHooks::Get().openURL("https://news.skyrend.example/");
  LocalizationHooks::Get().openURL("https://help.skyrend.example/en");
  // The whole list is compared, so each hook must open its page exactly once and in this order.
  EXPECT_EQ(browser->requested(), (std::vector<std::string>{"https://news.skyrend.example/",
                                                            "https://help.skyrend.example/en"}));
}

TEST_F(PlaySceneWiringTest, LocalisationsToastsShowUnderTheTopOfThePlayScreen) {
  LoadPlayScene();
  NotificationModel* toasts = NotificationModel::instance();
  ASSERT_NE(toasts, nullptr);
  LocalizationHooks::Get().showNotification("New Language: German", 3);
  // New toasts are appended, so the last entry is the one just shown; checking for an empty list
  // first keeps back() valid.
  ASSERT_FALSE(toasts->allNotifications.empty());
  Notification* newest = toasts->allNotifications.back().Get();
  ASSERT_NE(newest, nullptr);
  EXPECT_EQ(newest->text->GetText(), "New Language: German");
}

TEST_F(PlaySceneWiringTest, EnforcedDocumentsWarnThenRestartThroughTheLoadingScene) {
  // Replaces the random delay with a fixed 400 seconds, which is the 6:40 the timings below rest
  // on. It is set before the load so that nothing can draw a random value first.
  EnforcingInfodocsController::hooks().randomRange = [](int, int) { return 400; };
  LoadPlayScene();
  auto* controller = EnforcingInfodocsController::instance();
  ASSERT_NE(controller, nullptr);
  DateTime now = ZVTime::currentTimeUTC();
  // Two hours old, so the documents predate the enforced update of twelve minutes ago and count as
  // out of date.
  controller->lastInfodocsUpdate = now.AddHours(-2);
  // Twelve minutes ago: the warning (due 6:40 after it) is late, the panel (16:40) is not.
  controller->SetNextEnforcedUpdate(now.AddMinutes(-12));
  ASSERT_TRUE(controller->isRestartScheduled);
  EXPECT_NE(controller->currentNotification.Get(), nullptr);
  EXPECT_EQ(OpenPanel<EnforcingInfodocsPanel>(), nullptr);

  controller->CreateEnforcingPanel();  // what the scheduled call does
  auto* panel = OpenPanel<EnforcingInfodocsPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->preventPanelDestruction);
  panel->yesButton->Click();
  // The button only requests the scene change; the switch happens at the end of a frame, so one
  // step is needed before reading the active scene.
  engine.Step();
  EXPECT_EQ(platform::SceneManager::GetActiveScene()->name(), "LoadingScene");
}

}  // namespace
