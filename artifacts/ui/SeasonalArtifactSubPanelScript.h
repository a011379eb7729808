#pragma once
// The monuments: the seasonal artifacts of the endgame season, bought and upgraded with seasonal
// relics. The sub panel is the content of the season screen's monuments tab: the totals, the
// banner that discovers a new monument, the list of owned ones, the favourites bar, the amount
// selector and the way into the salvaged monuments. It is built under whatever object hosts it
// (BuildWidgets) and changes nothing itself: every press calls the seasonal model.
#include <map>
#include <string>
#include <vector>

#include "artifacts/ui/ArtifactListItemScript.h"
#include "artifacts/ArtifactModelBase.h"
#include "artifacts/ui/ArtifactBuyCountDisplay.h"
#include "artifacts/ui/SalvagedArtifactPanelScript.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/RichTextLabel.h"

// The category emblem of every monument display: the category's icon on a tinted banner.
class SeasonalArtifactEmblemBannerScript : public platform::Component {
 public:
  platform::Handle<RichTextLabel> tierIcon;
  platform::Handle<platform::Sprite> emblemHolder, emblemBanner;
  // The icon's sprite name, "iconSeasonalArtifactCatagory" + the category.
  std::string tierIconSprite;

  void BuildWidgets(float size);
  void UpdateDisplay(SeasonalArtifactCategory category, const ArtifactTierVisualData& visual);
  void UpdateDisplay(const ArtifactInfo& info, const ArtifactTierVisualData& visual);
};

// One owned monument: the artifact row on the seasonal model and seasonal relics.
class SeasonalArtifactListItemScript : public ArtifactListItemScript {
 public:
  platform::Handle<SeasonalArtifactEmblemBannerScript> emblemBanner;
  // The upgrade button's look outside an active season.
  std::string upgradeButtonSprite;

  void BuildSeasonalWidgets();

  std::string ServerPath() const override;
  ZVDouble Currency() const override;
  bool CanSpendRelics(const ZVDouble& cost) const override;
  void PerformUpgrade() override;
  void RefreshFavourites() override;
  void PerformCreateInfoPanel(std::function<void(PanelScript*)> close) override;
  std::string TextSprite() const override;
  BonusType BonusDamageType() const override;
  void UpdateUpgradeButton() override;
  void UpdateTier() override;

 protected:
  void SubscribeSources() override;
};

// The monuments' amount selector: the artifact one on the seasonal options and model.
class SeasonalArtifactBuyCount : public ArtifactBuyCountDisplay {
 public:
  bool UsePercentageOption() const override;
  void ToggleOptionPercent() override;
  std::string GetBuyCountString() const override;

 protected:
  void SubscribeSources() override;
};

class SeasonalArtifactSubPanelScript : public platform::Component {
 public:
  static constexpr float kWidth = 10.4f;
  static constexpr float kRowHeight = 1.4f;
  static constexpr float kListTop = 5.0f;

  std::map<ArtifactID, platform::Handle<SeasonalArtifactListItemScript>> listItemTracker;
  platform::Handle<platform::RectTransform> listHolder;
  platform::Handle<RichTextLabel> allDamageText, relicText, bannerTitle, bannerDesc,
      discoveredCountText, emptyListText, upgradeAllFavouriteText, upgradeAllFavouriteCost;
  platform::Handle<platform::GameObject> emptyListHolder, upgradeAllFavouriteHolder;
  platform::Handle<platform::Button> discoverButton, upgradeAllFavouriteButton;
  platform::Handle<platform::Sprite> discoverButtonSprite, upgradeAllFavouriteSprite,
      upgradeAllFavouriteBorder;
  platform::Handle<RichTextLabel> discoverLabel, discoverCost;
  platform::Handle<platform::GameObject> discoverNotification;
  platform::Handle<SeasonalArtifactBuyCount> buyCountDisplay;
  platform::Handle<ArtifactSalvageListItem> salvageMenu;
  // The looks the code chose: the discover and favourites buttons' sprites.
  std::string discoverSprite, upgradeAllFavouriteSpriteName;

  // The sub panel on a new object under `parent`, the monuments tab's content area; the season
  // screen calls Init when it opens.
  static SeasonalArtifactSubPanelScript* Create(platform::GameObject* parent);
  // Builds the sub panel's parts under its object, which needs a RectTransform.
  void BuildWidgets();
  void Init() { RefreshAll(); }
  void RefreshAll();
  void UpdateAllDamageText();
  void UpdateRelicText();
  void UpdateStaticTexts();
  void UpdateDiscoveredCount();
  void UpdateDiscoverButton();
  void UpdateEmptyListHolder();
  void UpdateUpgradeAllFavouriteText();
  void UpdateUpgradeAllFavouriteButton();
  void UpdateUpgradeAllFavouriteLayout();
  void UpgradeAllFavouriteClicked();
  void BuyButtonHandler();
  void RefreshSeasonalArtifactList();
  void AddListItem(ArtifactInfo* info);
  void RemoveListItem(ArtifactID id);
  void RefreshListItem(ArtifactInfo* info);
  void SortListItems();
  void OnListItemFavourite(ArtifactID id, bool sort);
  // The rows from the top down.
  std::vector<SeasonalArtifactListItemScript*> Rows() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PlaceRow(SeasonalArtifactListItemScript* row, int position);
  std::vector<platform::Connection> connections_;
  std::map<ArtifactID, platform::Connection> favouriteConnections_;
  // Each row's place from the top; a new row goes first until the next sort.
  std::map<ArtifactID, int> positions_;
};
