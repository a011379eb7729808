#pragma once
// Identity of engine objects. Every Object gets a value id of slot index plus generation; zero
// is null and an id whose object was destroyed no longer resolves, so weak references can
// detect a dead object without owning it.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

struct ObjectId {
  uint64_t value = 0;

  uint32_t index() const { return static_cast<uint32_t>(value & 0xffffffffu); }
  uint32_t generation() const { return static_cast<uint32_t>(value >> 32); }
  explicit operator bool() const { return value != 0; }
  bool operator==(const ObjectId&) const = default;
};

class Object;

namespace detail {
struct ObjectSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
// The slot table, kept in sync by Object.cpp; read inline so a liveness check stays cheap.
extern ObjectSlot* g_objectSlots;
extern uint32_t g_objectSlotCount;
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }
  // Unique for the process, never reused; what the game compares objects by.
  int GetInstanceID() const { return instanceId_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Copies into the name's own storage: renaming a pooled object allocates nothing once its
  // name has grown.
  void AssignName(std::string_view name) { name_.assign(name.data(), name.size()); }

  // The live object behind an id, or nullptr when it is null or stale.
  static Object* Find(ObjectId id) {
    uint32_t index = id.index();
    if (index == 0 || index >= detail::g_objectSlotCount) return nullptr;
    const detail::ObjectSlot& slot = detail::g_objectSlots[index];
    return slot.generation == id.generation() ? slot.object : nullptr;
  }
  // Live objects in the process (for leak checks in tests).
  static int LiveCount();

  // What the object is, fixed by its class at construction: the engine's own passes branch on it
  // instead of casting.
  enum class Kind : uint8_t { Other, GameObject, Component };
  Kind kind() const { return kind_; }

 protected:
  explicit Object(Kind kind) : Object() { kind_ = kind; }

 private:
  Kind kind_ = Kind::Other;
  ObjectId id_;
  int instanceId_;
  std::string name_;
};

}  // namespace platform
