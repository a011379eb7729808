#pragma once
// Internal to the engine: what switching a subtree on or off touches, in the order the walk
// touches it, so that a panel switched again and again walks a flat list instead of the tree.
#include <cstdint>
#include <vector>

namespace platform {

class Component;
class GameObject;
class Transform;

namespace detail {

struct ActivationPlan {
  // The subtree depth first from its root (node 0), objects switched off themselves and all
  // below them too: a walk passes them by while they are off, and switching one on changes no
  // plan. A big subtree inside it (a list of rows) is sealed: it has a plan of its own, which
  // the walk switches it by, and a change inside it leaves the plans above as they are.
  static constexpr uint32_t kSealed = UINT32_MAX;  // the component count of a sealed node
  struct Node {
    GameObject* object;
    GameObject* parentObject;  // its parent's object (the root names itself)
    uint32_t end;              // one past the last node of its subtree
    uint32_t parent;           // its parent's node
    uint32_t firstComponent;
    uint32_t componentCount;
  };
  std::vector<Node> nodes;
  // Of each object the components a switch must touch, with their place among its components.
  // One that is awoken and started, has no enable or disable handler, input, frame call or
  // routine is left out: the switch has nothing of it to run (the engine reads its delivered
  // flag only for the calls it has none of). Those facts once true stay true while it lives, but
  // for the routine, whose first start drops the plans above.
  enum class Kind : uint8_t {
    // The full Activate or Deactivate, whose callbacks may change anything.
    Called,
    // Such a component that owns routines, or one found quiet as a walk passed it. Only its
    // flag is set (and its routines stopped).
    Quiet,
    // Awoken and started, with no handler, frame call or routine, but taking input: its flag is
    // set and it joins or leaves the widgets taking input. Nothing of it is called.
    Pressable,
  };
  struct Touched {
    Component* component;
    uint32_t index;
    Kind kind;
  };
  std::vector<Touched> components;
  bool stale = false;    // the subtree changed since it was made
  bool remake = false;   // a component it lists turned quiet: the next switch makes it again
  int walking = 0;       // walks in progress over it
  bool orphaned = false; // its object went during a walk: the last walk frees it
};

// How many plans exist: with none, a change to the tree has nothing to mark.
extern int64_t g_activationPlans;
// How many nodes a subtree below a plan's root has at least to be sealed.
extern uint32_t g_sealPlansAt;

}  // namespace detail
}  // namespace platform
