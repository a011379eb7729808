#pragma once
// Our own evaluator of small feed-forward networks in the ONNX file format: float tensors and the
// operators Gemm, MatMul, Add, Relu, Sigmoid and Softmax, nodes run in file order. A file is
// checked whole when it loads (size, node count, shapes, every name defined before use), so a
// run never meets a shape it did not plan for and allocates nothing but its answer.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/services/INeuralNetwork.h"

namespace platform {

struct OnnxLimits {
  static constexpr std::size_t kMaxFileBytes = 1u << 20;
  static constexpr int kMaxNodes = 32;
  static constexpr int kMaxInputs = 64;
  static constexpr int kMinOutputs = 7;
  // No value of a plan may hold more floats than this: a tiny file could otherwise broadcast
  // two vectors into a huge matrix.
  static constexpr std::size_t kMaxValueFloats = 1u << 16;
};

class OnnxNetwork : public INeuralNetwork {
 public:
  struct Value {
    std::vector<std::int64_t> shape;
    std::vector<float> data;
  };
  enum class Op { Gemm, MatMul, Add, Relu, Sigmoid, Softmax };
  struct Step {
    Op op = Op::Relu;
    int a = -1, b = -1, c = -1;  // value indices; -1 when absent
    int out = -1;
    float alpha = 1, beta = 1;
    bool transA = false, transB = false;
    int axis = -1;  // Softmax, made non-negative when planned
  };
  struct Plan {
    std::vector<Value> values;  // initializers, the input, then each step's output
    std::vector<Step> steps;
    int input = -1;
    int output = -1;
  };

  // The checked plan of a file, or none with the reason in `error`.
  static std::optional<Plan> Parse(std::span<const unsigned char> bytes, std::string* error);
  // Runs a plan on an input of its input's size into `out`; false on a size that differs.
  static bool Execute(Plan& plan, std::span<const float> input, std::vector<float>& out);

  bool IsAvailable() const override { return plan_.has_value(); }
  // A bad file is logged and leaves no model (a model loaded before is dropped too).
  bool LoadModel(const std::vector<unsigned char>& modelBytes) override;
  std::optional<std::vector<float>> Run(const std::vector<float>& input) override;
  int InputCount() const override;
  void Unload() override { plan_.reset(); }

 private:
  std::optional<Plan> plan_;
};

}  // namespace platform
