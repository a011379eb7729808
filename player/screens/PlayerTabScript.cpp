#include "player/screens/PlayerTabScript.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "foundation/InstanceController.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "player/model/PlayerModel.h"
#include "player/screens/PlayerScreensHooks.h"
#include "player/screens/ScreenKit.h"
#include "player/screens/ZezadEvudizListItemScript.h"
#include "ui/MenuBar.h"
#include "ui/MenuBarEvents.h"
#include "ui/OptionsController.h"
#include "ui/RichTextLabel.h"
#include "ui/UiAudio.h"
#include "ui/UiGameState.h"

using platform::Color;
using platform::GameObject;
using platform::Vector3;

namespace {

constexpr Color kUnselected{27 / 255.0f, 42 / 255.0f, 46 / 255.0f, 1};
constexpr Color kSelected{93 / 255.0f, 114 / 255.0f, 118 / 255.0f, 1};

std::string Loc(const char* id) {
  return LocalizationModel::GetLocalizedString(id);
}

void Write(const platform::Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* l = label.Get()) l->SetText(text);
}

void Tint(const platform::Handle<platform::Sprite>& sprite, const Color& color) {
  if (platform::Sprite* s = sprite.Get()) s->color = color;
}

void TapSound() {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
}

}  // namespace

void PlayerTabScript::Awake() {
  InstanceController::RegisterInstance(this);
  InstantHideMultiplierBar();
  auto hook = [this](const platform::Handle<platform::Button>& button, void (PlayerTabScript::*f)()) {
    if (button) connections_.push_back(button->onClick.Connect([this, f] { (this->*f)(); }));
  };
  hook(x1Button, &PlayerTabScript::pressX1Button);
  hook(x10Button, &PlayerTabScript::pressX10Button);
  hook(x100Button, &PlayerTabScript::pressX100Button);
  hook(maxButton, &PlayerTabScript::pressMaxButton);
  hook(multiplierButton, &PlayerTabScript::pressMultiplierButton);
  hook(skillTreeButton, &PlayerTabScript::SkillTreeButtonClick);
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(player->BoostedTapDamageChangedDelegate.Connect(
        [this](const ZVDouble& damage) { SetTabHeaderText(damage); }));
    connections_.push_back(player->GoldChangedDelegate.Connect(
        [this](const ZVDouble& gold) { GoldChangedHandler(gold); }));
    connections_.push_back(player->SkillPointChangedDelegate.Connect(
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
  connections_.push_back(PlayerScreensHooks::Get().connectPlayerTabNotificationsChanged(
      [this] { SetNotificationCount(); }));
  connections_.push_back(UiGameState::Get().connectGameLoaded([this] { GameLoadedHandler(); }));
  LanguageChanged();
  if (UiGameState::Get().isGameLoaded()) GameLoadedHandler();
}

void PlayerTabScript::OnDisable() {
  InstantHideMultiplierBar();
}

void PlayerTabScript::OnDestroy() {
  connections_.clear();
}

void PlayerTabScript::GameLoadedHandler() {
  SetMultiplierBar();
  SetTabHeaderText();
  if (PlayerModel* player = PlayerModel::instance()) GoldChangedHandler(player->gold);
  SetNotificationCount();
}

// ---- header -----------------------------------------------------------------------------------

void PlayerTabScript::SetTabHeaderText(const ZVDouble& tapDamage) {
  Write(tapDamageText, ZVTool::ShowDoubleInShortString(tapDamage, false) + " <color=#9E9E9E>" +
                           Loc("TAP_DAMAGE") + "</color>");
}

void PlayerTabScript::SetTabHeaderText() {
  if (PlayerModel* player = PlayerModel::instance()) {
    SetTabHeaderText(player->currentZezadEvudizDamage);
  }
}

void PlayerTabScript::GoldChangedHandler(const ZVDouble& gold) {
  Write(coinText, std::string(ZVConst::TEXT_SPRITE_COIN()) + " " +
                      ZVTool::ShowDoubleInShortString(ZVDouble::Floor(gold)));
}

void PlayerTabScript::LanguageChanged() {
  if (LocalizationModel* localization = LocalizationModel::instance) {
    for (auto* label : {&tapDamageText, &maxButtonText, &coinText, &x1ButtonText, &x10ButtonText,
                        &x100ButtonText, &mulitplierText}) {
      if (RichTextLabel* l = label->Get()) localization->SetFont(l);
    }
  }
  Write(x1ButtonText, "x1");
  Write(x10ButtonText, "x10");
  Write(x100ButtonText, "x100");
  Write(maxButtonText, Loc("MAX"));
  SetTabHeaderText();
  if (OptionsController* options = OptionsController::instance()) {
    ToggleText(static_cast<int>(options->GetNumUpgrades(UpgradeType::Player)));
  }
}

void PlayerTabScript::TabSwitchedHandler(int tab) {
  const bool show = tab == static_cast<int>(Tab::TabPlayer);
  if (RichTextLabel* l = tapDamageText.Get()) l->gameObject()->SetActive(show);
  if (RichTextLabel* l = coinText.Get()) l->gameObject()->SetActive(show);
  // The tab's list goes away: the bar does not wait there half open.
  if (!show) InstantHideMultiplierBar();
}

// ---- buy amount -------------------------------------------------------------------------------

void PlayerTabScript::ToggleText(int amount) {
  switch (amount) {
    case 1: Write(mulitplierText, Loc("BUY") + " x1"); break;
    case 10: Write(mulitplierText, Loc("BUY") + " x10"); break;
    case 100: Write(mulitplierText, Loc("BUY") + " x100"); break;
    case kUpgradeMax: Write(mulitplierText, Loc("BUY") + " " + Loc("MAX")); break;
    default: break;  // an amount of another screen (1000) leaves the text as it was
  }
}

void PlayerTabScript::pressNumUpgradesButton(int amount) {
  for (auto* sprite : {&x1ButtonSprite, &x10ButtonSprite, &x100ButtonSprite, &maxButtonSprite}) {
    Tint(*sprite, kUnselected);
  }
  switch (amount) {
    case 1: Tint(x1ButtonSprite, kSelected); break;
    case 10: Tint(x10ButtonSprite, kSelected); break;
    case 100: Tint(x100ButtonSprite, kSelected); break;
    case kUpgradeMax: Tint(maxButtonSprite, kSelected); break;
    default: break;
  }
  ToggleText(amount);
  if (OptionsController* options = OptionsController::instance()) {
    options->SetNumUpgrades(UpgradeType::Player, static_cast<UpgradeAmount>(amount), false);
  }
  if (isMultiplierShowing) RunHideMultiplierBar();
}

void PlayerTabScript::SetMultiplierBar() {
  OptionsController* options = OptionsController::instance();
  if (options == nullptr) return;
  const int amount = static_cast<int>(options->GetNumUpgrades(UpgradeType::Player));
  for (auto* sprite : {&x1ButtonSprite, &x10ButtonSprite, &x100ButtonSprite, &maxButtonSprite}) {
    Tint(*sprite, kUnselected);
  }
  switch (amount) {
    case 1: Tint(x1ButtonSprite, kSelected); break;
    case 10: Tint(x10ButtonSprite, kSelected); break;
    case 100: Tint(x100ButtonSprite, kSelected); break;
    case kUpgradeMax: Tint(maxButtonSprite, kSelected); break;
    default: break;
  }
  ToggleText(amount);
}

void PlayerTabScript::PressAmount(int amount) {
  if (!isMultiplierShowing) return;
  TapSound();
  pressNumUpgradesButton(amount);
}

void PlayerTabScript::pressX1Button() { PressAmount(1); }
void PlayerTabScript::pressX10Button() { PressAmount(10); }
void PlayerTabScript::pressX100Button() { PressAmount(100); }
void PlayerTabScript::pressMaxButton() { PressAmount(kUpgradeMax); }

void PlayerTabScript::pressMultiplierButton() {
  if (isMultiplierMoving) return;
  TapSound();
  if (isMultiplierShowing) {
    RunHideMultiplierBar();
  } else {
    RunShowMultiplierBar();
  }
}

void PlayerTabScript::RunShowMultiplierBar() {
  StartRoutine(kShowTag, ShowMultiplierBar());
}

void PlayerTabScript::RunHideMultiplierBar() {
  StartRoutine(kHideTag, HideMultiplierBar());
}

void PlayerTabScript::InstantHideMultiplierBar() {
  StopOwnRoutinesWithTag(kShowTag);
  StopOwnRoutinesWithTag(kHideTag);
  StopOwnRoutinesWithTag(kCooldownTag);
  if (GameObject* bar = multiplierBar.Get()) {
    bar->transform()->SetLocalPosition(multiplierBarHidePosition);
  }
  isMultiplierShowing = false;
  isMultiplierMoving = false;
}

platform::Routine PlayerTabScript::ShowMultiplierBar() {
  StartRoutine(kCooldownTag, MultiplierBarCooldown());
  if (isMultiplierShowing) {
    co_await platform::NextFrame{};
    co_return;
  }
  co_await Slide(multiplierBarHidePosition, multiplierBarShowPosition, true);
}

platform::Routine PlayerTabScript::HideMultiplierBar() {
  StopOwnRoutinesWithTag(kCooldownTag);
  if (!isMultiplierShowing) {
    co_await platform::NextFrame{};
    co_return;
  }
  co_await Slide(multiplierBarShowPosition, multiplierBarHidePosition, false);
}

platform::Routine PlayerTabScript::Slide(Vector3 from, Vector3 to, bool endShowing) {
  isMultiplierMoving = true;
  float f = 0;
  while (f < 1) {
    f = std::clamp(f + platform::Time::deltaTime() / std::max(timeToMoveMultiplierBar, 1e-4f), 0.0f,
                   1.0f);
    if (GameObject* bar = multiplierBar.Get()) {
      bar->transform()->SetLocalPosition(from + (to - from) * f);
    }
    co_await platform::NextFrame{};
  }
  co_await platform::NextFrame{};
  if (GameObject* bar = multiplierBar.Get()) bar->transform()->SetLocalPosition(to);
  isMultiplierShowing = endShowing;
  isMultiplierMoving = false;
  co_await platform::NextFrame{};
}

platform::Routine PlayerTabScript::MultiplierBarCooldown() {
  float left = multiplierBarCooldown;
  while (left > 0) {
    co_await platform::NextFrame{};
    left -= platform::Time::deltaTime();
  }
  RunHideMultiplierBar();
}

// ---- skill tree and notification count --------------------------------------------------------

bool PlayerTabScript::IsNewSkillTreeIconShown() const {
  GameObject* icon = newSkillTreeIcon.Get();
  return icon && icon->activeInHierarchy();
}

void PlayerTabScript::SkillPointsChanged(int points, int change, bool) {
  GameObject* icon = newSkillTreeIcon.Get();
  if (icon == nullptr) return;
  if (change < 1) {  // spent or reset: the marker goes even if more is affordable
    icon->SetActive(false);
  } else if (!icon->activeSelf()) {
    const std::optional<int> cheapest = PlayerScreensHooks::Get().cheapestTalentCost();
    if (cheapest && *cheapest <= points) icon->SetActive(true);
  }
  SetNotificationCount();
}

void PlayerTabScript::SkillTreeButtonClick() {
  TapSound();
  PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
  if (hooks.isSkillPointTutorialActive()) return;
  if (GameObject* icon = newSkillTreeIcon.Get()) icon->SetActive(false);
  SetNotificationCount();
  hooks.openSkillTree();
}

int PlayerTabScript::NotificationCount() const {
  return (IsNewSkillTreeIconShown() ? 1 : 0) + PlayerScreensHooks::Get().playerTabNotifications();
}

void PlayerTabScript::SetNotificationCount() {
  if (MenuBar* bar = MenuBar::instance()) bar->SetNotificationCount(Tab::TabPlayer, NotificationCount());
}

// ---- the tab's objects ------------------------------------------------------------------------

namespace {

constexpr float kHeaderHeight = 1.0f;
constexpr float kRowGap = 0.1f;

platform::Button* BarButton(GameObject* bar, const char* name, float x,
                            platform::Handle<platform::Sprite>& sprite,
                            platform::Handle<RichTextLabel>& text) {
  using namespace ScreenKit;
  GameObject* go = Child(bar, name, {x, 0, -0.05f});
  sprite = Sliced(go, "UICollection", "buttonGrey", {1.25f, 0.7f}, {0.5f, 0.5f});
  sprite->color = kUnselected;
  text = Text(go, "Text", {0, 0, -0.05f}, {1.15f, 0.6f}, 0.26f, platform::TextAnchor::MiddleCenter);
  auto* button = go->AddComponent<platform::Button>();
  button->hitSize = {1.25f, 0.7f};
  return button;
}

}  // namespace

PlayerTabScript* BuildPlayerTab(platform::RectTransform* content) {
  using namespace ScreenKit;
  GameObject* contentGo = content->gameObject();
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("PlayerTab");
  auto* tab = root->AddComponent<PlayerTabScript>();

  GameObject* header = Row(contentGo, "Header", 0, {10.4f, kHeaderHeight});
  tab->tapDamageText = Text(header, "TapDamageText", {-2.85f, 0, -0.1f}, {4.5f, 0.6f}, 0.32f,
                            platform::TextAnchor::MiddleLeft);
  tab->coinText = Text(header, "CoinText", {0.6f, 0, -0.1f}, {2.3f, 0.6f}, 0.32f,
                       platform::TextAnchor::MiddleRight);
  GameObject* tree = Child(header, "SkillTreeButton", {2.4f, 0, -0.3f});
  tab->skillTreeButtonIcon =
      Box(tree, "HUDCollection", "skillTreeButton", {0.8f, 0.8f}, platform::Color::White());
  auto* treeButton = tree->AddComponent<platform::Button>();
  treeButton->hitSize = {0.8f, 0.8f};
  tab->skillTreeButton = treeButton;
  GameObject* marker = Child(tree, "NewSkillTreeIcon", {0.3f, 0.3f, -0.05f});
  Box(marker, "HUDCollection", "newBadge", {0.5f, 0.28f}, platform::Color::White());
  marker->SetActive(false);
  tab->newSkillTreeIcon = marker;
  GameObject* toggle = Child(header, "MultiplierButton", {4.15f, 0, -0.3f});
  Sliced(toggle, "UICollection", "buttonBlue", {2.0f, 0.75f}, {0.5f, 0.5f});
  tab->mulitplierText =
      Text(toggle, "Text", {0, 0, -0.05f}, {1.9f, 0.6f}, 0.26f, platform::TextAnchor::MiddleCenter);
  auto* toggleButton = toggle->AddComponent<platform::Button>();
  toggleButton->hitSize = {2.0f, 0.75f};
  tab->multiplierButton = toggleButton;

  // The bar slides out from behind the toggle to its left and covers the header (the skill-tree
  // button too) while shown.
  GameObject* bar = Child(header, "MultiplierBar", {0, 0, -0.4f});
  Sliced(bar, "HUDCollection", "blackBar", {5.6f, 0.9f}, {0.5f, 0.5f});
  tab->x1Button = BarButton(bar, "X1Button", -2.06f, tab->x1ButtonSprite, tab->x1ButtonText);
  tab->x10Button = BarButton(bar, "X10Button", -0.69f, tab->x10ButtonSprite, tab->x10ButtonText);
  tab->x100Button =
      BarButton(bar, "X100Button", 0.69f, tab->x100ButtonSprite, tab->x100ButtonText);
  tab->maxButton = BarButton(bar, "MaxButton", 2.06f, tab->maxButtonSprite, tab->maxButtonText);
  tab->multiplierBar = bar;
  tab->multiplierBarShowPosition = {0.25f, 0, -0.4f};
  tab->multiplierBarHidePosition = {10.5f, 0, -0.4f};

  float rowHeight = 0;
  tab->playerListItem =
      BuildZezadEvudizListItem(contentGo, kHeaderHeight + kRowGap, &rowHeight);
  content->sizeDelta = {content->sizeDelta.x, kHeaderHeight + kRowGap + rowHeight + kRowGap};
  return tab;
}

namespace {
void BuildPlayerTabInMenuBar(platform::Scene&) {
  MenuBar* menu = MenuBar::instance();
  if (platform::RectTransform* content = menu ? menu->GetTabContent(Tab::TabPlayer) : nullptr) {
    BuildPlayerTab(content);
  }
}
}  // namespace

SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::Play::kPlayerTab, PlayerTabScript,
                      BuildPlayerTabInMenuBar);
