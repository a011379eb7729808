#pragma once
// Who a server request was made for: a weak reference to the engine object that owns it, or
// none. A reply whose owner has been destroyed by the time it is delivered is dropped (see
// ServerReplyHandler::Deliver), so a callback may use its owner without checking it first;
// a request without an owner is always called back.
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

class ServerSender {
 public:
  ServerSender() = default;
  // Implicit, so that a builder's caller passes `this` (or `{}` for no owner).
  ServerSender(platform::Object* owner) : owner_(owner) {}
  template <typename T>
  ServerSender(const platform::Handle<T>& owner) : owner_(owner) {}

  bool HasOwner() const { return !owner_.IsNull(); }
  // True when the request had an owner that has been destroyed since.
  bool IsOwnerGone() const { return owner_.IsStale(); }
  // The live owner, or nullptr (none, gone, or not a T).
  platform::Object* Owner() const { return owner_.Get(); }
  template <typename T>
  T* Owner() const {
    return dynamic_cast<T*>(owner_.Get());
  }
  platform::ObjectId id() const { return owner_.id(); }
  void Reset() { owner_.Reset(); }

  bool operator==(const ServerSender& o) const { return owner_ == o.owner_; }

 private:
  platform::Handle<platform::Object> owner_;
};
