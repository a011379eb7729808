/*
 * Builds and redraws the ranking block of the event screen, the ranking tab of the help panel and
 * the badge strip. A static builder creates each one's objects and fills its handles; Awake then
 * subscribes to the models. The block and the tab draw first in Start and again on each ranking
 * update, reading the shared SeasonRankingModel afresh rather than keeping a copy. The strip
 * instead keeps the row given to Init and redraws from that. Position 0 means unranked throughout,
 * and positions from 1 on map to list elements from 0 on.
 */
#include "events/holiday/ui/SeasonRankingScreens.h"

#include "data/LocalizationModel.h"
#include "events/holiday/HolidayEventModel.h"
#include "events/holiday/HolidayEventVisualData.h"
#include "events/holiday/SeasonRankingModel.h"
#include "events/holiday/ui/HolidayInfoPanels.h"
#include "events/holiday/ui/SeasonBadgeScreens.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/SpriteCollection.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"

namespace {

using PanelKit::AddGroup;
using PanelKit::AddText;
using PanelKit::L;
using PanelKit::SetText;
using platform::GameObject;

constexpr const char* kLog = "SeasonRanking";
constexpr const char* kCollection = "HolidayEventCollection";

// The badge ranks: Bronze, Silver, Gold, Platinum.
constexpr int kBadgeRanks = 4;

// May be null, so callers test the result before using it.
SeasonRankingModel* Ranking() {
  return SeasonRankingModel::instance();
}

// Language changes and every ranking update call `refresh`.
void Listen(std::vector<platform::Connection>& connections, const std::function<void()>& refresh) {
  // Each connection is made only if its model exists at the time of the call; one created later is
  // not picked up. The callbacks hold `refresh`, which usually captures a component, so the owner
  // must clear `connections` when it is destroyed.
  if (LocalizationModel::instance != nullptr) {
    connections.push_back(
        LocalizationModel::instance->LanguageChangedDelegate.Connect([refresh](Language) { refresh(); }));
  }
  if (SeasonRankingModel* ranking = Ranking()) {
    connections.push_back(ranking->InfoUpdatedDelegate.Connect([refresh] { refresh(); }));
  }
}

// A plain tinted box with no picture of its own; the caller may give it a sprite later. It takes
// the panel sorting order so that it is ordered with the rest of the panel.
platform::Sprite* AddBox(GameObject* parent, const std::string& name, platform::Vector3 at,
                         platform::Vector2 size, platform::Color tint) {
  GameObject* go = AddGroup(parent, name, at);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->size = size;
  sprite->color = tint;
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return sprite;
}

}  // namespace

std::string SeasonRankingCurrencySprite() {
  HolidayEventModel* holiday = HolidayEventModel::instance();
  // Both the model and its look may be absent; the texts that insert the sprite then get an empty
  // string.
  const HolidayEventVisualData* look = holiday ? holiday->LoadVisualData() : nullptr;
  return look ? look->currencyTextSprite : std::string();
}

// ---- the event screen's block ----

void SeasonRankingHeader::Awake() {
  if (platform::Button* b = detailsButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { OnDetails(); }));
  }
  // A new language changes the words but not which area shows, so the texts alone are redrawn. A
  // ranking update can change both and goes through Refresh.
  if (LocalizationModel::instance != nullptr) {
    connections_.push_back(LocalizationModel::instance->LanguageChangedDelegate.Connect(
        [this](Language) { RefreshTexts(); }));
  }
  if (SeasonRankingModel* ranking = Ranking()) {
    connections_.push_back(ranking->InfoUpdatedDelegate.Connect([this] { Refresh(); }));
  }
}

void SeasonRankingHeader::Start() {
  // Awake only subscribes, so this is the first drawing; without it both areas would stay visible
  // until the next ranking update.
  Refresh();
}

void SeasonRankingHeader::OnDestroy() {
  // The handlers capture `this`, so they must not outlive the component.
  connections_.clear();
}

void SeasonRankingHeader::Refresh() {
  SeasonRankingModel* ranking = Ranking();
  // Without a ranking model the player counts as unranked and the locked area shows.
  const bool ranked = ranking && ranking->IsAboveMinRank();
  PanelKit::Show(unlockedArea, ranked);
  PanelKit::Show(lockedArea, !ranked);
  RefreshTexts();
}

// Fills the labels of both areas, the hidden one included, so either can be shown with current
// texts.
void SeasonRankingHeader::RefreshTexts() {
  SetText(lockedTitle, L("SEASON_RANKING"));
  SetText(lockedDesc,
          LocalizationModel::GetLocalizedStringFormat("SEASON_RANKING_UNLOCK_DESC", SeasonRankingCurrencySprite()));
  SetText(unlockedTitle, L("SEASON_RANKING"));
  SetText(unlockedDesc, L("YOUR_RANKING"));
  SetText(rankingPercentTitleText, L("TOP"));
  SetText(detailsButtonText, L("SEE_DETAILS"));
  SeasonRankingModel* ranking = Ranking();
  // Without a model the percentile falls back to 1.0, the far end from the top.
  SetText(rankingPercentText, SeasonRankingModel::GetPercentString(ranking ? ranking->CurrentPercentileRank : 1.0f));
}

void SeasonRankingHeader::OnDetails() {
  PanelKit::PlayTap();
  PanelFactory::CreateHolidayEventHelpPanel(1);
}

SeasonRankingHeader* SeasonRankingHeader::Create(GameObject* parent, platform::Vector3 at) {
  if (!parent) return nullptr;
  // Awake connects detailsButton, which is assigned only near the end of this method, so Awake has
  // to wait until the scope ends.
  platform::DeferAwakeScope defer;
  GameObject* go = AddGroup(parent, "SeasonRankingHeader", at);
  auto* header = go->AddComponent<SeasonRankingHeader>();
  GameObject* locked = AddGroup(go, "Locked");
  header->lockedArea = locked;
  header->lockedTitle = AddText(locked, "Title", {-0.9f, 0.12f, -0.1f}, {3.2f, 0.26f}, 0.15f);
  header->lockedDesc = AddText(locked, "Description", {-0.9f, -0.14f, -0.1f}, {3.2f, 0.26f}, 0.11f);
  GameObject* unlocked = AddGroup(go, "Unlocked");
  header->unlockedArea = unlocked;
  header->unlockedTitle = AddText(unlocked, "Title", {-1.4f, 0.12f, -0.1f}, {2.2f, 0.26f}, 0.15f);
  header->unlockedDesc = AddText(unlocked, "Description", {-1.4f, -0.14f, -0.1f}, {2.2f, 0.26f}, 0.11f);
  header->rankingPercentTitleText = AddText(unlocked, "PercentTitle", {0.15f, 0.12f, -0.1f}, {0.9f, 0.24f}, 0.11f);
  header->rankingPercentText = AddText(unlocked, "Percent", {0.15f, -0.14f, -0.1f}, {0.9f, 0.3f}, 0.16f);
  // The button hangs on the block itself, not on either area, so the details can be opened while
  // the ranking is still locked.
  GameObject* button = PanelTemplates::AddButton(go, "Details", {1.75f, 0, -0.1f}, {1.3f, 0.42f},
                                                 platform::Color{0.25f, 0.5f, 0.95f, 1});
  header->detailsButton = button->GetComponent<platform::Button>();
  header->detailsButtonText = button->GetComponentInChildren<RichTextLabel>();
  if (RichTextLabel* caption = header->detailsButtonText.Get()) caption->label()->fontSize = 0.17f;
  return header;
}

// ---- the help panel's ranking tab ----

void SeasonRankingHelpSubpanel::Awake() {
  Listen(connections_, [this] { Refresh(); });
}

void SeasonRankingHelpSubpanel::Start() {
  Refresh();
}

void SeasonRankingHelpSubpanel::OnDestroy() {
  connections_.clear();
}

void SeasonRankingHelpSubpanel::Refresh() {
  SeasonRankingModel* ranking = Ranking();
  const SeasonRankingInfo::PositionInfo* current = ranking ? ranking->GetCurrentPositionInfo() : nullptr;
  // Returns before the first text is written, so the tab never mixes old and new values.
  if (!current) {
    platform::LogError(kLog, "Null PositionInfo for season ranking!");
    return;
  }
  SetText(descriptionText, L("SEASON_RANKING_HELP_DESC"));
  SetText(percentTitleText, L("SEASON_RANK_CURRENT_POSITION"));
  SetText(percentText, SeasonRankingModel::GetPercentString(ranking->CurrentPercentileRank));
  const int index = current->PositionIndex;
  // Exactly one of the two containers shows. They share one place on the page, so showing both
  // would overlap them.
  PanelKit::Show(unrankedMessageContainer, index == 0);
  PanelKit::Show(percentRankContainer, index != 0);
  SetText(unrankedMessageText, LocalizationModel::GetLocalizedStringFormat("SEASON_RANK_COLLECT_MORE_DESC",
                                                                            SeasonRankingCurrencySprite()));
  // Position 2 takes element 1, "seasonRankBackground2". A position beyond the names, such as 5
  // with four of them, is logged and the earlier background stays.
  if (index > 0) {
    if (index <= static_cast<int>(percentBackgroundSpriteNames.size())) {
      if (platform::Sprite* background = percentBackground.Get()) {
        background->SetSprite(platform::SpriteCollection::Get(kCollection),
                              percentBackgroundSpriteNames[static_cast<size_t>(index - 1)]);
      }
    } else {
      platform::LogError(kLog, ZVTool::Format("SeasonRankingHelpSubpanel - Could not find sprite for position index {0}",
                                              index));
    }
  }
  const std::vector<SeasonRankingInfo::PositionInfo>& rows = ranking->AllPositionInfos();
  // Item k shows row k + 1, which skips the lowest position: with five rows the last item, k = 3,
  // takes rows[4]. With fewer rows the loop stops early and the remaining items keep their
  // content. Comparing k + 1 with the size also covers an empty list, where size - 1 would wrap
  // around.
  for (size_t k = 0; k < rankingHelpItems.size(); ++k) {
    if (k + 1 >= rows.size()) break;
    const SeasonRankingInfo::PositionInfo& row = rows[k + 1];
    if (SeasonRankingPositionItem* item = rankingHelpItems[k].Get()) {
      // The flag marks the player's own row. At position 0 no row from 1 on matches, so none is
      // marked.
      item->Init(row, row.PositionIndex == index);
    }
  }
}

SeasonRankingHelpSubpanel* SeasonRankingHelpSubpanel::Build(GameObject* page) {
  if (!page) return nullptr;
  platform::DeferAwakeScope defer;
  auto* tab = page->AddComponent<SeasonRankingHelpSubpanel>();
  tab->descriptionText = AddText(page, "Description", {0, 2.5f, -0.1f}, {5.2f, 0.7f}, 0.14f);
  tab->percentTitleText = AddText(page, "PercentTitle", {-1.2f, 1.85f, -0.1f}, {2.6f, 0.3f}, 0.15f);
  GameObject* rankBox = AddGroup(page, "PercentRank", {1.4f, 1.85f, 0});
  tab->percentRankContainer = rankBox;
  tab->percentBackground = AddBox(rankBox, "Background", {0, 0, -0.05f}, {1.6f, 0.42f},
                                  platform::Color{0.3f, 0.3f, 0.4f, 1});
  tab->percentText = AddText(rankBox, "Percent", {0, 0, -0.1f}, {1.5f, 0.36f}, 0.18f);
  GameObject* unranked = AddGroup(page, "Unranked", {1.4f, 1.85f, 0});
  tab->unrankedMessageContainer = unranked;
  tab->unrankedMessageText = AddText(unranked, "Message", {0, 0, -0.1f}, {2.6f, 0.4f}, 0.12f);
  for (int k = 0; k < kBadgeRanks; ++k) {
    // The number in the name is the position, which is what lets Refresh look it up with index -
    // 1.
    tab->percentBackgroundSpriteNames.push_back("seasonRankBackground" + std::to_string(k + 1));
    // The highest rank on top.
    const float y = 1.05f - 1.05f * static_cast<float>(kBadgeRanks - 1 - k);
    // Platinum, k = 3, lands at y = 1.05 and Bronze, k = 0, at 1.05 - 3.15 = -2.1. Items are still
    // pushed from Bronze up, the order Refresh relies on.
    tab->rankingHelpItems.push_back(
        SeasonRankingPositionItem::Create(page, "Rank" + std::to_string(k + 1), {0, y, 0}));
  }
  return tab;
}

// ---- the badge strip ----

void SeasonRankingBadgeView::Awake() {
  if (LocalizationModel::instance != nullptr) {
    language_ = LocalizationModel::instance->LanguageChangedDelegate.Connect([this](Language) {
      // Before a successful Init there is no row to draw, so a language change is ignored.
      if (initialised_) RefreshTexts();
    });
  }
}

void SeasonRankingBadgeView::OnDestroy() {
  language_.Disconnect();
}

void SeasonRankingBadgeView::Init(const SeasonRankingInfo::PositionInfo& row) {
  const int groups = static_cast<int>(badgeGroups.size());
  // The check comes before anything is stored, so after a refused row the strip still shows the
  // last accepted one. With four groups 0 and 5 are both refused.
  if (row.PositionIndex == 0 || row.PositionIndex > groups) {
    platform::LogError(kLog, ZVTool::Format("Cannot initialize season badge view with index: {0}. Number of badges: {1}.",
                                            row.PositionIndex, groups));
    return;
  }
  positionInfo = row;
  initialised_ = true;
  RefreshTexts();
}

void SeasonRankingBadgeView::RefreshTexts() {
  for (size_t k = 0; k < badgeGroups.size(); ++k) {
    // Groups count from 0 and positions from 1: position 3 shows group 2 and hides the others.
    const bool shown = static_cast<int>(k) + 1 == positionInfo.PositionIndex;
    PanelKit::Show(badgeGroups[k], shown);
    // Bronze, k = 0, shows its badge without the two labels.
    const bool labelled = shown && k > 0;
    // The label lists are separate from the groups and may be shorter, so each is checked on its
    // own.
    if (k < badgeTopText.size()) {
      if (RichTextLabel* top = badgeTopText[k].Get()) {
        top->gameObject()->SetActive(labelled);
        if (labelled) top->SetText(L("TOP"));
      }
    }
    if (k < badgePercentText.size()) {
      if (RichTextLabel* percent = badgePercentText[k].Get()) {
        percent->gameObject()->SetActive(labelled);
        // This is the percentile of the row, not the player's own standing.
        if (labelled) percent->SetText(ZVTool::GetPercentString(positionInfo.Percentile));
      }
    }
  }
}

SeasonRankingBadgeView* SeasonRankingBadgeView::Create(GameObject* parent, platform::Vector3 at) {
  if (!parent) return nullptr;
  platform::DeferAwakeScope defer;
  GameObject* go = AddGroup(parent, "SeasonRankingBadgeView", at);
  auto* view = go->AddComponent<SeasonRankingBadgeView>();
  // Each pass adds one element to all three lists, which keeps the same index on the same rank.
  for (int k = 0; k < kBadgeRanks; ++k) {
    GameObject* group = AddGroup(go, "Badge" + std::to_string(k + 1));
    auto* sprite = group->AddComponent<platform::Sprite>();
    sprite->SetSprite(platform::SpriteCollection::Get(kCollection), "seasonBadge" + std::to_string(k + 1));
    sprite->size = {0.9f, 0.9f};
    sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
    view->badgeTopText.push_back(AddText(group, "Top", {0, 0.6f, -0.1f}, {0.9f, 0.22f}, 0.11f));
    view->badgePercentText.push_back(AddText(group, "Percent", {0, -0.6f, -0.1f}, {0.9f, 0.24f}, 0.13f));
    // No badge shows until Init picks one.
    group->SetActive(false);
    view->badgeGroups.push_back(group);
  }
  return view;
}
