/*
 * Looks up a font name's position in kZVBitmapFontNames and uses it as the ZVBitmapFont value, so
 * names and enum must keep the same order.
 */
#include "battle/hud/HudFonts.h"

#include "data/LocalizationModel.h"
#include "data/TextLabels.h"
#include "data/ZVBitmapFont.h"

void HudFonts::ApplyBitmapFont(TextMeshLabel* text, std::string_view fontName) {
  LocalizationModel* localization = LocalizationModel::instance;
  if (text == nullptr || localization == nullptr) return;
  for (size_t i = 0; i < kZVBitmapFontNames.size(); ++i) {
    if (kZVBitmapFontNames[i] != fontName) continue;
    const std::string& font = localization->GetBitmapFontData(static_cast<ZVBitmapFont>(i));
    // An empty answer keeps the current font.
    if (!font.empty()) text->SetFontAsset(font);
    return;
  }
}
