/*
 * Drives the upgrade-all button and the notification dot, both redrawn from the card model through
 * the same set of event connections. A tap keeps the present levels, sends one request and locks
 * the button. The reply unlocks it, opens the summary with the kept card levels, and hands the
 * kept raid level to the XP animation when that summary closes.
 */
#include "raid/cards/ui/UpgradeAllRaidCardsButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Button.h"
#include "raid/cards/RaidCardController.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/RaidTraitModel.h"
#include "raid/cards/ui/RaidCardUpgradeSummaryPanel.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

namespace {

// Works for any component with a Refresh that can be called here. The handlers hold a bare
// pointer, so the owner must clear its connections when destroyed; without a card model nothing is
// connected.
template <class T>
void ConnectRefresh(T* self, std::vector<platform::Connection>& connections) {
  RaidCardModel* model = RaidCardModel::instance();
  if (!model) return;
  connections.push_back(model->RaidCardsAddedDelegate.Connect([self](RaidCardID, int) { self->Refresh(); }));
  connections.push_back(model->RaidCardLevelUpDelegate.Connect([self](RaidCardID, int, int) { self->Refresh(); }));
  connections.push_back(model->RaidDecksLoadedDelegate.Connect([self] { self->Refresh(); }));
  // A card list or an upgrade reply replaces the counters.
  connections.push_back(model->RaidCardInfoChangedDelegate.Connect([self](const std::set<RaidCardID>&) { self->Refresh(); }));
}

bool CanUpgrade() {
  const RaidCardModel* model = RaidCardModel::instance();
  return model && model->CanUpgradeAllRaidSkills();
}

}  // namespace

void UpgradeAllRaidCardsButton::Awake() {
  if (platform::Button* b = button.Get()) connections_.push_back(b->onClick.Connect([this] { OnClick(); }));
  ConnectRefresh(this, connections_);
}

void UpgradeAllRaidCardsButton::Start() { Refresh(); }

void UpgradeAllRaidCardsButton::OnDestroy() { connections_.clear(); }

void UpgradeAllRaidCardsButton::Refresh() {
  // An outstanding request keeps the button off even while the model still reports a possible
  // upgrade.
  const bool can = CanUpgrade() && !waiting_;
  if (platform::Sprite* s = buttonSprite.Get())
    s->SetSprite(platform::SpriteCollection::Get("RaidCardCollection"), can ? "buttonGreenSmall" : "buttonLightGrayDisabled");
  if (platform::Button* b = button.Get()) b->interactable = can;
  PanelKit::SetText(buttonText, PanelKit::L("UPGRADE_ALL"));
}

void UpgradeAllRaidCardsButton::OnClick() {
  RaidCardModel* model = RaidCardModel::instance();
  platform::Button* b = button.Get();
  // Checked here too because OnClick is public; the waiting flag holds the rule of one request
  // even when no button part is set.
  if (!model || (b && !b->interactable) || waiting_) return;
  PanelKit::PlayTap();
  // Card levels and raid level are both read before the request, because the reply may change
  // them.
  keptLevels_ = model->GetRaidCardLevelsDict();
  const RaidTraitModel* traits = RaidTraitModel::instance();
  keptRaidLevel_ = traits ? traits->PlayerRaidLevel() : 0;
  // One request at a time: the button stays off until the reply.
  waiting_ = true;
  Refresh();
  // The reply may arrive after this component is gone; the handle then gives null, and no summary
  // opens.
  platform::Handle<UpgradeAllRaidCardsButton> self(this);
  model->UpgradeAllRaidSkills([self] {
    UpgradeAllRaidCardsButton* button = self.Get();
    if (!button) return;
    button->waiting_ = false;
    // Copied out because the close callback may run after the button is destroyed.
    const int kept = button->keptRaidLevel_;
    if (RaidCardUpgradeSummaryPanel* summary = PanelFactory::CreateRaidCardUpgradeSummaryPanel(button->keptLevels_)) {
      summary->SetCloseCallback("UpgradeAllRaidCardsButton", [kept](PanelScript*) {
        if (RaidCardController* controller = RaidCardController::instance()) controller->PlayRaidXPAnimation(kept, 0);
      });
    }
    button->Refresh();
  });
}

UpgradeAllRaidCardsButton* UpgradeAllRaidCardsButton::Build(platform::GameObject* parent, platform::Vector3 at,
                                                            platform::Vector2 size) {
  // Awake connects the click only if the button handle is set by then, so the handles are filled
  // while it is deferred.
  platform::DeferAwakeScope defer;
  platform::GameObject* go = PanelTemplates::AddButton(parent, "UpgradeAll", at, size, platform::Color::White());
  auto* script = go->AddComponent<UpgradeAllRaidCardsButton>();
  script->button = go->GetComponent<platform::Button>();
  script->buttonSprite = go->GetComponent<platform::Sprite>();
  script->buttonText = go->GetComponentInChildren<RichTextLabel>();
  return script;
}

void UpgradeAllRaidCardsNotification::Awake() { ConnectRefresh(this, connections_); }

void UpgradeAllRaidCardsNotification::Refresh() { PanelKit::Show(notification, CanUpgrade()); }
