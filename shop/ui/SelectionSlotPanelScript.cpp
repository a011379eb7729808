/*
 * Runs the panel in which a player picks one reward for each slot of a bundle. Two registered
 * layouts, plain and equipment, share one builder and differ in the tile functions and column
 * count they store in the panel. Init loads the bundle, picks the slot to edit and builds the slot
 * tiles and one grid of choices per slot, of which only the current slot's is active. A tap on a
 * choice is written at once to the panel's own copy and to ShopModel; the confirm button then
 * moves on to a slot without a stored choice or closes the panel.
 */
#include "shop/ui/SelectionSlotPanelScript.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shop/ShopModel.h"
#include "shop/ui/SelectionSlotChoiceEquipmentListItem.h"
#include "shop/ui/SelectionSlotChoiceListItem.h"
#include "shop/ui/SelectionSlotEquipmentPanelSlot.h"
#include "shop/ui/SelectionSlotPanelSlot.h"
#include "shop/ui/ShopWidgetTemplates.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/TooltipButton.h"

namespace {

constexpr const char* kLog = "SelectionSlotPanel";
constexpr const char* kButtonCollection = "UICollection";
constexpr const char* kButtonDisabled = "buttonDisable-9slice";
constexpr const char* kButtonReady = "buttonBlueSmall-9slice";
constexpr platform::Vector2 kPanelSize{5.4f, 7.0f};
constexpr platform::Vector2 kConfirmSize{2.4f, 0.6f};
// Where the first row of choice tiles sits, and the distance between rows.
constexpr float kGridTop = 0.6f;
constexpr float kRowStep = 1.75f;
// The slot area: where its first row stands, and the size of its units in the panel's.
constexpr float kSlotsTop = 1.98f;
// The slot area is laid out in its own larger units: its width of 12.5 becomes 5 in the panel,
// which is 5.4 wide.
constexpr float kSlotsScale = 0.4f;
constexpr float kSlotsWidth = 12.5f;
constexpr platform::Vector2 kTooltipSize{3.6f, 1.1f};

using platform::GameObject;
using PanelKit::L;

// The bundle's colour, unless it is left unset (all but zero).
bool IsSetColor(const platform::Color& c) { return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a >= 1e-10f; }

// Wraps Build to return the base type, since a pointer to a function returning the derived type
// does not convert to one returning the base type.
SelectionSlotChoiceListItem* EquipmentTile(GameObject* grid, platform::Vector3 at) {
  return SelectionSlotChoiceEquipmentListItem::Build(grid, at);
}

// Drops the width, so that plain and equipment tiles can be made through the same function pointer
// type.
SelectionSlotPanelSlot* PlainSlotTile(GameObject* area, platform::Vector3 at, float) {
  return SelectionSlotPanelSlot::Build(area, at);
}

SelectionSlotPanelSlot* EquipmentSlotTile(GameObject* area, platform::Vector3 at, float width) {
  return SelectionSlotEquipmentPanelSlot::Build(area, at, width);
}

// The tooltip the confirm button opens while its slot has no choice, above the button.
TooltipButton* AddConfirmTooltip(GameObject* confirm) {
  auto* tooltip = confirm->AddComponent<TooltipButton>();
  // Centred 1.0 above the button and 1.1 high, the frame ends at 0.45, clear of the button's top
  // edge at 0.3.
  GameObject* tip = PanelKit::AddGroup(confirm, "Tooltip", {0, 1.0f, -0.6f});
  auto* rect = tip->AddComponent<platform::RectTransform>();
  rect->sizeDelta = kTooltipSize;
  auto* frame = tip->AddComponent<platform::Sprite>();
  frame->SetSprite(platform::SpriteCollection::Get(kButtonCollection), "tooltipFrame");
  frame->type = platform::SpriteType::Sliced;
  frame->size = kTooltipSize;
  frame->dimensions = {kTooltipSize.x * platform::Sprite::kPixelsPerUnit, kTooltipSize.y * platform::Sprite::kPixelsPerUnit};
  frame->showName = false;
  // One above the button's order, so the tooltip is drawn over it; the texts below are raised to
  // at least the same order.
  if (const auto* button = confirm->GetComponent<platform::Sprite>()) frame->sortingOrder = button->sortingOrder + 1;
  tooltip->titleText = PanelKit::AddText(tip, "Title", {0, 0.25f, -0.05f}, {3.4f, 0.4f}, 0.22f);
  tooltip->descText = PanelKit::AddText(tip, "Desc", {0, -0.2f, -0.05f}, {3.4f, 0.5f}, 0.17f);
  for (RichTextLabel* text : {tooltip->titleText.Get(), tooltip->descText.Get()}) {
    for (platform::Drawable* drawn : text->gameObject()->GetComponentsInChildren<platform::Drawable>(true))
      drawn->sortingOrder = std::max(drawn->sortingOrder, frame->sortingOrder);
  }
  tooltip->tooltipRoot = rect;
  // Opened by the panel's confirm handler, not by every tap of the button.
  tooltip->enableOnClick = false;
  tip->SetActive(false);
  return tooltip;
}

// Assembles either layout and wires its parts into the panel component. Nothing here depends on a
// bundle: tiles, texts and bundle colours come later, from Init.
GameObject* BuildLayout(GameObject* parent, bool equipment) {
  // Keeps Awake from running on the panel and its parts while their handles are still being filled
  // in.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create(equipment ? "SelectionSlotEquipmentPanel" : "SelectionSlotPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<SelectionSlotPanelScript>();
  PanelTemplates::Parts parts;
  // The frame's own yes and no buttons and its description are left out; the confirm button is
  // added further down.
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = kPanelSize;
  PanelTemplates::BuildFrame(root, panel, parts);
  // BuildFrame has to run first, as panelGO is read here and is the parent of all that follows.
  GameObject* box = panel->panelGO.Get();
  panel->bgSprite = box->GetComponent<platform::Sprite>();
  panel->chooseYourRewardText = PanelKit::AddText(box, "ChooseYourReward", {0, 2.62f, -0.1f}, {5, 0.4f}, 0.2f);
  GameObject* slots = PanelKit::AddGroup(box, "SelectionSlots", {0, kSlotsTop, -0.1f});
  slots->transform()->SetLocalScale({kSlotsScale, kSlotsScale, 1});
  auto* slotsRect = slots->AddComponent<platform::RectTransform>();
  slotsRect->sizeDelta = {kSlotsWidth, SelectionSlotPanelScript::SLOT_GRID_HEIGHT_PER_ROW};
  panel->selectionSlotsParent = slotsRect;
  // The build functions below Init return early without these two function pointers, so they must
  // be set before Init is called.
  panel->slotTileTemplate = equipment ? &EquipmentSlotTile : &PlainSlotTile;
  panel->ContentContainer = PanelKit::AddGroup(box, "ContentContainer", {0, 0, -0.1f});
  panel->choiceTileTemplate = equipment ? &EquipmentTile : &SelectionSlotChoiceListItem::Build;
  panel->choicesPerRow = equipment ? 2 : 3;

  GameObject* section = PanelKit::AddGroup(box, "ButtonSection", {0, -2.85f, -0.05f});
  auto* sectionBg = section->AddComponent<platform::Sprite>();
  sectionBg->size = {kPanelSize.x, 1.3f};
  sectionBg->color = {0.12f, 0.15f, 0.24f, 1};
  sectionBg->showName = false;
  if (const auto* bg = panel->bgSprite.Get()) sectionBg->sortingOrder = bg->sortingOrder;
  panel->buttonSectionBgSprite = sectionBg;
  // Drawn in exactly the bundle's colours (a plate without a picture only darkens a tint).
  ShopWidgets::PlainPlate(panel->bgSprite.Get());
  ShopWidgets::PlainPlate(sectionBg);
  GameObject* confirm = PanelTemplates::AddButton(section, "ConfirmButton", {0, 0, -0.05f}, kConfirmSize,
                                                  platform::Color::White());
  if (auto* sprite = confirm->GetComponent<platform::Sprite>()) {
    // Starts with the disabled picture; SetupButton swaps it once the current slot has a choice.
    sprite->SetSprite(platform::SpriteCollection::Get(kButtonCollection), kButtonDisabled);
    sprite->type = platform::SpriteType::Sliced;
    sprite->dimensions = {kConfirmSize.x * platform::Sprite::kPixelsPerUnit,
                          kConfirmSize.y * platform::Sprite::kPixelsPerUnit};
    panel->buttonSprite = sprite;
  }
  panel->confirmButton = confirm->GetComponent<platform::Button>();
  panel->buttonToolTip = AddConfirmTooltip(confirm);
  if (platform::Transform* caption = confirm->transform()->Find("Text")) {
    panel->confirmButtonText = platform::Handle<RichTextLabel>(caption->gameObject()->GetComponent<RichTextLabel>());
  }
  return root;
}

GameObject* BuildPlainLayout(GameObject* parent) { return BuildLayout(parent, false); }
GameObject* BuildEquipmentLayout(GameObject* parent) { return BuildLayout(parent, true); }

// These objects bind each template path to its builder when they are constructed at program start.
// The factory functions at the end open the panels by the same paths.
const platform::TemplateRegistration kPlain(SelectionSlotPanelScript::kTemplatePath, BuildPlainLayout);
const platform::TemplateRegistration kEquipment(SelectionSlotPanelScript::kEquipmentTemplatePath,
                                                BuildEquipmentLayout);

}  // namespace

void SelectionSlotPanelScript::Start() {
  PanelScript::Start();
  if (platform::Button* confirm = confirmButton.Get()) {
    // The handler captures this, so the connection is kept in connections_ and dropped in
    // OnDestroy.
    connections_.push_back(confirm->onClick.Connect([this] { ConfirmButtonHandler(); }));
  }
}

void SelectionSlotPanelScript::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

// Reads the choice from ShopModel at the time of the call, and gives -1 without a model or a
// bundle. CopiedChoice reads the panel's own list instead, which is taken in Init and updated on
// every accepted tap.
int SelectionSlotPanelScript::StoredChoice(int slot) const {
  const ShopModel* shop = ShopModel::instance();
  return shop && shopBundleInfo ? shop->GetSelectionIndexForBundleIdSlot(shopBundleInfo->BundleID, slot) : -1;
}

int SelectionSlotPanelScript::CopiedChoice(int slot) const {
  // The list may be shorter than the bundle's slots, so a slot past its end counts as not chosen.
  return slot >= 0 && static_cast<size_t>(slot) < currentSelectedChoiceIndexes.size()
             ? currentSelectedChoiceIndexes[static_cast<size_t>(slot)]
             : -1;
}

// Fills the panel for a bundle. A negative initialSlot asks for the first slot without a choice.
// Can be called again, as the build functions remove the earlier tiles and grids.
void SelectionSlotPanelScript::Init(std::shared_ptr<const ShopBundleInfo> bundle, int initialSlot) {
  shopBundleInfo = std::move(bundle);
  selectionSlotContents = shopBundleInfo ? shopBundleInfo->SelectionSlotContents : std::vector<std::vector<RewardClass>>{};
  // A null bundle also ends here, because its contents are empty. From this point on, contents
  // that are not empty mean that shopBundleInfo is set, and the later methods dereference it on
  // that ground.
  if (selectionSlotContents.empty()) {
    platform::LogError(kLog, "no reward slots to choose from in " + (shopBundleInfo ? shopBundleInfo->BundleID : "no bundle"));
    return;
  }
  const ShopModel* shop = ShopModel::instance();
  currentSelectedChoiceIndexes =
      shop ? shop->GetSelectionIndexesForBundleId(shopBundleInfo->BundleID).value_or(std::vector<int>{}) : std::vector<int>{};
  const int slots = static_cast<int>(selectionSlotContents.size());
  if (initialSlot >= slots) {
    platform::LogError(kLog, "the bundle " + shopBundleInfo->BundleID + " has no slot " + std::to_string(initialSlot));
    // A slot past the end is handled like no request at all, so the search below decides.
    initialSlot = -1;
  }
  slotIndex = std::max(initialSlot, 0);
  // With copied choices {1, -1, 0} this picks slot 1. When every slot has a choice, slotIndex
  // stays at the 0 set above.
  if (initialSlot < 0) {
    for (int s = 0; s < slots; ++s) {
      if (CopiedChoice(s) < 0) {
        slotIndex = s;
        break;
      }
    }
  }
  // slotIndex and this index must be settled before the calls below: the builders mark the
  // selected tile and the active grid from the one, and UpdateText sets up the button from the
  // other.
  currentSelectedSlotChoiceIndex = CopiedChoice(slotIndex);
  BuildSlotTiles();
  BuildChoiceGrids();
  if (TooltipButton* tooltip = buttonToolTip.Get()) tooltip->Init("CONFIRM", "SELECT_REWARD_FIRST");
  UpdateText();
  SetBgColors();
}

void SelectionSlotPanelScript::BuildSlotTiles() {
  // Tiles from an earlier Init are destroyed before their handles are cleared; a handle whose tile
  // is already gone gives null and is skipped.
  for (const auto& tile : selectionSlotPanelSlots) {
    if (SelectionSlotPanelSlot* t = tile.Get()) GameObject::Destroy(t->gameObject());
  }
  selectionSlotPanelSlots.clear();
  platform::RectTransform* area = selectionSlotsParent.Get();
  if (area == nullptr || slotTileTemplate == nullptr) return;
  const int count = static_cast<int>(selectionSlotContents.size());
  const int perRow = static_cast<int>(NUM_SLOTS_PER_ROW);
  const int rows = static_cast<int>(std::ceil(static_cast<float>(count) / NUM_SLOTS_PER_ROW));
  platform::Vector2 size = area->sizeDelta;
  // The area grows with the number of rows, a partly filled last row counting as a full one.
  size.y = static_cast<float>(rows) * SLOT_GRID_HEIGHT_PER_ROW;
  area->sizeDelta = size;
  for (int s = 0; s < count; ++s) {
    const int row = s / perRow;
    // The last row may hold fewer tiles, and its tiles then share the full width.
    const int inRow = std::min(perRow, count - row * perRow);
    const float step = size.x / static_cast<float>(inRow);
    // Centres the row around 0. Two tiles in a row 12.5 wide get a step of 6.25 and stand at
    // -3.125 and 3.125.
    const float x = (static_cast<float>(s % perRow) - static_cast<float>(inRow - 1) / 2) * step;
    // The tile is asked to be 0.3 narrower than its step, but at most 6 wide: two in a row ask for
    // 5.95, and a single one asks for 6 rather than 12.2.
    SelectionSlotPanelSlot* tile =
        slotTileTemplate(area->gameObject(), {x, -static_cast<float>(row) * SLOT_GRID_HEIGHT_PER_ROW, 0},
                         std::min(step - 0.3f, 6.0f));
    // A tile that could not be made is left out, so a position in the list need not equal the slot
    // number. Code that looks for a slot compares the tile's slotIndex.
    if (tile == nullptr) continue;
    tile->Init(shopBundleInfo->BundleID, selectionSlotContents[static_cast<size_t>(s)], s, s == slotIndex,
               [this](int slot) { SelectionSlotPanelSlotClickedHandler(slot); });
    selectionSlotPanelSlots.emplace_back(tile);
  }
  // The choices stand under the last row of slots.
  if (GameObject* content = ContentContainer.Get()) {
    platform::Vector3 at = content->transform()->localPosition();
    // One row leaves the choices at 0, and each further row moves them down by one row height. The
    // height is multiplied by kSlotsScale because the content stands outside the scaled slot area.
    at.y = -static_cast<float>(std::max(rows - 1, 0)) * SLOT_GRID_HEIGHT_PER_ROW * kSlotsScale;
    content->transform()->SetLocalPosition(at);
  }
}

// Builds a grid for every slot at once, so that changing slots only switches which grid is
// visible.
void SelectionSlotPanelScript::BuildChoiceGrids() {
  for (const auto& grid : gridParents) {
    if (GameObject* go = grid.Get()) GameObject::Destroy(go);
  }
  gridParents.clear();
  selectionSlotChoiceListItems.clear();
  GameObject* content = ContentContainer.Get();
  if (content == nullptr || choiceTileTemplate == nullptr) return;
  const int perRow = std::max(choicesPerRow, 1);
  // Spreads the columns over 5 units: about 1.67 apart for three per row, 2.5 for two.
  const float columnStep = 5.0f / static_cast<float>(perRow);
  for (size_t s = 0; s < selectionSlotContents.size(); ++s) {
    GameObject* grid = PanelKit::AddGroup(content, "ChoiceGrid" + std::to_string(s));
    gridParents.emplace_back(grid);
    // One list is added per slot, even for a slot without rewards, so the outer position is the
    // slot number. The reference is taken anew on each pass, since growing the outer list can move
    // its elements.
    auto& tiles = selectionSlotChoiceListItems.emplace_back();
    const auto& rewards = selectionSlotContents[s];
    for (size_t i = 0; i < rewards.size(); ++i) {
      const int row = static_cast<int>(i) / perRow;
      const int inRow = std::min(perRow, static_cast<int>(rewards.size()) - row * perRow);
      // Centres a short last row as well. Five rewards at three per row leave two in the second
      // row, at columns -0.5 and 0.5, so x is about -0.83 and 0.83 and y is 0.6 - 1.75 = -1.15.
      const float column = static_cast<float>(static_cast<int>(i) % perRow) - static_cast<float>(inRow - 1) / 2;
      SelectionSlotChoiceListItem* tile =
          choiceTileTemplate(grid, {column * columnStep, kGridTop - static_cast<float>(row) * kRowStep, 0});
      if (tile == nullptr) continue;
      // The callback passes only the choice's index. The slot is taken from slotIndex when the tap
      // comes, which works because only the current slot's grid is active.
      tile->Init(shopBundleInfo->BundleID, static_cast<int>(s), rewards[i], static_cast<int>(i),
                 [this](int choice) { SelectionSlotChoiceListItemClickedHandler(choice); });
      tiles.emplace_back(tile);
    }
    grid->SetActive(static_cast<int>(s) == slotIndex);
  }
}

// Makes a slot the current one, after a tap on its tile or when the confirm button moves on. It
// changes what is shown and edited, but no stored choice.
void SelectionSlotPanelScript::SelectionSlotPanelSlotClickedHandler(int slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= selectionSlotContents.size()) {
    platform::LogError(kLog, "no slot " + std::to_string(slot) + " to edit");
    return;
  }
  slotIndex = slot;
  // Without this the button would go on showing the state of the slot just left.
  currentSelectedSlotChoiceIndex = CopiedChoice(slot);
  for (const auto& tile : selectionSlotPanelSlots) {
    if (SelectionSlotPanelSlot* t = tile.Get()) t->SetSelected(t->slotIndex == slot);
  }
  for (size_t s = 0; s < gridParents.size(); ++s) PanelKit::Show(gridParents[s], static_cast<int>(s) == slot);
  SetupButton();
}

// Records a choice for the current slot and stays on that slot; moving on is left to the confirm
// button.
void SelectionSlotPanelScript::SelectionSlotChoiceListItemClickedHandler(int choice) {
  if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= selectionSlotContents.size()) return;
  const size_t slot = static_cast<size_t>(slotIndex);
  if (choice < 0 || static_cast<size_t>(choice) >= selectionSlotContents[slot].size()) {
    platform::LogError(kLog, "slot " + std::to_string(slotIndex) + " has no reward " + std::to_string(choice));
    return;
  }
  currentSelectedSlotChoiceIndex = choice;
  // New entries are -1, so skipped slots stay unchosen: choosing reward 0 in slot 2 with an empty
  // list gives {-1, -1, 0}.
  if (currentSelectedChoiceIndexes.size() <= slot) currentSelectedChoiceIndexes.resize(slot + 1, -1);
  currentSelectedChoiceIndexes[slot] = choice;
  // The lists are empty when the grids could not be built, hence the bounds check.
  if (slot < selectionSlotChoiceListItems.size()) {
    for (const auto& tile : selectionSlotChoiceListItems[slot]) {
      if (SelectionSlotChoiceListItem* t = tile.Get()) t->ToggleSelectedBorder(t->index == choice);
    }
  }
  // Comes before SetupButton, which counts the choices stored in the model to pick the caption.
  if (ShopModel* shop = ShopModel::instance()) shop->SetSelectionIndexForBundleId(shopBundleInfo->BundleID, slotIndex, choice);
  SetupButton();
}

// Has three outcomes: the tooltip when the current slot has no choice, a move to another slot, or
// closing the panel. It stores nothing itself, as the choice was already stored when it was
// tapped.
void SelectionSlotPanelScript::ConfirmButtonHandler() {
  PanelKit::PlayTap();
  if (selectionSlotContents.empty()) return;
  TooltipButton* tooltip = buttonToolTip.Get();
  if (currentSelectedSlotChoiceIndex < 0) {
    if (tooltip != nullptr) {
      // The tooltip is built with this turned off, so it is enabled just before the click is
      // passed on.
      tooltip->SetEnableOnClick(true);
      tooltip->OnButtonClicked();
    }
    return;
  }
  if (tooltip != nullptr) {
    tooltip->SetEnableOnClick(false);
    // Hides a tooltip that an earlier tap, made before the choice, may have left open.
    tooltip->ShowTooltip(false);
  }
  const int slots = static_cast<int>(selectionSlotContents.size());
  // Looks through the slots after the current one, wraps round and ends on the current one: from
  // slot 1 of 3 the order is 2, 0, 1.
  for (int step = 1; step <= slots; ++step) {
    const int next = (slotIndex + step) % slots;
    if (StoredChoice(next) < 0) {
      // When the current slot is the only one without a stored choice, the panel stays open on it.
      if (next != slotIndex) SelectionSlotPanelSlotClickedHandler(next);
      return;
    }
  }
  PerformClose();
}

int SelectionSlotPanelScript::StoredChoiceCount() const {
  int chosen = 0;
  // The comparison adds 1 for a slot with a stored choice and 0 otherwise.
  for (size_t s = 0; s < selectionSlotContents.size(); ++s) chosen += StoredChoice(static_cast<int>(s)) >= 0;
  return chosen;
}

// Has to run after any change of slot or choice. The picture follows the current slot's copied
// choice, while the caption follows the choices stored in the model.
void SelectionSlotPanelScript::SetupButton() {
  if (platform::Sprite* sprite = buttonSprite.Get()) {
    sprite->SetSprite(currentSelectedSlotChoiceIndex < 0 ? kButtonDisabled : kButtonReady);
  }
  // Only the bundle's own slots count: a longer stored list (an older document's) adds nothing.
  const int chosen = StoredChoiceCount();
  const int all = static_cast<int>(selectionSlotContents.size());
  // True when nothing is left to do after this slot. With two of three slots stored, the caption
  // is CONFIRM on the empty slot, but NEXT on a filled one, since another slot is still waiting.
  const bool last = chosen == all || (chosen == all - 1 && StoredChoice(slotIndex) < 0);
  PanelKit::SetText(confirmButtonText, L(last ? "CONFIRM" : "NEXT"));
}

void SelectionSlotPanelScript::SetBgColors() {
  if (!shopBundleInfo) return;
  platform::Sprite* bg = bgSprite.Get();
  // An unset colour leaves the one from the layout. Opaque black counts as set, because alpha is
  // part of the sum in IsSetColor.
  if (bg && IsSetColor(shopBundleInfo->BgColor)) bg->color = shopBundleInfo->BgColor;
  platform::Sprite* section = buttonSectionBgSprite.Get();
  if (section && IsSetColor(shopBundleInfo->BgColorSecondary)) section->color = shopBundleInfo->BgColorSecondary;
}

void SelectionSlotPanelScript::UpdateText() {
  SetTitle("PRIZE_SELECTION");
  PanelKit::SetText(chooseYourRewardText, L("CHOOSE_YOUR_REWARD"));
  SetupButton();
}

void SelectionSlotPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  // A language change can come before Init or after one that found no slots; the texts are then
  // left alone.
  if (!selectionSlotContents.empty()) UpdateText();
}

SelectionSlotPanelScript* PanelFactory::CreateSelectionSlotPanel(std::shared_ptr<const ShopBundleInfo> record,
                                                                 int slotIndex) {
  // The function passed in captures the arguments by reference, so it must be run before Open
  // returns.
  return Open<SelectionSlotPanelScript>({.path = SelectionSlotPanelScript::kTemplatePath, .title = "PRIZE_SELECTION"},
                                        [&](SelectionSlotPanelScript& panel) { panel.Init(record, slotIndex); });
}

SelectionSlotPanelScript* PanelFactory::CreateSelectionSlotEquipmentPanel(std::shared_ptr<const ShopBundleInfo> record,
                                                                          int slotIndex) {
  // Differs from the plain version only in the template path, which selects the equipment layout;
  // Init is the same for both.
  return Open<SelectionSlotPanelScript>(
      {.path = SelectionSlotPanelScript::kEquipmentTemplatePath, .title = "PRIZE_SELECTION"},
      [&](SelectionSlotPanelScript& panel) { panel.Init(record, slotIndex); });
}
