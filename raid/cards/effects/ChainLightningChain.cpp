/*
 * Keeps an ordered list of chained parts and redraws the markers and waving bolts between them on
 * every update. The order lives in parts_, while chains_ holds each part's marker and the links
 * that run to its successor, so the two must gain and lose parts together. Adding a part fills its
 * predecessor's segment and starts a tween that only writes ChainLength; Update later turns that
 * number into link positions. Links move between segments and pool_ and are switched off rather
 * than destroyed.
 */
#include "raid/cards/effects/ChainLightningChain.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/tween/TweenService.h"

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

platform::Sprite* Picture(const char* name, const char* frame, platform::GameObject* parent, float width,
                         float height) {
  platform::GameObject* object = platform::GameObject::Create(name, parent);
  auto* sprite = object->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get("RaidFightCollection"), frame);
  sprite->size = {width, height};
  return sprite;
}

// Relies on the spear head being the link's first child, as TakeLink builds it. Gives null when
// the link is gone or has no children.
platform::GameObject* Spear(const platform::Handle<platform::GameObject>& link) {
  platform::GameObject* object = link.Get();
  if (!object || object->transform()->children().empty()) return nullptr;
  return object->transform()->children().front()->gameObject();
}

void SetSpear(const platform::Handle<platform::GameObject>& link, bool shown) {
  if (platform::GameObject* tip = Spear(link)) tip->SetActive(shown);
}

}  // namespace

// From (0, 0) to (3, 4) the link is 5 long, centred on (1.5, 2) and turned about 53 degrees. Its
// child sits at local x 2.5, which the link's rotation carries to the far end.
void ChainLightningChain::SetChainPos(platform::GameObject& link, platform::Vector3 a, platform::Vector3 b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  link.transform()->SetPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, a.z});
  const float degrees = length > 0.00001f ? std::atan2(dy, dx) * 180 / std::numbers::pi_v<float> : 0;
  link.transform()->SetLocalEulerAngles({0, 0, degrees});
  if (const auto it = linkSprites_.find(&link); it != linkSprites_.end()) {
    if (platform::Sprite* sprite = it->second.Get()) sprite->size = {length, kLinkThickness};
  }
  for (platform::Transform* child : link.transform()->children()) child->SetLocalPosition({length / 2, 0, -0.01f});
}

platform::Vector3 ChainLightningChain::Centre(RaidEnemyPart part) const {
  const platform::Vector3 centre = centreOf ? centreOf(part) : transform()->position();
  return {centre.x, centre.y, centre.z - 1};
}

const ChainLightningChain::ChainVisualData* ChainLightningChain::Visuals(RaidEnemyPart part) const {
  const auto it = chains_.find(part);
  return it == chains_.end() ? nullptr : &it->second;
}

void ChainLightningChain::AddChain(RaidEnemyPart part) {
  if (chains_.contains(part)) return;
  parts_.push_back(part);
  ChainVisualData& data = chains_[part];
  platform::GameObject* marker =
      Picture("ChainLightningMarker", "RaidChainMarker", gameObject(), kMarkerSize, kMarkerSize)->gameObject();
  marker->transform()->SetPosition(Centre(part));
  data.Marker = platform::Handle<platform::GameObject>(marker);
  if (parts_.size() < 2) return;
  // The new part is already at the back, so its predecessor is second from the end. The new part
  // itself holds no links until another joins after it.
  const RaidEnemyPart previous = parts_[parts_.size() - 2];
  ChainVisualData& from = chains_[previous];
  ReleaseSegment(from);
  for (int i = 0; i < sinePts; ++i) from.Chains.push_back(TakeLink());
  // An earlier segment from this part may have left the length at 1, which would show the new one
  // fully grown at once.
  from.ChainLength = 0;
  const platform::Handle<platform::GameObject> tip = from.Chains.empty() ? platform::Handle<platform::GameObject>{}
                                                                          : from.Chains.back();
  SetSpear(tip, true);
  platform::TweenService::Instance()
      .Value(gameObject(), 0, 1, chainLaunchTime,
             [this, previous](float grown) {
               // Looked up by key on each step, because the part may leave the chain while its
               // segment is still growing.
               if (const auto it = chains_.find(previous); it != chains_.end()) it->second.ChainLength = grown;
             })
      .SetEase(platform::Ease::Spring)
      .SetOnComplete([tip] { SetSpear(tip, false); });
}

void ChainLightningChain::RemoveChain(RaidEnemyPart part) {
  const auto at = std::find(parts_.begin(), parts_.end(), part);
  // Read before the erase, which invalidates the iterator. With A, B, C, removing B pools B's
  // links and A's segment then aims at C; removing C finds no links of its own, so B's are pooled
  // instead.
  const RaidEnemyPart previous = at == parts_.end() || at == parts_.begin() ? RaidEnemyPart::None : *(at - 1);
  if (at != parts_.end()) parts_.erase(at);
  const auto it = chains_.find(part);
  if (it == chains_.end()) return;
  if (platform::GameObject* marker = it->second.Marker.Get()) platform::GameObject::Destroy(marker);
  if (!it->second.Chains.empty()) {
    ReleaseSegment(it->second);
  } else if (const auto before = chains_.find(previous); before != chains_.end()) {
    ReleaseSegment(before->second);
  }
  chains_.erase(it);
}

void ChainLightningChain::RemoveAllChains() {
  while (!parts_.empty()) RemoveChain(parts_.front());
}

platform::Handle<platform::GameObject> ChainLightningChain::TakeLink() {
  // Handles whose object is gone are dropped here until a live link turns up.
  while (!pool_.empty()) {
    platform::Handle<platform::GameObject> link = pool_.back();
    pool_.pop_back();
    if (platform::GameObject* object = link.Get()) {
      object->SetActive(true);
      // A link released in mid-growth can come back with its spear head still showing.
      SetSpear(link, false);
      return link;
    }
  }
  platform::Sprite* picture = Picture("ChainLightningLink", "RaidChainLink", gameObject(), 1, kLinkThickness);
  platform::GameObject* link = picture->gameObject();
  link->transform()->SetPosition(transform()->position());
  Picture("SpearHead", "RaidChainSpear", link, kSpearSize, kSpearSize)->gameObject()->SetActive(false);
  linkSprites_[link] = platform::Handle<platform::Sprite>(picture);
  return platform::Handle<platform::GameObject>(link);
}

void ChainLightningChain::ReleaseSegment(ChainVisualData& data) {
  for (const auto& link : data.Chains) {
    if (platform::GameObject* object = link.Get()) {
      object->SetActive(false);
      pool_.push_back(link);
    }
  }
  data.Chains.clear();
}

// The offset is perpendicular to the line, and dividing by length keeps its height independent of
// the segment's length. With amplitude 0.1, phase 0, line (2, 0) and f 0.25, the sine is 1, off is
// 0.05 and the point lies at (0.5, 0.1) from start.
platform::Vector3 ChainLightningChain::WavePoint(platform::Vector3 start, platform::Vector3 line, float f) const {
  const float length = std::sqrt(line.x * line.x + line.y * line.y);
  const float off = length > 0.00001f ? std::sin(f * kTwoPi + sineTimer_) * amplitude / length : 0;
  return {start.x + line.x * f - line.y * off, start.y + line.y * f + line.x * off, start.z};
}

void ChainLightningChain::UpdateSegment(ChainVisualData& from, RaidEnemyPart a, RaidEnemyPart b) {
  while (static_cast<int>(from.Chains.size()) < sinePts) from.Chains.push_back(TakeLink());
  // Follows a sinePts lowered at run time; the clamp stops a negative count from popping an empty
  // vector.
  while (static_cast<int>(from.Chains.size()) > std::max(sinePts, 0)) {
    ChainVisualData extra;
    extra.Chains.push_back(from.Chains.back());
    from.Chains.pop_back();
    ReleaseSegment(extra);
  }
  const platform::Vector3 pa = Centre(a), pb = Centre(b);
  const platform::Vector3 start{pa.x, pa.y, pa.z - 0.01f};
  const float grown = allChainLengths * from.ChainLength;
  const platform::Vector3 line{(pb.x - pa.x) * grown, (pb.y - pa.y) * grown, 0};
  const platform::Vector3 end{start.x + line.x, start.y + line.y, start.z};
  const int n = static_cast<int>(from.Chains.size());
  for (int k = 0; k < n; ++k) {
    platform::GameObject* link = from.Chains[static_cast<std::size_t>(k)].Get();
    if (!link) continue;
    // The first and last points are pinned to the segment's ends, since the moving phase would
    // otherwise swing them off. Neighbouring links share a point: with six links, link 2 ends at f
    // 3/6, where link 3 starts.
    const platform::Vector3 p1 = k == 0 ? start : WavePoint(start, line, static_cast<float>(k) / static_cast<float>(n));
    const platform::Vector3 p2 = k == n - 1 ? end : WavePoint(start, line, static_cast<float>(k + 1) / static_cast<float>(n));
    SetChainPos(*link, p1, p2);
  }
}

void ChainLightningChain::Update() {
  for (auto& [part, data] : chains_) {
    if (platform::GameObject* marker = data.Marker.Get()) marker->transform()->SetPosition(Centre(part));
  }
  if (parts_.size() < 2) return;
  sineTimer_ += cyclesPerSecond * kTwoPi * platform::Time::deltaTime();
  for (std::size_t i = 0; i + 1 < parts_.size(); ++i) {
    ChainVisualData& from = chains_[parts_[i]];
    if (!from.Chains.empty()) UpdateSegment(from, parts_[i], parts_[i + 1]);
  }
}

void ChainLightningChain::OnDestroy() {
  // Cancelled first, as the growth callback captures this and reads chains_.
  platform::TweenService::Instance().Cancel(gameObject());
  RemoveAllChains();
}
