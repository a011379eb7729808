// A picture of the inbox for a person to look at: with SKYREND_PANEL_PICTURES set to a folder
// (and a display, e.g. under xvfb-run), the real play scene is drawn with the inbox open on its
// News tab: a mail whose reward merges into rows, one collected under its fade, an open poll
// half answered, a closed one with its shares and a news record with its text opened, into
// <folder>/inbox-rewards.png, and the polls further down into <folder>/inbox-polls.png. Skipped
// without the variable.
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
  // A closed poll with its shares and an open one half answered.
  auto poll = [](const char* id, const char* when, const char* state, double heroes) {
    return Json{{"AnnouncementID", id},
                {"AnnouncementCategory", "Poll"},
                {"Timestamp", when},
                {"Title", {{"English", std::string("Poll: ") + id}}},
                {"Reward", "Diamonds:10"},
                {"poll_state", state},
                {"poll_end_time", "2099-12-31T00:00:00"},
                {"poll_questions",
                 Json::array({{{"question_id", "q1"},
                               {"question_text", "Heroes or pets?"},
                               {"response_type", "Exclusive"},
                               {"answers", Json::array({{{"text", "Heroes"},
                                                         {"selected", heroes > 0.5},
                                                         {"response_percent", heroes}},
                                                        {{"text", "Pets"},
                                                         {"response_percent", 1 - heroes}}})}},
                              {{"question_id", "q2"},
                               {"question_text", "Which modes?"},
                               {"response_type", "Multiple"},
                               {"answers", Json::array({{{"text", "Raids"}, {"response_percent", 0.6}},
                                                        {{"text", "Tournaments"},
                                                         {"response_percent", 0.4}}})}}})}};
  };
  records.push_back(poll("results", "2020-07-01T00:00:00", "Closed", 0.75));
  records.push_back(poll("running", "2020-08-01T00:00:00", "Open", 0.8));
  inbox->PullFromServer();
  ASSERT_TRUE(transport->Answer("/v3.7/announcements/get", 200,
                                Json{{"announcements", records}}.dump()));
  engine.Step();
  AnnouncementPanelScript* panel = PanelFactory::CreateAnnouncementPanel(AnnouncementTab::News);
  ASSERT_NE(panel, nullptr);
  engine.Step(30, 1.0 / 60);
  ASSERT_FALSE(panel->items.empty());
  for (auto& item : panel->items) {
    if (item.Get() != nullptr && item.Get()->info->AnnouncementID == "news") item.Get()->ToggleContent();
  }
  engine.Step(60, 1.0 / 60);
  // The new player's registration, which nothing answers here, holds its dimmed blocker.
  ScreenBlocker::Reset();
  Picture("inbox-rewards");
  // Further down: the open poll's submit button and the closed poll's grown shares.
  panel->scrollView.Get()->SetVerticalNormalizedPosition(0.8f);
  engine.Step(90, 1.0 / 60);
  Picture("inbox-polls");
  panel->DestroyPanel(true);
  engine.Step();
}

}  // namespace
