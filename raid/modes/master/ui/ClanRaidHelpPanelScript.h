#pragma once
// The clan raid's help: three pages of illustrated entries on the raid, the Gorak lord and the
// raid cards, one under the other in a scrolling list, rebuilt on each language change so the
// cards' coloured categories follow it.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "ui/HelpPanelListScript.h"
#include "ui/PanelScript.h"

class ClanRaidHelpPanelScript : public PanelScript {
 public:
  platform::Handle<platform::GameObject> raidPage, gorakPage, cardsPage;
  // The scrolling list's content, as tall as the pages.
  platform::Handle<platform::RectTransform> content;
  platform::Handle<platform::ScrollView> scrollView;
  // One entry's height: a title over two lines of description.
  static constexpr float kItemStep = 1.0f;
  std::vector<platform::Handle<HelpPanelItemScript>> allHelpItems;

  void Init();
  void UpdateLanguage(Language language) override;

 private:
  void CreateHelpPages();
  void LayoutPages();
  void CreateHelpItem(platform::GameObject* page, const std::string& sprite, const std::string& title,
                      const std::string& description);
};

namespace PanelFactory {
// "Prefabs/ClanRaidHelpPanel".
ClanRaidHelpPanelScript* CreateClanRaidHelpPanel();
}  // namespace PanelFactory
