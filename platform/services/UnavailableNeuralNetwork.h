#pragma once
// No inference runtime ships with the desktop build: models never load and nothing runs, so
// callers take their rule-based path.
#include "platform/services/INeuralNetwork.h"

namespace platform {

class UnavailableNeuralNetwork : public INeuralNetwork {
 public:
  bool IsAvailable() const override { return false; }
  bool LoadModel(const std::vector<unsigned char>&) override { return false; }
  std::optional<std::vector<float>> Run(const std::vector<float>&) override { return std::nullopt; }
};

}  // namespace platform
