#pragma once
// The clan leaderboards: rows of rank, icon, name and highest raid in the server's order, the
// player's clan with its neighbours below the list, the monthly / all-time switcher, and the
// dialog with the master-tier, last-season and search pages.
#include <optional>
#include <string>
#include <vector>

#include "clan/Clan.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class ClanSearchPanel;

class ClanLeaderboardListItem : public platform::Component {
 public:
  platform::Handle<RichTextLabel> rankText, clanNameText, clanQuestText, clanIconText;
  platform::Handle<platform::Button> infoButton;
  platform::Handle<platform::GameObject> myClanBorder;
  // The cells' backgrounds, in their alternate colours on every second row.
  platform::Handle<platform::Sprite> rankBG, clanBG, clanQuestBG;
  Clan clan;
  bool alternate = false;

  static ClanLeaderboardListItem* Create(platform::GameObject* parent, platform::Vector3 at);
  void Init(const Clan& shown, bool changeBG, bool useMasterTierVariant);
  // The info button: the clan fetched by code, then its information dialog.
  void OpenInfo();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Connection info_;
};

class ClanLeaderboardScript : public platform::Component {
 public:
  static constexpr float kRowHeight = 0.42f;
  platform::Handle<platform::GameObject> scrollListContent, bottomListItemsCanvas;
  platform::Handle<RichTextLabel> clankRank1Text, clanRaidExpText;
  std::vector<platform::Handle<ClanLeaderboardListItem>> mainClanItems, bottomClanItems;

  static ClanLeaderboardScript* Create(platform::GameObject* parent, const std::string& name);
  // All four missing (no list: the request failed) is an error alert; otherwise the rows and
  // the bottom section.
  void Init(const std::optional<Clan>& aboveClan, const std::optional<Clan>& playersClanInfo,
            const std::optional<Clan>& belowClan, const std::vector<Clan>* leaderboardClans);

 private:
  void ClearBottom();
};

enum class ClanLeaderboardType { Monthly = 0, AllTime = 1 };

// The two-button switcher between the monthly (master tier) list and the all-time list.
class ClanLeaderboardSubPanel : public platform::Component {
 public:
  platform::Handle<platform::Button> monthlyButton, allTimeButton;
  platform::Handle<ClanLeaderboardScript> leaderboardMonthly, leaderboardAllTime;
  // The raids' master-tier page, shown for the monthly list in place of the plain one.
  platform::Handle<platform::GameObject> masterTierBoard;
  ClanLeaderboardType SelectedLeaderboard = ClanLeaderboardType::Monthly;
  int requestsSent = 0;
  // The list whose answer is awaited; a second press of its button waits with it.
  std::optional<ClanLeaderboardType> pending;

  static ClanLeaderboardSubPanel* Create(platform::GameObject* parent);
  void Press(ClanLeaderboardType pressed);
  void Refill(ClanLeaderboardType selected, const std::optional<Clan>& above,
              const std::optional<Clan>& own, const std::optional<Clan>& below,
              const std::vector<Clan>* list);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

enum class ClanLeaderboardPage { MasterTier = 0, LastSeason = 1, Search = 2 };

class ClanGlobalMonthlyLeaderboardPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Clan/ClanGlobalMonthlyLeaderboardPanel";
  platform::Handle<platform::Button> masterTierButton, lastSeasonButton, searchButton;
  platform::Handle<platform::GameObject> masterTierPage, lastSeasonPage, searchPage;
  platform::Handle<ClanLeaderboardSubPanel> leaderboardMasterTier;
  platform::Handle<ClanLeaderboardScript> leaderboardLastSeason;
  // The raids' last-season page, shown in place of the plain list.
  platform::Handle<platform::GameObject> lastSeasonBoard;
  platform::Handle<RichTextLabel> seasonText;
  // The search page's rows.
  std::vector<platform::Handle<RichTextLabel>> searchRows;
  std::vector<platform::Handle<platform::Button>> searchRowButtons;
  std::vector<Clan> searchClans;
  platform::Handle<RichTextLabel> searchError;
  ClanLeaderboardPage page = ClanLeaderboardPage::MasterTier;
  bool hasSeenSearchPanel = false;

  void Init();
  void TabSwitchedHandler(ClanLeaderboardPage next);

 protected:
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
ClanGlobalMonthlyLeaderboardPanel* CreateClanGlobalMonthlyLeaderboardPanel();
}  // namespace PanelFactory
