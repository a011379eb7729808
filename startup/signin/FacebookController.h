#pragma once
// The game's contact with Facebook: starts the service, logs the player in with the permissions
// the game needs and hands out the access token, which the account model sends to the game
// server to import progress or to log in again. Once the service is up it also reports a few
// milestones of the analytics as the service's standard app events.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "telemetry/analytics/AnalyticsController.h"

class FacebookController : public Singleton<FacebookController> {
 public:
  using Action = std::function<void()>;
  using TextCallback = std::function<void(const std::string&)>;
  using Permissions = std::vector<std::string>;

  // The read permissions every login asks for.
  const Permissions DEFAULT_PERMISSIONS{"email"};

  // Every callback below may be empty; an empty one is skipped.
  void InitFacebook(Action success, Action fail);
  static bool IsLoggedIn();
  // Permissions whose name contains "publish" make a publish login of those alone.
  void Login(Action success, Action fail, const Permissions& additionalPermissions = {});
  void Logout();
  // Logs in when needed and passes the current access token.
  void GetAccessToken(TextCallback success, Action fail);
  // The current token's user id when logged in, else "".
  std::string GetUserID() const;
  void GetEmail(TextCallback success, Action fail);
  void CheckFacebookPermissions(const Permissions& permissionsToCheck, Action success, Action fail,
                                bool permissionUpdated);
  void GetAllPermissions(std::function<void(const std::map<std::string, std::string>&)> handler);
  void UnlinkFacebook(Action success, Action fail);

  // The analytics events the service hears: a diamond spend, the unique campaign events
  // StageReached_100, LvX and LvlXX, and the heroes tab's tutorial completed.
  static void ResourceSinkHandler(const std::string& resourceType, const ZVDouble& amount,
                                  const std::string& itemType, const std::string& itemName);
  static void CampaignUniqueHandler(AnalyticEvent event, const platform::Json& args);
  static void LogTutorialHandler(const std::string& tutorialID, const std::string& status);

  // The analytics subscriptions have been made; set once, never cleared.
  bool delegatesRegistered = false;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  static void ActivateApp();
  void ActivateOrInit();
  void RegisterDelegates();

  std::vector<platform::Connection> delegates_;
};
