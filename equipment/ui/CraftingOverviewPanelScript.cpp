/*
 * Builds the crafting help panel as a template and fills it with localized text and the player's
 * crafting power progress. BuildOverviewPanel creates the labels and the bar and stores their
 * handles on the script; it is registered under kTemplatePath, the same path that
 * CreateCraftingOverviewPanel opens. Init then writes through those handles, so it has to run
 * after the builder. The bar's numbers are read from PlayerModel at that moment and do not follow
 * later changes.
 */
#include "equipment/ui/CraftingOverviewPanelScript.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "player/model/PlayerModel.h"
#include "player/screens/ScreenKit.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

namespace {

using PanelKit::AddText;
using PanelKit::SetText;

void Mythic(const platform::Handle<RichTextLabel>& label) {
  if (RichTextLabel* l = label.Get()) l->label()->color = ZVConst::COLOR_MYTHIC;
}

}  // namespace

// next is the total at which the next level starts and step the length of the current one, so next
// - step is where the bar is empty. With step 100 and next 500, spent 425 gives (425 + 100 - 500)
// / 100 = 0.25. The cast to double comes before the sum, so large ints can't overflow, and a step
// below 1 gives an empty bar instead of a division by zero.
float CraftingOverviewPanelScript::FillShare(int spent, int step, int next) {
  if (step < 1) return 0;
  const double share = (static_cast<double>(spent) + step - next) / step;
  return static_cast<float>(std::clamp(share, 0.0, 1.0));
}

void CraftingOverviewPanelScript::Init() {
  SetTitle("CRAFTING_OVERVIEW_TITLE");
  Mythic(equipmentSetTitle);
  Mythic(craftingPowerTitle);
  SetText(equipmentSetTitle, LocalizationModel::GetLocalizedString("CRAFTING_OVERVIEW_SUBTITLE1"));
  SetText(equipmentSetBody, LocalizationModel::GetLocalizedString("CRAFTING_OVERVIEW_BODY1"));
  SetText(craftingPowerTitle, LocalizationModel::GetLocalizedString("CRAFTING_OVERVIEW_SUBTITLE2"));
  SetText(craftingPowerBody, LocalizationModel::GetLocalizedString("CRAFTING_OVERVIEW_BODY2"));
  const PlayerModel* player = PlayerModel::instance();
  // Without a player the help texts above still stand, while the bar keeps the full width it was
  // built with and its labels stay unfilled.
  if (player == nullptr) return;
  const PlayerCurrencies& currencies = player->currencies();
  const int spent = currencies.shardsSpentServer;
  const int next = currencies.GetNextCraftingPowerRequirement();
  const int step = currencies.GetModifiedCraftingPowerDelta();
  SetText(craftingPowerBarTitle,
      LocalizationModel::GetLocalizedStringFormat(
          "CRAFTING_POWER_LV", std::string(ZVConst::COLORHEX_LEVEL) +
                                   std::to_string(currencies.GetCraftingPower()) + "</color>"));
  SetText(craftingPowerBarText,
      LocalizationModel::GetLocalizedStringFormat(
          "CRAFTING_POWER_SHARDS_SPENT", std::to_string(spent) + "/" + std::to_string(next)));
  if (platform::Sprite* fill = craftingPowerFillBar.Get()) {
    // A sliced bar is as wide as its pixel dimensions say.
    fill->dimensions.x = kBarWidth * FillShare(spent, step, next) * platform::Sprite::kPixelsPerUnit;
  }
}

// ---- the template ----

namespace {

using platform::GameObject;

GameObject* BuildOverviewPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("CraftingOverviewPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<CraftingOverviewPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.2f, 6.0f};
  // BuildFrame has to come before panelGO is read, since the labels and the bar all hang under
  // that box.
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  constexpr float z = -0.2f;
  panel->equipmentSetTitle = AddText(box, "SetTitle", {0, 2.1f, z}, {4.6f, 0.35f}, 0.24f);
  panel->equipmentSetBody = AddText(box, "SetBody", {0, 1.4f, z}, {4.6f, 1.0f}, 0.18f);
  panel->craftingPowerTitle = AddText(box, "PowerTitle", {0, 0.6f, z}, {4.6f, 0.35f}, 0.24f);
  panel->craftingPowerBody = AddText(box, "PowerBody", {0, -0.1f, z}, {4.6f, 1.0f}, 0.18f);
  panel->craftingPowerBarTitle = AddText(box, "BarTitle", {0, -1.0f, z}, {4.6f, 0.3f}, 0.2f);
  // The bar starts half its width left of the centre, at x = -2.2, and both it and its fill are
  // drawn from a pivot at their left edge. Init can therefore shrink the fill's width and have it
  // stay anchored on the left.
  GameObject* bar = ScreenKit::Child(box, "Bar", {-CraftingOverviewPanelScript::kBarWidth / 2,
                                                  -1.5f, z});
  ScreenKit::Sliced(bar, "UICollection", "white", {CraftingOverviewPanelScript::kBarWidth, 0.3f},
                    {0, 0.5f})
      ->color = {0.2f, 0.2f, 0.2f, 1};
  GameObject* fill = ScreenKit::Child(bar, "Fill", {0, 0, -0.02f});
  panel->craftingPowerFillBar = ScreenKit::Sliced(
      fill, "UICollection", "white", {CraftingOverviewPanelScript::kBarWidth, 0.3f}, {0, 0.5f});
  if (platform::Sprite* f = panel->craftingPowerFillBar.Get()) f->color = ZVConst::COLOR_MYTHIC;
  panel->craftingPowerBarText = AddText(box, "BarText", {0, -1.5f, z - 0.05f}, {4.6f, 0.3f}, 0.16f);
  PanelTemplates::DrawWithPanel(root);
  return root;
}

const platform::TemplateRegistration kOverviewPanel(CraftingOverviewPanelScript::kTemplatePath,
                                                    BuildOverviewPanel);

}  // namespace

CraftingOverviewPanelScript* PanelFactory::CreateCraftingOverviewPanel() {
  return Open<CraftingOverviewPanelScript>({.path = CraftingOverviewPanelScript::kTemplatePath},
                                           [](CraftingOverviewPanelScript& panel) { panel.Init(); });
}
