#pragma once
// The tome's screens: the button on the heroes tab, the tome panel with its collection, summon
// and research tabs, and the summary a level-up-all leaves. Laid out in plain panel parts; the
// models do the work and the pages follow their events.
#include <map>
#include <string>
#include <vector>

#include "foundation/ZVDouble.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "player/bonus/BonusType.h"
#include "server/ServerResponse.h"
#include "tome/GorakCardTypes.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

// The tome button: locked until the souls feature is on, a badge while something waits.
class GorakCardPanelButton final : public platform::Component {
 public:
  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> buttonText;
  platform::Handle<platform::GameObject> lockGroup;
  platform::Handle<platform::GameObject> notification;
  platform::Handle<RichTextLabel> tooltipText;

  // Builds the button's parts under `slot`.
  static GorakCardPanelButton* Create(platform::GameObject* slot);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void UpdateButton();
  void UpdateTooltip();
  void UpdateNotification();
  void ButtonHandler();
  bool IsUnlocked() const;
  bool IsNotificationShown() const;

 private:
  std::vector<platform::Connection> connections_;
  platform::Connection maxStage_;
};

class GorakCardCollectionSubpanel;
class GorakGachaSubPanel;
class GorakResearchSubPanel;

class GorakCardPanel final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/GorakCardPanel";
  static constexpr int GORAK_COLLECTION_TAB = 0;
  static constexpr int GORAK_GACHA_TAB = 1;
  static constexpr int GORAK_RESEARCH_TAB = 2;
  // The tab last selected in any tome panel; the tome reopens there.
  static inline int selectedTab = 0;

  std::vector<platform::Handle<platform::Button>> tabButtons;
  std::vector<platform::Handle<platform::GameObject>> tabContents;
  std::vector<platform::Handle<platform::GameObject>> tabNotifications;
  platform::Handle<GorakCardCollectionSubpanel> collectionSubPanel;
  platform::Handle<GorakGachaSubPanel> gachaSubPanel;
  platform::Handle<GorakResearchSubPanel> researchSubPanel;

  GorakCardCollectionSubpanel* CollectionSubPanel() const { return collectionSubPanel.Get(); }
  GorakGachaSubPanel* GachaSubPanel() const { return gachaSubPanel.Get(); }
  GorakResearchSubPanel* ResearchSubPanel() const { return researchSubPanel.Get(); }
  platform::Button* GetTabButton(int index) const;
  int SelectedIndex() const { return selected_; }

  void Start() override;
  void OnDestroy() override;
  void SwitchTab(int index);
  void UpdateTabNotifications();
  // Asks before dropping research levels not yet applied; clears the new marks on leaving.
  void PerformClose() override;

  static GorakCardPanel* Open();
  static GorakCardPanel* OpenPanel();

 private:
  int selected_ = -1;
  std::vector<platform::Connection> connections_;
};

// The collection tab: a row per card with its level and copies, and level-up-all.
class GorakCardCollectionSubpanel final : public platform::Component {
 public:
  platform::Handle<RichTextLabel> progressText;
  platform::Handle<RichTextLabel> listText;
  platform::Handle<platform::Button> upgradeAllButton;
  platform::Handle<RichTextLabel> upgradeAllText;
  platform::Handle<platform::Button> infoButton, statsButton;

  void Awake() override;
  void OnDestroy() override;
  void Refresh();
  void UpgradeAllHandler();

 private:
  std::vector<platform::Connection> connections_;
};

// The summon tab: one button per summon amount, paid with souls while they suffice, else with
// diamonds; an automatic chain repeats the last summon while it can be paid.
class GorakGachaSubPanel final : public platform::Component {
 public:
  std::vector<platform::Handle<platform::Button>> summonButtons;
  std::vector<platform::Handle<RichTextLabel>> summonButtonTexts;
  platform::Handle<RichTextLabel> soulsText;
  platform::Handle<RichTextLabel> levelText;
  platform::Handle<RichTextLabel> bannerText;
  platform::Handle<platform::Button> bannerButton;
  platform::Handle<platform::Button> ratesButton;
  platform::Handle<platform::Button> autoButton;
  platform::Handle<RichTextLabel> autoText;
  platform::Handle<platform::Button> fastButton;
  platform::Handle<RichTextLabel> fastText;
  platform::Handle<platform::GameObject> darkOverlay;

  std::string selectedBanner;
  int bannerIndex = 0;
  int summonAmount = 0;
  int autoSummonCount = 0;
  bool summonUsedGorakSouls = false;
  bool rewardScreenUp = false;
  bool summoning = false;
  bool checkForSummonBundlePopupFlag = false;

  static int GetSummonAmount(int index);
  bool CanPayWithSouls(int amount) const;
  bool CanPayWithDiamonds(int amount) const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Refresh();
  void InitBanner();
  bool TrySetBanner(const std::string& id);
  void CycleBanner(int offset);
  void PurifyButtonHandler(int index);
  void TryPerformSummon(int amount);
  void PerformSummon();
  void ProcessSummonReward(const ServerResponse& reply);
  void DoAutoSummon();
  // Ends a chain: automatic summoning off, the overlay and the back key released.
  void EndAutoSummon();
  void FinishSummonSession();

 private:
  std::vector<platform::Connection> connections_;
};

// The research tab: the tree's nodes by row, levels added on the page until applied.
class GorakResearchSubPanel final : public platform::Component {
 public:
  platform::Handle<RichTextLabel> researchCurrencyText;
  platform::Handle<RichTextLabel> treeText;
  platform::Handle<RichTextLabel> selectionText;
  platform::Handle<platform::Button> incrementButton, decrementButton, applyButton, revertButton,
      nextButton;

  int selectedResearchID = -1;
  std::map<int, int> researchLevelOffsets;
  int researchPointsToBeSpent = 0;
  bool isApplying = false;

  bool HasUncommittedLevels() const;
  int ResearchPointsAvailable() const;
  bool IsIncreaseLimitReached() const;
  bool IsDecreaseLimitReached() const;
  // A node whose prerequisites are all at their maximum, counting the pending levels.
  bool IsUnlocked(int researchID) const;

  void Awake() override;
  void OnDestroy() override;
  void SetSelectedNode(int researchID);
  void SelectNext();
  void OnIncrementLevelPressed();
  void OnDecrementLevelPressed();
  void OnApplyButtonPressed();
  void OnRevertButtonPressed();
  void Refresh();

 private:
  std::vector<platform::Connection> connections_;
};

// The summary of a level-up-all: per bonus type, the listed cards' combined bonus before and
// after.
class GorakCardUpgradeSummaryPanel final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/GorakCardUpgradeSummaryPanel";
  struct Row {
    BonusType bonusType = BonusType::None;
    std::vector<GorakCardId> cardIds;
    ZVDouble oldValue, newValue;
  };
  platform::Handle<RichTextLabel> summaryText;
  std::vector<Row> rows;

  // Groups the upgraded ids by bonus type in order of first appearance (ids without a card
  // dropped) and combines each group's bonus at the old and the current levels.
  static std::vector<Row> Summarise(const std::map<GorakCardId, int>& oldLevels,
                                    const std::vector<GorakCardId>& upgradedCards);
  void Init(const std::map<GorakCardId, int>& oldLevels,
            const std::vector<GorakCardId>& upgradedCards);
  static std::string RowText(const Row& row);
};

// The chance of each rarity and of each of its cards at a summon level under a banner, stepped
// through banners and levels; computed from the documents, as the server draws.
class GorakCardRateInfoPanel final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/GorakCardRateInfoPanel";
  struct RarityRate {
    GorakCardRarity rarity = GorakCardRarity::None;
    float chance = 0;
    std::vector<std::pair<GorakCardId, float>> cards;  // in card order
  };
  platform::Handle<RichTextLabel> ratesText, bannerSelectorText, levelSelectorText;
  platform::Handle<platform::Button> bannerLeftArrow, bannerRightArrow, levelLeftArrow,
      levelRightArrow;
  std::string bannerId;
  int summonLevel = 1;
  int bannerIndex = 0;
  std::vector<std::string> bannerIds;
  int minLevel = 0, maxLevel = 0;

  // The rarities with a chance above 0, from the highest down; a card's share is its weight
  // (the boost for the banner's sub-type, else 1) over its rarity's weights.
  static std::vector<RarityRate> Rates(int level, const std::string& banner);
  void Init(const std::string& initialBannerId);
  void Start() override;
  void OnDestroy() override;
  void StepBanner(int offset);
  void StepLevel(int offset);
  void Redraw();

 private:
  std::vector<platform::Connection> connections_;
};

// One card: its name, level and copies toward the next level, its bonus now and at the next level,
// its description, level-up, and arrows to the neighbouring cards in collection order.
class GorakCardInfoPanel final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/GorakCardInfoPanel";
  platform::Handle<RichTextLabel> nameText, levelText, progressText, bonusText, nextBonusText,
      descriptionText;
  platform::Handle<platform::Button> levelUpButton, leftButton, rightButton;
  GorakCardId card = GorakCardId::None;

  void Init(GorakCardId shown);
  // The nearest card before (-1) or after (1) the shown one, or None.
  GorakCardId GetNeighbour(int offset) const;
  void Start() override;
  void OnDestroy() override;
  void Redraw();

 private:
  std::vector<platform::Connection> connections_;
};

// The combined bonus of every bonus type the cards give, with the number of cards behind it.
class GorakCardStatsPanel final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/GorakCardStatsPanel";
  platform::Handle<RichTextLabel> statsText;
  // The bonus types in the order they first received a card whose total is above 0.
  static std::vector<BonusType> ShownTypes();
  void Start() override;
};

namespace PanelFactory {
GorakCardInfoPanel* CreateGorakCardInfoPanel(GorakCardId card);
GorakCardStatsPanel* CreateGorakCardStatsPanel();
GorakCardRateInfoPanel* CreateGorakCardRateInfoPanel(const std::string& bannerId);
GorakCardUpgradeSummaryPanel* CreateGorakCardUpgradeSummaryPanel(
    const std::map<GorakCardId, int>& oldLevels, const std::vector<GorakCardId>& upgradedCards);
}  // namespace PanelFactory
