// The services and media panels driven through real taps on their rows: each entry does what it
// names, against recording browser, clipboard, support chat and server.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/SaveModel.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/BuildPaths.h"
#include "platform/net/Json.h"
#include "platform/services/DesktopClipboard.h"
#include "platform/services/FakeBrowser.h"
#include "platform/services/RecordingSupportChat.h"
#include "platform/services/Services.h"
#include "server/ServerAPI.h"
#include "server/ServerTestSupport.h"
#include "server/ServerVarsModel.h"
#include "ui/AlertPanelScript.h"
#include "ui/MediaPanel.h"
#include "ui/NotificationModel.h"
#include "ui/OptionsListTemplate.h"
#include "ui/ScreenBlocker.h"
#include "ui/ServicesPanel.h"
#include "ui/ServicesPanelHooks.h"
#include "ui/WidgetTestFixture.h"

namespace {

// A clipboard that takes nothing, as a system clipboard may refuse.
class RefusingClipboard : public platform::IClipboard {
 public:
  // Accepts the call and drops the text, so ExportButtonPressed does not read back what it wrote.
  void SetText(const std::string&) override {}
  std::string GetText() const override { return ""; }
};

// Runs the panels against recorders: the browser, support chat and transport note what reaches
// them, and the restart hook and panel slots only count or store their calls. Tests open a panel
// with Opened, find a row by its label id and tap it, then look at the recorders. Hooks and server
// variables are static state that outlives a panel, so the fixture saves them on construction and
// puts them back in TearDown.
class ServicesPanelsTest : public WidgetTestFixture {
 protected:
  void SetUp() override {
    WidgetTestFixture::SetUp();
    MakeModel();
    auto browserService = std::make_unique<platform::FakeBrowser>();
    // The raw pointer is taken before the move hands ownership to Services. It is usable until
    // Services::Reset in TearDown.
    browser = browserService.get();
    platform::Services::Install(std::move(browserService));
    auto chatService = std::make_unique<platform::RecordingSupportChat>();
    chat = chatService.get();
    platform::Services::Install(std::move(chatService));
    platform::Services::Install(std::make_unique<platform::DesktopClipboard>());
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("advertid", "player-123456", "token");
    HudLayout::Get().hudTopAnchorLocalY = [] { return 5.0f; };
    toasts = platform::GameObject::Create("Notifications")->AddComponent<NotificationModel>();
    // Records the two flags instead of restarting, so a test can see both that a restart was asked
    // for and with what arguments.
    UiGameState::Get().restartGame = [this](bool forceSave, bool shouldSave) {
      restarts.push_back({forceSave, shouldSave});
    };
    SetStrings({{"SUPPORT", "Support"}, {"COPIED_TO_CLIPBOARD", "Copied to clipboard"}});
    engine.Step();
  }

  // Statics changed by a test would carry over into the next one. They are restored before the
  // base fixture is torn down.
  void TearDown() override {
    ScreenBlocker::Reset();
    platform::Services::Reset();
    ServerVarsModel::displayPlayerAPITokenOption = savedApiOption_;
    ServerVarsModel::helpshiftUrlFormat = savedHelpFormat_;
    ServerVarsModel::redditLink = savedReddit_;
    LocalizationModel::currentLanguage = Language::English;
    servicesHooks_.Restore();
    WidgetTestFixture::TearDown();
  }

  template <typename T>
  T* Opened(T* panel) {
    Wait(0.5);  // past the opening animation
    return panel;
  }

  // Finds a row by label id, so tests do not depend on row order. Infos are attached in the
  // panel's Start; a row without one is passed over, and no match gives null, which Tap reports as
  // a failure.
  static OptionsButtonListItem* Row(
      const std::vector<platform::Handle<OptionsButtonListItem>>& rows,
      const std::string& labelId) {
    for (const auto& row : rows) {
      if (row.Get() != nullptr && row->info && row->info->optionsLabelId == labelId)
        return row.Get();
    }
    return nullptr;
  }

  // Taps at the widget's place on screen instead of calling its handler, so position and input are
  // tested too. The fatal assertion ends only this helper, not the test that called it.
  void Tap(platform::Component* widget) {
    ASSERT_NE(widget, nullptr);
    platform::Vector3 at = widget->transform()->position();
    TapAt(at.x, at.y);
  }

  // The panel in front, when it is an alert.
  AlertPanelScript* FrontAlert() { return dynamic_cast<AlertPanelScript*>(model->GetFrontPanel()); }

  // Cuts off the query so that a test compares the path alone. If there is no question mark, find
  // gives npos and substr keeps the whole address.
  std::string LastRequestPath() const {
    if (transport->requests.empty()) return "";
    const std::string& url = transport->requests.back().url;
    return url.substr(0, url.find('?'));
  }

  // The status is 200 for every reply made here; a refusal is expressed by an _error object in the
  // body.
  static ServerHttpResponse Reply(const std::string& body) { return {200, "OK", body}; }

  void FillAllSlots() {
    ServicesPanelHooks& hooks = ServicesPanelHooks::Get();
    hooks.createUpdateHistoryPanel = [this] { ++updateHistoryOpened; };
    hooks.createRateGamePanel = [this] { ++rateGameOpened; };
    hooks.createLastChanceAccountDeletionPanel = [this](std::function<void()> confirm) {
      lastChanceConfirm = std::move(confirm);
    };
  }

  // Gives a readable marker for a missing row or label, so a comparison fails with a message
  // instead of dereferencing null.
  static std::string TextOf(OptionsButtonListItem* row) {
    return row != nullptr && row->label.Get() != nullptr ? row->label->GetText() : "<none>";
  }

  server_test::ClientStateGuard client_;
  std::shared_ptr<server_test::RecordingTransport> transport =
      std::make_shared<server_test::RecordingTransport>();
  platform::FakeBrowser* browser = nullptr;
  platform::RecordingSupportChat* chat = nullptr;
  NotificationModel* toasts = nullptr;
  // One pair per requested restart, in the order forceSave, shouldSave.
  std::vector<std::pair<bool, bool>> restarts;
  int updateHistoryOpened = 0;
  int rateGameOpened = 0;
  std::function<void()> lastChanceConfirm;
  // Holds the slots as they were when the fixture was made. Restore can be called repeatedly,
  // which the loops below do between cases.
  testing_support::HookSnapshot<ServicesPanelHooks> servicesHooks_;

 protected:
  // Member initialisers run before SetUp and the test body, so these hold the values from before
  // any change.
  bool savedApiOption_ = ServerVarsModel::displayPlayerAPITokenOption;
  std::string savedHelpFormat_ = ServerVarsModel::helpshiftUrlFormat;
  std::string savedReddit_ = ServerVarsModel::redditLink;
};

std::vector<std::string> Urls(const platform::FakeBrowser* browser) {
  return browser->requested();
}

// ---- services ----

TEST_F(ServicesPanelsTest, EachServicesEntryDoesWhatItNames) {
  // One entry per case: arrange sets up the surroundings before the panel opens, check looks at
  // the recorders after a single tap on the row.
  struct Case {
    const char* name;
    const char* row;
    std::function<void()> arrange;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"support with the chat's help screen", "SUPPORT", [this] { chat->SetAvailable(true); },
       [this] {
         EXPECT_EQ(chat->showCount(), 1);
         EXPECT_TRUE(browser->requested().empty());
       }},
      // No help screen on this device: the help centre in the player's language instead.
      {"support without a help screen", "SUPPORT", [this] { chat->SetAvailable(false); },
       [this] {
         // The chat was asked once and answered that it could not show, so the attempt counts
         // although no screen opened.
         EXPECT_EQ(chat->showCount(), 1);
         EXPECT_EQ(Urls(browser), std::vector<std::string>{"https://help.skyrend.example/en/"});
       }},
      {"support on Google Play Games for PC", "SUPPORT",
       [this] {
         // The chat is made available on purpose: the device check has to win over it. Japanese
         // shows that the address follows the current language.
         ServicesPanelHooks::Get().isGooglePlayGamesPC = [] { return true; };
         LocalizationModel::currentLanguage = Language::Japanese;
         chat->SetAvailable(true);
       },
       [this] {
         EXPECT_EQ(chat->showCount(), 0);
         EXPECT_EQ(Urls(browser), std::vector<std::string>{"https://help.skyrend.example/ja/"});
       }},
      // A format that does not take the language is opened as it is.
      {"support with a help centre address without a placeholder", "SUPPORT",
       [] {
         // The panel passes a single argument, the language code, so a placeholder numbered 1 has
         // nothing to take.
         ServicesPanelHooks::Get().isGooglePlayGamesPC = [] { return true; };
         ServerVarsModel::helpshiftUrlFormat = "https://help.skyrend.example/{1}";
       },
       [this] {
         EXPECT_EQ(Urls(browser), std::vector<std::string>{"https://help.skyrend.example/{1}"});
       }},
      {"update history", "UPDATE_HISTORY", [] {}, [this] { EXPECT_EQ(updateHistoryOpened, 1); }},
      {"export", "EXPORT_FOR_SUPPORT", [] {},
       [this] {
         // Compared with a freshly built export, so the test does not fix the export's contents.
         EXPECT_EQ(platform::Services::Clipboard().GetText(), SaveModel::GetExportString());
         ASSERT_EQ(toasts->allNotifications.size(), 1u);
         EXPECT_EQ(toasts->allNotifications[0]->text->GetText(), "Copied to clipboard");
       }},
      {"API link", "API_LINK_TITLE", [] {},
       [this] {
         AlertPanelScript* dialog = FrontAlert();
         ASSERT_NE(dialog, nullptr);
         EXPECT_EQ(dialog->titleString, "API_LINK_TITLE");
         // The colour is spelled out here, so a change to the constant behind it shows up as a
         // failure.
         EXPECT_EQ(dialog->descString,
                   LocalizationModel::GetLocalizedString("API_LINK_DESCRIPTION1") +
                       "\n<color=#F18829>" +
                       LocalizationModel::GetLocalizedString("API_LINK_DESCRIPTION2") + "</color>");
         // Opening the dialog must not send anything; the request waits for the yes button.
         EXPECT_TRUE(transport->requests.empty());
       }},
      {"delete account", "DELETE_ACCOUNT", [] {},
       [this] {
         AlertPanelScript* dialog = FrontAlert();
         ASSERT_NE(dialog, nullptr);
         EXPECT_EQ(dialog->titleString, "ACCOUNT_DELETE_TITLE");
         EXPECT_TRUE(transport->requests.empty());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The slots are filled before arrange, so a case can override one, and before the panel opens,
    // because Start reads them to choose the rows.
    FillAllSlots();
    c.arrange();
    ServicesPanel* panel = Opened(PanelFactory::CreateServiceSettingsPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->titleString, "SERVICES_PANEL_TITLE");
    // Cleared after the opening, so the first sound recorded is the tap's own.
    sounds.clear();
    Tap(Row(panel->optionsList, c.row));
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front(), "TapButton1");
    c.check();

    // The cases share one fixture, so panels, toasts, recorders, hooks and variables are all reset
    // by hand. The chat and browser are assigned over in place, which keeps both the installed
    // services and the fixture's pointers valid.
    model->ClearPanels();
    engine.Step();
    toasts->allNotifications.clear();
    *chat = platform::RecordingSupportChat();
    *browser = platform::FakeBrowser();
    transport->requests.clear();
    servicesHooks_.Restore();
    ServerVarsModel::helpshiftUrlFormat = savedHelpFormat_;
    LocalizationModel::currentLanguage = Language::English;
  }
}

// Checks which rows are shown and that the shown ones close up.
TEST_F(ServicesPanelsTest, EntriesWithoutTheirOwnerOrSwitchAreLeftOutWithoutGaps) {
  struct Case {
    const char* name;
    bool apiOption;
    bool ownersThere;
    std::vector<std::string> shown;
  } cases[] = {
      {"everything",
       true,
       true,
       {"SUPPORT", "UPDATE_HISTORY", "EXPORT_FOR_SUPPORT", "DELETE_ACCOUNT", "API_LINK_TITLE"}},
      {"no API link",
       false,
       true,
       {"SUPPORT", "UPDATE_HISTORY", "EXPORT_FOR_SUPPORT", "DELETE_ACCOUNT"}},
      {"no telemetry and no accounts",
       true,
       false,
       {"SUPPORT", "EXPORT_FOR_SUPPORT", "API_LINK_TITLE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerVarsModel::displayPlayerAPITokenOption = c.apiOption;
    // Emptied first, as the case before may have filled the slots. The option and the slots must
    // be set before the panel opens, since Start looks at them once.
    servicesHooks_.Restore();
    if (c.ownersThere) FillAllSlots();
    ServicesPanel* panel = Opened(PanelFactory::CreateServiceSettingsPanel());
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> shown;
    std::vector<float> ys;
    for (const auto& row : panel->optionsList) {
      // Hidden rows have an info as well: Start binds all rows before it hides some.
      ASSERT_TRUE(row->info);
      if (!row->gameObject()->activeInHierarchy()) continue;
      shown.push_back(row->info->optionsLabelId);
      ys.push_back(row->transform()->localPosition().y);
    }
    EXPECT_EQ(shown, c.shown);
    for (std::size_t i = 1; i < ys.size(); ++i) {
      // Neighbours among the shown rows must be exactly one step apart. In the last case the
      // hidden update history lies between support and export; without restacking that distance
      // would be two steps.
      EXPECT_NEAR(ys[i - 1] - ys[i], OptionsListTemplate::kRowStep, 1e-4f) << i;
    }
    EXPECT_EQ(TextOf(Row(panel->optionsList, "SUPPORT")), "Support");
    model->ClearPanels();
    engine.Step();
  }
}

TEST_F(ServicesPanelsTest, TheExportWorksWhenEnglishWasNeverLoadedAndInAnyLanguage) {
  // With no language parsed and German current, the export has to load the English texts by
  // itself.
  LocalizationModel::fullyParsedLanguages.clear();
  LocalizationModel::currentLanguage = Language::German;
  ServicesPanel* panel = Opened(PanelFactory::CreateServiceSettingsPanel());
  Tap(Row(panel->optionsList, "EXPORT_FOR_SUPPORT"));
  EXPECT_TRUE(LocalizationModel::HasFullyParsedLanguage(Language::English));
  const std::string inGerman = platform::Services::Clipboard().GetText();
  LocalizationModel::currentLanguage = Language::English;
  Tap(Row(panel->optionsList, "EXPORT_FOR_SUPPORT"));
  // The second export is made in English and must match the text copied in German, so the export
  // does not depend on the current language.
  EXPECT_EQ(platform::Services::Clipboard().GetText(), inGerman);
  EXPECT_EQ(inGerman, SaveModel::GetExportString());
  EXPECT_EQ(toasts->allNotifications.size(), 2u);
}

// Telling the player "copied" when nothing was would send them to support with nothing to paste.
TEST_F(ServicesPanelsTest, AClipboardThatRefusesTheExportIsReportedNotToastedAsCopied) {
  // Replaces the clipboard installed by SetUp, before the tap that uses it.
  platform::Services::Install(std::make_unique<RefusingClipboard>());
  ServicesPanel* panel = Opened(PanelFactory::CreateServiceSettingsPanel());
  Tap(Row(panel->optionsList, "EXPORT_FOR_SUPPORT"));
  EXPECT_TRUE(toasts->allNotifications.empty());
  EXPECT_TRUE(logs.Contains("did not reach the clipboard"));
  AlertPanelScript* error = FrontAlert();
  ASSERT_NE(error, nullptr);
  // The generic error panel is in front, and the empty toast list above shows that no success was
  // announced.
  EXPECT_EQ(error->titleString, "ERROR");
}

TEST_F(ServicesPanelsTest, DeletingTheAccountAsksTwiceThenSchedulesItAndRestarts) {
  // Each case walks the whole path: back out once, ask again, confirm in the last-chance slot,
  // then receive the reply. The cases differ in the reply and in whether the panels are still open
  // when it comes.
  struct Case {
    const char* name;
    std::string reply;
    bool closeServicesFirst;
    bool restarted;
  } cases[] = {
      {"scheduled", "{}", false, true},
      // The reply still lands when the panels went while it was on its way.
      {"scheduled after the panel went", "{}", true, true},
      {"refused", R"({"_error":{"http_code":"500","message":"no"}})", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillAllSlots();
    // Starts out true, so that a successful reply visibly clears it and a refused one visibly
    // leaves it.
    ServerAPI::isAccountDeleting = true;
    ServicesPanel* panel = Opened(PanelFactory::CreateServiceSettingsPanel());
    Tap(Row(panel->optionsList, "DELETE_ACCOUNT"));
    Wait(0.5);
    AlertPanelScript* dialog = FrontAlert();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->yesButtonString, "RETURN_TO_GAME");
    EXPECT_EQ(dialog->noButtonString, "DELETE_ACCOUNT_BUTTON");
    ASSERT_NE(dialog->noButtonSprite.Get(), nullptr);
    EXPECT_EQ(dialog->noButtonSprite->spriteName(), "buttonOrange2");

    // Back to the game: nothing is asked or sent.
    Tap(dialog->yesButton.Get());
    engine.Step();
    // An empty function means that the last-chance slot was never called. This relies on the reset
    // at the end of each pass.
    EXPECT_FALSE(lastChanceConfirm);
    EXPECT_TRUE(transport->requests.empty());

    Tap(Row(panel->optionsList, "DELETE_ACCOUNT"));
    Wait(0.5);
    // The no button is the one that goes on to deletion.
    Tap(FrontAlert()->noButton.Get());
    ASSERT_TRUE(lastChanceConfirm) << "the last-chance panel was not opened";
    // Even the first confirmation sends nothing; only running the stored callback does.
    EXPECT_TRUE(transport->requests.empty());

    // Removes every panel before confirming, which shows that the request and its reply need none
    // of them.
    if (c.closeServicesFirst) {
      model->ClearPanels();
      engine.Step();
    }
    // Queued before the confirmation, because the reply is handled within that call: the checks
    // below follow without another engine step.
    transport->replies.push_back(Reply(c.reply));
    lastChanceConfirm();
    // Drops everything before the account part, so the check does not depend on the server's
    // address.
    EXPECT_EQ(LastRequestPath().substr(LastRequestPath().find("/account")),
              "/account/schedule_deletion");
    // Must hold for the refused reply too, as the block is removed before success is looked at.
    EXPECT_TRUE(ScreenBlocker::dimBlockers.empty()) << "the block was not given back";
    if (c.restarted) {
      EXPECT_EQ(restarts, (std::vector<std::pair<bool, bool>>{{true, true}}));
      EXPECT_FALSE(ServerAPI::isAccountDeleting);
    } else {
      EXPECT_TRUE(restarts.empty());
      // A refused deletion leaves the flag as it was.
      EXPECT_TRUE(ServerAPI::isAccountDeleting);
      AlertPanelScript* error = FrontAlert();
      ASSERT_NE(error, nullptr);
      EXPECT_EQ(error->titleString, "OOPS");
      EXPECT_EQ(error->descString, "DELETE_ACCOUNT_ERROR");
    }
    model->ClearPanels();
    engine.Step();
    restarts.clear();
    lastChanceConfirm = {};
    transport->requests.clear();
  }
}

TEST_F(ServicesPanelsTest, TheApiLinkOpensOnlyAKnownHttpsAddressFromTheReply) {
  // Each case gives the reply's body and what should come of it: the pages opened, an error panel
  // or a log line. A refused address is only logged, and an empty or missing one passes silently.
  struct Case {
    const char* name;
    std::string reply;
    std::vector<std::string> opened;
    const char* errorTitle;  // null: no error panel
    const char* logged;      // null: nothing to log
  } cases[] = {
      {"a link of the game's site",
       R"({"url":"https://www.skyrend.example/api/p?t=abc"})",
       {"https://www.skyrend.example/api/p?t=abc"},
       nullptr,
       nullptr},
      {"another site",
       R"({"url":"https://evil.example/p?t=abc"})",
       {},
       nullptr,
       "Not opening the address of the API link"},
      {"plain http",
       R"({"url":"http://www.skyrend.example/p"})",
       {},
       nullptr,
       "Not opening the address of the API link"},
      {"an empty link", R"({"url":""})", {}, nullptr, nullptr},
      {"no link", "{}", {}, nullptr, nullptr},
      {"a failed request",
       R"({"_error":{"http_code":"429","message":"slow"}})",
       {},
       "ERROR",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServicesPanel* panel = Opened(PanelFactory::CreateServiceSettingsPanel());
    Tap(Row(panel->optionsList, "API_LINK_TITLE"));
    Wait(0.5);
    AlertPanelScript* dialog = FrontAlert();
    ASSERT_NE(dialog, nullptr);
    // Cleared just before the request, so the log checks see only what the reply caused.
    logs.Clear();
    // The reply must be waiting before the tap on yes, which sends the request.
    transport->replies.push_back(Reply(c.reply));
    Tap(dialog->yesButton.Get());
    engine.Step();
    EXPECT_NE(LastRequestPath().find("/account/token_link"), std::string::npos);
    // The block is given back whether the address was opened, refused or missing.
    EXPECT_TRUE(ScreenBlocker::dimBlockers.empty());
    EXPECT_EQ(Urls(browser), c.opened);
    AlertPanelScript* error = FrontAlert();
    if (c.errorTitle != nullptr) {
      ASSERT_NE(error, nullptr);
      EXPECT_EQ(error->titleString, c.errorTitle);
    } else {
      // The confirmation has closed and the services panel is in front again. It is no
      // AlertPanelScript, so the cast in FrontAlert gives null.
      EXPECT_EQ(error, nullptr);
    }
    if (c.logged != nullptr) {
      EXPECT_TRUE(logs.Contains(c.logged));
      // A refused address may be named in the log, but its query must not appear there.
      EXPECT_FALSE(logs.Contains("t=abc")) << "the token reached the log";
    }
    model->ClearPanels();
    engine.Step();
    *browser = platform::FakeBrowser();
    transport->requests.clear();
  }
}

// ---- media ----

TEST_F(ServicesPanelsTest, EachMediaEntryOpensItsPageOrThePrompt) {
  // Needed before the panel opens, or the rating row would be hidden and could not be tapped.
  FillAllSlots();
  // The expected pages are read from the same variables that the panel uses, so the test checks
  // which link belongs to which row, not the addresses themselves. An empty page stands for the
  // rating prompt.
  struct Case {
    const char* row;
    std::string opened;
  } cases[] = {
      {"FACEBOOK", ServerVarsModel::facebookLink},
      {"TWITTER", ServerVarsModel::twitterLink},
      {"INSTAGRAM", ServerVarsModel::instagramLink},
      {"REDDIT", ServerVarsModel::redditLink},
      {"DISCORD", ServerVarsModel::discordLink},
      {"WEBSITE", ServerVarsModel::websiteLink},
      {"RATE_GAME", ""},
  };
  // One panel serves all cases: no entry here puts another panel over it, so the rows stay within
  // reach.
  MediaPanel* panel = Opened(PanelFactory::CreateMediaSettingsPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->titleString, "MEDIA_PANEL_TITLE");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    *browser = platform::FakeBrowser();
    sounds.clear();
    Tap(Row(panel->optionsList, c.row));
    // Compared as a whole list, so a second sound from the same tap would fail.
    EXPECT_EQ(sounds, std::vector<std::string>{"TapButton1"});
    if (c.opened.empty()) {
      EXPECT_TRUE(browser->requested().empty());
    } else {
      EXPECT_EQ(Urls(browser), std::vector<std::string>{c.opened});
    }
  }
  // Counted over the whole loop, so none of the link rows may have opened the prompt either.
  EXPECT_EQ(rateGameOpened, 1);
}

TEST_F(ServicesPanelsTest, AServerCommunityLinkToAnotherSiteIsRefusedAndLogged) {
  // Changed before the panel opens and again while it is open; the second tap uses the same row as
  // the first.
  ServerVarsModel::redditLink = "https://reddit.evil.example/r/skyrend";
  MediaPanel* panel = Opened(PanelFactory::CreateMediaSettingsPanel());
  Tap(Row(panel->optionsList, "REDDIT"));
  EXPECT_TRUE(browser->requested().empty());
  EXPECT_TRUE(logs.Contains("Not opening the address of the Reddit community"));
  // Read at the tap: a corrected variable works without reopening.
  ServerVarsModel::redditLink = "https://social.skyrend.example/r/skyrend";
  Tap(Row(panel->optionsList, "REDDIT"));
  EXPECT_EQ(Urls(browser), std::vector<std::string>{"https://social.skyrend.example/r/skyrend"});
}

TEST_F(ServicesPanelsTest, TheRatingEntryIsShownOnlyWithItsOwner) {
  for (bool owner : {false, true}) {
    SCOPED_TRACE(owner ? "with the rating prompt's owner" : "without it");
    servicesHooks_.Restore();
    if (owner) FillAllSlots();
    MediaPanel* panel = Opened(PanelFactory::CreateMediaSettingsPanel());
    // The row exists in both cases and is only switched off, so its handle can be read without the
    // owner too.
    EXPECT_EQ(panel->rateGameButton->activeSelf(), owner);
    int shown = 0;
    for (const auto& row : panel->optionsList) shown += row->gameObject()->activeSelf() ? 1 : 0;
    // Six links are always shown, and the rating entry makes seven.
    EXPECT_EQ(shown, owner ? 7 : 6);
    model->ClearPanels();
    engine.Step();
  }
}

// Every entry of the services and the media lists shows its icon beside its label, as the
// options menu's entries do, from a frame the drawn sheets hold.
TEST_F(ServicesPanelsTest, EveryEntryOfBothListsShowsItsIconFromTheDrawnArt) {
  FillAllSlots();
  // Frame names by collection, filled on first use so that each sheet's layout is read only once.
  std::map<std::string, std::set<std::string>> sheets;
  auto drawn = [&](const std::string& collection) -> const std::set<std::string>& {
    // The reference handed back stays valid while more collections are added, since a std::map
    // does not move its elements.
    auto [at, fresh] = sheets.try_emplace(collection);
    if (fresh) {
      std::ifstream file(platform::BuildPaths::ArtDir() + "/" + collection + ".json");
      // Parsing without exceptions turns a missing or broken file into a value that is not an
      // object. The set then stays empty, and the icon check below fails with a message instead of
      // the test aborting.
      const platform::Json layout = platform::Json::parse(file, nullptr, false);
      if (layout.is_object() && layout.contains("frames")) {
        for (const platform::Json& frame : layout["frames"]) at->second.insert(frame.value("name", ""));
      }
    }
    return at->second;
  };
  ServicesPanel* services = Opened(PanelFactory::CreateServiceSettingsPanel());
  MediaPanel* media = Opened(PanelFactory::CreateMediaSettingsPanel());
  ASSERT_NE(services, nullptr);
  ASSERT_NE(media, nullptr);
  std::vector<platform::Handle<OptionsButtonListItem>> rows = services->optionsList;
  // Both lists are joined into one copy of handles, so every row goes through the same checks.
  rows.insert(rows.end(), media->optionsList.begin(), media->optionsList.end());
  ASSERT_FALSE(rows.empty());
  for (const auto& handle : rows) {
    ASSERT_NE(handle.Get(), nullptr);
    SCOPED_TRACE(handle->gameObject()->name());
    const platform::Sprite* icon = handle->icon.Get();
    ASSERT_NE(icon, nullptr) << "no icon";
    // A sprite without a collection has no sheet to look in, so this must hold before its name is
    // used.
    ASSERT_NE(icon->collection(), nullptr);
    EXPECT_TRUE(drawn(icon->collection()->name()).contains(icon->spriteName()))
        << icon->collection()->name() << " draws no " << icon->spriteName();
  }
}

}  // namespace
