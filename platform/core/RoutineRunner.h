#pragma once
// Steps routines once per frame. Each routine may have an owner object (it dies with it) and a
// tag; starting a routine with a tag stops the pending one of the same owner and tag. Stopping
// a routine from inside itself is deferred until it next suspends.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

struct TimeState;

enum class RoutineWait { Start, NextFrame, Seconds, Realtime, EndOfFrame, Until, Child };

struct RoutineState {
  Routine::HandleType root;
  Routine::HandleType leaf;
  RoutineWait wait = RoutineWait::Start;
  double until = 0;
  int64_t notBeforeFrame = 0;
  std::function<bool()> predicate;
  ObjectId owner;
  std::string tag;
  uint32_t generation = 1;
  uint32_t index = 0;
  bool active = false;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
  bool resumingAtEndOfFrame = false;
  const TimeState* time = nullptr;
};

class RoutineRunner {
 public:
  explicit RoutineRunner(const TimeState& time);
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs the routine up to its first wait. Returns none when the routine is empty or finished
  // during that first step.
  RoutineHandle Start(Routine routine, ObjectId owner = {}, std::string_view tag = {});
  void Stop(RoutineHandle handle);
  // Stops every routine of this owner with this tag; with a null owner only ownerless ones.
  void StopTag(ObjectId owner, std::string_view tag);
  // Stops every routine with this tag, whoever owns it.
  void StopTagEverywhere(std::string_view tag);
  void StopAllOf(ObjectId owner);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const;
  bool IsTagRunning(ObjectId owner, std::string_view tag) const;
  bool IsTagRunningAnywhere(std::string_view tag) const;
  int CountOf(ObjectId owner) const;
  int RunningCount() const;

  // Frame passes, called by the engine.
  void TickUpdate();
  void TickEndOfFrame();

 private:
  RoutineState* Lookup(RoutineHandle handle) const;
  void Resume(RoutineState& state);
  void Finish(RoutineState& state);
  void RequestStop(RoutineState& state);
  bool Ready(RoutineState& state) const;
  // The first slot at or after `from` in the set; SIZE_MAX when there is none.
  static size_t NextIn(const std::vector<uint64_t>& bits, size_t from);
  static void Mark(std::vector<uint64_t>& bits, uint32_t index, bool on);

  const TimeState& time_;
  std::vector<std::unique_ptr<RoutineState>> slots_;
  std::vector<uint32_t> free_;
  // Most slots are free and few routines wait for the end of the frame: the passes and searches
  // visit the slots of these sets, a bit per slot, in slot order as before.
  std::vector<uint64_t> activeSlots_;
  std::vector<uint64_t> endOfFrameSlots_;
};

}  // namespace platform
