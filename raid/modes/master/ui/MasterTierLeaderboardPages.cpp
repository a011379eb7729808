/*
 * Builds and fills the leaderboard dialog's two master-tier pages, this season's and last
 * season's. The dialog reaches them through ClanHooks entries set at program start, which build a
 * page, fill it, or open a pending season-complete panel. Filling splits the clans by badge,
 * stacks a section for each top badge that has clans, then fills the bottom with the player's clan
 * and prize and picks which parts of it show. The last season's page runs the same fill and
 * afterwards hides the bottom. Sections must be added in order, as each is placed by the heights
 * of those before it.
 */
#include "raid/modes/master/ui/MasterTierLeaderboardPages.h"

#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "data/LocalizationModel.h"
#include "foundation/EnumNames.h"
#include "platform/core/SceneManager.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/modes/master/ui/MasterTierScreens.h"
#include "server/ServerVarsModel.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ZVToolTransform.h"

using platform::GameObject;
using platform::Handle;
using Badge = MasterTierBadgeType;

namespace {

using PanelKit::AddGroup;
using PanelKit::AddText;
using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;
using PanelKit::Show;

constexpr float kHeaderHeight = 0.5f;

// Participant and None are left out: they get white text, and no section of their own on the page.
bool IsTopBadge(Badge badge) {
  return badge == Badge::TopPlat || badge == Badge::TopGold || badge == Badge::TopSilver ||
         badge == Badge::TopBronze;
}

bool InMasterTier(const Clan* clan) {
  // Without the level model no clan counts as master tier, so the bottom falls back to the plain
  // clan row.
  const RaidLevelModel* levels = RaidLevelModel::instance();
  return clan && levels && levels->IsMasterTier(clan->leaderboardHighestTier);
}

const Clan* PlayersClan() {
  const ClanModel* clans = ClanModel::instance();
  return clans && clans->myClan ? &*clans->myClan : nullptr;
}

ClanRaidMasterTierBadgeScript* BadgeWidget(GameObject* parent, platform::Vector3 at) {
  GameObject* go = AddGroup(parent, "Badge", at);
  auto* badge = go->AddComponent<ClanRaidMasterTierBadgeScript>();
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->size = {0.4f, 0.4f};
  sprite->showName = false;
  // On the panels' order, so a dialog opened over the page covers it.
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  badge->badgeSprite = Handle<platform::Sprite>(sprite);
  badge->badgeText = AddText(go, "BadgeText", {0, 0, -0.05f}, {0.4f, 0.3f}, 0.12f);
  return badge;
}

}  // namespace

// ---- a badge's section ----

ClanRaidMasterTierLeaderboardListScript* ClanRaidMasterTierLeaderboardListScript::Build(
    GameObject* parent, platform::Vector3 at) {
  GameObject* go = AddGroup(parent, "BadgeSection", at);
  auto* section = go->AddComponent<ClanRaidMasterTierLeaderboardListScript>();
  auto* border = go->AddComponent<platform::Sprite>();
  border->size = {5.4f, 0.06f};
  border->sortingOrder = PanelTemplates::kPanelSortingOrder;
  border->showName = false;
  section->borderHighlightSprite = Handle<platform::Sprite>(border);
  section->badgeDisplay =
      Handle<ClanRaidMasterTierBadgeScript>(BadgeWidget(go, {-2.3f, -0.2f, -0.05f}));
  section->headerText = AddText(go, "Header", {0.2f, -0.2f, -0.05f}, {4.4f, 0.36f}, 0.15f);
  // The first row's centre sits half a row below the header's lower edge.
  section->listContentHolder =
      AddGroup(go, "Rows", {0, -kHeaderHeight - ClanLeaderboardScript::kRowHeight / 2, 0});
  return section;
}

void ClanRaidMasterTierLeaderboardListScript::Init(const std::vector<Clan>& clans, Badge type) {
  InitLeaderboardType(type);
  InitList(clans);
}

void ClanRaidMasterTierLeaderboardListScript::InitLeaderboardType(Badge type) {
  badge = type;
  const platform::Color colour =
      IsTopBadge(type) ? MasterTierBadgeLook::Of(type).tier : platform::Color::White();
  if (RichTextLabel* header = headerText.Get()) header->label()->color = colour;
  if (platform::Sprite* border = borderHighlightSprite.Get()) border->color = colour;
  if (ClanRaidMasterTierBadgeScript* widget = badgeDisplay.Get()) widget->UpdateType(type);
  SetText(headerText, LocalizationModel::GetLocalizedStringFormat(
                          "MASTER_TIER_TOP_CLAN", RaidMasterTierModel::GetBadgeTopValue(type)));
}

// Matches the number of rows to the clans and then fills them all, so rows are reused when the
// list changes. Surplus rows go from the end, which keeps row i at i row heights below the first:
// from 5 clans to 3, rows 4 and 3 are destroyed and rows 0 to 2 refilled.
void ClanRaidMasterTierLeaderboardListScript::InitList(const std::vector<Clan>& clans) {
  GameObject* holder = listContentHolder.Get();
  while (mainClanItems.size() > clans.size()) {
    if (ClanLeaderboardListItem* row = mainClanItems.back().Get())
      GameObject::Destroy(row->gameObject());
    mainClanItems.pop_back();
  }
  while (holder && mainClanItems.size() < clans.size()) {
    const float y = -ClanLeaderboardScript::kRowHeight * static_cast<float>(mainClanItems.size());
    ClanLeaderboardListItem* row = ClanLeaderboardListItem::Create(holder, {0, y, 0});
    // Rows may be made long after the page was built, so each takes the layer its holder has by
    // now.
    ZVTool::SetLayerRecursively(row->gameObject(), holder->layer());
    mainClanItems.emplace_back(row);
  }
  // After the trimming above there are no more rows than clans, so clans[i] exists.
  for (std::size_t i = 0; i < mainClanItems.size(); ++i) {
    if (ClanLeaderboardListItem* row = mainClanItems[i].Get())
      row->Init(clans[i], i % 2 == 0, true);
  }
}

// Counts the rows that exist, so it is right only after InitList. With three rows it is 0.5 + 3
// row heights + 0.1, the last being the gap to the next section.
float ClanRaidMasterTierLeaderboardListScript::Height() const {
  return kHeaderHeight +
         ClanLeaderboardScript::kRowHeight * static_cast<float>(mainClanItems.size()) + 0.1f;
}

// ---- the current prize ----

ClanRaidMasterTierCurrentPrizeInfoScript* ClanRaidMasterTierCurrentPrizeInfoScript::Build(
    GameObject* parent, platform::Vector3 at) {
  GameObject* go = AddGroup(parent, "CurrentPrize", at);
  auto* prize = go->AddComponent<ClanRaidMasterTierCurrentPrizeInfoScript>();
  GameObject* mine = AddGroup(go, "MyClanInfo", {0, 0, 0});
  prize->myClanInfoHolder = mine;
  prize->myClanListItem = ClanLeaderboardListItem::Create(mine, {0, 0, 0});
  GameObject* rewards = AddGroup(go, "RewardInfo", {0, -0.5f, 0});
  prize->rewardInfoHolder = rewards;
  prize->currentPrizeDescrText =
      AddText(rewards, "CurrentPrize", {0, 0, -0.05f}, {5, 0.32f}, 0.14f);
  prize->prizeListDescrText =
      AddText(rewards, "PrizeListDescr", {0, -0.35f, -0.05f}, {5, 0.32f}, 0.14f);
  prize->prizeListContent = AddGroup(rewards, "PrizeList", {0, -0.75f, -0.05f});
  GameObject* button = PanelTemplates::AddButton(rewards, "AllPrizes", {0, -1.3f, -0.05f},
                                                 {2.4f, 0.45f}, {0.32f, 0.56f, 0.86f, 1});
  prize->allPrizeButtons = Handle<platform::Button>(button->GetComponent<platform::Button>());
  prize->prizeButtonText = Handle<RichTextLabel>(button->GetComponentInChildren<RichTextLabel>());
  return prize;
}

void ClanRaidMasterTierCurrentPrizeInfoScript::Start() {
  if (LocalizationModel* texts = LocalizationModel::instance)
    connections_.push_back(
        texts->LanguageChangedDelegate.Connect([this](Language) { UpdateText(); }));
  if (platform::Button* b = allPrizeButtons.Get())
    connections_.push_back(b->onClick.Connect([this] { OnAllPrizesClicked(); }));
}

void ClanRaidMasterTierCurrentPrizeInfoScript::OnDestroy() {
  connections_.clear();
}

// Takes the given clan, or the player's own when there is none, and keeps a copy: the texts and
// the prize button need it after the caller's data may be gone.
void ClanRaidMasterTierCurrentPrizeInfoScript::Init(const Clan* clan) {
  if (!clan) clan = PlayersClan();
  clanInfo = clan ? std::optional<Clan>(*clan) : std::nullopt;
  if (clanInfo) {
    if (ClanLeaderboardListItem* row = myClanListItem.Get()) row->Init(*clanInfo, false, true);
    // Rewards are looked up only for a master-tier clan. For another clan the rows of an earlier
    // call stay, and the page's layout hides their holder.
    if (InMasterTier(&*clanInfo)) InitPrizeInfo();
  }
  UpdateText();
}

void ClanRaidMasterTierCurrentPrizeInfoScript::InitPrizeInfo() {
  if (!clanInfo) return;
  const Badge badge = RaidMasterTierModel::GetBadgeTypeFromRank(clanInfo->GlobalRanking);
  // A clan with a top badge has no row here, in step with UpdateTierDisplayLayout, which shows
  // such a clan only its prize.
  if (ClanLeaderboardListItem* row = myClanListItem.Get())
    row->gameObject()->SetActive(badge == Badge::Participant);
  RaidMasterTierModel* model = RaidMasterTierModel::instance();
  const RaidMasterTierRewardInfo* info = model ? &model->GetRewardInfoForBadge(badge) : nullptr;
  rewardItems = MasterTierLeaderboard::AddRewardRows(
      prizeListContent.Get(), info && info->RankReward ? &*info->RankReward : nullptr);
}

// Runs on each Init and again on a language change, so it works from clanInfo alone and copes with
// no clan, which counts as rank -1.
void ClanRaidMasterTierCurrentPrizeInfoScript::UpdateText() {
  SetText(currentPrizeDescrText, L("MASTER_TIER_YOUR_CURRENT_PRIZE"));
  SetText(prizeButtonText, L("SEE_ALL_PRIZES"));
  const Badge badge =
      RaidMasterTierModel::GetBadgeTypeFromRank(clanInfo ? clanInfo->GlobalRanking : -1);
  const int top = RaidMasterTierModel::GetBadgeTopValue(badge);
  const int bronze = ServerVarsModel::raidMasterTierBronzeTopVal;
  RichTextLabel* descr = prizeListDescrText.Get();
  if (!descr) return;
  if (IsTopBadge(badge)) {
    descr->label()->color = MasterTierBadgeLook::Of(badge).tier;
    // With -1 there is no place number to print, so the participant text with the bronze limit
    // stands in, still in the badge's colour.
    descr->SetText(top == -1 ? LocalizationModel::GetLocalizedStringFormat(
                                   "MASTER_TIER_TOP_PARTICIPANT", bronze)
                             : LocalizationModel::GetLocalizedStringFormat("MASTER_TIER_TOP", top));
  } else {
    descr->label()->color = platform::Color::White();
    descr->SetText(
        LocalizationModel::GetLocalizedStringFormat("MASTER_TIER_TOP_PARTICIPANT", bronze));
  }
}

void ClanRaidMasterTierCurrentPrizeInfoScript::ShowCurrentClan(bool shown) {
  Show(myClanInfoHolder, shown);
}

void ClanRaidMasterTierCurrentPrizeInfoScript::ShowPrizeInfo(bool shown) {
  Show(rewardInfoHolder, shown);
}

void ClanRaidMasterTierCurrentPrizeInfoScript::OnAllPrizesClicked() {
  PlayTap();
  PanelFactory::CreateMasterTierPrizeInfoPanel(clanInfo ? &*clanInfo : nullptr);
}

// ---- the master-tier page ----

namespace {

// The frame both pages share. Page has to carry the base page's handles, which the last season's
// page inherits. NoClans and List are alternatives, and Init shows one of them.
template <typename Page>
Page* BuildPage(GameObject* parent, const char* name) {
  platform::DeferAwakeScope defer;
  GameObject* go = AddGroup(parent, name);
  auto* page = go->AddComponent<Page>();
  GameObject* none = AddGroup(go, "NoClans", {0, 1.5f, -0.1f});
  page->noClansMsgGroup = none;
  AddText(none, "NoClansText", {0, 0, 0}, {5, 0.4f}, 0.16f)->SetText(L("NO_CLANS_FOUND"));
  GameObject* list = AddGroup(go, "List");
  page->listGroup = list;
  page->scrollListContent = AddGroup(list, "Content", {0, 2.8f, -0.1f});
  GameObject* bottom = AddGroup(go, "Bottom", {0, -2.2f, -0.1f});
  page->bottomSection = bottom;
  page->prizeDisplay = ClanRaidMasterTierCurrentPrizeInfoScript::Build(bottom, {0, 0, 0});
  return page;
}

}  // namespace

ClanRaidMasterTierLeaderboardScript* ClanRaidMasterTierLeaderboardScript::Build(
    GameObject* parent) {
  return BuildPage<ClanRaidMasterTierLeaderboardScript>(parent, "MasterTierBoard");
}

// Null and empty differ. Null means there is no answer to show, so the alert opens and the page
// keeps what it had. An empty list swaps the list for the no-clans message and leaves the old
// sections and the bottom as they were.
void ClanRaidMasterTierLeaderboardScript::Init(const std::vector<Clan>* clans,
                                               const Clan* playersClan) {
  if (!clans) {
    if (PanelModel* panels = PanelModel::instance())
      panels->CreateAlertPanel("ERROR_HEADER", "ERROR_PROCESSING_REQUEST");
    return;
  }
  Show(noClansMsgGroup, clans->empty());
  Show(listGroup, !clans->empty());
  if (clans->empty()) return;
  for (const Handle<ClanRaidMasterTierLeaderboardListScript>& section : sections) {
    if (ClanRaidMasterTierLeaderboardListScript* s = section.Get())
      GameObject::Destroy(s->gameObject());
  }
  // Cleared before the new sections are added: InitMainList adds up the heights of what is in
  // here, and old entries could push the new ones down.
  sections.clear();
  const auto split = MasterTierLeaderboard::SplitByBadge(*clans);
  // Must stay in the order in which SplitByBadge fills its groups, since split[i] is given the
  // badge order[i].
  const Badge order[] = {Badge::TopPlat, Badge::TopGold, Badge::TopSilver, Badge::TopBronze};
  for (int i = 0; i < 4; ++i) {
    // A badge without clans gets no section, so no lone header or gap shows.
    if (!split[static_cast<std::size_t>(i)].empty())
      InitMainList(split[static_cast<std::size_t>(i)], order[i]);
  }
  InitPrizeListBottomSection(playersClan);
  UpdateTierDisplayLayout(playersClan);
}

void ClanRaidMasterTierLeaderboardScript::InitMainList(const std::vector<Clan>& clans,
                                                       Badge badge) {
  GameObject* content = scrollListContent.Get();
  if (!content) return;
  // Content runs downwards: with sections of height 2.1 and 1.6 already there, the next starts at
  // y = -3.7.
  float y = 0;
  for (const Handle<ClanRaidMasterTierLeaderboardListScript>& section : sections) {
    if (const ClanRaidMasterTierLeaderboardListScript* s = section.Get()) y -= s->Height();
  }
  ClanRaidMasterTierLeaderboardListScript* section =
      ClanRaidMasterTierLeaderboardListScript::Build(content, {0, y, 0});
  ZVTool::SetLayerRecursively(section->gameObject(), content->layer());
  section->Init(clans, badge);
  sections.emplace_back(section);
}

void ClanRaidMasterTierLeaderboardScript::InitPrizeListBottomSection(const Clan* clan) {
  if (ClanRaidMasterTierCurrentPrizeInfoScript* prize = prizeDisplay.Get()) prize->Init(clan);
}

// Chooses the bottom's parts and height. A master-tier participant sees clan row and prize; a top
// badge sees the prize alone, with the row's height taken off; otherwise the row stands alone. A
// clan whose rank is 0 or less ends with nothing shown, whichever case it met first.
void ClanRaidMasterTierLeaderboardScript::UpdateTierDisplayLayout(const Clan* clan) {
  const bool master = InMasterTier(clan);
  const Badge badge =
      clan ? RaidMasterTierModel::GetBadgeTypeFromRank(clan->GlobalRanking) : Badge::None;
  // Sets all three holders each time, so nothing of an earlier clan's layout is left over.
  auto holders = [this](bool section, bool clanRow, bool reward) {
    Show(bottomSection, section);
    if (ClanRaidMasterTierCurrentPrizeInfoScript* prize = prizeDisplay.Get()) {
      prize->ShowCurrentClan(clanRow);
      prize->ShowPrizeInfo(reward);
    }
  };
  float height = expectedMyClanListItemHeight + 1;
  if (master && badge == Badge::Participant) {
    height = expectedTotalBottomSizeHeight;
    holders(true, true, true);
  } else if (master && IsTopBadge(badge)) {
    height = expectedTotalBottomSizeHeight - expectedMyClanListItemHeight;
    holders(true, false, true);
  } else {
    holders(true, true, false);
    // Null has to leave here, because the rank check below reads the clan. It can only come this
    // way, as InMasterTier is false for null.
    if (!clan) {
      UpdateBottomLayoutSize(height);
      return;
    }
  }
  if (clan->rank > 0) {
    UpdateBottomLayoutSize(height);
    return;
  }
  // A clan without a rank on this list has no bottom at all.
  holders(false, false, false);
  UpdateBottomLayoutSize(0);
}

void ClanRaidMasterTierLeaderboardScript::UpdateBottomLayoutSize(float height) {
  bottomHeight = height;
}

// ---- the last season's page ----

ClanRaidLastSeasonLeaderboardScript* ClanRaidLastSeasonLeaderboardScript::Build(
    GameObject* parent) {
  auto* page = BuildPage<ClanRaidLastSeasonLeaderboardScript>(parent, "LastSeasonBoard");
  GameObject* go = page->gameObject();
  page->lastSeasonTitleHolder = AddText(go, "Title", {0, 3.25f, -0.1f}, {5, 0.35f}, 0.15f);
  GameObject* clock = AddGroup(go, "SeasonClock", {0, 2.95f, -0.1f});
  auto* timer = clock->AddComponent<ClanRaidMasterTierActivityTimeDisplayScript>();
  timer->masterTierActivityTime = AddText(clock, "Time", {0, 0, 0}, {5, 0.3f}, 0.13f);
  page->seasonInProgressTimerDisplay = Handle<ClanRaidMasterTierActivityTimeDisplayScript>(timer);
  // Moved down from 2.8 to 2.5 to make room for the title at 3.25 and the clock at 2.95.
  if (GameObject* content = page->scrollListContent.Get())
    content->transform()->SetLocalPosition({0, 2.5f, -0.1f});
  return page;
}

void ClanRaidLastSeasonLeaderboardScript::Init(const std::vector<Clan>* clans,
                                               const Clan* playersClan, int season) {
  // The shared fill goes first because it can show the bottom for the player's clan, which is
  // hidden again below. With null clans it only alerts, and the title is still brought up to date.
  ClanRaidMasterTierLeaderboardScript::Init(clans, playersClan);
  lastSeasonNum = season;
  if (ClanRaidMasterTierActivityTimeDisplayScript* timer = seasonInProgressTimerDisplay.Get())
    timer->SetIsLastSeasonVariant(true);
  UpdateText();
  Show(bottomSection, false);
  UpdateBottomLayoutSize(0);
}

void ClanRaidLastSeasonLeaderboardScript::UpdateText() {
  const RaidMasterTierModel* model = RaidMasterTierModel::instance();
  // Without the model the title is made as if season 1 were running with no time left.
  SetText(lastSeasonTitleHolder, MasterTierLeaderboard::LastSeasonTitle(
                                     lastSeasonNum, model ? model->GetSeasonNumber() : 1,
                                     model ? model->GetTimeUntilSeasonEnds() : TimeSpan::Zero));
}

// The clan leaderboard dialog's master-tier pages.
namespace {

// Only the initialiser matters: it runs once as the program starts and fills the hooks, so the
// dialog can reach these pages without naming their types.
const bool kFilled = [] {
  ClanHooks::Get().buildMasterTierBoard = [](GameObject* parent, bool lastSeason) -> GameObject* {
    if (lastSeason) return ClanRaidLastSeasonLeaderboardScript::Build(parent)->gameObject();
    return ClanRaidMasterTierLeaderboardScript::Build(parent)->gameObject();
  };
  ClanHooks::Get().fillMasterTierBoard = [](GameObject* board, const std::vector<Clan>* clans,
                                            const std::optional<Clan>& own, int season) {
    if (!board) return;
    const Clan* clan = own ? &*own : nullptr;
    // Asked for first because this page is a ClanRaidMasterTierLeaderboardScript too; filled as
    // the base, it would not get its season.
    if (auto* last = board->GetComponent<ClanRaidLastSeasonLeaderboardScript>()) {
      last->Init(clans, clan, season);
    } else if (auto* page = board->GetComponent<ClanRaidMasterTierLeaderboardScript>()) {
      page->Init(clans, clan);
    }
  };
  // Does nothing without a model or a waiting season completion, so the caller need not check
  // first.
  ClanHooks::Get().showPendingSeasonComplete = [] {
    RaidMasterTierModel* model = RaidMasterTierModel::instance();
    if (model && model->HasPendingSeasonCompletion())
      PanelFactory::CreateMasterTierSeasonCompletePanel();
  };
  return true;
}();

}  // namespace
