/*
 * Puts items in an order that honours their declared before, after, first and last wishes, and
 * returns it as indices into the input. The wishes become an n by n matrix of edges, from which
 * items with nothing left to wait for are placed one at a time. Unknown names and cycles are
 * reported as text in problems and do not stop the sort, so the result still holds each index
 * exactly once.
 */
#include "foundation/DeclaredOrder.h"

#include <algorithm>
#include <map>

namespace DeclaredOrder {

namespace {

// One cycle among the items the sort could not place (each of them waits on another of them),
// in the order its items would have to come: "A, B, C, A".
std::string DescribeCycle(const std::vector<Item>& items, const std::vector<char>& edge,
                          const std::vector<char>& placed) {
  const std::size_t n = items.size();
  auto smallestKey = [&](auto&& pick) {
    std::size_t best = n;
    for (std::size_t i = 0; i < n; ++i) {
      if (!placed[i] && pick(i) && (best == n || items[i].key < items[best].key)) best = i;
    }
    return best;
  };
  // With A before B, B before C and C before A, the walk back gives A, C, B and then meets A
  // again. Reversed and rotated, that reads A, B, C, and A is repeated to close it.
  std::vector<std::size_t> path;
  std::vector<std::size_t> seenAt(n, n);
  std::size_t at = smallestKey([](std::size_t) { return true; });
  while (at != n && seenAt[at] == n) {
    seenAt[at] = path.size();
    path.push_back(at);
    // Walks back: `at` waits on one of the unplaced items.
    at = smallestKey([&](std::size_t i) { return edge[i * n + at] != 0; });
  }
  std::string text;
  if (at == n) return text;
  // Drops the steps that led into the cycle without being part of it.
  std::vector<std::size_t> cycle(path.begin() + static_cast<std::ptrdiff_t>(seenAt[at]),
                                 path.end());
  std::reverse(cycle.begin(), cycle.end());
  // From its smallest key, so the same cycle always reads the same.
  std::rotate(
      cycle.begin(),
      std::min_element(cycle.begin(), cycle.end(),
                       [&](std::size_t a, std::size_t b) { return items[a].key < items[b].key; }),
      cycle.end());
  cycle.push_back(cycle.front());
  for (std::size_t i : cycle) {
    if (!text.empty()) text += ", ";
    text += items[i].key;
  }
  return text;
}

}  // namespace

std::vector<std::size_t> Sort(const std::vector<Item>& items, std::vector<std::string>& problems) {
  const std::size_t n = items.size();
  std::map<std::string_view, std::size_t> index;
  // For a repeated key, emplace keeps the first index, so wishes naming that key refer to the
  // first item.
  for (std::size_t i = 0; i < n; ++i) index.emplace(items[i].key, i);

  // edge[a * n + b]: item a comes before item b.
  std::vector<char> edge(n * n, 0);
  // Returns n for an unknown key, which drops that one wish after recording it.
  auto known = [&](std::size_t i, const std::string& key, const char* side) {
    auto found = index.find(key);
    if (found != index.end()) return found->second;
    problems.push_back(std::string(items[i].key) + " comes " + side + " unknown " + key);
    return n;
  };
  for (std::size_t i = 0; i < n; ++i) {
    // place must not be null for any item.
    const Place& place = *items[i].place;
    for (const std::string& key : place.after) {
      // Set, not counted, so a wish declared from both sides still adds just one to waiting.
      if (std::size_t k = known(i, key, "after"); k != n) edge[k * n + i] = 1;
    }
    for (const std::string& key : place.before) {
      if (std::size_t k = known(i, key, "before"); k != n) edge[i * n + k] = 1;
    }
    // Items that are both first get no edge between them, which also keeps an item from preceding
    // itself.
    for (std::size_t j = 0; j < n; ++j) {
      if (place.first && !items[j].place->first) edge[i * n + j] = 1;
      if (place.last && !items[j].place->last) edge[j * n + i] = 1;
    }
  }

  std::vector<std::size_t> waiting(n, 0);
  for (std::size_t a = 0; a < n; ++a) {
    for (std::size_t b = 0; b < n; ++b) waiting[b] += edge[a * n + b];
  }
  auto byKey = [&](std::size_t a, std::size_t b) { return items[a].key < items[b].key; };
  // The newest freed items on top, the smallest key first.
  std::vector<std::size_t> stack;
  // Pushed in reverse, so the smallest key is popped first. With A and B free and Z after A, the
  // order is A, Z, B: Z follows what freed it.
  auto push = [&](std::vector<std::size_t> freed) {
    std::sort(freed.begin(), freed.end(), byKey);
    stack.insert(stack.end(), freed.rbegin(), freed.rend());
  };
  std::vector<std::size_t> freed;
  for (std::size_t i = 0; i < n; ++i) {
    if (waiting[i] == 0) freed.push_back(i);
  }
  push(std::move(freed));

  std::vector<std::size_t> order;
  std::vector<char> placed(n, 0);
  while (!stack.empty()) {
    std::size_t next = stack.back();
    stack.pop_back();
    order.push_back(next);
    placed[next] = 1;
    // The vector was moved from, so clear brings it back to a known state.
    freed.clear();
    for (std::size_t j = 0; j < n; ++j) {
      if (edge[next * n + j] && --waiting[j] == 0) freed.push_back(j);
    }
    push(std::move(freed));
  }
  if (order.size() < n) {
    problems.push_back("order cycle (each before the next): " + DescribeCycle(items, edge, placed));
    std::vector<std::size_t> rest;
    for (std::size_t i = 0; i < n; ++i) {
      if (!placed[i]) rest.push_back(i);
    }
    // Includes items that only wait behind a cycle; their wishes are not honoured here, just the
    // key order.
    std::sort(rest.begin(), rest.end(), byKey);
    order.insert(order.end(), rest.begin(), rest.end());
  }
  return order;
}

}  // namespace DeclaredOrder
