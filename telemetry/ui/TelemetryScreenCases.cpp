// The screens that speak to the player about the game, for the screen check and the gallery.
#include <memory>
#include <vector>

#include "foundation/ZVTime.h"
#include "platform/net/Json.h"
#include "telemetry/inbox/AnnouncementModel.h"
#include "telemetry/ui/AnnouncementPanelScript.h"
#include "telemetry/ui/TelemetryPanels.h"
#include "ui/PanelModel.h"
#include "ui/ScreenCases.h"

namespace {

using platform::Json;

// The inbox as the server fills it; the case puts the player's own records back after.
std::vector<AnnouncementModel::Info>& KeptInbox() {
  // Shared by the fills and RestoreInbox, which take no arguments and so have no other way to pass
  // the saved records along.
  static std::vector<AnnouncementModel::Info> kept;
  return kept;
}

// Saves the current records, then adds three samples. Each fill needs a RestoreInbox before the
// next one: a second fill in a row would save the samples as if they were the player's.
bool FillInbox() {
  AnnouncementModel* inbox = AnnouncementModel::instance();
  if (inbox == nullptr) return false;
  KeptInbox() = inbox->AllAnnouncementInfos;
  // Title and description are objects keyed by language, and the samples carry English only.
  auto record = [](const char* id, const char* category, const char* when, const char* title,
                   const char* text, const char* reward) {
    return Json{{"AnnouncementID", id},  {"AnnouncementCategory", category},
                {"Timestamp", when},     {"Title", {{"English", title}}},
                {"Description", {{"English", text}}}, {"Reward", reward}};
  };
  // Between them the records cover three categories and different rewards:
  // "Diamonds:30;Relics:200" is two name and amount pairs parted by a semicolon, "Diamonds:25" a
  // single one.
  const Json records[] = {
      record("news", "News", "2026-12-20T00:00:00", "A new update",
             "Pets, equipment and fairies have arrived.\nThe dungeon opens its doors on the first "
             "day of the holiday.",
             ""),
      record("gift", "SupportCollect", "2026-12-18T00:00:00", "A gift from support",
             "Thank you for your patience.", "Diamonds:30;Relics:200"),
      // Older than a month: its age is written as its date.
      record("event", "RewardCollect", "2026-03-01T00:00:00", "Event reward",
             "Your share of the last event.", "Diamonds:25"),
  };
  for (const Json& dict : records) {
    // A record that MakeInfo turns into nothing is skipped, and the fill still returns true.
    if (AnnouncementModel::Info info = inbox->MakeInfo(dict, false)) inbox->AddAnnouncementInfo(info);
  }
  return true;
}

// A running poll, one answer ticked, as the player meets it between two visits.
bool FillPoll() {
  AnnouncementModel* inbox = AnnouncementModel::instance();
  if (inbox == nullptr) return false;
  // Must come before the poll is added, or the restore would bring the poll back with the player's
  // records.
  KeptInbox() = inbox->AllAnnouncementInfos;
  // Only the first answer carries "selected"; the others leave the key out, which makes Heroes the
  // one ticked.
  const Json answers = Json::array({{{"text", "Heroes"}, {"selected", true}}, {{"text", "Pets"}},
                                    {{"text", "Equipment"}}});
  // The end is counted from the current time, so the poll has 53 hours left whenever the case
  // runs, while its timestamp is fixed. One question is exclusive and the other takes multiple
  // answers.
  const Json poll = {
      {"AnnouncementID", "poll"},
      {"AnnouncementCategory", "Poll"},
      {"Timestamp", "2026-12-20T00:00:00"},
      {"Title", {{"English", "Tell us what you think"}}},
      {"Description", {{"English", "Two questions, and a reward for answering."}}},
      {"Reward", "Diamonds:10"},
      {"poll_state", "Open"},
      {"poll_end_time", ZVTime::currentTimeUTC().AddHours(53).ToString("s")},
      {"poll_questions",
       Json::array({{{"question_id", "q1"},
                     {"question_text", "What do you enjoy most?"},
                     {"response_type", "Exclusive"},
                     {"answers", answers}},
                    {{"question_id", "q2"},
                     {"question_text", "When do you play?"},
                     {"response_type", "Multiple"},
                     {"answers", Json::array({{{"text", "Mornings"}}, {{"text", "Evenings"}}})}}})}};
  if (AnnouncementModel::Info info = inbox->MakeInfo(poll, false)) inbox->AddAnnouncementInfo(info);
  return true;
}

void RestoreInbox() {
  if (AnnouncementModel* inbox = AnnouncementModel::instance()) {
    inbox->AllAnnouncementInfos = KeptInbox();
    // The list was replaced directly, so listeners are told here, after the assignment, to make
    // them read the restored records.
    inbox->AnnouncementInfoUpdatedDelegate.Invoke();
  }
  KeptInbox().clear();
}

}  // namespace

// The fill runs first and the panel is created only if it succeeded, so the panel opens on the
// sample records.
SKYREND_SCREEN_CASE(telemetry, "inbox-news", [] {
  return FillInbox() && PanelFactory::CreateAnnouncementPanel(AnnouncementTab::News) != nullptr;
}, 0.7, RestoreInbox);
SKYREND_SCREEN_CASE(telemetry, "inbox-poll", [] {
  return FillPoll() && PanelFactory::CreateAnnouncementPanel(AnnouncementTab::News) != nullptr;
}, 0.7, RestoreInbox);
// Nothing is filled or cleared here: the panel shows what the model holds, so the cases above must
// have put their samples away.
SKYREND_SCREEN_CASE(telemetry, "inbox-empty",
                    [] { return PanelFactory::CreateAnnouncementPanel(AnnouncementTab::News) != nullptr; });
SKYREND_SCREEN_CASE(telemetry, "rate-game", [] { return PanelFactory::CreateRateGamePanel() != nullptr; });
SKYREND_SCREEN_CASE(telemetry, "update-history",
                    [] { return PanelFactory::CreateUpdateHistoryPanel() != nullptr; });
SKYREND_SCREEN_CASE(telemetry, "startup-message",
                    [] { return PanelFactory::CreateStartupMessagePanel() != nullptr; });
SKYREND_SCREEN_CASE(telemetry, "new-content", [] {
  PanelModel* panels = PanelModel::instance();
  if (panels == nullptr) return false;
  panels->CreateNewContentPanel(true);
  // The creating call's result is not used; success is judged by whether a panel is open
  // afterwards.
  return PanelModel::IsPanelOpen<PanelScript>();
});
