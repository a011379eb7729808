#pragma once
// The dungeon quest's button in the event side bar: shown while a dungeon event runs for a
// player who has prestiged, it opens the dungeon through the model, counts down the event's last
// hours, and lights its dot when a torch and an explorable tile wait or a timed tile opens.
#include <vector>

#include "events/seasons/ui/SideBar.h"
#include "foundation/DateTime.h"
#include "platform/core/Event.h"

class DungeonQuestEventButtonScript : public PrescheduledSideBarButtonScript {
 public:
  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> timerText;
  DateTime timeTileNotificationDate = DateTime::MaxValue;

  static bool ShouldShowButton();
  void UpdateButton();
  void UpdateTimerText();
  void RunTimer();
  void UpdateNotificationIcon();
  void CheckNotifications();
  static bool HasDQResourcesNotification();
  void ShowNotification(bool show);
  void CheckNotificationForTimedTile();
  void TimedTileNotificationTimer();
  void ButtonHandler();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};
