/*
 * Fills the collection page with two grids of artifact cells, each under a progress header.
 * UpdateGrid destroys the old cells, creates new ones from the model's pools and then places
 * headers and grids by the heights the filling returned. Until all artifacts are discovered the
 * cells come from discovery pools, after that from enchantment pools. BuildWidgets has to run
 * before the first UpdateGrid, because without a grid object no cells are made and the height
 * stays 0.
 */
#include "artifacts/ui/ArtifactCollectionList.h"

#include "artifacts/ArtifactModel.h"
#include "artifacts/ui/ArtifactInfoPanel.h"
#include "artifacts/ui/ArtifactUiKit.h"
#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "ui/PanelTemplates.h"
#include "ui/ZVToolTransform.h"

namespace Kit = ArtifactUiKit;

// Makes a cell without an artifact; Init has to follow. Until then a tap does nothing, as
// ButtonHandler returns on a null artifactInfo.
ArtifactCollectionGridItem* ArtifactCollectionGridItem::Create(platform::GameObject* parent,
                                                               platform::Vector3 at) {
  // The box is 2.4 by 1.2, which is 0.1 less than the grid step each way and leaves a gap between
  // neighbours.
  platform::GameObject* go = PanelTemplates::AddButton(parent, "ArtifactCell", at,
                                                       {kWidth - 0.1f, kHeight - 0.1f},
                                                       {0.22f, 0.24f, 0.32f, 1});
  auto* cell = go->AddComponent<ArtifactCollectionGridItem>();
  cell->button = go->GetComponent<platform::Button>();
  // The cell draws its own name, so the template's caption is hidden. The search runs before any
  // of the cell's own labels exist and so cannot pick one of those.
  if (RichTextLabel* caption = go->GetComponentInChildren<RichTextLabel>()) {
    caption->gameObject()->SetActive(false);
  }
  cell->iconImage = Kit::AddIcon(go, {0, 0.2f, -0.1f}, 0.65f);
  // The tier badge sits in the top-left corner, beside the picture, the enchant mark under it.
  cell->tierIcon = Kit::AddIcon(go, {-kWidth / 2 + 0.28f, kHeight / 2 - 0.25f, -0.12f}, 0.36f);
  cell->tierIcon->gameObject()->SetActive(false);
  // For a cell of 2.5 by 1.3 this is (-0.97, 0.05), 0.35 below the centre of the tier badge at
  // 0.40.
  cell->icon = Kit::AddText(go, "Icon", {-kWidth / 2 + 0.28f, kHeight / 2 - 0.6f, -0.1f},
                            {0.4f, 0.3f}, 0.2f);
  cell->nameText = Kit::AddText(go, "Name", {0, -0.35f, -0.1f}, {kWidth - 0.2f, 0.4f}, 0.16f);
  cell->cornerIcon = Kit::AddIcon(go, {kWidth / 2 - 0.28f, kHeight / 2 - 0.25f, -0.12f}, 0.32f);
  // The handler holds a raw cell pointer; click_ belongs to that same cell and is reset in its
  // OnDestroy.
  cell->click_ = cell->button->onClick.Connect([cell] { cell->ButtonHandler(); });
  return cell;
}

void ArtifactCollectionGridItem::OnDestroy() {
  click_ = {};
}

// The enchant flag decides what coloured means: discovered on a discovery page, enchanted on an
// enchantment page. The corner mark belongs to the first kind only, the enchant mark and border to
// the second.
void ArtifactCollectionGridItem::Init(ArtifactInfo* info, bool enchant) {
  artifactInfo = info;
  isEnchant = enchant;
  // A cell without an artifact keeps the look Create gave it.
  if (!info) return;
  const std::string id(EnumName(info->artifactID));
  Kit::SetText(nameText, Kit::L("ARTIFACT_NAME_" + id));
  bool coloured = false;
  if (!enchant) {
    ArtifactModel* model = ArtifactModel::instance();
    // Salvaged artifacts count as discovered, so giving one up does not turn its cell gray again.
    // The enchant branch treats disenchanted ones the same way.
    coloured = info->isUnlocked() || (model && model->IsArtifactSalvaged(*info));
    unlockedBorder = coloured;
    cornerSprite = coloured ? "iconArtifactPreviewDiscoveredArtifact"
                            : "iconArtifactPreviewUndiscoveredArtifact";
    enchantBorderShown = false;
    ToggleCornerIcon(true);
  } else {
    coloured = info->IsEnchanted() || info->IsDisenchanted();
    enchantBorderShown = coloured;
    ToggleCornerIcon(false);
  }
  // iconSprite only records the choice. The picture is set by the call below, which takes the
  // opposite flag, true for gray.
  iconSprite = coloured ? id : id + "Gray";
  Kit::SetArtifactIcon(iconImage.Get(), info->artifactID, !coloured);
  // The last flag stays false on a discovery page even for a coloured cell, because coloured says
  // nothing about enchantment there.
  Kit::SetTierBadge(tierIcon.Get(), info->Tier, coloured && enchant);
  if (platform::Sprite* badge = tierIcon.Get()) {
    badge->color = coloured ? platform::Color::White() : platform::Color{0.55f, 0.55f, 0.6f, 1};
  }
  Kit::SetText(icon, coloured && enchant ? "<sprite name=enchant>" : "");
  if (platform::Sprite* corner = cornerIcon.Get(); corner && !enchant) {
    corner->SetSprite(platform::SpriteCollection::Get(Kit::kArtifactCollection), cornerSprite);
  }
}

void ArtifactCollectionGridItem::ToggleCornerIcon(bool isActive) {
  cornerShown = isActive;
  if (platform::Sprite* s = cornerIcon.Get()) s->gameObject()->SetActive(isActive);
}

// Artifacts that are not owned open as a preview. Once all are discovered, an owned but
// unenchanted one does too, and ArtifactInfoPanel then shows it with its enchanted effect. An
// owned and enchanted one gets the full panel.
void ArtifactCollectionGridItem::ButtonHandler() {
  if (!artifactInfo) return;
  Kit::PlayTap();
  ArtifactModel* model = ArtifactModel::instance();
  const bool owned = artifactInfo->isUnlocked();
  const bool preview =
      !owned || (model && model->DidDiscoverAll() && !artifactInfo->IsEnchanted());
  PanelFactory::CreateArtifactInfoPanel(artifactInfo->artifactID, preview);
}

void ArtifactCollectionList::Awake() {
  ArtifactModel* model = ArtifactModel::instance();
  if (!model) return;
  // Shared by all the events below, each through an adapter that drops the event's arguments.
  // Awake only listens and draws nothing itself.
  auto redraw = [this] { UpdateGrid(); };
  for (platform::Event<ArtifactInfo*>* e :
       {&model->artifactDisenchantedDelegate, &model->artifactEnchantedDelegate,
        &model->artifactSalvagedDelegate}) {
    connections_.push_back(e->Connect([redraw](ArtifactInfo*) { redraw(); }));
  }
  connections_.push_back(model->artifactUnlockedDelegate.Connect(
      [redraw](ArtifactInfo*, bool) { redraw(); }));
  for (platform::Event<std::vector<ArtifactInfo*>>* e :
       {&model->artifactBulkUnlockedDelegate, &model->artifactBulkEnchantedDelegate}) {
    connections_.push_back(e->Connect([redraw](std::vector<ArtifactInfo*>) { redraw(); }));
  }
  for (platform::Event<>* e :
       {&model->discoveredCountChangedDelegate, &model->artifactPoolsUpdatedDelegate}) {
    connections_.push_back(e->Connect(redraw));
  }
  if (LocalizationModel* texts = LocalizationModel::instance) {
    connections_.push_back(
        texts->LanguageChangedDelegate.Connect([redraw](Language) { redraw(); }));
  }
}

void ArtifactCollectionList::OnDestroy() {
  connections_.clear();
}

void ArtifactCollectionList::BuildWidgets() {
  platform::GameObject* go = gameObject();
  currentHeader = Kit::AddText(go, "CurrentHeader", {0, 0, -0.1f}, {10, 0.5f}, 0.26f);
  currentGrid = platform::GameObject::Create("CurrentGrid", go);
  // Fill reads the layer back from the grid and passes it to each cell, so the grid needs it
  // before the first fill.
  currentGrid->SetLayer(go->layer());
  // The wrapper lets the next header be hidden and moved as one object.
  nextHeaderGroup = platform::GameObject::Create("NextHeaderGroup", go);
  nextHeaderGroup->SetLayer(go->layer());
  nextHeader =
      Kit::AddText(nextHeaderGroup.Get(), "NextHeader", {0, 0, -0.1f}, {10, 0.5f}, 0.26f);
  nextGrid = platform::GameObject::Create("NextGrid", go);
  nextGrid->SetLayer(go->layer());
  // Both heights are still 0, so these are the positions of an empty page.
  Place();
}

// Place comes last because it uses the heights the two updates have just set.
void ArtifactCollectionList::UpdateGrid() {
  UpdateCurrentPool();
  UpdateNextPool();
  Place();
}

std::vector<ArtifactCollectionGridItem*> ArtifactCollectionList::Cells(
    const platform::Handle<platform::GameObject>& grid) {
  std::vector<ArtifactCollectionGridItem*> cells;
  if (platform::GameObject* g = grid.Get()) {
    for (platform::Transform* child : g->transform()->children()) {
      auto* cell = child->gameObject()->GetComponent<ArtifactCollectionGridItem>();
      // A destroyed cell can still hang under the grid until it is really removed. After Clear and
      // Fill, old and new cells may sit side by side, and this test returns just the new ones.
      if (cell && !child->gameObject()->IsDestroyPending()) cells.push_back(cell);
    }
  }
  return cells;
}

void ArtifactCollectionList::Clear(const platform::Handle<platform::GameObject>& grid) {
  // Cells hands back a list of its own, so destroying objects does not disturb the walk over the
  // grid's children.
  for (ArtifactCollectionGridItem* cell : Cells(grid)) {
    platform::GameObject::Destroy(cell->gameObject());
  }
}

float ArtifactCollectionList::Fill(const platform::Handle<platform::GameObject>& grid,
                                   const std::vector<ArtifactInfo*>& infos, bool enchant) {
  platform::GameObject* g = grid.Get();
  if (!g) return 0;
  const float w = ArtifactCollectionGridItem::kWidth, h = ArtifactCollectionGridItem::kHeight;
  // A cell's box takes the order of the list the grid lies on: at the panels' order the menu
  // bar, later in the scene than the panels, would take the presses meant for a panel opened over
  // the tab. Its picture and texts stay on the panels' order, in front of it.
  int listOrder = 0;
  // The nearest ancestor with a Drawable decides; if there is none, the order stays 0.
  for (platform::Transform* t = g->transform()->parent(); t != nullptr; t = t->parent()) {
    if (auto* below = t->gameObject()->GetComponent<platform::Drawable>()) {
      listOrder = below->sortingOrder;
      break;
    }
  }
  for (size_t i = 0; i < infos.size(); ++i) {
    // Columns are centred on the grid and rows hang from its top. Cell 5 is column 1, row 1: x =
    // (1 - 1.5) * 2.5 = -1.25 and y = -0.65 - 1.3 = -1.95.
    const float x = (static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * w;
    const float y = -h / 2 - static_cast<float>(i / kColumns) * h;
    ArtifactCollectionGridItem* cell = ArtifactCollectionGridItem::Create(g, {x, y, 0});
    ArtifactUiKit::OnTab(cell->gameObject(), g->layer());
    // Follows OnTab so that this order is the last one written to the box. Only the sprite on the
    // cell's own object is changed.
    if (auto* box = cell->GetComponent<platform::Sprite>()) box->sortingOrder = listOrder;
    cell->Init(infos[i], enchant);
  }
  // Rounds up to whole rows: 9 artifacts give 12 / 4 = 3 rows and 3.9, 8 give 2 rows and 2.6, none
  // gives 0.
  return static_cast<float>((infos.size() + kColumns - 1) / kColumns) * h;
}

void ArtifactCollectionList::UpdateCurrentPool() {
  Clear(currentGrid);
  // Reset ahead of every return, so a page without cells takes no height from an earlier fill.
  // UpdateNextPool does the same.
  currentHeight_ = 0;
  ArtifactModel* model = ArtifactModel::instance();
  if (!model) return;
  if (!model->DidDiscoverAll()) {
    const int p = model->GetCurrentArtifactDiscoveryPool();
    Kit::SetText(currentHeader, LocalizationModel::GetLocalizedStringFormat(
                                    "ARTIFACT_COLLECTION_PROGRESS_DISCOVER",
                                    model->GetNumDiscoveredArtifacts(p),
                                    model->GetNumArtifactsInDiscoveryPool(p)));
    currentHeight_ = Fill(currentGrid, model->GetCurrentDiscoveryPoolArtifacts(), false);
    return;
  }
  if (model->DidEnchantAll()) return;
  const int p = model->GetCurrentArtifactEnchantmentPool();
  Kit::SetText(currentHeader, LocalizationModel::GetLocalizedStringFormat(
                                  "ARTIFACT_COLLECTION_PROGRESS_ENCHANT",
                                  model->GetNumEnchantedArtifacts(p),
                                  model->GetNumArtifactsInEnchantmentPool(p)));
  currentHeight_ = Fill(currentGrid, model->GetCurrentEnchantmentPoolArtifacts(), true);
}

void ArtifactCollectionList::UpdateNextPool() {
  Clear(nextGrid);
  nextHeight_ = 0;
  ArtifactModel* model = ArtifactModel::instance();
  if (!model) return;
  auto show = [this](bool visible) {
    if (platform::GameObject* g = nextGrid.Get()) g->SetActive(visible);
    if (platform::GameObject* g = nextHeaderGroup.Get()) g->SetActive(visible);
  };
  const bool discoverAll = model->DidDiscoverAll();
  const bool enchantAll = model->DidEnchantAll();
  if ((!discoverAll && model->GetNextDiscoveryPoolArtifacts().empty()) ||
      (!enchantAll && model->GetNextEnchantmentPoolArtifacts().empty())) {
    show(false);
    return;
  }
  if (!discoverAll) {
    show(true);
    // Has to be the number of the pool whose artifacts Fill gets below, or the header would count
    // a different pool from the one shown.
    const int p = model->GetCurrentArtifactDiscoveryPool() + 1;
    Kit::SetText(nextHeader, LocalizationModel::GetLocalizedStringFormat(
                                 "ARTIFACT_COLLECTION_PROGRESS_NEXT",
                                 model->GetNumDiscoveredArtifacts(p),
                                 model->GetNumArtifactsInDiscoveryPool(p)));
    nextHeight_ = Fill(nextGrid, model->GetNextDiscoveryPoolArtifacts(), false);
    return;
  }
  if (enchantAll) return;
  show(true);
  const int p = model->GetCurrentArtifactEnchantmentPool() + 1;
  Kit::SetText(nextHeader, LocalizationModel::GetLocalizedStringFormat(
                               "ARTIFACT_COLLECTION_PROGRESS_NEXT",
                               model->GetNumEnchantedArtifacts(p),
                               model->GetNumArtifactsInEnchantmentPool(p)));
  nextHeight_ = Fill(nextGrid, model->GetNextEnchantmentPoolArtifacts(), true);
}

// Walks down from the top. With two rows in the current grid (height 2.6) the header is at -0.3,
// the grid at -0.7, the next header at -3.7 and the next grid at -4.1.
void ArtifactCollectionList::Place() {
  float y = -0.3f;
  if (RichTextLabel* t = currentHeader.Get()) t->transform()->SetLocalPosition({0, y, -0.1f});
  y -= 0.4f;
  if (platform::GameObject* g = currentGrid.Get()) g->transform()->SetLocalPosition({0, y, 0});
  y -= currentHeight_ + 0.4f;
  if (platform::GameObject* g = nextHeaderGroup.Get()) {
    g->transform()->SetLocalPosition({0, y, 0});
  }
  y -= 0.4f;
  if (platform::GameObject* g = nextGrid.Get()) g->transform()->SetLocalPosition({0, y, 0});
}

// The 1.5 is the sum of the fixed gaps in Place, 0.3 + 0.4 + 0.4 + 0.4, and has to change with
// them. Heights of 2.6 and 1.3 give 5.4, just where the next grid's last row ends.
float ArtifactCollectionList::ContentHeight() const {
  return 1.5f + currentHeight_ + nextHeight_;
}
