#pragma once
// Equality comparers for hash containers keyed by enums or scene objects. Each comparer is a
// stateless hash-and-equality functor with one shared instance per type; an enum hashes to its
// 32-bit value unchanged, so enum-keyed maps hash without calls or allocation.
//
//   ZVComparers::EnumMap<BonusType, double> bonuses;           // typed enum keys
//   ZVComparers::Of<BonusType>().GetHashCode(BonusType::Gold);  // the shared comparer
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Object.h"

// The comparer of one enum type: equal values are equal, the hash is the value itself.
template <typename E>
requires std::is_enum_v<E>
class EnumEqualityComparer {
 public:
  static const EnumEqualityComparer& Instance() {
    static const EnumEqualityComparer instance;
    return instance;
  }
  bool Equals(E x, E y) const noexcept { return x == y; }
  std::int32_t GetHashCode(E value) const noexcept { return static_cast<std::int32_t>(value); }

  // Hash and equality for std containers.
  std::size_t operator()(E value) const noexcept {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(value)));
  }
  bool operator()(E x, E y) const noexcept { return x == y; }
};

// An enum value that carries its enum type, for keys whose enum is known only at run time.
struct AnyEnum {
  std::type_index type;
  std::int32_t value;

  template <typename E>
  requires std::is_enum_v<E>
  static AnyEnum Of(E e) { return {std::type_index(typeid(E)), static_cast<std::int32_t>(e)}; }
};

class ZVComparers {
 public:
  // Values of different enum types are unequal even when their numbers match; they share a hash.
  class EnumComparerType {
   public:
    bool Equals(const AnyEnum& x, const AnyEnum& y) const noexcept {
      return x.type == y.type && x.value == y.value;
    }
    std::int32_t GetHashCode(const AnyEnum& v) const noexcept { return v.value; }
    std::size_t operator()(const AnyEnum& v) const noexcept {
      return static_cast<std::size_t>(static_cast<std::uint32_t>(v.value));
    }
    bool operator()(const AnyEnum& x, const AnyEnum& y) const noexcept { return Equals(x, y); }
  };

  // Scene objects are equal when they are the same engine object (by instance id).
  class SceneObjectComparerType {
   public:
    bool Equals(const platform::Object* x, const platform::Object* y) const noexcept {
      return Id(x) == Id(y);
    }
    std::int32_t GetHashCode(const platform::Object* o) const noexcept { return Id(o); }
    std::size_t operator()(const platform::Object* o) const noexcept {
      return static_cast<std::size_t>(static_cast<std::uint32_t>(Id(o)));
    }
    bool operator()(const platform::Object* x, const platform::Object* y) const noexcept {
      return Equals(x, y);
    }

   private:
    static std::int32_t Id(const platform::Object* o) { return o ? o->GetInstanceID() : 0; }
  };

  static const EnumComparerType& EnumComparer() {
    static const EnumComparerType instance;
    return instance;
  }
  static const SceneObjectComparerType& SceneObjectComparer() {
    static const SceneObjectComparerType instance;
    return instance;
  }
  // The one comparer of an enum type (BonusTypeComparer is Of<BonusType>()).
  template <typename E>
  static const EnumEqualityComparer<E>& Of() {
    return EnumEqualityComparer<E>::Instance();
  }

  template <typename K, typename V>
  using EnumMap = std::unordered_map<K, V, EnumEqualityComparer<K>, EnumEqualityComparer<K>>;
  template <typename K>
  using EnumSet = std::unordered_set<K, EnumEqualityComparer<K>, EnumEqualityComparer<K>>;
  template <typename V>
  using AnyEnumMap = std::unordered_map<AnyEnum, V, EnumComparerType, EnumComparerType>;
  template <typename T, typename V>
  using SceneObjectMap =
      std::unordered_map<const T*, V, SceneObjectComparerType, SceneObjectComparerType>;

  ZVComparers() = delete;
};
