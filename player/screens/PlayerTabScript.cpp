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

using platform::GameObject;

namespace {

std::string Loc(const char* id) {
  return LocalizationModel::GetLocalizedString(id);
}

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
  auto hook = [this](const platform::Handle<platform::Button>& button, void (PlayerTabScript::*f)()) {
    if (button) connections_.push_back(button->onClick.Connect([this, f] { (this->*f)(); }));
  };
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
    for (auto* label : {&tapDamageText, &coinText}) {
      if (RichTextLabel* l = label->Get()) localization->SetFont(l);
    }
  }
  if (BuyAmountBar* bar = amountBar.Get()) bar->LanguageChanged();
  SetTabHeaderText();
}

void PlayerTabScript::TabSwitchedHandler(int tab) {
  const bool show = tab == static_cast<int>(Tab::TabPlayer);
  if (RichTextLabel* l = tapDamageText.Get()) l->gameObject()->SetActive(show);
  if (RichTextLabel* l = coinText.Get()) l->gameObject()->SetActive(show);
  // The tab's list goes away: the bar does not wait there half open.
  if (!show) InstantHideMultiplierBar();
}

// ---- buy amount ---------------------------------------------------------------------------
// The bar does the work; the tab keeps the handlers its buttons and callers know.

void PlayerTabScript::pressNumUpgradesButton(int amount) {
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
void PlayerTabScript::InstantHideMultiplierBar() {
  if (BuyAmountBar* bar = amountBar.Get()) bar->InstantHideMultiplierBar();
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
  // The bar slides out from behind the toggle to its left and covers the header (the skill-tree
  // button too) while shown.
  tab->amountBar = BuildBuyAmountBar(header, UpgradeType::Player, {4.15f, 0, -0.3f});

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
