/*
 * Turns a reply listing shared attacks into clan messages and shows them as a column of tappable
 * chat rows. ParseAttackHistoryMessages makes the list; the factory opens the template that Build
 * registers and hands the list to Init, which stores it before Refresh draws it. Refresh first
 * destroys what it drew earlier, so it can run again on the stored list. A tap ends in the static
 * OpenRow, which works from the message's type and text alone and needs nothing from the panel.
 */
#include "raid/modes/clan/ui/ClanAttackHistoryPanelScript.h"

#include <utility>

#include "clan/ClanHooks.h"
#include "clan/ui/ClanChatRowView.h"
#include "clan/ui/ClanMessageListItem.h"
#include "clan/ui/ClanScreens.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"

using platform::GameObject;
using platform::Handle;

namespace {

using PanelKit::AddGroup;
using PanelKit::AddText;
using PanelKit::L;
using PanelKit::SetText;

// The chat's row width and list unit: the rows are the chat's own.
constexpr float kRowWidth = ClanMainPanel::kChatRowWidth;
constexpr float kRowUnit = ClanMainPanel::kChatUnit;
constexpr float kRowGap = 0.06f;

GameObject* Build(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanAttackHistoryPanel", parent);
  auto* panel = root->AddComponent<ClanAttackHistoryPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.6f, 8.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // The rows hang from this group and grow downwards, so its y is the top edge of the first row.
  panel->attackHistoryContent = AddGroup(box, "AttackHistoryContent", {0, 3.0f, -0.1f});
  GameObject* empty = AddGroup(box, "EmptyMessageLayout", {0, 0, -0.1f});
  panel->emptyMessageLayout = empty;
  panel->emptyMessage = AddText(empty, "EmptyMessage", {0, 0, 0}, {5, 0.4f}, 0.18f);
  panel->emptyMessage.Get()->SetText(L("EMPTY"));
  return root;
}

// Registered under the same path that the factory opens, so the two must keep sharing
// kTemplatePath.
const platform::TemplateRegistration kTemplate(ClanAttackHistoryPanelScript::kTemplatePath, &Build);

}  // namespace

std::vector<ClanMessage> ClanAttackHistoryPanelScript::ParseAttackHistoryMessages(
    const platform::Json& body) {
  std::vector<ClanMessage> messages;
  // The key is looked up only once the body is known to be an object. A malformed reply gives an
  // empty list, which the panel shows as its empty text.
  if (!body.is_object() || !body.contains("messages") || !body["messages"].is_array())
    return messages;
  const std::string me = ClanHooks::Get().playerCode();
  for (const platform::Json& entry : body["messages"]) {
    ClanMessage message;
    message.SetInfoFromDict(entry, me);
    messages.push_back(std::move(message));
  }
  return messages;
}

void ClanAttackHistoryPanelScript::Init(std::vector<ClanMessage> histories) {
  attackHistories = std::move(histories);
  SetTitle("CLAN_ATTACK_HISTORY_PANEL_TITLE");
  Refresh();
}

void ClanAttackHistoryPanelScript::Refresh() {
  // The rows' buttons sit on children of the rows, so rowButtons is only cleared. Both lists are
  // refilled together and keep matching indices.
  for (const Handle<GameObject>& row : rows) {
    if (GameObject* go = row.Get()) GameObject::Destroy(go);
  }
  rows.clear();
  rowButtons.clear();
  const bool empty = attackHistories.empty();
  // Set before the early return, so that the text also goes away when a later list has rows.
  if (GameObject* layout = emptyMessageLayout.Get()) layout->SetActive(empty);
  GameObject* content = attackHistoryContent.Get();
  if (empty || !content) return;
  // The top edge of the next row. With heights 1.0 and 0.8 the rows are centred at -0.5 and -1.46,
  // and y goes 0, -1.06, -1.92.
  float y = 0;
  for (const ClanMessage& message : attackHistories) {
    // The chat's own row for the message, drawn as the chat draws it: names and texts in it are
    // escaped there. The row stands from its top edge down.
    GameObject* root = AddGroup(content, "Row" + std::to_string(rows.size()), {0, y, 0});
    const ClanChatRowView::Drawn drawn = ClanChatRowView::Build(
        root, message, ClanMessageListItem::Init(message), kRowWidth, kRowUnit);
    // The height is known only after the row is drawn, so the row is made at y first and then
    // lowered by half its height.
    root->transform()->SetLocalPosition({0, y - drawn.height / 2, 0});
    // The tap covers the row, clear, in front of its pictures.
    GameObject* face = AddGroup(root, "Tap", {0, 0, -0.06f});
    auto* clear = face->AddComponent<platform::Sprite>();
    clear->size = {kRowWidth, drawn.height};
    clear->color = {0, 0, 0, 0};
    clear->showName = false;
    clear->sortingOrder = PanelTemplates::kPanelSortingOrder;
    auto* tap = face->AddComponent<platform::Button>();
    tap->hitSize = {kRowWidth, drawn.height};
    // Copied for the handler: the loop's reference points into attackHistories, which a later Init
    // replaces.
    const std::string attack = message.message;
    const ClanMessageType type = message.clanMessageType;
    tap->onClick.ConnectForever([attack, type] { OpenRow(type, attack); });
    rows.emplace_back(root);
    rowButtons.emplace_back(tap);
    y -= drawn.height + kRowGap;
  }
}

// Messages of other types still get a row, but tapping it does nothing and plays no sound.
void ClanAttackHistoryPanelScript::OpenRow(ClanMessageType type, const std::string& attack) {
  if (type != ClanMessageType::RaidAttackSummaryShare) return;
  PanelKit::PlayTap();
  if (!ClanHooks::Get().openSharedAttack(attack)) {
    if (PanelModel* panels = PanelModel::instance()) {
      panels->CreateAlertPanel("OUTDATED_SHARED_ATTACK_TITLE", "OUTDATED_SHARED_ATTACK_DESC");
    }
  }
}

void ClanAttackHistoryPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  SetText(emptyMessage, L("EMPTY"));
}

ClanAttackHistoryPanelScript* PanelFactory::CreateClanAttackHistoryPanel(
    std::vector<ClanMessage> histories) {
  // The list is captured by reference and moved out, so the callback has to run before this
  // function returns, and a second run would find the list already moved from.
  return Open<ClanAttackHistoryPanelScript>(
      {.path = ClanAttackHistoryPanelScript::kTemplatePath},
      [&](ClanAttackHistoryPanelScript& panel) { panel.Init(std::move(histories)); });
}
