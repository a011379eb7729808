#include "raid/modes/clan/ui/ClanAttackHistoryPanelScript.h"

#include <utility>

#include "clan/ClanHooks.h"
#include "clan/ui/ClanMessageListItem.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"

using platform::GameObject;
using platform::Handle;

namespace {

using PanelKit::AddGroup;
using PanelKit::AddText;
using PanelKit::L;
using PanelKit::SetText;

constexpr float kRowHeight = 0.42f;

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
  panel->attackHistoryContent = AddGroup(box, "AttackHistoryContent", {0, 3.0f, -0.1f});
  GameObject* empty = AddGroup(box, "EmptyMessageLayout", {0, 0, -0.1f});
  panel->emptyMessageLayout = empty;
  panel->emptyMessage = AddText(empty, "EmptyMessage", {0, 0, 0}, {5, 0.4f}, 0.18f);
  panel->emptyMessage.Get()->SetText(L("EMPTY"));
  return root;
}

const platform::TemplateRegistration kTemplate(ClanAttackHistoryPanelScript::kTemplatePath, &Build);

}  // namespace

std::vector<ClanMessage> ClanAttackHistoryPanelScript::ParseAttackHistoryMessages(
    const platform::Json& body) {
  std::vector<ClanMessage> messages;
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
  for (const Handle<RichTextLabel>& row : rows) {
    if (RichTextLabel* label = row.Get()) GameObject::Destroy(label->gameObject());
  }
  rows.clear();
  const bool empty = attackHistories.empty();
  if (GameObject* layout = emptyMessageLayout.Get()) layout->SetActive(empty);
  GameObject* content = attackHistoryContent.Get();
  if (empty || !content) return;
  float y = 0;
  for (const ClanMessage& message : attackHistories) {
    // The chat's own row for the message; names and texts in it are escaped there.
    const ClanMessageListItem item = ClanMessageListItem::Init(message);
    const float height = item.kind == ClanRowKind::TextBalloon
                             ? ClanMessageListItem::BalloonHeight(message.message)
                             : kRowHeight;
    RichTextLabel* row =
        AddText(content, "Row" + std::to_string(rows.size()), {0, y, 0}, {5.2f, height}, 0.13f);
    row->SetText(item.Shown());
    rows.emplace_back(row);
    y -= height;
  }
}

void ClanAttackHistoryPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  SetText(emptyMessage, L("EMPTY"));
}

ClanAttackHistoryPanelScript* PanelFactory::CreateClanAttackHistoryPanel(
    std::vector<ClanMessage> histories) {
  return Open<ClanAttackHistoryPanelScript>(
      {.path = ClanAttackHistoryPanelScript::kTemplatePath},
      [&](ClanAttackHistoryPanelScript& panel) { panel.Init(std::move(histories)); });
}
