#pragma once
// The artifact tab (the menu bar's fifth tab): the relic balance, the total damage of the owned
// artifacts, the button that discovers the next artifact (or enchants, once all are found) and
// one row per owned artifact, favourites first. It changes nothing itself: every press calls
// the artifact model, and every redraw follows the model's or the player's events.
#include <map>
#include <string>
#include <vector>

#include "artifacts/ui/ArtifactListItemScript.h"
#include "artifacts/ui/ArtifactBuyCountDisplay.h"
#include "artifacts/ui/ArtifactCollectionList.h"
#include "artifacts/ui/ArtifactTabsScript.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/MenuBar.h"
#include "ui/RichTextLabel.h"

class ArtifactDiscoveryCountText;
class ArtifactSalvageListItem;

class ArtifactListScript : public Singleton<ArtifactListScript> {
 public:
  static constexpr float kRowHeight = 1.4f;
  static constexpr float kHeaderHeight = 3.2f;
  // The upgrade-all-favourites bar adds this under the header while it is shown.
  static constexpr float kFavouriteBarHeight = 0.9f;

  void GameLoadedHandler();
  void InitListItems();
  void AddArtifactListItem(ArtifactInfo* info);
  void RemoveArtifactListItem(ArtifactID id);
  void UpdateArtifactListItem(ArtifactInfo* info);
  void SortListItems();
  void OnListItemFavourite(ArtifactID id, bool sortListItems);
  void UpdateRelicHandler(const ZVDouble& relics);
  void UpdateDiscoverBanner();
  void UpdateAllDamageText();
  void BuyButtonHandler();
  void SalvageButtonHandler();
  void OnArtifactOverviewPressed();
  void UpdateUpgradeAllFavouriteLayout();
  void UpdateUpgradeAllFavouriteText();
  void UpdateUpgradeAllFavouriteButton();
  void OnUpgradeAllFavouriteButtonClickedHandler();
  // The header's height: the banner, the sub-tabs and, when shown, the favourites bar.
  float HeaderHeight() const;
  void TabSwitchedHandler(Tab tab);
  // Page 0 the rows, page 1 the collection grid.
  void ShowPage(int page);

  // The rows by artifact, in the order they are shown.
  std::vector<ArtifactListItemScript*> Rows() const;
  bool sortFavouritesOnNextTabChangeToArtifacts = false;

  platform::Handle<RichTextLabel> relicText, damageText, discoverTitle, discoverDesc,
      discoverCost;
  platform::Handle<ArtifactTabsScript> tabs;
  platform::Handle<ArtifactDiscoveryCountText> discoveryCount;
  platform::Handle<ArtifactSalvageListItem> salvageEntry;
  platform::Handle<ArtifactBuyCountDisplay> buyCount;
  platform::Handle<ArtifactCollectionList> collection;
  platform::Handle<platform::Button> buyButton, salvageButton, overviewButton;
  platform::Handle<RichTextLabel> salvageButtonText, overviewButtonText;
  platform::Handle<platform::GameObject> upgradeAllFavouriteHolder;
  platform::Handle<platform::Button> upgradeAllFavouriteButton;
  platform::Handle<platform::Sprite> upgradeAllFavouriteSprite, upgradeAllFavouriteBorder;
  platform::Handle<RichTextLabel> upgradeAllFavouriteText, upgradeAllFavouriteCost;
  // The favourites button's look: its sprite name and whether it can be pressed.
  std::string upgradeAllFavouriteSpriteName;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::RectTransform* Content() const;
  void BuildHeader(platform::RectTransform* content);
  void BuildFavouriteBar(platform::GameObject* parent);
  platform::Button* HeaderButton(const char* name, platform::GameObject* parent,
                                 platform::Vector2 position, platform::Vector2 size,
                                 platform::Handle<RichTextLabel>* caption);

  std::map<ArtifactID, platform::Handle<ArtifactListItemScript>> scrollListItems;
  bool hasRows_ = false;
  std::map<ArtifactID, platform::Connection> favouriteConnections_;
  std::vector<platform::Connection> connections_;
  platform::Connection gameLoaded_, tabSwitch_;
  Tab switchingTo_ = Tab::None;
  int page_ = 0;
};
