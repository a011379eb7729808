#pragma once
// An amount on its way to a counter in staggered shares: each share lands when its flight ends,
// or all land at once when collected. A share is out of the list before its landing is told, so
// the last one to land sees the list empty.
#include <utility>
#include <vector>

#include "foundation/ZVDouble.h"

class FlyingShares {
 public:
  struct Share {
    ZVDouble amount;
    float remaining = 0;
  };

  // `count` equal shares of `total`, the first landing after `flight` seconds and each next one
  // `stagger` seconds later.
  void Launch(const ZVDouble& total, int count, float flight, float stagger) {
    const ZVDouble share = total / ZVDouble(count);
    for (int i = 0; i < count; ++i) {
      flying_.push_back({share, flight + stagger * static_cast<float>(i)});
    }
  }
  // Moves every flight on by `dt` and tells `land` each share that arrived, in launch order.
  template <typename Land>
  void Advance(float dt, Land&& land) {
    if (flying_.empty()) return;
    std::vector<Share> landed;
    for (auto it = flying_.begin(); it != flying_.end();) {
      it->remaining -= dt;
      if (it->remaining <= 0) {
        landed.push_back(*it);
        it = flying_.erase(it);
      } else {
        ++it;
      }
    }
    for (Share& share : landed) land(share);
  }
  template <typename Land>
  void LandAll(Land&& land) {
    std::vector<Share> landing;
    landing.swap(flying_);
    for (Share& share : landing) land(share);
  }
  int Count() const { return static_cast<int>(flying_.size()); }
  bool Empty() const { return flying_.empty(); }

 private:
  std::vector<Share> flying_;
};
