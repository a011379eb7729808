/*
 * Encodes protobuf messages as byte vectors: small functions write one field each, Cat joins
 * fields into a message, and Field nests a message in its parent. Net gathers encoded nodes and
 * initializers, and File wraps them with one input, "x", and one output into a model.
 */
#pragma once
// A small writer of the ONNX file format, enough to author the networks of tests.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace testing_support {

using Bytes = std::vector<unsigned char>;

// Seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes AC 02. The
// do loop makes zero still write one byte.
inline void Varint(Bytes& out, std::uint64_t v) {
  do {
    unsigned char b = v & 0x7f;
    v >>= 7;
    out.push_back(v ? (b | 0x80) : b);
  } while (v);
}
inline Bytes Field(int number, const Bytes& payload) {
  Bytes out;
  // A field's key is its number shifted by three plus the wire type, here 2 for length-delimited:
  // field 7 gives 3A.
  Varint(out, static_cast<std::uint64_t>(number) << 3 | 2);
  Varint(out, payload.size());
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}
inline Bytes Int(int number, std::int64_t v) {
  Bytes out;
  Varint(out, static_cast<std::uint64_t>(number) << 3);
  // A negative value turns into a large unsigned one and takes ten bytes.
  Varint(out, static_cast<std::uint64_t>(v));
  return out;
}
inline Bytes Fixed(int number, float f) {
  Bytes out;
  Varint(out, static_cast<std::uint64_t>(number) << 3 | 5);
  std::uint32_t bits = 0;
  std::memcpy(&bits, &f, 4);
  // Lowest byte first on any host: 1.0f gives 00 00 80 3F.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(bits >> (8 * i)));
  return out;
}
inline Bytes Text(int number, const std::string& s) {
  return Field(number, Bytes(s.begin(), s.end()));
}
inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct Net {
  std::vector<Bytes> nodes, initializers;
  std::vector<std::int64_t> inputDims{1, 1, 1, 4};
  int inputType = 1;
  std::string output = "y";
  std::vector<std::int64_t> outputDims{1, 7};

  // dims should multiply to data.size(); nothing here checks it. type only sets the label, as the
  // data is written as floats whatever it says.
  Net& Tensor(const std::string& name, std::vector<std::int64_t> dims, std::vector<float> data,
              int type = 1) {
    Bytes t;
    for (std::int64_t d : dims) t = Cat({t, Int(1, d)});
    Bytes raw(data.size() * 4);
    std::memcpy(raw.data(), data.data(), raw.size());
    initializers.push_back(Cat({t, Int(2, type), Text(8, name), Field(9, raw)}));
    return *this;
  }
  // Nodes keep the order of the calls, and ONNX wants a node after those whose outputs it reads.
  // attributes takes encoded fields, several joined by Cat.
  Net& Node(const std::string& op, std::vector<std::string> in, const std::string& out,
            Bytes attributes = {}) {
    Bytes n;
    for (const std::string& i : in) n = Cat({n, Text(1, i)});
    nodes.push_back(Cat({n, Text(2, out), Text(4, op), attributes}));
    return *this;
  }
  static Bytes ValueInfo(const std::string& name, int type, const std::vector<std::int64_t>& dims) {
    Bytes shape;
    // Unlike a tensor's dims, each dimension here is a message of its own.
    for (std::int64_t d : dims) shape = Cat({shape, Field(1, Int(1, d))});
    return Cat({Text(1, name), Field(2, Field(1, Cat({Int(1, type), Field(2, shape)})))});
  }
  Bytes File() const {
    Bytes graph;
    for (const Bytes& n : nodes) graph = Cat({graph, Field(1, n)});
    for (const Bytes& t : initializers) graph = Cat({graph, Field(5, t)});
    graph = Cat({graph, Field(11, ValueInfo("x", inputType, inputDims)),
                 Field(12, ValueInfo(output, 1, outputDims))});
    return Cat({Int(1, 8), Field(7, graph)});
  }
};

inline Bytes IntAttribute(const std::string& name, std::int64_t v) {
  // Field 20 is the attribute's type in ONNX: 2 for an integer, 1 for a float.
  return Field(5, Cat({Text(1, name), Int(3, v), Int(20, 2)}));
}
inline Bytes FloatAttribute(const std::string& name, float v) {
  return Field(5, Cat({Text(1, name), Fixed(2, v), Int(20, 1)}));
}

}  // namespace testing_support
