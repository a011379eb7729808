/*
 * Draws one artifact as a list row and turns its taps into upgrades, favourite changes and a
 * detail panel. BuildWidgets creates the parts, and Init then binds a record, connects the buttons
 * and the outside events, and draws everything from that record. The shared state is info_, a
 * pointer to a record that the info panel and the artifact model also work on, so handlers change
 * or read the record and redraw from it. Upgrades go through the artifact model, while favourite
 * changes go to the server and are rolled back on failure. BuildWidgets has to run before Init,
 * because Init skips any widget that does not exist yet, including its click connection.
 */
#include "artifacts/ui/ArtifactListItemScript.h"

#include <algorithm>

#include "artifacts/ArtifactModel.h"
#include "artifacts/ui/ArtifactInfoPanel.h"
#include "artifacts/ui/ArtifactUiKit.h"
#include "platform/core/Time.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "player/screens/ScreenKit.h"
#include "server/ServerResponse.h"
#include "server/api/ArtifactsAPI.h"
#include "ui/NotificationModel.h"
#include "ui/ScreenBlocker.h"

namespace {

// Makes a rect object under the parent. The layer is copied by hand so the new object draws with
// whatever layer the row was put on.
platform::RectTransform* Area(const char* name, platform::GameObject* parent,
                              platform::Vector2 position, platform::Vector2 size) {
  auto* rect = platform::GameObject::Create(name, parent)->AddComponent<platform::RectTransform>();
  rect->sizeDelta = size;
  rect->anchoredPosition = position;
  rect->gameObject()->SetLayer(parent->layer());
  return rect;
}

RichTextLabel* Text(const char* name, platform::GameObject* parent, platform::Vector2 position,
                    platform::Vector2 size) {
  return Area(name, parent, position, size)->gameObject()->AddComponent<RichTextLabel>();
}

}  // namespace

// Positions are in the row's own units. With centred rects the 10.4 wide plate runs from -5.2 to
// 5.2, the icon from -5.15 to -4.05 and the upgrade button from 2.6 to 5.0, so moving or widening
// one part means checking its neighbours. The local z offsets layer the parts: the plate lies at
// 0.05, the picture at -0.1, the tier badge at -0.15 and the flash in front at -0.3.
void ArtifactListItemScript::BuildWidgets() {
  platform::GameObject* go = gameObject();
  // The row's plate, under everything the row draws, as the other tabs' rows stand on theirs.
  platform::RectTransform* plate = Area("Plate", go, {0, 0}, {10.4f, 1.3f});
  plate->transform()->SetLocalPosition({0, 0, 0.05f});
  platform::Sprite* plateSprite =
      ScreenKit::Sliced(plate->gameObject(), "HUDCollection", "listRow", {10.3f, 1.3f}, {0.5f, 0.5f});
  platform::RectTransform* iconArea = Area("Icon", go, {-4.6f, 0}, {1.1f, 1.1f});
  icon = ArtifactUiKit::AddIcon(iconArea->gameObject(), {0, 0, -0.1f}, 1.1f);
  // The tier badge on the picture's lower right corner, hidden until a tier is drawn on it.
  tierIcon = ArtifactUiKit::AddIcon(iconArea->gameObject(), {0.4f, -0.38f, -0.15f}, 0.44f);
  tierIcon->gameObject()->SetActive(false);
  nameText = Text("Name", go, {-1.9f, 0.4f}, {4.0f, 0.5f});
  levelText = Text("Level", go, {-1.9f, 0.0f}, {4.0f, 0.4f});
  effectText = Text("Effect", go, {-1.9f, -0.4f}, {4.0f, 0.4f});
  // The name label has to exist by now, since its sorting order is the one the icon takes and the
  // other sprites copy from the icon. With equal orders, the z offsets are left to separate them.
  icon->sortingOrder = nameText->label()->sortingOrder;
  tierIcon->sortingOrder = icon->sortingOrder;
  plateSprite->sortingOrder = icon->sortingOrder;
  damageText = Text("Damage", go, {0.6f, -0.4f}, {2.2f, 0.4f});
  // The figures are smaller than the name, so a long bonus stays on its line.
  for (RichTextLabel* t : {levelText.Get(), effectText.Get(), damageText.Get()}) {
    t->label()->fontSize *= 0.7f;
    // The cap is taken after the scaling, so auto sizing can shrink a long figure but not grow it
    // back. A label that starts at size 10 ends with both size and cap at 7.
    t->label()->fontSizeMax = t->label()->fontSize;
    t->label()->enableAutoSizing = true;
  }
  platform::RectTransform* upgrade = Area("Upgrade", go, {3.8f, 0}, {2.4f, 1});
  upgradeButton = upgrade->gameObject()->AddComponent<platform::Button>();
  platform::GameObject* face = platform::GameObject::Create("Face", upgrade->gameObject());
  face->SetLayer(go->layer());
  face->transform()->SetLocalPosition({0, 0, 0.02f});
  upgradeButtonSprite =
      ScreenKit::Sliced(face, "UICollection", "grayButtonBig", {2.4f, 1.0f}, {0.5f, 0.5f});
  upgradeButtonSprite->sortingOrder = icon->sortingOrder;
  costText = Text("Cost", upgrade->gameObject(), {0, 0}, {2.4f, 1});
  platform::RectTransform* favourite = Area("Favourite", go, {1.9f, 0.2f}, {0.8f, 0.8f});
  favouriteButton = favourite->gameObject()->AddComponent<platform::Button>();
  favouriteText = Text("FavouriteIcon", favourite->gameObject(), {0, 0}, {0.8f, 0.8f});
  platform::RectTransform* info = Area("Info", go, {1.9f, -0.4f}, {0.8f, 0.5f});
  infoButton = info->gameObject()->AddComponent<platform::Button>();
  platform::GameObject* infoFace = platform::GameObject::Create("InfoIcon", info->gameObject());
  infoFace->SetLayer(go->layer());
  infoFace->transform()->SetLocalPosition({0, 0, -0.05f});
  ScreenKit::Box(infoFace, "HUDCollection", "InfoButton", {0.45f, 0.45f}, platform::Color::White())
      ->sortingOrder = icon->sortingOrder;
  platform::GameObject* flashGO = platform::GameObject::Create("Flash", go);
  flashGO->SetLayer(go->layer());
  flashGO->transform()->SetLocalPosition({0, 0, -0.3f});
  auto* sprite = flashGO->AddComponent<platform::Sprite>();
  sprite->size = {10.4f, 1.36f};
  // Fully transparent at rest; the flash routine only changes this colour and never toggles the
  // object.
  sprite->color = {0, 0, 0, 0};
  sprite->showName = false;
  flash = sprite;
}

// Can be called again to show another record. The handlers read info_ when they fire, so the
// connections made on the first call serve the new record too, and connecting again would make one
// tap run its handler twice.
void ArtifactListItemScript::Init(ArtifactInfo* info) {
  // Has to be read before the assignment below, which would make every call look like a repeat.
  const bool first = info_ == nullptr;
  info_ = info;
  if (first) {
    if (platform::Button* button = upgradeButton.Get()) {
      connections_.push_back(button->onClick.Connect([this] { UpdateButtonHandler(); }));
    }
    if (platform::Button* button = favouriteButton.Get()) {
      connections_.push_back(button->onClick.Connect([this] { FavouriteButtonHandler(); }));
    }
    if (platform::Button* button = infoButton.Get()) {
      connections_.push_back(button->onClick.Connect([this] { InfoButtonHandler(); }));
    }
    SubscribeSources();
  }
  UpdateText();
  UpdateUpgradeButton();
  UpdateFavoriteIcon();
  UpdateTier();
}

// Clearing first keeps a repeated call from doubling the subscriptions.
void ArtifactListItemScript::SubscribeSources() {
  sourceConnections_.clear();
  if (ArtifactModel* model = ArtifactModel::instance()) {
    sourceConnections_.push_back(model->artifactMultiUpgradeQueuedDelegate.Connect(
        [this](const std::vector<ArtifactID>& ids) {
          // The event carries a whole batch of ids, so each row looks for its own and flashes only
          // if it is in there.
          if (info_ && std::find(ids.begin(), ids.end(), info_->artifactID) != ids.end()) {
            RestartFlash();
          }
        }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    // The new amount is ignored, because the button update asks the wallet itself. This keeps the
    // face right when relics are gained or spent elsewhere.
    sourceConnections_.push_back(
        player->wallet().RelicChangedDelegate.Connect([this](ZVDouble) { UpdateUpgradeButton(); }));
  }
}

ZVDouble ArtifactListItemScript::Currency() const {
  PlayerModel* player = PlayerModel::instance();
  return player ? player->wallet().relics() : ZVDouble::Zero;
}

// Without a player nothing is affordable, which turns the button grey and stops the upgrade.
bool ArtifactListItemScript::CanSpendRelics(const ZVDouble& cost) const {
  PlayerModel* player = PlayerModel::instance();
  return player && player->wallet().CanSpendRelics(cost);
}

void ArtifactListItemScript::PerformUpgrade() {
  if (ArtifactModel* model = ArtifactModel::instance(); model && info_) {
    model->UpgradeArtifact(info_->artifactID);
  }
}

void ArtifactListItemScript::RefreshFavourites() {
  if (ArtifactModel* model = ArtifactModel::instance()) model->RefreshFavourites();
}

void ArtifactListItemScript::PerformCreateInfoPanel(std::function<void(PanelScript*)> close) {
  if (info_) PanelFactory::CreateArtifactInfoPanel(info_->artifactID, false, std::move(close));
}

std::string ArtifactListItemScript::TextSprite() const {
  return ZVConst::TEXT_SPRITE_RELIC();
}

BonusType ArtifactListItemScript::BonusDamageType() const {
  return BonusType::ArtifactDamage;
}

// The connected lambdas hold a bare pointer to this row, so they have to be cut before it goes
// away.
void ArtifactListItemScript::OnDestroy() {
  connections_.clear();
  sourceConnections_.clear();
}

void ArtifactListItemScript::UpdateText() {
  if (!info_) return;
  ArtifactUiKit::SetArtifactIcon(icon.Get(), info_->artifactID);
  BonusModel* bonuses = BonusModel::instance();
  if (RichTextLabel* t = nameText.Get()) {
    t->SetText(info_->GetLocalizedName());
  }
  if (RichTextLabel* t = levelText.Get()) t->SetText(info_->GetLevelString());
  // Without a bonus model the label keeps its previous text.
  if (RichTextLabel* t = effectText.Get(); t && bonuses) {
    t->SetText(bonuses->GetBonusDisplayString(info_->totalEffectBonus, info_->bonusType, ""));
  }
  if (RichTextLabel* t = damageText.Get()) {
    // The bonus is stored as a fraction, so 0.5 is shown as 50%.
    t->SetText(ZVTool::ShowDoubleInShortString(info_->totalDamageBonus * ZVDouble(100)) + "%");
  }
}

void ArtifactListItemScript::UpdateTier() {
  if (info_) ArtifactUiKit::SetTierBadge(tierIcon.Get(), info_->Tier, info_->IsEnchanted());
}

void ArtifactListItemScript::UpdateUpgradeButton() {
  if (!info_) return;
  // Choosing the face comes before the label for a reason: ArtifactIsUpgradable refreshes the
  // record's cost figures, and the label below reads the levels and cost from that refresh.
  if (platform::Sprite* face = upgradeButtonSprite.Get()) {
    face->SetSprite(platform::SpriteCollection::Get("UICollection"),
                    ArtifactIsUpgradable() ? "ButtonPurpleBig" : "grayButtonBig");
  }
  RichTextLabel* t = costText.Get();
  if (!t) return;
  if (info_->isMaxed()) {
    t->SetText(LocalizationModel::GetLocalizedString("MAX"));
    return;
  }
  t->SetText("+" + ZVTool::ShowDoubleInShortString(info_->multiUpgradeLevels) + " " +
             TextSprite() + " " + ZVTool::ShowDoubleInShortString(info_->multiUpgradeCost));
}

void ArtifactListItemScript::UpdateFavoriteIcon() {
  if (RichTextLabel* t = favouriteText.Get(); t && info_) {
    t->SetText(info_->Favourite ? "<sprite name=iconFavouriteArtifact>"
                                : "<sprite name=iconFavouriteArtifactOff>");
  }
}

// More than a query, since it recalculates the record's costs before judging them. A maxed
// artifact is refused before any price is compared.
bool ArtifactListItemScript::ArtifactIsUpgradable() const {
  if (!info_) return false;
  info_->RefreshCostInfo();
  if (info_->isMaxed()) return false;
  // The larger of the two costs has to be affordable. With a multi cost of 0 and a minimum of 50
  // the wallet is asked for 50; with 300 and 50 it is asked for 300.
  const ZVDouble cost = info_->multiUpgradeCost > info_->minUpgradeCost ? info_->multiUpgradeCost
                                                                        : info_->minUpgradeCost;
  return CanSpendRelics(cost);
}

// The grey face is only a picture and the button still takes taps, so affordability is checked
// again here. Text and button are redrawn afterwards, because the upgrade can change the level,
// the bonuses and the next price.
void ArtifactListItemScript::UpdateButtonHandler() {
  if (!ArtifactIsUpgradable()) return;
  PerformUpgrade();
  RestartFlash();
  UpdateText();
  UpdateUpgradeButton();
}

void ArtifactListItemScript::InfoButtonHandler() {
  if (!info_) return;
  // The panel flips the flag on the same record, so the value from before it opens is kept for
  // comparison. Flipping twice, from off to on and back, ends equal to it and sends nothing.
  const bool before = info_->Favourite;
  // The panel can outlive the row, so the callback holds a handle and gives up if the row is gone.
  platform::Handle<ArtifactListItemScript> self(this);
  PerformCreateInfoPanel([self, before](PanelScript*) {
    ArtifactListItemScript* row = self.Get();
    if (!row || !row->info_) return;
    if (row->info_->Favourite != before && row->info_->isUnlocked()) {
      row->ToggleFavouriteOnServer(true);
    }
  });
}

// Stops the running fade first; otherwise two routines would write the same colour and the flash
// would flicker.
void ArtifactListItemScript::RestartFlash() {
  if (flashRoutine_) StopRoutine(flashRoutine_);
  flashRoutine_ = StartRoutine(UpgradeAnimation());
}

// Shows the flash at 0.7 alpha, then fades it evenly over half a second. At 0.25 seconds the alpha
// is 0.7 * (1 - 0.5) = 0.35. The sprite is fetched again after each wait because it may be
// destroyed in between.
platform::Routine ArtifactListItemScript::UpgradeAnimation() {
  platform::Sprite* sprite = flash.Get();
  if (!sprite) co_return;
  sprite->color = {1, 1, 1, 0.7f};
  co_await platform::EndOfFrame{};
  constexpr float kFade = 0.5f;
  float timer = 0;
  while (timer < kFade) {
    if (platform::Sprite* s = flash.Get()) s->color = {1, 1, 1, 0.7f * (1 - std::clamp(timer / kFade, 0.0f, 1.0f))};
    co_await platform::NextFrame{};
    timer += platform::Time::deltaTime();
  }
  // The last pass of the loop runs just short of the full time and leaves a faint tint, which this
  // clears.
  if (platform::Sprite* s = flash.Get()) s->color = {0, 0, 0, 0};
}

void ArtifactListItemScript::OnDisable() {
  // An interrupted flash never stays on screen.
  if (platform::Sprite* s = flash.Get()) s->color = {0, 0, 0, 0};
}

void ArtifactListItemScript::FavouriteButtonHandler() {
  if (!info_) return;
  // The flag is flipped before the call because the request sends the record's current value. The
  // icon keeps its old look until the server agrees.
  info_->Favourite = !info_->Favourite;
  ToggleFavouriteOnServer(false);
}

// Expects the record to hold the wanted value already, as both callers arrange. The sort choice is
// only handed on to the FavouriteEvent listeners: false for a tap on the row, true after the info
// panel closes.
void ArtifactListItemScript::ToggleFavouriteOnServer(bool sortArtifactList) {
  if (!info_) return;
  const int block = ScreenBlocker::Add(true, 0.5f);
  const ArtifactID id = info_->artifactID;
  const bool wanted = info_->Favourite;
  ServerAPI::ArtifactFavourite(
      std::string(EnumName(id)), wanted, ServerPath(),
      [this, block, id, wanted, sortArtifactList](const ServerResponse& reply) {
        // Comes before every early return, so the screen is released on success, on failure and
        // when no record is bound.
        ScreenBlocker::Remove(block);
        if (!info_) return;
        if (!reply.IsSuccess) {
          // The request followed a flip, so the opposite of the wanted value is the earlier state.
          // If turning it on fails, wanted is true and the flag returns to false.
          info_->Favourite = !wanted;
          if (NotificationModel* toasts = NotificationModel::instance()) {
            toasts->ShowNotification(LocalizationModel::GetLocalizedString("ERROR_FAVOURITE"), 5);
          }
          platform::LogError("artifacts", reply.ErrorCode == "404"
                                              ? "Artifact not found.\nMessage:" + reply.ErrorMessage
                                              : reply.ErrorMessage);
          return;
        }
        UpdateFavoriteIcon();
        // The model's favourites are refreshed before the event, so listeners that read them see
        // the new state.
        RefreshFavourites();
        FavouriteEvent.Invoke(id, sortArtifactList);
      },
      this);
}
