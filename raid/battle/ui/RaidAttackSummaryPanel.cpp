#include "raid/battle/ui/RaidAttackSummaryPanel.h"

#include <string>

#include "data/LocalizationModel.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "raid/ClanDungeonScript.h"
#include "raid/RaidCombatEventLogger.h"
#include "raid/battle/RaidAttackSubmission.h"
#include "raid/cards/RaidCardModel.h"
#include "ui/PanelTemplates.h"

namespace {

using platform::GameObject;

RichTextLabel* Row(GameObject* box, const std::string& name, float y) {
  return PanelTemplates::AddLabel(box, name, {0, y, -0.1f}, {4.4f, 0.5f}, 0.24f)->GetComponent<RichTextLabel>();
}

GameObject* Build(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("RaidAttackSummaryPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<RaidAttackSummaryPanel>();
  PanelTemplates::Parts parts;
  parts.description = false;
  parts.smallClose = false;
  parts.bigClose = false;
  parts.size = {5.0f, 5.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->tapDamageText = Row(box, "TapDamage", 1.2f);
  panel->tapCountText = Row(box, "TapCount", 0.6f);
  panel->totalDamageText = Row(box, "TotalDamage", 0.0f);
  panel->continueText = Row(box, "ContinueText", -0.8f);
  return root;
}

const platform::TemplateRegistration kTemplate("Prefabs/RaidAttackSummaryPanel", Build);

// An ended fight opens its summary here.
const bool kRegistered = [] {
  ClanDungeonModel::EndPanelFactory() = [](ClanDungeonScript& scene) {
    if (RaidAttackSummaryPanel* panel = PanelFactory::CreateRaidAttackSummaryPanel(scene))
      scene.ShowPanelInFight(*panel->transform());
  };
  return true;
}();

std::string Text(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

}  // namespace

void RaidAttackSummaryPanel::Init(ClanDungeonScript& scene) {
  record_.Type = scene.Type();
  record_.TapCount = scene.GetTapCount();
  record_.TotalDamage = scene.TotalDamageDealt();
  record_.DamageFromTaps = RaidCombatEventLogger::TotalDamageFromTaps();
  if (const RaidData* raid = scene.Raid()) {
    record_.RaidTier = raid->Tier;
    record_.RaidLevel = raid->Level;
  }
  record_.RaidId = scene.RaidId();
  record_.FirstEnemyAttackedIndex = scene.FirstEnemyIndex();
  record_.FirstEnemyAttackedID = scene.FirstEnemyAttackedID();
  record_.TakePartsDamageFromLog();
  // The cards the attack fought with, at their levels: the server checks them against its own.
  const RaidCardModel* cards = RaidCardModel::instance();
  for (RaidCardID card : scene.EquippedDeck()) {
    const RaidCardInfo* info = cards && card != RaidCardID::None ? cards->GetRaidCardInfo(card, false) : nullptr;
    if (!info || !info->Unlocked()) continue;
    RaidAttackSummaryData::CardContributionInfo contribution;
    contribution.cardLevel = info->CurrentLevel();
    record_.CardContributions.emplace_back(card, contribution);
  }
  record_.CleanUpAndDestroyCallback = [handle = platform::Handle<ClanDungeonScript>(&scene)](bool submitted) {
    if (ClanDungeonScript* live = handle.Get()) live->CleanUpAndDestroy(submitted);
  };
  ShowRecord();
  // The retry choice belongs to the deck screens: an attack that counts is submitted at once
  // and continued from once answered; a practice attack, never submitted, may also be left with
  // exit.
  if (record_.Type == RaidType::Practice) {
    SetNoButtonText("EXIT");
  } else {
    HideNoButton();
  }
  auto* submission = gameObject()->AddComponent<RaidAttackSubmission>();
  submission_ = platform::Handle<RaidAttackSubmission>(submission);
  submission->SubmitScore(record_);
}

void RaidAttackSummaryPanel::ShowRecord() {
  SetTitle("ATTACK_SUMMARY");
  SetYesButtonText(fromChat_ ? "CLOSE" : "CONTINUE");
  if (RichTextLabel* t = tapDamageText.Get())
    t->SetText(Text("TAP_DAMAGE") + ": " + ZVTool::ShowDoubleInShortString(record_.DamageFromTaps, true));
  if (RichTextLabel* t = tapCountText.Get()) t->SetText(Text("TAP_COUNT") + ": " + std::to_string(record_.TapCount));
  if (RichTextLabel* t = totalDamageText.Get())
    t->SetText(Text("TOTAL_DAMAGE") + ": " + ZVTool::ShowDoubleInShortString(record_.TotalDamage));
}

void RaidAttackSummaryPanel::InitFromChat(const RaidAttackSummaryData& record) {
  fromChat_ = true;
  record_ = record;
  // The shared record closes nothing of a fight.
  record_.CleanUpAndDestroyCallback = nullptr;
  ShowRecord();
  HideNoButton();
  if (RichTextLabel* t = continueText.Get()) t->SetText(record_.PlayerName);
}

void RaidAttackSummaryPanel::Update() {
  const RaidAttackSubmission* submission = submission_.Get();
  RichTextLabel* text = continueText.Get();
  if (!submission || !text) return;
  const std::string& message = submission->Message();
  text->SetText(message.find(' ') == std::string::npos && !message.empty() ? Text(message) : message);
}

void RaidAttackSummaryPanel::YesButtonHandler() {
  if (fromChat_) {
    PerformClose();
    return;
  }
  const RaidAttackSubmission* submission = submission_.Get();
  // While the server has not answered, continuing would drop the attack's result.
  if (submission && !submission->ResultShown()) return;
  Leave(submission && submission->didSubmitAttack);
}

void RaidAttackSummaryPanel::NoButtonHandler() {
  if (fromChat_) {
    PerformClose();
    return;
  }
  if (record_.Type != RaidType::Practice) return;
  Leave(false);
}

void RaidAttackSummaryPanel::BackButtonCloseHandler() {
  YesButtonHandler();
}

// Closing the fight first: it takes the player back to the screen the fight was started from.
void RaidAttackSummaryPanel::Leave(bool submitted) {
  if (closed_) return;
  closed_ = true;
  record_.CleanUpAndDestroy(submitted);
  PerformClose();
}

RaidAttackSummaryPanel* PanelFactory::CreateRaidAttackSummaryPanel(ClanDungeonScript& scene) {
  return Open<RaidAttackSummaryPanel>({.path = "Prefabs/RaidAttackSummaryPanel", .title = "ATTACK_SUMMARY"},
                                      [&](RaidAttackSummaryPanel& panel) { panel.Init(scene); });
}

RaidAttackSummaryPanel* PanelFactory::CreateRaidAttackSummaryChatPanel(const RaidAttackSummaryData& record) {
  return Open<RaidAttackSummaryPanel>({.path = "Prefabs/RaidAttackSummaryPanel", .title = "ATTACK_SUMMARY"},
                                      [&](RaidAttackSummaryPanel& panel) { panel.InitFromChat(record); });
}
