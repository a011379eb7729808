/*
 * Builds and runs the panel that lists the event's boards and shows the rewards of one of them.
 * The template function makes the frame, the empty reward holder and the scroll list; Init then
 * adds a row per board from the model. A tap on a row raises its SelectionChange, which the panel
 * answers by moving the outline and rebuilding the reward items. Init needs the holders the
 * template sets, so the factory passes it to Open to run on the finished panel.
 */
#include "events/holiday/bomb_board/ui/BombGameLevelRewards.h"

#include <algorithm>
#include <string>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/RectTransform.h"
#include "profile/PlayerValueLeaderboardRow.h"
#include "rewards/ui/RewardListItem.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/ZVToolTransform.h"

namespace {

using PanelKit::AddGroup;
using PanelKit::AddText;
using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;
using platform::GameObject;

constexpr float kListWidth = 4.6f;
// What the column shows at once: with rows 0.82 apart, 5.5 / 0.82 is about 6.7 rows before the
// list has to scroll.
constexpr float kListHeight = 5.5f;
constexpr float kRowStep = 0.82f;
constexpr float kRewardStep = 0.95f;

BombGameEventModel* Model() {
  return BombGameEventModel::instance();
}

platform::Sprite* AddPicture(GameObject* parent, const std::string& name, platform::Vector3 at, platform::Vector2 size) {
  GameObject* go = AddGroup(parent, name, at);
  auto* look = go->AddComponent<platform::Sprite>();
  look->size = size;
  look->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return look;
}

// A row: a tinted bar that takes the tap, the board's number, its chest and the gold frame.
BombGameLevelRewardListItem* BuildRow(GameObject* parent, int index) {
  // Rows hang down from the top of the content, half a step in: row 0 sits at -0.41 and row 1 at
  // -1.23. ScrollToDisplay reads this y back as the row's depth.
  GameObject* go = AddGroup(parent, "BombGameLevelRewardListItem",
                            {0, -kRowStep * (static_cast<float>(index) + 0.5f), -0.1f});
  auto* row = go->AddComponent<BombGameLevelRewardListItem>();
  GameObject* frame = PanelTemplates::AddButton(go, "SelectedOutline", {0, 0, 0.02f}, {kListWidth - 0.04f, kRowStep - 0.02f},
                                                ZVConst::COLOR_MASTER_TIER_GOLD);
  // The button helper serves here for its look alone; its button is disabled so that the tap is
  // left to the bar.
  if (auto* b = frame->GetComponent<platform::Button>()) b->SetEnabled(false);
  row->selectedOutline = frame;
  GameObject* bar = PanelTemplates::AddButton(go, "Background", {0, 0, 0.01f}, {kListWidth - 0.16f, kRowStep - 0.12f},
                                              PlayerValueLeaderboardRow::COLOR_1[index % 2]);
  row->selectedButton = bar->GetComponent<platform::Button>();
  row->levelText = AddText(go, "Level", {-1.2f, 0, -0.03f}, {1.8f, 0.4f}, 0.17f);
  row->displayImage = AddPicture(go, "Chest", {1.3f, 0, -0.03f}, {0.62f, 0.62f});
  return row;
}

// The title with the event's icon, a line, the picked board's rewards and the column of boards.
GameObject* BuildLevelRewardPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("BombGameLevelRewardPanel", parent);
  auto* panel = root->AddComponent<BombGameLevelRewardPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.2f, 8.6f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->panelIcon = AddPicture(box, "PanelIcon", {-2.05f, 3.8f, -0.1f}, {0.6f, 0.6f});
  panel->chestDescrLabel = AddText(box, "ChestDescr", {0, 3.2f, -0.1f}, {4.6f, 0.5f}, 0.14f);
  GameObject* rewards = PanelTemplates::AddButton(box, "RewardsBand", {0, 2.3f, -0.05f}, {4.8f, 1.1f},
                                                  PlayerValueLeaderboardRow::COLOR_1[1]);
  if (auto* b = rewards->GetComponent<platform::Button>()) b->SetEnabled(false);
  panel->rewardListHolder = AddGroup(box, "RewardList", {0, 2.35f, -0.1f});
  PanelKit::ScrollList list =
      PanelKit::AddVerticalScrollList(box, "Levels", {0, 1.55f - kListHeight / 2, -0.1f}, {kListWidth, kListHeight});
  // The content starts as tall as the view; Init stretches it once the number of boards is known.
  list.contentRect->sizeDelta = {kListWidth, kListHeight};
  panel->scrollRect = list.view;
  panel->levelRewardListHolder = list.content;
  return root;
}

// Registered while the program loads, under the same path the factory gives to Open.
const platform::TemplateRegistration kLevelRewards(BombGameLevelRewardPanel::kTemplatePath, &BuildLevelRewardPanel);

}  // namespace

// ---- a board's row ----

void BombGameLevelRewardListItem::Start() {
  // BuildRow sets selectedButton after adding the component, so the click is connected here, once
  // the handle is filled.
  if (platform::Button* button = selectedButton.Get()) click_ = button->onClick.Connect([this] { OnSelected(); });
}

void BombGameLevelRewardListItem::OnDestroy() { click_.Disconnect(); }

// boardNumber counts from 0 and is what SelectionChange sends; the label shows it one higher, so
// board 0 reads as 1.
void BombGameLevelRewardListItem::Init(int boardNumber, const BombGameLevelInfo& level, bool selected) {
  Info = level;
  Level = boardNumber;
  SetOutline(selected);
  BombGameEventModel* m = Model();
  if (platform::Sprite* image = displayImage.Get()) {
    const std::string collection = m ? m->GetVisualData().collection : std::string("BombGameCollection");
    image->SetSprite(platform::SpriteCollection::Get(collection), "BombChest" + std::to_string(level.chestIconIndex));
    // A board already won shows its chest faded.
    const bool won = m && boardNumber < m->CurrentBoardNumber;
    // With CurrentBoardNumber at 2, boards 0 and 1 get 0.3, the board being played and the later
    // ones 1.
    image->color = {1, 1, 1, won ? 0.3f : 1.0f};
  }
  SetText(levelText, LocalizationModel::GetLocalizedStringFormat("BOMB_GAME_LEVEL_REWARD_BOARD", boardNumber + 1));
}

void BombGameLevelRewardListItem::SetOutline(bool shown) { PanelKit::Show(selectedOutline, shown); }

void BombGameLevelRewardListItem::OnSelected() {
  PlayTap();
  // The row does not frame itself: the row that loses the frame must change too, so the panel sets
  // both.
  SelectionChange.Invoke(Level);
}

// ---- the panel ----

void BombGameLevelRewardPanel::UpdateLanguage(Language language) {
  SetText(chestDescrLabel, L("BOMB_GAME_EVENT_PRIZE_PANEL_DESCR"));
  PanelScript::UpdateLanguage(language);
}

// Adds rows without clearing earlier ones, so it is to run once per panel.
void BombGameLevelRewardPanel::Init() {
  BombGameEventModel* m = Model();
  GameObject* list = levelRewardListHolder.Get();
  SetText(chestDescrLabel, L("BOMB_GAME_EVENT_PRIZE_PANEL_DESCR"));
  if (!m || !list) return;
  for (int b = 0; b < m->LevelCount(); ++b) {
    BombGameLevelRewardListItem* row = BuildRow(list, b);
    ZVTool::SetLayerRecursively(row->gameObject(), list->layer());
    PanelTemplates::DrawWithPanel(row->gameObject());
    // The lambda holds a bare `this`, so the connection is kept for OnDestroy to cut.
    rows_.push_back(row->SelectionChange.Connect([this](int picked) { OnSelectionChange(picked); }));
    row->Init(b, m->levelInfos[static_cast<size_t>(b)], b == m->CurrentBoardNumber);
    levelRewards.emplace_back(row);
  }
  if (auto* rect = list->GetComponent<platform::RectTransform>()) {
    // Not shorter than the view: 5 boards need 4.1 and get 5.5, 10 boards need 8.2 and get that.
    rect->sizeDelta = {kListWidth, std::max(kRowStep * static_cast<float>(m->LevelCount()), kListHeight)};
  }
  if (platform::Sprite* icon = panelIcon.Get()) {
    icon->SetSprite(platform::SpriteCollection::Get(m->GetVisualData().collection), "iconBombGameEvent");
  }
  RefreshIndvLevelDisplay(m->CurrentBoardNumber);
  Invoke("ScrollToSelected", 0.2f, [this] { ScrollToSelected(); });
}

void BombGameLevelRewardPanel::RefreshIndvLevelDisplay(int boardNumber) {
  for (const auto& handle : indvLevelRewards) {
    // Destroyed at once, so the old items are gone before the new ones take their places under the
    // same holder. This comes before the checks below, so a board that does not exist leaves the
    // holder empty.
    if (RewardListItem* item = handle.Get()) GameObject::DestroyImmediate(item->gameObject());
  }
  indvLevelRewards.clear();
  BombGameEventModel* m = Model();
  GameObject* holder = rewardListHolder.Get();
  const BombGameLevelInfo* level = m ? m->GetLevelInfo(boardNumber) : nullptr;
  if (!level || !holder) return;
  const RewardClass& reward = level->rewardString;
  // Centres the items on the holder: two stand at -0.475 and 0.475, three at -0.95, 0 and 0.95.
  // The max keeps the unsigned size from wrapping round when the list is empty.
  const float first = -0.5f * kRewardStep * static_cast<float>(std::max<size_t>(reward.RewardTypes.size(), 1) - 1);
  for (size_t k = 0; k < reward.RewardTypes.size(); ++k) {
    RewardListItem* item = RewardListItem::Create(holder, {first + kRewardStep * static_cast<float>(k), 0, -0.1f});
    if (!item) continue;
    // The three lists are read in step, so values and item ids must be at least as long as the
    // types; an entry without a value is passed as empty text.
    item->Init(reward.RewardTypes[k], reward.RewardValues[k].value_or(""), reward.RewardItemIDs[k].value_or(""));
    item->SetRewardCountVisible(true);
    item->SetRewardNameTextVisible(false);
    ZVTool::SetLayerRecursively(item->gameObject(), holder->layer());
    PanelTemplates::DrawWithPanel(item->gameObject());
    indvLevelRewards.emplace_back(item);
  }
}

void BombGameLevelRewardPanel::OnSelectionChange(int boardNumber) {
  // Sets the outline of every row, so the earlier pick need not be remembered.
  for (const auto& handle : levelRewards) {
    if (BombGameLevelRewardListItem* row = handle.Get()) row->SetOutline(row->Level == boardNumber);
  }
  RefreshIndvLevelDisplay(boardNumber);
}

void BombGameLevelRewardPanel::ScrollToSelected() {
  BombGameEventModel* m = Model();
  if (!m || m->CurrentBoardNumber < 0 || m->CurrentBoardNumber >= static_cast<int>(levelRewards.size())) return;
  if (BombGameLevelRewardListItem* row = levelRewards[static_cast<size_t>(m->CurrentBoardNumber)].Get()) {
    ScrollToDisplay(*row);
  }
}

void BombGameLevelRewardPanel::ScrollToDisplay(const BombGameLevelRewardListItem& row) {
  platform::ScrollView* view = scrollRect.Get();
  GameObject* list = levelRewardListHolder.Get();
  auto* rect = list ? list->GetComponent<platform::RectTransform>() : nullptr;
  if (!view || !rect) return;
  const float room = rect->sizeDelta.y - kListHeight;
  if (room <= 0) return;
  // The row in the middle of the column, as far as the column goes.
  const float depth = -row.transform()->localPosition().y;
  // 1 is the top and 0 the bottom. With 12 boards the content is 9.84 and the room 4.34; row 6 at
  // depth 5.33 gives 1 - 2.58 / 4.34, about 0.41. Row 0 would give about 1.54 and is held at 1.
  view->SetVerticalNormalizedPosition(std::clamp(1.0f - (depth - 0.5f * kListHeight) / room, 0.0f, 1.0f));
}

void BombGameLevelRewardPanel::OnDestroy() {
  for (platform::Connection& c : rows_) c.Disconnect();
  rows_.clear();
  PanelScript::OnDestroy();
}

BombGameLevelRewardPanel* PanelFactory::CreateBombGameLevelRewardPanel() {
  return Open<BombGameLevelRewardPanel>(
      {.path = BombGameLevelRewardPanel::kTemplatePath, .title = "BOMB_GAME_LEVEL_REWARD_PRIZES_PANEL"},
      [](BombGameLevelRewardPanel& panel) { panel.Init(); });
}
