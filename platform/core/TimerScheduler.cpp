#include "platform/core/TimerScheduler.h"

#include <algorithm>
#include <utility>

#include "platform/core/Guard.h"
#include "platform/core/Time.h"

namespace platform {
namespace {
constexpr double kTimeSlack = 1e-6;
uint64_t g_nextId = 0;  // process-wide, so ids never repeat across engines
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
  double& due = options.realtime ? dueRealtime_ : dueScaled_;
  due = std::min(due, entry->next);
  uint64_t id = entry->id;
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
  for (const auto& e : entries_) {
    if (e->alive && e->owner == owner && e->name == name) return e.get();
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
}

void TimerScheduler::Cancel(ObjectId owner, std::string_view name) {
  if (Entry* e = FindEntry(owner, name)) Kill(*e);
  Compact();
}

void TimerScheduler::Cancel(uint64_t id) {
  if (Entry* e = FindEntry(id)) Kill(*e);
  Compact();
}

void TimerScheduler::CancelAllOf(ObjectId owner) {
  for (auto& e : entries_) {
    if (e->alive && e->owner == owner) Kill(*e);
  }
  Compact();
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
  for (const auto& e : entries_) {
    if (e->alive && e->owner == owner) return true;
  }
  return false;
}

int TimerScheduler::PendingCount() const {
  int n = 0;
  for (const auto& e : entries_) n += e->alive ? 1 : 0;
  return n;
}

void TimerScheduler::Tick() {
  // Timers are many and mostly seconds away: most frames have nothing due. (An entry whose
  // owner is gone waits until then too; owners cancel theirs as they go.)
  if (time_.time + kTimeSlack < dueScaled_ && time_.unscaledTime + kTimeSlack < dueRealtime_) {
    return;
  }
  ++ticking_;
  double dueScaled = 1e300;
  double dueRealtime = 1e300;
  auto note = [&](const Entry& e) {
    if (!e.alive) return;
    double& due = e.realtime ? dueRealtime : dueScaled;
    due = std::min(due, e.next);
  };
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry* e = entries_[i].get();  // stable: entries are heap nodes
    if (!e->alive) continue;
    if (time_.frameCount < e->notBeforeFrame) {
      note(*e);
      continue;
    }
    if (e->owner && !Object::Find(e->owner)) {
      Kill(*e);
      continue;
    }
    double now = e->realtime ? time_.unscaledTime : time_.time;
    if (now + kTimeSlack < e->next) {
      note(*e);
      continue;
    }
    if (e->repeat) {
      // One call per frame at most; after a long frame the rhythm restarts from now.
      e->next += e->interval;
      if (e->next + kTimeSlack < now || e->interval <= 0) e->next = now + e->interval;
    } else {
      Kill(*e);
    }
    if (e->callback) Guarded("timed call", e->name, [e] { e->callback(); });
    note(*e);  // a repeating entry, or one its own call scheduled again
  }
  // Entries scheduled by the calls above.
  for (size_t i = count; i < entries_.size(); ++i) note(*entries_[i]);
  dueScaled_ = dueScaled;
  dueRealtime_ = dueRealtime;
  --ticking_;
  Compact();
}

void TimerScheduler::Compact() {
  if (ticking_ > 0 || !dirty_) return;
  for (auto& e : entries_) {
    if (!e->alive) {
      e->callback = nullptr;
      e->name.clear();
      spare_.push_back(std::move(e));
    }
  }
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e; });
  dirty_ = false;
}

}  // namespace platform
