#pragma once
// The name, document key and storage slot of every server variable, in declaration order.
#include <string>
#include <variant>
#include <vector>

#include "foundation/TimeSpan.h"
#include "foundation/ZVDouble.h"

enum class ServerVarRole {
  Scalar,    // set from a document cell by its kind
  Fixed,     // an int array or time span: known by key, but no text converts to it
  List,      // read separately from the base document, split at ","
  Unlisted,  // a built-in value that no document sets
};

using ServerVarPointer = std::variant<int*, float*, double*, bool*, std::string*, ZVDouble*,
                                      std::vector<int>*, TimeSpan*, std::vector<float>*>;

struct ServerVarSlot {
  const char* name;
  const char* key;
  ServerVarPointer value;
  ServerVarRole role;
};

const std::vector<ServerVarSlot>& ServerVarTable();
