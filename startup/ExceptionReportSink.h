#pragma once
// What a caught failure reaches in the running game: the server's crash switches, the crash
// reporter and "/report/crash", the save upload and closing the app.
#include "foundation/ExceptionHandlerScript.h"
#include "platform/net/Json.h"

ExceptionHandlerScript::Hooks RunningGameExceptionHooks();

// The save texts of a crash upload without their sign-in secrets; a text that is no JSON is
// left out (sent empty).
platform::Json CrashUploadSaves(const platform::Json& saveStrings);
