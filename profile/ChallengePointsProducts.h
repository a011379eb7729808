/*
 * Declares the tile and buying panel for three kinds of look over the shared points store classes.
 * A tile fills its own text and picture and overrides CreateProductPanel; the matching panel
 * overrides UpdateProductDisplay, and each panel class has a template path and a factory function
 * under PanelFactory. Avatar and title panels are made from the product alone. The background pair
 * also carries a texture, which the tile holds as a member and the panel takes through its factory
 * and its own two-argument Init.
 */
#pragma once
// The looks of the challenge points shop: the tiles of the points store page for avatars and
// frames, titles and profile backgrounds, and the panels they open to buy one, each showing the
// look as the profile shows it.
#include <memory>
#include <string>

#include "platform/gfx/Texture.h"
#include "profile/ProfileBackgroundModel.h"
#include "tournaments/ui/ChallengePointsStore.h"

// A forward declaration is enough while the classes below hold only a Handle to it; code that uses
// the display through the handle needs its full header.
class AvatarDisplay;

class ChallengeTournamentAvatarProduct : public ChallengeTournamentPointsProduct {
 public:
  platform::Handle<AvatarDisplay> avatarDisplay;
  void InitText() override;
  void InitSprite() override;
  void CreateProductPanel() override;
};

class ChallengeTournamentTitleProduct : public ChallengeTournamentPointsProduct {
 public:
  void InitText() override;
  // The empty body replaces the base's InitSprite, so a title tile sets up no picture of its own
  // even when shared code calls it.
  void InitSprite() override {}
  void CreateProductPanel() override;
};

class ChallengeTournamentProfileBackgroundProduct : public ChallengeTournamentPointsProduct {
 public:
  platform::Handle<platform::GameObject> spriteHolder;
  platform::Handle<platform::GameObject> loadingSpinner;
  // Has a defined value before Init runs, so an early read finds Player and not an indeterminate
  // enum.
  BackgroundKind backgroundType = BackgroundKind::Player;
  std::string backgroundId;
  ProfileBackgroundModel::TexturePtr profileBackgroundTexture;

  void Init(const TimedShopProductInfo& product) override;
  void InitText() override;
  void InitSprite() override;
  void ToggleProduct(bool enabled) override;
  void CreateProductPanel() override;
  void OnImageDownloaded(ProfileBackgroundModel::TexturePtr texture);
};

class ChallengeTournamentAvatarProductPanel : public ChallengeTournamentPointsProductPanel {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/ChallengeTournament/ChallengeTournamentAvatarProductPanel";
  platform::Handle<AvatarDisplay> avatarDisplay;
  void UpdateProductDisplay() override;
};

class ChallengeTournamentTitleProductPanel : public ChallengeTournamentPointsProductPanel {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/ChallengeTournament/ChallengeTournamentTitleProductPanel";
  void UpdateProductDisplay() override;
  // Follows knownTitle_, which starts false: a panel whose display has not been updated yet
  // reports no count.
  bool ShowsCount() const override { return knownTitle_; }

 private:
  bool knownTitle_ = false;
};

class ClanMemberFigure;

class ChallengeTournamentProfileBackgroundProductPanel : public ChallengeTournamentPointsProductPanel {
 public:
  static constexpr const char* kTemplatePath =
      "Prefabs/ChallengeTournament/ChallengeTournamentProfileBackgroundProductPanel";
  platform::Handle<platform::GameObject> profileBackgroundContainer;
  // The player in their current looks, in front of the background.
  platform::Handle<ClanMemberFigure> playerLwfSprite;
  ProfileBackgroundModel::TexturePtr profileBackgroundTexture;
  // Not an override but a separate overload. By C++ name lookup it hides any base Init when called
  // through this type, so such a caller has to pass a texture argument, even an empty one.
  void Init(const TimedShopProductInfo& product, ProfileBackgroundModel::TexturePtr texture);
  void UpdateProductDisplay() override;
};

namespace PanelFactory {
ChallengeTournamentAvatarProductPanel* CreateChallengeTournamentAvatarProductPanel(const TimedShopProductInfo& product);
ChallengeTournamentTitleProductPanel* CreateChallengeTournamentTitleProductPanel(const TimedShopProductInfo& product);
ChallengeTournamentProfileBackgroundProductPanel* CreateChallengeTournamentProfileBackgroundProductPanel(
    const TimedShopProductInfo& product, ProfileBackgroundModel::TexturePtr texture);
}  // namespace PanelFactory
