#include "tournaments/ui/ChallengeProgressionScreens.h"

#include <algorithm>
#include <climits>

#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Transform.h"
#include "rewards/ui/RewardListItem.h"
#include "server/ServerVarsModel.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/ui/TournamentScreens.h"
#include "ui/ZVToolTransform.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"

using platform::GameObject;

namespace {

using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;
using PanelKit::Show;

ChallengeTournamentModel* Model() {
  return ChallengeTournamentModel::instance();
}

void ClearChildren(GameObject* container) {
  if (!container) return;
  const std::vector<platform::Transform*> children = container->transform()->children();
  for (platform::Transform* child : children) {
    GameObject::Destroy(child->gameObject());
  }
}

std::string RewardText(const RewardClass* reward) {
  return reward && reward->RewardString ? *reward->RewardString : std::string();
}

}  // namespace

bool ChallengeProgressionFeatureOn(const ChallengeTournamentInfo& info) {
  DateTime start = DateTime::MinValue;
  if (!DateTime::TryParse(ServerVarsModel::challengeTournamentProgressionRewardsStartDate, start)) {
    start = DateTime::MinValue;
  }
  return info.TournamentEndDate() >= start ||
         (info.JoinTimeLeft().TotalSeconds() > 0 && ZVTime::currentTimeUTC() >= start);
}

// ---- the block on the pages ----

void ChallengeTournamentProgressionInfo::Start() {
  if (platform::Button* b = allRewardsButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      PlayTap();
      if (info) {
        PanelFactory::CreateChallengeTournamentPrizesPanel(
            *info, ChallengeTournamentPrizesPanel::PrizeTab::Progression);
      }
    }));
  }
  if (LocalizationModel* loc = LocalizationModel::instance) {
    connections_.push_back(loc->LanguageChangedDelegate.Connect([this](Language) { SetTexts(); }));
  }
}

void ChallengeTournamentProgressionInfo::OnDestroy() {
  connections_.clear();
}

void ChallengeTournamentProgressionInfo::Init() {
  ChallengeTournamentModel* m = Model();
  info.reset();
  shownReward.clear();
  if (m) info = m->UncollectedInfo ? m->UncollectedInfo : m->CurrentInfo;
  if (!m || !info) {
    Show(progressionGroup, false);
    return;
  }
  isEarnUpTo = !info->HasJoinedTournament();
  const int stage = m->LeaderboardPlayerSelf && !isEarnUpTo ? m->LeaderboardPlayerSelf->currentStage : INT_MAX;
  std::optional<RewardClass> prize = m->GetProgressionPrize(*info, stage);
  if (!prize && info->TournamentEndDate() >= ZVTime::currentTimeUTC()) {
    isEarnUpTo = true;
    prize = m->GetProgressionPrize(*info, INT_MAX);
  }
  Show(progressionGroup, prize.has_value() && ChallengeProgressionFeatureOn(*info));
  ClearChildren(progressionRewardListContainer.Get());
  if (prize) {
    shownReward = RewardText(&*prize);
    for (size_t i = 0; i < prize->RewardTypes.size(); ++i) {
      RewardListItem* tile = RewardListItem::Create(progressionRewardListContainer.Get(),
                                                    {1.2f * static_cast<float>(i), 0, -0.1f});
      tile->Init(prize->RewardTypes[i], prize->RewardValues[i].value_or(""),
                 prize->RewardItemIDs[i].value_or(""), true, RewardListItem::IconType::ForceRegular,
                 false, 0);
      // With the panel: a panel opened over this one covers the tile; made after the panel
      // took its layer, it joins it too, or the world's camera draws it far below the screen.
      ZVTool::SetLayerRecursively(tile->gameObject(), progressionRewardListContainer.Get()->layer());
      PanelTemplates::DrawWithPanel(tile->gameObject());
    }
  }
  SetTexts();
}

void ChallengeTournamentProgressionInfo::SetTexts() {
  SetText(rankText, L(isEarnUpTo ? "CT_PROGRESSIVE_EARN_UP_TO" : "CT_PROGRESSIVE_YOU_EARNED"));
  SetText(allRewardsText, L("CT_PROGRESSION_ALL_REWARDS_BUTTON"));
}

// ---- the progression list ----

std::vector<ProgressionRowView> ChallengeTournamentProgressionPrizesList::Layout(
    const ChallengeTournamentInfo& record, int stage, int& currentRow, float& fill) {
  std::vector<ProgressionRowView> out;
  currentRow = -1;
  fill = 0;
  ChallengeTournamentModel* m = Model();
  if (!m) return out;
  std::vector<ChallengeTournamentProgressionReward> rows =
      m->GetProgressionRewards(record.TourneyId.value_or(""));
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.Stage > b.Stage; });
  const int n = static_cast<int>(rows.size());
  if (n == 0) return out;
  double upper = stage;
  double lower = record.StartingStage;
  int reached = 0;
  for (int i = 0; i < n; ++i) {
    const auto& row = rows[static_cast<size_t>(i)];
    ProgressionRowView view;
    view.level = n - i;
    view.stage = row.Stage;
    view.reward = RewardText(row.GetReward(record.prizeType));
    if (stage >= row.Stage) {
      ++reached;
      if (reached == 1) {
        if (!out.empty()) {
          out.back().next = true;
          upper = out.back().stage;
        }
        lower = row.Stage;
        currentRow = i;
      }
      view.completed = reached == 1;
      view.disabled = reached > 1;
    }
    out.push_back(std::move(view));
  }
  if (reached == 0) {
    out.back().next = true;
    currentRow = n - 1;
    upper = out.back().stage;
  }
  const double span = std::max(upper - lower, 1.0);
  fill = static_cast<float>(
      std::clamp(static_cast<double>(reached) / n + ((stage - lower) / span) / n, 0.0, 1.0));
  return out;
}

void ChallengeTournamentProgressionPrizesList::Init(const ChallengeTournamentInfo& record) {
  Info = record;
  ChallengeTournamentModel* m = Model();
  int stage = m && m->LeaderboardPlayerSelf ? m->LeaderboardPlayerSelf->currentStage : 1;
  if (ChallengeTournamentModel::IsInChallengeMode) {
    if (StageLogicController* battle = StageLogicController::instance()) {
      stage = std::max(stage, battle->currentStage);
    }
  }
  if (!record.HasJoinedTournament()) stage = 1;
  SetText(stageValue, std::to_string(stage));
  SetText(yourStageText, L("PROGRESSIVE_REWARD_YOUR_STAGE"));
  SetText(bottomDescText, L("PROGRESSIVE_REWARD_BOTTOM_DESC"));
  rows = Layout(record, stage, currentReward, fill);
  GameObject* container = progressionRewardListContainer.Get();
  ClearChildren(container);
  if (container) {
    for (size_t i = 0; i < rows.size(); ++i) {
      const ProgressionRowView& row = rows[i];
      std::string line = ZVTool::Format(L("PROGRESSIVE_REWARD_LEVEL"), row.level) + "  " +
                         ZVTool::Format(L("PROGRESSIVE_REWARD_STAGE"), row.stage / 1000.0) + "  " + row.reward;
      if (row.disabled) line = "<#B9B9C1>" + line + "</color>";
      if (row.completed) line += " <sprite name=checkmark>";
      if (row.next) line = "> " + line;
      PanelKit::AddText(container, "Row" + std::to_string(i), {0, -0.34f * static_cast<float>(i), -0.1f},
                        {5.0f, 0.3f}, 0.14f)
          ->SetText(line);
    }
  }
  if (GameObject* bar = progressionValue.Get()) bar->transform()->SetLocalScale({1, fill, 1});
}

// ---- the prizes panel ----

void ChallengeTournamentPrizesPanel::Awake() {
  PanelScript::Awake();
  if (platform::Button* b = regularTab.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      PlayTap();
      ShowTab(PrizeTab::Regular);
    }));
  }
  if (platform::Button* b = progressionTab.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      PlayTap();
      ShowTab(PrizeTab::Progression);
    }));
  }
}

void ChallengeTournamentPrizesPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void ChallengeTournamentPrizesPanel::Init(const ChallengeTournamentInfo& record, PrizeTab openTab) {
  info = record;
  ChallengeTournamentModel* m = Model();
  SetTitle(m && m->IsSuper() ? "CHALLENGE_TOURNAMENT_SUPER" : "CHALLENGE_TOURNAMENT");
  SetText(headerText, std::string(ZVConst::COLORHEX_TEXT_LIGHT_BLUE) + "<size=120%>" + L("PRIZE_LIST") +
                          "</size></color>\n" + L("PRIZE_LIST_DESC_CT"));
  GameObject* container = prizeRowContainer.Get();
  ClearChildren(container);
  shownRanges.clear();
  if (m && container) {
    int index = 0;
    for (const PrizeInfo& row : m->GetPrizeList(record.prizeType)) {
      // A shared first place is told apart only on the board.
      if (row.startRank == 1 && row.endRank == 1) continue;
      const float x = index % 2 == 0 ? -1.4f : 1.4f;
      const float y = -1.55f * static_cast<float>(index / 2);
      TournamentRewardItem* item =
          TournamentRewardItem::Build(container, "Prize" + std::to_string(index), {x, y, 0}, {.width = 2.7f});
      const std::string range = TournamentRewardItem::RankText(row);
      item->SetTexts("", range, row, PrizeSource::ChallengeTournamentReward);
      shownRanges.push_back(range);
      ++index;
    }
  }
  if (ChallengeTournamentProgressionPrizesList* list = progressionPrizesList.Get()) list->Init(record);
  const bool featureOn = ChallengeProgressionFeatureOn(record);
  Show(tabs, featureOn);
  ShowTab(featureOn ? openTab : PrizeTab::Regular);
}

void ChallengeTournamentPrizesPanel::ShowTab(PrizeTab openTab) {
  tab = openTab;
  Show(regularPage, openTab == PrizeTab::Regular);
  if (auto* list = progressionPrizesList.Get()) list->gameObject()->SetActive(openTab == PrizeTab::Progression);
}
