// The menu bar's scene objects, all on the HUD layer. The root stands on the bottom edge of the
// HUD camera's view; everything else is placed from there, in world units. Widths cover the
// widest view the layout supports (a 3:4 tablet); the tab row and anything that must stay
// reachable keeps within the 10.8 units every supported screen shows.
//
// Hierarchy order matters for touches: among widgets of one sorting order the later one wins,
// so the tab buttons and the list's own buttons come after the list's rows and the blockers.
#include <string>

#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Collider2D.h"
#include "platform/io/Templates.h"
#include "platform/ui/Mask.h"
#include "ui/MenuBar.h"
#include "ui/RichTextLabel.h"
#include "ui/ZVToolTransform.h"

namespace {

using platform::GameObject;
using platform::Sprite;
using platform::Vector2;
using platform::Vector3;

constexpr const char* kHudCollection = "HUDCollection";
constexpr float kFullWidth = 14.6f;  // a little over 2 x 9.6 x 0.75
constexpr float kBarHeight = 0.8f;   // the black bar under the tab buttons
constexpr float kTabCentreY = 0.4f;
constexpr float kListBottom = 0.7f;         // where the list area stands on the bar
constexpr float kOutTop = -0.5f;            // the list's top edge when it is out: behind the bar
constexpr float kTopStrip = 0.14f;          // the strip along the list's top edge, just above it
constexpr float kDefaultListHeight = 6.2f;  // 9:16 phone; the menu bar sizes it on start

GameObject* Child(GameObject* parent, const char* name, Vector3 local) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(local);
  return go;
}

Sprite* SimpleSprite(GameObject* go, const char* frame, Vector2 size) {
  auto* sprite = go->AddComponent<Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(kHudCollection), frame);
  sprite->size = size;
  sprite->showName = false;
  return sprite;
}

Sprite* SlicedSprite(GameObject* go, const char* frame, Vector2 pixels, Vector2 anchor) {
  Sprite* sprite = SimpleSprite(go, frame, {0, 0});
  sprite->type = platform::SpriteType::Sliced;
  sprite->dimensions = pixels;
  sprite->anchor = anchor;
  return sprite;
}

platform::RectTransform* Stretched(GameObject* go) {
  auto* rect = go->AddComponent<platform::RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  return rect;
}

MenuTabButton* SquareButton(GameObject* go, const char* frame, float side) {
  SimpleSprite(go, frame, {side, side});
  go->AddComponent<platform::BoxCollider2D>()->size = {side, side};
  return go->AddComponent<MenuTabButton>();
}

void BuildList(GameObject* viewport, int index, platform::Handle<platform::RectTransform>& list,
               platform::Handle<platform::RectTransform>& content) {
  std::string name = index > 0 ? "ScrollList" + std::to_string(index) : "ScrollListChallengeShop";
  GameObject* listGo = GameObject::Create(name, viewport);
  platform::RectTransform* listRect = Stretched(listGo);
  // The list's origin is the viewport's bottom edge: the content's local y then reads as the
  // height of the view above it.
  listRect->pivot = {0.5f, 0};
  listRect->anchoredPosition = ZVConst::POS_OFF_SCREEN.xy();
  GameObject* contentGo = GameObject::Create(
      index > 0 ? "Content" + std::to_string(index) : std::string("ContentChallengeShop"), listGo);
  auto* contentRect = contentGo->AddComponent<platform::RectTransform>();
  contentRect->anchorMin = contentRect->anchorMax = {0.5f, 1};
  contentRect->pivot = {0.5f, 1};
  contentRect->sizeDelta = {10.8f, 0};
  list = listRect;
  content = contentRect;
}

void BuildTabButton(MenuBar* bar, GameObject* root, int index) {
  const Tab tab = static_cast<Tab>(index + 1);
  const float x = -4.5f + 1.8f * index;
  GameObject* go =
      Child(root, ("Tab" + std::to_string(index + 1)).c_str(), {x, kTabCentreY, -3.6f});
  Sprite* background = SlicedSprite(go, StyleOf(tab)->sprite, {174, 75}, {0.5f, 0.5f});
  go->AddComponent<platform::BoxCollider2D>()->size = {1.74f, 0.75f};
  auto* button = go->AddComponent<MenuTabButton>();
  button->targetGraphic = background;

  GameObject* iconGo = Child(go, "Icon", {0, 0, -0.1f});
  Sprite* icon =
      SimpleSprite(iconGo, (std::string(TabName(tab)) + "IconDimmed").c_str(), {0.62f, 0.62f});

  GameObject* badgeGo = Child(go, "Badge", {0.68f, 0.27f, -0.2f});
  SimpleSprite(badgeGo, "badgeCircle", {0.42f, 0.42f});
  auto* badge = badgeGo->AddComponent<CircleCountScript>();
  GameObject* numberGo = Child(badgeGo, "Number", {0, 0, -0.05f});
  auto* number = numberGo->AddComponent<RichTextLabel>();
  number->label()->fontSize = 0.24f;
  number->label()->bold = true;
  number->label()->size = {0.42f, 0.42f};
  badge->numberText = number;

  bar->notificationCircles[index] = badge;
  bar->tabButtonSprites[index] = background;
  bar->tabButtonIcons[index] = icon;
  platform::Handle<platform::Button>* slots[] = {&bar->tab1TabButton, &bar->tab2TabButton,
                                                 &bar->tab3TabButton, &bar->tab4TabButton,
                                                 &bar->tab5TabButton, &bar->tab6TabButton};
  *slots[index] = button;

  if (tab == Tab::TabPerk) {
    GameObject* newBadge = Child(go, "NewBadge", {0.56f, 0.27f, -0.2f});
    SimpleSprite(newBadge, "newBadge", {0.62f, 0.34f});
    newBadge->SetActive(false);
    bar->shopNewBadge = newBadge;
  }
}

GameObject* BuildMenuBar(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("MenuBar", parent);
  if (root == nullptr) return nullptr;
  // The bar's box: the frame the list area's places are kept in, its pivot on the view's bottom.
  auto* rootBox = root->AddComponent<platform::BoxCollider2D>();
  rootBox->size = {kFullWidth, kBarHeight};
  rootBox->offset = {0, kBarHeight / 2};
  auto* rootLoc = root->AddComponent<UILocationInfo>();
  rootLoc->anchor = UIAnchor::BottomCenter;
  rootLoc->Pos_IN = rootLoc->Pos_OUT = {0, -1};
  rootLoc->animDuration = 0;
  auto* bar = root->AddComponent<MenuBar>();
  bar->hudCollectionData = platform::SpriteCollection::Get(kHudCollection);

  GameObject* dark = Child(root, "DarkScreen", {0, 11, 5});
  SimpleSprite(dark, "darkScreen", {kFullWidth + 2, 23})->color = {0, 0, 0, 0.6f};
  dark->SetActive(false);
  bar->darkScreen = dark;

  // ---- the list area ----
  GameObject* scrollRoot = Child(root, "ScrollRoot", {0, kOutTop, 0});
  auto* scrollRect = scrollRoot->AddComponent<platform::RectTransform>();
  scrollRect->pivot = {0.5f, 1};
  scrollRect->sizeDelta = {kFullWidth, kDefaultListHeight};
  auto* scrollLoc = scrollRoot->AddComponent<UILocationInfo>();
  scrollLoc->moveInOnStart = false;
  scrollLoc->isIn = false;
  scrollLoc->animDuration = 0.3f;
  scrollLoc->easeInAnimation = platform::Ease::OutCubic;
  scrollLoc->easeOutAnimation = platform::Ease::InCubic;
  scrollLoc->BakePositionSpecial(0, kListBottom + kDefaultListHeight, 0, true);
  scrollLoc->BakePositionSpecial(0, kOutTop, 0, false);
  bar->scrollRoot = scrollRoot;

  GameObject* bg = Child(scrollRoot, "ScrollBG", {0, 0, 1});
  Sprite* bgSprite =
      SlicedSprite(bg, "scrollBG", {kFullWidth * 100, kDefaultListHeight * 100}, {0.5f, 1});
  bgSprite->color = {32 / 255.0f, 32 / 255.0f, 41 / 255.0f, 1};
  bar->scrollBG = bgSprite;

  GameObject* maskTop = Child(scrollRoot, "MaskTop", {0, kTopStrip / 2, -1});
  SlicedSprite(maskTop, "blackBar", {kFullWidth * 100, kTopStrip * 100}, {0.5f, 0.5f});
  maskTop->SetActive(false);
  bar->maskTop = maskTop;

  // Over the strip above the expanded list, so a tap there reaches nothing behind it.
  GameObject* blocker = Child(scrollRoot, "MaskTopInputBlocker", {0, 0.55f, -1});
  blocker->AddComponent<platform::Selectable>()->hitSize = {kFullWidth, 1.1f};
  blocker->SetActive(false);
  bar->maskTopInputBlocker = blocker;

  GameObject* canvas = Child(scrollRoot, "ScrollCanvas", {0, 0, 0});
  Stretched(canvas);
  canvas->SetActive(false);
  bar->scrollCanvas = canvas;
  GameObject* viewport = GameObject::Create("ScrollRect", canvas);
  Stretched(viewport);
  viewport->AddComponent<platform::Mask>();
  auto* view = viewport->AddComponent<platform::ScrollView>();
  view->horizontal = false;
  view->vertical = true;
  bar->scrollRect = view;
  BuildList(viewport, 1, bar->scrollList1, bar->content1);
  BuildList(viewport, 2, bar->scrollList2, bar->content2);
  BuildList(viewport, 3, bar->scrollList3, bar->content3);
  BuildList(viewport, 4, bar->scrollList4, bar->content4);
  BuildList(viewport, 5, bar->scrollList5, bar->content5);
  BuildList(viewport, 6, bar->scrollList6, bar->content6);
  BuildList(viewport, 0, bar->scrollListChallengeShop, bar->contentChallengeShop);

  // The list's buttons sit on its top edge, at the right, inside the narrowest view.
  GameObject* expandBase = Child(scrollRoot, "ExpandButtonBase", {3.95f, 0.3f, -2});
  GameObject* expand = Child(expandBase, "ExpandButton", {0, 0, 0});
  bar->expandScrollListButton = SquareButton(expand, "expandButton", 0.7f);
  GameObject* arrow = Child(expand, "Arrow", {0, 0, -0.1f});
  arrow->transform()->SetLocalEulerAngles({0, 0, 180});
  bar->expandScrollListButtonArrow = SimpleSprite(arrow, "expandArrow", {0.4f, 0.4f});
  bar->expandScrollListButtonBase = expandBase;
  GameObject* close = Child(scrollRoot, "CloseButton", {4.8f, 0.3f, -2});
  bar->closeScrollListButton = SquareButton(close, "closeButton", 0.7f);

  // Lends the expanded size and places; never shown.
  GameObject* expanded = Child(root, "ScrollRootExpanded", {0, kOutTop, 0});
  auto* expandedRect = expanded->AddComponent<platform::RectTransform>();
  expandedRect->pivot = {0.5f, 1};
  expandedRect->sizeDelta = {kFullWidth, 2 * 9.6f - 1.8f};
  auto* expandedLoc = expanded->AddComponent<UILocationInfo>();
  expandedLoc->moveInOnStart = false;
  expandedLoc->BakePositionSpecial(0, kListBottom + 2 * 9.6f - 1.8f, 0, true);
  expandedLoc->BakePositionSpecial(0, kOutTop, 0, false);
  expanded->SetActive(false);
  bar->scrollRootExpanded = expanded;

  // The edge between the open list and the bar, drawn over both.
  GameObject* maskBottom = Child(root, "MaskBottom", {0, kBarHeight, -3.1f});
  SlicedSprite(maskBottom, "blackBar", {kFullWidth * 100, 12}, {0.5f, 0.5f});
  maskBottom->SetActive(false);
  bar->maskBottom = maskBottom;

  // ---- the tab bar ----
  GameObject* blackBar = Child(root, "BlackBar", {0, 0, -3});
  SlicedSprite(blackBar, "blackBar", {kFullWidth * 100, kBarHeight * 100}, {0.5f, 0});
  // Taps between the tab buttons stop at the bar.
  blackBar->AddComponent<platform::Selectable>();
  bar->blackBarBG = blackBar;

  GameObject* flash = Child(root, "HighlightBar", {0, 0, -3.2f});
  bar->highlightBar =
      SlicedSprite(flash, "highlightBar", {kFullWidth * 100, kBarHeight * 100}, {0.5f, 0});
  bar->highlightBar->color = platform::Color::Clear();

  GameObject* highlight = Child(root, "TabHighlight", {ZVConst::POS_OFF_SCREEN.x, -0.06f, -3.4f});
  bar->tabHighlight = SlicedSprite(highlight, "tabHighlight", {184, 90}, {0.5f, 0});

  for (int i = 0; i < MenuBar::kTabCount; ++i) BuildTabButton(bar, root, i);

  ZVTool::SetLayerRecursively(root, ZVConst::LAYER_HUD);
  return root;
}

const platform::TemplateRegistration kMenuBar("Prefabs/MenuBar", BuildMenuBar);

}  // namespace

// Moves the HUD's bottom anchor, so after the HUD.
SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::After("Hud"), MenuBar, [](platform::Scene&) {
  platform::Templates::Instantiate("Prefabs/MenuBar");
});
