#pragma once
// Two small clan dialogs: finding a clan by the code a clanmate shared, and the note to a player
// who became the clan's leader since the last session.
#include <optional>
#include <string>

#include "clan/Clan.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"

class ZVInputFieldScript;

class ClanFindPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Clan/ClanFindPanel";
  platform::Handle<ZVInputFieldScript> codeInput;
  platform::Handle<platform::Button> searchButton;

  // Letters and digits only, more than four of them; a bad code is told before anything is sent.
  void SearchButtonClicked();
  // The found clan's information, or the alert that no clan has the code.
  void SearchCompleted_Callback(const std::optional<Clan>& clan);

  void YesButtonHandler() override;

 protected:
  void Awake() override;
};

namespace PanelFactory {
ClanFindPanel* CreateClanFindPanel();
// Titled "MESSAGE": the leader's badge and what leading means.
PanelScript* CreateClanPromotionPanel();
}  // namespace PanelFactory
