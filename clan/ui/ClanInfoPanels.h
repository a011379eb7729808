#pragma once
// Views of a clan's public settings: the dialog about any clan with its join button, the clan
// panel's information tab (for the own clan also the tickets, the loyalty and the actions), and
// the loyalty panel. Names and descriptions are shown as typed.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clan/Clan.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

// The highest raid shown for a clan: its leaderboard pair when that tier is 0 or more, else
// its highest raid.
std::pair<int, int> ClanShownHighestRaid(const Clan& clan);
// "tier-level", or "-" for none.
std::string ClanHighestRaidLabel(const Clan& clan, bool leaderboard = false);
// The clan's tags, localised, comma separated.
std::string ClanListedTags(const Clan& clan);
// A country's name; without a known country, the word for a local clan.
std::string ClanCountryName(const std::string& countryCode);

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
// clanmates, else asks first; `left` runs once the server has taken the leave.
void LeaveClan(std::function<void()> left = {});
// Fetches the clan afresh, then opens its settings.
void EditSettings();
// The one-time notice of a promotion to admin co-leader; true when it opened. Its confirmation
// points a finger at `editSettings`, whose next press completes the clan-master tutorial.
bool ShowPromotionNotice(platform::Button* editSettings = nullptr);
}  // namespace ClanInfoSubPanel

class ClanLoyaltyInfoPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Clan/ClanLoyaltyInfoPanel";
  platform::Handle<RichTextLabel> levelText, bonusText, barText, bottomText, barLevelText;
  // The mask over the level values (its width uncovers them), the bar's fill (its width is the
  // share of the level reached) and the level-up effects.
  platform::Handle<platform::GameObject> levelMask, barFill, levelParticles, confetti;
  bool isLevelUp = false;
  float initialAnimationDelay = 0.4f;
  float textFillUpDuration = 1.0f;
  float xpFillUpDuration = 1.0f;
  float delayBeforeXPFill = 1.0f;

  void Init(bool levelUp);
  void UpdateTextInfo();
  // The bar's fill now, 0..1.
  float BarFill() const;
  bool IsAnimating() const { return IsRoutineRunning(animation_); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // In real time, so a slowed or stopped game still plays it: the level values uncover, the
  // effects play, then the bar fills from the tickets last shown to the tickets now, its level
  // text turning to the new level as the bar passes the threshold.
  platform::Routine LevelUpAnimation();
  void SetBarFill(float fill);
  void SetBarLevel(int level);
  std::vector<platform::Connection> connections_;
  platform::RoutineHandle animation_;
};

namespace PanelFactory {
ClanInfoPanel* CreateClanInfoPanel(const std::optional<Clan>& clan, bool disableProfileButton);
ClanLoyaltyInfoPanelScript* CreateClanLoyaltyPanel(bool isLevelUp);
}  // namespace PanelFactory
