// The e-mail account's reward against the built skyrend-server, in the loaded play scenes: the
// account panel's promised diamonds are read off it, the account is created through its form,
// confirmed by the mailed link, and the reward's inbox record, collected by its row's button,
// pays what the panel showed, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiEventSystem.h"
#include "player/model/PlayerModel.h"
#include "startup/ServerRewardsTestSupport.h"
#include "startup/account/AccountCreatePanelScript.h"
#include "startup/account/AccountLoginPanelScript.h"
#include "telemetry/inbox/AnnouncementModel.h"
#include "telemetry/ui/AnnouncementPanelScript.h"
#include "testing/ScreenPress.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelModel.h"
#include "ui/RichTextLabel.h"

namespace {

using server_rewards_test::Unmarked;
using Json = platform::Json;

class EmailAccountRewardTest : public server_rewards_test::ServerRewardsTest {
 protected:
  template <typename T>
  T* FrontPanel() {
    auto& open = PanelModel::allPanels();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
      PanelScript* panel = it->Get();
      if (panel == nullptr || panel->IsDestroyPending() || panel->markForDestroy) continue;
      return dynamic_cast<T*>(panel);
    }
    return nullptr;
  }
  // A finger on the field, then the keyboard's text.
  void TypeInto(const platform::Handle<ZVInputFieldScript>& field, const std::string& text) {
    ASSERT_NE(field.Get(), nullptr);
    platform::InputField* input = field->InputField();
    input->SetText("");
    ASSERT_PRESS(engine, input);
    ASSERT_TRUE(input->isFocused());
    platform::UiEventSystem::TextInput(text);
  }
  // The newest message for `to` in the outbox beside the server's database.
  std::string MailTo(const std::string& to) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path() / "outbox", error)) {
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
  // The message's link, opened as the player's browser opens it.
  int OpenConfirmation(const std::string& mail) {
    std::smatch match;
    if (!std::regex_search(mail, match, std::regex(R"((/account/confirm\?token=[0-9a-f]+))"))) {
      return 0;
    }
    platform::HttpRequest request;
    request.url = ServerSettings::Get().baseAddress + match[1].str();
    return platform::HttpClient::SendBlocking(request).status;
  }
};

TEST_F(EmailAccountRewardTest, ThePanelsPromisedDiamondsAreWhatTheConfirmedAccountCollects) {
  AccountModel* account = AccountModel::instance();
  AnnouncementModel* inbox = AnnouncementModel::instance();
  PlayerModel* player = PlayerModel::instance();
  ASSERT_NE(inbox, nullptr);
  account->ShowAccountPanel(false);
  engine.RunFor(0.6);
  AccountCreatePanelScript* create = FrontPanel<AccountCreatePanelScript>();
  ASSERT_NE(create, nullptr);
  ASSERT_NE(create->createAccountEmailReward.Get(), nullptr);
  ASSERT_TRUE(create->createAccountEmailReward->gameObject()->activeInHierarchy());
  const std::string line = Unmarked(create->createAccountEmailReward->GetText());
  std::smatch digits;
  ASSERT_TRUE(std::regex_search(line, digits, std::regex("[0-9]+"))) << line;
  const int promised = std::stoi(digits.str());

  // Created through the form, and confirmed by the mailed link.
  ASSERT_PRESS(engine, create->createAccountEmailButton.Get());
  engine.RunFor(0.6);
  AccountLoginPanelScript* form = FrontPanel<AccountLoginPanelScript>();
  ASSERT_NE(form, nullptr);
  TypeInto(form->emailInputField, "vault.keeper@example.com");
  TypeInto(form->passwordInputField, "Secret_123");
  ASSERT_PRESS(engine, form->yesButton.Get());
  Pump([] { return platform::HttpClient::Main().PendingCount() == 0; });
  engine.RunFor(0.6);
  AlertPanelScript* sent = FrontPanel<AlertPanelScript>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->descString, "EMAIL_VERIFICATION_SENT");
  sent->DestroyPanel(true);
  engine.Step(2);
  ASSERT_EQ(OpenConfirmation(MailTo("vault.keeper@example.com")), 200);
  SyncAccount();
  ASSERT_EQ(account->email, "vault.keeper@example.com");
  // Whatever else the game opened meanwhile is left as a player leaves it.
  for (const auto& handle : PanelModel::allPanels()) {
    if (PanelScript* panel = handle.Get()) panel->DestroyPanel(true);
  }
  engine.Step(2);

  // The reward's record, collected from its row: what the panel promised, once.
  const Json before = ServerCounters();
  const int diamondsBefore = player->wallet().Diamonds();
  AnnouncementPanelScript* panel = PanelFactory::CreateAnnouncementPanel(AnnouncementTab::News);
  ASSERT_NE(panel, nullptr);
  engine.Step(2);
  inbox->PullFromServer();
  AnnouncementListItem* row = nullptr;
  Pump([&] {
    row = nullptr;
    for (auto& handle : panel->items) {
      AnnouncementListItem* item = handle.Get();
      if (item && item->info && item->info->Category == AnnouncementCategory::LinkAccount) {
        row = item;
      }
    }
    return row != nullptr;
  });
  ASSERT_NE(row, nullptr) << "the reward's record is in the inbox";
  engine.RunFor(0.6);
  const int collected = inbox->collectedCount;
  ASSERT_PRESS(engine, row->collectButton.Get());
  Pump([&] { return inbox->collectedCount > collected && inbox->collectsInFlight == 0; });
  EXPECT_EQ(inbox->collectedCount, collected + 1);
  SkipReveals();
  const Json after = ServerCounters();
  EXPECT_EQ(after.value("diamond_received_server", 0.0) -
                before.value("diamond_received_server", 0.0),
            promised);
  EXPECT_EQ(player->wallet().Diamonds() - diamondsBefore, promised);
}

}  // namespace
