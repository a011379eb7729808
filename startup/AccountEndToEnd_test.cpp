// The account flows and panels of the client against the built skyrend-server: e-mail accounts
// with their mailed confirmation, password change, import on another data folder, the reset
// limit, the stand-in sign-ins (signed with the key the server made beside its database), a
// Facebook import and re-login, a token the server does not know and the scheduled deletion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Camera.h"
#include "platform/input/InputSystem.h"
#include "platform/io/Preferences.h"
#include "platform/net/HttpClient.h"
#include "platform/services/DesktopIdentity.h"
#include "platform/services/IdentityToken.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiEventSystem.h"
#include "server/ServerAPI.h"
#include "server/ServerHttpTransport.h"
#include "server/ServerResponse.h"
#include "server/ServerSettings.h"
#include "server/api/AccountAPI.h"
#include "server/api/ProfileAPI.h"
#include "server/api/SessionAPI.h"
#include "startup/StartupTestSupport.h"
#include "startup/account/AccountCreatePanelScript.h"
#include "startup/account/AccountDeletionPanels.h"
#include "startup/account/AccountLoginPanelScript.h"
#include "startup/account/AccountModel.h"
#include "startup/account/LoggedOutPanel.h"
#include "startup/signin/FacebookController.h"
#include "startup/signin/GooglePlayGamesHelper.h"
#include "testing/ServerProcess.h"
#include "ui/AlertPanelScript.h"

using platform::GameObject;
using platform::Json;

namespace {

constexpr const char* kPassword = "Secret_123";
constexpr const char* kNewPassword = "Changed_456";

class AccountEndToEndTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // The server makes its own sign-in key, which the game reads from beside its database.
    if (const char* set = std::getenv("SKYREND_IDENTITY_KEY")) keyFromEnvironment_ = set;
    ::unsetenv("SKYREND_IDENTITY_KEY");
    previousKeyFile_ = platform::DesktopIdentity::KeyFile();
    StartServer(serverFolder_.path() / "server.db");
    ServerRequest::SetTransport(
        std::make_shared<ServerHttpTransport>(platform::HttpClient::Main()));
    widgets_ = platform::UiEventSystem::Attach(engine.engine());
    services_ = platform::Services::AttachTo(engine.engine());
    // A restart loads an empty stand-in of the loading scene, so that nothing else starts.
    if (const platform::SceneBuilder* real = platform::SceneManager::FindBuilder("LoadingScene")) {
      realLoadingScene_ = *real;
    }
    platform::SceneManager::Register("LoadingScene", [](platform::Scene&) {});
    restarts_ = platform::SceneManager::sceneLoaded().Connect([this](platform::Scene&) {
      ++restarts;
    });
    MakeScene();
  }
  void TearDown() override {
    widgets_.Disconnect();
    restarts_.Disconnect();
    platform::UiEventSystem::CancelAll();
    if (realLoadingScene_) platform::SceneManager::Register("LoadingScene", *realLoadingScene_);
    if (server_) {
      EXPECT_EQ(server_->Stop(), 0);
    }
    ServerRequest::SetTransport(nullptr);
    platform::DesktopIdentity::SetKeyFile(previousKeyFile_);
    if (keyFromEnvironment_) ::setenv("SKYREND_IDENTITY_KEY", keyFromEnvironment_->c_str(), 1);
    StartupTest::TearDown();
  }

  void StartServer(const std::filesystem::path& db) {
    if (server_) server_->Stop();
    server_ = std::make_unique<testing_support::ServerProcess>(db);
    ASSERT_NE(server_->port(), 0) << server_->firstLine();
    ServerSettings::Get().baseAddress = "http://127.0.0.1:" + std::to_string(server_->port());
    platform::DesktopIdentity::SetKeyFile(db.parent_path() / platform::IdentityToken::kKeyFileName);
  }

  // The camera, the panel manager, an account model and the Facebook login, as the play scene
  // has them.
  void MakeScene() {
    camera_ = GameObject::Create("Camera")->AddComponent<platform::Camera>();
    camera_->orthographicSize = 5;
    camera_->SetPixelSize(500, 1000);
    camera_->transform()->SetPosition({0, 0, -10});
    GameObject::Create("PanelModel")->AddComponent<PanelModel>();
    account = GameObject::Create("AccountModel")->AddComponent<AccountModel>();
    GameObject::Create("FacebookController")->AddComponent<FacebookController>();
    ServerSave::Init();
  }

  void Pump(const std::function<bool()>& done) {
    for (int i = 0; i < 3000 && !done(); ++i) {
      platform::HttpClient::Main().WaitForActivity(5);
      platform::HttpClient::Main().Poll();
      engine.Step(1, dt);
    }
  }
  // Lets every request in flight come back and the panels settle.
  void Drain() {
    Pump([] { return platform::HttpClient::Main().PendingCount() == 0; });
    engine.RunFor(0.6, dt);
    platform::HttpClient::Main().Poll();
    engine.Step(2, dt);
  }

  void Register() {
    std::optional<bool> registered;
    account->SyncPlayer(true, [&](bool ok) { registered = ok; });
    Pump([&] { return registered.has_value(); });
    ASSERT_TRUE(registered.value_or(false));
    ASSERT_TRUE(account->IsPlayerRegistered());
    // The first sync follows the registration; the tests start once it is back.
    Pump([&] { return !account->IsRequestInFlight(); });
  }
  bool Sync() {
    std::optional<bool> synced;
    account->SyncPlayer(true, [&](bool ok) { synced = ok; });
    Pump([&] { return synced.has_value(); });
    return synced.value_or(false);
  }
  ServerResponse Call(const std::function<void(ServerAPI::Callback)>& builder) {
    std::optional<ServerResponse> reply;
    builder([&](const ServerResponse& response) { reply = response; });
    Pump([&] { return reply.has_value(); });
    EXPECT_TRUE(reply) << "no reply";
    return reply.value_or(ServerResponse());
  }

  // Real input: a finger down on one frame and up on the next, over the widget.
  void Tap(platform::Component* widget) {
    ASSERT_NE(widget, nullptr);
    platform::Vector3 at = widget->transform()->position();
    platform::Vector2 screen{250 + at.x * 100, 500 + at.y * 100};
    engine.engine().input().FeedTouch(0, platform::TouchPhase::Began, screen);
    engine.Step(1, dt);
    engine.engine().input().FeedTouch(0, platform::TouchPhase::Ended, screen);
    engine.Step(1, dt);
  }
  void Type(const platform::Handle<ZVInputFieldScript>& field, const std::string& text) {
    ASSERT_NE(field.Get(), nullptr);
    platform::InputField* input = field->InputField();
    input->SetText("");
    Tap(input);
    ASSERT_TRUE(input->isFocused());
    platform::UiEventSystem::TextInput(text);
  }
  template <typename T>
  T* Front() {
    auto& open = PanelModel::allPanels();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
      PanelScript* panel = it->Get();
      if (panel == nullptr || panel->IsDestroyPending() || panel->markForDestroy) continue;
      return dynamic_cast<T*>(panel);
    }
    return nullptr;
  }
  int CountOpen() {
    int n = 0;
    for (const auto& handle : PanelModel::allPanels()) {
      PanelScript* panel = handle.Get();
      n += panel != nullptr && !panel->IsDestroyPending() && !panel->markForDestroy;
    }
    return n;
  }
  // Fills the form in front, submits it and waits for the server.
  void Fill(const std::string& mail, const std::string& password, const std::string& confirm = "") {
    engine.RunFor(0.6, dt);
    AccountLoginPanelScript* form = Front<AccountLoginPanelScript>();
    ASSERT_NE(form, nullptr);
    if (!mail.empty()) Type(form->emailInputField, mail);
    if (!password.empty()) Type(form->passwordInputField, password);
    if (!confirm.empty()) Type(form->confirmPasswordInputField, confirm);
    Tap(form->yesButton.Get());
    Drain();
  }
  // The alert in front must say `text`; it is closed.
  void ExpectAlert(const std::string& text) {
    Drain();
    AlertPanelScript* alert = Front<AlertPanelScript>();
    ASSERT_NE(alert, nullptr) << "no alert for " << text;
    EXPECT_EQ(alert->descString, text);
    alert->DestroyPanel(true);
    engine.Step(2, dt);
  }
  void CloseAll() {
    for (const auto& handle : PanelModel::allPanels()) {
      if (PanelScript* panel = handle.Get()) panel->DestroyPanel(true);
    }
    engine.Step(2, dt);
    PanelModel::allPanels().clear();
  }

  // The newest message in the outbox beside the database, for `to`.
  std::string LastMailTo(const std::string& to) {
    std::filesystem::path outbox = serverFolder_.path() / "outbox";
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(outbox, error)) {
      files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
      std::ifstream in(*it);
      std::stringstream text;
      text << in.rdbuf();
      if (text.str().find("To: " + to + "\n") == 0) return text.str();
    }
    return "";
  }
  // Opens the link of the message as the player's browser would.
  int OpenLink(const std::string& mail) {
    std::smatch match;
    if (!std::regex_search(mail, match, std::regex(R"((/account/confirm\?token=[0-9a-f]+))"))) {
      return 0;
    }
    platform::HttpRequest request;
    request.url = ServerSettings::Get().baseAddress + match[1].str();
    return platform::HttpClient::SendBlocking(request).status;
  }

  double dt = 1.0 / 64.0;
  AccountModel* account = nullptr;
  int restarts = 0;
  testing_support::TempDir serverFolder_;
  std::unique_ptr<testing_support::ServerProcess> server_;
  std::optional<std::string> keyFromEnvironment_;
  std::filesystem::path previousKeyFile_;

 private:
  platform::Camera* camera_ = nullptr;
  platform::Connection widgets_, services_, restarts_;
  std::optional<platform::SceneBuilder> realLoadingScene_;
};

TEST_F(AccountEndToEndTest, EmailAccountIsConfirmedChangedAndImportedElsewhere) {
  Register();
  const std::string playerId = account->playerID;
  const std::string code = account->supportCode();

  // Created through the panels.
  account->ShowAccountPanel(false);
  engine.RunFor(0.6, dt);
  AccountCreatePanelScript* create = Front<AccountCreatePanelScript>();
  ASSERT_NE(create, nullptr);
  Tap(create->createAccountEmailButton.Get());
  Fill("Player.One@Example.com", kPassword);
  ExpectAlert("EMAIL_VERIFICATION_SENT");
  EXPECT_EQ(account->accountStatus, AccountStatus::Verifying);

  // Not yet confirmed: a sync keeps the account waiting.
  ASSERT_TRUE(Sync());
  EXPECT_EQ(account->accountStatus, AccountStatus::Verifying);
  EXPECT_TRUE(account->email.empty());

  std::string mail = LastMailTo("player.one@example.com");
  ASSERT_FALSE(mail.empty());
  EXPECT_EQ(OpenLink(mail), 200);
  EXPECT_EQ(OpenLink(mail), 404) << "a link works once";
  ASSERT_TRUE(Sync());
  EXPECT_EQ(account->accountStatus, AccountStatus::Created);
  EXPECT_EQ(account->email, "player.one@example.com");

  // The new password twice; the token changes with it and keeps working.
  const std::string oldToken = account->authToken;
  account->ChangePassword({}, {});
  Fill("", kNewPassword, kNewPassword);
  ExpectAlert("PASSWORD_CHANGE_SUCCESS");
  EXPECT_NE(account->authToken, oldToken);
  ASSERT_TRUE(Sync());

  // Progress the server keeps for a download.
  ServerResponse stored = Call([](auto cb) { ServerAPI::SetPlayerConfig(Json::object(), cb, {}); });
  ASSERT_TRUE(stored.IsSuccess) << stored.ToString();

  // Another data folder: a new player until the import.
  CloseAll();
  testing_support::TempDir secondDevice;
  platform::FileSystem::SetDataRoot(secondDevice.path());
  platform::Preferences::DeleteAll();
  GameObject::DestroyImmediate(account->gameObject());
  account = GameObject::Create("AccountModel")->AddComponent<AccountModel>();
  Register();
  EXPECT_NE(account->playerID, playerId);

  // A wrong password and an unknown address look alike.
  struct Refusal {
    const char* name;
    const char* mail;
    const char* password;
  };
  for (const Refusal& r : {Refusal{"wrong password", "player.one@example.com", kPassword},
                           Refusal{"unknown address", "nobody@example.com", kNewPassword}}) {
    SCOPED_TRACE(r.name);
    account->ImportProgressUsingEmail({}, {});
    Fill(r.mail, r.password);
    ExpectAlert("INVALID_PASSWORD");
    CloseAll();
  }

  account->ImportProgressUsingEmail({}, {});
  Fill("player.one@example.com", kNewPassword);
  LoggedOutPanel* confirm = Front<LoggedOutPanel>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->titleString, "ACCOUNT_IMPORT");
  Tap(confirm->yesButton.Get());
  Drain();
  ASSERT_TRUE(GameController::importSaveDict.has_value());
  const Json& imported = *GameController::importSaveDict;
  EXPECT_EQ(imported.value("player_id", ""), playerId);
  EXPECT_EQ(imported.value("player_code", ""), code);
  EXPECT_NE(imported.value("save_string", "").find("DeviceModel"), std::string::npos)
      << imported.dump();
  EXPECT_EQ(restarts, 1);
  for (const char* secret : {kPassword, kNewPassword}) {
    SCOPED_TRACE(secret);
    EXPECT_FALSE(logs.Contains(secret));
  }
}

TEST_F(AccountEndToEndTest, FacebookAccountImportsElsewhereAndLogsInAgainAfterARefusedToken) {
  Register();
  const std::string playerId = account->playerID;
  auto facebookLogIn = [&] {
    std::optional<bool> ready;
    platform::Services::Facebook().Initialize([&](bool ok) { ready = ok; });
    Pump([&] { return ready.has_value(); });
    std::optional<platform::SignInResult> result;
    platform::Services::Facebook().LogIn({"public_profile"},
                                         [&](const platform::SignInResult& r) { result = r; });
    Pump([&] { return result.has_value(); });
    EXPECT_TRUE(result && result->success);
    return result ? result->token : std::string();
  };
  // A player whose account is a Facebook login.
  const std::string token = facebookLogIn();
  ServerResponse created = Call([&](auto cb) {
    ServerAPI::CreateAccount(std::nullopt, std::nullopt, std::nullopt, token, cb, {});
  });
  ASSERT_TRUE(created.IsSuccess) << created.ToString();
  ASSERT_TRUE(Sync());
  ASSERT_TRUE(account->isLinkedToFacebook());
  ServerResponse stored = Call([](auto cb) { ServerAPI::SetPlayerConfig(Json::object(), cb, {}); });
  ASSERT_TRUE(stored.IsSuccess) << stored.ToString();

  // Another data folder where the same person signs in to Facebook: a new player until the
  // import from the import choice's Facebook button.
  const std::string subject = platform::Preferences::GetString("desktop_facebook_subject");
  ASSERT_FALSE(subject.empty());
  CloseAll();
  testing_support::TempDir secondDevice;
  platform::FileSystem::SetDataRoot(secondDevice.path());
  platform::Preferences::DeleteAll();
  platform::Preferences::SetString("desktop_facebook_subject", subject);
  GameObject::DestroyImmediate(account->gameObject());
  account = GameObject::Create("AccountModel")->AddComponent<AccountModel>();
  Register();
  ASSERT_NE(account->playerID, playerId);
  // Logged out of Facebook there: the import logs in by itself.
  platform::Services::Facebook().LogOut();
  account->ImportProgressUsingFacebook({}, {});
  Pump([&] { return Front<LoggedOutPanel>() != nullptr; });
  Drain();
  LoggedOutPanel* confirm = Front<LoggedOutPanel>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->titleString, "ACCOUNT_IMPORT");
  EXPECT_FALSE(confirm->otherLoginsButton->gameObject()->activeSelf());
  Tap(confirm->yesButton.Get());
  Drain();
  ASSERT_TRUE(GameController::importSaveDict.has_value());
  EXPECT_EQ(GameController::importSaveDict->value("player_id", ""), playerId);
  EXPECT_EQ(restarts, 1);
  EXPECT_FALSE(logs.Contains(token));

  // A Facebook-linked player whose token the server refuses: the re-login dialog offers
  // Facebook, which signs the player in again as the account.
  // The restart took the model with the scene.
  PanelModel::allPanels().clear();
  GameController::importSaveDict.reset();
  restarts = 0;
  MakeScene();
  account->facebookID = "linked";
  account->authToken = "no-longer-known";
  ServerAPI::Init("", account->playerID, account->authToken);
  Call([](auto cb) { ServerAPI::Sync(cb); });
  Drain();
  PanelScript* dialog = account->reloginPanel();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->descString, "FB_RELOGIN_NEW");
  Tap(dialog->yesButton.Get());
  Drain();
  ASSERT_TRUE(GameController::importSaveDict.has_value());
  EXPECT_EQ(GameController::importSaveDict->value("player_id", ""), playerId);
  EXPECT_EQ(restarts, 1);
}

TEST_F(AccountEndToEndTest, TooManyPasswordResetsGiveTheTooManyRequestsAlert) {
  Register();
  std::vector<std::string> shown;
  for (int i = 0; i < 4; ++i) {
    account->SendPasswordReset("someone@example.com", {});
    Drain();
    AlertPanelScript* alert = Front<AlertPanelScript>();
    ASSERT_NE(alert, nullptr);
    shown.push_back(alert->descString);
    alert->DestroyPanel(true);
    engine.Step(2, dt);
  }
  EXPECT_EQ(shown.front(), "PASSWORD_RESET_SUCCESS");
  EXPECT_EQ(shown.back(), "PASSWORD_RESET_TOO_MANY_REQUESTS");
}

TEST_F(AccountEndToEndTest, StandInSignInsLinkAgainstTheServer) {
  // No key was given: the tokens below are signed with the one the server made at its start.
  const std::filesystem::path keyFile =
      serverFolder_.path() / platform::IdentityToken::kKeyFileName;
  ASSERT_EQ(platform::IdentityToken::ReadKeyFile(keyFile).size(), 64u);
  EXPECT_EQ(platform::DesktopIdentity::KeyFile(), keyFile);
  Register();
  account->CreateAccountWitApple({});
  // The stand-in answers on a later frame, then the server.
  Pump([&] { return !account->appleId.empty(); });
  ExpectAlert("APPLE_CREATE_SUCCESS");
  EXPECT_FALSE(account->appleId.empty());
  EXPECT_EQ(account->accountStatus, AccountStatus::Created);

  // The player signs in to Play Games; the start-up lookup then links it.
  std::optional<bool> signedIn;
  platform::Services::GooglePlayGames().SignIn(
      [&](const platform::SignInResult& r) { signedIn = r.success; });
  Pump([&] { return signedIn.has_value(); });
  ASSERT_TRUE(signedIn.value_or(false));
  GooglePlayGamesHelper::Login();
  Pump([&] { return !account->googleGamesId.empty(); });
  ExpectAlert("GOOGLE_CREATE_SUCCESS");
  EXPECT_FALSE(account->googleGamesId.empty());
  ASSERT_TRUE(Sync());
  EXPECT_FALSE(account->appleId.empty());
  EXPECT_FALSE(account->googleGamesId.empty());
}

TEST_F(AccountEndToEndTest, UnknownTokenGivesOneReloginDialogThatCanBeLeft) {
  Register();
  // The same data folder against a server that never saw this player.
  StartServer(serverFolder_.path() / "other.db");
  account->SyncPlayer(true, nullptr);
  Call([](auto cb) { ServerAPI::Sync(cb); });
  Call([](auto cb) { ServerAPI::Sync(cb); });
  Drain();
  PanelScript* dialog = account->reloginPanel();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(CountOpen(), 1);
  EXPECT_EQ(dialog->noButtonString, "NEW_PLAYER");
  Tap(dialog->noButton.Get());
  Drain();
  AlertPanelScript* sure = Front<AlertPanelScript>();
  ASSERT_NE(sure, nullptr);
  EXPECT_EQ(sure->titleString, "NEW_PLAYER");
  Tap(sure->yesButton.Get());
  Drain();
  EXPECT_EQ(restarts, 1);
  // The restart took the old model with the scene; what the new run starts from is the stored
  // identity, which is gone.
  EXPECT_EQ(AccountModel::GetPlayerIdPlayerPref(), "");
}

TEST_F(AccountEndToEndTest, ScheduledDeletionWarnsAndCanBeCalledOff) {
  Register();
  ServerResponse scheduled = Call([](auto cb) { ServerAPI::AccountDeletionRequest(cb, {}); });
  ASSERT_TRUE(scheduled.IsSuccess) << scheduled.ToString();
  EXPECT_TRUE(scheduled.ContainsKey("scheduled_deletion_time"));

  EXPECT_FALSE(Sync());
  Drain();
  AccountDeletionWarningPanel* warning = Front<AccountDeletionWarningPanel>();
  ASSERT_NE(warning, nullptr);
  EXPECT_GT(warning->accountDeletionEndTime, ZVTime::currentTimeUTC().AddDays(13));
  Tap(warning->yesButton.Get());
  Drain();
  EXPECT_EQ(restarts, 1);
  EXPECT_FALSE(ServerAPI::isAccountDeleting);
  // The restart took the model; the server answers the player as usual again.
  ServerResponse synced = Call([](auto cb) { ServerAPI::Sync(cb); });
  EXPECT_TRUE(synced.IsSuccess) << synced.ToString();
}

}  // namespace

// A download of the server's progress (after a report the server could not trust) restarts the
// game without its global save: the account comes back from the reply alone, still signed in as
// the same player, and the next sync is not refused.
TEST_F(AccountEndToEndTest, ADownloadedProgressComesBackSignedInAsTheSamePlayer) {
  Register();
  const std::string playerId = account->playerID;
  account->DownloadProgress(0);
  Pump([] { return GameController::importSaveDict.has_value(); });
  ASSERT_TRUE(GameController::importSaveDict.has_value());
  EXPECT_EQ(restarts, 1);

  // The restart took the old model with the scene; the restarted load makes a new one that read
  // no global save, then applies the download.
  account = GameObject::Create("AccountModel")->AddComponent<AccountModel>();
  ASSERT_TRUE(account->authToken.empty());
  Json downloaded = *GameController::importSaveDict;
  GameController::importSaveDict.reset();
  ServerSave::LoadServerSave(&downloaded);
  EXPECT_EQ(account->playerID, playerId);
  EXPECT_TRUE(Sync());
  Drain();
  EXPECT_EQ(account->reloginPanel(), nullptr);
  EXPECT_FALSE(logs.Contains("log in again"));
}
