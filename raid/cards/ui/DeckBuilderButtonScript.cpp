/*
 * Builds the deck button beside the skill tree button on the player tab's header and keeps its
 * look in step with the card model. Model events, a game resume and newly added cards lead to
 * UpdateButton, which derives the icon, caption, lock and tooltip from whether the player has
 * cards. The two badges share one corner and exclude each other; a change of either passes through
 * BadgeChanged to the tab, whose count asks HasNotification through the hook filled in the
 * constructor. A tap opens the builder unless the enabled tooltip marks the button as locked.
 */
#include "raid/cards/ui/DeckBuilderButtonScript.h"

#include "foundation/LoadChain.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/screens/PlayerScreensHooks.h"
#include "player/screens/PlayerTabScript.h"
#include "player/screens/ScreenKit.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/ui/DeckBuilderPanel.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"
#include "ui/TooltipButton.h"

namespace {

using platform::GameObject;

platform::Handle<DeckBuilderButtonScript>& Instance() {
  static platform::Handle<DeckBuilderButtonScript> instance;
  return instance;
}

bool Shown(const platform::Handle<GameObject>& go) {
  const GameObject* g = go.Get();
  return g && g->activeSelf();
}

// On the player tab's header, between the tap damage and the gold, clear of the buttons there.
void BuildDeckButton(platform::Scene&) {
  using namespace ScreenKit;
  // The header is reached as the parent of the skill tree button; when the tab, that button or its
  // parent is missing, no deck button is built.
  PlayerTabScript* tab = PlayerTabScript::instance();
  platform::Button* tree = tab ? tab->skillTreeButton.Get() : nullptr;
  GameObject* header = tree && tree->gameObject()->transform()->parent()
                           ? tree->gameObject()->transform()->parent()->gameObject()
                           : nullptr;
  if (!header) return;
  // Awake connects to the button handle, which is assigned only after AddComponent, so Awake has
  // to wait until the fields below are filled.
  platform::DeferAwakeScope defer;
  GameObject* go = Child(header, "DeckBuilderButton", {-1.35f, 0, -0.3f});
  // The script lives beside the tab's own root, awake while the tab's list is hidden, so the
  // icons and the badge follow the cards meanwhile.
  auto* script = GameObject::Create("DeckBuilderButtonScript")->AddComponent<DeckBuilderButtonScript>();
  script->buttonSprite = Box(go, "RaidCardCollection", "IconOpenDeck", {0.62f, 0.6f}, platform::Color::White());
  auto* b = go->AddComponent<platform::Button>();
  b->hitSize = {0.62f, 0.62f};
  script->button = b;
  script->buttonText = Text(go, "Text", {0, -0.42f, -0.05f}, {0.9f, 0.2f}, 0.13f, platform::TextAnchor::MiddleCenter);
  GameObject* lock = Child(go, "Lock", {0.2f, -0.2f, -0.05f});
  Box(lock, "HUDCollection", "EquipmentInfoLock", {0.3f, 0.3f}, platform::Color::White());
  script->lockGroup = lock;
  GameObject* fresh = Child(go, "NewIcon", {0.28f, 0.28f, -0.05f});
  Box(fresh, "HUDCollection", "newBadge", {0.5f, 0.28f}, platform::Color::White());
  fresh->SetActive(false);
  script->newIcon = fresh;
  GameObject* dot = Child(go, "NotificationIcon", {0.28f, 0.28f, -0.05f});
  Box(dot, "HUDCollection", "badgeCircle", {0.26f, 0.26f}, {1, 0.25f, 0.25f, 1});
  dot->SetActive(false);
  script->notificationIcon = dot;
  // The tooltip listens to the same button as the script. While locked, ButtonHandler returns
  // early and the tap is left to the tooltip.
  auto* tooltip = go->AddComponent<TooltipButton>();
  tooltip->button = b;
  GameObject* tipGo = Child(go, "Tooltip", {-1.2f, -1.1f, -0.6f});
  auto* tipRect = tipGo->AddComponent<platform::RectTransform>();
  tipRect->sizeDelta = {3.6f, 1.2f};
  Sliced(tipGo, "UICollection", "tooltipFrame", {3.6f, 1.2f}, {0.5f, 0.5f});
  tooltip->titleText = Text(tipGo, "Title", {0, 0.3f, -0.05f}, {3.4f, 0.4f}, 0.24f, platform::TextAnchor::MiddleCenter);
  tooltip->descText = Text(tipGo, "Desc", {0, -0.2f, -0.05f}, {3.4f, 0.6f}, 0.18f, platform::TextAnchor::MiddleCenter);
  tooltip->tooltipRoot = tipRect;
  tipGo->SetActive(false);
  script->tooltipButton = tooltip;
}

}  // namespace

// Hangs on the player tab's header and reads the card model, so after both.
SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::After("PlayerTabScript", "RaidCardModel"), DeckBuilderButtonScript,
                      BuildDeckButton);

DeckBuilderButtonScript::DeckBuilderButtonScript() {
  // The hook looks the instance up on each call instead of capturing this, so it answers 0 while
  // no button is registered.
  hookFills_.push_back(FillSlot(&PlayerScreensHooks::deckBuilderNotifications, [] {
    const DeckBuilderButtonScript* button = instance();
    return button && button->HasNotification() ? 1 : 0;
  }));
}

DeckBuilderButtonScript* DeckBuilderButtonScript::instance() { return Instance().Get(); }

void DeckBuilderButtonScript::Awake() {
  Instance() = platform::Handle<DeckBuilderButtonScript>(this);
  if (platform::Button* b = button.Get()) connections_.push_back(b->onClick.Connect([this] { ButtonHandler(); }));
  if (RaidCardModel* model = RaidCardModel::instance()) {
    connections_.push_back(model->RaidDecksLoadedDelegate.Connect([this] { UpdateButton(); }));
    connections_.push_back(model->RaidCardLevelUpDelegate.Connect([this](RaidCardID, int, int) { UpdateButton(); }));
    // A card list or an upgrade reply replaces the copies.
    connections_.push_back(model->RaidCardInfoChangedDelegate.Connect([this](const std::set<RaidCardID>&) { UpdateButton(); }));
  }
  connections_.push_back(LoadChain::GameResumed().Connect([this](float) { UpdateButton(); }));
}

void DeckBuilderButtonScript::Start() {
  const RaidCardModel* model = RaidCardModel::instance();
  // A player who already has cards gets the plain refresh. Otherwise the first card added goes
  // through FeatureUnlockedHandler, which raises the "new" icon.
  SubscribeCardsAdded(model && model->HasAnyCards());
  if (TooltipButton* tip = tooltipButton.Get()) tip->Init("RAID_SKILLS", "DECK_BUILDER_TOOLTIP_DESC");
  PanelKit::SetText(buttonText, PanelKit::L("RAID_SKILLS"));
  UpdateButton();
}

void DeckBuilderButtonScript::OnDestroy() {
  connections_.clear();
  cardsAdded_.Disconnect();
  // Only the registered instance clears the entry; one that registered later in its own Awake
  // stays reachable.
  if (Instance().Get() == this) Instance() = {};
}

void DeckBuilderButtonScript::SubscribeCardsAdded(bool plain) {
  RaidCardModel* model = RaidCardModel::instance();
  if (!model) return;
  cardsAdded_ = plain ? model->RaidCardsAddedDelegate.Connect([this](RaidCardID, int) { UpdateButton(); })
                      : model->RaidCardsAddedDelegate.Connect([this](RaidCardID, int) { FeatureUnlockedHandler(); });
}

void DeckBuilderButtonScript::FeatureUnlockedHandler() {
  // The plain handler takes over from here, so later cards do not raise the "new" icon again.
  // UpdateButton runs before the toggle because it may light the upgrade dot, which
  // ToggleNewIcon(true) then puts out.
  SubscribeCardsAdded(true);
  UpdateButton();
  ToggleNewIcon(true);
}

bool DeckBuilderButtonScript::HasNotification() const { return Shown(newIcon) || Shown(notificationIcon); }

// The lock state has no field of its own: an enabled tooltip means locked, and a missing tooltip
// counts as unlocked.
bool DeckBuilderButtonScript::IsLocked() const {
  const TooltipButton* tip = tooltipButton.Get();
  return tip && tip->IsEnabled();
}

void DeckBuilderButtonScript::UpdateButton() {
  const RaidCardModel* model = RaidCardModel::instance();
  const bool has = model && model->HasAnyCards();
  TooltipButton* tip = tooltipButton.Get();
  // In challenge mode the lock, the tooltip and both badges are off, whatever cards the player
  // has; the icon and caption keep their last look.
  if (ZVConst::IsInChallengeMode()) {
    PanelKit::Show(lockGroup, false);
    if (tip) tip->IsEnabled(false);
    ToggleNewIcon(false);
    ToggleNotificationIcon(false);
    return;
  }
  if (platform::Sprite* s = buttonSprite.Get()) {
    s->SetSprite(platform::SpriteCollection::Get("RaidCardCollection"), has ? "IconOpenDeck" : "IconOpenDeckGray");
    platform::Color c = s->GetColor();
    c.a = has ? 1.0f : 0.6f;
    s->SetColor(c);
  }
  if (RichTextLabel* t = buttonText.Get()) t->label()->color = has ? platform::Color::White() : ZVConst::COLOR_LOCKEDTEXT;
  PanelKit::Show(lockGroup, !has);
  if (tip) tip->IsEnabled(!has);
  // The "new" icon outranks the upgrade dot, so the dot is considered only while the other is
  // hidden.
  if (!Shown(newIcon)) ToggleNotificationIcon(model && model->CanUpgradeAllRaidSkills());
  else ToggleNotificationIcon(false);
}

void DeckBuilderButtonScript::ToggleNewIcon(bool on) {
  GameObject* icon = newIcon.Get();
  // Leaving when nothing changes keeps BadgeChanged to real changes. The two toggles call each
  // other only to switch off, so they cannot recurse without end. With the dot lit,
  // ToggleNewIcon(true) first hides the dot (count 0) and then shows the icon (count 1).
  if (!icon || icon->activeSelf() == on) return;
  if (on) ToggleNotificationIcon(false);
  icon->SetActive(on);
  BadgeChanged();
}

void DeckBuilderButtonScript::ToggleNotificationIcon(bool on) {
  GameObject* icon = notificationIcon.Get();
  if (!icon || icon->activeSelf() == on) return;
  if (on) ToggleNewIcon(false);
  icon->SetActive(on);
  BadgeChanged();
}

void DeckBuilderButtonScript::BadgeChanged() {
  // The player tab counts the shown icon through its notification seam.
  if (PlayerTabScript* tab = PlayerTabScript::instance()) tab->SetNotificationCount();
}

void DeckBuilderButtonScript::ButtonHandler() {
  PanelKit::PlayTap();
  if (IsLocked()) return;
  // Opening the builder counts as having seen the new cards. The upgrade dot is not looked at
  // here; it can return at the next UpdateButton.
  ToggleNewIcon(false);
  PanelFactory::CreateDeckBuilderPanel(true);
}
