#pragma once
// How the chain lightning's chain looks: a marker on every chained part and, from each part to
// the next, a bolt of links waving along the line between them. A new segment grows out from
// its part over the launch time, a spear head at its tip. The links come from a pool of the
// chain's own, so a chain drawn every frame makes no objects once it has enough.
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "raid/RaidEnemyTypes.h"

namespace platform {
class GameObject;
class Sprite;
}

class ChainLightningChain final : public platform::Component {
 public:
  // One chained part's looks: its marker and the segment from it to the next chained part,
  // grown that far (0..1) towards it.
  struct ChainVisualData {
    float ChainLength = 0;
    std::vector<platform::Handle<platform::GameObject>> Chains;
    platform::Handle<platform::GameObject> Marker;
  };

  static constexpr float kMarkerSize = 0.9f;
  static constexpr float kLinkThickness = 0.22f;
  static constexpr float kSpearSize = 0.4f;

  int sinePts = 6;
  float cyclesPerSecond = 1;
  float amplitude = 0.1f;
  float allChainLengths = 1;
  float chainLaunchTime = 0.4f;
  // Where a part's picture is centred now (its button's sprite box); the markers and links
  // stand just in front of it.
  std::function<platform::Vector3(RaidEnemyPart)> centreOf;

  // A part joins the end of the chain (nothing when it is in it): its marker, and the segment
  // from the part before it, growing.
  void AddChain(RaidEnemyPart part);
  // A part leaves: its marker and its own segment go, or, for the last part, the segment that
  // reached it; the part before it then reaches the part after it.
  void RemoveChain(RaidEnemyPart part);
  void RemoveAllChains();

  const std::vector<RaidEnemyPart>& Parts() const { return parts_; }
  const ChainVisualData* Visuals(RaidEnemyPart part) const;
  // The links waiting in the pool.
  int PooledLinks() const { return static_cast<int>(pool_.size()); }
  // The point at a share f of the way along a segment from `start` by `line`, off the line by
  // the wave at the chain's phase.
  platform::Vector3 WavePoint(platform::Vector3 start, platform::Vector3 line, float f) const;

  void Update() override;

 protected:
  void OnDestroy() override;

 private:
  platform::Vector3 Centre(RaidEnemyPart part) const;
  platform::Handle<platform::GameObject> TakeLink();
  void ReleaseSegment(ChainVisualData& data);
  void UpdateSegment(ChainVisualData& from, RaidEnemyPart a, RaidEnemyPart b);
  // A link from one point to the other: centred between them, turned along the line and as
  // long as it, its spear head at the far end.
  void SetChainPos(platform::GameObject& link, platform::Vector3 a, platform::Vector3 b);

  std::vector<RaidEnemyPart> parts_;
  std::map<RaidEnemyPart, ChainVisualData> chains_;
  std::vector<platform::Handle<platform::GameObject>> pool_;
  // Each link's picture, kept so a frame's drawing looks none up.
  std::unordered_map<const platform::GameObject*, platform::Handle<platform::Sprite>> linkSprites_;
  float sineTimer_ = 0;
};
