#pragma once
// The member-list dialog about any clan, opened from a clan's information dialog: its members
// ordered by progress, each row opening that member's profile, and an information tab. Names
// show as typed.
#include <optional>
#include <string>
#include <vector>

#include "clan/Clan.h"
#include "clan/ui/ClanMemberListSubPanel.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class ClanMemberListPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Clan/ClanMemberListPanel";
  static constexpr int kRows = 12;
  static constexpr int clanInfoTab = 1;

  platform::Handle<RichTextLabel> clanNameText;
  // The members tab's list; the rows show the information tab.
  platform::Handle<ClanMemberListSubPanel> clanMemberListSubPanel;
  std::vector<platform::Handle<RichTextLabel>> rows;
  platform::Handle<platform::Button> membersTabButton, infoTabButton;
  // On the information tab of the own clan, unless the opener hid it.
  platform::Handle<platform::Button> leaveClanButton;

  std::string clanCode;
  std::optional<Clan> clan;
  // The members in the rows' order; none until they came.
  std::optional<std::vector<ClanMember>> members;
  bool forceHideLeaveClanButton = false;
  bool showKickPromoteDemoteButtons = false;
  bool disableProfileClanButton = false;
  int tabIndex = 0;

  // With a code the clan and then its members are asked for; without one, the player's clan.
  void Init(const std::string& code, bool forceHideLeaveButton, bool showKickPromoteDemote,
            bool disableProfileButton);
  void SetTabIndex(int index);
  // Highest stage first, then the most raid experience.
  static std::vector<ClanMember> Sorted(std::vector<ClanMember> members);
  // The rows' texts now: the member rows' cells on the members tab.
  std::vector<std::string> ShownLines() const;
  // A member's row: that member's profile.
  void OpenRow(int row);
  void UpdateText();
  bool ShowsLeaveButton() const;
  // The clan name's font size for a name of `characters` characters.
  static float NameFontSize(int characters);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void SetClan(const Clan& shown);
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
ClanMemberListPanelScript* CreateClanMemberListPanel(const std::string& clanCode, bool forceHideLeaveClanButton,
                                                     bool showKickPromoteDemoteButtons,
                                                     bool disableProfileClanButton);
}  // namespace PanelFactory
