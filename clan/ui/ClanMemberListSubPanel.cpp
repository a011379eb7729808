/*
 * Lays out a clan's member list and keeps its rows in step with the clan. Build makes the headers,
 * the scroll view and the indicator, and Awake then subscribes to the model's signals. Init and
 * those signals lead into SetClan, which passes loaded members through SetMembers to
 * PopulateMemberData, where the old rows are replaced as a whole. Update only moves the indicator
 * to match the scroll position.
 */
#include "clan/ui/ClanMemberListSubPanel.h"

#include <algorithm>

#include "clan/ClanModel.h"
#include "clan/ui/ClanMemberListItemScript.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

using PanelKit::AddGroup;
using PanelKit::AddText;
using platform::GameObject;

namespace {

constexpr float kRowHeight = ClanMemberListItemScript::kHeight;
constexpr float kWidth = ClanMemberListItemScript::kWidth;

}  // namespace

ClanMemberListSubPanel* ClanMemberListSubPanel::Build(GameObject* parent, float top, float height) {
  // Awake ends in SetText, which writes through the header handles assigned below. The scope holds
  // Awake back until they are set.
  platform::DeferAwakeScope defer;
  GameObject* root = AddGroup(parent, "ClanMemberList");
  auto* list = root->AddComponent<ClanMemberListSubPanel>();
  auto header = [root, top](const char* name, int cell) {
    return AddText(root, name, {ClanMemberListItemScript::kCellX[cell], top, -0.1f},
                   {ClanMemberListItemScript::kCellWidth[cell], 0.3f}, 0.13f);
  };
  list->rankHeaderText = header("RankHeader", 0);
  list->nameHeaderText = header("NameHeader", 1);
  list->ticketsHeaderText = header("TicketsHeader", 2);
  list->stageHeaderText = header("StageHeader", 3);
  const float viewTop = top - 0.25f;
  PanelKit::ScrollList members = PanelKit::AddVerticalScrollList(
      root, "MemberScroll", {0, viewTop - height / 2, -0.1f}, {kWidth + 0.1f, height});
  // Only a starting size: PopulateMemberData sets the height again for the number of rows.
  members.contentRect->sizeDelta = {kWidth + 0.1f, height};
  list->scrollRect = members.view;
  list->scrollListContent = members.content;
  GameObject* indicator =
      AddGroup(root, "ScrollIndicator", {kWidth / 2 + 0.12f, viewTop - 0.2f, -0.1f});
  auto* look = indicator->AddComponent<platform::Sprite>();
  look->SetSprite(platform::SpriteCollection::Get("UICollection"), "scrollBarHandle");
  look->sliceFrame = true;
  look->size = {0.08f, 0.4f};
  look->showName = false;
  look->sortingOrder = PanelTemplates::kPanelSortingOrder;
  look->SetColor({0.8f, 0.8f, 0.85f, 1});
  list->scrollIndicator = indicator;
  // The inset of 0.2 is half the handle's height of 0.4, so the handle stays within the view at
  // both ends. With top 2 and height 4, viewTop is 1.75 and the handle's centre runs from -2.05 to
  // 1.55.
  list->scrollBarPos = {viewTop - height + 0.2f, viewTop - 0.2f};
  return list;
}

void ClanMemberListSubPanel::Awake() {
  if (LocalizationModel* localization = LocalizationModel::instance) {
    connections_.push_back(
        localization->LanguageChangedDelegate.Connect([this](Language) { SetText(); }));
  }
  if (ClanModel* model = ClanModel::instance()) {
    connections_.push_back(model->ClanChangedDelegate.Connect([this](const Clan* changed) {
      // The signal can carry no clan or a different one. Comparing codes keeps a list about
      // another clan from being replaced, and before Init there is no clan to match.
      if (changed && clan && changed->clanCode == clan->clanCode) SetClan(*changed);
    }));
    // This signal brings only a number, so the clan itself is read from the model again.
    connections_.push_back(model->CurrClanMemberNumberChanged.Connect([this](int) {
      const ClanModel* m = ClanModel::instance();
      if (m && m->myClan && clan && clan->clanCode == m->myClan->clanCode) SetClan(*m->myClan);
    }));
  }
  SetText();
}

void ClanMemberListSubPanel::OnDestroy() {
  // The callbacks capture this, so the connections must go before the component does.
  connections_.clear();
  Component::OnDestroy();
}

void ClanMemberListSubPanel::Init(const Clan& shown, bool showButtons, bool disableClanButton) {
  showKickPromoteDemoteButtons = showButtons;
  disableProfileClanButton = disableClanButton;
  SetClan(shown);
}

void ClanMemberListSubPanel::SetClan(const Clan& shown) {
  clan = shown;
  PanelKit::PlayTap();
  std::vector<ClanMember> known = shown.clanMembers();
  if (!known.empty()) SetMembers(known);
}

void ClanMemberListSubPanel::SetMembers(const std::vector<ClanMember>& list) {
  members = list;
  PopulateMemberData();
}

std::vector<ClanMember> ClanMemberListSubPanel::Sorted(std::vector<ClanMember> list) {
  std::stable_sort(list.begin(), list.end(), [](const ClanMember& a, const ClanMember& b) {
    // Experience counts only between equal stages: 1980 with 500 comes before 1980 with 300, but
    // 2210 comes before both whatever its experience. Both comparisons must stay strict, as the
    // sort needs equals to compare false.
    return a.stageCount != b.stageCount ? a.stageCount > b.stageCount
                                        : a.raidTotalXP > b.raidTotalXP;
  });
  return list;
}

void ClanMemberListSubPanel::PopulateMemberData() {
  members = Sorted(std::move(members));
  // Cleared before the content is checked, so no old rows remain listed when there is nowhere to
  // put new ones.
  ClearMemberListItems();
  GameObject* content = scrollListContent.Get();
  if (!content) return;
  for (size_t i = 0; i < members.size(); ++i) {
    // A copy, so the clan code filled in for the row does not change the stored member.
    ClanMember member = members[i];
    if (member.clanCode.empty() && clan) member.clanCode = clan->clanCode;
    // Rows are placed by their centres, downwards from the content's top: the first at half a row
    // height, the third at two and a half.
    ClanMemberListItemScript* row =
        ClanMemberListItemScript::Build(content, "Member" + std::to_string(i),
                                        {0, -kRowHeight * (static_cast<float>(i) + 0.5f), -0.1f});
    row->Init(member, static_cast<int>(i) + 1, i % 2 == 1, showKickPromoteDemoteButtons,
              disableProfileClanButton);
    rows.emplace_back(row);
  }
  platform::ScrollView* view = scrollRect.Get();
  if (auto* rect = content->GetComponent<platform::RectTransform>()) {
    const float shown = view && view->viewport.Get() ? view->viewport.Get()->sizeDelta.y : 0;
    // The content is never shorter than the viewport. With rows of 0.5 and a viewport of 4, three
    // rows give 4 and twelve give 6.
    rect->sizeDelta.y = std::max(shown, kRowHeight * static_cast<float>(members.size()));
    // A new listing starts at its top. Placed now: the view keeps its content within bounds
    // from where the content stands, before any layout pass.
    rect->anchoredPosition = {0, 0};
    rect->Apply();
  }
  // Movement left from the previous listing would carry the new one away from its top.
  if (view) view->StopMovement();
}

void ClanMemberListSubPanel::ClearMemberListItems() {
  for (const auto& row : rows) {
    // A row may already be gone, in which case its handle gives null.
    if (ClanMemberListItemScript* item = row.Get()) GameObject::Destroy(item->gameObject());
  }
  rows.clear();
}

void ClanMemberListSubPanel::SetText() {
  PanelKit::SetText(rankHeaderText, PanelKit::L("RANK"));
  PanelKit::SetText(nameHeaderText, PanelKit::L("NAME"));
  PanelKit::SetText(stageHeaderText, PanelKit::L("STAGE"));
  // The tickets' header is the clan's morale sign over "per week".
  PanelKit::SetText(ticketsHeaderText,
                    std::string(ZVConst::TEXT_CLAN_MORALE()) + "\n/" + PanelKit::L("WEEK"));
}

std::vector<std::string> ClanMemberListSubPanel::ShownLines() const {
  std::vector<std::string> lines;
  // Destroyed rows are skipped, so a line's index can differ from its row's index.
  for (const auto& row : rows) {
    if (const ClanMemberListItemScript* item = row.Get()) lines.push_back(item->ShownLine());
  }
  return lines;
}

void ClanMemberListSubPanel::Update() {
  GameObject* indicator = scrollIndicator.Get();
  const platform::ScrollView* view = scrollRect.Get();
  if (!indicator || !view) return;
  // 0 is the list's bottom and 1 its top. The clamp keeps the indicator on its track if the
  // position goes past either end.
  const float t = std::clamp(view->verticalNormalizedPosition(), 0.0f, 1.0f);
  platform::Vector3 at = indicator->transform()->localPosition();
  at.y = scrollBarPos.x + (scrollBarPos.y - scrollBarPos.x) * t;
  indicator->transform()->SetLocalPosition(at);
}
