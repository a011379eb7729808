#pragma once
// The strip of what other players just did in the global raid: messages asked of the server in
// batches, spaced by the server variable and pushed back by a "429" reply's wait, queued oldest
// first and shown one at a time at random intervals while the raid is being fought.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "foundation/DateTime.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"
#include "server/ServerResponse.h"

struct ActivityFeedData {
  std::string playerName;
  std::string clanName;
  ZVDouble damage;
  int titleID = 0;
  std::string avatarIconID;  // the avatar's member name, also its sprite name
  int avatarIncrementCount = 0;
};

class GlobalRaidActivityFeed final : public platform::Component {
 public:
  static constexpr int NUM_ACTIVITY_TEXT = 34;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  bool IsGlobalEventRunning() const;
  void StartActivityFeed();
  void StopActivityFeed();
  void GetAndAddMessagesFromServer();
  void ParseAndAddMessagesToPool(const platform::Json& body);
  void OnReply(const ServerResponse& reply);

  // A message's text in a localised wording ({0} clan, {1} player, {2} damage): the names
  // exactly as written, never as markup.
  static std::string FormatMessage(const ActivityFeedData& data, std::string_view wording);

  std::deque<ActivityFeedData> messagePool;
  bool waitingForMessages = false;
  DateTime earliestTimeCanGetMessages = DateTime::MinValue;
  int serverLastMessageTimestamp = -1;
  std::string shownText;  // the message shown last
  int shownCount = 0;
  // Where a shown message goes: the strip's label of the screen that holds the feed.
  std::function<void(const std::string&)> onShown;

  // The request; by default the server's. A test may stand in.
  std::function<void(int lastTimestamp, std::function<void(const ServerResponse&)>)> request;

 private:
  void ShowNext();

  bool running_ = false;
  float untilNext_ = 0;
  float untilPoll_ = 0;
  platform::Connection updated_;
};
