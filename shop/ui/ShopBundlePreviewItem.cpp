/*
 * Builds one cell of a bundle's preview row and fills it with what it shows. Build assembles the
 * parts that a template calls for and leaves the other handles empty, so the Init overloads test
 * the optional parts before they touch them. A choose-your-reward cell also keeps its bundle, slot
 * and choices: its Init and the shop's selection event both go through one handler, which redraws
 * the cell for the current choice. A chosen equipment set swaps the sheet icon for the bundle's
 * own picture, taken from the shop sheet or downloaded, and downloadedIcon tells whether such a
 * picture exists.
 */
#include "shop/ui/ShopBundlePreviewItem.h"

#include "equipment/EquipmentModel.h"
#include "equipment/EquipmentSetInfo.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVDouble.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/RectTransform.h"
#include "player/screens/ScreenKit.h"
#include "server/ImageDownloader.h"
#include "shop/ShopBundleModel.h"
#include "shop/ShopModel.h"
#include "shop/ui/ShopWidgetTemplates.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"
#include "ui/TooltipButton.h"
#include "ui/ZVToolTransform.h"

namespace {

constexpr const char* kLog = "ShopBundlePreview";
constexpr const char* kShopSheet = "ShopCollection";
// The information rows have a constant of their own with the same text; a change made here alone
// would make the two places show amounts differently.
constexpr const char* kAmountPrefix = "x<cspace=-0.5em> </cspace>";
using PanelKit::L;
using Item = ShopBundlePreviewItem;

platform::Sprite* Plate(platform::GameObject* parent, const char* name, platform::Vector2 size,
                        platform::Vector3 at, platform::Color color) {
  auto* plate = PanelKit::AddGroup(parent, name, at)->AddComponent<platform::Sprite>();
  plate->size = size;
  plate->color = color;
  ShopWidgets::PlainPlate(plate);
  return plate;
}

// Text that does not parse gives a default ZVDouble, so a malformed amount still yields something
// to display.
ZVDouble Number(const std::string& text) {
  ZVDouble value;
  return ZVDouble::TryParse(text, value, false) ? value : ZVDouble();
}

// A reward keeps its kinds, values and item IDs in parallel lists that may differ in length and
// hold empty entries. A missing entry and an empty one both come back as an empty string, so
// callers need no range check.
std::string EntryValue(const RewardClass& reward, size_t i) {
  return i < reward.RewardValues.size() ? reward.RewardValues[i].value_or("") : std::string();
}

std::string EntryItem(const RewardClass& reward, size_t i) {
  return i < reward.RewardItemIDs.size() ? reward.RewardItemIDs[i].value_or("") : std::string();
}

// Pairs each template path with a Build call that gets the same path as its `kind`, so the path a
// list asks for also picks the parts. A new kind of cell needs an entry here besides its branch in
// Build.
const platform::TemplateRegistration kCells[] = {
    {Item::kRewardTemplate, [](platform::GameObject* p) { return Item::Build(p, Item::kRewardTemplate); }},
    {Item::kEquipmentSetTemplate,
     [](platform::GameObject* p) { return Item::Build(p, Item::kEquipmentSetTemplate); }},
    {Item::kDailyDeliveryTemplate,
     [](platform::GameObject* p) { return Item::Build(p, Item::kDailyDeliveryTemplate); }},
    {Item::kSelectionSlotTemplate,
     [](platform::GameObject* p) { return Item::Build(p, Item::kSelectionSlotTemplate); }},
    {Item::kMoreTemplate, [](platform::GameObject* p) { return Item::Build(p, Item::kMoreTemplate); }},
};

}  // namespace

// Each kind but kMoreTemplate gets the plate, icon, amount and tooltip, and the flags add the
// parts of its own. The returned object is the root; its parts hang under Body, whose origin is
// the middle of the cell, so the offsets below are measured from there.
platform::GameObject* ShopBundlePreviewItem::Build(platform::GameObject* parent,
                                                   const std::string& kind) {
  // Lives until the function returns, so it spans the making of every component on both return
  // paths.
  platform::DeferAwakeScope defer;
  const bool set = kind == kEquipmentSetTemplate;
  const bool day = kind == kDailyDeliveryTemplate;
  const bool slot = kind == kSelectionSlotTemplate;
  // The 0.04 leaves a gap between neighbours: a cell is 0.58 wide in a place of 0.62, and a set is
  // 1.2 wide in two places. The factor 2 has to agree with the number of places the list steps
  // over for a set, or the cells would overlap or leave a hole.
  const float height = kPlace - 0.04f;
  const float width = (set ? 2 * kPlace : kPlace) - 0.04f;
  platform::GameObject* go = PanelKit::AddGroup(parent, "PreviewCell");
  auto* cell = go->AddComponent<ShopBundlePreviewItem>();
  // The cell stands right of its origin, its top at it.
  platform::GameObject* body = PanelKit::AddGroup(go, "Body", {width / 2, -height / 2, 0});
  Plate(body, "Plate", {width, height}, {0, 0, 0.01f}, {0.08f, 0.09f, 0.15f, 0.85f});
  // This cell ends here with a plate and a plus sign. Its icon, amount and tooltip handles stay
  // empty, so later calls that look for them have to cope with that.
  if (kind == kMoreTemplate) {
    RichTextLabel* more = PanelKit::AddText(body, "More", {0, 0, -0.01f}, {width, height}, 0.3f);
    more->SetText("+");
    ZVTool::SetLayerRecursively(go, parent != nullptr ? parent->layer() : go->layer());
    return go;
  }
  const float icon = day ? 0.3f : 0.36f;
  // A set has its icon at the left: with a width of 1.2 the centre is at -0.36 and the icon ends
  // at -0.18, clear of the texts, which start at -0.13. In a day cell the smaller icon sits lower,
  // its top at 0.13, under the day's title, which reaches down to 0.155.
  const platform::Vector3 iconAt = set ? platform::Vector3{-width / 2 + 0.24f, 0.04f, -0.01f}
                                       : platform::Vector3{0, day ? -0.02f : 0.05f, -0.01f};
  // Has the icon's place and size, so a bundle picture put at its origin covers the same spot as
  // the icon it replaces.
  platform::RectTransform* holder = ShopWidgets::Rect("IconHolder", body, {icon, icon}, {0, 0});
  holder->pivot = {0.5f, 0.5f};
  holder->transform()->SetLocalPosition(iconAt);
  cell->itemIconHolder = holder;
  auto* sprite = PanelKit::AddGroup(body, "Icon", iconAt)->AddComponent<platform::Sprite>();
  sprite->size = {icon, icon};
  sprite->showName = false;
  sprite->SetCollection(platform::SpriteCollection::Find(kShopSheet));
  cell->iconSprite = sprite;
  const platform::Vector3 amountAt =
      set ? platform::Vector3{-width / 2 + 0.24f, -height / 2 + 0.09f, -0.02f}
          : platform::Vector3{0, -height / 2 + 0.09f, -0.02f};
  cell->amountText = PanelKit::AddText(body, "Amount", amountAt, {set ? 0.5f : width, 0.16f}, 0.13f);
  // One line in the small cell: "You choose" and long amounts shrink to its width.
  if (RichTextLabel* amount = cell->amountText.Get()) {
    amount->label()->wordWrap = false;
    amount->label()->enableAutoSizing = true;
    amount->label()->fontSizeMax = 0.13f;
    amount->label()->fontSizeMin = 0.06f;
  }
  // Kept as a plain pointer for the raid card and daily delivery cells. SetIcon deals with a null
  // one by logging it and leaving the icon alone.
  cell->raidCardCollection = platform::SpriteCollection::Find("RaidCardCollection");
  if (set) {
    cell->equipSetNameText =
        PanelKit::AddText(body, "SetName", {0.22f, 0.1f, -0.02f}, {width - 0.5f, 0.26f}, 0.11f);
    cell->equipSetRarityText =
        PanelKit::AddText(body, "SetRarity", {0.22f, -0.14f, -0.02f}, {width - 0.5f, 0.16f}, 0.11f);
  }
  if (day) {
    cell->dayText = PanelKit::AddText(body, "Day", {0, height / 2 - 0.07f, -0.02f}, {width, 0.13f}, 0.1f);
    // The border is 0.03 larger than the plate, which leaves a rim of 0.015 on each side. It and
    // the shade below start hidden, and the day's Init decides which of them to show.
    platform::Sprite* border = Plate(body, "Highlight", {width + 0.03f, height + 0.03f}, {0, 0, 0.015f},
                                     {1.0f, 0.85f, 0.3f, 1});
    border->gameObject()->SetActive(false);
    cell->hightlightBorder = border;
    // Lies at -0.03, beyond the icon at -0.01 and the texts at -0.02, so that it shades them along
    // with the plate.
    platform::Sprite* shade =
        Plate(body, "Collected", {width, height}, {0, 0, -0.03f}, {0.05f, 0.05f, 0.08f, 0.6f});
    shade->gameObject()->SetActive(false);
    cell->collectedOverlay = shade->gameObject();
  }
  // The parts start in the state of an open choice, border hidden and mark shown, the same state
  // the selection handler goes back to when nothing is chosen.
  if (slot) {
    platform::Sprite* chosen = Plate(body, "SelectedBorder", {width + 0.03f, height + 0.03f},
                                     {0, 0, 0.015f}, {0.35f, 0.85f, 0.45f, 1});
    chosen->gameObject()->SetActive(false);
    cell->rewardSelectedBorder = chosen;
    // Despite its name this object shows a question mark, and it is visible while no choice has
    // been made.
    RichTextLabel* marks = PanelKit::AddText(body, "Checkmarks", {0, 0.05f, -0.02f}, {width, 0.3f}, 0.2f);
    marks->SetText("?");
    cell->checkmarks = marks->gameObject();
  }
  // The tooltip: a tap on the cell opens it just above the cell.
  auto* tooltip = go->AddComponent<TooltipButton>();
  tooltip->button = ScreenKit::HitArea(body, {width, height}, {0, 0});
  // The cell's top is at 0.29 and the bubble's centre at 0.71. With a height of 0.8 its lower edge
  // is at 0.31, just 0.02 above the cell.
  platform::GameObject* bubble = PanelKit::AddGroup(body, "ToolTip", {0, height / 2 + 0.42f, -0.3f});
  auto* rect = bubble->AddComponent<platform::RectTransform>();
  rect->sizeDelta = {3.2f, 0.8f};
  ScreenKit::Sliced(bubble, "UICollection", "tooltipFrame", {3.2f, 0.8f}, {0.5f, 0.5f});
  tooltip->titleText = PanelKit::AddText(bubble, "Title", {0, 0.18f, -0.05f}, {3.0f, 0.3f}, 0.15f);
  tooltip->descText = PanelKit::AddText(bubble, "Desc", {0, -0.15f, -0.05f}, {3.0f, 0.45f}, 0.12f);
  for (RichTextLabel* text : {tooltip->titleText.Get(), tooltip->descText.Get()})
    text->label()->color = {0.3f, 0.2f, 0.1f, 1};
  tooltip->tooltipRoot = rect;
  bubble->SetActive(false);
  cell->toolTip = tooltip;
  // Comes last because the layer is copied down to the children that exist at this moment; a part
  // added after it would keep its own layer.
  ZVTool::SetLayerRecursively(go, parent != nullptr ? parent->layer() : go->layer());
  return go;
}

// Does nothing on a cell without a tooltip, so the list can call it on its whole row, the plus
// cell included.
void ShopBundlePreviewItem::SetToolTipSuggestedBounds(platform::RectTransform* bounds) {
  if (TooltipButton* tip = toolTip.Get()) tip->SetSuggestedBoundary(bounds);
}

// Every kind of cell connects here, as Awake does not know what the cell will show. The handler
// turns away cells that were given no choices.
void ShopBundlePreviewItem::Awake() {
  if (ShopModel* shop = ShopModel::instance()) {
    selection_ = shop->BundleSelectionSlotChangedDelegate.Connect(
        [this](const std::string& bundle, int slot, int selection) {
          BundleSelectionSlotChangedHandler(bundle, slot, selection);
        });
  }
}

// The connected function holds a bare `this`, so the connection has to be cut before the cell is
// gone.
void ShopBundlePreviewItem::OnDestroy() { selection_.Disconnect(); }

void ShopBundlePreviewItem::SetIcon(platform::SpriteCollection* collection, const std::string& frame) {
  platform::Sprite* icon = iconSprite.Get();
  if (icon == nullptr) return;
  // Only a drawing the sheet has; a missing one is told and the icon keeps its drawing.
  if (collection == nullptr || frame.empty() || (!collection->isOpen() && !collection->HasFrame(frame))) {
    platform::LogError(kLog, "no icon \"" + frame + "\" on " +
                                 (collection ? collection->name() : std::string("no sheet")));
    return;
  }
  icon->SetSprite(collection, frame);
}

// Expects text that is already formatted. Phrases such as YOU_CHOOSE are written straight to
// amountText instead, because they must not get the prefix.
void ShopBundlePreviewItem::SetAmount(const std::string& amount) {
  PanelKit::SetText(amountText, kAmountPrefix + amount);
}

void ShopBundlePreviewItem::Init(const ShopBundleRewardItem& reward) {
  SetIcon(platform::SpriteCollection::Find(kShopSheet), reward.GetIconSpriteName());
  SetAmount(ZVTool::ShowDoubleInShortStringRoundSignificand(reward.Amount));
  if (TooltipButton* tip = toolTip.Get()) tip->InitFromRewardId(reward.RewardType);
}

void ShopBundlePreviewItem::Init(const EquipmentSetInfo& set) {
  // The chest and the count of 5 are fixed and do not depend on `set`; only the name, the rarity
  // and the tooltip do.
  SetIcon(platform::SpriteCollection::Find(kShopSheet), "ChestEquipLegendary");
  SetAmount("5");
  const EquipmentModel* equipment = EquipmentModel::instance();
  PanelKit::SetText(equipSetNameText, equipment ? equipment->GetEquipmentSetName(set.setID, false) : "");
  PanelKit::SetText(equipSetRarityText, L("SET_TYPE_" + std::string(EnumName(set.setType))));
  if (RichTextLabel* rarity = equipSetRarityText.Get()) {
    // A type not listed keeps the colour the label already has. The list makes new cells for each
    // bundle, so no colour from an earlier set carries over.
    switch (set.setType) {
      case EquipmentSetType::Event: rarity->label()->color = ZVConst::COLOR_EVENT; break;
      case EquipmentSetType::Rare: rarity->label()->color = ZVConst::COLOR_RARE; break;
      case EquipmentSetType::Legendary: rarity->label()->color = ZVConst::COLOR_LEGENDARY; break;
      case EquipmentSetType::Mythic: rarity->label()->color = ZVConst::COLOR_MYTHIC; break;
      default: break;
    }
  }
  if (TooltipButton* tip = toolTip.Get()) {
    tip->Init("TOOLTIP_TITLE_Equipment" + std::string(EnumName(set.setType)), "TOOLTIP_DESC_EQUIPMENT_SET");
    const std::string name = equipment ? equipment->GetEquipmentSetName(set.setID, false) : std::string();
    // The description has a placeholder for the set's name, which the plain key given to Init
    // cannot fill, so the formatted text is written after that call.
    PanelKit::SetText(tip->descText, ZVTool::Format(L("TOOLTIP_DESC_EQUIPMENT_SET"), name));
  }
}

// The card's ID doubles as the frame name on the raid card sheet. The amount is already text and
// is shown as it stands, without the shortening the other kinds get.
void ShopBundlePreviewItem::Init(const RaidCardBundleItem& card) {
  SetIcon(raidCardCollection, card.RaidCardId);
  SetAmount(card.Amount);
  if (TooltipButton* tip = toolTip.Get()) tip->Init("TOOLTIP_TITLE_RaidCard", "TOOLTIP_DESC_RaidCard");
}

void ShopBundlePreviewItem::Init(int currentDay, int day, const RewardClass& reward,
                                 const platform::Color& highlight) {
  // Leaves the cell as it was built. The code below takes the first kind without another check, so
  // it relies on this test.
  if (reward.RewardTypes.empty() || reward.RewardValues.empty()) return;
  // Days below 1 read as "now": day 0 gets that text, while day 3 gets the numbered one.
  PanelKit::SetText(dayText, day < 1 ? L("NOW_EXCLAMATION_POINT")
                                     : ZVTool::Format(L("DAILY_REWARD_DAY"), std::to_string(day)));
  if (platform::Sprite* border = hightlightBorder.Get()) {
    // With currentDay 2, day 1 is shaded, day 2 has the border and day 3 has neither. An unset
    // highlight keeps the colour given in Build.
    border->gameObject()->SetActive(day == currentDay);
    if (!ParsedShopBundleInfo::IsUnset(highlight)) border->color = highlight;
  }
  PanelKit::Show(collectedOverlay, day < currentDay);
  platform::SpriteCollection* shop = platform::SpriteCollection::Find(kShopSheet);
  // Only the day's first reward is pictured. When that is equipment, the amount is the number of
  // equipment entries and not the first one's value: Equipment, Equipment, RaidCard shows 2. A
  // raid card without an item ID falls through to the general icon of its kind.
  const RewardID kind = reward.RewardTypes.front();
  ZVDouble amount = Number(EntryValue(reward, 0));
  if (kind == RewardID::RaidCard && !EntryItem(reward, 0).empty()) {
    SetIcon(raidCardCollection, EntryItem(reward, 0));
  } else if (kind == RewardID::Equipment) {
    SetIcon(shop, ShopIconSpriteName(RewardID::Equipment));
    amount = ZVDouble(static_cast<double>(
        std::count(reward.RewardTypes.begin(), reward.RewardTypes.end(), RewardID::Equipment)));
  } else {
    SetIcon(shop, ShopIconSpriteName(kind));
  }
  SetAmount(ZVTool::ShowDoubleInShortStringRoundSignificand(amount));
  if (TooltipButton* tip = toolTip.Get()) tip->InitFromRewardId(kind);
}

void ShopBundlePreviewItem::Init(const std::string& bundle, const std::vector<RewardClass>& choices,
                                 int slot) {
  // Bundle, choices and slot have to be stored before the handler runs, since it compares its
  // arguments with them and returns at once while there are no choices. Without a shop the index
  // is -1, which shows the open choice.
  bundleId = bundle;
  selectionContents = choices;
  slotIndex = slot;
  if (TooltipButton* tip = toolTip.Get()) tip->Init("TOOLTIP_TITLE_SELECTION_SLOT", "TOOLTIP_DESC_SELECTION_SLOT");
  const ShopModel* shop = ShopModel::instance();
  BundleSelectionSlotChangedHandler(bundle, slot,
                                    shop ? shop->GetSelectionIndexForBundleIdSlot(bundle, slot) : -1);
}

void ShopBundlePreviewItem::BundleSelectionSlotChangedHandler(const std::string& bundle, int slot,
                                                              int selectionIndex) {
  // The shop's event reaches every connected cell, so each one picks out the changes for its own
  // bundle and slot.
  if (bundle.empty() || selectionContents.empty() || bundle != bundleId || slot != slotIndex) return;
  platform::Sprite* icon = iconSprite.Get();
  // With three choices the indices 0 to 2 are valid; -1 or 3 puts the cell back to the open state.
  if (selectionIndex < 0 || selectionIndex >= static_cast<int>(selectionContents.size())) {
    PanelKit::SetText(amountText, L("YOU_CHOOSE"));
    if (icon != nullptr) icon->gameObject()->SetActive(false);
    // The picture is hidden but kept, so choosing a set again can show it without another request.
    if (platform::GameObject* picture = downloadedIcon.Get()) picture->SetActive(false);
    if (platform::Sprite* border = rewardSelectedBorder.Get()) border->gameObject()->SetActive(false);
    PanelKit::Show(checkmarks, true);
    return;
  }
  const RewardClass& choice = selectionContents[static_cast<size_t>(selectionIndex)];
  const std::string set =
      choice.RewardString ? RewardClass::GetEquipmentSetFromRewardString(*choice.RewardString) : std::string();
  if (!set.empty()) {
    PanelKit::SetText(amountText, L("EQUIPMENT_SET"));
    // The picture depends on the bundle and not on the chosen set, so one that is already there
    // serves any set among the choices.
    if (!downloadedIcon.Get()) ShowDownloadedIcon();
  } else if (!choice.RewardTypes.empty()) {
    if (platform::GameObject* picture = downloadedIcon.Get()) platform::GameObject::Destroy(picture);
    // Clearing the handle at once makes the lines below treat the picture as gone and bring the
    // sheet icon back, whether or not Destroy has taken effect yet.
    downloadedIcon = platform::Handle<platform::GameObject>();
    const RewardID kind = choice.RewardTypes.front();
    SetIcon(platform::SpriteCollection::Find(kShopSheet),
            ShopBundleRewardItem{kind, ZVDouble(), EntryItem(choice, 0)}.GetIconSpriteName());
    SetAmount(ZVTool::ShowDoubleInShortStringRoundSignificand(Number(EntryValue(choice, 0))));
  }
  if (platform::GameObject* picture = downloadedIcon.Get()) picture->SetActive(true);
  // The icon and the picture share one spot, so only one may be visible. While a download is still
  // running there is no picture and the icon stays on.
  if (icon != nullptr) icon->gameObject()->SetActive(downloadedIcon.Get() == nullptr);
  if (platform::Sprite* border = rewardSelectedBorder.Get()) border->gameObject()->SetActive(true);
  PanelKit::Show(checkmarks, false);
}

// Without a bundle record or a holder the sheet icon simply stays. Otherwise the picture's name is
// the bundle's image base name with "Icon" added, used for both the shop sheet and the download.
void ShopBundlePreviewItem::ShowDownloadedIcon() {
  const ShopBundleModel* bundles = ShopBundleModel::instance();
  const auto record = bundles ? bundles->GetShopBundleInfo(bundleId, true) : nullptr;
  platform::RectTransform* holder = itemIconHolder.Get();
  if (record == nullptr || holder == nullptr) return;
  const std::string name = record->GetBundleImageBaseName() + "Icon";
  // Takes the cell as an argument instead of capturing it, because the download callback keeps a
  // copy and has to look the cell up again first.
  auto place = [](ShopBundlePreviewItem* cell, platform::GameObject* picture) {
    picture->transform()->SetLocalScale({1, 1, 1});
    picture->transform()->SetLocalPosition({0, 0, -0.01f});
    cell->downloadedIcon = picture;
    if (platform::Sprite* icon = cell->iconSprite.Get()) icon->gameObject()->SetActive(false);
  };
  // The bundle's icon the game ships comes first, as every shop picture.
  platform::SpriteCollection* shop = platform::SpriteCollection::Find(kShopSheet);
  if (shop != nullptr && shop->HasFrame(name)) {
    platform::GameObject* go = PanelKit::AddGroup(holder->gameObject(), "BundleIcon");
    auto* sprite = go->AddComponent<platform::Sprite>();
    sprite->SetSprite(shop, name);
    sprite->size = holder->size();
    sprite->showName = false;
    place(this, go);
    return;
  }
  ImageDownloader* images = ImageDownloader::instance();
  if (images == nullptr) return;
  // The download can end after the cell has been destroyed. The handle then gives null, where a
  // captured `this` would dangle.
  platform::Handle<ShopBundlePreviewItem> self(this);
  images->GetShopImage(
      name, gameObject(),
      [self, place](ImageDownloader::TexturePtr texture) {
        ShopBundlePreviewItem* cell = self.Get();
        platform::RectTransform* into = cell ? cell->itemIconHolder.Get() : nullptr;
        // Choosing a set twice before the first download ends starts two requests; the second
        // texture to arrive finds a picture in place and is dropped.
        if (into == nullptr || !texture || cell->downloadedIcon.Get()) return;
        if (platform::GameObject* picture = ZVTool::CreateSceneObjectFromTexture(texture, into, true, true))
          place(cell, picture);
      },
      true);
}
