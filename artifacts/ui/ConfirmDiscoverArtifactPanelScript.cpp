/*
 * Asks the player to confirm spending relics on the next artifact or enchantment, singly or in
 * bulk, and previews what may come out. BuildConfirmPanel assembles the parts, Awake connects
 * them, and Start draws them once from the model. The buttons ask the model again when tapped and
 * start the purchase; the model's unlock and enchant events then close the panel. A second
 * component, ArtifactDiscoveryCountText, keeps a progress label up to date from the same model.
 */
#include "artifacts/ui/ConfirmDiscoverArtifactPanelScript.h"

#include <algorithm>

#include "artifacts/ArtifactModel.h"
#include "artifacts/ui/ArtifactUiKit.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "server/ServerLoadState.h"
#include "ui/NotificationModel.h"
#include "ui/PanelFactory.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"

namespace Kit = ArtifactUiKit;

namespace {

// The cost is rounded up before it is shortened, so 10.2 is shown as 11 and not as a price that
// would fall short.
std::string Price(const ZVDouble& cost) {
  return std::string(ZVConst::TEXT_SPRITE_RELIC()) +
         ZVTool::ShowDoubleInShortString(ZVDouble::Ceiling(cost));
}

// Does nothing when the button is gone or carries no sprite.
void Tint(const platform::Handle<platform::Button>& button, const std::string& sprite) {
  if (platform::Button* b = button.Get()) {
    if (auto* s = b->gameObject()->GetComponent<platform::Sprite>()) {
      s->color = Kit::ButtonTint(sprite);
    }
  }
}

}  // namespace

// One less than the model's next-purchasable number, capped by the artifacts still available: 6
// with 3 available gives min(5, 3) = 3. Without a model it is 0.
int ConfirmDiscoverArtifactPanelScript::NextNumArtifactPurchasable() const {
  ArtifactModel* m = ArtifactModel::instance();
  return m ? std::min(m->GetNumberOfNextPurchasableArtifacts() - 1, m->GetAvailableArtifactCount())
           : 0;
}

// The same reckoning as for artifacts, capped by the enchantments still available.
int ConfirmDiscoverArtifactPanelScript::NextNumArtifactEnchantable() const {
  ArtifactModel* m = ArtifactModel::instance();
  return m ? std::min(m->GetNumberOfNextPurchasableArtifacts() - 1, m->GetAvailableEnchantCount())
           : 0;
}

// The size of a bulk purchase. Artifacts come first; enchantments count only once nothing is left
// to discover or there is no model, and then the result is 0. Draw uses it for the label and price
// and the bulk handler for its check, so the two agree while the model stays unchanged.
int ConfirmDiscoverArtifactPanelScript::Count() const {
  ArtifactModel* m = ArtifactModel::instance();
  return m && m->HasDiscoverableArtifacts() ? NextNumArtifactPurchasable()
                                            : NextNumArtifactEnchantable();
}

// The button handles must be filled by now, as an empty one is skipped and its taps would go
// nowhere; BuildConfirmPanel holds Awake back for this reason.
void ConfirmDiscoverArtifactPanelScript::Awake() {
  PanelScript::Awake();
  if (platform::Button* b = discoverButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { DiscoverButtonHandler(); }));
  }
  if (platform::Button* b = bulkDiscoverButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { BulkDiscoverButtonHandler(); }));
  }
  if (platform::Button* b = topCloseButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { BigCloseButtonHandler(); }));
  }
  ArtifactModel* model = ArtifactModel::instance();
  if (!model) return;
  // The buy handlers do not close the panel themselves. It goes when the model reports an unlock
  // or an enchantment, wherever that was started, so a purchase that raises none of these events
  // leaves it open.
  auto close = [this] { DestroyPanel(); };
  connections_.push_back(
      model->artifactUnlockedDelegate.Connect([close](ArtifactInfo*, bool) { close(); }));
  connections_.push_back(model->artifactEnchantedDelegate.Connect([close](ArtifactInfo*) { close(); }));
  for (platform::Event<std::vector<ArtifactInfo*>>* e :
       {&model->artifactBulkUnlockedDelegate, &model->artifactBulkEnchantedDelegate}) {
    connections_.push_back(e->Connect([close](std::vector<ArtifactInfo*>) { close(); }));
  }
}

void ConfirmDiscoverArtifactPanelScript::OnDestroy() {
  PanelScript::OnDestroy();
  // The model's events can fire after this panel is gone, and the handlers hold a bare this.
  connections_.clear();
}

void ConfirmDiscoverArtifactPanelScript::Start() {
  PanelScript::Start();
  Draw();
}

// Fills in the texts, button looks and preview grid from the model's present state. Cells are
// added to the grid without removing earlier ones, so this is to run once per panel, as Start
// does.
void ConfirmDiscoverArtifactPanelScript::Draw() {
  ArtifactModel* model = ArtifactModel::instance();
  if (!model) return;
  const bool challenge = ZVConst::IsInChallengeMode();
  challengeImageShown = challenge;
  Kit::SetText(artifactImage, challenge ? "<sprite name=relic_ct>" : "<sprite name=relic>");
  const std::string price = Price(model->nextArtifactCost);
  Kit::SetText(discoverPriceText, price);
  // This answer sets the verb, the button colour and the spending text; the preview text and the
  // grid go by DidDiscoverAll further down.
  const bool enchant = model->CanDiscoverEnchant();
  const int count = Count();
  const std::string verb = Kit::L(enchant ? "ARTIFACT_ENCHANT" : "DISCOVER");
  const std::string sprite = enchant ? "buttonYellowBig" : "buttonTealBig";
  if (platform::Button* bulk = bulkDiscoverButton.Get()) {
    // A bulk of one would only repeat the single button, so at least two are needed, and challenge
    // mode as well.
    const bool showBulk = challenge && count > 1;
    bulk->gameObject()->SetActive(showBulk);
    // A lone discover button sits in the middle.
    if (platform::Button* single = discoverButton.Get()) {
      platform::Vector3 at = single->transform()->localPosition();
      // 1.3 mirrors the bulk button, which is built at -1.3; height and depth stay as they were.
      single->transform()->SetLocalPosition({showBulk ? 1.3f : 0.0f, at.y, at.z});
    }
    if (showBulk) {
      Kit::SetText(bulkDiscoverPriceText,
                   Price(model->GetBulkCostOfNextPurchasableArtifacts(count)));
      Kit::SetText(bulkDiscoverCountText, verb + " <color=#FAF000>x" + std::to_string(count) +
                                              "</color>");
      bulkDiscoverButtonSprite = sprite;
      Tint(bulkDiscoverButton, sprite);
    }
  }
  Kit::SetText(spendRelicsText,
               LocalizationModel::GetLocalizedStringFormat(
                   enchant ? "CONFIRM_SPEND_RELICS_ENCHANT" : "CONFIRM_SPEND_RELICS",
                   std::string(ZVConst::COLORHEX_ARTIFACT_COST) + price + "</color>"));
  Kit::SetText(discoverCountText, verb + " x1");
  discoverButtonSprite = sprite;
  Tint(discoverButton, sprite);

  const bool all = model->DidDiscoverAll();
  const int left = all ? model->GetNumArtifactsToEnchant() : model->GetNumArtifactsToDiscover();
  // The key is put together from parts: one enchantment left gives
  // "DISCOVER_PANEL_PREVIEW_TEXT_ENCHANTMENT_SINGLE", five artifacts left give
  // "DISCOVER_PANEL_PREVIEW_TEXT_DISCOVERY". Each combination needs its own text.
  Kit::SetText(previewText, Kit::L(std::string("DISCOVER_PANEL_PREVIEW_TEXT_") +
                                   (all ? "ENCHANTMENT" : "DISCOVERY") +
                                   (left == 1 ? "_SINGLE" : "")));
  platform::GameObject* root = gridRoot.Get();
  platform::GameObject* grid = gridTransform.Get();
  if (!root || !grid) return;
  root->SetActive(true);
  // With every enchantment made there is nothing to preview, so the whole grid is hidden and no
  // cells are created.
  if (all && model->DidEnchantAll()) {
    root->SetActive(false);
    return;
  }
  std::vector<ArtifactInfo*> candidates;
  if (all) {
    for (ArtifactInfo* info : model->GetCurrentEnchantmentPoolArtifacts()) {
      // A disenchanted artifact has had its enchantment already, so it is left out like an
      // enchanted one.
      if (!info->IsEnchanted() && !info->IsDisenchanted()) candidates.push_back(info);
    }
  } else {
    for (ArtifactInfo* info : model->GetCurrentDiscoveryPoolArtifacts()) {
      // Salvaged artifacts are not unlocked either, so they need a test of their own to be kept
      // out.
      if (!model->IsUnlocked(*info) && !model->IsArtifactSalvaged(*info)) {
        candidates.push_back(info);
      }
    }
  }
  // When the pool holds more than the grid takes, the first ones in pool order are shown.
  const size_t shown = std::min<size_t>(candidates.size(), MAX_GRID_ITEMS);
  const float w = ArtifactCollectionGridItem::kWidth, h = ArtifactCollectionGridItem::kHeight;
  for (size_t i = 0; i < shown; ++i) {
    // Four columns centred on the grid: the offsets are -1.5, -0.5, 0.5 and 1.5 cell widths, and
    // rows run downwards. Item 5 lands in the second column of the second row, at -0.5 widths and
    // -1 height.
    const float x = (static_cast<float>(i % 4) - 1.5f) * w;
    const float y = -static_cast<float>(i / 4) * h;
    ArtifactCollectionGridItem* cell = ArtifactCollectionGridItem::Create(grid, {x, y, -0.1f});
    Kit::MatchLayer(grid);
    cell->Init(candidates[i], all);
    cell->ToggleCornerIcon(false);
  }
}

// Reads the cells back from the grid's children instead of keeping a list, passing over children
// that are not cells. The pointers are good only as long as the panel lives.
std::vector<ArtifactCollectionGridItem*> ConfirmDiscoverArtifactPanelScript::GridCells() const {
  std::vector<ArtifactCollectionGridItem*> cells;
  if (platform::GameObject* grid = gridTransform.Get()) {
    for (platform::Transform* child : grid->transform()->children()) {
      if (auto* cell = child->gameObject()->GetComponent<ArtifactCollectionGridItem>()) {
        cells.push_back(cell);
      }
    }
  }
  return cells;
}

void ConfirmDiscoverArtifactPanelScript::DiscoverButtonHandler() {
  Kit::PlayTap();
  ArtifactModel* model = ArtifactModel::instance();
  if (!model) return;
  // Asked again at the tap, not remembered from Draw. The panel offers no choice of artifact, so
  // None is passed either way.
  if (model->CanDiscoverEnchant()) {
    model->BuyEnchantment(ArtifactID::None);
  } else {
    model->BuyArtifact(ArtifactID::None);
  }
}

void ConfirmDiscoverArtifactPanelScript::BulkDiscoverButtonHandler() {
  Kit::PlayTap();
  ArtifactModel* model = ArtifactModel::instance();
  if (!model) return;
  const int count = Count();
  // Count and cost are worked out afresh, so the check below uses the relics and prices of this
  // moment and not those drawn.
  const ZVDouble cost = model->GetBulkCostOfNextPurchasableArtifacts(count);
  // Having exactly the cost is enough. When short, the player gets a notification and the panel
  // stays open.
  if (model->GetCurrency() < cost) {
    if (NotificationModel* toasts = NotificationModel::instance()) {
      toasts->ShowNotification(Kit::L("NOT_ENOUGH_RELICS_1"), 5);
    }
    return;
  }
  // The count serves the price and this test only; the bulk calls take no number.
  if (count > 0 && ZVConst::IsInChallengeMode()) {
    if (model->CanDiscoverEnchant()) {
      model->BuyBulkEnchantment();
    } else {
      model->BuyBulkArtifact();
    }
    return;
  }
  // Reached when challenge mode is off or the count is 0 or less, although Draw shows the bulk
  // button only in challenge mode with at least 2.
  platform::LogError("artifacts",
                     "ConfirmDiscoverArtifactPanelScript: Not in AT or not enough artifacts for "
                     "bulk purchase");
  // The alert may be closed after this panel is gone, so its callback holds a handle and checks it
  // instead of capturing this.
  platform::Handle<ConfirmDiscoverArtifactPanelScript> self(this);
  if (PanelModel* panels = PanelModel::instance()) {
    panels->CreateAlertPanel("ERROR", "ERROR_GENERIC", {}, [self](PanelScript*) {
      if (auto* panel = self.Get()) panel->DestroyPanel();
    });
  }
}

// Each event connected here leads to UpdateText, which rewrites the whole label from the model, so
// neither the order of events nor a repeated one matters.
void ArtifactDiscoveryCountText::Awake() {
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] { UpdateText(); }));
  if (ArtifactModel* model = ArtifactModel::instance()) {
    auto redraw = [this] { UpdateText(); };
    connections_.push_back(
        model->artifactEnchantedDelegate.Connect([redraw](ArtifactInfo*) { redraw(); }));
    connections_.push_back(
        model->artifactUnlockedDelegate.Connect([redraw](ArtifactInfo*, bool) { redraw(); }));
    for (platform::Event<std::vector<ArtifactInfo*>>* e :
         {&model->artifactBulkUnlockedDelegate, &model->artifactBulkEnchantedDelegate}) {
      connections_.push_back(e->Connect([redraw](std::vector<ArtifactInfo*>) { redraw(); }));
    }
    // This event carries no arguments, so the lambda connects directly, without the wrappers used
    // above.
    connections_.push_back(model->discoveredCountChangedDelegate.Connect(redraw));
  }
  if (LocalizationModel* texts = LocalizationModel::instance) {
    connections_.push_back(
        texts->LanguageChangedDelegate.Connect([this](Language) { UpdateText(); }));
  }
}

void ArtifactDiscoveryCountText::OnDestroy() {
  connections_.clear();
}

// The label has three stages, tested in this order: a bare "12 / 30" while artifacts remain to be
// discovered, then an artifact line with an enchantment line under it, and at last the completed
// text with both totals.
void ArtifactDiscoveryCountText::UpdateText() {
  ArtifactModel* model = ArtifactModel::instance();
  RichTextLabel* label = text.Get();
  if (!model || !label) return;
  const int d = model->discoveredArtifactCount;
  const int n = static_cast<int>(model->allArtifactInfos.size());
  const std::string title = ZVConst::COLORHEX_ENCHANTMENT_TITLE;
  if (model->HasDiscoverableArtifacts()) {
    label->SetText(std::to_string(d) + " / " + std::to_string(n));
  } else if (model->HasRemainingEnchants()) {
    // Disenchanted artifacts count as progress too. The title constant opens the colour tag that
    // is closed after the second pair of numbers.
    label->SetText(Kit::L("ARTIFACTS_DISCOVERED") + ": " + std::to_string(d) + " / " +
                   std::to_string(n) + "\n" + title + Kit::L("ENCHANTMENTS_DISCOVERED") + ": " +
                   std::to_string(model->enchantedOrDisenchantedArtifactCount()) + " / " +
                   std::to_string(model->GetMaxEnchantCount()) + "</color>");
  } else {
    label->SetText(LocalizationModel::GetLocalizedStringFormat(
        "ARTIFACTS_COMPLETED", std::to_string(n) + " " + Kit::L("ARTIFACTS"),
        title + std::to_string(model->GetMaxEnchantCount()) + " " + Kit::L("ENCHANTMENTS") +
            "</color>"));
  }
}

namespace {

using platform::GameObject;

GameObject* BuildConfirmPanel(GameObject* parent) {
  // Holds back Awake until the function returns. Otherwise it would run as soon as the component
  // is added, before the buttons exist, and their taps would not be connected.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ConfirmDiscoverArtifactPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<ConfirmDiscoverArtifactPanelScript>();
  PanelTemplates::Parts parts;
  // The frame's own yes, no and description parts are left out, since the two discover buttons and
  // the texts below take their place.
  parts.noButton = false;
  parts.size = {5.6f, 6.6f};
  parts.yesButton = false;
  parts.description = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  // Must follow BuildFrame, which supplies the close button and the box that the rest is placed
  // in.
  panel->topCloseButton = panel->smallCloseButton;
  GameObject* box = panel->panelGO.Get();
  panel->artifactImage = Kit::AddText(box, "ArtifactImage", {0, 2.2f, -0.1f}, {1, 0.8f}, 0.6f);
  panel->spendRelicsText = Kit::AddText(box, "SpendRelics", {0, 1.45f, -0.1f}, {5.2f, 0.6f});
  panel->previewText = Kit::AddText(box, "Preview", {0, 0.9f, -0.1f}, {5.2f, 0.4f}, 0.2f);
  GameObject* grid = GameObject::Create("GridRoot", box);
  grid->transform()->SetLocalPosition({0, 0.2f, 0});
  panel->gridRoot = grid;
  // Two levels: Draw hides the outer object as a whole, while the inner one shrinks the cells.
  // Draw can thus space them by their full size, and they appear at 0.55 of it.
  GameObject* cells = GameObject::Create("Grid", grid);
  cells->transform()->SetLocalScale({0.55f, 0.55f, 1});
  panel->gridTransform = cells;
  platform::Handle<RichTextLabel> caption;
  panel->discoverButton = Kit::AddButton(box, "DiscoverButton", {1.3f, -2.4f, -0.1f},
                                         {2.3f, 0.9f}, Kit::ButtonTint("buttonTealBig"), &caption);
  panel->discoverCountText = caption;
  // The caption moves up from the middle to leave room for the price line at -0.2 in the same
  // button.
  if (RichTextLabel* c = caption.Get()) c->transform()->SetLocalPosition({0, 0.17f, -0.1f});
  panel->discoverPriceText = Kit::AddText(panel->discoverButton->gameObject(), "Price",
                                          {0, -0.2f, -0.1f}, {2.2f, 0.4f});
  platform::Handle<RichTextLabel> bulkCaption;
  panel->bulkDiscoverButton =
      Kit::AddButton(box, "BulkDiscoverButton", {-1.3f, -2.4f, -0.1f}, {2.3f, 0.9f},
                     Kit::ButtonTint("buttonTealBig"), &bulkCaption);
  panel->bulkDiscoverCountText = bulkCaption;
  if (RichTextLabel* c = bulkCaption.Get()) c->transform()->SetLocalPosition({0, 0.17f, -0.1f});
  panel->bulkDiscoverPriceText = Kit::AddText(panel->bulkDiscoverButton->gameObject(), "Price",
                                              {0, -0.2f, -0.1f}, {2.2f, 0.4f});
  return root;
}

// Ties the template path to the builder during static initialisation; the factory below opens the
// panel by the same constant.
const platform::TemplateRegistration kConfirmPanel(ConfirmDiscoverArtifactPanelScript::kTemplatePath,
                                                   BuildConfirmPanel);

}  // namespace

ConfirmDiscoverArtifactPanelScript* PanelFactory::CreateConfirmDiscoverArtifactPanel(
    std::function<void(PanelScript*)> close) {
  return Open<ConfirmDiscoverArtifactPanelScript>(
      {.path = ConfirmDiscoverArtifactPanelScript::kTemplatePath,
       .title = "ARTIFACTS",
       .close = std::move(close)});
}
