/*
 * Shows a pet as a sprite that bobs around the height it had when Awake ran. ShowOrHide is the
 * gate: it asks ShouldHidePet, switches the whole object on or off, and only then has Show pick
 * the picture by its enum name. Update moves the object frame by frame, and PetInitSkin swaps the
 * texture through a static slot that the class shares.
 */
#include "profile/ClanMemberInfoPetLWF.h"

#include <cmath>

#include "foundation/EnumNames.h"
#include "pets/PetID.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "player/model/PlayerModel.h"

std::shared_ptr<const platform::Texture>& ClanMemberInfoPetLWF::petSkinTexture() {
  static std::shared_ptr<const platform::Texture> texture;
  return texture;
}

void ClanMemberInfoPetLWF::Awake() {
  if (!petLwfSprite.Get()) petLwfSprite = gameObject()->GetComponent<platform::Sprite>();
  restY_ = transform()->localPosition().y;
}

bool ClanMemberInfoPetLWF::Show(const std::string& petID) {
  // Only a pet the game knows names a picture.
  const PetID id = ParseEnum<PetID>(petID, false, false, PetID::None);
  platform::Sprite* sprite = petLwfSprite.Get();
  if (id == PetID::None || !sprite) return false;
  shown_ = std::string(EnumName(id));
  sprite->SetSprite(platform::SpriteCollection::Get("PetCollection"), shown_);
  return true;
}

bool ClanMemberInfoPetLWF::ShouldHidePet(const std::string& highestPetID, bool viewingOwnProfile) {
  if (ParseEnum<PetID>(highestPetID, false, false, PetID::None) == PetID::None) return true;
  PlayerModel* player = PlayerModel::instance();
  // At stage 8 the own profile hides the pet, at 9 it shows; a missing PlayerModel counts as not
  // there yet. Another player's profile skips the stage check.
  return viewingOwnProfile && (!player || player->GetMaxStageReached() < 9);
}

void ClanMemberInfoPetLWF::ShowOrHide(const std::string& highestPetID, bool viewingOwnProfile,
                                      bool shownHere) {
  const bool shown = shownHere && !ShouldHidePet(highestPetID, viewingOwnProfile);
  gameObject()->SetActive(shown);
  if (shown) Show(highestPetID);
}

void ClanMemberInfoPetLWF::PetInitSkin(std::shared_ptr<const platform::Texture> newTexture) {
  if (!newTexture) return;
  // The shared slot takes a copy first, since the move below empties newTexture.
  petSkinTexture() = newTexture;
  if (platform::Sprite* sprite = petLwfSprite.Get()) sprite->texture = std::move(newTexture);
}

void ClanMemberInfoPetLWF::Update() {
  // The idle: a slow bob of a few hundredths of a unit.
  idle_ = std::fmod(idle_ + platform::Time::deltaTime(), 2.0f);
  platform::Vector3 at = transform()->localPosition();
  // sin(idle_ * pi) repeats every 2 seconds, so the wrap at 2 causes no jump; at 0.5 the figure
  // stands 0.04 above restY_. The height is computed from restY_ and not added up, so it can't
  // drift.
  at.y = restY_ + 0.04f * std::sin(idle_ * 3.14159265f);
  transform()->SetLocalPosition(at);
}

ClanMemberInfoPetLWF* ClanMemberInfoPetLWF::Build(platform::GameObject* parent, platform::Vector3 at,
                                                  float size, int sortingOrder) {
  platform::GameObject* go = platform::GameObject::Create("PetLWF", parent);
  if (parent) go->SetLayer(parent->layer());
  // Placed before the component is added, because Awake takes restY_ from the local position.
  go->transform()->SetLocalPosition(at);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->size = {size, size};
  sprite->showName = false;
  sprite->sortingOrder = sortingOrder;
  auto* pet = go->AddComponent<ClanMemberInfoPetLWF>();
  pet->petLwfSprite = sprite;
  return pet;
}
