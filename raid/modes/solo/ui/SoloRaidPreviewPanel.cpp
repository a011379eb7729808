#include "raid/modes/solo/ui/SoloRaidPreviewPanel.h"

#include <string>

#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "raid/modes/clan/ui/GorakLordPreviewItems.h"
#include "raid/modes/solo/ui/SoloRaidDeckSelectorPanel.h"
#include "raid/modes/solo/ui/SoloRaidPanel.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"

namespace {

using platform::GameObject;
using PanelKit::L;

constexpr platform::Color kButtonTint{0.2f, 0.45f, 0.85f, 1};

RichTextLabel* Label(GameObject* parent, const char* name, platform::Vector3 at, platform::Vector2 size, float font) {
  return PanelTemplates::AddLabel(parent, name, at, size, font)->GetComponent<RichTextLabel>();
}

platform::Button* Button(GameObject* parent, const char* name, platform::Vector3 at, const std::string& text) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, {2.0f, 0.5f}, kButtonTint);
  if (auto* t = go->GetComponentInChildren<RichTextLabel>()) t->SetText(text);
  return go->GetComponent<platform::Button>();
}

GameObject* Build(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("SoloRaidPreviewPanel", parent);
  auto* panel = root->AddComponent<SoloRaidPreviewPanel>();
  PanelTemplates::Parts parts;
  parts.description = false;
  parts.yesButton = false;
  parts.size = {5.2f, 8.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  GameObject* active = PanelKit::AddGroup(box, "ActiveContent", {0, 2.6f, -0.1f});
  panel->activeContentGroup = active;
  panel->healthText = Label(active, "Health", {0, 0, 0}, {4.4f, 0.5f}, 0.2f);
  panel->healthBar = GorakLordPreviewHealthBar::Build(active, {0, -0.45f, 0});
  GameObject* completed = PanelKit::AddGroup(box, "CompletedContent", {0, 2.6f, -0.1f});
  panel->completedContentGroup = completed;
  panel->raidCompletedText = Label(completed, "Completed", {0, 0, 0}, {4.4f, 0.8f}, 0.2f);
  for (int i = 0; i < SoloRaidPreviewPanel::kAttackSlots; ++i) {
    panel->attackHistoryDisplays.emplace_back(
        Label(box, "Attack", {0, 1.6f - 0.7f * static_cast<float>(i), -0.1f}, {4.4f, 0.6f}, 0.14f));
  }
  panel->rewardsText = Label(box, "Rewards", {0, -0.9f, -0.1f}, {4.4f, 0.5f}, 0.14f);
  GameObject* bottomActive = PanelKit::AddGroup(box, "ActiveBottom", {0, -2.4f, -0.1f});
  panel->activeBottomGroup = bottomActive;
  panel->attacksRemainingText = Label(bottomActive, "AttacksRemaining", {0, 0.9f, 0}, {4.4f, 0.35f}, 0.16f);
  panel->timerText = Label(bottomActive, "Timer", {0, 0.5f, 0}, {4.4f, 0.35f}, 0.14f);
  panel->attackButton = Button(bottomActive, "AttackButton", {0, -0.2f, 0}, L("ATTACK"));
  GameObject* bottomDone = PanelKit::AddGroup(box, "CompletedBottom", {0, -2.4f, -0.1f});
  panel->completedBottomGroup = bottomDone;
  panel->exitButton = Button(bottomDone, "ExitButton", {0, -0.2f, 0}, "");
  panel->nextPortalButton = Button(bottomDone, "NextPortalButton", {0, -0.2f, 0}, L("SOLO_RAID_NEXT_PORTAL"));
  GameObject* bottomFailed = PanelKit::AddGroup(box, "DefeatedBottom", {0, -2.4f, -0.1f});
  panel->defeatedBottomGroup = bottomFailed;
  panel->failureText = Label(bottomFailed, "Failure", {0, 0.6f, 0}, {4.4f, 0.5f}, 0.16f);
  panel->failureButton = Button(bottomFailed, "FailureButton", {0, -0.2f, 0}, L("SOLO_RAID_PREVIEW_BACK"));
  GameObject* victory = PanelKit::AddGroup(box, "Victory", {0, 0, -0.5f});
  panel->victoryDisplay = victory;
  panel->victoryText = Label(victory, "Text", {0, 0, 0}, {4.6f, 4.0f}, 0.2f);
  victory->SetActive(false);
  return root;
}

const platform::TemplateRegistration kTemplate("Prefabs/SoloRaid/SoloRaidPreviewPanel", Build);

const RewardClass* FarmingReward(int world) {
  const SoloRaidModel* model = SoloRaidModel::instance();
  return model ? model->GetReward(world, SoloRaidModel::FARMING_FLOOR_ID) : nullptr;
}

std::string LastValue(const RewardClass* reward, RewardID kind) {
  std::string out;
  if (!reward) return out;
  for (std::size_t i = 0; i < reward->RewardTypes.size(); ++i) {
    if (reward->RewardTypes[i] == kind) out = reward->RewardValues[i].value_or("");
  }
  return out;
}

}  // namespace

bool SoloRaidPreviewPanel::RewardIncrease(const RewardClass* before, const RewardClass* after, RewardID kind,
                                          std::string& text) {
  const std::string oldCards = LastValue(before, RewardID::RaidCard);
  const std::string newCards = LastValue(after, RewardID::RaidCard);
  if (oldCards.empty() || newCards.empty()) return false;
  std::string oldValue = LastValue(before, kind);
  const std::string newValue = LastValue(after, kind);
  if (oldValue.empty()) oldValue = "0";
  text = oldValue + " <sprite name=whitearrow> <color=#7CFF6B>" + newValue + "</color>";
  return true;
}

std::string SoloRaidPreviewPanel::AttackText(int n, const SoloRaidAttackHistory* history) {
  std::string text = L("ATTACK") + " " + std::to_string(n);
  if (!history) return text;
  text += "  <size=130%><color=#FFFFFF>" + ZVTool::ShowDoubleInShortString(history->Damage) + "</color></size> " +
          L("DAMAGE") + "\n";
  for (const auto& [card, level] : history->CardsUsed) {
    text += std::string(EnumName(card)) + " " + ZVTool::Format(L("LEVEL_SHORT"), level) + "  ";
  }
  return text;
}

void SoloRaidPreviewPanel::Awake() {
  PanelScript::Awake();
  auto on = [this](const platform::Handle<platform::Button>& handle, std::function<void()> f) {
    if (platform::Button* b = handle.Get()) connections_.push_back(b->onClick.Connect(std::move(f)));
  };
  on(attackButton, [this] { OnAttack(); });
  on(exitButton, [this] { PerformClose(); });
  on(failureButton, [this] { PerformClose(); });
  on(nextPortalButton, [this] { OnNextPortal(); });
}

void SoloRaidPreviewPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void SoloRaidPreviewPanel::Init(int world, int floor, const SoloRaidPortalInfo& info) {
  worldId = world;
  floorId = floor;
  portalInfo = info;
  SetTitle("SOLO_RAID");
  SoloRaidModel* model = SoloRaidModel::instance();
  if (!model) return;
  isGorakAlive = info.IsAlive();
  hasAttacks = info.CurrentAttempt < info.MaxAttacks;
  const bool farming = SoloRaidModel::IsFarmingFloor(floor);
  PanelKit::Show(activeContentGroup, isGorakAlive);
  PanelKit::Show(completedContentGroup, !isGorakAlive);
  if (isGorakAlive) {
    const GorakLordInfo& lord = *info.Raid->CurrentGorakLord;
    PanelKit::SetText(healthText, ZVTool::ShowDoubleInShortString(lord.CurrentHP()) + " / " +
                                      ZVTool::ShowDoubleInShortString(lord.TotalHP));
    if (GorakLordPreviewHealthBar* bar = healthBar.Get()) bar->Init(lord);
  } else {
    const std::string top = farming ? L("SOLO_RAID_PREVIEW_VICTORY_TOP_FARMING")
                                    : ZVTool::Format(L("SOLO_RAID_PREVIEW_VICTORY_TOP"),
                                                     ZVTool::Format("{0} - {1}", world, floor));
    PanelKit::SetText(raidCompletedText, "<color=#FFFFFF>" + top + "</color>\n" + L("SOLO_RAID_PREVIEW_VICTORY_BOTTOM"));
  }
  for (std::size_t i = 0; i < attackHistoryDisplays.size(); ++i) {
    const SoloRaidAttackHistory* h = i < info.AttackHistories.size() ? &info.AttackHistories[i] : nullptr;
    PanelKit::SetText(attackHistoryDisplays[i], AttackText(static_cast<int>(i) + 1, h));
  }
  PanelKit::SetText(rewardsText, info.Rewards ? info.Rewards->RewardString.value_or("") : "");
  PanelKit::Show(completedBottomGroup, !isGorakAlive);
  PanelKit::Show(activeBottomGroup, isGorakAlive && hasAttacks);
  PanelKit::Show(defeatedBottomGroup, isGorakAlive && !hasAttacks);
  if (!isGorakAlive) {
    const bool lastWorld = model->IsFloorCompleted(floor) && model->WorldId == model->MaxWorldId;
    const bool exitShown = farming || model->IsSoloRaidCompleted();
    if (platform::Button* b = exitButton.Get()) {
      b->gameObject()->SetActive(exitShown);
      if (auto* t = b->gameObject()->GetComponentInChildren<RichTextLabel>())
        t->SetText(L(farming || lastWorld ? "SOLO_RAID_PREVIEW_BACK" : "SOLO_RAID_NEXT_WORLD"));
    }
    if (platform::Button* b = nextPortalButton.Get()) b->gameObject()->SetActive(!exitShown);
  } else if (hasAttacks) {
    const int left = info.MaxAttacks - info.CurrentAttempt;
    PanelKit::SetText(attacksRemainingText,
                      ZVTool::Format(L(left == 1 ? "RAID_ATTACK_REMAINING" : "RAID_ATTACKS_REMAINING"),
                                     ZVTool::Format("{0}/{1}", left, info.MaxAttacks)));
    if (platform::Button* b = attackButton.Get()) b->interactable = SoloRaidModel::CanAttack(info);
  } else {
    PanelKit::SetText(failureText, farming ? L("SOLO_RAID_PREVIEW_FAILURE_FARMING")
                                           : ZVTool::Format(L("SOLO_RAID_PREVIEW_FAILURE"), floor));
  }
  CancelInvoke("SoloRaidPreviewTimer");
  InvokeRepeating("SoloRaidPreviewTimer", 0, 1, [this] { TimerUpdate(); });
  const bool towerDone = model->IsSoloRaidCompleted();
  platform::Handle<SoloRaidPreviewPanel> self(this);
  model->DisplayPendingRewardAnimations([self, towerDone, farming] {
    SoloRaidPreviewPanel* panel = self.Get();
    if (panel && towerDone && !farming) panel->ShowVictory();
  });
}

void SoloRaidPreviewPanel::ShowVictory() {
  SoloRaidModel* model = SoloRaidModel::instance();
  if (!model) return;
  const int world = worldId;
  std::string text = "<size=140%>" + L("SOLO_RAID_WORLD_COMPLETE_TITLE") + "</size>\n" +
                     ZVTool::Format(L("SOLO_RAID_WORLD_COMPLETE_SUBTITLE"), world) + "\n" +
                     (world < model->MaxWorldId ? ZVTool::Format(L("SOLO_RAID_WORLD_UNLOCKED"), world + 1)
                                                : L("SOLO_RAID_WORLD_CONGRATULATIONS"));
  std::string cards, wildcards;
  if (RewardIncrease(FarmingReward(world), FarmingReward(world + 1), RewardID::RaidCard, cards)) {
    text += "\n" + L("SOLO_RAID_WORLD_REWARD_INCREASE_TITLE") + "\n" + L("REWARD_RAIDCARD") + ": " + cards;
    if (!LastValue(FarmingReward(world + 1), RewardID::RaidWildcard).empty() &&
        RewardIncrease(FarmingReward(world), FarmingReward(world + 1), RewardID::RaidWildcard, wildcards)) {
      text += "\n" + L("RAID_WILDCARD") + ": " + wildcards;
    }
  }
  PanelKit::SetText(victoryText, text);
  PanelKit::Show(victoryDisplay, true);
}

void SoloRaidPreviewPanel::TimerUpdate() {
  const SoloRaidModel* model = SoloRaidModel::instance();
  if (!model) return;
  const DateTime end = SoloRaidModel::IsFarmingFloor(floorId) ? model->FarmingFloorResetTime : model->LeaderboardCloseTime;
  const TimeSpan left = end - ZVTime::currentTimeUTC();
  if (!(left > TimeSpan())) {
    CancelInvoke("SoloRaidPreviewTimer");
    PerformClose();
    if (PanelModel* panels = PanelModel::instance())
      panels->CreateAlertPanel("SOLO_RAID_PREVIEW_CLOSED_TITLE", "SOLO_RAID_PREVIEW_CLOSED_DESC");
    return;
  }
  if (isGorakAlive) PanelKit::SetText(timerText, ZVTool::Format(L("ENDS_IN"), ZVTool::ShowTimeSpan(left)));
}

void SoloRaidPreviewPanel::OnAttack() {
  PanelKit::PlayTap();
  PanelFactory::CreateSoloRaidDeckSelectorPanel(floorId, portalInfo.DeckList);
}

void SoloRaidPreviewPanel::OnNextPortal() {
  SoloRaidModel* model = SoloRaidModel::instance();
  if (!model) return;
  int next = -1;
  for (const auto& [id, layout] : model->FloorLayouts) {
    if (model->IsFloorPlayable(id)) {
      next = id;
      break;
    }
  }
  if (next < 0) {
    PerformClose();
    return;
  }
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  model->Initiate(next, [blocker](const ServerResponse& r) {
    ScreenBlocker::Remove(blocker);
    SoloRaidModel* m = SoloRaidModel::instance();
    if (!m) return;
    if (r.IsSuccess) {
      m->CreateSoloRaidPreviewPanel(true);
    } else if (PanelModel* panels = PanelModel::instance()) {
      panels->CreateGenericErrorPanel(r.ErrorCode);
    }
  });
  PerformClose();
}

SoloRaidPreviewPanel* PanelFactory::CreateSoloRaidPreviewPanel(int worldId, int floorId, const SoloRaidPortalInfo& info) {
  return Open<SoloRaidPreviewPanel>({.path = "Prefabs/SoloRaid/SoloRaidPreviewPanel", .title = "SOLO_RAID"},
                                    [&](SoloRaidPreviewPanel& panel) { panel.Init(worldId, floorId, info); });
}
