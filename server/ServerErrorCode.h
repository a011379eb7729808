#pragma once
// The fixed error codes of the game server, as the texts that `ServerResponse::ErrorCode` holds.
#include <string_view>

struct ServerErrorCode {
  static constexpr const char* BadRequest = "400";
  static constexpr const char* Unauthorized = "401";
  static constexpr const char* Forbidden = "403";
  static constexpr const char* NotFound = "404";
  static constexpr const char* Conflict = "409";
  static constexpr const char* TooManyRequests = "429";
  static constexpr const char* InternalServerError = "500";
  static constexpr const char* ServiceUnavailable = "503";

  // True for a non-empty code that begins with "5".
  static bool IsServerError(std::string_view errorCode) {
    return !errorCode.empty() && errorCode.front() == '5';
  }
};
