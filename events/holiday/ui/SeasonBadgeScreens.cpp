/*
 * Builds the season badge widgets as object trees in code and fills them from the ranking, badge,
 * bonus and title models. Creation and filling are separate steps: a Create function or the panel
 * builder makes the objects and stores their handles, then Init switches pictures and writes
 * texts. The texts come from static functions, so the dialog can show in one label what a position
 * item spreads over several. The models are looked up at each use, and the code goes on with
 * shorter text when one is absent.
 */
#include "events/holiday/ui/SeasonBadgeScreens.h"

#include <cstdio>

#include "events/holiday/SeasonBadgeModel.h"
#include "events/holiday/SeasonRankingModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "player/bonus/BonusModel.h"
#include "profile/PlayerTitleModel.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"

namespace {

using PanelKit::AddText;
using PanelKit::L;
using PanelKit::SetText;
using platform::GameObject;
constexpr const char* kLog = "SeasonBadges";

// Uses the rank's number as the position index. The result is null without a ranking model, so
// callers check it before reading the row.
const SeasonRankingInfo::PositionInfo* RowOf(SeasonBadgeRank rank) {
  SeasonRankingModel* ranking = SeasonRankingModel::instance();
  return ranking ? ranking->RankingInfo.GetPositionByIndex(static_cast<int>(rank)) : nullptr;
}

}  // namespace

// ---- badge picture ----

void SeasonBadgeDisplayScript::Init(SeasonBadgeRank r) {
  rank = r;
  // Ranks count from 1 and the pictures from 0: rank 3 gives index 2 and shows the third picture
  // alone. Rank 0 gives -1, which matches no picture and hides all four.
  const int index = static_cast<int>(r) - 1;
  for (int i = 0; i < 4; ++i) PanelKit::Show(rankObjects[static_cast<size_t>(i)], i == index);
  SetText(percentText, PercentsText());
}

std::string SeasonBadgeDisplayScript::PercentsText() {
  SeasonBadgeModel* badges = SeasonBadgeModel::instance();
  std::string text;
  for (SeasonBadgeRank r : {SeasonBadgeRank::Platinum, SeasonBadgeRank::Gold, SeasonBadgeRank::Silver}) {
    // Without a badge model -1 stands in for the percentile, so the text still has its three parts
    // and two separators.
    const float p = badges ? badges->GetPercentileFromRank(static_cast<int>(r)) : -1.0f;
    if (!text.empty()) text += " | ";
    text += L("TOP") + " " + ZVTool::GetPercentString(p);
  }
  return text;
}

SeasonBadgeDisplayScript* SeasonBadgeDisplayScript::Create(GameObject* parent) {
  if (!parent) return nullptr;
  platform::DeferAwakeScope defer;
  GameObject* go = PanelKit::AddGroup(parent, "SeasonBadge");
  auto* display = go->AddComponent<SeasonBadgeDisplayScript>();
  // Object and sprite names count from 1, the array from 0: i = 2 makes "Badge3" with
  // "seasonBadge3" in slot 2, the slot Init shows for rank 3. Changing one numbering alone would
  // show the wrong rank's picture.
  for (int i = 0; i < 4; ++i) {
    GameObject* badge = PanelKit::AddGroup(go, "Badge" + std::to_string(i + 1));
    auto* sprite = badge->AddComponent<platform::Sprite>();
    sprite->SetSprite(platform::SpriteCollection::Get("HolidayEventCollection"),
                      "seasonBadge" + std::to_string(i + 1));
    sprite->size = {0.8f, 0.8f};
    sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
    display->rankObjects[static_cast<size_t>(i)] = badge;
  }
  // The four pictures have just been created together; this hides them until the caller sets a
  // rank.
  display->Init(SeasonBadgeRank::NonParticipant);
  return display;
}

// ---- position item ----

void SeasonRankingPositionItem::Init(const SeasonRankingInfo::PositionInfo& row, bool selected) {
  // Keeps its own copy, so the item does not depend on how long the caller's row lives.
  positionInfo = row;
  PanelKit::Show(borderContainer, selected);
  if (SeasonBadgeDisplayScript* badge = badgeScript.Get()) {
    // The range is checked before the cast: position 7 draws no picture, while the texts below
    // still come from its row.
    badge->Init(row.PositionIndex >= 0 && row.PositionIndex <= 4
                    ? static_cast<SeasonBadgeRank>(row.PositionIndex)
                    : SeasonBadgeRank::NonParticipant);
  }
  SetText(rankTitleText, L("SEASON_RANK_NAME_" + row.RankLocName));
  SetText(badgeBonusTitleText, L("SEASON_BADGE_BONUS_TITLE"));
  SetText(badgeBonusText, BadgeBonusText(row));
  SetText(seasonBonusTitleText, L("SEASON_RANK_BONUS_TITLE"));
  SetText(seasonBonusText, SeasonBonusText(row));
}

SeasonRankingPositionItem* SeasonRankingPositionItem::Create(GameObject* parent, const std::string& name,
                                                             platform::Vector3 at) {
  if (!parent) return nullptr;
  platform::DeferAwakeScope defer;
  GameObject* go = PanelKit::AddGroup(parent, name, at);
  auto* item = go->AddComponent<SeasonRankingPositionItem>();
  GameObject* border = PanelKit::AddGroup(go, "Border", {0, 0, 0.05f});
  auto* frame = border->AddComponent<platform::Sprite>();
  frame->size = {5.0f, 0.95f};
  frame->color = platform::Color{0.95f, 0.8f, 0.3f, 0.5f};
  frame->showName = false;
  frame->sortingOrder = PanelTemplates::kPanelSortingOrder;
  // Stays hidden until Init is told that the row is the selected one.
  border->SetActive(false);
  item->borderContainer = border;
  item->badgeScript = SeasonBadgeDisplayScript::Create(PanelKit::AddGroup(go, "Badge", {-2.0f, 0, -0.1f}));
  item->rankTitleText = AddText(go, "RankTitle", {-0.6f, 0.3f, -0.1f}, {2.0f, 0.28f}, 0.15f);
  item->badgeBonusTitleText = AddText(go, "BadgeBonusTitle", {-0.6f, 0.02f, -0.1f}, {2.0f, 0.24f}, 0.11f);
  item->badgeBonusText = AddText(go, "BadgeBonus", {-0.6f, -0.24f, -0.1f}, {2.0f, 0.26f}, 0.11f);
  item->seasonBonusTitleText = AddText(go, "SeasonBonusTitle", {1.4f, 0.3f, -0.1f}, {1.9f, 0.24f}, 0.11f);
  item->seasonBonusText = AddText(go, "SeasonBonus", {1.4f, -0.12f, -0.1f}, {1.9f, 0.6f}, 0.1f);
  return item;
}

std::string SeasonRankingPositionItem::BadgeBonusText(const SeasonRankingInfo::PositionInfo& row) {
  BonusModel* bonus = BonusModel::instance();
  // Without a bonus model the amount is empty, but the colour tags stay paired and the caption
  // still follows.
  const std::string amount =
      bonus ? bonus->GetBonusDisplayStringPrefix(ZVDouble(row.BadgeBonusAmount), BonusType::AllDamage, "", true)
            : std::string();
  return std::string(ZVConst::COLORHEX_WHITE) + amount + "</color> " + L("ALL_DAMAGE_FOREVER");
}

std::string SeasonRankingPositionItem::SeasonBonusText(const SeasonRankingInfo::PositionInfo& row) {
  std::string text;
  PlayerTitleModel* titles = PlayerTitleModel::instance();
  // Title id 0 means the rank grants no title. An id the title table lacks is skipped as well, and
  // the bonuses are still listed.
  if (row.RankTitleID != 0 && titles) {
    auto it = titles->TitleInfoData.find(row.RankTitleID);
    if (it != titles->TitleInfoData.end()) {
      text += std::string(ZVConst::COLORHEX_WHITE) + L("SEASON_RANK_PLAYER_TITLE") + "</color> " +
              L(it->second.TitleLocKey) + " \n";
    }
  }
  BonusModel* bonus = BonusModel::instance();
  for (const auto& [type, amount] : row.RankBonuses) {
    // Each entry ends its own line, so a title and two bonuses make three lines with a line break
    // after the last.
    if (bonus) text += bonus->GetBonusDisplayString(amount, type, ZVConst::COLORHEX_WHITE) + "\n";
  }
  return text;
}

// Joins the same parts, under the same keys, that Init gives to separate labels; a change to one
// belongs in the other too.
std::string SeasonRankingPositionItem::Text(const SeasonRankingInfo::PositionInfo& row) {
  return L("SEASON_RANK_NAME_" + row.RankLocName) + "\n" + L("SEASON_BADGE_BONUS_TITLE") + " " +
         BadgeBonusText(row) + "\n" + L("SEASON_RANK_BONUS_TITLE") + "\n" + SeasonBonusText(row);
}

// ---- badge row ----

std::string SeasonRankingListItemScript::DateText(const DateTime& date) {
  char text[16];
  // Month first and without padding: 5 March 2026 reads "3/5/2026". A date like "12/31/2026" needs
  // 11 characters with its terminator, and snprintf cuts a longer one at the buffer's end.
  std::snprintf(text, sizeof text, "%d/%d/%04d", date.Month(), date.Day(), date.Year());
  return text;
}

std::string SeasonRankingListItemScript::Text(const Badge& badge) {
  const SeasonRankingInfo::PositionInfo* row = RowOf(badge.BadgeId);
  SeasonBadgeModel* badges = SeasonBadgeModel::instance();
  // The default iterator is a placeholder for a missing model. The test below checks `badges`
  // before it compares the iterator, and that order must stay.
  const auto info = badges ? badges->BonusDict.find(badge.BadgeId) : decltype(badges->BonusDict)::iterator();
  if (!row || !badges || info == badges->BonusDict.end()) {
    platform::LogError(kLog, "a badge of a rank without its ranking row or bonus: " +
                                 std::string(ZVTool::GetEnumString(badge.BadgeId)));
    // Names the rank from the enum, since the row that holds its name key may be the very thing
    // missing.
    return L("SEASON_RANK_NAME_" + std::string(ZVTool::GetEnumString(badge.BadgeId)));
  }
  // Starts from the amount in the rank's row and replaces it when the bonus model knows this
  // badge's own id with that bonus type, so a badge can show an amount other than its rank's
  // present one.
  ZVDouble amount(row->BadgeBonusAmount);
  BonusModel* bonus = BonusModel::instance();
  if (bonus && bonus->HasBonus(badge.BonusId, info->second.bonusType)) {
    amount = bonus->GetBonusFromModifierID(badge.BonusId, info->second.bonusType);
  }
  const std::string bonusText =
      bonus ? bonus->GetBonusDisplayString(amount, info->second.bonusType, ZVConst::COLORHEX_WHITE) : std::string();
  return L("SEASON_RANK_NAME_" + row->RankLocName) + "  " + bonusText + "  " + L("ACQUIRED_RANK_ON") +
         " " + DateText(badge.AcquiredDate);
}

// ---- badge list ----

std::vector<Badge> SeasonBadgeListPanelScript::ListedBadges(int positionIndex, const std::vector<Badge>& list) {
  std::vector<Badge> out;
  // Relies on the newest badge coming first. Position 2 with badges {2, 1} starts at 1 and lists
  // just the 1; position 0 lists both. An empty list ends the loop at once in either case.
  for (size_t i = positionIndex > 0 ? 1 : 0; i < list.size(); ++i) {
    if (list[i].BadgeId != SeasonBadgeRank::NonParticipant) out.push_back(list[i]);
  }
  return out;
}

void SeasonBadgeListPanelScript::Init(const SeasonRankingInfo::PositionInfo& lastSeason,
                                      std::vector<Badge> list) {
  lastSeasonRank = lastSeason;
  // `list` is moved from here on; the rest of the method reads the member.
  badges = std::move(list);
  SetTitle("BADGE_LIST_TITLE");
  const int index = lastSeason.PositionIndex;
  std::string current = L("LAST_SEASON_RANK") + "\n";
  // Index 5 gives 4 >= 4 and is logged, leaving the heading alone; index 4 passes. Zero and below
  // take the unranked name.
  if (index - 1 >= 4) {
    platform::LogError(kLog, ZVTool::Format("Cannot initialize rank info view with index: {0}. Number of badges: {1}.",
                                            index, 4));
  } else if (index <= 0) {
    current += L("SEASON_RANK_NAME_RANK_ID_0");
  } else {
    current += SeasonRankingPositionItem::Text(lastSeason);
    // A ranked last season with no badge shows no date rather than reading past the list.
    if (!badges.empty()) {
      current += "\n" + L("ACQUIRED_RANK_ON") + " " + SeasonRankingListItemScript::DateText(badges.front().AcquiredDate);
    }
  }
  if (SeasonBadgeDisplayScript* badge = currentBadge.Get()) {
    badge->Init(index >= 0 && index <= 4 ? static_cast<SeasonBadgeRank>(index) : SeasonBadgeRank::NonParticipant);
  }
  SetText(currentRankText, current);
  std::string listText = L("PREVIOUS_BADGE_LIST_TITLE") + "\n";
  const std::vector<Badge> rows = ListedBadges(index, badges);
  // Asks about the whole list, not `rows`: a player whose one badge is shown above gets the
  // heading with nothing below, not the text for having no badges.
  if (badges.empty()) {
    listText += "<size=130%>" + L("NO_BADGE_LIST_TEXT_TOP") + "</size>\n<color=#AAAAAA>" +
                L("NO_BADGE_LIST_TEXT_BOTTOM") + "</color>";
  }
  for (const Badge& b : rows) listText += SeasonRankingListItemScript::Text(b) + "\n";
  SetText(badgeListText, listText);
}

namespace {

GameObject* BuildBadgeListPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("SeasonBadgeListPanel", parent);
  auto* panel = root->AddComponent<SeasonBadgeListPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.2f, 8.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  // Read after BuildFrame has worked on the panel, because the badge and both labels are placed
  // inside this object.
  GameObject* box = panel->panelGO.Get();
  GameObject* badgeHolder = PanelKit::AddGroup(box, "CurrentBadge", {-1.8f, 2.6f, -0.1f});
  panel->currentBadge = SeasonBadgeDisplayScript::Create(badgeHolder);
  panel->currentRankText = AddText(box, "CurrentRank", {0.5f, 2.4f, -0.1f}, {3.8f, 1.8f}, 0.13f);
  panel->badgeListText = AddText(box, "Badges", {0, -1.2f, -0.1f}, {4.8f, 4.2f}, 0.13f);
  return root;
}

// Ties the builder to the path that CreateBadgeInfoPanel opens; both use the same constant.
const platform::TemplateRegistration kBadgeListPanel(SeasonBadgeListPanelScript::kTemplatePath,
                                                     &BuildBadgeListPanel);

}  // namespace

SeasonBadgeListPanelScript* PanelFactory::CreateBadgeInfoPanel(
    const SeasonRankingInfo::PositionInfo& lastSeason, std::vector<Badge> badges) {
  SeasonBadgeListPanelScript* panel =
      Open<SeasonBadgeListPanelScript>({.path = SeasonBadgeListPanelScript::kTemplatePath});
  // Fills the dialog after its labels exist. When no panel opens, the caller gets null.
  if (panel) panel->Init(lastSeason, std::move(badges));
  return panel;
}
