#pragma once
// Weak handle to an engine object: Get() costs one slot lookup and returns nullptr once the
// object has been destroyed.
#include <type_traits>

#include "platform/core/Object.h"

namespace platform {

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(T* object) : id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : id_(other.id()) {}

  T* Get() const {
    Object* object = Object::Find(id_);
    return object ? static_cast<T*>(object) : nullptr;
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsNull() const { return !id_; }
  // True when the handle once pointed at an object that is gone.
  bool IsStale() const { return id_ && !Object::Find(id_); }
  ObjectId id() const { return id_; }
  void Reset() { id_ = {}; }

  bool operator==(const Handle& o) const { return id_ == o.id_; }

 private:
  ObjectId id_;
};

}  // namespace platform
