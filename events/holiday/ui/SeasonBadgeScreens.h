#pragma once
// The season badge widgets: the badge picture of a rank with the top percentiles, the item of
// one rank position with its badge bonus and rank perks, the row of one owned badge, and the
// dialog listing a player's badges below the last season's rank.
#include <array>
#include <string>
#include <vector>

#include "events/holiday/SeasonBadge.h"
#include "events/holiday/SeasonRankingInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class SeasonBadgeDisplayScript : public platform::Component {
 public:
  // Bronze, Silver, Gold, Platinum.
  std::array<platform::Handle<platform::GameObject>, 4> rankObjects;
  platform::Handle<RichTextLabel> percentText;
  SeasonBadgeRank rank = SeasonBadgeRank::NonParticipant;
  void Init(SeasonBadgeRank r);
  SeasonBadgeRank Rank() const { return rank; }
  static SeasonBadgeDisplayScript* Create(platform::GameObject* parent);
  // The top percentiles of Platinum, Gold and Silver, as "TOP 1% | TOP 5% | TOP 20%".
  static std::string PercentsText();
};

// One rank position: its badge, name, badge bonus and rank perks, framed when it is the player's.
class SeasonRankingPositionItem : public platform::Component {
 public:
  platform::Handle<SeasonBadgeDisplayScript> badgeScript;
  platform::Handle<RichTextLabel> rankTitleText;
  platform::Handle<RichTextLabel> badgeBonusTitleText;
  platform::Handle<RichTextLabel> badgeBonusText;
  platform::Handle<RichTextLabel> seasonBonusTitleText;
  platform::Handle<RichTextLabel> seasonBonusText;
  platform::Handle<platform::GameObject> borderContainer;
  SeasonRankingInfo::PositionInfo positionInfo;

  void Init(const SeasonRankingInfo::PositionInfo& row, bool selected);
  static SeasonRankingPositionItem* Create(platform::GameObject* parent, const std::string& name,
                                           platform::Vector3 at);

  // "<#FFFFFF>+10%</color> ALL DAMAGE FOREVER": the amount always shown as an AllDamage bonus.
  static std::string BadgeBonusText(const SeasonRankingInfo::PositionInfo& row);
  // The rank's title and its bonuses, one a line; empty without either.
  static std::string SeasonBonusText(const SeasonRankingInfo::PositionInfo& row);
  static std::string Text(const SeasonRankingInfo::PositionInfo& row);
};

struct SeasonRankingListItemScript {
  // The badge's name, bonus and acquisition date; a rank without a ranking row or a badge bonus
  // is logged and shows its name alone.
  static std::string Text(const Badge& badge);
  static std::string DateText(const DateTime& date);
};

class SeasonBadgeListPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/HolidayEvent/SeasonBadgeListPanel";
  platform::Handle<RichTextLabel> currentRankText;
  platform::Handle<RichTextLabel> badgeListText;
  platform::Handle<SeasonBadgeDisplayScript> currentBadge;
  SeasonRankingInfo::PositionInfo lastSeasonRank;
  std::vector<Badge> badges;
  void Init(const SeasonRankingInfo::PositionInfo& lastSeason, std::vector<Badge> list);
  // The badges listed below the current rank: after the first when the last season was ranked
  // (that one is shown above), and never one of rank 0.
  static std::vector<Badge> ListedBadges(int positionIndex, const std::vector<Badge>& list);
};

namespace PanelFactory {
SeasonBadgeListPanelScript* CreateBadgeInfoPanel(const SeasonRankingInfo::PositionInfo& lastSeason,
                                                 std::vector<Badge> badges);
}  // namespace PanelFactory
