/*
 * Places a bundle's icon under a holder rectangle, from the sprite collection when that has the
 * frame and otherwise from a download. The first way finishes within the call, callback included;
 * the second finishes when the downloader answers. Both raise the picture's drawing order above
 * the holder's surroundings in the same way.
 */
#include "shop/ui/SelectionSlotBundleIcon.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/Handle.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/RectTransform.h"
#include "server/ImageDownloader.h"
#include "shop/ShopBundleModel.h"
#include "ui/PanelKit.h"
#include "ui/ZVToolTransform.h"

namespace {

// Draws the icon on the holder's layer, over what the holder stands on.
void DrawOver(platform::RectTransform* holder, platform::GameObject* icon) {
  ZVTool::SetLayerRecursively(icon, holder->gameObject()->layer());
  int order = 0;
  // Goes all the way to the root and keeps the highest order met. With sprites at 2 and 5 above
  // it, a part of the icon at 1 rises to 5 and one at 8 stays.
  for (platform::Transform* up = holder->transform(); up != nullptr; up = up->parent()) {
    if (const auto* sprite = up->gameObject()->GetComponent<platform::Sprite>()) order = std::max(order, sprite->sortingOrder);
  }
  for (platform::Drawable* drawn : icon->GetComponentsInChildren<platform::Drawable>(true)) {
    drawn->sortingOrder = std::max(drawn->sortingOrder, order);
  }
}

}  // namespace

void SelectionSlotBundleIcon::Show(const ShopBundleInfo& bundle, platform::RectTransform* holder,
                                   std::function<void()> placed) {
  if (holder == nullptr) return;
  const std::string name = bundle.GetBundleImageBaseName() + "Icon";
  platform::SpriteCollection* shop = platform::SpriteCollection::Find("ShopCollection");
  // A collection that reports isOpen is passed over in favour of the download, even when it has
  // the frame.
  if (shop != nullptr && !shop->isOpen() && shop->HasFrame(name)) {
    platform::GameObject* icon = PanelKit::AddGroup(holder->gameObject(), "BundleIcon", {0, 0, -0.01f});
    auto* sprite = icon->AddComponent<platform::Sprite>();
    sprite->SetSprite(shop, name);
    sprite->size = holder->sizeDelta;
    sprite->showName = false;
    DrawOver(holder, icon);
    if (placed) placed();
    return;
  }
  ImageDownloader* images = ImageDownloader::instance();
  if (images == nullptr) return;
  // The holder can be destroyed during the download, so the callback keeps a handle and looks it
  // up again.
  platform::Handle<platform::RectTransform> target(holder);
  images->GetShopImage(
      name, holder->gameObject(),
      [target, placed = std::move(placed)](ImageDownloader::TexturePtr texture) {
        platform::RectTransform* into = target.Get();
        if (into == nullptr || !texture) return;
        if (platform::GameObject* picture = ZVTool::CreateSceneObjectFromTexture(texture, into, true, true)) {
          picture->transform()->SetLocalPosition({0, 0, -0.01f});
          picture->transform()->SetLocalScale({1, 1, 1});
          DrawOver(into, picture);
        }
        if (placed) placed();
      },
      false);
}
