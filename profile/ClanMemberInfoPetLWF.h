#pragma once
// The pet figure of a profile panel: the picture of the player's highest pet, gently bobbing
// while it idles; a skin texture, once applied, is the one every pet figure shows.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Texture.h"

namespace platform {
class Sprite;
}

class ClanMemberInfoPetLWF : public platform::Component {
 public:
  platform::Handle<platform::Sprite> petLwfSprite;
  static std::shared_ptr<const platform::Texture>& petSkinTexture();

  // Shows the pet named by its member name; false (and the figure unchanged) for no pet.
  bool Show(const std::string& petID);
  const std::string& shownPet() const { return shown_; }
  // No pet shows for a record without one, nor on the own profile before stage 9.
  static bool ShouldHidePet(const std::string& highestPetID, bool viewingOwnProfile);
  // Shows the pet, or hides the figure when there is none to show.
  void ShowOrHide(const std::string& highestPetID, bool viewingOwnProfile, bool shownHere = true);
  // A null texture does nothing.
  void PetInitSkin(std::shared_ptr<const platform::Texture> newTexture);

  static ClanMemberInfoPetLWF* Build(platform::GameObject* parent, platform::Vector3 at,
                                     float size, int sortingOrder);

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::string shown_;
  float idle_ = 0;
  float restY_ = 0;
};
