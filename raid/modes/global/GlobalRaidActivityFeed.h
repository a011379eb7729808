#pragma once
// The strip of what other players just did in the global raid: messages asked of the server in
// batches, spaced by the server variable and pushed back by a "429" reply's wait, queued oldest
// first and shown one at a time at random intervals while the raid is being fought: each from
// the feed's pool, newest on top, sliding in over the older lines as they move down, and fading
// away on its own time.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/net/Json.h"
#include "server/ServerResponse.h"

class GlobalRaidActivityFeedListItem;
class GlobalRaidRecycleActivityFeed;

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
  void RemoveMessage(GlobalRaidActivityFeedListItem* item);

  // A message's text in a localised wording ({0} clan, {1} player, {2} damage): the names
  // exactly as written, never as markup.
  static std::string FormatMessage(const ActivityFeedData& data, std::string_view wording);

  std::deque<ActivityFeedData> messagePool;
  bool waitingForMessages = false;
  DateTime earliestTimeCanGetMessages = DateTime::MinValue;
  int serverLastMessageTimestamp = -1;
  int shownCount = 0;
  // The shown messages' parent and pool (scene data), and one message's height.
  platform::Handle<platform::GameObject> messageList;
  platform::Handle<GlobalRaidRecycleActivityFeed> displayedMessage;
  float messageHeight = 0.65f;
  // How long a new line takes to slide into its place.
  static constexpr float kSlideSeconds = 0.1f;
  // The messages on show, newest first.
  std::vector<platform::Handle<GlobalRaidActivityFeedListItem>> shownMessages;

  // The request; by default the server's. A test may stand in.
  std::function<void(int lastTimestamp, std::function<void(const ServerResponse&)>)> request;

 private:
  void ShowNext();
  // Puts the shown lines in their places: at once, or sliding there from where they stand (a new
  // line from one line above the top).
  void LayoutMessages(bool slide = false);
  void StepSlide(float dt);
  static float NextWait();

  bool running_ = false;
  float untilNext_ = 0;
  float untilPoll_ = 0;
  float slideLeft_ = 0;
  // Each shown line's height at the slide's start, by the order of shownMessages.
  std::vector<float> slideFrom_;
  platform::Connection updated_;
};
