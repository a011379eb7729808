#pragma once
// The common shape of an endpoint builder: create the request, set its cache time, add the
// body keys in order through the shorthands, send. Used only by the builders of ServerAPI.
#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "server/ServerAPI.h"

class ServerApiCall {
 public:
  explicit ServerApiCall(std::string path, HttpMethod method = HttpMethod::Post);

  ServerApiCall& Ids();             // "ad_id", "player_id" of ServerAPI
  ServerApiCall& IdsPlayerFirst();  // "player_id", "ad_id" of ServerAPI
  ServerApiCall& AccountIds();      // "ad_id", "player_id" of the account model
  ServerApiCall& AdOnly();
  ServerApiCall& CurrentStage();
  ServerApiCall& DiamondCounters();
  ServerApiCall& Add(const std::string& key, platform::Json value);
  // `seconds` is the endpoint's cache-time server variable, read when the builder runs.
  ServerApiCall& Cache(double seconds, bool forced);
  ServerApiCall& IgnoreTeapot();
  // The server pays this request from the diamonds it has been told of: it waits for a sync
  // the device owes (ServerGameState::afterDiamondsReported).
  ServerApiCall& SpendsDiamonds();
  // The server judges this request from the counts the sync reports: a sync goes first
  // (ServerGameState::afterPlayerSynced).
  ServerApiCall& AfterSync();

  void Send(RequestFinishedDelegate callback, ServerSender sender);
  void SendWithoutSender(RequestFinishedDelegate callback);

  ServerRequest& Request() { return request_; }

 private:
  ServerRequest request_;
  bool spendsDiamonds_ = false;
  bool afterSync_ = false;
};

namespace ServerApiValues {

platform::Json OptionalText(const std::optional<std::string>& text);
platform::Json NameList(const std::vector<std::string>& names);
platform::Json IntList(const std::vector<int>& values);
// A float as the shortest number that reads back: 3 stays 3, 2.5 stays 2.5.
platform::Json Number(double value);
// A float as the shortest text that reads back as that float: 0.1f goes out as 0.1, not as
// the digits of its double widening.
platform::Json Number(float value);
// "yyyy-MM-ddTHH:mm:ssZ".
std::string IsoUtc(const DateTime& time);
// The invariant general form "MM/dd/yyyy HH:mm:ss".
std::string GeneralText(const DateTime& time);
platform::Json GeneralTextList(const std::vector<DateTime>& times);
// The stage the player is in (ServerRequestIdentity::PlayerStage), 0 without a battle.
int BattleStage();

}  // namespace ServerApiValues
