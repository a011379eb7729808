#include "raid/modes/solo/ui/SoloRaidPreviewPanel.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "foundation/NetFormat.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/modes/clan/ui/ClanRaidInfoSubPanel.h"
#include "raid/modes/clan/ui/GorakLordPreviewItems.h"
#include "raid/modes/solo/ui/SoloRaidDeckSelectorPanel.h"
#include "raid/modes/solo/ui/SoloRaidPanel.h"
#include "rewards/ui/RewardListItem.h"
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
  GameObject* frame = panel->panelGO.Get();
  panel->infoTabButton = Button(frame, "InfoTab", {-1.6f, 3.5f, -0.1f}, L("INFO"));
  panel->infoButton = Button(frame, "InfoButton", {1.6f, 3.5f, -0.1f}, L("HELP"));
  for (auto* b : {panel->infoTabButton.Get(), panel->infoButton.Get()}) {
    b->gameObject()->transform()->SetLocalScale({0.6f, 0.6f, 1});
  }
  GameObject* box = PanelKit::AddGroup(frame, "MainContent");
  panel->mainContent = box;
  panel->infoSubpanel = SoloRaidInfoSubpanel::Build(frame, {0, 3.1f, -0.1f});
  panel->infoSubpanel.Get()->gameObject()->SetActive(false);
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
  on(infoButton, [] {
    PanelKit::PlayTap();
    PanelFactory::CreateSoloRaidHelpPanel();
  });
  on(infoTabButton, [this] {
    PanelKit::PlayTap();
    ShowInfoTab(!IsInfoTabShown());
  });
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
  if (SoloRaidInfoSubpanel* tab = infoSubpanel.Get()) {
    const bool shown = tab->gameObject()->activeSelf();
    tab->gameObject()->SetActive(true);
    tab->Init(world, floor, info);
    tab->gameObject()->SetActive(shown);
  }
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
    if (platform::Button* b = attackButton.Get()) {
      const bool can = SoloRaidModel::CanAttack(info);
      b->interactable = can;
      // Faded while no attack can be made.
      const float alpha = can ? 1.0f : 0.2f;
      if (auto* face = b->gameObject()->GetComponent<platform::Sprite>()) face->color.a = alpha;
      if (auto* text = b->gameObject()->GetComponentInChildren<RichTextLabel>()) {
        text->label()->color = {1, 1, 1, alpha};
      }
    }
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

void SoloRaidPreviewPanel::ShowInfoTab(bool shown) {
  if (SoloRaidInfoSubpanel* tab = infoSubpanel.Get()) tab->gameObject()->SetActive(shown);
  PanelKit::Show(mainContent, !shown);
}

bool SoloRaidPreviewPanel::IsInfoTabShown() const {
  const SoloRaidInfoSubpanel* tab = infoSubpanel.Get();
  return tab && tab->gameObject()->activeSelf();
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

// ---- info tab ----

namespace {

constexpr float kInfoWidth = 5.0f;
constexpr float kInfoHeight = 6.3f;

// A reward row made by its own builder, moved onto its holder's layer and drawn with the panel.
void OnPanelLayer(GameObject* root, int layer) {
  if (!root) return;
  root->SetLayer(layer);
  for (platform::Transform* child : root->transform()->children())
    OnPanelLayer(child->gameObject(), layer);
  PanelTemplates::DrawWithPanel(root);
}

}  // namespace

std::vector<SoloRaidInfoSubpanel::ShownReward> SoloRaidInfoSubpanel::ShownRewards(
    const RewardClass& rewards, int bonusXpPool) {
  const RewardListHooks& hooks = RewardListHooks::Get();
  std::vector<ShownReward> out;
  for (std::size_t i = 0; i < rewards.RewardTypes.size(); ++i) {
    ShownReward entry;
    entry.type = rewards.RewardTypes[i];
    entry.value = i < rewards.RewardValues.size() ? rewards.RewardValues[i].value_or("") : "";
    entry.itemId = i < rewards.RewardItemIDs.size() ? rewards.RewardItemIDs[i].value_or("") : "";
    if (entry.type == RewardID::Title) {
      std::int64_t title = 0;
      if (!NetFormat::TryParseInteger(entry.value, title, INT32_MIN, INT32_MAX) || title == 0 ||
          hooks.isTitleOwned(static_cast<int>(title))) {
        continue;
      }
    } else if (entry.type == RewardID::PlayerRaidXP) {
      if (bonusXpPool < 1) continue;
      entry.bonusXp = true;
    } else if (entry.type == RewardID::Avatar) {
      if (!hooks.isAvatar(entry.value)) {
        platform::LogError("solo_raid", "Unknown avatar in a floor's rewards: " + entry.value);
        continue;
      }
      if (hooks.isAvatarUnlocked(entry.value)) continue;
    }
    out.push_back(std::move(entry));
  }
  return out;
}

SoloRaidInfoSubpanel* SoloRaidInfoSubpanel::Build(GameObject* parent, platform::Vector3 at) {
  GameObject* root = PanelKit::AddGroup(parent, "SoloRaidInfoSubpanel", at);
  auto* tab = root->AddComponent<SoloRaidInfoSubpanel>();
  PanelKit::ScrollList list = PanelKit::AddVerticalScrollList(
      root, "ScrollCanvas", {0, -kInfoHeight / 2, 0}, {kInfoWidth, kInfoHeight});
  list.contentRect->sizeDelta = {kInfoWidth, kInfoHeight};
  GameObject* go = list.content;
  tab->content = go;
  tab->portalHolder = PanelKit::AddGroup(go, "PortalHolder", {-1.8f, -0.45f, -0.05f});
  tab->portalText = Label(go, "PortalText", {0.6f, -0.45f, -0.05f}, {3.4f, 0.4f}, 0.2f);
  tab->areaEffectsContainer = PanelKit::AddGroup(go, "AreaEffects", {0, -1.05f, 0});
  tab->gorakLordsText = Label(go, "GorakLordsText", {0, -1.2f, -0.05f}, {4.6f, 0.34f}, 0.18f);
  tab->gorakLordListItemsContainer = PanelKit::AddGroup(go, "GorakLords", {0, -1.5f, 0});
  tab->rewardsText = Label(go, "RewardsText", {0, -4.2f, -0.05f}, {4.6f, 0.34f}, 0.18f);
  tab->rewardsContainer = PanelKit::AddGroup(go, "Rewards", {0, -4.8f, -0.05f});
  tab->infoTabInboxInstructionText =
      Label(go, "InboxInstruction", {0, -5.6f, -0.05f}, {4.6f, 0.3f}, 0.14f);
  return tab;
}

void SoloRaidInfoSubpanel::Init(int world, int floor, const SoloRaidPortalInfo& info) {
  if (didInit) return;
  worldId = world;
  floorId = floor;
  if (GameObject* holder = portalHolder.Get()) {
    SoloRaidPortalScript* p = SoloRaidPortalScript::Create(holder, {0, 0, 0}, floor);
    p->Init(world, floor);
    p->SetState(SoloRaidPortalState::Active);
    p->ToggleHighlight(true);
    portal = p;
  }
  float y = 1.05f;
  if (info.Raid) {
    if (GameObject* holder = areaEffectsContainer.Get()) {
      for (const RaidBonusInfo& bonus : info.Raid->RaidAreaBonuses) {
        RaidBonusListItem* row = RaidBonusListItem::Build(holder, kInfoWidth - 0.2f);
        row->transform()->SetLocalPosition(
            {0, -0.46f * static_cast<float>(areaEffects.size()), -0.1f});
        row->SetBonus(bonus, true);
        areaEffects.emplace_back(row);
      }
      y += 0.46f * static_cast<float>(areaEffects.size());
    }
    if (GameObject* holder = gorakLordListItemsContainer.Get();
        holder && info.Raid->CurrentGorakLord) {
      GorakLordListItem* card = GorakLordListItem::Build(holder);
      card->transform()->SetLocalPosition({0, 0, -0.1f});
      card->Init(*info.Raid->CurrentGorakLord, true);
      gorakLordListItem = card;
    }
  }
  // The sections follow each other down the column.
  auto place = [](const auto& handle, float at) {
    if (auto* part = handle.Get()) {
      platform::Vector3 p = part->transform()->localPosition();
      p.y = -at;
      part->transform()->SetLocalPosition(p);
    }
  };
  place(gorakLordsText, y + 0.2f);
  place(gorakLordListItemsContainer, y + 0.45f);
  const GorakLordListItem* card = gorakLordListItem.Get();
  y += 0.55f + (card ? card->Height() : 0) + 0.1f;
  place(rewardsText, y + 0.2f);
  y += 0.45f;
  const std::vector<ShownReward> shown =
      info.Rewards
          ? ShownRewards(*info.Rewards,
                         SoloRaidModel::instance() ? SoloRaidModel::instance()->BonusXpPool : 0)
          : std::vector<ShownReward>();
  place(rewardsContainer, y + 0.45f);
  if (GameObject* holder = rewardsContainer.Get()) {
    constexpr int kPerRow = 4;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const float x = -1.8f + 1.2f * static_cast<float>(i % kPerRow);
      const float down = 1.2f * static_cast<float>(i / kPerRow);
      RewardListItem* item = RewardListItem::Create(holder, {x, -down, 0});
      item->avatarCollection = "ProfileCollection";
      item->raidCardIconCollection = "RaidCardCollection";
      item->Init(shown[i].type, shown[i].value, shown[i].itemId, true,
                 RewardListItem::IconType::Default, false, 0);
      if (shown[i].bonusXp) {
        item->SetRewardCountColor(
            platform::Color::FromHex("#FDCA2F").value_or(platform::Color::White()));
        item->AppendRewardCountText("(" + L("SOLO_RAID_BONUS_XP") + ")");
      }
      OnPanelLayer(item->gameObject(), holder->layer());
      rewardItems.emplace_back(item);
    }
    y += 1.2f * static_cast<float>((shown.size() + kPerRow - 1) / kPerRow);
  }
  place(infoTabInboxInstructionText, y + 0.4f);
  y += 0.7f;
  if (GameObject* column = content.Get()) {
    if (auto* rect = column->GetComponent<platform::RectTransform>()) {
      rect->sizeDelta = {kInfoWidth, std::max(kInfoHeight, y)};
    }
  }
  PanelKit::SetText(portalText,
                    SoloRaidModel::IsFarmingFloor(floor)
                        ? L("DAILY_PORTAL")
                        : L("PORTAL") + " " + ZVTool::Format("{0} - {1}", world, floor));
  PanelKit::SetText(gorakLordsText, L("GORAK_LORDS"));
  PanelKit::SetText(rewardsText, L("REWARDS"));
  PanelKit::SetText(infoTabInboxInstructionText, L("SOLO_RAID_INBOX_INSTRUCTION"));
  didInit = true;
}
