// The scripted player's shards for crafting: while the set it crafts next costs more shards than
// it holds, it buys the crate of the shop tab that gives the most shards for the diamonds it has,
// by the crate's tile and its panel's buy button, and closes the panel once the purchase is
// answered; "shardCratesBought" counts those that brought shards.
#include <string>
#include <vector>

#include "battle/stage/StageLogicController.h"
#include "equipment/ui/EquipmentAutoplay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "player/model/PlayerModel.h"
#include "shop/ShopChestInfo.h"
#include "shop/ShopLayout.h"
#include "shop/ShopModel.h"
#include "shop/ui/ShopChestPanels.h"
#include "shop/ui/ShopTabScript.h"
#include "ui/MenuBar.h"
#include "ui/PanelModel.h"
#include "ui/autoplay/ScriptedStrategy.h"

namespace {

int ShardsOf(const ShopChestInfo& chest) {
  for (size_t i = 0; i < chest.topChestContentTypes.size() && i < chest.topChestContentCounts.size();
       ++i) {
    if (chest.topChestContentTypes[i] == ShopChestContentType::mythicShards)
      return chest.topChestContentCounts[i];
  }
  return 0;
}

}  // namespace

class ShardCratesAutoplay : public ScriptedStrategy {
 public:
  std::vector<Turn> Turns() override {
    return {{1350, "shard crates", [this] { return CrateTurn(); }}};
  }
  std::vector<Fields> ResultFields() const override {
    return {{450, "shard crates",
             [this] { return "\"shardCratesBought\":" + std::to_string(bought_) + ","; }}};
  }

 private:
  bool CrateTurn();

  int bought_ = 0;
  int tries_ = 0;
  double restUntil_ = 0;
  // The crate's tile was pressed; its panel's buy button, once; the shards held before.
  bool tilePressed_ = false;
  platform::Handle<PanelScript> buyPressed_;
  platform::Handle<PanelScript> closed_;
  int answeredBefore_ = 0;
  int shardsBefore_ = 0;
  double noticeBy_ = 0;  // a purchase's refusal notice comes before this time
  int refused_ = 0;      // purchases refused in a row
  std::string pressedCrate_;
  platform::Handle<PanelScript> notice_;
};

SKYREND_SCRIPTED_STRATEGY(ShardCratesAutoplay);

bool ShardCratesAutoplay::CrateTurn() {
  constexpr int kMaxTries = 20;
  constexpr double kRestSeconds = 300;
  // A refused purchase resets the shop's list (its crates were another stage's, or its count of
  // diamonds not the device's): the next try, on the new list, comes soon; a few refused in a
  // row rest as long as a screen given up on.
  constexpr double kRefusedRestSeconds = 5;
  constexpr int kRefusedInARow = 3;
  ShopModel* shop = ShopModel::instance();
  ShopLayout* layout = ShopLayout::instance();
  ShopTabScript* tab = ShopTabScript::instance();
  MenuBar* menu = MenuBar::instance();
  PlayerModel* player = PlayerModel::instance();
  const EquipmentAutoplay* crafting = this->player().Strategy<EquipmentAutoplay>();
  if (!shop || !layout || !tab || !menu || !player || !crafting) return false;
  const double now = Now();
  // A refusal's notice after a purchase: read, logged and closed.
  if (tilePressed_ || now < noticeBy_) {
    for (const auto& handle : PanelModel::allPanels()) {
      PanelScript* notice = handle.Get();
      if (notice == nullptr || notice->markForDestroy ||
          (notice->titleString != "ERROR_HEADER" && notice->titleString != "OOPS")) {
        continue;
      }
      if (notice->IsOpening()) return true;
      if (notice != notice_.Get()) {
        notice_ = notice;
        const StageLogicController* stages = StageLogicController::instance();
        platform::LogInfo("autoplay", "a crate was refused: " + notice->descString + " (" +
                                          pressedCrate_ + " at stage " +
                                          std::to_string(stages ? stages->currentStage : 0) + ")");
      }
      platform::Button* ok = notice->yesButton.Get();
      PressPanelButton(ok != nullptr && ok->isActiveAndEnabled() ? ok : notice->smallCloseButton.Get());
      return true;
    }
  }
  // The crate's panel the tile opened: its buy button once, then its close once answered.
  for (const auto& handle : PanelModel::allPanels()) {
    auto* panel = dynamic_cast<ShopChestInfoPanelScript*>(handle.Get());
    if (panel == nullptr || panel->markForDestroy || !tilePressed_) continue;
    if (!panel->isLoadComplete() || shop->IsBuying()) return true;
    if (panel != buyPressed_.Get()) {
      buyPressed_ = panel;
      answeredBefore_ = shop->purchasesAnswered;
      shardsBefore_ = player->currencies().shards();
      noticeBy_ = now + 60;
      PressPanelButton(panel->buyButton.Get());
      return true;
    }
    if (shop->purchasesAnswered == answeredBefore_ && ++tries_ <= kMaxTries) return true;
    if (panel == closed_.Get()) return false;  // its close press did not take
    closed_ = panel;
    for (platform::Button* close : {panel->smallCloseButton.Get(), panel->bigCloseButton.Get()}) {
      if (close != nullptr && close->isActiveAndEnabled()) return PressButton(HudCamera(), close);
    }
    return false;
  }
  if (tilePressed_ && buyPressed_.Get() == nullptr && closed_.Get() == nullptr && ++tries_ <= kMaxTries)
    return false;  // the panel is still to open
  if (tilePressed_) {
    // The purchase is over: bought when it brought shards.
    tilePressed_ = false;
    tries_ = 0;
    const bool answered = shop->purchasesAnswered != answeredBefore_;
    if (answered && player->currencies().shards() > shardsBefore_) {
      ++bought_;
      refused_ = 0;
    } else {
      const bool again = answered && ++refused_ < kRefusedInARow;
      if (!again) refused_ = 0;
      restUntil_ = now + (again ? kRefusedRestSeconds : kRestSeconds);
    }
    buyPressed_ = {};
    closed_ = {};
  }
  if (shop->IsBuying() || !layout->ShopSynced || now < restUntil_ || crafting->ShardsWanted() <= 0)
    return false;
  if (++tries_ > kMaxTries) {
    tries_ = 0;
    restUntil_ = now + kRestSeconds;
    return false;
  }
  if (!OpenTab(Tab::TabPerk, menu->tab6TabButton.Get())) return true;
  // The crate that gives the most shards among those the diamonds pay for.
  const ShopRow* best = nullptr;
  int bestShards = 0;
  for (const ShopRow& row : tab->Rows()) {
    const ShopChestInfo* chest = row.productType == "chest" ? shop->GetShopChestInfo(row.itemId) : nullptr;
    if (chest == nullptr || row.soldOut || row.button.Get() == nullptr || row.costType != "diamonds" ||
        player->wallet().Diamonds() < row.costAmount) {
      continue;
    }
    const int shards = ShardsOf(*chest);
    if (shards > bestShards) {
      bestShards = shards;
      best = &row;
    }
  }
  if (best == nullptr) {
    tries_ = 0;
    restUntil_ = now + kRestSeconds;
    return false;
  }
  platform::Button* button = best->button.Get();
  if (BringIntoView(TabList(Tab::TabPerk), button->transform()) && PressButton(HudCamera(), button)) {
    tilePressed_ = true;
    tries_ = 0;
    pressedCrate_ = best->itemId;
  }
  return true;
}
