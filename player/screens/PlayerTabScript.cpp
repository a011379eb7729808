/*
 * Keeps the player tab's header, markers, counters and menu bar badge in step with the game.
 * BuildPlayerTab creates the objects and fills the component's handles while Awake is held back,
 * so Awake finds buttons and labels in place when it connects their handlers. From then on events
 * drive it: model, option, language and hook signals lead to handlers that read the current state
 * and rewrite a label, marker or counter. Handlers that can alter the badge finish with
 * SetNotificationCount, which adds the total up afresh. The buy-amount methods only pass calls on
 * to the bar.
 */
#include "player/screens/PlayerTabScript.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "foundation/GameEvents.h"
#include "foundation/InstanceController.h"
#include "foundation/LoadChain.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "player/model/PlayerModel.h"
#include "player/screens/PlayerScreensHooks.h"
#include "player/screens/ScreenKit.h"
#include "player/screens/ZezadEvudizListItemScript.h"
#include "server/ServerVarsModel.h"
#include "ui/CircleCountScript.h"
#include "ui/MenuBar.h"
#include "ui/MenuBarEvents.h"
#include "ui/OptionsController.h"
#include "ui/RichTextLabel.h"
#include "ui/UiAudio.h"

using platform::GameObject;

namespace {

std::string Loc(const char* id) {
  return LocalizationModel::GetLocalizedString(id);
}

// A label that is not set or no longer exists is skipped, so callers can write without checking
// first.
void Write(const platform::Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* l = label.Get()) l->SetText(text);
}

void TapSound() {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
}

}  // namespace

void PlayerTabScript::Awake() {
  InstanceController::RegisterInstance(this);
  InstantHideMultiplierBar();
  // Takes a member function so that one lambda serves all three buttons; a button that is not set
  // is passed over. The click handler captures `this`, so its connection is kept for OnDestroy to
  // drop.
  auto hook = [this](const platform::Handle<platform::Button>& button, void (PlayerTabScript::*f)()) {
    if (button) connections_.push_back(button->onClick.Connect([this, f] { (this->*f)(); }));
  };
  hook(skillTreeButton, &PlayerTabScript::SkillTreeButtonClick);
  hook(achievementsButton, &PlayerTabScript::AchievementsButtonClick);
  hook(announcementButton, &PlayerTabScript::AnnouncementButtonClick);
  // The models are looked up once, here: one that does not exist yet is not connected later. That
  // is why the scene factory at the end of the file orders the tab after them.
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(player->damage().BoostedTapDamageChangedDelegate.Connect(
        [this](const ZVDouble& damage) { SetTabHeaderText(damage); }));
    connections_.push_back(player->wallet().GoldChangedDelegate.Connect(
        [this](const ZVDouble& gold) { GoldChangedHandler(gold); }));
    connections_.push_back(player->currencies().SkillPointChangedDelegate.Connect(
        [this](int points, int change, bool fromReset) {
          SkillPointsChanged(points, change, fromReset);
        }));
  }
  if (OptionsController* options = OptionsController::instance()) {
    connections_.push_back(options->UpgradeAmountChangedDelegate.Connect([this] { SetMultiplierBar(); }));
  }
  if (LocalizationModel* localization = LocalizationModel::instance) {
    connections_.push_back(
        localization->LanguageChangedDelegate.Connect([this](Language) { LanguageChanged(); }));
  }
  connections_.push_back(
      MenuBarEvents::Get().connectTabSwitchStart([this](int tab) { TabSwitchedHandler(tab); }));
  PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
  connections_.push_back(hooks.connectNewSkillsOrSpellsChanged([this] { SetNotificationCount(); }));
  connections_.push_back(
      hooks.connectPlayerTabNotificationsChanged([this] { SetNotificationCount(); }));
  connections_.push_back(hooks.connectAchievementsUpdated([this] { RunUpdateAchievement(); }));
  // A clan change shares the achievement refresh and its delay, so it merges with an achievement
  // update that arrives at about the same time.
  connections_.push_back(hooks.connectClanChanged([this] { RunUpdateAchievement(); }));
  connections_.push_back(hooks.connectAnnouncementInfoUpdated([this] {
    UpdateAnnouncementCircleCount();
    SetNotificationCount();
  }));
  // Kept apart from the other connections because RevealAnnouncementButton drops this one early
  // while the rest stay.
  stageChanged_ = GameEvents::StageChanged().Connect([this](int) { StageChangedHandler(); });
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] { GameLoadedHandler(); }));
  LanguageChanged();
  // A tab made after the load step has passed still gets its first values this way, without
  // relying on the handler joined above.
  if (LoadChain::Reached(LoadStep::GameLoaded)) GameLoadedHandler();
}

// In a challenge tournament there is no clan to share a crate with.
void PlayerTabScript::Start() {
  // The crate row is put in place from outside through SetPerkListItem, so it is looked for here
  // and not in Awake. Only a row placed before Start runs gets hidden.
  if (!ZVConst::IsInChallengeMode()) return;
  if (platform::Component* crate = clanCrateListItem.Get()) crate->gameObject()->SetActive(false);
}

void PlayerTabScript::OnDisable() {
  // A tab switched off in mid-slide thus comes back with its bar closed, not stuck half way.
  InstantHideMultiplierBar();
}

void PlayerTabScript::OnDestroy() {
  // The stored handlers capture `this`, so none of them may outlive the component.
  connections_.clear();
  stageChanged_.Disconnect();
}

// The change events report only later changes, so the values as loaded are pulled in here.
void PlayerTabScript::GameLoadedHandler() {
  SetMultiplierBar();
  SetTabHeaderText();
  if (PlayerModel* player = PlayerModel::instance()) GoldChangedHandler(player->wallet().gold);
  SetNotificationCount();
}

// ---- perk rows ------------------------------------------------------------------------------

PlayerTabScript::PerkRow PlayerTabScript::PerkRowField(PerkID id) {
  // Returning a pointer to member lets the getter and the setter share this one mapping. A new
  // perk row needs a case here and also a place in GetPerkListItems, or it can be set but is never
  // listed. Some fields go by another name than their id, such as DoubleDamage and
  // adrenalineRushListItem.
  switch (id) {
    case PerkID::MakeItRain: return &PlayerTabScript::makeItRainListItem;
    case PerkID::ManaPotion: return &PlayerTabScript::manaPotionListItem;
    case PerkID::Doom: return &PlayerTabScript::doomListItem;
    case PerkID::ClanMakeItRain: return &PlayerTabScript::clanCrateListItem;
    case PerkID::PowerOfSwipe: return &PlayerTabScript::powerOfSwipingListItem;
    case PerkID::DoubleDamage: return &PlayerTabScript::adrenalineRushListItem;
    default: return nullptr;
  }
}

platform::Component* PlayerTabScript::GetPerkListItem(PerkID id) const {
  const PerkRow field = PerkRowField(id);
  return field ? (this->*field).Get() : nullptr;
}

std::vector<platform::Component*> PlayerTabScript::GetPerkListItems() const {
  std::vector<platform::Component*> rows;
  // The order written here is the order of the result. A row that is missing closes the gap, so an
  // index does not identify a perk: without Doom, the clan crate moves from index 5 to index 4.
  for (PerkID id : {PerkID::PowerOfSwipe, PerkID::DoubleDamage, PerkID::MakeItRain,
                    PerkID::ManaPotion, PerkID::Doom, PerkID::ClanMakeItRain}) {
    if (platform::Component* row = GetPerkListItem(id)) rows.push_back(row);
  }
  return rows;
}

bool PlayerTabScript::SetPerkListItem(PerkID id, platform::Component* row) {
  const PerkRow field = PerkRowField(id);
  if (field == nullptr) {
    platform::LogError("PlayerTab", "no perk row for " + std::string(EnumName(id)));
    return false;
  }
  // Replaces the reference to any earlier row; the earlier row itself is not destroyed or hidden.
  this->*field = platform::Handle<platform::Component>(row);
  return true;
}

// ---- header -----------------------------------------------------------------------------------

void PlayerTabScript::SetTabHeaderText(const ZVDouble& tapDamage) {
  // The colour applies to the caption alone, so the number keeps the label's own colour: 1234
  // reads as 1.23K, followed by the localized caption in grey.
  Write(tapDamageText, ZVTool::ShowDoubleInShortString(tapDamage, false) + " <color=#9E9E9E>" +
                           Loc("TAP_DAMAGE") + "</color>");
}

void PlayerTabScript::SetTabHeaderText() {
  // For callers that have no new value at hand, such as a language change. Without a player model
  // the text stays as it is.
  if (PlayerModel* player = PlayerModel::instance()) {
    SetTabHeaderText(player->damage().currentZezadEvudizDamage);
  }
}

void PlayerTabScript::GoldChangedHandler(const ZVDouble& gold) {
  // Gold changes with every kill: its text is made in one kept buffer (main thread only).
  static std::string text;
  text.assign(ZVConst::TEXT_SPRITE_COIN());
  text += ' ';
  // Floored before it is formatted, so part of a coin is not shown as a whole one: 57.9 becomes
  // 57.
  text += ZVTool::ShowDoubleInShortString(ZVDouble::Floor(gold));
  Write(coinText, text);
}

void PlayerTabScript::LanguageChanged() {
  if (LocalizationModel* localization = LocalizationModel::instance) {
    // Fonts are set before the text is written again below, so the new caption appears in a font
    // chosen for its language.
    for (auto* label : {&tapDamageText, &coinText}) {
      if (RichTextLabel* l = label->Get()) localization->SetFont(l);
    }
  }
  if (BuyAmountBar* bar = amountBar.Get()) bar->LanguageChanged();
  // Only the damage text holds a translated word. The gold text is a sprite and a number, so the
  // new font is all it needs.
  SetTabHeaderText();
}

void PlayerTabScript::TabSwitchedHandler(int tab) {
  const bool show = tab == static_cast<int>(Tab::TabPlayer);
  // Only the two labels are switched, each on its own object; the buttons, markers and counters
  // are left as they are.
  if (RichTextLabel* l = tapDamageText.Get()) l->gameObject()->SetActive(show);
  if (RichTextLabel* l = coinText.Get()) l->gameObject()->SetActive(show);
  // The tab's list goes away: the bar does not wait there half open.
  if (!show) InstantHideMultiplierBar();
}

// ---- buy amount ---------------------------------------------------------------------------
// The bar does the work; the tab keeps the handlers its buttons and callers know.

void PlayerTabScript::pressNumUpgradesButton(int amount) {
  // An amount without a button on the bar is accepted too: 1000 is stored in the options, while no
  // button is highlighted and the toggle keeps its last text.
  if (BuyAmountBar* bar = amountBar.Get()) bar->pressNumUpgradesButton(amount);
}

void PlayerTabScript::SetMultiplierBar() {
  if (BuyAmountBar* bar = amountBar.Get()) bar->SetMultiplierBar();
}

void PlayerTabScript::pressX1Button() {
  if (BuyAmountBar* bar = amountBar.Get()) bar->pressX1Button();
}
void PlayerTabScript::pressX10Button() {
  if (BuyAmountBar* bar = amountBar.Get()) bar->pressX10Button();
}
void PlayerTabScript::pressX100Button() {
  if (BuyAmountBar* bar = amountBar.Get()) bar->pressX100Button();
}
void PlayerTabScript::pressMaxButton() {
  if (BuyAmountBar* bar = amountBar.Get()) bar->pressMaxButton();
}
void PlayerTabScript::pressMultiplierButton() {
  if (BuyAmountBar* bar = amountBar.Get()) bar->pressMultiplierButton();
}
void PlayerTabScript::RunShowMultiplierBar() {
  if (BuyAmountBar* bar = amountBar.Get()) bar->RunShowMultiplierBar();
}
void PlayerTabScript::RunHideMultiplierBar() {
  if (BuyAmountBar* bar = amountBar.Get()) bar->RunHideMultiplierBar();
}
// Used on awake, on disable and on leaving the tab, where a slide should neither be seen nor be
// left running.
void PlayerTabScript::InstantHideMultiplierBar() {
  if (BuyAmountBar* bar = amountBar.Get()) bar->InstantHideMultiplierBar();
}

// ---- skill tree and notification count --------------------------------------------------------

bool PlayerTabScript::IsNewSkillTreeIconShown() const {
  GameObject* icon = newSkillTreeIcon.Get();
  // Looks at the whole hierarchy, not just the icon's own flag: a marker switched on beneath an
  // inactive parent reads as not shown and adds nothing to the count.
  return icon && icon->activeInHierarchy();
}

// The marker comes on only at a gain that leaves enough points for the cheapest talent. With a
// cheapest cost of 3, a gain to 2 points leaves it off and one more point turns it on; spending
// down to 5 turns it off although 5 would still pay for a talent.
void PlayerTabScript::SkillPointsChanged(int points, int change, bool) {
  GameObject* icon = newSkillTreeIcon.Get();
  if (icon == nullptr) return;
  if (change < 1) {  // spent or reset: the marker goes even if more is affordable
    icon->SetActive(false);
  } else if (!icon->activeSelf()) {
    // Asked only while the marker is off, since a gain cannot turn it off again. An empty answer
    // means there is no cost to compare with, and the marker stays off.
    const std::optional<int> cheapest = PlayerScreensHooks::Get().cheapestTalentCost();
    if (cheapest && *cheapest <= points) icon->SetActive(true);
  }
  SetNotificationCount();
}

void PlayerTabScript::SkillTreeButtonClick() {
  TapSound();
  PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
  // While the tutorial runs, the tap is heard but does nothing more: the marker stays on and the
  // tree stays closed.
  if (hooks.isSkillPointTutorialActive()) return;
  // The marker must go off before the count is taken, because NotificationCount reads the marker's
  // own state.
  if (GameObject* icon = newSkillTreeIcon.Get()) icon->SetActive(false);
  SetNotificationCount();
  hooks.openSkillTree();
}

int PlayerTabScript::NotificationCount() const {
  PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
  // A challenge drops only this part of the sum. With the marker shown, 2 new skills and 3 other
  // notifications, the badge says 6 outside a challenge and 3 within one.
  const int others = ZVConst::IsInChallengeMode() ? 0 : hooks.playerTabNotifications();
  return (IsNewSkillTreeIconShown() ? 1 : 0) + hooks.newSkillsAndSpells() + others;
}

void PlayerTabScript::SetNotificationCount() {
  // Sends the full total rather than a difference, so extra calls do no harm and handlers may call
  // it freely.
  if (MenuBar* bar = MenuBar::instance()) bar->SetNotificationCount(Tab::TabPlayer, NotificationCount());
}

// ---- achievements and announcements ----------------------------------------------------------

void PlayerTabScript::AchievementsButtonClick() {
  TapSound();
  PlayerScreensHooks::Get().openAchievementPanel(-1);
}

void PlayerTabScript::AnnouncementButtonClick() {
  TapSound();
  PlayerScreensHooks::Get().openAnnouncementPanel();
}

void PlayerTabScript::RunUpdateAchievement() {
  if (updateAchievement) StopRoutine(updateAchievement);
  updateAchievement = StartRoutine(UpdateAchievement());
}

platform::Routine PlayerTabScript::UpdateAchievement() {
  // Each new update restarts this wait: updates at 0, 0.1 and 0.2 seconds give a single refresh at
  // about 0.4 seconds.
  co_await platform::WaitForSeconds{kAchievementRefreshDelay};
  // From here the routine runs to its end without waiting again, so it no longer counts as
  // pending. With the handle cleared, the next update starts a new routine and has nothing to
  // stop.
  updateAchievement = {};
  PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
  // While daily achievements are locked, the marker and the counter keep their state; the tab's
  // badge is still refreshed below.
  if (hooks.hasUnlockedDailyAchievements()) {
    GameObject* icon = newDailyAchievementIcon.Get();
    CircleCountScript* count = achievementsCount.Get();
    // Both start out as hidden, so in a challenge the code below switches off whatever was showing
    // before.
    bool showIcon = false;
    int shownCount = 0;
    if (!ZVConst::IsInChallengeMode()) {
      // The marker and the counter exclude each other. New daily achievements show the marker
      // alone, whatever there is to collect; otherwise 1 milestone, 2 daily and 3 progression
      // achievements show as 6.
      if (hooks.hasNewDailyAchievements()) {
        showIcon = true;
      } else {
        shownCount = hooks.milestoneNotifications() + hooks.collectableDailyAchievements() +
                     hooks.collectableProgressionAchievements();
      }
    }
    if (icon) icon->SetActive(showIcon);
    if (count) {
      // With nothing to count, the number is left alone and only the badge is hidden.
      if (shownCount > 0) count->Set(shownCount);
      count->gameObject()->SetActive(shownCount > 0);
    }
  }
  SetNotificationCount();
}

void PlayerTabScript::UpdateAnnouncementCircleCount() {
  CircleCountScript* count = announcementsCount.Get();
  if (count == nullptr) return;
  // A challenge counts as zero notifications, which hides a badge that was showing before.
  const int n =
      ZVConst::IsInChallengeMode() ? 0 : PlayerScreensHooks::Get().announcementNotifications();
  count->Set(n);
  count->gameObject()->SetActive(n > 0);
}

void PlayerTabScript::StageChangedHandler() {
  PlayerModel* player = PlayerModel::instance();
  const int unlock = ServerVarsModel::unlockStageAnnouncement;
  // Compares the highest stage reached, not the stage the event reports. With an unlock stage of
  // 25, a highest stage of 24 keeps the button hidden, and 25 or more reveals it at the next stage
  // change.
  if (player == nullptr || player->GetMaxStageReached() < unlock) return;
  RevealAnnouncementButton();
}

// Once shown the button stays, so the stage changes need not be heard any more.
void PlayerTabScript::RevealAnnouncementButton() {
  // This runs inside the stage event's own call, so it relies on the event letting a handler
  // disconnect itself while it is being invoked.
  stageChanged_.Disconnect();
  if (platform::Button* button = announcementButton.Get()) button->gameObject()->SetActive(true);
}

// ---- the tab's objects ------------------------------------------------------------------------

namespace {

// Used for the header row as well as for the offset of the rows below it, so a change here moves
// both together.
constexpr float kHeaderHeight = 1.0f;
constexpr float kRowGap = 0.1f;

// The touch area is a square set apart from the sprite, so callers pass the size they gave the
// button's box to keep the two matched.
platform::Button* HeaderButton(GameObject* go, float size) {
  auto* button = go->AddComponent<platform::Button>();
  button->hitSize = {size, size};
  return button;
}

// Starts hidden; SkillPointsChanged or the achievement refresh switches it on later.
GameObject* NewMarker(GameObject* button) {
  GameObject* marker = ScreenKit::Child(button, "NewIcon", {0.28f, 0.28f, -0.05f});
  ScreenKit::Box(marker, "HUDCollection", "newBadge", {0.5f, 0.28f}, platform::Color::White());
  marker->SetActive(false);
  return marker;
}

// A round counter at the button's corner, hidden until it has something to count.
CircleCountScript* Counter(GameObject* button) {
  GameObject* badge = ScreenKit::Child(button, "Count", {0.28f, 0.28f, -0.05f});
  ScreenKit::Box(badge, "HUDCollection", "badgeCircle", {0.36f, 0.36f}, platform::Color::White());
  auto* count = badge->AddComponent<CircleCountScript>();
  // The counter writes its number through this label, so the label is attached while the badge is
  // being built, before anything can be counted.
  count->numberText = ScreenKit::Text(badge, "Number", {0, 0, -0.05f}, {0.36f, 0.36f}, 0.2f,
                                      platform::TextAnchor::MiddleCenter);
  badge->SetActive(false);
  return count;
}

}  // namespace

PlayerTabScript* BuildPlayerTab(platform::RectTransform* content) {
  using namespace ScreenKit;
  GameObject* contentGo = content->gameObject();
  // Must stand before the component is added. Awake connects the buttons and writes the labels
  // through handles that are filled only further down; if it ran at once, it would find them empty
  // and the buttons would do nothing. It runs when this scope ends, so the caller receives a tab
  // that is already awake.
  platform::DeferAwakeScope defer;
  // The component lives on an object of its own, while the header and the rows hang under
  // `content`. Taking the tab down means destroying both.
  GameObject* root = GameObject::Create("PlayerTab");
  auto* tab = root->AddComponent<PlayerTabScript>();

  GameObject* header = Row(contentGo, "Header", 0, {10.4f, kHeaderHeight});
  // One line that shrinks as the number grows, ending clear of the raid deck button the cards
  // hang at -1.35 ("2.77e046 Tap Damage" ran into its icon).
  tab->tapDamageText = Text(header, "TapDamageText", {-3.55f, 0, -0.1f}, {3.1f, 0.6f}, 0.32f,
                            platform::TextAnchor::MiddleLeft);
  tab->tapDamageText->label()->wordWrap = false;
  tab->coinText = Text(header, "CoinText", {-0.55f, 0, -0.1f}, {2.2f, 0.6f}, 0.32f,
                       platform::TextAnchor::MiddleRight);
  GameObject* tree = Child(header, "SkillTreeButton", {2.6f, 0, -0.3f});
  tab->skillTreeButtonIcon =
      Box(tree, "HUDCollection", "skillTreeButton", {0.75f, 0.75f}, platform::Color::White());
  tab->skillTreeButton = HeaderButton(tree, 0.75f);
  tab->newSkillTreeIcon = NewMarker(tree);

  GameObject* achievements = Child(header, "AchievementsButton", {1.75f, 0, -0.3f});
  Box(achievements, "HUDCollection", "achievementsButton", {0.7f, 0.7f}, platform::Color::White());
  tab->achievementsButton = HeaderButton(achievements, 0.7f);
  tab->achievementsCount = Counter(achievements);
  tab->newDailyAchievementIcon = NewMarker(achievements);

  // Hidden until the player has gone far enough for the news to matter.
  GameObject* announcements = Child(header, "AnnouncementButton", {0.95f, 0, -0.3f});
  Box(announcements, "HUDCollection", "announcementButton", {0.7f, 0.7f}, platform::Color::White());
  tab->announcementButton = HeaderButton(announcements, 0.7f);
  tab->announcementsCount = Counter(announcements);
  announcements->SetActive(false);
  // The bar slides out from behind the toggle to its left and covers the header (the skill-tree
  // button too) while shown.
  tab->amountBar = BuildBuyAmountBar(header, UpgradeType::Player, {4.15f, 0, -0.3f});

  // Filled in by the row builder, since the height of the row is not known here. The content
  // becomes header, gap, row and gap: a row 1.5 high gives 1 + 0.1 + 1.5 + 0.1 = 2.7. The width is
  // kept, and perk rows placed later are not part of this sum.
  float rowHeight = 0;
  tab->playerListItem =
      BuildZezadEvudizListItem(contentGo, kHeaderHeight + kRowGap, &rowHeight);
  content->sizeDelta = {content->sizeDelta.x, kHeaderHeight + kRowGap + rowHeight + kRowGap};
  return tab;
}

namespace {
void BuildPlayerTabInMenuBar(platform::Scene&) {
  MenuBar* menu = MenuBar::instance();
  // Without a menu bar, or without a list for this tab, nothing is built.
  if (platform::RectTransform* content = menu ? menu->GetTabContent(Tab::TabPlayer) : nullptr) {
    BuildPlayerTab(content);
  }
}
}  // namespace

// Hangs its rows in the menu bar's first list and listens to the player model and the options, so
// after all three.
SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::After("MenuBar", "OptionsController", "PlayerModel"),
                      PlayerTabScript, BuildPlayerTabInMenuBar);
