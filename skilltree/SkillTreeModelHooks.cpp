// The skill tree's answers to the folders below it: talents unlocked and their levels, the
// talent-changed and reset events (by talent or by name), the branch points and the cheapest
// next level.
#include <limits>

#include "battle/drops/DropsHooks.h"
#include "battle/specials/QTEInfo.h"
#include "battle/specials/SpecialGorakHooks.h"
#include "battle/stage/StageLogicHooks.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/GameFacts.h"
#include "heroes/HelperField.h"
#include "heroes/HelperHooks.h"
#include "pets/PetHooks.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "player/screens/PlayerScreensHooks.h"
#include "skills/SkillHooks.h"
#include "skills/ui/ActiveSkillPanelScript.h"
#include "skilltree/SkillPointDroppedItem.h"
#include "skilltree/SkillTreeModel.h"
#include "ui/DeepLinkHooks.h"
#include "ui/HudHooks.h"

namespace {

using Handle = platform::Handle<SkillTreeModel>;

// The player model's branch order: purple, green, red, orange, blue, yellow.
constexpr SkillTreeBranchType kPlayerBranchOrder[] = {
    SkillTreeBranchType::BranchPurple, SkillTreeBranchType::BranchGreen,
    SkillTreeBranchType::BranchRed,    SkillTreeBranchType::BranchOrange,
    SkillTreeBranchType::BranchBlue,   SkillTreeBranchType::BranchYellow};

// A connection to the talent event that calls `handler` only for `talent`.
platform::Connection OnTalent(Handle self, TalentID talent, std::function<void()> handler) {
  // The handle is resolved when a listener asks to connect, so a model that is gone gives an empty
  // connection instead of a call through a dead pointer.
  SkillTreeModel* model = self.Get();
  if (!model) return {};
  // The event is raised for one talent at a time, so the filter runs on each of them. A pass that
  // announces the whole enum once, as ApplyAllBonuses does, therefore calls the handler exactly
  // once.
  return model->SkillTreeSkillChangedDelegate.Connect([talent, handler](TalentID changed) {
    if (changed == talent) handler();
  });
}

// Serves listeners that know talents by name only. Name is `const std::string&` or
// `std::string_view`, depending on the slot. The string made from the enum name lives until the
// handler returns, so a handler that needs the name later must copy it.
template <typename Name>
platform::Connection OnAnyTalent(Handle self, std::function<void(Name)> handler) {
  SkillTreeModel* model = self.Get();
  if (!model) return {};
  return model->SkillTreeSkillChangedDelegate.Connect(
      [handler](TalentID changed) { handler(Name(std::string(EnumName(changed)))); });
}

// The reset event carries no talent, so the handler is connected as it is, without a filter.
platform::Connection OnReset(Handle self, std::function<void()> handler) {
  SkillTreeModel* model = self.Get();
  return model ? model->SkillTreeResetDelegate.Connect(std::move(handler)) : platform::Connection();
}

}  // namespace

// Each answer captures the handle by value and resolves it on every call, so none relies on the
// model still being there when asked. Without a model the answers fall back to false, 0, an empty
// connection or an empty optional. What FillSlot returns is kept in hookFills_, a member, so the
// fills last beyond this call.
void SkillTreeModel::FillHooks() {
  Handle self(this);
  hookFills_.push_back(FillSlot(&GameFacts::isTalentUnlocked, [self](std::string_view name) {
    const SkillTreeModel* model = self.Get();
    // A name that matches no talent parses to None and is answered with false, so callers may pass
    // any text.
    const TalentID id = ParseEnum<TalentID>(name, false, false, TalentID::None);
    return model && id != TalentID::None && model->IsTalentUnlocked(id);
  }));
  // The pet talents give the pet's own quick-time events.
  auto unlocked = [self](TalentID talent) {
    // Two steps: the outer lambda picks the talent, the inner one is the question without
    // arguments that the slot stores. The inner one copies both the handle and the talent, as the
    // locals of FillHooks are gone when it runs.
    return [self, talent] {
      const SkillTreeModel* model = self.Get();
      return model && model->IsTalentUnlocked(talent);
    };
  };
  hookFills_.push_back(FillSlot(&PetHooks::isPetQTEUnlocked, unlocked(TalentID::PetQTE)));
  hookFills_.push_back(FillSlot(&PetHooks::isBossDmgQTEUnlocked, unlocked(TalentID::BossDmgQTE)));
  hookFills_.push_back(FillSlot(&PetHooks::isPetGoldQTEUnlocked, unlocked(TalentID::PetGoldQTE)));
  hookFills_.push_back(FillSlot(&PlayerControllerHooks::talentLevel, [self](TalentID id) {
    const SkillTreeModel* model = self.Get();
    return model ? model->GetTalentLevel(id) : 0;
  }));
  hookFills_.push_back(FillSlot(&PlayerControllerHooks::connectSkillTreeChanged,
                                [self](std::function<void(TalentID)> handler) {
                                  // This listener takes the TalentID itself, so it connects
                                  // straight to the event and does its own filtering.
                                  SkillTreeModel* model = self.Get();
                                  return model ? model->SkillTreeSkillChangedDelegate.Connect(
                                                     std::move(handler))
                                               : platform::Connection();
                                }));
  hookFills_.push_back(FillSlot(&SkillHooks::connectSkillTreeReset,
                                [self](std::function<void()> h) { return OnReset(self, h); }));
  hookFills_.push_back(FillSlot(&SkillHooks::connectSkillTreeSkillChanged,
                                [self](std::function<void(const std::string&)> h) {
                                  return OnAnyTalent<const std::string&>(self, h);
                                }));
  hookFills_.push_back(FillSlot(&QTEHooks::connectSkillTreeSkillChanged,
                                [self](std::function<void(std::string_view)> h) {
                                  return OnAnyTalent<std::string_view>(self, h);
                                }));
  hookFills_.push_back(FillSlot(&SpecialGorakHooks::connectSkillTreeReset,
                                [self](std::function<void()> h) { return OnReset(self, h); }));
  hookFills_.push_back(FillSlot(&SpecialGorakHooks::connectSkillTreeSkillChanged,
                                [self](std::function<void(std::string_view)> h) {
                                  return OnAnyTalent<std::string_view>(self, h);
                                }));
  hookFills_.push_back(FillSlot(&HudHooks::connectSkillTreeReset,
                                [self](std::function<void()> h) { return OnReset(self, h); }));
  // The handler gets no arguments: it learns that the talent changed, not its new level, which it
  // has to read for itself.
  hookFills_.push_back(
      FillSlot(&DropsHooks::connectChestGoldTalentChanged,
               [self](std::function<void()> h) { return OnTalent(self, TalentID::ChestGold, h); }));
  hookFills_.push_back(
      FillSlot(&DropsHooks::connectGoldGunTalentChanged,
               [self](std::function<void()> h) { return OnTalent(self, TalentID::GoldGun, h); }));
  hookFills_.push_back(FillSlot(
      &HelperHooks::connectHelperBoostTalentChanged,
      [self](std::function<void()> h) { return OnTalent(self, TalentID::HelperBoost, h); }));
  hookFills_.push_back(FillSlot(&HelperFieldHooks::helperBoostTalentLevel, [self] {
    const SkillTreeModel* model = self.Get();
    return model ? model->GetTalentLevel(TalentID::HelperBoost) : 0;
  }));
  hookFills_.push_back(FillSlot(&PlayerHooks::branchPoints, [self](int branch) {
    const SkillTreeModel* model = self.Get();
    // The range check must come before the table is indexed, as the branch arrives as a plain int.
    // 0 to 5 are valid; 6 gives 0 points.
    if (!model || branch < 0 || branch >= 6) return 0;
    // The index is a position in kPlayerBranchOrder, not a SkillTreeBranchType value: 2 means red
    // here because red is the third entry.
    return model->MainSkillTreeBuild().GetBranchPoints(kPlayerBranchOrder[branch]);
  }));
  hookFills_.push_back(
      FillSlot(&PlayerHooks::connectMainSkillTreeSynced, [self](std::function<void()> handler) {
        SkillTreeModel* model = self.Get();
        return model ? model->MainSkillTreeBuildServerSynced.Connect(std::move(handler))
                     : platform::Connection();
      }));
  // The pickup lies on the ground only while uncollected points exist.
  hookFills_.push_back(FillSlot(&StageLogicHooks::tryDropSkillPoint, [](bool doAnimation) {
    // This answer needs the player model only, so it captures no handle.
    const PlayerModel* player = PlayerModel::instance();
    if (player && player->currencies().GetUncollectedSkillPoints() > 0) {
      SkillPointDroppedItem::DropItem(doAnimation);
    }
  }));
  hookFills_.push_back(FillSlot(&PlayerScreensHooks::cheapestTalentCost, [self] {
    const SkillTreeModel* model = self.Get();
    // Stays empty when there is no model or no talent has a priced next level, which keeps
    // "nothing to buy" apart from a cost of 0.
    std::optional<int> cheapest;
    if (!model) return cheapest;
    for (TalentID id : model->GetParsedActiveTalentIds()) {
      // The current level is also the index of the next level's cost: a talent at level 0 reads
      // entry 0, the price of its level 1.
      const int level = model->GetTalentLevel(id);
      // A cost index beyond the last entry reads the last entry, so without this skip a maxed
      // talent would still offer a price.
      if (model->IsMaxTalentLevel(id, level)) continue;
      const int cost = model->GetUnlockCost(id, level);
      // A level priced "-" costs -1 and would win a plain minimum. Only the price counts here;
      // prerequisites, stage and points are not looked at.
      if (cost >= 0 && (!cheapest || cost < *cheapest)) cheapest = cost;
    }
    return cheapest;
  }));
}
