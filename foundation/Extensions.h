#pragma once
// Runs an action over every element of a sequence, in order.
#include <utility>

class Extensions {
 public:
  template <typename Sequence, typename Action>
  static void ForEach(Sequence&& sequence, Action&& action) {
    for (auto&& element : sequence) action(element);
  }
};
