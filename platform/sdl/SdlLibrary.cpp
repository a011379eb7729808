/*
 * Opens each SDL library on first request and fills a table of function pointers from it by name.
 * LoadCore, LoadTtf and LoadImage each own a once flag, a table and a result, which LoadOnce works
 * on, so a failure is remembered and not tried again. The text and image loaders need the core
 * first. LoadCore also publishes its table through an atomic pointer, which LoadedCore reads
 * without opening anything.
 */
#include "platform/sdl/SdlLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <string>

#include "platform/core/Log.h"

namespace platform::sdl {
namespace {

// Kept open for the rest of the process: SDL keeps threads and callbacks into itself.
void* Open(const char* soname) {
  // RTLD_NOW resolves undefined functions right here instead of at some later call; RTLD_LOCAL
  // keeps the library's symbols out of lookups by libraries loaded afterwards.
  void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    // Reading dlerror also clears it, so it is called once and its result kept.
    const char* why = dlerror();
    LogError("sdl", std::string("cannot open ") + soname + ": " + (why ? why : "unknown"));
  }
  return handle;
}

template <typename Table>
bool Resolve(void* handle, const char* name, Table& field, const char* soname) {
  field = reinterpret_cast<Table>(dlsym(handle, name));
  if (field == nullptr) LogError("sdl", std::string(soname) + " has no " + name);
  return field != nullptr;
}

// Resolve stands before `&& ok`, so each name is still looked up, and each missing one logged,
// after an earlier failure.
#define SKYREND_SDL_RESOLVE(name) ok = Resolve(handle, #name, table.name, soname) && ok;

template <typename Table, typename Fill>
const Table* LoadOnce(std::once_flag& once, Table& table, bool& loaded, const char* soname,
                      Fill fill) {
  // Concurrent callers wait here until the first has finished, so `loaded` is settled when it is
  // read below.
  std::call_once(once, [&] {
    void* handle = Open(soname);
    // One missing function rejects the whole table, so callers need not check single entries.
    loaded = handle != nullptr && fill(handle, table, soname);
  });
  return loaded ? &table : nullptr;
}

std::atomic<const Core*> openedCore{nullptr};

}  // namespace

const Core* LoadCore() {
  static std::once_flag once;
  static Core table;
  static bool loaded = false;
  const Core* core = LoadOnce(once, table, loaded, "libSDL2-2.0.so.0",
                              [](void* handle, Core& table, const char* soname) {
                                bool ok = true;
                                SKYREND_SDL_CORE_FUNCTIONS(SKYREND_SDL_RESOLVE)
                                return ok;
                              });
  // Pairs with the acquire load in LoadedCore: whoever sees the pointer also sees the filled
  // table.
  if (core) openedCore.store(core, std::memory_order_release);
  return core;
}

const Core* LoadedCore() {
  return openedCore.load(std::memory_order_acquire);
}

const Ttf* LoadTtf() {
  if (!LoadCore()) return nullptr;
  static std::once_flag once;
  static Ttf table;
  static bool loaded = false;
  return LoadOnce(once, table, loaded, "libSDL2_ttf-2.0.so.0",
                  [](void* handle, Ttf& table, const char* soname) {
                    bool ok = true;
                    SKYREND_SDL_TTF_FUNCTIONS(SKYREND_SDL_RESOLVE)
                    return ok;
                  });
}

const Image* LoadImage() {
  if (!LoadCore()) return nullptr;
  static std::once_flag once;
  static Image table;
  static bool loaded = false;
  return LoadOnce(once, table, loaded, "libSDL2_image-2.0.so.0",
                  [](void* handle, Image& table, const char* soname) {
                    bool ok = true;
                    SKYREND_SDL_IMAGE_FUNCTIONS(SKYREND_SDL_RESOLVE)
                    return ok;
                  });
}

}  // namespace platform::sdl
