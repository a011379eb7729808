#pragma once
// Sends a finished clan raid attack's log to the server and reads the answer: a gateway time-out
// or a lost connection is sent again after a growing countdown while retries and time are left,
// a rejected attack is explained from the first failed check, and an accepted one updates the
// clan raid. The attack summary shows what it says.
#include <functional>
#include <string>

#include "foundation/DateTime.h"
#include "platform/core/Component.h"
#include "platform/net/Json.h"
#include "raid/battle/RaidAttackSummaryData.h"
#include "server/ServerResponse.h"

class RaidAttackSubmission final : public platform::Component {
 public:
  // The request for one try; by default the attack log's clan submission.
  using Sender = std::function<void(const RaidAttackSummaryData&, std::function<void(const ServerResponse&)>)>;
  Sender send;
  // The submission of a mode whose model sits above the fight (the solo tower), filled by that
  // model; empty for a mode not built.
  static Sender& SenderFor(RaidType type);

  // Submits at once, or records that the attack cannot be submitted (practice, left the clan).
  void SubmitScore(const RaidAttackSummaryData& record);

  // The text key shown, or a composed text for a rejected attack; a countdown shows the seconds.
  const std::string& Message() const { return message_; }
  bool ResultShown() const { return resultShown_; }
  bool didSubmitAttack = false;
  bool needToSync = false;
  int numAttackContributionRequestRetries = 0;
  DateTime attackContributionRetryTimeLimit;

 private:
  void SendLogs();
  void ContributeCallBack(const ServerResponse& reply);
  void CountDownAndResend(int secondsLeft);
  std::string RejectedMessage(const ServerResponse& reply);
  void ShowResult(std::string message);

  RaidAttackSummaryData record_;
  std::string message_;
  bool resultShown_ = false;
};
