/*
 * Keeps each indicator in step with its monster kind through events instead of polling: Awake
 * finds the kind and subscribes, Start draws once, and the handlers redraw visibility, counter and
 * tooltip. A redraw computes its text afresh from the kind, the server variables and the bonus
 * totals, so nothing is cached between events. The update methods for text and tooltip are
 * virtual, so the base handlers reach a derived indicator's versions. Derived classes call the
 * base Awake first and add their own subscriptions to the shared list, which OnDestroy drops as a
 * whole.
 */
#include "battle/specials/SpecialGorakUIScript.h"

#include <algorithm>

#include "battle/specials/SpecialGorakHooks.h"
#include "battle/specials/SpecialGorakModel.h"
#include "data/LocalizationModel.h"
#include "foundation/GameEvents.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolNumber.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerVarsModel.h"

namespace {

// The constant has to be the whole opening tag, since just the closing one is added here.
std::string Legendary(const std::string& text) {
  return std::string(ZVConst::COLORHEX_LEGENDARY) + text + "</color>";
}

}  // namespace

void SpecialGorakUIScript::Awake() {
  SpecialGorakModel* model = SpecialGorakModel::instance();
  specialGorak = model ? model->GetSpecialGorakScript(associatedClass()) : nullptr;
  if (SpecialGorakScript* kind = specialGorak.Get()) {
    connections_.push_back(kind->EffectEndChangedDelegate.Connect([this] {
      UpdateUIVisibility(false);
      UpdateText();
      UpdateToolTip();
    }));
  }
  SpecialGorakHooks& hooks = SpecialGorakHooks::Get();
  // A boss defeat that ages the stacks without expiring one does not fire the kind's event, so the
  // stage change brings the counter up to date.
  connections_.push_back(GameEvents::StageChanged().Connect([this](int) {
    UpdateUIVisibility(false);
    UpdateText();
  }));
  if (LocalizationModel* localization = LocalizationModel::instance) {
    connections_.push_back(localization->LanguageChangedDelegate.Connect([this](Language) {
      UpdateToolTip();
      UpdateText();
    }));
  }
  connections_.push_back(hooks.connectEquipmentSetComplete([this] {
    UpdateUIVisibility(false);
    UpdateText();
    UpdateToolTip();
  }));
}

// Draws without waiting for an event, so stacks that exist already show up at once.
void SpecialGorakUIScript::Start() {
  UpdateToolTip();
  UpdateUIVisibility(false);
  UpdateText();
}

// The handlers hold a raw this, so they must be gone before the indicator is.
void SpecialGorakUIScript::OnDestroy() {
  connections_.clear();
}

// A missing kind counts as inactive and hides the object, unless forceShow overrides both.
void SpecialGorakUIScript::UpdateUIVisibility(bool forceShow) {
  SpecialGorakScript* kind = specialGorak.Get();
  if (platform::GameObject* shown = uiObject.Get()) {
    shown->SetActive(forceShow || (kind != nullptr && kind->IsEffectActive()));
  }
}

// The localization model sets the font along with the text, so a language change has to redraw
// even a counter made of digits.
void SpecialGorakUIScript::SetText(const std::string& text) {
  TextMeshLabel* label = textDisplay.Get();
  if (label == nullptr) return;
  if (LocalizationModel* localization = LocalizationModel::instance) {
    localization->SetFontAndText(label, text, false);
  } else {
    label->SetText(text);
  }
}

// The counter follows the front stack, the next to expire. With a length of 20 and 18 defeats left
// it shows 2/20; a stack of 40 against a length of 10 gives -30, shown as 0/10. The check for
// stacks matters because NextEffectEnd is 0 on an empty queue, which would otherwise read as
// 20/20.
void SpecialGorakUIScript::UpdateText() {
  SpecialGorakScript* kind = specialGorak.Get();
  if (kind == nullptr) return;
  const int length = kind->StageEffectLength();
  // Stacks can be longer than the length in force (a shorter multiplier since): never negative.
  const int passed = kind->NumOfStacks() >= 1 ? std::max(0, length - kind->NextEffectEnd()) : 0;
  SetText(std::to_string(passed) + "/" + std::to_string(length));
}

void RadeduvozeUIScript::Awake() {
  SpecialGorakUIScript::Awake();
  connections_.push_back(
      SpecialGorakHooks::Get().connectSkillTreeSkillChanged([this](std::string_view talent) {
        if (talent != "ChestGold") return;
        UpdateText();
        UpdateUIVisibility(false);
      }));
}

// Fixed keys with no number to fill in, so this works without a kind.
void RadeduvozeUIScript::UpdateToolTip() {
  if (TooltipButton* tip = toolTip.Get()) {
    tip->Init("TITLE_RADEDUVOZE_TOOL_TIP", "DESC_RADEDUVOZE_TOOL_TIP");
  }
}

void HaystUIScript::UpdateToolTip() {
  TooltipButton* tip = toolTip.Get();
  if (tip == nullptr) return;
  // Cut, not rounded: 0.15 shows 15, and so does 0.155.
  int percent = SpecialGorakScript::TruncateToInt(
      static_cast<double>(ServerVarsModel::haystMonsterBonusAmount * 100));
  tip->Init(LocalizationModel::GetLocalizedString("TITLE_HAYST_TOOL_TIP"),
            LocalizationModel::GetLocalizedStringFormat("DESC_HAYST_TOOL_TIP", percent));
}

// The talent handler redraws the two texts that depend on MaxStackCount.
void KratosUIScript::Awake() {
  SpecialGorakUIScript::Awake();
  connections_.push_back(
      SpecialGorakHooks::Get().connectSkillTreeSkillChanged([this](std::string_view talent) {
        if (talent != "KratosSummon") return;
        UpdateText();
        UpdateToolTip();
      }));
}

// Shows the number of stacks instead of defeats passed. At a limit of 2, one stack gives a plain
// x1 and two give a coloured x2; a queue above the limit is coloured too.
void KratosUIScript::UpdateText() {
  SpecialGorakScript* kind = specialGorak.Get();
  if (kind == nullptr) return;
  std::string text = "x" + std::to_string(kind->NumOfStacks());
  SetText(kind->NumOfStacks() >= kind->MaxStackCount() ? Legendary(text) : text);
}

// The title caps the count at the limit while the counter does not: three stacks at a limit of 2
// read 2 here and x3 there.
void KratosUIScript::UpdateToolTip() {
  TooltipButton* tip = toolTip.Get();
  SpecialGorakScript* kind = specialGorak.Get();
  if (tip == nullptr || kind == nullptr) return;
  int shown = std::min(kind->MaxStackCount(), kind->NumOfStacks());
  std::string title = LocalizationModel::GetLocalizedString("TITLE_KRATOS_TOOL_TIP") + " " +
                      Legendary(LocalizationModel::GetLocalizedStringFormat(
                          "TITLE_KRATOS_EFFECT_TOOL_TIP", shown));
  std::string amount = ZVTool::ShowDoubleInShortString(
      SpecialGorakScript::Bonus(BonusType::KratosMonsterBonusAmount, 1));
  tip->Init(title, LocalizationModel::GetLocalizedStringFormat("DESC_KRATOS_TOOL_TIP", amount));
}

void SnapUIScript::Awake() {
  SpecialGorakUIScript::Awake();
  if (BonusModel* bonuses = BonusModel::instance()) {
    // Other bonus types are filtered out, so their updates do not rebuild the tooltip.
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect([this](BonusType type, ZVDouble) {
      if (type == BonusType::MegaBombMaxStacks) UpdateToolTip();
    }));
  }
}

void SnapUIScript::UpdateToolTip() {
  TooltipButton* tip = toolTip.Get();
  SpecialGorakScript* kind = specialGorak.Get();
  if (tip == nullptr || kind == nullptr) return;
  // The limit comes from the bonus total, cut to a whole number (3.9 gives 3), with the server's
  // base count when there is no bonus engine.
  int maxStacks = SpecialGorakScript::TruncateToInt(static_cast<double>(
      SpecialGorakScript::Bonus(BonusType::MegaBombMaxStacks, ServerVarsModel::megaBombBaseStacks)));
  int shown = std::min(maxStacks, kind->NumOfStacks());
  std::string title =
      LocalizationModel::GetLocalizedString("TITLE_SNAP_TOOL_TIP") + " " +
      Legendary(LocalizationModel::GetLocalizedStringFormat("TITLE_SNAP_EFFECT_TOOL_TIP", shown));
  tip->Init(title, "DESC_SNAP_TOOL_TIP");
}
