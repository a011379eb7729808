#pragma once
// On-device inference of a downloaded model.
#include <optional>
#include <vector>

namespace platform {

class INeuralNetwork {
 public:
  virtual ~INeuralNetwork() = default;
  virtual bool IsAvailable() const = 0;
  virtual bool LoadModel(const std::vector<unsigned char>& modelBytes) = 0;
  // The output tensor, or none when no model runs.
  virtual std::optional<std::vector<float>> Run(const std::vector<float>& input) = 0;
  // The number of floats the loaded model takes; 0 without one.
  virtual int InputCount() const { return 0; }
  virtual void Unload() {}
};

}  // namespace platform
