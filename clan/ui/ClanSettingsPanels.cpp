/*
 * Builds and runs the clan panels for choosing tags, picking an icon, renaming the clan and
 * explaining raids. Builder functions assemble each panel in code and are registered under a
 * template path; the factories at the end open a panel by that path and, except for the icon
 * panel, fill it through Init. A rename passes from the name panel through a check of the text and
 * the diamonds to a confirmation panel, then to the server, whose reply updates the wallet and the
 * clan model. Callbacks that may outlive the rename panel hold a handle to it and test it before
 * use.
 */
#include "clan/ui/ClanSettingsPanels.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "clan/ui/ButtonCaption.h"
#include "clan/Clan.h"
#include "clan/ClanModel.h"
#include "clan/ui/ClanMessageText.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "platform/services/Services.h"
#include "platform/ui/InputField.h"
#include "player/model/PlayerModel.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/ClansAPI.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"
#include "ui/ZVInputFieldScript.h"
#include "ui/ZVToolTransform.h"

using platform::GameObject;
using PanelKit::AddText;
using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;

namespace {

// Blue marks a selected tag, the current icon or a usable rename button, and gray the opposite
// state, so changing either color affects several panels.
constexpr platform::Color kBlue{0.32f, 0.56f, 0.86f, 1};
constexpr platform::Color kGray{0.42f, 0.42f, 0.46f, 1};

// Creates a button with its caption and returns the Button component. An empty caption still
// leaves the label child in place; the check box, the tag buttons and the guide button rely on
// finding it later to write their own text.
platform::Button* AddButton(GameObject* parent, const std::string& name, platform::Vector3 at,
                            platform::Vector2 size, platform::Color tint, const std::string& caption) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, tint);
  clan_ui::FitCaption(go);
  if (RichTextLabel* text = go->GetComponentInChildren<RichTextLabel>()) text->SetText(caption);
  return go->GetComponent<platform::Button>();
}

// Code points of one UTF-8 text; an invalid byte stands as U+FFFD.
std::vector<char32_t> CodePoints(const std::string& text) {
  // Works on the UTF-16 form and joins each high and low surrogate into one code point. For
  // example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate without its
  // partner is kept as it is, and IsLetterOrDigit then rejects it through the D800 to F8FF range.
  std::vector<char32_t> out;
  const std::u16string units = platform::InputField::ToUtf16(text);
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      out.push_back(0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      out.push_back(u);
    }
  }
  return out;
}

// Covers the ASCII blanks, the no-break space, the ideographic space and the fixed-width spaces up
// to U+200A. The zero-width space U+200B is left out, so it falls into the excluded punctuation
// range and makes a name invalid.
bool IsSpace(char32_t c) {
  return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0xA0 || c == 0x3000 ||
         (c >= 0x2000 && c <= 0x200A);
}

// Letters and digits of any script: ASCII ones, and beyond ASCII everything but the blocks of
// punctuation, symbols, controls and private use.
bool IsLetterOrDigit(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  // Between 0x80 and 0xBF only the ordinal signs, the micro sign and the superscript digits 1 to 3
  // count. From 0xC0 on the test turns round: a character counts unless it is excluded below.
  if (c < 0xC0) return c == 0xAA || c == 0xB5 || c == 0xBA || c == 0xB2 || c == 0xB3 || c == 0xB9;
  if (c == 0xD7 || c == 0xF7 || c == 0xFFFD) return false;
  const std::pair<char32_t, char32_t> excluded[] = {
      {0x2000, 0x2BFF},  // punctuation, symbols, arrows, shapes
      {0x2E00, 0x2E7F},  {0x3000, 0x3003}, {0x3008, 0x3020}, {0x3030, 0x3030},
      {0xD800, 0xF8FF},  // surrogates, private use
      {0xFE10, 0xFE6F},  {0xFF00, 0xFF0F}, {0xFF1A, 0xFF20}, {0xFF3B, 0xFF40},
      {0xFF5B, 0xFF65},  {0xFFF0, 0xFFFF}, {0x1F000, 0x1FAFF},  // emoji and pictographs
      {0xE0000, 0x10FFFF}};
  for (const auto& [low, high] : excluded) {
    if (c >= low && c <= high) return false;
  }
  return true;
}

// Rich text markup for the diamond, put before the price on the rename panel and after it in the
// confirmation text.
std::string DiamondSprite() {
  return ZVConst::TEXT_SPRITE_DIAMOND();
}

// ---- templates ----

GameObject* BuildTagsSetPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanTagsSetPanel", parent);
  auto* panel = root->AddComponent<ClanTagsSetPanelScript>();
  PanelTemplates::Parts parts;
  parts.size = {5.0f, 4.6f};
  // The frame comes first because the description and panelGO are read from the panel right after
  // it.
  PanelTemplates::BuildFrame(root, panel, parts);
  // Between the title and the tags.
  if (RichTextLabel* description = panel->description.Get()) {
    description->transform()->SetLocalPosition({0, 1.15f, -0.1f});
    description->label()->size = {4.6f, 0.45f};
    description->label()->fontSize = 0.14f;
  }
  panel->buttonList = ClanTagsButtonList::Build(panel->panelGO.Get(), 0.5f);
  return root;
}

GameObject* BuildChooseIconPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanChooseIconPanel", parent);
  auto* panel = root->AddComponent<ClanChooseIconPanelScript>();
  PanelTemplates::Parts parts;
  // There are no yes and no buttons because a click on a cell both chooses and closes, see Pick.
  // The cells themselves are added later by SpawnListItems.
  parts.yesButton = false;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.6f, 8.4f};
  PanelTemplates::BuildFrame(root, panel, parts);
  return root;
}

GameObject* BuildNameChangePanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanNameChangePanel", parent);
  auto* panel = root->AddComponent<ClanNameChangePanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = {5.0f, 5.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->nameInput = PanelTemplates::AddInputField(box, "NameInput", {0, 0.9f, -0.1f}, false);
  // The limit of 16 matches the upper bound in ClanNameRule::IsValid, the fallback in
  // OnValueChanged and the number in the error message; change them together.
  if (platform::InputField* field = panel->nameInput.Get()->InputField()) field->characterLimit = 16;
  panel->counterText = AddText(box, "Counter", {1.9f, 0.4f, -0.1f}, {1.0f, 0.3f}, 0.14f);
  panel->errorText = AddText(box, "Error", {0, 0.0f, -0.1f}, {4.6f, 0.35f}, 0.14f);
  panel->warningText = AddText(box, "Warning", {0, -0.6f, -0.1f}, {4.6f, 0.5f}, 0.13f);
  panel->costText = AddText(box, "Cost", {0, -1.2f, -0.1f}, {2.0f, 0.3f}, 0.16f);
  // The change button is the frame's yes button under a second handle, so UpdateChangeButton grays
  // the very button whose delegate starts the rename.
  panel->changeButton = panel->yesButton;
  return root;
}

GameObject* BuildNameChangeWarningPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanNameChangeWarningPanel", parent);
  auto* panel = root->AddComponent<ClanNameChangeWarningScript>();
  PanelTemplates::Parts parts;
  parts.size = {5.0f, 4.6f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // The caption starts empty; UpdateCheckMarkButton writes the check mark into this button's label
  // and clears it again.
  panel->checkBoxButton = AddButton(box, "CheckBox", {-1.9f, -0.8f, -0.1f}, {0.5f, 0.5f}, kGray, "");
  panel->checkBoxText = AddText(box, "CheckBoxText", {0.4f, -0.8f, -0.1f}, {3.8f, 0.4f}, 0.14f);
  return root;
}

GameObject* BuildAutoRaidInfoPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanAutoRaidInfoPanel", parent);
  auto* panel = root->AddComponent<ClanAutoRaidInfoPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.0f, 5.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->autoRaidOnTitle = AddText(box, "OnTitle", {0, 1.5f, -0.1f}, {4.6f, 0.35f}, 0.18f);
  panel->autoRaidOnDescription = AddText(box, "OnDesc", {0, 0.9f, -0.1f}, {4.6f, 0.7f}, 0.13f);
  panel->autoRaidOffTitle = AddText(box, "OffTitle", {0, 0.1f, -0.1f}, {4.6f, 0.35f}, 0.18f);
  panel->autoRaidOffDescription = AddText(box, "OffDesc", {0, -0.5f, -0.1f}, {4.6f, 0.7f}, 0.13f);
  return root;
}

GameObject* BuildRaidWelcomePanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanRaidWelcomePanel", parent);
  auto* panel = root->AddComponent<ClanRaidWelcomePanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.2f, 7.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->raidText = AddText(box, "RaidText", {0, 2.3f, -0.1f}, {4.6f, 0.9f}, 0.14f);
  panel->soloRaidText = AddText(box, "SoloRaidText", {0, 1.3f, -0.1f}, {4.6f, 0.9f}, 0.14f);
  panel->cardText = AddText(box, "CardText", {0, 0.3f, -0.1f}, {4.6f, 0.9f}, 0.14f);
  panel->chatText = AddText(box, "ChatText", {0, -0.7f, -0.1f}, {4.6f, 0.9f}, 0.14f);
  // The description and the link button are children of one holder, so Init can show or hide the
  // whole guide section with a single SetActive.
  GameObject* guide = GameObject::Create("RaidGuide", box);
  panel->raidGuideHolder = guide;
  panel->raidGuideDescription = AddText(guide, "Description", {0, -1.6f, -0.1f}, {4.6f, 0.6f}, 0.13f);
  panel->raidGuideButton = AddButton(guide, "GuideButton", {0, -2.3f, -0.1f}, {3.0f, 0.5f}, kBlue, "");
  panel->raidGuideLinkText = panel->raidGuideButton.Get()->GetComponentInChildren<RichTextLabel>();
  return root;
}

// These namespace-scope objects pair a template path with its builder. The factories open panels
// by the same kTemplatePath constants, so a new panel needs both an entry here and a factory using
// its path.
const platform::TemplateRegistration kTags(ClanTagsSetPanelScript::kTemplatePath, &BuildTagsSetPanel);
const platform::TemplateRegistration kIcons(ClanChooseIconPanelScript::kTemplatePath,
                                            &BuildChooseIconPanel);
const platform::TemplateRegistration kRename(ClanNameChangePanel::kTemplatePath,
                                             &BuildNameChangePanel);
const platform::TemplateRegistration kRenameWarning(ClanNameChangeWarningScript::kTemplatePath,
                                                    &BuildNameChangeWarningPanel);
const platform::TemplateRegistration kAutoRaid(ClanAutoRaidInfoPanel::kTemplatePath,
                                               &BuildAutoRaidInfoPanel);
const platform::TemplateRegistration kRaidWelcome(ClanRaidWelcomePanel::kTemplatePath,
                                                  &BuildRaidWelcomePanel);

// The raid guide's address, when the server names one that is not blank.
std::optional<std::string> RaidGuideUrl() {
  const std::string& url = ServerVarsModel::newPlayerRaidAttackGuideURL;
  // An empty address also gives nullopt, because all_of is true for an empty range. The unsigned
  // char parameter matters: isspace has undefined behavior for negative values, which a plain char
  // holding a non-ASCII byte can have.
  if (std::all_of(url.begin(), url.end(), [](unsigned char c) { return std::isspace(c) != 0; })) return std::nullopt;
  return url;
}

// The allowed rename time a reply names; `fallback` when it names none readable.
DateTime AllowedAt(const ServerResponse& r, DateTime fallback) {
  // The data is searched before the error details, and the first object holding the key decides.
  // Wrapping the value in a one-key object lets Clan's own JSON constructor read the time, so no
  // second date parser is needed here.
  for (const platform::Json* where : {&r.data, &r.ErrorExtra}) {
    if (!where->is_object() || !where->contains("allow_name_update_at")) continue;
    const Clan parsed(platform::Json{{"allow_name_update_at", (*where)["allow_name_update_at"]}});
    return parsed.canNameChangeAt;
  }
  return fallback;
}

}  // namespace

// ---- the name rule ----

bool ClanNameRule::IsValid(const std::string& name) {
  // The length is counted in UTF-16 units, as in the panel's counter, while the loop below counts
  // code points. A name of two characters outside the basic plane has four units and passes here,
  // but fails at the end with only two solid characters.
  const size_t units = platform::InputField::ToUtf16(name).size();
  if (units < 4 || units > 16) return false;
  int solid = 0;
  for (char32_t c : CodePoints(name)) {
    // Spaces must be skipped before the letter test, since IsLetterOrDigit refuses them and a
    // single space would make the name invalid.
    if (IsSpace(c)) continue;
    if (!IsLetterOrDigit(c)) return false;
    ++solid;
  }
  // Spaces count toward the length but not here, so at least four letters or digits are needed:
  // "ab c" has four units but three solid characters and fails, while "ab cd" passes.
  return solid > 3;
}

// ---- tag buttons ----

void ClanTagsButtonScript::Start() {
  if (platform::Button* b = button.Get()) {
    click_ = b->onClick.Connect([this] { OnClick.Invoke(this); });
  }
  UpdateText();
  UpdateSelectedVisuals();
}

void ClanTagsButtonScript::OnDestroy() {
  click_ = {};
}

void ClanTagsButtonScript::Init(ClanTag tag) {
  TagID = tag;
  UpdateText();
}

// Changes only the flag and the color. The list's selectedButtons is not touched, so code that
// selects a button must update that list as well, as ClanTagsButtonList does.
void ClanTagsButtonScript::SetSelected(bool selected) {
  Selected = selected;
  UpdateSelectedVisuals();
}

void ClanTagsButtonScript::UpdateText() {
  // The text from EnumName becomes part of the localization key, so changing it for a tag also
  // changes which entry is looked up.
  SetText(text, L("CLAN_TAG_BUTTON_" + std::string(EnumName(TagID))));
}

void ClanTagsButtonScript::UpdateSelectedVisuals() {
  if (platform::Button* b = button.Get()) {
    if (auto* sprite = b->gameObject()->GetComponent<platform::Sprite>()) {
      sprite->color = Selected ? kBlue : kGray;
    }
  }
}

ClanTagsButtonList* ClanTagsButtonList::Build(GameObject* parent, float top) {
  GameObject* group = PanelKit::AddGroup(parent, "TagButtons");
  auto* list = group->AddComponent<ClanTagsButtonList>();
  for (int i = 0; i < 6; ++i) {
    // Three columns and two rows: the remainder picks the column and the quotient the row. With
    // top 0.5, button 4 is in column 1 of row 1, at x = 0 and y = 0.5 - 0.65 = -0.15.
    const float x = -1.5f + 1.5f * static_cast<float>(i % 3);
    const float y = top - 0.65f * static_cast<float>(i / 3);
    platform::Button* b = AddButton(group, "Tag" + std::to_string(i), {x, y, -0.1f}, {1.4f, 0.5f},
                                    kGray, "");
    auto* script = b->gameObject()->AddComponent<ClanTagsButtonScript>();
    script->button = b;
    script->text = b->gameObject()->GetComponentInChildren<RichTextLabel>();
    list->buttonList.emplace_back(script);
  }
  list->InitButtons();
  return list;
}

void ClanTagsButtonList::InitButtons() {
  // Build runs this method and Init runs it again, so the old connections are dropped first. With
  // two connections on one button, a single click would select the tag and at once unselect it.
  connections_.clear();
  for (size_t i = 0; i < buttonList.size(); ++i) {
    ClanTagsButtonScript* b = buttonList[i].Get();
    if (!b) continue;
    // A button's place decides its tag: index 0 gets value 1, index 1 gets value 2, and so on.
    // Value 0 is not given to a button, and buttons past Expert would keep the tag they have.
    // Reordering buttonList or the enum therefore changes what a button means.
    const int value = static_cast<int>(i) + 1;
    if (value <= static_cast<int>(ClanTag::Expert)) b->Init(static_cast<ClanTag>(value));
    connections_.push_back(b->OnClick.Connect([this](ClanTagsButtonScript* s) { OnButtonClick(s); }));
  }
}

void ClanTagsButtonList::Init(const std::set<ClanTag>& selected) {
  // The tags must be assigned before the loop below, which compares each button's TagID with the
  // wanted set.
  InitButtons();
  selectedButtons.clear();
  for (const auto& handle : buttonList) {
    ClanTagsButtonScript* b = handle.Get();
    if (!b) continue;
    const bool on = selected.count(b->TagID) > 0;
    b->SetSelected(on);
    if (on) selectedButtons.push_back(handle);
  }
  // More than the cap keeps the last ones in button order.
  while (SelectionCount() > kMaxSelected) {
    if (ClanTagsButtonScript* first = selectedButtons.front().Get()) first->SetSelected(false);
    selectedButtons.erase(selectedButtons.begin());
  }
}

// Toggles a button and keeps its Selected flag and the selectedButtons list in step. New picks go
// to the back, so the front is the oldest one. When the cap is reached and A was picked before B,
// picking C unselects A instead of refusing the click.
void ClanTagsButtonList::OnButtonClick(ClanTagsButtonScript* button) {
  if (!button) return;
  auto same = [button](const platform::Handle<ClanTagsButtonScript>& h) { return h.Get() == button; };
  if (button->Selected) {
    selectedButtons.erase(std::remove_if(selectedButtons.begin(), selectedButtons.end(), same),
                          selectedButtons.end());
    button->SetSelected(false);
    return;
  }
  if (SelectionCount() >= kMaxSelected) {
    if (ClanTagsButtonScript* first = selectedButtons.front().Get()) first->SetSelected(false);
    selectedButtons.erase(selectedButtons.begin());
  }
  selectedButtons.emplace_back(button);
  button->SetSelected(true);
}

// The result is a set, so the order of picking is lost. Buttons whose handle no longer resolves
// are left out.
std::set<ClanTag> ClanTagsButtonList::GetButtonOutput() const {
  std::set<ClanTag> tags;
  for (const auto& handle : selectedButtons) {
    if (const ClanTagsButtonScript* b = handle.Get()) tags.insert(b->TagID);
  }
  return tags;
}

void ClanTagsButtonList::OnDestroy() {
  connections_.clear();
}

void ClanTagsSetPanelScript::Init(const std::set<ClanTag>& selected) {
  SetTitle("CLAN_TAGS_SELECTION_PANEL_TITLE");
  SetDescription("CLAN_TAGS_SELECTION_PANEL_DESCR");
  if (ClanTagsButtonList* list = buttonList.Get()) list->Init(selected);
}

std::set<ClanTag> ClanTagsSetPanelScript::GetSelectedTags() const {
  const ClanTagsButtonList* list = buttonList.Get();
  // A missing button list gives the same empty set as a list with nothing selected.
  return list ? list->GetButtonOutput() : std::set<ClanTag>();
}

// ---- icons ----

void ClanChooseIconPanelScript::SpawnListItems(int current, std::function<void(int)> action) {
  action_ = std::move(action);
  currentIcon = current;
  GameObject* box = panelGO.Get();
  if (!box) return;
  for (const auto& cell : cells) {
    if (platform::Button* b = cell.Get()) GameObject::Destroy(b->gameObject());
  }
  cells.clear();
  cellIcons.clear();
  GameObject* content = PanelKit::AddGroup(box, "Content");
  for (int id = 1; id <= 96; ++id) {
    if (!ClanIcons::IsIcon(id)) continue;
    // The position comes from the number of cells made so far, not from the id, so ids that are
    // not icons leave no gap in the grid. For example, the cell at column 2 of row 1 is at x =
    // -2.24 + 1.28 = -0.96 and y = 3.0 - 0.58 = 2.42.
    const int n = static_cast<int>(cells.size());
    // Under the title's band, inside the panel's sides.
    const float x = -2.24f + 0.64f * static_cast<float>(n % kColumns);
    const float y = 3.0f - 0.58f * static_cast<float>(n / kColumns);
    // The current icon's cell carries the check mark.
    const std::string caption = "<sprite name=" + ClanIcons::SpriteName(id) + ">" +
                                (id == current ? std::string("<sprite name=checkMark>") : "");
    platform::Button* b = AddButton(content, ClanIcons::SpriteName(id), {x, y, -0.1f},
                                    {0.58f, 0.52f}, id == current ? kBlue : kGray, caption);
    // The click carries the cell index, which Pick looks up in cellIcons. The two lists must
    // therefore grow together, one entry each per cell.
    b->onClick.ConnectForever([this, n] { Pick(n); });
    cells.emplace_back(b);
    cellIcons.push_back(id);
  }
}

void ClanChooseIconPanelScript::Pick(int cell) {
  if (cell < 0 || cell >= static_cast<int>(cellIcons.size())) return;
  PlayTap();
  // The action gets the icon id before the panel closes. It also runs when the current icon is
  // picked again, so a caller that wants to ignore that must compare the ids itself.
  if (action_) action_(cellIcons[static_cast<size_t>(cell)]);
  SmallCloseButtonHandler();
}

// ---- renaming ----

void ClanNameChangePanel::Init(const std::string& currentClanName) {
  ogClanName = currentClanName;
  SetTitle("CLAN_NAME_CHANGE_TEXT_TITLE");
  SetDescription("CLAN_NAME_CHANGE_TEXT_DESCR");
  SetYesButtonText("CHANGE");
  SetText(warningText, L("CLAN_NAME_CHANGE_WARNING_TEXT_DESCR"));
  SetText(costText, DiamondSprite() + std::to_string(ServerVarsModel::clanNameChangeCost));
  if (ZVInputFieldScript* script = nameInput.Get()) {
    if (platform::InputField* field = script->InputField()) {
      // The text is set before the handler is connected, so the prefilled name does not go through
      // OnValueChanged. The button's first state comes from the UpdateChangeButton call at the end
      // instead, and an unchanged name is caught on the click.
      field->SetText(currentClanName);
      connections_.push_back(
          field->onValueChanged.Connect([this](const std::string& text) { OnValueChanged(text); }));
      field->ActivateInputField();
    }
  }
  // The yes button renames; the panel stays until the request answers.
  pressButtonDestroyPanel = false;
  connections_.push_back(yesButtonDelegate.Connect([this](PanelScript*) { OnChangeButtonClicked(); }));
  PanelKit::Show(platform::Handle<GameObject>(errorText.Get() ? errorText.Get()->gameObject() : nullptr),
                 false);
  UpdateChangeButton(true);
}

void ClanNameChangePanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void ClanNameChangePanel::OnValueChanged(const std::string& text) {
  const ZVInputFieldScript* script = nameInput.Get();
  const platform::InputField* field = script ? script->InputField() : nullptr;
  SetText(counterText, std::to_string(platform::InputField::ToUtf16(text).size()) + "/" +
                           std::to_string(field ? field->characterLimit : 16));
  // Any edit hides the previous error, including one from a server reply, before the new text is
  // judged; an invalid text then shows the line again.
  if (RichTextLabel* error = errorText.Get()) error->gameObject()->SetActive(false);
  if (ClanNameRule::IsValid(text)) {
    UpdateChangeButton(true);
  } else {
    ShowErrorLine(LocalizationModel::GetLocalizedStringFormat("NAME_INPUT_ERROR", 4, 16));
    UpdateChangeButton(false);
  }
}

void ClanNameChangePanel::UpdateChangeButton(bool available) {
  // The flag repeats the button's state so that OnChangeButtonClicked can refuse a click by
  // itself, without asking the button.
  changeAvailable = available;
  if (platform::Button* b = changeButton.Get()) {
    b->interactable = available;
    if (auto* sprite = b->gameObject()->GetComponent<platform::Sprite>()) {
      sprite->color = available ? kBlue : kGray;
    }
  }
}

// Takes text that is already localized, for messages with values filled in; ShowErrorText takes a
// key and looks it up first.
void ClanNameChangePanel::ShowErrorLine(const std::string& text) {
  if (RichTextLabel* error = errorText.Get()) {
    error->gameObject()->SetActive(true);
    error->SetText("<sprite name=alert> " + text);
  }
}

void ClanNameChangePanel::ShowErrorText(const std::string& errorKey) {
  ShowErrorLine(L(errorKey));
}

void ClanNameChangePanel::OnChangeButtonClicked() {
  if (!changeAvailable) return;
  const ZVInputFieldScript* script = nameInput.Get();
  const platform::InputField* field = script ? script->InputField() : nullptr;
  const std::string newName = field ? field->text() : std::string();
  const int cost = ServerVarsModel::clanNameChangeCost;
  PlayerModel* player = PlayerModel::instance();
  // The diamonds are checked before the name, so a player who cannot pay stops here even if the
  // name is unchanged.
  if (!player || !player->wallet().CheckEnoughDiamondsShowPanel(cost)) return;
  if (newName == ogClanName) {
    ShowErrorText("NAME_THE_SAME");
    return;
  }
  platform::Handle<ClanNameChangePanel> self(this);
  // The name is captured by value, so the one shown in the confirmation is the one sent, whatever
  // the input field holds by then. The handle gives null if this panel has gone before the player
  // confirms, and then nothing is sent.
  PanelFactory::CreateClanNameChangeWarningPanel(newName, cost, [self, newName] {
    if (ClanNameChangePanel* panel = self.Get()) panel->SendNameChange(newName);
  });
}

// Sends the rename and handles the reply. Success updates the wallet and the clan even if the
// panel was closed meanwhile; failures only matter to the panel and are dropped without it. The
// panel closes on success and stays open with an error line otherwise, so the player can try
// again.
void ClanNameChangePanel::SendNameChange(const std::string& newName) {
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<ClanNameChangePanel> self(this);
  const std::string og = ogClanName;
  ServerAPI::ClanNameChange(
      newName,
      [self, blocker, og](const ServerResponse& r) {
        // The blocker is removed before any branch or early return, so that every reply frees the
        // screen.
        ScreenBlocker::Remove(blocker);
        ClanModel* m = ClanModel::instance();
        ClanNameChangePanel* panel = self.Get();
        if (r.IsSuccess) {
          if (PlayerModel* player = PlayerModel::instance()) {
            player->wallet().SyncDiamondsToServer(r, false, true, false);
          }
          if (m && m->myClan) {
            // If the reply gives no time, MaxValue stands for no known date at which another
            // rename is allowed. If it gives no name, the clan keeps the one it had when the
            // request was sent.
            m->myClan->canNameChangeAt = AllowedAt(r, DateTime::MaxValue);
            m->UpdateClanName(r.GetValueOrDefault<std::string>("name", og));
          }
          if (panel) panel->DestroyPanel();
          return;
        }
        if (!panel) return;
        if (r.ErrorCode == "406") {
          panel->ShowErrorText("CLAN_CREATE_ERROR_UNIQUE_NAME");
        } else if (r.ErrorCode == "409") {
          // The time already known for the clan is the starting value, or MaxValue without a clan,
          // and a time in the reply replaces it. The result is stored in the model and shown as
          // the time left: if renaming is allowed at 15:00 UTC and it is now 12:00, the span is
          // three hours.
          DateTime allowed = m && m->myClan ? m->myClan->canNameChangeAt : DateTime::MaxValue;
          allowed = AllowedAt(r, allowed);
          if (m && m->myClan) m->myClan->canNameChangeAt = allowed;
          panel->ShowErrorLine(LocalizationModel::GetLocalizedStringFormat(
              "CLAN_CANT_NAME_CHANGE_UNTIL_DESCR",
              ZVTool::ShowTimeSpan(allowed - ZVTime::currentTimeUTC())));
        } else {
          panel->ShowErrorText("ERROR_PROCESSING_REQUEST");
        }
      },
      self.Get());
}

void ClanNameChangeWarningScript::Init(const std::string& newName, int cost) {
  SetTitle("CLAN_NAME_CHANGE_WARNING_TITLE");
  if (RichTextLabel* d = description.Get()) {
    d->SetText(LocalizationModel::GetLocalizedStringFormat(
        "CLAN_NAME_CHANGE_WARNING_DESCR", ClanMessageText::Verbatim(newName),
        std::to_string(cost) + DiamondSprite()));
  }
  SetYesButtonText("CHANGE");
  SetNoButtonText("CANCEL");
  SetText(checkBoxText, L("CLAN_NAME_CHANGE_CONFIRM_CHECK_BOX"));
  if (platform::Button* b = checkBoxButton.Get()) {
    // Init should run once per panel: a second run would connect the handler again, and one press
    // would then tick and untick the box.
    b->onClick.ConnectForever([this] { OnConfirmCheckBoxButtonPressed(); });
  }
  UpdateCheckMarkButton();
}

void ClanNameChangeWarningScript::OnConfirmCheckBoxButtonPressed() {
  PlayTap();
  confirmNameChange = !confirmNameChange;
  UpdateCheckMarkButton();
}

void ClanNameChangeWarningScript::UpdateCheckMarkButton() {
  if (platform::Button* b = checkBoxButton.Get()) {
    if (RichTextLabel* mark = b->gameObject()->GetComponentInChildren<RichTextLabel>()) {
      mark->SetText(confirmNameChange ? "<sprite name=checkMark>" : "");
    }
  }
}

// The base handler is reached only with the box ticked. Until then a press on yes just shakes the
// box, and the rename action passed to the factory does not run.
void ClanNameChangeWarningScript::YesButtonHandler() {
  if (!confirmNameChange) {
    // The unticked box shakes.
    if (platform::Button* b = checkBoxButton.Get()) {
      StartRoutine(ZVTool::ShakeIt(platform::Handle<GameObject>(b->gameObject()), 0.4f));
    }
    return;
  }
  PanelScript::YesButtonHandler();
}

void ClanAutoRaidInfoPanel::Init() {
  SetTitle("CLAN_AUTO_RAID_OPTION");
  SetText(autoRaidOnTitle, L("CLAN_AUTO_RAID_OPTION") + " " + L("ON"));
  SetText(autoRaidOffTitle, L("CLAN_AUTO_RAID_OPTION") + " " + L("OFF"));
  SetText(autoRaidOnDescription, L("CLAN_AUTO_RAID_ON_INFO"));
  SetText(autoRaidOffDescription, L("CLAN_AUTO_RAID_OFF_INFO"));
}

void ClanRaidWelcomePanel::Init() {
  SetTitle("WELCOME");
  SetYesButtonText("GOT_IT");
  // The texts mark their key words between {0} and {1}.
  const std::string open = ZVConst::COLORHEX_TEXT_CYAN;
  const std::string close = "</color>";
  SetText(raidText, LocalizationModel::GetLocalizedStringFormat("CLAN_WELCOME_RAIDS", open, close));
  SetText(soloRaidText, LocalizationModel::GetLocalizedStringFormat("CLAN_WELCOME_SOLO_RAIDS", open, close));
  SetText(cardText, LocalizationModel::GetLocalizedStringFormat("CLAN_WELCOME_CARDS", open, close));
  SetText(chatText, LocalizationModel::GetLocalizedStringFormat("CLAN_WELCOME_CHAT", open, close));
  // The same test decides both the holder's visibility and the texts, so a hidden guide section
  // keeps whatever text it had.
  const bool guide = RaidGuideUrl().has_value();
  if (GameObject* holder = raidGuideHolder.Get()) holder->SetActive(guide);
  if (guide) {
    SetText(raidGuideDescription, L("RAID_GUIDE_DESCRIPTION"));
    SetText(raidGuideLinkText, L("RAID_GUIDE_LINK_TEXT"));
  }
}

void ClanRaidWelcomePanel::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  // The texts are looked up when Init runs, so a language change needs it again. Init may be
  // repeated because it connects no handlers; the guide button is connected in Start. Keep new
  // connections out of Init for the same reason.
  Init();
}

void ClanRaidWelcomePanel::Start() {
  PanelScript::Start();
  if (platform::Button* button = raidGuideButton.Get()) {
    guideClick_ = button->onClick.Connect([] {
      // The address is read again: the server may have taken it away meanwhile.
      if (const std::optional<std::string> url = RaidGuideUrl()) platform::Services::Browser().OpenUrl(*url);
    });
  }
}

void ClanRaidWelcomePanel::OnDestroy() {
  guideClick_ = {};
  PanelScript::OnDestroy();
}

// ---- factories ----

ClanTagsSetPanelScript* PanelFactory::CreateClanTagsSetPanel(const std::set<ClanTag>& selected) {
  // The setup lambda captures the argument by reference, so it must run before this function
  // returns. The same holds for the two rename factories.
  return Open<ClanTagsSetPanelScript>({.path = ClanTagsSetPanelScript::kTemplatePath},
                                      [&](ClanTagsSetPanelScript& p) { p.Init(selected); });
}

// Opens the panel with its title only. The caller has to call SpawnListItems on the result to add
// the icons and supply the action, otherwise the panel has no cells.
ClanChooseIconPanelScript* PanelFactory::CreateClanChooseIconPanel() {
  return Open<ClanChooseIconPanelScript>(
      {.path = ClanChooseIconPanelScript::kTemplatePath, .title = "CLAN_CHOOSE_ICON"});
}

ClanNameChangePanel* PanelFactory::CreateClanNameChangePanel(const std::string& currentName) {
  return Open<ClanNameChangePanel>({.path = ClanNameChangePanel::kTemplatePath},
                                   [&](ClanNameChangePanel& p) { p.Init(currentName); });
}

ClanNameChangeWarningScript* PanelFactory::CreateClanNameChangeWarningPanel(
    const std::string& newName, int cost, std::function<void()> yes) {
  return Open<ClanNameChangeWarningScript>(
      {.path = ClanNameChangeWarningScript::kTemplatePath,
       .yes = [yes](PanelScript*) {
         if (yes) yes();
       }},
      [&](ClanNameChangeWarningScript& p) { p.Init(newName, cost); });
}

ClanRaidWelcomePanel* PanelFactory::CreateClanRaidWelcomePanel() {
  return Open<ClanRaidWelcomePanel>({.path = ClanRaidWelcomePanel::kTemplatePath},
                                    [](ClanRaidWelcomePanel& p) { p.Init(); });
}

ClanAutoRaidInfoPanel* PanelFactory::CreateClanAutoRaidInfoPanel() {
  return Open<ClanAutoRaidInfoPanel>({.path = ClanAutoRaidInfoPanel::kTemplatePath},
                                     [](ClanAutoRaidInfoPanel& p) { p.Init(); });
}
