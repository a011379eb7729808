/*
 * Sells salvaged artifacts back: a list entry opens a panel whose rows each offer one artifact.
 * The entry, the rows and the panel take their model, currency and texts from an ArtifactKind, so
 * one code path serves regular and seasonal artifacts. A confirmed press in a row only calls the
 * model; the model's events then reprice the rows and let the panel redraw or remove the bought
 * one. The handlers capture this, so the connections are kept in members and cleared in OnDestroy.
 * Rows are built only once the model has synced.
 */
#include "artifacts/ui/SalvagedArtifactPanelScript.h"

#include "artifacts/ui/ArtifactUiKit.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "player/bonus/BonusModel.h"
#include "player/model/CurrencyAccount.h"
#include "platform/ui/RectTransform.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"

namespace Kit = ArtifactUiKit;
using platform::GameObject;

namespace {

// `refresh` after every discovery and enchantment of the model, single or bulk.
void OnEveryPurchase(ArtifactModelBase& model, std::vector<platform::Connection>& connections,
                     const std::function<void()>& refresh) {
  // Each of the four connections holds its own copy of refresh, which outlives this call. Whatever
  // refresh captures must therefore last as long as the connections do.
  connections.push_back(
      model.artifactUnlockedDelegate.Connect([refresh](ArtifactInfo*, bool) { refresh(); }));
  connections.push_back(
      model.artifactEnchantedDelegate.Connect([refresh](ArtifactInfo*) { refresh(); }));
  // The two bulk events have the same type, so one loop connects both.
  for (platform::Event<std::vector<ArtifactInfo*>>* e :
       {&model.artifactBulkUnlockedDelegate, &model.artifactBulkEnchantedDelegate}) {
    connections.push_back(e->Connect([refresh](std::vector<ArtifactInfo*>) { refresh(); }));
  }
}

}  // namespace

// The entry.

void ArtifactSalvageListItem::Awake() {
  if (ArtifactModelBase* model = kind.model()) {
    // A salvage or a disenchantment puts something new on offer, so it lights the mark as well.
    // Purchases, syncs and language changes only redraw the entry.
    auto lit = [this](ArtifactInfo*) {
      UpdateListItem();
      ShowNewIcons(true);
    };
    connections_.push_back(model->artifactSalvagedDelegate.Connect(lit));
    connections_.push_back(model->artifactDisenchantedDelegate.Connect(lit));
    auto refresh = [this] { UpdateListItem(); };
    OnEveryPurchase(*model, connections_, refresh);
    connections_.push_back(model->artifactsSyncedDelegate.Connect(refresh));
  }
  if (LocalizationModel* texts = LocalizationModel::instance) {
    connections_.push_back(
        texts->LanguageChangedDelegate.Connect([this](Language) { UpdateListItem(); }));
  }
}

void ArtifactSalvageListItem::OnDestroy() {
  connections_.clear();
  click_ = {};
}

// Has to run before the entry can show anything, since UpdateListItem returns early while root is
// empty. The root is the entry's own object, so hiding it hides the whole entry.
void ArtifactSalvageListItem::BuildWidgets() {
  GameObject* go = gameObject();
  root = go;
  titleText = Kit::AddText(go, "Title", {-1.4f, 0.25f, -0.1f}, {6.8f, 0.4f}, 0.26f);
  descText = Kit::AddText(go, "Description", {-1.4f, -0.2f, -0.1f}, {6.8f, 0.4f}, 0.2f);
  button = Kit::AddButton(go, "Button", {3.6f, 0, -0.1f}, {2.6f, 0.8f},
                          Kit::ButtonTint("buttonTealBig"), &buttonText);
  GameObject* mark = GameObject::Create("New", go);
  mark->transform()->SetLocalPosition({4.8f, 0.35f, -0.2f});
  newIcons.push_back(mark);
  Kit::AddText(mark, "Dot", {0, 0, 0}, {0.3f, 0.3f}, 0.26f)->SetText("<color=#FF4040>●</color>");
  if (platform::Button* b = button.Get()) {
    click_ = b->onClick.Connect([this] { ButtonHandler(); });
  }
  // The mark starts dark and is lit by the next salvage or disenchantment event; artifacts that
  // were already waiting when the entry was built do not light it.
  ShowNewIcons(false);
}

int ArtifactSalvageListItem::GetSalvagedOrDisenchantedCount() const {
  ArtifactModelBase* model = kind.model();
  return model ? model->GetSalvagedOrDisenchantedCount() : 0;
}

void ArtifactSalvageListItem::UpdateListItem() {
  const int count = GetSalvagedOrDisenchantedCount();
  GameObject* box = root.Get();
  if (!box) return;
  // Buying back the last waiting artifact brings the count to 0 and the entry disappears. Its
  // connections stay until OnDestroy, so a later salvage that raises the count to 1 shows it
  // again.
  if (count < 1) {
    box->SetActive(false);
    return;
  }
  box->SetActive(true);
  Kit::SetText(titleText, Kit::L(kind.salvage.entryTitle));
  Kit::SetText(descText, LocalizationModel::GetLocalizedStringFormat(kind.salvage.entryDesc, count));
  Kit::SetText(buttonText, Kit::L(kind.salvage.entryButton));
}

void ArtifactSalvageListItem::ShowNewIcons(bool shown) {
  for (const platform::Handle<GameObject>& icon : newIcons) {
    if (GameObject* g = icon.Get()) g->SetActive(shown);
  }
}

void ArtifactSalvageListItem::ButtonHandler() {
  Kit::PlayTap();
  PanelFactory::CreateSalvagedArtifactPanel(kind);
  // Opening the panel counts as having seen the news, whether or not something is bought there.
  ShowNewIcons(false);
}

// The row.

ZVDouble SalvagedArtifactListItemScript::NextCost() const {
  // The price belongs to the model and not to the artifact: all rows of a kind show the same one,
  // and a purchase in one row can change it for the others. Without a model it is zero.
  ArtifactModelBase* model = kind.model();
  return model ? model->nextArtifactCost : ZVDouble::Zero;
}

void SalvagedArtifactListItemScript::BuildWidgets() {
  GameObject* go = gameObject();
  auto* box = go->AddComponent<platform::Sprite>();
  box->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  // The box is 0.1 shorter than the row. At the 0.9 scale the panel gives its rows, that leaves a
  // gap of 0.09 between neighbours.
  box->size = {5.2f, kHeight - 0.1f};
  box->color = {0.22f, 0.24f, 0.32f, 1};
  box->showName = false;
  box->sortingOrder = PanelTemplates::kPanelSortingOrder;
  // The picture on the left, the texts beside it.
  icon = Kit::AddIcon(go, {-2.2f, 0, -0.1f}, 0.75f);
  tierIcon = Kit::AddIcon(go, {-1.92f, -0.27f, -0.15f}, 0.32f);
  tierIcon->gameObject()->SetActive(false);
  nameText = Kit::AddText(go, "Name", {-0.3f, 0.35f, -0.1f}, {3.0f, 0.3f}, 0.2f);
  levelText = Kit::AddText(go, "Level", {-0.3f, 0.08f, -0.1f}, {3.0f, 0.26f}, 0.16f);
  damageText = Kit::AddText(go, "Damage", {-0.3f, -0.17f, -0.1f}, {3.0f, 0.26f}, 0.16f);
  effectText = Kit::AddText(go, "Effect", {-0.3f, -0.4f, -0.1f}, {3.0f, 0.26f}, 0.16f);
  button = Kit::AddButton(go, "Button", {1.85f, 0, -0.1f}, {1.4f, 0.8f},
                          Kit::ButtonTint("grayButtonBig"), &buttonText);
  if (RichTextLabel* t = buttonText.Get()) {
    // The caption sits above the button's middle in a smaller font, leaving the lower half to the
    // price label added below.
    t->transform()->SetLocalPosition({0, 0.15f, -0.1f});
    t->label()->fontSize = 0.18f;
  }
  if (platform::Button* b = button.Get()) {
    costText = Kit::AddText(b->gameObject(), "Cost", {0, -0.18f, -0.1f}, {1.3f, 0.3f}, 0.16f);
  }
}

void SalvagedArtifactListItemScript::Start() {
  // The click is connected here and not in BuildWidgets, so the button must exist by the time
  // Start runs; BuildRows calls BuildWidgets right after adding the row.
  if (platform::Button* b = button.Get()) {
    click_ = b->onClick.Connect([this] { ButtonPressed(); });
  }
  SubscribeSources();
  if (LocalizationModel* texts = LocalizationModel::instance) {
    connections_.push_back(
        texts->LanguageChangedDelegate.Connect([this](Language) { UpdateTexts(); }));
  }
}

void SalvagedArtifactListItemScript::SubscribeSources() {
  // The currency's event comes first: a kind without one leaves the row unsubscribed from the
  // purchases too.
  platform::Event<ZVDouble>* currencyChanged = kind.currency.Changed();
  if (!currencyChanged) return;
  connections_.push_back(currencyChanged->Connect([this](ZVDouble) { UpdateButton(); }));
  ArtifactModelBase* model = kind.model();
  if (!model) return;
  // A purchase can move the shared price, so the row redraws both its cost and its button. A
  // change of the balance leaves the price alone and needs only the button.
  OnEveryPurchase(*model, connections_, [this] {
    UpdateCostText();
    UpdateButton();
  });
}

void SalvagedArtifactListItemScript::OnDestroy() {
  connections_.clear();
  click_ = {};
}

// May be called again on a living row, as OnRediscovered does, so everything shown is worked out
// afresh from info. The order matters: iconSprite has to be set before UpdateTexts, which makes
// the name's text key from it, and hasVisualData before UpdateTier. The row keeps the pointer, so
// info must outlive it.
void SalvagedArtifactListItemScript::Init(ArtifactInfo* info) {
  artifactInfo = info;
  if (!info) return;
  ArtifactModelBase* model = kind.model();
  const ArtifactTierVisualData* visual = model ? model->GetArtifactVisualData(*info) : nullptr;
  // The visual data is copied into the row. When the model has none, the old copy stays but the
  // flag keeps UpdateTier from using it.
  hasVisualData = visual != nullptr;
  if (visual) tierVisualData = *visual;
  iconSprite = std::string(EnumName(info->artifactID));
  Kit::SetArtifactIcon(icon.Get(), info->artifactID);
  UpdateCostText();
  UpdateButton();
  UpdateTexts();
  UpdateTier();
}

void SalvagedArtifactListItemScript::UpdateCostText() {
  Kit::SetText(costText, kind.currency.TextSprite() + " " +
                             ZVTool::ShowDoubleInShortString(ZVDouble::Floor(NextCost())));
}

void SalvagedArtifactListItemScript::UpdateButton() {
  // An exact match is enough: a balance of 50 pays a cost of 50.
  const bool affordable = !(kind.currency.Balance() < NextCost());
  const bool owned = artifactInfo && artifactInfo->isUnlocked();
  // Affordability is decided first, so gray wins over both other colours. Yellow then stands for
  // an enchantment and teal for an artifact to be bought back.
  buttonSprite = !affordable ? "grayButtonBig" : owned ? "buttonYellowBig" : "buttonTealBig";
  if (platform::Button* b = button.Get()) {
    b->interactable = affordable;
    if (auto* s = b->gameObject()->GetComponent<platform::Sprite>()) {
      s->color = Kit::ButtonTint(buttonSprite);
    }
  }
}

void SalvagedArtifactListItemScript::UpdateTexts() {
  if (!artifactInfo) return;
  // An artifact that is still unlocked is on this list for its lost enchantment, so the row offers
  // to enchant it. One that is not unlocked is offered itself.
  const bool owned = artifactInfo->isUnlocked();
  Kit::SetText(buttonText, Kit::L(owned ? "ARTIFACT_ENCHANT" : "PURCHASE"));
  plainBorderShown = !owned;
  enchantedBorderShown = owned;
  // An artifact that is not owned is shown at level 1 with its base damage bonus, an owned one
  // with its present level and total.
  const ZVDouble level = owned ? artifactInfo->level : ZVDouble(1);
  const ZVDouble damage = owned ? artifactInfo->totalDamageBonus
                                : ZVDouble(artifactInfo->baseDamageBonus);
  std::string name = Kit::L("ARTIFACT_NAME_" + iconSprite);
  Kit::SetText(levelText, artifactInfo->GetLevelString(level));
  BonusModel* bonuses = BonusModel::instance();
  Kit::SetText(damageText,
               bonuses ? bonuses->GetBonusDisplayString(damage, kind.damageBonusType, "") : "");
  // The effect line stays blank for an artifact without a bonus type, or while there is no bonus
  // model to format it.
  std::string effect = " ";
  if (artifactInfo->bonusType != BonusType::None && bonuses) {
    effect = bonuses->GetBonusDisplayString(artifactInfo->GetEffectBonus(level, owned),
                                            artifactInfo->bonusType, "");
  }
  // An owned artifact already wears the enchantment's colours and sprite here, as a preview of
  // what the purchase brings back.
  if (owned) {
    effect = std::string(ZVConst::COLORHEX_ENCHANTMENT_STAT) + effect + "</color>";
    name = "<sprite name=enchant>" + std::string(ZVConst::COLORHEX_ENCHANTMENT_TITLE) + name +
           "</color>";
  }
  Kit::SetText(effectText, effect);
  Kit::SetText(nameText, name);
}

void SalvagedArtifactListItemScript::UpdateTier() {
  if (!artifactInfo) return;
  const bool owned = artifactInfo->isUnlocked();
  // For a tier letter X this gives iconArtifactTierEnchanted-X when owned and iconArtifactTier-X
  // otherwise.
  tierIconSprite = std::string("iconArtifactTier") + (owned ? "Enchanted" : "") + "-" +
                   artifactInfo->TierLetter();
  Kit::SetTierBadge(tierIcon.Get(), artifactInfo->Tier, owned);
  if (hasVisualData) {
    if (RichTextLabel* t = nameText.Get()) {
      const auto& c = tierVisualData.nameColor;
      t->label()->color = {c.r, c.g, c.b, c.a};
    }
  }
}

void SalvagedArtifactListItemScript::ButtonPressed() {
  platform::Button* b = button.Get();
  // A press on a gray button ends here: interactable holds the affordability UpdateButton last
  // worked out.
  if (!artifactInfo || !b || !b->interactable) return;
  PanelModel* panels = PanelModel::instance();
  if (!panels) return;
  // Taken from the label as drawn, so an owned artifact's name brings its enchant sprite and
  // colour tags into the question.
  const std::string nameShown = nameText.Get() ? nameText->GetText() : "";
  const std::string body = LocalizationModel::GetLocalizedStringFormat(
      "SALVAGED_ARTIFACTS_CONFIRM_BODY",
      ZVTool::ShowDoubleInShortString(NextCost()) + kind.currency.TextSprite(),
      std::string(ZVConst::COLORHEX_ORANGE) + nameShown + "</color>");
  const ArtifactID id = artifactInfo->artifactID;
  const bool owned = artifactInfo->isUnlocked();
  // The answer can come after the row is gone, when the panel was closed or the list rebuilt. The
  // callback therefore holds a handle and copies of the id and the owned flag, not this or
  // artifactInfo, and does nothing once the handle is empty.
  platform::Handle<SalvagedArtifactListItemScript> self(this);
  panels->CreateSmallConfirmationPanel(
      Kit::L("SALVAGED_ARTIFACTS_CONFIRM_TITLE"), body, [self, id, owned](PanelScript*) {
        SalvagedArtifactListItemScript* row = self.Get();
        ArtifactModelBase* model = row ? row->kind.model() : nullptr;
        if (!model) return;
        // The purchase follows what the row offered when the question was asked. Nothing on screen
        // changes here; that is left to the model's events.
        if (owned) {
          model->BuyEnchantment(id);
        } else {
          model->BuyArtifact(id);
        }
      });
}

// The panel.

void SalvagedArtifactPanelScript::SetHeaderText() {
  SetTitle(kind.salvage.panelTitle);
  Kit::SetText(description, Kit::L(kind.salvage.panelDesc));
}

void SalvagedArtifactPanelScript::Awake() {
  PanelScript::Awake();
  if (platform::Event<ZVDouble>* currencyChanged = kind.currency.Changed()) {
    connections_.push_back(
        currencyChanged->Connect([this](ZVDouble amount) { UpdateBalance(amount); }));
    // These two events decide which rows stay in the list. The prices need nothing from the panel,
    // as each row has its own connections for them.
    if (ArtifactModelBase* model = kind.model()) {
      connections_.push_back(model->artifactUnlockedDelegate.Connect(
          [this](ArtifactInfo* info, bool) { OnRediscovered(info); }));
      connections_.push_back(model->artifactEnchantedDelegate.Connect(
          [this](ArtifactInfo* info) { OnReEnchanted(info); }));
    }
  }
  if (LocalizationModel* texts = LocalizationModel::instance) {
    connections_.push_back(
        texts->LanguageChangedDelegate.Connect([this](Language) { SetHeaderText(); }));
  }
}

void SalvagedArtifactPanelScript::OnDestroy() {
  PanelScript::OnDestroy();
  connections_.clear();
}

void SalvagedArtifactPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  SetHeaderText();
}

void SalvagedArtifactPanelScript::Initialize() {
  SetHeaderText();
  UpdateBalance(kind.currency.Balance());
  ArtifactModelBase* model = kind.model();
  // A model that has synced before gives its rows at once, without the loading overlay.
  if (model && model->HasSuccessfullySynced) {
    BuildContent(true);
    return;
  }
  if (GameObject* o = loadingOverlay.Get()) o->SetActive(true);
  if (GameObject* s = spinnerIcon.Get()) s->SetActive(true);
  Kit::SetText(loadingText, Kit::L("LOADING"));
  // The sync may answer after the panel was closed, so its callback goes through a handle and then
  // finds no panel to build.
  platform::Handle<SalvagedArtifactPanelScript> self(this);
  auto built = [self](bool success) {
    if (SalvagedArtifactPanelScript* panel = self.Get()) panel->BuildContent(success);
  };
  if (model) {
    model->SyncArtifactList(std::move(built));
  } else {
    // A missing model is treated like a failed sync, so the panel shows the message instead of
    // loading on.
    built(false);
  }
}

void SalvagedArtifactPanelScript::BuildContent(bool success) {
  // Both overlays are cleared first, so no earlier state shows through. On a failure the loading
  // overlay comes back without its spinner and with another text, serving as the error message.
  if (GameObject* o = loadingOverlay.Get()) o->SetActive(false);
  if (GameObject* o = emptyOverlay.Get()) o->SetActive(false);
  if (success) {
    BuildRows();
    return;
  }
  if (GameObject* o = loadingOverlay.Get()) o->SetActive(true);
  if (GameObject* s = spinnerIcon.Get()) s->SetActive(false);
  Kit::SetText(loadingText, Kit::L("INTERNET_REQUIRED"));
}

void SalvagedArtifactPanelScript::BuildRows() {
  ArtifactModelBase* model = kind.model();
  const std::vector<ArtifactInfo*> infos =
      model ? model->GetAllSalvagedArtifactInfos() : std::vector<ArtifactInfo*>{};
  if (infos.empty()) {
    ShowEmptyIfNoRows();
    return;
  }
  GameObject* holder = content.Get();
  if (!holder) return;
  for (ArtifactInfo* info : infos) {
    if (!info) continue;
    auto found = listItems.find(info->artifactID);
    // An artifact that already has a row gets a new one. The old object is destroyed and its id
    // taken out of order_, so the push below leaves each id there once.
    if (found != listItems.end()) {
      if (SalvagedArtifactListItemScript* old = found->second.Get()) {
        GameObject::Destroy(old->gameObject());
      }
      std::erase(order_, info->artifactID);
    }
    SalvagedArtifactListItemScript* row =
        GameObject::Create(kind.salvage.rowName, holder)
            ->AddComponent<SalvagedArtifactListItemScript>(kind);
    row->transform()->SetLocalScale({0.9f, 0.9f, 1});
    // The widgets must exist before Init, which fills them.
    row->BuildWidgets();
    listItems[info->artifactID] = row;
    order_.push_back(info->artifactID);
    row->Init(info);
  }
  PlaceRows();
  // The rows are made after the panel took its layer.
  Kit::MatchLayer(gameObject());
  // The bar was built hidden and is switched on once the content has at least reqScrollBarCount
  // children.
  if (holder->transform()->children().size() >= static_cast<size_t>(reqScrollBarCount)) {
    if (GameObject* bar = scrollBar.Get()) bar->SetActive(true);
  }
}

// The living rows in display order. A destroyed row can still be reachable while its destruction
// is pending, so it is left out here; otherwise it would take up a place and keep the empty
// message away.
std::vector<SalvagedArtifactListItemScript*> SalvagedArtifactPanelScript::Rows() const {
  std::vector<SalvagedArtifactListItemScript*> rows;
  for (ArtifactID id : order_) {
    auto found = listItems.find(id);
    if (found == listItems.end()) continue;
    if (SalvagedArtifactListItemScript* row = found->second.Get();
        row && !row->gameObject()->IsDestroyPending()) {
      rows.push_back(row);
    }
  }
  return rows;
}

void SalvagedArtifactPanelScript::PlaceRows() {
  // Positions are row centres, and rows are drawn at 0.9 scale. The first centre lies half a
  // scaled row below the top, at -0.45 kHeight, the next at -1.35 and the third at -2.25.
  float y = -SalvagedArtifactListItemScript::kHeight * 0.45f;
  const std::vector<SalvagedArtifactListItemScript*> rows = Rows();
  for (SalvagedArtifactListItemScript* row : rows) {
    row->transform()->SetLocalPosition({0, y, 0});
    y -= SalvagedArtifactListItemScript::kHeight * 0.9f;
  }
  // The content is as tall as its rows, so the list scrolls as far as the last one.
  if (platform::RectTransform* rect = contentRect.Get()) {
    // Three rows make 2.7 kHeight, exactly where the third one ends. With no rows the height is 0.
    rect->sizeDelta.y = SalvagedArtifactListItemScript::kHeight * 0.9f * static_cast<float>(rows.size());
  }
}

void SalvagedArtifactPanelScript::UpdateBalance(const ZVDouble& amount) {
  Kit::SetText(balanceText,
               kind.currency.TextSprite() + " " +
                   ZVTool::ShowDoubleInShortString(ZVDouble::Floor(amount)));
}

void SalvagedArtifactPanelScript::ShowEmptyIfNoRows() {
  // Does nothing while a living row is left, so it can be called after any change to the list.
  if (!Rows().empty()) return;
  // The loading overlay goes first, so its text does not stand over the empty message.
  if (GameObject* o = loadingOverlay.Get()) o->SetActive(false);
  if (GameObject* o = emptyOverlay.Get()) o->SetActive(true);
  Kit::SetText(emptyTitle, Kit::L("EMPTY"));
  Kit::SetText(emptyText, Kit::L("SALVAGED_ARTIFACTS_EMPTY"));
}

void SalvagedArtifactPanelScript::OnRediscovered(ArtifactInfo* info) {
  if (!info) return;
  auto found = listItems.find(info->artifactID);
  if (found != listItems.end()) {
    SalvagedArtifactListItemScript* row = found->second.Get();
    // An artifact that came back but still lacks its enchantment stays on offer. Its row is drawn
    // again and, the artifact now being owned, sells the enchantment.
    if (row && info->IsDisenchanted()) {
      row->Init(info);
    } else {
      if (row) GameObject::Destroy(row->gameObject());
      // The id leaves listItems and order_ together, even if the row object is already gone.
      // Placing the rest right away works because Rows skips a row that is pending destruction.
      listItems.erase(found);
      std::erase(order_, info->artifactID);
      PlaceRows();
    }
  }
  ShowEmptyIfNoRows();
}

// With the enchantment back there is nothing left to offer for this artifact, so its row goes in
// every case, without the check OnRediscovered makes.
void SalvagedArtifactPanelScript::OnReEnchanted(ArtifactInfo* info) {
  if (!info) return;
  auto found = listItems.find(info->artifactID);
  if (found != listItems.end()) {
    if (SalvagedArtifactListItemScript* row = found->second.Get()) {
      GameObject::Destroy(row->gameObject());
    }
    listItems.erase(found);
    std::erase(order_, info->artifactID);
    PlaceRows();
  }
  ShowEmptyIfNoRows();
}

namespace {

constexpr platform::Vector2 kPanelSize{5.6f, 8.6f};

GameObject* BuildSalvagedPanel(GameObject* parent, const ArtifactKind& kind) {
  // Opened before the first object is made and kept until the return, so that it covers the whole
  // tree.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create(kind.salvage.panelName, parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<SalvagedArtifactPanelScript>(kind);
  PanelTemplates::Parts parts;
  // The frame comes without yes and no buttons, as each row carries its own purchase button.
  parts.noButton = false;
  parts.size = kPanelSize;
  parts.yesButton = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // Heights count from the panel's middle. Half of 8.6 is 4.3, which puts the description at 3.25
  // and the balance at 2.8.
  const float top = kPanelSize.y / 2;
  if (RichTextLabel* d = panel->description.Get()) {
    d->transform()->SetLocalPosition({0, top - 1.05f, -0.1f});
    d->label()->size = {5.2f, 0.5f};
    d->label()->fontSize = 0.19f;
  }
  panel->balanceText = Kit::AddText(box, "Balance", {0, top - 1.5f, -0.1f}, {5, 0.36f}, 0.22f);
  // The rows scroll between the balance and the panel's foot, the bar beside them.
  const float listTop = top - 1.8f, listBottom = -top + 0.25f;
  // The list runs from 2.5 down to -4.05, so it is 6.55 high with its middle at -0.775. The scroll
  // bar takes the same height and middle to stay level with it.
  const float listHeight = listTop - listBottom, listMiddle = (listTop + listBottom) / 2;
  PanelKit::ScrollList list = PanelKit::AddVerticalScrollList(
      box, "Scroll", {0, listMiddle, -0.1f}, {kPanelSize.x - 0.4f, listHeight});
  panel->scrollView = list.view;
  panel->content = list.content;
  panel->contentRect = list.contentRect;
  GameObject* bar = PanelKit::AddScrollBar(box, "ScrollBar", {2.65f, listMiddle, -0.1f}, listHeight,
                                           list.view, PanelTemplates::kPanelSortingOrder);
  bar->SetActive(false);
  panel->scrollBar = bar;
  GameObject* loading = GameObject::Create("Loading", box);
  loading->transform()->SetLocalPosition({0, 0, -0.2f});
  panel->loadingText = Kit::AddText(loading, "Label", {0, 0.3f, 0}, {5, 0.5f}, 0.3f);
  GameObject* spinner = GameObject::Create("Spinner", loading);
  spinner->transform()->SetLocalPosition({0, -0.4f, 0});
  Kit::AddText(spinner, "Dots", {0, 0, 0}, {1, 0.5f}, 0.3f)->SetText("...");
  panel->spinnerIcon = spinner;
  // Both overlays start hidden. Initialize shows this one when it has to wait for a sync,
  // ShowEmptyIfNoRows the other when no row is left.
  loading->SetActive(false);
  panel->loadingOverlay = loading;
  GameObject* empty = GameObject::Create("Empty", box);
  empty->transform()->SetLocalPosition({0, 0, -0.2f});
  panel->emptyTitle = Kit::AddText(empty, "Title", {0, 0.35f, 0}, {5, 0.5f}, 0.32f);
  panel->emptyText = Kit::AddText(empty, "Text", {0, -0.25f, 0}, {5, 0.6f}, 0.22f);
  empty->SetActive(false);
  panel->emptyOverlay = empty;
  return root;
}

// Both kinds share one builder, and the template path under which it is registered decides the
// kind the panel is built with.
const platform::TemplateRegistration kRegular(ArtifactKind::Regular().salvage.panelTemplate,
                                              [](GameObject* p) {
                                                return BuildSalvagedPanel(p,
                                                                          ArtifactKind::Regular());
                                              });
const platform::TemplateRegistration kSeasonal(ArtifactKind::Seasonal().salvage.panelTemplate,
                                               [](GameObject* p) {
                                                 return BuildSalvagedPanel(
                                                     p, ArtifactKind::Seasonal());
                                               });

}  // namespace

SalvagedArtifactPanelScript* PanelFactory::CreateSalvagedArtifactPanel(const ArtifactKind& kind) {
  // The path and the texts come from the same kind. Initialize runs from the callback on the
  // finished panel, because it fills widgets the builder has made.
  return Open<SalvagedArtifactPanelScript>(
      {.path = kind.salvage.panelTemplate},
      [](SalvagedArtifactPanelScript& panel) { panel.Initialize(); });
}

SalvagedArtifactPanelScript* PanelFactory::CreateSalvagedSeasonalArtifactPanel() {
  return CreateSalvagedArtifactPanel(ArtifactKind::Seasonal());
}
