#pragma once
// The master tier's screens: the badge widget and its looks, the season clock, the clans of a
// leaderboard by badge, the prize dialog, the information dialog and the season-complete dialog.
// The season, ranks and rewards are the master-tier model's.
#include <array>
#include <string>
#include <vector>

#include "clan/Clan.h"
#include "foundation/TimeSpan.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "raid/modes/master/RaidMasterTierModel.h"
#include "rewards/RewardClass.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class RewardListItem;

struct MasterTierBadgeLook {
  const char* sprite;  // empty: hidden
  platform::Color tier, unhighlighted, description;
  static MasterTierBadgeLook Of(MasterTierBadgeType badge);
};

class ClanRaidMasterTierBadgeScript : public platform::Component {
 public:
  platform::Handle<platform::Sprite> badgeSprite;
  platform::Handle<RichTextLabel> badgeText;
  void UpdateType(MasterTierBadgeType badge);
};

class ClanRaidMasterTierActivityTimeDisplayScript : public platform::Component {
 public:
  platform::Handle<RichTextLabel> masterTierActivityTime;
  bool isLastSeasonVariant = false;
  void SetIsLastSeasonVariant(bool value) { isLastSeasonVariant = value; }
  std::string GetActivityTimeText() const;
  // The text for `left` of season `season`.
  static std::string ActivityTimeText(TimeSpan left, int season, bool lastSeasonVariant);

 protected:
  void Start() override;
  void OnDestroy() override;
};

namespace MasterTierLeaderboard {
// The clans of each top badge, platinum to bronze, each by rank; other badges are not listed.
std::array<std::vector<Clan>, 4> SplitByBadge(const std::vector<Clan>& clans);
// The title of the last-season page for the stored season number.
std::string LastSeasonTitle(int storedSeason, int currentSeason, TimeSpan currentLeft);
// A reward row per entry of `reward`, side by side under `parent`, in place of the rows it held;
// none without a reward.
std::vector<platform::Handle<RewardListItem>> AddRewardRows(platform::GameObject* parent,
                                                            const RewardClass* reward);
}  // namespace MasterTierLeaderboard

class ClanRaidMasterTierPrizeInfoPanel : public PanelScript {
 public:
  struct Row {
    MasterTierBadgeType type = MasterTierBadgeType::None;
    bool selected = false;
    platform::Handle<ClanRaidMasterTierBadgeScript> badgeDisplay;
    platform::Handle<RichTextLabel> badgeDescrText, yourRankText;
    platform::Handle<platform::GameObject> glow, prizeListContent;
    // The badge and its top for the top badges, the participants' medal and words for the
    // rest; the clan's own ranking on the selected row.
    platform::Handle<platform::GameObject> badgeInfoHolder, participantHolder, yourRankHolder;
    platform::Handle<RichTextLabel> participantText;
    std::vector<platform::Handle<RewardListItem>> rewardItems;
    platform::Handle<platform::Sprite> outline;
  };
  std::vector<Row> prizeListItems;
  // Opens the master tier's information dialog.
  platform::Handle<platform::Button> infoButton;
  void Init(const Clan* clan);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Connection info_;
};

class ClanRaidMasterTierInfoPanelScript : public PanelScript {
 public:
  platform::Handle<RichTextLabel> infoTitle, infoDescr;
  void UpdateLanguage(Language language) override;

 protected:
  void Start() override;
};

class ClanRaidMasterTierSeasonCompletePanel : public PanelScript {
 public:
  platform::Handle<ClanRaidMasterTierBadgeScript> badgeDisplay;
  platform::Handle<RichTextLabel> badgeTextDescription, clanRanking, highestZone;
  platform::Handle<RichTextLabel> clanRankingCaption, highestZoneCaption;
  platform::Handle<platform::GameObject> badgeDisplayHolder, participantDisplayHolder,
      rewardListHolder;
  std::vector<platform::Handle<RewardListItem>> rewardItems;
  void Init();
  void UpdateLanguage(Language language) override;

 private:
  void ShowBadge();
};

namespace PanelFactory {
ClanRaidMasterTierInfoPanelScript* CreateMasterTierInfoPanel();
ClanRaidMasterTierPrizeInfoPanel* CreateMasterTierPrizeInfoPanel(const Clan* clan);
ClanRaidMasterTierSeasonCompletePanel* CreateMasterTierSeasonCompletePanel();
}  // namespace PanelFactory
