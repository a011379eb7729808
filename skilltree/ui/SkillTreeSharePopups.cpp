/*
 * Fills the popups that hand a skill tree build over as text, and opens them. Each PanelFactory
 * function asks Open for the template at the class's path and finishes the panel in a callback.
 * The import popup keeps its own copy of the build and of the warnings, so a language change can
 * write the warning texts again without a second Init. The error popup has no Init: its texts come
 * from Awake and from the title and description handed to Open.
 */
#include "skilltree/ui/SkillTreeSharePopups.h"

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "player/model/PlayerModel.h"
#include "skilltree/ui/SkillTreeUiKit.h"
#include "ui/PanelFactory.h"

namespace Kit = SkillTreeUiKit;

void ExportSkillTreeBuildPopupPanelScript::Init(const std::string& text) {
  // Kept as given, because the label gets the Verbatim form while the clipboard must receive the
  // text unchanged.
  exportString = text;
  SetTitle("EXPORT_SKILL_TREE_PANEL_TITLE");
  SetDescription("EXPORT_SKILL_TREE_PANEL_DESCR");
  SetYesButtonText("COPY_TO_CLIPBOARD");
  // The share text itself, escaped so that it shows exactly as it will be pasted.
  Kit::SetText(exportText, Kit::Verbatim(text));
}

void ExportSkillTreeBuildPopupPanelScript::YesButtonHandler() {
  ZVTool::CopyToClipboard(exportString);
  PanelScript::YesButtonHandler();
}

void ImportSkillTreeBuildPopupPanelScript::Init(const SkillTreeLevelBuild& build,
                                                const std::string& panelMessage,
                                                const std::vector<Warning>& warnMessages) {
  // The branch items below get a pointer into this copy, so it has to be set before them and must
  // not be reset while they use it.
  importBuild = build;
  for (SkillTreeBranchType branch : kSkillTreeBranches) importBuild->GetBranchPoints(branch, false);
  warningMsgs = warnMessages;
  SetTitle("SKILLTREE_IMPORT_PANEL_TITLE");
  SetDescription(panelMessage);
  SetYesButtonText("YES");
  SetNoButtonText("NO");
  for (const auto& item : branchItems) {
    if (SkillTreeLoadoutBranchItem* i = item.Get()) i->Init(&*importBuild);
  }
  const PlayerModel* player = PlayerModel::instance();
  // Without a PlayerModel the owned amount counts as 0.
  Kit::SetText(skillPointsText,
               Kit::PointsOverOwned(importBuild->GetTotalInvestedPoints(),
                                    player ? player->currencies().skillPointsReceivedServer : 0));
  UpdateWarnings();
}

// Joins one line per warning that has a text; a warning with an empty id adds none. When no line
// results, as with an empty list, the whole group is hidden, title included.
void ImportSkillTreeBuildPopupPanelScript::UpdateWarnings() {
  Kit::SetText(warningTitleText, "<sprite name=warning> " + Kit::L("WARNING"));
  std::string message;
  for (Warning warning : warningMsgs) {
    const std::string id = SkillTreeStringReader::WarningLocalizationId(warning);
    if (!id.empty()) message += Kit::L(id) + "\n";
  }
  Kit::SetText(warningMsgText, message);
  Kit::Show(warningGroup, !message.empty());
}

void ImportSkillTreeBuildPopupPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  UpdateWarnings();
}

// FillTexts writes to labels that the template hands over while waking is deferred, so they are
// set by the time this runs.
void ImportSkillTreeBuildErrorPopupPanelScript::Awake() {
  PanelScript::Awake();
  FillTexts();
}

void ImportSkillTreeBuildErrorPopupPanelScript::FillTexts() {
  Kit::SetText(warningTitle, "<sprite name=alert> " + Kit::L("SKILLTREE_IMPORT_ERROR_DESCR"));
  Kit::SetText(codeExampleTitle, Kit::L("SKILLTREE_IMPORT_ERROR_CODE_EXAMPLE_TITLE"));
  Kit::SetText(codeExample, Kit::L("SKILLTREE_IMPORT_ERROR_CODE_EXAMPLE"));
}

void ImportSkillTreeBuildErrorPopupPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  FillTexts();
}

ExportSkillTreeBuildPopupPanelScript* PanelFactory::CreateExportSkillTreeBuildPopupPanel(
    const std::string& text) {
  // The callback holds text by reference, so it has to run before this function returns.
  return Open<ExportSkillTreeBuildPopupPanelScript>(
      {.path = ExportSkillTreeBuildPopupPanelScript::kTemplatePath, .offset = {0, 0.63f}},
      [&](ExportSkillTreeBuildPopupPanelScript& panel) { panel.Init(text); });
}

ImportSkillTreeBuildPopupPanelScript* PanelFactory::CreateImportSkillTreeBuildPopupPanel(
    const SkillTreeLevelBuild& build, const std::string& panelMessage,
    const std::vector<SkillTreeStringReader::ImportWarnings>& warnings) {
  return Open<ImportSkillTreeBuildPopupPanelScript>(
      {.path = ImportSkillTreeBuildPopupPanelScript::kTemplatePath, .offset = {0, 0.63f}},
      [&](ImportSkillTreeBuildPopupPanelScript& panel) {
        panel.Init(build, panelMessage, warnings);
      });
}

ImportSkillTreeBuildErrorPopupPanelScript*
PanelFactory::CreateImportSkillTreeBuildErrorPopupPanelScript(const std::string& titleId,
                                                             const std::string& errorId) {
  return Open<ImportSkillTreeBuildErrorPopupPanelScript>(
      {.path = ImportSkillTreeBuildErrorPopupPanelScript::kTemplatePath,
       .offset = {0, 0.63f},
       .title = titleId,
       .description = errorId},
      [](ImportSkillTreeBuildErrorPopupPanelScript& panel) { panel.SetYesButtonText("OKAY"); });
}
