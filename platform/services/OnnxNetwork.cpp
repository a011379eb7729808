/*
 * Decodes an ONNX file from its protobuf bytes, turns it into a plan of steps over numbered
 * values, and runs that plan on float inputs. LoadModel calls Parse, which reads the whole graph
 * into the Raw structs and then names, shape-checks and sizes each value in file order. Run hands
 * the stored plan to Execute, which relies on those checks and tests only the input's length. A
 * plan holds scratch buffers beside its constants, so each run overwrites the last one's results
 * and two runs must not use one plan at once. Nothing in a plan points into the file's bytes.
 */
#include "platform/services/OnnxNetwork.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string_view>

#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr const char* kLog = "OnnxNetwork";

// A protobuf message read field by field; any fault sets `bad` and ends the walk.
class Reader {
 public:
  explicit Reader(std::span<const unsigned char> bytes)
      : p_(bytes.data()), end_(p_ + bytes.size()) {}

  // Once set it stays set, and Next then returns false. Loops may therefore ignore the result of a
  // single read, as long as they test `bad` after the walk.
  bool bad = false;

  // The next field: its number and wire type; false at the end or on a fault.
  bool Next(std::uint32_t& field, std::uint32_t& wire) {
    // After a true result the caller must consume the field's value with Varint, Bytes, Fixed32 or
    // Skip, or the value's bytes would be taken for the next key. A key of 0x3a is 58, which
    // splits into field 7 (58 >> 3) and wire type 2 (58 & 7).
    if (bad || p_ == end_) return false;
    std::uint64_t key = 0;
    if (!Varint(key)) return false;
    field = static_cast<std::uint32_t>(key >> 3);
    wire = static_cast<std::uint32_t>(key & 7);
    if (field == 0) return Fail();
    return true;
  }
  bool Varint(std::uint64_t& v) {
    v = 0;
    // Seven bits come from each byte, lowest group first, until a byte without the high bit. The
    // bytes 0xac 0x02 give 44 + (2 << 7) = 300. Ten bytes are the most a 64-bit value needs, so a
    // tenth byte that still asks for more is a fault.
    for (int shift = 0; shift < 64; shift += 7) {
      if (p_ == end_) return Fail();
      const unsigned char b = *p_++;
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if ((b & 0x80) == 0) return true;
    }
    return Fail();
  }
  bool Bytes(std::span<const unsigned char>& out) {
    std::uint64_t n = 0;
    if (!Varint(n)) return false;
    // The length is compared with the bytes left, not added to p_ first: a huge n would carry the
    // pointer past the buffer before any test could catch it.
    if (n > static_cast<std::uint64_t>(end_ - p_)) return Fail();
    // The result is a view into the reader's own buffer, not a copy, so it is valid only while the
    // file's bytes are.
    out = {p_, static_cast<std::size_t>(n)};
    p_ += n;
    return true;
  }
  bool Fixed32(std::uint32_t& v) {
    if (end_ - p_ < 4) return Fail();
    v = static_cast<std::uint32_t>(p_[0]) | static_cast<std::uint32_t>(p_[1]) << 8 |
        static_cast<std::uint32_t>(p_[2]) << 16 | static_cast<std::uint32_t>(p_[3]) << 24;
    p_ += 4;
    return true;
  }
  // Unknown fields are stepped over by wire type alone, so files with extra fields still load. The
  // group types 3 and 4 and the undefined 6 and 7 count as faults, because their length cannot be
  // told here.
  bool Skip(std::uint32_t wire) {
    std::uint64_t v = 0;
    std::span<const unsigned char> s;
    std::uint32_t f = 0;
    switch (wire) {
      case 0: return Varint(v);
      case 1:
        if (end_ - p_ < 8) return Fail();
        p_ += 8;
        return true;
      case 2: return Bytes(s);
      case 5: return Fixed32(f);
      default: return Fail();
    }
  }
  bool Fail() {
    bad = true;
    return false;
  }

 private:
  const unsigned char* p_;
  const unsigned char* end_;
};

std::string Text(std::span<const unsigned char> s) {
  return std::string(reinterpret_cast<const char*>(s.data()), s.size());
}

float FloatOf(std::uint32_t bits) {
  float f = 0;
  // Copying the bits avoids reading an integer through a float pointer, which C++ leaves
  // undefined.
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

struct RawTensor {
  std::string name;
  std::vector<std::int64_t> dims;
  // Stays 0 when the file gives no type, and MakeInitializer then refuses the tensor since 0 is
  // not kFloat.
  int dataType = 0;
  std::vector<float> floats;
  // Points into the file's bytes. MakeInitializer copies the numbers out before Parse returns.
  std::span<const unsigned char> raw;
};

struct RawNode {
  // Positions matter: an empty input name marks an optional operand left out, so empty strings
  // must be kept in the list.
  std::vector<std::string> inputs, outputs;
  std::string op;
  // Attributes are split by value kind. An attribute of another kind, such as a string or a list,
  // is skipped while reading and leaves no trace here.
  std::map<std::string, float> floats;
  std::map<std::string, std::int64_t> ints;
};

struct RawValueInfo {
  std::string name;
  int elemType = 0;
  std::vector<std::int64_t> dims;  // -1 for a symbolic dimension
  bool hasShape = false;
};

struct RawGraph {
  std::vector<RawNode> nodes;
  std::vector<RawTensor> initializers;
  std::vector<RawValueInfo> inputs, outputs;
};

// Repeated scalars come packed (one length-delimited field) or one by one.
bool ReadPackedInt64s(std::span<const unsigned char> packed, std::vector<std::int64_t>& out) {
  // The bytes 0x04 0x07 append 4 and 7. On a cut or overlong number the values read so far stay in
  // `out`, so a caller must treat false as the end of the whole message, as ReadInts does.
  std::size_t i = 0;
  while (i < packed.size()) {
    std::uint64_t v = 0;
    int shift = 0;
    for (;;) {
      if (i >= packed.size() || shift >= 64) return false;
      const unsigned char b = packed[i++];
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      shift += 7;
      if ((b & 0x80) == 0) break;
    }
    out.push_back(static_cast<std::int64_t>(v));
  }
  return true;
}

bool ReadInts(Reader& r, std::uint32_t wire, std::vector<std::int64_t>& out) {
  if (wire == 0) {
    std::uint64_t v = 0;
    if (!r.Varint(v)) return false;
    out.push_back(static_cast<std::int64_t>(v));
    return true;
  }
  if (wire != 2) return r.Fail();
  std::span<const unsigned char> packed;
  if (!r.Bytes(packed)) return false;
  // The packed bytes are decoded outside the reader, so a failure there has to be passed on to `r`
  // by hand; otherwise ReadTensor, which ignores this result, would carry on.
  return ReadPackedInt64s(packed, out) || r.Fail();
}

bool ReadFloats(Reader& r, std::uint32_t wire, std::vector<float>& out) {
  std::uint32_t bits = 0;
  if (wire == 5) {
    if (!r.Fixed32(bits)) return false;
    out.push_back(FloatOf(bits));
    return true;
  }
  if (wire != 2) return r.Fail();
  std::span<const unsigned char> packed;
  if (!r.Bytes(packed)) return false;
  // With a length that is a multiple of four, the inner reads below cannot run out, which is why
  // their results are not looked at.
  if (packed.size() % 4 != 0) return r.Fail();
  Reader inner(packed);
  for (std::size_t i = 0; i < packed.size() / 4; ++i) {
    inner.Fixed32(bits);
    out.push_back(FloatOf(bits));
  }
  return true;
}

bool ReadTensor(std::span<const unsigned char> bytes, RawTensor& t) {
  Reader r(bytes);
  std::uint32_t field = 0, wire = 0;
  std::span<const unsigned char> s;
  std::uint64_t v = 0;
  while (r.Next(field, wire)) {
    if (field == 1) {
      // The result can be dropped because a failed read sets r.bad, which ends the loop and makes
      // the final return false.
      ReadInts(r, wire, t.dims);
    } else if (field == 2 && wire == 0) {
      if (r.Varint(v)) t.dataType = static_cast<int>(v);
    } else if (field == 4) {
      ReadFloats(r, wire, t.floats);
    } else if (field == 8 && wire == 2) {
      if (r.Bytes(s)) t.name = Text(s);
    } else if (field == 9 && wire == 2) {
      r.Bytes(t.raw);
    } else {
      r.Skip(wire);
    }
  }
  return !r.bad;
}

bool ReadAttribute(std::span<const unsigned char> bytes, RawNode& node) {
  Reader r(bytes);
  std::uint32_t field = 0, wire = 0, bits = 0;
  std::span<const unsigned char> s;
  std::uint64_t v = 0;
  std::string name;
  // The value may come before the name in the file, so both are held back until the whole
  // attribute has been read and only then stored under the name.
  std::optional<float> f;
  std::optional<std::int64_t> i;
  while (r.Next(field, wire)) {
    if (field == 1 && wire == 2) {
      if (r.Bytes(s)) name = Text(s);
    } else if (field == 2 && wire == 5) {
      if (r.Fixed32(bits)) f = FloatOf(bits);
    } else if (field == 3 && wire == 0) {
      if (r.Varint(v)) i = static_cast<std::int64_t>(v);
    } else {
      r.Skip(wire);
    }
  }
  if (r.bad) return false;
  if (f) node.floats[name] = *f;
  if (i) node.ints[name] = *i;
  return true;
}

bool ReadNode(std::span<const unsigned char> bytes, RawNode& node) {
  Reader r(bytes);
  std::uint32_t field = 0, wire = 0;
  std::span<const unsigned char> s;
  while (r.Next(field, wire)) {
    if (wire == 2 && (field == 1 || field == 2 || field == 4 || field == 5)) {
      if (!r.Bytes(s)) break;
      if (field == 1) node.inputs.push_back(Text(s));
      if (field == 2) node.outputs.push_back(Text(s));
      if (field == 4) node.op = Text(s);
      if (field == 5 && !ReadAttribute(s, node)) return false;
    } else if (field == 7 && wire == 2) {
      // Only the default operator set is known.
      if (!r.Bytes(s)) break;
      // Refusing other domains matters because Parse picks operators by name alone: a foreign
      // operator called Relu would otherwise run as the standard one.
      if (!s.empty() && Text(s) != "ai.onnx") return false;
    } else {
      r.Skip(wire);
    }
  }
  return !r.bad;
}

// TypeProto > Tensor > TensorShapeProto > Dimension.
bool ReadValueInfo(std::span<const unsigned char> bytes, RawValueInfo& info) {
  Reader r(bytes);
  // These four variables serve every nesting level. That works because each inner Reader has taken
  // its own range from `s` before `s` is reused, and each loop sets `field` and `wire` again
  // through Next before testing them.
  std::uint32_t field = 0, wire = 0;
  std::span<const unsigned char> s;
  std::uint64_t v = 0;
  while (r.Next(field, wire)) {
    if (field == 1 && wire == 2) {
      if (r.Bytes(s)) info.name = Text(s);
    } else if (field == 2 && wire == 2) {
      if (!r.Bytes(s)) break;
      Reader type(s);
      while (type.Next(field, wire)) {
        if (field != 1 || wire != 2) {
          type.Skip(wire);
          continue;
        }
        if (!type.Bytes(s)) break;
        Reader tensor(s);
        while (tensor.Next(field, wire)) {
          if (field == 1 && wire == 0) {
            if (tensor.Varint(v)) info.elemType = static_cast<int>(v);
          } else if (field == 2 && wire == 2) {
            if (!tensor.Bytes(s)) break;
            info.hasShape = true;
            Reader shape(s);
            while (shape.Next(field, wire)) {
              if (field != 1 || wire != 2) {
                shape.Skip(wire);
                continue;
              }
              if (!shape.Bytes(s)) break;
              Reader dim(s);
              // A dimension with a symbolic name, or with nothing at all, has no number field and
              // keeps -1.
              std::int64_t value = -1;
              while (dim.Next(field, wire)) {
                if (field == 1 && wire == 0) {
                  if (dim.Varint(v)) value = static_cast<std::int64_t>(v);
                } else {
                  dim.Skip(wire);
                }
              }
              // Each nested reader has its own `bad` flag that the outer one never sees, so every
              // level has to be checked on its own.
              if (dim.bad) return false;
              info.dims.push_back(value);
            }
            if (shape.bad) return false;
          } else {
            tensor.Skip(wire);
          }
        }
        if (tensor.bad) return false;
      }
      if (type.bad) return false;
    } else {
      r.Skip(wire);
    }
  }
  return !r.bad;
}

bool ReadGraph(std::span<const unsigned char> bytes, RawGraph& g, std::string& error) {
  Reader r(bytes);
  std::uint32_t field = 0, wire = 0;
  std::span<const unsigned char> s;
  while (r.Next(field, wire)) {
    if (wire != 2 || (field != 1 && field != 5 && field != 11 && field != 12)) {
      r.Skip(wire);
      continue;
    }
    if (!r.Bytes(s)) break;
    if (field == 1) {
      // Checked before the node is added: with 32 nodes already stored, the next one ends the
      // read.
      if (static_cast<int>(g.nodes.size()) >= OnnxLimits::kMaxNodes) {
        error = "more than " + std::to_string(OnnxLimits::kMaxNodes) + " nodes";
        return false;
      }
      RawNode& node = g.nodes.emplace_back();
      if (!ReadNode(s, node)) {
        error = "an unreadable node";
        return false;
      }
    } else if (field == 5) {
      // Specific faults set `error` here and return at once; a fault in the graph's own framing
      // gets the general message after the loop.
      if (!ReadTensor(s, g.initializers.emplace_back())) {
        error = "an unreadable initializer";
        return false;
      }
    } else {
      RawValueInfo& info = (field == 11 ? g.inputs : g.outputs).emplace_back();
      if (!ReadValueInfo(s, info)) {
        error = "an unreadable graph input or output";
        return false;
      }
    }
  }
  if (r.bad) error = "a malformed graph";
  return !r.bad;
}

std::size_t Count(const std::vector<std::int64_t>& shape) {
  // An empty shape is a scalar and counts as 1. Any size over the limit comes back as limit + 1,
  // so callers need only one comparison: {512, 512} would be 262144 and returns 65537.
  std::size_t n = 1;
  for (std::int64_t d : shape) {
    // Bounding each dimension before multiplying keeps the product at 65536 × 65536 at most, which
    // cannot wrap a 64-bit size. Negative dimensions are also reported as too large.
    if (d < 0 || static_cast<std::uint64_t>(d) > OnnxLimits::kMaxValueFloats) {
      return OnnxLimits::kMaxValueFloats + 1;
    }
    n *= static_cast<std::size_t>(d);
    if (n > OnnxLimits::kMaxValueFloats) return OnnxLimits::kMaxValueFloats + 1;
  }
  return n;
}

// ONNX's type code for 32-bit float, compared with the types of both initializers and the graph
// input.
constexpr int kFloat = 1;

std::optional<OnnxNetwork::Value> MakeInitializer(const RawTensor& t, std::string& error) {
  if (t.dataType != kFloat) {
    error = "initializer \"" + t.name + "\" is not float";
    return std::nullopt;
  }
  OnnxNetwork::Value value{t.dims, {}};
  const std::size_t n = Count(t.dims);
  if (n > OnnxLimits::kMaxValueFloats) {
    error = "initializer \"" + t.name + "\" is too large";
    return std::nullopt;
  }
  // Numbers may come as raw little-endian bytes or as a list of floats; raw bytes win if both are
  // present. Either way the count must match the shape exactly, since Execute indexes the data by
  // shape without bounds checks.
  if (!t.raw.empty()) {
    if (t.raw.size() != n * 4) {
      error = "initializer \"" + t.name + "\" has data of the wrong size";
      return std::nullopt;
    }
    value.data.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      const unsigned char* b = t.raw.data() + 4 * i;
      value.data[i] =
          FloatOf(static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                  static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
    }
  } else {
    if (t.floats.size() != n) {
      error = "initializer \"" + t.name + "\" has data of the wrong size";
      return std::nullopt;
    }
    value.data = t.floats;
  }
  return value;
}

// The shape numpy's broadcasting gives two shapes, or none when they do not meet.
std::optional<std::vector<std::int64_t>> Broadcast(const std::vector<std::int64_t>& a,
                                                   const std::vector<std::int64_t>& b) {
  // Shapes are lined up at their last dimension and the shorter one is padded with 1s in front.
  // {1, 1, 1, 7} with {7} gives {1, 1, 1, 7}; {512, 1} with {1, 512} gives {512, 512}; 3 against 4
  // gives none.
  const std::size_t rank = std::max(a.size(), b.size());
  std::vector<std::int64_t> out(rank);
  for (std::size_t i = 0; i < rank; ++i) {
    const std::int64_t da = i < rank - a.size() ? 1 : a[i - (rank - a.size())];
    const std::int64_t db = i < rank - b.size() ? 1 : b[i - (rank - b.size())];
    if (da != db && da != 1 && db != 1) return std::nullopt;
    out[i] = std::max(da, db);
  }
  return out;
}

// A matrix view of a value: rows × cols, with the leading dimensions folded into the rows.
struct Matrix {
  std::int64_t rows = 0, cols = 0;
};

Matrix AsMatrix(const std::vector<std::int64_t>& shape) {
  // {2, 3, 4} is seen as 6 × 4, and a scalar as 1 × 1. The data is row-major, so this changes only
  // the indexing and moves no numbers.
  if (shape.empty()) return {1, 1};
  std::int64_t rows = 1;
  for (std::size_t i = 0; i + 1 < shape.size(); ++i) rows *= shape[i];
  return {rows, shape.back()};
}

std::size_t FlatIndex(const std::vector<std::int64_t>& outShape,
                      const std::vector<std::int64_t>& inShape, std::size_t flat) {
  // Walks the output index from the last dimension, mapping each coordinate into the input.
  std::size_t index = 0, stride = 1;
  // Needs an input shape that broadcasts to the output shape, hence one of no higher rank. With
  // output {2, 3}, flat index 5 is row 1, column 2: an input of {3} gives 2, and an input of {2,
  // 1} gives 1.
  const std::size_t offset = outShape.size() - inShape.size();
  for (std::size_t k = outShape.size(); k-- > 0;) {
    const std::size_t coord = flat % static_cast<std::size_t>(outShape[k]);
    flat /= static_cast<std::size_t>(outShape[k]);
    // The input lacks this leading dimension, so its values repeat along it and the coordinate is
    // dropped.
    if (k < offset) continue;
    const std::int64_t d = inShape[k - offset];
    if (d != 1) index += coord * stride;
    stride *= static_cast<std::size_t>(d);
  }
  return index;
}

}  // namespace

std::optional<OnnxNetwork::Plan> OnnxNetwork::Parse(std::span<const unsigned char> bytes,
                                                    std::string* errorOut) {
  std::string error;
  auto fail = [&](std::string why) -> std::optional<Plan> {
    if (errorOut) *errorOut = std::move(why);
    return std::nullopt;
  };
  if (bytes.empty()) return fail("an empty file");
  // The size is tested before any decoding, which bounds the work and memory a file can ask for
  // while it is read.
  if (bytes.size() > OnnxLimits::kMaxFileBytes) return fail("a file over 1 MiB");

  RawGraph graph;
  bool hasGraph = false;
  Reader model(bytes);
  std::uint32_t field = 0, wire = 0;
  std::span<const unsigned char> s;
  while (model.Next(field, wire)) {
    if (field == 7 && wire == 2) {
      if (!model.Bytes(s)) break;
      if (hasGraph) return fail("two graphs");
      hasGraph = true;
      if (!ReadGraph(s, graph, error)) return fail(error);
    } else {
      model.Skip(wire);
    }
  }
  if (model.bad) return fail("not a model file");
  if (!hasGraph) return fail("no graph");

  Plan plan;
  std::map<std::string, int> names;
  // Gives a value the next index and ties its name to it, or returns -1 for an empty or taken
  // name. Steps hold indices rather than pointers because this push_back may move the values.
  auto define = [&](const std::string& name, Value value) -> int {
    if (name.empty() || names.count(name) != 0) return -1;
    plan.values.push_back(std::move(value));
    names[name] = static_cast<int>(plan.values.size()) - 1;
    return names[name];
  };
  // Initializers come first so that the input search below can tell them from the real input and
  // nodes can find them by name.
  for (const RawTensor& t : graph.initializers) {
    std::optional<Value> value = MakeInitializer(t, error);
    if (!value) return fail(error);
    if (define(t.name, std::move(*value)) < 0) return fail("initializer \"" + t.name + "\" twice");
  }
  // Older files list the initializers among the inputs too; the one other input is the network's.
  const RawValueInfo* input = nullptr;
  for (const RawValueInfo& info : graph.inputs) {
    if (names.count(info.name) != 0) continue;
    if (input != nullptr) return fail("more than one input");
    input = &info;
  }
  if (input == nullptr) return fail("no input");
  if (input->elemType != kFloat) return fail("an input that is not float");
  const std::vector<std::int64_t>& d = input->dims;
  // The batch size may be 1 or symbolic (-1); the plan fixes it to 1 either way, because its
  // buffers are sized now.
  if (!input->hasShape || d.size() != 4 || (d[0] != 1 && d[0] != -1) || d[1] != 1 || d[2] != 1 ||
      d[3] < 1 || d[3] > OnnxLimits::kMaxInputs) {
    return fail("an input not of shape 1x1x1xn with n from 1 to " +
                std::to_string(OnnxLimits::kMaxInputs));
  }
  plan.input = define(input->name, Value{{1, 1, 1, d[3]}, std::vector<float>(d[3])});
  if (plan.input < 0) return fail("a bad input name");

  for (const RawNode& node : graph.nodes) {
    Step step;
    std::size_t arity = 1;
    if (node.op == "Gemm") {
      step.op = Op::Gemm, arity = 2;
    } else if (node.op == "MatMul") {
      step.op = Op::MatMul, arity = 2;
    } else if (node.op == "Add") {
      step.op = Op::Add, arity = 2;
    } else if (node.op == "Relu") {
      step.op = Op::Relu;
    } else if (node.op == "Sigmoid") {
      step.op = Op::Sigmoid;
    } else if (node.op == "Softmax") {
      step.op = Op::Softmax;
    } else {
      return fail("the unknown operator \"" + node.op + "\"");
    }
    const std::size_t most = step.op == Op::Gemm ? 3 : arity;
    if (node.inputs.size() < arity || node.inputs.size() > most || node.outputs.size() != 1) {
      return fail("a " + node.op + " node with the wrong number of inputs or outputs");
    }
    // The operands fill a, b and c by position. Those not given keep -1, which is how Execute
    // knows that a Gemm has no bias.
    int* slots[3] = {&step.a, &step.b, &step.c};
    for (std::size_t i = 0; i < node.inputs.size(); ++i) {
      if (i == 2 && node.inputs[i].empty()) continue;  // Gemm's optional C left out
      auto it = names.find(node.inputs[i]);
      // A node's output is named only after its inputs are looked up, so no node can read its own
      // result or a later one. File order is thus a valid run order, and a step's output never
      // shares a buffer with its operands.
      if (it == names.end()) return fail("\"" + node.inputs[i] + "\" used before it is made");
      *slots[i] = it->second;
    }
    auto ints = [&](const char* name, std::int64_t fallback) {
      auto it = node.ints.find(name);
      return it == node.ints.end() ? fallback : it->second;
    };
    auto floats = [&](const char* name, float fallback) {
      auto it = node.floats.find(name);
      return it == node.floats.end() ? fallback : it->second;
    };
    const std::vector<std::int64_t> sa = plan.values[step.a].shape;
    std::vector<std::int64_t> outShape;
    switch (step.op) {
      case Op::Gemm: {
        step.alpha = floats("alpha", 1), step.beta = floats("beta", 1);
        step.transA = ints("transA", 0) != 0, step.transB = ints("transB", 0) != 0;
        const std::vector<std::int64_t>& sb = plan.values[step.b].shape;
        // Without transA the first operand may have any rank and is folded to a matrix, so the {1,
        // 1, 1, n} input can feed a Gemm directly. Folding and then transposing is not supported.
        if (sb.size() != 2 || (step.transA && sa.size() != 2)) return fail("a Gemm of bad shapes");
        Matrix ma = AsMatrix(sa);
        if (step.transA) std::swap(ma.rows, ma.cols);
        // k is the length both operands share and n the result's column count, each taken from B
        // as it stands after transB.
        const std::int64_t k = step.transB ? sb[1] : sb[0];
        const std::int64_t n = step.transB ? sb[0] : sb[1];
        if (ma.cols != k) return fail("a Gemm of bad shapes");
        outShape = {ma.rows, n};
        if (step.c >= 0) {
          auto joined = Broadcast(outShape, plan.values[step.c].shape);
          // The bias may stretch to the result but must not enlarge it: {7} fits a {1, 7} result,
          // while {2, 7} would make it {2, 7} and is refused.
          if (!joined || *joined != outShape) return fail("a Gemm bias of a bad shape");
        }
        break;
      }
      case Op::MatMul: {
        const std::vector<std::int64_t>& sb = plan.values[step.b].shape;
        if (sa.empty() || sb.size() != 2 || sa.back() != sb[0])
          return fail("a MatMul of bad shapes");
        // Only the last dimension changes: {1, 1, 1, 4} times {4, 7} gives {1, 1, 1, 7}.
        outShape = sa;
        outShape.back() = sb[1];
        break;
      }
      case Op::Add: {
        auto joined = Broadcast(sa, plan.values[step.b].shape);
        if (!joined) return fail("an Add of shapes that do not broadcast");
        outShape = *joined;
        break;
      }
      case Op::Softmax: {
        std::int64_t axis = ints("axis", -1);
        const auto rank = static_cast<std::int64_t>(sa.size());
        // Negative axes count from the end, and a missing one means the last: for rank 4, -1
        // becomes 3. Execute uses the axis as an index, so it has to be in range here.
        if (axis < 0) axis += rank;
        if (axis < 0 || axis >= rank) return fail("a Softmax axis outside its input");
        step.axis = static_cast<int>(axis);
        outShape = sa;
        break;
      }
      default: outShape = sa; break;
    }
    const std::size_t n = Count(outShape);
    if (n > OnnxLimits::kMaxValueFloats) return fail("a " + node.op + " result too large");
    // The result buffer is allocated now at its final size, so Execute can write into it without
    // resizing.
    step.out = define(node.outputs[0], Value{outShape, std::vector<float>(n)});
    if (step.out < 0) return fail("\"" + node.outputs[0] + "\" made twice");
    plan.steps.push_back(step);
  }
  if (graph.outputs.empty()) return fail("no output");
  // Only the first listed output is used. Its length comes from the planned shape, not from the
  // shape the file declares for it.
  auto out = names.find(graph.outputs[0].name);
  if (out == names.end()) return fail("an output no node makes");
  plan.output = out->second;
  if (plan.values[plan.output].data.size() < static_cast<std::size_t>(OnnxLimits::kMinOutputs)) {
    return fail("fewer than " + std::to_string(OnnxLimits::kMinOutputs) + " outputs");
  }
  return plan;
}

bool OnnxNetwork::Execute(Plan& plan, std::span<const float> input, std::vector<float>& out) {
  Value& in = plan.values[plan.input];
  // Tested before anything is written, so a refused input leaves the plan as it was.
  if (input.size() != in.data.size()) return false;
  std::copy(input.begin(), input.end(), in.data.begin());
  for (const Step& step : plan.steps) {
    const Value& a = plan.values[step.a];
    Value& o = plan.values[step.out];
    switch (step.op) {
      case Op::Gemm: {
        const Value& b = plan.values[step.b];
        Matrix ma = AsMatrix(a.shape);
        const std::int64_t rows = o.shape[0], cols = o.shape[1];
        const std::int64_t k = step.transA ? ma.rows : ma.cols;
        for (std::int64_t i = 0; i < rows; ++i) {
          for (std::int64_t j = 0; j < cols; ++j) {
            // Products are summed in double to limit rounding over long rows, and narrowed to
            // float once at the end.
            double sum = 0;
            for (std::int64_t t = 0; t < k; ++t) {
              // `ma` is the stored layout, not the transposed one. For A of 2 × 1 with transA, k
              // is 2 and the two terms read a.data[0] and a.data[1].
              const float av = step.transA ? a.data[t * ma.cols + i] : a.data[i * ma.cols + t];
              // With transB, B is stored as cols × k, so row j holds the weights of output j.
              const float bv = step.transB ? b.data[j * k + t] : b.data[t * cols + j];
              sum += static_cast<double>(av) * bv;
            }
            float value = step.alpha * static_cast<float>(sum);
            if (step.c >= 0) {
              const Value& c = plan.values[step.c];
              value += step.beta * c.data[FlatIndex(o.shape, c.shape, i * cols + j)];
            }
            o.data[i * cols + j] = value;
          }
        }
        break;
      }
      case Op::MatMul: {
        const Value& b = plan.values[step.b];
        const Matrix ma = AsMatrix(a.shape);
        const std::int64_t cols = b.shape[1];
        for (std::int64_t i = 0; i < ma.rows; ++i) {
          for (std::int64_t j = 0; j < cols; ++j) {
            double sum = 0;
            for (std::int64_t t = 0; t < ma.cols; ++t) {
              sum += static_cast<double>(a.data[i * ma.cols + t]) * b.data[t * cols + j];
            }
            o.data[i * cols + j] = static_cast<float>(sum);
          }
        }
        break;
      }
      case Op::Add: {
        const Value& b = plan.values[step.b];
        for (std::size_t i = 0; i < o.data.size(); ++i) {
          // Both operands go through FlatIndex because either may be the smaller one, or both may
          // stretch at once.
          o.data[i] =
              a.data[FlatIndex(o.shape, a.shape, i)] + b.data[FlatIndex(o.shape, b.shape, i)];
        }
        break;
      }
      case Op::Relu:
        // With 0.0f as the first argument, a NaN comes out as 0, since std::max keeps its first
        // argument when the comparison is false.
        for (std::size_t i = 0; i < o.data.size(); ++i) o.data[i] = std::max(0.0f, a.data[i]);
        break;
      case Op::Sigmoid:
        for (std::size_t i = 0; i < o.data.size(); ++i) {
          o.data[i] = 1.0f / (1.0f + std::exp(-a.data[i]));
        }
        break;
      case Op::Softmax: {
        // `inner` is the distance between neighbours along the axis and `outer` the number of
        // blocks before it. For {2, 3, 4} on axis 1, inner is 4, len 3 and outer 24 / 12 = 2; p =
        // 1 and q = 2 start at 14 and cover 14, 18 and 22.
        std::size_t inner = 1;
        for (std::size_t k = step.axis + 1; k < a.shape.size(); ++k) inner *= a.shape[k];
        const auto len = static_cast<std::size_t>(a.shape[step.axis]);
        const std::size_t outer = a.data.size() / (len * inner);
        for (std::size_t p = 0; p < outer; ++p) {
          for (std::size_t q = 0; q < inner; ++q) {
            const std::size_t base = p * len * inner + q;
            // Subtracting the largest entry leaves the ratios unchanged but makes every exponent
            // at most 0. Without it, an entry of 100 would overflow a float in exp.
            float top = a.data[base];
            for (std::size_t t = 1; t < len; ++t) top = std::max(top, a.data[base + t * inner]);
            double sum = 0;
            for (std::size_t t = 0; t < len; ++t) {
              o.data[base + t * inner] = std::exp(a.data[base + t * inner] - top);
              sum += o.data[base + t * inner];
            }
            for (std::size_t t = 0; t < len; ++t) {
              o.data[base + t * inner] = static_cast<float>(o.data[base + t * inner] / sum);
            }
          }
        }
        break;
      }
    }
  }
  const std::vector<float>& result = plan.values[plan.output].data;
  out.assign(result.begin(), result.end());
  return true;
}

bool OnnxNetwork::LoadModel(const std::vector<unsigned char>& modelBytes) {
  std::string error;
  // The assignment replaces the old plan whether or not parsing succeeded, so a failed load cannot
  // leave the earlier model running.
  plan_ = Parse(modelBytes, &error);
  if (!plan_) LogError(kLog, "the model is not used: " + error);
  return plan_.has_value();
}

std::optional<std::vector<float>> OnnxNetwork::Run(const std::vector<float>& input) {
  if (!plan_) return std::nullopt;
  // The answer is copied out of the plan, so the caller's vector stays unchanged when the next run
  // overwrites the buffers.
  std::vector<float> out;
  if (!Execute(*plan_, input, out)) {
    LogError(kLog, "an input of " + std::to_string(input.size()) + " floats for a model of " +
                       std::to_string(InputCount()));
    return std::nullopt;
  }
  return out;
}

int OnnxNetwork::InputCount() const {
  // The planned input is 1x1x1xn, so its float count is n. Without a model the count is 0.
  return plan_ ? static_cast<int>(plan_->values[plan_->input].data.size()) : 0;
}

}  // namespace platform
