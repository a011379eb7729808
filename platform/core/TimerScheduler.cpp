#include "platform/core/TimerScheduler.h"

#include <algorithm>
#include <utility>

#include "platform/core/Guard.h"
#include "platform/core/Time.h"

namespace platform {
namespace {
constexpr double kTimeSlack = 1e-6;
uint64_t g_nextId = 0;  // process-wide, so ids never repeat across engines

// The root of a min-heap is the earliest; ties in scheduling order.
struct Later {
  template <typename Node>
  bool operator()(const Node& a, const Node& b) const {
    return a.next != b.next ? a.next > b.next : a.seq > b.seq;
  }
};
}  // namespace

TimerHandle::TimerHandle(TimerHandle&& o) noexcept
    : scheduler_(std::move(o.scheduler_)), id_(std::exchange(o.id_, 0)) {}

TimerHandle& TimerHandle::operator=(TimerHandle&& o) noexcept {
  if (this != &o) {
    Cancel();
    scheduler_ = std::move(o.scheduler_);
    id_ = std::exchange(o.id_, 0);
  }
  return *this;
}

void TimerHandle::Cancel() {
  if (auto s = scheduler_.lock(); s && id_) (*s)->Cancel(id_);
  scheduler_.reset();
  id_ = 0;
}

bool TimerHandle::IsPending() const {
  auto s = scheduler_.lock();
  return s && id_ && (*s)->IsScheduled(id_);
}

TimerScheduler::TimerScheduler(const TimeState& time)
    : time_(time), self_(std::make_shared<TimerScheduler*>(this)) {}

TimerScheduler::~TimerScheduler() = default;

uint64_t TimerScheduler::Schedule(ObjectId owner, std::string_view name,
                                  const TimerOptions& options, std::function<void()> callback) {
  Entry* entry = nullptr;
  if (!name.empty()) {
    // The pending call of the name is taken over in place unless it is the one running now.
    entry = FindEntry(owner, name);
    if (entry == executing_ && entry) {
      Kill(*entry);
      entry = nullptr;
    }
  }
  if (entry) {
    if (ticking_ > 0) {
      replaced_.emplace_back(entry->id, std::move(entry->callback));
    }
    entry->callback = nullptr;
    Unlink(*entry);
  } else {
    std::unique_ptr<Entry> fresh;
    if (!spare_.empty()) {
      fresh = std::move(spare_.back());
      spare_.pop_back();
    } else {
      fresh = std::make_unique<Entry>();
    }
    entry = fresh.get();
    entry->owner = owner;
    entry->name.assign(name);
    entry->queuedSeq = 0;
    entry->slot = entries_.size();
    entries_.push_back(std::move(fresh));
  }
  double now = options.realtime ? time_.unscaledTime : time_.time;
  entry->id = ++g_nextId;
  entry->callback = std::move(callback);
  entry->next = now + std::max(0.0, options.delay);
  entry->interval = std::max(0.0, options.interval);
  entry->notBeforeFrame = time_.frameCount + 1;
  entry->repeat = options.repeat;
  entry->realtime = options.realtime;
  entry->alive = true;
  Link(*entry);
  // A node at or before the new time still serves: it is queued again when it comes up.
  if (entry->queuedSeq == 0 || entry->queuedRealtime != entry->realtime ||
      entry->queuedAt > entry->next) {
    PushDue(*entry);
  }
  return entry->id;
}

TimerHandle TimerScheduler::ScheduleOnce(double delay, std::function<void()> callback) {
  return TimerHandle(self_, Schedule({}, {}, {.delay = delay}, std::move(callback)));
}

TimerHandle TimerScheduler::ScheduleRepeating(double delay, double interval,
                                              std::function<void()> callback) {
  TimerOptions options{.delay = delay, .interval = interval, .repeat = true};
  return TimerHandle(self_, Schedule({}, {}, options, std::move(callback)));
}

TimerScheduler::Entry* TimerScheduler::FindEntry(ObjectId owner, std::string_view name) const {
  auto it = owners_.find(owner.value);
  if (it == owners_.end()) return nullptr;
  for (Entry* e = it->second.head; e; e = e->ownerNext) {
    if (e->name == name) return e;
  }
  return nullptr;
}

TimerScheduler::Entry* TimerScheduler::FindEntry(uint64_t id) const {
  for (const auto& e : entries_) {
    if (e->alive && e->id == id) return e.get();
  }
  return nullptr;
}

void TimerScheduler::Link(Entry& entry) {
  OwnerList& list = owners_[entry.owner.value];
  entry.ownerPrev = list.tail;
  entry.ownerNext = nullptr;
  (list.tail ? list.tail->ownerNext : list.head) = &entry;
  list.tail = &entry;
}

void TimerScheduler::Unlink(Entry& entry) {
  auto it = owners_.find(entry.owner.value);
  if (it == owners_.end()) return;
  OwnerList& list = it->second;
  (entry.ownerPrev ? entry.ownerPrev->ownerNext : list.head) = entry.ownerNext;
  (entry.ownerNext ? entry.ownerNext->ownerPrev : list.tail) = entry.ownerPrev;
  entry.ownerPrev = entry.ownerNext = nullptr;
}

void TimerScheduler::Kill(Entry& entry) {
  entry.alive = false;
  entry.queuedSeq = 0;
  Unlink(entry);
  // What the call holds goes now; during a tick the call may be the one running.
  if (ticking_ > 0) {
    dying_.push_back(&entry);
  } else {
    entry.callback = nullptr;
    Recycle(entry);
  }
}

void TimerScheduler::Recycle(Entry& entry) {
  entry.name.clear();
  const size_t slot = entry.slot;
  std::unique_ptr<Entry> kept = std::move(entries_[slot]);
  if (slot + 1 != entries_.size()) {
    entries_[slot] = std::move(entries_.back());
    entries_[slot]->slot = slot;
  }
  entries_.pop_back();
  spare_.push_back(std::move(kept));
}

void TimerScheduler::Cancel(ObjectId owner, std::string_view name) {
  if (Entry* e = FindEntry(owner, name)) Kill(*e);
}

void TimerScheduler::Cancel(uint64_t id) {
  if (Entry* e = FindEntry(id)) Kill(*e);
}

void TimerScheduler::CancelAllOf(ObjectId owner) {
  auto it = owners_.find(owner.value);
  if (it == owners_.end()) return;
  // The list is looked up again each time: a released call may schedule another.
  while (true) {
    it = owners_.find(owner.value);
    if (it == owners_.end() || !it->second.head) break;
    Kill(*it->second.head);
  }
  if (it != owners_.end()) owners_.erase(it);
}

void TimerScheduler::CancelAll() {
  std::vector<Entry*> live;
  for (auto& e : entries_) {
    if (e->alive) live.push_back(e.get());
  }
  // In the order they were scheduled, as what they hold is let go.
  std::sort(live.begin(), live.end(), [](const Entry* a, const Entry* b) { return a->id < b->id; });
  for (Entry* e : live) {
    if (e->alive) Kill(*e);
  }
  owners_.clear();
  Compact();
}

bool TimerScheduler::IsScheduled(ObjectId owner, std::string_view name) const {
  return FindEntry(owner, name) != nullptr;
}

bool TimerScheduler::IsScheduled(uint64_t id) const {
  return FindEntry(id) != nullptr;
}

bool TimerScheduler::HasAnyOf(ObjectId owner) const {
  auto it = owners_.find(owner.value);
  return it != owners_.end() && it->second.head != nullptr;
}

int TimerScheduler::PendingCount() const {
  int n = 0;
  for (const auto& e : entries_) n += e->alive ? 1 : 0;
  return n;
}

void TimerScheduler::PushDue(Entry& entry) {
  std::vector<DueNode>& heap = entry.realtime ? dueRealtime_ : dueScaled_;
  entry.queuedSeq = ++nodeSeq_;
  entry.queuedAt = entry.next;
  entry.queuedRealtime = entry.realtime;
  heap.push_back({entry.next, entry.queuedSeq, &entry});
  std::push_heap(heap.begin(), heap.end(), Later{});
}

namespace {
// Puts the root of a heap whose root's time has grown back in its place: one pass down
// instead of a pop and a push.
template <typename Node>
void SiftRootDown(std::vector<Node>& heap) {
  const size_t n = heap.size();
  const Node node = heap[0];
  size_t i = 0;
  for (size_t child = 1; child < n; child = 2 * i + 1) {
    if (child + 1 < n && Later{}(heap[child], heap[child + 1])) ++child;
    if (!Later{}(node, heap[child])) break;
    heap[i] = heap[child];
    i = child;
  }
  heap[i] = node;
}
}  // namespace

void TimerScheduler::TakeDue(std::vector<DueNode>& heap, double now) {
  while (!heap.empty() && heap.front().next <= now + kTimeSlack) {
    DueNode& top = heap.front();
    Entry* e = top.entry;
    if (IsStale(top)) {
      std::pop_heap(heap.begin(), heap.end(), Later{});
      heap.pop_back();
      continue;
    }
    if (e->next > now + kTimeSlack) {
      // Moved later since it was queued.
      top.next = e->queuedAt = e->next;
      SiftRootDown(heap);
      continue;
    }
    const bool ready = time_.frameCount >= e->notBeforeFrame;
    if (ready) running_.push_back({e, e->id});
    if (ready && e->repeat) {
      // Its next time is set now, so its node moves down in place; one due again at once goes
      // back after this pass, as a call runs once a frame at most.
      e->next += e->interval;
      if (e->next + kTimeSlack < now || e->interval <= 0) e->next = now + e->interval;
      if (e->next > now + kTimeSlack) {
        top.next = e->queuedAt = e->next;
        SiftRootDown(heap);
        continue;
      }
    }
    DueNode node = top;
    std::pop_heap(heap.begin(), heap.end(), Later{});
    heap.pop_back();
    if (!ready || e->repeat) {
      notYet_.push_back(node);
    } else {
      e->queuedSeq = 0;
    }
  }
}

void TimerScheduler::RebuildDue() {
  dueScaled_.clear();
  dueRealtime_.clear();
  for (const auto& e : entries_) {
    if (e->alive) PushDue(*e);
  }
}

void TimerScheduler::Tick() {
  // Timers are many and mostly seconds away: most frames take nothing off the heaps. (An entry
  // whose owner is gone waits until it is due; owners cancel theirs as they go.)
  ++ticking_;
  running_.clear();
  notYet_.clear();
  TakeDue(dueScaled_, time_.time);
  TakeDue(dueRealtime_, time_.unscaledTime);
  for (const DueNode& node : notYet_) PushDue(*node.entry);
  // Due calls run in the order they were scheduled, whichever clock they follow.
  std::sort(running_.begin(), running_.end(), [](const Due& a, const Due& b) { return a.id < b.id; });
  // Entries stay in place while ticking: a call that cancels a later one only marks it dead.
  for (size_t i = 0; i < running_.size(); ++i) {
    Entry* e = running_[i].entry;
    if (!e->alive || e->id != running_[i].id) continue;
    if (e->owner && !Object::Find(e->owner)) {
      const uint64_t owner = e->owner.value;
      Kill(*e);
      if (auto it = owners_.find(owner); it != owners_.end() && !it->second.head) owners_.erase(it);
      continue;
    }
    // A repeating call was queued again when it was taken (one call per frame at most; after a
    // long frame the rhythm restarts from now).
    if (!e->repeat) Kill(*e);
    if (e->callback) {
      const Entry* outer = std::exchange(executing_, e);
      Guarded("timed call", e->name, [e] { e->callback(); });
      executing_ = outer;
    }
  }
  running_.clear();
  --ticking_;
  Compact();
}

void TimerScheduler::Compact() {
  if (ticking_ > 0) return;
  if (!dying_.empty() || !replaced_.empty()) {
    // What the dead and replaced calls hold goes in the order they were scheduled.
    // (Out of tick, a call let go of here that schedules or cancels touches neither list.)
    releasing_.swap(replaced_);
    for (Entry* e : dying_) {
      releasing_.emplace_back(e->id, std::move(e->callback));
      e->callback = nullptr;
      Recycle(*e);
    }
    dying_.clear();
    std::sort(releasing_.begin(), releasing_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    releasing_.clear();
  }
  // Nodes of cancelled calls would otherwise pile up behind calls far in the future.
  if (dueScaled_.size() + dueRealtime_.size() > 2 * entries_.size() + 64) RebuildDue();
}

}  // namespace platform
