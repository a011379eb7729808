#pragma once
// libcurl, opened when the first request needs it (https, a proxy, a name to resolve) rather
// than at program start: with its TLS, SSH, LDAP and Kerberos libraries it is some thirty
// shared objects, and opening it also sets up TLS. Plain requests to the local server never
// need it (PlainHttp.h).
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

namespace platform {

// clang-format off
#define SKYREND_CURL_FUNCTIONS(X) \
  X(curl_global_init)             \
  X(curl_easy_init)               \
  X(curl_easy_cleanup)            \
  X(curl_easy_setopt)             \
  X(curl_easy_getinfo)            \
  X(curl_easy_strerror)           \
  X(curl_slist_append)            \
  X(curl_slist_free_all)          \
  X(curl_multi_init)              \
  X(curl_multi_cleanup)           \
  X(curl_multi_add_handle)        \
  X(curl_multi_remove_handle)     \
  X(curl_multi_perform)           \
  X(curl_multi_info_read)         \
  X(curl_multi_poll)
// clang-format on

struct CurlLibrary {
#define SKYREND_CURL_FIELD(name) decltype(&::name) name = nullptr;
  SKYREND_CURL_FUNCTIONS(SKYREND_CURL_FIELD)
#undef SKYREND_CURL_FIELD

  // Opens and initialises the library once; nullptr when it cannot be opened (logged once).
  static const CurlLibrary* Load();
  // The library when an earlier Load() opened it; never opens it.
  static const CurlLibrary* Loaded();
};

}  // namespace platform
