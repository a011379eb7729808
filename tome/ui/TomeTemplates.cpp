// The tome's panels in plain panel parts, registered under their template paths, and the slots
// of the lower folders that the screens answer: the heroes tab's tome button and the tome panel
// the card model opens.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "data/LocalizationModel.h"
#include "heroes/HelperScreenHooks.h"
#include "heroes/HelperTabScript.h"
#include "platform/ui/Label.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "prestige/ui/PrestigeScreenHooks.h"
#include "server/ServerVarsModel.h"
#include "raid/cards/ui/GachaBearDialogue.h"
#include "player/screens/ScreenKit.h"
#include "tome/GorakGachaModel.h"
#include "tome/GorakSoulsModel.h"
#include "tome/ui/GorakGachaScene.h"
#include "tome/TomeHooks.h"
#include "tome/ui/TomeScreens.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/HoldableButton.h"
#include "ui/TooltipButton.h"
#include "presentation/MotionComponents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

using platform::GameObject;
using platform::Handle;

// Everything scales with the font size passed in: a size of 0.2 gives a label box of 0.24 and a
// circle 0.32 across. The returned object carries both the mark and its circle, so hiding it hides
// the two together. The badge comes back visible, and a caller that wants it hidden at first
// switches it off itself, as the tabs do.
GameObject* AddTomeNotification(GameObject* parent, platform::Vector3 at, float size) {
  GameObject* badge =
      PanelTemplates::AddLabel(parent, "Notification", at, {size * 1.2f, size * 1.2f}, size);
  badge->GetComponent<RichTextLabel>()->SetText("!");
  // Behind the mark: a bare "!" floated beside what it marks.
  GameObject* circle = ScreenKit::Child(badge, "Circle", {0, 0, 0.01f});
  // The circle gets the panel's sorting order by hand, which leaves the 0.01 of depth set above to
  // put it behind the mark.
  ScreenKit::Box(circle, "HUDCollection", "badgeCircle", {size * 1.6f, size * 1.6f},
                 platform::Color::White())
      ->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return badge;
}

namespace {

using PanelKit::AddText;

constexpr platform::Color kTabTint{0.35f, 0.25f, 0.55f, 1};
constexpr platform::Color kButtonTint{0.2f, 0.45f, 0.85f, 1};

// Makes a button in the common tint and, on request, hands back its caption through an out
// parameter. The handle is overwritten on each call, so builders that share one local caption
// across several buttons must set a button's text, or copy its handle, before they make the next
// one.
platform::Button* Button(GameObject* parent, const std::string& name, platform::Vector3 at,
                         platform::Vector2 size, Handle<RichTextLabel>* caption = nullptr) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, kButtonTint);
  if (caption) *caption = go->GetComponentInChildren<RichTextLabel>();
  // Captions shrink to their button's face rather than spill out of it.
  PanelTemplates::FitCaption(go);
  return go->GetComponent<platform::Button>();
}

// A sprite of the tome's sheet on its own child, drawn over the panel.
platform::Sprite* Art(GameObject* parent, const std::string& name, const char* frame, platform::Vector3 at,
                      platform::Vector2 size, platform::Color tint = platform::Color::White()) {
  GameObject* go = GameObject::Create(name, parent);
  // The new child takes its parent's layer, as the hand-made children throughout these builders
  // do, so the art belongs to the same layer as the panel it decorates.
  go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition(at);
  platform::Sprite* sprite = ScreenKit::Box(go, kGorakCardCollection, frame, size, tint);
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return sprite;
}

// A page sits 0.4 below the middle of the panel's box, so heights inside it read 0.4 lower in the
// box. A button at 3.6 with a height of 0.42 tops out at 3.41 in the box, just under the tabs,
// whose lower edge is at 3.45.
GameObject* Page(GameObject* parent, const char* name) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition({0, -0.4f, -0.1f});
  return go;
}

// Adds the subpanel component to the page, stores the parts it works with in its handles and links
// it to the panel at the end. The card slots and the filter entries are not made here: the
// subpanel gets empty parents for them and a cell size.
void BuildCollection(GameObject* page, GorakCardPanel* panel) {
  auto* sub = page->AddComponent<GorakCardCollectionSubpanel>();
  // Under the card grid, above its buttons: the first summon's finger comes to the summon tab
  // from below and to the left, over the top of this page.
  sub->progressText = AddText(page, "Progress", {0, -3.08f, 0}, {3.8f, 0.35f}, 0.22f);
  // The card slots, a grid from the top left; the filter menu floats over them.
  GameObject* list = GameObject::Create("ListItemsParent", page);
  list->SetLayer(page->layer());
  list->transform()->SetLocalPosition({0, 3.0f, -0.05f});
  sub->listItemsParent = list;
  sub->cellSize = {0.68f, 0.38f};
  sub->upgradeAllButton = Button(page, "UpgradeAll", {0, -3.6f, 0}, {2.4f, 0.55f}, &sub->upgradeAllText);
  // The art has the button's exact size and lies 0.005 in front of it, so it replaces the plain
  // tinted face while the button underneath still takes the tap.
  sub->levelUpAllButtonSprite = Art(sub->upgradeAllButton.Get()->gameObject(), "Sprite", "Collection_LevelUpAll",
                                    {0, 0, -0.005f}, {2.4f, 0.55f});
  // The caption stands right of the arrow at the art's left end, which it ran over.
  if (RichTextLabel* t = sub->upgradeAllText.Get()) {
    // Only x and the width change; height and depth stay as the button made them. A box 1.5 wide
    // centred on 0.2 runs from -0.55 to 0.95, which leaves 0.65 of the art's left end, at -1.2,
    // for the arrow.
    const platform::Vector3 at = t->transform()->localPosition();
    t->transform()->SetLocalPosition({0.2f, at.y, at.z});
    t->label()->size = {1.5f, t->label()->size.y};
  }
  GameObject* badge =
      AddTomeNotification(sub->upgradeAllButton.Get()->gameObject(), {1.1f, 0.22f, -0.2f}, 0.2f);
  sub->levelUpAllButtonNotification = badge;
  // One handle serves both buttons below. Each Button call points it at the new caption, so the
  // text has to be set between the calls.
  Handle<RichTextLabel> caption;
  sub->statsButton = Button(page, "Stats", {2.1f, -3.6f, 0}, {1.0f, 0.55f}, &caption);
  if (RichTextLabel* t = caption.Get()) t->SetText(LocalizationModel::GetLocalizedString("GORAK_STATS"));
  sub->filterButton = Button(page, "Filter", {2.1f, 3.6f, 0}, {1.1f, 0.42f}, &caption);
  // The filter button shows a picture instead of words, so its caption is emptied and the sprite
  // below takes its place.
  if (RichTextLabel* t = caption.Get()) t->SetText("");
  sub->filterSprite = Art(sub->filterButton.Get()->gameObject(), "FilterSprite", "Collection_All", {0, 0, -0.02f},
                          {0.36f, 0.36f});
  // The menu's backdrop is itself a button, kept as the close button, so a tap on the menu outside
  // its entries closes it. Its depth of -0.3 puts it in front of the card list at -0.05.
  GameObject* menu = PanelTemplates::AddButton(page, "FilterPanel", {0, 0.3f, -0.3f}, {3.0f, 3.6f},
                                               {0.12f, 0.1f, 0.16f, 0.95f});
  sub->filterCloseButton = menu->GetComponent<platform::Button>();
  if (auto* t = menu->GetComponentInChildren<RichTextLabel>()) t->SetText("");
  GameObject* entries = GameObject::Create("FilterParent", menu);
  entries->SetLayer(menu->layer());
  entries->transform()->SetLocalPosition({0, 0.2f, -0.05f});
  sub->filterParent = entries;
  sub->filterPanel = menu;
  // The menu starts hidden, after its handles have been stored, so the subpanel can reach it
  // without searching for an inactive object.
  menu->SetActive(false);
  panel->collectionSubPanel = sub;
}

// An empty child used as a joint or a folder. Moving, hiding or scaling the group takes all its
// children along, which the animators, the lit frames and the dark overlay below rely on.
GameObject* Group(GameObject* parent, const char* name, platform::Vector3 at) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition(at);
  return go;
}

// The cauldron scene: the banner behind, the necrobear at the side, the cauldron with its lid,
// the bubbles of each banner over the brew and the souls floating above it.
void BuildCauldron(GameObject* page, GorakGachaSubPanel* sub) {
  // The names CauldronScene, Necrobear and HeadPivot are looked up as a path in BuildGacha.
  // Renaming one of them here means changing that path as well.
  GameObject* scene = Group(page, "CauldronScene", {0, 0, 0});
  sub->bannerSprite = Art(scene, "Banner", "CauldronRandom", {0, 1.55f, -0.01f}, {1.7f, 1.8f});
  GameObject* banner = sub->bannerSprite.Get()->gameObject();
  // The banner's own picture takes the tap: it sorts with the panel, where a bare hit area sorted
  // under the panel's box.
  sub->bannerButton = banner->AddComponent<platform::Button>();
  sub->bannerButton->hitSize = {1.7f, 1.8f};
  GameObject* bear = Group(scene, "Necrobear", {-1.75f, 0.35f, -0.02f});
  platform::Sprite* body = Art(bear, "Body", "NecrobearBody", {0, 0, 0}, {1.1f, 1.38f});
  // Head and arm each hang on a pivot of their own, with the picture at the pivot's origin. The
  // animator moves the pivot and not the sprite, so whatever else is attached to it, such as the
  // greeting bubble, moves too.
  GameObject* head = Group(bear, "HeadPivot", {0, 0.85f, -0.005f});
  platform::Sprite* face = Art(head, "Head", "NecrobearHead", {0, 0, 0}, {1.0f, 0.95f});
  GameObject* arm = Group(bear, "ArmPivot", {0.5f, 0.1f, -0.008f});
  platform::Sprite* limb = Art(arm, "Arm", "NecrobearArm", {0, 0, 0}, {0.36f, 0.78f});
  sub->necrobearParts = {body, face, limb};
  auto* bearAnimator = bear->AddComponent<GorakGachaAnimator>();
  // The bear and the cauldron share one animator class and differ in what they plug into it: the
  // bear shakes its head and lifts its arm, the cauldron shakes its pot and lifts its lid.
  bearAnimator->shaken = head;
  bearAnimator->lifted = arm;
  bearAnimator->liftHeight = 0.35f;
  sub->necrobearAnimator = bearAnimator;
  GameObject* cauldron = Group(scene, "Cauldron", {0, 0.05f, -0.03f});
  platform::Sprite* pot = Art(cauldron, "Pot", "GachaCauldron", {0, 0, 0}, {2.4f, 1.95f});
  GameObject* lid = Group(cauldron, "LidPivot", {0, 0.62f, -0.01f});
  platform::Sprite* cover = Art(lid, "Lid", "GachaCauldronLid", {0, 0, 0}, {1.6f, 0.5f});
  auto* cauldronAnimator = cauldron->AddComponent<GorakGachaAnimator>();
  cauldronAnimator->shaken = pot->gameObject();
  cauldronAnimator->lifted = lid;
  // A bob height of zero keeps the cauldron from bobbing, while the bear keeps the animator's
  // default.
  cauldronAnimator->bobHeight = 0;
  sub->animator = cauldronAnimator;
  // These are the six sprites of the scene, banner included. The necrobearParts list above holds
  // just the bear's three, so a sprite added to the bear belongs in both lists.
  sub->renderers = {sub->bannerSprite.Get(), body, face, limb, pot, cover};
  // Bubbles per banner, named by its id, over the brew.
  GameObject* bubbles = Group(scene, "BannerBubbles", {0, 0.55f, -0.035f});
  const platform::Color tints[] = {{0.7f, 0.5f, 1, 0.8f}, {0.45f, 0.9f, 0.5f, 0.8f}, {0.75f, 0.6f, 0.45f, 0.8f},
                                   {0.5f, 0.8f, 1, 0.8f}, {0.95f, 0.85f, 0.5f, 0.8f}};
  // Without the model the group stays empty and the rest of the scene is still built. The banner
  // ids are read once, at build time, so a banner that appears later gets no bubbles in a panel
  // that already stands.
  if (const GorakGachaModel* gacha = GorakGachaModel::instance()) {
    size_t i = 0;
    for (const std::string& id : gacha->GetBannerIds()) {
      GameObject* go = Group(bubbles, id.c_str(), {0, 0, 0});
      auto* particles = go->AddComponent<platform::ParticleSystem>();
      particles->emitter.emissionRate = 6;
      particles->emitter.lifetime = 1.2f;
      particles->emitter.speed = 0.45f;
      particles->emitter.size = 0.09f;
      // The colours go by position in the id list and wrap around: with five tints, a sixth banner
      // gets the first one again.
      particles->emitter.color = tints[i++ % std::size(tints)];
      particles->sortingOrder = PanelTemplates::kPanelSortingOrder;
      sub->bannerBubbles.emplace_back(particles);
    }
  }
  // The souls float in a ring over the cauldron; summoned, they dive into its mouth.
  GameObject* mouth = Group(scene, "Souls", {0, 0.65f, -0.05f});
  // The spacing below divides by kSouls - 1, so the count must be at least two.
  constexpr int kSouls = 8;
  for (int i = 0; i < kSouls; ++i) {
    // The angles run from 0.1 pi to 0.9 pi, an arc over the mouth and not a full circle. The first
    // soul stands at 18 degrees, about (1.28, 0.73), the last mirrors it at (-1.28, 0.73), and the
    // two middle ones reach a height of about 1.34.
    const float angle = 3.14159265f * (0.1f + 0.8f * static_cast<float>(i) / (kSouls - 1));
    const platform::Vector3 at{1.35f * std::cos(angle), 0.45f + 0.9f * std::sin(angle), 0};
    // A soul that could not be created is skipped, so the list may hold fewer than eight entries
    // and its index need not match i.
    if (GorakGachaSoul* soul = GorakGachaSoul::Create(mouth, at, static_cast<unsigned>(i))) sub->souls.emplace_back(soul);
  }
}

// Builds the summon page from back to front: currency and level bar, the cauldron scene, the
// bear's greeting, the summon buttons, the two switches and the overlay. The greeting looks up the
// bear's head, so BuildCauldron has to run before it.
void BuildGacha(GameObject* page, GorakCardPanel* panel) {
  auto* sub = page->AddComponent<GorakGachaSubPanel>();
  // The currency group and the switch group further down both start at kRestingZ and are handed
  // over as handles, so each can be moved as one piece. The diamonds are parented to the currency
  // group and therefore move with the souls.
  GameObject* currency = Group(page, "CurrencyGroup", {0, 0, GorakGachaSubPanel::kRestingZ});
  sub->currencyGroup = currency;
  sub->soulsText = AddText(currency, "Souls", {-0.6f, 3.6f, 0}, {3, 0.35f}, 0.24f);
  sub->levelText = AddText(page, "Level", {0, 3.15f, 0}, {5, 0.3f}, 0.2f);
  // The summon level's progress bar under its level.
  GameObject* bar = GameObject::Create("LevelSlider", page);
  bar->SetLayer(page->layer());
  bar->transform()->SetLocalPosition({0, 2.8f, 0});
  // The bar takes its width from the subpanel's own levelSliderWidth, so the drawn bar and any
  // fill computed from that field keep the same scale.
  ScreenKit::Box(bar, "UICollection", "white", {sub->levelSliderWidth, 0.18f}, {0.15f, 0.12f, 0.2f, 1});
  GameObject* fill = GameObject::Create("Fill", bar);
  fill->SetLayer(page->layer());
  fill->transform()->SetLocalPosition({0, 0, -0.01f});
  // The fill starts with no width, so the bar looks empty until it is widened.
  sub->levelSliderFill = ScreenKit::Box(fill, "UICollection", "white", {0, 0.18f}, {0.55f, 0.35f, 0.85f, 1});
  sub->levelSliderText = AddText(bar, "Text", {0, 0, -0.02f}, {sub->levelSliderWidth, 0.18f}, 0.13f);
  GameObject* diamonds = GameObject::Create("DiamondCurrencyGroup", currency);
  diamonds->SetLayer(page->layer());
  diamonds->transform()->SetLocalPosition({1.6f, 3.6f, 0});
  sub->diamondText = AddText(diamonds, "Diamonds", {0, 0, 0}, {1.5f, 0.35f}, 0.2f);
  sub->diamondCurrencyGroup = diamonds;
  BuildCauldron(page, sub);
  sub->bannerText = AddText(page, "BannerName", {0, 2.45f, -0.06f}, {3.5f, 0.3f}, 0.18f);
  // The summoning bear's greeting over its head, in the corner left of the banner's name: it
  // rides on the head, so it follows the bear as it bobs.
  platform::Transform* head = page->transform()->Find("CauldronScene/Necrobear/HeadPivot");
  GameObject* bubble = GameObject::Create("BearDialogue", head ? head->gameObject() : page);
  bubble->SetLayer(page->layer());
  // Both offsets lead to the same spot on the page. The head pivot rests at (-1.75, 1.2), the sum
  // of the bear's and the pivot's positions, and adding (0.05, 1.05) gives (-1.7, 2.25), the
  // fallback's own position. Moving the bear or its pivot means adjusting the fallback too.
  bubble->transform()->SetLocalPosition(head ? platform::Vector3{0.05f, 1.05f, -0.2f} : platform::Vector3{-1.7f, 2.25f, -0.2f});
  auto* dialogue = bubble->AddComponent<GachaBearDialogue>();
  dialogue->dialogueSprite = ScreenKit::Box(bubble, "UICollection", "speechBubble", {1.6f, 0.62f}, platform::Color::White());
  dialogue->dialogueText = ScreenKit::Text(bubble, "Text", {0, 0.03f, -0.02f}, {1.4f, 0.46f}, 0.12f, platform::TextAnchor::MiddleCenter);
  if (RichTextLabel* text = dialogue->dialogueText.Get()) {
    // Dark on the white bubble; a long greeting is drawn smaller rather than spilling out.
    platform::Label* label = text->label();
    label->color = dialogue->textColor;
    label->enableAutoSizing = true;
    label->fontSizeMax = 0.12f;
    label->fontSizeMin = 0.07f;
  }
  Handle<RichTextLabel> arrow;
  sub->bannerButtonLeft = Button(page, "BannerLeft", {-2.3f, 1.55f, -0.05f}, {0.5f, 0.6f}, &arrow);
  if (RichTextLabel* t = arrow.Get()) t->SetText("<");
  sub->bannerButtonRight = Button(page, "BannerRight", {2.3f, 1.55f, -0.05f}, {0.5f, 0.6f}, &arrow);
  if (RichTextLabel* t = arrow.Get()) t->SetText(">");
  // With no summon amounts from the server there is still one button. The minimum also keeps
  // buttons - 1 below from wrapping around, since the count is unsigned.
  const size_t buttons = std::max<size_t>(1, ServerVarsModel::summonAmounts.size());
  for (size_t i = 0; i < buttons; ++i) {
    // Centres the row on the page at a pitch of 1.8: one button stands at 0, two at -0.9 and 0.9,
    // three at -1.8, 0 and 1.8. The buttons are 1.6 wide, so the gap between them is 0.2.
    const float x = (static_cast<float>(i) - static_cast<float>(buttons - 1) / 2) * 1.8f;
    Handle<RichTextLabel> caption;
    platform::Button* summon = Button(page, "Summon" + std::to_string(i), {x, -1.6f, 0}, {1.6f, 0.8f}, &caption);
    // Buttons, captions and price texts go into three parallel lists, one entry each per turn of
    // the loop, so the same index reaches all parts of one summon button.
    sub->summonButtons.emplace_back(summon);
    // The caption moves up from the middle to make room for the price line in the lower half of
    // the button.
    if (RichTextLabel* top = caption.Get()) top->transform()->SetLocalPosition({0, 0.16f, -0.01f});
    sub->summonButtonTexts.push_back(caption);
    sub->summonButtonPriceTexts.emplace_back(
        AddText(summon->gameObject(), "Price", {0, -0.18f, -0.01f}, {1.5f, 0.3f}, 0.16f));
  }
  Handle<RichTextLabel> ratesCaption;
  sub->ratesButton = Button(page, "Rates", {2.2f, 2.6f, 0}, {1.1f, 0.45f}, &ratesCaption);
  if (RichTextLabel* t = ratesCaption.Get()) {
    t->SetText(LocalizationModel::GetLocalizedString("GORAK_SUMMON_RATES"));
    // The caption shrinks to its small button in every language instead of running past it.
    platform::Label* label = t->label();
    label->size = {1.0f, 0.4f};
    label->enableAutoSizing = true;
    label->fontSizeMin = 0.08f;
    label->fontSizeMax = 0.2f;
  }
  GameObject* switches = Group(page, "AutoSummonGroup", {0, 0, GorakGachaSubPanel::kRestingZ});
  sub->autoSummonGroup = switches;
  // Each switch: its label beside an icon, and a lit frame shown while it is on; the automatic
  // one's arrows turn while on.
  auto addSwitch = [&](const char* name, float x, const char* icon, Handle<RichTextLabel>* text,
                       Handle<platform::Sprite>* sprite, Handle<GameObject>* on) {
    // The three out parameters point at the subpanel's own handles, so one call fills a switch's
    // caption, icon and lit frame in place and returns the button for the last handle.
    platform::Button* button = Button(switches, name, {x, -2.9f, 0}, {2.0f, 0.5f}, text);
    GameObject* go = button->gameObject();
    if (RichTextLabel* t = text->Get()) t->transform()->SetLocalPosition({0.25f, 0, -0.01f});
    GameObject* lit = Group(go, "ActiveGroup", {0, 0, -0.005f});
    // The half-transparent frame lies at -0.005, in front of the button's face but behind the
    // caption at -0.01 and the icon at -0.02, so it tints the button without covering either.
    ScreenKit::Box(lit, "UICollection", "white", {2.0f, 0.5f}, {0.95f, 0.8f, 0.3f, 0.45f})->sortingOrder =
        PanelTemplates::kPanelSortingOrder;
    lit->SetActive(false);
    *on = lit;
    GameObject* iconGo = Group(go, "Icon", {-0.65f, 0, -0.02f});
    *sprite = ScreenKit::Box(iconGo, "UICollection", "white", {0.34f, 0.34f}, {0.3f, 0.22f, 0.45f, 1});
    // The glyph is a child of the icon, so a rotation of the icon turns the glyph with it.
    PanelTemplates::AddLabel(iconGo, "Glyph", {0, 0, -0.01f}, {0.4f, 0.4f}, 0.22f)->GetComponent<RichTextLabel>()->SetText(icon);
    return button;
  };
  sub->autoButton = addSwitch("AutoSummon", -1.2f, "@", &sub->autoText, &sub->autoSummonButtonSprite,
                              &sub->autoSummonActiveGroup);
  if (platform::Sprite* icon = sub->autoSummonButtonSprite.Get()) {
    auto* spin = icon->gameObject()->AddComponent<AutoRotate>();  // the icon with its glyph
    spin->rotation = {0, 0, -180};
    // The rotation starts disabled to agree with the lit frame, which starts hidden: both show the
    // switch as off.
    spin->SetEnabled(false);
    sub->autoSummonButtonRotation = spin;
  }
  sub->fastButton = addSwitch("FastSummon", 1.2f, ">>", &sub->fastText, &sub->fastSummonButtonSprite,
                              &sub->fastSummonActiveGroup);
  // The overlay lies at -0.6 in the box, in front of the tabs at -0.1, and reaches from -4.4 to
  // 4.2 there. While it is shown it darkens the tabs along with the page.
  GameObject* overlay = Group(page, "DarkOverlay", {0, 0.3f, -0.5f});
  ScreenKit::Box(overlay, "UICollection", "white", {5.8f, 8.6f}, {0, 0, 0, 0.6f})->sortingOrder =
      PanelTemplates::kPanelSortingOrder;
  overlay->SetActive(false);
  sub->darkOverlay = overlay;
  panel->gachaSubPanel = sub;
}

// A plain face over a button, tinted by its state.
platform::Sprite* Face(GameObject* button) {
  // The fixed size of 0.8 by 0.5 matches the plus and minus buttons, the two places that use it; a
  // button of another size needs its own numbers. The face is plain white so that a tint set later
  // shows as given.
  GameObject* go = Group(button, "BG", {0, 0, -0.005f});
  platform::Sprite* face = ScreenKit::Box(go, "UICollection", "white", {0.8f, 0.5f}, platform::Color::White());
  face->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return face;
}

// Lays the research page out in three bands: header and currency on top, the scrolling tree in the
// middle, the selected node with its controls below. The tree's nodes and paths are not made here;
// the subpanel receives empty holders for them.
void BuildResearch(GameObject* page, GorakCardPanel* panel) {
  auto* sub = page->AddComponent<GorakResearchSubPanel>();
  sub->researchPanelInfoHeaderText = AddText(page, "Header", {-1.0f, 3.6f, 0}, {2.8f, 0.35f}, 0.2f);
  sub->researchCurrencyText = AddText(page, "Points", {0.85f, 3.6f, 0}, {1.0f, 0.35f}, 0.24f);
  sub->researchStatsButton = Button(page, "Stats", {2.1f, 3.6f, 0}, {1.1f, 0.42f}, &sub->researchStatsButtonText);
  // The tiled backdrop, grown in once the tree is laid out.
  GameObject* bricks = Group(page, "BrickBG", {0, 0.9f, 0.02f});
  ScreenKit::Box(bricks, "UICollection", "white", {5.6f, 4.9f}, {0.13f, 0.11f, 0.17f, 1});
  // A scale of zero in x and y keeps the backdrop invisible from the start, so no separate hiding
  // is needed before it grows.
  bricks->transform()->SetLocalScale({0, 0, 1});
  sub->brickBG = bricks;
  sub->rowHeight = 0.56f;
  sub->scrollInAnimHeight = 4.2f;
  // The three sizes are set before the scroll area is made because viewHeight is read several
  // times below. At 0.56 a row, a view of 4.5 shows eight rows, which take 4.48.
  sub->viewHeight = 4.5f;
  // The tree scrolls in the backdrop's area, clipped to it: a drag moves it, a tap on a node
  // selects. The clear sheet lets the area take its touches over the panel's box.
  constexpr float kViewTop = 3.35f;
  // The canvas is placed by its centre: 3.35 - 4.5 / 2 = 1.1, so the view spans 3.35 down to -1.15
  // and ends just above the bonus name, whose top is at -1.25. A taller view would run into that
  // text.
  GameObject* canvas = Group(page, "ScrollCanvas", {0, kViewTop - sub->viewHeight / 2, 0});
  auto* viewport = canvas->AddComponent<platform::RectTransform>();
  viewport->sizeDelta = {5.6f, sub->viewHeight};
  ScreenKit::Box(canvas, "UICollection", "white", viewport->sizeDelta, {0, 0, 0, 0})->sortingOrder =
      PanelTemplates::kPanelSortingOrder;
  auto* view = canvas->AddComponent<platform::ScrollView>();
  view->hitSize = viewport->sizeDelta;
  view->viewport = viewport;
  sub->scrollCanvas = view;
  // The content hangs from the view's top; its rows go down from there.
  GameObject* content = Group(canvas, "ContentHolder", {0, 0, 0});
  auto* contentRect = content->AddComponent<platform::RectTransform>();
  // Anchors and pivot all sit at the top centre, so the content's top edge stays on the view's top
  // and a larger height extends it downwards only. With the default middle pivot it would grow
  // both ways.
  contentRect->anchorMin = contentRect->anchorMax = {0.5f, 1};
  contentRect->pivot = {0.5f, 1};
  contentRect->sizeDelta = {5.6f, sub->viewHeight};
  // Apply comes after the anchors, the pivot and the size, since it works from all of them. The
  // content starts exactly as tall as the view, which leaves nothing to scroll until it is made
  // taller.
  contentRect->Apply();
  view->content = contentRect;
  sub->contentHolder = content;
  GameObject* paths = GameObject::Create("NodeTreePathHolder", content);
  paths->SetLayer(page->layer());
  // The paths lie behind the nodes, at -0.02 against -0.05, so a line ends under a node instead of
  // crossing it. This holder starts at the content's top and the tree holder kTreeTopMargin below
  // it, so the same point has a different y in the two.
  paths->transform()->SetLocalPosition({0, 0, -0.02f});
  sub->nodeTreePathHolder = paths;
  GameObject* tree = GameObject::Create("NodeTreeHolder", content);
  tree->SetLayer(page->layer());
  tree->transform()->SetLocalPosition({0, -GorakResearchSubPanel::kTreeTopMargin, -0.05f});
  sub->nodeTreeHolder = tree;
  // This group stands exactly where the node tree does, margin and depth included. If the tree
  // holder moves, it has to move as well.
  sub->scrollInAnimRect = Group(content, "ScrollInAnimRect", {0, -GorakResearchSubPanel::kTreeTopMargin, -0.05f});
  // The selected node: its bonus, the next level's amount, what the bonus does, its level and
  // the cost of a level.
  sub->selectionBonusName = AddText(page, "BonusName", {0, -1.4f, 0}, {5, 0.3f}, 0.18f);
  sub->selectionBonusAmount = AddText(page, "BonusAmount", {0, -1.72f, 0}, {5, 0.28f}, 0.15f);
  sub->selectionBonusInfo = AddText(page, "BonusInfo", {0, -2.02f, 0}, {5, 0.3f}, 0.12f);
  sub->selectionLevelText = AddText(page, "Level", {2.05f, -2.5f, 0}, {1.1f, 0.3f}, 0.14f);
  sub->applyResearchPointsInfoText = AddText(page, "CostPerLevel", {0, -2.92f, 0}, {5, 0.26f}, 0.13f);
  Handle<RichTextLabel> caption;
  sub->nextButton = Button(page, "Next", {-2.0f, -2.5f, 0}, {1.1f, 0.5f}, &caption);
  if (RichTextLabel* t = caption.Get()) t->SetText(">");
  // Plus and minus repeat while held.
  sub->decrementButton = Button(page, "Decrement", {-0.6f, -2.5f, 0}, {0.8f, 0.5f}, &caption);
  if (RichTextLabel* t = caption.Get()) t->SetText("-");
  sub->decrementButton.Get()->gameObject()->AddComponent<HoldableButton>();
  // The handle is copied before the next Button call points the shared caption at the plus button.
  sub->decrementButtonText = caption;
  sub->decrementButtonBG = Face(sub->decrementButton.Get()->gameObject());
  sub->incrementButton = Button(page, "Increment", {0.6f, -2.5f, 0}, {0.8f, 0.5f}, &caption);
  if (RichTextLabel* t = caption.Get()) t->SetText("+");
  sub->incrementButton.Get()->gameObject()->AddComponent<HoldableButton>();
  sub->incrementButtonText = caption;
  sub->incrementButtonBG = Face(sub->incrementButton.Get()->gameObject());
  // Why plus stays grey: a tap on the question mark tells.
  GameObject* help = Group(page, "HelpToolTip", {1.25f, -2.5f, -0.05f});
  PanelTemplates::AddLabel(help, "Mark", {0, 0, 0}, {0.4f, 0.4f}, 0.26f)->GetComponent<RichTextLabel>()->SetText("?");
  auto* helpTip = help->AddComponent<TooltipButton>();
  // The question mark has no button of its own, so a hit area of 0.45 is laid over it, slightly
  // larger than the 0.4 mark.
  helpTip->button = ScreenKit::HitArea(help, {0.45f, 0.45f}, {0, 0});
  GameObject* bubble = GameObject::Create("Tooltip", help);
  bubble->SetLayer(page->layer());
  // The offset pulls the bubble back towards the middle: its centre lands at x 0.25 on the page,
  // so its 3.6 of width runs from -1.55 to 2.05 and stays within the panel's 5.8.
  bubble->transform()->SetLocalPosition({-1.0f, 1.0f, -0.4f});
  auto* bubbleRect = bubble->AddComponent<platform::RectTransform>();
  bubbleRect->sizeDelta = {3.6f, 1.0f};
  ScreenKit::Sliced(bubble, "UICollection", "tooltipFrame", {3.6f, 1.0f}, {0.5f, 0.5f});
  helpTip->titleText = ScreenKit::Text(bubble, "Title", {0, 0.22f, -0.05f}, {3.4f, 0.35f}, 0.18f,
                                       platform::TextAnchor::MiddleCenter);
  helpTip->descText = ScreenKit::Text(bubble, "Desc", {0, -0.18f, -0.05f}, {3.4f, 0.5f}, 0.13f,
                                      platform::TextAnchor::MiddleCenter);
  helpTip->tooltipRoot = bubbleRect;
  bubble->SetActive(false);
  sub->helpToolTip = helpTip;
  sub->helpToolTipButton = help;
  sub->revertButton = Button(page, "Revert", {-1.1f, -3.4f, 0}, {1.8f, 0.55f}, &caption);
  if (RichTextLabel* t = caption.Get()) t->SetText(LocalizationModel::GetLocalizedString("GORAK_RESEARCH_REVERT"));
  sub->applyButton = Button(page, "Apply", {1.1f, -3.4f, 0}, {1.8f, 0.55f}, &caption);
  if (RichTextLabel* t = caption.Get()) t->SetText(LocalizationModel::GetLocalizedString("GORAK_RESEARCH_APPLY"));
  GameObject* flash = Group(page, "WhiteFlash", {0, 0.3f, -0.4f});
  sub->whiteFlash = ScreenKit::Box(flash, "UICollection", "white", {5.8f, 8.6f}, platform::Color::White());
  sub->whiteFlash.Get()->sortingOrder = PanelTemplates::kPanelSortingOrder;
  // The flash would cover the page in solid white, so it starts inactive.
  flash->SetActive(false);
  panel->researchSubPanel = sub;
}

// Builds the frame first, then the tabs, then the three pages, each by its own function, and
// returns the root. A root that cannot be created yields null. The summary, rates, info and stats
// builders below follow the same pattern.
GameObject* BuildGorakCardPanel(GameObject* parent) {
  // Opened before any component is added and held until the function returns, so that the
  // components wake with their handles already filled in by the code below.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("GorakCardPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<GorakCardPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.8f, 9.6f};
  // BuildFrame has to come before panelGO is read on the next line, because the frame's box is the
  // parent of everything that follows.
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  const char* tabNames[] = {"CollectionTab", "GachaTab", "ResearchTab"};
  const char* tabTexts[] = {"GORAK_COLLECTION", "GORAK_SUMMON", "GORAK_RESEARCH"};
  // Tab buttons, badges and pages are matched by index: the collection is 0, the summon page 1,
  // the research page 2. The name and text arrays here and the page list at the end must keep that
  // order, or a tab would open another tab's page.
  for (int i = 0; i < 3; ++i) {
    // Under the panel's title, above the pages.
    GameObject* tab = PanelTemplates::AddButton(box, tabNames[i], {-1.8f + 1.8f * static_cast<float>(i), 3.7f, -0.1f},
                                                {1.7f, 0.5f}, kTabTint);
    if (auto* caption = tab->GetComponentInChildren<RichTextLabel>()) {
      caption->SetText(LocalizationModel::GetLocalizedString(tabTexts[i]));
    }
    panel->tabButtons.emplace_back(tab->GetComponent<platform::Button>());
    GameObject* badge = AddTomeNotification(tab, {0.75f, 0.2f, -0.2f}, 0.2f);
    badge->SetActive(false);
    panel->tabNotifications.emplace_back(badge);
  }
  GameObject* collection = Page(box, "CollectionPage");
  BuildCollection(collection, panel);
  GameObject* gacha = Page(box, "GachaPage");
  BuildGacha(gacha, panel);
  GameObject* research = Page(box, "ResearchPage");
  BuildResearch(research, panel);
  for (GameObject* page : {collection, gacha, research}) panel->tabContents.emplace_back(page);
  // Called last and given just the root, so the pages have to be complete by now; anything added
  // afterwards would not be in the tree it receives.
  PanelTemplates::DrawWithPanel(root);
  return root;
}

GameObject* BuildSummaryPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("GorakCardUpgradeSummaryPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<GorakCardUpgradeSummaryPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.4f, 6.4f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // A row a bonus type in a window that scrolls when the upgrade touched many types.
  const PanelKit::ScrollList list =
      PanelKit::AddVerticalScrollList(box, "Scroll", {0, -0.15f, -0.1f}, {5, 4.6f});
  // The list's content is handed over twice, as the object that rows are parented to and as the
  // rectangle that gives the scrolling its extent.
  panel->listContentHolder = list.content;
  panel->listContentRect = list.contentRect;
  // The scroll window ends at -2.45 and this line starts at about -2.68, so the rows never run
  // under it.
  panel->tapToContinueText = AddText(box, "TapToContinue", {0, -2.85f, -0.1f}, {5, 0.35f}, 0.18f);
  PanelTemplates::DrawWithPanel(root);
  return root;
}

// Unlike the other panels here, this one keeps the frame's description, which is moved under the
// selectors further down. Two rows of arrows choose the banner and the summon level.
GameObject* BuildRatesPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("GorakCardRateInfoPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<GorakCardRateInfoPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.size = {5.4f, 8.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  Handle<RichTextLabel> caption;
  panel->bannerLeftArrow = Button(box, "BannerLeft", {-2.1f, 2.6f, -0.1f}, {0.5f, 0.45f}, &caption);
  if (RichTextLabel* t = caption.Get()) t->SetText("<");
  panel->bannerRightArrow = Button(box, "BannerRight", {2.1f, 2.6f, -0.1f}, {0.5f, 0.45f}, &caption);
  if (RichTextLabel* t = caption.Get()) t->SetText(">");
  panel->bannerSelectorText = AddText(box, "Banner", {0, 2.6f, -0.1f}, {3.4f, 0.4f}, 0.2f);
  panel->levelLeftArrow = Button(box, "LevelLeft", {-2.1f, 2.0f, -0.1f}, {0.5f, 0.45f}, &caption);
  if (RichTextLabel* t = caption.Get()) t->SetText("<");
  panel->levelRightArrow = Button(box, "LevelRight", {2.1f, 2.0f, -0.1f}, {0.5f, 0.45f}, &caption);
  if (RichTextLabel* t = caption.Get()) t->SetText(">");
  panel->levelSelectorText = AddText(box, "Level", {0, 2.0f, -0.1f}, {3.4f, 0.4f}, 0.2f);
  for (const Handle<platform::Button>* arrow :
       {&panel->bannerLeftArrow, &panel->bannerRightArrow, &panel->levelLeftArrow, &panel->levelRightArrow}) {
    // Holding an arrow repeats its step, as with plus and minus on the research page. The loop
    // reads the four handles, so it must come after the buttons are made.
    arrow->Get()->gameObject()->AddComponent<HoldableButton>();
  }
  // What the numbers are, under the selectors, then a row a rarity in a clipped window that
  // scrolls once a rarity's cards are opened.
  if (RichTextLabel* description = panel->description.Get()) {
    // The description fits between its neighbours: the level text ends at 1.8, the description
    // spans about 1.68 to 1.23, and the scroll window starts at 1.05.
    description->transform()->SetLocalPosition({0, 1.45f, -0.1f});
    description->label()->size = {5, 0.45f};
    description->label()->fontSize = 0.16f;
  }
  const PanelKit::ScrollList list =
      PanelKit::AddVerticalScrollList(box, "RatesScroll", {0, -1.4f, -0.1f}, {5, 4.9f});
  panel->scrollListContent = list.content;
  panel->ratesContent = list.contentRect;
  PanelTemplates::DrawWithPanel(root);
  return root;
}

// Stacks the card's details from top to bottom: name, monster, level bar, bonus, description and
// the buttons. The frames named here are starting pictures; their sprites are kept in handles so
// they can be swapped for the card shown.
GameObject* BuildInfoPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("GorakCardInfoPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<GorakCardInfoPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.4f, 7.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->nameText = AddText(box, "Name", {0, 2.72f, -0.1f}, {4, 0.4f}, 0.24f);
  // The monster stands on its rarity's backdrop, the card's figure at its side.
  panel->gorakBackgroundSprite = Art(box, "GorakBackground", "MonsterInfo_BGRarity0", {0, 1.4f, -0.08f}, {2.2f, 2.2f});
  GameObject* monster = GameObject::Create("MonsterParent", box);
  monster->SetLayer(box->layer());
  monster->transform()->SetLocalPosition({0, 0.42f, -0.1f});
  panel->monsterParent = monster;
  GameObject* baby = GameObject::Create("BabyParent", box);
  baby->SetLayer(box->layer());
  baby->transform()->SetLocalPosition({1.75f, 0.9f, -0.12f});
  panel->babyParent = baby;
  // The level bar: the star with the level over it, the copies on the bar.
  GameObject* bar = GameObject::Create("Slider", box);
  bar->SetLayer(box->layer());
  bar->transform()->SetLocalPosition({0.2f, -0.05f, -0.1f});
  ScreenKit::Box(bar, "UICollection", "white", {panel->sliderWidth, 0.26f}, {0.15f, 0.12f, 0.2f, 1});
  GameObject* fill = GameObject::Create("Fill", bar);
  fill->SetLayer(box->layer());
  fill->transform()->SetLocalPosition({0, 0, -0.01f});
  // The fill has no width at first and is plain white, so both its length and its colour are left
  // to be set through the handle.
  panel->sliderFillSprite = ScreenKit::Box(fill, "UICollection", "white", {0, 0.26f}, platform::Color::White());
  panel->progressText = AddText(bar, "Progress", {0, 0, -0.02f}, {panel->sliderWidth, 0.26f}, 0.16f);
  panel->starSprite = Art(box, "Star", "MonsterInfo_LevelGray", {-1.75f, -0.05f, -0.12f}, {0.62f, 0.62f});
  // Both level texts are children of the star, so they keep their place on it wherever it is
  // moved.
  panel->levelTextTop = AddText(panel->starSprite.Get()->gameObject(), "LevelTop", {0, 0.42f, -0.01f}, {0.8f, 0.2f}, 0.12f);
  panel->levelText = AddText(panel->starSprite.Get()->gameObject(), "Level", {0, -0.02f, -0.01f}, {0.5f, 0.3f}, 0.17f);
  // The bonus with its icon, whose tooltip names and explains the bonus.
  GameObject* bonus = GameObject::Create("BonusIcon", box);
  bonus->SetLayer(box->layer());
  bonus->transform()->SetLocalPosition({-2.05f, -0.55f, -0.1f});
  panel->bonusIcon = Art(bonus, "Icon", "Artifact-DmgIcon", {0, 0, 0}, {0.5f, 0.5f});
  platform::Button* tap = ScreenKit::HitArea(bonus, {0.5f, 0.5f}, {0, 0});
  auto* tooltip = bonus->AddComponent<TooltipButton>();
  tooltip->button = tap;
  GameObject* tip = GameObject::Create("Tooltip", bonus);
  tip->SetLayer(box->layer());
  // The icon stands near the left edge at -2.05, so the tip is shifted 2.0 to the right. Its
  // centre lands at -0.05 and its 3.6 of width stays within the panel's 5.4.
  tip->transform()->SetLocalPosition({2.0f, 0.7f, -0.4f});
  auto* rect = tip->AddComponent<platform::RectTransform>();
  rect->sizeDelta = {3.6f, 1.0f};
  ScreenKit::Sliced(tip, "UICollection", "tooltipFrame", {3.6f, 1.0f}, {0.5f, 0.5f});
  tooltip->titleText = ScreenKit::Text(tip, "Title", {0, 0.2f, -0.05f}, {3.4f, 0.4f}, 0.2f, platform::TextAnchor::MiddleCenter);
  tooltip->descText = ScreenKit::Text(tip, "Desc", {0, -0.2f, -0.05f}, {3.4f, 0.5f}, 0.14f, platform::TextAnchor::MiddleCenter);
  tooltip->tooltipRoot = rect;
  tip->SetActive(false);
  panel->tooltipButton = tooltip;
  panel->bonusText = AddText(box, "Bonus", {0.25f, -0.45f, -0.1f}, {4.0f, 0.35f}, 0.2f);
  panel->nextBonusText = AddText(box, "NextBonus", {0.25f, -0.8f, -0.1f}, {4.0f, 0.35f}, 0.17f);
  panel->descriptionText = AddText(box, "Description", {0, -1.6f, -0.1f}, {4.6f, 1.0f}, 0.15f);
  panel->levelUpButton = Button(box, "LevelUp", {0, -2.6f, -0.1f}, {2.0f, 0.55f}, &panel->buttonText);
  // The art covers the button's whole face, so exchanging this sprite changes the look of the
  // button without touching the button itself.
  panel->buttonSprite = Art(panel->levelUpButton.Get()->gameObject(), "Sprite", "MonsterInfo_LevelUpGray",
                            {0, 0, -0.005f}, {2.0f, 0.55f});
  GameObject* badge =
      AddTomeNotification(panel->levelUpButton.Get()->gameObject(), {0.9f, 0.22f, -0.2f}, 0.2f);
  panel->buttonNotification = badge;
  Handle<RichTextLabel> caption;
  panel->leftButton = Button(box, "Left", {-2.1f, -2.6f, -0.1f}, {0.6f, 0.55f}, &caption);
  if (RichTextLabel* t = caption.Get()) t->SetText("<");
  // The arrows have no separate art, so the handle takes the sprite on the button's own object.
  panel->leftButtonSprite = panel->leftButton.Get()->GetComponent<platform::Sprite>();
  panel->rightButton = Button(box, "Right", {2.1f, -2.6f, -0.1f}, {0.6f, 0.55f}, &caption);
  if (RichTextLabel* t = caption.Get()) t->SetText(">");
  panel->rightButtonSprite = panel->rightButton.Get()->GetComponent<platform::Sprite>();
  PanelTemplates::DrawWithPanel(root);
  return root;
}

GameObject* BuildStatsPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("GorakCardStatsPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<GorakCardStatsPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.4f, 7.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->statsText = AddText(box, "Description", {0, 2.7f, -0.1f}, {5, 0.5f}, 0.15f);
  // The rows hang from this point in a plain holder with no scroll window, unlike the lists of the
  // summary and rates panels, so nothing clips a list that grows past the box.
  GameObject* list = GameObject::Create("ListItemParent", box);
  list->SetLayer(box->layer());
  list->transform()->SetLocalPosition({0, 2.1f, -0.1f});
  panel->listItemParent = list;
  PanelTemplates::DrawWithPanel(root);
  return root;
}

// These objects pair each template path with its builder while the program's statics are set up.
// No panel is built at that moment; a builder runs when its path is asked for.
const platform::TemplateRegistration kInfo(GorakCardInfoPanel::kTemplatePath, BuildInfoPanel);
const platform::TemplateRegistration kStats(GorakCardStatsPanel::kTemplatePath, BuildStatsPanel);
const platform::TemplateRegistration kRates(GorakCardRateInfoPanel::kTemplatePath, BuildRatesPanel);
const platform::TemplateRegistration kPanel(GorakCardPanel::kTemplatePath, BuildGorakCardPanel);
const platform::TemplateRegistration kSummary(GorakCardUpgradeSummaryPanel::kTemplatePath,
                                              BuildSummaryPanel);

// Returns no reward when the souls model does not exist or its feature is off, so the caller can
// tell a missing row from a row of zeros.
std::optional<PrestigeEventReward> SoulsReward() {
  GorakSoulsModel* souls = GorakSoulsModel::instance();
  if (!souls || !souls->IsFeatureEnabled()) return std::nullopt;
  PrestigeEventReward reward;
  reward.nameId = "GORAK_SOULS";
  // The text reads as pending over maximum, for example "12 / 40". The maximum is held at zero or
  // above, so a value of -3 shows as "12 / 0"; the pending count is printed as it is.
  reward.amountText = std::to_string(souls->GetPendingGorakSouls()) + " / " +
                      std::to_string(std::max(0, souls->GetMaxGorakSoulsThisPrestige()));
  reward.extraText = souls->GetDropChanceString();
  reward.secondaryText = souls->GetDropChanceString();
  reward.textIcon = "<sprite name=gorak_soul>";
  reward.iconCollection = "PrestigeCollection";
  reward.iconSprite = "IconGorakSouls";
  reward.dailyCount = souls->GetGorakSoulsThisDay();
  reward.dailyLimit = souls->GetMaxGorakSoulsPerDay();
  // The flag is the model's own answer and is not worked out from the two counts above.
  reward.limitReached = souls->HasReachedDailyLimit();
  return reward;
}

// The screens' fills of the slots below them, while the play scene lives.
class TomeScreenHooks : public platform::Component {
 public:
  // Fills three slots and keeps what FillSlot returns, since the fills are meant to last as long
  // as this component does.
  void Awake() override {
    auto fill = [](GameObject* slot) {
      // A null slot is ignored, and a slot that already holds a button, even an inactive one, is
      // left alone. That makes the function harmless to repeat, which the direct call on the
      // heroes tab below depends on.
      if (slot && !slot->GetComponentInChildren<GorakCardPanelButton>(true)) {
        GorakCardPanelButton::Create(slot);
      }
    };
    fills_.push_back(FillSlot(&HelperScreenHooks::fillGorakTomeButton, fill));
    // A heroes tab built before these fills asked an empty slot: its button comes now.
    if (HelperTabScript* heroes = HelperTabScript::instance()) fill(heroes->GorakTomeButton());
    fills_.push_back(FillSlot(&TomeHooks::createGorakCardPanel, [] { PanelFactory::CreateGorakCardPanel(); }));
    // The prestige screens' souls row: the pending souls of the run over what this prestige may
    // still earn, the drop chance and today's count against the daily cap. The other event kinds
    // keep the answer their owner gave before.
    auto otherKinds = PrestigeScreenHooks::Get().eventReward;
    fills_.push_back(FillSlot(&PrestigeScreenHooks::eventReward, [otherKinds](PrestigeRewardType type) {
      if (type != PrestigeRewardType::GorakSouls) {
        // If nobody had filled the slot before, the other kinds get an empty result instead of a
        // call through an empty function.
        return otherKinds ? otherKinds(type) : std::optional<PrestigeEventReward>();
      }
      return SoulsReward();
    }));
  }
  // Dropping the fills here ends them together with the scene, so the slots do not keep functions
  // that belong to a scene that is gone.
  void OnDestroy() override { fills_.clear(); }

 private:
  std::vector<SlotFill> fills_;
};

}  // namespace

// The order names the card model and the panel model. The gacha and souls models are fetched when
// needed and checked for null, so they do not have to be listed here.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("GorakCardModel", "PanelModel"), TomeScreenHooks);
