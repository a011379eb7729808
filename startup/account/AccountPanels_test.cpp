// The account panels driven through real touches and typed text, against held server replies.
#include <gtest/gtest.h>

#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "foundation/SaveDict.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Camera.h"
#include "platform/input/InputSystem.h"
#include "platform/services/FakeFacebookSignIn.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiEventSystem.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerVarsModel.h"
#include "startup/StartupTestSupport.h"
#include "startup/account/AccountCreatePanelScript.h"
#include "startup/account/AccountDeletionPanels.h"
#include "startup/account/AccountDetailsPanelScript.h"
#include "startup/account/AccountImportPanelScript.h"
#include "startup/account/AccountLoginPanelScript.h"
#include "startup/account/AccountModel.h"
#include "startup/account/AccountPasswordResetPanelScript.h"
#include "startup/account/AccountVerifyPanelScript.h"
#include "startup/account/LoggedOutPanel.h"
#include "startup/account/PromptAccountPanelScript.h"
#include "startup/signin/FacebookController.h"
#include "testing/HookSnapshot.h"
#include "ui/AlertPanelScript.h"
#include "ui/ServicesPanelHooks.h"
#include "ui/UiAudio.h"
#include "ui/UiGameState.h"

using platform::GameObject;
using platform::Json;

namespace {

// Ten characters with letters, digits and an underscore, so it passes the password rules, and
// distinctive enough to search for in logs and saves.
constexpr const char* kPanelPassword = "Secret_123";

// Runs the panels in a small scene with a known camera. Touches and text go in through the
// engine's input, requests wait in `transport->pending` until the test answers or refuses them,
// and sounds, quits and scene loads are recorded instead of taking effect.
class AccountPanelsTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // This hook and the quit hook capture the fixture. `savedHooks_` is a member, so it exists
    // before they are replaced here, and TearDown restores from it.
    UiAudio::Get().playSound = [this](const std::string& sound, const std::string&, float) {
      sounds.push_back(sound);
    };
    UiGameState::Get().quitApplication = [this] { ++quits; };
    widgets = platform::UiEventSystem::Attach(engine.engine());
    services = platform::Services::AttachTo(engine.engine());
    // A restart loads an empty stand-in of the loading scene, so that nothing else starts.
    if (const platform::SceneBuilder* real = platform::SceneManager::FindBuilder("LoadingScene")) {
      // The builder itself is copied, not the pointer, because the same name is registered again
      // right below.
      realLoadingScene_ = *real;
    }
    platform::SceneManager::Register("LoadingScene", [](platform::Scene&) {});
    // Counts a load of whatever scene, which is how the tests see a restart. It is connected
    // before MakeScene, which builds objects in place and loads nothing.
    restartListener_ =
        platform::SceneManager::sceneLoaded().Connect([this](platform::Scene&) { ++restarts; });
    MakeScene();
  }
  // The listeners and hooks that point into this fixture go first, then the real loading scene
  // returns, and the base class tears down last.
  void TearDown() override {
    widgets.Disconnect();
    restartListener_.Disconnect();
    platform::UiEventSystem::CancelAll();
    savedHooks_.Restore();
    if (realLoadingScene_) platform::SceneManager::Register("LoadingScene", *realLoadingScene_);
    StartupTest::TearDown();
  }
  // The camera, the panel manager and a registered account, as the play scene has them.
  void MakeScene() {
    camera = GameObject::Create("Camera")->AddComponent<platform::Camera>();
    // Half the height is 5 units, so 10 units fill 1000 pixels: 100 pixels to a unit, with the
    // world origin at pixel (250, 500). Tap relies on these numbers.
    camera->orthographicSize = 5;
    camera->SetPixelSize(500, 1000);
    camera->transform()->SetPosition({0, 0, -10});
    panels = GameObject::Create("PanelModel")->AddComponent<PanelModel>();
    account = GameObject::Create("AccountModel")->AddComponent<AccountModel>();
    GameObject::Create("FacebookController")->AddComponent<FacebookController>();
    account->playerID = "player-one-1";
    account->authToken = "tok-1";
    // Comes after the id and token are set; a case that changes them calls it again before its
    // first request.
    account->InitServerAPI();
    ServerSave::Init();
  }

  // Real input: a finger down on one frame and up on the next, over the widget.
  void Tap(platform::Component* widget) {
    // A fatal assertion inside a helper returns from the helper only, so the test that called it
    // carries on.
    ASSERT_NE(widget, nullptr);
    platform::Vector3 at = widget->transform()->position();
    // Turns a world position into pixels for the camera of MakeScene: a widget at (1, -2) is
    // touched at (350, 300). Changing the camera's size, position or pixels means changing this
    // line.
    platform::Vector2 screen{250 + at.x * 100, 500 + at.y * 100};
    engine.engine().input().FeedTouch(0, platform::TouchPhase::Began, screen);
    // The step between the two touches puts press and release on different frames.
    engine.Step(1, dt);
    engine.engine().input().FeedTouch(0, platform::TouchPhase::Ended, screen);
    engine.Step(1, dt);
  }
  // Text goes to the focused field, hence the tap and the focus check first. To replace a text,
  // callers empty the field beforehand.
  void Type(const platform::Handle<ZVInputFieldScript>& field, const std::string& text) {
    ASSERT_NE(field.Get(), nullptr);
    platform::InputField* input = field->InputField();
    Tap(input);
    ASSERT_TRUE(input->isFocused());
    platform::UiEventSystem::TextInput(text);
  }
  // Frames until the opening animation is over.
  void Settle() { engine.RunFor(0.6, dt); }

  // Walks from the newest panel down, skipping those on their way out, and lets the first live one
  // decide. If that one is not a T the result is null, even when a T lies beneath: with an alert
  // over the form, asking for the form gives null.
  template <typename T>
  T* Front() {
    auto& open = PanelModel::allPanels();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
      PanelScript* panel = it->Get();
      // A closing panel can still be in the list for some frames, marked in either of two ways, so
      // both marks are checked.
      if (panel == nullptr || panel->IsDestroyPending() || panel->markForDestroy) continue;
      return dynamic_cast<T*>(panel);
    }
    return nullptr;
  }
  // Unlike Front, this looks through the whole list, so it finds a form covered by an alert. Asked
  // for PanelScript itself, it counts all live panels.
  template <typename T>
  int CountOpen() {
    int n = 0;
    for (const auto& handle : PanelModel::allPanels()) {
      PanelScript* panel = handle.Get();
      n += panel != nullptr && !panel->IsDestroyPending() && !panel->markForDestroy &&
           dynamic_cast<T*>(panel) != nullptr;
    }
    return n;
  }
  // Closes every panel, as the end of a case.
  void CloseAll() {
    for (const auto& handle : PanelModel::allPanels()) {
      if (PanelScript* panel = handle.Get()) panel->DestroyPanel(true);
    }
    // Gives the closed panels two frames to go before their handles are dropped, so the next case
    // starts from an empty list.
    engine.Step(2);
    PanelModel::allPanels().clear();
  }
  // Closes the alert in front, which must say `text`.
  void DismissAlert(const std::string& text) {
    // One frame lets an alert created by the last reply come up. It is then closed directly,
    // without a tap on its button.
    engine.Step();
    AlertPanelScript* alert = Front<AlertPanelScript>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->descString, text);
    alert->DestroyPanel(true);
    engine.Step();
  }
  // Taps OK on the alert in front, which must say `text`.
  void ConfirmAlert(const std::string& text) {
    // Waits for the alert to come to rest so the tap lands on its button, and settles again
    // afterwards so the caller finds the next panel ready.
    Settle();
    AlertPanelScript* alert = Front<AlertPanelScript>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->descString, text);
    Tap(alert->yesButton.Get());
    Settle();
  }
  std::string Body(const std::string& path) const {
    int at = transport->Find(path);
    // Without a waiting request, or with one that has no body, the result is an empty string, so a
    // comparison fails instead of reading out of range.
    return at < 0 ? "" : transport->pending[at].request.body.value_or("");
  }
  // The last argument turns exceptions off: an empty or malformed body gives a discarded value
  // rather than an exception from the parser.
  Json BodyJson(const std::string& path) const { return Json::parse(Body(path), nullptr, false); }
  // A refusal whose reason phrase is the server's message.
  bool Refuse(const std::string& path, int status, const std::string& message) {
    int at = transport->Find(path);
    if (at < 0) return false;
    // The request is moved out and erased before its completion runs, because the completion may
    // send another request and so change the list under the index.
    auto held = std::move(transport->pending[at]);
    transport->pending.erase(transport->pending.begin() + at);
    held.completion(ServerHttpResponse{status, message, ""});
    return true;
  }
  // Fills the form in front and submits it.
  AccountLoginPanelScript* Fill(const std::string& mail, const std::string& password,
                                const std::string& confirm = "") {
    // An empty argument leaves its field untouched; the password change uses this for its locked
    // address. Null means that the front panel is no login form.
    Settle();
    AccountLoginPanelScript* form = Front<AccountLoginPanelScript>();
    if (form == nullptr) return nullptr;
    if (!mail.empty()) Type(form->emailInputField, mail);
    if (!password.empty()) Type(form->passwordInputField, password);
    if (!confirm.empty()) Type(form->confirmPasswordInputField, confirm);
    // A tap rather than a direct submit, so the form's own checks run first. The form is returned
    // whatever the outcome, and may already be closing once a reply is given.
    Tap(form->yesButton.Get());
    return form;
  }

  // A power of two, so the frame time is exact in binary and adding up frames brings no rounding
  // drift.
  double dt = 1.0 / 64.0;
  platform::Camera* camera = nullptr;
  platform::Connection widgets, services;
  // Raw pointers into the current scene. After a restart they refer to the old one until MakeScene
  // sets them again.
  PanelModel* panels = nullptr;
  AccountModel* account = nullptr;
  std::vector<std::string> sounds;
  int quits = 0;
  int restarts = 0;
  testing_support::HookSnapshot<UiAudio, UiGameState, ServicesPanelHooks> savedHooks_;
  std::optional<platform::SceneBuilder> realLoadingScene_;
  platform::Connection restartListener_;
};

// Covers both ends of the address: the name before the sign, and a domain that needs a last part
// of two or more letters, or a numeric address with or without brackets.
TEST(AccountEmailCheck, AcceptsAddressesOfAnyLongTopLevelDomain) {
  struct Case {
    const char* mail;
    bool valid;
  };
  const Case cases[] = {
      {"player@mail.com", true},
      {"first.last-name@sub.mail.co.uk", true},
      {"under_score@host.de", true},
      {"someone@studio.games", true},  // five letters
      {"someone@example.photography", true},
      {"someone@host.c", false},  // one letter
      {"someone@1.2.3.4", true},
      {"someone@[1.2.3.4]", true},
      {"someone@host", false},
      {"@host.com", false},
      {"two@@host.com", false},
      {"blank inside@host.com", false},
      {" lead@host.com", false},  // the forms trim before they check
      {"", false},
      {"someone@host.com.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mail);
    EXPECT_EQ(AccountModel::EmailIsValid(c.mail), c.valid);
  }
  // Text far beyond any address is refused without work.
  EXPECT_FALSE(AccountModel::EmailIsValid(std::string(20000, 'a') + "@host.com"));
}

// An empty result means the password is accepted; otherwise it is the text id the form shows.
TEST(AccountPasswordRules, FirstBrokenRuleNamesTheAlert) {
  struct Case {
    const char* name;
    std::string password;
    const char* fault;
  };
  // The cases pin the limits at 6 and 16: five fails and six passes, sixteen passes and seventeen
  // fails. "ab c" breaks two rules, with four characters and a blank, and reports the characters,
  // so that check comes before the length. The accented letter takes two bytes, making seven
  // characters of eight bytes, within the limits by either count.
  const Case cases[] = {
      {"six with underscore", "ab_12c", ""},
      {"hyphen", "ab-12c", "ALPHANUMERIC_ONLY"},
      {"five letters", "abcde", "PASSWORD_TOO_SHORT"},
      {"sixteen letters", std::string(16, 'a'), ""},
      {"seventeen letters", std::string(17, 'a'), "PASSWORD_TOO_LONG"},
      {"short with a blank", "ab c", "ALPHANUMERIC_ONLY"},
      {"accented letters", "J\xC3\xBCrgen1", ""},
      {"empty", "", "PASSWORD_TOO_SHORT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AccountLoginPanelScript::PasswordFault(c.password), c.fault);
  }
}

// Follows one creation from the choice of method through the form and the request to the closing
// message, checking what is sent, what is stored and what is left open.
TEST_F(AccountPanelsTest, EmailAccountIsCreatedThroughThePanels) {
  account->ShowAccountPanel(false);
  Settle();
  AccountCreatePanelScript* create = Front<AccountCreatePanelScript>();
  ASSERT_NE(create, nullptr);
  // The panel should be gone by the end; a handle can tell that, where the raw pointer would
  // dangle.
  platform::Handle<AccountCreatePanelScript> createHandle(create);
  Tap(create->createAccountEmailButton.Get());
  EXPECT_EQ(sounds.back(), "TapButton1");

  AccountLoginPanelScript* form = Fill("  new@player.games ", kPanelPassword);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->titleString, "ACCOUNT_CREATE_TITLE");
  ASSERT_EQ(transport->Count("/account/create"), 1);
  Json body = BodyJson("/account/create");
  EXPECT_EQ(body["email"], "new@player.games");
  EXPECT_EQ(body["password"], kPanelPassword);
  EXPECT_EQ(body["language"], "English");
  EXPECT_TRUE(body.contains("current_stage"));
  // One blocker covers the screen while the request waits, and the answer must take it away, or
  // the player stays locked out of the screen.
  EXPECT_EQ(ScreenBlocker::dimBlockers.size(), 1u);

  ASSERT_TRUE(transport->Answer("/account/create", 200, "{}"));
  EXPECT_TRUE(ScreenBlocker::dimBlockers.empty());
  // The account counts as verifying, not created, until the address is confirmed, and the address
  // is kept apart in `verifyingEmail` meanwhile.
  EXPECT_EQ(account->accountStatus, AccountStatus::Verifying);
  EXPECT_EQ(account->verifyingEmail, "new@player.games");
  // The reply closes both panels, the form and the choice beneath it; two frames let that finish
  // before they are counted.
  engine.Step(2);
  EXPECT_EQ(CountOpen<AccountLoginPanelScript>(), 0);
  EXPECT_EQ(createHandle.Get(), nullptr);
  AlertPanelScript* done = Front<AlertPanelScript>();
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->titleString, "ACCOUNT_CREATE_TITLE");
  EXPECT_EQ(done->descString, "EMAIL_VERIFICATION_SENT");

  // The password went nowhere but the request.
  EXPECT_FALSE(logs.Contains(kPanelPassword));
  SaveDict<ISavableGlobal> saved;
  account->SaveToSaveDict(saved);
  // Searches the whole save as text, so the password would be found under whatever key it was
  // stored.
  EXPECT_EQ(saved.AsJson().dump().find(kPanelPassword), std::string::npos);
}

// After a refusal the player must be able to correct the form and send again, so it stays open
// beneath the alert.
TEST_F(AccountPanelsTest, RefusedCreationKeepsTheFormWithTheReason) {
  struct Case {
    int status;
    const char* message;
    const char* shown;
  };
  // Status 409 is turned into a text id of its own, while for 400 the server's reason phrase is
  // shown as it came.
  for (Case c :
       {Case{409, "Conflict", "EMAIL_EXIST"}, Case{400, "Address refused", "Address refused"}}) {
    SCOPED_TRACE(c.status);
    // The first round leaves its alert open; dropping the old handles keeps it out of Front and
    // CountOpen in the second.
    PanelModel::allPanels().clear();
    std::vector<bool> results;
    account->CreateAccountWithEmail(LoginPanelType::CreateAccountLinkToEmail,
                                    [&](bool ok) { results.push_back(ok); });
    AccountLoginPanelScript* form = Fill("a@b.com", kPanelPassword);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->titleString, "LINK_TO_EMAIL");
    ASSERT_TRUE(Refuse("/account/create", c.status, c.message));
    // Comparing the whole list shows the callback ran exactly once, with false.
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(account->accountStatus, AccountStatus::None);
    engine.Step(2);
    EXPECT_EQ(CountOpen<AccountLoginPanelScript>(), 1);
    ASSERT_NE(Front<AlertPanelScript>(), nullptr);
    EXPECT_EQ(Front<AlertPanelScript>()->descString, c.shown);
    // A refusal must lift the blocker just as a success does, or the form beneath could not be
    // used.
    EXPECT_TRUE(ScreenBlocker::dimBlockers.empty());
    form->DestroyPanel(true);
    engine.Step();
  }
}

// Drives the form alone, with a callback in place of a request, so whatever reaches `submitted`
// has passed the form's checks.
TEST_F(AccountPanelsTest, FormRefusesBadInputBeforeSending) {
  struct Case {
    const char* name;
    LoginPanelType type;
    const char* mail;
    const char* password;
    const char* alert;  // "" when the input is sent
  };
  // Creation applies the password rules, login only the address check. The password "x" is sent on
  // login although creation would call it too short, while "a@b" is refused on login because its
  // domain has no second part.
  const Case cases[] = {
      {"bad address", LoginPanelType::CreateAccount, "nobody", kPanelPassword, "INVALID_EMAIL"},
      {"short password", LoginPanelType::CreateAccount, "a@b.com", "abcde", "PASSWORD_TOO_SHORT"},
      {"hyphen", LoginPanelType::CreateAccount, "a@b.com", "abc-def", "ALPHANUMERIC_ONLY"},
      {"login takes any password", LoginPanelType::Login, "a@b.com", "x", ""},
      {"login checks the address", LoginPanelType::Login, "a@b", "x", "INVALID_EMAIL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloseAll();
    std::vector<std::string> submitted;
    account->CreateLoginPanel(
        c.type, [&](AccountLoginPanelScript*, const std::string& mail,
                    const std::string& password) { submitted.push_back(mail + "|" + password); });
    Fill(c.mail, c.password);
    engine.Step();
    if (std::string(c.alert).empty()) {
      // Comparing with a one-element list also catches a double submission.
      EXPECT_EQ(submitted, std::vector<std::string>{std::string(c.mail) + "|" + c.password});
    } else {
      EXPECT_TRUE(submitted.empty());
      ASSERT_NE(Front<AlertPanelScript>(), nullptr);
      EXPECT_EQ(Front<AlertPanelScript>()->descString, c.alert);
    }
    // The form stays open in both outcomes: submitting does not close it, that is left to whoever
    // receives the input.
    EXPECT_EQ(CountOpen<AccountLoginPanelScript>(), 1);
  }
}

// The import takes two requests: `import_stats` checks the login, and `import` follows only after
// the player confirms. The three replies here are a wrong password, too many tries, and success.
TEST_F(AccountPanelsTest, WrongPasswordOnTheEmailImportKeepsTheForm) {
  int failures = 0, successes = 0;
  account->ImportProgressUsingEmail([&] { ++successes; }, [&] { ++failures; });
  AccountLoginPanelScript* form = Fill("old@player.com", "wrong");
  ASSERT_NE(form, nullptr);
  Json body = BodyJson("/account/import_stats");
  EXPECT_EQ(body["email"], "old@player.com");
  EXPECT_EQ(body["password"], "wrong");
  // A 403 means a wrong password: the failure action runs, the alert says so, and the form stays
  // for another try.
  ASSERT_TRUE(Refuse("/account/import_stats", 403, "Forbidden"));
  engine.Step(2);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(CountOpen<AccountLoginPanelScript>(), 1);
  ASSERT_NE(Front<AlertPanelScript>(), nullptr);
  EXPECT_TRUE(ScreenBlocker::dimBlockers.empty());
  DismissAlert("INVALID_PASSWORD");

  // Too many tries: its own dialog, and no failure action.
  Tap(form->yesButton.Get());
  ASSERT_TRUE(Refuse("/account/import_stats", 429, "Too Many Requests"));
  // Still 1 from the first refusal: status 429 must not run the failure action a second time.
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(CountOpen<AccountLoginPanelScript>(), 1);
  engine.Step();
  ASSERT_NE(Front<AlertPanelScript>(), nullptr);
  EXPECT_NE(Front<AlertPanelScript>()->descString, "INVALID_PASSWORD");
  Front<AlertPanelScript>()->DestroyPanel(true);
  engine.Step();

  // The right password: the form goes, a confirmation names the account, and the import runs.
  Tap(form->yesButton.Get());
  // The fields still hold what was typed at the start, so the reply alone decides that the
  // password is now right.
  ASSERT_TRUE(transport->Answer("/account/import_stats", 200, R"({"stage":900})"));
  engine.Step(2);
  EXPECT_EQ(CountOpen<AccountLoginPanelScript>(), 0);
  Settle();
  LoggedOutPanel* confirm = Front<LoggedOutPanel>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->titleString, "ACCOUNT_IMPORT");
  // Searching backwards from position 0 can match only at the start, so this checks that the text
  // begins with the address and a blank line.
  EXPECT_EQ(confirm->descString.rfind("old@player.com\n\n", 0), 0u);
  // This panel also serves as the re-login dialog, where other logins are on offer; in this
  // confirmation the button is hidden.
  EXPECT_FALSE(confirm->otherLoginsButton->gameObject()->activeSelf());
  Tap(confirm->yesButton.Get());
  ASSERT_EQ(transport->Count("/account/import"), 1);
  // The password typed in the form is carried over the confirmation into the second request, so
  // the player need not enter it again.
  EXPECT_EQ(BodyJson("/account/import")["password"], "wrong");
  ASSERT_TRUE(transport->Answer(
      "/account/import", 200,
      R"({"player_id":"old-player-7","auth_token":"t7","email":"old@player.com"})"));
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(account->accountStatus, AccountStatus::Created);
  // The imported identity is left in the game controller's save slot, which the re-login cases
  // also read just before a restart.
  ASSERT_TRUE(GameController::importSaveDict.has_value());
  EXPECT_EQ((*GameController::importSaveDict)["player_id"], "old-player-7");
  // The closing quote limits the search to the value as it would stand in a logged JSON body; the
  // bare word might turn up in an ordinary message.
  EXPECT_FALSE(logs.Contains("wrong\""));
}

// Goes through a mismatch, a server failure, a success without a token and a success with one,
// using the same form for the first three.
TEST_F(AccountPanelsTest, PasswordChangeNeedsTheSameNewPasswordTwice) {
  account->email = "me@player.com";
  account->accountStatus = AccountStatus::Created;
  int changed = 0, failed = 0;
  account->ChangePassword([&] { ++changed; }, [&] { ++failed; });
  Settle();
  AccountLoginPanelScript* form = Front<AccountLoginPanelScript>();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->titleString, "CHANGE_PASSWORD");
  // The account's address is filled in and locked, so only the two password fields take input.
  EXPECT_EQ(form->emailInputField->InputField()->text(), "me@player.com");
  EXPECT_FALSE(form->emailInputField->InputField()->interactable);
  ASSERT_TRUE(form->confirmPasswordInputField->gameObject()->activeSelf());

  Type(form->passwordInputField, "NewPass_1");
  Type(form->confirmPasswordInputField, "NewPass_2");
  Tap(form->yesButton.Get());
  engine.Step();
  // Nothing has been sent at all: the mismatch is caught on the device.
  EXPECT_EQ(transport->sent, 0);
  ASSERT_NE(Front<AlertPanelScript>(), nullptr);
  EXPECT_EQ(Front<AlertPanelScript>()->descString, "PASSWORD_MISMATCH");
  Front<AlertPanelScript>()->DestroyPanel(true);
  engine.Step();

  // Typing adds to what the field holds, so the rejected text is emptied first.
  form->confirmPasswordInputField->InputField()->SetText("");
  Type(form->confirmPasswordInputField, "NewPass_1");
  Tap(form->yesButton.Get());
  Json body = BodyJson("/account/change_password");
  EXPECT_EQ(body["password"], "NewPass_1");
  // The request leaves the address out, although the form shows it.
  EXPECT_FALSE(body.contains("email"));

  // A failure keeps the form; a reply without a token keeps the old one.
  ASSERT_TRUE(Refuse("/account/change_password", 500, "Internal"));
  engine.Step(2);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(CountOpen<AccountLoginPanelScript>(), 1);
  DismissAlert("PASSWORD_CHANGE_FAILED");
  // The form kept its text after the failure, so a second tap sends the same password again.
  Tap(form->yesButton.Get());
  ASSERT_TRUE(transport->Answer("/account/change_password", 200, "{}"));
  EXPECT_EQ(changed, 1);
  // A reply without a token must not blank the stored one, or later requests would go out with an
  // empty token.
  EXPECT_EQ(account->authToken, "tok-1");
  engine.Step(2);
  EXPECT_EQ(CountOpen<AccountLoginPanelScript>(), 0);
  EXPECT_FALSE(logs.Contains("NewPass_1"));

  // Empty callbacks are allowed, so this also checks that success does not try to run one that is
  // absent.
  account->ChangePassword({}, {});
  Fill("", "NewPass_3", "NewPass_3");
  ASSERT_TRUE(transport->Answer("/account/change_password", 200, R"({"auth_token":"tok-2"})"));
  EXPECT_EQ(account->authToken, "tok-2");
}

// The choice panel leads to either import, and both first ask the player to confirm a warning.
TEST_F(AccountPanelsTest, ImportChoiceWarnsThenStartsTheChosenImport) {
  int successes = 0, failures = 0;
  AccountImportPanelScript* choice =
      account->CreateImportProgressPanel([&] { ++successes; }, [&] { ++failures; });
  ASSERT_NE(choice, nullptr);
  Settle();
  EXPECT_EQ(choice->titleString, "ACCOUNT_IMPORT");
  EXPECT_FALSE(choice->appleButton->gameObject()->activeSelf());  // hidden by default

  // A refused Facebook login: an alert, no request, no action.
  auto refusing = std::make_unique<platform::FakeFacebookSignIn>();
  refusing->loginResult.success = false;
  platform::Services::Install(std::move(refusing));
  Tap(choice->facebookButton.Get());
  ConfirmAlert("LOGIN_WARNING");
  EXPECT_EQ(Front<AlertPanelScript>()->descString, "FB_LOGIN_FAILED");
  // With no Facebook token there is nothing to import with, so no request may have gone out.
  EXPECT_EQ(transport->sent, 0);
  Front<AlertPanelScript>()->DestroyPanel(true);
  engine.Step();

  Tap(choice->emailButton.Get());
  ConfirmAlert("LOGIN_WARNING");
  Fill("old@player.com", "pw");
  // An empty statistics reply is still a success and leads on to the confirmation.
  ASSERT_TRUE(transport->Answer("/account/import_stats", 200, "{}"));
  Settle();
  Tap(Front<LoggedOutPanel>()->yesButton.Get());
  ASSERT_TRUE(transport->Answer("/account/import", 200, R"({"player_id":"old-player-7"})"));
  EXPECT_EQ(successes, 1);
  // The refused Facebook login earlier in this test must not have counted as a failed import
  // either.
  EXPECT_EQ(failures, 0);
  engine.Step(2);
  EXPECT_EQ(CountOpen<AccountImportPanelScript>(), 0);
}

// Each way out of a re-login dialog, for each kind of account.
TEST_F(AccountPanelsTest, RefusedTokenGivesOneDialogWithAWayOut) {
  // Starts the Facebook service ahead of the cases, so a linked login finds it ready.
  platform::Services::Install(std::make_unique<platform::FakeFacebookSignIn>());
  platform::Services::Facebook().Initialize([](bool) {});
  engine.Step(2);
  // LinkedLogin is the dialog's main button or the e-mail form, OtherLogins opens the import
  // choice, and NewPlayer gives up the account.
  enum class Way { LinkedLogin, OtherLogins, NewPlayer };
  struct Case {
    const char* name;
    std::string googleId, facebookId;
    Way way;
  };
  // With a linked id the dialog is the logged-out panel; with neither id it is the e-mail form,
  // which has no other logins to offer. One row sets both ids.
  const Case cases[] = {
      {"facebook login", "", "fb-1", Way::LinkedLogin},
      {"facebook, other logins", "", "fb-1", Way::OtherLogins},
      {"facebook, new player", "", "fb-1", Way::NewPlayer},
      {"google, other logins", "g-1", "", Way::OtherLogins},
      {"google, new player", "g-1", "fb-1", Way::NewPlayer},
      {"e-mail form", "", "", Way::LinkedLogin},
      {"e-mail, new player", "", "", Way::NewPlayer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloseAll();
    // A restart replaces the scene, so camera, panels and model are built anew. The other-logins
    // cases do not restart, and keep theirs.
    if (restarts > 0) MakeScene();  // the previous case restarted the game
    restarts = 0;
    // Requests a previous case left waiting would otherwise be answered or counted in this one.
    transport->pending.clear();
    GameController::importSaveDict.reset();
    account->playerID = "player-one-1";
    account->authToken = "tok-1";
    account->email = "me@player.com";
    account->googleGamesId = c.googleId;
    account->facebookID = c.facebookId;
    account->InitServerAPI();
    // A burst of refusals.
    for (int i = 0; i < 3; ++i) {
      // Each round sends a sync and has its token refused. The three refusals must lead to a
      // single dialog, which the count of open panels below checks.
      account->SyncPlayer(true, nullptr);
      ASSERT_TRUE(transport->Answer("/player/sync", 401, ""));
    }
    Settle();
    PanelScript* dialog = account->reloginPanel();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(CountOpen<PanelScript>(), 1);
    // Neither the back key nor a tap beside it closes it.
    engine.engine().input().FeedBackKey();
    engine.Step(2);
    Tap(dialog->bigCloseButton.Get());
    engine.Step(2);
    // The dialog must survive both attempts to close it, since without a valid token the player
    // has to pick one of its ways out.
    ASSERT_EQ(account->reloginPanel(), dialog);
    EXPECT_EQ(dialog->noButtonString, "NEW_PLAYER");

    // Exactly which class appears depends on the linked ids; the cases below branch on whichever
    // cast succeeded.
    auto* form = dynamic_cast<AccountLoginPanelScript*>(dialog);
    auto* loggedOut = dynamic_cast<LoggedOutPanel*>(dialog);
    ASSERT_TRUE(form != nullptr || loggedOut != nullptr);
    switch (c.way) {
      case Way::LinkedLogin:
        if (form != nullptr) {
          EXPECT_EQ(form->emailInputField->InputField()->text(), "me@player.com");
          Type(form->passwordInputField, "pw");
          Tap(form->yesButton.Get());
          // The e-mail form asks for the warning to be confirmed before it sends the import, while
          // the linked login goes ahead at once.
          ConfirmAlert("LOGIN_WARNING");
        } else {
          Tap(loggedOut->yesButton.Get());
          // The Facebook token arrives through callbacks, so a few frames pass before the import
          // request is there.
          engine.Step(3);
        }
        ASSERT_EQ(transport->Count("/account/import"), 1);
        ASSERT_TRUE(transport->Answer("/account/import", 200, R"({"player_id":"back-again-1"})"));
        EXPECT_TRUE(GameController::importSaveDict.has_value());
        // The dialog is let go as soon as the import succeeds, before the scene load that the next
        // frames bring.
        EXPECT_EQ(account->reloginPanel(), nullptr);
        engine.Step(2);
        EXPECT_EQ(restarts, 1);
        break;
      case Way::OtherLogins:
        ASSERT_NE(loggedOut, nullptr);
        ASSERT_TRUE(loggedOut->otherLoginsButton->gameObject()->activeSelf());
        Tap(loggedOut->otherLoginsButton.Get());
        Settle();
        // The import choice has to come up in front of the dialog, as Front looks no further than
        // the topmost panel.
        EXPECT_NE(Front<AccountImportPanelScript>(), nullptr);
        break;
      case Way::NewPlayer: {
        Tap(dialog->noButton.Get());
        Settle();
        // A warning first; declining it leaves the dialog.
        AlertPanelScript* warning = Front<AlertPanelScript>();
        // Starting over drops the account from this device, hence a warning whose no must change
        // nothing.
        ASSERT_NE(warning, nullptr);
        EXPECT_EQ(warning->descString, "NEW_PLAYER_WARNING");
        Tap(warning->noButton.Get());
        Settle();
        ASSERT_EQ(account->reloginPanel(), dialog);
        Tap(dialog->noButton.Get());
        Settle();
        {
          // The yes restarts the game, which may take the model with the old scene: read it
          // through a handle.
          platform::Handle<AccountModel> before(account);
          Tap(Front<AlertPanelScript>()->yesButton.Get());
          // If the restart has already taken the model, the handle gives null and the field checks
          // are skipped; the preference below is checked either way.
          if (AccountModel* model = before.Get()) {
            EXPECT_EQ(model->playerID, "");
            EXPECT_EQ(model->authToken, "");
            EXPECT_EQ(model->facebookID, "");
            EXPECT_EQ(model->googleGamesId, "");
            EXPECT_EQ(model->accountStatus, AccountStatus::None);
            EXPECT_EQ(model->reloginPanel(), nullptr);
          }
          // The id is also kept in the preferences. It has to be cleared there too, or the next
          // start would pick the old player up again.
          EXPECT_EQ(AccountModel::GetPlayerIdPlayerPref(), "");
        }
        engine.Step(2);
        EXPECT_EQ(restarts, 1);
        break;
      }
    }
    // Lets whatever the case set off come to an end before the next one closes the panels.
    engine.Step(2);
  }
}

// The Facebook re-login asks the Facebook login for the token, which starts the service and
// logs in first when needed.
TEST_F(AccountPanelsTest, FacebookReloginTakesItsTokenFromTheFacebookLogin) {
  struct Case {
    const char* name;
    bool loginSucceeds;
  };
  // The refused case runs second, on the same scene, since neither case restarts the game.
  for (Case c : {Case{"granted", true}, Case{"refused", false}}) {
    SCOPED_TRACE(c.name);
    CloseAll();
    transport->pending.clear();
    auto fake = std::make_unique<platform::FakeFacebookSignIn>();
    // Install takes ownership, so this raw pointer is kept for the checks and stays usable only
    // while the service remains installed.
    platform::FakeFacebookSignIn* facebook = fake.get();
    facebook->loginResult.success = c.loginSucceeds;
    platform::Services::Install(std::move(fake));
    // With a Google id present the dialog would not offer Facebook as the linked login, so it is
    // cleared.
    account->googleGamesId.clear();
    account->facebookID = "fb-1";
    account->SyncPlayer(true, nullptr);
    ASSERT_TRUE(transport->Answer("/player/sync", 401, ""));
    Settle();
    auto* dialog = dynamic_cast<LoggedOutPanel*>(account->reloginPanel());
    ASSERT_NE(dialog, nullptr);
    Tap(dialog->yesButton.Get());
    Settle();
    // The test never starts the service itself, so it must have been started by the tap.
    EXPECT_TRUE(facebook->IsInitialized());
    // One tap may ask for one login, even though the service had to be started first.
    EXPECT_EQ(facebook->loginRequests(), 1);
    EXPECT_EQ(facebook->lastPermissions(), std::vector<std::string>{"email"});
    if (c.loginSucceeds) {
      ASSERT_EQ(transport->Count("/account/import"), 1);
      EXPECT_EQ(BodyJson("/account/import")["facebook_token"], "fb-token");
    } else {
      EXPECT_EQ(transport->Count("/account/import"), 0);
      ASSERT_NE(Front<AlertPanelScript>(), nullptr);
      EXPECT_EQ(Front<AlertPanelScript>()->descString, "FB_LOGIN_FAILED");
      // A failed login leaves the dialog in place, so the player can try again or take another way
      // out.
      EXPECT_EQ(account->reloginPanel(), dialog);
    }
  }
}

// The countdown is only a display. At zero the panel asks the server, and local data goes only
// when the server reports the account as deleted.
TEST_F(AccountPanelsTest, CountdownAtZeroAsksTheServerAndNeverWipesByItself) {
  // A wipe deletes the preferences and asks the app to quit.
  auto wiped = [this] {
    // Both signs are needed: the marker preference is gone and a quit was requested. A quit
    // request left from the first case alone does not count.
    return !platform::Preferences::HasKey("keep") && engine.engine().quitRequested();
  };

  struct Case {
    const char* name;
    double secondsLeft;
  };
  for (Case c : {Case{"counts down", 3}, Case{"already past", -10}}) {
    SCOPED_TRACE(c.name);
    CloseAll();
    transport->pending.clear();
    // Written anew for each case, because the wipe that ends the previous one removes it.
    platform::Preferences::SetString("keep", "me");
    DateTime end = ZVTime::currentTimeUTC().AddSeconds(c.secondsLeft);
    // The server client opens it from a reply that reports a scheduled deletion.
    ServerReplyInterface::Get().createAccountDeletionWarning(end);
    AccountDeletionWarningPanel* panel = Front<AccountDeletionWarningPanel>();
    ASSERT_NE(panel, nullptr);
    if (c.secondsLeft > 0) {
      EXPECT_NE(panel->countdownText->GetText().find("00:00:03"), std::string::npos);
      // While time remains the panel must not ask the server; the case that starts ten seconds
      // past may do so at once.
      EXPECT_EQ(transport->Count("/player/sync"), 0);
    }
    for (int i = 0; i < 5; ++i) {
      // The server clock and the frames move on together, a second at a time. Five seconds take
      // the three-second case two seconds past zero.
      server_test::AdvanceSeconds(1);
      engine.RunFor(1.0, dt);
    }
    EXPECT_FALSE(wiped());
    EXPECT_EQ(platform::Preferences::GetString("keep", ""), "me");
    // Zero has been passed for several frames by now, yet a single request waits: the panel does
    // not ask again while one is open.
    ASSERT_EQ(transport->Count("/player/sync"), 1);
    // Still there on the server: nothing happens, and it asks again later.
    ASSERT_TRUE(transport->Answer("/player/sync", 200, R"({"prestige_count":0})"));
    EXPECT_FALSE(wiped());
    ASSERT_NE(Front<AccountDeletionWarningPanel>(), nullptr);
    // Runs just past the waiting time, with coarse quarter-second frames to keep the loop short.
    engine.RunFor(AccountDeletionWarningPanel::kAskAgainSeconds + 1, 0.25);
    // The answered request is no longer waiting, so the one counted here is new.
    ASSERT_EQ(transport->Count("/player/sync"), 1);
    // The server says the account is gone: now the data goes.
    ASSERT_TRUE(
        transport->Answer("/player/sync", std::stoi(ServerVarsModel::accountDeletedErrorCode), ""));
    // Checked with no frame in between: the wipe runs within the reply itself.
    EXPECT_TRUE(wiped());
  }
}

// A failed cancellation must leave the warning open, since the deletion is still scheduled; its
// other button leaves the game.
TEST_F(AccountPanelsTest, CancellingTheDeletionAsksTheServer) {
  AccountDeletionWarningPanel* panel =
      PanelFactory::CreateAccountDeletionWarning(ZVTime::currentTimeUTC().AddDays(3));
  ASSERT_NE(panel, nullptr);
  Settle();
  EXPECT_EQ(panel->yesButtonString, "CANCEL_DELETION");
  Tap(panel->yesButton.Get());
  ASSERT_TRUE(Refuse("/account", 500, "Internal"));
  engine.Step(2);
  // The server's "Internal" does not reach the player here; a fixed text id is shown instead.
  EXPECT_EQ(Front<AlertPanelScript>()->descString, "DELETE_ACCOUNT_CANCEL_ERROR");
  Front<AlertPanelScript>()->DestroyPanel(true);
  engine.Step();
  EXPECT_NE(Front<AccountDeletionWarningPanel>(), nullptr);
  Tap(panel->noButton.Get());
  // The quit goes to the counter set in SetUp, so the test process keeps running.
  EXPECT_EQ(quits, 1);
}

// The final button works only while the box is ticked, and taking the tick away locks it again.
TEST_F(AccountPanelsTest, LastChanceDeletionNeedsTheTick) {
  int confirmed = 0;
  ServicesPanelHooks::Get().createLastChanceAccountDeletionPanel([&] { ++confirmed; });
  Settle();
  auto* panel = Front<AccountDeletionLastChancePanelScript>();
  ASSERT_NE(panel, nullptr);
  // The first tap comes before any tick and must do nothing, so the panel has to open with the
  // button locked.
  Tap(panel->yesButton.Get());
  EXPECT_EQ(confirmed, 0);
  Tap(panel->checkboxSelection.Get());
  EXPECT_TRUE(panel->checkbox->checkmark->activeSelf());
  EXPECT_TRUE(panel->yesButton->interactable);
  Tap(panel->checkboxSelection.Get());
  EXPECT_FALSE(panel->yesButton->interactable);
  // The look follows the state: the locked button also changes to its disabled sprite.
  EXPECT_EQ(panel->yesButtonSprite->spriteName(), "buttonDisable-9slice");
  Tap(panel->checkboxSelection.Get());
  Tap(panel->yesButton.Get());
  // Of the two taps on the button, only the one made with the box ticked counts.
  EXPECT_EQ(confirmed, 1);
}

// Each refusing row fails on one condition and meets the others, so a failure points at that
// condition.
TEST_F(AccountPanelsTest, PromptOpensOnlyWhenEveryConditionHolds) {
  struct Case {
    const char* name;
    int stage;
    AccountStatus status;
    int shown;
    int lastPrestige;
    int prestige;
    bool challenge;
    bool opens;
  };
  // Stage 125 is the first that qualifies. "Three shown" has a new prestige, 3 after 2, so the
  // count alone refuses it. "Shown this run" has the same prestige, 4 and 4, while "new run" goes
  // from 4 to 5 and opens, taking the count from 2 to 3.
  const Case cases[] = {
      {"stage 124", 124, AccountStatus::None, 0, -1, 0, false, false},
      {"stage 125, fresh save", 125, AccountStatus::None, 0, -1, 0, false, true},
      {"already verifying", 300, AccountStatus::Verifying, 0, -1, 0, false, false},
      {"three shown", 300, AccountStatus::None, 3, 2, 3, false, false},
      {"shown this run", 300, AccountStatus::None, 1, 4, 4, false, false},
      {"new run", 300, AccountStatus::None, 2, 4, 5, false, true},
      {"challenge mode", 300, AccountStatus::None, 0, -1, 0, true, false},
  };
  // The client's state guard puts the identity slots back after the test.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloseAll();
    // The row is captured by value, because these hooks are still in place after the loop variable
    // is gone.
    ServerRequestIdentity::Get().battleCurrentStage = [c] { return std::optional<int>(c.stage); };
    GameFacts::Get().prestigeCount = [c] { return c.prestige; };
    GameFacts::Get().isInChallengeMode = [c] { return c.challenge; };
    account->accountStatus = c.status;
    account->promptTimes = c.shown;
    account->promptPrestige = c.lastPrestige;
    account->PromptAccountCreation();
    EXPECT_EQ(Front<PromptAccountPanelScript>() != nullptr, c.opens);
    // A prompt that stays closed must not use up one of the allowed showings.
    EXPECT_EQ(account->promptTimes, c.shown + (c.opens ? 1 : 0));
    if (c.opens) {
      // Storing the current prestige is what holds back a second prompt in the same run.
      EXPECT_EQ(account->promptPrestige, c.prestige);
    }
  }
  // Its yes opens the create panel without the import.
  CloseAll();
  // The last row left challenge mode on. Its stage of 300 and its unset account status still hold,
  // so with the count and prestige reset the prompt opens.
  GameFacts::Get().isInChallengeMode = [] { return false; };
  account->promptTimes = 0;
  account->promptPrestige = -1;
  account->PromptAccountCreation();
  Settle();
  ASSERT_NE(Front<PromptAccountPanelScript>(), nullptr);
  Tap(Front<PromptAccountPanelScript>()->yesButton.Get());
  Settle();
  AccountCreatePanelScript* create = Front<AccountCreatePanelScript>();
  ASSERT_NE(create, nullptr);
  // The create panel can also offer an import, as a button; opened from this prompt it hides it.
  EXPECT_FALSE(create->importProgressButton->gameObject()->activeSelf());
}

// A logged-out panel opened over another must not offer other logins again.
TEST_F(AccountPanelsTest, SecondLoggedOutPanelHidesItsOtherLogins) {
  auto* first = panels->CreateLoggedOutPanel<LoggedOutPanel>("A", "B");
  Settle();
  auto* second = panels->CreateLoggedOutPanel<LoggedOutPanel>("C", "D");
  Settle();
  // The count is shared by the class and tells a new panel whether another is already open.
  EXPECT_EQ(LoggedOutPanel::panelCount, 2);
  EXPECT_TRUE(first->otherLoginsButton->gameObject()->activeSelf());
  EXPECT_FALSE(second->otherLoginsButton->gameObject()->activeSelf());
  // With its neighbour hidden the yes button moves to the centre, x = 0; on the first panel the
  // two stand side by side.
  EXPECT_EQ(second->yesButton->transform()->localPosition().x, 0);
  EXPECT_NE(first->yesButton->transform()->localPosition().x, 0);
}

// The panel asks the server by itself on opening and closes only once the reply shows the account
// as confirmed.
TEST_F(AccountPanelsTest, VerifyPanelWaitsForTheEmailToCount) {
  struct Case {
    const char* name;
    bool ignoreFacebook;
    const char* reply;
    bool closes;
  };
  // The third row opens the panel with Facebook ignored: a linked Facebook id in the reply then
  // does not stand in for the confirmed address.
  const Case cases[] = {
      {"confirmed e-mail", false, R"({"prestige_count":0,"email":"me@player.com"})", true},
      {"not yet", false, R"({"prestige_count":0})", false},
      {"facebook alone", true, R"({"prestige_count":0,"facebook_id":"fb-1"})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloseAll();
    // A confirmed row fills these in from its reply; left over, they could pass the next row
    // before its own reply counted.
    account->email.clear();
    account->facebookID.clear();
    account->verifyingEmail = "me@player.com";
    account->accountStatus = AccountStatus::Verifying;
    AccountVerifyPanelScript* panel = account->CreateAccountVerifyPanel(c.ignoreFacebook);
    ASSERT_NE(panel, nullptr);
    // Retry stays hidden while the first request runs and appears only after a reply that confirms
    // nothing.
    EXPECT_FALSE(panel->retryButton->gameObject()->activeSelf());
    ASSERT_TRUE(transport->Answer("/player/sync", 200, c.reply));
    engine.Step(2);
    EXPECT_EQ(CountOpen<AccountVerifyPanelScript>() == 0, c.closes);
    if (c.closes) {
      // A confirmed account goes straight on to its details instead of back to the game.
      EXPECT_NE(Front<AccountDetailsPanelScript>(), nullptr);
    } else {
      EXPECT_TRUE(panel->retryButton->gameObject()->activeSelf());
    }
  }
}

// The address is checked on the device first, then sent; success closes the panel and leaves a
// message.
TEST_F(AccountPanelsTest, PasswordResetChecksTheAddressAndClosesOnSuccess) {
  AccountPasswordResetPanelScript* panel = PanelFactory::CreateAccountPasswordResetPanel();
  ASSERT_NE(panel, nullptr);
  Settle();
  Type(panel->emailInputField, "not-an-address");
  Tap(panel->yesButton.Get());
  // The check reads the total sent, so no request of whatever kind has gone out for the bad
  // address.
  EXPECT_EQ(transport->sent, 0);
  EXPECT_EQ(Front<AlertPanelScript>()->descString, "INVALID_EMAIL");
  Front<AlertPanelScript>()->DestroyPanel(true);
  engine.Step();
  panel->emailInputField->InputField()->SetText("");
  // Typed with a blank on either side; the request must carry the address without them.
  Type(panel->emailInputField, " me@player.com ");
  Tap(panel->yesButton.Get());
  EXPECT_EQ(BodyJson("/player/send_password_reset")["requested_player_email"], "me@player.com");
  ASSERT_TRUE(transport->Answer("/player/send_password_reset", 200, "{}"));
  engine.Step(2);
  EXPECT_EQ(CountOpen<AccountPasswordResetPanelScript>(), 0);
  EXPECT_EQ(Front<AlertPanelScript>()->titleString, "PASSWORD_RESET");
}

}  // namespace
