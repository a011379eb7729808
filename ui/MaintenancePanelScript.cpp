/*
 * Adds two community-page buttons to the alert panel it derives from. Awake connects their clicks,
 * each click passes the current server address to OpenCommunityPage, and OnDestroy cuts both
 * connections.
 */
#include "ui/MaintenancePanelScript.h"

#include "platform/core/Log.h"
#include "platform/services/DesktopBrowser.h"
#include "platform/services/Services.h"
#include "server/ServerVarsModel.h"

void MaintenancePanelScript::Awake() {
  AlertPanelScript::Awake();
  // The addresses are read at the click: the server variables may arrive after the panel.
  if (platform::Button* b = redditButton.Get()) {
    redditClick_ = b->onClick.Connect([this] {
      PlayClickSound();
      OpenCommunityPage(ServerVarsModel::redditLink);
    });
  }
  if (platform::Button* b = discordButton.Get()) {
    discordClick_ = b->onClick.Connect([this] {
      PlayClickSound();
      OpenCommunityPage(ServerVarsModel::discordLink);
    });
  }
}

void MaintenancePanelScript::OnDestroy() {
  AlertPanelScript::OnDestroy();
  redditClick_.Disconnect();
  discordClick_.Disconnect();
}

bool MaintenancePanelScript::OpenCommunityPage(const std::string& url) {
  // Checked before the browser call, so an address that fails the test is logged and yields false
  // without reaching the system browser.
  if (!platform::DesktopBrowser::IsOpenableUrl(url)) {
    platform::LogError("UI", "Not opening the community page \"" + url +
                                 "\": not an http or https address");
    return false;
  }
  return platform::Services::Browser().OpenUrl(url);
}
