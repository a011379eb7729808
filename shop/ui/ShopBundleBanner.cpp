/*
 * Builds a bundle's banner from sprites and a label, then fills in its phrase, colours and icon.
 * Both Init overloads go through SetPhrase, which puts the default icon back, then SetIcon, then
 * SetText. SetIcon either draws a picture it has at hand or asks ImageDownloader for one, whose
 * answer can come after the banner has changed or gone. The banner keeps the phrase's key rather
 * than its text, so a language change only needs SetText again.
 */
#include "shop/ui/ShopBundleBanner.h"

#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/gfx/Texture.h"
#include "platform/io/Templates.h"
#include "platform/ui/RectTransform.h"
#include "server/ImageDownloader.h"
#include "shop/ShopBundleModel.h"
#include "shop/ui/ShopWidgetTemplates.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"
#include "ui/ZVToolTransform.h"

namespace {
constexpr const char* kShopSheet = "ShopCollection";
constexpr const char* kDefaultIcon = "BundleBannerDefaultIcon";
constexpr const char* kGlow = "BundleBannerGlow";

// With a null frame the sprite gets its size and collection but no drawing, as the band does
// before it is made a plain plate.
platform::Sprite* SheetSprite(platform::GameObject* parent, const char* name, const char* frame,
                              platform::Vector2 size, platform::Vector3 at) {
  platform::GameObject* go = PanelKit::AddGroup(parent, name, at);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->size = size;
  sprite->showName = false;
  sprite->SetCollection(platform::SpriteCollection::Find(kShopSheet));
  if (frame != nullptr) sprite->SetSprite(platform::SpriteCollection::Get(kShopSheet), frame);
  return sprite;
}

const platform::TemplateRegistration kBanner{
    ShopBundleBanner::kTemplate,
    [](platform::GameObject* parent) { return ShopBundleBanner::Build(parent, {5.2f, 0.4f}); }};
}  // namespace

platform::GameObject* ShopBundleBanner::Build(platform::GameObject* parent, platform::Vector2 size) {
  platform::DeferAwakeScope defer;
  platform::GameObject* go = PanelKit::AddGroup(parent, "ShopBundleBanner");
  auto* banner = go->AddComponent<ShopBundleBanner>();
  // The icon is half as high again as the band. For the template's 5.2 by 0.4 it is 0.6 across, so
  // the band is 4.9 wide and runs from x 0.3 to 5.2, while the text is 4.5 wide and runs from 0.65
  // to 5.15.
  const float icon = size.y * 1.5f;
  // The band runs right of the icon, which stands over its left end.
  platform::Sprite* band = SheetSprite(go, "Background", nullptr, {size.x - icon / 2, size.y},
                                       {icon / 2 + (size.x - icon / 2) / 2, -size.y / 2, 0.02f});
  band->color = {0.16f, 0.12f, 0.30f, 0.9f};
  ShopWidgets::PlainPlate(band);
  banner->backgroundBG = band;
  banner->glowObject =
      SheetSprite(go, "Glow", kGlow, {icon * 1.35f, icon * 1.35f}, {icon / 2, -size.y / 2, 0.01f});
  banner->defaultCatchIcon =
      SheetSprite(go, "DefaultIcon", kDefaultIcon, {icon, icon}, {icon / 2, -size.y / 2, -0.02f});
  // The holder has the default icon's size and place, so a picture put in it covers the same spot.
  platform::RectTransform* holder = ShopWidgets::Rect("IconHolder", go, {icon, icon}, {0, 0});
  holder->pivot = {0.5f, 0.5f};
  holder->transform()->SetLocalPosition({icon / 2, -size.y / 2, -0.02f});
  banner->iconHolder = holder;
  RichTextLabel* text =
      PanelKit::AddText(go, "BannerText", {icon + (size.x - icon) / 2, -size.y / 2, -0.01f},
                        {size.x - icon - 0.1f, size.y}, size.y * 0.5f);
  banner->BannerText = text;
  // Done last, so that the parts made above all get the parent's layer.
  ZVTool::SetLayerRecursively(go, parent != nullptr ? parent->layer() : go->layer());
  return go;
}

// A banner that wakes while there is no LocalizationModel gets no connection, and its text then
// changes only through Init.
void ShopBundleBanner::Awake() {
  if (LocalizationModel* texts = LocalizationModel::instance)
    language_ = texts->LanguageChangedDelegate.Connect([this](Language) { SetText(); });
}

void ShopBundleBanner::OnDestroy() {
  // The connected lambda holds a bare pointer to this banner, so it must not outlive it.
  language_.Disconnect();
  imageDownloadedDelegate = nullptr;
  imageSetDelegate = nullptr;
}

// Resets the icon and picks the key, but leaves the label alone until SetText. An empty
// description falls back to the default key.
void ShopBundleBanner::SetPhrase(const std::string& catchDescription) {
  if (platform::Sprite* icon = defaultCatchIcon.Get()) icon->gameObject()->SetActive(true);
  ClearIconPicture();
  catchPhrase = catchDescription.empty() ? std::string("DEFAULT_BUNDLE_CATCH_DESC") : catchDescription;
}

void ShopBundleBanner::Init(const std::string& catchDescription,
                            const std::string& downloadImageName, std::function<void()> downloaded,
                            std::function<void()> set) {
  SetPhrase(catchDescription);
  // The callbacks are stored before SetIcon because it may settle within the call: with an empty
  // image name, `set` runs before Init returns, and before the text is written.
  imageDownloadedDelegate = std::move(downloaded);
  imageSetDelegate = std::move(set);
  downloadIconName = downloadImageName;
  // SetIcon looks at bannerIcon first, so a texture left from an earlier Init would win over the
  // new name.
  bannerIcon = nullptr;
  SetIcon();
  SetText();
}

void ShopBundleBanner::Init(std::shared_ptr<const platform::Texture> bannerImage,
                            const std::string& catchDescription) {
  SetPhrase(catchDescription);
  // With the name cleared, the answer to a download asked for earlier no longer matches and is
  // dropped.
  downloadIconName.clear();
  bannerIcon = std::move(bannerImage);
  SetIcon();
  SetText();
}

// Takes the first source that applies: a texture in hand, no name at all, a frame on the shop
// sheet, then a download. The branches that end here settle at once; the download settles in its
// callback.
void ShopBundleBanner::SetIcon() {
  if (bannerIcon) {
    ShowIconPicture(bannerIcon, {});
    Settled();
    return;
  }
  if (downloadIconName.empty()) {
    Settled();
    return;
  }
  // The drawing the game ships under the name comes first, as every shop picture.
  platform::SpriteCollection* shop = platform::SpriteCollection::Find(kShopSheet);
  if (shop != nullptr && shop->HasFrame(downloadIconName)) {
    ShowIconPicture(nullptr, downloadIconName);
    Settled();
    return;
  }
  ImageDownloader* images = ImageDownloader::instance();
  if (images == nullptr) {
    Settled();
    return;
  }
  // The callback holds a handle and its own copy of the name, so it can tell whether the banner
  // still lives and still wants this picture.
  platform::Handle<ShopBundleBanner> self(this);
  const std::string name = downloadIconName;
  images->GetShopImage(
      name, gameObject(),
      [self, name](ImageDownloader::TexturePtr texture) {
        ShopBundleBanner* banner = self.Get();
        // A banner given another icon since keeps that one.
        if (banner == nullptr || banner->downloadIconName != name) return;
        // A null texture leaves the default icon showing, and the banner still settles.
        if (texture) {
          banner->bannerIcon = texture;
          banner->ShowIconPicture(texture, {});
          if (banner->imageDownloadedDelegate) banner->imageDownloadedDelegate();
        }
        banner->Settled();
      },
      false);
}

void ShopBundleBanner::Settled() {
  // Copied: the callback may give the banner a new one.
  if (std::function<void()> set = imageSetDelegate) set();
}

// Draws the texture, or the sheet's frame when the texture is null. The earlier picture goes
// first, so the holder has one at most. Without a holder the default icon stays.
void ShopBundleBanner::ShowIconPicture(std::shared_ptr<const platform::Texture> texture,
                                       const std::string& frame) {
  ClearIconPicture();
  platform::RectTransform* holder = iconHolder.Get();
  if (holder == nullptr) return;
  if (platform::Sprite* icon = defaultCatchIcon.Get()) icon->gameObject()->SetActive(false);
  platform::GameObject* go = PanelKit::AddGroup(holder->gameObject(), "BannerIcon", {0, 0, -0.1f});
  auto* picture = go->AddComponent<platform::Sprite>();
  picture->showName = false;
  picture->size = holder->size();
  if (texture)
    picture->texture = std::move(texture);
  else
    picture->SetSprite(platform::SpriteCollection::Find(kShopSheet), frame);
  // Takes the hidden default icon's sorting order, so the picture is drawn in its turn.
  if (const platform::Sprite* icon = defaultCatchIcon.Get()) picture->sortingOrder = icon->sortingOrder;
  iconPicture_ = go;
}

void ShopBundleBanner::ClearIconPicture() {
  if (platform::GameObject* picture = iconPicture_.Get()) platform::GameObject::Destroy(picture);
  // The handle is emptied here, so IconPicture() gives null straight after.
  iconPicture_ = platform::Handle<platform::GameObject>();
}

void ShopBundleBanner::SetText() {
  PanelKit::SetText(BannerText, PanelKit::L(catchPhrase));
}

// An unset colour keeps what Build gave the band, so a bundle without a catch colour still has a
// visible one.
void ShopBundleBanner::SetBGColor(const platform::Color& color) {
  if (platform::Sprite* band = backgroundBG.Get(); band && !ParsedShopBundleInfo::IsUnset(color))
    band->color = color;
}

void ShopBundleBanner::SetGlowIconColor(const platform::Color& color) {
  if (platform::Sprite* glow = glowObject.Get(); glow && !ParsedShopBundleInfo::IsUnset(color))
    glow->color = color;
}
