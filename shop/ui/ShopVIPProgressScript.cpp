/*
 * Builds the shop's VIP strip out of widgets made in code and keeps it in step with the VIP and
 * localization models. Build creates the objects through BuildParts, which fills the handles, and
 * then calls Bind, which subscribes and makes the first refresh. From then on, point changes lead
 * to OnVipLevelChanged, language changes redo texts and levels alike, and a tap leads to
 * OnItemSelected. The handles have to be filled before Bind runs, since it reads clickArea once
 * and writes through the others.
 */
#include "shop/ui/ShopVIPProgressScript.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shop/VIPModel.h"
#include "shop/ui/ShopWidgetTemplates.h"
#include "shop/ui/VIPScreens.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

namespace {

using PanelKit::L;

std::string Level(int level) {
  return ZVTool::Format(L("LEVEL_SHORT"), std::to_string(level));
}

void Show(const platform::Handle<platform::GameObject>& object, bool shown) {
  if (platform::GameObject* go = object.Get()) go->SetActive(shown);
}

// `anchor` picks the point of the sprite that sits at `at`, and so the point that stays put when
// the object is scaled. `parent` must not be null, as its layer is read.
platform::Sprite* Bar(const char* name, platform::GameObject* parent, platform::Vector2 size,
                      platform::Vector3 at, platform::Color color, platform::Vector2 anchor) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition(at);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  sprite->size = size;
  sprite->anchor = anchor;
  sprite->color = color;
  sprite->showName = false;
  return sprite;
}

}  // namespace

void ShopVIPProgressScript::Awake() {
  Bind();
}

void ShopVIPProgressScript::Bind() {
  if (bound_) return;
  // Build and Awake both end up here, so the flag keeps a second call from doubling the
  // subscriptions. It is set before the models are looked up, so they need to exist by the first
  // call.
  bound_ = true;
  if (LocalizationModel* texts = LocalizationModel::instance) {
    language_ = texts->LanguageChangedDelegate.Connect(
        [this](Language language) { OnLanguageChanged(language); });
  }
  if (VIPModel* vip = VIPModel::instance()) {
    points_ = vip->OnVIPPointsChanged.Connect(
        [this](int points, int level) { OnVipLevelChanged(points, level); });
  }
  if (platform::Button* area = clickArea.Get())
    click_ = area->onClick.Connect([this] { OnItemSelected(); });
  const VIPModel* vip = VIPModel::instance();
  // The events report only later changes, so the present standing is pushed once by hand; without
  // a model it counts as 0 points at level 0.
  OnVipLevelChanged(vip ? vip->VIPPoints : 0, vip ? vip->VIPLevel : 0);
  ApplyTexts();
}

void ShopVIPProgressScript::OnDestroy() {
  // The handlers capture `this`, so none may stay connected once the component is gone.
  language_.Disconnect();
  points_.Disconnect();
  click_.Disconnect();
}

void ShopVIPProgressScript::ApplyTexts() {
  PanelKit::SetText(vipProgressTitle, L("VIP_PROGRESS_SHOP_TITLE"));
  PanelKit::SetText(maxStageDescription, L("VIP_PROGRESS_SHOP_MAX_REACHED_HEADER"));
  PanelKit::SetText(maxStageSecondaryDescription, L("VIP_PROGRESS_SHOP_MAX_REACHED_DESCRIPTION"));
}

void ShopVIPProgressScript::OnLanguageChanged(Language) {
  ApplyTexts();
  const VIPModel* vip = VIPModel::instance();
  // The level badges are worded through L() too, so they are rebuilt along with the fixed texts.
  OnVipLevelChanged(vip ? vip->VIPPoints : 0, vip ? vip->VIPLevel : 0);
}

void ShopVIPProgressScript::OnVipLevelChanged(int points, int level) {
  const VIPModel* vip = VIPModel::instance();
  // Whether the top is reached comes from the model, while the badge shows the level passed in.
  // Returning here leaves the hidden progress parts untouched.
  if (vip != nullptr && vip->isMaxLevel()) {
    Show(maxLevelObject, true);
    Show(InProgressObj, false);
    PanelKit::SetText(maxStageBadgeLevel, Level(level));
    return;
  }
  Show(maxLevelObject, false);
  Show(InProgressObj, true);
  PanelKit::SetText(currentStageBadgeLevel, Level(level));
  PanelKit::SetText(nextStageBadgeLevel, Level(level + 1));
  const int next = vip ? vip->GetVIPPointsToNextLevel() : 0;
  PanelKit::SetText(vipPointsCount, ZVTool::Format("{0}  {1} / {2}", "<sprite name=vip_points>",
                                                   std::to_string(points), std::to_string(next)));
  if (platform::GameObject* cover = fillbar.Get()) {
    // With 0.25 reached the cover's scale is 0.75, leaving the left quarter of the bar in view.
    // The clamp keeps the scale within 0 to 1, so the cover can't flip or outgrow the bar; without
    // a model it hides the whole bar.
    const float reached = std::clamp(vip ? vip->GetVIPCurrentProgressPercent() : 0.0f, 0.0f, 1.0f);
    cover->transform()->SetLocalScale({1 - reached, 1, 1});
  }
}

void ShopVIPProgressScript::OnItemSelected() {
  PanelKit::PlayTap();
  PanelFactory::CreateVIPProgressPanel();
}

ShopVIPProgressScript* ShopVIPProgressScript::Build(platform::GameObject* parent,
                                                    platform::Vector2 size,
                                                    platform::Vector2 position) {
  ShopVIPProgressScript* strip = BuildParts(parent, size, position);
  // A strip made under a closed tab still answers and shows the standing at once.
  strip->Bind();
  return strip;
}

ShopVIPProgressScript* ShopVIPProgressScript::BuildParts(platform::GameObject* parent,
                                                         platform::Vector2 size,
                                                         platform::Vector2 position) {
  using namespace ShopWidgets;
  // Holds Awake back until the handles below are set, because Awake goes straight to Bind.
  platform::DeferAwakeScope defer;
  platform::Button* area = MakeButton("VIPStrip", parent, size, position, "", true);
  platform::GameObject* go = area->gameObject();
  if (auto* tint = go->GetComponent<platform::Sprite>()) tint->color = {0.22f, 0.18f, 0.32f, 1};
  auto* strip = go->AddComponent<ShopVIPProgressScript>();
  strip->clickArea = area;
  const float w = size.x;
  const float h = size.y;
  // The title takes the left 30% of the strip and the progress block the other 70%: at a width of
  // 10 they span -5 to -2 and -2 to 5 about the centre.
  strip->vipProgressTitle = Label("Title", go, {w * 0.3f, h}, {-w * 0.35f, 0}, "");
  platform::GameObject* progress = Rect("InProgress", go, {w * 0.7f, h}, {w * 0.15f, 0})->gameObject();
  strip->InProgressObj = progress;
  const float pw = w * 0.7f;
  strip->currentStageBadgeLevel = Label("CurrentLevel", progress, {pw * 0.18f, h}, {-pw * 0.41f, 0}, "");
  strip->nextStageBadgeLevel = Label("NextLevel", progress, {pw * 0.18f, h}, {pw * 0.41f, 0}, "");
  // "Lv. 12" on one line in its narrow badge, however wide the screen makes the font.
  for (RichTextLabel* badge : {strip->currentStageBadgeLevel.Get(), strip->nextStageBadgeLevel.Get()}) {
    badge->label()->wordWrap = false;
    badge->label()->enableAutoSizing = true;
    // Capping the size at the label's own font size means auto-sizing can only shrink the text.
    badge->label()->fontSizeMax = badge->label()->fontSize;
  }
  // The bar between the badges, gold where reached, covered where still to go.
  const float barWidth = pw * 0.62f;
  Bar("FillBackground", progress, {barWidth, h * 0.3f}, {0, -h * 0.78f, -0.01f},
      {0.95f, 0.75f, 0.15f, 1}, {0.5f, 0.5f});
  // Anchored at its right edge and placed at the bar's right end, the cover shrinks towards the
  // right as its scale drops. Its depth of -0.02 puts it in front of the gold at -0.01.
  platform::Sprite* cover = Bar("Fillbar", progress, {barWidth, h * 0.3f},
                                {barWidth / 2, -h * 0.78f, -0.02f}, {0.1f, 0.1f, 0.14f, 1},
                                {1, 0.5f});
  strip->fillbar = cover->gameObject();
  strip->vipPointsCount = Label("Points", progress, {barWidth, h * 0.55f}, {0, 0}, "");
  // Fills the same rectangle as InProgress; OnVipLevelChanged shows one and hides the other.
  platform::GameObject* top = Rect("MaxLevel", go, {w * 0.7f, h}, {w * 0.15f, 0})->gameObject();
  strip->maxLevelObject = top;
  strip->maxStageBadgeLevel = Label("MaxLevelBadge", top, {pw * 0.2f, h}, {-pw * 0.4f, 0}, "");
  strip->maxStageDescription = Label("MaxHeader", top, {pw * 0.78f, h * 0.5f}, {pw * 0.1f, 0}, "");
  strip->maxStageSecondaryDescription =
      Label("MaxDescription", top, {pw * 0.78f, h * 0.5f}, {pw * 0.1f, -h * 0.5f}, "");
  return strip;
}
