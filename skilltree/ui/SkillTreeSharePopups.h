/*
 * Declares the popup classes with the handles their templates fill in, and the factory functions
 * that open them. A template path ties the two together: the builder is registered under it and
 * the factory opens by it.
 */
#pragma once
// The three popups of a shared build: the export of a share text to the clipboard, the import
// of one (its points per branch, its total against the player's and the warnings), and the
// import's error.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "skilltree/SkillTreeLevelBuild.h"
#include "skilltree/SkillTreeStringReader.h"
#include "skilltree/ui/SkillTreeLoadoutScreens.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

// Holds the share text twice: escaped in the label for display, and raw in exportString, which is
// what the yes button copies.
class ExportSkillTreeBuildPopupPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/SkillTree/ExportSkillTreeBuildPopupPanel";
  platform::Handle<RichTextLabel> exportText;
  std::string exportString;

  void Init(const std::string& text);
  void YesButtonHandler() override;
};

// Init must run before the popup is of use: importBuild is empty until then. The branch items are
// given a pointer to the build inside it, so it belongs to the panel and not to the caller.
// UpdateWarnings reads nothing but warningMsgs, so it also works on a language change before Init,
// where it hides the group.
class ImportSkillTreeBuildPopupPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/SkillTree/ImportSkillTreeBuildPopupPanel";
  using Warning = SkillTreeStringReader::ImportWarnings;

  platform::Handle<RichTextLabel> skillPointsText;
  std::vector<platform::Handle<SkillTreeLoadoutBranchItem>> branchItems;
  platform::Handle<platform::GameObject> warningGroup;
  platform::Handle<RichTextLabel> warningTitleText, warningMsgText;
  std::optional<SkillTreeLevelBuild> importBuild;
  std::vector<Warning> warningMsgs;

  void Init(const SkillTreeLevelBuild& build, const std::string& panelMessage,
            const std::vector<Warning>& warnMessages);
  void UpdateLanguage(Language language) override;

 private:
  void UpdateWarnings();
};

// FillTexts serves both Awake and UpdateLanguage, so the fixed texts are written in one place.
class ImportSkillTreeBuildErrorPopupPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath =
      "Prefabs/SkillTree/ImportSkillTreeBuildErrorPopupPanel";
  platform::Handle<RichTextLabel> warningTitle, codeExampleTitle, codeExample;

  void FillTexts();
  void UpdateLanguage(Language language) override;

 protected:
  void Awake() override;
};

namespace PanelFactory {
ExportSkillTreeBuildPopupPanelScript* CreateExportSkillTreeBuildPopupPanel(const std::string& text);
ImportSkillTreeBuildPopupPanelScript* CreateImportSkillTreeBuildPopupPanel(
    const SkillTreeLevelBuild& build, const std::string& panelMessage,
    const std::vector<SkillTreeStringReader::ImportWarnings>& warnings);
ImportSkillTreeBuildErrorPopupPanelScript* CreateImportSkillTreeBuildErrorPopupPanelScript(
    const std::string& titleId, const std::string& errorId);
}  // namespace PanelFactory
