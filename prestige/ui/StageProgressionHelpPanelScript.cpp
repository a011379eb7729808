/*
 * Builds the stage progression help panel in code and fills it with the current numbers. The
 * registration ties the template path to the builder, which makes the frame, the stage picture and
 * two rows; the factory function opens that path and runs Init on the panel. Init depends on the
 * builder's row order, with the additive relic multiplier at 0 and the advanced start at 1.
 */
#include "prestige/ui/StageProgressionHelpPanelScript.h"

#include <cmath>

#include "battle/BackgroundModel.h"
#include "data/LocalizationModel.h"
#include "foundation/NetFormat.h"
#include "foundation/ZVConst.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerVarsModel.h"
#include "ui/PanelFactory.h"
#include "ui/PanelTemplates.h"

namespace {

// Takes a fraction, not a percentage: 0.5 becomes "50%".
std::string Percent(float fraction) {
  return NetFormat::FormatDouble(static_cast<double>(fraction) * 100.0, "G") + "%";
}

}  // namespace

void StageProgressionHelpPanelScript::InitListItem(int index, const std::string& titleId,
                                                   const std::string& descId,
                                                   const HelpPanelItemScript::Args& titleArgs,
                                                   const HelpPanelItemScript::Args& descArgs) {
  // The sign is tested before the cast to size_t, where -1 would turn into a huge index.
  if (index < 0 || index >= static_cast<int>(helpItems.size())) return;
  if (HelpPanelItemScript* item = helpItems[static_cast<std::size_t>(index)].Get()) {
    item->InitText(titleId, descId, titleArgs, descArgs);
  }
}

void StageProgressionHelpPanelScript::Init() {
  PrestigeModel* model = PrestigeModel::instance();
  // Without a model the panel still fills, with 0 as the next multiplier here and stage 1 as the
  // start below.
  const int next = model ? model->GetNextAdditiveRelicMultiplier() : 0;
  const std::string percent = Percent(ServerVarsModel::advancedStartMaxStagePercentage);
  // The order of the arguments is the order in which the description receives them: step, maximum,
  // next value, percentage. The next value is localised on its own first and wrapped in a white
  // colour tag, so it arrives as finished text.
  InitListItem(0, "PRESTIGE_HELP_ADDITIVE_ADVANCED_START_TITLE",
               "PRESTIGE_HELP_ADDITIVE_ADVANCED_START_DESC", std::nullopt,
               std::vector<FormatArg>{
                   "+" + std::to_string(ServerVarsModel::advancedRelicMultiplierFarmIncrBy),
                   ServerVarsModel::additiveRelicMultiplierMax,
                   std::string(ZVConst::COLORHEX_WHITE) +
                       LocalizationModel::GetLocalizedStringFormat("PRESTIGE_HELP_NEXT_STAGE",
                                                                   next) +
                       "</color>",
                   percent});
  InitListItem(1, "PRESTIGE_HELP_ADVANCED_START_TITLE", "PRESTIGE_HELP_ADVANCED_START_DESC",
               std::nullopt, std::vector<FormatArg>{percent});
  bool capped = false;
  const int start = model ? model->GetNextPrestigeStartingStage(capped) : 1;
  BackgroundModel* backgrounds = BackgroundModel::instance();
  // The name is stored before the picture handle is checked, so it is set even when there is no
  // sprite to show it. Without a background model a fixed icon name is used.
  stagePictureName = backgrounds ? backgrounds->GetStageIconName(start, CharacterType::ZezadEvudiz,
                                                                 false)
                                 : std::string("StageIcon0_0");
  if (platform::Sprite* picture = stagePicture.Get()) {
    picture->SetSprite(platform::SpriteCollection::Get("BattleCollection"), stagePictureName);
  }
}

namespace {

using platform::GameObject;

constexpr platform::Vector2 kSize{5.8f, 6.4f};

GameObject* BuildStageProgressionHelpPanel(GameObject* parent) {
  // Awake waits until the builder returns, when the frame, picture and rows are already attached
  // to the panel.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("StageProgressionHelpPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<StageProgressionHelpPanelScript>();
  PanelTemplates::Parts parts;
  // The frame comes without answer buttons or a description; the picture and the rows fill the box
  // instead.
  parts.noButton = false;
  parts.size = kSize;
  parts.yesButton = false;
  parts.description = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // Half the height, 3.2, serves as the top edge, and offsets are taken down from it: the picture
  // sits at 3.2 - 1.4 = 1.8.
  const float h = kSize.y / 2;
  GameObject* picture = GameObject::Create("StagePicture", box);
  picture->transform()->SetLocalPosition({0, h - 1.4f, -0.05f});
  auto* sprite = picture->AddComponent<platform::Sprite>();
  // Only the collection is chosen here; Init picks the frame once the start stage is known.
  sprite->SetCollection(platform::SpriteCollection::Get("BattleCollection"));
  sprite->size = {1.6f, 0.9f};
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  panel->stagePicture = sprite;
  // The relic multiplier's booster, then the advanced start's step up.
  constexpr const char* kRowIcons[2] = {"IconRelicBooster", "IconPrestige"};
  for (int i = 0; i < 2; ++i) {
    // Row 0 lands at 3.2 - 2.75 = 0.45 and row 1 at -1.05, one step of 1.5 lower.
    HelpPanelItemScript* row = AddHelpPanelItem(
        box, "HelpRow" + std::to_string(i), {0, h - 2.75f - 1.5f * static_cast<float>(i), -0.1f},
        5.4f);
    if (row != nullptr) row->InitSprite(kRowIcons[i], platform::SpriteCollection::Get("PrestigeCollection"));
    // Added even when the row is null, so that a position in helpItems stays equal to the row
    // number Init uses; InitListItem skips the empty handle.
    panel->helpItems.emplace_back(row);
  }
  return root;
}

// Registered during static initialisation, under the same path constant that the factory function
// opens.
const platform::TemplateRegistration kPanel(StageProgressionHelpPanelScript::kTemplatePath,
                                            BuildStageProgressionHelpPanel);

}  // namespace

StageProgressionHelpPanelScript* PanelFactory::CreatePrestigeStageProgressionHelpPanel() {
  return Open<StageProgressionHelpPanelScript>(
      {.path = StageProgressionHelpPanelScript::kTemplatePath,
       .title = "STAGE_PROGRESSION_PANEL_TITLE"},
      [](StageProgressionHelpPanelScript& panel) { panel.Init(); });
}
