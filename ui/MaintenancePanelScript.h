#pragma once
// The server-maintenance notice: not closable; its yes button restarts the game, and two
// buttons open the game's community pages (server variables redditLink and discordLink) in the
// system browser while the player waits.
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "ui/AlertPanelScript.h"

class MaintenancePanelScript : public AlertPanelScript {
 public:
  platform::Handle<platform::Button> redditButton;
  platform::Handle<platform::Button> discordButton;

  // The address comes from the server: only an absolute http(s) address is opened.
  static bool OpenCommunityPage(const std::string& url);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection redditClick_;
  platform::Connection discordClick_;
};
