#include "platform/core/ActivationPlan.h"

#include <cstddef>

#include "platform/core/FrameServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/World.h"

namespace platform {
namespace detail {
int64_t g_activationPlans = 0;
uint32_t g_sealPlansAt = 256;
}  // namespace detail

using detail::ActivationPlan;

namespace {
// By the object's slot: its plan, whether it was switched once (the next switch makes one), and
// whether it is sealed (the plans above hold it as one node, for as long as it lives).
struct PlanSlot {
  ActivationPlan* plan = nullptr;
  bool wanted = false;
  bool sealed = false;
};
// Never freed: objects of static lifetime may go after other statics at exit.
std::vector<PlanSlot>& PlanSlots() {
  static auto* slots = new std::vector<PlanSlot>;
  return *slots;
}
// The slots as they stand, read without the guard of the function's static: every change to the
// tree and every object's end looks its slot up.
PlanSlot* g_slots = nullptr;
size_t g_slotCount = 0;
PlanSlot* FindSlot(const GameObject* go) {
  const size_t index = go->id().index();
  return index < g_slotCount ? &g_slots[index] : nullptr;
}
PlanSlot& SlotOf(const GameObject* go) {
  const size_t index = go->id().index();
  if (index >= g_slotCount) {
    std::vector<PlanSlot>& slots = PlanSlots();
    slots.resize(index + 1);
    g_slots = slots.data();
    g_slotCount = slots.size();
  }
  return g_slots[index];
}
void FreePlan(ActivationPlan* plan) {
  delete plan;
  --detail::g_activationPlans;
}
}  // namespace

namespace {
// Where the last change's walk up began, and how many plans had been made by then: from there up
// every plan is stale until one is made again.
const Transform* g_lastChangeFrom = nullptr;
uint64_t g_plansMade = 0;
uint64_t g_plansMadeAtLastChange = 0;
}  // namespace

uint64_t World::PlansMade() {
  return g_plansMade;
}

void World::StalePlansFrom(const Transform* t) {
  if (detail::g_activationPlans == 0 || t == nullptr) return;
  // An object built up (created, then its components added, then its children) changes many
  // times in a row: after the first, the walk up would find every plan stale already.
  if (g_plansMadeAtLastChange == g_plansMade && g_lastChangeFrom != nullptr) {
    const PlanSlot* slot = FindSlot(t->owner_);
    const bool planless = slot == nullptr || slot->plan == nullptr || slot->plan->stale;
    if (t == g_lastChangeFrom || (t->parent_ == g_lastChangeFrom && planless)) {
      g_lastChangeFrom = t;
      return;
    }
  }
  g_lastChangeFrom = t;
  g_plansMadeAtLastChange = g_plansMade;
  // Up to the first sealed object: the plans above it do not hold what is inside it.
  for (; t != nullptr; t = t->parent_) {
    PlanSlot* slot = FindSlot(t->owner_);
    if (slot == nullptr) continue;
    if (slot->plan != nullptr) slot->plan->stale = true;
    if (slot->sealed) return;
  }
}

void World::MarkPlanStale(const GameObject* go) {
  if (detail::g_activationPlans == 0) return;
  if (PlanSlot* slot = FindSlot(go); slot != nullptr && slot->plan != nullptr) {
    slot->plan->stale = true;
  }
}

void World::ReleasePlan(const GameObject* go) {
  if (g_lastChangeFrom == go->transform()) g_lastChangeFrom = nullptr;  // its place may be reused
  PlanSlot* slot = FindSlot(go);
  if (slot == nullptr) return;
  ActivationPlan* plan = slot->plan;
  *slot = {};
  if (plan == nullptr) return;
  if (plan->walking > 0) {
    // A callback of the walk destroyed the walked object: the walk still reads the plan.
    plan->stale = true;
    plan->orphaned = true;
    return;
  }
  FreePlan(plan);
}

bool World::SwitchesQuietly(const Component* c) {
  return c->awoken_ && c->started_ && !c->awakeQueued_ && !c->dying_ && !c->runsOnEnable_ &&
         !c->runsOnDisable_ && !c->selectable_ && !c->runsUpdate_ && !c->runsLateUpdate_;
}

bool World::SwitchesPressably(const Component* c) {
  return c->selectable_ && c->awoken_ && c->started_ && !c->awakeQueued_ && !c->dying_ &&
         !c->runsOnEnable_ && !c->runsOnDisable_ && !c->runsUpdate_ && !c->runsLateUpdate_ &&
         !c->startedRoutine_;
}

void World::AddPlanNode(ActivationPlan& plan, GameObject* go, uint32_t parent, bool root) {
  using Kind = ActivationPlan::Kind;
  const auto index = static_cast<uint32_t>(plan.nodes.size());
  const auto first = static_cast<uint32_t>(plan.components.size());
  GameObject* parentObject = root ? go : plan.nodes[parent].object;
  if (!root) {
    if (const PlanSlot* slot = FindSlot(go); slot != nullptr && slot->sealed) {
      plan.nodes.push_back({go, parentObject, index + 1, parent, first, ActivationPlan::kSealed});
      return;
    }
  }
  for (size_t k = 0; k < go->components_.size(); ++k) {
    Component* c = go->components_[k].get();
    Kind kind = Kind::Called;
    if (SwitchesQuietly(c)) {
      if (!c->startedRoutine_) continue;
      kind = Kind::Quiet;
    } else if (SwitchesPressably(c)) {
      kind = Kind::Pressable;
    }
    plan.components.push_back({c, static_cast<uint32_t>(k), kind});
  }
  plan.nodes.push_back({go, parentObject, 0, root ? index : parent, first,
                        static_cast<uint32_t>(plan.components.size()) - first});
  for (Transform* child : go->transform_.children_) AddPlanNode(plan, child->owner_, index, false);
  plan.nodes[index].end = static_cast<uint32_t>(plan.nodes.size());
  if (!root && plan.nodes.size() - index >= detail::g_sealPlansAt) SealPlanNode(plan, index);
}

void World::SealPlanNode(ActivationPlan& plan, uint32_t index) {
  GameObject* go = plan.nodes[index].object;
  PlanSlot& slot = SlotOf(go);
  ActivationPlan* own = slot.plan;
  if (own != nullptr && own->walking > 0) return;  // a walk reads its old plan: it stays inside
  if (own == nullptr) {
    own = new ActivationPlan;
    ++detail::g_activationPlans;
    slot.plan = own;
  }
  slot.wanted = true;
  slot.sealed = true;
  // Its nodes and components move to its own plan, counted from its node.
  const uint32_t end = plan.nodes[index].end;
  const uint32_t base = plan.nodes[index].firstComponent;
  own->nodes.assign(plan.nodes.begin() + index, plan.nodes.begin() + end);
  own->components.assign(plan.components.begin() + base, plan.components.end());
  for (ActivationPlan::Node& node : own->nodes) {
    node.end -= index;
    node.parent -= index;
    node.firstComponent -= base;
  }
  own->nodes[0].parent = 0;
  own->nodes[0].parentObject = go;
  own->stale = false;
  own->remake = false;
  ++g_plansMade;
  plan.nodes.resize(index + 1);
  plan.components.resize(base);
  plan.nodes[index].end = index + 1;
  plan.nodes[index].componentCount = ActivationPlan::kSealed;
  // The plans above held what is inside it, and from now on a change inside it stops there.
  StalePlansFrom(go->transform_.parent_);
}

void World::SwitchSubtree(GameObject* go, bool parentActive) {
  const bool now = parentActive && go->activeSelf_;
  if (now == go->activeInHierarchy_ || go->dying_) return;
  // A leaf has nothing to plan.
  if (go->transform_.children_.empty()) {
    Propagate(go, parentActive);
    return;
  }
  PlanSlot& slot = SlotOf(go);
  ActivationPlan* plan = slot.plan;
  if (plan == nullptr) {
    // An object switched once may never be again: the second switch makes its plan.
    if (!slot.wanted) {
      slot.wanted = true;
      Propagate(go, parentActive);
      return;
    }
    plan = new ActivationPlan;
    ++detail::g_activationPlans;
    plan->stale = true;
    slot.plan = plan;
  }
  if (plan->stale || (plan->remake && plan->walking == 0)) {
    if (plan->walking > 0) {
      // Switched again from a callback of a walk over its old plan, which that walk still reads.
      Propagate(go, parentActive);
      return;
    }
    plan->nodes.clear();
    plan->components.clear();
    AddPlanNode(*plan, go, 0, true);
    plan->stale = false;
    plan->remake = false;
    ++g_plansMade;
  }
  ++plan->walking;
  WalkPlan(*plan, now);
  if (--plan->walking == 0 && plan->orphaned) FreePlan(plan);
}

World::PlannedStep World::SwitchPlannedObject(ActivationPlan& plan, uint32_t index,
                                              bool now, size_t& next) {
  using Kind = ActivationPlan::Kind;
  const ActivationPlan::Node& node = plan.nodes[index];
  GameObject* go = node.object;
  go->activeInHierarchy_ = now;
  ActivationPlan::Touched* touched = plan.components.data() + node.firstComponent;
  ActivationPlan::Touched* const last = touched + node.componentCount;
  for (; touched != last; ++touched) {
    Component* c = touched->component;
    if (touched->kind == Kind::Pressable) {
      // What Activate and Deactivate would do for such a component, without the call: neither
      // runs anything of it, so nothing can have changed since.
      if (now) {
        if (c->enabled_ && !c->enableDelivered_ && !c->dying_) {
          c->enableDelivered_ = true;
          AddSelectable(c);
        }
      } else if (c->enableDelivered_) {
        c->enableDelivered_ = false;
        RemoveSelectable(c);
      }
      continue;
    }
    if (touched->kind == Kind::Quiet) {
      // What Activate and Deactivate would do for such a component, without the call.
      if (now) {
        if (c->enabled_) c->enableDelivered_ = true;
        continue;
      }
      if (!c->startedRoutine_) {
        c->enableDelivered_ = false;
        continue;
      }
      frame_.routines().StopAllOf(c->id());
      c->enableDelivered_ = false;
    } else {
      SwitchComponent(c, now);
    }
    // A callback may have changed the subtree (the rest is walked as it stands now) or
    // flipped the object back (its walk ends here).
    if (plan.stale) {
      next = touched->index + 1;
      return PlannedStep::Changed;
    }
    // One started since the plan was made may have become quiet (without a routine, the plan
    // made again leaves it out) or pressable.
    if (touched->kind == Kind::Called) {
      if (SwitchesQuietly(c)) {
        touched->kind = Kind::Quiet;
        if (!c->startedRoutine_) plan.remake = true;
      } else if (SwitchesPressably(c)) {
        touched->kind = Kind::Pressable;
      }
    }
    if (go->activeInHierarchy_ != now) return PlannedStep::SkipChildren;
  }
  return PlannedStep::Descend;
}

void World::WalkPlan(ActivationPlan& plan, bool now) {
  size_t next = 0;
  PlannedStep step = SwitchPlannedObject(plan, 0, now, next);
  if (step == PlannedStep::Changed) return ResumeAfterChange(plan, 0, now, next);
  if (step == PlannedStep::SkipChildren) return;
  // The nodes stay put: a plan is made again only while no walk reads it.
  const ActivationPlan::Node* const nodes = plan.nodes.data();
  const ActivationPlan::Node* const end = nodes + nodes[0].end;
  const ActivationPlan::Node* node = nodes + 1;
  // Each object's flags are a load from wherever the heap put it, and the walk does little else:
  // the objects a few nodes on are asked for while this one is switched (the node array is read
  // in order, so their pointers are at hand).
  constexpr std::ptrdiff_t kAhead = 8;
  while (node < end) {
    const ActivationPlan::Node* ahead = end - node > kAhead ? node + kAhead : end - 1;
    __builtin_prefetch(&ahead->object->activeSelf_, 1);
    GameObject* go = node->object;
    // As the tree walk: a child switched off itself, or already right, is passed with all
    // below it; the parent's flag is read as it stands (a callback may have flipped it).
    const bool childNow = node->parentObject->activeInHierarchy_ & go->activeSelf_;
    if (childNow == go->activeInHierarchy_ || go->dying_) {
      node = nodes + node->end;
      continue;
    }
    if (node->componentCount == 0) {  // most objects: nothing of theirs to call
      go->activeInHierarchy_ = childNow;
      ++node;
      continue;
    }
    const auto i = static_cast<uint32_t>(node - nodes);
    if (node->componentCount == ActivationPlan::kSealed) {
      // As a switch of it would, through its own plan; then the rest as this one stands now.
      SwitchSubtree(go, node->parentObject->activeInHierarchy_);
      if (plan.stale) return ResumeAfterChange(plan, i, childNow, kObjectDone);
      ++node;
      continue;
    }
    step = SwitchPlannedObject(plan, i, childNow, next);
    if (step == PlannedStep::Changed) return ResumeAfterChange(plan, i, childNow, next);
    node = step == PlannedStep::Descend ? node + 1 : nodes + node->end;
  }
}

void World::ResumeAfterChange(const ActivationPlan& plan, uint32_t index, bool now,
                              size_t next) {
  // The object's remaining components and its children as they stand now; then, at each level
  // above, the later children as they stood when that level was reached, the plan's own.
  GameObject* go = plan.nodes[index].object;
  if (next != kObjectDone && go->activeInHierarchy_ == now) PropagateRest(go, now, next);
  uint32_t at = index;
  while (at != 0) {
    const uint32_t parent = plan.nodes[at].parent;
    const ActivationPlan::Node& above = plan.nodes[parent];
    for (uint32_t j = plan.nodes[at].end; j < above.end; j = plan.nodes[j].end) {
      GameObject* object = plan.nodes[j].object;
      if (object->transform_.parent_ != &above.object->transform_) continue;
      const bool active = above.object->activeInHierarchy_;
      if ((active && object->activeSelf_) == object->activeInHierarchy_) continue;
      Propagate(object, active);
    }
    at = parent;
  }
}

}  // namespace platform
