#pragma once
// The picture of one prestige reward kind, with its glow and the sparkles of a running bonus
// event. The reward rows of the prestige panel and the reward detail panel show it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "prestige/PrestigeRewardType.h"

class PrestigeRewardIconScript : public platform::Component {
 public:
  static constexpr const char* kPrestigeCollection = "PrestigeCollection";
  static constexpr const char* kShopCollection = "ShopCollection";
  static constexpr const char* kChallengeCollection = "ChallengeTournamentCollection";
  static constexpr const char* kMinigameCollection = "PrestigeRaceMinigameCollection";

  PrestigeRewardType currentRewardType = PrestigeRewardType::None;
  float artifactIconScale = 0.9f;
  float holidayCurrencyIconScale = 2;
  float additiveAdvancedStartIconScale = 1.4f;
  float additiveAdvancedStartZRotation = -18;
  float seasonalRelicsMultiplierIconScale = 0.37f;
  float clanPrestigeIconScale = 1;
  float soloPrestigeIconScale = 1;

  platform::Handle<platform::Sprite> mainSprite;
  platform::Handle<platform::GameObject> glow;
  platform::Handle<platform::GameObject> particles;
  // The collection and frame shown, for the screens' tests.
  std::string spriteCollection, spriteName;

  void Init(PrestigeRewardType type, bool showGlow);
  void ShowGlow(bool show);
  void SetMainSprite(PrestigeRewardType type);
  // The particles of the running scheduled event, when it boosts this kind.
  void ShowScheduledEventParticle();
  void StopScheduledEventParticles();
  bool ParticlesShown() const;

 private:
  void Show(const std::string& collection, const std::string& frame, float scale,
            float zRotation = 0);
};

// The icon's objects under `parent`, `size` across.
PrestigeRewardIconScript* BuildPrestigeRewardIcon(platform::GameObject* parent,
                                                  platform::Vector3 at, float size);
