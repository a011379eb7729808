#pragma once
// The challenge run's shop in the menu bar's shop tab: the daily deals with their timer and
// reroll, the chests and the coin packs, each in rows of three tiles, and the reconnect overlay
// while the shop has no data; the panels that buy one pack or deal, and the funding panel that
// says which balance is short.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "shop/ShopProductInfo.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class ShopCostScript;
namespace platform {
class Sprite;
}  // namespace platform

class ChallengeTournamentShopSubPanel : public platform::Component {
 public:
  static constexpr int PRODUCTS_PER_ROW = 3;
  // The daily deals' tile: the regular shop's product tile, shaped for a row of three.
  static constexpr const char* kDailyDealTilePath = "Prefabs/ChallengeTournament/ChallengeTournamentDailyDealProduct";
  platform::Handle<platform::Button> rerollButton;
  platform::Handle<RichTextLabel> rerollButtonText;
  platform::Handle<platform::GameObject> dailyDealsParent;
  platform::Handle<RichTextLabel> dailyDealsBannerText;
  platform::Handle<RichTextLabel> dailyDealsTimerText;
  platform::Handle<platform::GameObject> chestsParent;
  platform::Handle<RichTextLabel> chestsBannerText;
  platform::Handle<platform::GameObject> currencyParent;
  platform::Handle<RichTextLabel> currencyBannerText;
  platform::Handle<RichTextLabel> currencyLeftText;
  platform::Handle<RichTextLabel> currencyRightText;
  platform::Handle<RichTextLabel> reminderText;
  platform::Handle<platform::GameObject> noInternetPanelGO;
  platform::Handle<RichTextLabel> errorText;
  platform::Handle<RichTextLabel> reconnectingText;
  // The tiles of each row of each block, as laid out last.
  std::vector<int> dailyRows, chestRows, currencyRows;

  // Builds the tab into the menu bar's challenge shop list; null outside a challenge run.
  static ChallengeTournamentShopSubPanel* AttachToMenuBar();
  void Init();
  void UpdateReconnecting();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Block(const platform::Handle<platform::GameObject>& parent, const char* sectionId,
             std::vector<int>& rows);
  // Stacks the blocks under one another by the rows each holds, and sizes the list to them.
  void PlaceBlocks();
  std::vector<platform::Connection> connections_;
};

// A tile of one chest or coin pack: its name, its price and the panel its tap opens. The daily
// deals take the regular shop's product tile.
class ChallengeTournamentShopTile : public platform::Component {
 public:
  enum class Kind { Chest, Currency };
  platform::Handle<RichTextLabel> nameText;
  platform::Handle<RichTextLabel> costText;
  platform::Handle<RichTextLabel> amountText;
  platform::Handle<platform::Button> button;
  Kind kind = Kind::Currency;
  ShopProductInfo info;
  int index = 0;

  void Init(Kind tileKind, const ShopProductInfo& product, int position);
  void OnTap();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection tap_;
};

// Buys one coin pack for diamonds.
class ChallengeTournamentCurrencyPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/ChallengeTournament/ChallengeTournamentCurrencyPanel";
  platform::Handle<platform::Sprite> itemIcon;
  platform::Handle<RichTextLabel> subTitle;
  platform::Handle<RichTextLabel> amountText;
  platform::Handle<RichTextLabel> costText;
  platform::Handle<platform::Button> itemBuyButton;
  ShopProductInfo productInfo;
  int index = 0;

  void Init(const ShopProductInfo& product, int position);
  void BuyButtonHandler();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection buy_;
};

// What the panels that buy one product of the run's shops share: the item's kind, title, what it
// does and how many, and a buy button with the price, or sold out once the buys reach the limit.
class ChallengeTournamentProductPanel : public PanelScript {
 public:
  platform::Handle<RichTextLabel> itemStatsText;
  platform::Handle<RichTextLabel> itemCountText;
  platform::Handle<RichTextLabel> itemSubtitleText;
  platform::Handle<ShopCostScript> costScript;
  platform::Handle<platform::Button> itemBuyButton;
  ShopProductInfo productInfo;

  void Init(const ShopProductInfo& product);
  virtual void UpdateProductDisplay() = 0;
  virtual void BuyButtonHandler() = 0;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection buy_;
};

// Buys one daily deal for challenge coins; it closes itself once the day's deals are about to go.
class ChallengeTournamentDailyDealProductPanel : public ChallengeTournamentProductPanel {
 public:
  static constexpr const char* kTemplatePath =
      "Prefabs/ChallengeTournament/ChallengeTournamentDailyDealProductPanel";
  static constexpr const char* kExpiryCheck = "DailyDealExpiryCheck";
  platform::Handle<platform::Sprite> itemIcon;
  platform::Handle<platform::GameObject> iconBorder;

  void UpdateProductDisplay() override;
  void BuyButtonHandler() override;
  void CheckIfDailyDealExpired();

 protected:
  void Awake() override;
};

class ChallengeTournamentFundingPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/ChallengeTournament/ChallengeTournamentFundingPanel";
  enum class FundType { ChallengeCurrency = 0, ChallengePoints = 1, Diamonds = 2 };
  FundType fundType = FundType::ChallengeCurrency;
  void Init(FundType type);
  void YesButtonHandler() override;
};

namespace PanelFactory {
ChallengeTournamentCurrencyPanel* CreateChallengeTournamentCurrencyPanel(const ShopProductInfo& product,
                                                                         int index);
ChallengeTournamentDailyDealProductPanel* CreateChallengeTournamentDailyDealProductPanel(
    const ShopProductInfo& product);
ChallengeTournamentFundingPanel* CreateChallengeTournamentFundingPanel(
    ChallengeTournamentFundingPanel::FundType type);
}  // namespace PanelFactory
