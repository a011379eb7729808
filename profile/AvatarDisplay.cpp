/*
 * Puts a player's avatar, frame and count badge on sprites, falling back to a colour made from the
 * id where the art is missing. The Init forms narrow down to one: a clan record is parsed into
 * ids, the count goes to the badge, and the icon and frame are then set apart. The static show and
 * add helpers do the same work for sprites outside a display, while Build assembles a whole
 * portrait and leaves its looks to a later Init.
 */
#include "profile/AvatarDisplay.h"

#include "clan/ClanMember.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "profile/AvatarFrameModel.h"
#include "profile/AvatarModel.h"
#include "ui/IncrementCounter.h"
#include "ui/RichTextLabel.h"
#include "ui/ZVToolTransform.h"

namespace {

// Without the art an avatar still looks like itself: a colour of its own.
platform::Color StandIn(int value) {
  // Unsigned arithmetic wraps on overflow, so any id gives a steady colour. Each channel takes one
  // byte: 0 gives 0.35 and 255 gives 0.85, never near black or white. Id 1 comes out at about
  // 0.70, 0.59, 0.46.
  const unsigned h = static_cast<unsigned>(value) * 2654435761u;
  return {0.35f + static_cast<float>(h & 0xff) / 510.0f,
          0.35f + static_cast<float>((h >> 8) & 0xff) / 510.0f,
          0.35f + static_cast<float>((h >> 16) & 0xff) / 510.0f, 1};
}

// The sprite must not be null; callers check it first. A sprite without a collection counts as
// having no art.
bool HasArt(platform::Sprite* sprite, std::string_view name) {
  platform::SpriteCollection* collection = sprite->collection();
  return collection != nullptr && collection->HasFrame(name);
}

}  // namespace

void AvatarDisplay::Init(AvatarID avatarID, AvatarFrameId avatarFrameId) {
  SetAvatarIcon(avatarID);
  SetAvatarFrame(avatarFrameId);
}

void AvatarDisplay::Init(AvatarID avatarID, AvatarFrameId avatarFrameId, int avatarIncrementCount) {
  // A display without a badge skips the count and still shows the avatar and frame.
  if (IncrementCounter* counter = incrementCounter.Get()) {
    counter->Init(static_cast<int>(avatarID), avatarIncrementCount);
  }
  Init(avatarID, avatarFrameId);
}

void AvatarDisplay::Init(const ClanMember& member) {
  AvatarID avatar = ParseEnum<AvatarID>(member.avatarID, false, false, AvatarID::Avatar1);
  // The parse can succeed and still yield None or a number that names no member; both end at the
  // first avatar, so a portrait is not left blank.
  if (avatar == AvatarID::None || EnumName(avatar).empty()) avatar = AvatarID::Avatar1;
  AvatarFrameId frame = ParseEnum<AvatarFrameId>(member.frameID, false, false, AvatarFrameId::None);
  if (EnumName(frame).empty()) frame = AvatarFrameId::None;
  Init(avatar, frame, member.avatarIncrementCount);
}

void AvatarDisplay::SetAvatarIcon(AvatarID id) {
  ShowAvatar(avatarIcon.Get(), id);
}

bool AvatarDisplay::ShowAvatar(platform::Sprite* icon, AvatarID id) {
  if (!icon) return false;
  const std::string name = AvatarModel::GetAvatarSpriteString(id);
  if (HasArt(icon, name)) {
    ZVTool::ChangeSprite(icon, name);
    icon->SetColor(platform::Color::White());
    return true;
  }
  icon->SetColor(StandIn(static_cast<int>(id)));
  // Only a drawn sheet without the avatar means its picture is missing.
  return icon->collection() == nullptr || icon->collection()->isOpen();
}

void AvatarDisplay::SetAvatarFrame(AvatarFrameId id) {
  ShowFrame(avatarFrame.Get(), id);
}

void AvatarDisplay::ShowFrame(platform::Sprite* frame, AvatarFrameId id) {
  if (!frame) return;
  // None takes this path even without art, because hiding the sprite needs no picture.
  if (id == AvatarFrameId::None || HasArt(frame, EnumName(id))) {
    AvatarFrameModel::SetSprite(frame, id);
    return;
  }
  // The sprite may have been hidden by an earlier None.
  frame->gameObject()->SetActive(true);
  // The offset keeps frame 3, hashed as 1003, from taking the same colour as avatar 3 inside it.
  frame->SetColor(StandIn(1000 + static_cast<int>(id)));
}

platform::Sprite* AvatarDisplay::AddSprite(platform::GameObject* parent, const char* name,
                                           float size, float z, int sortingOrder) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition({0, 0, z});
  auto* s = go->AddComponent<platform::Sprite>();
  // Without the collection the sprite is still returned, and the show helpers then colour it.
  if (platform::SpriteCollection* collection = platform::SpriteCollection::Get(kCollection)) {
    s->SetCollection(collection);
  }
  s->size = {size, size};
  s->sortingOrder = sortingOrder;
  return s;
}

// Only the icon is switched; the frame and the badge stay as they are.
void AvatarDisplay::ToggleAvatarIcon(bool isEnabled) {
  if (platform::Sprite* icon = avatarIcon.Get()) icon->gameObject()->SetActive(isEnabled);
}

AvatarDisplay* AvatarDisplay::Build(platform::GameObject* parent, float size, int sortingOrder) {
  using platform::GameObject;
  GameObject* root = GameObject::Create("AvatarDisplay", parent);
  root->SetLayer(parent->layer());
  auto* display = root->AddComponent<AvatarDisplay>();
  platform::SpriteCollection* collection = platform::SpriteCollection::Get(kCollection);
  // Every part on the one order, the icon, badge and count in front by depth alone: a panel
  // opened over the one the avatar stands on covers all of it.
  auto sprite = [&](const char* name, float scale, float z) {
    GameObject* go = GameObject::Create(name, root);
    go->SetLayer(parent->layer());
    go->transform()->SetLocalPosition({0, 0, z});
    auto* s = go->AddComponent<platform::Sprite>();
    if (collection) s->SetCollection(collection);
    s->size = {size * scale, size * scale};
    s->sortingOrder = sortingOrder;
    return s;
  };
  // At size 2 the frame is 2.3 wide behind an icon of 2.0, so a rim of 0.15 shows on each side.
  display->avatarFrame = sprite("Frame", 1.15f, 0);
  display->avatarIcon = sprite("Icon", 1.0f, -0.01f);
  GameObject* badge = GameObject::Create("IncrementCounter", root);
  badge->SetLayer(parent->layer());
  // At size 1 the badge is centred on 0.4 and 0.35 wide, so its right side ends at 0.575, level
  // with the frame's edge.
  badge->transform()->SetLocalPosition({size * 0.4f, -size * 0.4f, -0.02f});
  auto* counter = badge->AddComponent<IncrementCounter>();
  auto* badgeSprite = badge->AddComponent<platform::Sprite>();
  badgeSprite->size = {size * 0.35f, size * 0.35f};
  badgeSprite->sortingOrder = sortingOrder;
  GameObject* number = GameObject::Create("Count", badge);
  number->SetLayer(parent->layer());
  number->transform()->SetLocalPosition({0, 0, -0.01f});
  auto* text = number->AddComponent<RichTextLabel>();
  text->label()->size = {size * 0.35f, size * 0.3f};
  text->label()->fontSize = size * 0.2f;
  text->label()->sortingOrder = sortingOrder;
  counter->incrementCounterSprite = badgeSprite;
  counter->incrementCounterText = text;
  // Starts hidden, so a portrait whose count is not set shows no empty badge.
  badge->SetActive(false);
  display->incrementCounter = counter;
  return display;
}
