/*
 * Tests the evaluator from file bytes to scores, building most models in memory with a file writer
 * and reading one from the resources. Correct results are checked against a separate plain
 * computation and a hand-worked Gemm. Refusals are checked by a table of files that each break one
 * rule, loaded over a working model to show that it is dropped. The random weights and inputs come
 * from a fixed seed, so a failure repeats.
 */
#include "platform/services/OnnxNetwork.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/io/BuildPaths.h"
#include "testing/LogCapture.h"
#include "testing/OnnxFileWriter.h"

namespace platform {
namespace {

using testing_support::Bytes;
using testing_support::Cat;
using testing_support::Field;
using testing_support::FloatAttribute;
using testing_support::Int;
using testing_support::IntAttribute;
using testing_support::Net;

std::vector<float> Random(std::mt19937& rng, std::size_t n) {
  std::uniform_real_distribution<float> d(-1, 1);
  std::vector<float> v(n);
  for (float& f : v) f = d(rng);
  return v;
}

// Two dense layers the plain way: the reference the evaluator must agree with.
std::vector<float> Reference(const std::vector<float>& x, const std::vector<float>& w1,
                             const std::vector<float>& b1, const std::vector<float>& w2t,
                             const std::vector<float>& b2, int n, int h, int m) {
  // Mirrors the network of the first test step by step: bias, Relu, Sigmoid, a Gemm with alpha 2
  // and beta 0.5, then Softmax. Changing that test's attributes means changing the constants here
  // too.
  std::vector<float> hidden(h), out(m);
  for (int j = 0; j < h; ++j) {
    double s = b1[j];
    for (int i = 0; i < n; ++i) s += x[i] * w1[i * h + j];
    hidden[j] = 1.0f / (1.0f + std::exp(-static_cast<float>(std::max(0.0, s))));
  }
  double total = 0;
  for (int k = 0; k < m; ++k) {
    double s = 0.5 * b2[k];
    // w2t holds one row of h weights per output, matching the transB flag given to the Gemm.
    for (int j = 0; j < h; ++j) s += 2.0 * hidden[j] * w2t[k * h + j];
    // No maximum is subtracted first, unlike in Execute. With weights within ±1 and at most 16
    // hidden units, s stays below about 32.5, far from overflow.
    out[k] = static_cast<float>(std::exp(s));
    total += out[k];
  }
  for (float& f : out) f = static_cast<float>(f / total);
  return out;
}

TEST(OnnxNetworkTest, DenseLayersAgreeWithAPlainComputation) {
  std::mt19937 rng(7);
  // The sizes reach the limits: 64 is the widest input allowed, 1 the narrowest, and 7 the fewest
  // outputs.
  for (const auto& [n, h, m] : {std::tuple{4, 3, 7}, {31, 16, 7}, {64, 8, 9}, {1, 1, 7}}) {
    SCOPED_TRACE(testing::Message() << n << " inputs, " << h << " hidden, " << m << " outputs");
    const auto w1 = Random(rng, n * h), b1 = Random(rng, h), w2t = Random(rng, m * h),
               b2 = Random(rng, m);
    Net net;
    // The input keeps rank 4 through MatMul, Add, Relu and Sigmoid. The Gemm folds it to {1, m},
    // so axis 1 of the Softmax is the row of outputs.
    net.inputDims = {1, 1, 1, n};
    net.outputDims = {1, m};
    net.Tensor("w1", {n, h}, w1)
        .Tensor("b1", {h}, b1)
        .Tensor("w2t", {m, h}, w2t)
        .Tensor("b2", {m}, b2)
        .Node("MatMul", {"x", "w1"}, "a")
        .Node("Add", {"a", "b1"}, "b")
        .Node("Relu", {"b"}, "c")
        .Node("Sigmoid", {"c"}, "d")
        .Node("Gemm", {"d", "w2t", "b2"}, "e",
              Cat({IntAttribute("transB", 1), FloatAttribute("alpha", 2),
                   FloatAttribute("beta", 0.5f)}))
        .Node("Softmax", {"e"}, "y", IntAttribute("axis", 1));
    OnnxNetwork network;
    ASSERT_TRUE(network.LoadModel(net.File()));
    EXPECT_EQ(network.InputCount(), n);
    // Several inputs go through one loaded network, so results left in its buffers by an earlier
    // run would show up as differences.
    for (int round = 0; round < 3; ++round) {
      const auto x = Random(rng, n);
      const std::optional<std::vector<float>> got = network.Run(x);
      ASSERT_TRUE(got.has_value());
      const std::vector<float> want = Reference(x, w1, b1, w2t, b2, n, h, m);
      ASSERT_EQ(got->size(), want.size());
      // The evaluator rounds to float after each step and the reference less often, so the two
      // agree closely but not bit for bit.
      for (int k = 0; k < m; ++k) EXPECT_NEAR((*got)[k], want[k], 1e-5f) << "output " << k;
    }
  }
}

TEST(OnnxNetworkTest, GemmTransposesItsFirstOperandAndBroadcastsItsBias) {
  // A is 2×1 transposed to 1×2; B is 2×7; the bias is one row of seven.
  Net net;
  net.inputDims = {1, 1, 1, 2};
  std::vector<float> b(14);
  for (int i = 0; i < 14; ++i) b[i] = static_cast<float>(i);
  net.Tensor("a", {2, 1}, {1, 2})
      .Tensor("b", {2, 7}, b)
      .Tensor("c", {1, 7}, std::vector<float>(7, 1))
      .Node("Gemm", {"a", "b", "c"}, "g", IntAttribute("transA", 1))
      .Node("MatMul", {"x", "zero"}, "unused");
  // "zero" is never made: the file is refused.
  OnnxNetwork network;
  testing_support::LogCapture logs;
  EXPECT_FALSE(network.LoadModel(net.File()));
  // Dropping the last node removes the reference to "zero" and leaves a loadable graph with just
  // the Gemm.
  net.nodes.pop_back();
  net.output = "g";
  ASSERT_TRUE(network.LoadModel(net.File()));
  const auto got = network.Run({0, 0});
  ASSERT_TRUE(got.has_value());
  // The Gemm reads only initializers, so the input values do not matter. Output 3 is 1 + 3 + 2 ×
  // 10 = 24.
  for (int j = 0; j < 7; ++j) EXPECT_FLOAT_EQ((*got)[j], 1 + b[j] + 2 * b[7 + j]);
}

TEST(OnnxNetworkTest, TheBuiltInRewardNetworkLoadsAndScoresSevenRewards) {
  std::ifstream file(BuildPaths::ResourceDir() + "/ServerData/FairyRewardNet.onnx",
                     std::ios::binary);
  // If the file cannot be opened this is empty, and the load below fails on it.
  const Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  OnnxNetwork network;
  ASSERT_TRUE(network.LoadModel(bytes));
  ASSERT_EQ(network.InputCount(), 31);
  std::vector<float> state(31, 0.5f);
  const auto scores = network.Run(state);
  ASSERT_TRUE(scores.has_value());
  ASSERT_EQ(scores->size(), 7u);
  float sum = 0;
  for (float s : *scores) sum += s;
  // A sum of 1 is what a closing Softmax over the seven scores gives.
  EXPECT_NEAR(sum, 1.0f, 1e-5f);
}

// The smallest useful model, which most cases below start from and then spoil in one place: four
// inputs and exactly the seven outputs required.
Net Valid() {
  Net net;
  net.Tensor("w", {4, 7}, std::vector<float>(28, 0.1f)).Node("MatMul", {"x", "w"}, "y");
  net.outputDims = {1, 1, 1, 7};
  return net;
}

TEST(OnnxNetworkTest, BadFilesLeaveNoModel) {
  struct Case {
    const char* name;
    std::function<Bytes()> file;
  };
  const std::vector<Case> cases = {
      {"empty", [] { return Bytes{}; }},
      {"not a model",
       [] {
         // Each byte has its high bit set, so the first key never ends before the data does.
         return Bytes{0xff, 0xff, 0xff};
       }},
      {"truncated",
       [] {
         Bytes b = Valid().File();
         b.resize(b.size() - 5);
         return b;
       }},
      {"over 1 MiB",
       [] {
         Bytes b = Valid().File();
         // One byte over the limit, so the size check refuses it before any decoding.
         b.resize((1u << 20) + 1, 0);
         return b;
       }},
      {"unknown operator",
       [] {
         Net n = Valid();
         n.Node("Conv", {"y"}, "z");
         n.output = "z";
         return n.File();
       }},
      {"33 nodes",
       [] {
         Net n = Valid();
         std::string last = "y";
         // Together with the MatMul from Valid these make 33 nodes, one too many. The chain is
         // otherwise sound, so only the count can be at fault.
         for (int i = 0; i < 32; ++i) {
           n.Node("Relu", {last}, "r" + std::to_string(i));
           last = "r" + std::to_string(i);
         }
         n.output = last;
         return n.File();
       }},
      {"input of rank 2",
       [] {
         Net n = Valid();
         // Still four floats, so the refusal comes from the rank and not from the size.
         n.inputDims = {1, 4};
         return n.File();
       }},
      {"input of 65",
       [] {
         Net n;
         n.inputDims = {1, 1, 1, 65};
         // The weights match the 65 inputs (65 × 7 = 455), which leaves the input's width as the
         // only fault.
         n.Tensor("w", {65, 7}, std::vector<float>(455)).Node("MatMul", {"x", "w"}, "y");
         return n.File();
       }},
      {"input not float",
       [] {
         Net n = Valid();
         n.inputType = 7;
         return n.File();
       }},
      {"six outputs",
       [] {
         Net n;
         n.Tensor("w", {4, 6}, std::vector<float>(24)).Node("MatMul", {"x", "w"}, "y");
         return n.File();
       }},
      {"output never made",
       [] {
         Net n = Valid();
         n.output = "q";
         return n.File();
       }},
      {"name made twice",
       [] {
         Net n = Valid();
         n.Node("Relu", {"y"}, "y");
         return n.File();
       }},
      {"int weights",
       [] {
         Net n;
         // The data type is 7 instead of float's 1, while the number of values still fits the
         // shape.
         n.Tensor("w", {4, 7}, std::vector<float>(28), 7).Node("MatMul", {"x", "w"}, "y");
         return n.File();
       }},
      {"weights of the wrong size",
       [] {
         Net n;
         // One float short of 4 × 7 = 28.
         n.Tensor("w", {4, 7}, std::vector<float>(27)).Node("MatMul", {"x", "w"}, "y");
         return n.File();
       }},
      {"shapes that do not multiply",
       [] {
         Net n;
         n.Tensor("w", {5, 7}, std::vector<float>(35)).Node("MatMul", {"x", "w"}, "y");
         return n.File();
       }},
      {"a broadcast too large",
       [] {
         Net n = Valid();
         // 1024 stored floats would broadcast to 512 × 512 = 262144, over the limit of 65536.
         // Nothing reads "big", yet the file is refused because every node is planned.
         n.Tensor("col", {512, 1}, std::vector<float>(512))
             .Tensor("row", {1, 512}, std::vector<float>(512))
             .Node("Add", {"col", "row"}, "big");
         return n.File();
       }},
      {"softmax axis outside",
       [] {
         Net n = Valid();
         // The operand has rank 4, so 3 is the last valid axis.
         n.Node("Softmax", {"y"}, "z", IntAttribute("axis", 4));
         n.output = "z";
         return n.File();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OnnxNetwork network;
    // A good model is loaded first, so the checks below prove that the bad file removed it.
    ASSERT_TRUE(network.LoadModel(Valid().File()));
    testing_support::LogCapture logs;
    EXPECT_FALSE(network.LoadModel(c.file()));
    EXPECT_FALSE(network.IsAvailable());
    EXPECT_EQ(network.InputCount(), 0);
    // Four floats would suit the earlier model, so no answer here means that no model is left.
    EXPECT_FALSE(network.Run(std::vector<float>(4, 1)).has_value());
    EXPECT_TRUE(logs.Contains("the model is not used"));
  }
}

TEST(OnnxNetworkTest, AnInputOfAnotherSizeRunsNothing) {
  OnnxNetwork network;
  ASSERT_TRUE(network.LoadModel(Valid().File()));
  testing_support::LogCapture logs;
  EXPECT_FALSE(network.Run({1, 2, 3}).has_value());
  // The same network then accepts four floats: a refused input does not harm the loaded model.
  EXPECT_TRUE(network.Run({1, 2, 3, 4}).has_value());
  network.Unload();
  EXPECT_FALSE(network.IsAvailable());
}

}  // namespace
}  // namespace platform
