#pragma once
// The master tier's pages of the clan leaderboard dialog: the clans of the season by badge,
// platinum to bronze, and at the bottom the player's clan with the prize its rank earns; and the
// same list for the last finished season, under its title and without the bottom.
#include <optional>
#include <vector>

#include "clan/Clan.h"
#include "clan/ui/ClanLeaderboardPanels.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "raid/modes/master/RaidMasterTierModel.h"
#include "ui/RichTextLabel.h"

class ClanRaidMasterTierBadgeScript;
class RewardListItem;
class ClanRaidMasterTierActivityTimeDisplayScript;

// One badge's section: its header, badge and the rows of its clans.
class ClanRaidMasterTierLeaderboardListScript : public platform::Component {
 public:
  platform::Handle<RichTextLabel> headerText;
  platform::Handle<ClanRaidMasterTierBadgeScript> badgeDisplay;
  platform::Handle<platform::Sprite> borderHighlightSprite;
  platform::Handle<platform::GameObject> listContentHolder;
  std::vector<platform::Handle<ClanLeaderboardListItem>> mainClanItems;
  MasterTierBadgeType badge = MasterTierBadgeType::None;

  void Init(const std::vector<Clan>& clans, MasterTierBadgeType type);
  void InitLeaderboardType(MasterTierBadgeType type);
  void InitList(const std::vector<Clan>& clans);
  // The section's height for its rows.
  float Height() const;
  static ClanRaidMasterTierLeaderboardListScript* Build(platform::GameObject* parent,
                                                        platform::Vector3 at);
};

// The player's clan and the prize of its current rank, with the button to every prize.
class ClanRaidMasterTierCurrentPrizeInfoScript : public platform::Component {
 public:
  platform::Handle<ClanLeaderboardListItem> myClanListItem;
  platform::Handle<platform::GameObject> myClanInfoHolder, rewardInfoHolder;
  platform::Handle<platform::Button> allPrizeButtons;
  platform::Handle<RichTextLabel> currentPrizeDescrText, prizeListDescrText, prizeButtonText;
  platform::Handle<platform::GameObject> prizeListContent;
  std::vector<platform::Handle<RewardListItem>> rewardItems;
  std::optional<Clan> clanInfo;

  void Init(const Clan* clan);
  void InitPrizeInfo();
  void UpdateText();
  void ShowCurrentClan(bool shown);
  void ShowPrizeInfo(bool shown);
  void OnAllPrizesClicked();
  static ClanRaidMasterTierCurrentPrizeInfoScript* Build(platform::GameObject* parent,
                                                         platform::Vector3 at);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class ClanRaidMasterTierLeaderboardScript : public platform::Component {
 public:
  float expectedTotalBottomSizeHeight = 4.2f;
  float expectedMyClanListItemHeight = 1.4f;
  platform::Handle<platform::GameObject> noClansMsgGroup, listGroup, scrollListContent,
      bottomSection;
  platform::Handle<ClanRaidMasterTierCurrentPrizeInfoScript> prizeDisplay;
  std::vector<platform::Handle<ClanRaidMasterTierLeaderboardListScript>> sections;
  // The bottom section's height, which the list gives up.
  float bottomHeight = 0;

  // `clans` none: the request failed.
  void Init(const std::vector<Clan>* clans, const Clan* playersClan);
  void UpdateBottomLayoutSize(float height);
  void InitMainList(const std::vector<Clan>& clans, MasterTierBadgeType badge);
  void InitPrizeListBottomSection(const Clan* clan);
  void UpdateTierDisplayLayout(const Clan* clan);
  static ClanRaidMasterTierLeaderboardScript* Build(platform::GameObject* parent);
};

class ClanRaidLastSeasonLeaderboardScript : public ClanRaidMasterTierLeaderboardScript {
 public:
  platform::Handle<RichTextLabel> lastSeasonTitleHolder;
  platform::Handle<ClanRaidMasterTierActivityTimeDisplayScript> seasonInProgressTimerDisplay;
  int lastSeasonNum = -1;

  void Init(const std::vector<Clan>* clans, const Clan* playersClan, int season);
  void UpdateText();
  static ClanRaidLastSeasonLeaderboardScript* Build(platform::GameObject* parent);
};
