// A picture of the inbox for a person to look at: with SKYREND_PANEL_PICTURES set to a folder
// (and a display, e.g. under xvfb-run), the real play scene is drawn with the inbox open on its
// News tab: a mail whose reward merges into rows, one collected under its fade, a poll and a news
// record with its text opened, into <folder>/inbox-rewards.png. Skipped without the variable.
#include <gtest/gtest.h>

#include "startup/PicturesTestSupport.h"
#include "ui/ScreenBlocker.h"
#include "startup/account/AccountModel.h"
#include "telemetry/inbox/AnnouncementModel.h"
#include "telemetry/ui/AnnouncementPanelScript.h"

namespace {

using platform::Json;

class InboxPicturesTest : public startup_test::PicturesTest {};

TEST_F(InboxPicturesTest, InboxWithRewardRows) {
  if (!Started()) return;
  AccountModel* account = AccountModel::instance();
  AnnouncementModel* inbox = AnnouncementModel::instance();
  ASSERT_NE(account, nullptr);
  ASSERT_NE(inbox, nullptr);
  account->playerID = "player-one-1";
  account->authToken = "tok-1";
  account->InitServerAPI();
  auto record = [](const char* id, const char* category, const char* when, const char* title,
                   const char* text, const char* reward) {
    return Json{{"AnnouncementID", id},  {"AnnouncementCategory", category},
                {"Timestamp", when},     {"Title", {{"English", title}}},
                {"Description", {{"English", text}}}, {"Reward", reward}};
  };
  Json records = Json::array(
      {record("news", "News", "2020-06-01T00:00:00", "A new update",
              "Pets, equipment and fairies have arrived.\nThe dungeon opens its doors on "
              "the first day of the holiday.\nEvery floor hides keys and treasure.",
              ""),
       record("gift", "SupportCollect", "2020-05-01T00:00:00", "A gift from support",
              "Thank you for your patience.", "Diamonds:30;Relics:200;Diamonds:20;PetsLvl5:1"),
       record("event", "RewardCollect", "2020-04-01T00:00:00", "Event reward",
              "Your share of the last event.", "Diamonds:25")});
  records[2]["Collected"] = true;
  inbox->PullFromServer();
  ASSERT_TRUE(transport->Answer("/v3.7/announcements/get", 200,
                                Json{{"announcements", records}}.dump()));
  engine.Step();
  AnnouncementPanelScript* panel = PanelFactory::CreateAnnouncementPanel(AnnouncementTab::News);
  ASSERT_NE(panel, nullptr);
  engine.Step(30, 1.0 / 60);
  ASSERT_FALSE(panel->items.empty());
  panel->items[0].Get()->ToggleContent();
  engine.Step(60, 1.0 / 60);
  // The new player's registration, which nothing answers here, holds its dimmed blocker.
  ScreenBlocker::Reset();
  Picture("inbox-rewards");
  panel->DestroyPanel(true);
  engine.Step();
}

}  // namespace
