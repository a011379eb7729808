#pragma once
// Reads one member of a request body's outermost JSON object straight from the raw bytes,
// without building any value: the signature key comes from the body's "ad_id", and the signature
// and the token are checked before the body is parsed. The scan keeps no stack, so it is safe on
// any input; it is lenient, and the full parse that follows still refuses malformed texts.
#include <string>
#include <string_view>

struct RawMember {
  enum class Kind {
    Missing,      // absent or null
    Text,         // a string; `text` holds it decoded
    Other,        // a number, a boolean, an array or an object
    NotAnObject,  // the body is not an object, or the scan could not read it
  };
  Kind kind = Kind::Missing;
  std::string text;
};

// The member `key` of the outermost object. An empty body counts as an empty object. Of repeated
// keys the last one counts, as in the parsed value.
RawMember ScanTopLevelMember(std::string_view body, std::string_view key);
