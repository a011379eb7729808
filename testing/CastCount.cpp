#include "testing/CastCount.h"

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#if defined(__linux__) && defined(__GXX_ABI_VERSION) && !defined(SKYREND_CAST_COUNT_CHECKED_TYPES)
#include <cxxabi.h>
#include <dlfcn.h>
#define SKYREND_CAST_COUNT 1
#endif

namespace {
std::atomic<int64_t> g_casts{0};
}  // namespace

#if SKYREND_CAST_COUNT
// Defined in the program, it comes before the shared runtime's, to which it hands the cast.
namespace __cxxabiv1 {
extern "C" void* __dynamic_cast(const void* object, const __class_type_info* from,
                                const __class_type_info* to, std::ptrdiff_t hint) {
  using Cast = void* (*)(const void*, const __class_type_info*, const __class_type_info*,
                         std::ptrdiff_t);
  static const Cast runtime = [] {
    auto* found = reinterpret_cast<Cast>(dlsym(RTLD_NEXT, "__dynamic_cast"));
    if (found == nullptr) {
      // A runtime linked into the program leaves nothing to hand the cast to.
      std::fputs("cast count: the runtime's cast entry point was not found\n", stderr);
      std::abort();
    }
    return found;
  }();
  g_casts.fetch_add(1, std::memory_order_relaxed);
  return runtime(object, from, to, hint);
}
}  // namespace __cxxabiv1
#endif

namespace testing_support {

namespace {
struct Base {
  virtual ~Base() = default;
};
struct Left : virtual Base {};
struct Right : virtual Base {};
struct Both : Left, Right {};
}  // namespace

bool CastCountingAvailable() {
  static const bool available = [] {
    Both both;
    // Opaque to the optimiser, so the cast is the runtime's to make.
    Left* volatile left = &both;
    const int64_t before = CastsSoFar();
    Right* right = dynamic_cast<Right*>(static_cast<Left*>(left));
    return right != nullptr && CastsSoFar() > before;
  }();
  return available;
}

int64_t CastsSoFar() {
  return g_casts.load(std::memory_order_relaxed);
}

}  // namespace testing_support
