/*
 * Shows the icon of one reward: a main picture chosen by kind, a glow behind it and an overlay for
 * running bonuses. Init stores the kind and picks the picture through SetMainSprite and Show.
 * ShowScheduledEventParticle reads that stored kind, so it has to come after Init.
 * BuildPrestigeRewardIcon creates the objects and fills the handles these methods use.
 */
#include "prestige/ui/PrestigeRewardIconScript.h"

#include "foundation/ZVConst.h"
#include "prestige/PrestigeModel.h"
#include "prestige/ui/PrestigeScreenHooks.h"
#include "prestige/ui/PrestigeUiKit.h"

// None hides the whole object and leaves the stored kind and picture untouched. A later call with
// a real kind switches it on again, so one icon can be reused.
void PrestigeRewardIconScript::Init(PrestigeRewardType type, bool showGlow) {
  if (type == PrestigeRewardType::None) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  currentRewardType = type;
  ShowGlow(showGlow);
  SetMainSprite(type);
}

void PrestigeRewardIconScript::ShowGlow(bool show) {
  PrestigeUiKit::SetActive(glow, show);
}

// Records the names before checking the sprite, so they are set even when there is nothing to draw
// on. Scale and rotation are written on each call that has a sprite, replacing those of the kind
// shown before.
void PrestigeRewardIconScript::Show(const std::string& collection, const std::string& frame,
                                    float scale, float zRotation) {
  spriteCollection = collection;
  spriteName = frame;
  platform::Sprite* sprite = mainSprite.Get();
  if (sprite == nullptr) return;
  sprite->SetSprite(platform::SpriteCollection::Get(collection), frame);
  platform::Transform* t = sprite->transform();
  t->SetLocalScale({scale, scale, 1});
  t->SetLocalEulerAngles({0, 0, zRotation});
}

void PrestigeRewardIconScript::SetMainSprite(PrestigeRewardType type) {
  // Part of several frame names, so the enum's text has to match the art: "Artifact" becomes
  // "IconArtifact". Renaming an enumerator would change the frame being looked up.
  const std::string name(EnumName(type));
  switch (type) {
    case PrestigeRewardType::Artifact:
      // Challenge mode takes its relic picture from another collection, with a scale of its own.
      if (ZVConst::IsInChallengeMode()) {
        Show(kChallengeCollection, "relicRewardCT", artifactIconScale);
      } else {
        Show(kPrestigeCollection, "Icon" + name, 1);
      }
      break;
    case PrestigeRewardType::SkillPoint: Show(kShopCollection, "ShopSkillPoint", 1); break;
    case PrestigeRewardType::FirstTimePrestige:
      Show(kPrestigeCollection, "FirstTimeReward", 1);
      break;
    case PrestigeRewardType::AdditiveRelicMultiplier:
      Show(kPrestigeCollection, "IconRelicBooster", additiveAdvancedStartIconScale,
           additiveAdvancedStartZRotation);
      break;
    case PrestigeRewardType::SeasonalRelics:
    case PrestigeRewardType::GorakSouls: Show(kPrestigeCollection, "Icon" + name, 1); break;
    case PrestigeRewardType::SeasonalRelicsMultiplier:
      Show(kPrestigeCollection, "Icon" + name, seasonalRelicsMultiplierIconScale);
      break;
    case PrestigeRewardType::HolidayCurrency:
    case PrestigeRewardType::BombGameEventCurrency:
    case PrestigeRewardType::ClanPrestigeMinigameCurrency:
    case PrestigeRewardType::SoloPrestigeMinigameCurrency: {
      // The event's own picture, when its data loads; otherwise the icon stays as it was.
      auto reward = PrestigeScreenHooks::Get().eventReward(type);
      if (!reward || reward->iconSprite.empty()) break;
      // The event's own scale is multiplied by a factor for the kind. An iconScale of 0.8 with a
      // factor of 1.5 gives 1.2; BombGameEventCurrency has no factor and keeps 0.8.
      float scale = reward->iconScale;
      if (type == PrestigeRewardType::HolidayCurrency) scale *= holidayCurrencyIconScale;
      if (type == PrestigeRewardType::ClanPrestigeMinigameCurrency) scale *= clanPrestigeIconScale;
      if (type == PrestigeRewardType::SoloPrestigeMinigameCurrency) scale *= soloPrestigeIconScale;
      Show(reward->iconCollection, reward->iconSprite, scale);
      break;
    }
    // Kinds with no case here keep whatever picture was shown last.
    default: break;
  }
}

// Switches the overlay off first, so a kind that no longer qualifies ends up without it, also when
// the method returns early because the reward cannot be earned.
void PrestigeRewardIconScript::ShowScheduledEventParticle() {
  StopScheduledEventParticles();
  PrestigeModel* prestige = PrestigeModel::instance();
  if (prestige == nullptr || !prestige->CanEarnReward(currentRewardType)) return;
  // Two pairings turn the overlay on: Artifact while the hook supplies a bonus relics text, and
  // AdditiveRelicMultiplier while the model reports its bonus. Other kinds stay plain.
  const bool relicEvent = currentRewardType == PrestigeRewardType::Artifact &&
                          PrestigeScreenHooks::Get().bonusRelicsEventText().has_value();
  const bool boosterBonus = currentRewardType == PrestigeRewardType::AdditiveRelicMultiplier &&
                            prestige->HasAdditiveRelicMultiplerBonus();
  if (relicEvent || boosterBonus) PrestigeUiKit::SetActive(particles, true);
}

void PrestigeRewardIconScript::StopScheduledEventParticles() {
  PrestigeUiKit::SetActive(particles, false);
}

// An empty handle counts as not shown.
bool PrestigeRewardIconScript::ParticlesShown() const {
  platform::GameObject* p = particles.Get();
  return p && p->activeSelf();
}

// Builds three layers around the given size. The depths 0.02, 0 and -0.02 put the glow behind the
// picture and the overlay in front. At size 0.8 the glow is 1.0 wide, which leaves a rim of 0.1 on
// each side.
PrestigeRewardIconScript* BuildPrestigeRewardIcon(platform::GameObject* parent,
                                                  platform::Vector3 at, float size) {
  platform::GameObject* root = platform::GameObject::Create("RewardIcon", parent);
  root->transform()->SetLocalPosition(at);
  auto* icon = root->AddComponent<PrestigeRewardIconScript>();
  platform::Sprite* glow = PrestigeUiKit::AddSprite(root, "Glow", {0, 0, 0.02f},
                                                    {size * 1.25f, size * 1.25f}, "UICollection",
                                                    "white", {1, 0.9f, 0.45f, 0.35f});
  glow->showName = false;
  icon->glow = glow->gameObject();
  // IconArtifact is a starting picture until Init chooses one for the kind.
  icon->mainSprite = PrestigeUiKit::AddSprite(root, "Main", {0, 0, 0}, {size, size},
                                              PrestigeRewardIconScript::kPrestigeCollection,
                                              "IconArtifact");
  platform::Sprite* sparkle = PrestigeUiKit::AddSprite(
      root, "EventParticles", {0, 0, -0.02f}, {size, size}, "UICollection", "white",
      {0.6f, 0.95f, 1, 0.3f});
  sparkle->showName = false;
  icon->particles = sparkle->gameObject();
  // Starts hidden, and ShowScheduledEventParticle turns it on. The glow is left on here, since
  // Init sets it for each kind it shows.
  sparkle->gameObject()->SetActive(false);
  return icon;
}
