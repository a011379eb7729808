#include "skills/ui/SpellsAutoplay.h"

#include "heroes/ui/LevellingAutoplay.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/model/PlayerModel.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/ui/ActiveSkillButton.h"
#include "skills/ui/ActiveSkillListItemScript.h"
#include "skills/ui/SelectSpellListItemScript.h"
#include "ui/MenuBar.h"

SKYREND_SCRIPTED_STRATEGY(SpellsAutoplay);

std::vector<ScriptedStrategy::Turn> SpellsAutoplay::Turns() {
  return {
      {2900, "spell cast", [this] { return CastReadySkill(); }},
      {3000, "spell unlock", [this] { return UnlockSkillWhenAffordable(); }},
  };
}

void SpellsAutoplay::Start() {
  // A cast counts when the model starts the skill whose button was just pressed.
  if (ActiveSkillModel* skills = ActiveSkillModel::instance()) {
    skillCasts_ = skills->skillStatusChangedDelegate.Connect(
        [this](ActiveSkillID id, SkillStatus status, bool) {
          if (status != SkillStatus::Active || id != pressedSkill_) return;
          player().CountSkillCast();
          pressedSkill_ = ActiveSkillID::None;
        });
  }
}

// A spell button casts on its release, in the frame after the press, or not at all.
void SpellsAutoplay::NewFrame() { pressedSkill_ = ActiveSkillID::None; }

LevellingAutoplay& SpellsAutoplay::Heroes() const { return *player().Strategy<LevellingAutoplay>(); }

bool SpellsAutoplay::CastReadySkill() {
  ActiveSkillButtonsController* buttons = ActiveSkillButtonsController::instance();
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  PlayerModel* player = PlayerModel::instance();
  MenuBar* menu = MenuBar::instance();
  if (buttons == nullptr || skills == nullptr || player == nullptr || menu == nullptr) return false;
  for (const auto& slot : buttons->buttonSlots) {
    ActiveSkillButton* b = slot.Get();
    if (b == nullptr || !b->gameObject()->activeInHierarchy() ||
        b->buttonStatus != SkillStatus::Ready) {
      continue;
    }
    // An equipped spell not bought yet has its button, but a press on it only says it is locked.
    if (!skills->IsSkillUnlocked(b->activeSkillID)) continue;
    const ActiveSkillButton::StackCast cast = b->GetStackCastAndManaAmount();
    if (cast.mana < 0 || !player->mana().CheckEnoughMana(static_cast<float>(cast.mana))) continue;
    // The spell row stands along the bottom, under an open list: the list is closed first, and
    // the press comes on a later turn, once the row shows.
    if (IsRealTab(menu->activeTab)) {
      return PressButton(HudCamera(), menu->closeScrollListButton.Get());
    }
    if (!PressButton(HudCamera(), b->button.Get())) continue;
    pressedSkill_ = b->activeSkillID;
    return true;
  }
  return false;
}

bool SpellsAutoplay::UnlockSkillWhenAffordable() {
  MenuBar* menu = MenuBar::instance();
  PlayerModel* player = PlayerModel::instance();
  if (menu == nullptr || player == nullptr || Heroes().heroTurn_ || menu->activeTab != Tab::TabPlayer) {
    return false;
  }
  platform::RectTransform* content = menu->GetTabContent(Tab::TabPlayer);
  platform::Transform* section =
      content ? content->transform()->Find("SelectSpellListItem") : nullptr;
  auto* spells =
      section ? section->gameObject()->GetComponent<SelectSpellListItemScript>() : nullptr;
  if (spells == nullptr) return false;
  platform::RectTransform* list = menu->GetTabScrollList(Tab::TabPlayer);
  for (const auto& handle : spells->rows) {
    ActiveSkillListItemScript* row = handle.Get();
    if (row == nullptr || row->CurrentPrompt() != ActiveSkillListItemScript::Prompt::Unlock)
      continue;
    const ActiveSkillInfo* info = row->info();
    platform::Button* buy = row->buyButton.Get();
    if (info == nullptr || buy == nullptr || player->wallet().gold < info->cost) continue;
    // Only a row the list shows: a press below its edge would land on whatever covers it.
    const platform::Vector3 at = buy->transform()->position();
    if (list != nullptr && !list->ContainsWorldPoint(at)) continue;
    return PressOnScreen(HudCamera(), at);
  }
  return false;
}
