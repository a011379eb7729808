/*
 * Declares the loadout list, its rows and their branch items, plus the rename and help panels.
 * Data runs downwards: the panel gives a row its build, and the row gives each branch item a
 * pointer to it. Requests run upwards: a row announces a save by slot id and the panel answers
 * with UpdateLoadout. The classes keep their event connections as members so that they can be
 * dropped in OnDestroy.
 */
#pragma once
// The loadout screens: the list of the player's slots (save the tree screen's pending build into
// a slot, load a slot into it, rename, export and import), the rename dialog and the help.
// Names come from the server and are shown as typed.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "skilltree/SkillTreeController.h"
#include "skilltree/SkillTreeLevelBuild.h"
#include "skilltree/SkillTreeTypes.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class ZVInputFieldScript;

// The points of one branch in a build, masked when none.
class SkillTreeLoadoutBranchItem : public platform::Component {
 public:
  platform::Handle<RichTextLabel> levelText;
  platform::Handle<platform::GameObject> inactiveMask;
  // Decides which branch Init counts; with None the item stays at 0 points and masked.
  SkillTreeBranchType branchType = SkillTreeBranchType::None;
  int currentLevel = 0;

  void Init(const SkillTreeLevelBuild* build);
  void UpdateTexts();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection language_;
};

// One row of the list. It keeps its own copy of the stored build, so edits to the pending build
// don't show here until a save succeeds.
class SkillTreeLoadoutSlot : public platform::Component {
 public:
  platform::Handle<RichTextLabel> slotIdText;
  platform::Handle<RichTextLabel> skillPointsText;
  std::vector<platform::Handle<SkillTreeLoadoutBranchItem>> branchItems;
  platform::Handle<platform::Button> nameChangeButton, exportButton, importButton, loadButton;
  platform::Handle<RichTextLabel> loadButtonText;
  platform::Handle<platform::Button> saveButton;
  platform::Handle<RichTextLabel> saveButtonText;
  // Carries currentSlotId; the row itself has no access to the build to be saved.
  platform::Event<int> SaveSkillTreeLoadoutDelegate;
  // Empty means unnamed, and a name that matches a localization id is shown as that text.
  std::string slotName;
  // Cached by UpdateLoadout, so UpdateTexts can run again without recounting.
  int currentSpentPoints = 0;
  // Counts from 0 and is the key used with the controller; use DisplayableSlotId for anything the
  // player reads.
  int currentSlotId = 0;
  // Unset until the first UpdateLoadout; load and export do nothing before then.
  std::optional<SkillTreeLevelBuild> currentBuild;

  // Slot 0 is shown as 1.
  int DisplayableSlotId() const { return currentSlotId + 1; }
  void Init(int slotId, const SkillTreeLevelBuild& build, const std::string& name);
  void UpdateLoadout(const SkillTreeLevelBuild& build);
  void UpdateBranchItems();
  void UpdateTexts();
  void NameChangeButtonClickHandler();
  void LoadButtonClickHandler();
  void SaveButtonClickedHandler();
  void ExportButtonClickedHandler();
  void ImportButtonClickedHandler();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class SkillTreeLoadoutsPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/SkillTree/SkillTreeLoadoutsPanel";

  platform::Handle<platform::GameObject> scrollContent;
  platform::Handle<platform::Button> helpButton;
  // Handles to the rows in slot id order, indexed by slot id when a save succeeds.
  std::vector<platform::Handle<SkillTreeLoadoutSlot>> allLoadoutSlots;
  // The tree screen's pending build itself: a save stores its state at that moment.
  const SkillTreeLevelBuild* modifiedSkillTree = nullptr;

  void Init(const SkillTreeController::Loadouts& loadouts, const SkillTreeLevelBuild* pending);
  void SaveSkillTreeLoadoutHandler(int slotId);
  void SkillTreeLoadoutLoadedHandler(int slotId, const SkillTreeLevelBuild& build);
  void OnHelpButtonClicked();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

// Checks the name at each change of the field. It sends nothing itself: the caller's yes callback
// reads InputText and makes the request.
class SkillTreeLoadoutSlotNameChangePanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath =
      "Prefabs/SkillTree/SkillTreeLoadoutSlotNameChangePanel";
  // Counted in code points by IsValidSlotName. The on-screen counter shows the field's own limit
  // and falls back to this one if there is no field.
  static constexpr int kMaxNameLength = 30;

  platform::Handle<ZVInputFieldScript> nameInput;
  platform::Handle<RichTextLabel> characterLimitInput;
  platform::Handle<RichTextLabel> warningTextDescr;
  platform::Handle<platform::GameObject> errorTextHolder;
  platform::Handle<RichTextLabel> errorText;
  platform::Handle<platform::Sprite> changeButtonSprite;
  std::string changeButtonSpriteName;
  // Result of the latest check, written by UpdateChangeButton along with the sprite name.
  bool nameAvailable = true;

  std::string InputText() const;
  void Init(const std::string& currentName);
  // The argument is there to fit the change event; the text is read from the field.
  void ValidateAndUpdateInput(const std::string& text);
  void ShowErrorText(const std::string& text);
  void UpdateChangeButton(bool available);
  void UpdateLocalization();
  void UpdateLanguage(Language language) override;
  // Letters and digits of any script and white space, at most 30 of them; empty passes.
  static bool IsValidSlotName(std::string_view name);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection changed_;
};

class SkillTreeLoadoutsHelpPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/SkillTree/SkillTreeLoadoutsHelpPanel";

  platform::Handle<RichTextLabel> helpTextSaveInfoText, helpTextLoadInfoText, helpTextShareInfoText,
      helpTextEarnSlotsInfoText;

  void UpdateText();
  // Static, as it needs nothing but the label and the two text ids.
  static void SetHelpText(const platform::Handle<RichTextLabel>& text, const std::string& titleId,
                          const std::string& descId);
  void UpdateLanguage(Language language) override;

 protected:
  void Start() override;
};

namespace PanelFactory {
// The panel keeps `pending` as a pointer; null is accepted and makes its save buttons do nothing.
SkillTreeLoadoutsPanel* CreateSkillTreeLoadoutsPanel(const SkillTreeController::Loadouts& loadouts,
                                                     const SkillTreeLevelBuild* pending);
// `yes` receives the dialog as a PanelScript, and the caller casts it back to read the typed name.
SkillTreeLoadoutSlotNameChangePanel* CreateSkillTreeLoadoutSlotNameChangePanel(
    const std::string& currentName, std::function<void(PanelScript*)> yes);
SkillTreeLoadoutsHelpPanel* CreateSkillTreeLoadoutsHelpPanel();
}  // namespace PanelFactory
