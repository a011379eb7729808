#include "heroes/HelperPanelListItem.h"

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "heroes/HelperModel.h"
#include "heroes/HelperTabScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"
#include "ui/OptionsController.h"

namespace {

std::string Text(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

std::string LevelTag(int level) {
  return ZVTool::Format(Text("LEVEL_SHORT"),
                        std::string(ZVConst::COLORHEX_LEVEL) + std::to_string(level) + "</color>");
}

ZVDouble Gold() {
  PlayerModel* player = PlayerModel::instance();
  return player ? player->gold : ZVDouble::Zero;
}

bool ChosenAmountIsOne() {
  OptionsController* options = OptionsController::instance();
  return !options || options->upgradeAmountHelper == UpgradeAmount::Upgrade1;
}

void SetLabel(platform::Label* label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

void HelperPanelListItem::Initialize(HelperID id, int ascensionLevel) {
  helperID_ = id;
  ascensionLevel_ = ascensionLevel;
  isAscensionUI_ = ascensionLevel > 0 && Record() && ascensionLevel > Record()->ascensionLevel;
  connections_.clear();
  if (buyButton) connections_.push_back(buyButton->onClick.Connect([this] { OnBuyButtonPressed(); }));
  if (HelperModel* roster = HelperModel::instance()) {
    connections_.push_back(roster->AllHelperUIInfoChangedDelegate.Connect([this] { Redraw(); }));
    connections_.push_back(roster->HelperDPSPercentageChangedDelegate.Connect([this](HelperInfo* info) {
      if (info && info->ID == helperID_) Redraw();
    }));
  }
  SetLabel(nameText, Text("HELPERNAME_" + std::string(EnumName(id))));
  Redraw();
}

void HelperPanelListItem::OnDestroy() {
  connections_.clear();
}

HelperInfo* HelperPanelListItem::Record() const {
  HelperModel* roster = HelperModel::instance();
  if (!roster || !roster->allHelperInfos.count(helperID_)) return nullptr;
  return roster->allHelperInfos.at(helperID_).get();
}

void HelperPanelListItem::Redraw() {
  SetHelperStats();
  FormatBuyButton();
}

HelperPanelListItem::State HelperPanelListItem::GetState() const {
  HelperInfo* info = Record();
  HelperModel* roster = HelperModel::instance();
  if (!info || !roster) return State::Locked;
  if (ascensionLevel_ < info->ascensionLevel) return State::Locked;
  if (ascensionLevel_ > info->ascensionLevel) {
    return info->level >= roster->maxHelperLevel() ? State::Ascend : State::MaxLevelRequired;
  }
  if (info->level < 1) return State::Hire;
  if (!info->GetListOfBuyableSkills().empty()) return State::UnlockSkill;
  if (info->level == ServerVarsModel::helperEvolveLevel1 ||
      info->level == ServerVarsModel::helperEvolveLevel2) {
    return State::Evolve;
  }
  return info->level < roster->maxHelperLevel() ? State::LevelUp : State::MaxLevel;
}

void HelperPanelListItem::SetHelperStats() {
  HelperInfo* info = Record();
  HelperModel* roster = HelperModel::instance();
  if (!info || !roster) return;
  if (isAscensionUI_) {
    SetLabel(levelText, LevelTag(0));
    SetLabel(dpsText, ZVTool::Format(Text("DPS_AMOUNT"), std::string("<#FFFFFF>0</color>")) +
                          HelperModel::GetHelperClassTypeIcon(*info));
    return;
  }
  SetLabel(levelText, LevelTag(info->level));
  std::string share;
  if (info->level >= 1) {
    double percent = static_cast<double>(info->dpsPercent);
    share = percent < 0.01 ? "(<1%)" : "(" + std::to_string(static_cast<int>(percent * 100)) + "%)";
  }
  ZVDouble shown = info->currentBoostedDPS;
  if (info->isEnhanced) {
    shown += roster->GetAllHelperDPS(true, false, HelperDamageConversion::None) *
             roster->GetIndividualEnhancedMultiplier();
  }
  SetLabel(dpsText, ZVTool::Format(Text("DPS_AMOUNT"), "<#FFFFFF>" + ZVTool::ShowDoubleInShortString(shown, true) +
                                                           " " + share + "</color>") +
                        HelperModel::GetHelperClassTypeIcon(*info));
}

void HelperPanelListItem::FormatBuyButton() {
  HelperInfo* info = Record();
  if (!info) return;
  const State state = GetState();
  const std::string coin = ZVConst::TEXT_SPRITE_COIN();
  const ZVDouble gold = Gold();
  auto amountLine = [&](const std::string& title) {
    std::string damage = "\n+" + ZVTool::ShowDoubleInShortString(info->upgradeDamage, true) + " " + Text("DPS");
    if (ChosenAmountIsOne()) return title + damage;
    return title + " " + ZVTool::Format(Text("LEVEL_SHORT"), info->upgradeLevel) + damage;
  };
  std::string prompt, cost;
  bool enabled = false;
  switch (state) {
    case State::Locked: return;
    case State::Ascend:
      info->RefreshUpgradeUIAmounts(true);
      [[fallthrough]];
    case State::Hire:
      prompt = amountLine(state == State::Hire ? Text("HIRE") : std::string("Ascend"));
      cost = coin + ZVTool::ShowDoubleInShortString(info->upgradeCost, false);
      enabled = info->upgradeCost > ZVDouble::Zero && info->upgradeCost <= gold;
      break;
    case State::UnlockSkill: {
      HelperSkillInfo* skill = info->GetListOfBuyableSkills().front();
      prompt = Text("UNLOCK_SKILL") + "\n" + Text("HELPERSKILL_NAME_" + std::to_string(skill->skillID));
      cost = coin + ZVTool::ShowDoubleInShortString(skill->GetUnlockCost(), false);
      enabled = true;
      break;
    }
    case State::Evolve:
      prompt = Text("EVOLVE");
      cost = coin + ZVTool::ShowDoubleInShortString(info->upgradeCost, true);
      enabled = true;
      break;
    case State::LevelUp:
      prompt = (ChosenAmountIsOne() ? Text("LEVEL_UP")
                                    : ZVTool::Format(Text("LEVEL_UP_MULTIPLE"), info->upgradeLevel)) +
               "\n+" + ZVTool::ShowDoubleInShortString(info->upgradeDamage, true) + " " + Text("DPS");
      cost = coin + ZVTool::ShowDoubleInShortString(info->upgradeCost, false);
      enabled = true;
      break;
    case State::MaxLevelRequired:
      prompt = Text("MAX_LEVEL_REQUIRED");
      cost = coin + ZVTool::ShowDoubleInShortString(info->GetPurchaseCost(info->ascensionLevel + 1), false);
      break;
    case State::MaxLevel:
      prompt = Text("MAX_LEVEL");
      cost = " ";
      break;
  }
  SetLabel(buttonPromptText, prompt);
  SetLabel(costButtonText, cost);
  buyEnabled_ = enabled;
  if (buyButton) buyButton->interactable = enabled;
}

bool HelperPanelListItem::TryUnlockHelperSkills() {
  HelperModel* roster = HelperModel::instance();
  HelperInfo* info = Record();
  if (!roster || !info || !roster->TryBuyAllSkills(info, false)) return false;
  Redraw();
  return true;
}

void HelperPanelListItem::OnBuyButtonPressed() {
  HelperModel* roster = HelperModel::instance();
  HelperInfo* info = Record();
  if (!roster || !info) return;
  const bool affordable = info->upgradeCost <= Gold();
  const int maxLevel = roster->maxHelperLevel();
  if (ascensionLevel_ == info->ascensionLevel + 1 && info->level >= maxLevel && affordable) {
    roster->AscendHelper(info, true);
    isAscensionUI_ = false;
  }
  const bool hasSkills = !info->GetListOfBuyableSkills().empty();
  if (info->level >= maxLevel && !hasSkills && info->ascensionLevel >= ascensionLevel_) return;
  if (!hasSkills) {
    const bool evolving = info->level == ServerVarsModel::helperEvolveLevel1 ||
                          info->level == ServerVarsModel::helperEvolveLevel2;
    if (!evolving && !affordable) return;
    if (!roster->UpgradeHelper(helperID_, true)) return;
    OnUpgraded();
    if (!evolving) {
      if (roster->UnlockHelperStory(helperID_)) {
        HelperModel::isUnreadStory = !ZVConst::IsInChallengeMode();
        if (HelperTabScript* tab = HelperTabScript::instance()) tab->UpdateStoryIcon();
      }
    }
  }
  TryUnlockHelperSkills();
  Redraw();
}
