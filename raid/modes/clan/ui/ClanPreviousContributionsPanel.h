#pragma once
// The previous clan raid's contributions, opened from the clan's information tab: one row per
// member who fought (rank, name as typed, attacks of the most possible, damage), and a button
// that copies the raid's detailed log. The list is asked of the server once per current raid.
#include "platform/core/Handle.h"
#include "platform/net/Json.h"
#include "platform/ui/Button.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class RaidContributionList;

class ClanPreviousContributionsPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Clan/ClanPreviousContributionsPanel";
  static constexpr int NumDisplayedContributors = 9;

  platform::Handle<RaidContributionList> raidContributionList;
  platform::Handle<platform::Button> clipboardButton;
  platform::Handle<RichTextLabel> noResultsText;

  void Init(const platform::Json& contributionList);
  // The title and the empty list's word in the current language.
  void UpdateText();
  void UpdateLanguage(Language language) override;

  // Without a clan an alert; with the list of the same current raid held, the panel at once;
  // otherwise the server is asked first.
  static void CreatePreviousRaidContributionsPanel();

 protected:
  void OnDestroy() override;

 private:
  platform::Connection clipboard_;
  bool empty_ = true;
};
using ClanPreviousContributionsPanelScript = ClanPreviousContributionsPanel;

namespace PanelFactory {
ClanPreviousContributionsPanel* CreateClanPreviousContributionsPanel(const platform::Json& contributionList);
}  // namespace PanelFactory
