#pragma once
// The game's contact with Facebook: starts the service, logs the player in with the permissions
// the game needs and hands out the access token, which the account model sends to the game
// server to import progress or to log in again.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/Singleton.h"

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

 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override;

 private:
  static void ActivateApp();
  void ActivateOrInit();
};
