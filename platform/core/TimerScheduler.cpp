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
    return a.next != b.next ? a.next > b.next : a.id > b.id;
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
  if (!name.empty()) Cancel(owner, name);
  std::unique_ptr<Entry> entry;
  if (!spare_.empty()) {
    entry = std::move(spare_.back());
    spare_.pop_back();
  } else {
    entry = std::make_unique<Entry>();
  }
  double now = options.realtime ? time_.unscaledTime : time_.time;
  entry->id = ++g_nextId;
  entry->owner = owner;
  entry->name.assign(name);
  entry->callback = std::move(callback);
  entry->next = now + std::max(0.0, options.delay);
  entry->interval = std::max(0.0, options.interval);
  entry->notBeforeFrame = time_.frameCount + 1;
  entry->repeat = options.repeat;
  entry->realtime = options.realtime;
  entry->alive = true;
  PushDue(*entry);
  uint64_t id = entry->id;
  owners_.push_back(owner.value);
  entries_.push_back(std::move(entry));
  return id;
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
  for (size_t i = 0; i < owners_.size(); ++i) {
    if (owners_[i] != owner.value) continue;
    Entry* e = entries_[i].get();
    if (e->alive && e->name == name) return e;
  }
  return nullptr;
}

TimerScheduler::Entry* TimerScheduler::FindEntry(uint64_t id) const {
  for (const auto& e : entries_) {
    if (e->alive && e->id == id) return e.get();
  }
  return nullptr;
}

void TimerScheduler::Kill(Entry& entry) {
  entry.alive = false;
  dirty_ = true;
  // What the call holds goes now; during a tick the call may be the one running.
  if (ticking_ == 0) entry.callback = nullptr;
}

// Cancelled entries leave the list after the next tick, not in a sweep per cancel.
void TimerScheduler::Cancel(ObjectId owner, std::string_view name) {
  if (Entry* e = FindEntry(owner, name)) Kill(*e);
}

void TimerScheduler::Cancel(uint64_t id) {
  if (Entry* e = FindEntry(id)) Kill(*e);
}

void TimerScheduler::CancelAllOf(ObjectId owner) {
  for (size_t i = 0; i < owners_.size(); ++i) {
    if (owners_[i] == owner.value && entries_[i]->alive) Kill(*entries_[i]);
  }
}

void TimerScheduler::CancelAll() {
  for (auto& e : entries_) {
    if (e->alive) Kill(*e);
  }
  Compact();
}

bool TimerScheduler::IsScheduled(ObjectId owner, std::string_view name) const {
  return FindEntry(owner, name) != nullptr;
}

bool TimerScheduler::IsScheduled(uint64_t id) const {
  return FindEntry(id) != nullptr;
}

bool TimerScheduler::HasAnyOf(ObjectId owner) const {
  for (size_t i = 0; i < owners_.size(); ++i) {
    if (owners_[i] == owner.value && entries_[i]->alive) return true;
  }
  return false;
}

int TimerScheduler::PendingCount() const {
  int n = 0;
  for (const auto& e : entries_) n += e->alive ? 1 : 0;
  return n;
}

void TimerScheduler::PushDue(Entry& entry) {
  std::vector<DueNode>& heap = entry.realtime ? dueRealtime_ : dueScaled_;
  heap.push_back({entry.next, entry.id, &entry});
  std::push_heap(heap.begin(), heap.end(), Later{});
}

void TimerScheduler::TakeDue(std::vector<DueNode>& heap, double now) {
  while (!heap.empty() && heap.front().next <= now + kTimeSlack) {
    std::pop_heap(heap.begin(), heap.end(), Later{});
    DueNode node = heap.back();
    heap.pop_back();
    if (IsStale(node)) continue;
    if (time_.frameCount < node.entry->notBeforeFrame) {
      notYet_.push_back(node);
    } else {
      running_.push_back(node.entry);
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
  std::sort(running_.begin(), running_.end(),
            [](const Entry* a, const Entry* b) { return a->id < b->id; });
  // Entries stay in place while ticking: a call that cancels a later one only marks it dead.
  for (size_t i = 0; i < running_.size(); ++i) {
    Entry* e = running_[i];
    if (!e->alive) continue;
    if (e->owner && !Object::Find(e->owner)) {
      Kill(*e);
      continue;
    }
    double now = e->realtime ? time_.unscaledTime : time_.time;
    if (e->repeat) {
      // One call per frame at most; after a long frame the rhythm restarts from now.
      e->next += e->interval;
      if (e->next + kTimeSlack < now || e->interval <= 0) e->next = now + e->interval;
      PushDue(*e);
    } else {
      Kill(*e);
    }
    if (e->callback) Guarded("timed call", e->name, [e] { e->callback(); });
  }
  running_.clear();
  --ticking_;
  Compact();
}

void TimerScheduler::Compact() {
  if (ticking_ > 0 || !dirty_) return;
  size_t kept = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    std::unique_ptr<Entry>& e = entries_[i];
    if (!e->alive) {
      e->callback = nullptr;
      e->name.clear();
      spare_.push_back(std::move(e));
      continue;
    }
    if (kept != i) {
      entries_[kept] = std::move(e);
      owners_[kept] = owners_[i];
    }
    ++kept;
  }
  entries_.resize(kept);
  owners_.resize(kept);
  dirty_ = false;
  // Nodes of cancelled calls would otherwise pile up behind calls far in the future.
  if (dueScaled_.size() + dueRealtime_.size() > 2 * entries_.size() + 64) RebuildDue();
}

}  // namespace platform
