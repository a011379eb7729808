/*
 * Draws the clan's side of the holiday event: a progress bar towards the next clan reward, and the
 * panel its info button opens with the reward tiers and each clanmate's contribution. Both read
 * HolidayEventModel and follow its update delegate for as long as they live. A press on the info
 * button looks at the next reward: a profile background is downloaded first and handed to the
 * panel as a texture, any other reward opens the panel at once. PanelFactory opens the registered
 * template and then calls the Init that fits, which sets isBGReward before anything is laid out or
 * drawn. The widgets are assembled in code by the Create and Build functions and filled
 * afterwards.
 */
#include "events/holiday/ui/HolidayClanScreens.h"

#include <algorithm>

#include "clan/ClanModel.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVTime.h"
#include "events/holiday/HolidayEventModel.h"
#include "events/holiday/ui/HolidayScreens.h"
#include "foundation/ZVTool.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "platform/gfx/SpriteCollection.h"
#include "raid/modes/global/GlobalRaidModel.h"
#include "platform/ui/RichText.h"
#include "profile/ProfileBackgroundModel.h"
#include "ui/PanelKit.h"
#include "clan/Clan.h"
#include "events/holiday/HolidayEventVisualData.h"
#include "ui/ZVToolTransform.h"
#include "rewards/ui/RewardListItem.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"

namespace {

using PanelKit::AddText;
using PanelKit::L;
using PanelKit::SetText;
using platform::GameObject;

// Can be null, and each use in this file checks for that before reading the event.
HolidayEventModel* Model() {
  return HolidayEventModel::instance();
}

// Thousands grouped with commas, no decimals.
std::string Grouped(int value) {
  // The commas go in from the right, so earlier insertions do not shift the later positions:
  // 1234567 becomes 1234,567 and then 1,234,567. The loop stops before position 0, so 123 gets no
  // leading comma. The sign is put back at the end and is never counted as a digit.
  std::string digits = std::to_string(std::abs(value));
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
  return value < 0 ? "-" + digits : digits;
}

}  // namespace

// ---- progress bar ----

float HolidayClanProgressBar::Fill(int clanTotal, int requirement) {
  // A requirement of zero or less gives an empty bar and keeps the division below from dividing by
  // zero. Otherwise 750 of 1000 gives 0.75, and 1500 of 1000 is held at 1 so the fill cannot
  // outgrow its frame.
  if (requirement <= 0) return 0;
  return std::clamp(static_cast<float>(clanTotal) / static_cast<float>(requirement), 0.0f, 1.0f);
}

// Meeting the requirement exactly counts as achieved: 4999 of 5000 reads "4,999 / 5,000", while
// 5000 shows the goal text.
std::string HolidayClanProgressBar::ProgressText(int clanTotal, int requirement) {
  if (clanTotal < requirement) return Grouped(clanTotal) + " / " + Grouped(requirement);
  return L("CLAN_HOLIDAY_GOAL_ACHIEVED");
}

// Connects the handlers first and draws second, so a change that comes while the bar waits for a
// fresh count is still seen. Each source is checked on its own: without a clan model the bar still
// follows the event.
void HolidayClanProgressBar::Awake() {
  if (ClanModel* clans = ClanModel::instance()) {
    connections_.push_back(clans->ClanChangedDelegate.Connect([this](const Clan*) { UpdateProgressBar(); }));
  }
  HolidayEventModel* m = Model();
  if (m) connections_.push_back(m->EventInfoUpdatedDelegate.Connect([this] { UpdateProgressBar(); }));
  if (platform::Button* b = infoButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { InfoButtonHandler(); }));
  }
  InitIcons();
  // Until the first count is drawn the text is hidden and the fill has no width. UpdateProgressBar
  // undoes both, which matters when the first draw has to wait for a server reply.
  if (RichTextLabel* text = progressText.Get()) text->gameObject()->SetActive(false);
  if (GameObject* bar = progressBarFill.Get()) bar->transform()->SetLocalScale({0, 1, 1});
  ClanModel* clans = ClanModel::instance();
  // A global raid's clan damage moves with every clanmate's attack: once the clan's board is
  // stale the bar waits behind a blocker for a fresh count rather than show an old one.
  if (m && m->EventTypeID == HolidayEventType::GlobalRaid && clans && clans->HolidayClanLeaderboardNeedsUpdate) {
    // The callback holds the blocker's id by value and the bar through a handle, because the bar
    // may be destroyed before the reply. The blocker is removed first, whether or not the bar is
    // still there. The success flag is ignored: after a failed fetch the bar draws the numbers the
    // model already has.
    const int block = ScreenBlocker::Add(true, 0.5f);
    platform::Handle<HolidayClanProgressBar> self(this);
    m->UpdateEventInfo(
        [block, self](bool) {
          ScreenBlocker::Remove(block);
          if (HolidayClanProgressBar* bar = self.Get()) bar->Refresh();
        },
        true);
    // The callback above does the first Refresh, so the one below must not draw the stale count
    // now.
    return;
  }
  Refresh();
}

// The handlers capture this, and the models they listen to can outlive the bar, so the connections
// have to go with it.
void HolidayClanProgressBar::OnDestroy() {
  connections_.clear();
}

void HolidayClanProgressBar::Refresh() {
  UpdateProgressBar();
  UpdateText();
}

void HolidayClanProgressBar::UpdateText() {
  SetText(titleText, L("CLAN_HOLIDAY_QUEST_PROGRESS"));
}

// Picks the icon by event type. A global raid takes a fixed sprite from the raid collection and
// leaves the shadow as Create made it; other events use their own panel icon for both, so the
// shadow follows the icon's outline. When no visual data loads, shown stays false and the icon is
// switched off.
void HolidayClanProgressBar::InitIcons() {
  HolidayEventModel* m = Model();
  platform::Sprite* icon = holidayCurrencyIcon.Get();
  if (!m || !icon) return;
  bool shown = false;
  if (m->EventTypeID == HolidayEventType::GlobalRaid) {
    shown = icon->SetSprite(platform::SpriteCollection::Get(GlobalRaidModel::globalRaidCollection), "GlobalRaidsicon");
  } else if (const HolidayEventVisualData* look = m->LoadVisualData()) {
    platform::SpriteCollection* collection = platform::SpriteCollection::Get(look->spriteCollection);
    shown = icon->SetSprite(collection, look->panelIconSpriteName);
    if (platform::Sprite* shadow = holidayCurrencyIconShadow.Get()) shadow->SetSprite(collection, look->panelIconSpriteName);
  }
  // Without art the icon is left out rather than drawn as a stand-in box.
  icon->gameObject()->SetActive(shown);
}

// Runs from Refresh and from the clan and event delegates, so it works everything out again from
// the model and keeps only fill.
void HolidayClanProgressBar::UpdateProgressBar() {
  HolidayEventModel* m = Model();
  if (!m) return;
  const int total = m->ClanCurrency();
  const HolidayEventRewardInfo* next = m->GetNextClanReward(0);
  // Without a next reward the requirement is 0, the case Fill guards against.
  const int requirement = next ? next->CurrencyRequirement : 0;
  fill = Fill(total, requirement);
  // Only the x scale changes. The sprite is anchored at its left end, so a fill of 0.5 covers the
  // left half of the bar.
  if (GameObject* bar = progressBarFill.Get()) bar->transform()->SetLocalScale({fill, 1, 1});
  if (RichTextLabel* text = progressText.Get()) text->gameObject()->SetActive(true);
  // In the collect phase the overlay and the "over" text take the place of the numbers, while the
  // fill keeps showing how far the clan came.
  const bool over = m->IsEventInCollectPhase();
  PanelKit::Show(progressBarEventOverOverlayGroup, over);
  SetText(progressText, over ? L("CLAN_HOLIDAY_EVENT_OVER") : ProgressText(total, requirement));
  int index = 0;
  // The index counts from zero and the label from one, so index 2 reads as level 3. With a single
  // tier, or with no index, the label is left empty because there is no level to tell apart.
  const bool hasIndex = m->GetNextClanRewardIndex(index, 0, true);
  SetText(giftLevelText, hasIndex && m->ClanRewardInfoList().size() > 1
                             ? LocalizationModel::GetLocalizedStringFormat("LEVEL", std::to_string(index + 1))
                             : std::string());
}

namespace {

// Returns void so that a caller can write return Alert(...) and leave in one statement. Without a
// PanelModel nothing is shown.
void Alert(const char* text) {
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR", text);
}

bool IsBackgroundReward(RewardID id) {
  return id == RewardID::ProfileBackgroundPlayer || id == RewardID::ProfileBackgroundRaid;
}

}  // namespace

// Chooses the panel from the free rewards of the next clan tier. A tier without free rewards
// counts as an empty list, finds no background and goes to the generic panel; no next tier at all
// ends in an alert.
void HolidayClanProgressBar::InfoButtonHandler() {
  PanelKit::PlayTap();
  HolidayEventModel* m = Model();
  const HolidayEventRewardInfo* next = m ? m->GetNextClanReward(0) : nullptr;
  if (!next) return Alert("ERROR_GENERIC");
  const RewardClass rewards = next->RewardFree.value_or(RewardClass());
  if (std::any_of(rewards.RewardTypes.begin(), rewards.RewardTypes.end(), IsBackgroundReward)) {
    TryCreateProfileBackgroundRewardPanel();
  } else {
    TryCreateGenericRewardPanel();
  }
}

// Opens without asking the server. The clan and a non-empty tier list are required first, since
// without tiers TierRows would return nothing to draw.
void HolidayClanProgressBar::TryCreateGenericRewardPanel() {
  HolidayEventModel* m = Model();
  ClanModel* clans = ClanModel::instance();
  if (!m || !clans || !clans->myClan || m->ClanRewardInfoList().empty())
    return Alert("ERROR_GENERIC");
  PanelFactory::CreateHolidayClanRewardPanel();
}

// Finds the background's kind and id, downloads its picture, brings the event info up to date and
// only then opens the panel, so the player never sees it without its picture. The next reward is
// looked up again here rather than passed in, and a missing one falls through to the alert below.
void HolidayClanProgressBar::TryCreateProfileBackgroundRewardPanel() {
  HolidayEventModel* m = Model();
  const HolidayEventRewardInfo* next = m ? m->GetNextClanReward(0) : nullptr;
  const RewardClass rewards = next ? next->RewardFree.value_or(RewardClass()) : RewardClass();
  BackgroundKind type = BackgroundKind::None;
  std::string id;
  bool found = false;
  for (size_t i = 0; i < rewards.RewardTypes.size() && !found; ++i) {
    if (!IsBackgroundReward(rewards.RewardTypes[i])) continue;
    // Types and values are parallel lists: a background at index 1 has its id in RewardValues[1].
    // The id counts as found only if the list reaches that far and the entry holds a value.
    found = i < rewards.RewardValues.size() && rewards.RewardValues[i].has_value();
    if (found) {
      type = rewards.RewardTypes[i] == RewardID::ProfileBackgroundPlayer ? BackgroundKind::Player
                                                                         : BackgroundKind::Raid;
      id = *rewards.RewardValues[i];
    }
    // The first background decides. If it has no id, found stays false and the alert is shown; a
    // later background is not tried.
    break;
  }
  ProfileBackgroundModel* backgrounds = ProfileBackgroundModel::instance();
  if (!found || !backgrounds) return Alert("ERROR_GENERIC");
  // This one blocker covers both the download and the event update that follows. Each way out of
  // the callbacks has to remove it, or the screen would stay blocked.
  const int block = ScreenBlocker::Add(true, 0.5f);
  // The bar's own object is the sender: an answer after the clan screen closed is dropped, and
  // takes its blocker away.
  backgrounds->GetProfileBackgroundTexture(
      type, id, gameObject(), [block](ProfileBackgroundModel::TexturePtr texture) {
        if (!texture) {
          ScreenBlocker::Remove(block);
          return Alert("CLAN_HOLIDAY_DOWNLOAD_ERROR");
        }
        ClanModel* clans = ClanModel::instance();
        // Read before the update is requested and carried into its callback, since the update
        // itself may clear the model's flag. It is also handed to UpdateEventInfo as its last
        // argument.
        const bool needsUpdate = clans && clans->HolidayClanLeaderboardNeedsUpdate;
        HolidayEventModel* model = Model();
        if (!model) {
          ScreenBlocker::Remove(block);
          return;
        }
        model->UpdateEventInfo(
            [block, needsUpdate, texture](bool success) {
              ScreenBlocker::Remove(block);
              // A failed update matters only if the clan's list was stale. If it was current, the
              // panel opens with the data already held. The callback does not touch the bar, so it
              // does not depend on the bar still being there.
              if (!success && needsUpdate) return Alert("CLAN_HOLIDAY_DOWNLOAD_ERROR");
              PanelFactory::CreateHolidayClanRewardPanel(texture);
            },
            needsUpdate);
      });
}

// Builds the bar and all its parts under parent, and returns null without one. The scope is opened
// before the component is added because Awake reads the button, the texts, the fill and the icons,
// which are assigned only further down.
HolidayClanProgressBar* HolidayClanProgressBar::Create(GameObject* parent) {
  if (!parent) return nullptr;
  platform::DeferAwakeScope defer;
  GameObject* go = PanelKit::AddGroup(parent, "HolidayClanProgressBar");
  auto* bar = go->AddComponent<HolidayClanProgressBar>();
  bar->titleText = AddText(go, "Title", {0, 0.3f, -0.1f}, {3.6f, 0.28f}, 0.15f);
  // The frame and its fill both start at the bar's left end, so the fill's scale grows it
  // rightwards.
  auto sliced = [&](const char* name, platform::Vector3 at, const char* frame, platform::Vector2 pixels) {
    GameObject* object = PanelKit::AddGroup(go, name, at);
    auto* sprite = object->AddComponent<platform::Sprite>();
    sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), frame);
    sprite->type = platform::SpriteType::Sliced;
    sprite->dimensions = pixels;
    sprite->anchor = {0, 0.5f};
    sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
    return object;
  };
  sliced("Frame", {-1.7f, 0, -0.08f}, "progressBarFrame", {340, 30});
  // The fill is 4 pixels shorter and 6 lower than the frame and starts 0.02 further in, so the
  // frame stays visible around it even when the fill is full.
  bar->progressBarFill = sliced("Fill", {-1.68f, 0, -0.1f}, "progressBarFill", {336, 24});
  bar->progressBarFill->GetComponent<platform::Sprite>()->color = {0.93f, 0.48f, 0.2f, 1};
  bar->progressText = AddText(go, "Progress", {0.1f, 0, -0.2f}, {3.0f, 0.24f}, 0.14f);
  // The event's icon sits on the bar's left end over a soft shadow.
  auto icon = [&](const char* name, platform::Vector3 at, platform::Color tint) {
    auto* sprite = PanelKit::AddGroup(go, name, at)->AddComponent<platform::Sprite>();
    sprite->size = {0.5f, 0.5f};
    sprite->color = tint;
    sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
    return sprite;
  };
  bar->holidayCurrencyIconShadow = icon("IconShadow", {-1.68f, -0.04f, -0.25f}, {0, 0, 0, 0.35f});
  // A plain circle to begin with. InitIcons swaps it for the event's own icon shape, except in a
  // global raid, which keeps the circle.
  bar->holidayCurrencyIconShadow->SetSprite(platform::SpriteCollection::Get("UICollection"), "circle");
  bar->holidayCurrencyIcon = icon("Icon", {-1.7f, 0, -0.3f}, {1, 1, 1, 1});
  bar->giftLevelText = AddText(go, "GiftLevel", {-1.3f, 0.3f, -0.1f}, {0.9f, 0.24f}, 0.13f);
  bar->progressBarEventOverOverlayGroup = PanelKit::AddGroup(go, "EventOver", {0, 0, -0.3f});
  GameObject* info = PanelKit::AddGroup(go, "Info", {1.98f, 0, -0.1f});
  auto* infoIcon = info->AddComponent<platform::Sprite>();
  infoIcon->SetSprite(platform::SpriteCollection::Get("HUDCollection"), "InfoButton");
  infoIcon->size = {0.42f, 0.42f};
  infoIcon->sortingOrder = PanelTemplates::kPanelSortingOrder;
  // The hit area is 0.5 wide and high, a little more than the 0.42 icon, so a tap just beside the
  // icon still counts.
  auto* infoButton = info->AddComponent<platform::Button>();
  infoButton->hitSize = {0.5f, 0.5f};
  bar->infoButton = infoButton;
  return bar;
}

// ---- reward panel ----

std::vector<HolidayClanRewardPanel::TierRow> HolidayClanRewardPanel::TierRows(const HolidayEventModel& m) {
  // Gives the tier last reached and the one being worked on, or a single row once all is done.
  // With index 2 of five tiers, the first row is level 2 with the rewards of tiers[1], and the
  // second is the next level with those of tiers[2]. No tiers, or no index, gives no rows.
  std::vector<TierRow> rows;
  const auto& tiers = m.ClanRewardInfoList();
  int i = 0;
  if (tiers.empty() || !m.GetNextClanRewardIndex(i, 0, true)) return rows;
  const size_t at = static_cast<size_t>(i);
  // The index alone cannot tell whether the last tier is still being worked on or already reached,
  // so the clan's currency is compared with its requirement as well.
  if (i > 0 && at == tiers.size() - 1 && m.ClanCurrency() >= tiers[at].CurrencyRequirement) {
    rows.push_back({"HOLIDAY_REWARD_COMPLETED_GOAL", 0, false, true, true,
                    tiers[at].RewardFree.value_or(RewardClass())});
    return rows;
  }
  if (i > 0) {
    rows.push_back({"REWARD_LEVEL", i, false, true, false, tiers[at - 1].RewardFree.value_or(RewardClass())});
  } else {
    // Nothing is reached yet: a lit level 0 row without rewards stands in the reached tier's
    // place, so the panel still shows two rows.
    rows.push_back({"REWARD_LEVEL", 0, true, true, false, RewardClass()});
  }
  rows.push_back({"REWARD_NEXT_LEVEL", 0, false, false, false, tiers[at].RewardFree.value_or(RewardClass())});
  return rows;
}

std::vector<HolidayClanRewardPanel::ContributionRow> HolidayClanRewardPanel::ContributionRows(
    const std::vector<HolidayClanLeaderboardData>& list, const std::string& ownCode) {
  std::vector<ContributionRow> rows;
  // Runs until the list is used up and the minimum number of rows is met. With three members, the
  // rows from index 3 up to the minimum are blank but keep their striping. The order of the list
  // is kept, and Redraw relies on that to match rows to player codes.
  for (size_t i = 0; i < list.size() || rows.size() < static_cast<size_t>(MIN_CONTRIBUTION_ITEMS); ++i) {
    ContributionRow row;
    row.odd = i % 2 == 1;
    if (i < list.size()) {
      row.name = list[i].Name;
      row.amount = Grouped(list[i].CurrentContributionAmount);
      // A row without a code is nobody's own.
      row.own = !ownCode.empty() && list[i].PlayerCode == ownCode;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The variant with reward tiers. isBGReward is set first because the layout and Redraw both branch
// on it.
void HolidayClanRewardPanel::Init() {
  isBGReward = false;
  UpdateRewardLayout();
  // No tier index equals -1, so UpdateRewardList cannot take the first index for one already
  // drawn.
  nextRewardIndexCache = -1;
  UpdateRewardList();
  // UpdateRewardList returns early when there is no next index; this call still fills in the
  // headers and contributions then.
  Redraw();
}

// The variant with a downloaded picture. Redraw makes no tier rows while isBGReward is set, so the
// picture and its title have that space to themselves. The sprite is set to white so that no tint
// changes the picture's colours.
void HolidayClanRewardPanel::Init(std::shared_ptr<const platform::Texture> texture) {
  isBGReward = true;
  UpdateRewardLayout();
  if (platform::Sprite* picture = profileBackground.Get()) {
    picture->texture = std::move(texture);
    picture->SetColor(platform::Color::White());
  }
  SetText(rewardTitleText, L("CLAN_HOLIDAY_REWARD_PROFILE_BG_TITLE"));
  Redraw();
}

// Shows either the picture with its title or the tier list, never both. The picture and title are
// fields of component type, so their game objects are fetched here, with null passed on if one is
// not set.
void HolidayClanRewardPanel::UpdateRewardLayout() {
  PanelKit::Show(platform::Handle<GameObject>(
                     profileBackground.Get() ? profileBackground->gameObject() : nullptr),
                 isBGReward);
  PanelKit::Show(
      platform::Handle<GameObject>(rewardTitleText.Get() ? rewardTitleText->gameObject() : nullptr),
      isBGReward);
  PanelKit::Show(rewardListHolder, !isBGReward);
}

void HolidayClanRewardPanel::Start() {
  PanelScript::Start();
  if (HolidayEventModel* m = Model()) {
    // The picture variant skips event updates and keeps what Init drew.
    connections_.push_back(m->EventInfoUpdatedDelegate.Connect([this] {
      if (!isBGReward) UpdateRewardList();
    }));
  }
}

void HolidayClanRewardPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

// Redraws only when the next tier has moved on from the one last drawn. The cache is set before
// Redraw, so another update with the same index returns here and does not rebuild every row.
void HolidayClanRewardPanel::UpdateRewardList() {
  HolidayEventModel* m = Model();
  int i = 0;
  if (!m || !m->GetNextClanRewardIndex(i, 0, false) || i == nextRewardIndexCache) return;
  nextRewardIndexCache = i;
  Redraw();
}

// Throws away the tier and contribution rows and builds them again from the model, so it can be
// called any number of times. The handle lists are cleared along with the objects, or the next
// call would go through rows already destroyed.
void HolidayClanRewardPanel::Redraw() {
  HolidayEventModel* m = Model();
  if (!m) return;
  for (auto& row : tierRows) {
    if (HolidayClanRewardList* r = row.Get()) GameObject::Destroy(r->gameObject());
  }
  tierRows.clear();
  float y = 0;
  // Rows are stacked downwards 1.05 apart: the first at 0, the second at -1.05. The picture
  // variant loops over an empty list.
  for (const TierRow& row : isBGReward ? std::vector<TierRow>() : TierRows(*m)) {
    GameObject* holder = rewardListHolder.Get();
    if (!holder) break;
    HolidayClanRewardList* item = HolidayClanRewardList::Build(holder, {0, y, 0});
    if (row.empty) {
      item->InitEmpty(row.level, row.highlighted);
    } else {
      item->Init(row.titleId, row.rewards, row.highlighted);
      // Only a reached tier has a level above 0, and its title needs that number filled in. The
      // next tier and the completed goal have level 0 and keep the title given by Init.
      if (row.level > 0) item->titleText->SetText(LocalizationModel::GetLocalizedStringFormat(row.titleId, std::to_string(row.level)));
      // Has to come after Init, which would otherwise overwrite the completed title with the one
      // from titleId.
      if (row.completed) item->UpdateTextToCompleteFormat();
    }
    tierRows.emplace_back(item);
    y -= 1.05f;
  }
  SetText(nameHeaderText, L("NAME"));
  // A global raid's clan counts the damage its members dealt; any other event its currency.
  const bool raid = m->EventTypeID == HolidayEventType::GlobalRaid;
  SetTitle(raid ? "CLAN_GLOBAL_RAID_QUEST" : "CLAN_HOLIDAY_QUEST");
  if (raid) {
    const HolidayEventRewardInfo* next = m->GetNextClanReward(0);
    SetText(holidayCurrencyHeaderText, L("GLOBAL_RAID_DAMAGE"));
    SetText(rewardDescText, LocalizationModel::GetLocalizedStringFormat(
                                isBGReward ? "GLOBAL_RAID_DAMAGE_BG_DESCR" : "GLOBAL_RAID_DAMAGE_GENERIC_DESCR",
                                Grouped(next ? next->CurrencyRequirement : 0)));
  } else if (const HolidayEventVisualData* visual = m->LoadVisualData()) {
    // Currency name and reward text come from the event's visual data; if that does not load, both
    // texts are left as they were.
    SetText(holidayCurrencyHeaderText, L(visual->localizationCurrencyNameKey));
    SetText(rewardDescText, L(visual->clanRewardDescKey));
  }
  for (auto& item : contributionItems) {
    if (HolidayClanContributionItem* c = item.Get()) GameObject::Destroy(c->gameObject());
  }
  contributionItems.clear();
  ClanModel* clans = ClanModel::instance();
  const ClanMember* own = clans ? clans->player() : nullptr;
  const auto& list = m->HolidayClanLeaderboardList;
  // Without a clan or a player in it the code passed is empty, and no row is marked as the
  // player's own.
  const std::vector<ContributionRow> rows = ContributionRows(list, own ? own->playerID : "");
  for (size_t i = 0; i < rows.size(); ++i) {
    GameObject* content = scrollListContent.Get();
    if (!content) break;
    HolidayClanContributionItem* item =
        HolidayClanContributionItem::Build(content, {0, -0.45f * static_cast<float>(i), 0});
    // Row i belongs to list[i]. The blank rows past the end of the list get an empty code, which
    // makes their taps do nothing.
    item->Init(rows[i], i < list.size() ? list[i].PlayerCode : std::string());
    contributionItems.emplace_back(item);
  }
  // The clan totals are counted at each UTC midnight, the hour it falls on here; a global
  // raid's damage as of the event's last fetch.
  const std::string updated =
      raid ? m->LastSyncTime().ToLocalTime().ToString("t")
           : ZVTime::currentTimeUTC().Date().ToLocalTime().ToString("h tt");
  // For a player two hours ahead of UTC, the midnight count of a currency event reads as 2 AM.
  SetText(updatedAtText, LocalizationModel::GetLocalizedStringFormat("CLAN_HOLIDAY_UPDATE_TIME", updated));
}

// ---- a tier row ----

void HolidayClanRewardList::Init(const std::string& titleId, const RewardClass& rewards, bool highlighted) {
  title_ = L(titleId);
  PanelKit::Show(emptyRewardHolder, false);
  PanelKit::Show(listHolder, true);
  if (GameObject* holder = listHolder.Get()) {
    const size_t n = rewards.RewardTypes.size();
    for (size_t k = 0; k < n; ++k) {
      // Centres the items around 0 at a spacing of 0.85: two rewards sit at -0.425 and 0.425,
      // three at -0.85, 0 and 0.85.
      const float x = (static_cast<float>(k) - 0.5f * static_cast<float>(n - 1)) * 0.85f;
      RewardListItem* item = RewardListItem::Create(holder, {x, 0, -0.05f});
      if (!item) continue;
      item->Init(rewards.RewardTypes[k], rewards.RewardValues[k].value_or(""), rewards.RewardItemIDs[k].value_or(""));
      item->SetRewardNameTextVisible(false);
      // The item comes from the shared reward code, so it and its children are moved to the
      // holder's layer here.
      ZVTool::SetLayerRecursively(item->gameObject(), holder->layer());
      PanelTemplates::DrawWithPanel(item->gameObject());
    }
  }
  SetHighlight(highlighted);
}

// For a level without rewards: the dash is shown in place of the items, and the number is written
// even when it is 0.
void HolidayClanRewardList::InitEmpty(int index, bool highlighted) {
  title_ = LocalizationModel::GetLocalizedStringFormat("REWARD_LEVEL", std::to_string(index));
  PanelKit::Show(emptyRewardHolder, true);
  PanelKit::Show(listHolder, false);
  SetHighlight(highlighted);
}

// The flag is kept because DrawTitle reads it again when UpdateTextToCompleteFormat redraws the
// title later.
void HolidayClanRewardList::SetHighlight(bool highlighted) {
  highlighted_ = highlighted;
  PanelKit::Show(highlight, highlighted);
  DrawTitle();
}

void HolidayClanRewardList::UpdateTextToCompleteFormat() {
  completed_ = true;
  title_ = L("HOLIDAY_REWARD_COMPLETED_GOAL");
  DrawTitle();
}

void HolidayClanRewardList::DrawTitle() {
  // White when lit, grey otherwise; yellow once every tier is reached.
  const char* colour = completed_ ? "#FFEB04" : highlighted_ ? "#FFFFFF" : "#B9B9C0";
  // completed_ is tested first, so a finished goal is yellow even though its row is also lit. The
  // title is escaped so that a bracket in it cannot be read as a tag; only the colour tag added
  // here takes effect.
  SetText(titleText, std::string("<color=") + colour + ">" + platform::RichText::Escape(title_) + "</color>");
}

HolidayClanRewardList* HolidayClanRewardList::Build(GameObject* parent, platform::Vector3 at) {
  GameObject* go = PanelKit::AddGroup(parent, "HolidayClanRewardList", at);
  auto* row = go->AddComponent<HolidayClanRewardList>();
  // The highlight is a slightly larger plate behind the background, 4.7 by 1.0 against 4.6 by
  // 0.92, so when shown it appears as a thin rim. Both plates are made with AddButton for their
  // look and then disabled so they take no taps.
  GameObject* lit = PanelTemplates::AddButton(go, "Highlight", {0, -0.1f, 0.04f}, {4.7f, 1.0f}, {0.35f, 0.45f, 0.8f, 1});
  if (auto* b = lit->GetComponent<platform::Button>()) b->SetEnabled(false);
  row->highlight = lit;
  GameObject* bar = PanelTemplates::AddButton(go, "Background", {0, -0.1f, 0.03f}, {4.6f, 0.92f}, {0.16f, 0.16f, 0.26f, 1});
  if (auto* b = bar->GetComponent<platform::Button>()) b->SetEnabled(false);
  row->titleText = AddText(go, "Title", {0, 0.22f, -0.02f}, {4.4f, 0.28f}, 0.15f);
  row->listHolder = PanelKit::AddGroup(go, "Rewards", {0, -0.22f, -0.02f});
  // Shrinks the reward items to fit the row. Their spacing shrinks too, from 0.85 to about 0.6.
  row->listHolder->transform()->SetLocalScale({0.7f, 0.7f, 1});
  GameObject* none = PanelKit::AddGroup(go, "Empty", {0, -0.22f, -0.02f});
  AddText(none, "Text", {0, 0, 0}, {4.0f, 0.3f}, 0.15f)->SetText("-");
  row->emptyRewardHolder = none;
  return row;
}

// ---- a contribution row ----

const platform::Color HolidayClanContributionItem::evenNameBGColour{0.23f, 0.23f, 0.3f, 1};
const platform::Color HolidayClanContributionItem::evenHolidayCurrencyBGColour{0.26f, 0.25f, 0.33f, 1};
const platform::Color HolidayClanContributionItem::oddNameBGColour{0.2f, 0.2f, 0.25f, 1};
const platform::Color HolidayClanContributionItem::oddHolidayCurrencyBGColour{0.22f, 0.22f, 0.29f, 1};

void HolidayClanContributionItem::Awake() {
  if (platform::Button* b = infoButton.Get()) click_ = b->onClick.Connect([this] { InfoButtonClickHandler(); });
}

// The name is escaped because the title text accepts markup and a player's name could contain
// some. An empty code marks a filler row.
void HolidayClanContributionItem::Init(const HolidayClanRewardPanelRow& row, const std::string& code) {
  playerCode = code;
  PanelKit::Show(playerBorder, row.own);
  SetText(nameText, platform::RichText::Escape(row.name));
  SetText(holidayCurrencyText, row.amount);
  if (platform::Sprite* bg = nameBackground.Get()) bg->color = row.odd ? oddNameBGColour : evenNameBGColour;
  if (platform::Sprite* bg = holidayCurrencyBackground.Get()) {
    bg->color = row.odd ? oddHolidayCurrencyBGColour : evenHolidayCurrencyBGColour;
  }
}

void HolidayClanContributionItem::InfoButtonClickHandler() {
  ClanModel* clans = ClanModel::instance();
  // Filler rows have no code and return here, before the tap sound, so they seem inert.
  if (playerCode.empty() || !clans || !clans->myClan) return;
  PanelKit::PlayTap();
  // The list is only as fresh as the last fetch, so it can name someone who has since left the
  // clan; the alert below answers that case.
  if (const ClanMember* member = clans->myClan->GetMember(playerCode)) {
    member->ShowPlayerInfoPanel(false, true);
  } else if (PanelModel* panels = PanelModel::instance()) {
    panels->CreateAlertPanel("ERROR_HEADER", "NOT_IN_CLAN");
  }
}

HolidayClanContributionItem* HolidayClanContributionItem::Build(GameObject* parent, platform::Vector3 at) {
  // The row itself is the button, so a tap anywhere on it opens the player's info, and its sprite
  // doubles as the name's background. The label that comes with the button is blanked, as the name
  // and amount have texts of their own.
  GameObject* go = PanelTemplates::AddButton(parent, "HolidayClanContributionItem", at, {4.6f, 0.42f},
                                             {1, 1, 1, 1});
  if (RichTextLabel* none = go->GetComponentInChildren<RichTextLabel>()) none->SetText("");
  auto* row = go->AddComponent<HolidayClanContributionItem>();
  row->infoButton = go->GetComponent<platform::Button>();
  row->nameBackground = go->GetComponent<platform::Sprite>();
  GameObject* value = PanelTemplates::AddButton(go, "CurrencyBackground", {1.6f, 0, -0.01f}, {1.3f, 0.42f}, {1, 1, 1, 1});
  // Disabled so that this plate, which lies over the row's right end, is not a button of its own.
  if (auto* b = value->GetComponent<platform::Button>()) b->SetEnabled(false);
  if (RichTextLabel* none = value->GetComponentInChildren<RichTextLabel>()) none->SetText("");
  row->holidayCurrencyBackground = value->GetComponent<platform::Sprite>();
  row->nameText = AddText(go, "Name", {-0.7f, 0, -0.03f}, {3.0f, 0.3f}, 0.15f);
  row->holidayCurrencyText = AddText(go, "Amount", {1.6f, 0, -0.03f}, {1.2f, 0.3f}, 0.15f);
  // Slightly larger than the row and set behind it, so only an edge of 0.04 at the sides and 0.03
  // above and below shows. Init turns it on for the player's own row.
  GameObject* border = PanelTemplates::AddButton(go, "PlayerBorder", {0, 0, 0.01f}, {4.68f, 0.48f},
                                                 {1.0f, 0.8f, 0.2f, 1});
  if (auto* b = border->GetComponent<platform::Button>()) b->SetEnabled(false);
  if (RichTextLabel* none = border->GetComponentInChildren<RichTextLabel>()) none->SetText("");
  row->playerBorder = border;
  return row;
}

namespace {

// Builds one panel with the widgets of both variants. Which of them show is settled later by
// UpdateRewardLayout, once Init knows the kind of reward.
GameObject* BuildClanRewardPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("HolidayClanRewardPanel", parent);
  auto* panel = root->AddComponent<HolidayClanRewardPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.2f, 8.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  // Read only after BuildFrame, which is given the panel to set up; all the content below hangs
  // under this box.
  GameObject* box = panel->panelGO.Get();
  panel->rewardListHolder = PanelKit::AddGroup(box, "RewardList", {0, 2.75f, -0.1f});
  // The background variant's picture and title take the tiers' place.
  panel->rewardTitleText = AddText(box, "RewardTitle", {0, 3.3f, -0.1f}, {4.8f, 0.3f}, 0.16f);
  GameObject* picture = PanelKit::AddGroup(box, "ProfileBackground", {0, 2.3f, -0.1f});
  auto* sprite = picture->AddComponent<platform::Sprite>();
  sprite->size = {4.4f, 1.6f};
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  panel->profileBackground = sprite;
  panel->rewardDescText = AddText(box, "RewardDesc", {0, 1.0f, -0.1f}, {4.8f, 0.36f}, 0.13f);
  panel->nameHeaderText = AddText(box, "NameHeader", {-0.7f, 0.65f, -0.1f}, {3.0f, 0.3f}, 0.15f);
  panel->holidayCurrencyHeaderText = AddText(box, "CurrencyHeader", {1.6f, 0.65f, -0.1f}, {1.4f, 0.3f}, 0.15f);
  // The contribution rows are built under this group and run downwards from its origin.
  panel->scrollListContent = PanelKit::AddGroup(box, "Contributions", {0, 0.25f, -0.1f});
  panel->updatedAtText = AddText(box, "UpdatedAt", {0, -3.0f, -0.1f}, {4.8f, 0.28f}, 0.13f);
  return root;
}

// Ties the builder to the template path, the same path both factory functions below open.
const platform::TemplateRegistration kClanRewardPanel(HolidayClanRewardPanel::kTemplatePath,
                                                      &BuildClanRewardPanel);

}  // namespace

// Returns null when the panel could not be opened; otherwise it is already filled by Init.
HolidayClanRewardPanel* PanelFactory::CreateHolidayClanRewardPanel() {
  HolidayClanRewardPanel* panel = Open<HolidayClanRewardPanel>({.path = HolidayClanRewardPanel::kTemplatePath});
  if (panel) panel->Init();
  return panel;
}

// Passing a texture is what selects the picture variant; the caller has checked by then that the
// download gave one.
HolidayClanRewardPanel* PanelFactory::CreateHolidayClanRewardPanel(
    std::shared_ptr<const platform::Texture> texture) {
  HolidayClanRewardPanel* panel =
      Open<HolidayClanRewardPanel>({.path = HolidayClanRewardPanel::kTemplatePath});
  if (panel) panel->Init(std::move(texture));
  return panel;
}
