/*
 * Wraps the Facebook service: start-up, login, token, email and permission queries, plus a few
 * analytics events passed on as app events. Most calls are chains of callbacks: a token or email
 * request goes through Login, which initializes the service first when needed and then calls
 * itself again. The analytics handlers are connected the first time the controller finds the
 * service initialized. Callbacks that need the controller later hold a handle to it, since it may
 * be destroyed before the answer comes.
 */
#include "startup/signin/FacebookController.h"

#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Handle.h"
#include "platform/net/Json.h"
#include "platform/services/Services.h"
#include "server/ServerResponse.h"
#include "server/api/AccountAPI.h"
#include "startup/GameController.h"
#include "startup/ZVDebug.h"

// The sign-in services the account flows ask for tokens need no model awake; they keep their places
// after the account.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("AccountModel"), FacebookController);

namespace {

platform::IFacebookSignIn& Sdk() {
  return platform::Services::Facebook();
}

platform::IAnalytics& AppEvents() {
  return platform::Services::Analytics(platform::AnalyticsChannel::AppEvents);
}

void Run(const FacebookController::Action& action) {
  // Calling an empty std::function throws, so the optional actions are run through here.
  if (action) action();
}

// The result dictionary of a graph reply; empty when the text is no JSON object.
platform::Json GraphResult(const std::string& raw) {
  // With exceptions turned off, bad text gives a discarded value instead of throwing; callers then
  // see an empty object and treat it like a reply without the field.
  platform::Json result = platform::Json::parse(raw, nullptr, false);
  if (result.is_discarded() || !result.is_object()) return platform::Json::object();
  return result;
}

}  // namespace

void FacebookController::Awake() {
  ActivateOrInit();
}

void FacebookController::OnDestroy() { delegates_.clear(); }

// Going into the background does nothing, and neither does a resume before the game has loaded. A
// later resume activates the app again, or retries an initialization that has not succeeded yet.
void FacebookController::OnApplicationPause(bool paused) {
  if (!paused && GameController::isGameLoaded()) ActivateOrInit();
}

void FacebookController::ActivateOrInit() {
  if (Sdk().IsInitialized()) {
    ActivateApp();
    RegisterDelegates();
    return;
  }
  // InitFacebook makes the subscriptions itself before it runs ActivateApp. The empty fail action
  // means that a failure at this point is only logged.
  InitFacebook(ActivateApp, {});
}

void FacebookController::RegisterDelegates() {
  // Awake, each resume and each successful InitFacebook can lead here. Without the flag every pass
  // would connect the handlers again and each event would be reported several times.
  if (delegatesRegistered) return;
  delegatesRegistered = true;
  delegates_.push_back(AnalyticsController::ResourceSinkEvent().Connect(&ResourceSinkHandler));
  delegates_.push_back(AnalyticsController::CampaignUniqueEvent().Connect(&CampaignUniqueHandler));
  delegates_.push_back(AnalyticsController::TutorialChangedEvent().Connect(&LogTutorialHandler));
}

void FacebookController::ResourceSinkHandler(const std::string& resourceType,
                                             const ZVDouble& amount, const std::string& itemType,
                                             const std::string& itemName) {
  if (resourceType != "Diamonds") return;
  // The service sums this value over the event's occurrences.
  AppEvents().LogEvent("fb_mobile_spent_credits",
                       {{"valueToSum", static_cast<float>(static_cast<double>(amount))},
                        {"item_type", itemType},
                        {"item_name", itemName}});
}

void FacebookController::CampaignUniqueHandler(AnalyticEvent event, const platform::Json&) {
  // An event outside these three gives a null name and is not reported.
  const char* name = event == AnalyticEvent::StageReached_100 ? "fb_mobile_achievement_unlocked"
                     : event == AnalyticEvent::LvX            ? "fb_mobile_level_achieved"
                     : event == AnalyticEvent::LvlXX          ? "fb_mobile_complete_registration"
                                                              : nullptr;
  if (name) AppEvents().LogEvent(name, platform::Json::object());
}

void FacebookController::LogTutorialHandler(const std::string& tutorialID,
                                            const std::string& status) {
  if (tutorialID == "HelperTab" && status == "Completed") {
    AppEvents().LogEvent("fb_mobile_tutorial_completion", platform::Json::object());
  }
}

void FacebookController::ActivateApp() {
  Sdk().ActivateApp();
}

void FacebookController::InitFacebook(Action success, Action fail) {
  if (Sdk().IsInitialized()) {
    RegisterDelegates();
    Run(success);
    return;
  }
  platform::Handle<FacebookController> self(this);
  Sdk().Initialize([self, success, fail](bool) {
    // The service's own state decides, not the flag passed to the callback. The subscriptions need
    // a live controller, but the caller's action runs even when the controller has gone.
    if (Sdk().IsInitialized()) {
      if (FacebookController* controller = self.Get()) controller->RegisterDelegates();
      Run(success);
      return;
    }
    // The app id and key hash stay in the service's configuration.
    ZVDebug::LogError(std::string("Facebook unable to connect with app ID: ") +
                      " and Debug Android Key Hash: ");
    Run(fail);
  });
}

bool FacebookController::IsLoggedIn() {
  // A login without a token to show for it is no login.
  return Sdk().IsLoggedIn() && !Sdk().CurrentAccessToken().token.empty();
}

// Works in up to three stages: initialize and retry, accept the present session, or send a login
// request. If the controller has gone by the time the service is up, neither action runs.
void FacebookController::Login(Action success, Action fail,
                               const Permissions& additionalPermissions) {
  platform::Handle<FacebookController> self(this);
  if (!Sdk().IsInitialized()) {
    // The retry asks for the default permissions only.
    InitFacebook(
        [self, success, fail] {
          ActivateApp();
          if (FacebookController* controller = self.Get()) controller->Login(success, fail);
        },
        fail);
    return;
  }
  // An existing session is enough only when no extra permissions are asked for; with extras the
  // request is sent even to a player who is logged in.
  if (additionalPermissions.empty() && IsLoggedIn()) {
    Run(success);
    return;
  }
  // Sorts the extras by name. For example, {"user_friends", "publish_video"} gives read =
  // {"email", "user_friends"} and publish = {"publish_video"}; since publish is not empty, only
  // publish_video is requested in this login.
  Permissions read = DEFAULT_PERMISSIONS, publish;
  for (const std::string& permission : additionalPermissions) {
    (permission.find("publish") != std::string::npos ? publish : read).push_back(permission);
  }
  // A refused or cancelled login fails even when an older session is still logged in.
  auto answer = [success, fail](const platform::SignInResult& result) {
    Run(result.success && IsLoggedIn() ? success : fail);
  };
  if (publish.empty()) {
    Sdk().LogIn(read, answer);
  } else {
    Sdk().LogInWithPublishPermissions(publish, answer);
  }
}

void FacebookController::Logout() {
  Sdk().LogOut();
}

void FacebookController::GetAccessToken(TextCallback success, Action fail) {
  Login(
      [success, fail] {
        // Login's success carries no token, so it is read from the service here, and an empty one
        // ends in fail.
        std::string token = Sdk().CurrentAccessToken().token;
        if (token.empty()) {
          Run(fail);
          return;
        }
        if (success) success(token);
      },
      fail);
}

std::string FacebookController::GetUserID() const {
  return IsLoggedIn() ? Sdk().CurrentAccessToken().userId : std::string();
}

void FacebookController::GetEmail(TextCallback success, Action fail) {
  Login(
      [success, fail] {
        Sdk().GraphRequest("/me?fields=email", [success, fail](const std::string& raw) {
          ZVDebug::LogError("Response: " + raw);
          platform::Json result = GraphResult(raw);
          auto it = result.find("email");
          // A missing, non-text or empty email ends in fail, and so does a reply that is not JSON,
          // because GraphResult turns it into an empty object.
          if (it == result.end() || !it->is_string() || it->get<std::string>().empty()) {
            Run(fail);
            return;
          }
          if (success) success(it->get<std::string>());
        });
      },
      fail);
}

// Turns {"data":[{"permission":"email","status":"granted"}]} into the map {"email": "granted"}. A
// reply without a data array still calls the handler, with an empty map, so every permission then
// looks missing. If a name is repeated, the last status stays.
void FacebookController::GetAllPermissions(
    std::function<void(const std::map<std::string, std::string>&)> handler) {
  Sdk().GraphRequest("/me/permissions", [handler](const std::string& raw) {
    ZVDebug::LogError("Response: " + raw);
    std::map<std::string, std::string> permissions;
    platform::Json result = GraphResult(raw);
    if (result.contains("data") && result["data"].is_array()) {
      for (const platform::Json& entry : result["data"]) {
        if (!entry.is_object()) continue;
        // A missing or non-text field reads as "", which never equals "granted".
        auto text = [&entry](const char* key) {
          auto it = entry.find(key);
          return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        permissions[text("permission")] = text("status");
      }
    }
    if (handler) handler(permissions);
  });
}

// Compares the wanted permissions with those the service reports. permissionUpdated tells whether
// a login for the missing ones has just been made: when false, a gap leads to another login and a
// second check; when true, it runs fail, so a player who refuses is not asked again straight away.
void FacebookController::CheckFacebookPermissions(const Permissions& permissionsToCheck,
                                                  Action success, Action fail,
                                                  bool permissionUpdated) {
  platform::Handle<FacebookController> self(this);
  if (!IsLoggedIn()) {
    Login(
        [self, permissionsToCheck, success, fail] {
          if (FacebookController* controller = self.Get())
            controller->CheckFacebookPermissions(permissionsToCheck, success, fail, false);
        },
        fail);
    return;
  }
  Permissions toCheck = permissionsToCheck.empty() ? DEFAULT_PERMISSIONS : permissionsToCheck;
  GetAllPermissions([self, toCheck, success, fail,
                     permissionUpdated](const std::map<std::string, std::string>& granted) {
    // Stops at the first permission not granted, so at most one login is started; that login asks
    // for the whole list. Success runs only after the loop has passed them all.
    for (const std::string& permission : toCheck) {
      auto it = granted.find(permission);
      if (it != granted.end() && it->second == "granted") {
        ZVDebug::Log(permission + " granted.");
        continue;
      }
      if (permissionUpdated) {
        ZVDebug::Log(permission + " rejected.");
        Run(fail);
        return;
      }
      ZVDebug::Log("Missing " + permission + " permission. Requesting login again.");
      FacebookController* controller = self.Get();
      if (!controller) return;
      // Passing toCheck, which is not empty here, keeps Login from taking its shortcut for a
      // player already logged in.
      controller->Login(
          [self, toCheck, success, fail] {
            if (FacebookController* again = self.Get())
              again->CheckFacebookPermissions(toCheck, success, fail, true);
          },
          fail, toCheck);
      return;
    }
    Run(success);
  });
}

// The unlinking is a reset request to the game server; the local Facebook session is not logged
// out here.
void FacebookController::UnlinkFacebook(Action success, Action fail) {
  ServerAPI::ResetAccount(
      [success, fail](const ServerResponse& response) { Run(response.IsSuccess ? success : fail); },
      this);
}
