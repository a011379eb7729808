#pragma once
// The raid tab's page while the clan raid runs: the current lord with its health and place in
// the sequence, the player's attacks and their reset, the state's status text, the clan's
// contributions, and the fight, refresh and copy-log buttons. It redraws once a second and asks
// its host to rebuild the tab when the raid it shows is over.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "presentation/MotionComponents.h"
#include "raid/ClanRaidModel.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/modes/clan/RaidContributionData.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class ClanAttackPanelHealthBar;
class ClanGorakTargetButtonScript;
class ContributionListItemScript;
class GorakLordView;

// The contributions as rows: rank, name (as given), attacks of the most possible and damage.
class RaidContributionList : public platform::Component {
 public:
  static constexpr float kRowWidth = 4.8f;
  static constexpr float kRowStep = 0.36f;
  // Parent of the rows, which are made anew on every Init.
  platform::Handle<platform::GameObject> scrollListParent;
  // Odd ranks take 0 and 1, even ranks 2 and 0.
  std::array<platform::Color, 3> uiColors{platform::Color{0.24f, 0.26f, 0.34f, 1},
                                          platform::Color{0.3f, 0.32f, 0.42f, 1},
                                          platform::Color{0.2f, 0.21f, 0.28f, 1}};
  std::vector<platform::Handle<ContributionListItemScript>> childSlots;
  std::vector<RaidContributionRow> rows;

  // The current raid's list: five rows at least, the members without attacks included.
  void Init();
  void Init(const platform::Json& contributionList, int maxPotentialRaidAttacks,
            int numDisplayedContributors, bool showInactiveMembers);
  static std::string RowText(const RaidContributionRow& row);
  // The colours of the row of `rank`: the rank and attack cells', the name and damage cells'.
  std::pair<platform::Color, platform::Color> RowColors(int rank) const;
  // The raid's detailed log to the clipboard, from the cache when the same raid was copied.
  void CopyContributionsToClipboard(int raidID, bool isPreviousRaid);
};

class ClanAttackSubPanel : public platform::Component {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Clan/ClanAttackSubPanel";

  platform::Event<> DestroyMainPanelDelegate;

  platform::Handle<RichTextLabel> monsterLevelText, monsterSequenceText, attacksRemainingText,
      attacksResetTimerText, statusText, attackButtonText;
  platform::Handle<platform::GameObject> monsterPanel, attacksRemainingBG;
  // The current lord's portrait, and the glow behind the lord in the lord's own colour.
  platform::Handle<platform::Sprite> monsterIcon, monsterSpotlight;
  // The lord's health and armour, animated from what this player last saw of it.
  platform::Handle<ClanAttackPanelHealthBar> monsterHealthBar, monsterArmorBar;
  // Shown instead of the lord while the prizes are counted.
  platform::Handle<platform::GameObject> finalizationPanel;
  platform::Handle<RichTextLabel> finalizationText;
  // The holiday currency an attack earns while an event runs and the raid still grants some.
  platform::Handle<platform::GameObject> holidayEventCurrencyStickerHolder;
  bool hasHolidayEventCurrencySticker = false;
  platform::Handle<platform::Button> attackButton, refreshButton, copyContributionData;
  // Opens the deck builder (with its practice button).
  platform::Handle<platform::Button> deckButton;
  platform::Handle<RaidContributionList> contributionList;
  // Opens the raid's info dialog; the dialog while open.
  platform::Handle<platform::Button> attackInfoButton;
  platform::Handle<PanelScript> attackInfoPanel;
  platform::Handle<platform::Button> attackHistoryButton;
  // For the leader and co-leader admins: gives the raid up after two confirmations.
  platform::Handle<platform::Button> retireButton;
  // The ticket boost (green while it raises, grey otherwise) and whether team assault is on.
  platform::Handle<RichTextLabel> ticketBoostAmountText, ticketModeText;
  platform::Color bonusActiveColor{0.66f, 0.9f, 0.4f, 1}, bonusInactiveColor{0.5f, 0.5f, 0.56f, 1};
  // The current lord as the fight shows it (body, part buttons and bars), made at the first
  // Init under the holder, with the clan's marks on its regions.
  platform::Handle<platform::GameObject> monsterPanelInfoHolder;
  platform::Handle<GorakLordView> raidEnemyScript;
  std::vector<platform::Handle<ClanGorakTargetButtonScript>> targetButtons;
  bool hasAtLeastOneTarget = false;
  // Shows or hides the bars and the marks on every attack page, until the program ends.
  platform::Handle<platform::Button> toggleHealthAndTargetsButton;
  static inline bool showHealthBarsAndTargetUI = true;
  // The deck builder opened from this page; the lord is not rebound while it or the info dialog
  // is open.
  platform::Handle<PanelScript> deckPanel;
  bool PauseMonsterLWFUpdate() const { return deckPanel.Get() || attackInfoPanel.Get(); }

  int raidID = 0;
  // Set after a refresh that moved a timer on, so that its next expiry asks the server at once
  // instead of waiting out the refresh cooldown.
  bool forceRefresh = false;
  // Flashed when a refresh from the button failed.
  platform::Handle<platform::GameObject> noConnectionIconRefreshButton;
  // The refresh button's icon turns while a refresh from it runs; the spinner stands in the
  // lord's place meanwhile.
  platform::Handle<platform::Sprite> refreshButtonSprite;
  platform::Handle<AutoRotate> refreshButtonAutoRotate;
  platform::Handle<platform::GameObject> loadingSpinner;
  static constexpr float buttonEnabledAlpha = 1.0f;
  static constexpr float buttonDisabledAlpha = 0.25f;

  void Init();
  void UpdatePanel();
  // The current language's font on the page's texts and its two bars.
  void SetFonts();
  void UpdateLanguage();
  void UpdateButtons();
  void UpdateAttackButton();
  void UpdateStatusText();
  void UpdateAttacksResetTimerText();
  void RefreshMonsterInfo();
  void RefreshMonsterHealthBars(const GorakLordInfo& lord);
  void InitFinalizationPanel();
  void InstantiateHolidayCurrencySticker();
  void SetUpTicketBoostTexts();
  void InitMonsterPanel(bool initAnimation);
  void InitRaidEnemyView();
  void UpdateMonsterLWF(bool initAnimation);
  void ToggleHealthBars(bool show);
  void UpdateTargetState();
  void InitTargetButtons();
  void SetTargetsUIVisibility(bool show);
  void ToggleTargetUI(bool show) { SetTargetsUIVisibility(show); }
  void OnToggleHealthAndTargetsButtonClicked();
  ClanGorakTargetButtonScript* TargetButton(RaidEnemyTargetPart region) const;
  // The lord the view shows: the page's own copy of the raid's current lord.
  const GorakLordInfo* ShownLord() const { return shownLord_.get(); }
  void AttackButtonHandler();
  void DeckButtonHandler();
  void OnRaidRefreshedButtonClicked();
  // Starts or stops the refresh icon's turn; stopped, it stands upright again.
  void SpinRefreshIcon(bool spin);
  void DisableRefreshButton();
  void SetRefreshButtonOpacity(float alpha);
  // Re-arms the refresh button once the refresh cooldown allows a refresh.
  void EnableRefreshButtonWhenRefreshAllowed();
  void EnableRefreshButton();
  void OnRaidInfoRefreshed();
  // Whether the refresh cooldown still runs (never while a refresh is forced).
  bool ShouldShowRefreshCooldown() const;
  // The automatic refreshes at the end of the preparation and at the attacks' reset.
  void OnRaidPrepTimerEnded();
  void OnAttacksResetTimerEnded();
  void OnAttackInfoButtonClicked();
  // Asks for the shared attacks and opens them in the history dialog.
  void OnAttackHistoryClicked();
  // The text the attacks box shows in an active raid.
  static std::string AttacksRemainingText(int attacksRemaining, double secondsUntilNextAttack);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void RaiseDestroy();
  std::vector<platform::Connection> connections_;
  // A copy, so a refresh that replaces the raid's lord never leaves the view pointing at it.
  std::unique_ptr<GorakLordInfo> shownLord_;
};

namespace ClanRaidScreens {
// The attack page under `parent`, or none (with the alert) without a clan, on an ended raid or
// with invalid raid data.
ClanAttackSubPanel* CreateClanAttackSubPanel(platform::GameObject* parent);
}  // namespace ClanRaidScreens
