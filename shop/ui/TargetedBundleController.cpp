/*
 * Turns a bundle id into a popup waiting for its turn on screen. CreateBundlePopupPanel looks up
 * the product and bundle records, derives two picture names from the bundle record and then takes
 * one of two paths. If ShopCollection has the main picture, the popup is queued at once and its
 * banner is fetched when it opens; otherwise both pictures are requested first and
 * OnArtAssetDownloaded queues the popup. Requests made during a summoning animation wait in
 * pendingPopups and are replayed when it ends. Answers arrive later, so the callbacks reach the
 * controller and the popup through handles.
 */
#include "shop/ui/TargetedBundleController.h"

#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/SpriteCollection.h"
#include "server/ImageDownloader.h"
#include "shop/ShopBundleModel.h"
#include "shop/ShopHooks.h"
#include "shop/ShopLayout.h"
#include "shop/ui/BundlePopupPanelScript.h"
#include "shop/ui/ShopTabScript.h"
#include "tutorials/TutorialModel.h"
#include "ui/PanelModel.h"

// Asks the shop tab for the bundles' records, so after it.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ShopTabScript"), TargetedBundleController);

namespace {
constexpr const char* kLog = "TargetedBundle";
constexpr const char* kCollection = "ShopCollection";
}  // namespace

// A scene without a tutorial model counts as no critical tutorial running.
bool TargetedBundleController::IsCriticalTutorialRunning() {
  const TutorialModel* tutorials = TutorialModel::instance();
  return tutorials != nullptr && tutorials->IsCriticalTutorialRunning();
}

// On the first frame, when every model of the scene is there to be heard.
void TargetedBundleController::Start() {
  summon_ = ShopHooks::Get().connectSummonAnimation([this] { SummonAnimationStartedHandler(); },
                                                    [this] { SummonAnimationEndedHandler(); });
}

void TargetedBundleController::OnDestroy() {
  // Both callbacks hold a bare `this`, so the connections must go before the controller does.
  summon_.clear();
}

void TargetedBundleController::CheckForNewBundles() {
  ShopLayout::SyncShop();
}

void TargetedBundleController::SummonAnimationStartedHandler() {
  cachePopups = true;
}

void TargetedBundleController::SummonAnimationEndedHandler() {
  cachePopups = false;
  // The flag is lowered and the list emptied before the replay, so CreateBundlePopupPanel goes on
  // to open each popup instead of appending it to the list again. The clear matters because a
  // moved-from vector has no guaranteed content.
  const std::vector<std::pair<std::string, bool>> pending = std::move(pendingPopups);
  pendingPopups.clear();
  for (const auto& [id, missed] : pending) CreateBundlePopupPanel(id, missed);
}

void TargetedBundleController::CreateBundlePopupPanel(const std::string& bundleID,
                                                      bool isMissedBundle) {
  // Only the id and the missed flag are kept; the records are looked up at replay, so they are the
  // ones current then.
  if (cachePopups) {
    pendingPopups.emplace_back(bundleID, isMissedBundle);
    return;
  }
  // A missing tab and an unknown id end the same way, in the error below.
  const ShopTabScript* tab = ShopTabScript::instance();
  const std::optional<ShopProductInfo> product =
      tab ? tab->GetShopProductBundleInfo(bundleID) : std::nullopt;
  if (!product) {
    platform::LogError(kLog, "Could not find ShopProductInfo for " + bundleID);
    return;
  }
  const ShopBundleModel* bundles = ShopBundleModel::instance();
  std::shared_ptr<const ShopBundleInfo> record =
      bundles ? bundles->GetShopBundleInfo(bundleID, true) : nullptr;
  if (record == nullptr) {
    platform::LogError(kLog, "Could not find ShopBundleInfo for " + bundleID);
    return;
  }
  // For a base name "Foo" the pictures are "FooPopup" and "FooPopupBannerIcon".
  const std::string base = record->GetBundleImageBaseName();
  const std::string main = base + "Popup";
  const std::string banner = base + "PopupBannerIcon";
  platform::SpriteCollection* collection = platform::SpriteCollection::Find(kCollection);
  ImageDownloader* images = ImageDownloader::instance();
  platform::Handle<TargetedBundleController> self(this);
  if (collection != nullptr && collection->HasFrame(main)) {
    if (IsCriticalTutorialRunning()) return;
    // The lambda may run much later, so it owns a copy of the product and a share of the record,
    // and checks that the controller still lives before making a panel.
    PanelModel::OpenInTurn([self, product = *product, record, isMissedBundle, main, banner] {
      TargetedBundleController* controller = self.Get();
      BundlePopupPanelScript* popup =
          controller ? PanelFactory::CreateBundlePopupPanel() : nullptr;
      if (popup == nullptr) return;
      ++controller->popupsOpened;
      // The banner may answer after the player has closed the popup; the handle then gives null
      // and Init is skipped.
      platform::Handle<BundlePopupPanelScript> shown(popup);
      auto init = [shown, product, record, isMissedBundle,
                   main](ImageDownloader::TexturePtr texture) {
        if (BundlePopupPanelScript* panel = shown.Get())
          panel->Init(product, record, isMissedBundle, main, texture);
      };
      if (ImageDownloader* downloads = ImageDownloader::instance()) {
        downloads->GetShopImage(banner, popup->gameObject(), init, false);
      } else {
        // Without a downloader the popup must still be initialised, so it gets a null banner.
        init(nullptr);
      }
    });
    return;
  }
  if (images == nullptr) return;
  // Shared by both callbacks below and made anew for each request, so two bundles in flight can't
  // mix their pictures.
  auto art = std::make_shared<PopupArt>();
  images->GetShopImage(
      main, gameObject(),
      [self, art, product = *product, record, isMissedBundle](ImageDownloader::TexturePtr texture) {
        TargetedBundleController* controller = self.Get();
        if (controller == nullptr) return;
        art->mainDownloadImage = texture;
        // A failed main picture leaves this false, and the popup never opens. The banner below is
        // marked ready even when null, since the popup can do without it.
        if (texture) art->mainImageReady = true;
        controller->OnArtAssetDownloaded(product, record, isMissedBundle, *art);
      },
      true);
  images->GetShopImage(
      banner, gameObject(),
      [self, art, product = *product, record, isMissedBundle](ImageDownloader::TexturePtr texture) {
        TargetedBundleController* controller = self.Get();
        if (controller == nullptr) return;
        art->bannerDownloadImage = texture;
        art->bannerImageReady = true;
        controller->OnArtAssetDownloaded(product, record, isMissedBundle, *art);
      },
      false);
}

void TargetedBundleController::OnArtAssetDownloaded(const ShopProductInfo& product,
                                                    std::shared_ptr<const ShopBundleInfo> record,
                                                    bool isMissedBundle, const PopupArt& art) {
  // Runs once per answer, in either order; the first one stops here because the other flag is
  // still false.
  if (!art.mainImageReady || !art.bannerImageReady || IsCriticalTutorialRunning()) return;
  platform::Handle<TargetedBundleController> self(this);
  // The art is captured by value, which keeps both textures alive until the popup's turn comes.
  PanelModel::OpenInTurn([self, product, record = std::move(record), isMissedBundle, art] {
    TargetedBundleController* controller = self.Get();
    BundlePopupPanelScript* popup = controller ? PanelFactory::CreateBundlePopupPanel() : nullptr;
    if (popup == nullptr) return;
    ++controller->popupsOpened;
    popup->Init(product, record, isMissedBundle, art.mainDownloadImage, art.bannerDownloadImage);
  });
}
