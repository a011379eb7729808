#pragma once
// The clan raid's help: three pages of illustrated entries on the raid, the Gorak lord and the
// raid cards, rebuilt on each language change so the cards' coloured categories follow it.
#include <vector>

#include "platform/core/Handle.h"
#include "ui/HelpPanelListScript.h"
#include "ui/PanelScript.h"

class ClanRaidHelpPanelScript : public PanelScript {
 public:
  platform::Handle<platform::GameObject> raidPage, gorakPage, cardsPage;
  std::vector<platform::Handle<HelpPanelItemScript>> allHelpItems;

  void Init();
  void UpdateLanguage(Language language) override;

 private:
  void CreateHelpPages();
  void CreateHelpItem(platform::GameObject* page, const std::string& sprite, const std::string& title,
                      const std::string& description);
};

namespace PanelFactory {
// "Prefabs/ClanRaidHelpPanel".
ClanRaidHelpPanelScript* CreateClanRaidHelpPanel();
}  // namespace PanelFactory
