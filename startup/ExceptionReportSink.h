#pragma once
// What a caught failure reaches in the running game: the server's crash switches, the crash
// reporter and "/report/crash", the save upload and closing the app.
#include "foundation/ExceptionHandlerScript.h"

ExceptionHandlerScript::Hooks RunningGameExceptionHooks();
