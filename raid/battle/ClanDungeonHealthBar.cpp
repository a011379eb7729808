/*
 * Builds the lord's bar as a tree of sprites and labels, then changes it through small setters
 * that take ready-made fractions and texts. Create lays everything out downwards from the root's
 * origin, stores handles to the pieces that change, sets a starting state and subscribes to
 * language changes. Health is shown by scaling a sprite, while the two armour shares go through
 * sliders whose normalised value is copied into a filled sprite. The setters check their handles
 * first, so a piece that is gone is skipped. OnDestroy ends the language subscription.
 */
#include "raid/battle/ClanDungeonHealthBar.h"

#include <algorithm>
#include <cmath>

#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Slider.h"
#include "player/screens/ScreenKit.h"
#include "ui/RichTextLabel.h"

namespace {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

constexpr const char* kCollection = "RaidFightCollection";
constexpr const char* kFrame = "RaidPartHealthBarBG";
constexpr const char* kFill = "RaidPartHealthBarFill";
constexpr float kNameHeight = 0.36f;
constexpr float kPad = 0.08f;
constexpr float kGap = 0.06f;
// The fills sit inside their frames' rims.
constexpr float kRim = 0.05f;

// The anchor is the point of the art that sits on the object: {0.5, 0.5} centres a frame, and {0,
// 0.5} pins a fill by its left edge so that it can shrink towards the left.
platform::Sprite* SlicedArt(GameObject* go, const char* frame, Vector2 size, Vector2 anchor,
                            platform::Color tint, int order) {
  platform::Sprite* sprite = ScreenKit::Sliced(go, kCollection, frame, size, anchor);
  sprite->color = tint;
  sprite->sortingOrder = order;
  return sprite;
}

RichTextLabel* AddText(GameObject* parent, const char* name, Vector3 at, Vector2 size, float fontSize,
                       platform::TextAnchor alignment, int order) {
  RichTextLabel* text = ScreenKit::Text(parent, name, at, size, fontSize, alignment);
  text->label()->bold = true;
  text->label()->wordWrap = false;
  text->label()->sortingOrder = order;
  return text;
}

// A display-only bar from 0 to 1: the fill follows the value, touches pass through.
platform::Slider* AddSlider(GameObject* parent, const char* name, Vector3 at, float width, float height,
                            platform::Color tint, int order, platform::Sprite** fillOut) {
  GameObject* go = ScreenKit::Child(parent, name, at);
  auto* slider = go->AddComponent<platform::Slider>();
  slider->minValue = 0;
  slider->maxValue = 1;
  slider->interactable = false;
  slider->hitSize = {0, 0};
  // The object stands half a width left of the slider's centre and the fill is anchored at its own
  // left edge, so a full bar is centred on the slider. Moving one without the other shifts the bar
  // by half its width.
  GameObject* fillObject = ScreenKit::Child(go, "Fill", {-width / 2, 0, 0});
  platform::Sprite* fill = ScreenKit::Box(fillObject, kCollection, kFill, {width, height}, tint);
  // A filled sprite shows the share given by fillAmount. Nothing here ties that to the slider, so
  // the percent setters copy the value over after each change.
  fill->type = platform::SpriteType::Filled;
  fill->fillMethod = platform::FillMethod::Horizontal;
  fill->fillOrigin = platform::FillOrigin::Left;
  fill->anchor = {0, 0.5f};
  fill->sortingOrder = order;
  *fillOut = fill;
  return slider;
}

}  // namespace

// The root's origin is the middle of the top edge, so every y below it is negative. Sorting runs
// from sortingOrder for the backgrounds, through +1 for frames and +2 for fills, to +3 for texts.
// Pieces that share an order are also set apart by small z steps, with the smaller z in front.
ClanDungeonHealthBar* ClanDungeonHealthBar::Create(GameObject* parent, Vector3 top, float width, int sortingOrder) {
  GameObject* root = ScreenKit::Child(parent, "HealthBars", top);
  auto* bar = root->AddComponent<ClanDungeonHealthBar>();
  const float inner = width - 2 * kPad;
  // Rows are placed by their centres. With the current constants healthY is -0.08 - 0.36 - 0.21 =
  // -0.65 and armorY is -0.65 - 0.21 - 0.06 - 0.15 = -1.07.
  const float healthY = -kPad - kNameHeight - kHealthHeight / 2;
  const float armorY = healthY - kHealthHeight / 2 - kGap - kArmorHeight / 2;
  // Each background reaches from the top edge to one pad below its last row: 0.86 + 0.08 = 0.94
  // without armour and 1.22 + 0.08 = 1.30 with it.
  const float smallHeight = -(healthY - kHealthHeight / 2) + kPad;
  const float largeHeight = -(armorY - kArmorHeight / 2) + kPad;
  const platform::Color backing{0.08f, 0.07f, 0.12f, 0.82f};

  // The art is centred on its object, so lowering it by half its height puts its top edge on the
  // root's origin. Both backgrounds therefore share a top edge, and switching them only moves the
  // bottom.
  GameObject* small = ScreenKit::Child(root, "SmallBackground", {0, -smallHeight / 2, 0});
  SlicedArt(small, kFrame, {width, smallHeight}, {0.5f, 0.5f}, backing, sortingOrder);
  bar->smallBackground = platform::Handle<GameObject>(small);
  GameObject* large = ScreenKit::Child(root, "LargeBackground", {0, -largeHeight / 2, 0});
  SlicedArt(large, kFrame, {width, largeHeight}, {0.5f, 0.5f}, backing, sortingOrder);
  bar->largeBackground = platform::Handle<GameObject>(large);

  bar->nameText = AddText(root, "NameText", {0, -kPad - kNameHeight / 2, -0.04f}, {inner, kNameHeight}, 0.28f,
                          platform::TextAnchor::MiddleCenter, sortingOrder + 3);

  GameObject* health = ScreenKit::Child(root, "Health", {0, healthY, -0.01f});
  SlicedArt(health, kFrame, {inner, kHealthHeight}, {0.5f, 0.5f}, platform::Color::White(), sortingOrder + 1);
  // Placed at the inner left rim and anchored there, because SetHealthPercent scales this object.
  // With a centred anchor the bar would shrink from both ends.
  GameObject* fill = ScreenKit::Child(health, "HealthBar", {-inner / 2 + kRim, 0, -0.01f});
  bar->healthBar = platform::Handle<platform::Sprite>(
      SlicedArt(fill, kFill, {inner - 2 * kRim, kHealthHeight - 2 * kRim}, {0, 0.5f}, kHealthColor, sortingOrder + 2));
  bar->healthText = AddText(health, "HealthText", {0, 0, -0.03f}, {inner - 0.2f, kHealthHeight}, 0.24f,
                            platform::TextAnchor::MiddleCenter, sortingOrder + 3);

  // The sliders and the four armour texts are all children of this holder, so switching it hides
  // or shows the whole row at once.
  GameObject* holder = ScreenKit::Child(root, "ArmorBarHolder", {0, armorY, -0.01f});
  bar->armorBarHolder = platform::Handle<GameObject>(holder);
  SlicedArt(holder, kFrame, {inner, kArmorHeight}, {0.5f, 0.5f}, platform::Color::White(), sortingOrder + 1);
  const float fillWidth = inner - 2 * kRim;
  const float fillHeight = kArmorHeight - 2 * kRim;
  platform::Sprite* armorFill = nullptr;
  bar->armorBar = platform::Handle<platform::Slider>(
      AddSlider(holder, "ArmorBar", {0, 0, -0.01f}, fillWidth, fillHeight, kArmorColor, sortingOrder + 2, &armorFill));
  bar->armorFill_ = platform::Handle<platform::Sprite>(armorFill);
  platform::Sprite* enchantedFill = nullptr;
  // Same place, size and sorting order as the plain armour bar but a step nearer in z, so the
  // enchanted share covers the left part of it. It starts white and takes its colour from
  // SetEnchantedArmorColor.
  bar->enchantedArmorBar = platform::Handle<platform::Slider>(AddSlider(
      holder, "EnchantedArmorBar", {0, 0, -0.02f}, fillWidth, fillHeight, platform::Color::White(), sortingOrder + 2,
      &enchantedFill));
  bar->enchantedFill_ = platform::Handle<platform::Sprite>(enchantedFill);
  // The same sprite under a second handle: the colour setter uses this one and the percent setter
  // uses enchantedFill_. Pointing it at another sprite would leave the fill untinted.
  bar->enchantedBarSprite = bar->enchantedFill_;
  // Name and value each get just under half of the inner width, centred a quarter to either side,
  // so the two captions cannot overlap in the middle.
  const Vector2 caption{inner / 2 - 0.12f, kArmorHeight};
  bar->armorNameText = AddText(holder, "ArmorNameText", {-inner / 4, 0, -0.03f}, caption, 0.18f,
                               platform::TextAnchor::MiddleLeft, sortingOrder + 3);
  bar->armorValText = AddText(holder, "ArmorValText", {inner / 4, 0, -0.03f}, caption, 0.18f,
                              platform::TextAnchor::MiddleRight, sortingOrder + 3);
  // The copies over the enchanted share stand where the armour texts do.
  bar->enchantNameText = AddText(holder, "EnchantNameText", {-inner / 4, 0, -0.04f}, caption, 0.18f,
                                 platform::TextAnchor::MiddleLeft, sortingOrder + 3);
  bar->enchantValText = AddText(holder, "EnchantValText", {inner / 4, 0, -0.04f}, caption, 0.18f,
                                platform::TextAnchor::MiddleRight, sortingOrder + 3);
  for (RichTextLabel* caption : {bar->armorNameText.Get(), bar->enchantNameText.Get()})
    caption->SetText(LocalizationModel::GetLocalizedString("ARMOR"));

  // Starts as a full health bar with no armour row, so an unarmoured lord needs no armour calls.
  bar->SetHealthPercent(1);
  bar->SetArmorPercent(0);
  bar->SetEnchantedArmorPercent(0);
  bar->ToggleArmorBar(false);
  bar->ApplyFonts();
  if (LocalizationModel* localization = LocalizationModel::instance) {
    // The callback holds a plain pointer to the bar, so the connection has to be cut before the
    // bar goes; OnDestroy does that.
    bar->language_ = localization->LanguageChangedDelegate.Connect([bar](Language) { bar->OnLanguageChanged(); });
  }
  return bar;
}

void ClanDungeonHealthBar::OnDestroy() { language_.Disconnect(); }

void ClanDungeonHealthBar::ApplyFonts() {
  LocalizationModel* localization = LocalizationModel::instance;
  if (!localization) return;
  for (RichTextLabel* text : {healthText.Get(), nameText.Get()}) {
    if (text) localization->SetFont(text, false, true);
  }
}

// The ARMOR caption is the one text looked up here, so it is fetched again. The name and the
// numbers come from the caller and keep their old wording until they are set anew.
void ClanDungeonHealthBar::OnLanguageChanged() {
  const std::string armor = LocalizationModel::GetLocalizedString("ARMOR");
  for (RichTextLabel* text : {armorNameText.Get(), enchantNameText.Get()}) {
    if (text) text->SetText(armor);
  }
  ApplyFonts();
}

void ClanDungeonHealthBar::ToggleArmorBar(bool enabled) {
  if (GameObject* go = armorBarHolder.Get()) go->SetActive(enabled);
  if (GameObject* go = largeBackground.Get()) go->SetActive(enabled);
  if (GameObject* go = smallBackground.Get()) go->SetActive(!enabled);
}

void ClanDungeonHealthBar::SetHealthPercent(float percent) {
  platform::Sprite* sprite = healthBar.Get();
  if (!sprite) return;
  // Only x is replaced, so y and z keep their scale. A percent of 1.4 shows as a full bar, and
  // -0.2 or NaN as an empty one.
  Vector3 scale = sprite->transform()->localScale();
  scale.x = std::isfinite(percent) ? std::clamp(percent, 0.0f, 1.0f) : 0.0f;
  sprite->transform()->SetLocalScale(scale);
}

// NaN and infinity become 0 before they reach the slider, so a division by a zero maximum in the
// caller empties the bar.
void ClanDungeonHealthBar::SetSlider(platform::Slider* slider, float value) {
  if (slider) slider->SetValue(std::isfinite(value) ? value : 0.0f, false);
}

void ClanDungeonHealthBar::SetArmorPercent(float percent) {
  SetSlider(armorBar.Get(), percent);
  // Read back after the slider has been set, so the fill shows the value the slider holds rather
  // than the raw argument.
  if (platform::Sprite* fill = armorFill_.Get(); fill && armorBar.Get()) fill->fillAmount = armorBar->normalizedValue();
}

void ClanDungeonHealthBar::SetEnchantedArmorPercent(float percent) {
  SetSlider(enchantedArmorBar.Get(), percent);
  if (platform::Sprite* fill = enchantedFill_.Get(); fill && enchantedArmorBar.Get())
    fill->fillAmount = enchantedArmorBar->normalizedValue();
}

void ClanDungeonHealthBar::SetEnchantedArmorColor(const platform::Color& colour) {
  if (platform::Sprite* sprite = enchantedBarSprite.Get()) sprite->color = colour;
}

void ClanDungeonHealthBar::SetName(const std::string& text) {
  if (RichTextLabel* label = nameText.Get()) label->SetText(text);
}

void ClanDungeonHealthBar::SetHealthText(const std::string& text) {
  if (RichTextLabel* label = healthText.Get()) label->SetText(text);
}

void ClanDungeonHealthBar::SetArmorValText(const std::string& text) {
  for (RichTextLabel* label : {armorValText.Get(), enchantValText.Get()}) {
    if (label) label->SetText(text);
  }
}
