/*
 * Sends the record of a finished raid attack to the server and turns the reply into the message
 * and flags the result shows. SubmitScore stores the record and starts SendLogs, whose reply
 * arrives in ContributeCallBack. That either ends in ShowResult or, when the server could not be
 * reached, starts a countdown that calls SendLogs again. The stored record, the retry count and
 * the time limit carry over between these attempts.
 */
#include "raid/battle/RaidAttackSubmission.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "data/LocalizationModel.h"
#include "foundation/EnumNames.h"
#include "foundation/ZVTime.h"
#include "platform/core/Log.h"
#include "raid/ClanRaidModel.h"
#include "raid/RaidCombatEventLogger.h"
#include "raid/RaidFightHooks.h"
#include "raid/cards/RaidCardModel.h"
#include "server/ServerGameState.h"
#include "server/ServerVarsModel.h"
#include "telemetry/analytics/AnalyticsController.h"

namespace {

constexpr const char* kLog = "raid";
// One key for every step of the countdown, so cancelling it stops whichever step is pending.
constexpr std::string_view kCountdown = "AttackSubmissionRetry";

// Changes ASCII letters only, whatever the locale. It turns server error codes into the tail of a
// text key: desync_skill_level becomes DESYNC_SKILL_LEVEL.
std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string Appended(const std::string& message, const std::string& text) {
  return message + "\n<size=80%>" + text + "</size>";
}

// The number tells apart rejections that came without a usable reason: 2 when the reply had no
// extra data, 3 when it listed no errors. A text without the placeholder is returned as it is.
std::string GenericError(int id) {
  std::string text = LocalizationModel::GetLocalizedString("RAID_VALIDATE_GENERIC_ERROR");
  const std::size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(id));
  return text;
}

// The cards at the levels they fought at, the deck's and the season's extra levels with them, as
// the deck check before the fight sent them.
void SendClanLog(const RaidAttackSummaryData& record, std::function<void(const ServerResponse&)> done) {
  platform::Json skills = platform::Json::object();
  const RaidCardModel* cards = RaidCardModel::instance();
  for (const auto& [card, info] : record.CardContributions) {
    if (card == RaidCardID::None) continue;
    const RaidCardInfo* row = cards ? cards->GetRaidCardInfo(card, false) : nullptr;
    // A level below 1 counts as 1 and a negative boost as 0. Level 0 with a boost of 3 gives 4,
    // which a card whose MaxLevel is 3 then sends as 3; a card without a row is sent uncapped.
    const int level = std::max(info.cardLevel, 1) + std::max(info.cardLevelBoost, 0);
    skills[std::string(EnumName(card))] = row ? std::min(level, row->MaxLevel) : level;
  }
  RaidCombatEventLogger::SendLogsToServer(skills, ServerGameState::Get().playerRaidXP(),
                                          record.GenerateChatString(), std::move(done), {});
}

}  // namespace

void RaidAttackSubmission::SubmitScore(const RaidAttackSummaryData& record) {
  // Kept as a copy because retries send it again long after this call has returned.
  record_ = record;
  if (!record_.CanSubmitScore()) {
    // ShowResult leaves the message alone for a record that cannot be submitted, so this blank is
    // what stays.
    message_ = " ";
    ShowResult("SCORE_NOT_SUBMITTED_NOTIF");
    return;
  }
  message_ = "SCORE_SUBMITTING";
  // Set once per submission and not in SendLogs, so all retries share one deadline.
  attackContributionRetryTimeLimit =
      ZVTime::currentTimeUTC().AddMinutes(ServerVarsModel::raidAttackSubmissionRetryMaxDelayInMinutes);
  SendLogs();
}

// The map is created on first use, so a sender can be registered during static initialisation
// without depending on the order of source files.
std::map<RaidType, RaidAttackSubmission::Sender>& RaidAttackSubmission::ModeSenders() {
  static std::map<RaidType, Sender> senders;
  return senders;
}

void RaidAttackSubmission::SendLogs() {
  // Only the clan attack is sent from here; the other modes send through their models, which
  // register their senders; a mode without one ends unsent rather than wait forever.
  if (!send) {
    // A sender already set on this object takes precedence over the registered one. The one found
    // is kept, so retries use it without another lookup.
    auto mode = ModeSenders().find(record_.Type);
    if (mode != ModeSenders().end()) send = mode->second;
  }
  if (record_.Type != RaidType::Clan && !send) {
    platform::LogWarning(kLog, "No submission for a " + std::string(EnumName(record_.Type)) + " raid attack");
    ShowResult("SCORE_NOT_SUBMITTED_NOTIF");
    return;
  }
  // The reply can arrive after this object is gone; the handle is then null and the reply is
  // dropped.
  auto done = [handle = platform::Handle<RaidAttackSubmission>(this)](const ServerResponse& r) {
    if (RaidAttackSubmission* self = handle.Get()) self->ContributeCallBack(r);
  };
  if (send) {
    send(record_, done);
  } else {
    SendClanLog(record_, done);
  }
}

void RaidAttackSubmission::ContributeCallBack(const ServerResponse& reply) {
  // Stays in place for every outcome not handled below: a success with an empty body, retries used
  // up, or another error code.
  std::string message = "SCORE_NOT_SUBMITTED_NOTIF";
  const bool hasBody = reply.GetData().is_object() && !reply.GetData().empty();
  if (reply.IsSuccess) {
    if (hasBody) {
      // Only a clan attack's reply is the clan raid's state; the other modes read their own.
      ClanRaidModel* model = ClanRaidModel::instance();
      if (record_.Type == RaidType::Clan && model) {
        // Decided on the grants known before this attack, which the reply's count already spends.
        model->ShouldGrantHolidayCurrencyOnCleanup = model->AttackEarnsHolidayCurrency();
        model->UpdateRaidInfoFromDict(&reply.GetData());
        // Comes after the update, so that listeners read the state from this reply.
        model->BroadcastRaidAttackSubmitted();
      }
      if (record_.Type == RaidType::Clan) AnalyticsController::LogClanQuest();
      message = "SCORE_UP_TO_DATE";
      didSubmitAttack = true;
    } else {
      platform::LogWarning(kLog, "result.GetData() was null on log_attack callback!");
    }
  } else if (reply.ErrorCode == "504" || reply.CouldNotConnectToServer()) {
    // Both limits must hold. Once either is reached, the code falls through and the failure is
    // shown.
    if (ZVTime::currentTimeUTC() < attackContributionRetryTimeLimit &&
        numAttackContributionRequestRetries < ServerVarsModel::raidAttackSubmissionRetries) {
      ++numAttackContributionRequestRetries;
      platform::LogInfo(kLog, "Retrying submitting attack log: " + std::to_string(numAttackContributionRequestRetries));
      CancelInvoke(kCountdown);
      // The wait grows as a power of the configured seconds: with 10 it is 10, 100, 1000 and
      // 10000, and the fifth would be 100000 but is cut to 86400, one day. The cap also keeps a
      // huge or infinite value from being converted to int.
      const double delay = std::pow(static_cast<double>(ServerVarsModel::raidAttackSubmissionRetryTimerSeconds),
                                    numAttackContributionRequestRetries);
      const int seconds = std::isfinite(delay) && delay < 86400 ? static_cast<int>(delay) : 86400;
      Invoke(kCountdown, 1.0f, [this, seconds] { CountDownAndResend(seconds); });
      // Leaves before ShowResult, so the result stays open while a retry is pending.
      return;
    }
  } else if (reply.ErrorCode == "409") {
    message = RejectedMessage(reply);
  }
  // Whatever the outcome, the event's figures are read anew from the server.
  RaidFightHooks::Get().invalidateHolidayInfoCache();
  ShowResult(message);
}

// Runs once a second, each call scheduling the next with one second less. From 3 it shows 3, 2 and
// 1, and sends at 0.
void RaidAttackSubmission::CountDownAndResend(int secondsLeft) {
  if (secondsLeft > 0) {
    std::string text = LocalizationModel::GetLocalizedString("SCORE_SUBMISSION_RETRY");
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(secondsLeft));
    // Finished text with the number filled in, where other steps store a bare key such as
    // SCORE_SUBMITTING.
    message_ = text;
    Invoke(kCountdown, 1.0f, [this, secondsLeft] { CountDownAndResend(secondsLeft - 1); });
    return;
  }
  message_ = "SCORE_SUBMITTING";
  SendLogs();
}

// Builds the text for a rejected attack. Only the first listed error is shown to the player, but
// the loop visits them all, because a later one may still ask for a sync or carry a message for
// the log.
std::string RaidAttackSubmission::RejectedMessage(const ServerResponse& reply) {
  std::string message = LocalizationModel::GetLocalizedString("ATTACK_SUBMISSION_FAILED");
  const platform::Json& extra = reply.ErrorExtra;
  if (!extra.is_object() || extra.empty()) {
    platform::LogWarning(kLog, "Attack validation failed, but no extra data was received from server.");
    return Appended(message, GenericError(2));
  }
  const auto errors = extra.find("attack_log_errors");
  if (errors == extra.end() || !errors->is_object() || errors->empty()) {
    platform::LogWarning(kLog, "No error messages found in attack_log_errors dictionary.");
    message = Appended(message, GenericError(3));
  } else {
    bool first = true;
    for (auto it = errors->begin(); it != errors->end(); ++it) {
      if (first) {
        message = Appended(message, LocalizationModel::GetLocalizedString("RAID_VALIDATE_" + Upper(it.key())));
        first = false;
      }
      // Either code means the server's levels differ from the ones sent, so the flag is raised
      // wherever it stands in the list.
      if (it.key() == "desync_player_level" || it.key() == "desync_skill_level") needToSync = true;
      if (it->is_object() && it->contains("message") && (*it)["message"].is_string() &&
          !(*it)["message"].get<std::string>().empty()) {
        platform::LogInfo(kLog, (*it)["message"].get<std::string>());
      }
    }
  }
  // A rejection can still carry the raid's state; it is applied even when no errors were listed.
  const auto info = extra.find("raid_info");
  if (info != extra.end() && info->is_object()) {
    if (ClanRaidModel* model = ClanRaidModel::instance()) model->UpdateRaidInfoFromDict(&*info);
  }
  return message;
}

void RaidAttackSubmission::ShowResult(std::string message) {
  if (record_.CanSubmitScore()) message_ = std::move(message);
  // Set whether or not the message was replaced, since it marks the submission as finished.
  resultShown_ = true;
}
