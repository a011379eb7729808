#pragma once
// Objects, events, the frame step and the HTTP client belong to one thread: the one that started
// the engine or, before any engine, the first to use them. Debug builds stop the program at a use
// from any other thread, where the fault is, instead of at the damage it does later. Release
// builds check nothing.
namespace platform {

// Makes the calling thread the main one; the engine's constructor calls it.
void BindMainThread();
// True on the main thread; while none is bound the caller becomes it.
bool IsMainThread();
// Reports what was used, and where, then aborts.
[[noreturn]] void FailOffMainThread(const char* what, const char* file, int line);

}  // namespace platform

#ifdef NDEBUG
#define PLATFORM_ASSERT_MAIN_THREAD(what) static_cast<void>(0)
#else
#define PLATFORM_ASSERT_MAIN_THREAD(what)            \
  (::platform::IsMainThread() ? static_cast<void>(0) \
                              : ::platform::FailOffMainThread(what, __FILE__, __LINE__))
#endif
