/*
 * The first Load() opens libcurl, fills the function table, runs the global initialisation and
 * only then publishes the table through opened. A failure leaves opened null, and as call_once()
 * has completed, later calls return nullptr without trying again.
 */
#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr const char* kSoname = "libcurl.so.4";

std::atomic<const CurlLibrary*> opened{nullptr};

template <typename Function>
bool Resolve(void* handle, const char* name, Function& field) {
  field = reinterpret_cast<Function>(dlsym(handle, name));
  if (field == nullptr) LogError("Http", std::string(kSoname) + " has no " + name);
  return field != nullptr;
}

}  // namespace

const CurlLibrary* CurlLibrary::Load() {
  static std::once_flag once;
  static CurlLibrary library;
  std::call_once(once, [] {
    // Kept open for the rest of the process, as the library's global state expects.
    void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* why = dlerror();
      LogError("Http", std::string("cannot open ") + kSoname + ": " + (why ? why : "unknown"));
      return;
    }
    bool ok = true;
// Resolve() stands before the &&, so one missing function does not stop the others from being
// looked up and logged.
#define SKYREND_CURL_RESOLVE(name) ok = Resolve(handle, #name, library.name) && ok;
    SKYREND_CURL_FUNCTIONS(SKYREND_CURL_RESOLVE)
#undef SKYREND_CURL_RESOLVE
    if (!ok) return;
    library.curl_global_init(CURL_GLOBAL_DEFAULT);
    opened.store(&library, std::memory_order_release);
  });
  return Loaded();
}

const CurlLibrary* CurlLibrary::Loaded() {
  return opened.load(std::memory_order_acquire);
}

}  // namespace platform
