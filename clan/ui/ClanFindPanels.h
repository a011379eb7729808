#pragma once
// Small clan dialogs: finding a clan by the code a clanmate shared, the pass code a private clan
// asks before a join, and the note to a player who became the clan's leader since the last
// session.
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

// The pass code of a private clan: a lock over a line, the field for the code (focused as it
// opens) and the join button, which hands the typed code on.
class ClanPasswordPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/ClanPrefabs/ClanPasswordPanel";
  platform::Handle<ZVInputFieldScript> codeInput;

  std::string Code() const;

 protected:
  void Start() override;
};

namespace PanelFactory {
ClanFindPanel* CreateClanFindPanel();
ClanPasswordPanel* CreateClanPasswordPanel();
// Titled "MESSAGE": the leader's badge and what leading means.
PanelScript* CreateClanPromotionPanel();
}  // namespace PanelFactory
