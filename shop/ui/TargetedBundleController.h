#pragma once
// Opens the popups that advertise a special bundle the server added for the player: finds the
// bundle's records, takes its pictures from the shop's sprites or the shop image host, and holds
// popups back while a summoning animation plays and while a critical tutorial runs. Other
// features ask it for new bundles, which syncs the shop. Each popup waits for its own two
// pictures, so popups asked for one after the other never open with each other's art, and then
// for its turn among the panels the game opens by itself. Main thread only.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/gfx/Texture.h"

struct ShopBundleInfo;
struct ShopProductInfo;

class TargetedBundleController final : public Singleton<TargetedBundleController> {
 public:
  // The pictures of one popup as its downloads answer.
  struct PopupArt {
    std::shared_ptr<const platform::Texture> bannerDownloadImage, mainDownloadImage;
    bool bannerImageReady = false;
    bool mainImageReady = false;
  };
  std::vector<std::pair<std::string, bool>> pendingPopups;
  bool cachePopups = false;
  int popupsOpened = 0;

  void CreateBundlePopupPanel(const std::string& bundleID, bool isMissedBundle);
  static void CheckForNewBundles();
  void SummonAnimationStartedHandler();
  void SummonAnimationEndedHandler();
  // Opens the popup once both of its pictures have answered and the main one came.
  void OnArtAssetDownloaded(const ShopProductInfo& product,
                            std::shared_ptr<const ShopBundleInfo> record, bool isMissedBundle,
                            const PopupArt& art);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static bool IsCriticalTutorialRunning();
  std::vector<platform::Connection> summon_;
};
