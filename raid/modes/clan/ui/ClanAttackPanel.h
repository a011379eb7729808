#pragma once
// The dialogs around the clan raid's pages: the attack panel with its attack, info and prize
// pages, and the attack info panel with the info and prize pages. Each closes itself when its raid ends, is
// retired, or the player leaves the clan.
#include <functional>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"

class ClanAttackSubPanel;
class ClanPrizeInfoSubPanel;
class ClanRaidInfoSubPanel;
class TabbedPanelSwitcher;

class ClanAttackInfoPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Clan/ClanAttackInfoPanel";

  platform::Handle<platform::Sprite> clanIcon;
  platform::Handle<TabbedPanelSwitcher> pageSwitcher;
  platform::Handle<platform::Button> infoButton;
  std::vector<platform::Handle<platform::GameObject>> spawnedTabs;
  platform::Handle<ClanRaidInfoSubPanel> clanRaidInfoSubPanel;
  platform::Handle<ClanPrizeInfoSubPanel> clanPrizeInfoSubPanel;
  int RaidID = 0;

  void InitPanel();
  void SetAllText();
  void OnRaidIDChanged(int id);
  void OnClanJoinedOrLeft(bool inClan);
  void UpdateLanguage(Language language) override;

 protected:
  virtual void InitTabs();
  void ClearTabPages();
  // A page filling the switcher, listed as its next tab.
  platform::GameObject* SpawnTabData(const std::string& name);
  // The info and prize pages from `first` on; each is filled while shown, as its rows find their
  // parts among the active.
  void SpawnInfoAndPrizePages(int first);
  void ShowOnly(int index);
  void Start() override;
  void OnDestroy() override;

  std::vector<platform::Connection> connections_;
};

class ClanAttackPanel : public ClanAttackInfoPanel {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Clan/ClanAttackPanel";

  platform::Handle<ClanAttackSubPanel> clanAttackSubPanel;
  int startingIndex = 0;

  // The flag changes nothing here: the attack page reads the raid it shows.
  void InitPanel(bool practiceDungeon);

 protected:
  void InitTabs() override;
};

namespace PanelFactory {
// Refused, with its alert, without a clan, on an inactive raid or with invalid raid data.
ClanAttackPanel* CreateClanAttackPanel(bool practiceDungeon = false);
ClanAttackInfoPanel* CreateClanAttackInfoPanel(std::function<void(PanelScript*)> close = {});
}  // namespace PanelFactory
