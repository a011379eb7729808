#pragma once
// The hero tab, the menu bar's second tab: a header with the heroes' total damage, the gold, the
// buy-amount selector, the automatic buyer's switch and the statistics, story and masteries
// buttons; below it one row per hero and ascension level. The tab only decides which rows exist
// and in which order; the roster computes every cost and damage. The list is built one hero per
// frame, grows when the gold does, loses a hero's old rows when it ascends and is rebuilt after
// an upgrade-all run. Main thread only.
#include <map>
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "heroes/HelperTypes.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "player/screens/BuyAmountBar.h"

namespace platform {
class GameObject;
class RectTransform;
class Sprite;
}  // namespace platform
class AutoBuyHelpersButton;
class HelperInfo;
class HelperPanelListItem;
class HelperSkillInfo;
class RichTextLabel;
enum class Tab : int;

class HelperTabScript : public Singleton<HelperTabScript> {
 public:
  // The row template's height, and the header's above the first row (world units).
  static constexpr float kRowHeight = 1.4f;
  static constexpr float kTopOffsetHeight = 2.05f;
  static constexpr float multiplierBarCooldown = 5.0f;

  HelperTabScript();

  // ---- scene objects ----
  // The list container: the menu bar's hero tab content, or one a test hands in.
  platform::RectTransform* content = nullptr;
  // The minimum heights of the element above the rows and of the filler below them.
  float listItemTopOffset = kTopOffsetHeight;
  float listItemInvisible = 0;
  platform::Handle<RichTextLabel> heroDamageText;
  platform::Handle<RichTextLabel> coinText;
  platform::Handle<platform::Button> storyButton;
  platform::Handle<platform::GameObject> storyNewIcon;
  platform::Handle<platform::Button> helperWeaponPanelButton;
  platform::Handle<RichTextLabel> helperWeaponPanelButtonText;
  platform::Handle<platform::Sprite> helperWeaponPanelButtonIcon;
  platform::Handle<platform::GameObject> newHelperWeaponIcon;
  platform::Handle<platform::Button> statsButton;
  platform::Handle<platform::GameObject> gorakTomeButton;
  platform::Handle<AutoBuyHelpersButton> autoBuyHelpersButton;
  // The toggle with its caption and the slide-out bar with the four choices.
  platform::Handle<BuyAmountBar> amountBar;

  // ---- state ----
  std::map<HelperID, std::map<int, HelperPanelListItem*>> allHelperListItems;
  ZVDouble lowestPurchaseCost = ZVDouble::MaxValue;
  bool isSuspendedDuringCQ = false;
  bool isAutoUpgrading = false;
  bool needToSortAllListItems = false;
  float previousPadding = 0;

  platform::GameObject* GorakTomeButton() const { return gorakTomeButton.Get(); }

  // ---- the list ----
  void Populate(bool isAutobuy);
  void PopulateListItems();
  void TryAddAscensionListItems();
  void AddHelperListItem(HelperInfo* helperInfo, int ascensionLevel);
  HelperPanelListItem* GetHelperListItem(HelperID helperID, int ascensionLvl) const;
  int GetHelperListCount() const { return static_cast<int>(allHelperListItems.size()); }
  void DestroyHelperListItems();
  void SortAllListItems();
  void AdjustScrollListHeight();
  // The rows from the top, as they stand under the header.
  const std::vector<HelperPanelListItem*>& RowsInOrder() const { return rowOrder_; }
  int RowCount() const { return static_cast<int>(rowOrder_.size()); }

  // ---- texts ----
  void SetTabHeaderText();
  void SetTabHeaderText(HelperInfo*) { SetTabHeaderText(); }
  void SetCoinText();
  void SetHelperWeaponPanelButtonText();
  void SetMultiplierBar();
  void LanguageChanged();

  // ---- buttons ----
  void pressX1Button();
  void pressX10Button();
  void pressX100Button();
  void pressMaxButton();
  void pressMultiplierButton();
  void pressNumUpgradesButton(UpgradeAmount amt);
  void StatsButtonClick();
  void StoryButtonHandler();
  void OpenHelperWeaponPanel();

  // ---- event handlers ----
  void GameLoadedHandler();
  void HelperAscendChangedHandler(HelperInfo* info);
  void UpdateNewIconStory();
  void AutoUpgradeStatusChangedHandler(bool isAutoUpgrading, bool reverseOrder);
  void HelperSkillUpdatedHandler(HelperSkillInfo* skill);
  void HelperUpgradedHandler(HelperInfo* info);
  void newHelperWeaponIconSet(int count);
  void TabSwitchedHandler(Tab tab);
  void GoldChangedHandler(const ZVDouble& gold);
  void OnClanDungeonExistanceChange(bool isInit);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  platform::Routine PopulateRoutine(bool isAutobuy);
  platform::Routine RowPass();
  platform::Routine PreviewPass();
  void Layout();
  void ShowStoryIcon(bool show);

  std::vector<HelperPanelListItem*> rowOrder_;
  std::vector<HelperPanelListItem*> sortScratch_;
  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> hookFills_;
};

// Builds the tab's header in `content` (the menu bar's second list) and the tab itself.
HelperTabScript* BuildHelperTab(platform::RectTransform* content);
