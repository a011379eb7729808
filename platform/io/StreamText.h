#pragma once
// The rest of an open stream as text, read through its buffer in blocks: a character-by-character
// copy cost a large share of every start in unoptimised builds.
#include <istream>
#include <sstream>
#include <string>

namespace platform {

inline std::string ReadStreamText(std::istream& in) {
  std::ostringstream out;
  // An empty stream inserts nothing and marks only `out` failed; the text is empty then.
  if (in.rdbuf() != nullptr) out << in.rdbuf();
  return std::move(out).str();
}

}  // namespace platform
