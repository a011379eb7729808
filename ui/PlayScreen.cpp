// The play screen's frame: the battlefield camera with its backdrop, the HUD camera above it,
// and the HUD's own objects. Everything here is scene data; the behaviour lives in HUD.
#include <algorithm>
#include <functional>
#include <string>

#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolScreen.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/input/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "presentation/LoopingEffects.h"
#include "ui/CurrencyDisplay.h"
#include "ui/HUD.h"
#include "ui/HudCounterHooks.h"
#include "ui/PlayfieldLayout.h"
#include "ui/RichTextLabel.h"
#include "ui/UILocationInfo.h"
#include "ui/UIItemSwipe.h"
#include "ui/ZVToolTransform.h"

using platform::Camera;
using platform::GameObject;
using platform::Sprite;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr char kHudCollection[] = "HUDCollection";

// Drawing order on the HUD layer: frames under icons under texts.
constexpr int kFrameOrder = 10;
constexpr int kIconOrder = 11;
constexpr int kTextOrder = 12;
constexpr int kBadgeOrder = 13;
// The side columns draw under the menu bar's lists (order 0), which cover them when expanded;
// the top strip (gold counter, corner buttons) stays above.
constexpr int kUnderTheLists = -20;

// --- cameras and backdrop --------------------------------------------------------------------

Camera* MakeCamera(const char* name, Vector3 position, float depth, int cullingMask) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  Camera* camera = go->AddComponent<Camera>();
  camera->orthographicSize = 9.6f;  // the 9:16 size, until the screen is known
  camera->depth = depth;
  camera->cullingMask = cullingMask;
  ZVTool::ResizeCamera(camera);
  return camera;
}

// A whole picture stretched over a box; without the art the sprite shows its stand-in box.
Sprite* Backdrop(const char* name, GameObject* parent, float centreY, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({0, centreY, 20});
  Sprite* sprite = go->AddComponent<Sprite>();
  if (!sprite->SetTexture(name)) sprite->SetSprite(name);
  sprite->size = size;
  sprite->showName = false;
  sprite->sortingOrder = -100;
  return sprite;
}

void AddPlayCameras(platform::Scene&) {
  const int hudMask = 1 << ZVConst::LAYER_HUD;
  Camera* main = MakeCamera("Main Camera", {0, 0, -10}, 0, ~hudMask);
  main->gameObject()->SetTag("MainCamera");
  main->backgroundColor = {0.42f, 0.66f, 0.9f, 1};
  // Behind everything it shows (panels stand at z -60 and nearer, the screen blocker at -90):
  // the battlefield's touch test casts from this camera's z forward.
  Camera* hud = MakeCamera("HUD Camera", {0, ZVConst::HUD_Y, -100}, 10, hudMask);
  hud->clearBackground = false;

  // The battle stage takes the battlefield over once it draws its own stages; until then this
  // backdrop shows a sky over ground whose top edge is where the layout expects it.
  float halfHeight = main->orthographicSize;
  float width = std::max(10.8f, 2 * halfHeight * main->aspect());
  float groundTop = PlayfieldLayout::Get().groundTop();
  GameObject* field = GameObject::Create("Battlefield");
  float skyHeight = std::max(11.2f, halfHeight - groundTop);
  float groundHeight = std::max(8.0f, groundTop + halfHeight);
  Backdrop("battleSky", field, groundTop + skyHeight / 2, {width, skyHeight});
  Backdrop("battleGround", field, groundTop - groundHeight / 2, {width, groundHeight});
}

// --- HUD objects -----------------------------------------------------------------------------

GameObject* Child(const char* name, GameObject* parent, Vector3 local = {}) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(local);
  return go;
}

Sprite* HudSprite(GameObject* go, const char* spriteName, Vector2 size, int order = kIconOrder) {
  Sprite* sprite = go->AddComponent<Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(kHudCollection), spriteName);
  sprite->size = size;
  sprite->sortingOrder = order;
  return sprite;
}

Sprite* SlicedSprite(GameObject* go, const char* spriteName, Vector2 pixels, int order) {
  Sprite* sprite = HudSprite(go, spriteName, {0, 0}, order);
  sprite->type = platform::SpriteType::Sliced;
  sprite->dimensions = pixels;
  return sprite;
}

platform::Label* Text(GameObject* go, float fontSize, int order = kTextOrder) {
  platform::Label* label = go->AddComponent<platform::Label>();
  label->fontSize = fontSize;
  label->bold = true;
  label->wordWrap = false;
  label->sortingOrder = order;
  return label;
}

RichTextLabel* RichText(GameObject* go, float fontSize, int order = kTextOrder) {
  Text(go, fontSize, order);
  return go->AddComponent<RichTextLabel>();
}

UILocationInfo* Place(GameObject* go, Vector2 in, Vector2 out, bool startIn,
                      float duration = 0.5f) {
  auto* info = go->AddComponent<UILocationInfo>();
  info->Pos_IN = in;
  info->Pos_OUT = out;
  info->moveInOnStart = startIn;
  info->animDuration = duration;
  info->easeInAnimation = platform::Ease::OutBack;
  info->easeOutAnimation = platform::Ease::InBack;
  return info;
}

// A side button under the top anchor. x is in halves of the HUD's width, y in halves of the
// anchor's one-unit band; the out place is beyond the same edge.
constexpr float kColumnIn = 0.87f;
constexpr float kColumnOut = 1.3f;

GameObject* SideButton(const char* name, const char* spriteName, GameObject* topAnchor,
                       bool rightColumn, float y, bool startIn) {
  GameObject* go = Child(name, topAnchor);
  HudSprite(go, spriteName, {1.05f, 1.05f});
  go->AddComponent<platform::Button>();
  float side = rightColumn ? 1.0f : -1.0f;
  Place(go, {side * kColumnIn, y}, {side * kColumnOut, y}, startIn);
  return go;
}

GameObject* CornerButton(const char* name, const char* spriteName, GameObject* anchor,
                         Vector3 local) {
  GameObject* go = Child(name, anchor, local);
  HudSprite(go, spriteName, {1.05f, 1.05f});
  go->AddComponent<platform::Button>();
  return go;
}

// A currency counter under the top anchor: a frame, the icon left of the amount.
// The counter's parts; `addDisplay` adds its component, and a counter without one is dropped.
GameObject* CurrencyCounter(const char* name, std::string_view icon, GameObject* topAnchor,
                            float y, const std::function<CurrencyDisplay*(GameObject*)>& addDisplay) {
  GameObject* go = Child(name, topAnchor);
  SlicedSprite(Child("CounterFrame", go), "counterFrame", {240, 72}, kFrameOrder);
  Sprite* iconSprite = HudSprite(Child("Icon", go, {-0.7f, 0, 0}), std::string(icon).c_str(),
                                 {0.6f, 0.6f});
  RichTextLabel* amount = RichText(Child("Amount", go, {0.25f, 0, 0}), 0.44f);
  amount->SetText("0");
  Place(go, {0.78f, y}, {1.4f, y}, false);
  CurrencyDisplay* display = addDisplay(go);
  if (display == nullptr) {
    GameObject::DestroyImmediate(go);
    return nullptr;
  }
  display->sprite = iconSprite;
  display->amountText = amount;
  return go;
}

template <typename Display>
GameObject* CurrencyCounter(const char* name, std::string_view icon, GameObject* topAnchor,
                            float y) {
  return CurrencyCounter(name, icon, topAnchor, y,
                         [](GameObject* go) { return go->AddComponent<Display>(); });
}

GameObject* Anchor(const char* name, GameObject* hud, Vector2 place) {
  GameObject* go = Child(name, hud);
  Place(go, place, place, true, 0);
  return go;
}

void AddHud(platform::Scene&) {
  Camera* camera = nullptr;
  if (GameObject* cameraObject = GameObject::Find("HUD Camera")) {
    camera = cameraObject->GetComponent<Camera>();
  }
  const Vector2 box = HUD::BoxSize(camera);
  const float width = box.x;

  GameObject* root = GameObject::Create("HUD");
  root->transform()->SetPosition({0, ZVConst::HUD_Y, 0});
  auto* rect = root->AddComponent<platform::RectTransform>();
  rect->sizeDelta = box;
  HUD* hud = root->AddComponent<HUD>();
  hud->HUDCamera = platform::Handle<Camera>(camera);
  hud->hudCollection = platform::SpriteCollection::Get(kHudCollection);

  GameObject* topLeft = Anchor("TopLeftAnchor", root, {-1, 1});
  GameObject* top = Anchor("TopAnchor", root, {0, 1});
  // The side buttons' frame: the HUD's width by a one-unit band under the top edge.
  auto* band = top->AddComponent<platform::BoxCollider2D>();
  band->size = {width, 1};
  GameObject* bottom = Anchor("BottomAnchor", root, {0, -1});
  GameObject* bottomBar = Anchor("BottomBarAnchor", root, {0, -1});
  hud->topLeftAnchor = platform::Handle<GameObject>(topLeft);
  hud->topAnchor = platform::Handle<GameObject>(top);
  hud->bottomAnchor = platform::Handle<GameObject>(bottom);
  hud->bottomBarAnchor = platform::Handle<GameObject>(bottomBar);

  // Gold counter, top centre: the coin stands left of the amount.
  GameObject* counter = Child("CoinCounter", top, {0, -1.25f, 0});
  SlicedSprite(Child("CounterFrame", counter), "counterFrame", {320, 84}, kFrameOrder);
  GameObject* coin = Child("CoinDisplayHolder", counter, {-0.75f, 0, 0});
  HudSprite(coin, "coin", {0.78f, 0.78f});
  GameObject* coinTextObject = Child("CoinText", counter, {0.35f, 0.02f, 0});
  RichTextLabel* coinText = RichText(coinTextObject, 0.56f);
  coinText->SetText("0");
  hud->coinCounterGO = platform::Handle<GameObject>(counter);
  hud->coinDisplayHolder = platform::Handle<GameObject>(coin);
  hud->coinText = platform::Handle<RichTextLabel>(coinText);
  hud->coinTextMeshRenderer = platform::Handle<platform::Label>(coinText->label());

  // The stage-skip splash rises over the counter, in its holder's small units.
  GameObject* splashHolder = Child("SplashStageAdvance", top, {0.9f, -2.2f, 0});
  splashHolder->transform()->SetLocalScale({10, 10, 1});
  GameObject* splash = Child("SplashStageAdvanceText", splashHolder, {-0.035f, 0.008f, -2});
  hud->splashStageAdvanceText = platform::Handle<RichTextLabel>(RichText(splash, 0.05f));

  RichTextLabel* staging = RichText(Child("StagingText", top, {0, -3.2f, 0}), 0.3f);
  staging->SetText("STAGING");
  hud->stagingText = platform::Handle<RichTextLabel>(staging);
  hud->languageText =
      platform::Handle<RichTextLabel>(RichText(Child("LanguageText", top, {0, -3.6f, 0}), 0.3f));

  for (auto [field, name] : {std::pair{&HUD::testButton, "TestButton"},
                             std::pair{&HUD::goldButton, "GoldButton"},
                             std::pair{&HUD::doomButton, "DoomButton"},
                             std::pair{&HUD::resetSkills, "ResetSkillsButton"},
                             std::pair{&HUD::speedButton, "SpeedButton"},
                             std::pair{&HUD::castAllButton, "CastAllButton"}}) {
    GameObject* dev = Child(name, topLeft, {1.2f, -5, 0});
    dev->AddComponent<platform::Button>();
    hud->*field = platform::Handle<GameObject>(dev);
  }

  // Top-left corner: options, then clan.
  hud->optionsButton = platform::Handle<GameObject>(
      CornerButton("OptionsButton", "optionsButton", topLeft, {0.72f, -0.78f, 0}));
  GameObject* clan = CornerButton("ClanButton", "clanButton", topLeft, {1.9f, -0.78f, 0});
  hud->clanButton = platform::Handle<GameObject>(clan);
  GameObject* clanBadge = Child("ClanMessagesBadge", clan, {0.36f, 0.36f, 0});
  HudSprite(clanBadge, "badgeCircle", {0.42f, 0.42f}, kBadgeOrder);
  hud->clanMessagesNumber =
      platform::Handle<platform::Label>(Text(Child("Count", clanBadge), 0.26f, kBadgeOrder + 1));
  clanBadge->SetActive(false);

  // Left column; the ones their subsystems bring in start out.
  GameObject* inactiveGold =
      SideButton("InactiveGoldButton", "inactiveGoldButton", top, false, -3.6f, false);
  auto* trail = Child("Trail", inactiveGold)->AddComponent<platform::ParticleSystem>();
  trail->emitter.color = {1, 0.86f, 0.3f, 1};
  trail->sortingOrder = kBadgeOrder;
  trail->playOnAwake = false;
  hud->inactiveGoldButton = platform::Handle<GameObject>(inactiveGold);
  hud->inactiveGoldButtonTrailPS = platform::Handle<platform::ParticleSystem>(trail);
  auto* circling = Child("TrailRing", inactiveGold)->AddComponent<ButtonTrailPS>();
  circling->buttonTrailPS = platform::Handle<GameObject>(trail->gameObject());
  circling->distanceFromParentCenter = 0.45f;
  circling->SetTrailIsRotating(false);
  hud->inactiveGoldButtonTrail = platform::Handle<ButtonTrailPS>(circling);
  // The next two slots are the build guide's and the clan's, which their subsystems bring.
  hud->eggsButton = platform::Handle<GameObject>(
      SideButton("EggsButton", "eggsButton", top, false, -10.8f, true));
  GameObject* announcement =
      SideButton("AnnouncementButton", "announcementButton", top, false, -13.2f, false);
  GameObject* announcementBadge = Child("AnnouncementBG", announcement, {0.36f, 0.36f, 0});
  HudSprite(announcementBadge, "badgeCircle", {0.42f, 0.42f}, kBadgeOrder);
  hud->announcementButton = platform::Handle<GameObject>(announcement);
  hud->announcementBG = platform::Handle<GameObject>(announcementBadge);
  hud->announcementCount = platform::Handle<platform::Label>(
      Text(Child("AnnouncementCount", announcementBadge), 0.26f, kBadgeOrder + 1));
  announcementBadge->SetActive(false);
  // The relic multiplier's timer hangs under its button.
  hud->relicMultStartButton = platform::Handle<GameObject>(
      SideButton("RelicMultiplierButton", "relicMultiplierButton", top, false, -15.6f, false));
  // The solo raid tower, shown once its owner decides the player may see it: below that timer
  // on a phone and on a tablet, where the relic multiplier stands lower.
  GameObject* soloRaid =
      SideButton("SoloRaidButton", "iconSoloRaidHUDLocked", top, false, -19.4f, true);
  GameObject* portalEffect = Child("FarmingPortalPS", soloRaid);
  portalEffect->AddComponent<platform::ParticleSystem>();
  soloRaid->SetActive(false);
  hud->soloRaidButton = platform::Handle<GameObject>(soloRaid);

  // Right column.
  hud->scheduledBonusButton = platform::Handle<GameObject>(
      SideButton("ScheduledBonusButton", "scheduledBonusButton", top, true, -3.6f, false));
  hud->dailyRewardButton = platform::Handle<GameObject>(
      SideButton("DailyRewardButton", "dailyRewardButton", top, true, -6, true));
  // The tournament's button is its entry in the event side bar, which sets the handle.

  GameObject* bundle = Child("BundleOfferButton", top);
  HudSprite(bundle, "bundleOfferButton", {1.05f, 1.05f});
  auto* swipe = bundle->AddComponent<UIItemSwipe>();
  Place(bundle, {kColumnIn, -10.8f}, {kColumnOut, -10.8f}, false);
  hud->bundleOfferButton = platform::Handle<UIItemSwipe>(swipe);

  GameObject* reconnect = Child("ReconnectButton", top);
  SlicedSprite(reconnect, "reconnectButton", {250, 84}, kFrameOrder);
  reconnect->AddComponent<platform::Button>();
  // Under the event side bar's folded place, which takes the column's next slot.
  Place(reconnect, {0.74f, -16.8f}, {1.4f, -16.8f}, false);
  RichTextLabel* reconnectText = RichText(Child("ReconnectText", reconnect, {0.2f, 0, 0}), 0.3f);
  GameObject* spinner = Child("ReconnectSpinner", reconnect, {-0.82f, 0, 0});
  HudSprite(spinner, "spinner", {0.5f, 0.5f}, kTextOrder);
  spinner->SetActive(false);
  hud->reconnectButton = platform::Handle<GameObject>(reconnect);
  hud->reconnectButtonText = platform::Handle<RichTextLabel>(reconnectText);
  hud->reconnectLoadingSpinner = platform::Handle<GameObject>(spinner);

  // The holiday currency counter slides in under the gold counter while its pickups arrive.
  GameObject* eventCounter = Child("EventCurrencyCounter", top);
  SlicedSprite(Child("CounterFrame", eventCounter), "counterFrame", {240, 72}, kFrameOrder);
  eventCounter->AddComponent<platform::Button>();
  Place(eventCounter, {0, -5.0f}, {-1.5f, -5.0f}, false);
  GameObject* eventIcon = Child("EventCurrencyIcon", eventCounter, {-0.7f, 0, 0});
  Sprite* eventSprite = eventIcon->AddComponent<Sprite>();
  eventSprite->size = {0.6f, 0.6f};
  eventSprite->sortingOrder = kIconOrder;
  platform::Label* eventText = Text(Child("EventCurrencyText", eventCounter, {0.25f, 0, 0}), 0.44f);
  eventText->SetText("0");
  hud->eventCurrencyCounterButton = platform::Handle<GameObject>(eventCounter);
  hud->eventCurrencySprite = platform::Handle<Sprite>(eventSprite);
  hud->eventCurrencyText = platform::Handle<platform::Label>(eventText);

  // The diamond and seasonal-relic counters wait beyond the right edge; the pickup queues slide
  // them in while their items fly.
  GameObject* diamonds = CurrencyCounter<DiamondCurrencyDisplay>(
      "DiamondCurrencyDisplay", CurrencySprites::kDiamond, top, -2.4f);
  GameObject* seasonalRelics = CurrencyCounter<SeasonalRelicsCurrencyDisplay>(
      "SeasonalRelicsCurrencyDisplay", CurrencySprites::kSeasonalRelic, top, -3.6f);
  // The relic counter waits in the same column, below them, for the relics of a prestige.
  GameObject* relics = CurrencyCounter("RelicsCurrencyDisplay", CurrencySprites::kRelic, top,
                                       -4.8f, HudCounterHooks::Get().addRelicsDisplay);
  // And the Gorak souls counter under it, for the souls of a prestige or a reward.
  GameObject* souls = CurrencyCounter("GorakSoulsCurrencyDisplay", CurrencySprites::kRelic, top,
                                      -6.0f, HudCounterHooks::Get().addGorakSoulsDisplay);
  // The diamond vault's, which a prestige that grows the vault counts up, waits above the
  // diamond counter, where nothing else stands. Its icon is the full vault of the shop's offer.
  GameObject* vault = CurrencyCounter<DiamondVaultCurrencyDisplay>(
      "DiamondVaultCurrencyDisplay", CurrencySprites::kDiamond, top, -1.2f);
  if (auto* icon = vault->GetComponent<DiamondVaultCurrencyDisplay>()->sprite.Get()) {
    icon->SetSprite(platform::SpriteCollection::Get("ShopCollection"), "vaultFill3");
  }

  // Bottom: the skill buttons' row above the menu bar, and the fairy bar at the ground's edge.
  hud->activeSkillButtonsGO =
      platform::Handle<GameObject>(Child("ActiveSkillButtons", bottom, {0, 2.4f, 0}));
  hud->fairyRewardBarLayoutGroupGO =
      platform::Handle<GameObject>(Child("FairyRewardBar", bottom, {0, 8, 0}));

  for (GameObject* column : {inactiveGold, hud->eggsButton.Get(), announcement,
                             hud->relicMultStartButton.Get(), soloRaid,
                             hud->scheduledBonusButton.Get(),
                             hud->dailyRewardButton.Get(), bundle,
                             reconnect, eventCounter, diamonds, seasonalRelics, relics, souls,
                             vault}) {
    if (column == nullptr) continue;
    for (platform::Drawable* drawable : column->GetComponentsInChildren<platform::Drawable>(true)) {
      drawable->sortingOrder += kUnderTheLists;
    }
  }
  ZVTool::SetLayerRecursively(root, ZVConst::LAYER_HUD);
}

}  // namespace

// The battlefield and HUD cameras and the backdrop: every screen element sizes itself by them.
// After the settings.
SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::After("OptionsController"), PlayCameras,
                      AddPlayCameras);
// The HUD's anchors and counters size themselves by the cameras and lay out against the battle
// background's ground (which comes before it, declared there); the menu bar follows.
SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::After("PlayCameras"), Hud, AddHud);
