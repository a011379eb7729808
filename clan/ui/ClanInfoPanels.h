#pragma once
// Views of a clan's public settings: the dialog about any clan with its join button, the clan
// panel's information tab (for the own clan also the tickets, the loyalty and the actions), and
// the loyalty panel. Names and descriptions are shown as typed.
#include <optional>
#include <string>
#include <vector>

#include "clan/Clan.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

// The highest raid shown for a clan: its leaderboard pair when that tier is 0 or more, else
// its highest raid.
std::pair<int, int> ClanShownHighestRaid(const Clan& clan);
// "tier-level", or "-" for none.
std::string ClanHighestRaidLabel(const Clan& clan);
// The clan's tags, localised, comma separated.
std::string ClanListedTags(const Clan& clan);

class ClanInfoPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Clan/ClanInfoPanel";
  static constexpr int kLines = 9;
  std::vector<platform::Handle<RichTextLabel>> lines;
  platform::Handle<RichTextLabel> clanNameText, joinButtonText;
  platform::Handle<platform::Button> joinButton, memberListButton;
  std::optional<Clan> curClan;
  bool fromBrowse = false;
  bool disableProfileClanButton = false;
  // What the join button does now.
  enum class JoinAction { None, Join, RegionLocked, Okay };
  JoinAction joinAction = JoinAction::None;

  void Init(const std::optional<Clan>& clan, bool disableProfileButton);
  void SetFromBrowsing(bool browse) { fromBrowse = browse; }
  // The texts the lines show (escaped where others typed them).
  std::vector<std::string> ShownLines() const;
  void UpdateJoinButton();
  // Offers a player under the default name to choose one, then asks a private clan's password
  // and joins.
  void JoinButtonPressed();
  void AskPasswordAndJoin();
  // Checks the stage and raid level requirements, then joins.
  void JoinClan(const std::string& password);

 protected:
  void OnDestroy() override;

 private:
  platform::Connection join_, members_;
};

// The clan panel's information tab.
namespace ClanInfoSubPanel {
// Its lines for `clan`; `own` adds the tickets, the raids left and the loyalty.
std::vector<std::string> Lines(const Clan& clan, bool own);
// Whether the player may edit the own clan's settings (the leader and an admin co-leader).
bool CanEditSettings();
// The buttons' actions (the buttons play the tap). The leave button: refuses a leader with
// clanmates, else asks first.
void LeaveClan();
// Fetches the clan afresh, then opens its settings.
void EditSettings();
// The one-time notice of a promotion to admin co-leader; true when it opened.
bool ShowPromotionNotice();
}  // namespace ClanInfoSubPanel

class ClanLoyaltyInfoPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Clan/ClanLoyaltyInfoPanel";
  platform::Handle<RichTextLabel> levelText, bonusText, barText, bottomText;
  bool isLevelUp = false;
  void Init(bool levelUp);
  void UpdateTextInfo();

 protected:
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
ClanInfoPanel* CreateClanInfoPanel(const std::optional<Clan>& clan, bool disableProfileButton);
ClanLoyaltyInfoPanelScript* CreateClanLoyaltyPanel(bool isLevelUp);
}  // namespace PanelFactory
