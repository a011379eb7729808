/*
 * Supplies the shop tiles and product panels for avatars, frames, player titles and profile
 * backgrounds bought with challenge points. A tile turns its product's type and id into a name and
 * a picture, and its CreateProductPanel hands the product to a PanelFactory method, which opens
 * the matching panel by its template path. The builders near the end make the objects behind those
 * paths and are registered there. Backgrounds differ from the rest: their picture arrives later
 * through a callback, and both the tile's display and its panel wait for it.
 */
#include "profile/ChallengePointsProducts.h"

#include "clan/battlefield/ClanMemberFigure.h"
#include "foundation/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/net/Json.h"
#include "profile/AvatarDisplay.h"
#include "profile/PlayerTitleModel.h"
#include "profile/ProfileAccountHooks.h"
#include "profile/ProfileIds.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"

using platform::GameObject;

namespace {

constexpr const char* kLog = "Profile";
using PanelKit::L;
using PanelKit::SetText;
using PanelKit::Show;

template <typename E>
E ParseId(const std::string& text, E none) {
  // A name the game does not know shows as none.
  return ParseEnum<E>(text, true, false, none);
}

// Looks a title up by its number and gives null for anything that does not lead to one. The whole
// text must be a number: "12" is looked up, while "12a" is refused because stoi used 2 of its 3
// characters. Empty text, letters and numbers too large for an int make stoi throw, which also
// ends in null. The result points into the model's table, so callers use it at once and do not
// keep it.
const PlayerTitleInfo* TitleOf(const std::string& itemId) {
  PlayerTitleModel* titles = PlayerTitleModel::instance();
  if (!titles) return nullptr;
  try {
    size_t used = 0;
    const int number = std::stoi(itemId, &used);
    if (used != itemId.size()) return nullptr;
    auto it = titles->TitleInfoData.find(number);
    return it == titles->TitleInfoData.end() ? nullptr : &it->second;
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Only opens the colour; the caller has to append the closing part after its text.
std::string ColourTag(const platform::Color& c) {
  return "<#" + ChallengeTournamentPointsProduct::Hex(c) + ">";
}

// Gives null without a holder. The picture sits slightly in front of its holder, at -0.1.
platform::Sprite* PictureUnder(GameObject* holder, std::shared_ptr<const platform::Texture> texture,
                               platform::Vector2 size) {
  if (!holder) return nullptr;
  GameObject* go = PanelKit::AddGroup(holder, "Picture", {0, 0, -0.1f});
  auto* picture = go->AddComponent<platform::Sprite>();
  picture->size = size;
  picture->texture = std::move(texture);
  picture->SetColor(platform::Color::White());
  return picture;
}

}  // namespace

// ---- tiles ----

void ChallengeTournamentAvatarProduct::InitText() {
  if (!shopProductInfo) return;
  const std::string& type = shopProductInfo->itemType();
  // The type picks the prefix and the id completes the key: an "avatar_frame" with the id
  // FrameAbyss1 reads AVATAR_FRAME_FrameAbyss1, while other types get AVATAR_ before the id.
  SetText(nameText, L((type == "avatar_frame" ? "AVATAR_FRAME_" : "AVATAR_") + shopProductInfo->itemID()));
}

void ChallengeTournamentAvatarProduct::InitSprite() {
  AvatarDisplay* display = avatarDisplay.Get();
  if (!display || !shopProductInfo) return;
  if (shopProductInfo->itemType() == "avatar_frame") {
    // Init takes an avatar together with the frame, so Avatar1 fills the place and its icon is
    // hidden right afterwards.
    display->Init(AvatarID::Avatar1, ParseId(shopProductInfo->itemID(), AvatarFrameId::None));
    // Only the frame shows.
    display->ToggleAvatarIcon(false);
  } else {
    display->Init(ParseId(shopProductInfo->itemID(), AvatarID::None), AvatarFrameId::None);
  }
}

void ChallengeTournamentAvatarProduct::CreateProductPanel() {
  if (shopProductInfo) PanelFactory::CreateChallengeTournamentAvatarProductPanel(*shopProductInfo);
}

void ChallengeTournamentTitleProduct::InitText() {
  if (!shopProductInfo) return;
  if (const PlayerTitleInfo* title = TitleOf(shopProductInfo->itemID())) {
    SetText(nameText, ColourTag(title->TextColor) + L(title->TitleLocKey) + "</color>");
  } else {
    // A title that cannot be found gets the general word for titles, without a colour.
    SetText(nameText, L("PLAYER_TITLE"));
  }
}

void ChallengeTournamentTitleProduct::CreateProductPanel() {
  if (shopProductInfo) PanelFactory::CreateChallengeTournamentTitleProductPanel(*shopProductInfo);
}

void ChallengeTournamentProfileBackgroundProduct::Init(const TimedShopProductInfo& product) {
  const std::string& type = product.itemType();
  // The kind and the id are stored before the base Init, because InitText and InitSprite read
  // these two fields and not the product. An unknown type becomes None. The tile is also hidden
  // first, since it has no picture yet.
  backgroundType = type == "player_profile_background" ? BackgroundKind::Player
                   : type == "raid_profile_background" ? BackgroundKind::Raid
                                                       : BackgroundKind::None;
  backgroundId = product.itemID();
  ToggleProduct(false);
  ChallengeTournamentPointsProduct::Init(product);
}

void ChallengeTournamentProfileBackgroundProduct::InitText() {
  SetText(nameText, L(ProfileBackgroundModel::GetLocalizationKey(backgroundType, backgroundId)));
}

void ChallengeTournamentProfileBackgroundProduct::InitSprite() {
  ProfileBackgroundModel* backgrounds = ProfileBackgroundModel::instance();
  if (!backgrounds) {
    // Without the model no picture will come, so the tile takes the path of a failed download,
    // which removes the spinner.
    OnImageDownloaded(nullptr);
    return;
  }
  // The tile can be destroyed before the picture arrives. The callback holds a handle instead of
  // `this` and drops the picture if the tile is gone.
  platform::Handle<ChallengeTournamentProfileBackgroundProduct> self(this);
  backgrounds->GetProfileBackgroundTexture(backgroundType, backgroundId, gameObject(),
                                           [self](ProfileBackgroundModel::TexturePtr texture) {
                                             if (auto* tile = self.Get()) tile->OnImageDownloaded(std::move(texture));
                                           });
}

// Ends the loading in both outcomes. With no texture the member stays empty, so ToggleProduct
// keeps refusing to show the tile and CreateProductPanel opens nothing.
void ChallengeTournamentProfileBackgroundProduct::OnImageDownloaded(ProfileBackgroundModel::TexturePtr texture) {
  Show(loadingSpinner, false);
  if (!texture) return;
  // Copied here first, because the next line moves the parameter away. The member is what the tile
  // later passes on to the panel.
  profileBackgroundTexture = texture;
  PictureUnder(spriteHolder.Get(), std::move(texture), {1.4f, 1.1f});
}

void ChallengeTournamentProfileBackgroundProduct::ToggleProduct(bool enabled) {
  // Shown only once its picture is here.
  if (enabled && !profileBackgroundTexture) return;
  ChallengeTournamentPointsProduct::ToggleProduct(enabled);
}

void ChallengeTournamentProfileBackgroundProduct::CreateProductPanel() {
  if (!profileBackgroundTexture || !shopProductInfo) {
    platform::LogError(kLog, "Tried to create product panel before profile background image was downloaded.");
    return;
  }
  PanelFactory::CreateChallengeTournamentProfileBackgroundProductPanel(*shopProductInfo, profileBackgroundTexture);
}

// ---- panels ----

void ChallengeTournamentAvatarProductPanel::UpdateProductDisplay() {
  AvatarDisplay* display = avatarDisplay.Get();
  if (!display || !productInfo) return;
  // The product is shown on the player: a frame goes around their own avatar, and an avatar goes
  // into their own frame. Without a record, Avatar1 or no frame takes that place, and the same
  // happens when the recorded name is unknown.
  const std::optional<ClanMember> own = ProfileAccountHooks::Get().ownProfileRecord();
  if (productInfo->itemType() == "avatar_frame") {
    display->Init(own ? ParseId(own->avatarID, AvatarID::Avatar1) : AvatarID::Avatar1,
                  ParseId(productInfo->itemID(), AvatarFrameId::None));
  } else {
    display->Init(ParseId(productInfo->itemID(), AvatarID::None),
                  own ? ParseId(own->frameID, AvatarFrameId::None) : AvatarFrameId::None);
  }
}

void ChallengeTournamentTitleProductPanel::UpdateProductDisplay() {
  const PlayerTitleInfo* title = productInfo ? TitleOf(productInfo->itemID()) : nullptr;
  // Remembers whether the title was found, as the subtitle is simply empty when it was not.
  knownTitle_ = title != nullptr;
  SetText(itemSubtitleText, title ? ColourTag(title->TextColor) + "\"" + L(title->TitleLocKey) + "\"</color>" : "");
}

void ChallengeTournamentProfileBackgroundProductPanel::Init(const TimedShopProductInfo& product,
                                                            ProfileBackgroundModel::TexturePtr texture) {
  // Stored before the base Init, so that the picture is already there when UpdateProductDisplay
  // looks for it.
  profileBackgroundTexture = std::move(texture);
  ChallengeTournamentPointsProductPanel::Init(product);
}

void ChallengeTournamentProfileBackgroundProductPanel::UpdateProductDisplay() {
  // The texture is passed as a copy and the panel keeps its own reference.
  if (profileBackgroundTexture) PictureUnder(profileBackgroundContainer.Get(), profileBackgroundTexture, {4.2f, 2.4f});
  if (ClanMemberFigure* figure = playerLwfSprite.Get()) {
    const std::optional<ClanMember> own = ProfileAccountHooks::Get().ownProfileRecord();
    // The figure wears the player's own equipment in front of the background; without a record it
    // is dressed with an empty set.
    figure->Dress(own ? own->equipment : platform::Json::object());
  }
}

// ---- templates and factories ----

namespace {

// Creates the object, adds the tile and lets Dress wire the common parts, all within one
// DeferAwakeScope. Parts that a caller adds, such as the avatar display, are set only after this
// has returned.
template <typename Tile>
GameObject* BuildTile(GameObject* parent, const char* name) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create(name, parent);
  auto* tile = root->AddComponent<Tile>();
  ChallengeTournamentPointsProduct::Dress(root, tile);
  return root;
}

GameObject* BuildAvatarTile(GameObject* parent) {
  GameObject* root = BuildTile<ChallengeTournamentAvatarProduct>(parent, "PointsAvatarProduct");
  auto* tile = root->GetComponent<ChallengeTournamentAvatarProduct>();
  GameObject* at = PanelKit::AddGroup(root, "Avatar", {0, 0.2f, -0.1f});
  tile->avatarDisplay = AvatarDisplay::Build(at, 0.9f, 2);
  return root;
}

GameObject* BuildTitleTile(GameObject* parent) {
  return BuildTile<ChallengeTournamentTitleProduct>(parent, "PointsTitleProduct");
}

GameObject* BuildBackgroundTile(GameObject* parent) {
  GameObject* root = BuildTile<ChallengeTournamentProfileBackgroundProduct>(parent, "PointsProfileBackgroundProduct");
  auto* tile = root->GetComponent<ChallengeTournamentProfileBackgroundProduct>();
  tile->spriteHolder = PanelKit::AddGroup(root, "Picture", {0, 0.2f, 0});
  // The spinner at -0.2 is in front of the picture, which PictureUnder puts at -0.1 in its holder.
  GameObject* spinner = PanelKit::AddGroup(root, "Loading", {0, 0.2f, -0.2f});
  PanelKit::AddText(spinner, "Text", {0, 0, 0}, {1.2f, 0.3f}, 0.1f)->SetText("...");
  tile->loadingSpinner = spinner;
  return root;
}

// The counterpart of BuildTile for panels. Callers put their extra parts under the `panelGO` that
// they read from the finished panel, not under the root.
template <typename Panel>
GameObject* BuildPanel(GameObject* parent, const char* name) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create(name, parent);
  auto* panel = root->AddComponent<Panel>();
  ChallengeTournamentPointsProductPanel::Dress(root, panel);
  return root;
}

GameObject* BuildAvatarPanel(GameObject* parent) {
  GameObject* root = BuildPanel<ChallengeTournamentAvatarProductPanel>(parent, "ChallengeTournamentAvatarProductPanel");
  auto* panel = root->GetComponent<ChallengeTournamentAvatarProductPanel>();
  GameObject* at = PanelKit::AddGroup(panel->panelGO.Get(), "Avatar", {0, 0.9f, -0.1f});
  panel->avatarDisplay = AvatarDisplay::Build(at, 1.8f, 2);
  return root;
}

GameObject* BuildTitlePanel(GameObject* parent) {
  return BuildPanel<ChallengeTournamentTitleProductPanel>(parent, "ChallengeTournamentTitleProductPanel");
}

GameObject* BuildBackgroundPanel(GameObject* parent) {
  GameObject* root = BuildPanel<ChallengeTournamentProfileBackgroundProductPanel>(
      parent, "ChallengeTournamentProfileBackgroundProductPanel");
  auto* panel = root->GetComponent<ChallengeTournamentProfileBackgroundProductPanel>();
  panel->profileBackgroundContainer = PanelKit::AddGroup(panel->panelGO.Get(), "Background", {0, 0.9f, 0});
  // On the panels' order, in front of the background by depth alone: a panel opened over this
  // one covers the figure.
  panel->playerLwfSprite = ClanMemberFigure::Build(panel->panelGO.Get(), {0, 0.75f, -0.2f}, 1.6f,
                                                   PanelTemplates::kPanelSortingOrder);
  if (ClanMemberFigure* figure = panel->playerLwfSprite.Get()) {
    PanelTemplates::DrawWithPanel(figure->gameObject());
  }
  return root;
}

// These constants register the builders while the program's static objects are initialised. The
// factory methods below open panels by the same path constants, so a panel's path is written in
// one place.
const platform::TemplateRegistration kAvatarTile(ChallengeTournamentPointsProduct::kAvatarTilePath, &BuildAvatarTile);
const platform::TemplateRegistration kTitleTile(ChallengeTournamentPointsProduct::kTitleTilePath, &BuildTitleTile);
const platform::TemplateRegistration kBackgroundTile(ChallengeTournamentPointsProduct::kBackgroundTilePath,
                                                     &BuildBackgroundTile);
const platform::TemplateRegistration kAvatarPanel(ChallengeTournamentAvatarProductPanel::kTemplatePath,
                                                  &BuildAvatarPanel);
const platform::TemplateRegistration kTitlePanel(ChallengeTournamentTitleProductPanel::kTemplatePath, &BuildTitlePanel);
const platform::TemplateRegistration kBackgroundPanel(ChallengeTournamentProfileBackgroundProductPanel::kTemplatePath,
                                                      &BuildBackgroundPanel);

}  // namespace

ChallengeTournamentAvatarProductPanel* PanelFactory::CreateChallengeTournamentAvatarProductPanel(
    const TimedShopProductInfo& product) {
  return Open<ChallengeTournamentAvatarProductPanel>(
      {.path = ChallengeTournamentAvatarProductPanel::kTemplatePath},
      [&](ChallengeTournamentAvatarProductPanel& panel) { panel.Init(product); });
}

ChallengeTournamentTitleProductPanel* PanelFactory::CreateChallengeTournamentTitleProductPanel(
    const TimedShopProductInfo& product) {
  return Open<ChallengeTournamentTitleProductPanel>(
      {.path = ChallengeTournamentTitleProductPanel::kTemplatePath},
      [&](ChallengeTournamentTitleProductPanel& panel) { panel.Init(product); });
}

// Takes the texture along with the product, so the panel shows the picture the tile already has
// and does not load it again.
ChallengeTournamentProfileBackgroundProductPanel* PanelFactory::CreateChallengeTournamentProfileBackgroundProductPanel(
    const TimedShopProductInfo& product, ProfileBackgroundModel::TexturePtr texture) {
  return Open<ChallengeTournamentProfileBackgroundProductPanel>(
      {.path = ChallengeTournamentProfileBackgroundProductPanel::kTemplatePath},
      [&](ChallengeTournamentProfileBackgroundProductPanel& panel) { panel.Init(product, texture); });
}
