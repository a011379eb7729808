#pragma once
// The menu bar's first tab: its header with the sword master's tap damage and the gold, the
// buy-amount bar that chooses how many sword master levels one purchase buys, the skill-tree,
// achievements and announcements buttons with their markers and counters, and the tab's
// notification count. The rows below the header (the sword master row first) run themselves.
// Main thread only.
#include <vector>

#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Button.h"
#include "player/SkillIds.h"
#include "player/screens/BuyAmountBar.h"

namespace platform {
class GameObject;
class RectTransform;
class Sprite;
}  // namespace platform
class CircleCountScript;
class RichTextLabel;
class ZezadEvudizListItemScript;

class PlayerTabScript : public Singleton<PlayerTabScript> {
 public:
  static constexpr int kUpgradeMax = BuyAmountBar::kUpgradeMax;

  // ---- scene objects ----
  platform::Handle<RichTextLabel> tapDamageText;
  platform::Handle<RichTextLabel> coinText;
  // The buy-amount toggle and its bar, shared in kind with the heroes' tab.
  platform::Handle<BuyAmountBar> amountBar;
  platform::Handle<ZezadEvudizListItemScript> playerListItem;
  platform::Handle<platform::Button> skillTreeButton;
  platform::Handle<platform::Sprite> skillTreeButtonIcon;
  platform::Handle<platform::GameObject> newSkillTreeIcon;
  platform::Handle<platform::Button> achievementsButton;
  platform::Handle<platform::Button> announcementButton;
  platform::Handle<CircleCountScript> achievementsCount;
  platform::Handle<CircleCountScript> announcementsCount;
  platform::Handle<platform::GameObject> newDailyAchievementIcon;
  // The perk rows, placed by the perks when they build them.
  platform::Handle<platform::Component> powerOfSwipingListItem;
  platform::Handle<platform::Component> adrenalineRushListItem;
  platform::Handle<platform::Component> makeItRainListItem;
  platform::Handle<platform::Component> manaPotionListItem;
  platform::Handle<platform::Component> doomListItem;
  platform::Handle<platform::Component> clanCrateListItem;
  // The pending achievement refresh.
  platform::RoutineHandle updateAchievement;

  static constexpr float kAchievementRefreshDelay = 0.2f;

  // ---- perk rows ----
  // The row of a perk the tab lists; null for any other perk or a row not built.
  platform::Component* GetPerkListItem(PerkID id) const;
  // The rows in the tab's order: Power of Swiping, Adrenaline Rush, Make It Rain, Mana Potion,
  // Doom, Clan Crate (rows not built left out).
  std::vector<platform::Component*> GetPerkListItems() const;
  // Puts a perk's row in its place; false (logged) for a perk the tab has no row for.
  bool SetPerkListItem(PerkID id, platform::Component* row);

  // ---- header ----
  void SetTabHeaderText(const ZVDouble& tapDamage);
  void SetTabHeaderText();
  void GoldChangedHandler(const ZVDouble& gold);
  void LanguageChanged();
  void TabSwitchedHandler(int tab);

  // ---- buy amount ----
  void SetMultiplierBar();
  void pressNumUpgradesButton(int amount);
  void pressMultiplierButton();
  void pressX1Button();
  void pressX10Button();
  void pressX100Button();
  void pressMaxButton();
  void InstantHideMultiplierBar();
  void RunShowMultiplierBar();
  void RunHideMultiplierBar();

  // ---- skill tree and notification count ----
  void SkillPointsChanged(int points, int change, bool fromReset);
  void SkillTreeButtonClick();
  bool IsNewSkillTreeIconShown() const;
  int NotificationCount() const;
  void SetNotificationCount();

  // ---- achievements and announcements ----
  void AchievementsButtonClick();
  void AnnouncementButtonClick();
  // Drops the pending refresh and starts a new one, so a burst of updates refreshes once.
  void RunUpdateAchievement();
  void UpdateAnnouncementCircleCount();
  void StageChangedHandler();

  void GameLoadedHandler();

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  platform::Routine UpdateAchievement();
  using PerkRow = platform::Handle<platform::Component> PlayerTabScript::*;
  static PerkRow PerkRowField(PerkID id);
  void RevealAnnouncementButton();

  std::vector<platform::Connection> connections_;
  platform::Connection stageChanged_;
};

// Builds the tab's header and rows in `content` (the menu bar's first list) and sizes it.
PlayerTabScript* BuildPlayerTab(platform::RectTransform* content);
