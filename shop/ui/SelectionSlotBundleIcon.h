#pragma once
// The bundle's icon in the reward-slot widgets: the shop picture named by the bundle's image
// base name followed by "Icon", the game's own drawing at once, else the downloaded image when
// it comes. Main thread only.
#include <functional>

struct ShopBundleInfo;
namespace platform {
class RectTransform;
}

namespace SelectionSlotBundleIcon {

// Puts the icon in `holder`, filling it, over what the holder shows; `placed` runs once it is
// there (not for a picture that cannot be had, nor when the holder is gone before it comes).
void Show(const ShopBundleInfo& bundle, platform::RectTransform* holder, std::function<void()> placed);

}  // namespace SelectionSlotBundleIcon
