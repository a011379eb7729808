/*
 * Runs the list of saved skill tree builds, its rows, the rename dialog and the help page. The
 * panel makes the rows and gives each its stored build and name. A row passes a save up as an
 * event, because the panel, not the row, holds the pending build; a load goes out through the
 * controller's delegate, to which the panel reacts by closing. Save, rename and import go through
 * SkillTreeController and change the row only when the reply reports success. Such replies may
 * come after a screen has closed, so the callbacks hold handles and look the object up again.
 */
#include "skilltree/ui/SkillTreeLoadoutScreens.h"

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "player/model/PlayerModel.h"
#include "skilltree/SkillTreeStringReader.h"
#include "skilltree/ui/SkillTreeSharePopups.h"
#include "skilltree/ui/SkillTreeTemplates.h"
#include "skilltree/ui/SkillTreeUiKit.h"
#include "ui/HudCamera.h"
#include "ui/PanelFactory.h"
#include "ui/PanelModel.h"
#include "ui/ZVInputFieldScript.h"

namespace Kit = SkillTreeUiKit;

namespace {

int ReceivedPoints() {
  // Without a player model the count is 0, and UpdateTexts then shows a spent total above 0 in
  // red.
  const PlayerModel* player = PlayerModel::instance();
  return player ? player->currencies().skillPointsReceivedServer : 0;
}

// The next code point of UTF-8 text at `i` (advancing it); U+FFFD for a broken sequence.
char32_t NextCodePoint(std::string_view text, size_t& i) {
  // The cast matters where char is signed: 0xC3 would turn negative and fail the shifted
  // comparisons below.
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  // The high bits of the lead byte tell how many bytes follow: 0xC3 >> 5 is 6, so one more. A
  // stray continuation byte such as 0xA9 fits no case and gets -1.
  int extra = lead < 0x80           ? 0
              : (lead >> 5) == 0x6  ? 1
              : (lead >> 4) == 0xE  ? 2
              : (lead >> 3) == 0x1E ? 3
                                    : -1;
  // Catches a sequence cut off by the end of the text: with size 3, a lead at index 1 that needs
  // two more bytes gives 1 + 2 >= 3. For a single byte the bound is one higher, so an ASCII
  // character in last place passes.
  if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
    // Stepping over one byte, not the whole claimed sequence, lets decoding pick up again at the
    // next good lead byte. Since `i` moves on every path, the caller's loop ends.
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the lead's payload bits: 0x1F for one extra byte, 0x0F for two, 0x07 for three.
  // For C3 A9 that leaves 3, and the loop below makes (3 << 6) | 0x29 = 0xE9.
  char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const unsigned char next = byte(i + static_cast<size_t>(k));
    // A continuation byte has the form 10xxxxxx; anything else breaks the sequence and may itself
    // be the start of the next character.
    if ((next & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

// Letters and digits beyond ASCII: everything from the Latin supplement's letters on, except the
// blocks of punctuation, symbols, marks of layout, private use and the replacement character.
bool IsWideLetterOrDigit(char32_t cp) {
  struct Range {
    char32_t from, to;
  };
  // Both ends are inclusive. The gap between 0xFF0F and 0xFF1A lets the fullwidth digits through,
  // while the range ending at 0xFFFF takes in 0xFFFD, which is how text that NextCodePoint finds
  // broken gets rejected.
  static constexpr Range kNotLetters[] = {
      {0x00D7, 0x00D7}, {0x00F7, 0x00F7}, {0x2000, 0x2BFF}, {0x3000, 0x303F}, {0xD800, 0xF8FF},
      {0xFE00, 0xFE6F}, {0xFF00, 0xFF0F}, {0xFF1A, 0xFF20}, {0xFFF0, 0xFFFF}, {0x1F000, 0x1FBFF},
  };
  // Below the accented letters just three signs count as letters: the two ordinal indicators and
  // the micro sign. ASCII also ends here with false, so the caller tests it separately.
  if (cp < 0x00C0) return cp == 0x00AA || cp == 0x00B5 || cp == 0x00BA;
  for (const Range& r : kNotLetters) {
    if (cp >= r.from && cp <= r.to) return false;
  }
  return true;
}

}  // namespace

// ---- branch item -------------------------------------------------------------------------------

void SkillTreeLoadoutBranchItem::Awake() {
  if (LocalizationModel* texts = LocalizationModel::instance) {
    language_ = texts->LanguageChangedDelegate.Connect([this](Language) { UpdateTexts(); });
  }
}

// The language handler captures this, so it must not stay connected after the item is gone.
void SkillTreeLoadoutBranchItem::OnDestroy() {
  language_.Disconnect();
}

// A null build or a branch type of None counts as 0 points, which shows the mask. The level is
// stored before UpdateTexts because that formats it, also later when the language changes.
void SkillTreeLoadoutBranchItem::Init(const SkillTreeLevelBuild* build) {
  currentLevel =
      build && branchType != SkillTreeBranchType::None ? build->GetBranchPoints(branchType) : 0;
  Kit::Show(inactiveMask, currentLevel < 1);
  UpdateTexts();
}

void SkillTreeLoadoutBranchItem::UpdateTexts() {
  Kit::SetText(levelText, LocalizationModel::GetLocalizedStringFormat("LEVEL_SHORT", currentLevel));
}

// ---- slot row ----------------------------------------------------------------------------------

void SkillTreeLoadoutSlot::Awake() {
  // Connects a button if the row has one and keeps the connection. The inner lambda copies the
  // member pointer and this; capturing the parameters by reference would leave them dangling after
  // the helper returns.
  auto on = [this](const platform::Handle<platform::Button>& button,
                   void (SkillTreeLoadoutSlot::*handler)()) {
    if (platform::Button* b = button.Get()) {
      connections_.push_back(b->onClick.Connect([this, handler] { (this->*handler)(); }));
    }
  };
  on(nameChangeButton, &SkillTreeLoadoutSlot::NameChangeButtonClickHandler);
  on(exportButton, &SkillTreeLoadoutSlot::ExportButtonClickedHandler);
  on(importButton, &SkillTreeLoadoutSlot::ImportButtonClickedHandler);
  on(loadButton, &SkillTreeLoadoutSlot::LoadButtonClickHandler);
  on(saveButton, &SkillTreeLoadoutSlot::SaveButtonClickedHandler);
}

void SkillTreeLoadoutSlot::OnDestroy() {
  connections_.clear();
}

// Name and id are set first because UpdateLoadout ends in UpdateTexts, which builds the label from
// them.
void SkillTreeLoadoutSlot::Init(int slotId, const SkillTreeLevelBuild& build,
                                const std::string& name) {
  slotName = name;
  currentSlotId = slotId;
  UpdateLoadout(build);
}

// Besides Init, a successful save or import comes through here to refresh the row. The order
// counts: the branch items read currentBuild, and the texts show currentSpentPoints.
void SkillTreeLoadoutSlot::UpdateLoadout(const SkillTreeLevelBuild& build) {
  if (currentBuild) {
    currentBuild->CopyBuild(build);
  } else {
    currentBuild = build;
  }
  for (SkillTreeBranchType branch : kSkillTreeBranches)
    currentBuild->GetBranchPoints(branch, false);
  currentSpentPoints = currentBuild->GetTotalInvestedPoints();
  UpdateBranchItems();
  UpdateTexts();
}

void SkillTreeLoadoutSlot::UpdateBranchItems() {
  // Each item reads its points from the row's own build during Init and keeps the number, not the
  // pointer.
  for (const auto& item : branchItems) {
    if (SkillTreeLoadoutBranchItem* i = item.Get())
      i->Init(currentBuild ? &*currentBuild : nullptr);
  }
}

void SkillTreeLoadoutSlot::UpdateTexts() {
  // A name that is itself a text id shows that text; any other shows as typed, markup and all.
  std::string label;
  if (slotName.empty()) {
    label =
        LocalizationModel::GetLocalizedStringFormat("SKILL_TREE_LOADOUT_ID", DisplayableSlotId());
  } else if (LocalizationModel::HasLocalizationStringID(slotName)) {
    label = Kit::L(slotName);
  } else {
    label = Kit::Verbatim(slotName);
  }
  Kit::SetText(slotIdText, label);
  Kit::SetText(loadButtonText, Kit::L("SKILL_TREE_LOADOUT_LOAD"));
  Kit::SetText(saveButtonText, Kit::L("SKILL_TREE_LOADOUT_SAVE"));
  // With 40 points received and 55 spent, the 55 turns red and the text ends in "55/40". Equal
  // numbers stay uncoloured, since the build is still affordable.
  const int owned = ReceivedPoints();
  std::string spent = std::to_string(currentSpentPoints);
  if (owned < currentSpentPoints) spent = "<color=#EB5D5D>" + spent + "</color>";
  Kit::SetText(skillPointsText, std::string(ZVConst::TEXT_SPRITE_SKILL_POINT()) + " " + spent +
                                    "/" + std::to_string(owned));
}

// Works in two stages: the dialog's yes callback reads the typed name, then the server's reply
// applies it. Either may run after the row is gone, so both start from the handle and not from
// this.
void SkillTreeLoadoutSlot::NameChangeButtonClickHandler() {
  platform::Handle<SkillTreeLoadoutSlot> self(this);
  PanelFactory::CreateSkillTreeLoadoutSlotNameChangePanel(slotName, [self](PanelScript* panel) {
    SkillTreeLoadoutSlot* slot = self.Get();
    auto* rename = dynamic_cast<SkillTreeLoadoutSlotNameChangePanel*>(panel);
    SkillTreeController* controller = SkillTreeController::instance();
    if (!slot || !rename || !controller) return;
    const std::string name = rename->InputText();
    // An unchanged name sends no request.
    if (name == slot->slotName) return;
    controller->SetSkillTreeLoadoutName(slot->currentSlotId, name, [self, name](bool success) {
      SkillTreeLoadoutSlot* s = self.Get();
      if (!success || !s) return;
      // The label changes only after the server has accepted the name. An empty name is allowed
      // and brings back the numbered label.
      s->slotName = name;
      s->UpdateTexts();
    });
  });
}

// Loading is left to the listeners of the controller's delegate; with none connected, or no build
// in the row, the tap sound is all that happens.
void SkillTreeLoadoutSlot::LoadButtonClickHandler() {
  Kit::PlayTap();
  SkillTreeController* controller = SkillTreeController::instance();
  if (!controller || !currentBuild || controller->SkillTreeLoadoutLoadedDelegate.Empty()) return;
  // The handlers may close this row's screen: they get a copy of the build.
  const SkillTreeLevelBuild build = *currentBuild;
  controller->SkillTreeLoadoutLoadedDelegate(currentSlotId, build);
}

void SkillTreeLoadoutSlot::SaveButtonClickedHandler() {
  Kit::PlayTap();
  // Sends just the slot id. SkillTreeLoadoutsPanel, connected in its Init, supplies the build and
  // calls UpdateLoadout on this row afterwards.
  SaveSkillTreeLoadoutDelegate(currentSlotId);
}

void SkillTreeLoadoutSlot::ExportButtonClickedHandler() {
  if (currentBuild)
    PanelFactory::CreateExportSkillTreeBuildPopupPanel(
        currentBuild->GetSkillTreeLevelBuildJSONString());
}

// Takes a build from the clipboard, asks before overwriting the slot, stores it through the
// controller and then redraws the row. Text that doesn't parse ends in the error popup and leaves
// the slot alone; warnings don't stop the import but are passed to the confirmation popup.
void SkillTreeLoadoutSlot::ImportButtonClickedHandler() {
  SkillTreeStringReader::Import result =
      SkillTreeStringReader::ValidateAndParseJSONFormat(ZVTool::GetClipboardContent());
  if (!result.success || !result.build) {
    PanelFactory::CreateImportSkillTreeBuildErrorPopupPanelScript("SKILLTREE_IMPORT_PANEL_TITLE",
                                                                  result.error);
    return;
  }
  // A copy is taken because `result` ends with this function, while the popup's answer comes
  // later.
  const SkillTreeLevelBuild build = *result.build;
  ImportSkillTreeBuildPopupPanelScript* popup = PanelFactory::CreateImportSkillTreeBuildPopupPanel(
      build,
      LocalizationModel::GetLocalizedStringFormat("SKILLTREE_OVERWRITE_SLOT_MESSAGE",
                                                  DisplayableSlotId()),
      result.warnings);
  if (!popup) return;
  platform::Handle<SkillTreeLoadoutSlot> self(this);
  // The connection isn't kept by the row, so the handler must cope with the row having gone: it
  // holds a handle and its own copy of the build.
  popup->yesButtonDelegate.ConnectForever([self, build](PanelScript*) {
    SkillTreeLoadoutSlot* slot = self.Get();
    SkillTreeController* controller = SkillTreeController::instance();
    if (!slot || !controller) return;
    // The inner callback copies the build again, as the reply may arrive after the popup and its
    // handler are gone. On failure the alert appears even if the row no longer exists.
    controller->SetSkillTreeLoadout(slot->currentSlotId, &build, [self, build](bool success) {
      if (success) {
        if (SkillTreeLoadoutSlot* s = self.Get()) s->UpdateLoadout(build);
      } else if (PanelModel* panels = PanelModel::instance()) {
        panels->CreateAlertPanel("ERROR", "ERROR_DESCR");
      }
    });
  });
}

// ---- loadouts panel ----------------------------------------------------------------------------

void SkillTreeLoadoutsPanel::Awake() {
  PanelScript::Awake();
  // Any load raised through the controller closes this panel, including one raised by its own
  // rows.
  if (SkillTreeController* controller = SkillTreeController::instance()) {
    connections_.push_back(controller->SkillTreeLoadoutLoadedDelegate.Connect(
        [this](int slot, const SkillTreeLevelBuild& build) {
          SkillTreeLoadoutLoadedHandler(slot, build);
        }));
  }
  if (platform::Button* b = helpButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { OnHelpButtonClicked(); }));
  }
}

void SkillTreeLoadoutsPanel::OnDestroy() {
  PanelScript::OnDestroy();
  connections_.clear();
}

// Makes a row for each slot id from 0 up to the controller's maximum. `pending` is kept as a
// pointer and not copied, so the build must outlive the panel's use of it.
void SkillTreeLoadoutsPanel::Init(const SkillTreeController::Loadouts& loadouts,
                                  const SkillTreeLevelBuild* pending) {
  SetTitle("SKILL_TREE_LOADOUTS_PANEL_TITLE");
  SetDescription("SKILL_TREE_LOADOUTS_PANEL_DESC");
  modifiedSkillTree = pending;
  platform::GameObject* content = scrollContent.Get();
  if (!content) return;
  const int slots = SkillTreeController::GetMaxNumberOfLoadoutSlots();
  for (int id = 0; id < slots; ++id) {
    SkillTreeLoadoutSlot* row = SkillTreeTemplates::BuildLoadoutSlot(content, id);
    if (!row) continue;
    const auto stored = loadouts.find(id);
    if (stored != loadouts.end()) {
      row->Init(id, stored->second.first, stored->second.second);
    } else {
      // A slot with nothing stored still gets a row, with a default build and the numbered label,
      // so that it can be saved into.
      row->Init(id, SkillTreeLevelBuild(), "");
    }
    connections_.push_back(row->SaveSkillTreeLoadoutDelegate.Connect(
        [this](int slot) { SaveSkillTreeLoadoutHandler(slot); }));
    // SaveSkillTreeLoadoutHandler uses the slot id as an index into this list, so rows have to be
    // added in id order.
    allLoadoutSlots.emplace_back(row);
  }
}

// Does nothing when the panel was opened without a pending build.
void SkillTreeLoadoutsPanel::SaveSkillTreeLoadoutHandler(int slotId) {
  SkillTreeController* controller = SkillTreeController::instance();
  if (!controller || !modifiedSkillTree) return;
  // The build saved is the pending build as it stands now.
  const SkillTreeLevelBuild saved = *modifiedSkillTree;
  platform::Handle<SkillTreeLoadoutsPanel> self(this);
  // The callback carries the copy, not the pointer: the pending build may have been edited before
  // the reply, and the row must show what was stored.
  controller->SetSkillTreeLoadout(slotId, &saved, [self, slotId, saved](bool success) {
    SkillTreeLoadoutsPanel* panel = self.Get();
    if (!success || !panel || slotId < 0 ||
        slotId >= static_cast<int>(panel->allLoadoutSlots.size()))
      return;
    if (SkillTreeLoadoutSlot* row = panel->allLoadoutSlots[static_cast<size_t>(slotId)].Get()) {
      row->UpdateLoadout(saved);
    }
  });
}

// Closing here destroys the row whose button started the load, which is why LoadButtonClickHandler
// hands out a copy.
void SkillTreeLoadoutsPanel::SkillTreeLoadoutLoadedHandler(int, const SkillTreeLevelBuild&) {
  DestroyPanel();
}

void SkillTreeLoadoutsPanel::OnHelpButtonClicked() {
  PanelFactory::CreateSkillTreeLoadoutsHelpPanel();
  Kit::PlayTap();
}

// ---- rename ------------------------------------------------------------------------------------

bool SkillTreeLoadoutSlotNameChangePanel::IsValidSlotName(std::string_view name) {
  int count = 0;
  for (size_t i = 0; i < name.size();) {
    const char32_t cp = NextCodePoint(name, i);
    // The range test comes first because isalnum and isspace are defined only for values that fit
    // an unsigned char, and for EOF.
    const bool ascii =
        cp < 0x80 && (std::isalnum(static_cast<int>(cp)) || std::isspace(static_cast<int>(cp)));
    if (!ascii && !IsWideLetterOrDigit(cp)) return false;
    if (++count > kMaxNameLength) return false;
  }
  return true;
}

void SkillTreeLoadoutSlotNameChangePanel::Awake() {
  PanelScript::Awake();
  if (ZVInputFieldScript* input = nameInput.Get()) {
    if (platform::InputField* field = input->InputField()) {
      changed_ = field->onValueChanged.Connect(
          [this](const std::string& text) { ValidateAndUpdateInput(text); });
    }
  }
  UpdateLocalization();
}

void SkillTreeLoadoutSlotNameChangePanel::OnDestroy() {
  PanelScript::OnDestroy();
  changed_.Disconnect();
}

// Gives an empty string when the input widget or its field is missing.
std::string SkillTreeLoadoutSlotNameChangePanel::InputText() const {
  const ZVInputFieldScript* input = nameInput.Get();
  const platform::InputField* field = input ? input->InputField() : nullptr;
  return field ? field->text() : std::string();
}

void SkillTreeLoadoutSlotNameChangePanel::Init(const std::string& currentName) {
  if (ZVInputFieldScript* input = nameInput.Get()) {
    input->Init("NEW_SLOT_NAME", "SLOT_NAME_CHANGE_PLACEHOLDER_TEXT", currentName, true);
  }
  // Validated explicitly, so the counter, error and button are right from the start without
  // relying on a change event.
  ValidateAndUpdateInput(InputText());
  UpdateLocalization();
}

// Ignores its argument and reads the field itself, so the change event and Init share one source.
void SkillTreeLoadoutSlotNameChangePanel::ValidateAndUpdateInput(const std::string&) {
  const std::string text = InputText();
  const ZVInputFieldScript* input = nameInput.Get();
  const platform::InputField* field = input ? input->InputField() : nullptr;
  // This counter is in UTF-16 units while IsValidSlotName counts code points: a character above
  // U+FFFF, such as the ideograph U+20000, adds 2 here and 1 there.
  const size_t length = platform::InputField::ToUtf16(text).size();
  Kit::SetText(characterLimitInput,
               std::to_string(length) + "/" +
                   std::to_string(field ? field->characterLimit : kMaxNameLength));
  // The error is hidden first and shown again only if the name fails, so a corrected name clears
  // it.
  Kit::Show(errorTextHolder, false);
  const bool available = IsValidSlotName(text);
  if (!available) {
    ShowErrorText("<sprite name=alert> " + LocalizationModel::GetLocalizedStringFormat(
                                               "NAME_INPUT_ERROR", 0, kMaxNameLength));
  }
  UpdateChangeButton(available);
}

void SkillTreeLoadoutSlotNameChangePanel::ShowErrorText(const std::string& text) {
  Kit::Show(errorTextHolder, true);
  Kit::SetText(errorText, text);
}

// Keeps the flag, the sprite name and the button's look in step; change them together through this
// method.
void SkillTreeLoadoutSlotNameChangePanel::UpdateChangeButton(bool available) {
  nameAvailable = available;
  changeButtonSpriteName = available ? "buttonBlueSmall-9slice" : "buttonLightGrayDisabled";
  Kit::StyleButton(yesButton.Get(), changeButtonSpriteName, available);
}

void SkillTreeLoadoutSlotNameChangePanel::UpdateLocalization() {
  SetTitle("SLOT_NAME_CHANGE_TEXT_TITLE");
  SetDescription("SLOT_NAME_CHANGE_TEXT_DESCR");
  Kit::SetText(warningTextDescr, Kit::L("CLAN_NAME_CHANGE_WARNING_TEXT_DESCR"));
  SetYesButtonText("CHANGE");
}

// The base class goes first, then this dialog's own texts are set again in the new language.
void SkillTreeLoadoutSlotNameChangePanel::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  UpdateLocalization();
}

// ---- help --------------------------------------------------------------------------------------

void SkillTreeLoadoutsHelpPanel::Start() {
  PanelScript::Start();
  UpdateText();
}

void SkillTreeLoadoutsHelpPanel::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  UpdateText();
}

void SkillTreeLoadoutsHelpPanel::SetHelpText(const platform::Handle<RichTextLabel>& text,
                                             const std::string& titleId,
                                             const std::string& descId) {
  // COLORHEX_GRAYTEXT opens a colour tag that the closing "</color>" ends, so the grey covers the
  // description and not the title.
  Kit::SetText(text, "<size=140%>" + Kit::L(titleId) + "</size>\n" + ZVConst::COLORHEX_GRAYTEXT +
                         Kit::L(descId) + "</color>");
}

void SkillTreeLoadoutsHelpPanel::UpdateText() {
  SetTitle("SKILLTREE_HELP_PANEL_TITLE");
  SetHelpText(helpTextSaveInfoText, "SKILLTREE_HELP_SAVE_INFO_TITLE",
              "SKILLTREE_HELP_SAVE_INFO_DESC");
  SetHelpText(helpTextLoadInfoText, "SKILLTREE_HELP_LOAD_INFO_TITLE",
              "SKILLTREE_HELP_LOAD_INFO_DESC");
  SetHelpText(helpTextShareInfoText, "SKILLTREE_HELP_SHARE_INFO_TITLE",
              "SKILLTREE_HELP_SHARE_INFO_DESC");
  SetHelpText(helpTextEarnSlotsInfoText, "SKILLTREE_HELP_EARN_INFO_TITLE",
              "SKILLTREE_HELP_EARN_INFO_DESC");
}

// ---- factories ---------------------------------------------------------------------------------

SkillTreeLoadoutsPanel* PanelFactory::CreateSkillTreeLoadoutsPanel(
    const SkillTreeController::Loadouts& loadouts, const SkillTreeLevelBuild* pending) {
  return Open<SkillTreeLoadoutsPanel>(
      {.path = SkillTreeLoadoutsPanel::kTemplatePath},
      [&](SkillTreeLoadoutsPanel& panel) { panel.Init(loadouts, pending); });
}

SkillTreeLoadoutSlotNameChangePanel* PanelFactory::CreateSkillTreeLoadoutSlotNameChangePanel(
    const std::string& currentName, std::function<void(PanelScript*)> yes) {
  return Open<SkillTreeLoadoutSlotNameChangePanel>(
      {.path = SkillTreeLoadoutSlotNameChangePanel::kTemplatePath, .yes = std::move(yes)},
      [&](SkillTreeLoadoutSlotNameChangePanel& panel) { panel.Init(currentName); });
}

SkillTreeLoadoutsHelpPanel* PanelFactory::CreateSkillTreeLoadoutsHelpPanel() {
  return Open<SkillTreeLoadoutsHelpPanel>({.path = SkillTreeLoadoutsHelpPanel::kTemplatePath});
}
