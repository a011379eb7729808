#pragma once
// Copies one component's settings onto another of the same runtime type. Components cannot
// be copied as a whole (they carry engine identity), so a type opts in with
//   void CopyFieldsFrom(const T& other);
// which copies its settings; a type without it copies nothing and logs an error.
#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <typeinfo>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace ZVExtensions {

class ComponentExtensions {
 public:
  template <typename T>
  static void CopyComponentFields(platform::Component& comp, const T& other) {
    if (typeid(comp) != typeid(other)) {
      platform::LogError("Engine", "Type mismatch occurred.  Cannot copy " +
                                       TypeName(typeid(comp)) + " to " + TypeName(typeid(other)));
      return;
    }
    if constexpr (requires(T & t) { t.CopyFieldsFrom(other); }) {
      try {
        static_cast<T&>(comp).CopyFieldsFrom(other);
      } catch (const std::exception& e) {
        platform::LogError("Engine", "Copying the settings of " + TypeName(typeid(other)) +
                                         " failed: " + e.what());
      }
    } else {
      platform::LogError("Engine", "No settings to copy for " + TypeName(typeid(other)));
    }
  }

 private:
  static std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    std::free(name);
    return result;
  }
};

}  // namespace ZVExtensions
