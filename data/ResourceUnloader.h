#pragma once
// Frees a fixed list of assets when its scene object goes, for screens whose assets nothing
// else releases.
#include <memory>
#include <vector>

#include "data/ResourceAsset.h"
#include "platform/core/Component.h"

class ResourceUnloader : public platform::Component {
 public:
  void OnDestroy() override;

  std::vector<std::shared_ptr<ResourceAsset>> resources;
};
