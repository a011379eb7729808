/*
 * Builds and runs five shop panels: the complete-the-set offer, the diamond vault, the tri-fold
 * sale, a bundle's information and the diamond packs. A builder registered under each panel's path
 * makes its objects and stores handles to them; a factory function opens that path and runs Init,
 * which fills the parts through the handles. Start connects the buttons and, in four of the
 * panels, the store's purchase signal, which closes or refreshes them. The set offer is paid in
 * diamonds through BundleOfferModel, the rest through IAPModel. A tri-fold tile buys nothing
 * itself: it opens the bundle's information panel.
 */
#include "shop/ui/OfferPanels.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <tuple>
#include <utility>

#include "data/LocalizationModel.h"
#include "equipment/EquipmentMetaData.h"
#include "equipment/EquipmentModel.h"
#include "foundation/EnumNames.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiLayout.h"
#include "player/screens/ScreenKit.h"
#include "rewards/RewardRevealHooks.h"
#include "rewards/ui/RewardListItem.h"
#include "server/ImageDownloadScript.h"
#include "server/ImageDownloader.h"
#include "server/ServerVarsModel.h"
#include "shop/DailyDeliveryModel.h"
#include "shop/IAPModel.h"
#include "shop/ShopLayout.h"
#include "shop/ShopModel.h"
#include "shop/ui/BundleOfferDismissSection.h"
#include "shop/ui/ShopBundleInfoRows.h"
#include "shop/ui/ShopBundlePreviewList.h"
#include "shop/ui/SelectionSlotPanelScript.h"
#include "shop/ui/ShopBundleSelectionSlotListItemScript.h"
#include "shop/ui/ShopCostScript.h"
#include "shop/ui/VIPScreens.h"
#include "shop/ShopBundleModel.h"
#include "shop/EventShopModel.h"
#include "shop/ui/ShopTabScript.h"
#include "shop/ui/ShopWidgetTemplates.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelSlider.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/TooltipButton.h"
#include "ui/ZVToolTransform.h"

namespace {

constexpr const char* kLog = "OfferPanels";
constexpr const char* kTimer = "OfferPanelTimer";
// The builder and the vault's Init both reckon with this width: the threshold's share of the
// maximum becomes a place along it. Change it here alone, or the padlock and the number would no
// longer stand over their point on the bar.
constexpr float kVaultBarWidth = 4.4f;
constexpr float kVaultBarY = 0.05f;
// Comes to 0.47 with the bar at 0.05, so the padlock follows when the bar is moved.
constexpr float kVaultLockY = kVaultBarY + 0.42f;
// The bundle panel's contents, under its picture or its two pictures: a heading over a list.
constexpr platform::Vector3 kContentsHeadingAt{0, 1.15f, -0.1f};
// Down to the button plate's top.
constexpr platform::Vector3 kContentsAt{0, -0.55f, -0.1f};
constexpr platform::Vector2 kContentsSize{5, 3.1f};
using PanelKit::L;
using platform::GameObject;

// The caption is looked up as the button's child named "Text". `caption` is written only when that
// child exists and otherwise keeps what it held. The button belongs to its object, so callers keep
// the result in a Handle.
platform::Button* BuyButton(GameObject* box, const char* name, platform::Vector3 at, platform::Vector2 size,
                            platform::Handle<RichTextLabel>* caption) {
  GameObject* go = PanelTemplates::AddButton(box, name, at, size, {0.95f, 0.66f, 0.15f, 1});
  ShopWidgets::PlainPlate(go->GetComponent<platform::Sprite>());
  if (platform::Transform* text = go->transform()->Find("Text")) {
    *caption = platform::Handle<RichTextLabel>(text->gameObject()->GetComponent<RichTextLabel>());
  }
  return go->GetComponent<platform::Button>();
}

// The tinted box a button is drawn on.
platform::Sprite* SpriteOf(const platform::Handle<platform::Button>& button) {
  // A handle without a live button gives null, which Tint takes as nothing to colour.
  platform::Button* live = button.Get();
  return live ? live->gameObject()->GetComponent<platform::Sprite>() : nullptr;
}

// A plain plate under a panel's buttons, in the panel's own darker shade until a bundle tints it.
platform::Sprite* ButtonSectionPlate(GameObject* box, platform::Vector3 at, platform::Vector2 size) {
  auto* plate = PanelKit::AddGroup(box, "ButtonSectionBg", at)->AddComponent<platform::Sprite>();
  plate->size = size;
  plate->showName = false;
  plate->color = {0.11f, 0.14f, 0.21f, 1};
  return plate;
}

// A bundle's colour tints a part unless it is unset.
void Tint(platform::Sprite* sprite, const platform::Color& color) {
  // An unset colour must not be copied: the sprite would lose the colour its builder gave it.
  if (sprite != nullptr && !ParsedShopBundleInfo::IsUnset(color)) sprite->color = color;
}

// A bar that shows a share and takes no drags.
PanelSlider* ShareBar(GameObject* box, const char* name, platform::Vector3 at, platform::Color fill) {
  // Made as an ordinary slider and then closed to input. SetShare still moves it, since
  // `interactable` concerns the player's touches and not a value set from code.
  PanelSlider* bar = PanelSlider::Create(box, name, at, {kVaultBarWidth, 0.26f}, fill);
  if (platform::Slider* slider = bar->slider.Get()) slider->interactable = false;
  return bar;
}

// The fill is a sprite of its own, so it is synced by hand after the slider's value is set;
// without that step the bar could go on showing the old share. A bar that is gone is passed over.
void SetShare(const platform::Handle<PanelSlider>& bar, float share) {
  PanelSlider* live = bar.Get();
  platform::Slider* slider = live ? live->slider.Get() : nullptr;
  if (slider == nullptr) return;
  slider->SetValue(share, false);
  live->SyncFill();
}

// Turns off the frame's yes and no buttons and its description, because each panel here adds its
// own buttons and texts. What the builders go on to use of the frame is its box, its title and its
// small close button.
PanelTemplates::Parts Frame(platform::Vector2 size) {
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = size;
  return parts;
}

// A plain part of the complete-the-set banner, in its own colour until a bundle's tints it.
platform::Sprite* BannerPart(GameObject* box, const char* name, platform::Vector3 at, platform::Vector2 size,
                             platform::Color color) {
  auto* part = PanelKit::AddGroup(box, name, at)->AddComponent<platform::Sprite>();
  part->size = size;
  part->color = color;
  part->showName = false;
  return part;
}

// Makes the complete-the-set panel with neutral colours and empty texts; Init writes the offer
// into it. Null means that the root object could not be made.
GameObject* BuildSetPanel(GameObject* parent) {
  // Has to stay in scope until the function returns, so that it spans the whole build, down to the
  // last handle the panel's own methods rely on.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("BundleOfferInfoPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<BundleOfferInfoPanel>();
  // Comes before the other parts: it provides panelGO, the parent of what is added below, and the
  // small close button, whose sprite is picked up later for tinting.
  PanelTemplates::BuildFrame(root, panel, Frame({5.4f, 7.0f}));
  GameObject* box = panel->panelGO.Get();
  panel->timerText = PanelKit::AddText(box, "Timer", {0, 2.7f, -0.1f}, {5, 0.4f}, 0.18f);
  panel->bannerText = PanelKit::AddText(box, "Banner", {0, 2.25f, -0.1f}, {5, 0.4f}, 0.15f);
  panel->bannerPlate = BannerPart(box, "BannerPlate", {0, 2.25f, -0.06f}, {5.0f, 0.46f}, {0.16f, 0.2f, 0.32f, 1});
  panel->bannerIconGlow = BannerPart(box, "BannerIconGlow", {-2.1f, 2.25f, -0.08f}, {0.62f, 0.62f}, {1, 1, 1, 0.35f});
  GameObject* bannerIcon = PanelKit::AddGroup(box, "BannerIcon", {-2.1f, 2.25f, -0.1f});
  // The downloaded icon is put into this rectangle by Init. It has the size and place of the
  // default icon, so changing one for the other moves nothing on the banner.
  bannerIcon->AddComponent<platform::RectTransform>()->sizeDelta = {0.46f, 0.46f};
  panel->bannerIconHolder = bannerIcon;
  // Until a downloaded icon replaces it, and when none comes.
  auto* defaultIcon = PanelKit::AddGroup(box, "BannerDefaultIcon", {-2.1f, 2.25f, -0.11f})
                          ->AddComponent<platform::Sprite>();
  defaultIcon->SetSprite(platform::SpriteCollection::Get("ShopCollection"),
                         "BundleBannerDefaultIcon");
  defaultIcon->size = {0.46f, 0.46f};
  defaultIcon->showName = false;
  panel->bannerDefaultIcon = defaultIcon;
  GameObject* art = PanelKit::AddGroup(box, "BundleArt", {0, 1.4f, -0.1f});
  art->AddComponent<platform::RectTransform>()->sizeDelta = {2.4f, 1.2f};
  panel->bundleArtHolder = art;
  GameObject* setName = PanelKit::AddGroup(box, "EquipmentSetNameContainer", {0, 0.6f, -0.1f});
  panel->equipmentSetNameContainer = setName;
  panel->equipmentSetNameText = PanelKit::AddText(setName, "Name", {0, 0, 0}, {5, 0.34f}, 0.19f);
  panel->bundleContainsText =
      PanelKit::AddText(box, "Contains", {0, 0.28f, -0.1f}, {5, 0.3f}, 0.15f);
  // The pieces' rows, down to the buy button.
  PanelKit::ScrollList list =
      PanelKit::AddVerticalScrollList(box, "EquipmentList", {0, -1.05f, -0.1f}, {5, 2.3f});
  panel->equipmentList = list.content;
  panel->buyButton = platform::Handle<platform::Button>(
      BuyButton(box, "BuyButton", {0, -2.6f, -0.1f}, {2.4f, 0.6f}, &panel->buyButtonCostText));
  panel->dismissArea = BundleOfferDismissSection::Build(box, {0, -3.2f, -0.1f});
  panel->bgSprite = box->GetComponent<platform::Sprite>();
  panel->closeButtonBgSprite = SpriteOf(panel->smallCloseButton);
  panel->buttonSectionBgSprite = ButtonSectionPlate(box, {0, -2.85f, -0.05f}, {5.4f, 1.3f});
  // Drawn in exactly the set bundle's colours (a plate without a picture only darkens a tint).
  for (platform::Sprite* plate : {panel->bgSprite.Get(), panel->closeButtonBgSprite.Get(),
                                  panel->buttonSectionBgSprite.Get(), panel->bannerPlate.Get(),
                                  panel->bannerIconGlow.Get()})
    ShopWidgets::PlainPlate(plate);
  // Its pictures, bars and plates draw with the panel, over its box.
  PanelTemplates::DrawWithPanel(root);
  return root;
}

// The "amazing value" sticker at the vault picture's side.
void BuildVaultSticker(GameObject* box, DiamondVaultPanel* panel) {
  GameObject* sticker = PanelKit::AddGroup(box, "ValueSticker", {1.75f, 1.95f, -0.15f});
  auto* plate = sticker->AddComponent<platform::Sprite>();
  plate->size = {1.5f, 0.5f};
  plate->color = {0.86f, 0.2f, 0.3f, 1};
  ShopWidgets::PlainPlate(plate);
  // The wording is left to Init. The text is a child of the sticker, so it moves with the plate.
  panel->valueStickerText = PanelKit::AddText(sticker, "Text", {0, 0, -0.05f}, {1.4f, 0.45f}, 0.13f);
}

// The padlock stands over the threshold's marker (placed by its share in Init); its tooltip
// opens over the vault picture, inside the panel wherever the marker stands.
void BuildVaultLock(GameObject* box, DiamondVaultPanel* panel) {
  GameObject* lock = PanelKit::AddGroup(box, "Lock", {0, kVaultLockY, -0.2f});
  // Both padlocks are made on the same spot; UpdateLockContent then shows one and hides the other,
  // so they must keep the same place and size.
  for (auto [name, frame, handle] : {std::tuple{"Locked", "vaultLocked", &panel->lockedImage},
                                     std::tuple{"Unlocked", "vaultUnlocked", &panel->unlockedImage}}) {
    auto* sprite = PanelKit::AddGroup(lock, name, {0, 0, 0})->AddComponent<platform::Sprite>();
    sprite->SetSprite(platform::SpriteCollection::Get("ShopCollection"), frame);
    sprite->size = {0.42f, 0.42f};
    sprite->showName = false;
    *handle = sprite;
  }
  // The touch area is a button of its own, 0.6 wide against the picture's 0.42, so a tap a little
  // beside the padlock still counts.
  auto* hit = PanelKit::AddGroup(lock, "HitArea", {0, 0, 0})->AddComponent<platform::Button>();
  hit->hitSize = {0.6f, 0.6f};
  // The tooltip component sits on the padlock's object. UpdateLockContent therefore moves the
  // padlock by moving the tooltip's own transform, and the two pictures and the touch area go
  // along as children. The bubble is a child of the box instead, so it stays where it is.
  auto* tooltip = lock->AddComponent<TooltipButton>();
  tooltip->button = hit;
  GameObject* bubble = PanelKit::AddGroup(box, "LockToolTip", {0, 1.15f, -0.6f});
  auto* rect = bubble->AddComponent<platform::RectTransform>();
  rect->sizeDelta = {4.6f, 1.2f};
  ScreenKit::Sliced(bubble, "UICollection", "tooltipFrame", {4.6f, 1.2f}, {0.5f, 0.5f});
  tooltip->titleText = PanelKit::AddText(bubble, "Title", {0, 0.28f, -0.05f}, {4.4f, 0.4f}, 0.2f);
  tooltip->descText = PanelKit::AddText(bubble, "Desc", {0, -0.2f, -0.05f}, {4.4f, 0.6f}, 0.15f);
  // Dark on the bubble's light face.
  for (RichTextLabel* text : {tooltip->titleText.Get(), tooltip->descText.Get()}) text->label()->color = {0.3f, 0.2f, 0.1f, 1};
  tooltip->tooltipRoot = rect;
  // Starts closed. Besides the padlock's own button, a tap on the buy button below the threshold
  // opens it.
  bubble->SetActive(false);
  panel->lockToolTip = tooltip;
}

// Lays out the vault panel. The padlock and the threshold's number start in the middle of the bar,
// because their true place depends on the threshold and the maximum, which Init reads.
GameObject* BuildVaultPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("DiamondVaultPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<DiamondVaultPanel>();
  PanelTemplates::BuildFrame(root, panel, Frame({5.4f, 7.0f}));
  GameObject* box = panel->panelGO.Get();
  panel->diamondCounter = PanelKit::AddText(box, "DiamondCounter", {0, 2.6f, -0.1f}, {5, 0.5f}, 0.26f);
  GameObject* picture = PanelKit::AddGroup(box, "VaultImage", {0, 1.2f, -0.1f});
  auto* sprite = picture->AddComponent<platform::Sprite>();
  sprite->size = {1.8f, 1.8f};
  panel->vaultImage = platform::Handle<platform::Sprite>(sprite);
  // The marker rides over the count's bar: only its handle shows, a gold notch at the threshold.
  panel->diamondSlider = ShareBar(box, "DiamondSlider", {0, kVaultBarY, -0.1f}, {0.35f, 0.75f, 1, 1});
  // Has the width and place of the count's bar, so the same share of the maximum falls on the same
  // point in both: the count reaches the notch exactly when it reaches the threshold.
  PanelSlider* marker = ShareBar(box, "UnlockMarkerSlider", {0, kVaultBarY, -0.15f}, {0, 0, 0, 0});
  // The marker's own track would cover the count's bar beneath it, and its fill would draw a
  // second bar there. Both are switched off and the handle is left.
  if (auto* track = marker->gameObject()->GetComponent<platform::Sprite>()) track->SetEnabled(false);
  if (platform::Sprite* fill = marker->fill.Get()) fill->SetEnabled(false);
  if (platform::Transform* notch = marker->transform()->Find("Handle")) {
    if (auto* sprite = notch->gameObject()->GetComponent<platform::Sprite>()) {
      sprite->size = {0.08f, 0.46f};
      sprite->color = {1, 0.82f, 0.2f, 1};
    }
  }
  panel->unlockMarkerSlider = marker;
  // UpdateDiamondProgress moves this number under the threshold's point. The end number stays put
  // at half the bar's width, 2.2, since the bar's right end is the maximum itself.
  panel->markerMidText = PanelKit::AddText(box, "MarkerMid", {0, kVaultBarY - 0.35f, -0.1f}, {1.2f, 0.3f}, 0.14f);
  panel->markerEndText =
      PanelKit::AddText(box, "MarkerEnd", {kVaultBarWidth / 2, kVaultBarY - 0.35f, -0.1f}, {1.2f, 0.3f}, 0.14f);
  panel->vaultInstructionDescr = PanelKit::AddText(box, "Instructions", {0, -1.1f, -0.1f}, {5, 0.9f}, 0.15f);
  BuildVaultSticker(box, panel);
  BuildVaultLock(box, panel);
  panel->vipPointsText = PanelKit::AddText(box, "VipPoints", {0, -2.05f, -0.1f}, {5, 0.4f}, 0.14f);
  panel->buyButton = platform::Handle<platform::Button>(
      BuyButton(box, "BuyButton", {0, -2.6f, -0.1f}, {2.4f, 0.6f}, &panel->buyButtonText));
  // The cost script writes the price into the button's own caption, so the price and the caption
  // are one label.
  auto* cost = panel->buyButton->gameObject()->AddComponent<ShopCostScript>();
  cost->costText = panel->buyButtonText;
  panel->costScript = cost;
  // A dark sheet of the button's own size. It makes the button look unavailable below the
  // threshold while the button beneath still takes the tap.
  GameObject* fade = PanelKit::AddGroup(panel->buyButton->gameObject(), "DisableFade", {0, 0, -0.05f});
  auto* shade = fade->AddComponent<platform::Sprite>();
  shade->size = {2.4f, 0.6f};
  shade->showName = false;
  shade->color = {0, 0, 0, 0.45f};
  panel->disableFade = fade;
  // Its pictures, bars and plates draw with the panel, over its box.
  PanelTemplates::DrawWithPanel(root);
  return root;
}

GameObject* BuildTriFoldPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("TriFoldSaleOfferPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<TriFoldSaleOfferPanel>();
  PanelTemplates::BuildFrame(root, panel, Frame({5.6f, 6.0f}));
  GameObject* box = panel->panelGO.Get();
  panel->timerText = PanelKit::AddText(box, "Timer", {0, 2.2f, -0.1f}, {5, 0.4f}, 0.18f);
  // The tiles stand at x -1.8, 0 and 1.8. Their order matters beyond looks: the same index picks
  // the tile's product in Init and is what its button passes to OnTileSelected.
  for (int i = 0; i < 3; ++i) {
    const float x = -1.8f + 1.8f * static_cast<float>(i);
    const std::string n = std::to_string(i);
    TriFoldSaleOfferPanel::Tile tile;
    tile.discountText =
        PanelKit::AddText(box, "Discount" + n, {x, 1.35f, -0.1f}, {1.7f, 0.5f}, 0.34f);
    tile.offText = PanelKit::AddText(box, "Off" + n, {x, 0.95f, -0.1f}, {1.7f, 0.3f}, 0.18f);
    tile.text = PanelKit::AddText(box, "Tile" + n, {x, 0.45f, -0.1f}, {1.7f, 0.6f}, 0.14f);
    tile.originalPriceText =
        PanelKit::AddText(box, "OriginalPrice" + n, {x, -0.15f, -0.1f}, {1.7f, 0.3f}, 0.16f);
    auto* strike = PanelKit::AddGroup(box, "OriginalPriceStrike" + n, {x, -0.15f, -0.12f})
                       ->AddComponent<platform::Sprite>();
    strike->size = {0.9f, 0.03f};
    strike->color = {0.9f, 0.25f, 0.25f, 1};
    ShopWidgets::PlainPlate(strike);
    // Hidden until UpdateLanguage has an old price to strike out; the line's length is then fitted
    // to that text.
    strike->gameObject()->SetActive(false);
    tile.originalPriceStrike = strike;
    tile.buyButton = platform::Handle<platform::Button>(BuyButton(
        box, ("TileBuy" + n).c_str(), {x, -1.6f, -0.1f}, {1.6f, 0.55f}, &tile.buttonText));
    // Small enough for "Purchased" to fit the narrow button.
    if (RichTextLabel* caption = tile.buttonText.Get()) caption->label()->fontSize = 0.22f;
    auto* cost = tile.buyButton->gameObject()->AddComponent<ShopCostScript>();
    cost->costText = tile.buttonText;
    cost->buttonSprite = tile.buyButton->gameObject()->GetComponent<platform::Sprite>();
    tile.shopCostScript = cost;
    // Three small cells of what the bundle holds, over its buy button.
    ShopBundlePreviewList* preview =
        ShopBundlePreviewList::BuildRow(box, {x, -0.95f, -0.1f}, 1.62f, 0.87f);
    preview->centred = true;
    tile.preview = preview;
    // The tile is copied into the list here, so its handles have to be set before this point: one
    // written to `tile` afterwards would not reach the panel.
    panel->tiles.push_back(tile);
  }
  panel->dismissArea = BundleOfferDismissSection::Build(box, {0, -2.55f, -0.1f});
  // Its texts, plates and buttons draw with the panel, over its box.
  PanelTemplates::DrawWithPanel(root);
  return root;
}

// One layout serves two uses: a single picture, or a left and a right one. Both start hidden, and
// the Init overload that is run decides which is shown.
GameObject* BuildBundleInfoPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ShopBundleInfoPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<ShopBundleInfoPanel>();
  PanelTemplates::BuildFrame(root, panel, Frame({5.4f, 7.4f}));
  GameObject* box = panel->panelGO.Get();
  // A bundle's name may take two lines: its box holds both, above the picture.
  if (RichTextLabel* title = panel->title.Get()) {
    title->transform()->SetLocalPosition({0, 3.05f, -0.1f});
    title->label()->size = {4.6f, 0.95f};
  }
  panel->descriptionText = PanelKit::AddText(box, "Contains", kContentsHeadingAt, {5, 0.3f}, 0.16f);
  PanelKit::ScrollList list = PanelKit::AddVerticalScrollList(box, "ContentContainer", kContentsAt, kContentsSize);
  panel->ContentContainer = list.content;
  // Three empty groups inside the one scrolling list. BuildContents fills them with rows and
  // LayOutContents stacks them in this order: equipment, items, delivery days.
  for (auto [name, handle] : {std::pair{"EquipmentList", &panel->equipmentList}, std::pair{"ItemGrid", &panel->itemGrid},
                              std::pair{"DeliveryList", &panel->deliveryList}})
    *handle = PanelKit::AddGroup(list.content, name);
  // The value badge beside the picture, the VIP points on its other side.
  GameObject* value = PanelKit::AddGroup(box, "ValueTextContainer", {1.95f, 1.95f, -0.12f});
  ShopWidgets::ValueSticker(value->AddComponent<platform::Sprite>(), {1.2f, 0.7f});
  panel->valueText = PanelKit::AddText(value, "Label", {0, 0.15f, -0.05f}, {1.1f, 0.3f}, 0.13f);
  panel->valueTextAmount = PanelKit::AddText(value, "Amount", {0, -0.15f, -0.05f}, {1.1f, 0.35f}, 0.19f);
  // Stays hidden unless Init finds a number under product_value in the product's JSON.
  value->SetActive(false);
  panel->valueTextContainer = value;
  panel->vipRewardDisplay = PanelKit::AddText(box, "VipPoints", {-1.95f, 1.95f, -0.1f}, {1.3f, 0.4f}, 0.14f);
  GameObject* split = PanelKit::AddGroup(box, "SplitImage", {0, 2.35f, -0.1f});
  panel->leftImageDownload = ShopWidgets::DownloadedPicture("LeftImage", "", split, {-1.2f, 0, 0}, {1.2f, 1.2f});
  panel->rightImageDownload = ShopWidgets::DownloadedPicture("RightImage", "", split, {1.2f, 0, 0}, {1.2f, 1.2f});
  split->SetActive(false);
  panel->splitImageHolder = split;
  // Under the title, which may take two lines.
  auto* picture = PanelKit::AddGroup(box, "BundleSprite", {0, 1.95f, -0.1f})->AddComponent<platform::Sprite>();
  picture->size = {1.6f, 1.2f};
  picture->showName = false;
  picture->gameObject()->SetActive(false);
  panel->bundleSprite = picture;
  panel->bgSprite = box->GetComponent<platform::Sprite>();
  panel->closeButtonBgSprite = SpriteOf(panel->smallCloseButton);
  panel->buttonSectionBgSprite = ButtonSectionPlate(box, {0, -2.95f, -0.05f}, {5.4f, 1.5f});
  for (platform::Sprite* plate : {panel->bgSprite.Get(), panel->closeButtonBgSprite.Get(), panel->buttonSectionBgSprite.Get()})
    ShopWidgets::PlainPlate(plate);
  panel->buyButton = platform::Handle<platform::Button>(
      BuyButton(box, "BuyButton", {0, -2.8f, -0.1f}, {2.4f, 0.6f}, &panel->buyButtonText));
  panel->dismissArea = BundleOfferDismissSection::Build(box, {0, -3.4f, -0.1f});
  // Its pictures, bars and plates draw with the panel, over its box.
  PanelTemplates::DrawWithPanel(root);
  return root;
}

GameObject* BuildFundingPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("DiamondFundingPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<DiamondFundingPanel>();
  PanelTemplates::BuildFrame(root, panel, Frame({5.4f, 7.0f}));
  GameObject* box = panel->panelGO.Get();
  // Two columns: even packs at x -1.3, odd ones at 1.3, with a new row 1.7 lower after each pair.
  // Pack 3 has i / 2 = 1, so it stands at (1.3, 0.5) and its button 0.7 below, at -0.2.
  for (size_t i = 0; i < DiamondFundingPanel::kMaxPacks; ++i) {
    const float x = i % 2 == 0 ? -1.3f : 1.3f;
    const float y = 2.2f - 1.7f * static_cast<float>(i / 2);
    DiamondFundingPanel::Pack pack;
    pack.text = platform::Handle<RichTextLabel>(
        PanelKit::AddText(box, "Pack" + std::to_string(i), {x, y, -0.1f}, {2.4f, 0.8f}, 0.16f));
    pack.buyButton = platform::Handle<platform::Button>(
        BuyButton(box, ("PackBuy" + std::to_string(i)).c_str(), {x, y - 0.7f, -0.1f}, {2.0f, 0.5f}, &pack.buttonText));
    // The places are made once, kMaxPacks of them, whatever the shop sells. PopulateGrid later
    // shows or hides them and never adds one.
    panel->packs.push_back(pack);
  }
  return root;
}

// These objects register the builders as they are constructed. The factory functions open the
// panels by the same path constants, so a new panel needs its line here as well as its builder.
const platform::TemplateRegistration kFunding(DiamondFundingPanel::kTemplatePath, BuildFundingPanel);
const platform::TemplateRegistration kBundleInfo(ShopBundleInfoPanel::kTemplatePath, BuildBundleInfoPanel);
const platform::TemplateRegistration kSet(BundleOfferInfoPanel::kTemplatePath, BuildSetPanel);
const platform::TemplateRegistration kVault(DiamondVaultPanel::kTemplatePath, BuildVaultPanel);
const platform::TemplateRegistration kTriFold(TriFoldSaleOfferPanel::kTemplatePath, BuildTriFoldPanel);

// True when the offer's time is up: told, and the panel closes.
bool Expired(PanelScript& panel, const DateTime& expire) {
  // MaxValue stands for an offer without an end and never expires. At exactly the end time the
  // difference is zero and the offer still runs; it is over once the clock has passed it.
  if (expire == DateTime::MaxValue || expire - ZVTime::currentTimeUTC() >= TimeSpan(0)) return false;
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("OOPS", "BUNDLE_OFFER_EXPIRED_ALERT");
  // The caller has to stop on true: the panel is closing, and its countdown text should not be
  // written any more.
  panel.PerformClose();
  return true;
}

}  // namespace

// Gives the number of the vault's picture. With a threshold of 250 and a maximum of 1000, no
// diamonds give 0, 1 to 249 give 1, 250 to 999 give 2, and 1000 or more give 3. Should the
// threshold be at or above the maximum, picture 2 never comes.
int OfferPanels::VaultPicture(int count, int threshold, int maximum) {
  if (count < 1) return 0;
  if (count < threshold) return 1;
  if (count < maximum) return 2;
  return 3;
}

// Gives the factor that leads from the sale price back to the full price. `off` is the share still
// to be paid: a discount of 75 leaves 0.25, so the factor is 4 and a price of 5 was 20 before. A
// discount of 100 leaves nothing to divide by and is answered with 1 at the start.
float OfferPanels::UndiscountedMultiplier(double productValue) {
  if (productValue == 100) return 1;
  const float off = (100 - static_cast<float>(productValue)) / 100;
  // No discount or a nonsense one shows the price as it is.
  return off > 0 && off <= 1 ? 1 / off : 1;
}

// An offer without an end gives an empty text. One that is already past is held at zero, so a late
// tick never shows a negative time.
std::string OfferPanels::Countdown(const char* formatId, const DateTime& expire) {
  if (expire == DateTime::MaxValue) return "";
  TimeSpan left = expire - ZVTime::currentTimeUTC();
  if (left < TimeSpan(0)) left = TimeSpan(0);
  return ZVTool::Format(L(formatId), ZVTool::ShowTimeSpan(left));
}

// ---- complete the set ----

void BundleOfferInfoPanel::Start() {
  PanelScript::Start();
  if (platform::Button* buy = buyButton.Get()) {
    // The callback holds a bare `this`, so the connection is kept in connections_ and dropped in
    // OnDestroy, before the panel is gone.
    connections_.push_back(buy->onClick.Connect([this] { BuyButtonHandler(); }));
  }
}

void BundleOfferInfoPanel::OnDestroy() {
  // The repeating countdown holds a bare `this` too and has to end with the panel.
  CancelInvoke();
  connections_.clear();
  // Closed before its pictures came: the offer's input block goes with it.
  if (DownloadedArtReadyForShowEvent) std::exchange(DownloadedArtReadyForShowEvent, nullptr)();
  PanelScript::OnDestroy();
}

// Fills the panel from the offer, then hides it until both pictures have been answered for.
// `artReady` may be empty; otherwise it runs once, either when the panel is shown or, if the panel
// is closed earlier, from OnDestroy.
void BundleOfferInfoPanel::Init(const BundleOfferInfo& offer, std::function<void()> artReady) {
  // Copied before anything else: the set's name, the rows, the colours and the countdown are all
  // made from `record`, not from the argument. The confirmation and the purchase read it later
  // too, when `offer` may be gone.
  record = offer;
  SetTitle("COMPLETE_THE_SET_TITLE");
  PanelKit::SetText(bundleContainsText, L("SHOP_BUNDLE_CONTAINS"));
  UpdateEquipmentSetText();
  CreateEquipmentListItems();
  PanelKit::SetText(buyButtonCostText, std::string(ZVConst::TEXT_SPRITE_DIAMOND()) + std::to_string(offer.DiamondCost));
  // Written once by hand, because the first repeat comes a second later and the text would be
  // blank until then.
  UpdateTimerText();
  InvokeRepeating(kTimer, 1, 1, [this] { UpdateTimerText(); });
  if (BundleOfferDismissSection* dismiss = dismissArea.Get()) dismiss->Init(offer.bundleID);
  SetBgColors();
  // The banner's phrase: the set bundle's own, else the offer's text when it has one.
  const ShopBundleModel* bundles = ShopBundleModel::instance();
  // One name serves three lookups: the bundle's record, its picture and, with "Icon" added, the
  // banner's icon.
  const std::string bundleName = ShopLayout::SanitizeImageName(offer.ItemId + "Bundle");
  std::string phrase;
  if (auto banner = bundles && !bundleName.empty() ? bundles->GetShopBundleInfo(bundleName, false) : nullptr) {
    phrase = L(banner->BannerCatchPhrase);
    Tint(bannerPlate.Get(), banner->BannerCatchDescBGColor);
    Tint(bannerIconGlow.Get(), banner->BannerIconGlowColor);
  } else {
    // An item id "ninja" asks for the text NINJABUNDLE_CATCH_DESC. The letters pass through
    // unsigned char because toupper is undefined for negative values, which a plain char can hold.
    std::string id = offer.ItemId;
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    id += "BUNDLE_CATCH_DESC";
    phrase = L(id);
    // An answer equal to the id means that there is no such text. The phrase is then emptied, so
    // the banner does not show a raw id to the player.
    if (phrase == id) phrase.clear();
  }
  PanelKit::SetText(bannerText, phrase);
  // Hidden while the pictures come.
  DownloadedArtReadyForShowEvent = std::move(artReady);
  // The flags go down before the pictures are asked for. Should an answer come while GetShopImage
  // is still running, lowering them afterwards would wipe it out and the panel would stay hidden.
  setArtTexture = false;
  setBannerTexture = false;
  PanelKit::Show(panelGO, false);
  ImageDownloader* images = ImageDownloader::instance();
  // With no downloader or no name, no answer will come. Both flags are raised by hand so that the
  // panel still shows and `artReady` still runs.
  if (images == nullptr || bundleName.empty()) {
    setArtTexture = setBannerTexture = true;
    UpdateArtAssetsState();
    return;
  }
  // A picture may arrive after the player has closed the panel. The callbacks therefore hold a
  // handle, which gives null by then, and drop the answer.
  platform::Handle<BundleOfferInfoPanel> self(this);
  images->GetShopImage(
      bundleName, gameObject(),
      [self](ImageDownloader::TexturePtr texture) {
        BundleOfferInfoPanel* panel = self.Get();
        if (panel == nullptr) return;
        if (texture) {
          if (auto* holder = panel->bundleArtHolder.Get() ? panel->bundleArtHolder->GetComponent<platform::RectTransform>()
                                                          : nullptr) {
            ZVTool::CreateSceneObjectFromTexture(texture, holder, true, true);
          }
        }
        // Raised with or without a texture: an answer that brings no picture must not keep the
        // offer hidden.
        panel->setArtTexture = true;
        panel->UpdateArtAssetsState();
      },
      false);
  // The two answers may come in either order; whichever is second shows the panel.
  images->GetShopImage(
      bundleName + "Icon", gameObject(),
      [self](ImageDownloader::TexturePtr texture) {
        BundleOfferInfoPanel* panel = self.Get();
        if (panel == nullptr) return;
        // The banner's icon was asked for and never drawn.
        if (texture) {
          if (auto* holder = panel->bannerIconHolder.Get()
                                 ? panel->bannerIconHolder->GetComponent<platform::RectTransform>()
                                 : nullptr) {
            // The default icon is hidden only once the new one has really been made. If the
            // texture is missing or nothing could be made of it, the banner keeps the default.
            if (ZVTool::CreateSceneObjectFromTexture(texture, holder, true, true) != nullptr) {
              if (platform::Sprite* icon = panel->bannerDefaultIcon.Get())
                icon->gameObject()->SetActive(false);
            }
          }
        }
        panel->setBannerTexture = true;
        panel->UpdateArtAssetsState();
      },
      false);
}

// The name comes from the first piece alone; the others are not compared with it. An offer without
// pieces, an unknown first piece or one that belongs to no set hides the name's container.
void BundleOfferInfoPanel::UpdateEquipmentSetText() {
  const EquipmentModel* equipment = EquipmentModel::instance();
  const EquipmentMetaData* first = equipment && !record.Equipments.empty()
                                       ? equipment->GetEquipmentInfo(record.Equipments[0], false)
                                       : nullptr;
  const bool named = first != nullptr && first->SetID != EquipmentSet::None;
  PanelKit::Show(equipmentSetNameContainer, named);
  if (named)
    PanelKit::SetText(equipmentSetNameText, equipment->GetEquipmentSetName(first->SetID, false));
}

// Starts by destroying the rows of an earlier call, so it can be run again without doubling them.
// Rows that are already gone give null through their handles and are skipped.
void BundleOfferInfoPanel::CreateEquipmentListItems() {
  GameObject* list = equipmentList.Get();
  if (list == nullptr) return;
  for (const auto& row : equipmentRows) {
    if (ShopBundleEquipmentInfoListItemScript* live = row.Get())
      GameObject::DestroyImmediate(live->gameObject());
  }
  equipmentRows.clear();
  // Without pieces the list's parent is hidden, and not just the empty list inside it. A list with
  // no parent is hidden itself.
  platform::Transform* view = list->transform()->parent();
  PanelKit::Show(view ? view->gameObject() : list, !record.Equipments.empty());
  const EquipmentModel* equipment = EquipmentModel::instance();
  float y = 0;
  for (EquipmentID id : record.Equipments) {
    // Only a piece the game knows has a row.
    const EquipmentMetaData* info = equipment != nullptr && id != EquipmentID::None
                                        ? equipment->GetEquipmentInfo(id, false)
                                        : nullptr;
    if (info == nullptr) continue;
    ShopBundleEquipmentInfoListItemScript* row = ShopBundleEquipmentInfoListItemScript::Build(list);
    // A row is placed by its middle, hence the half height, while `y` counts the full heights
    // above it. Three rows of 0.6 stand at -0.3, -0.9 and -1.5 and leave `y` at 1.8. A skipped
    // piece adds nothing, so it leaves no gap.
    row->transform()->SetLocalPosition({0, -y - row->Height() / 2, 0});
    row->transform()->SetLocalScale({1, 1, 1});
    row->Init(*info);
    y += row->Height();
    equipmentRows.emplace_back(row);
  }
  // Made after the panel was built: drawn under its box otherwise.
  PanelTemplates::DrawWithPanel(list);
  // As tall as its rows, so the list scrolls to the last; it opens at the first.
  if (auto* rect = list->GetComponent<platform::RectTransform>())
    rect->sizeDelta = {rect->sizeDelta.x, y};
  if (auto* scroll = list->GetComponentInParent<platform::ScrollView>()) {
    // Has to come between the new height and the scroll position: a normalised position is a share
    // of the content's size, which has just changed.
    platform::UiLayout::Rebuild(scroll->gameObject());
    scroll->SetNormalizedPosition({0, 1});
  }
}

// Takes the colours from the bundle named after the first piece's set, unlike the banner in Init,
// which goes by the offer's item id. If the piece, its set or that bundle is missing, the parts
// keep the colours the builder gave them.
void BundleOfferInfoPanel::SetBgColors() {
  const EquipmentModel* equipment = EquipmentModel::instance();
  const ShopBundleModel* bundles = ShopBundleModel::instance();
  const EquipmentMetaData* first = equipment && bundles && !record.Equipments.empty()
                                       ? equipment->GetEquipmentInfo(record.Equipments[0], false)
                                       : nullptr;
  if (first == nullptr || first->SetID == EquipmentSet::None) return;
  const auto bundle = bundles->GetShopBundleInfo(std::string(EnumName(first->SetID)) + "Bundle", false);
  if (bundle == nullptr) return;
  Tint(bgSprite.Get(), bundle->BgColor);
  Tint(closeButtonBgSprite.Get(), bundle->BgColor);
  Tint(buttonSectionBgSprite.Get(), bundle->BgColorSecondary);
}

// Run after each picture's answer, and does nothing until both flags are up. The panel is shown
// before the callback runs, so whoever waits for it finds the offer already on the screen.
void BundleOfferInfoPanel::UpdateArtAssetsState() {
  if (!setArtTexture || !setBannerTexture) return;
  PanelKit::Show(panelGO, true);
  // The exchange empties the member before the call is made. If the callback leads to the panel
  // being closed, OnDestroy then finds nothing left to run.
  if (DownloadedArtReadyForShowEvent) std::exchange(DownloadedArtReadyForShowEvent, nullptr)();
}

void BundleOfferInfoPanel::UpdateTimerText() {
  // An offer without an end shows no countdown.
  if (RichTextLabel* timer = timerText.Get()) timer->gameObject()->SetActive(record.ExpireTime != DateTime::MaxValue);
  // When the offer is over the panel is already closing, so the text is left as it is.
  if (Expired(*this, record.ExpireTime)) return;
  PanelKit::SetText(timerText, OfferPanels::Countdown("ONE_TIME_OFFER_ENDS_IN", record.ExpireTime));
}

// Spends nothing by itself: it asks the player to confirm the price in diamonds, and the purchase
// starts in BuyButtonConfirmedHandler.
void BundleOfferInfoPanel::BuyButtonHandler() {
  PanelModel* panels = PanelModel::instance();
  if (panels == nullptr) return;
  // The offer can run out and close this panel while the confirmation is still open. The handle is
  // then null and the confirmation does nothing.
  platform::Handle<BundleOfferInfoPanel> self(this);
  panels->CreateConfirmationPanel(
      "COMPLETE_SET_OFFER_CONFIRM_TITLE",
      ZVTool::Format(L("COMPLETE_SET_OFFER_CONFIRM_DESC"),
                     std::to_string(record.DiamondCost) + ZVConst::TEXT_SPRITE_DIAMOND()),
      [self](PanelScript*) {
        if (BundleOfferInfoPanel* panel = self.Get()) panel->BuyButtonConfirmedHandler();
      });
}

void BundleOfferInfoPanel::BuyButtonConfirmedHandler() {
  BundleOfferModel* model = BundleOfferModel::instance();
  if (model == nullptr) return;
  platform::Handle<BundleOfferInfoPanel> self(this);
  // The panel closes only when the purchase went through; after a failure it stays open for
  // another try. The answer may come after the panel is gone, hence the handle again.
  model->PurchaseCompleteTheSetBundleOffer(record, [self](bool bought) {
    if (BundleOfferInfoPanel* panel = self.Get(); panel && bought) panel->PerformClose();
  });
}

// ---- the diamond vault ----

void DiamondVaultPanel::Start() {
  PanelScript::Start();
  if (platform::Button* buy = buyButton.Get()) {
    connections_.push_back(buy->onClick.Connect([this] { OnBuyButtonClicked(); }));
  }
  if (IAPModel* iap = IAPModel::instance()) {
    // The signal is given for other items too, so the item is checked. Closing waits for this
    // signal and not for the tap, because the tap only asks the store for the purchase.
    connections_.push_back(iap->iAPPurchasedDelegate.Connect([this](IAPItem item) {
      if (item == IAPItem::diamondvault) PerformClose();
    }));
  }
}

void DiamondVaultPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

// Reads the count, threshold and maximum once and hands the same numbers to all four updates, so
// the picture, the padlock, the bars and the button cannot disagree.
void DiamondVaultPanel::Init(const DiamondVaultOffer& vault) {
  SetTitle("DIAMOND_VAULT");
  const int count = vault.DiamondCount();
  const int threshold = ServerVarsModel::DiamondVaultPurchaseThreshold;
  // A maximum of nought or less would divide by it: the bars read it as one.
  const int maximum = std::max(1, ServerVarsModel::DiamondVaultMaxCount);
  UpdateMainDiamondVaultContent(count, threshold, maximum);
  UpdateLockContent(count, threshold, maximum);
  UpdateDiamondProgress(count, threshold, maximum);
  UpdateBuyButton(count, threshold);
}

void DiamondVaultPanel::UpdateMainDiamondVaultContent(int count, int threshold, int maximum) {
  PanelKit::SetText(diamondCounter, std::string(ZVConst::TEXT_SPRITE_DIAMOND()) + std::to_string(count));
  PanelKit::SetText(valueStickerText, L("AMAZING_VALUE"));
  PanelKit::SetText(vaultInstructionDescr, L("DIAMOND_VAULT_PANEL_DESCR"));
  if (platform::Sprite* picture = vaultImage.Get()) {
    // One of the frames vaultFill0 to vaultFill3, by the steps VaultPicture sets.
    picture->SetSprite(platform::SpriteCollection::Get("ShopCollection"),
                       "vaultFill" + std::to_string(OfferPanels::VaultPicture(count, threshold, maximum)));
  }
}

void DiamondVaultPanel::UpdateLockContent(int count, int threshold, int maximum) {
  if (TooltipButton* tip = lockToolTip.Get()) {
    tip->Init("DIAMOND_VAULT_TOOL_TIP_TITLE",
              ZVTool::Format(L("DIAMOND_VAULT_TOOL_TIP_DESCR"), std::to_string(threshold)));
    const float unlock = static_cast<float>(threshold) / static_cast<float>(maximum);
    // Turns a share from 0 to 1 into a place measured from the bar's middle. A threshold of 250 in
    // 1000 gives 4.4 * (0.25 - 0.5) = -1.1. The clamp holds a threshold above the maximum at the
    // right end, 2.2, so the padlock never leaves the bar.
    const float x = kVaultBarWidth * (std::clamp(unlock, 0.0f, 1.0f) - 0.5f);
    tip->transform()->SetLocalPosition({x, kVaultLockY, -0.2f});
  }
  // Reaching the threshold exactly opens the vault. The shade in UpdateBuyButton, the test in
  // OnBuyButtonClicked and VaultPicture draw the line at the same place, so a change has to be
  // made in all of them.
  const bool locked = count < threshold;
  if (platform::Sprite* shut = lockedImage.Get()) shut->gameObject()->SetActive(locked);
  if (platform::Sprite* open = unlockedImage.Get()) open->gameObject()->SetActive(!locked);
}

void DiamondVaultPanel::UpdateDiamondProgress(int count, int threshold, int maximum) {
  // Shares of the maximum as fractions: 250 of 1000 is a quarter, not an integer's nought.
  const float unlock = static_cast<float>(threshold) / static_cast<float>(maximum);
  SetShare(diamondSlider, static_cast<float>(count) / static_cast<float>(maximum));
  SetShare(unlockMarkerSlider, unlock);
  PanelKit::SetText(markerMidText, std::string(ZVConst::TEXT_SPRITE_DIAMOND()) + std::to_string(threshold));
  PanelKit::SetText(markerEndText, std::string(ZVConst::TEXT_SPRITE_DIAMOND()) + std::to_string(maximum));
  if (RichTextLabel* mid = markerMidText.Get()) {
    // The same reckoning as the padlock's in UpdateLockContent, which keeps the number straight
    // under it.
    const float x = kVaultBarWidth * (std::clamp(unlock, 0.0f, 1.0f) - 0.5f);
    mid->transform()->SetLocalPosition({x, kVaultBarY - 0.35f, -0.1f});
  }
}

void DiamondVaultPanel::UpdateBuyButton(int count, int threshold) {
  if (ShopCostScript* cost = costScript.Get()) cost->SetIAPCost(IAPItem::diamondvault);
  if (platform::Button* buy = buyButton.Get()) buy->interactable = true;  // below the threshold it tells why
  PanelKit::Show(disableFade, count < threshold);
  const std::string points = VIPScreens::RewardText(IAPItem::diamondvault);
  // An item without points has an empty text here, and the whole line is then left empty so that
  // no icon stands beside a bare plus.
  PanelKit::SetText(vipPointsText, points.empty() ? "" : "<sprite name=vip_points> +" + points);
}

void DiamondVaultPanel::OnBuyButtonClicked() {
  const BundleOfferModel* model = BundleOfferModel::instance();
  // Read from the model at the moment of the tap and not from what Init drew. Without a model the
  // count is nought.
  const int count = model ? model->DiamondVaultCount : 0;
  if (count < ServerVarsModel::DiamondVaultPurchaseThreshold) {
    // Too few diamonds: the padlock's tooltip, which names the threshold, opens and no purchase is
    // started.
    if (TooltipButton* tip = lockToolTip.Get()) tip->ShowTooltip(true);
    return;
  }
  // The vault is no bundle, so neither a bundle's id nor choices for reward slots go with the
  // purchase.
  if (IAPModel* iap = IAPModel::instance()) iap->PurchaseIAP(IAPItem::diamondvault, "", std::nullopt);
}

// ---- the tri-fold sale ----

void TriFoldSaleOfferPanel::Start() {
  PanelScript::Start();
  for (size_t i = 0; i < tiles.size(); ++i) {
    if (platform::Button* buy = tiles[i].buyButton.Get()) {
      // `i` is captured by value, so each button keeps its own tile's number after the loop has
      // moved on.
      connections_.push_back(buy->onClick.Connect([this, i] { OnTileSelected(i); }));
    }
  }
  if (IAPModel* iap = IAPModel::instance()) {
    connections_.push_back(iap->iAPPurchasedDelegate.Connect([this](IAPItem item) {
      // A purchase of a tri-fold item closes the sale wherever it was made, including the
      // information panel a tile opened over it.
      if (TriFoldOffer::IsTriFoldOffer(item)) PerformClose();
    }));
  }
}

void TriFoldSaleOfferPanel::OnDestroy() {
  CancelInvoke();
  connections_.clear();
  PanelScript::OnDestroy();
}

void TriFoldSaleOfferPanel::Init(const TriFoldOffer& offer) {
  SetTitle("TRIFOLD_OFFER_TITLE");
  expire = offer.ExpireTime;
  if (BundleOfferDismissSection* dismiss = dismissArea.Get()) dismiss->Init(offer.ID);
  // Tiles and products are paired by place and the shorter list ends the pairing. An offer of two
  // leaves the third tile without a product, which UpdateLanguage and OnTileSelected both pass
  // over.
  for (size_t i = 0; i < tiles.size() && i < offer.Offers.size(); ++i) tiles[i].product = offer.Offers[i];
  // This is the filling itself and not just a translation: it writes the prices, discounts and
  // sold-out states. The tiles therefore need their products before it is called.
  UpdateLanguage(LocalizationModel::currentLanguage);
  UpdateTimerText();
  InvokeRepeating(kTimer, 1, 1, [this] { UpdateTimerText(); });
}

// Rewrites each tile that has a product from the product and its bundle's record. Tiles have no
// product until Init has run, so an earlier call changes nothing in them.
void TriFoldSaleOfferPanel::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  const IAPModel* iap = IAPModel::instance();
  const ShopBundleModel* bundles = ShopBundleModel::instance();
  for (Tile& tile : tiles) {
    if (!tile.product) continue;
    auto bundle = bundles ? bundles->GetShopBundleInfo(&*tile.product, false) : nullptr;
    // Without a record the discount counts as 0: the old price is then the price as it is, and the
    // title stays empty.
    const double value = bundle ? bundle->ProductValue : 0;
    char percent[32];
    // %g leaves out needless decimals, so 75 gives "75%" and 12.5 gives "12.5%". The doubled sign
    // prints as one.
    std::snprintf(percent, sizeof percent, "%g%%", value);
    const IAPItem item = tile.product->costIAPItem;
    PanelKit::SetText(tile.discountText, percent);
    PanelKit::SetText(tile.offText, L("OFFER_DISCOUNT_OFF"));
    // The old price is not stored anywhere here: it is worked back from the store's price. At 75
    // percent off it is four times what the store asks now.
    const std::string before =
        iap ? iap->GetFormattedPriceWithMultiplier(item, OfferPanels::UndiscountedMultiplier(value))
            : std::string();
    PanelKit::SetText(tile.originalPriceText, before);
    if (platform::Sprite* strike = tile.originalPriceStrike.Get()) {
      // Fits the strike to the text at 0.12 for each byte: "$19.99" has six, which gives 0.72. An
      // empty price hides the line.
      strike->size.x = 0.12f * static_cast<float>(before.size());
      strike->gameObject()->SetActive(!before.empty());
    }
    PanelKit::SetText(tile.text, bundle ? L(bundle->Title) : std::string());
    // A maxBuyCount of 0 means no limit and has to be ruled out first: 0 buys against a limit of 0
    // would otherwise read as sold out.
    const bool soldOut = tile.product->maxBuyCount != 0 && tile.product->buyCount >= tile.product->maxBuyCount;
    if (ShopCostScript* cost = tile.shopCostScript.Get()) {
      if (soldOut) {
        cost->SetAsSoldOut();
      } else {
        cost->SetIAPCost(item);
      }
    }
    if (platform::Button* buy = tile.buyButton.Get()) buy->interactable = !soldOut;
    if (ShopBundlePreviewList* preview = tile.preview.Get(); preview && bundle) preview->Init(*bundle);
  }
}

void TriFoldSaleOfferPanel::UpdateTimerText() {
  // A sale without an end shows no countdown.
  if (RichTextLabel* timer = timerText.Get())
    timer->gameObject()->SetActive(expire != DateTime::MaxValue);
  if (Expired(*this, expire)) return;
  PanelKit::SetText(timerText, OfferPanels::Countdown("TRIFOLD_OFFER_ENDS", expire));
}

void TriFoldSaleOfferPanel::OnTileSelected(size_t index) {
  if (index >= tiles.size() || !tiles[index].product) return;
  const ShopProductInfo& product = *tiles[index].product;
  // The same limit as in UpdateLanguage, tested again here so that the method does not depend on
  // the button having been disabled.
  if (product.maxBuyCount != 0 && product.buyCount >= product.maxBuyCount) return;
  // Bought from its own information panel, which keeps the tri-fold sale behind it.
  const ShopBundleModel* bundles = ShopBundleModel::instance();
  auto record = bundles ? bundles->GetShopBundleInfo(&product, false) : nullptr;
  if (!record) {
    platform::LogError(kLog, "Shop Bundle Info was null when creating Shop Bundle Info Panel.");
    return;
  }
  // From here the information panel handles the purchase, with its own checks. When it succeeds,
  // the store's signal closes this sale as well.
  PanelFactory::CreateShopBundleInfoPanel(product, record);
}

// ---- a bundle's information ----

void ShopBundleInfoPanel::Start() {
  PanelScript::Start();
  if (platform::Button* buy = buyButton.Get()) {
    connections_.push_back(buy->onClick.Connect([this] {
      PanelKit::PlayTap();
      BuyButtonHandler();
    }));
  }
  if (IAPModel* iap = IAPModel::instance()) {
    connections_.push_back(
        iap->iAPPurchasedDelegate.Connect([this](IAPItem item) { IAPPurchasedHandler(item); }));
  }
}

// Runs after a purchase of whatever item and brings the panel up to date. The product is looked up
// afresh, first in the shop tab and then in the event shops. The panel closes if its own purchase
// used the bundle up; otherwise the button's text is written anew.
void ShopBundleInfoPanel::IAPPurchasedHandler(IAPItem item) {
  // The validation's shop list is in the shop before the purchase is told.
  std::optional<ShopProductInfo> current;
  if (const ShopTabScript* tab = ShopTabScript::instance())
    current = tab->GetShopProductInfoFromId(product.itemID(), product.uuid());
  if (!current) {
    if (const EventShopModel* events = EventShopModel::instance()) {
      if (std::shared_ptr<ShopProductInfo> found = events->TryGetProduct(product.itemID()))
        current = *found;
    }
  }
  if (!current) {
    // The server leaves a bundle out of its lists once it is sold out: bought here, it is gone.
    if (item == product.costIAPItem) PerformClose();
    // A purchase of something else does not tell that this bundle is gone, so the panel stays as
    // it was.
    return;
  }
  // Has to be replaced before the tests below, which need the buy count after the purchase. The
  // copy taken in Init still holds the one before it.
  product = *current;
  const bool soldOut = product.maxBuyCount >= 1 && product.buyCount >= product.maxBuyCount;
  // A daily delivery closes after its purchase whatever its counts say. Other bundles close at
  // their limit: with two of three bought, the panel stays open and shows the price again.
  if (item == product.costIAPItem && (soldOut || product.productType == "daily_delivery_bundle")) {
    PerformClose();
    return;
  }
  const IAPModel* iap = IAPModel::instance();
  // Sold out goes before the price; a plain word stands in when there is no store to ask for one.
  PanelKit::SetText(buyButtonText, IsPurchased() ? L("SHOP_SOLD_OUT")
                                                 : iap ? iap->GetFormattedPrice(product.costIAPItem) : L("PURCHASE"));
}

void ShopBundleInfoPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

// Fills the panel for one product. A raid card the game does not know refuses the whole bundle:
// the player is told, `refused` is set and the panel is destroyed. With a null bundle only the
// picture and the dismiss section are set.
void ShopBundleInfoPanel::Init(const ShopProductInfo& shown, std::shared_ptr<const ShopBundleInfo> bundle,
                               std::shared_ptr<const platform::Texture> art) {
  product = shown;
  record = std::move(bundle);
  if (record) {
    for (const RaidCardBundleItem& card : record->RaidCardBundleItems()) {
      if (RewardRevealHooks::Get().isRaidCardKnown(card.RaidCardId)) continue;
      platform::LogError(kLog, "the bundle " + record->BundleID + " gives the raid card \"" + card.RaidCardId +
                                   "\", which there is none of");
      if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR", "BUNDLE_INFO_MISSING");
      // Set while the panel is still there, before its destruction is asked for. The factory
      // functions look at it once Init has run, and so does the overload with two pictures.
      refused = true;
      DestroyPanel(true);
      return;
    }
    Tint(bgSprite.Get(), record->BgColor);
    Tint(closeButtonBgSprite.Get(), record->BgColor);
    Tint(buttonSectionBgSprite.Get(), record->BgColorSecondary);
  }
  // Comes before the return for a missing record, since a picture passed in as `art` can be shown
  // without one.
  ShowBundleSprite(art);
  // Only a home screen's bundle offer can be hidden from there; the tri-fold sale has its own.
  const bool dismissable = product.HomeScreen && !TriFoldOffer::IsTriFoldOffer(product);
  if (BundleOfferDismissSection* dismiss = dismissArea.Get()) {
    dismiss->gameObject()->SetActive(dismissable);
    dismiss->Init(dismissable ? product.itemID() : std::string());
  }
  if (!record) return;
  SetTitle(record->Title);
  PanelKit::SetText(descriptionText, L("SHOP_BUNDLE_CONTAINS"));
  BuildContents();
  // The badge needs a real number. A missing value, or one sent as text, hides it.
  const bool valued = product.rawJSON.contains("product_value") && product.rawJSON["product_value"].is_number();
  PanelKit::Show(valueTextContainer, valued);
  if (valued) {
    char value[32];
    std::snprintf(value, sizeof value, "%g", product.rawJSON["product_value"].get<double>());
    // The same field is read in two ways: for a tri-fold item 75 is shown as "75%" off, while for
    // other bundles 5 is shown as "x5" in value.
    const bool percent = TriFoldOffer::IsTriFoldOffer(product.costIAPItem);
    PanelKit::SetText(valueText, L(percent ? "OFFER_DISCOUNT_OFF" : "SHOP_VALUE_BUNDLE"));
    PanelKit::SetText(valueTextAmount, percent ? std::string(value) + "%" : "x" + std::string(value));
  }
  const IAPModel* iap = IAPModel::instance();
  // No points line for a purchase that gives none (the store does not know the item yet).
  const int points = iap && product.costIAPItem != IAPItem::None ? iap->VIPPointsReward(product.costIAPItem) : 0;
  PanelKit::SetText(vipRewardDisplay,
                    points > 0 ? "<sprite name=vip_points> +" + std::to_string(points) : std::string());
  PanelKit::SetText(buyButtonText, IsPurchased() ? L("SHOP_SOLD_OUT")
                                                 : iap ? iap->GetFormattedPrice(product.costIAPItem) : L("PURCHASE"));
}

// Clears the three lists and makes their rows again, so it can be repeated. It needs a record,
// which is why Init returns earlier without one. Rows are only created here; LayOutContents places
// them at the end, once their number and heights are known.
void ShopBundleInfoPanel::BuildContents() {
  for (GameObject* list : {equipmentList.Get(), itemGrid.Get(), deliveryList.Get()}) {
    if (list == nullptr) continue;
    // A copy: destroying a child takes it off the list.
    const std::vector<platform::Transform*> children = list->transform()->children();
    for (platform::Transform* child : children) GameObject::DestroyImmediate(child->gameObject());
  }
  equipmentGroups.clear();
  itemRows.clear();
  slotRows.clear();
  deliveryDays.clear();
  GameObject* equipmentParent = equipmentList.Get();
  GameObject* items = itemGrid.Get();
  GameObject* days = deliveryList.Get();
  if (equipmentParent == nullptr || items == nullptr || days == nullptr) return;
  // Equipment: a group per whole set among the pieces, the others in one more group.
  const EquipmentModel* equipment = EquipmentModel::instance();
  std::vector<EquipmentID> ids;
  for (const std::string& name : record->EquipmentIdStrings) {
    // A name that is no known piece turns into None and is left out.
    const EquipmentID id = ParseEnum<EquipmentID>(name, true, false, EquipmentID::None);
    if (id != EquipmentID::None) ids.push_back(id);
  }
  equipmentParent->SetActive(!ids.empty());
  if (equipment != nullptr && !ids.empty()) {
    // The whole sets are found in a first pass, before a single piece is placed. In one pass an
    // early piece would have to be placed before it is known whether the rest of its set follows.
    std::map<EquipmentSet, ShopBundleTitleListHolderScript*> setGroups;
    for (EquipmentID id : ids) {
      const EquipmentMetaData* info = equipment->GetEquipmentInfo(id, false);
      if (info == nullptr || info->SetID == EquipmentSet::None || setGroups.count(info->SetID) != 0) continue;
      const auto* pieces = equipment->GetEquipmentsFromSet(info->SetID);
      // An empty set has to be ruled out, as all_of is true for an empty range. If a set has three
      // pieces and the bundle holds two of them, it gets no group and both go under the others.
      const bool whole = pieces != nullptr && !pieces->empty() &&
                         std::all_of(pieces->begin(), pieces->end(), [&](const EquipmentMetaData* piece) {
                           return piece && std::find(ids.begin(), ids.end(), piece->EquipmentId) != ids.end();
                         });
      if (!whole) continue;
      ShopBundleTitleListHolderScript* group = ShopBundleTitleListHolderScript::Build(equipmentParent);
      group->SetTitle(equipment->GetEquipmentSetName(info->SetID, false));
      setGroups[info->SetID] = group;
      equipmentGroups.emplace_back(group);
    }
    ShopBundleTitleListHolderScript* others = nullptr;
    // In the second pass each piece goes to its set's group, or else to one shared group. That one
    // is made when the first such piece turns up, so it stands after the sets and is not made at
    // all when nothing is left over.
    for (EquipmentID id : ids) {
      const EquipmentMetaData* info = equipment->GetEquipmentInfo(id, true);
      if (info == nullptr) continue;
      auto found = setGroups.find(info->SetID);
      ShopBundleTitleListHolderScript* group = found != setGroups.end() ? found->second : others;
      if (group == nullptr) {
        others = group = ShopBundleTitleListHolderScript::Build(equipmentParent);
        // Headed "MORE" when whole sets stand above it, and with the ordinary equipment title when
        // it is the only group.
        group->SetTitle(L(setGroups.empty() ? "EQUIPMENT_INITIAL_TITLE" : "MORE"));
        equipmentGroups.emplace_back(group);
      }
      group->AddListItem(*info);
    }
  }
  // Raid cards, then the rewards (the endgame's pets only while the player's season runs).
  for (const RaidCardBundleItem& card : record->RaidCardBundleItems()) {
    ShopBundleCardInfoListItemScript* row = ShopBundleCardInfoListItemScript::Build(items);
    row->Init(card);
    itemRows.emplace_back(row);
  }
  const bool season = GameFacts::Get().isInEndgame() && GameFacts::Get().isPlayerSeasonActive();
  platform::SpriteCollection* shop = platform::SpriteCollection::Get("ShopCollection");
  for (const ShopBundleRewardItem& reward : record->GetRewardItems()) {
    const RewardID kind = reward.RewardType;
    const bool seasonal = kind == RewardID::SeasonalPet || kind == RewardID::SeasonalPetsLvl1 ||
                          kind == RewardID::SeasonalPetsLvl5;
    if (seasonal && !season) continue;
    platform::SpriteCollection* collection = shop;
    // A pet's drawing is sought among the pets only when the reward names one; otherwise the
    // shop's collection is kept.
    if ((kind == RewardID::Pet || kind == RewardID::SeasonalPet) && reward.ItemId && !reward.ItemId->empty()) {
      collection = platform::SpriteCollection::Get("PetCollection");
    } else if (kind == RewardID::BombGameCurrency) {
      const std::string bomb = RewardListHooks::Get().bombGameCollection();
      collection = bomb.empty() ? shop : platform::SpriteCollection::Get(bomb);
    }
    ShopBundleInfoListItemScript* row = ShopBundleInfoListItemScript::Build(items);
    row->Init(reward, collection);
    itemRows.emplace_back(row);
  }
  // A row per reward slot under the rewards, each following the choices made for it.
  for (size_t slot = 0; slot < record->SelectionSlotContents.size(); ++slot) {
    ShopBundleSelectionSlotListItemScript* row =
        ShopBundleSelectionSlotListItemScript::Build(items);
    row->Init(record, static_cast<int>(slot));
    slotRows.emplace_back(row);
  }
  // The delivery's days, today's highlighted and the days gone by shaded.
  const DailyDeliveryModel* deliveries = DailyDeliveryModel::instance();
  const DailyDeliveryBundleInfo* delivery = deliveries ? deliveries->GetBundleInfo(record->DailyDeliveryID) : nullptr;
  // A record without a known delivery hides the list of days.
  days->SetActive(delivery != nullptr);
  if (delivery != nullptr) {
    for (const auto& [day, reward] : delivery->dailyReward) {
      ShopBundleDeliveryScheduleListItemScript* row = ShopBundleDeliveryScheduleListItemScript::Build(days);
      row->Init(day, delivery->DeliveryIndex, record->BgColor);
      row->AddDeliveryItems(reward);
      deliveryDays.emplace_back(row);
    }
  }
  // Made after the panel was placed: its layer and its drawing order, or they would not show.
  if (GameObject* content = ContentContainer.Get()) {
    ZVTool::SetLayerRecursively(content, content->layer());
    PanelTemplates::DrawWithPanel(content);
  }
  // Kept for ContentHeight, which tells the height as it was when the contents were last built.
  contentHeight_ = LayOutContents();
}

// Stacks the three lists downwards and returns their whole height. `y` counts the depth of the
// lists, while the rows in each list count from nought again because they are placed relative to
// it. Equipment 1.2 high and item rows of 0.8 put the items at -1.2 and, with the 0.1 gap, the
// days at -2.1.
float ShopBundleInfoPanel::LayOutContents() {
  float y = 0;
  if (GameObject* list = equipmentList.Get()) list->transform()->SetLocalPosition({0, -y, 0});
  float group = 0;
  for (const auto& holder : equipmentGroups) {
    if (ShopBundleTitleListHolderScript* live = holder.Get()) {
      live->transform()->SetLocalPosition({0, -group, 0});
      group += live->Height();
    }
  }
  y += group;
  if (GameObject* grid = itemGrid.Get()) grid->transform()->SetLocalPosition({0, -y, 0});
  float rows = 0;
  auto place = [&rows](ShopBundleInfoBaseListItemScript* live) {
    if (live == nullptr) return;
    // Item rows are placed by their middle and so go half a height lower. The equipment groups and
    // the days are placed by their top and need no such step.
    live->transform()->SetLocalPosition({0, -rows - live->Height() / 2, 0});
    rows += live->Height();
  };
  for (const auto& row : itemRows) place(row.Get());
  // Goes on below the last item row, because `place` keeps its count in `rows` across both loops.
  for (const auto& row : slotRows) place(row.Get());
  // The gap before the days is added only when there are item rows to part them from.
  y += rows + (rows > 0 ? 0.1f : 0);
  if (GameObject* list = deliveryList.Get()) list->transform()->SetLocalPosition({0, -y, 0});
  float daysHeight = 0;
  for (const auto& day : deliveryDays) {
    if (ShopBundleDeliveryScheduleListItemScript* live = day.Get()) {
      live->transform()->SetLocalPosition({0, -daysHeight, 0});
      daysHeight += live->Height();
    }
  }
  y += daysHeight;
  // As tall as its rows, so the list scrolls to the last; it opens at the first.
  if (GameObject* content = ContentContainer.Get()) {
    if (auto* rect = content->GetComponent<platform::RectTransform>()) rect->sizeDelta = {rect->sizeDelta.x, y};
    if (auto* view = content->GetComponentInParent<platform::ScrollView>()) {
      platform::UiLayout::Rebuild(view->gameObject());
      view->SetNormalizedPosition({0, 1});
    }
  }
  return y;
}

float ShopBundleInfoPanel::ContentHeight() const { return contentHeight_; }

// A picture passed in wins over the record's own drawing from the shop's collection. With neither,
// the sprite's object is hidden, so no blank plate is left in its place.
void ShopBundleInfoPanel::ShowBundleSprite(std::shared_ptr<const platform::Texture> art) {
  platform::Sprite* picture = bundleSprite.Get();
  if (picture == nullptr) return;
  bool shown = false;
  if (art) {
    picture->texture = std::move(art);
    shown = true;
  } else if (record) {
    // Only a drawing the collection has: asking an open one for a name would add it.
    const std::string name = record->GetBundleImageBaseName();
    platform::SpriteCollection* shop = platform::SpriteCollection::Find("ShopCollection");
    shown = shop != nullptr && shop->HasFrame(name) && picture->SetSprite(shop, name);
    if (!shown) platform::LogError(kLog, "no picture of the bundle " + name);
  }
  picture->gameObject()->SetActive(shown);
}

// Lets the other Init fill the texts, colours and contents, then replaces the single picture with
// the two.
void ShopBundleInfoPanel::Init(const ShopProductInfo& shown, std::shared_ptr<const ShopBundleInfo> bundle,
                               const std::string& leftImage, const std::string& rightImage) {
  Init(shown, std::move(bundle));
  // The panel is already being destroyed, so nothing more may be set up on it.
  if (refused) return;
  // The first Init may have shown the bundle's single picture, which would share the space with
  // the other two.
  if (platform::Sprite* picture = bundleSprite.Get()) picture->gameObject()->SetActive(false);
  PanelKit::Show(splitImageHolder, true);
  // The bundle's own icon stands in for a picture that does not come.
  platform::SpriteCollection* shop = platform::SpriteCollection::Find("ShopCollection");
  // Read from the member: `bundle` was moved away above and is empty now.
  const std::string icon = record ? record->GetBundleImageBaseName() + "Icon" : std::string();
  const std::pair<ImageDownloadScript*, const std::string*> pictures[] = {
      {leftImageDownload.Get(), &leftImage}, {rightImageDownload.Get(), &rightImage}};
  for (const auto& [picture, name] : pictures) {
    if (picture == nullptr) continue;
    GameObject* fallback = picture->fallbackImage.Get();
    auto* sprite = fallback ? fallback->GetComponent<platform::Sprite>() : nullptr;
    if (sprite && shop && !icon.empty() && shop->HasFrame(icon)) sprite->SetSprite(shop, icon);
    ShopWidgets::ShowShopPicture(picture, *name);
  }
}

// A daily delivery counts as bought for as long as it is delivering, whatever its buy count says.
// If its delivery is not known, it is judged by the counts like other bundles.
bool ShopBundleInfoPanel::IsPurchased() const {
  if (product.productType == "daily_delivery_bundle" && record) {
    const DailyDeliveryModel* deliveries = DailyDeliveryModel::instance();
    if (const DailyDeliveryBundleInfo* delivery = deliveries ? deliveries->GetBundleInfo(record->DailyDeliveryID) : nullptr)
      return delivery->IsDeliveringNow;
  }
  return product.maxBuyCount != 0 && product.buyCount >= product.maxBuyCount;
}

// True means that the purchase was handed to the store, not that it went through: that is told
// later to IAPPurchasedHandler. False covers a missing record or price, a bundle already bought,
// unfinished choices, an unknown item and no store.
bool ShopBundleInfoPanel::BuyButtonHandler() {
  if (!record || !product.rawJSON.contains("cost_iap_id") || IsPurchased()) return false;
  std::optional<std::vector<int>> choices;
  if (record->HasSelectionSlots()) {
    const ShopModel* shop = ShopModel::instance();
    choices = shop ? shop->GetSelectionIndexesForBundleId(record->BundleID) : std::nullopt;
    const size_t slots = record->SelectionSlotContents.size();
    // Complete means a pick of 0 or more for each slot. The size is tested first because the range
    // below would otherwise run past the end. With three slots {0, 2, 1} passes, while {0, 2, -1}
    // and {0, 2} do not.
    const bool complete = choices && choices->size() >= slots &&
                          std::all_of(choices->begin(), choices->begin() + static_cast<std::ptrdiff_t>(slots),
                                      [](int pick) { return pick >= 0; });
    if (!complete) {
      // The rewards are the player's to choose first.
      PanelFactory::CreateSelectionSlotPanel(record, -1);
      return false;
    }
    // Cuts off entries beyond the bundle's slots: {0, 1, 4} for two slots is sent as {0, 1}. It
    // can only shorten the list, since a shorter one was turned away above.
    choices->resize(slots);
  }
  // That the field exists was tested at the top, but not that it holds text, so its type is
  // checked before it is read as a string.
  const IAPItem item = ShopFormulas::ItemFromName(product.rawJSON["cost_iap_id"].is_string()
                                                      ? product.rawJSON["cost_iap_id"].get<std::string>()
                                                      : std::string());
  if (item == IAPItem::None) return false;
  IAPModel* iap = IAPModel::instance();
  if (iap == nullptr) return false;
  iap->PurchaseIAP(item, record->BundleID, choices);
  return true;
}

// ---- short of diamonds ----

void DiamondFundingPanel::Start() {
  PanelScript::Start();
  for (size_t i = 0; i < packs.size(); ++i) {
    if (platform::Button* buy = packs[i].buyButton.Get()) {
      connections_.push_back(buy->onClick.Connect([this, i] {
        PanelKit::PlayTap();
        // The pack's item is looked up at the moment of the tap, because PopulateGrid fills the
        // packs separately and may change them. None marks a place without a product.
        if (i < packs.size() && packs[i].item != IAPItem::None) {
          if (IAPModel* iap = IAPModel::instance()) iap->PurchaseIAP(packs[i].item, "", std::nullopt);
        }
      }));
    }
  }
  // Any purchase, made here or elsewhere, answers the need.
  if (IAPModel* iap = IAPModel::instance()) {
    connections_.push_back(iap->iAPPurchasedDelegate.Connect([this](IAPItem) { PerformClose(); }));
  }
}

void DiamondFundingPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void DiamondFundingPanel::Init() {
  SetTitle("NOT_ENOUGH_DIAMONDS");
  PopulateGrid();
}

// Puts the products of the shop's section_iap into the fixed places, in the shop's order. With
// four products, packs 0 to 3 are filled and the rest hidden; products beyond the last place are
// not shown. Without a layout the list is empty and all places are hidden.
void DiamondFundingPanel::PopulateGrid() {
  currentShopInfoList.clear();
  if (const ShopLayout* layout = ShopLayout::instance()) {
    for (const platform::Json& product : layout->Products("section_iap")) currentShopInfoList.emplace_back("section_iap", product);
  }
  const IAPModel* iap = IAPModel::instance();
  for (size_t i = 0; i < packs.size(); ++i) {
    Pack& pack = packs[i];
    const bool shown = i < currentShopInfoList.size();
    if (platform::Button* buy = pack.buyButton.Get()) buy->gameObject()->SetActive(shown);
    if (RichTextLabel* text = pack.text.Get()) text->gameObject()->SetActive(shown);
    if (!shown) {
      // Cleared along with hiding the button, so that the pack no longer stands for a product it
      // showed before.
      pack.item = IAPItem::None;
      continue;
    }
    const ShopProductInfo& info = currentShopInfoList[i];
    pack.item = info.costIAPItem;
    PanelKit::SetText(pack.text, std::string(ZVConst::TEXT_SPRITE_DIAMOND()) + " " + std::to_string(info.count()) +
                                     "\n<sprite name=vip_points> +" + VIPScreens::RewardText(info.costIAPItem));
    PanelKit::SetText(pack.buttonText, iap ? iap->GetFormattedPrice(info.costIAPItem) : L("PURCHASE"));
  }
}

DiamondFundingPanel* PanelFactory::CreateDiamondFundingPanel() {
  return Open<DiamondFundingPanel>({.path = DiamondFundingPanel::kTemplatePath, .title = "NOT_ENOUGH_DIAMONDS"},
                                   [](DiamondFundingPanel& panel) { panel.Init(); });
}

ShopBundleInfoPanel* PanelFactory::CreateShopBundleInfoPanel(const ShopProductInfo& product,
                                                             std::shared_ptr<const ShopBundleInfo> record,
                                                             std::shared_ptr<const platform::Texture> art) {
  // The lambda holds references to the arguments, so it has to run before this function returns.
  // The test of `refused` below counts on Init having run as well.
  ShopBundleInfoPanel* panel = Open<ShopBundleInfoPanel>(
      {.path = ShopBundleInfoPanel::kTemplatePath}, [&](ShopBundleInfoPanel& opened) { opened.Init(product, record, art); });
  // A refused panel is on its way out, so the caller gets null, just as when the panel could not
  // be opened.
  return panel != nullptr && panel->refused ? nullptr : panel;
}

// Opens the same template as the plain information panel; the two picture names choose the other
// Init.
ShopBundleInfoPanel* PanelFactory::CreateShopBundleInfoSplitImagePanel(
    const ShopProductInfo& product, std::shared_ptr<const ShopBundleInfo> record,
    const std::string& leftImage, const std::string& rightImage) {
  ShopBundleInfoPanel* panel = Open<ShopBundleInfoPanel>(
      {.path = ShopBundleInfoPanel::kTemplatePath},
      [&](ShopBundleInfoPanel& opened) { opened.Init(product, record, leftImage, rightImage); });
  return panel != nullptr && panel->refused ? nullptr : panel;
}

BundleOfferInfoPanel* PanelFactory::CreateBundleOfferInfoPanel(const BundleOfferInfo& record,
                                                               std::function<void()> artReady) {
  // The panel returned may still be hidden. It shows itself once both pictures have been answered
  // for, and `artReady` runs then.
  return Open<BundleOfferInfoPanel>({.path = BundleOfferInfoPanel::kTemplatePath, .title = "COMPLETE_THE_SET_TITLE"},
                                    [&](BundleOfferInfoPanel& panel) { panel.Init(record, artReady); });
}

DiamondVaultPanel* PanelFactory::CreateDiamondVaultPanel(const DiamondVaultOffer& offer) {
  // Init takes the count from `offer` and the limits from the server's variables, and the panel
  // keeps no copy of the offer.
  return Open<DiamondVaultPanel>({.path = DiamondVaultPanel::kTemplatePath, .title = "DIAMOND_VAULT"},
                                 [&](DiamondVaultPanel& panel) { panel.Init(offer); });
}

TriFoldSaleOfferPanel* PanelFactory::CreateTriFoldSalePanel(const TriFoldOffer& offer) {
  // The builder has made the three tiles by the time Init runs, and Init only pairs products with
  // tiles that exist.
  return Open<TriFoldSaleOfferPanel>({.path = TriFoldSaleOfferPanel::kTemplatePath, .title = "TRIFOLD_OFFER_TITLE"},
                                     [&](TriFoldSaleOfferPanel& panel) { panel.Init(offer); });
}
