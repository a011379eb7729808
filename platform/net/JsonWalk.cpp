/*
 * Measures and prints JSON values with stacks kept in vectors, so the call stack stays flat
 * however deep a value is. DumpJson asks JsonValueDepthWithin first and walks by itself only when
 * the value is too deep for the library's writer.
 */
#include "platform/net/JsonWalk.h"

#include <utility>
#include <vector>

namespace platform {
namespace {

std::string DumpShallow(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

bool JsonValueDepthWithin(const Json& value, int maxDepth) {
  if (!value.is_structured()) return true;
  std::vector<std::pair<const Json*, int>> pending{{&value, 1}};
  while (!pending.empty()) {
    auto [container, depth] = pending.back();
    pending.pop_back();
    if (depth > maxDepth) return false;
    for (const Json& child : *container) {
      if (child.is_structured()) pending.emplace_back(&child, depth + 1);
    }
  }
  return true;
}

std::string DumpJson(const Json& value) {
  // Within the limit the library's own writer is safe and fastest.
  if (JsonValueDepthWithin(value)) return DumpShallow(value);
  // One container being written and the position of its next member; the innermost is last.
  struct Open {
    const Json* container;
    Json::const_iterator next;
  };
  std::string out;
  std::vector<Open> open;
  auto write = [&](const Json& item) {
    // Scalars and empty containers have nothing to descend into, so the library writes them whole.
    if (!item.is_structured() || item.empty()) {
      out += DumpShallow(item);
      return;
    }
    out += item.is_object() ? '{' : '[';
    open.push_back({&item, item.cbegin()});
  };
  write(value);
  while (!open.empty()) {
    Open& top = open.back();
    const bool isObject = top.container->is_object();
    if (top.next == top.container->cend()) {
      out += isObject ? '}' : ']';
      open.pop_back();
      continue;
    }
    if (top.next != top.container->cbegin()) out += ',';
    if (isObject) {
      // Wrapping the key as a string value gives it quotes and escapes.
      out += DumpShallow(Json(top.next.key()));
      out += ':';
    }
    const Json& item = *top.next;
    ++top.next;
    write(item);  // may grow `open`: `top` is not used after this
  }
  return out;
}

}  // namespace platform
