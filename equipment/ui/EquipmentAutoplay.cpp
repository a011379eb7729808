/*
 * Plays the equipment side of a scripted run, one small action per turn, and reports the results
 * as JSON fields. EquipmentTurn is the entry: it goes on with a craft under way, then taps the
 * chest, then sells or equips from the tab, and hands idle turns to CraftTurn. Both return true
 * when the turn was used, often just to wait, scroll or switch a tab, and the next turn reads the
 * screen afresh. Try counters and rest times carry over between turns and keep a press without
 * effect from repeating endlessly. NewFrame only records when things first happened.
 */
#include "equipment/ui/EquipmentAutoplay.h"

#include <algorithm>
#include <tuple>

#include "equipment/EquipmentController.h"
#include "equipment/EquipmentDropScript.h"
#include "equipment/EquipmentModel.h"
#include "equipment/ui/EquipmentCraftingButtonScript.h"
#include "equipment/ui/EquipmentSetCraftButton.h"
#include "equipment/ui/EquipmentSetPanelScript.h"
#include "equipment/ui/EquipmentTabScript.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "player/model/PlayerModel.h"
#include "ui/MenuBar.h"
#include "ui/PanelScript.h"

SKYREND_SCRIPTED_STRATEGY(EquipmentAutoplay);

std::vector<ScriptedStrategy::Turn> EquipmentAutoplay::Turns() {
  return {{1300, "equipment", [this] { return EquipmentTurn(); }}};
}

std::vector<ScriptedStrategy::Fields> EquipmentAutoplay::ResultFields() const {
  return {{400, "equipment", [this] { return EquipmentFields(); }}};
}

void EquipmentAutoplay::Start() {
  if (EquipmentController* equipment = EquipmentController::instance()) {
    collected_ = equipment->EquipmentCollectedDelegate.Connect(
        [this](int count) { equipmentCollected_ += count; });
  }
}

bool EquipmentAutoplay::HoldsBattleTaps() const {
  return OpenPanel<EquipmentSetPanelScript>() != nullptr;
}

void EquipmentAutoplay::NewFrame() {
  const EquipmentController* controller = EquipmentController::instance();
  const EquipmentModel* model = EquipmentModel::instance();
  if (controller == nullptr || model == nullptr) return;
  // Each time is written once: a value below 0 means not yet, and after the first hit the check
  // fails for good. The counters are polled, so the time is that of the first frame that sees the
  // change.
  auto mark = [this](double& at, bool happened) {
    if (at < 0 && happened) at = Now() - StartTime();
  };
  mark(firstSalvageAt_, controller->salvagedCount > 0);
  mark(firstCraftAt_, model->craftedCount > 0);
  mark(firstSetAt_, model->GetAllCompletedSets() > 0);
}

bool EquipmentAutoplay::TapChest() {
  EquipmentDropScript* chest = EquipmentDropScript::instance();
  if (chest == nullptr || chest->current != EquipmentDropAnimations::Idle ||
      EquipmentDropScript::serverLock) {
    return false;
  }
  const platform::Camera* camera = CameraDrawing(*chest->gameObject());
  const platform::Vector3 at = chest->transform()->position();
  return OnScreen(camera, at) && PressOnScreen(camera, at);
}

bool EquipmentAutoplay::EquipmentTurn() {
  constexpr int kLowRoom = 10;
  constexpr size_t kSparesToSell = 4;
  EquipmentTabScript* tab = EquipmentTabScript::instance();
  EquipmentModel* model = EquipmentModel::instance();
  EquipmentController* controller = EquipmentController::instance();
  MenuBar* menu = MenuBar::instance();
  // A craft under way goes on first: its screen stands over the chest.
  if (OpenPanel<EquipmentSetPanelScript>() != nullptr || Now() < craftAnsweredBy_) {
    if (CraftTurn()) return true;
  }
  // The chest first: a tap on it in a screen turn leaves the monster's taps as they were.
  if (TapChest()) return true;
  if (!tab || !model || !controller || !menu || controller->isProcessingEquipmentChange)
    return false;
  const double now = Now();
  constexpr int kMaxTries = 8;
  constexpr double kRestSeconds = 60;
  // Any equip or salvage changes this sum, which shows that the presses are landing and clears the
  // tries. It doesn't end a rest already begun.
  const int progress = controller->equippedCount + controller->salvagedCount;
  if (progress != equipmentProgress_) {
    equipmentProgress_ = progress;
    equipmentTries_ = 0;
  }
  // Sell-all asks first: answer its question; when its yes does not take, its no.
  if (PanelScript* ask = tab->sellAllConfirm.Get(); ask && !ask->markForDestroy) {
    if (now < equipmentRestUntil_) return false;  // its no was pressed and did not take
    platform::Button* yes = ask->yesButton.Get();
    platform::Button* no = ask->noButton.Get();
    // The order of the tests matters: tries are counted only while yes can be pressed. Yes gets up
    // to 8 turns; the next one presses no instead and starts a 60 second rest.
    if (yes == nullptr || !yes->gameObject()->activeInHierarchy() || ++equipmentTries_ > kMaxTries) {
      if (no != nullptr && no->gameObject()->activeInHierarchy()) {
        PressButton(HudCamera(), no);
      } else if (yes != nullptr) {
        PressButton(HudCamera(), yes);  // the nothing-to-sell notice has only its button
      }
      equipmentTries_ = 0;
      equipmentRestUntil_ = now + kRestSeconds;
      return true;
    }
    PressButton(HudCamera(), yes);
    return true;
  }
  if (now < equipmentRestUntil_) return CraftTurn();
  bool higher = false;
  for (const auto& item : model->GetBackpackEquipment())
    higher = higher || EquipmentTabScript::IsHigher(*item);
  // Sells the spares once a few wait, none of them better than what is worn, or when room runs
  // low.
  const size_t spares = EquipmentTabScript::SellableItems().size();
  // Nothing is sold without spares. With 4 spares and nothing higher waiting it sells; with 4
  // spares and a higher item it equips first, unless fewer than 10 places are left, when even a
  // single spare is sold before equipping.
  const bool sell = spares > 0 && ((!higher && spares >= kSparesToSell) ||
                                   model->GetRemainingSpaceInBackpack() < kLowRoom);
  if (!higher && !sell) return CraftTurn();
  if (++equipmentTries_ > kMaxTries) {
    equipmentTries_ = 0;
    equipmentRestUntil_ = now + kRestSeconds;
    return false;
  }
  if (!OpenTab(Tab::TabEquipment, menu->tab3TabButton.Get())) return true;
  // The tab lists one slot at a time: pick the slot of what to do first.
  auto showSlot = [&](EquipmentCategory category) {
    // False means the slot is already shown and the caller can go on; true means the turn is used,
    // whether the slot was pressed, only scrolled towards or could not be reached.
    if (tab->selectedCategory == category) return false;
    platform::Button* slot = tab->slotButtons[static_cast<size_t>(category)].Get();
    if (slot != nullptr && BringIntoView(TabList(Tab::TabEquipment), slot->transform())) {
      PressOnScreen(HudCamera(), slot->transform()->position());
    }
    return true;
  };
  if (sell) {
    platform::Button* button = tab->sellAllButton.Get();
    // A hidden sell-all button is taken as a sign of the wrong slot, so the slot of the first
    // backpack item is opened. If that slot is already the selected one, the code goes on to the
    // button itself.
    if (button != nullptr && !button->gameObject()->activeInHierarchy()) {
      if (!model->GetBackpackEquipment().empty() &&
          showSlot(model->GetBackpackEquipment().front()->Category())) {
        return true;
      }
    }
    if (button != nullptr && BringIntoView(TabList(Tab::TabEquipment), button->transform())) {
      PressOnScreen(HudCamera(), button->transform()->position());
    }
    return true;
  }
  for (const auto& item : model->GetBackpackEquipment()) {
    if (EquipmentTabScript::IsHigher(*item) && item->Category() != tab->selectedCategory) {
      // A slot is switched only when the rows now shown hold nothing higher, so the selected slot
      // is finished before the next. The break leaves after the first higher item from another
      // slot, since one switch is all a turn can do.
      bool shownHigher = false;
      for (const EquipmentRow& row : tab->Rows()) shownHigher = shownHigher || row.higher;
      if (!shownHigher && showSlot(item->Category())) return true;
      break;
    }
  }
  for (const EquipmentRow& row : tab->Rows()) {
    platform::Button* equip = row.equipButton.Get();
    if (!row.higher || equip == nullptr) continue;
    if (BringIntoView(TabList(Tab::TabEquipment), equip->transform())) {
      PressOnScreen(HudCamera(), equip->transform()->position());
    }
    return true;
  }
  return false;
}

EquipmentSet EquipmentAutoplay::CraftTarget(bool paid) const {
  const EquipmentModel* model = EquipmentModel::instance();
  const PlayerModel* player = PlayerModel::instance();
  if (model == nullptr || player == nullptr || !model->IsEquipmentSetCraftingFeatureUnlocked() ||
      ZVConst::IsInChallengeMode()) {
    return EquipmentSet::None;
  }
  EquipmentSet best = EquipmentSet::None;
  // Tuples compare by pieces first, then by negated cost: 4 pieces at 300 beat 3 at 50, and 4 at
  // 200 beat 4 at 300 because -200 is greater than -300. The start value of -1 pieces lets a set
  // with none collected win, and the strict comparison keeps the earlier set on a tie.
  std::tuple<int, int> bestRank{-1, 0};
  for (EquipmentSet set : model->SetOrder()) {
    const EquipmentSetInfo* info = model->GetEquipmentSetInfo(set);
    // Unique pieces wait on the crafting power and event sets on their event: the plain sets.
    if (info == nullptr || craftSkipped_.count(set) ||
        (info->setType != EquipmentSetType::Rare && info->setType != EquipmentSetType::Legendary &&
         info->setType != EquipmentSetType::Mythic) ||
        model->IsSetComplete(set) || info->GetCurrentCraftCost() < 0 ||
        player->GetMaxStageReached() < info->stageReq || (paid && !info->CanCraft())) {
      continue;
    }
    // The set nearest completion, then the cheaper, then the first in the document.
    const std::tuple<int, int> rank{model->GetEquipmentsCollectedForSet(set),
                                    -info->GetCurrentCraftCost()};
    if (rank > bestRank) {
      bestRank = rank;
      best = set;
    }
  }
  return best;
}

int EquipmentAutoplay::ShardsWanted() const {
  const EquipmentModel* model = EquipmentModel::instance();
  const PlayerModel* player = PlayerModel::instance();
  // Asked without paid, since a set the player can't yet afford is the one to save for. With a
  // cost of 250 and 180 shards held the answer is 70; enough shards give 0. The target's info is
  // used unchecked below because CraftTarget passes over sets without one.
  const EquipmentSet target = CraftTarget(false);
  if (model == nullptr || player == nullptr || target == EquipmentSet::None) return 0;
  const int cost = model->GetEquipmentSetInfo(target)->GetCurrentCraftCost();
  return std::max(0, cost - player->currencies().shards());
}

// Crafting as a person goes at it: the tab's crafting button opens the set screen, the set's
// tab is picked and its row brought into view, its craft button pressed and the question
// answered yes. The screen stays for the next piece and closes once nothing more is to craft.
bool EquipmentAutoplay::CraftTurn() {
  constexpr int kLowRoom = 10;
  constexpr double kRestSeconds = 300;
  EquipmentModel* model = EquipmentModel::instance();
  EquipmentTabScript* tab = EquipmentTabScript::instance();
  MenuBar* menu = MenuBar::instance();
  if (model == nullptr || tab == nullptr || menu == nullptr) return false;
  auto* screen = OpenPanel<EquipmentSetPanelScript>();
  if (Blocked()) return screen != nullptr;  // the craft's reply is awaited
  if (model->craftedCount != craftedSeen_) {
    craftedSeen_ = model->craftedCount;
    craftTries_ = 0;
  }
  const double now = Now();
  // A refusal's or an error's notice over the screen: read, closed, and crafting rests a while
  // (what the server refused it would refuse again at once).
  for (const auto& handle : PanelModel::allPanels()) {
    PanelScript* notice = handle.Get();
    // Without the screen, a notice counts as the craft's only until craftAnsweredBy_, 60 seconds
    // after yes was pressed; later ones may belong to something else and are left alone.
    if ((screen == nullptr && now > craftAnsweredBy_) || notice == nullptr || notice->markForDestroy ||
        (notice->titleString != "OOPS" && notice->titleString != "ERROR")) {
      continue;
    }
    if (notice->IsOpening()) return true;
    if (notice != craftNotice_.Get()) {
      craftNotice_ = notice;
      platform::LogInfo("autoplay", "a craft was refused: " + notice->descString);
    }
    craftRestUntil_ = now + kRestSeconds;
    craftAsked_ = false;
    platform::Button* ok = notice->yesButton.Get();
    PressPanelButton(ok != nullptr && ok->isActiveAndEnabled() ? ok : notice->smallCloseButton.Get());
    return true;
  }
  // The question the craft button asked, over the screen.
  if (craftAsked_) {
    for (const auto& handle : PanelModel::allPanels()) {
      PanelScript* ask = handle.Get();
      if (ask == nullptr || ask->markForDestroy || ask->titleString != "CRAFT_EQUIPMENT_TITLE")
        continue;
      // Yes is pressed only once the panel has finished opening; until then craftAsked_ stays set
      // and the turn is spent waiting. Pressing starts the 60 seconds in which EquipmentTurn keeps
      // coming here first, even if the screen is gone.
      if (!ask->IsOpening()) {
        PressPanelButton(ask->yesButton.Get());
        craftAsked_ = false;
        craftAnsweredBy_ = now + 60;
      }
      return true;
    }
    // No question is up, so clearing the flag lets the craft button be pressed again.
    craftAsked_ = false;
  }
  // During a rest, or with 10 or fewer places left, there is no target, which also makes an open
  // screen close below.
  const EquipmentSet target = model->GetRoomLeftInBackpack() > kLowRoom && now >= craftRestUntil_
                                  ? CraftTarget(true)
                                  : EquipmentSet::None;
  if (screen != nullptr) {
    if (screen->IsOpening()) return true;
    // Done, or a screen that takes more turns than a craft needs: closed, and crafting rests.
    if (target == EquipmentSet::None || ++craftTries_ > kMaxWaitTurns) {
      if (target != EquipmentSet::None) craftRestUntil_ = now + kRestSeconds;
      craftTries_ = 0;
      PressPanelButton(screen->smallCloseButton.Get());
      return true;
    }
    const EquipmentSetType type = model->GetEquipmentSetInfo(target)->setType;
    for (int i = 0; i < EquipmentSetPanelScript::kTabs; ++i) {
      const auto setTab = static_cast<EquipmentSetTab>(i);
      if (EquipmentSetPanelScript::SetTypeOf(setTab) != type) continue;
      if (model->equipmentSetTab != setTab) {
        PressPanelButton(screen->tabButton[static_cast<size_t>(i)].Get());
        return true;
      }
      for (platform::Component* child : screen->TabChildren(setTab)) {
        auto* row = dynamic_cast<EquipmentSetListItem*>(child);
        if (row == nullptr || row->set != target || !row->gameObject()->activeInHierarchy())
          continue;
        EquipmentSetCraftButton* craft = row->craftButton.Get();
        platform::Button* button = craft ? craft->craftButton.Get() : nullptr;
        // A row without a button ends like no row at all: the set joins craftSkipped_, CraftTarget
        // passes it over from then on, and nothing takes it out again.
        if (button == nullptr) break;
        if (BringIntoView(dynamic_cast<platform::ScrollView*>(screen->scrollRect.Get()),
                          button->transform())) {
          // craftAsked_ follows the press's result, so a press that did not go through is not
          // followed by a search for its question.
          craftAsked_ = PressButton(HudCamera(), button);
        }
        return true;
      }
    }
    // Its tab lists no row of it: another set goes first.
    craftSkipped_.insert(target);
    return true;
  }
  if (target == EquipmentSet::None) return false;
  if (++craftTries_ > kMaxWaitTurns) {
    craftTries_ = 0;
    craftRestUntil_ = now + kRestSeconds;
    return false;
  }
  if (!OpenTab(Tab::TabEquipment, menu->tab3TabButton.Get())) return true;
  EquipmentCraftingButtonScript* crafting = tab->craftingButton.Get();
  platform::Button* button = crafting ? crafting->button.Get() : nullptr;
  if (button == nullptr) return false;
  if (BringIntoView(TabList(Tab::TabEquipment), button->transform())) PressButton(HudCamera(), button);
  return true;
}

std::string EquipmentAutoplay::EquipmentFields() const {
  const EquipmentController* equipment = EquipmentController::instance();
  const EquipmentModel* model = EquipmentModel::instance();
  // The fragment ends in a comma so further fields can follow. A missing model or controller
  // counts as 0. Times are cut to whole seconds, so 12.9 becomes 12, and a thing that never
  // happened stays -1.
  return "\"equipmentCollected\":" + std::to_string(equipmentCollected_) +
         ",\"equipmentEquipped\":" + std::to_string(equipment ? equipment->equippedCount : 0) +
         ",\"equipmentSalvaged\":" + std::to_string(equipment ? equipment->salvagedCount : 0) +
         ",\"setsCompleted\":" + std::to_string(model ? model->GetAllCompletedSets() : 0) +
         ",\"equipmentCrafted\":" + std::to_string(model ? model->craftedCount : 0) +
         ",\"equipmentFirstSalvageSeconds\":" + std::to_string(static_cast<long long>(firstSalvageAt_)) +
         ",\"equipmentFirstCraftSeconds\":" + std::to_string(static_cast<long long>(firstCraftAt_)) +
         ",\"setFirstCompletedSeconds\":" + std::to_string(static_cast<long long>(firstSetAt_)) + ",";
}
