#pragma once
// Multicast events with RAII connections. Handlers may add or remove handlers (themselves
// included) and even destroy the event while it is being raised: a handler removed during a
// call is not called afterwards in that call, and one added during a call first runs on the
// next call. Main thread only: debug builds stop at a connect or raise from another thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/MainThread.h"

namespace platform {

namespace detail {
class EventStateBase {
 public:
  virtual ~EventStateBase() = default;
  virtual void Disconnect(uint64_t slotId) = 0;
  virtual bool IsConnected(uint64_t slotId) const = 0;
};
}  // namespace detail

// Disconnects its handler when destroyed (or on Disconnect). Move-only; Release() keeps the
// handler connected for the event's lifetime.
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::EventStateBase> state, uint64_t slotId)
      : state_(std::move(state)), slotId_(slotId) {}
  Connection(Connection&& o) noexcept : state_(std::move(o.state_)), slotId_(o.slotId_) {
    o.slotId_ = 0;
  }
  Connection& operator=(Connection&& o) noexcept {
    if (this != &o) {
      Disconnect();
      state_ = std::move(o.state_);
      slotId_ = o.slotId_;
      o.slotId_ = 0;
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (slotId_ == 0) return;
    if (auto state = state_.lock()) state->Disconnect(slotId_);
    state_.reset();
    slotId_ = 0;
  }
  bool IsConnected() const {
    auto state = state_.lock();
    return state && slotId_ != 0 && state->IsConnected(slotId_);
  }
  void Release() {
    state_.reset();
    slotId_ = 0;
  }

 private:
  std::weak_ptr<detail::EventStateBase> state_;
  uint64_t slotId_ = 0;
};

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  // Handlers still queued in a running call are skipped once the event is gone.
  ~Event() { state_->ClearAll(); }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Connection Connect(Handler handler) {
    PLATFORM_ASSERT_MAIN_THREAD("Event::Connect");
    uint64_t id = state_->Add(std::move(handler));
    return Connection(state_, id);
  }
  // Stays connected for the event's lifetime (or until Disconnect(id)).
  uint64_t ConnectForever(Handler handler) {
    PLATFORM_ASSERT_MAIN_THREAD("Event::ConnectForever");
    return state_->Add(std::move(handler));
  }
  void Disconnect(uint64_t slotId) { state_->Disconnect(slotId); }

  void Invoke(Args... args) const {
    PLATFORM_ASSERT_MAIN_THREAD("Event::Invoke");
    std::shared_ptr<State> keep = state_;  // survives a handler destroying this event
    keep->Raise(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

  int HandlerCount() const { return state_->LiveCount(); }
  bool Empty() const { return HandlerCount() == 0; }
  void Clear() { state_->ClearAll(); }

 private:
  struct Slot {
    uint64_t id;
    Handler handler;
    bool alive;
  };

  class State : public detail::EventStateBase {
   public:
    uint64_t Add(Handler handler) {
      uint64_t id = ++nextId_;
      slots_.push_back(std::make_unique<Slot>(Slot{id, std::move(handler), true}));
      return id;
    }
    void Disconnect(uint64_t slotId) override {
      for (auto& slot : slots_) {
        if (slot->id == slotId && slot->alive) {
          slot->alive = false;
          dirty_ = true;
          break;
        }
      }
      Compact();
    }
    bool IsConnected(uint64_t slotId) const override {
      for (const auto& slot : slots_) {
        if (slot->id == slotId) return slot->alive;
      }
      return false;
    }
    void ClearAll() {
      for (auto& slot : slots_) slot->alive = false;
      dirty_ = true;
      Compact();
    }
    int LiveCount() const {
      int n = 0;
      for (const auto& slot : slots_) n += slot->alive ? 1 : 0;
      return n;
    }
    void Raise(Args&... args) {
      struct Depth {  // restored even when a handler throws
        State& s;
        explicit Depth(State& st) : s(st) { ++s.depth_; }
        ~Depth() {
          --s.depth_;
          s.Compact();
        }
      } depth(*this);
      size_t count = slots_.size();
      for (size_t i = 0; i < count; ++i) {
        Slot* slot = slots_[i].get();  // stable: slots are heap nodes
        if (slot->alive && slot->handler) slot->handler(args...);
      }
    }

   private:
    void Compact() {
      if (depth_ > 0 || !dirty_) return;
      std::erase_if(slots_, [](const std::unique_ptr<Slot>& s) { return !s->alive; });
      dirty_ = false;
    }

    std::vector<std::unique_ptr<Slot>> slots_;
    uint64_t nextId_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
  };

  std::shared_ptr<State> state_;
};

}  // namespace platform
