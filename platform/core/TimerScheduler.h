#pragma once
// Timed calls by owner and name: once after a delay or repeating. Scheduling a name again for
// the same owner replaces the pending call; cancelling during a tick is safe (the entry is
// dropped after the tick). A call scheduled during frame N runs on frame N+1 at the earliest.
// Calls of an owner that has been destroyed are dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

struct TimeState;
class TimerScheduler;

// Cancels its call when destroyed. Move-only; Release() lets the call run on regardless.
class TimerHandle {
 public:
  TimerHandle() = default;
  TimerHandle(std::weak_ptr<TimerScheduler*> scheduler, uint64_t id)
      : scheduler_(std::move(scheduler)), id_(id) {}
  TimerHandle(TimerHandle&& o) noexcept;
  TimerHandle& operator=(TimerHandle&& o) noexcept;
  TimerHandle(const TimerHandle&) = delete;
  TimerHandle& operator=(const TimerHandle&) = delete;
  ~TimerHandle() { Cancel(); }

  void Cancel();
  bool IsPending() const;
  void Release() {
    scheduler_.reset();
    id_ = 0;
  }

 private:
  std::weak_ptr<TimerScheduler*> scheduler_;  // expires with the scheduler
  uint64_t id_ = 0;
};

struct TimerOptions {
  double delay = 0;
  double interval = 0;  // repeating calls only; 0 means every frame
  bool repeat = false;
  bool realtime = false;  // unscaled time instead of scaled
};

class TimerScheduler {
 public:
  explicit TimerScheduler(const TimeState& time);
  ~TimerScheduler();
  TimerScheduler(const TimerScheduler&) = delete;
  TimerScheduler& operator=(const TimerScheduler&) = delete;

  // Returns the call's id. A null owner is the engine itself.
  uint64_t Schedule(ObjectId owner, std::string_view name, const TimerOptions& options,
                    std::function<void()> callback);
  [[nodiscard]] TimerHandle ScheduleOnce(double delay, std::function<void()> callback);
  [[nodiscard]] TimerHandle ScheduleRepeating(double delay, double interval,
                                              std::function<void()> callback);

  void Cancel(ObjectId owner, std::string_view name);
  void Cancel(uint64_t id);
  void CancelAllOf(ObjectId owner);
  void CancelAll();
  bool IsScheduled(ObjectId owner, std::string_view name) const;
  bool IsScheduled(uint64_t id) const;
  bool HasAnyOf(ObjectId owner) const;
  int PendingCount() const;

  // Runs the calls that are due; called once per frame by the engine.
  void Tick();

 private:
  struct Entry {
    uint64_t id = 0;
    ObjectId owner;
    std::string name;
    std::function<void()> callback;
    double next = 0;
    double interval = 0;
    int64_t notBeforeFrame = 0;
    bool repeat = false;
    bool realtime = false;
    bool alive = false;
  };

  // A live entry's place in the due order of its clock; nodes of cancelled entries stay until
  // they come up (or the heaps are rebuilt).
  struct DueNode {
    double next = 0;
    uint64_t id = 0;
    Entry* entry = nullptr;
  };

  Entry* FindEntry(ObjectId owner, std::string_view name) const;
  Entry* FindEntry(uint64_t id) const;
  void Kill(Entry& entry);
  void Compact();
  void PushDue(Entry& entry);
  void TakeDue(std::vector<DueNode>& heap, double now);
  void RebuildDue();
  static bool IsStale(const DueNode& node) {
    return !node.entry->alive || node.entry->id != node.id || node.entry->next != node.next;
  }

  const TimeState& time_;
  std::shared_ptr<TimerScheduler*> self_;
  std::vector<std::unique_ptr<Entry>> entries_;
  // Each entry's owner, beside it: a search by owner reads this row, not every entry.
  std::vector<uint64_t> owners_;
  std::vector<std::unique_ptr<Entry>> spare_;
  // Min-heaps by due time, one per clock: a frame visits only the entries that are due.
  std::vector<DueNode> dueScaled_;
  std::vector<DueNode> dueRealtime_;
  std::vector<DueNode> notYet_;  // due by time but scheduled this frame
  std::vector<Entry*> running_;  // this tick's due entries, in the order they were scheduled
  int ticking_ = 0;
  bool dirty_ = false;
};

}  // namespace platform
