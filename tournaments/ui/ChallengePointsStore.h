#pragma once
// The points store page of the challenge panel: the points shop by section, each a list of tiles
// that show themselves only while their product is on offer and mark what is bought; the panels
// a points tile opens to buy its look; and the chest info panel of the run's shop, which shows a
// chest and hands its grant to the chest-opening sequence. The looks' own tiles and panels
// (avatars, titles, backgrounds) build on the bases here where the looks are known.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/gfx/Color.h"
#include "platform/ui/Button.h"
#include "shop/ShopProductInfo.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

namespace platform {
class Sprite;
}

// One product of the points shop. Checked once a second while it may still come on offer.
class ChallengeTournamentPointsProduct : public platform::Component {
 public:
  static constexpr const char* kAvatarTilePath = "Prefabs/ChallengeTournament/PointsAvatarProduct";
  static constexpr const char* kTitleTilePath = "Prefabs/ChallengeTournament/PointsTitleProduct";
  static constexpr const char* kBackgroundTilePath = "Prefabs/ChallengeTournament/PointsProfileBackgroundProduct";
  static constexpr const char* kUpdate = "UpdateProduct";
  // A tile's size; a section lays its tiles out in rows of kPerRow, kPitch apart.
  static constexpr platform::Vector2 kSize{1.5f, 1.9f};
  static constexpr int kPerRow = 3;
  static constexpr float kPitch = 1.7f;

  platform::Handle<RichTextLabel> nameText;
  platform::Handle<platform::GameObject> spotlight;
  platform::Handle<platform::GameObject> checkmark;
  platform::Handle<RichTextLabel> costText;
  platform::Handle<platform::Button> button;
  platform::Handle<platform::GameObject> timerBanner;
  platform::Handle<RichTextLabel> timerText;
  platform::Color timerColorTop{1.0f, 0.82f, 0.3f, 1};
  platform::Color timerColorBot{1, 1, 1, 1};
  std::string timerColorHexTop, timerColorHexBot;
  std::optional<TimedShopProductInfo> shopProductInfo;
  platform::Event<bool> ProductToggledDelegate;

  virtual void Init(const TimedShopProductInfo& product);
  virtual void InitText() = 0;
  virtual void InitSprite() = 0;
  virtual void ToggleProduct(bool enabled);
  virtual void CreateProductPanel() = 0;
  void UpdateProduct();
  bool IsBoughtOut() const;
  void OnTap();

  // Six hexadecimal digits RRGGBB.
  static std::string Hex(const platform::Color& color);
  // Builds the common parts of a tile under `root` for `tile`.
  static void Dress(platform::GameObject* root, ChallengeTournamentPointsProduct* tile);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection tap_;
};

// One section of the points shop: its header and a tile per product, shown while a tile is.
class ChallengeTournamentPointsProductSection : public platform::Component {
 public:
  using Section = ShopSectionInfo<TimedShopProductInfo>;
  platform::Handle<RichTextLabel> headerText;
  platform::Handle<platform::GameObject> container;
  std::string tileTemplate;
  std::vector<platform::Handle<ChallengeTournamentPointsProduct>> products;
  std::optional<Section> shopSectionInfo;

  void Init(const Section* section);
  void UpdateVisibility();

 protected:
  void OnDestroy() override;

 private:
  void ClearProducts();
  std::vector<platform::Connection> toggles_;
};

// The page: the points, the sections and the reconnect overlay while the shop has no data.
class ChallengePointsStorePanel : public platform::Component {
 public:
  platform::Handle<RichTextLabel> challengePointsText;
  platform::Handle<platform::GameObject> sectionsContainer;
  platform::Handle<platform::GameObject> reconnectOverlay;
  platform::Handle<RichTextLabel> noInternetMessageText;
  platform::Handle<RichTextLabel> reconnectButtonText;
  platform::Handle<platform::Button> reconnectButton;
  std::vector<platform::Handle<ChallengeTournamentPointsProductSection>> sections;

  void Init();
  void UpdatePoints(int points);
  // The tile template a section id takes; empty for a section the page does not show.
  static std::string TileTemplateFor(const std::string& sectionId);
  static void Build(platform::GameObject* page, ChallengePointsStorePanel* store);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void UpdateOverlay();
  void UpdateSections();
  std::vector<platform::Connection> connections_;
};

// The panel that buys one look of the points shop; each kind of look shows it its own way.
class ChallengeTournamentPointsProductPanel : public PanelScript {
 public:
  platform::Handle<RichTextLabel> itemCountText;
  platform::Handle<RichTextLabel> itemSubtitleText;
  platform::Handle<RichTextLabel> costText;
  platform::Handle<platform::Button> itemBuyButton;
  platform::Handle<platform::GameObject> highlight;
  std::optional<TimedShopProductInfo> productInfo;

  void Init(const TimedShopProductInfo& product);
  virtual void UpdateProductDisplay() = 0;
  virtual void BuyButtonHandler();
  // Whether the count text is shown; a title the game does not know shows none.
  virtual bool ShowsCount() const { return true; }
  // Builds the common parts of such a panel under `root` for `panel`.
  static void Dress(platform::GameObject* root, ChallengeTournamentPointsProductPanel* panel);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection buy_;
};

// Shows a chest of the run's shop, its contents and its price, and buys it.
class ChallengeTournamentChestInfoPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/ChallengeTournament/ChallengeTournamentChestInfoPanel";
  static constexpr platform::Vector3 kClosedTop{0, 4.28f, -0.6f};
  static constexpr platform::Vector3 kOpenTop{0, 5.2f, -0.35f};
  platform::Handle<platform::GameObject> rewardListContainer;
  platform::Handle<platform::GameObject> chestMainObject;
  platform::Handle<platform::Sprite> chestTop, chestBottom, chestInterior, chestGlow;
  platform::Handle<platform::Button> buyButton;
  platform::Handle<RichTextLabel> buyButtonText;
  std::optional<ShopProductInfo> info;
  int rewardRows = 0;

  void Init(const ShopProductInfo* product);
  void BuyButtonHandler();
  // Called by the shop after a bought chest: the opening sequence runs the grant, this closes.
  void ChestBought(std::function<void()> grant);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Routine OpenAnimation();
  platform::Connection buy_;
};

namespace PanelFactory {
ChallengeTournamentChestInfoPanel* CreateChallengeTournamentChestInfoPanel(const ShopProductInfo* product);
}  // namespace PanelFactory
