/*
 * Lays out and drives three small clan dialogs: the search by code, the pass code entry and the
 * note to a new leader. Each has a builder registered under a template path and a factory that
 * opens that path. A search goes from the yes button through a local check of the code to
 * ClanController, and the reply comes back through a handle to open the clan's information or an
 * alert. The pass code dialog only collects text: its opener listens for the yes button and reads
 * Code(). The leader's note runs on the plain PanelScript.
 */
#include "clan/ui/ClanFindPanels.h"

#include <algorithm>

#include "clan/ClanController.h"
#include "clan/ui/ClanInfoPanels.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/ui/InputField.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ZVInputFieldScript.h"

using platform::GameObject;
using PanelKit::AddGroup;
using PanelKit::AddText;
using PanelKit::L;
using PanelKit::PlayTap;

namespace {

// Kept here because the note has no panel class of its own to carry a kTemplatePath. The
// registration and the factory below must use the same path.
constexpr const char* kPromotionTemplatePath = "Prefabs/Clan/ClanPromotionPanel";

// Adds a child object with one sprite. The pictures share the panels' sorting order, so z decides
// which is in front: the promotion badge at -0.12 lies before the shield at -0.1.
platform::Sprite* AddPicture(GameObject* parent, const std::string& name, const char* collection,
                             const std::string& sprite, platform::Vector3 at, platform::Vector2 size) {
  GameObject* go = AddGroup(parent, name, at);
  auto* look = go->AddComponent<platform::Sprite>();
  look->SetSprite(platform::SpriteCollection::Get(collection), sprite);
  look->size = size;
  look->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return look;
}

// The clan's shield over a short line, a field for the code and the search below.
GameObject* BuildFindPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanFindPanel", parent);
  auto* panel = root->AddComponent<ClanFindPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.0f, 4.6f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  AddPicture(box, "Shield", "ClanCollection", "clanIconNoBorder", {-1.75f, 1.05f, -0.1f}, {0.8f, 0.8f});
  AddText(box, "Hint", {0.45f, 1.05f, -0.1f}, {3.3f, 0.7f}, 0.15f)->SetText(L("CLAN_FIND_DESCRIPTION"));
  panel->codeInput = PanelTemplates::AddInputField(box, "CodeInput", {0, -0.1f, -0.1f}, false);
  // The longest code that can be typed. Together with the check in SearchButtonClicked, codes of 5
  // to 12 characters are sent.
  if (platform::InputField* field = panel->codeInput.Get()->InputField()) field->characterLimit = 12;
  // One button under two names: its press arrives as YesButtonHandler, which starts the search.
  panel->searchButton = panel->yesButton;
  return root;
}

// Panel / MainContent / CodeInputField / UIBox / InputField, as the clan's information finds the
// field to focus.
GameObject* BuildPasswordPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanPasswordPanel", parent);
  auto* panel = root->AddComponent<ClanPasswordPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.0f, 4.6f};
  PanelTemplates::BuildFrame(root, panel, parts);
  // The group already sits at z -0.1, so its children use 0 and end at the same depth as the parts
  // of the find dialog.
  GameObject* content = AddGroup(panel->panelGO.Get(), "MainContent", {0, 0, -0.1f});
  AddPicture(content, "Lock", "HUDCollection", "EquipmentInfoLock", {-1.75f, 1.05f, 0}, {0.75f, 0.75f});
  AddText(content, "Hint", {0.45f, 1.05f, 0}, {3.3f, 0.7f}, 0.15f)->SetText(L("CLAN_PASSWORD_DESC"));
  GameObject* field = AddGroup(content, "CodeInputField", {0, -0.1f, 0});
  panel->codeInput = PanelTemplates::AddInputField(field, "UIBox", {0, 0, 0}, false);
  if (platform::InputField* input = panel->codeInput.Get()->InputField()) input->characterLimit = 20;
  return root;
}

// The leader's badge on the clan's shield, and what the new leader may do now.
GameObject* BuildPromotionPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanPromotionPanel", parent);
  auto* panel = root->AddComponent<PanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.0f, 4.8f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  AddPicture(box, "Shield", "ClanCollection", "clanIconNoBorder", {0, 0.95f, -0.1f}, {1.3f, 1.3f});
  AddPicture(box, "LeaderBadge", "ClanCollection", "leader", {0.5f, 0.5f, -0.12f}, {0.55f, 0.55f});
  AddText(box, "Role", {0, 0.0f, -0.1f}, {4.4f, 0.4f}, 0.2f)->SetText(L("CLAN_ROLE_Leader"));
  AddText(box, "Text", {0, -0.75f, -0.1f}, {4.4f, 0.9f}, 0.15f)
      ->SetText(L("CLAN_LEADER_PROMOTED_DESCRIPTION"));
  return root;
}

const platform::TemplateRegistration kFind(ClanFindPanel::kTemplatePath, &BuildFindPanel);
const platform::TemplateRegistration kPromotion(kPromotionTemplatePath, &BuildPromotionPanel);
const platform::TemplateRegistration kPassword(ClanPasswordPanel::kTemplatePath, &BuildPasswordPanel);

}  // namespace

void ClanFindPanel::Awake() {
  // The search keeps the panel open: a code the server does not know may be typed again.
  pressButtonDestroyPanel = false;
  PanelScript::Awake();
}

void ClanFindPanel::YesButtonHandler() {
  // The base handler leaves the panel open because Awake cleared pressButtonDestroyPanel, so the
  // field is still there for the search to read.
  PanelScript::YesButtonHandler();
  SearchButtonClicked();
}

void ClanFindPanel::SearchButtonClicked() {
  const ZVInputFieldScript* script = codeInput.Get();
  // A missing field reads as an empty code, which ends in the length alert below.
  const platform::InputField* field = script ? script->InputField() : nullptr;
  const std::string code = field ? field->text() : std::string();
  PanelModel* panels = PanelModel::instance();
  // Plain ASCII ranges, so accented letters, spaces and dashes fail. For an empty text all_of is
  // true, so it passes here and is caught by the length check. A short code with a dash, such as
  // a-1, gets this alert and not the one about length, because this check comes first.
  const bool alphanumeric = std::all_of(code.begin(), code.end(), [](char ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
  });
  if (!alphanumeric) {
    if (panels) panels->CreateAlertPanel("ERROR_HEADER", "CLAN_FIND_ALPHANUMERIC_ERROR");
    return;
  }
  // Five characters are the least: ABCD is refused, ABCDE is sent.
  if (code.size() <= 4) {
    if (panels) panels->CreateAlertPanel("ERROR_HEADER", "CLAN_FIND_LENGTH_ERROR");
    return;
  }
  ClanController* controller = ClanController::instance();
  if (!controller) return;
  // The reply may come after the dialog was closed. The handle then gives null and the result is
  // dropped, where a captured this would dangle.
  platform::Handle<ClanFindPanel> self(this);
  controller->ClanFind(code, [self](std::optional<Clan> clan) {
    if (ClanFindPanel* panel = self.Get()) panel->SearchCompleted_Callback(clan);
  });
}

void ClanFindPanel::SearchCompleted_Callback(const std::optional<Clan>& clan) {
  if (!clan) {
    if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR_HEADER", "CLAN_FIND_ERROR");
    return;
  }
  // A join from the information closes this dialog with it.
  PanelFactory::CreateClanInfoPanel(clan, false);
}

ClanFindPanel* PanelFactory::CreateClanFindPanel() {
  return Open<ClanFindPanel>({.path = ClanFindPanel::kTemplatePath, .title = "CLAN_FIND_BY_CODE"},
                             [](ClanFindPanel& panel) { panel.SetYesButtonText("CLAN_SEARCH"); });
}

// The factory passes no title and no button text, so both are set here, once the base Start has
// run.
void ClanPasswordPanel::Start() {
  PanelScript::Start();
  SetTitle("PRIVATE");
  SetYesButtonText("JOIN");
  if (ZVInputFieldScript* input = codeInput.Get()) input->Init("CLAN_PASSWORD", "CLAN_PASSWORD", "", true);
}

// Gives the text as it stands in the field, without checking its length or letters, and an empty
// string when the field is missing.
std::string ClanPasswordPanel::Code() const {
  const ZVInputFieldScript* script = codeInput.Get();
  const platform::InputField* field = script ? script->InputField() : nullptr;
  return field ? field->text() : std::string();
}

ClanPasswordPanel* PanelFactory::CreateClanPasswordPanel() {
  return Open<ClanPasswordPanel>({.path = ClanPasswordPanel::kTemplatePath});
}

PanelScript* PanelFactory::CreateClanPromotionPanel() {
  return Open<PanelScript>({.path = kPromotionTemplatePath, .title = "MESSAGE"},
                           [](PanelScript& panel) { panel.SetYesButtonText("OKAY"); });
}
