#include "raid/cards/ui/RaidCardResearchPanel.h"

#include <algorithm>
#include <string>

#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "player/model/PlayerModel.h"
#include "raid/cards/RaidCardResearchModel.h"
#include "ui/PanelFactory.h"
#include "ui/PanelTemplates.h"

namespace {

using platform::GameObject;
using platform::Handle;

constexpr platform::Color kButtonTint{0.2f, 0.45f, 0.85f, 1};

GameObject* Build(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("RaidCardResearchPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<RaidCardResearchPanel>();
  PanelTemplates::Parts parts;
  parts.description = false;
  parts.yesButton = false;
  // The corner's close button closes it; the bottom row is the points, reset and apply.
  parts.noButton = false;
  parts.size = {5.6f, 9.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // Two columns of twenty nodes: the node's text and its plus button.
  for (int i = 0; i < RaidCardResearchPanel::kMaxNodes; ++i) {
    const float x = i < 20 ? -1.4f : 1.4f;
    const float y = 3.6f - 0.34f * static_cast<float>(i % 20);
    panel->nodeTexts.emplace_back(PanelTemplates::AddLabel(box, "Node" + std::to_string(i), {x - 0.3f, y, -0.1f},
                                                           {2.2f, 0.3f}, 0.13f)
                                      ->GetComponent<RichTextLabel>());
    panel->plusButtons.emplace_back(
        PanelTemplates::AddButton(box, "Plus" + std::to_string(i), {x + 1.05f, y, -0.1f}, {0.3f, 0.3f}, kButtonTint)
            ->GetComponent<platform::Button>());
    if (auto* t = panel->plusButtons.back().Get()->gameObject()->GetComponentInChildren<RichTextLabel>()) t->SetText("+");
  }
  GameObject* apply = PanelTemplates::AddButton(box, "Apply", {1.85f, -3.9f, -0.1f}, {1.5f, 0.5f}, kButtonTint);
  panel->applyButton = apply->GetComponent<platform::Button>();
  if (auto* t = apply->GetComponentInChildren<RichTextLabel>()) t->SetText(LocalizationModel::GetLocalizedString("RAID_RESEARCH_APPLY"));
  GameObject* reset = PanelTemplates::AddButton(box, "Reset", {0, -3.9f, -0.1f}, {1.5f, 0.5f}, kButtonTint);
  panel->resetButton = reset->GetComponent<platform::Button>();
  if (auto* t = reset->GetComponentInChildren<RichTextLabel>()) t->SetText(LocalizationModel::GetLocalizedString("RAID_RESEARCH_RESET"));
  panel->pointsText =
      PanelTemplates::AddLabel(box, "Points", {-1.9f, -3.9f, -0.1f}, {1.5f, 0.5f}, 0.18f)->GetComponent<RichTextLabel>();
  return root;
}

const platform::TemplateRegistration kTemplate("Prefabs/RaidCardResearchPanel", Build);

}  // namespace

void RaidCardResearchPanel::Start() {
  PanelScript::Start();
  SetTitle("RAID_RESEARCH");
  nodeIds.clear();
  if (const RaidCardResearchModel* research = RaidCardResearchModel::instance()) {
    for (int id : research->researchOrder) {
      if (static_cast<int>(nodeIds.size()) < kMaxNodes) nodeIds.push_back(id);
    }
  }
  for (size_t i = 0; i < plusButtons.size(); ++i) {
    if (platform::Button* b = plusButtons[i].Get()) {
      connections_.push_back(b->onClick.Connect([this, i] {
        if (i >= nodeIds.size() || !CanStage(nodeIds[i])) return;
        ++staged_[nodeIds[i]];
        Refresh();
      }));
    }
  }
  if (platform::Button* b = resetButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      staged_.clear();
      Refresh();
    }));
  }
  if (platform::Button* b = applyButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      RaidCardResearchModel* research = RaidCardResearchModel::instance();
      if (!research || staged_.empty() || committing_) return;
      committing_ = true;
      Handle<RaidCardResearchPanel> self(this);
      // Accepted or refused, the staged levels go: the committed tree is the server's now.
      research->CommitResearch(staged_, [self](bool) {
        if (RaidCardResearchPanel* panel = self.Get()) {
          panel->committing_ = false;
          panel->staged_.clear();
          panel->Refresh();
        }
      });
    }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(player->currencies().RaidCardResearchPointsChangedDelegate.Connect([this](int, int) { Refresh(); }));
  }
  Refresh();
}

void RaidCardResearchPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

int RaidCardResearchPanel::StagedLevels(int researchID) const {
  auto it = staged_.find(researchID);
  return it == staged_.end() ? 0 : it->second;
}

int RaidCardResearchPanel::Level(int researchID) const {
  const RaidCardResearchModel* research = RaidCardResearchModel::instance();
  return (research ? research->GetResearchLevel(researchID) : 0) + StagedLevels(researchID);
}

int RaidCardResearchPanel::AvailablePoints() const {
  const PlayerModel* player = PlayerModel::instance();
  const RaidCardResearchModel* research = RaidCardResearchModel::instance();
  const int held = player ? player->currencies().raidCardResearchPoints() : 0;
  return held - (research ? research->StagedCost(staged_) : 0);
}

bool RaidCardResearchPanel::CanStage(int researchID) const {
  const RaidCardResearchModel* research = RaidCardResearchModel::instance();
  const RaidCardResearchInfo* info = research ? research->GetResearchInfo(researchID) : nullptr;
  if (!info || info->bonusType == BonusType::None || committing_) return false;
  for (int need : info->RequiredResearchID) {
    const RaidCardResearchInfo* prerequisite = research->GetResearchInfo(need);
    if (!prerequisite || Level(need) < prerequisite->MaxLevel) return false;
  }
  return Level(researchID) < info->MaxLevel && AvailablePoints() >= info->ResearchPointsPerLevel;
}

platform::Button* RaidCardResearchPanel::PlusButton(int researchID) const {
  for (size_t i = 0; i < nodeIds.size() && i < plusButtons.size(); ++i) {
    if (nodeIds[i] == researchID) return plusButtons[i].Get();
  }
  return nullptr;
}

void RaidCardResearchPanel::Refresh() {
  const RaidCardResearchModel* research = RaidCardResearchModel::instance();
  for (size_t i = 0; i < nodeTexts.size(); ++i) {
    const bool used = i < nodeIds.size();
    const RaidCardResearchInfo* info = used && research ? research->GetResearchInfo(nodeIds[i]) : nullptr;
    const bool shown = info && info->bonusType != BonusType::None;
    if (RichTextLabel* t = nodeTexts[i].Get()) {
      t->gameObject()->SetActive(shown);
      if (shown) {
        t->SetText(LocalizationModel::GetLocalizedString("BONUS_" + std::string(EnumName(info->bonusType))) + " " +
                   std::to_string(Level(info->ResearchID)) + "/" + std::to_string(info->MaxLevel));
      }
    }
    if (platform::Button* b = plusButtons[i].Get()) b->gameObject()->SetActive(shown && CanStage(nodeIds[i]));
  }
  if (platform::Button* b = applyButton.Get()) b->gameObject()->SetActive(!staged_.empty());
  if (RichTextLabel* t = pointsText.Get()) {
    t->SetText(LocalizationModel::GetLocalizedStringFormat("RAID_RESEARCH_POINTS", AvailablePoints()));
  }
}

RaidCardResearchPanel* PanelFactory::CreateRaidCardResearchPanel() {
  return Open<RaidCardResearchPanel>({.path = "Prefabs/RaidCardResearchPanel", .title = "RAID_RESEARCH"});
}
