#pragma once
// Shared set-up of the start-up tests: a headless engine, a temporary data folder, a server
// transport whose replies the test hands out, and the client, panel and start-up state reset.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>

#include "data/LocalizationModel.h"
#include "data/SaveModel.h"
#include "fairies/AdsModel.h"
#include "foundation/GameFacts.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/io/FileSystem.h"
#include "platform/io/Preferences.h"
#include "platform/services/Services.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Button.h"
#include "profile/PlayerPanelScript.h"
#include "rewards/ui/MultiAnimationScreen.h"
#include "rewards/ui/RewardAnimationController.h"
#include "server/ServerRequest.h"
#include "server/ServerSave.h"
#include "server/ServerTestSupport.h"
#include "server/ServerTransport.h"
#include "startup/GameController.h"
#include "startup/SeamReport.h"
#include "startup/StartupScenes.h"
#include "startup/StartupServices.h"
#include "startup/ZVDebug.h"
#include "testing/HeadlessEngine.h"
#include "testing/ScreenPress.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"
#include "ui/MenuBar.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"
#include "tutorials/ui/GameIntroScript.h"

namespace startup_test {

// Keeps every request until the test answers it.
class HeldTransport : public ServerTransport {
 public:
  struct Held {
    ServerHttpRequest request;
    ServerHttpCompletion completion;
  };
  std::deque<Held> pending;
  int sent = 0;

  void Send(ServerHttpRequest request, ServerHttpCompletion completion) override {
    ++sent;
    pending.push_back({std::move(request), std::move(completion)});
  }
  void SetDefaultTimeout(double seconds) override { timeout = seconds; }
  double DefaultTimeout() const override { return timeout; }

  // Index of the first held request whose address contains `path`, or -1.
  int Find(const std::string& path) const {
    for (size_t i = 0; i < pending.size(); ++i) {
      if (pending[i].request.url.find(path) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
  }
  int Count(const std::string& path) const {
    int n = 0;
    for (const auto& held : pending) n += held.request.url.find(path) != std::string::npos;
    return n;
  }
  // Answers the first held request for `path`; false when none is held.
  bool Answer(const std::string& path, int status, const std::string& body) {
    int at = Find(path);
    if (at < 0) return false;
    Held held = std::move(pending[at]);
    pending.erase(pending.begin() + at);
    held.completion(ServerHttpResponse{status, status == 200 ? "OK" : "Error", body});
    return true;
  }
  double timeout = 30;
};

// The texts and the language are process-wide, and a scene with the localisation model loads
// English: each test starts with none loaded, as a fresh program does, and puts back what it
// found.
class LocalizationStateGuard {
 public:
  LocalizationStateGuard()
      : language_(LocalizationModel::currentLanguage),
        forceKeyDisplay_(LocalizationModel::ForceKeyDisplay),
        tables_(std::exchange(LocalizationModel::allLocalizations, {})),
        parsed_(std::exchange(LocalizationModel::fullyParsedLanguages, {})) {
    LocalizationModel::currentLanguage = Language::English;
    LocalizationModel::ForceKeyDisplay = false;
  }
  ~LocalizationStateGuard() {
    LocalizationModel::currentLanguage = language_;
    LocalizationModel::ForceKeyDisplay = forceKeyDisplay_;
    LocalizationModel::allLocalizations = std::move(tables_);
    LocalizationModel::fullyParsedLanguages = std::move(parsed_);
  }
  LocalizationStateGuard(const LocalizationStateGuard&) = delete;
  LocalizationStateGuard& operator=(const LocalizationStateGuard&) = delete;

 private:
  Language language_;
  bool forceKeyDisplay_;
  decltype(LocalizationModel::allLocalizations) tables_;
  decltype(LocalizationModel::fullyParsedLanguages) parsed_;
};

// While it lives, the screens are laid out before each drawn frame as the game's window lays them
// out: a press finds its widget where a person sees it.
struct LaidOutAsDrawn {
  LaidOutAsDrawn() { platform::UiLayout::Install(); }
  ~LaidOutAsDrawn() { platform::SceneRenderer::SetPrePass(nullptr); }
  LaidOutAsDrawn(const LaidOutAsDrawn&) = delete;
  LaidOutAsDrawn& operator=(const LaidOutAsDrawn&) = delete;
};

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::FileSystem::SetDataRoot(dir.path());
    platform::Preferences::DeleteAll();
    platform::Services::Reset();
    AdsModel::ResetForTesting();
    ServerRequest::SetTransport(transport);
    PanelModel::allPanels().clear();
    ScreenBlocker::Reset();
    savedServices_ = StartupServices::Get();
    savedFacts_ = GameFacts::Get();
    GameController::importSaveDict.reset();
    GameController::IsFirstGameLoad = true;
    SaveModel::AllowSaving(true);
    ZVDebug::DebugEnabled(true);
    // The server-save exchange keeps the instances it last saw; drop the previous test's.
    ServerSave::Init();
    saved_ = true;
  }
  void TearDown() override {
    // A fixture that skipped before this SetUp saved nothing: restoring would empty the slots
    // the program filled at its start for every later test.
    if (saved_) {
      StartupServices::Get() = savedServices_;
      GameFacts::Get() = savedFacts_;
    }
    PanelModel::allPanels().clear();
    GameController::importSaveDict.reset();
    platform::Services::Reset();
    ZVDebug::DebugEnabled(true);
  }

  // Loads the start-up and play scenes as the game does, with nothing filled by hand; whether
  // the game loaded.
  bool LoadRealScenes() {
    RegisterStartupScenes();
    SeamReport::LoadScenes([this] { engine.Step(); });
    if (!keepGameIntro) SkipGameIntro();
    return GameController::isGameLoaded();
  }
  // The server takes the new player and answers its first sync, as a game signed in starts.
  ::testing::AssertionResult SignIn(const std::string& playerId, const std::string& playerCode) {
    const std::string registered = R"({"player_id":")" + playerId +
                                   R"(","auth_token":"tok","player_code":")" + playerCode + R"("})";
    if (!transport->Answer("/player/register", 200, registered)) {
      return ::testing::AssertionFailure() << "the game asked no registration";
    }
    engine.Step();
    if (!transport->Answer("/player/sync", 200, "{}")) {
      return ::testing::AssertionFailure() << "the game sent no first sync";
    }
    engine.Step();
    return ::testing::AssertionSuccess();
  }

  // A new game's intro holds the battle for a while; a test of something else starts at once.
  // So is the name panel that the intro's end opens.
  static void SkipGameIntro() {
    if (auto* intro = platform::GameObject::FindObjectOfType<GameIntroScript>(true)) {
      intro->StartGameNow();
    }
    const auto panels = PanelModel::allPanels();  // a copy: a panel leaves the list as it goes
    for (const auto& handle : panels) {
      if (auto* name = dynamic_cast<PlayerPanelScript*>(handle.Get())) {
        platform::GameObject::DestroyImmediate(name->gameObject());
      }
    }
  }
  bool keepGameIntro = false;

  // The play scene loaded again as the game loads it, in the challenge run or in the main game,
  // past its intro and with the blocks of replies nobody answers here lifted; whether it loaded.
  // The caller puts the run's flag back in its TearDown.
  bool LoadPlayScene(bool inChallengeRun) {
    ChallengeTournamentModel::IsInChallengeMode = inChallengeRun;
    RegisterStartupScenes();
    if (!platform::SceneManager::LoadScene("PlayScene")) return false;
    engine.Step();
    engine.RunUntil([] { return GameController::isGameLoaded(); }, 300);
    SkipGameIntro();
    ScreenBlocker::Reset();
    engine.Step();
    return GameController::isGameLoaded();
  }

  // Opens a menu bar tab as a player who has unlocked it does, unless it is open: the bar shown and
  // the tab's button pressed, its list given time to come up. A new game hides both until its
  // tutorials.
  ::testing::AssertionResult PressMenuTab(Tab tab) {
    MenuBar* bar = MenuBar::instance();
    if (bar == nullptr) return ::testing::AssertionFailure() << "no menu bar";
    if (bar->activeTab == tab) return ::testing::AssertionSuccess();  // a press would close it
    bar->ToggleMenuBar(true);
    bar->ToggleTab(tab, true);
    engine.RunFor(0.5);
    if (::testing::AssertionResult pressed =
            testing_support::PressWidget(engine, bar->GetTabButton(tab));
        !pressed) {
      return pressed;
    }
    engine.RunFor(0.5);
    if (bar->activeTab != tab) return ::testing::AssertionFailure() << "the press opened no tab";
    return ::testing::AssertionSuccess();
  }

  // Skips the reward screen playing now by its skip button, as a player does, once the button
  // shows; a wave that must be watched, which hides it, is tapped through.
  ::testing::AssertionResult PressRevealSkip() {
    RewardAnimationController* reveals = RewardAnimationController::instance();
    MultiAnimationScreen* screen = reveals ? reveals->currentAnimationPlaying.Get() : nullptr;
    if (screen == nullptr) return ::testing::AssertionFailure() << "no reward screen plays";
    platform::Button* skip = screen->skipButton.Get();
    engine.RunUntil([&] { return skip == nullptr || skip->gameObject()->activeInHierarchy(); }, 60);
    if (skip != nullptr && skip->gameObject()->activeInHierarchy()) {
      // A finger waits for what fades over it (a prestige's white) to go.
      engine.RunUntil([&] { return static_cast<bool>(testing_support::Pressable(skip)); }, 300);
      return testing_support::PressWidget(engine, skip);
    }
    // A wave that must be watched shows no skip: taps on the screen reveal it and end it.
    platform::Handle<MultiAnimationScreen> shown(screen);
    for (int i = 0; i < 40 && shown.Get() && reveals->currentAnimationPlaying.Get() == shown.Get(); ++i) {
      if (::testing::AssertionResult tapped = testing_support::PressWidget(engine, shown->darkScreen.Get());
          !tapped) {
        return tapped;
      }
      engine.RunFor(0.4);
    }
    return ::testing::AssertionSuccess();
  }

  // First, so that it is undone last, after the scenes are gone.
  LocalizationStateGuard localization;
  testing_support::LogCapture logs;
  testing_support::TempDir dir;
  server_test::ClientStateGuard client;
  std::shared_ptr<HeldTransport> transport = std::make_shared<HeldTransport>();
  testing_support::HeadlessEngine engine;

 private:
  StartupServices savedServices_;
  GameFacts savedFacts_;
  bool saved_ = false;
};

}  // namespace startup_test
