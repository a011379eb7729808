#pragma once
// A bundle's banner: its catch phrase on a band in the bundle's catch colour, and its icon over a
// glow in the bundle's glow colour. The icon is the drawing the game ships under its name, else
// the downloaded shop picture; one that cannot be had leaves the default icon, so a tile waiting
// for its banner still shows. Shared by the bundle screens.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/core/Vector3.h"

class RichTextLabel;
namespace platform {
class GameObject;
class RectTransform;
class Sprite;
struct Texture;
}  // namespace platform

class ShopBundleBanner : public platform::Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/ShopBundleBannerPrefab";

  platform::Handle<RichTextLabel> BannerText;
  platform::Handle<platform::Sprite> backgroundBG, glowObject, defaultCatchIcon;
  platform::Handle<platform::RectTransform> iconHolder;
  std::shared_ptr<const platform::Texture> bannerIcon;
  std::string catchPhrase;
  std::string downloadIconName;
  std::function<void()> imageDownloadedDelegate, imageSetDelegate;

  // The icon named `downloadImageName` (none: the default icon); `set` runs once the icon is
  // settled, whatever it became, `downloaded` only when a downloaded picture became it.
  void Init(const std::string& catchDescription, const std::string& downloadImageName,
            std::function<void()> downloaded, std::function<void()> set);
  void Init(std::shared_ptr<const platform::Texture> bannerImage,
            const std::string& catchDescription);
  // Each leaves its part's own colour for an unset (0, 0, 0, 0) one.
  void SetBGColor(const platform::Color& color);
  void SetGlowIconColor(const platform::Color& color);
  // The icon picture shown over the holder, or null while the default icon shows.
  platform::GameObject* IconPicture() const { return iconPicture_.Get(); }

  // The banner's parts, `size` wide and high, its top left corner at the object's origin.
  static platform::GameObject* Build(platform::GameObject* parent, platform::Vector2 size);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Handle<platform::GameObject> iconPicture_;
  platform::Connection language_;
  void SetPhrase(const std::string& catchDescription);
  void SetIcon();
  void SetText();
  void ShowIconPicture(std::shared_ptr<const platform::Texture> texture, const std::string& frame);
  void ClearIconPicture();
  void Settled();
};
