#pragma once
// The profile panel of any player: the id, the portrait in its frame, the name with its title,
// and a player and a raid tab, each with its background and its statistics; on the own profile
// an edit button, on another player's profile a report button that reports once.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "clan/ClanMember.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Texture.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"

namespace platform {
class Button;
class Sprite;
}  // namespace platform
class AvatarDisplay;
class BadgeCounterListItemScript;
class ClanMemberFigure;
class ClanMemberInfoPetLWF;
class PageSwitcher;
class PlayerNameDisplay;
class RichTextLabel;
class StatsListItemScript;

class ClanMemberInfoPanel : public PanelScript {
 public:
  using TexturePtr = std::shared_ptr<const platform::Texture>;
  static constexpr const char* kTemplatePath = "Prefabs/ClanPrefabs/ClanMemberInfoPanel";
  static constexpr int PLAYER_TAB = 0;
  static constexpr int RAID_TAB = 1;

  // Set by the template.
  platform::Handle<RichTextLabel> supportCode;
  platform::Handle<PlayerNameDisplay> playerName;
  platform::Handle<AvatarDisplay> avatarDisplay;
  platform::Handle<platform::Sprite> playerBackground;
  platform::Handle<platform::Sprite> raidBackground;
  platform::Handle<platform::Button> reportPlayerButton;
  platform::Handle<RichTextLabel> reportText;
  platform::Handle<platform::GameObject> newIcon;
  // Each tab's statistics: the holder its rows hang from in a scroll list, and the rows.
  platform::Handle<platform::GameObject> playerStatHolder;
  platform::Handle<platform::GameObject> raidStatHolder;
  std::vector<platform::Handle<StatsListItemScript>> playerStatsList;
  std::vector<platform::Handle<StatsListItemScript>> raidStatsList;
  // A tap on the portrait toggles a bubble that says how its avatar is won.
  platform::Handle<platform::Button> avatarInfoButton;
  platform::Handle<platform::GameObject> avatarInfoBubble;
  platform::Handle<RichTextLabel> avatarInfoText;
  // The two tabs, PLAYER_TAB and RAID_TAB, and a button for each.
  platform::Handle<PageSwitcher> pageSwitcher;
  std::vector<platform::Handle<platform::Button>> tabButtons;
  // The clan block: the clan's name and the role in it, or how to join one, and a button to it.
  platform::Handle<platform::Button> clanInfoButton;
  platform::Handle<RichTextLabel> clanInfoText;
  platform::Handle<RichTextLabel> clanNameText;
  platform::Handle<RichTextLabel> clanRoleText;
  platform::Handle<RichTextLabel> clanJoinText;
  // The own profile's way to the next damage boost of the shown tab.
  platform::Handle<platform::GameObject> damageBoost;
  platform::Handle<platform::Sprite> baseBar;
  platform::Handle<platform::Sprite> progressBar;
  platform::Handle<RichTextLabel> progressTitleText;
  platform::Handle<RichTextLabel> progressBarText;
  // For the officers of the player's clan, on a member of lower rank.
  platform::Handle<platform::Button> kickButton;
  platform::Handle<platform::Button> promoteButton;
  platform::Handle<platform::Button> demoteButton;
  // The header: the country flag; the figure in the player's looks and the highest pet.
  platform::Handle<platform::Sprite> flagSprite;
  platform::Handle<ClanMemberFigure> clanPlayer;
  platform::Handle<ClanMemberInfoPetLWF> petLwf;
  // The last season's rank: its badge and profile frame (entry k for position k + 1), or
  // neither when unranked; and a counter per badge rank.
  platform::Handle<platform::GameObject> currentRankBadgeDisplayHolder;
  platform::Handle<platform::GameObject> currentRankProfileFrameHolder;
  std::vector<platform::Handle<platform::GameObject>> currentRankProfileFrames;
  platform::Handle<RichTextLabel> currentSeasonRankText;
  platform::Handle<RichTextLabel> currentRankText;
  platform::Handle<platform::Button> badgeDetailButton;
  platform::Handle<RichTextLabel> detailsButtonText;
  platform::Handle<RichTextLabel> badgeListTitle;
  std::vector<platform::Handle<BadgeCounterListItemScript>> badgeListItemCounters;
  // The layout: the panel's box, the parts that move when the bottom bar is hidden, and the bar.
  platform::Handle<platform::Sprite> background;
  platform::Handle<platform::GameObject> header;
  platform::Handle<platform::GameObject> tabbedSection;
  platform::Handle<platform::GameObject> bottomBar;
  float bottomBarHeight = 0;

  ClanMember playerData;
  bool viewingOwnProfile = false;
  // The open profile panels, the newest last: when the top one goes, the one beneath dresses its
  // figure and pet again.
  static std::vector<platform::Handle<ClanMemberInfoPanel>>& clanMemberInfoPanelStack();

  void Init(const ClanMember& clanMember, TexturePtr playerBackgroundTexture,
            TexturePtr raidBackgroundTexture, bool showKickPromoteDemoteButtons,
            bool disableProfileClanButton);
  void InitProfileBackground(int type, const TexturePtr& texture);
  void ReportPlayer(const std::string& playerId);
  // Shows the officer buttons the local player may use on this member; whether any shows.
  bool InitKickDemotePromoteButtons(bool showKickPromoteDemoteButtons);
  void InitClanProfileInfo();
  void InitOwnProfileDependentFields();
  // The clan's info when the local player has a clan, else the clan panel in the profile's place.
  void ClanButtonHandler();
  void KickButtonHandler();
  void PromoteButtonHandler();
  void DemoteButtonHandler();
  void ReportButtonHandler();
  void UpdateNewIcon();
  void Refresh();
  // The language's font, without outline and with line spacing, on the labels that are not set
  // with one of their own: the edit or report label, the clan block's, the damage boost's and
  // the last season's (the statistics' rows take it as they are made).
  void SetFonts();
  void InitCurrentRanking();
  void InitBadges();
  int GetBadgeCount(int rank) const;
  // Dresses the figure and shows the highest pet unless ShouldHidePet.
  void LoadProfileCustomizations();
  bool ShouldHidePet() const;
  // Without the bottom bar the panel closes up over it.
  void ResizePanel();
  // A statistic: its title id and its value as shown.
  using Stat = std::pair<std::string, std::string>;
  // The rows of each tab in their order; `own` for the player's own profile.
  static std::vector<Stat> PlayerStats(const ClanMember& member, bool own);
  static std::vector<Stat> RaidStats(const ClanMember& member);
  // Both tabs' rows, made again from the record.
  void InitTextFields();
  using PanelScript::DestroyPanel;
  void DestroyPanel(bool forceDestroy) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The end of a kick, promote or demote: an alert on a failure, then the panel closes.
  void FinishOfficerAction(int blocker, bool success, const char* errorId);
  void Promote();

  std::vector<platform::Connection> connections_;
  bool reported_ = false;
  bool resized_ = false;
  bool disableProfileClanButton_ = false;
};

namespace PanelFactory {
// "Prefabs/ClanPrefabs/ClanMemberInfoPanel" with the record and its two pictures.
ClanMemberInfoPanel* CreateMemberInfoPanel(const ClanMember& member,
                                           std::shared_ptr<const platform::Texture> playerBackground,
                                           std::shared_ptr<const platform::Texture> raidBackground,
                                           bool showKickPromoteDemoteButtons,
                                           bool disableProfileClanButton);
}  // namespace PanelFactory
