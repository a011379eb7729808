/*
 * Draws the lord as three stacked sprites, skeleton, flesh and armour, at the place of each
 * overlay button, and moves them with poses computed in code. Create builds the sprites once from
 * the overlay; Init maps a lord's parts onto the layers, erases those that should not show and
 * paints the rest. Later erasing and flashing look up a part's layer, change its state and repaint
 * it through Paint. Update advances the current clip, starts queued ones and applies the pose to a
 * shared body object, so the root keeps its place.
 */
#include "raid/battle/DungeonMonsterLWFSprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "raid/RaidEnemyModel.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidEnemyPartButton.h"
#include "raid/battle/RaidEnemyScript.h"

namespace {

constexpr const char* kLog = "raid";
// Each layer's share of its position's box and its depth behind the overlay: the skeleton
// innermost and furthest back, the armour widest and in front.
constexpr std::array<float, 3> kLayerScale{0.55f, 0.85f, 1.0f};
constexpr std::array<float, 3> kLayerDepth{0.02f, 0.01f, 0.0f};
constexpr platform::Color kBone{0.86f, 0.84f, 0.76f, 1};
constexpr float kPi = std::numbers::pi_v<float>;

// Also the index into the layer arrays. Other part types give -1, which Init skips.
int LayerIndex(RaidEnemyPartType type) {
  switch (type) {
    case RaidEnemyPartType::Skeleton: return 0;
    case RaidEnemyPartType::Body: return 1;
    case RaidEnemyPartType::Armor: return 2;
    default: return -1;
  }
}

platform::Color LordColour(const GorakLordInfo& lord) {
  const RaidEnemyModel* enemies = RaidEnemyModel::instance();
  const RaidEnemyInfo* info = enemies ? enemies->GetRaidEnemyInfo(lord.EnemyID) : nullptr;
  // Falls back to a neutral grey when there is no enemy model or it does not know the lord's
  // enemy.
  return info ? ZVTool::TryParseHtmlString(info->ColorHex) : platform::Color{0.6f, 0.6f, 0.6f, 1};
}

constexpr const char* kLordArt = "RaidFightCollection";

platform::Color LayerColour(const platform::Color& lord, int layer) {
  if (layer == 0) return kBone;
  if (layer == 1) return {lord.r, lord.g, lord.b, 1};
  // Armour is a darker, slightly bluer version of the lord's colour: a grey of 0.6 becomes 0.45,
  // 0.45, 0.54. Channels up to 1 stay below 0.8, so no clamp is needed.
  return {lord.r * 0.55f + 0.12f, lord.g * 0.55f + 0.12f, lord.b * 0.6f + 0.18f, 1};
}

}  // namespace

// Builds the frame name from layer and shape, so a head position on layer 2 gives
// "GorakPlateHead". Eyes are tested first and use one picture on all layers. Names with neither
// Head nor Chest count as limbs. The results must match frame names in the art collection, or
// Create falls back to the plain box.
std::string DungeonMonsterLWFSprite::LayerFrame(RaidEnemyPart buttonPart, int layer) {
  const std::string_view name = EnumName(buttonPart);
  if (name.find("Eye") != std::string_view::npos) return "GorakEye";
  static constexpr std::array<const char*, 3> kLayers{"Bone", "Flesh", "Plate"};
  const char* shape = name.find("Head") != std::string_view::npos    ? "Head"
                      : name.find("Chest") != std::string_view::npos ? "Chest"
                                                                     : "Limb";
  return std::string("Gorak") + kLayers[static_cast<size_t>(std::clamp(layer, 0, 2))] + shape;
}

DungeonMonsterLWFSprite* DungeonMonsterLWFSprite::Create(platform::GameObject& parent,
                                                         const RaidEnemyScript& overlay) {
  platform::GameObject* go = platform::GameObject::Create("GorakLordSprite", &parent);
  auto* sprite = go->AddComponent<DungeonMonsterLWFSprite>();
  platform::Vector3 at = overlay.transform()->localPosition();
  // A larger z lies further back, so the lord is drawn behind the overlay it copies its place
  // from.
  at.z += 0.05f;
  go->transform()->SetLocalPosition(at);
  // Poses move this child and not the root, whose position stays lined up with the overlay.
  platform::GameObject* body = platform::GameObject::Create("Body", go);
  sprite->body_ = body;
  platform::SpriteCollection* art = platform::SpriteCollection::Get(kLordArt);
  platform::SpriteCollection* plain = platform::SpriteCollection::Get("UICollection");
  for (const RaidEnemyPartButton* button : overlay.partButtons) {
    Position position;
    position.buttonPart = button->part;
    position.size = button->spriteSize;
    const platform::Vector3 place = button->transform()->localPosition();
    for (int layer = 0; layer < 3; ++layer) {
      platform::GameObject* part = platform::GameObject::Create(
          std::string(EnumName(button->part)) + std::to_string(layer), body);
      part->transform()->SetLocalPosition({place.x, place.y, kLayerDepth[layer]});
      auto* s = part->AddComponent<platform::Sprite>();
      // The layer's picture of the position's shape, tinted by the lord; a plain box without it.
      if (!s->SetSprite(art, LayerFrame(button->part, layer))) s->SetSprite(plain, "white");
      s->size = {position.size.x * kLayerScale[layer], position.size.y * kLayerScale[layer]};
      // Transparent until Init has mapped a lord's parts and painted them.
      s->color = {1, 1, 1, 0};
      s->showName = false;
      position.layers[layer].sprite = s;
    }
    sprite->positions_.push_back(position);
  }
  return sprite;
}

// Can be called again for another lord: the sprites are kept and only their mapping, colours and
// flash are reset. Without resetAnimation the current clip, its time and the queue carry on.
void DungeonMonsterLWFSprite::Init(const GorakLordInfo* lord, bool resetAnimation,
                                   const std::function<void()>& callback) {
  lord_ = lord;
  // Every position's layers as this lord has them; a fresh map draws everything.
  const platform::Color colour = lord ? LordColour(*lord) : platform::Color{1, 1, 1, 1};
  for (Position& position : positions_) {
    for (int i = 0; i < 3; ++i) {
      position.layers[i].part = RaidEnemyPart::None;
      // Layers start out erased, so those the lord has no part for stay invisible.
      position.layers[i].erased = true;
      position.layers[i].flash = 0;
      position.layers[i].colour = LayerColour(colour, i);
    }
    if (!lord) continue;
    const RaidEnemyPartInfo* part = lord->FindPart(position.buttonPart);
    // A body has a few layers; the guard keeps a looping document's links finite.
    for (int guard = 0; part && guard < 8; ++guard, part = lord->FindPart(part->ProtectingPart)) {
      const int layer = LayerIndex(part->PartType);
      // The first part found for a layer keeps it; a later one of the same type is passed over,
      // but the walk along the ProtectingPart links goes on.
      if (layer < 0 || position.layers[layer].part != RaidEnemyPart::None) continue;
      position.layers[layer].part = part->Part;
      position.layers[layer].erased = false;
    }
  }
  // Must follow the mapping, because erasing finds a layer by the part assigned to it. The
  // callback runs inside this call, before the animation is reset below.
  SetUpSheet(lord, callback);
  if (resetAnimation) {
    ClearQueue();
    PlayAnimation(DungeonMonsterAnimations::Idle, true);
  }
}

// Drops the lord and hides all layers but keeps the sprites, so a later Init can use them again.
void DungeonMonsterLWFSprite::Unbind() {
  lord_ = nullptr;
  for (Position& position : positions_) {
    for (Layer& layer : position.layers) {
      layer.part = RaidEnemyPart::None;
      layer.erased = true;
      Paint(layer);
    }
  }
}

void DungeonMonsterLWFSprite::SetUpSheet(const GorakLordInfo* lord,
                                         const std::function<void()>& callback) {
  if (!lord) {
    platform::LogError(kLog, "Gorak Lord was null while trying to set up LWF sheet.");
    // Init has already marked the layers as erased, so this paint makes them transparent. The
    // callback is not called in this case.
    for (Position& position : positions_)
      for (Layer& layer : position.layers) Paint(layer);
    return;
  }
  const RaidEnemyModel* enemies = RaidEnemyModel::instance();
  for (int value = 1; value < kRaidEnemyPartCount; ++value) {
    const auto part = static_cast<RaidEnemyPart>(value);
    // A part without a layout is erased too, and without an enemy model that applies to every
    // part, which leaves the lord invisible.
    if (!ShouldDrawPartOnLoad(*lord, part) || !enemies || !enemies->GetRaidEnemyLayout(part))
      EraseTexture(part);
  }
  for (Position& position : positions_)
    for (Layer& layer : position.layers) Paint(layer);
  if (callback) callback();
}

// Decides from the lord's current state whether a part shows when the sheet is set up. The order
// of the tests matters: an indestructible part is drawn whatever its health, even finger armour,
// because that test comes before the finger and health tests.
bool DungeonMonsterLWFSprite::ShouldDrawPartOnLoad(const GorakLordInfo& lord, RaidEnemyPart part) {
  if (part == RaidEnemyPart::None) return false;
  const RaidEnemyPartInfo* info = lord.FindPart(part);
  if (!info) return false;
  if ((part == RaidEnemyPart::SkeletonEyeRight || part == RaidEnemyPart::SkeletonEyeLeft) &&
      lord.HideEyesUnderArmor()) {
    // Eyes are hidden only while the outermost head part is armour with health left; once it is
    // broken they show.
    const RaidEnemyPartInfo* head = lord.GetOutermostPart(RaidEnemyPart::SkeletonHead, true);
    if (head && head->IsArmor() && head->CurrentHP > 0) return false;
  }
  if (!info->IsDestructible) return true;
  if (info->IsArmor() && info->PartRegion == RaidEnemyPartRegion::Finger) return false;
  // Enchanted armour is drawn by the overlay's armour sprites.
  if (info->CurrentHP > 0) return !(info->IsArmor() && info->IsEnchanted);
  // A destroyed part still shows when it is linked to exactly one other part that is alive and not
  // enchanted. With 0 health and a single plain link at 40 it is drawn; with two links it is not.
  if (info->linkedParts.size() != 1 || info->linkedParts.front() == RaidEnemyPart::None)
    return false;
  const RaidEnemyPartInfo* linked = lord.FindPart(info->linkedParts.front());
  return linked && linked->CurrentHP > 0 && !linked->IsEnchanted;
}

// Unmapped layers hold None, so a search for None would hit one of them; the methods that change a
// layer turn None away first. The pointer leads into positions_ and must not be kept if that list
// can change.
DungeonMonsterLWFSprite::Layer* DungeonMonsterLWFSprite::Find(RaidEnemyPart part) {
  for (Position& position : positions_)
    for (Layer& layer : position.layers)
      if (layer.part == part) return &layer;
  return nullptr;
}

const DungeonMonsterLWFSprite::Layer* DungeonMonsterLWFSprite::Find(RaidEnemyPart part) const {
  return const_cast<DungeonMonsterLWFSprite*>(this)->Find(part);
}

void DungeonMonsterLWFSprite::EraseTexture(RaidEnemyPart part) {
  if (part == RaidEnemyPart::None) return;
  if (Layer* layer = Find(part)) {
    // The flag stays set through later repaints, so a flash cannot bring an erased part back. Init
    // clears it when it maps the part again.
    layer->erased = true;
    Paint(*layer);
  }
}

void DungeonMonsterLWFSprite::EraseTextures(const std::vector<RaidEnemyPart>& parts) {
  for (RaidEnemyPart part : parts) EraseTexture(part);
}

void DungeonMonsterLWFSprite::SetPartFlashValue(RaidEnemyPart part, float value) {
  if (part == RaidEnemyPart::None) return;
  if (Layer* layer = Find(part)) {
    // Kept between 0 and 1 because Paint uses it as a mixing weight; NaN counts as no flash.
    layer->flash = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    Paint(*layer);
  }
}

bool DungeonMonsterLWFSprite::IsErased(RaidEnemyPart part) const {
  const Layer* layer = Find(part);
  // A part this lord has no layer for counts as erased.
  return !layer || layer->erased;
}

float DungeonMonsterLWFSprite::FlashValue(RaidEnemyPart part) const {
  const Layer* layer = Find(part);
  return layer ? layer->flash : 0.0f;
}

platform::Sprite* DungeonMonsterLWFSprite::PartSprite(RaidEnemyPart part) const {
  const Layer* layer = Find(part);
  return layer ? layer->sprite.Get() : nullptr;
}

// Returns the outermost layer that still shows at a position. When all are erased it gives the
// skeleton's sprite, transparent but still usable for its place; null means there is no such
// position or the sprite is gone.
platform::Sprite* DungeonMonsterLWFSprite::PositionSprite(RaidEnemyPart buttonPart) const {
  for (const Position& position : positions_) {
    if (position.buttonPart != buttonPart) continue;
    for (int i = 2; i >= 0; --i) {
      const Layer& layer = position.layers[i];
      if (!layer.erased && layer.part != RaidEnemyPart::None) return layer.sprite.Get();
    }
    return position.layers[0].sprite.Get();
  }
  return nullptr;
}

void DungeonMonsterLWFSprite::Paint(Layer& layer) const {
  platform::Sprite* sprite = layer.sprite.Get();
  if (!sprite) return;
  if (layer.erased || layer.part == RaidEnemyPart::None) {
    sprite->color = {1, 1, 1, 0};
    return;
  }
  const platform::Color& c = layer.colour;
  const float f = layer.flash;
  // The flash mixes each channel towards white: 0.6 at a flash of 0.5 becomes 0.8. The pose's
  // alpha is applied here as well, so a part repainted during the death clip keeps the fade.
  sprite->color = {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f,
                   c.a * PoseAlpha()};
}

// Replaces the current clip at once but leaves the queue alone, so queued clips still follow; Init
// clears the queue first when it wants a clean start.
void DungeonMonsterLWFSprite::PlayAnimation(DungeonMonsterAnimations clip, bool loop) {
  clip_ = clip;
  loop_ = loop;
  time_ = 0;
  ApplyPose();
}

// Clips run in the order they were added. A looping clip gives way at the end of its current
// round, and one that holds its last frame at the next Update.
void DungeonMonsterLWFSprite::QueueAnimation(DungeonMonsterAnimations clip, bool loop) {
  queue_.push_back({clip, loop});
}

namespace {

float ClipLength(DungeonMonsterAnimations clip) {
  switch (clip) {
    case DungeonMonsterAnimations::Idle: return DungeonMonsterLWFSprite::kIdleSeconds;
    case DungeonMonsterAnimations::Death: return DungeonMonsterLWFSprite::kDeathSeconds;
    default: return DungeonMonsterLWFSprite::kHitSeconds;
  }
}

}  // namespace

platform::Vector3 DungeonMonsterLWFSprite::PoseOffset() const {
  // The share of the clip that has passed, from 0 at the start to 1 at the end.
  const float t = time_ / ClipLength(clip_);
  switch (clip_) {
    case DungeonMonsterAnimations::Idle:
      // A slow breath: up and down once a loop.
      return {0, 0.05f * std::sin(2 * kPi * t), 0};
    case DungeonMonsterAnimations::Hit1:
    case DungeonMonsterAnimations::Hit2:
    case DungeonMonsterAnimations::Hit3: {
      // A shake that dies away, each hit to its own side and pace.
      const int n = static_cast<int>(clip_);
      // The enum's own value shapes the shake: 2 starts to the left and swings three times, and 3
      // swings four times and also dips. Renumbering the clips would change the motion. The factor
      // 1 - t brings every hit back to rest at the end.
      const float side = n == 2 ? -1.0f : 1.0f;
      const float wobble = std::sin(2 * kPi * t * static_cast<float>(n + 1)) * (1 - t);
      return {side * 0.08f * wobble, n == 3 ? -0.05f * (1 - t) : 0.0f, 0};
    }
    case DungeonMonsterAnimations::Death: return {0, -0.8f * std::min(t, 1.0f), 0};
  }
  return {0, 0, 0};
}

float DungeonMonsterLWFSprite::PoseAlpha() const {
  if (clip_ != DungeonMonsterAnimations::Death) return 1;
  // A straight fade over the death clip: half way through, the alpha is 0.5.
  return std::clamp(1 - time_ / kDeathSeconds, 0.0f, 1.0f);
}

void DungeonMonsterLWFSprite::ApplyPose() {
  if (platform::GameObject* body = body_.Get()) body->transform()->SetLocalPosition(PoseOffset());
  // Colours depend on the pose only through the death fade, so other frames skip the repaint. The
  // time_ == 0 case covers the start of a clip, which brings the lord back to full alpha after a
  // death.
  if (clip_ == DungeonMonsterAnimations::Death || time_ == 0) {
    for (Position& position : positions_)
      for (Layer& layer : position.layers) Paint(layer);
  }
}

void DungeonMonsterLWFSprite::Update() {
  time_ += platform::Time::deltaTime();
  const float length = ClipLength(clip_);
  if (time_ >= length) {
    if (!queue_.empty()) {
      // Copied because pop_front destroys the entry. PlayAnimation restarts the time at 0 and
      // applies the pose itself, hence the return.
      const Queued next = queue_.front();
      queue_.pop_front();
      PlayAnimation(next.clip, next.loop);
      return;
    }
    // A clip played once holds its last frame.
    time_ = loop_ ? std::fmod(time_, length) : length;
  }
  ApplyPose();
}
