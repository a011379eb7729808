/*
 * Requests a sign-in token from the platform's Apple service and hands the caller either the token
 * or an error text. Start records whether the service is supported, and a request made before that
 * fails as unsupported.
 */
#include "startup/signin/AppleLoginController.h"

#include "data/LocalizationModel.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Handle.h"
#include "platform/services/Services.h"
#include "startup/ZVDebug.h"

// A sign-in service: needs no model awake; keeps its place after the other one.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("FacebookController"), AppleLoginController);

void AppleLoginController::Start() {
  hasAuthManager_ = platform::Services::Apple().IsSupported();
}

void AppleLoginController::GetAuthToken(TextCallback onSuccess, TextCallback onError) {
  // Holds its own copy of onError, because the answer can come after GetAuthToken has returned.
  auto fail = [onError](const std::string& text) {
    if (onError) onError(text);
  };
  if (!hasAuthManager_) {
    ZVDebug::LogError("Apple Auth: appleAuthManager not found.");
    fail("ERROR_APPLE_AUTH_NULL_MANAGER");
    return;
  }
  // The service answers from its per-frame update, on the main thread.
  platform::Services::Apple().LogInWithEmail(
      [onSuccess, fail](const platform::SignInResult& result) {
        if (!result.success) {
          // This text is already localized, while the other two failures pass a bare id.
          fail(LocalizationModel::GetLocalizedStringFormat("ERROR_APPLE_AUTH_CODE", result.error));
          return;
        }
        // A success without a token counts as a failure, so onSuccess never receives an empty
        // text.
        if (result.token.empty()) {
          ZVDebug::LogError("Apple Auth: Failed to convert authCodeBytes to string.");
          fail("ERROR_APPLE_AUTH_BYTES");
          return;
        }
        if (onSuccess) onSuccess(result.token);
      });
}
