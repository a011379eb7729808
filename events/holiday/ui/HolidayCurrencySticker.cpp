/*
 * Builds the small sticker that shows an amount of the event's currency, and fits its background
 * to the length of that amount. Create takes the sprites from the event model's visual data and
 * lays out backgrounds, icon and label. After that, SetAmountText on the horizontal sticker writes
 * the label and passes the same text to SetImage, which picks the background.
 */
#include "events/holiday/ui/HolidayCurrencySticker.h"

#include "events/holiday/HolidayEventModel.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"

void HolidayEventCurrencySticker::SetAmountText(const std::string& amount) {
  PanelKit::SetText(amountText, amount);
}

void HorizontalHolidayEventCurrencySticker::SetAmountText(const std::string& amount) {
  HolidayEventCurrencySticker::SetAmountText(amount);
  SetImage(amount);
}

void HorizontalHolidayEventCurrencySticker::SetImage(const std::string& amount) {
  const int presets = static_cast<int>(imagePresets.size());
  // Without presets the last index would be -1, so nothing is changed, not even the label's
  // visibility.
  if (presets == 0) return;
  const int length = static_cast<int>(amount.size());
  // Counts characters, separators included: "75" shows preset 2, while "1,500" has five and stays
  // on the last of four, preset 3.
  shownPreset = length < presets ? length : presets - 1;
  for (int i = 0; i < presets; ++i) PanelKit::Show(imagePresets[static_cast<size_t>(i)], i == shownPreset);
  // Preset 0 is the background for no amount, so the label is hidden with it.
  if (RichTextLabel* text = amountText.Get()) text->gameObject()->SetActive(shownPreset != 0);
}

void HolidayEventCurrencyStickerSingle::SetDarkLayerVisibility(bool isVisible) {
  if (platform::GameObject* layer = darkLayer.Get()) layer->SetActive(isVisible);
}

// Returns null without a parent, a model or visual data, and for events that use no currency, so
// callers must check the result.
HolidayEventCurrencySticker* HolidayEventCurrencySticker::Create(platform::GameObject* parent) {
  HolidayEventModel* model = HolidayEventModel::instance();
  const HolidayEventVisualData* look = model ? model->LoadVisualData() : nullptr;
  if (!parent || !look || !look->usesCurrency) return nullptr;
  platform::GameObject* go = PanelKit::AddGroup(parent, "HolidayEventCurrencySticker");
  auto* sticker = go->AddComponent<HorizontalHolidayEventCurrencySticker>();
  // Backgrounds for no amount, one, two and three or more characters.
  for (int i = 0; i < 4; ++i) {
    platform::GameObject* preset = PanelKit::AddGroup(go, "Preset" + std::to_string(i));
    auto* back = preset->AddComponent<platform::Sprite>();
    back->SetSprite(platform::SpriteCollection::Get(look->spriteCollection),
                    look->currencyStickerSpriteName);
    // Widths grow from 0.5 to 1.04 in steps of 0.18.
    back->size = {0.5f + 0.18f * static_cast<float>(i), 0.4f};
    back->sortingOrder = PanelTemplates::kPanelSortingOrder;
    sticker->imagePresets.emplace_back(preset);
  }
  platform::GameObject* icon = PanelKit::AddGroup(go, "Icon", {-0.2f, 0, -0.05f});
  auto* sprite = icon->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(look->spriteCollection),
                    look->currencySpriteName);
  sprite->size = {0.34f, 0.34f};
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  sticker->amountText = PanelKit::AddText(go, "Amount", {0.12f, 0, -0.1f}, {0.6f, 0.3f}, 0.16f);
  // Must follow the presets and the label, as it sets both: preset 0 alone stays visible until a
  // real amount arrives.
  sticker->SetAmountText("");
  return sticker;
}
