#include "heroes/ui/LevellingAutoplay.h"

#include "heroes/HelperInfo.h"
#include "heroes/HelperModel.h"
#include "heroes/HelperPanelListItem.h"
#include "heroes/HelperTabScript.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/Button.h"
#include "player/model/PlayerModel.h"
#include "player/screens/PlayerTabScript.h"
#include "player/screens/ZezadEvudizListItemScript.h"
#include "ui/MenuBar.h"

SKYREND_SCRIPTED_STRATEGY(LevellingAutoplay);

std::vector<ScriptedStrategy::Turn> LevellingAutoplay::Turns() {
  return {
      {3100, "levelling", [this] {
        LevelUpWhenAffordable();
        return false;
      }},
  };
}

void LevellingAutoplay::LevelUpWhenAffordable() {
  MenuBar* menu = MenuBar::instance();
  PlayerModel* player = PlayerModel::instance();
  if (menu == nullptr || player == nullptr) return;
  // The sword master and the heroes take turns: each turn opens its tab, then buys there.
  if (heroTurn_) {
    if (!OpenTab(Tab::TabHelper, menu->tab2TabButton.Get())) return;
    heroTurn_ = false;
    if (HelperPanelListItem* row = CheapestHeroRow()) {
      // A row below the list's view is scrolled up first and pressed on the next turn.
      if (!BringIntoView(TabList(Tab::TabHelper), row->buyButton.Get()->transform())) {
        heroTurn_ = true;
        return;
      }
      PressOnScreen(HudCamera(), row->buyButton.Get()->transform()->position());
    }
    return;
  }
  if (!OpenTab(Tab::TabPlayer, menu->tab1TabButton.Get())) return;
  heroTurn_ = true;
  if (player->wallet().gold < player->levels().GetUpgradeCost(1)) return;
  PlayerTabScript* tab = PlayerTabScript::instance();
  ZezadEvudizListItemScript* row = tab ? tab->playerListItem.Get() : nullptr;
  platform::Button* buy = row ? row->buyButton.Get() : nullptr;
  if (buy == nullptr) return;
  // The row heads the list, which the prestige row or the spells may have scrolled away from;
  // it is scrolled back first and pressed on the next turn.
  if (!BringIntoView(TabList(Tab::TabPlayer), buy->transform())) {
    heroTurn_ = false;
    return;
  }
  PressButton(HudCamera(), buy);
}

// Among the rows whose button the gold allows, the hero with the fewest levels: new heroes are
// hired first, then the weakest catches up.
HelperPanelListItem* LevellingAutoplay::CheapestHeroRow() const {
  HelperTabScript* tab = HelperTabScript::instance();
  HelperModel* heroes = HelperModel::instance();
  if (tab == nullptr || heroes == nullptr) return nullptr;
  HelperPanelListItem* best = nullptr;
  int bestLevel = 0;
  for (const auto& [id, byAscension] : tab->allHelperListItems) {
    for (const auto& [ascension, row] : byAscension) {
      if (row == nullptr || !row->buyButton || !row->IsBuyEnabled()) continue;
      const HelperInfo* info = heroes->GetHelperInfo(id);
      const int level = info ? info->level : 0;
      if (best == nullptr || level < bestLevel) {
        best = row;
        bestLevel = level;
      }
    }
  }
  return best;
}
