/*
 * Builds the prestige help window in code and writes its five rows of localised text. A static
 * registration ties the builder to the template path; CreatePrestigeInfoPanel opens the window by
 * that same path and then calls Init for the title and the rows. One row index runs through the id
 * table, the icon table and the list's items, so all three must keep the same order.
 */
#include "prestige/ui/PrestigeInfoPanel.h"

#include "foundation/ZVConst.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "prestige/ui/PrestigeUiKit.h"
#include "ui/PanelFactory.h"
#include "ui/PanelTemplates.h"

namespace {
// Sizes both tables below and bounds the fill and build loops. RETURN_STAGE has to stay last,
// because Fill picks the row that takes the stage title by its position, kRows - 1 = 4.
constexpr int kRows = 5;
constexpr const char* kRowIds[kRows] = {"WHAT_IS_THIS", "RELICS", "OTHER_REWARDS", "YOU_KEEP",
                                        "RETURN_STAGE"};
// Each row's picture, as the template holds it: {collection, frame}.
constexpr const char* kRowIcons[kRows][2] = {{"PrestigeCollection", "prestigePanelPicture"},
                                             {"PrestigeCollection", "IconArtifact"},
                                             {"PrestigeCollection", "FirstTimeReward"},
                                             {"ArtifactCollection", "Artifact1"},
                                             {"BattleCollection", "StageIcon0_0"}};
}  // namespace

// Runs from the page's own Start and from PrestigeInfoPanel::Init, so it has to stay repeatable.
// Without a list it does nothing.
void PrestigeBasicInfoSubPanel::Fill() {
  HelpPanelListScript* list = helpList.Get();
  if (list == nullptr) return;
  // The arguments read the text where it lies: it lives through the whole fill.
  const std::string stageTitle = std::string(ZVConst::COLORHEX_WHITE) +
                                 PrestigeUiKit::L("STAGE_PROGRESSION_PANEL_TITLE") + "</color>";
  for (int i = 0; i < kRows; ++i) {
    const std::string id = kRowIds[i];
    HelpPanelItemScript::Args args;
    if (i == kRows - 1) args = std::vector<FormatArg>{stageTitle};
    list->InitListItem(i, "PRESTIGE_HELP_TITLE_" + id, "PRESTIGE_HELP_DESC_" + id, args);
  }
}

void PrestigeInfoPanel::Init() {
  SetTitle("PRESTIGE_INFO");
  if (PrestigeBasicInfoSubPanel* page = basicInfo.Get()) page->Fill();
}

namespace {

using platform::GameObject;

constexpr platform::Vector2 kSize{5.8f, 8.6f};

GameObject* BuildPrestigeInfoPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("PrestigeInfoPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<PrestigeInfoPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = kSize;
  parts.yesButton = false;
  parts.description = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* page = GameObject::Create("PrestigeBasicInfoSubPanel", panel->panelGO.Get());
  auto* sub = page->AddComponent<PrestigeBasicInfoSubPanel>();
  auto* list = page->AddComponent<HelpPanelListScript>();
  sub->helpList = list;
  // With a height of 8.6 this is 4.3 - 1.55 = 2.75, and the rows, 1.35 apart, sit at 2.75, 1.4,
  // 0.05, -1.3 and -2.65.
  const float top = kSize.y / 2 - 1.55f;
  for (int i = 0; i < kRows; ++i) {
    HelpPanelItemScript* row = AddHelpPanelItem(
        page, "HelpRow" + std::to_string(i), {0, top - 1.35f * static_cast<float>(i), -0.1f}, 5.4f);
    if (row != nullptr) {
      row->InitSprite(kRowIcons[i][1], platform::SpriteCollection::Get(kRowIcons[i][0]));
    }
    // Appended even when row is null, so a row that failed to build does not shift the indices
    // Fill uses for the later ones.
    list->listItems.emplace_back(row);
  }
  panel->basicInfo = sub;
  return root;
}

const platform::TemplateRegistration kInfoPanel(PrestigeInfoPanel::kTemplatePath,
                                                BuildPrestigeInfoPanel);

}  // namespace

PrestigeInfoPanel* PanelFactory::CreatePrestigeInfoPanel() {
  return Open<PrestigeInfoPanel>({.path = PrestigeInfoPanel::kTemplatePath},
                                 [](PrestigeInfoPanel& panel) { panel.Init(); });
}
