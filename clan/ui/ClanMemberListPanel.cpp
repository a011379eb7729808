/*
 * Shows a clan in a dialog with two tabs, its members and its information. The factory function at
 * the end opens the template registered here and calls Init, which takes the player's own clan
 * from the model or fetches a clan by code, then its members. Both ways lead through SetClan,
 * which stores the clan and hands it to the member sub-panel. UpdateText then draws whichever tab
 * is selected, and it runs again after each tab switch and each answer, so it has to cope with a
 * clan that has not arrived.
 */
#include "clan/ui/ClanMemberListPanel.h"

#include <algorithm>

#include "clan/ui/ButtonCaption.h"
#include "clan/ClanController.h"
#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "clan/ui/ClanInfoPanels.h"
#include "clan/ui/ClanMemberListItemScript.h"
#include "clan/ui/ClanMessageText.h"
#include "pets/PetController.h"
#include "pets/PetModel.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"

using platform::GameObject;
using PanelKit::AddText;
using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;

namespace {

constexpr platform::Color kGray{0.42f, 0.42f, 0.46f, 1};
constexpr platform::Color kRed{0.86f, 0.24f, 0.2f, 1};
constexpr float kClanNameFontSize = 0.24f;

int Characters(const std::string& text) {
  int count = 0;
  // Counts the bytes that begin a UTF-8 character and skips the continuation bytes (10xxxxxx), so
  // a three-byte "€" is one character for the font size.
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

GameObject* Build(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanMemberListPanel", parent);
  auto* panel = root->AddComponent<ClanMemberListPanelScript>();
  PanelTemplates::Parts parts;
  parts.yesButton = false;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.8f, 8.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->clanNameText = AddText(box, "ClanName", {0, 3.4f, -0.1f}, {5.0f, 0.45f}, kClanNameFontSize);
  // The caption is fitted before its text is set, and a button without a label just stays without
  // a caption.
  auto tab = [box](const char* name, float x, const char* caption) {
    GameObject* go = PanelTemplates::AddButton(box, name, {x, 2.85f, -0.1f}, {1.8f, 0.5f}, kGray);
    clan_ui::FitCaption(go);
    if (RichTextLabel* text = go->GetComponentInChildren<RichTextLabel>()) text->SetText(L(caption));
    return go->GetComponent<platform::Button>();
  };
  panel->membersTabButton = tab("MembersTab", -1.0f, "CLAN_MEMBERS");
  panel->infoTabButton = tab("InfoTab", 1.0f, "CLAN_INFO");
  // A fixed set of labels for the information tab, 0.45 apart going down: row 0 at y 2.3, row 1 at
  // 1.85. ShownLines cuts its lines to the same kRows. The members have their own rows in the
  // sub-panel.
  for (int i = 0; i < ClanMemberListPanelScript::kRows; ++i) {
    RichTextLabel* row = AddText(box, "Row" + std::to_string(i),
                                 {0, 2.3f - 0.45f * static_cast<float>(i), -0.1f}, {5.2f, 0.4f}, 0.15f);
    panel->rows.emplace_back(row);
  }
  panel->clanMemberListSubPanel = ClanMemberListSubPanel::Build(box, 2.45f, 5.9f);
  GameObject* leave = PanelTemplates::AddButton(box, "Leave", {1.9f, -3.55f, -0.1f}, {1.4f, 0.45f}, kRed);
  clan_ui::FitCaption(leave);
  if (RichTextLabel* text = leave->GetComponentInChildren<RichTextLabel>()) text->SetText(L("CLAN_LEAVE"));
  panel->leaveClanButton = leave->GetComponent<platform::Button>();
  // Hidden until UpdateText finds the information tab open on the player's own clan.
  leave->SetActive(false);
  return root;
}

// Ties the path to Build during static initialisation, so that CreateClanMemberListPanel can open
// the dialog by that path.
const platform::TemplateRegistration kTemplate(ClanMemberListPanelScript::kTemplatePath, &Build);

}  // namespace

// Uses the sub-panel's own sorting, so `members` and the rows on screen follow the same order
// rule.
std::vector<ClanMember> ClanMemberListPanelScript::Sorted(std::vector<ClanMember> list) {
  return ClanMemberListSubPanel::Sorted(std::move(list));
}

float ClanMemberListPanelScript::NameFontSize(int characters) {
  // The template's 60 points, 55 above 10 characters and 45 above 13.
  const int points = characters > 13 ? 45 : characters > 10 ? 55 : 60;
  // 10 characters keep 0.24, 11 give 0.24 * 55 / 60 = 0.22, and 14 give 0.18.
  return kClanNameFontSize * static_cast<float>(points) / 60.0f;
}

// Call it once per panel: the handlers are appended to connections_, and a second call would make
// every press run twice. The flags are stored first because SetClan passes them on to the
// sub-panel.
void ClanMemberListPanelScript::Init(const std::string& code, bool forceHideLeaveButton,
                                     bool showKickPromoteDemote, bool disableProfileButton) {
  clanCode = code;
  forceHideLeaveClanButton = forceHideLeaveButton;
  showKickPromoteDemoteButtons = showKickPromoteDemote;
  disableProfileClanButton = disableProfileButton;
  SetText(clanNameText, " ");
  auto on = [this](const platform::Handle<platform::Button>& b, std::function<void()> action) {
    if (platform::Button* button = b.Get()) connections_.push_back(button->onClick.Connect(std::move(action)));
  };
  on(membersTabButton, [this] {
    PlayTap();
    SetTabIndex(0);
  });
  on(infoTabButton, [this] {
    PlayTap();
    SetTabIndex(clanInfoTab);
  });
  // A leave from here closes the dialog once the server has taken it.
  platform::Handle<ClanMemberListPanelScript> self(this);
  on(leaveClanButton, [self] {
    ClanInfoSubPanel::LeaveClan([self] {
      // The server's answer can come after the dialog is gone or while it is closing, hence the
      // handle and the markForDestroy test before DestroyPanel.
      if (ClanMemberListPanelScript* panel = self.Get(); panel && !panel->markForDestroy) panel->DestroyPanel();
    });
  });
  const ClanModel* model = ClanModel::instance();
  // An empty code stands for the player's own clan. It is read from the model at once, with no
  // request from here, and its members are those the clan object already carries.
  if (clanCode.empty()) {
    if (model && model->myClan) SetClan(*model->myClan);
    return;
  }
  ClanController* controller = ClanController::instance();
  if (!controller) return;
  // Two requests in a row: the members are asked for once the clan is found. If the clan is not
  // found, the name stays blank and the second request is not sent.
  controller->ClanFind(clanCode, [self](std::optional<Clan> found) {
    ClanMemberListPanelScript* panel = self.Get();
    if (!panel || !found) return;
    panel->SetClan(*found);
    ClanController* c = ClanController::instance();
    if (!c) return;
    c->ClanGetMembersByCode(panel->clanCode, [self](const std::optional<std::vector<ClanMember>>& list) {
      ClanMemberListPanelScript* live = self.Get();
      // A failed or empty answer keeps the members that SetClan took from the clan itself.
      if (!live || !list || list->empty()) return;
      live->members = Sorted(*list);
      if (ClanMemberListSubPanel* sub = live->clanMemberListSubPanel.Get()) sub->SetMembers(*live->members);
      live->UpdateText();
    });
  });
}

void ClanMemberListPanelScript::SetClan(const Clan& shown) {
  clan = shown;
  const std::vector<ClanMember> known = shown.clanMembers();
  // A clan that carries no members leaves the earlier list in place instead of emptying it.
  if (!known.empty()) members = Sorted(known);
  if (ClanMemberListSubPanel* sub = clanMemberListSubPanel.Get()) {
    sub->Init(shown, showKickPromoteDemoteButtons, disableProfileClanButton);
  }
  UpdateText();
}

// Can be called before the clan has arrived: the information tab is then blank until SetClan calls
// UpdateText again.
void ClanMemberListPanelScript::SetTabIndex(int index) {
  tabIndex = index;
  UpdateText();
}

std::vector<std::string> ClanMemberListPanelScript::ShownLines() const {
  std::vector<std::string> lines;
  if (tabIndex == clanInfoTab) {
    if (!clan) return lines;
    const ClanModel* model = ClanModel::instance();
    const bool own = model && model->myClan && model->myClan->clanCode == clan->clanCode;
    lines = ClanInfoSubPanel::Lines(*clan, own);
    // There are kRows labels to fill, so further lines are cut off. The member tab's lines are
    // returned uncut, as the sub-panel has its own rows.
    if (static_cast<int>(lines.size()) > kRows) lines.resize(static_cast<size_t>(kRows));
  } else if (const ClanMemberListSubPanel* sub = clanMemberListSubPanel.Get()) {
    lines = sub->ShownLines();
  }
  return lines;
}

void ClanMemberListPanelScript::UpdateText() {
  if (clan) {
    SetText(clanNameText, ClanMessageText::Verbatim(clan->name));
    if (RichTextLabel* name = clanNameText.Get()) name->label()->fontSize = NameFontSize(Characters(clan->name));
  }
  // The two tabs share the same space, so exactly one of them is active: the sub-panel for the
  // members, the text rows for the information.
  const bool info = tabIndex == clanInfoTab;
  if (ClanMemberListSubPanel* sub = clanMemberListSubPanel.Get()) sub->gameObject()->SetActive(!info);
  if (platform::Button* leave = leaveClanButton.Get()) leave->gameObject()->SetActive(info && ShowsLeaveButton());
  const std::vector<std::string> lines = info ? ShownLines() : std::vector<std::string>();
  for (size_t i = 0; i < rows.size(); ++i) {
    // Rows past the last line are blanked, so nothing from a longer earlier text remains.
    SetText(rows[i], i < lines.size() ? lines[i] : "");
    if (RichTextLabel* row = rows[i].Get()) row->gameObject()->SetActive(info);
  }
}

// True only while the clan shown is the player's own by code and the opener has not ruled the
// button out. It is worked out anew at each UpdateText, since the model's clan can change while
// the dialog is open.
bool ClanMemberListPanelScript::ShowsLeaveButton() const {
  const ClanModel* model = ClanModel::instance();
  return !forceHideLeaveClanButton && clan && model && model->myClan &&
         model->myClan->clanCode == clan->clanCode;
}

// Does what a tap on that member row does. It ignores an index outside the rows, and any call
// while the member tab is not the selected one.
void ClanMemberListPanelScript::OpenRow(int row) {
  const ClanMemberListSubPanel* sub = clanMemberListSubPanel.Get();
  if (tabIndex != 0 || !sub || row < 0 || row >= static_cast<int>(sub->rows.size())) return;
  if (ClanMemberListItemScript* item = sub->rows[static_cast<size_t>(row)].Get()) item->InfoButtonHandler();
}

void ClanMemberListPanelScript::Update() {
  // Without a code the dialog shows the player's clan, and goes with it.
  const ClanModel* model = ClanModel::instance();
  // Losing the clan while its dialog is open closes the dialog on the next update. A dialog opened
  // with a code is not affected, and markForDestroy prevents a second DestroyPanel while the first
  // is pending.
  if (clanCode.empty() && !markForDestroy && !(model && model->myClan)) DestroyPanel();
}

void ClanMemberListPanelScript::OnDestroy() {
  // The tab handlers hold a bare `this`, so they must be disconnected before the panel goes.
  connections_.clear();
  // Member profiles opened from the list show other players' pets: the player's own battle pet
  // is dressed again.
  if (PetController* pets = PetController::instance()) {
    if (const PetModel* model = PetModel::instance())
      pets->LoadPetCustomization(model->ActiveVisiblePet);
  }
  PanelScript::OnDestroy();
}

ClanMemberListPanelScript* PanelFactory::CreateClanMemberListPanel(const std::string& clanCode,
                                                                   bool forceHideLeaveClanButton,
                                                                   bool showKickPromoteDemoteButtons,
                                                                   bool disableProfileClanButton) {
  // The setup lambda captures the arguments by reference, so it is valid only while this call runs
  // and must not be kept for later.
  return Open<ClanMemberListPanelScript>(
      {.path = ClanMemberListPanelScript::kTemplatePath, .title = "CLAN_MEMBERS"},
      [&](ClanMemberListPanelScript& panel) {
        panel.Init(clanCode, forceHideLeaveClanButton, showKickPromoteDemoteButtons, disableProfileClanButton);
      });
}
