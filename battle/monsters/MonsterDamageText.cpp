// The damage numbers that float up from the monster: a style per kind of hit, shown through
// the floating-text pool. Kinds without a style show no number.
#include <optional>
#include <random>

#include "battle/drops/FadingTextQueue.h"
#include "battle/monsters/MonsterController.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/GameObject.h"

namespace {

using platform::Color;
using platform::Vector3;

// These defaults are live values: StyleOf overwrites only what a kind needs, so changing one here
// restyles each kind that does not set that field. DaggerCrit, for instance, sets just the size
// and takes its white tint, 0.25 fade and 3.0 rise from here.
struct TextStyle {
  Vector3 offset{};
  Color tint = Color::White();
  float size = 1.75f;
  float fade = 0.25f;
  float rise = 3.0f;
  ZVBitmapFont font = ZVBitmapFont::GorakWhite;
};

constexpr Color kDeadlyStrike{1.0f, 0.55f, 0.1f, 1};
constexpr Color kDoom{0.62f, 0.2f, 0.85f, 1};
constexpr Color kHeavenlyStrike{1.0f, 0.92f, 0.45f, 1};
constexpr Color kGolemClone{1.0f, 0.45f, 0.2f, 1};
constexpr Color kShadowClone{0.55f, 0.6f, 0.95f, 1};
constexpr Color kShadowCloneCrit{0.75f, 0.5f, 1.0f, 1};
constexpr Color kClanAttack{0.35f, 0.85f, 1.0f, 1};
constexpr Color kLightning{0.7f, 0.9f, 1.0f, 1};
constexpr Color kGoldGun{1.0f, 0.82f, 0.2f, 1};
constexpr Color kHeroQTE{0.5f, 1.0f, 0.6f, 1};

// Draws from the generator shared through ZVTool, so each call advances its state. lo must not be
// greater than hi.
float Uniform(float lo, float hi) {
  return std::uniform_real_distribution<float>(lo, hi)(ZVTool::SharedRandom());
}

// Starts from fresh defaults on each call, so nothing carries over between hits. An empty result
// means the kind shows no number, which is what a DamageType not listed here gets, PetCrit for
// example, even when the player's options allow its text.
std::optional<TextStyle> StyleOf(DamageType type) {
  TextStyle s;
  switch (type) {
    case DamageType::Tap: s.size = 1.2f; s.font = ZVBitmapFont::GorakRed; return s;
    case DamageType::TapCrit: s.font = ZVBitmapFont::GorakRed; return s;
    case DamageType::TapSpecialCrit:
      s.offset = {0, 1, -2.5f}; s.tint = kDeadlyStrike; s.size = 2.25f; return s;
    case DamageType::HelperQTE:
      s.offset = {0, 1.6f, -4.5f}; s.tint = kHeroQTE; s.size = 1.85f; s.fade = 0.5f;
      s.rise = 0.9f; return s;
    case DamageType::Pet: s.offset = {0, 0.3f, -0.5f}; s.size = 1.5f; s.rise = 1; return s;
    case DamageType::PetBurst:
    case DamageType::PetZip:
    case DamageType::DualZip:
    case DamageType::DualBurst:
      s.offset = {0, 1.6f, -4}; s.size = 1.85f; s.fade = 0.5f; s.rise = 0.9f; return s;
    case DamageType::DamageOverTime:
      s.offset = {0, 1, -4.9f}; s.tint = kDoom; s.size = 1.5f; s.fade = 0.5f; return s;
    case DamageType::Doom:
      s.offset = {0, 0.6f, -5}; s.tint = kDoom; s.size = 3; s.fade = 1; s.rise = 1; return s;
    case DamageType::ActiveSkillHeavenlyStrike:
    case DamageType::TwilightFairy:
      s.offset = {0, 0.6f, -3}; s.tint = kHeavenlyStrike; s.size = 2.5f; s.fade = 0.75f;
      s.rise = 0.5f; return s;
    case DamageType::ActiveSkillFireGolem:
      s.offset = {0, 1, -2}; s.tint = kGolemClone; s.size = 1.85f; return s;
    case DamageType::ActiveSkillFireGolemCrit:
      s.offset = {0, 1, -2.6f}; s.tint = kDeadlyStrike; s.size = 2.75f; return s;
    case DamageType::ActiveSkillShadowClone:
      s.offset = {0, 0.4f, 0.5f}; s.tint = kShadowClone; s.size = 1.2f; s.rise = 3.5f; return s;
    case DamageType::ActiveSkillShadowCloneCrit:
      s.offset = {0, 0.4f, 0.5f}; s.tint = kShadowCloneCrit; s.size = 2.2f; s.fade = 0.5f;
      s.rise = 4; return s;
    case DamageType::SummonClanMate:
      s.offset = {0, 0, 0.5f}; s.tint = kClanAttack; s.size = 1.2f; return s;
    case DamageType::LightningStrike:
      // The offset is drawn anew for each strike, so two strikes on the same monster land in
      // different places. This makes StyleOf random for this kind: call it once per number and
      // keep the result.
      s.offset = {Uniform(-1, 1), Uniform(0.5f, 2.5f), -4.5f}; s.tint = kLightning; s.size = 2;
      s.fade = 0.75f; s.rise = 0.5f; return s;
    case DamageType::Dagger: s.tint = {0, 1, 0, 1}; return s;
    case DamageType::DaggerCrit: s.size = 2.25f; return s;
    case DamageType::DaggerCyclone: s.size = 3.25f; s.font = ZVBitmapFont::GorakOrange; return s;
    case DamageType::ClanShipThunderVolley:
    case DamageType::ClanShipThunderVolleyCrit: s.tint = kClanAttack; return s;
    case DamageType::GoldGunRegular:
    case DamageType::GoldGunMagnumOpus:
    case DamageType::GoldenMissile: s.tint = kGoldGun; return s;
    default: return std::nullopt;
  }
}

}  // namespace

// Only picks the spot and hands over to the overload below. With the container at y 2 and z 0, the
// number starts from y 5.8 and z -6 before the style's own offset is added.
void MonsterController::ShowDamageText(const ZVDouble& damage, DamageType damageType) {
  platform::GameObject* container = monsterContainer.Get();
  if (container == nullptr) return;
  Vector3 at = container->transform()->position();
  // Above the monster and in front of it, a little off the middle so numbers do not stack.
  ShowDamageText(damage, damageType, Uniform(-0.1f, 0.1f), at.y + 3.8f, at.z - 6);
}

void MonsterController::ShowDamageText(const ZVDouble& damage, DamageType damageType, float x,
                                       float y, float z) {
  // Hits below 1 leave before a style is looked up, so they draw no random offset.
  if (damage < ZVDouble(1)) return;
  std::optional<TextStyle> style = StyleOf(damageType);
  FadingTextQueue* texts = FadingTextQueue::instance();
  if (!style || texts == nullptr) return;
  // The style's offset is relative to the given point. A Doom number given y 5.8 and z -6 appears
  // at y 6.4 and z -11, because its offset is 0.6 up and 5 towards negative z.
  texts->ShowText(damage, style->font, Vector3{x, y, z} + style->offset, style->tint, style->size,
                  style->fade, style->rise);
}
