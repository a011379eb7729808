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
#include <unordered_map>
#include <utility>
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
    // The entry's node in a due heap (seq 0: none): a call moved later keeps its node and is
    // queued again when the node comes up, so a call rescheduled on every change costs no push.
    double queuedAt = 0;
    uint64_t queuedSeq = 0;
    // The owner's live entries, in the order they were scheduled.
    Entry* ownerPrev = nullptr;
    Entry* ownerNext = nullptr;
    size_t slot = 0;  // place in entries_
    bool repeat = false;
    bool realtime = false;
    bool queuedRealtime = false;
    bool alive = false;
  };

  // Nodes whose entry died or was queued again stay until they come up (or the heaps are rebuilt).
  struct DueNode {
    double next = 0;
    uint64_t seq = 0;
    Entry* entry = nullptr;
  };
  struct OwnerList {
    Entry* head = nullptr;
    Entry* tail = nullptr;
  };
  // A due call and the id it was due under: a call scheduled again meanwhile is not this one.
  struct Due {
    Entry* entry = nullptr;
    uint64_t id = 0;
  };

  Entry* FindEntry(ObjectId owner, std::string_view name) const;
  Entry* FindEntry(uint64_t id) const;
  void Link(Entry& entry);
  void Unlink(Entry& entry);
  void Kill(Entry& entry);
  void Recycle(Entry& entry);
  void Compact();
  void PushDue(Entry& entry);
  void TakeDue(std::vector<DueNode>& heap, double now);
  void RebuildDue();
  static bool IsStale(const DueNode& node) {
    return !node.entry->alive || node.entry->queuedSeq != node.seq;
  }

  const TimeState& time_;
  std::shared_ptr<TimerScheduler*> self_;
  std::vector<std::unique_ptr<Entry>> entries_;  // live entries, and during a tick the dead ones
  std::unordered_map<uint64_t, OwnerList> owners_;
  std::vector<std::unique_ptr<Entry>> spare_;
  // Min-heaps by due time, one per clock: a frame visits only the entries that are due.
  std::vector<DueNode> dueScaled_;
  std::vector<DueNode> dueRealtime_;
  std::vector<DueNode> notYet_;  // due by time but scheduled this frame
  std::vector<Due> running_;     // this tick's due entries, in the order they were scheduled
  // Entries that died during the tick, and calls replaced during it: what they hold goes after
  // the tick (one of them may be running).
  std::vector<Entry*> dying_;
  std::vector<std::pair<uint64_t, std::function<void()>>> replaced_;
  std::vector<std::pair<uint64_t, std::function<void()>>> releasing_;
  const Entry* executing_ = nullptr;
  uint64_t nodeSeq_ = 0;
  int ticking_ = 0;
};

}  // namespace platform
