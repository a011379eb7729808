#pragma once
// The challenge run's shop in the menu bar's shop tab: the daily deals with their timer and
// reroll, the chests and the coin packs, each in rows of three tiles, and the reconnect overlay
// while the shop has no data; the panels that buy one pack, deal or chest, and the funding panel
// that says which balance is short.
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

class ChallengeTournamentShopSubPanel : public platform::Component {
 public:
  static constexpr int PRODUCTS_PER_ROW = 3;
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
  std::vector<platform::Connection> connections_;
};

// A tile of one product: its name, its price and the panel its tap opens.
class ChallengeTournamentShopTile : public platform::Component {
 public:
  enum class Kind { DailyDeal, Chest, Currency };
  platform::Handle<RichTextLabel> nameText;
  platform::Handle<RichTextLabel> costText;
  platform::Handle<RichTextLabel> amountText;
  platform::Handle<platform::Button> button;
  Kind kind = Kind::DailyDeal;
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

// Buys one product of the run's shop: a coin pack, a daily deal or a chest.
class ChallengeTournamentProductPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/ChallengeTournament/ChallengeTournamentProductPanel";
  platform::Handle<RichTextLabel> itemCountText;
  platform::Handle<RichTextLabel> itemSubtitleText;
  platform::Handle<RichTextLabel> costText;
  platform::Handle<platform::Button> itemBuyButton;
  ShopProductInfo productInfo;
  ChallengeTournamentShopTile::Kind kind = ChallengeTournamentShopTile::Kind::DailyDeal;
  int index = 0;

  void Init(ChallengeTournamentShopTile::Kind productKind, const ShopProductInfo& product, int position);
  void BuyButtonHandler();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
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
ChallengeTournamentProductPanel* CreateChallengeTournamentProductPanel(
    ChallengeTournamentShopTile::Kind kind, const ShopProductInfo& product, int index);
ChallengeTournamentFundingPanel* CreateChallengeTournamentFundingPanel(
    ChallengeTournamentFundingPanel::FundType type);
}  // namespace PanelFactory
