#pragma once
// The tome's screens: the button on the heroes tab, the tome panel with its collection, summon
// and research tabs, and the summary a level-up-all leaves. Laid out in plain panel parts; the
// models do the work and the pages follow their events.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ZVDouble.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "player/bonus/BonusType.h"
#include "server/ServerResponse.h"
#include "tome/GorakCardModel.h"
#include "tome/GorakCardTypes.h"
#include "tome/ui/GorakGachaScene.h"
#include "ui/PanelScript.h"
#include "ui/ResearchTreePath.h"
#include "ui/RichTextLabel.h"
#include "ui/TooltipButton.h"

class AutoRotate;
class HoldableButton;
class TooltipButton;

// The sheet the tome's pieces are drawn on: the cards' figures and silhouettes by card id, the
// rarity stars, the collection, info, summon and research parts.
inline constexpr const char* kGorakCardCollection = "GorakCardCollection";

// The tome button: locked until the souls feature is on, a badge while something waits.
class GorakCardPanelButton final : public platform::Component {
 public:
  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> buttonText;
  platform::Handle<platform::GameObject> lockGroup;
  platform::Handle<platform::GameObject> notification;
  // The bubble a tap on the locked button opens: why it is locked and until when.
  platform::Handle<TooltipButton> tooltip;
  platform::Handle<RichTextLabel> tooltipText;
  // The tome's picture, greyed while locked.
  platform::Handle<platform::Sprite> iconSprite;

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

  // The tome open now, or null.
  static GorakCardPanel* OpenPanel();

 private:
  int selected_ = -1;
  std::vector<platform::Connection> connections_;
};

// A notification mark at `at` on `parent`: the "!" on the red circle the game's badges stand on.
// The label's object is the badge, which its owner shows and hides.
platform::GameObject* AddTomeNotification(platform::GameObject* parent, platform::Vector3 at,
                                          float size);

// The filter of the collection: all cards or one rarity, valued as the rarity itself.
enum class GorakCardFilterType { All = 0, Rarity0 = 1, Rarity1 = 2, Rarity2 = 3, Rarity3 = 4, Rarity4 = 5 };
std::string_view EnumName(GorakCardFilterType type);

// A card's figure: its monster's look in full colour once discovered, else a black silhouette
// under a question mark in the rarity's colour.
class GorakCardBabyUI final : public platform::Component {
 public:
  enum class BabyUIType { Collection = 0, Stats = 1, InfoPanel = 2 };
  platform::Handle<platform::GameObject> spritePivot;
  platform::Handle<platform::Sprite> mainSprite;
  platform::Handle<RichTextLabel> questionMark;
  float squashAndStretch = 0.03f;
  float animDur = 0.6f;
  GorakCardId card = GorakCardId::None;
  BabyUIType uiType = BabyUIType::Collection;
  // The height the figure is drawn at; its width follows the card's own sprite.
  platform::Vector2 boxSize{0.26f, 0.26f};
  // The bounds of the card's own sprite in world units (also for a silhouette); the box size
  // where the sheet has no such sprite.
  platform::Vector2 spriteSize{0, 0};

  // Builds a figure under `parent`.
  static GorakCardBabyUI* Create(platform::GameObject* parent, platform::Vector2 size);
  void Init(GorakCardId shown, BabyUIType type);
  void Update() override;
  bool IsSilhouette() const;

 private:
  float phase_ = 0;
  bool animated_ = false;
};

// One card's slot on the collection page: its figure, its level bar with the rarity's stars, the
// upgrade and new badges, and the tap that opens the card's info.
class GorakCardListItem final : public platform::Component {
 public:
  platform::Handle<platform::GameObject> babyParent;
  platform::Handle<GorakCardBabyUI> babyUi;
  platform::Handle<platform::GameObject> sliderGroup;
  platform::Handle<platform::Sprite> sliderFillSprite;
  platform::Handle<RichTextLabel> sliderLevelText;
  platform::Handle<platform::Sprite> sliderLevelSprite;
  platform::Handle<platform::Button> button;
  platform::Handle<platform::GameObject> notification;
  platform::Handle<platform::GameObject> newIcon;
  GorakCardId card = GorakCardId::None;
  float sliderValue = 0;
  float sliderWidth = 0.56f;

  platform::Button* Button() const { return button.Get(); }
  static GorakCardListItem* Create(platform::GameObject* parent, GorakCardId card);
  void Awake() override;
  void OnDestroy() override;
  void Init(GorakCardId shown);
  void UpdateNotifications();
  void TapHandler();

 private:
  platform::Connection tap_;
};

class GorakCardCollectionSubpanel;

// An entry of the rarity filter menu.
class GorakCardFilterListItem final : public platform::Component {
 public:
  platform::Handle<platform::Sprite> icon;
  platform::Handle<RichTextLabel> textMesh;
  platform::Handle<platform::Button> button;
  platform::Handle<GorakCardCollectionSubpanel> panel;
  GorakCardFilterType filterType = GorakCardFilterType::All;

  void Init(GorakCardCollectionSubpanel* page, GorakCardFilterType type);
  void OnDestroy() override;

 private:
  platform::Connection tap_;
};

// The collection tab: a slot per card, sorted discovered first, then by level and rarity, shown
// by the rarity filter; the header counts the discovered cards; stats and level-up-all.
class GorakCardCollectionSubpanel final : public platform::Component {
 public:
  static constexpr float sortingDelay = 0.2f;
  static constexpr int kColumns = 8;
  // The filter chosen last; the tome reopens with it until the program ends.
  static inline GorakCardFilterType filterType = GorakCardFilterType::All;

  platform::Handle<RichTextLabel> progressText;
  platform::Handle<platform::Button> upgradeAllButton;
  platform::Handle<RichTextLabel> upgradeAllText;
  platform::Handle<platform::GameObject> levelUpAllButtonNotification;
  platform::Handle<platform::Sprite> levelUpAllButtonSprite;
  platform::Handle<platform::Button> statsButton, filterButton, filterCloseButton;
  platform::Handle<platform::Sprite> filterSprite;
  platform::Handle<platform::GameObject> filterPanel;
  platform::Handle<platform::GameObject> filterParent;
  platform::Handle<platform::GameObject> listItemsParent;
  platform::Vector2 cellSize{0.66f, 0.72f};

  std::vector<platform::Handle<GorakCardListItem>> listItems;
  std::map<GorakCardId, platform::Handle<GorakCardListItem>> listItemsDict;
  std::vector<platform::Handle<GorakCardFilterListItem>> filterItems;

  // The slot at the first place of the container, whatever the filter; null when empty.
  GorakCardListItem* GetFirstGorakCard() const;
  GorakCardListItem* ListItem(GorakCardId card) const;
  // The slots in the container's order.
  std::vector<GorakCardListItem*> DisplayOrder() const;
  void SetFilterType(GorakCardFilterType type);
  void UpdateGorakCard(GorakCardId card, bool delaySorting);
  void SortListItems();
  void FilterListItems();
  void UpdateLevelUpAllButton();
  void UpdateHeader();
  bool IsFilterMenuShown() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Refresh();
  void UpgradeAllHandler();

 private:
  // Places the shown slots on the grid in the container's order.
  void LayOut();
  bool started_ = false;
  std::vector<platform::Connection> connections_;
};

// The summon tab: one button per summon amount, paid with souls while they suffice, else with
// diamonds; an automatic chain repeats the last summon while it can be paid.
class GorakGachaSubPanel final : public platform::Component {
 public:
  std::vector<platform::Handle<platform::Button>> summonButtons;
  // Per summon button: the amount above, the price below.
  std::vector<platform::Handle<RichTextLabel>> summonButtonTexts;
  std::vector<platform::Handle<RichTextLabel>> summonButtonPriceTexts;
  platform::Handle<platform::Button> bannerButtonLeft, bannerButtonRight;
  // The summon level's progress bar: its fill, its text and the share it shows.
  platform::Handle<platform::Sprite> levelSliderFill;
  platform::Handle<RichTextLabel> levelSliderText;
  float levelSliderValue = 0;
  float levelSliderWidth = 3.0f;
  // The diamonds held, shown while some summon is priced in diamonds.
  platform::Handle<platform::GameObject> diamondCurrencyGroup;
  platform::Handle<RichTextLabel> diamondText;
  platform::Handle<RichTextLabel> soulsText;
  platform::Handle<RichTextLabel> levelText;
  platform::Handle<RichTextLabel> bannerText;
  platform::Handle<platform::Button> bannerButton;
  platform::Handle<platform::Button> ratesButton;
  // The two switches: a label, an icon and a group shown while on; the automatic one's icon
  // spins while on.
  platform::Handle<platform::Button> autoButton;
  platform::Handle<RichTextLabel> autoText;
  platform::Handle<platform::GameObject> autoSummonActiveGroup;
  platform::Handle<platform::Sprite> autoSummonButtonSprite;
  platform::Handle<AutoRotate> autoSummonButtonRotation;
  platform::Handle<platform::Button> fastButton;
  platform::Handle<RichTextLabel> fastText;
  platform::Handle<platform::GameObject> fastSummonActiveGroup;
  platform::Handle<platform::Sprite> fastSummonButtonSprite;
  platform::Handle<platform::GameObject> darkOverlay;
  // The cauldron scene: its animator and the necrobear's, the floating souls, the banner picture
  // with its pulse, the bubbles of each banner, the parts dimmed and the renderers lowered while
  // the page is not in front, and the areas raised above the overlay while a summon plays.
  platform::Handle<GorakGachaAnimator> animator, necrobearAnimator;
  std::vector<platform::Handle<GorakGachaSoul>> souls;
  platform::Handle<platform::Sprite> bannerSprite;
  platform::Vector3 bannerAnimScale{1.12f, 1.12f, 1};
  float bannerAnimDur = 0.12f;
  std::vector<platform::Handle<platform::ParticleSystem>> bannerBubbles;
  std::map<std::string, platform::Handle<platform::ParticleSystem>> bannerBubblesDict;
  std::vector<platform::Handle<platform::Sprite>> necrobearParts;
  std::vector<platform::Handle<platform::Drawable>> renderers;
  std::vector<int> sortingOrders;
  platform::Handle<platform::GameObject> autoSummonGroup, currencyGroup;
  static constexpr float FAST_ANIM_SPEED_SCALING = 2.5f;
  // Local depths of the switch and currency areas: over the overlay while a summon plays.
  static constexpr float kRaisedZ = -0.6f;
  static constexpr float kRestingZ = -0.1f;
  int inputBlockerId = -1;
  // The block while a summon waits for diamonds flying to the counter, and its longest wait.
  int diamondBlockerId = -1;
  static constexpr float kDiamondWaitSeconds = 5.0f;
  bool focused = true;
  ServerResponse summonResponse;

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
  void CycleBanner(int offset, bool pulse = true);
  void UpdateBanner();
  void PurifyButtonHandler(int index);
  void TryPerformSummon(int amount);
  void PerformSummon();
  void PrepSummonProcess();
  void PlaySummonAnimation();
  void ProcessSummonReward();
  void DoAutoSummon();
  // Ends a chain: automatic summoning off, the overlay and the back key released.
  void EndAutoSummon();
  void FinishSummonAnimation();
  void FinishSummonSession();
  // Brings every soul home and idles the cauldron; `done` runs once all souls are back (now,
  // without one).
  void AnimationStateReset(std::function<void()> done = {});
  void PlayBannerBubbles();
  void TweenBanner();
  void SetSortingFocused();
  void SetSortingUnfocused();
  void OnEnable() override;

 private:
  platform::Routine WaitForDiamonds(int index);
  void ReleaseDiamondBlock();
  platform::RoutineHandle diamondWait_;
  void ReleaseInputBlock();
  void ShowOverlay(bool shown);
  void RaiseAreas(bool raised);
  std::vector<platform::Connection> connections_;
  // Bumped by every reset: souls reporting back to an older reset count for nothing.
  unsigned resetGeneration_ = 0;
  int soulsBack_ = 0;
};
// The tome panel's summon page.
using GorakCardPanelGachaSubpanel = GorakGachaSubPanel;

// A research node: a ring filled by its committed and its pending levels, its bonus icon and
// level, bright once it can be raised; a tap selects it.
class GorakTomeResearchNode final : public platform::Component {
 public:
  int ResearchID = -1;
  platform::Event<int> SelectionPressed;
  platform::Handle<platform::Button> selectionButton;
  platform::Handle<platform::Sprite> circleFGDisplay;
  // The committed and the pending share of the ring, each a radial fill.
  platform::Handle<platform::Sprite> circleFill, pendingCircleFill;
  platform::Handle<platform::Sprite> icon;
  platform::Handle<RichTextLabel> levelText;
  platform::Handle<platform::GameObject> selectionHighlight, investPS;
  // The two rings turning opposite ways about a selected node, fading in and out together.
  platform::Handle<platform::Sprite> selectionCircle1, selectionCircle2;
  platform::Handle<platform::ParticleSystem> applyPS;
  // The rings' alpha over the fade's phase: out and back in once a turn.
  static float FadeCurve(float phase);
  float fill = 0, pendingFill = 0;
  bool enabledState = false;
  std::string iconName;
  std::string levelString;
  platform::Color levelColour = platform::Color::White();

  static GorakTomeResearchNode* Create(platform::GameObject* parent, platform::Vector3 at);
  void Awake() override;
  void OnDestroy() override;
  void Init(int researchID);
  void RefreshUI(int level, int levelOffset);
  void SetEnabledState();
  void SetDisabledState();
  void SetSelected(bool selected);
  bool IsSelected() const;
  void UpdateIconDisplay(bool isUnlocked);
  void SetCircleFill(float f);
  void SetPendingCircleFill(float f);
  void UpdateSelectionDisplay();
  void PlayApplicationPS();
  void Update() override;

 private:
  platform::Connection tap_;
};

// A path from a prerequisite to the node that needs it: filled once the prerequisite is at its
// maximum, its pending fill once the pending levels bring it there.
class GorakTomeResearchPath final : public ResearchTreePath {
 public:
  static GorakTomeResearchPath* Create(platform::GameObject* parent);
};

// The research tab: the tree's nodes by row joined by their paths, levels added on the page
// until applied.
class GorakResearchSubPanel final : public platform::Component {
 public:
  platform::Handle<RichTextLabel> researchCurrencyText, researchPanelInfoHeaderText;
  // The selected node's bonus name, its next level's amount, the bonus's description, its level
  // and the cost of a level.
  platform::Handle<RichTextLabel> selectionBonusName, selectionBonusAmount, selectionBonusInfo,
      selectionLevelText, applyResearchPointsInfoText;
  platform::Handle<platform::GameObject> nodeTreeHolder, nodeTreePathHolder;
  platform::Handle<platform::Button> incrementButton, decrementButton, applyButton, revertButton,
      nextButton, researchStatsButton;
  platform::Handle<RichTextLabel> researchStatsButtonText;
  // The looks of plus and minus: usable or greyed out.
  platform::Handle<platform::Sprite> incrementButtonBG, decrementButtonBG;
  platform::Handle<RichTextLabel> incrementButtonText, decrementButtonText;
  std::string incrementButtonLook, decrementButtonLook;
  // Why the selected node cannot be raised; its holder shows only then.
  platform::Handle<TooltipButton> helpToolTip;
  platform::Handle<platform::GameObject> helpToolTipButton;
  // The question before an apply, while it is open.
  platform::Handle<PanelScript> applyConfirm;
  float rowHeight = 0.62f;
  float nodeSpacing = 0.75f;
  // The scrolled content (the tree and its paths), the spacer that collapses before the intro
  // scroll, the visible area's height, the tiled background and the apply's white flash.
  platform::Handle<platform::GameObject> contentHolder, scrollInAnimRect;
  // The scrolling area the content moves in, clipped to its view; a drag moves the tree.
  platform::Handle<platform::ScrollView> scrollCanvas;
  // From the top of the content to the first row's centre, and below the last row.
  static constexpr float kTreeTopMargin = 0.35f;
  platform::Handle<platform::GameObject> brickBG;
  platform::Handle<platform::Sprite> whiteFlash;
  float scrollInAnimHeight = 4.0f;
  float viewHeight = 4.6f;
  float treeTop = 0;
  // Taps on the tree go through only outside the intro.
  bool scrollRaycaster = true;
  float selectedNodeFadeSpeed = 0.8f;
  float selectedNodeSpinSpeed = 40.0f;
  // Shared by every page: the selection rings' fade phase (0..1) and spin angle (0..360).
  static inline float SelectedResearchNodeFadeTimeSync = 0;
  static inline float SelectedResearchNodeSpinAngle = 0;

  std::map<int, platform::Handle<GorakTomeResearchNode>> nodes;
  std::vector<platform::Handle<platform::GameObject>> researchRows;
  std::vector<platform::Handle<GorakTomeResearchPath>> paths;
  int selectedResearchID = -1;
  std::map<int, int> researchLevelOffsets;
  int researchPointsToBeSpent = 0;
  bool isApplying = false;
  bool skipIntroScroll = false;

  bool HasUncommittedLevels() const;
  int ResearchPointsAvailable() const;
  bool IsIncreaseLimitReached() const;
  // What IsIncreaseLimitReached would say once the node was selected, without selecting it (a
  // selection refreshes the whole tree).
  bool IsIncreaseLimitReachedFor(int researchID) const;
  bool IsDecreaseLimitReached() const;
  // A node whose prerequisites are all at their maximum, counting the pending levels.
  bool IsUnlocked(int researchID) const;
  // The node of the first research without prerequisites; null when it has none.
  GorakTomeResearchNode* GetTutorialSelectionNode() const;
  GorakTomeResearchNode* Node(int researchID) const;
  void SetSkipIntroScroll(bool skip) { skipIntroScroll = skip; }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;
  void InitLayout();
  // Places the rows under the spacer at its current height.
  void LayOutRows(float spacer);
  void ScrollToSelectedNode(float fraction);
  // Taps and drags on the tree: off while the intro scrolls.
  void SetScrollInput(bool on);
  platform::RectTransform* ContentRect() const;
  void PlayFlashAnim();
  bool IsIntroRunning() const { return introRunning_; }
  void InitPaths();
  void UpdatePathConnection();
  void RefreshPathDisplay();
  void RefreshNodesStateDisplay();
  void SetSelectedNode(int researchID);
  void SelectNext();
  void OnIncrementLevelPressed();
  void OnDecrementLevelPressed();
  void OnApplyButtonPressed();
  void OnRevertButtonPressed();
  void OnStatsButtonPressed();
  void Refresh();
  void UpdateText();
  void UpdateCurrencyText();
  void UpdateToolTipText();
  void UpdateSelectionInfoText();
  void RefreshUIButtonAvailability();

 private:
  // The id a selection of the node keeps: -1 for one the tree does not show.
  int SelectionOf(int researchID) const;
  bool IsIncreaseLimitReachedAt(int selected) const;
  // The apply the confirmation's yes sends.
  void SendApply();
  void ClearTree();
  platform::Routine RebuildLayout();
  std::vector<platform::Connection> connections_;
  std::vector<platform::Connection> nodeTaps_;
  platform::RoutineHandle layout_;
  bool introRunning_ = false;
  // The layout routine runs once, the first time the page shows.
  bool layoutPending_ = true;
};

// The summary of a level-up-all: per bonus type, the listed cards' combined bonus before and
// after.
// One card of an upgrade summary row: its full-colour figure.
class GorakCardUpgradeSummaryListItemIcon final : public platform::Component {
 public:
  static constexpr float kSize = 0.42f;
  platform::Handle<platform::Sprite> icon;
  GorakCardId cardId = GorakCardId::None;

  static GorakCardUpgradeSummaryListItemIcon* Create(platform::GameObject* parent);
  void Init(GorakCardId card);
};

// A bonus type's row: the figures of its upgraded cards, then their combined bonus before and
// after. Rewritten on a language change from the values it keeps.
class GorakCardUpgradeSummaryListItem final : public platform::Component {
 public:
  static constexpr float kWidth = 4.9f;
  static constexpr int kIconsALine = 10;
  platform::Handle<platform::Sprite> background;
  platform::Handle<platform::GameObject> iconLayoutHolder;
  platform::Handle<RichTextLabel> summaryBonusText;
  std::vector<platform::Handle<GorakCardUpgradeSummaryListItemIcon>> icons;
  BonusType bonusType = BonusType::None;
  ZVDouble oldVal, newVal;

  static GorakCardUpgradeSummaryListItem* Create(platform::GameObject* parent);
  void Init(BonusType type, const std::vector<GorakCardId>& cardIds, ZVDouble oldValue,
            ZVDouble newValue);
  void UpdateText();
  // From its top edge, with a line of figures for every ten cards.
  float Height() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection language_;
};

class GorakCardUpgradeSummaryPanel final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/GorakCardUpgradeSummaryPanel";
  struct Row {
    BonusType bonusType = BonusType::None;
    std::vector<GorakCardId> cardIds;
    ZVDouble oldValue, newValue;
  };
  platform::Handle<RichTextLabel> tapToContinueText;
  platform::Handle<platform::GameObject> listContentHolder;
  platform::Handle<platform::RectTransform> listContentRect;
  std::vector<Row> rows;
  std::vector<platform::Handle<GorakCardUpgradeSummaryListItem>> rowItems;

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
// One card of a rarity's block: its figure and its chance a summon.
class GorakCardRateItem final : public platform::Component {
 public:
  static constexpr float kWidth = 0.95f, kHeight = 0.8f;
  platform::Handle<platform::Sprite> gorakCardIcon;
  platform::Handle<RichTextLabel> rarityChanceText;
  GorakCardId gorakCardId = GorakCardId::None;

  static GorakCardRateItem* Create(platform::GameObject* parent);
  void Init(GorakCardId card, float dropRate);
  void UpdateDropRate(float dropRate);
};

// One rarity of the rates: its star, its name in its colour and its chance a summon; a tap on
// it opens or closes the block of its cards' chances under the banner.
class GorakCardRateListItem final : public platform::Component {
 public:
  static constexpr float EXPANDED_ARROW_ROTATION = -90, COLLAPSED_ARROW_ROTATION = 90;
  static constexpr float kHeaderHeight = 0.55f;
  static constexpr int kColumns = 5;
  platform::Handle<platform::Button> headerButton;
  platform::Handle<platform::Sprite> rarityStarIcon, arrowSprite;
  platform::Handle<RichTextLabel> rarityText, rarityChanceText;
  platform::Handle<platform::GameObject> detailsParent, gridLayout;
  GorakCardRarity rarity = GorakCardRarity::None;
  float rarityChance = 0;
  std::string bannerId;
  bool isExpanded = false;
  std::map<GorakCardId, platform::Handle<GorakCardRateItem>> gorakCardRateItems;
  // Heard by the panel, which stacks its rows again when one opens or closes.
  platform::Event<> resized;

  static GorakCardRateListItem* Create(platform::GameObject* parent, float width);
  // The row's rarity, its chance and the chance of each of its cards (in card order).
  void Init(GorakCardRarity shown, float chance, const std::string& banner,
            const std::vector<std::pair<GorakCardId, float>>& cards);
  void UpdateRarityChances(float chance, const std::string& banner,
                           const std::vector<std::pair<GorakCardId, float>>& cards);
  void HeaderButtonClickedHandler();
  void ToggleExpanded();
  // Its header and, when open, its block of cards.
  float Height() const;
  void OnDestroy() override;

 private:
  void Redraw();
  std::vector<platform::Connection> connections_;
};

class GorakCardRateInfoPanel final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/GorakCardRateInfoPanel";
  struct RarityRate {
    GorakCardRarity rarity = GorakCardRarity::None;
    float chance = 0;
    std::vector<std::pair<GorakCardId, float>> cards;  // in card order
  };
  platform::Handle<RichTextLabel> bannerSelectorText, levelSelectorText;
  // The scrolled rows' content, as tall as its rows; one row a rarity, from the highest down.
  platform::Handle<platform::GameObject> scrollListContent;
  platform::Handle<platform::RectTransform> ratesContent;
  std::map<GorakCardRarity, platform::Handle<GorakCardRateListItem>> gorakCardRateListItemDict;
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
  // The shown rows one under the other, the content as tall as they are.
  void StackRows();

 private:
  std::vector<platform::Connection> connections_;
};

// One card of the collection: its name, figure, level and copies toward the next level, its
// bonus now and at the next level, its description, level-up, and arrows to the neighbouring
// shown slots of the collection, in its order.
class GorakCardInfoPanel final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/GorakCardInfoPanel";
  platform::Handle<RichTextLabel> nameText, levelText, levelTextTop, progressText, bonusText,
      nextBonusText, descriptionText, buttonText;
  platform::Handle<platform::Button> levelUpButton, leftButton, rightButton;
  platform::Handle<platform::Sprite> buttonSprite, leftButtonSprite, rightButtonSprite;
  platform::Handle<platform::GameObject> buttonNotification;
  platform::Handle<platform::GameObject> monsterParent;
  platform::Handle<platform::GameObject> babyParent;
  platform::Handle<platform::Sprite> gorakBackgroundSprite;
  platform::Handle<platform::Sprite> sliderFillSprite;
  platform::Handle<platform::Sprite> starSprite;
  platform::Handle<platform::Sprite> bonusIcon;
  platform::Handle<TooltipButton> tooltipButton;
  float sliderWidth = 3.2f;
  float sliderValue = 0;
  float monsterScale = 0.55f;
  platform::Color enabledArrowsColor{1, 1, 1, 1};
  platform::Color disabledArrowsColor{0.6f, 0.6f, 0.6f, 0.5f};
  platform::Color darkenedGorakColor{0.1f, 0.1f, 0.1f, 1};
  platform::Color darkenedBackgroundColor{0.5f, 0.5f, 0.5f, 1};
  platform::Color buttonTextColorEnabled{1, 1, 1, 1};
  platform::Color buttonTextColorDisabled{0.75f, 0.75f, 0.75f, 1};
  // The card's monster as the battle shows it, and the figure.
  platform::Handle<platform::GameObject> newMonster;
  platform::Handle<GorakCardBabyUI> babyUi;
  platform::Handle<GorakCardListItem> listItem;
  GorakCardId card = GorakCardId::None;

  void Init(GorakCardListItem* row);
  // The nearest shown slot before (-1) or after (1) the current one in the collection, or null.
  GorakCardListItem* GetListItemAtOffset(int offset) const;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Redraw();
  void UpdateMonster();
  void UpdateBonus();

 private:
  void ReleaseMonster(bool destroy);
  std::vector<platform::Connection> connections_;
};

// One bonus type of the stats panel: the figures of the cards behind it and the combined bonus,
// on a background that alternates with its neighbours'.
class GorakCardStatListItem final : public platform::Component {
 public:
  platform::Handle<platform::GameObject> babyParent, textParent;
  platform::Handle<RichTextLabel> textMesh;
  platform::Handle<platform::Sprite> background;
  std::vector<platform::Color> backgroundColors{{0.22f, 0.19f, 0.3f, 1}, {0.17f, 0.15f, 0.23f, 1}};
  std::vector<platform::Handle<GorakCardBabyUI>> figures;
  BonusType bonusType = BonusType::None;
  float figureSpacing = 0.3f;

  static GorakCardStatListItem* Create(platform::GameObject* parent, float width);
  void Init(const GorakCardModel::GorakCardBonusInfo& bonusInfo);
};

// The combined bonus of every bonus type the cards give, with the number of cards behind it.
class GorakCardStatsPanel final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/GorakCardStatsPanel";
  platform::Handle<RichTextLabel> statsText;
  platform::Handle<platform::GameObject> listItemParent;
  std::vector<platform::Handle<GorakCardStatListItem>> rows;
  float rowHeight = 0.5f;
  float rowWidth = 5.0f;
  // The bonus types in the order they first received a card whose total is above 0.
  static std::vector<BonusType> ShownTypes();
  void Start() override;
};

namespace PanelFactory {
// The tome; the one open already when there is one.
GorakCardPanel* CreateGorakCardPanel();
GorakCardInfoPanel* CreateGorakCardInfoPanel(GorakCardListItem* row);
GorakCardStatsPanel* CreateGorakCardStatsPanel();
GorakCardRateInfoPanel* CreateGorakCardRateInfoPanel(const std::string& bannerId);
GorakCardUpgradeSummaryPanel* CreateGorakCardUpgradeSummaryPanel(
    const std::map<GorakCardId, int>& oldLevels, const std::vector<GorakCardId>& upgradedCards);
}  // namespace PanelFactory
